import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ComboBox {
    id: comboBox

    // Closes an open drop-down list from code, so that no list window outlives the dialog holding
    // the box. The popup of this Qt release dismisses and destroys its windows in one call.
    function closePopup() {
        var popup = comboBox.__popup
        if (popup === null || popup === undefined || !popup.__popupVisible) {
            return
        }
        if (typeof popup.__dismissAndDestroy === "function") {
            popup.__dismissAndDestroy()
        } else if (typeof popup.__dismissMenu === "function") {
            popup.__dismissMenu()
        }
    }

    implicitWidth: 200
    implicitHeight: 18

    style: ComboBoxStyle {
        background: Item {
            BorderImage {
                id: backgroundImage
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: dropDownButton.left
                border.left: 1
                border.top: 1
                border.right: 1
                border.bottom: 1
                horizontalTileMode: BorderImage.Repeat
                verticalTileMode: BorderImage.Repeat
                source: control.pressed ? "/images/skin/classic/button-9grid-pressed.png"
                                        : "/images/skin/classic/button-9grid-idle.png"
            }
            BorderImage {
                id: dropDownButton
                width: height
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                border.left: 1
                border.top: 1
                border.right: 1
                border.bottom: 1
                horizontalTileMode: BorderImage.Stretch
                verticalTileMode: BorderImage.Stretch
                source: control.pressed ? "/images/skin/classic/button-dropdown-20x20-pressed.png"
                                        : "/images/skin/classic/button-dropdown-20x20-idle.png"
            }
        }
        label: QuelmText {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: control.currentText
            width: parent.width - parent.height - QuelmStyle.marginRelated
        }

        __dropDownStyle: MenuStyle {
            frame: BorderImage {
                source: "/images/skin/classic/button-9grid-pressed.png"
                border.left: 1
                border.top: 1
                border.right: 1
                border.bottom: 1
                horizontalTileMode: BorderImage.Repeat
                verticalTileMode: BorderImage.Repeat
            }
            __menuItemType: "comboboxitem"
            __maxPopupHeight: 400
            itemDelegate.label: QuelmText {
                text: styleData.text
                color: styleData.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.textFieldTextColor
            }
            itemDelegate.background: Rectangle {
                color: styleData.selected ? QuelmStyle.comboBoxSelectionColor : "transparent"
            }
            __scrollerStyle: ScrollViewStyle {}
        }
    }
}
