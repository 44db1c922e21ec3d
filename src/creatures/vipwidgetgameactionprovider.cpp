/*
 * Builds the game actions the VIP widget offers, for the widget as a whole, for a group row and
 * for a VIP row. A VIP row's list is the widget list, then the group list, then the actions on the
 * named VIP. The VIP storage, shared from construction, decides whether a group may be edited and
 * whether a VIP is online. Group actions appear only after setPremiumTimeStorage has supplied a
 * storage that reports a premium account; until then the group list is empty.
 */
#include "creatures/vipwidgetgameactionprovider.h"

#include "creatures/vipstorage.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactioncopycreaturenametoclipboard.h"
#include "gamemodel/gameactionopenaddvipdialog.h"
#include "gamemodel/gameactionopenaddvipgroupdialog.h"
#include "gamemodel/gameactionopeneditvipdialog.h"
#include "gamemodel/gameactionopeneditvipgroupdialog.h"
#include "gamemodel/gameactionopenmessagetochatchannel.h"
#include "gamemodel/gameactionremovevip.h"
#include "gamemodel/gameactionremovevipgroup.h"
#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactionsortfilterviplist.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::creatures
{

TVipWidgetGameActionProvider::TVipWidgetGameActionProvider(std::shared_ptr<TVipStorage> pVipStorage)
    : m_pVipStorage(std::move(pVipStorage))
{
}

TVipWidgetGameActionProvider::~TVipWidgetGameActionProvider() = default;

TVipWidgetGameActionProvider::TGameActions
TVipWidgetGameActionProvider::gameActionsForWidget(bool OfflineHidden, bool GroupsHidden) const
{
    TGameActions Actions;
    // The widget list always holds seven actions: context menu, add VIP, three sorts and two
    // visibility toggles.
    Actions.push_back(std::make_shared<input::TGameActionContextMenu>());
    Actions.push_back(std::make_shared<input::TGameActionOpenAddVipDialog>());
    for (const auto Sort :
         {input::GameActionSortVipByName, input::GameActionSortVipByIcon, input::GameActionSortVipByStatus})
    {
        Actions.push_back(std::make_shared<input::TGameActionSortFilterVipList>(Sort));
    }
    // Each toggle offers the opposite of the current state: with offline VIPs hidden, the widget
    // is offered "show offline", and the reverse.
    Actions.push_back(std::make_shared<input::TGameActionSortFilterVipList>(
        OfflineHidden ? input::GameActionShowOfflineVips : input::GameActionHideOfflineVips));
    Actions.push_back(std::make_shared<input::TGameActionSortFilterVipList>(
        GroupsHidden ? input::GameActionShowVipGroups : input::GameActionHideVipGroups));
    return Actions;
}

TVipWidgetGameActionProvider::TGameActions
TVipWidgetGameActionProvider::gameActionsForVip(const QString& Name, const QString& GroupName,
                                                bool OfflineHidden, bool GroupsHidden) const
{
    // The VIP list is built on the widget list, so every row offers the same seven widget actions
    // first. On a free account with an empty name this call returns exactly those seven.
    TGameActions Actions = gameActionsForWidget(OfflineHidden, GroupsHidden);
    const TGameActions GroupActions = gameActionsForGroup(GroupName);
    Actions.insert(Actions.end(), GroupActions.begin(), GroupActions.end());
    // With no name, only the widget and group actions remain; none of the per-VIP actions below
    // are added.
    if (Name.isEmpty())
    {
        return Actions;
    }
    Actions.push_back(std::make_shared<input::TGameActionCopyCreatureNameToClipboard>(Name));
    Actions.push_back(std::make_shared<input::TGameActionRemoveVip>(Name));
    Actions.push_back(std::make_shared<input::TGameActionOpenEditVipDialog>(Name));
    // The message action is offered only when the entry found for this name is online. If several
    // entries share the name, the one with the smallest id decides, as getVipDataByName picks it.
    if (m_pVipStorage->getVipDataByName(Name).state == VipStateOnline)
    {
        Actions.push_back(std::make_shared<input::TGameActionOpenMessageToChatChannel>(Name));
    }
    Actions.push_back(std::make_shared<input::TGameActionReportCharacter>(input::GameActionReportName, Name));
    return Actions;
}

TVipWidgetGameActionProvider::TGameActions
TVipWidgetGameActionProvider::gameActionsForGroup(const QString& GroupName) const
{
    TGameActions Actions;
    // A missing premium time storage and a free account both yield an empty list. This also leaves
    // the VIP list without any group actions.
    if (!m_pPremiumTimeStorage || !m_pPremiumTimeStorage->isPremium())
    {
        return Actions;
    }
    Actions.push_back(std::make_shared<input::TGameActionOpenAddVipGroupDialog>());
    // Add-group needs no group name. Remove and edit are added only for a named group that the
    // storage marks editable, so an empty name stops here.
    if (!GroupName.isEmpty() && m_pVipStorage->getVipGroupByName(GroupName).editable)
    {
        Actions.push_back(std::make_shared<input::TGameActionRemoveVipGroup>(GroupName));
        Actions.push_back(std::make_shared<input::TGameActionOpenEditVipGroupDialog>(GroupName));
    }
    return Actions;
}

void TVipWidgetGameActionProvider::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
}

} // namespace quelm::creatures
