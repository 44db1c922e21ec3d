import QtQuick 2.5

// A thin bar with a one-pixel black border; the filled part grows from the left in whole pixels.
Rectangle {
    id: progressbarBackground

    property real progressbarPercent: 1
    property alias progressbarColor: progressbar.color
    property alias progressbarBackgroundColor: progressbarBackground.color

    width: 100
    height: 4
    color: "black"
    border.color: "black"
    border.width: 1
    visible: true

    Item {
        id: progressbarWrapper

        readonly property real shownFraction: isNaN(progressbarBackground.progressbarPercent)
                                              ? 0 : Math.max(0, Math.min(1, progressbarBackground.progressbarPercent))

        anchors.fill: parent
        anchors.margins: 1

        Rectangle {
            id: progressbar

            anchors.fill: parent
            // Math.round rounds halves upwards, so 0.5 of 98 pixels fills 49. Fractions from outside
            // 0 to 1 (an unknown mana value is 255 %) fill no more than the bar and no less than
            // nothing; one that is no number fills nothing.
            anchors.rightMargin: progressbarWrapper.width - Math.round(progressbarWrapper.shownFraction * progressbarWrapper.width)
        }
    }
}
