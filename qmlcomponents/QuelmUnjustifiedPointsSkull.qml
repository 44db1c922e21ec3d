import QtQuick 2.5

Image {
    id: skullBackground

    property alias skullImageSource: skull.source

    source: "/images/skin/classic/unjustified-points-skull-dent.png"

    Image {
        id: skull
        objectName: "skull"
        source: ""
        anchors.centerIn: parent
    }
}
