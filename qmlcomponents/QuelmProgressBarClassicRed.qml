import "qrc:/qmlcomponents"

QuelmProgressBar {
    frameSource: "/images/skin/classic/progress-bar-empty.png"
    fillSource: "/images/skin/classic/progress-bar-full.png"
    frameBorder.left: 4
    frameBorder.right: 4
    frameBorder.top: 0
    frameBorder.bottom: 0
    fillBorder.left: 4
    fillBorder.right: 4
    fillBorder.top: 0
    fillBorder.bottom: 0
}
