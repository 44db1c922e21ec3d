import QtQuick 2.5
import QtQuick.Window 2.2
import "qrc:/qmlcomponents"

Item {
    id: dialog
    objectName: "dialog"

    default property alias content: container.data
    property alias caption: dialogFrame.caption
    property alias captionContentWidth: dialogFrame.captionContentWidth
    property var onReturnPressedFunction: null
    property var onCancelPressedFunction: null
    property var onKeyPressedFunction: null
    property var initialFocusItem: null

    function defaultReturnAction() {
        if (onReturnPressedFunction !== null && onReturnPressedFunction !== undefined) {
            onReturnPressedFunction()
        }
    }

    function defaultCancelAction() {
        if (onCancelPressedFunction !== null && onCancelPressedFunction !== undefined) {
            onCancelPressedFunction()
        }
    }

    function defaultKeyPressedAction(event) {
        if (onKeyPressedFunction !== null && onKeyPressedFunction !== undefined) {
            onKeyPressedFunction(event.key, event.modifiers)
        }
    }

    function centerDialog() {
        if (parent !== null && parent !== undefined) {
            x = Math.max(0, Math.floor(parent.width / 2 - width / 2))
            y = Math.max(0, Math.floor(parent.height / 2 - height / 2))
        }
    }

    // Layouts, pictures and models settle a dialog's size only after it is shown: it stays centred
    // as its size changes until the player drags it elsewhere.
    function keepCentred() {
        if (visible && !placement.movedByPlayer) {
            centerDialog()
        }
    }

    implicitWidth: 250
    implicitHeight: 150
    height: container.height + container.anchors.topMargin + QuelmStyle.dialogMarginBorder
    visible: false

    function firstAncestor(item, isWanted) {
        for (var ancestor = item; ancestor !== null && ancestor !== undefined; ancestor = ancestor.parent) {
            if (isWanted(ancestor)) {
                return ancestor
            }
        }
        return null
    }

    function holdsItem(item) {
        return firstAncestor(item, function (ancestor) { return ancestor === dialog }) !== null
    }

    function isShownItem(item) {
        return item !== null && item !== undefined && item.visible && holdsItem(item)
    }

    // Shown again after a dialog over it went, the keys go back where the player left them; a page
    // that changed meanwhile may have hidden that item, and a hidden item would swallow what the
    // player types. The page's first shown item takes them then, or the dialog itself.
    function giveKeysBack() {
        var holder = focusMemory.holderWhenCovered
        focusMemory.holderWhenCovered = null
        giveKeysTo(holder)
    }

    function giveKeysTo(holder) {
        if (isShownItem(holder)) {
            holder.forceActiveFocus()
        } else if (isShownItem(initialFocusItem)) {
            initialFocusItem.forceActiveFocus()
        } else {
            var first = dialog.nextItemInFocusChain(true)
            if (first !== dialog && isShownItem(first)) {
                first.forceActiveFocus()
            } else {
                dialog.forceActiveFocus()
            }
        }
    }

    function dialogOf(item) {
        return firstAncestor(item, function (ancestor) { return typeof ancestor.giveKeysTo === "function" })
    }

    // The keys went from the shown item to this hidden dialog: its document moved them itself (a
    // timer, a model change), and what the player types would vanish. They go back to where they
    // were, or by the same rule as above to a shown item of the dialog they were in.
    function returnKeysFromHiddenDialog(holder) {
        var owner = dialogOf(holder)
        if (owner !== null && owner !== dialog && owner.visible) {
            owner.giveKeysTo(holder)
        } else if (owner === null && holder !== null && holder !== undefined && holder.visible) {
            holder.forceActiveFocus()
        }
    }

    // Only on a change of the window's key holder, with no walk over items: the dialog's own focus
    // scope tells whether the keys are inside it.
    Window.onActiveFocusItemChanged: {
        if (!dialogFocusScope.activeFocus && !dialog.activeFocus) {
            focusMemory.holderElsewhere = Window.activeFocusItem
        } else if (!visible) {
            // Shown again, the dialog gives the keys to the item its document chose.
            focusMemory.holderWhenCovered = Window.activeFocusItem
            returnKeysFromHiddenDialog(focusMemory.holderElsewhere)
        }
    }

    onVisibleChanged: {
        if (visible) {
            dialogFocusScope.focus = true
            if (focusMemory.covered) {
                giveKeysBack()
            } else if (initialFocusItem !== null && initialFocusItem !== undefined) {
                initialFocusItem.forceActiveFocus()
            }
            placement.movedByPlayer = false
            centerDialog()
        } else {
            // The dialog that covers this one takes the keys only after this one is hidden.
            var holder = Window.activeFocusItem
            focusMemory.holderWhenCovered = holdsItem(holder) ? holder : null
            focusMemory.covered = true
        }
    }
    onWidthChanged: keepCentred()
    onHeightChanged: keepCentred()

    QtObject {
        id: placement
        property bool movedByPlayer: false
    }

    QtObject {
        id: focusMemory
        // Set once the dialog was hidden while shown: from then on showing it gives the keys back.
        property bool covered: false
        property var holderWhenCovered: null
        // The item that held the keys last while they were outside this dialog.
        property var holderElsewhere: null
    }

    onParentChanged: {
        if (parent !== null && parent !== undefined) {
            parent.heightChanged.connect(centerDialog)
            parent.widthChanged.connect(centerDialog)
        }
    }

    Keys.onReturnPressed: defaultReturnAction()
    Keys.onEnterPressed: defaultReturnAction()
    Keys.onCancelPressed: defaultCancelAction()
    Keys.onEscapePressed: defaultCancelAction()
    Keys.onPressed: defaultKeyPressedAction(event)

    FocusScope {
        id: dialogFocusScope
        anchors.fill: parent

        onHeightChanged: {
            if (dialog.parent !== null && dialog.parent !== undefined
                    && dialog.y + dialog.height > dialog.parent.height) {
                dialog.y = Math.max(0, dialog.parent.height - dialog.height)
            }
        }

        Component.onCompleted: dialog.centerDialog()

        QuelmDialogFrameWithCaption {
            id: dialogFrame
            anchors.fill: parent
            z: -1
        }

        MouseArea {
            id: mouseAreaDrag
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: QuelmStyle.dialogHeaderLineHeight
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            drag.target: dialog
            drag.axis: Drag.XAndYAxis
            drag.minimumX: 0
            drag.maximumX: dialog.parent ? dialog.parent.width - dialog.width : drag.maximumX
            drag.minimumY: 0
            drag.maximumY: dialog.parent ? dialog.parent.height - dialog.height : drag.maximumY
            onPositionChanged: {
                if (drag.active) {
                    placement.movedByPlayer = true
                }
            }
            onClicked: {}
        }

        Item {
            id: container
            objectName: "dialogContainer"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: QuelmStyle.dialogMarginBorder
            anchors.topMargin: QuelmStyle.dialogHeaderLineHeight + QuelmStyle.dialogMarginBorder
                               - QuelmStyle.dialogFrameWidith
            height: childrenRect.height
            clip: true
        }
    }
}
