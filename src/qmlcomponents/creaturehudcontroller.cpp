/*
 * Turns one incubated display item into a positioned child of the overlay item. The constructor,
 * or the first update after the incubator is ready, takes the created object and gives it the
 * shared render-info object; every update then pushes the stored record and places the item.
 * setRecord only stores, so nothing moves until update runs. The destructor cancels unfinished
 * creation, then hides a made item and defers its deletion.
 */
#include "qmlcomponents/creaturehudcontroller.h"

#include "qmlcomponents/creaturehudqmlrenderinfo.h"

#include <QQmlIncubator>
#include <QQuickItem>
#include <QVariant>

#include <cmath>

namespace quelm::worldmap
{

namespace
{

// Player displays are raised above the others, which keep z 0.
constexpr double PlayerHudZ = 9999;

} // namespace

TCreatureHUDController::TCreatureHUDController(std::shared_ptr<QQmlIncubator> pIncubator,
                                               QQuickItem* pOverlayItem)
    : m_pIncubator(std::move(pIncubator)), m_pOverlayItem(pOverlayItem),
      m_pRenderInfo(std::make_shared<TCreatureHUDQmlRenderInfo>())
{
    // An incubator that has already finished yields its item at once; otherwise a later update
    // takes it.
    if (m_pIncubator && m_pIncubator->isReady())
    {
        update();
    }
}

TCreatureHUDController::~TCreatureHUDController()
{
    if (m_pIncubator)
    {
        // clear aborts a creation still in progress.
        m_pIncubator->clear();
        m_pIncubator.reset();
    }
    if (m_pItem)
    {
        // Hidden first because deleteLater only deletes once control returns to the event loop.
        m_pItem->setVisible(false);
        m_pItem->deleteLater();
    }
}

void TCreatureHUDController::setRecord(const TCreatureHUDRecord& Record, const QRectF& Rectangle)
{
    m_Record = Record;
    m_Rectangle = Rectangle;
}

void TCreatureHUDController::update()
{
    if (!m_pItem)
    {
        if (!m_pIncubator || !m_pIncubator->isReady())
        {
            return;
        }
        m_pItem = qobject_cast<QQuickItem*>(m_pIncubator->object());
        // The incubator is dropped once its object is taken, so a non-item object leaves m_pItem
        // null and every later call returns at the incubator check.
        m_pIncubator.reset();
        if (!m_pItem)
        {
            return;
        }
        m_pItem->setProperty("creatureHUDInfo", QVariant::fromValue<QObject*>(m_pRenderInfo.get()));
        m_pItem->setParentItem(m_pOverlayItem);
    }
    m_pRenderInfo->setRecord(m_Record);
    // z is written only when the player flag flips; m_OnTop starts false, so non-player items keep
    // their default z.
    if (m_Record.m_IsPlayer != m_OnTop)
    {
        m_OnTop = m_Record.m_IsPlayer;
        m_pItem->setProperty("z", m_OnTop ? PlayerHudZ : 0.0);
    }
    // Horizontal centre of the rectangle less 16, rounded to a whole pixel: x 100, width 64 gives
    // floor(100 + 32 - 16 + 0.5) = 116.
    const double X = std::floor(m_Rectangle.x() + m_Rectangle.width() / 2 - 16 + 0.5);
    const double Y = std::floor(m_Rectangle.y());
    // Skips setPosition when the item already sits there.
    if (std::abs(m_pItem->x() - X) > 1e-12 || std::abs(m_pItem->y() - Y) > 1e-12)
    {
        m_pItem->setPosition(QPointF(X, Y));
    }
}

} // namespace quelm::worldmap
