/*
 * Turns per-frame figures into the properties the indicator document binds to, emitting each
 * change signal only when its value moves. Visibility flips on the toggle hotkey's game action.
 * attachItem points one item's "controller" property at this object and watches for the item's
 * destruction. releaseItem undoes both, and it runs before each new attach and in the destructor.
 */
#include "gamewindow/fpslatencyindicatorcontroller.h"

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

// Thresholds in milliseconds: 199 is low, 200 and 499 are medium, 500 is high.
constexpr std::int64_t MediumLatencyFrom = 200;
constexpr std::int64_t HighLatencyFrom = 500;

} // namespace

QString latencyStateOf(std::int64_t LatencyMilliseconds)
{
    if (LatencyMilliseconds < MediumLatencyFrom)
    {
        return QStringLiteral("low");
    }
    return LatencyMilliseconds < HighLatencyFrom ? QStringLiteral("medium") : QStringLiteral("high");
}

TFPSLatencyIndicatorController::TFPSLatencyIndicatorController(QObject* pParent)
    : QObject(pParent), m_CurrentLatencyState(QStringLiteral("low"))
{
}

TFPSLatencyIndicatorController::~TFPSLatencyIndicatorController()
{
    releaseItem();
}

void TFPSLatencyIndicatorController::attachItem(QQuickItem* pItem)
{
    // The item attached before loses its controller first, even when the new item is null.
    releaseItem();
    if (pItem == nullptr)
    {
        return;
    }
    m_pItem = pItem;
    m_pItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    connect(m_pItem, &QObject::destroyed, this, &TFPSLatencyIndicatorController::onWidgetQuickItemDestroyed);
}

void TFPSLatencyIndicatorController::updateFrameStatistics(int FrameCount, std::int64_t Latency,
                                                           double FrameRate)
{
    // The frame count notifies its change too: a document may show it.
    if (FrameCount != m_CurrentFrameCount)
    {
        m_CurrentFrameCount = FrameCount;
        emit currentFrameCountChanged();
    }
    if (FrameRate != m_CurrentFrameRate)
    {
        m_CurrentFrameRate = FrameRate;
        emit currentFrameRateChanged();
    }
    // The state and the raw figure each have their own signal, so a move from 250 to 300 ms
    // signals only the latency, not the state.
    const QString state = latencyStateOf(Latency);
    if (state != m_CurrentLatencyState)
    {
        m_CurrentLatencyState = state;
        emit currentLatencyStateChanged();
    }
    if (Latency != m_CurrentLatency)
    {
        m_CurrentLatency = Latency;
        emit currentLatencyChanged();
    }
}

QString TFPSLatencyIndicatorController::currentFrameRate() const
{
    // Two decimals: 59.9375 reads "59.94".
    return QString::number(m_CurrentFrameRate, 'f', 2);
}

QString TFPSLatencyIndicatorController::currentFrameCount() const
{
    return QString::number(m_CurrentFrameCount);
}

int TFPSLatencyIndicatorController::currentLatency() const
{
    // The low 32 bits are read as an int: 350 stays 350.
    return static_cast<int>(static_cast<std::uint32_t>(m_CurrentLatency & 0xFFFFFFFF));
}

void TFPSLatencyIndicatorController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != input::GameActionToggleFrameRateIndicator)
    {
        return;
    }
    // The indicator starts hidden, and each toggle action flips it.
    m_Visible = !m_Visible;
    emit visibilityChanged();
}

void TFPSLatencyIndicatorController::onWidgetQuickItemDestroyed()
{
    // The item is inside its destructor: it is only forgotten, never written.
    m_pItem = nullptr;
}

void TFPSLatencyIndicatorController::releaseItem()
{
    if (m_pItem == nullptr)
    {
        return;
    }
    // The destroyed connection is cut before the property is cleared, and the document then reads
    // a null controller.
    QQuickItem* pItem = m_pItem;
    m_pItem = nullptr;
    disconnect(pItem, &QObject::destroyed, this, &TFPSLatencyIndicatorController::onWidgetQuickItemDestroyed);
    pItem->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
}

} // namespace quelm::gamewindow
