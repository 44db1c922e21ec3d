/*
 * Drives the inventory and status sidebar panel. The panel item supplies the QML side: twelve slot
 * objects are created once and given to it as a model, and its signals are connected to slot
 * handlers. These handlers look up the game actions the session offers for a slot and pass them to
 * TObjectSlotInteraction. The game session supplies data: signals from player data, inventory and
 * player creature request refresh gates, which then run onPlayerDataChanged or onInventoryChanged.
 * Those refreshes emit only the properties that changed and rebuild the state icons. Combat,
 * chase, secure and PvP settings can change from the server or from QML, and only changes from QML
 * or handleGameAction are published as tactics actions.
 */
#include "gamewindow/playerinventoryandstatuscontroller.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "container/containerrenderprovider.h"
#include "container/containerslotqmlinformation.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionsetcombatmode.h"
#include "gamemodel/gameactionsetpvpmode.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamewindow/documentobjects.h"
#include "gamewindow/stateqmlinfo.h"
#include "input/containergameactionprovider.h"
#include "input/gameactionselection.h"
#include "quelmshared/imagestripurls.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <array>

namespace quelm::gamewindow
{

namespace
{

// These state ids are also indexes into StateTooltipIds: 7 is fighting, 13 is pzblock and 16 is
// hungry. StoreInboxSlot matches index 11 of InventorySlotNames.
constexpr std::int32_t FightingState = 7;
constexpr std::int32_t ProtectionZoneBlockState = 13;
constexpr std::int32_t HungryState = 16;
constexpr std::int32_t StoreInboxSlot = 11;

// Indexed by state id. Ids outside 0 to 16 still get an icon, but with no tooltip.
constexpr std::array<const char*, 17> StateTooltipIds = {
    "playerstatus_poisoned",     "playerstatus_burning",    "playerstatus_electrified",
    "playerstatus_drunk",        "playerstatus_manashield", "playerstatus_paralysed",
    "playerstatus_hasted",       "playerstatus_fighting",   "playerstatus_drowning",
    "playerstatus_freezing",     "playerstatus_dazzled",    "playerstatus_cursed",
    "playerstatus_strengthened", "playerstatus_pzblock",    "playerstatus_pz",
    "playerstatus_bleeding",     "playerstatus_hungry"};

// Indexed by flag minus one, so only flags 1 to 6 have a tooltip.
constexpr std::array<const char*, 6> PlayerKillerTooltipIds = {"playerstatus_pkflag_attacker",
                                                               "playerstatus_pkflag_partymode",
                                                               "playerstatus_pkflag_aggressor",
                                                               "playerstatus_pkflag_playerkiller",
                                                               "playerstatus_pkflag_excessive_playerkiller",
                                                               "playerstatus_pkflag_revenge"};

// Indexed by slot id. Entry 0 is never used for an image because inventorySlotBackgroundImage
// rejects ids below 1.
constexpr std::array<const char*, 12> InventorySlotNames = {
    "",          "head", "neck", "back",   "torso", "right-hand",
    "left-hand", "legs", "feet", "finger", "hip",   "store-inbox"};

// The click rules choose among these, and the context menu lists them in this order.
const std::vector<int>& inventoryClickTypes()
{
    // Built on the first call only. The list is returned by reference, so clicks and menu building
    // don't copy it.
    static const std::vector<int> Types = {input::GameActionLook,
                                           input::GameActionInspectObject,
                                           input::GameActionUse,
                                           input::GameActionUseWith,
                                           input::GameActionOpenInNewWindow,
                                           input::GameActionContextMenu,
                                           input::GameActionContextMenuSeparator,
                                           input::GameActionPlayerTradeItem,
                                           input::GameActionSmartClick};
    return Types;
}

// Keeps the click types in the same order but drops the context-menu and smart-click entries. A
// new vector is built on every call.
std::vector<int> inventoryMenuOrder()
{
    std::vector<int> order = inventoryClickTypes();
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](int Type) {
                                   return Type == input::GameActionContextMenu ||
                                          Type == input::GameActionSmartClick;
                               }),
                order.end());
    return order;
}

