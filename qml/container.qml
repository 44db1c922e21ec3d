import QtQuick 2.5
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

QuelmSidebarWidget {
    id: containerSidebarWidget

    property int currentPage: 0
    property int numberOfPages: 0
    property int numberOfContainerSlots: 0
    property int numberOfFilledContainerSlots: 0
    property bool isUpdatable: false
    property int containerSlotsMargin: 3
    property int containerContentTopMargin: 4
    property int containerContentBottomMargin: 6
    property int containerContentLeftMargin: 7
    property int numberOfContainerSlotsPerRow: 4
    property int containerSlotInnerSize: 34
    property int containerSlotOuterSize: containerSlotInnerSize + containerSlotsMargin
    property int containerFooterHeight: 24
    property int currentContainerFooterHeight: numberOfPages > 0 ? containerFooterHeight : 0
    property var containerSlotsObjectsModel: undefined
    property bool slotContainsDrag: false

    signal slotClicked(int SlotID, int MouseButton, int KeyboardModifiers)
    signal slotEntered(int SlotID)
    signal slotExited(int SlotID)
    signal slotStartDrag(int SlotID)
    signal slotDragDropped(int SlotID)
    signal slotTargetSelected(int SlotID)
    signal previousPageClicked()
    signal nextPageClicked()

    function resetScrollView() {
        flickContent.contentY = flickContent.originY - flickContent.topMargin
    }

    caption: qsTrId("container_caption")
    maxHeightIsLazilyEnforced: true
    initialContentHeight: Math.ceil(numberOfFilledContainerSlots / numberOfContainerSlotsPerRow) * containerSlotOuterSize
                          + currentContainerFooterHeight + containerContentTopMargin + containerContentBottomMargin
    minContentHeight: containerSlotOuterSize + currentContainerFooterHeight + containerContentTopMargin
    maxContentHeight: Math.ceil(numberOfContainerSlots / numberOfContainerSlotsPerRow) * containerSlotOuterSize
                      + currentContainerFooterHeight + containerContentTopMargin + containerContentBottomMargin

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton

        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: containerFooter.top

            Rectangle {
                id: highlightBorder
                objectName: "containerHighlightBorder"
                visible: dropArea.containsDrag || containerSidebarWidget.slotContainsDrag
                z: 999
                color: "transparent"
                border.width: 1
                border.color: containerSidebarWidget.isUpdatable ? "white" : "red"
                anchors.fill: parent
            }

            QuelmObjectDropArea {
                id: dropArea
                objectName: "containerDropArea"
                anchors.fill: parent

                onDropped: {
                    if (!containerSidebarWidget.slotContainsDrag && containerSidebarWidget.isUpdatable) {
                        containerSidebarWidget.slotDragDropped(-1)
                    }
                }

                QuelmScrollView {
                    id: containerScrollView
                    anchors.fill: parent

                    // Only the slots in view (and a few rows around them) exist: a container of
                    // hundreds of slots lays out no more than the widget shows.
                    GridView {
                        id: flickContent
                        objectName: "containerFlickable"
                        interactive: false
                        boundsBehavior: Flickable.StopAtBounds
                        // Rows come as they scroll into view, not ahead of it: a folded widget holds none.
                        cacheBuffer: 0
                        leftMargin: containerSidebarWidget.containerContentLeftMargin
                        topMargin: containerSidebarWidget.containerContentTopMargin
                        bottomMargin: containerSidebarWidget.containerContentBottomMargin
                        // Exactly the row length of the widget, whatever room is left on the right.
                        rightMargin: Math.max(0, width - leftMargin
                                              - containerSidebarWidget.numberOfContainerSlotsPerRow * cellWidth)
                        cellWidth: containerSidebarWidget.containerSlotOuterSize
                        cellHeight: containerSidebarWidget.containerSlotOuterSize
                        model: containerSidebarWidget.containerSlotsObjectsModel

                        delegate: ContainerSlot {
                            id: containerSlotDelegate
                            slotID: modelData.slotID
                            slotText: modelData.text
                            slotAppearanceInstanceSpriteInfo: modelData.appearanceInstanceSpriteInfo
                            acceptsDrop: modelData.acceptsDrop
                            isUpdatable: modelData.isUpdatable
                            tutorialMarkerID: modelData.tutorialMarkerID

                            onContainsDragChanged: containerSidebarWidget.slotContainsDrag = containsDrag

                            Component.onCompleted: {
                                clicked.connect(containerSidebarWidget.slotClicked)
                                entered.connect(containerSidebarWidget.slotEntered)
                                exited.connect(containerSidebarWidget.slotExited)
                                startDrag.connect(containerSidebarWidget.slotStartDrag)
                                dragDropped.connect(containerSidebarWidget.slotDragDropped)
                                targetSelected.connect(containerSidebarWidget.slotTargetSelected)
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: containerFooter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Loader {
                id: containerPagingLoader
                objectName: "containerPagingLoader"
                height: containerSidebarWidget.currentContainerFooterHeight
                sourceComponent: undefined
                anchors.left: parent.left
                anchors.right: parent.right

                states: [
                    State {
                        name: "SHOW_FOOTER"
                        when: containerSidebarWidget.numberOfPages > 0
                        PropertyChanges { target: containerPagingLoader; sourceComponent: containerPagingComponent }
                    }
                ]
            }
        }
    }

    Component {
        id: containerPagingComponent

        Item {
            id: containerPaging

            states: [
                State {
                    name: "FIRST_PAGE"
                    when: containerSidebarWidget.currentPage === 1
                    PropertyChanges { target: previousPageButton; visible: false }
                },
                State {
                    name: "LAST_PAGE"
                    when: containerSidebarWidget.currentPage >= containerSidebarWidget.numberOfPages
                    PropertyChanges { target: nextPageButton; visible: false }
                }
            ]

            Image {
                source: "/images/background.png"
                fillMode: Image.Tile
                anchors.fill: parent

                QuelmHorizontalSeparator {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.right: parent.right
                }
            }

            QuelmIconButton {
                id: previousPageButton
                objectName: "previousPageButton"
                sourceUp: "/images/container-browse-left-up.png"
                sourceDown: "/images/container-browse-left-down.png"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: 3
                anchors.topMargin: 3
                visible: containerSidebarWidget.currentPage !== 1
                Component.onCompleted: clicked.connect(containerSidebarWidget.previousPageClicked)
            }

            QuelmIconButton {
                id: nextPageButton
                objectName: "nextPageButton"
                sourceUp: "/images/container-browse-right-up.png"
                sourceDown: "/images/container-browse-right-down.png"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: 3
                anchors.topMargin: 3
                visible: containerSidebarWidget.currentPage < containerSidebarWidget.numberOfPages
                Component.onCompleted: clicked.connect(containerSidebarWidget.nextPageClicked)
            }

            QuelmText {
                objectName: "containerPageInformation"
                text: qsTrId("container_page_information").arg(containerSidebarWidget.currentPage)
                                                         .arg(containerSidebarWidget.numberOfPages)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Lenshelp {
        anchors.fill: parent
        caption: qsTrId("container_lenshelp_caption")
        content: qsTrId("container_lenshelp")
        triggerRect: mapFromItem(containerSidebarWidget.widgetRoot, 0, 0,
                                 containerSidebarWidget.widgetRoot.width, containerSidebarWidget.widgetRoot.height)
    }
}
