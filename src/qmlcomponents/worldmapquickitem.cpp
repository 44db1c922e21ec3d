/*
 * Draws the world map in the scene graph. Each frame, updatePaintNode reads the render provider's
 * published draw records. For each record with sprite info, it reuses a cached texture node or
 * makes a new one from the texture provider, under a root transform node shifted by the viewport's
 * top-left pixel. The root node owns the cache and frees the nodes a frame did not draw.
 * Highlighted records get the pulsing highlight material, or on the software renderer a highlight
 * sprite info whose texture already carries the tint. The services come through setGameSession or
 * setSessionServices, and the texture provider is found in the engine's root context.
 */
#include "qmlcomponents/worldmapquickitem.h"
#include "worldmap/worldmapgeometry.h"

#include "appearances/iappearanceinstancespriteinfo.h"
#include "qmlcomponents/worldmaphighlightshader.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/worldmaphighlightspriteinfo.h"
#include "session/igamesession.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapviewport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGSimpleTextureNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace quelm::worldmap
{

namespace
{

// Mixes Value into Seed, so the result depends on every field and on their order.
std::size_t hashCombine(std::size_t Seed, std::size_t Value)
{
    return Seed ^ (Value + 0x9E3779B9u + (Seed << 6) + (Seed >> 2));
}

} // namespace

std::size_t TDrawRecordNodeKeyHash::operator()(const TSpriteDrawCommandLight& Record) const
{
    // A record without sprite info hashes from 0. updatePaintNode skips such records before any
    // lookup.
    std::size_t Seed = Record.m_pSpriteInfo ? Record.m_pSpriteInfo->hash() : 0;
    Seed = hashCombine(Seed, Record.m_Highlighted);
    // The coordinates are converted through quint32, so a negative value hashes by its bit
    // pattern.
    Seed = hashCombine(Seed, std::size_t(quint32(Record.m_X)));
    Seed = hashCombine(Seed, std::size_t(quint32(Record.m_Y)));
    return hashCombine(Seed, std::size_t(Record.m_Order));
}

bool TDrawRecordNodeKeyEqual::operator()(const TSpriteDrawCommandLight& Left,
                                         const TSpriteDrawCommandLight& Right) const
{
    // Compares exactly the fields that the hash mixes, so equal keys always hash alike.
    return Left.m_Order == Right.m_Order && Left.m_X == Right.m_X && Left.m_Y == Right.m_Y &&
           Left.m_Highlighted == Right.m_Highlighted &&
           appearances::IAppearanceInstanceSpriteInfo::equalPointers(Left.m_pSpriteInfo, Right.m_pSpriteInfo);
}

float highlightAlphaAt(qint64 EpochMilliseconds)
{
    // Worked values: at 0 ms, sin is 0, giving 0.65 * 0.75 = 0.4875. At sin = 1 the alpha is 0.8 *
    // 0.75 = 0.6, and at sin = -1 it is 0.5 * 0.75 = 0.375.
    return float((std::sin(double(EpochMilliseconds) / 100.0) * 0.15f + 0.65f) * 0.75f);
}

// The map's node. It owns the node cache, so the cached nodes and the textures they hold go with
// it on the render thread, whenever the scene graph frees it.
class TWorldMapQuickItem::TRootNode : public QSGTransformNode
{
public:
    // The node holds only a raw pointer to its texture. The shared pointer stored beside it keeps
    // that texture alive for as long as the node.
    struct TCachedNode
    {
        QSGSimpleTextureNode* m_pNode = nullptr;
        std::shared_ptr<QSGTexture> m_pTexture;
    };
    using TCache = std::unordered_map<TSpriteDrawCommandLight, TCachedNode, TDrawRecordNodeKeyHash,
                                      TDrawRecordNodeKeyEqual>;

    // Starts with 8 buckets and grows once there is more than one entry per bucket.
    TRootNode() : m_Cache(8) { m_Cache.max_load_factor(1.0f); }
    ~TRootNode() override
    {
        // Cached nodes are not owned by the root. They are detached first, so the root no longer
        // lists them, and then deleted through the cache.
        removeAllChildNodes();
        for (auto& Entry : m_Cache)
        {
            delete Entry.second.m_pNode;
        }
    }

    // Nodes left without a parent were not drawn in this frame.
    void dropUnusedNodes()
    {
        for (auto Entry = m_Cache.begin(); Entry != m_Cache.end();)
        {
            // This test works because updatePaintNode detaches every child at the start of a frame
            // and re-attaches only the nodes it draws.
            if (Entry->second.m_pNode->parent() == nullptr)
            {
                delete Entry->second.m_pNode;
                // Erasing the entry also releases the cache's hold on the node's texture.
                Entry = m_Cache.erase(Entry);
            }
            else
            {
                ++Entry;
            }
        }
    }

    TCache m_Cache;
    // Read by nothing yet; kept for the frame statistics.
    qint64 m_Frames = 0;
    // Running means over all frames, updated at the end of updatePaintNode.
    qint64 m_MeanRecords = 0;
    qint64 m_MeanPaintMicroseconds = 0;
};

// The default clock is the wall clock. setEpochMillisecondsSource can replace it, and the next
// paint uses the new source.
TWorldMapQuickItem::TWorldMapQuickItem(QQuickItem* pParent)
    : QQuickItem(pParent), m_HighlightColor(QColor::fromRgba(0xFFFFE137u)),
      m_EpochMilliseconds([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Without this flag the scene graph never calls updatePaintNode.
    setFlag(ItemHasContents, true);
    setTransformOrigin(TopLeft);
}

TWorldMapQuickItem::~TWorldMapQuickItem() = default;

void TWorldMapQuickItem::setSessionServices(std::shared_ptr<TWorldMapViewport> pViewport,
                                            std::shared_ptr<TWorldMapRenderProvider> pRenderProvider,
                                            std::shared_ptr<renderer::TWorldMapCamera> pCamera)
{
    m_pViewport = std::move(pViewport);
    m_pRenderProvider = std::move(pRenderProvider);
    m_pCamera = std::move(pCamera);
    // The texture provider is cleared along with the render provider, so findTextureProvider looks
    // it up again below.
    if (!m_pRenderProvider)
    {
        m_pTextureProvider = nullptr;
    }
    findTextureProvider();
    // Schedules a repaint so the new services, or their absence, show.
    update();
}

void TWorldMapQuickItem::setEpochMillisecondsSource(std::function<qint64()> EpochMilliseconds)
{
    m_EpochMilliseconds = std::move(EpochMilliseconds);
}

void TWorldMapQuickItem::componentComplete()
{
    QQuickItem::componentComplete();
    // A second lookup, because the item may not have had an engine when the services were set.
    findTextureProvider();
}

void TWorldMapQuickItem::findTextureProvider()
{
    // Once found, the pointer is kept until setSessionServices clears it.
    if (m_pTextureProvider != nullptr)
    {
        return;
    }
    if (QQmlEngine* pEngine = qmlEngine(this))
    {
        m_pTextureProvider =
            renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(pEngine->rootContext());
    }
}

bool TWorldMapQuickItem::softwareRenderer() const
{
    // With no window, the item counts as hardware rendered.
    return window() != nullptr &&
           window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

void TWorldMapQuickItem::applyHighlight(QSGSimpleTextureNode* pNode, bool Highlighted) const
{
    // The software scene graph has no custom materials, so the node keeps its plain texture
    // material.
    if (softwareRenderer())
    {
        return;
    }
    // The node's opaque material tells whether it already carries the highlight material.
    auto* pMaterial = dynamic_cast<TWorldMapHighlightMaterial*>(pNode->opaqueMaterial());
    if (Highlighted)
    {
        if (pMaterial == nullptr)
        {
            // Made once per node and owned by the node. It samples the node's texture, which the
            // cache entry keeps alive.
            pMaterial = TWorldMapHighlightShader::createMaterial();
            pMaterial->setFlag(QSGMaterial::Blending);
            pMaterial->state()->m_pTexture = pNode->texture();
            pNode->setOpaqueMaterial(pMaterial);
            pNode->setFlag(QSGNode::OwnsOpaqueMaterial);
        }
        // The colour is set again on each frame with the current pulse alpha. Marking the material
        // dirty makes updateState upload it.
        pMaterial->state()->m_HighlightColor = m_HighlightColor;
        pNode->markDirty(QSGNode::DirtyMaterial);
    }
    else if (pMaterial != nullptr)
    {
        // Without the highlight, the node falls back to its ordinary texture material.
        pNode->setOpaqueMaterial(nullptr);
    }
}

QSGNode* TWorldMapQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    // On the first frame, or when the node is not a root node, the old node is replaced by a new
    // root.
    auto* pRoot = dynamic_cast<TRootNode*>(pOldNode);
    if (pRoot == nullptr)
    {
        delete pOldNode;
        pRoot = new TRootNode();
        pRoot->setFlag(QSGNode::OwnedByParent);
    }
    // Every child is detached here. Only the nodes re-attached below survive dropUnusedNodes.
    pRoot->removeAllChildNodes();
    // With any service missing, the whole cache is freed and an empty root is returned.
    if (!m_pViewport || !m_pRenderProvider || !m_pCamera || m_pTextureProvider == nullptr)
    {
        pRoot->dropUnusedNodes();
        return pRoot;
    }
    QElapsedTimer PaintTime;
    PaintTime.start();
    // The pulse alpha is computed once for all highlighted nodes of this frame.
    m_HighlightColor.setAlphaF(highlightAlphaAt(m_EpochMilliseconds()));

    const std::shared_ptr<TWorldMapRenderProvider::TRecords> pRecords = m_pRenderProvider->drawRecords();
    const TWorldMapSubfieldCoordinate TopLeft = m_pViewport->topLeftPixel();
    // Scaling is left to the enclosing items; the map only moves.
    QMatrix4x4 View;
    // The z level moves both axes by a further FieldPixels per level. With z = 2, the map shifts 2
    // * FieldPixels further up and to the left than with z = 0.
    View.translate(-float(TopLeft.x + FieldPixels * TopLeft.z), -float(TopLeft.y + FieldPixels * TopLeft.z));
    pRoot->setMatrix(View);

    const bool Software = softwareRenderer();
    for (const TSpriteDrawCommandLight& Record : *pRecords)
    {
        if (!Record.m_pSpriteInfo)
        {
            continue;
        }
        // The highlighted flag is part of the key, so a record that gains or loses the highlight
        // gets a different node.
        const auto Cached = pRoot->m_Cache.find(Record);
        if (Cached != pRoot->m_Cache.end())
        {
            // A second equal record in the same frame gets no second node.
            if (Cached->second.m_pNode->parent() == nullptr)
            {
                // A reused node gets this frame's highlight colour, or loses a highlight it no
                // longer needs.
                applyHighlight(Cached->second.m_pNode, Record.m_Highlighted != 0);
                pRoot->appendChildNode(Cached->second.m_pNode);
            }
            // A second equal record in the same frame is skipped, so one node is drawn per key.
            continue;
        }
        // The software scene graph has no materials: the highlight is baked into the texture.
        const appearances::TSpriteInfoPointer pInfo =
            (Record.m_Highlighted != 0 && Software)
                ? std::make_shared<appearances::TWorldmapHighlightSpriteInfo>(Record.m_pSpriteInfo)
                : Record.m_pSpriteInfo;
        // The wrapped sprite info asks the provider for a separate, pre-tinted texture.
        std::shared_ptr<QSGTexture> pTexture = m_pTextureProvider->texture(pInfo);
        if (!pTexture)
        {
            // Its sprite sheet is still loading; the record is tried again next frame.
            continue;
        }
        auto* pNode = new QSGSimpleTextureNode();
        // The cache, not the root node, frees this node.
        pNode->setFlag(QSGNode::OwnedByParent, false);
        pNode->setTexture(pTexture.get());
        // The node keeps this rect for as long as it is cached; an equal key always carries the
        // same position.
        pNode->setRect(QRectF(Record.rect()));
        applyHighlight(pNode, Record.m_Highlighted != 0);
        pRoot->appendChildNode(pNode);
        // The shared texture moves into the cache entry beside its node.
        pRoot->m_Cache.emplace(Record, TRootNode::TCachedNode{pNode, std::move(pTexture)});
    }
    // Frees the cached nodes that no record drew in this frame.
    pRoot->dropUnusedNodes();

    ++pRoot->m_Frames;
    // Incremental mean: mean += (x - mean) / n, with integer division. From a mean of 10, a fifth
    // frame of 20 records gives 10 + 10 / 5 = 12.
    pRoot->m_MeanRecords += (qint64(pRecords->size()) - pRoot->m_MeanRecords) / pRoot->m_Frames;
    pRoot->m_MeanPaintMicroseconds +=
        (PaintTime.nsecsElapsed() / 1000 - pRoot->m_MeanPaintMicroseconds) / pRoot->m_Frames;
    return pRoot;
}

void TWorldMapQuickItem::setGameSession(const std::shared_ptr<game::IGameSession>& pSession)
{
    // A null session clears all three services, so nothing is drawn.
    if (!pSession)
    {
        setSessionServices(nullptr, nullptr, nullptr);
        return;
    }
    setSessionServices(pSession->getWorldMapViewport(), pSession->getWorldMapRenderProvider(),
                       pSession->getWorldMapCamera());
}

} // namespace quelm::worldmap