// Accepts 0 to 11. Slot 0 passes this check although it has no background image.
bool isInventorySlotId(int Slot)
{
    return Slot >= 0 && Slot < TPlayerInventoryAndStatusController::NumberOfInventorySlots;
}

} // namespace

std::vector<TPlayerStateIcon> playerStateIcons(const std::vector<std::int32_t>& StateIds,
                                               std::uint8_t PlayerKillerFlag, std::uint8_t GuildWarFlag,
                                               bool Hungry)
{
    // For example, StateIds {0, 7, 13} with flag 2, no guild war and Hungry set give four icons:
    // poisoned, pzblock, the party-mode flag and hungry.
    const bool HidesFighting =
        std::find(StateIds.begin(), StateIds.end(), ProtectionZoneBlockState) != StateIds.end();
    std::vector<TPlayerStateIcon> icons;
    for (const std::int32_t State : StateIds)
    {
        if (State == FightingState && HidesFighting)
        {
            continue;
        }
        // The image is taken for every state, known or not. Only the tooltip depends on the table.
        const bool Known = State >= 0 && static_cast<std::size_t>(State) < StateTooltipIds.size();
        icons.push_back(
            {::quelm::shared::playerStateImageUrl(State),
             Known ? QString::fromLatin1(StateTooltipIds[static_cast<std::size_t>(State)]) : QString()});
    }
    if (PlayerKillerFlag != 0)
    {
        // Flag 6 gives the revenge tooltip at index 5. Flag 9 gets its image but an empty tooltip
        // id.
        const bool Known = PlayerKillerFlag <= PlayerKillerTooltipIds.size();
        icons.push_back(
            {::quelm::shared::playerPlayerKillerStateImageUrl(PlayerKillerFlag),
             Known ? QString::fromLatin1(PlayerKillerTooltipIds[PlayerKillerFlag - 1u]) : QString()});
    }
    if (GuildWarFlag != 0)
    {
        // Any nonzero guild flag produces the same image.
        icons.push_back(
            {::quelm::shared::guildWarFlagImageUrl(true), QStringLiteral("playerstatus_guildwar")});
    }
    if (Hungry)
    {
        // The hunger icon comes from the Hungry argument alone, whether or not StateIds holds 16.
        icons.push_back({::quelm::shared::playerStateImageUrl(HungryState),
                         QString::fromLatin1(StateTooltipIds[HungryState])});
    }
    return icons;
}

QString inventorySlotBackgroundImage(int SlotId)
{
    if (SlotId < 1 || static_cast<std::size_t>(SlotId) >= InventorySlotNames.size())
    {
        return {};
    }
    // Example: slot 3 gives "/images/inventory-back.png". Slots 0 and 12 give an empty string.
    return QStringLiteral("/images/inventory-%1.png")
        .arg(QLatin1String(InventorySlotNames[static_cast<std::size_t>(SlotId)]));
}

// The interaction gets no engine until a panel item is set. Its callback forwards every action it
// produces through publishGameAction.
TPlayerInventoryAndStatusController::TPlayerInventoryAndStatusController(
    std::shared_ptr<config::TClientOptions> pOptions, TSlotInteractionServices Services, QObject* pParent)
    : TSidebarPanelControllerBase(pParent), m_pOptions(std::move(pOptions)),
      m_Interaction(std::move(Services), nullptr,
                    [this](std::shared_ptr<input::IGameAction> pAction)
                    { emit publishGameAction(std::move(pAction)); })
{
    // Without options, the header's defaults stay: balanced combat and chase off.
    if (m_pOptions)
    {
        m_CombatMode = m_pOptions->playerOptions().combatMode;
        m_ChaseEnabled = m_pOptions->playerOptions().chaseModeEnabled;
    }
}

