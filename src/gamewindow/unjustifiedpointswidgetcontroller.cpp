/*
 * Feeds the sidebar widget's document with the player's unjustified kills toward the next skull,
 * read on demand from the session's unjustified points storage and the player creature.
 * setSessionParts first drops all earlier connections. It then wires the storage's data change and
 * the player's skull change into the refresh gate, which emits displayDataChanged at most once per
 * drawn frame. While no player exists yet, it waits for the creature storage's playerAdded before
 * wiring the skull change. Every getter answers zero or an empty string while its source is
 * missing, so the document can bind before any session exists.
 */
#include "gamewindow/unjustifiedpointswidgetcontroller.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "creatures/unjustifiedpointsstorage.h"
#include "gamewindow/sessionpart.h"
#include "quelmshared/imagestripurls.h"
#include "shared/drawnframes.h"

#include <QtQuick/QQuickItem>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// The two skull marks this widget pictures; for the current skull, any other mark counts as no
// skull.
constexpr quint8 PlayerKillerSkull = 4;
constexpr quint8 ExcessivePlayerKillerSkull = 5;

// A percentage from the server as a bar's fraction, never beyond its ends.
float progressFraction(quint8 Percent)
{
    // Clamps before scaling: 37 gives 0.37, 100 gives 1.0, and 150 also gives 1.0. Being unsigned,
    // the percentage can never fall below 0.
    return std::min(Percent, quint8(100)) * 0.01F;
}

} // namespace

// Gives the gate its drawn frames before setSessionParts can connect anything that requests a
// refresh, then exposes this controller to the document as widgetController.
TUnjustifiedPointsWidgetController::TUnjustifiedPointsWidgetController(QQuickItem* pGameWindowQuickItem,
                                                                       QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/unjustifiedpointswidget.qml")),
                                   pGameWindowQuickItem, pEngine)
{
    m_DisplayDataChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    widgetQuickItem()->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
}

TUnjustifiedPointsWidgetController::~TUnjustifiedPointsWidgetController()
{
    // Drops the storage and player connections so that none of their signals reaches a controller
    // being destroyed.
    m_Connections.disconnectAll();
}

void TUnjustifiedPointsWidgetController::setGameSession(
    const std::shared_ptr<game::IGameSession>& pGameSession)
{
    // Takes both parts the widget reads from the session and hands them on together.
    setSessionParts(sessionPart(pGameSession, &game::IGameSession::getUnjustifiedPointsStorage),
                    sessionPart(pGameSession, &game::IGameSession::getCreatureStorage));
}

void TUnjustifiedPointsWidgetController::setSessionParts(
    std::shared_ptr<creatures::TUnjustifiedPointsStorage> pUnjustifiedPointsStorage,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage)
{
    // Old connections go first and a pending refresh is cancelled, so nothing from the previous
    // storage or player repaints the widget after the switch.
    m_Connections.disconnectAll();
    m_DisplayDataChanged.cancel();
    m_pUnjustifiedPointsStorage = std::move(pUnjustifiedPointsStorage);
    m_pCreatureStorage = std::move(pCreatureStorage);
    if (m_pUnjustifiedPointsStorage)
    {
        // A storage change only requests a refresh, so several changes within one frame collapse
        // into a single displayDataChanged.
        m_Connections.add(connect(m_pUnjustifiedPointsStorage.get(),
                                  &creatures::TUnjustifiedPointsStorage::unjustifiedPointsDataChanged, this,
                                  [this] { m_DisplayDataChanged.request(); }));
    }
    if (m_pCreatureStorage)
    {
        // With no player yet there is nothing to connect the skull change to, so the widget waits
        // for playerAdded and connects it from there.
        if (playerCreature())
        {
            connectPlayerKillerModeChangedToDisplayDataChanged();
        }
        else
        {
            m_Connections.add(
                connect(m_pCreatureStorage.get(), &creatures::TCreatureStorage::playerAdded, this,
                        &TUnjustifiedPointsWidgetController::onPlayerCreatureAddedToCreatureStorage));
        }
    }
    // Emitted directly rather than through the gate, so the document rereads every property at
    // once for the new parts, including the zeros when both are null.
    emit displayDataChanged();
}

