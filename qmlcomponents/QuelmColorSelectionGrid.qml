import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.1
import "qrc:/qmlcomponents"

Item {
    id: colorGrid

    property int selectedColor: 0
    property var colors: [Qt.rgba(1, 0, 0, 1), Qt.rgba(0, 1, 0, 1), Qt.rgba(0, 0, 1, 1)]

    implicitWidth: grid.width
    implicitHeight: grid.height

    // A click replaces a cell's checked binding by a value, so every cell is set again here.
    onSelectedColorChanged: {
        for (var i = 0; i < colorButtonRepeater.count; ++i) {
            var cell = colorButtonRepeater.itemAt(i)
            if (cell !== null) {
                cell.checked = (colorGrid.selectedColor === i)
            }
        }
    }

    GridLayout {
        id: grid
        columns: QuelmStyle.colorSelectionGridNumberOfColorsPerRow
        rowSpacing: 1
        columnSpacing: 1

        ExclusiveGroup {
            id: selectedColorExclusiveGroup
        }

        Repeater {
            id: colorButtonRepeater
            model: colorGrid.colors
            delegate: QuelmColorButton {
                buttonColor: modelData
                checked: colorGrid.selectedColor === index
                exclusiveGroup: selectedColorExclusiveGroup
                onClicked: colorGrid.selectedColor = index
            }
        }
    }
}