TPlayerInventoryAndStatusController::~TPlayerInventoryAndStatusController()
{
    // Slot objects and state icons are released in one call. panelQuickItem() may already be null
    // at this point.
    releaseDocumentObjects(m_SlotObjects + m_PlayerStates, panelQuickItem());
}

void TPlayerInventoryAndStatusController::setPanelQuickItem(QQuickItem* pItem)
{
    TSidebarPanelControllerBase::setPanelQuickItem(pItem);
    // Connections to the previous item are dropped before anything else, so a replaced item can no
    // longer call in. After a null item, the slot objects stay alive.
    m_ItemConnections.disconnectAll();
    if (pItem == nullptr)
    {
        return;
    }
    m_Interaction.setEngine(qmlEngine(pItem));
    // Both gates pace their refreshes by this engine's drawn frames.
    for (::shared::TRefreshGate* pGate : {&m_PlayerDataChanged, &m_InventoryChanged})
    {
        pGate->setDrawnFrames(::shared::TDrawnFrames::of(qmlEngine(pItem)));
    }
    // The slot objects are created only for the first item and are reused for any later item.
    if (m_SlotObjects.isEmpty())
    {
        for (int slot = 0; slot < NumberOfInventorySlots; ++slot)
        {
            auto* pSlot = new container::TContainerSlotQmlInformation();
            // C++ ownership keeps the QML garbage collector from deleting objects this class keeps
            // and frees itself.
            QQmlEngine::setObjectOwnership(pSlot, QQmlEngine::CppOwnership);
            container::TContainerSlotData Data;
            Data.slotID = static_cast<quint32>(slot);
            pSlot->setSlotData(Data);
            pSlot->setBackgroundImage(inventorySlotBackgroundImage(slot));
            m_SlotObjects.append(pSlot);
        }
    }
    pItem->setProperty("inventoryContainerSlotsModel", QVariant::fromValue(m_SlotObjects));
    // These string-based connections are checked only at run time, so the item must declare these
    // exact signal signatures.
    m_ItemConnections.add(
        connect(pItem, SIGNAL(slotClicked(int, int, int)), this, SLOT(onSlotClicked(int, int, int))));
    m_ItemConnections.add(connect(pItem, SIGNAL(slotEntered(int)), this, SLOT(onSlotEntered(int))));
    m_ItemConnections.add(connect(pItem, SIGNAL(slotExited(int)), this, SLOT(onSlotExited(int))));
    m_ItemConnections.add(connect(pItem, SIGNAL(slotStartDrag(int)), this, SLOT(onSlotStartDrag(int))));
    m_ItemConnections.add(connect(pItem, SIGNAL(slotDragDropped(int)), this, SLOT(onSlotDragDropped(int))));
    m_ItemConnections.add(
        connect(pItem, SIGNAL(slotTargetSelected(int)), this, SLOT(onSlotTargetSelected(int))));
    m_ItemConnections.add(connect(pItem, SIGNAL(stopClicked()), this, SLOT(onStopButtonClicked())));
    // Fills the new slots at once in case a session was set before the item.
    onInventoryChanged();
}

