#pragma once

#include "worldmap/spritedrawcommandlight.h"

#include <QColor>
#include <QQuickItem>

#include <cstddef>
#include <functional>
#include <memory>

class QSGNode;
class QSGSimpleTextureNode;

namespace quelm::renderer
{
class TAppearanceInstanceSpriteInfoTextureProvider;
class TWorldMapCamera;
} // namespace quelm::renderer

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TWorldMapRenderProvider;
class TWorldMapViewport;

// Same key: equal order values, pixel positions, highlighted flags and equal sprite infos.
struct TDrawRecordNodeKeyHash
{
    std::size_t operator()(const TSpriteDrawCommandLight& Record) const;
};
struct TDrawRecordNodeKeyEqual
{
    bool operator()(const TSpriteDrawCommandLight& Left, const TSpriteDrawCommandLight& Right) const;
};

// The highlight colour's alpha at a moment: it swings between 0.375 and 0.6, about every 628 ms.
float highlightAlphaAt(qint64 EpochMilliseconds);

// Shows the map: one texture node per published draw record, in order, under one transform node
// that moves the whole map by the view's top-left pixel. Nodes and textures are reused from frame
// to frame; they live in the item's scene-graph node, so they are made and freed on the render
// thread only.
class TWorldMapQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit TWorldMapQuickItem(QQuickItem* pParent = nullptr);
    ~TWorldMapQuickItem() override;

    // The session's viewport, render provider and camera; null draws nothing.
    void setGameSession(const std::shared_ptr<game::IGameSession>& pSession);

    // The session's viewport, records and camera; all null to draw nothing.
    void setSessionServices(std::shared_ptr<TWorldMapViewport> pViewport,
                            std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
                            std::shared_ptr<renderer::TWorldMapCamera> pCamera);
    // Milliseconds since the epoch for the highlight pulse (the wall clock by default).
    void setEpochMillisecondsSource(std::function<qint64()> EpochMilliseconds);

protected:
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData* pData) override;
    void componentComplete() override;

private:
    class TRootNode;

    // Looked up on the GUI thread; the render thread only uses the pointer.
    void findTextureProvider();
    bool softwareRenderer() const;
    void applyHighlight(QSGSimpleTextureNode* pNode, bool Highlighted) const;

    std::shared_ptr<TWorldMapRenderProvider> m_pRenderProvider;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    renderer::TAppearanceInstanceSpriteInfoTextureProvider* m_pTextureProvider = nullptr;
    QColor m_HighlightColor;
    std::function<qint64()> m_EpochMilliseconds;
};

} // namespace quelm::worldmap
