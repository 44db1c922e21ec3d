import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmText {
    id: highlightText

    property var highlightState: TOffer.STATE_NONE

    text: "-"
    visible: highlightState != TOffer.STATE_NONE

    states: [
        State {
            name: "NEW"
            when: highlightText.highlightState == TOffer.STATE_NEW
            PropertyChanges {
                target: highlightText
                color: QuelmStyle.storeColorNew
                text: qsTrId("store_offer_state_new")
            }
        },
        State {
            name: "SALE"
            when: highlightText.highlightState == TOffer.STATE_SALE
            PropertyChanges {
                target: highlightText
                color: QuelmStyle.storeColorSale
                text: qsTrId("store_offer_state_sale")
            }
        },
        State {
            name: "TIMED"
            when: highlightText.highlightState == TOffer.STATE_TIMED
            PropertyChanges {
                target: highlightText
                color: QuelmStyle.storeColorTimed
                text: qsTrId("store_offer_state_time")
            }
        }
    ]
}
