#pragma once

#include <QtQuick/QQuickItem>

#include <map>
#include <memory>

class QSGSimpleTextureNode;

namespace quelm::minimap
{

class TMinimapRenderProvider;
class TMinimapVisibleArea;
struct TMinimapImageRecord;

// The QML type Minimap: draws the colour images of the visible tiles as textured nodes under one
// transform node. A texture is made only for a tile image that changed or came into view; the
// others keep their nodes from frame to frame. Tells the mouse-cursor controller when the pointer
// enters and leaves it.
class TMinimapQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit TMinimapQuickItem(QQuickItem* pParent = nullptr);
    ~TMinimapQuickItem() override;

    // Called by the minimap panel controller.
    void setRenderProviders(std::shared_ptr<TMinimapRenderProvider> pRenderProvider,
                            std::shared_ptr<TMinimapVisibleArea> pVisibleArea);

protected:
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData* pData) override;
    void hoverEnterEvent(QHoverEvent* pEvent) override;
    void hoverLeaveEvent(QHoverEvent* pEvent) override;

private:
    class TRootNode;

    QSGSimpleTextureNode* makeTextureNode(const TMinimapImageRecord& Record, double Scale);
    void reportToMouseCursorController(const char* pMethod) const;

    std::shared_ptr<TMinimapRenderProvider> m_pRenderProvider;
    std::shared_ptr<TMinimapVisibleArea> m_pVisibleArea;
    bool m_SoftwareRenderer = false;
};

} // namespace quelm::minimap