void TPlayerInventoryAndStatusController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Pending gate requests are cancelled, so a refresh queued for the old session does not run
    // against the new one. A null session returns with the last shown values left in place.
    m_Connections.disconnectAll();
    m_PlayerDataChanged.cancel();
    m_InventoryChanged.cancel();
    m_pGameSession = std::move(pGameSession);
    m_pPlayer.reset();
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pPlayerData = m_pGameSession->getPlayerData())
    {
        m_Connections.add(connect(pPlayerData.get(), &game::TPlayerData::playerDataChanged, this,
                                  [this] { m_PlayerDataChanged.request(); }));
    }
    if (const auto pStorage = m_pGameSession->getContainerStorage())
    {
        if (const auto pInventory = pStorage->getInventoryContainer())
        {
            // Both inventory signals request the same gate, so several changes within one frame
            // end in one refresh.
            for (const auto Changed : {&container::TInventoryContainer::inventoryChanged,
                                       &container::TInventoryContainer::inventorySpritesChanged})
            {
                m_Connections.add(
                    connect(pInventory.get(), Changed, this, [this] { m_InventoryChanged.request(); }));
            }
        }
    }
    m_Connections.add(connect(m_pGameSession.get(), &game::IGameSession::playerCreatureAddedToCreatureStorage,
                              this, &TPlayerInventoryAndStatusController::onPlayerCreatureAdded));
    // The session may already have a player creature. If the pointer has expired, nothing is
    // connected until the signal above fires.
    onPlayerCreatureAdded(m_pGameSession->getPlayerCreature());
    // These run at once, not through the gates, so the panel shows the new session straight away.
    onPlayerDataChanged();
    onInventoryChanged();
}

bool TPlayerInventoryAndStatusController::inventoryMinimized() const
{
    return m_pOptions && m_pOptions->playerOptions().minimizeInventory;
}

void TPlayerInventoryAndStatusController::setInventoryMinimized(bool Minimized)
{
    // Also returns when the value is unchanged, so inventoryMinimizedChanged fires only on a real
    // change.
    if (!m_pOptions || inventoryMinimized() == Minimized)
    {
        return;
    }
    config::TPlayerOptions Options = m_pOptions->playerOptions();
    Options.minimizeInventory = Minimized;
    m_pOptions->setPlayerOptions(Options);
    emit inventoryMinimizedChanged();
}

void TPlayerInventoryAndStatusController::onPlayerCreatureAdded(std::weak_ptr<creatures::TCreature> pPlayer)
{
    m_pPlayer = std::move(pPlayer);
    if (const auto pCreature = m_pPlayer.lock())
    {
        // These connections go into m_Connections, so the next setGameSession removes them.
        for (const auto Changed :
             {&creatures::TCreature::playerKillerMarkChanged, &creatures::TCreature::playerGuildFlagChanged})
        {
            m_Connections.add(
                connect(pCreature.get(), Changed, this, [this] { m_PlayerDataChanged.request(); }));
        }
    }
}

void TPlayerInventoryAndStatusController::onPlayerDataChanged()
{
    const auto pData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    if (!pData)
    {
        return;
    }
    // States, hunger, skull and guild flag only set this flag. That way several of them changing
    // still causes one icon rebuild.
    bool statesChanged = false;
    if (const int Soul = pData->getSoulPoints(); Soul != m_Soulpoints)
    {
        m_Soulpoints = Soul;
        emit soulpointsChanged();
    }
    // Shown in whole units; a capacity the server reports below zero shows as none.
    if (const int Capacity = std::max(0, pData->getFreeCapacity()) / 100; Capacity != m_Capacity)
    {
        m_Capacity = Capacity;
        emit capacityChanged();
    }
    if (auto States = pData->getPlayerStates(); States != m_StateIds)
    {
        m_StateIds = std::move(States);
        statesChanged = true;
    }
    if (const bool Blessing = pData->hasAdventurersBlessing(); Blessing != m_AdventurersBlessing)
    {
        m_AdventurersBlessing = Blessing;
        emit adventurersBlessingChanged();
    }
    // These calls store the server's values and may write them to the options, but they publish no
    // tactics, so server values are not echoed back.
    setCombatMode(pData->getCombatMode());
    storeChase(pData->getChaseMode() != 0);
    m_SecureModeEnabled = pData->getSecureMode() != 0;
    // Unlike most values here, the secure mode signal fires on every refresh.
    emit secureModeEnabledChanged();
    setPvPMode(pData->getPvpMode());
    if (const bool Expert = pData->getExportModeButtonEnable() != 0; Expert != m_ExpertModeButtonEnabled)
    {
        m_ExpertModeButtonEnabled = Expert;
        emit exportModeButtonEnableChanged();
    }
    // Hungry only when the food time is exactly 0.
    if (const bool Hungry = pData->getFoodTime() == 0; Hungry != m_Hungry)
    {
        m_Hungry = Hungry;
        statesChanged = true;
    }
    // If the creature has expired, the last skull and guild flag stay in effect.
    if (const auto pPlayer = m_pPlayer.lock())
    {
        if (pPlayer->getSkull() != m_PlayerKillerFlag)
        {
            m_PlayerKillerFlag = pPlayer->getSkull();
            statesChanged = true;
        }
        if (pPlayer->getGuildFlag() != m_GuildWarFlag)
        {
            m_GuildWarFlag = pPlayer->getGuildFlag();
            statesChanged = true;
        }
    }
    if (statesChanged)
    {
        rebuildPlayerStates();
    }
}

