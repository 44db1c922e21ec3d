/*
 * Mirrors the player's hit points and mana into four panel properties. Setting the session
 * connects to its player data. Each playerDataChanged only requests a refresh through a gate fed
 * by the panel item's drawn frames, and the gate then copies the values, emitting only for those
 * that changed.
 */
#include "gamewindow/hitpointmanabarcontroller.h"

#include "game/playerdata.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

THitpointManabarController::THitpointManabarController() = default;

THitpointManabarController::~THitpointManabarController()
{
    m_Connections.disconnectAll();
}

void THitpointManabarController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    connectToPlayerData(m_pGameSession ? m_pGameSession->getPlayerData() : nullptr);
}

void THitpointManabarController::setPanelQuickItem(QQuickItem* pItem)
{
    TSidebarPanelControllerBase::setPanelQuickItem(pItem);
    // With an item, the gate takes its drawn frames from the item's QML engine; with none, it gets
    // null.
    m_PlayerDataChanged.setDrawnFrames(pItem != nullptr ? ::shared::TDrawnFrames::of(qmlEngine(pItem))
                                                        : nullptr);
}

void THitpointManabarController::connectToPlayerData(std::shared_ptr<game::TPlayerData> pPlayerData)
{
    m_Connections.disconnectAll();
    // Any refresh requested for the previous player data is dropped before the switch.
    m_PlayerDataChanged.cancel();
    m_pPlayerData = std::move(pPlayerData);
    if (!m_pPlayerData)
    {
        // Null player data leaves the last shown values in place.
        return;
    }
    m_Connections.add(connect(m_pPlayerData.get(), &game::TPlayerData::playerDataChanged, this,
                              [this] { m_PlayerDataChanged.request(); }));
    // An immediate read fills the bars without waiting for the first change.
    onPlayerDataChanged();
}

void THitpointManabarController::onPlayerDataChanged()
{
    const std::shared_ptr<game::TPlayerData>& pPlayerData = m_pPlayerData;
    if (!pPlayerData)
    {
        return;
    }
    // Compares and emits per value; for example, hit points going from 80 to 75 with mana
    // unchanged emits only currentHitpointsChanged.
    const auto update = [this](int& Stored, int Value, void (THitpointManabarController::*Changed)())
    {
        if (Stored != Value)
        {
            Stored = Value;
            emit(this->*Changed)();
        }
    };
    update(m_CurrentHitpoints, pPlayerData->getHitPoints(),
           &THitpointManabarController::currentHitpointsChanged);
    update(m_MaxHitpoints, pPlayerData->getMaxHitPoints(), &THitpointManabarController::maxHitpointsChanged);
    update(m_CurrentMana, pPlayerData->getMana(), &THitpointManabarController::currentManaChanged);
    update(m_MaxMana, pPlayerData->getMaxMana(), &THitpointManabarController::maxManaChanged);
}

} // namespace quelm::gamewindow
