import QtQuick 2.5
import "qrc:/qmlcomponents"

Item {
    property point sourcePoint: Qt.point(0, 0)
    property point destinationPoint: Qt.point(0, 0)
    property string animationType: "none"
    property string targetCursorNoButton: "image://tutorial-mouse-hint-icons/0"
    property string targetCursorLeftButton: "image://tutorial-mouse-hint-icons/1"
    property string defaultCursorNoButton: "image://tutorial-mouse-hint-icons/2"
    property string defaultCursorLeftButton: "image://tutorial-mouse-hint-icons/3"
    property point mouseHotspotOffset: Qt.point(-10, -9)
    property int mouseFadeDuration: 500
    property int defaultPause: 1000
    property int mouseClickPause: 800
    property int movementDuration: 1000

    function restartAnimation() {
        if (animationLoader.item !== null) {
            animationLoader.item.restart()
        }
    }

    z: 9999

    onAnimationTypeChanged: {
        if (animationType === "draganddrop") {
            animationLoader.sourceComponent = mouseDragAndDropComponent
            imageWrapper.visible = true
        } else if (animationType === "multiuse") {
            animationLoader.sourceComponent = mouseMultiuseComponent
            imageWrapper.visible = true
        } else {
            animationLoader.sourceComponent = null
            imageWrapper.visible = false
        }
    }
    onSourcePointChanged: restartAnimation()
    onDestinationPointChanged: restartAnimation()

    Rectangle {
        id: imageWrapper
        objectName: "imageWrapper"
        visible: false

        Image {
            id: mouseImage
            objectName: "mouseImage"
            source: defaultCursorLeftButton
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.leftMargin: mouseHotspotOffset.x
            anchors.topMargin: mouseHotspotOffset.y
        }

        QuelmText {
            id: mouseText
            objectName: "mouseText"
            anchors.top: mouseImage.bottom
            anchors.horizontalCenter: mouseImage.horizontalCenter
            style: Text.Outline
            styleColor: QuelmStyle.lenshelpCaptionOutlineColor
            opacity: mouseImage.opacity
        }

        Loader {
            id: animationLoader
            objectName: "animationLoader"
            onLoaded: item.running = true
        }
    }

    Component {
        id: mouseDragAndDropComponent

        SequentialAnimation {
            id: animation
            running: false
            loops: Animation.Infinite

            ScriptAction {
                script: {
                    imageWrapper.x = Math.floor(sourcePoint.x)
                    imageWrapper.y = Math.floor(sourcePoint.y)
                    mouseImage.opacity = 0
                    mouseImage.source = defaultCursorNoButton
                    mouseText.text = ""
                }
            }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 1; duration: mouseFadeDuration }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseImage; property: "source"; value: targetCursorLeftButton }
            PropertyAction { target: mouseText; property: "text"; value: "Drag" }
            PauseAnimation { duration: defaultPause }
            PathAnimation {
                target: imageWrapper
                duration: movementDuration
                easing.type: Easing.InOutQuad
                path: Path {
                    startX: Math.floor(sourcePoint.x)
                    startY: Math.floor(sourcePoint.y)
                    PathCurve {
                        x: Math.floor(destinationPoint.x)
                        y: Math.floor(destinationPoint.y)
                    }
                }
            }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseImage; property: "source"; value: defaultCursorNoButton }
            PropertyAction { target: mouseText; property: "text"; value: "Drop" }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseText; property: "text"; value: "" }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 0; duration: mouseFadeDuration }
            PauseAnimation { duration: defaultPause }
        }
    }

    Component {
        id: mouseMultiuseComponent

        SequentialAnimation {
            id: animation
            running: false
            loops: Animation.Infinite

            ScriptAction {
                script: {
                    imageWrapper.x = Math.floor(sourcePoint.x)
                    imageWrapper.y = Math.floor(sourcePoint.y)
                    mouseImage.opacity = 0
                    mouseImage.source = defaultCursorNoButton
                }
            }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 1; duration: mouseFadeDuration }
            PropertyAction { target: mouseText; property: "text"; value: "1st Click" }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseImage; property: "source"; value: defaultCursorLeftButton }
            PauseAnimation { duration: mouseClickPause }
            PropertyAction { target: mouseImage; property: "source"; value: defaultCursorNoButton }
            PauseAnimation { duration: mouseClickPause }
            PropertyAction { target: mouseImage; property: "source"; value: targetCursorNoButton }
            PauseAnimation { duration: defaultPause }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 0; duration: mouseFadeDuration }
            PauseAnimation { duration: defaultPause }
            ScriptAction {
                script: {
                    imageWrapper.x = Math.floor(destinationPoint.x)
                    imageWrapper.y = Math.floor(destinationPoint.y)
                }
            }
            PropertyAction { target: mouseImage; property: "source"; value: targetCursorNoButton }
            PropertyAction { target: mouseText; property: "text"; value: "2nd Click" }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 1; duration: mouseFadeDuration }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseImage; property: "source"; value: targetCursorLeftButton }
            PauseAnimation { duration: mouseClickPause }
            PropertyAction { target: mouseImage; property: "source"; value: targetCursorNoButton }
            PauseAnimation { duration: mouseClickPause }
            PropertyAction { target: mouseImage; property: "source"; value: defaultCursorNoButton }
            PauseAnimation { duration: defaultPause }
            PropertyAction { target: mouseText; property: "text"; value: "" }
            NumberAnimation { target: mouseImage; property: "opacity"; to: 0; duration: mouseFadeDuration }
            PauseAnimation { duration: defaultPause }
        }
    }
}