void TPlayerInventoryAndStatusController::rebuildPlayerStates()
{
    const QList<QObject*> Old = std::exchange(m_PlayerStates, {});
    for (const TPlayerStateIcon& Icon :
         playerStateIcons(m_StateIds, m_PlayerKillerFlag, m_GuildWarFlag, m_Hungry))
    {
        // An empty tooltip id gives an empty tooltip. Any other id is translated through qtTrId.
        auto* pState = new TStateQMLInfo(
            Icon.imageSource, Icon.tooltipId.isEmpty() ? QString() : qtTrId(qPrintable(Icon.tooltipId)));
        QQmlEngine::setObjectOwnership(pState, QQmlEngine::CppOwnership);
        m_PlayerStates.append(pState);
    }
    emit playerStatesChanged();
    // The document has let go of the old icons only once it read the new list.
    for (QObject* pOld : Old)
    {
        pOld->deleteLater();
    }
}

void TPlayerInventoryAndStatusController::onInventoryChanged()
{
    // Does nothing until both a session and a panel item exist. setPanelQuickItem and
    // setGameSession each call this, so the order they are called in does not matter.
    if (!m_pGameSession || panelQuickItem() == nullptr)
    {
        return;
    }
    const auto pRenderProvider = m_pGameSession->getContainerRenderProvider();
    if (!pRenderProvider)
    {
        return;
    }
    for (const auto& [SlotId, Data] : pRenderProvider->inventorySlotData())
    {
        // Slot ids of 12 or above from the provider are ignored.
        if (SlotId < static_cast<quint32>(m_SlotObjects.size()))
        {
            static_cast<container::TContainerSlotQmlInformation*>(m_SlotObjects[static_cast<int>(SlotId)])
                ->setSlotData(Data);
        }
    }
    // The actions offered for the hovered slot may have changed with its contents.
    updateMouseCursorForCurrentSlot();
}

input::TGameActionList TPlayerInventoryAndStatusController::offeredGameActions(int Slot) const
{
    if (!m_pGameSession || !isInventorySlotId(Slot))
    {
        return {};
    }
    const auto pProvider = m_pGameSession->getContainerGameActionProvider();
    // Returns an empty list when there is no session, no provider or the slot is out of range.
    return pProvider ? pProvider->gameActionsForInventorySlot(Slot) : input::TGameActionList{};
}

void TPlayerInventoryAndStatusController::updateMouseCursorForCurrentSlot()
{
    if (m_pGameSession)
    {
        // hoveredSlot may be out of range. offeredGameActions then gives an empty list.
        m_Interaction.refreshCursor(offeredGameActions(m_Interaction.hoveredSlot()));
    }
}

