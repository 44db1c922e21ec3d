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
    setAcceptHoverEvents(true);
    setFlag(ItemHasContents, true);
    setTransformOrigin(TopLeft);
}

TMinimapQuickItem::~TMinimapQuickItem()
{
    clearCache();
}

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
    m_SoftwareRenderer = activeRenderer() == EQtRenderer::SoftwareSceneGraph;
    update();
}

QSGNode* TMinimapQuickItem::updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*)
{
    if (pOldNode)
    {
        // The texture nodes belong to the cache and survive.
        pOldNode->removeAllChildNodes();
        delete pOldNode;
    }
    if (!m_pVisibleArea || !m_pRenderProvider)
    {
        // Nothing keeps a cached node alive once the item draws nothing.
        clearCache();
        return nullptr;
    }
    auto* pTransformNode = new QSGTransformNode();
    pTransformNode->setMatrix(m_pVisibleArea->transform());
    if (m_SoftwareRenderer && double(m_pVisibleArea->scale()) != m_LastScale)
    {
        m_LastScale = double(m_pVisibleArea->scale());
        clearCache();
    }
    std::set<qint64> Used;
    for (const auto& Record : m_pRenderProvider->minimapImage())
    {
        const qint64 Key = Record.image.cacheKey();
        auto Entry = m_TextureNodes.find(Key);
        if (Entry == m_TextureNodes.end())
        {
            Entry = m_TextureNodes.emplace(Key, makeTextureNode(Record)).first;
        }
        if (Used.insert(Key).second)
        {
            pTransformNode->appendChildNode(Entry->second);
        }
    }
    for (auto Entry = m_TextureNodes.begin(); Entry != m_TextureNodes.end();)
    {
        if (Used.count(Entry->first) == 0)
        {
            delete Entry->second;
            Entry = m_TextureNodes.erase(Entry);
        }
        else
        {
            ++Entry;
        }
    }
    return pTransformNode;
}

QSGSimpleTextureNode* TMinimapQuickItem::makeTextureNode(const TMinimapImageRecord& Record)
{
    auto* pNode = new QSGSimpleTextureNode();
    pNode->setRect(QRectF(Record.origin.x, Record.origin.y, 256, 256));
    QImage Image = Record.image;
    if (m_SoftwareRenderer)
    {
        Image = Image.scaled(qRound(Image.width() * m_LastScale), qRound(Image.height() * m_LastScale),
                             Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    pNode->setTexture(window()->createTextureFromImage(Image));
    pNode->setOwnsTexture(true);
    pNode->setFiltering(QSGTexture::Nearest);
    pNode->setFlag(QSGNode::OwnedByParent, false);
    return pNode;
}

void TMinimapQuickItem::clearCache()
{
    for (auto& Entry : m_TextureNodes)
    {
        // A node still in a tree would leave a dangling child behind.
        if (Entry.second->parent())
        {
            Entry.second->parent()->removeChildNode(Entry.second);
        }
        delete Entry.second;
    }
    m_TextureNodes.clear();
}

} // namespace quelm::minimap
