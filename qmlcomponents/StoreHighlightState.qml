import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmText {
    id: highlightText

    property var highlightState: TOffer.STATE_NONE
    // On a chosen row the highlight takes the selection's text colour, which reads on it.
    property bool selected: false

    text: "-"
    visible: highlightState != TOffer.STATE_NONE

    states: [
        State {
            name: "NEW"
            when: highlightText.highlightState == TOffer.STATE_NEW
            PropertyChanges {
                target: highlightText
                color: highlightText.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.storeColorNew
                text: qsTrId("store_offer_state_new")
            }
        },
        State {
            name: "SALE"
            when: highlightText.highlightState == TOffer.STATE_SALE
            PropertyChanges {
                target: highlightText
                color: highlightText.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.storeColorSale
                text: qsTrId("store_offer_state_sale")
            }
        },
        State {
            name: "TIMED"
            when: highlightText.highlightState == TOffer.STATE_TIMED
            PropertyChanges {
                target: highlightText
                color: highlightText.selected ? QuelmStyle.textFieldSelectionTextColor : QuelmStyle.storeColorTimed
                text: qsTrId("store_offer_state_time")
            }
        }
    ]
}