void TPlayerInventoryAndStatusController::onSlotClicked(int SlotIDRaw, int MouseButtonRaw,
                                                        int KeyboardModifiersRaw)
{
    if (!m_pGameSession || !isInventorySlotId(SlotIDRaw))
    {
        return;
    }
    // Only the actions in inventoryClickTypes are kept, in that list's order.
    const input::TGameActionList Reduced =
        input::selectGameActionsInOrder(offeredGameActions(SlotIDRaw), inventoryClickTypes());
    // The reduced list is passed both as the click choices and as the menu's entries. The menu
    // then follows inventoryMenuOrder.
    m_Interaction.click(Reduced, MouseButtonRaw, KeyboardModifiersRaw, Reduced, inventoryMenuOrder());
}

void TPlayerInventoryAndStatusController::onSlotEntered(int SlotIDRaw)
{
    if (m_pGameSession && isInventorySlotId(SlotIDRaw))
    {
        m_Interaction.enter(SlotIDRaw, offeredGameActions(SlotIDRaw));
    }
}

void TPlayerInventoryAndStatusController::onSlotExited(int SlotIDRaw)
{
    // Passed on even without a session or a valid slot.
    m_Interaction.exit(SlotIDRaw);
}

void TPlayerInventoryAndStatusController::onSlotStartDrag(int SlotIDRaw)
{
    if (m_pGameSession && isInventorySlotId(SlotIDRaw))
    {
        m_Interaction.startDrag(offeredGameActions(SlotIDRaw));
    }
}

void TPlayerInventoryAndStatusController::onSlotDragDropped(int SlotIDRaw)
{
    if (isInventorySlotId(SlotIDRaw))
    {
        // A drop needs no session. Its target is an inventory location for this slot.
        m_Interaction.drop(std::make_shared<input::TLocationInventoryGameActionContext>(SlotIDRaw));
    }
}

void TPlayerInventoryAndStatusController::onSlotTargetSelected(int SlotIDRaw)
{
    if (m_pGameSession && isInventorySlotId(SlotIDRaw))
    {
        m_Interaction.selectTarget(offeredGameActions(SlotIDRaw));
    }
}

void TPlayerInventoryAndStatusController::onStopButtonClicked()
{
    // Sent without checking for a session.
    emit publishGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionStopWalkingAndAttacking));
}

void TPlayerInventoryAndStatusController::onStoreInboxButtonClicked()
{
    if (!m_pGameSession)
    {
        return;
    }
    // Publishes only the open-in-new-window action for the store inbox slot, and nothing if that
    // action is not offered.
    if (auto pOpen =
            input::findGameActionByType(offeredGameActions(StoreInboxSlot), input::GameActionOpenInNewWindow))
    {
        emit publishGameAction(std::move(pOpen));
    }
}

bool TPlayerInventoryAndStatusController::setCombatMode(int Mode)
{
    // A server update still waiting in the gate is applied first, so it cannot overwrite the mode
    // set here afterwards.
    m_PlayerDataChanged.runIfRequested();
    const bool Changed = Mode != m_CombatMode;
    if (Changed)
    {
        m_CombatMode = Mode;
        writeCombatOptions();
    }
    // Fires even without a change. Callers publish tactics only when the return value is true.
    emit combatModeChanged();
    return Changed;
}

bool TPlayerInventoryAndStatusController::setPvPMode(int Mode)
{
    m_PlayerDataChanged.runIfRequested();
    // Unlike combat mode, PvP mode notifies only on a change and is not written to the options.
    if (Mode == m_PvpMode)
    {
        return false;
    }
    m_PvpMode = Mode;
    emit pvpModeChanged();
    return true;
}

void TPlayerInventoryAndStatusController::storeChase(bool Enabled)
{
    m_PlayerDataChanged.runIfRequested();
    // Writes the options on a change but publishes no tactics; setChase adds that step.
    if (Enabled != m_ChaseEnabled)
    {
        m_ChaseEnabled = Enabled;
        writeCombatOptions();
    }
    emit chaseModeChanged();
}

