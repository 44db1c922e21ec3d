/*
 * Keeps one QML marker item positioned over the minimap. The item is taken from the incubator once
 * that is ready: immediately in the constructor, or later through the onReady callback. From then
 * on the item is parented to pParentItem and given the shared render info through the
 * "minimapMarkerInfo" property. setPixelPosition only stores coordinates; updateItem applies them
 * to the item.
 */
#include "minimap/minimapmarkercontroller.h"

#include "minimap/minimapmarkerqmlrenderinfo.h"
#include "minimap/qmlincubatorwithcallbackonready.h"

#include <QtQuick/QQuickItem>

#include <cmath>

namespace quelm::minimap
{

namespace
{

// Half the marker symbol's size, so that the symbol's centre sits on the field's centre.
const int SymbolOffset = qRound(5.5);

} // namespace

TMinimapMarkerController::TMinimapMarkerController(
    std::shared_ptr<TQmlIncubatorWithCallbackOnReady> pIncubator, QQuickItem* pParentItem)
    : m_pIncubator(std::move(pIncubator)), m_pParentItem(pParentItem),
      m_pRenderInfo(std::make_shared<TMinimapMarkerQmlRenderInfo>())
{
    // The callback captures this. The destructor and updateItem clear it, so the incubator never
    // calls back into a destroyed controller.
    if (m_pIncubator->isReady())
    {
        updateItem();
    }
    else
    {
        m_pIncubator->setOnReady([this] { updateItem(); });
    }
}

TMinimapMarkerController::~TMinimapMarkerController()
{
    if (m_pIncubator)
    {
        // The callback is cleared before clear(), so clearing cannot reach this controller while
        // it is being destroyed.
        m_pIncubator->setOnReady(nullptr);
        m_pIncubator->clear();
        m_pIncubator.reset();
    }
    if (m_pItem)
    {
        m_pItem->setVisible(false);
        // Hiding the item first makes it disappear at once, before deleteLater removes it.
        m_pItem->deleteLater();
    }
}

TMinimapMarkerQmlRenderInfo& TMinimapMarkerController::renderInfo() const
{
    return *m_pRenderInfo;
}

void TMinimapMarkerController::setPixelPosition(int X, int Y)
{
    // The coordinates take effect only at the next updateItem.
    m_X = X;
    m_Y = Y;
}

void TMinimapMarkerController::updateItem()
{
    // Only the first call after the incubator is ready takes the item. m_pIncubator is empty
    // afterwards.
    if (!m_pItem && m_pIncubator && m_pIncubator->isReady())
    {
        QObject* pObject = m_pIncubator->object();
        m_pItem = qobject_cast<QQuickItem*>(pObject);
        // An object that is not a QQuickItem is deleted. The controller then stays without an
        // item, and later calls return early.
        if (!m_pItem)
        {
            delete pObject;
        }
        m_pIncubator->setOnReady(nullptr);
        // Released outside its own status callback, which may be running now.
        auto pIncubator = std::move(m_pIncubator);
        QMetaObject::invokeMethod(
            this, [pIncubator] {}, Qt::QueuedConnection);
        if (m_pItem)
        {
            m_pItem->setProperty("minimapMarkerInfo", QVariant::fromValue<QObject*>(m_pRenderInfo.get()));
            m_pItem->setParentItem(m_pParentItem);
        }
    }
    if (!m_pItem)
    {
        return;
    }
    // SymbolOffset is qRound(5.5), which is 6, so pixel (100, 40) puts the item at (94, 34).
    const QPointF Target(m_X - SymbolOffset, m_Y - SymbolOffset);
    // setPosition is skipped when the item already sits at the target.
    if (std::abs(m_pItem->x() - Target.x()) <= 1e-12 && std::abs(m_pItem->y() - Target.y()) <= 1e-12)
    {
        return;
    }
    m_pItem->setPosition(Target);
}

QQuickItem* TMinimapMarkerController::item() const
{
    return m_pItem;
}

} // namespace quelm::minimap
