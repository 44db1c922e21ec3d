import QtQuick 2.5
import QtQuick.Layouts 1.1
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

ColumnLayout {
    id: sidebarManager

    property QtObject controller: null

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
            // The disabled button says why it cannot add a column.
            tooltipText: enabled ? qsTrId("sidebar_manager_add_tooltip")
                                 : qsTrId("sidebar_manager_add_not_possible_tooltip")
            onClicked: {
                if (controller !== null && controller !== undefined) {
                    controller.openAdditionalSidebar()
                }
            }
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
            tooltipText: enabled ? qsTrId("sidebar_manager_remove_tooltip")
                                 : qsTrId("sidebar_manager_remove_not_possible_tooltip")
            onClicked: {
                if (controller !== null && controller !== undefined) {
                    controller.closeLeftMostSidebar()
                }
            }
        }
    }
}
