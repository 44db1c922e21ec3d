#pragma once

#include "minimap/sidebarpanelcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <memory>

namespace quelm::game
{
class IGameSession;
class TPlayerData;
} // namespace quelm::game

namespace quelm::gamewindow
{

// The panel with the player's current and maximum hit points and mana.
class THitpointManabarController : public TSidebarPanelControllerBase
{
    Q_OBJECT
    Q_PROPERTY(int currentHitpoints READ currentHitpoints NOTIFY currentHitpointsChanged)
    Q_PROPERTY(int maxHitpoints READ maxHitpoints NOTIFY maxHitpointsChanged)
    Q_PROPERTY(int currentMana READ currentMana NOTIFY currentManaChanged)
    Q_PROPERTY(int maxMana READ maxMana NOTIFY maxManaChanged)

public:
    THitpointManabarController();
    ~THitpointManabarController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // The part of setGameSession that follows the session's player data.
    void connectToPlayerData(std::shared_ptr<game::TPlayerData> pPlayerData);
    void setPanelQuickItem(QQuickItem* pItem) override;

    int currentHitpoints() const { return m_CurrentHitpoints; }
    int maxHitpoints() const { return m_MaxHitpoints; }
    int currentMana() const { return m_CurrentMana; }
    int maxMana() const { return m_MaxMana; }

signals:
    void currentHitpointsChanged();
    void maxHitpointsChanged();
    void currentManaChanged();
    void maxManaChanged();

protected slots:
    void onPlayerDataChanged();

private:
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    ::shared::ZOvConnectionManager m_Connections;
    int m_CurrentHitpoints = 0;
    int m_MaxHitpoints = 0;
    int m_CurrentMana = 0;
    int m_MaxMana = 0;
    // The player data's changes reach the bars through this gate, once per drawn frame.
    ::shared::TRefreshGate m_PlayerDataChanged{[this] { onPlayerDataChanged(); }};
};

} // namespace quelm::gamewindow