void TPlayerInventoryAndStatusController::setChase(bool Enabled)
{
    // Taken before storeChase, which overwrites m_ChaseEnabled.
    const bool Changed = Enabled != m_ChaseEnabled;
    storeChase(Enabled);
    if (Changed)
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::setSecure(bool Enabled)
{
    m_PlayerDataChanged.runIfRequested();
    // Secure mode is never written to the options, and its signal fires on every call.
    const bool Changed = Enabled != m_SecureModeEnabled;
    m_SecureModeEnabled = Enabled;
    emit secureModeEnabledChanged();
    if (Changed)
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::writeCombatOptions()
{
    if (!m_pOptions)
    {
        return;
    }
    config::TPlayerOptions Options = m_pOptions->playerOptions();
    // Only combat mode and chase are persisted. Secure and PvP modes are not.
    Options.combatMode = m_CombatMode;
    Options.chaseModeEnabled = m_ChaseEnabled;
    m_pOptions->setPlayerOptions(Options);
}

void TPlayerInventoryAndStatusController::publishTactics()
{
    input::TTacticsData Tactics;
    Tactics.combatMode = m_CombatMode;
    // Chase and secure go out as 0 or 1, and the two modes as their stored numbers.
    Tactics.chaseMode = m_ChaseEnabled ? 1 : 0;
    Tactics.secureMode = m_SecureModeEnabled ? 1 : 0;
    Tactics.pvpMode = m_PvpMode;
    emit publishGameAction(std::make_shared<input::TGameActionSetTactics>(Tactics));
}

void TPlayerInventoryAndStatusController::onCombatModeOffensiveRequested()
{
    // If the mode is already offensive, setCombatMode(1) returns false and no tactics are sent,
    // though combatModeChanged still fires.
    if (setCombatMode(1))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onCombatModeBalancedRequested()
{
    if (setCombatMode(2))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onCombatModeDefensiveRequested()
{
    if (setCombatMode(3))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onChaseModeChangeRequested(bool ChaseOpponents)
{
    setChase(ChaseOpponents);
}

void TPlayerInventoryAndStatusController::onSecureModeEnabledRequested(bool SecureModeEnabled)
{
    setSecure(SecureModeEnabled);
}

void TPlayerInventoryAndStatusController::onPvPModeDoveRequested()
{
    // Same pattern as the combat buttons, with modes 0 to 3.
    if (setPvPMode(0))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onPvPModeWhiteHandRequested()
{
    if (setPvPMode(1))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onPvPModeYellowHandRequested()
{
    if (setPvPMode(2))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::onPvPModeRedFistRequested()
{
    if (setPvPMode(3))
    {
        publishTactics();
    }
}

void TPlayerInventoryAndStatusController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionSetCombatMode:
        // Modes outside 1 to 3 and actions of the wrong class are ignored.
        if (const auto pMode = std::dynamic_pointer_cast<input::TGameActionSetCombatMode>(pGameAction);
            pMode && pMode->getMode() >= 1 && pMode->getMode() <= 3 && setCombatMode(pMode->getMode()))
        {
            publishTactics();
        }
        break;
    case input::GameActionSetPvPMode:
        // PvP modes outside 0 to 3 are ignored.
        if (const auto pMode = std::dynamic_pointer_cast<input::TGameActionSetPvPMode>(pGameAction);
            pMode && pMode->getMode() >= 0 && pMode->getMode() <= 3 && setPvPMode(pMode->getMode()))
        {
            publishTactics();
        }
        break;
    case input::GameActionPlayerStartsMoving:
    {
        // Without options, auto chase counts as off.
        const bool AutoChase = m_pOptions && m_pOptions->generalOptions()->autoChase();
        const auto pCreatures = m_pGameSession ? m_pGameSession->getCreatureStorage() : nullptr;
        // Chase is turned off only while an attack target exists, and setChase publishes tactics
        // if that is a change.
        if (!AutoChase && pCreatures && pCreatures->getAttackTargetID() != 0)
        {
            setChase(false);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace quelm::gamewindow