std::shared_ptr<creatures::TCreature> TUnjustifiedPointsWidgetController::playerCreature() const
{
    // Empty when there is no creature storage or it holds no player yet; every skull getter starts
    // from this.
    return m_pCreatureStorage ? m_pCreatureStorage->getPlayerCreature() : nullptr;
}

void TUnjustifiedPointsWidgetController::connectPlayerKillerModeChangedToDisplayDataChanged()
{
    if (const auto pPlayer = playerCreature())
    {
        // Kept in m_Connections, so the next setSessionParts or the destructor drops it together
        // with the storage's connection.
        m_Connections.add(connect(pPlayer.get(), &creatures::TCreature::playerKillerMarkChanged, this,
                                  [this] { m_DisplayDataChanged.request(); }));
    }
}

void TUnjustifiedPointsWidgetController::onPlayerCreatureAddedToCreatureStorage()
{
    // Connect first, then emit at once, so the skull images show the player that just appeared
    // without waiting for a skull change.
    connectPlayerKillerModeChangedToDisplayDataChanged();
    emit displayDataChanged();
}

// The day, week and month getters share one pattern: a missing storage reads as an empty bar and
// zero kills.
float TUnjustifiedPointsWidgetController::progressDay() const
{
    return m_pUnjustifiedPointsStorage ? progressFraction(m_pUnjustifiedPointsStorage->getDayProgress())
                                       : 0.0F;
}

uint TUnjustifiedPointsWidgetController::fullKillsToNextSkullDay() const
{
    return m_pUnjustifiedPointsStorage ? m_pUnjustifiedPointsStorage->getDayKillsToNextSkull() : 0;
}

float TUnjustifiedPointsWidgetController::progressWeek() const
{
    return m_pUnjustifiedPointsStorage ? progressFraction(m_pUnjustifiedPointsStorage->getWeekProgress())
                                       : 0.0F;
}

uint TUnjustifiedPointsWidgetController::fullKillsToNextSkullWeek() const
{
    return m_pUnjustifiedPointsStorage ? m_pUnjustifiedPointsStorage->getWeekKillsToNextSkull() : 0;
}

float TUnjustifiedPointsWidgetController::progressMonth() const
{
    return m_pUnjustifiedPointsStorage ? progressFraction(m_pUnjustifiedPointsStorage->getMonthProgress())
                                       : 0.0F;
}

uint TUnjustifiedPointsWidgetController::fullKillsToNextSkullMonth() const
{
    return m_pUnjustifiedPointsStorage ? m_pUnjustifiedPointsStorage->getMonthKillsToNextSkull() : 0;
}

uint TUnjustifiedPointsWidgetController::skullDuration() const
{
    return m_pUnjustifiedPointsStorage ? m_pUnjustifiedPointsStorage->getSkullDuration() : 0;
}

uint TUnjustifiedPointsWidgetController::openPvpSituationCount() const
{
    return m_pUnjustifiedPointsStorage ? m_pUnjustifiedPointsStorage->getOpenPvpSituations() : 0;
}

QString TUnjustifiedPointsWidgetController::currentSkullSource() const
{
    const auto pPlayer = playerCreature();
    // With no player the mark is 0, which matches neither skull, so the source is empty and no
    // picture shows.
    const quint8 Mark = pPlayer ? pPlayer->getSkull() : 0;
    return Mark == PlayerKillerSkull || Mark == ExcessivePlayerKillerSkull
               ? shared::creaturePlayerKillerImageUrl(Mark)
               : QString();
}

QString TUnjustifiedPointsWidgetController::nextSkullSource() const
{
    const auto pPlayer = playerCreature();
    if (!pPlayer)
    {
        return QString();
    }
    const quint8 Mark = pPlayer->getSkull();
    // Either skull leads to the excessive skull, and any other mark leads to the player killer
    // skull. Unlike the current skull, this is empty only when there is no player.
    return shared::creaturePlayerKillerImageUrl(
        Mark == PlayerKillerSkull || Mark == ExcessivePlayerKillerSkull ? ExcessivePlayerKillerSkull
                                                                        : PlayerKillerSkull);
}

} // namespace quelm::gamewindow
