/*
 * Declares the unjustified points sidebar controller. Each of its read-only properties notifies
 * through the single displayDataChanged signal, so any change makes the document reread every
 * value.
 */
#pragma once

#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <memory>

namespace quelm::creatures
{
class TCreature;
class TCreatureStorage;
class TUnjustifiedPointsStorage;
} // namespace quelm::creatures
namespace quelm::game
{
class IGameSession;
}

namespace quelm::gamewindow
{

// The unjustified points widget: how far the player's unjustified kills are from the next skull.
class TUnjustifiedPointsWidgetController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(float progressDay READ progressDay NOTIFY displayDataChanged)
    Q_PROPERTY(uint fullKillsToNextSkullDay READ fullKillsToNextSkullDay NOTIFY displayDataChanged)
    Q_PROPERTY(float progressWeek READ progressWeek NOTIFY displayDataChanged)
    Q_PROPERTY(uint fullKillsToNextSkullWeek READ fullKillsToNextSkullWeek NOTIFY displayDataChanged)
    Q_PROPERTY(float progressMonth READ progressMonth NOTIFY displayDataChanged)
    Q_PROPERTY(uint fullKillsToNextSkullMonth READ fullKillsToNextSkullMonth NOTIFY displayDataChanged)
    Q_PROPERTY(uint skullDuration READ skullDuration NOTIFY displayDataChanged)
    Q_PROPERTY(uint openPvpSituationCount READ openPvpSituationCount NOTIFY displayDataChanged)
    Q_PROPERTY(QString currentSkullSource READ currentSkullSource NOTIFY displayDataChanged)
    Q_PROPERTY(QString nextSkullSource READ nextSkullSource NOTIFY displayDataChanged)

public:
    TUnjustifiedPointsWidgetController(QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TUnjustifiedPointsWidgetController() override;

    // Shorthand that takes the storage and the creature storage from the session and passes them
    // to setSessionParts.
    void setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    // The session's parts the widget reads; empty pointers when there is no session.
    void setSessionParts(std::shared_ptr<creatures::TUnjustifiedPointsStorage> pUnjustifiedPointsStorage,
                         std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage);

    // The three bar fractions lie between 0 and 1; each kills count is 0 without a storage.
    float progressDay() const;
    uint fullKillsToNextSkullDay() const;
    float progressWeek() const;
    uint fullKillsToNextSkullWeek() const;
    float progressMonth() const;
    uint fullKillsToNextSkullMonth() const;
    uint skullDuration() const;
    uint openPvpSituationCount() const;
    QString currentSkullSource() const;
    QString nextSkullSource() const;

signals:
    // The one notify signal for every property. It goes through the refresh gate for storage and
    // skull changes, and is emitted directly when the parts change or a player is added.
    void displayDataChanged();

private slots:
    // Connects the current player's skull change when a player exists; called when the parts are
    // set and again when the player is added later.
    void connectPlayerKillerModeChangedToDisplayDataChanged();
    void onPlayerCreatureAddedToCreatureStorage();

private:
    // Looked up on each call rather than kept, so it follows whichever player the creature storage
    // holds.
    std::shared_ptr<creatures::TCreature> playerCreature() const;

    // Used only to find the player; replaced together with the other storage in setSessionParts.
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    ::shared::ZOvConnectionManager m_Connections;
    // Source of every progress, count and duration value; null reads as zeros.
    std::shared_ptr<creatures::TUnjustifiedPointsStorage> m_pUnjustifiedPointsStorage;
    // The storage's and the player's skull changes reach the document through this gate, once per
    // drawn frame.
    ::shared::TRefreshGate m_DisplayDataChanged{[this] { emit displayDataChanged(); }};
};

} // namespace quelm::gamewindow
