/*
 * Declares the inventory and status panel controller and two free helpers it uses for the state
 * icons and slot images. QML reads the panel's values through read-only properties and changes
 * combat settings through the Q_INVOKABLE request methods. C++ feeds in a game session and a panel
 * item, and the panel answers with game actions through publishGameAction. The private setters
 * keep the settings, the options and the tactics in step.
 */
#pragma once

#include "gamewindow/objectslotinteraction.h"
#include "minimap/sidebarpanelcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::creatures
{
class TCreature;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
class TGameActionRuleSet;
} // namespace quelm::input

namespace quelm::gamewindow
{

// One icon of the state row before it becomes a QML object.
struct TPlayerStateIcon
{
    // A URL from the shared image helpers.
    QString imageSource;
    // A translation id or an empty string. rebuildPlayerStates translates it.
    QString tooltipId;
};

// The state row: the player's states in their order (fighting left out while the protection-zone
// block shows), then the player-killer flag, the guild war flag and hunger.
std::vector<TPlayerStateIcon> playerStateIcons(const std::vector<std::int32_t>& StateIds,
                                               std::uint8_t PlayerKillerFlag, std::uint8_t GuildWarFlag,
                                               bool Hungry);
// The picture of an empty inventory slot; empty for ids outside 1 to 11.
QString inventorySlotBackgroundImage(int SlotId);

// The inventory panel: equipment slots, soul points, capacity, state icons and the combat settings,
// which it keeps in the options and sends as tactics whenever the player changes them.
class TPlayerInventoryAndStatusController : public TSidebarPanelControllerBase
{
    Q_OBJECT
    Q_PROPERTY(bool inventoryMinimized READ inventoryMinimized WRITE setInventoryMinimized NOTIFY
                   inventoryMinimizedChanged)
    Q_PROPERTY(int soulpoints READ soulpoints NOTIFY soulpointsChanged)
    Q_PROPERTY(int capacity READ capacity NOTIFY capacityChanged)
    Q_PROPERTY(QList<QObject*> playerStates READ playerStates NOTIFY playerStatesChanged)
    Q_PROPERTY(bool adventurersBlessing READ adventurersBlessing NOTIFY adventurersBlessingChanged)
    Q_PROPERTY(bool combatOffensive READ combatOffensive NOTIFY combatModeChanged)
    Q_PROPERTY(bool combatBalanced READ combatBalanced NOTIFY combatModeChanged)
    Q_PROPERTY(bool combatDefensive READ combatDefensive NOTIFY combatModeChanged)
    Q_PROPERTY(bool chaseEnabled READ chaseEnabled NOTIFY chaseModeChanged)
    Q_PROPERTY(bool secureModeEnabled READ secureModeEnabled NOTIFY secureModeEnabledChanged)
    Q_PROPERTY(bool pvpModeDove READ pvpModeDove NOTIFY pvpModeChanged)
    Q_PROPERTY(bool pvpModeWhiteHand READ pvpModeWhiteHand NOTIFY pvpModeChanged)
    Q_PROPERTY(bool pvpModeYellowHand READ pvpModeYellowHand NOTIFY pvpModeChanged)
    Q_PROPERTY(bool pvpModeRedFist READ pvpModeRedFist NOTIFY pvpModeChanged)
    Q_PROPERTY(bool exportModeButtonEnable READ exportModeButtonEnable NOTIFY exportModeButtonEnableChanged)

public:
    // Slot ids run from 0 to 11. A larger count would create slots with no background image,
    // because the name table has 12 entries.
    static constexpr int NumberOfInventorySlots = 12;

    // Every argument may be left out. Without options nothing is persisted, and inventoryMinimized
    // reads false.
    explicit TPlayerInventoryAndStatusController(std::shared_ptr<config::TClientOptions> pOptions = nullptr,
                                                 TSlotInteractionServices Services = {},
                                                 QObject* pParent = nullptr);
    ~TPlayerInventoryAndStatusController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void setPanelQuickItem(QQuickItem* pItem) override;

    bool inventoryMinimized() const;
    void setInventoryMinimized(bool Minimized);
    int soulpoints() const { return m_Soulpoints; }
    int capacity() const { return m_Capacity; }
    // Returns a copy of the pointer list. The objects stay owned by the controller.
    QList<QObject*> playerStates() const { return m_PlayerStates; }
    bool adventurersBlessing() const { return m_AdventurersBlessing; }
    // Combat modes 1 to 3 are offensive, balanced and defensive. Other values leave all three
    // false.
    bool combatOffensive() const { return m_CombatMode == 1; }
    bool combatBalanced() const { return m_CombatMode == 2; }
    bool combatDefensive() const { return m_CombatMode == 3; }
    bool chaseEnabled() const { return m_ChaseEnabled; }
    bool secureModeEnabled() const { return m_SecureModeEnabled; }
    // PvP modes 0 to 3. handleGameAction rejects other values.
    bool pvpModeDove() const { return m_PvpMode == 0; }
    bool pvpModeWhiteHand() const { return m_PvpMode == 1; }
    bool pvpModeYellowHand() const { return m_PvpMode == 2; }
    bool pvpModeRedFist() const { return m_PvpMode == 3; }
    bool exportModeButtonEnable() const { return m_ExpertModeButtonEnabled; }
    // Empty until the first non-null panel item is set.
    const QList<QObject*>& slotObjects() const { return m_SlotObjects; }

