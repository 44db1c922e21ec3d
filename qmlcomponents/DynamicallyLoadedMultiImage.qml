import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Item {
    id: icon

    property alias dynamicallyLoadedImageManager: dynImage.dynamicallyLoadedImageManager
    property var imageIdentifiers: []
    property int currentImageIndex: 0

    onImageIdentifiersChanged: currentImageIndex = 0

    DynamicallyLoadedImage {
        id: dynImage
        objectName: "dynamicallyLoadedImage"
        anchors.fill: parent
        imageKey: (icon.currentImageIndex > -1 && icon.currentImageIndex < icon.imageIdentifiers.length)
                  ? icon.imageIdentifiers[icon.currentImageIndex] : ""
    }

    QuelmIconButton {
        objectName: "previousImageButton"
        sourceUp: "/images/skin/classic/button-storeimage-previous-up.png"
        sourceDown: "/images/skin/classic/button-storeimage-previous-down.png"
        anchors.right: parent.left
        anchors.bottom: parent.bottom
        visible: icon.currentImageIndex > 0
        onClicked: icon.currentImageIndex = icon.currentImageIndex - 1
    }

    QuelmIconButton {
        objectName: "nextImageButton"
        sourceUp: "/images/skin/classic/button-storeimage-next-up.png"
        sourceDown: "/images/skin/classic/button-storeimage-next-down.png"
        anchors.left: parent.right
        anchors.bottom: parent.bottom
        visible: icon.currentImageIndex < icon.imageIdentifiers.length - 1
        onClicked: icon.currentImageIndex = icon.currentImageIndex + 1
    }
}
