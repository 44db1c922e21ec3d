import QtQuick 2.5
import QtQuick.Layouts 1.1
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

// The buttons' column sits in a plain item, so that the lens help can cover it without becoming
// one of the column's cells.
Item {
    id: sidebarManager

    property QtObject controller: null

    implicitWidth: buttonColumn.implicitWidth
    implicitHeight: buttonColumn.implicitHeight

    ColumnLayout {
        id: buttonColumn
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: addButton.width
            Layout.preferredHeight: addButton.height

            QuelmIconButton {
                id: addButton
                objectName: "addSidebarButton"
                enabled: (controller === null || controller === undefined) ? false : controller.canOpenSidebar
                sourceUp: enabled ? "/images/button-sidebar-add-up.png" : "/images/button-sidebar-add-disabled.png"
                sourceDown: "/images/button-sidebar-add-down.png"
                tooltipText: qsTrId("sidebar_manager_add_tooltip")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.openAdditionalSidebar()
                    }
                }
            }

            // A disabled button gets no hover: this one over it says why it cannot add a column.
            Tooltip {
                objectName: "addSidebarNotPossibleTooltip"
                anchors.fill: parent
                enabled: !addButton.enabled
                text: qsTrId("sidebar_manager_add_not_possible_tooltip")
            }
        }

        Item {
            Layout.preferredWidth: removeButton.width
            Layout.preferredHeight: removeButton.height

            QuelmIconButton {
                id: removeButton
                objectName: "removeSidebarButton"
                enabled: (controller === null || controller === undefined) ? false : controller.canCloseSidebar
                sourceUp: enabled ? "/images/button-sidebar-remove-up.png" : "/images/button-sidebar-remove-disabled.png"
                sourceDown: "/images/button-sidebar-remove-down.png"
                tooltipText: qsTrId("sidebar_manager_remove_tooltip")
                onClicked: {
                    if (controller !== null && controller !== undefined) {
                        controller.closeLeftMostSidebar()
                    }
                }
            }

            Tooltip {
                objectName: "removeSidebarNotPossibleTooltip"
                anchors.fill: parent
                enabled: !removeButton.enabled
                text: qsTrId("sidebar_manager_remove_not_possible_tooltip")
            }
        }
    }

    Lenshelp {
        objectName: "sidebarManagerLenshelp"
        anchors.fill: parent
        caption: qsTrId("sidebar_manager_lenshelp_caption")
        content: qsTrId("sidebar_manager_lenshelp")
    }
}
