/*
 * Implements the minimap item: it draws the visible tile images through the scene graph and
 * forwards hover enter and leave to a mouse-cursor controller looked up in the root context.
 * updatePaintNode reuses a TRootNode whose cache maps image cache keys to texture nodes. Each
 * frame it detaches all children, reattaches the nodes of the images now shown, creates nodes only
 * for new keys and deletes the unused ones. With the software renderer, textures are scaled when
 * made, so a scale change empties the cache.
 */
#include "minimap/minimapquickitem.h"

#include "minimap/minimaprenderprovider.h"
#include "minimap/minimapvisiblearea.h"
#include "qtwindowsopengltester/qtrenderer.h"

#include <QtQml/QtQml>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGSimpleTextureNode>
#include <QtQuick/QSGTransformNode>

#include <cmath>
#include <exception>
#include <set>

namespace quelm::minimap
{

namespace
{

// The mouse-cursor controller publishes itself under this name in the engine's root context; its
// folder comes after the minimap's, so the item reaches it there rather than by type.
constexpr const char* MouseCursorControllerPropertyName = "quelmMouseCursorController";

} // namespace

TMinimapQuickItem::TMinimapQuickItem(QQuickItem* pParent) : QQuickItem(pParent)
{
    // Without hover events the enter and leave handlers below would never run.
    setAcceptHoverEvents(true);
    // Needed for the scene graph to call updatePaintNode at all.
    setFlag(ItemHasContents, true);
    // The item's own scaling then pivots on its top-left corner.
    setTransformOrigin(TopLeft);
}

// The minimap's node. It owns the texture node of each tile image, so they go with it on the render
// thread whenever the scene graph frees it, never with the item on the GUI thread.
class TMinimapQuickItem::TRootNode : public QSGTransformNode
{
public:
    ~TRootNode() override
    {
        // Children are detached first and then deleted through the cache, since they are not owned
        // by this node.
        removeAllChildNodes();
        clearCache();
    }

    void clearCache()
    {
        for (auto& Entry : m_TextureNodes)
        {
            delete Entry.second;
        }
        m_TextureNodes.clear();
    }

    // Keyed by the image's cache key; not owned by their parent node.
    std::map<qint64, QSGSimpleTextureNode*> m_TextureNodes;
    // The scale the cached textures were made at, compared only with the software renderer.
    double m_LastScale = 1.0;
};

TMinimapQuickItem::~TMinimapQuickItem() = default;

void TMinimapQuickItem::hoverEnterEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverEnterEvent(pEvent);
    reportToMouseCursorController("onMinimapEntered");
}

void TMinimapQuickItem::hoverLeaveEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverLeaveEvent(pEvent);
    reportToMouseCursorController("onMinimapExited");
}

void TMinimapQuickItem::reportToMouseCursorController(const char* pMethod) const
{
    const QQmlEngine* pEngine = qmlEngine(this);
    QObject* pController =
        pEngine ? pEngine->rootContext()->contextProperty(MouseCursorControllerPropertyName).value<QObject*>()
                : nullptr;
    if (!pController)
    {
        return;
    }
    // An exception from the controller is logged here rather than escaping into Qt's event
    // delivery.
    try
    {
        if (!QMetaObject::invokeMethod(pController, pMethod, Qt::DirectConnection))
        {
            qWarning().noquote() << "The mouse-cursor controller has no method" << pMethod;
        }
    }
    catch (const std::exception& Error)
    {
        qWarning().noquote() << "The mouse-cursor controller failed in" << pMethod
                             << "due to:" << Error.what();
    }
    catch (...)
    {
        qWarning().noquote() << "The mouse-cursor controller failed in" << pMethod;
    }
}

void TMinimapQuickItem::setRenderProviders(std::shared_ptr<TMinimapRenderProvider> pRenderProvider,
                                           std::shared_ptr<TMinimapVisibleArea> pVisibleArea)
{
    m_pRenderProvider = std::move(pRenderProvider);
    m_pVisibleArea = std::move(pVisibleArea);
    // Checked once when the providers arrive; makeTextureNode and updatePaintNode depend on it.
    m_SoftwareRenderer = activeRenderer() == EQtRenderer::SoftwareSceneGraph;
    update();
}

QSGNode* TMinimapQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    if (!m_pVisibleArea || !m_pRenderProvider)
    {
        // The scene graph frees the old node, and the cached nodes with it.
        return nullptr;
    }
    // Any other kind of old node is replaced, since only a TRootNode carries the cache.
    auto* pRoot = dynamic_cast<TRootNode*>(pOldNode);
    if (pRoot == nullptr)
    {
        delete pOldNode;
        pRoot = new TRootNode();
    }
    // Detaching every child leaves the cached nodes alive, so only those used this frame get
    // reattached.
    pRoot->removeAllChildNodes();
    pRoot->setMatrix(m_pVisibleArea->transform());
    // Software textures are baked at a scale, so a new scale invalidates every cached node.
    if (m_SoftwareRenderer && double(m_pVisibleArea->scale()) != pRoot->m_LastScale)
    {
        pRoot->m_LastScale = double(m_pVisibleArea->scale());
        pRoot->clearCache();
    }
    // Two records with the same cache key share one node, which must be appended only once.
    std::set<qint64> Used;
    for (const auto& Record : m_pRenderProvider->minimapImage())
    {
        const qint64 Key = Record.image.cacheKey();
        auto Entry = pRoot->m_TextureNodes.find(Key);
        if (Entry == pRoot->m_TextureNodes.end())
        {
            Entry = pRoot->m_TextureNodes.emplace(Key, makeTextureNode(Record, pRoot->m_LastScale)).first;
        }
        if (Used.insert(Key).second)
        {
            pRoot->appendChildNode(Entry->second);
        }
    }
    // Nodes whose images left the view or changed (a new cache key) are freed here.
    for (auto Entry = pRoot->m_TextureNodes.begin(); Entry != pRoot->m_TextureNodes.end();)
    {
        if (Used.count(Entry->first) == 0)
        {
            delete Entry->second;
            Entry = pRoot->m_TextureNodes.erase(Entry);
        }
        else
        {
            ++Entry;
        }
    }
    return pRoot;
}

QSGSimpleTextureNode* TMinimapQuickItem::makeTextureNode(const TMinimapImageRecord& Record, double Scale)
{
    auto* pNode = new QSGSimpleTextureNode();
    pNode->setRect(QRectF(Record.origin.x, Record.origin.y, 256, 256));
    QImage Image = Record.image;
    if (m_SoftwareRenderer)
    {
        // Example: a 256-pixel image at scale 1.5 becomes 384 pixels, matching the size it is
        // drawn at.
        Image = Image.scaled(qRound(Image.width() * Scale), qRound(Image.height() * Scale),
                             Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    pNode->setTexture(window()->createTextureFromImage(Image));
    // The node frees the texture when it is deleted.
    pNode->setOwnsTexture(true);
    // Nearest filtering keeps each field a sharp block of colour when zoomed.
    pNode->setFiltering(QSGTexture::Nearest);
    // The cache owns these nodes, so detaching or freeing the root never deletes them implicitly.
    pNode->setFlag(QSGNode::OwnedByParent, false);
    return pNode;
}

} // namespace quelm::minimap