    // Called from QML. Each one publishes tactics only when the value really changes.
    Q_INVOKABLE void onCombatModeOffensiveRequested();
    Q_INVOKABLE void onCombatModeBalancedRequested();
    Q_INVOKABLE void onCombatModeDefensiveRequested();
    Q_INVOKABLE void onChaseModeChangeRequested(bool ChaseOpponents);
    Q_INVOKABLE void onSecureModeEnabledRequested(bool SecureModeEnabled);
    Q_INVOKABLE void onPvPModeDoveRequested();
    Q_INVOKABLE void onPvPModeWhiteHandRequested();
    Q_INVOKABLE void onPvPModeYellowHandRequested();
    Q_INVOKABLE void onPvPModeRedFistRequested();
    Q_INVOKABLE void onStoreInboxButtonClicked();

signals:
    void inventoryMinimizedChanged();
    void soulpointsChanged();
    void capacityChanged();
    void playerStatesChanged();
    void adventurersBlessingChanged();
    void combatModeChanged();
    void chaseModeChanged();
    void secureModeEnabledChanged();
    void pvpModeChanged();
    void exportModeButtonEnableChanged();
    // Carries every action the panel produces: tactics, stop, opening the store inbox and the
    // actions from slot interaction.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Reacts to mode actions coming from elsewhere and to the player starting to move. Other types
    // are ignored.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void updateMouseCursorForCurrentSlot();

private slots:
    void onPlayerCreatureAdded(std::weak_ptr<quelm::creatures::TCreature> pPlayer);
    void onPlayerDataChanged();
    void onInventoryChanged();
    void onSlotClicked(int SlotIDRaw, int MouseButtonRaw, int KeyboardModifiersRaw);
    void onSlotEntered(int SlotIDRaw);
    void onSlotExited(int SlotIDRaw);
    void onSlotStartDrag(int SlotIDRaw);
    void onSlotDragDropped(int SlotIDRaw);
    void onSlotTargetSelected(int SlotIDRaw);
    void onStopButtonClicked();

private:
    bool setCombatMode(int Mode);
    bool setPvPMode(int Mode);
    void setChase(bool Enabled);
    void setSecure(bool Enabled);
    void storeChase(bool Enabled);
    void writeCombatOptions();
    void publishTactics();
    void rebuildPlayerStates();
    input::TGameActionList offeredGameActions(int Slot) const;

    // Held weakly, so a creature that has gone away just leaves the skull and guild flag
    // unchanged.
    std::weak_ptr<creatures::TCreature> m_pPlayer;
    int m_Soulpoints = 0;
    int m_Capacity = 0;
    // Cached so a refresh can tell whether the icons need a rebuild.
    std::vector<std::int32_t> m_StateIds;
    std::uint8_t m_PlayerKillerFlag = 0;
    std::uint8_t m_GuildWarFlag = 0;
    bool m_AdventurersBlessing = false;
    bool m_Hungry = false;
    // Starts as balanced until the options or the server say otherwise.
    int m_CombatMode = 2;
    bool m_ChaseEnabled = false;
    // Secure mode starts on and is set only by the server or the player, never from the options.
    bool m_SecureModeEnabled = true;
    bool m_ExpertModeButtonEnabled = false;
    int m_PvpMode = 0;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    ::shared::ZOvConnectionManager m_ItemConnections;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    // Owned here for the panel's whole life; the document only reads them.
    QList<QObject*> m_SlotObjects;
    QList<QObject*> m_PlayerStates;
    // Members are built in declaration order, so this comes after m_pOptions and before the gates,
    // matching the constructor's list.
    TObjectSlotInteraction m_Interaction;
    // The player data's and the inventory's changes reach the panel through these gates, once per
    // drawn frame; a tactics change of the player's first takes what the server sent before it.
    ::shared::TRefreshGate m_PlayerDataChanged{[this] { onPlayerDataChanged(); }};
    ::shared::TRefreshGate m_InventoryChanged{[this] { onInventoryChanged(); }};
};

} // namespace quelm::gamewindow
