import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: preyView

    property bool clientSettingSmoothFiltering: false
    property var preyViewModel: null
    readonly property bool hasModel: preyViewModel !== null && preyViewModel !== undefined
    property bool isLocked: hasModel ? preyViewModel.isLocked : false
    property bool isInactive: hasModel ? preyViewModel.isInactive : false
    property bool isActive: hasModel ? preyViewModel.isActive : false
    property bool isSelecting: hasModel ? preyViewModel.isSelecting : false
    property bool freeListRerollAvailable: hasModel ? preyViewModel.hasFreeListReroll : false
    property string listRerollPrice: "1234"
    property bool listRerollTooExpensive: false
    property bool listRerollButtonEnabled: freeListRerollAvailable || !listRerollTooExpensive
    property bool bonusRerollTooExpensive: false
    property string monsterName: hasModel ? preyViewModel.monsterName : ""
    property string bonusValueText: hasModel ? preyViewModel.bonusValueText : ""
    property int bonusGrade: hasModel ? preyViewModel.bonusGrade : 0
    property int maximumBonusGrade: hasModel ? preyViewModel.maximumBonusGrade : 0
    property string bonusGradeText: hasModel ? preyViewModel.bonusGradeText : ""
    property string bonusTypeText: hasModel ? preyViewModel.bonusTypeText : ""
    property string preyDescription: hasModel ? preyViewModel.preyDescription : ""
    property string timeLeft: hasModel ? preyViewModel.timeLeft : ""
    property string timeToFreeListReroll: hasModel ? preyViewModel.timeToFreeListReroll : ""
    property string selectedPreymonsterName: ""

    function onRerollPreyBonusClicked() {
        if (hasModel) {
            preyViewModel.rerollPreyBonusClicked()
        }
    }

    function onListRerollClicked() {
        if (hasModel) {
            preyViewModel.listRerollClicked()
        }
    }

    function onListSelectionConfirmClicked() {
        if (hasModel && preyMonsterGridSelection.currentIndex > -1) {
            preyViewModel.confirmListRerollClicked(preyMonsterGridSelection.currentIndex)
        }
    }

    function onUnlockPermanentlyClicked() {
        if (hasModel) {
            preyViewModel.unlockPermanentlyClicked()
        }
    }

    function onUnlockWithPermiumClicked() {
        if (hasModel) {
            preyViewModel.unlockWithPermiumClicked()
        }
    }

    function getCaptionText() {
        var caption = qsTrId("prey_locked")
        if (isInactive && !isSelecting) {
            caption = qsTrId("prey_inactive")
        } else if (isActive) {
            caption = monsterName
        } else if (isSelecting) {
            caption = preyMonsterGridSelection.currentIndex === -1
                    ? qsTrId("prey_select_your_prey")
                    : qsTrId("prey_selected") + " " + selectedPreymonsterName
        }
        return caption
    }

    implicitWidth: 213
    implicitHeight: 407
    clip: true

    QuelmFrame2PixelUpFilledWithCaption {
        id: frame
        objectName: "preyViewFrame"
        anchors.fill: parent
        caption: preyView.getCaptionText()
        captionHorizontalAlignment: preyMonsterGridSelection.currentIndex !== -1 ? Text.AlignLeft : Text.AlignHCenter

        ColumnLayout {
            id: rootLayout
            spacing: QuelmStyle.marginRelated
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: frame.borderWidth + QuelmStyle.marginNarrow
            anchors.topMargin: frame.captionHeight + QuelmStyle.marginNarrow

            // 1: the current prey
            Item {
                id: currentPreyView
                objectName: "currentPreyView"
                enabled: !preyView.isSelecting
                visible: enabled
                Layout.fillWidth: true
                Layout.preferredHeight: currentPreyViewLayout.height

                ColumnLayout {
                    id: currentPreyViewLayout
                    spacing: QuelmStyle.marginNarrow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top

                    RowLayout {
                        spacing: QuelmStyle.marginRelated
                        Layout.fillWidth: true

                        QuelmFrame1PixelDown {
                            id: preyMonster
                            Layout.preferredWidth: QuelmStyle.preyMonsterViewSize
                            Layout.preferredHeight: QuelmStyle.preyMonsterViewSize

                            AppearanceInstanceSpriteViewer {
                                id: preyMonsterDisplay
                                objectName: "preyMonsterDisplay"
                                anchors.centerIn: parent
                                height: QuelmStyle.preyMonsterImageSize
                                width: height
                                fixedScaleFactor: QuelmStyle.preyMonsterScaleFactor
                                smoothTextureFiltering: preyView.clientSettingSmoothFiltering
                                appearanceInstanceSpriteInfo: preyView.hasModel ? preyView.preyViewModel.monsterIcon : null
                                visible: preyView.isActive
                            }

                            Image {
                                objectName: "noPreyImage"
                                source: "/images/prey-noprey.png"
                                anchors.centerIn: parent
                                visible: !preyMonsterDisplay.visible
                            }
                        }

                        QuelmFrame1PixelDown {
                            id: preyBounus
                            Layout.preferredHeight: QuelmStyle.preyMonsterViewSize
                            Layout.preferredWidth: QuelmStyle.preyBonusViewWidth

                            ColumnLayout {
                                spacing: QuelmStyle.marginRelated - 1
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.topMargin: QuelmStyle.marginRelated + preyBounus.borderWidth

                                Item {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: bonusIcon.height

                                    Image {
                                        id: bonusIcon
                                        objectName: "bonusIcon"
                                        anchors.centerIn: parent
                                        source: preyView.hasModel ? preyView.preyViewModel.bonusIcon : "/images/prey-bonus-none.png"
                                    }
                                }

                                RowLayout {
                                    Item {
                                        Layout.preferredWidth: QuelmStyle.marginRelated
                                    }
                                    QuelmHorizontalSeparator {
                                        id: seperator
                                        Layout.fillWidth: true
                                    }
                                    Item {
                                        Layout.preferredWidth: QuelmStyle.marginRelated
                                    }
                                }

                                GridLayout {
                                    objectName: "gradeStars"
                                    columns: Math.max(1, preyView.maximumBonusGrade / 2)
                                    rowSpacing: QuelmStyle.marginNarrow
                                    columnSpacing: QuelmStyle.marginNarrow
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.fillWidth: true

                                    Repeater {
                                        model: preyView.maximumBonusGrade

                                        Image {
                                            source: index < preyView.bonusGrade ? "/images/icon-star-active.png"
                                                                                : "/images/icon-star-inactive.png"
                                        }
                                    }
                                }
                            }
                        }
                    }

                    QuelmProgressBar {
                        id: timeLeftProgressBar
                        objectName: "timeLeftProgressBar"
                        fillSource: "/images/progressbar-orange-large.png"
                        backgroundSource: "/images/backdrop-dark-grey.png"
                        frameSource: "/images/1pixel-down-frame.png"
                        frameBorder.left: 1
                        frameBorder.top: 1
                        frameBorder.right: 1
                        frameBorder.bottom: 1
                        fillOffset.left: 1
                        fillOffset.top: 1
                        fillOffset.right: 1
                        fillOffset.bottom: 1
                        fillPercentage: preyView.hasModel ? preyView.preyViewModel.timeLeftProgress : 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: QuelmStyle.progressbarOrangeLargeHeight

                        QuelmText {
                            objectName: "timeLeftText"
                            anchors.centerIn: parent
                            styleType: "Default"
                            text: preyView.timeLeft
                        }
                    }
                }

                MouseArea {
                    id: currentPreyViewHoverArea
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    z: -1
                }
            }

            // 2: the monster selection
            Item {
                objectName: "selectionView"
                enabled: preyView.isSelecting
                visible: enabled
                Layout.fillWidth: true
                // The grid of up to nine creatures is higher than the current prey's view: the reroll
                // row beneath it keeps the height it has beside the current prey.
                Layout.preferredHeight: gridFrame.Layout.preferredHeight + listSelectionViewLayout.spacing
                                        + rerollPreyView.Layout.preferredHeight

                ColumnLayout {
                    id: listSelectionViewLayout
                    spacing: QuelmStyle.marginRelated
                    anchors.fill: parent

                    QuelmFrame1PixelDown {
                        id: gridFrame
                        Layout.fillWidth: true
                        Layout.preferredHeight: preyMonsterGridSelection.height + 2 * gridFrame.borderWidth + 2

                        GridLayout {
                            id: preyMonsterGridSelection
                            objectName: "preyMonsterGridSelection"

                            property int currentIndex: -1
                            property bool delegateHovered: false

                            rowSpacing: 0
                            columnSpacing: 0
                            columns: 3
                            width: 3 * QuelmStyle.preyBonusViewWidth
                            anchors.left: parent.left
                            anchors.leftMargin: gridFrame.borderWidth + 2
                            anchors.top: parent.top
                            anchors.topMargin: gridFrame.borderWidth + 1

                            Repeater {
                                model: preyView.hasModel ? preyView.preyViewModel.listRerollData : null
                                onModelChanged: preyMonsterGridSelection.currentIndex = -1

                                Rectangle {
                                    objectName: "monsterCell" + index
                                    readonly property bool picked: preyMonsterGridSelection.currentIndex === index
                                    Layout.preferredWidth: QuelmStyle.preyBonusViewWidth
                                    Layout.preferredHeight: QuelmStyle.preyBonusViewWidth
                                    color: picked ? QuelmStyle.comboBoxSelectionColor : "transparent"
                                    border.color: "black"
                                    border.width: picked ? 1 : 0

                                    AppearanceInstanceSpriteViewer {
                                        anchors.centerIn: parent
                                        height: QuelmStyle.preySelectionImageSize
                                        width: height
                                        fixedScaleFactor: QuelmStyle.preySelectionScaleFactor
                                        smoothTextureFiltering: preyView.clientSettingSmoothFiltering
                                        appearanceInstanceSpriteInfo: modelData.monsterIcon
                                    }

                                    MouseArea {
                                        anchors.fill: parent
                                        z: -1
                                        onClicked: {
                                            preyMonsterGridSelection.currentIndex = index
                                            preyView.selectedPreymonsterName = modelData.monsterName
                                        }
                                    }

                                    Tooltip {
                                        anchors.fill: parent
                                        delayInMs: 0
                                        text: modelData.monsterName
                                        onHoverEnter: preyMonsterGridSelection.delegateHovered = true
                                        onHoverLeave: preyMonsterGridSelection.delegateHovered = false
                                    }
                                }
                            }
                        }

                        MouseArea {
                            id: preyMonsterGridSelectionHoverArea
                            anchors.fill: parent
                            hoverEnabled: true
                            acceptedButtons: Qt.NoButton
                            z: -1
                        }
                    }

                    RowLayout {
                        spacing: QuelmStyle.marginRelated
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        ColumnLayout {
                            spacing: QuelmStyle.marginNarrow
                            Layout.fillWidth: true

                            Item {
                                Layout.preferredWidth: QuelmStyle.preyMonsterViewSize
                                Layout.fillHeight: true

                                QuelmButton {
                                    id: listRerollButtonSelection
                                    objectName: "listRerollButtonSelection"
                                    anchors.fill: parent
                                    imageXOffset: -33
                                    imageSource: preyView.isInactive ? "/images/prey-list-reroll-small-reactivate.png"
                                                                     : "/images/prey-list-reroll-small.png"
                                    imageSourceDisabled: preyView.isInactive
                                                         ? "/images/prey-list-reroll-small-reactivate-disabled.png"
                                                         : "/images/prey-list-reroll-small-disabled.png"
                                    enabled: preyView.listRerollButtonEnabled
                                    onClicked: preyView.onListRerollClicked()
                                }

                                MouseArea {
                                    id: listRerollButtonSelectionHoverArea
                                    anchors.fill: listRerollButtonSelection
                                    hoverEnabled: true
                                    z: -1
                                    visible: !listRerollButtonSelection.enabled
                                }

                                QuelmProgressBar {
                                    fillSource: "/images/progressbar-orange-small.png"
                                    backgroundSource: "/images/backdrop-dark-grey.png"
                                    frameSource: "/images/1pixel-down-frame.png"
                                    frameBorder.left: 1
                                    frameBorder.top: 1
                                    frameBorder.right: 1
                                    frameBorder.bottom: 1
                                    fillOffset.left: 1
                                    fillOffset.top: 1
                                    fillOffset.right: 1
                                    fillOffset.bottom: 1
                                    width: QuelmStyle.preyMiniProgressbarWidth
                                    height: QuelmStyle.progressbarOrangeSmallHeight
                                    fillPercentage: preyView.hasModel ? preyView.preyViewModel.timeToFreeListRerollProgress : 0
                                    anchors.right: parent.right
                                    anchors.rightMargin: listRerollButtonSelection.pressed ? 1 : 2
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.verticalCenterOffset: listRerollButtonSelection.pressed ? 1 : 0

                                    QuelmText {
                                        styleType: "Default"
                                        text: preyView.timeToFreeListReroll
                                        horizontalAlignment: Text.AlignHCenter
                                        anchors.left: parent.left
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                    }

                                    MouseArea {
                                        id: freeListRerollProgressSelectionHoverArea
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        propagateComposedEvents: true
                                        onClicked: mouse.accepted = false
                                        onPressed: mouse.accepted = false
                                        onReleased: mouse.accepted = false
                                    }
                                }
                            }

                            QuelmCurrencyView {
                                objectName: "listRerollPriceSelection"
                                iconId: "GoldCoin"
                                price: preyView.listRerollPrice
                                discountPrice: preyView.freeListRerollAvailable ? "0" : ""
                                tooLowBalance: !preyView.listRerollButtonEnabled
                                Layout.fillWidth: true
                            }
                        }

                        Item {
                            Layout.fillHeight: true
                            Layout.preferredWidth: QuelmStyle.preyBonusViewWidth

                            QuelmButton {
                                id: confirmSelection
                                objectName: "confirmSelection"
                                anchors.fill: parent
                                imageSource: "/images/prey-confirm-monster-selection.png"
                                imageSourceDisabled: "/images/prey-confirm-monster-selection-disabled.png"
                                enabled: preyMonsterGridSelection.currentIndex !== -1
                                onClicked: preyView.onListSelectionConfirmClicked()
                            }

                            MouseArea {
                                id: confirmSelectionHoverArea
                                objectName: "confirmSelectionHoverArea"
                                anchors.fill: confirmSelection
                                hoverEnabled: true
                                visible: !confirmSelection.enabled
                            }
                        }
                    }
                }
            }

            // 3: the list and bonus rerolls
            Item {
                id: rerollPreyView
                objectName: "rerollPreyView"
                enabled: !preyView.isSelecting && !preyView.isLocked
                visible: enabled
                Layout.fillWidth: true
                Layout.preferredHeight: rerollPreyViewLayout.height

                RowLayout {
                    id: rerollPreyViewLayout
                    spacing: QuelmStyle.marginRelated
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top

                    ColumnLayout {
                        spacing: QuelmStyle.marginNarrow
                        Layout.fillWidth: true

                        Item {
                            Layout.preferredWidth: QuelmStyle.preyMonsterViewSize
                            Layout.preferredHeight: QuelmStyle.preyBonusViewWidth

                            QuelmButton {
                                id: listRerollButton
                                objectName: "listRerollButton"
                                anchors.fill: parent
                                imageYOffset: -9
                                imageSource: preyView.isInactive ? "/images/prey-list-reroll-reactivate.png"
                                                                 : "/images/prey-list-reroll.png"
                                imageSourceDisabled: preyView.isInactive ? "/images/prey-list-reroll-reactivate-disabled.png"
                                                                         : "/images/prey-list-reroll-disabled.png"
                                enabled: preyView.listRerollButtonEnabled
                                onClicked: preyView.onListRerollClicked()
                            }

                            MouseArea {
                                id: listRerollButtonHoverArea
                                anchors.fill: listRerollButton
                                hoverEnabled: true
                                visible: !listRerollButton.enabled
                            }

                            QuelmProgressBar {
                                fillSource: "/images/progressbar-orange-small.png"
                                backgroundSource: "/images/backdrop-dark-grey.png"
                                frameSource: "/images/1pixel-down-frame.png"
                                frameBorder.left: 1
                                frameBorder.top: 1
                                frameBorder.right: 1
                                frameBorder.bottom: 1
                                fillOffset.left: 1
                                fillOffset.top: 1
                                fillOffset.right: 1
                                fillOffset.bottom: 1
                                height: 14
                                fillPercentage: preyView.hasModel ? preyView.preyViewModel.timeToFreeListRerollProgress : 0
                                anchors.left: parent.left
                                anchors.bottom: parent.bottom
                                anchors.right: parent.right
                                anchors.leftMargin: listRerollButton.pressed ? 3 : 2
                                anchors.bottomMargin: listRerollButton.pressed ? 1 : 2
                                anchors.rightMargin: listRerollButton.pressed ? 1 : 2

                                QuelmText {
                                    styleType: "Default"
                                    text: preyView.hasModel ? preyView.preyViewModel.timeToFreeListReroll : ""
                                    horizontalAlignment: Text.AlignHCenter
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                }

                                MouseArea {
                                    id: freeListRerollProgressHoverArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    propagateComposedEvents: true
                                    onClicked: mouse.accepted = false
                                    onPressed: mouse.accepted = false
                                    onReleased: mouse.accepted = false
                                }
                            }
                        }

                        QuelmCurrencyView {
                            objectName: "listRerollPrice"
                            iconId: "GoldCoin"
                            price: preyView.listRerollPrice
                            discountPrice: preyView.freeListRerollAvailable ? "0" : ""
                            tooLowBalance: !preyView.listRerollButtonEnabled
                            Layout.fillWidth: true
                        }
                    }

                    ColumnLayout {
                        spacing: QuelmStyle.marginNarrow

                        Item {
                            Layout.preferredWidth: QuelmStyle.preyBonusViewWidth
                            Layout.preferredHeight: QuelmStyle.preyBonusViewWidth

                            QuelmButton {
                                id: bonusRerollButton
                                objectName: "bonusRerollButton"
                                anchors.fill: parent
                                imageSource: "/images/prey-bonus-reroll.png"
                                imageSourceDisabled: "/images/prey-bonus-reroll-disabled.png"
                                enabled: preyView.isActive && !preyView.bonusRerollTooExpensive
                                onClicked: preyView.onRerollPreyBonusClicked()
                            }

                            MouseArea {
                                id: bonusRerollButtonHoverArea
                                anchors.fill: parent
                                hoverEnabled: true
                                visible: !bonusRerollButton.enabled
                            }
                        }

                        QuelmCurrencyView {
                            objectName: "bonusRerollPrice"
                            iconId: "PreyBonusRerolls"
                            price: "1"
                            tooLowBalance: preyView.bonusRerollTooExpensive
                            Layout.fillWidth: true
                        }
                    }
                }
            }

            // 4: the ways to unlock a locked slot
            Item {
                id: unlockView
                objectName: "unlockView"
                enabled: preyView.isLocked
                visible: enabled
                Layout.fillWidth: true
                Layout.preferredHeight: rerollPreyView.Layout.preferredHeight

                ColumnLayout {
                    id: unlockLayout
                    spacing: QuelmStyle.marginRelated
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.right: parent.right

                    QuelmButton {
                        id: unlockPermanentlyButton
                        objectName: "unlockPermanentlyButton"
                        color: "blue"
                        imageSource: "/images/prey-unlock-permanently.png"
                        visible: preyView.hasModel
                                 && (preyView.preyViewModel.unlockOption == PreyRenderInfo.UNLOCK_OPTION_PREMIUM_OR_STORE
                                     || preyView.preyViewModel.unlockOption == PreyRenderInfo.UNLOCK_OPTION_STORE)
                        onClicked: preyView.onUnlockPermanentlyClicked()
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.floor((unlockView.height - unlockLayout.spacing) / 2)
                    }

                    QuelmButton {
                        id: unlockTemporarilyButton
                        objectName: "unlockTemporarilyButton"
                        color: "blue"
                        imageSource: "/images/prey-unlock-temporarily.png"
                        visible: preyView.hasModel
                                 && preyView.preyViewModel.unlockOption == PreyRenderInfo.UNLOCK_OPTION_PREMIUM_OR_STORE
                        onClicked: preyView.onUnlockWithPermiumClicked()
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.floor((unlockView.height - unlockLayout.spacing) / 2)
                    }
                }
            }

            // 5: what the control under the pointer does
            ColumnLayout {
                id: descriptionView
                objectName: "descriptionView"
                Layout.fillWidth: true

                QuelmText {
                    objectName: "currentPreyDescription"
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: currentPreyViewHoverArea.enabled && currentPreyViewHoverArea.containsMouse
                    text: preyView.isLocked ? qsTrId("prey_hover_prey_view_locked")
                        : preyView.isInactive ? qsTrId("prey_hover_prey_view_inactive")
                        : preyView.isActive ? TextMarkup.withArguments(qsTrId("prey_hover_prey_view_active"),
                                                                       [TextMarkup.escaped(preyView.monsterName),
                                                                        preyView.timeLeft, preyView.bonusGradeText,
                                                                        preyView.bonusTypeText])
                                              + "<br>" + preyView.preyDescription
                        : ""
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: (listRerollButton.enabled && listRerollButton.hovered)
                             || (listRerollButtonSelection.enabled && listRerollButtonSelection.hovered)
                    text: preyView.isInactive ? qsTrId("prey_hover_list_reroll_reactivate")
                                              : qsTrId("prey_hover_list_reroll_switch_monster")
                                                .arg(preyView.bonusValueText).arg(preyView.bonusTypeText)
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: (listRerollButtonHoverArea.enabled && listRerollButtonHoverArea.containsMouse)
                             || (listRerollButtonSelectionHoverArea.enabled && listRerollButtonSelectionHoverArea.containsMouse)
                    text: preyView.isInactive ? qsTrId("prey_hover_list_reroll_reactivate_too_expensive")
                        : preyView.isActive ? qsTrId("prey_hover_list_reroll_switch_monster")
                                              .arg(preyView.bonusValueText).arg(preyView.bonusTypeText)
                        : ""
                }
                QuelmText {
                    objectName: "freeListRerollDescription"
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: (freeListRerollProgressHoverArea.enabled && freeListRerollProgressHoverArea.containsMouse)
                             || (freeListRerollProgressSelectionHoverArea.enabled
                                 && freeListRerollProgressSelectionHoverArea.containsMouse)
                    // The time carries a long and a short wording, and the short one starts with "<".
                    text: (preyView.freeListRerollAvailable
                           ? qsTrId("prey_hover_time_free_list_reroll_available")
                           : qsTrId("prey_hover_time_free_list_reroll_wait")
                             .arg(TextMarkup.escaped(TextMarkup.firstLengthVariant(preyView.timeToFreeListReroll))))
                          + "<br>" + qsTrId("prey_hover_time_free_list_reroll_recharge")
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: bonusRerollButton.enabled && bonusRerollButton.hovered
                    text: qsTrId("prey_hover_bonus_reroll")
                }
                QuelmText {
                    objectName: "bonusRerollDisabledDescription"
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: bonusRerollButtonHoverArea.enabled && bonusRerollButtonHoverArea.containsMouse
                    text: preyView.isInactive ? qsTrId("prey_hover_bonus_reroll_inactive")
                        : preyView.bonusRerollTooExpensive ? qsTrId("prey_hover_bonus_reroll_get_more_in_store")
                                                             .arg(QuelmStyle.blue2) + "<br>"
                                                             + qsTrId("prey_hover_bonus_reroll_shorter")
                        : ""
                }
                QuelmText {
                    objectName: "confirmDescription"
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: confirmSelection.enabled && confirmSelection.hovered
                    text: preyView.isInactive ? qsTrId("prey_hover_confirm_reactivate")
                                                .arg(TextMarkup.escaped(preyView.selectedPreymonsterName))
                                              : TextMarkup.withArguments(qsTrId("prey_hover_confirm_switch_monster"),
                                                                         [TextMarkup.escaped(preyView.selectedPreymonsterName),
                                                                          preyView.bonusValueText, preyView.bonusTypeText])
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    objectName: "confirmDisabledDescription"
                    // A hidden mouse area keeps its last containsMouse: once a creature is picked the
                    // area hides under the pointer and would leave this text standing.
                    visible: confirmSelectionHoverArea.visible && confirmSelectionHoverArea.containsMouse
                    text: qsTrId("prey_hover_confirm_disabled")
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: (preyMonsterGridSelectionHoverArea.enabled && preyMonsterGridSelectionHoverArea.containsMouse)
                             || (preyMonsterGridSelection.enabled && preyMonsterGridSelection.delegateHovered)
                    text: preyView.isInactive ? qsTrId("prey_hover_monster_grid_reactivate")
                                              : qsTrId("prey_hover_monster_grid_switch_monster")
                                                .arg(preyView.bonusValueText).arg(preyView.bonusTypeText)
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: unlockPermanentlyButton.enabled && unlockPermanentlyButton.hovered
                    text: qsTrId("prey_hover_unlock_permanently")
                }
                QuelmText {
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Layout.fillWidth: true
                    visible: unlockTemporarilyButton.enabled && unlockTemporarilyButton.hovered
                    text: qsTrId("prey_hover_unlock_temporarily")
                }
            }
        }
    }
}
