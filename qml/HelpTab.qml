import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.2
import "qrc:/qmlcomponents"

ColumnLayout {
    id: helpTab

    property QtObject optionsSet: null
    property bool lenshelpAvailable: optionsSet !== null && optionsSet !== undefined ? optionsSet.lenshelpAvailable
                                                                                    : false
    property bool helpChannelAvailable: optionsSet !== null && optionsSet !== undefined
                                        ? optionsSet.helpChannelAvailable : false

    function callController(slotName) {
        if (controller !== null && controller !== undefined) {
            controller[slotName]()
        }
    }

    anchors.fill: parent
    spacing: QuelmStyle.marginUnrelated
    clip: true
    KeyNavigation.tab: helpTab

    Repeater {
        model: [
            { button: "help_client_help", description: "help_client_help_description", slot: "activateLensehelp" },
            { button: "help_tutor_help", description: "help_tutor_help_description", slot: "openHelpChannel" },
            { button: "help_rule_violation", description: "help_rule_violation_description",
              slot: "showRuleViolationsText" },
            { button: "help_manual", description: "help_manual_description", slot: "openManuelUrl" },
            { button: "help_faq", description: "help_faq_description", slot: "openFaqUrl" },
            { button: "help_info", description: "help_info_description", slot: "showAboutDialog" }
        ]

        RowLayout {
            objectName: "helpRow_" + modelData.slot
            spacing: QuelmStyle.marginUnrelated
            visible: index === 0 ? helpTab.lenshelpAvailable : (index === 1 ? helpTab.helpChannelAvailable : true)
            Layout.fillWidth: true

            QuelmButton {
                objectName: "helpButton_" + modelData.slot
                text: qsTrId(modelData.button)
                Layout.preferredWidth: QuelmStyle.buttonWidthWide
                onClicked: helpTab.callController(modelData.slot)
            }

            QuelmText {
                text: qsTrId(modelData.description)
                wrapMode: index === 5 ? Text.WordWrap : Text.NoWrap
                Layout.fillWidth: true
            }
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
