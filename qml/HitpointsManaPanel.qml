import QtQuick 2.5
import QtQuick.Layouts 1.2
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"
import "qrc:/qml"

QuelmSidebarPanel {
    ColumnLayout {
        spacing: 0
        anchors.left: parent.left
        anchors.right: parent.right

        EnergyBar {
            objectName: "hitpointsBar"
            symbolImage: "/images/hitpoints-symbol.png"
            barBorderImage: "/images/hitpoints-manapoints-bar-border.png"
            barFillImage: "/images/hitpoints-bar-filled.png"
            currentValue: (panelController === null || panelController === undefined) ? 0 : panelController.currentHitpoints
            maxValue: (panelController === null || panelController === undefined) ? 0 : panelController.maxHitpoints
            Layout.fillWidth: true
        }

        EnergyBar {
            objectName: "manaBar"
            symbolImage: "/images/mana-symbol.png"
            barBorderImage: "/images/hitpoints-manapoints-bar-border.png"
            barFillImage: "/images/mana-bar-filled.png"
            currentValue: (panelController === null || panelController === undefined) ? 0 : panelController.currentMana
            maxValue: (panelController === null || panelController === undefined) ? 0 : panelController.maxMana
            Layout.fillWidth: true
        }
    }

    Lenshelp {
        objectName: "hitpointsManaLenshelp"
        anchors.fill: parent
        caption: qsTrId("hp_mana_lenshelp_caption")
        content: qsTrId("hp_mana_lenshelp")
        triggerRect: mapFromItem(panelRoot, 0, 0, panelRoot.width, panelRoot.height)
    }
}
