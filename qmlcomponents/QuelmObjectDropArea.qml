import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

DropArea {
    keys: ["application/x-move-quelm-object"]
}
