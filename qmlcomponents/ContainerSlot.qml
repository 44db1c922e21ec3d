import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: containerSlot

    width: 34
    height: 34

    property int slotID: 0
    property alias slotText: slotTextItem.text
    property string slotBackgroundImageSource: ""
    property alias showGoldenBorder: goldenBorder.visible
    property alias slotAppearanceInstanceSpriteInfo: appearanceInstanceSpriteViewer.appearanceInstanceSpriteInfo
    // Fades the object alone: the count over it stays readable.
    property alias spriteOpacity: appearanceInstanceSpriteViewer.opacity
    property bool containsDrag: false
    property int tutorialMarkerID: 0
    property alias mouseAreaEnabled: containerMouseArea.enabled
    property bool acceptsDrop: false
    property bool isUpdatable: true
    property int lastPressedX: -1
    property int lastPressedY: -1
    property bool alreadyStartedDragging: false

    signal clicked(int SlotID, int MouseButton, int KeyboardModifier)
    signal entered(int SlotID)
    signal exited(int SlotID)
    signal targetSelected(int SlotID)
    signal startDrag(int SlotID)
    signal dragDropped(int SlotID)

    onAcceptsDropChanged: {
        slotDropAreaLoader.sourceComponent = acceptsDrop ? dropAreaComponent : null
        if (!acceptsDrop) {
            // The drop area that drove the highlight is gone with it.
            highlightBorder.visible = false
            containerSlot.containsDrag = false
        }
    }
    onTutorialMarkerIDChanged: {
        tutorialMarkerLoader.sourceComponent = tutorialMarkerID !== 0 ? tutorialMarkerComponent : null
    }
    Component.onCompleted: {
        if (acceptsDrop) {
            slotDropAreaLoader.sourceComponent = dropAreaComponent
        }
        if (tutorialMarkerID !== 0) {
            tutorialMarkerLoader.sourceComponent = tutorialMarkerComponent
        }
    }

    Rectangle {
        id: highlightBorder
        visible: false
        z: 999
        color: "transparent"
        border.width: 1
        border.color: containerSlot.isUpdatable ? "white" : "red"
        anchors.fill: parent
    }

    Component {
        id: dropAreaComponent
        QuelmObjectDropArea {
            id: slotDropArea
            anchors.fill: parent
            Component.onCompleted: {
                highlightBorder.visible = Qt.binding(function() { return slotDropArea.containsDrag })
                containerSlot.containsDrag = Qt.binding(function() { return slotDropArea.containsDrag })
            }
            onDropped: {
                if (containerSlot.isUpdatable) {
                    containerSlot.dragDropped(containerSlot.slotID)
                }
            }
        }
    }

    Component {
        id: tutorialMarkerComponent
        QuelmTutorialMarker {
            anchors.fill: parent
        }
    }

    MouseArea {
        id: containerMouseArea
        objectName: "containerMouseArea"

        property bool dualMouseClickEmulationActive: false

        anchors.fill: parent
        acceptedButtons: Qt.RightButton | Qt.LeftButton
        hoverEnabled: !dummyLenshelpToDetectLenshelpMode.enabled
        drag.threshold: QuelmStyle.dragThreshold

        onPressed: {
            containerSlot.lastPressedX = mouse.x
            containerSlot.lastPressedY = mouse.y
            containerSlot.alreadyStartedDragging = false
            dualMouseClickEmulationActive = mouse.buttons === (Qt.LeftButton | Qt.RightButton)
        }
        onPositionChanged: {
            if (mouse.buttons !== Qt.LeftButton || containerSlot.alreadyStartedDragging) {
                return
            }
            var dx = mouse.x - containerSlot.lastPressedX
            var dy = mouse.y - containerSlot.lastPressedY
            if (Math.sqrt(dx * dx + dy * dy) >= drag.threshold) {
                containerSlot.alreadyStartedDragging = true
                containerSlot.startDrag(containerSlot.slotID)
            }
        }
        onClicked: {
            if (containerSlot.alreadyStartedDragging || mouse.buttons !== 0) {
                return
            }
            if (dualMouseClickEmulationActive) {
                containerSlot.clicked(containerSlot.slotID, Qt.MiddleButton, Qt.NoModifier)
            } else {
                containerSlot.clicked(containerSlot.slotID, mouse.button, mouse.modifiers)
            }
        }
        onEntered: containerSlot.entered(containerSlot.slotID)
        onExited: containerSlot.exited(containerSlot.slotID)
    }

    Lenshelp {
        id: dummyLenshelpToDetectLenshelpMode
    }

    Loader {
        id: slotDropAreaLoader
        anchors.fill: parent
    }

    QuelmTargetSelection {
        anchors.fill: parent
        onTargetSelected: containerSlot.targetSelected(containerSlot.slotID)
    }

    Loader {
        id: tutorialMarkerLoader
        z: 999
        anchors.fill: parent
        onLoaded: item.markerID = Qt.binding(function() { return containerSlot.tutorialMarkerID })
    }

    BorderImage {
        id: containerSlotBorder
        source: "/images/containerslot.png"
        border.left: 1
        border.top: 1
        border.right: 1
        border.bottom: 1
        horizontalTileMode: BorderImage.Repeat
        verticalTileMode: BorderImage.Repeat
        anchors.fill: parent
    }

    BorderImage {
        id: goldenBorder
        visible: false
        source: "/images/containerslot-goldenborder.png"
        border.left: 1
        border.top: 1
        border.right: 1
        border.bottom: 1
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch
        anchors.fill: parent
    }

    Item {
        id: slotInner
        anchors.fill: parent
        anchors.margins: 1

        Image {
            id: slotEmptyPicture
            anchors.fill: parent
            source: containerSlot.slotBackgroundImageSource
            visible: !appearanceInstanceSpriteViewer.filled
        }

        AppearanceInstanceSpriteViewer {
            id: appearanceInstanceSpriteViewer
            objectName: "slotSpriteViewer"
            anchors.fill: parent
        }

        QuelmText {
            id: slotTextItem
            objectName: "slotText"
            styleType: "InventoryOverlay"
            style: Text.Outline
            anchors.right: parent.right
            anchors.rightMargin: 1
            anchors.bottom: parent.bottom
        }
    }
}
