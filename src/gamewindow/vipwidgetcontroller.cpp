/*
 * Drives the VIP sidebar widget: a model fed by the session's VIP storage, a sorting and filtering
 * proxy the document shows, and the add, edit and group dialogs. A click asks the session's action
 * provider for the actions offered at that row and lets the mouse rules choose one. The chosen
 * action either opens a context menu or is published. Published actions can return through
 * handleGameAction, which opens dialogs or changes the proxy's sort and filters; dialog results
 * are published as game actions too. Sort, filter and height settings are read from and saved to
 * the client options.
 */
#include "gamewindow/vipwidgetcontroller.h"

#include "config/clientoptions.h"
#include "creatures/vipwidgetgameactionprovider.h"
#include "gamemodel/gameactionaddnewvip.h"
#include "gamemodel/gameactionaddnewvipgroup.h"
#include "gamemodel/gameactionopenmessagetochatchannel.h"
#include "gamemodel/gameactionrequestvipdataupdate.h"
#include "gamemodel/gameactionrequestvipgroupupdate.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionvip.h"
#include "gamemodel/gameactionvipgroup.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/sessionpart.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "shared/drawnframes.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

// The longest name the three text dialogs accept, for players and groups alike.
constexpr unsigned int VipNameMaximumLength = 29;

// The order of action types in the context menu, as passed to buildContextMenuActionList; built
// once and shared.
const std::vector<int>& vipContextMenuOrder()
{
    static const std::vector<int> Order{104, 103, 36,  101, 1,   109, 108, 106, 1, 111,
                                        112, 113, 114, 115, 117, 116, 1,   128, 1, 46};
    return Order;
}

// Keeps the sort keys in their order as plain integers, the form the proxy takes.
std::vector<int> sortOrderValues(const std::vector<config::EVipSortKey>& Keys)
{
    std::vector<int> Values;
    for (const config::EVipSortKey Key : Keys)
    {
        Values.push_back(static_cast<int>(Key));
    }
    return Values;
}

} // namespace

TVipWidgetController::TVipWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                           std::shared_ptr<input::TGameActionRuleSet> pMouseRules,
                                           QQmlEngine* pEngine, QQuickItem* pGameWindowQuickItem)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/vipwidget.qml")), pGameWindowQuickItem,
                                   pEngine),
      m_pClientOptions(std::move(pClientOptions)), m_pMouseRules(std::move(pMouseRules)),
      m_AddVipDialog(qtTrId("add_new_vip_caption"), qtTrId("add_new_vip_text"), VipNameMaximumLength, pEngine,
                     pGameWindowQuickItem),
      m_AddGroupDialog(qtTrId("add_new_vip_group_caption"), qtTrId("add_new_vip_group_text"),
                       VipNameMaximumLength, pEngine, pGameWindowQuickItem),
      m_EditGroupDialog(qtTrId("edit_vip_group_caption"), qtTrId("edit_vip_group_text"), VipNameMaximumLength,
                        pEngine, pGameWindowQuickItem),
      m_EditVipDialog(pEngine, pGameWindowQuickItem), m_MessageDialog(pEngine, pGameWindowQuickItem)
{
    // Dynamic sorting keeps the proxy sorted as the model changes. The options call that follows
    // also applies the offline and group flags and the saved height.
    m_Proxy.setSortOrders(sortOrderValues(m_pClientOptions->vipWidgetOptions().vipSortOrder));
    m_Proxy.setDynamicSortFilter(true);
    m_Proxy.sort(0, Qt::AscendingOrder);
    onVipWidgetOptionsChanged();
    m_Model.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_Proxy.setSourceModel(&m_Model);
    // Later option changes reapply through the same slot as at construction.
    connect(m_pClientOptions.get(), &config::TClientOptions::vipWidgetOptionsChanged, this,
            &TVipWidgetController::onVipWidgetOptionsChanged);
    QQuickItem* pItem = widgetQuickItem();
    pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    pItem->setProperty("vipModel", QVariant::fromValue<QObject*>(&m_Proxy));
    // Each dialog's entered text turns into a published game action in its slot.
    connect(&m_AddVipDialog, &TGenericEnterTextDialogController::textEntered, this,
            &TVipWidgetController::onPlayerNameToAddToVipListReceived);
    connect(&m_AddGroupDialog, &TGenericEnterTextDialogController::textEntered, this,
            &TVipWidgetController::onGroupNameToAddToVipListReceived);
    connect(&m_EditGroupDialog, &TGenericEnterTextDialogController::textEntered, this,
            &TVipWidgetController::onGroupNameEditedReceived);
    connect(&m_EditVipDialog, &TEditVipDialogController::vipDataUpdated, this,
            &TVipWidgetController::onVipDataUpdated);
}

TVipWidgetController::~TVipWidgetController()
{
    // The document outlives the model and the proxy by a turn of the event loop.
    if (QQuickItem* pItem = widgetQuickItem())
    {
        pItem->setProperty("vipModel", QVariant::fromValue<QObject*>(nullptr));
    }
    // Detaches the storage while the model and proxy still exist.
    m_Model.setVipStorage(nullptr);
}

void TVipWidgetController::setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    setSessionParts(sessionPart(pGameSession, &game::IGameSession::getVipStorage),
                    sessionPart(pGameSession, &game::IGameSession::getVipWidgetGameActionProvider));
}

void TVipWidgetController::setSessionParts(
    std::shared_ptr<creatures::TVipStorage> pVipStorage,
    std::shared_ptr<creatures::TVipWidgetGameActionProvider> pGameActionProvider)
{
    // The provider is replaced first; the model then shows the new storage, or nothing when it is
    // null.
    m_pGameActionProvider = std::move(pGameActionProvider);
    m_Model.setVipStorage(std::move(pVipStorage));
    // Dialogs of the previous session close, and the remembered group is cleared so that a late
    // edit result is dropped.
    m_AddVipDialog.closeDialog();
    m_EditVipDialog.closeDialog();
    // A group dialog of the old session would act on groups that no longer exist.
    m_AddGroupDialog.closeDialog();
    m_EditGroupDialog.closeDialog();
    m_GroupBeingEdited = creatures::TVipGroupData();
}

void TVipWidgetController::saveWidgetOptions()
{
    // Built fresh from the proxy's current state and keptContentHeight, not merged into the stored
    // options.
    config::TVipWidgetOptions Options;
    Options.contentHeight = keptContentHeight();
    for (const int Order : m_Proxy.sortOrders())
    {
        Options.vipSortOrder.push_back(static_cast<config::EVipSortKey>(Order));
    }
    Options.hideOfflineVips = m_Proxy.hideOffline();
    Options.showGrouped = m_Proxy.showGroups();
    m_pClientOptions->setVipWidgetOptions(Options);
}

void TVipWidgetController::onVipWidgetOptionsChanged()
{
    const config::TVipWidgetOptions& Options = m_pClientOptions->vipWidgetOptions();
    m_Proxy.setSortOrders(sortOrderValues(Options.vipSortOrder));
    m_Proxy.setHideOffline(Options.hideOfflineVips);
    m_Proxy.setShowGroups(Options.showGrouped);
    // A height of zero or less means none was saved, and the widget keeps its current height.
    if (Options.contentHeight > 0)
    {
        setInitialContentHeight(Options.contentHeight);
    }
}

bool TVipWidgetController::isListedVip(const QString& VipName) const
{
    const auto& pStorage = m_Model.vipStorage();
    // Empty names and a missing storage both count as not listed; otherwise a name is listed when
    // the storage returns non-empty data for it.
    return !VipName.isEmpty() && pStorage && !pStorage->getVipDataByName(VipName).isEmpty();
}

void TVipWidgetController::onVipOrGroupClicked(const QString& VipName, const QString& GroupName,
                                               int MouseButtonRaw, int KeyboardModifiersRaw)
{
    // A row always names its entry or its group; a row without either, or of a removed entry, is stale.
    if ((VipName.isEmpty() && GroupName.isEmpty()) || (!VipName.isEmpty() && !isListedVip(VipName)))
    {
        return;
    }
    handleClick(VipName, GroupName, MouseButtonRaw, KeyboardModifiersRaw);
}

void TVipWidgetController::onWidgetClicked(int MouseButtonRaw, int KeyboardModifiersRaw)
{
    // A click on empty widget space asks for the actions offered with neither a VIP nor a group
    // named.
    handleClick(QString(), QString(), MouseButtonRaw, KeyboardModifiersRaw);
}

void TVipWidgetController::handleClick(const QString& VipName, const QString& GroupName, int MouseButtonRaw,
                                       int KeyboardModifiersRaw)
{
    // Without the session's provider or the mouse rules no action can be chosen, so the click is
    // ignored.
    if (!m_pGameActionProvider || !m_pMouseRules)
    {
        return;
    }
    // The provider sees the current filter state; the last argument is true when groups are
    // hidden.
    const input::TGameActionList Offered = m_pGameActionProvider->gameActionsForVip(
        VipName, GroupName, m_Proxy.hideOffline(), !m_Proxy.showGroups());
    const auto pChosen = m_pMouseRules->chooseClickGameAction(input::ClickAreaVipList, MouseButtonRaw,
                                                              KeyboardModifiersRaw, Offered);
    if (!pChosen)
    {
        return;
    }
    // A chosen context menu action is not published: the menu is built from every offered action
    // in the fixed order and shown only if non-empty and a host callback is set.
    if (pChosen->getType() == input::GameActionContextMenu)
    {
        const input::TGameActionList Menu = input::buildContextMenuActionList(Offered, vipContextMenuOrder());
        if (!Menu.empty() && m_MenuHost.showGameActionMenu)
        {
            m_MenuHost.showGameActionMenu(Menu, input::ClickAreaVipList, nullptr);
        }
        return;
    }
    // Any other chosen action goes out for handling and may come back through handleGameAction.
    emit publishGameAction(pChosen);
}

void TVipWidgetController::onVipDoubleClicked(const QString& VipName)
{
    // Without a storage the name is taken as it is; with one, a name no longer listed is dropped.
    if (VipName.isEmpty() || (m_Model.vipStorage() && !isListedVip(VipName)))
    {
        return;
    }
    emit publishGameAction(std::make_shared<input::TGameActionOpenMessageToChatChannel>(VipName));
}

void TVipWidgetController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Only dialog and list display actions are handled here; every other type falls to default and
    // is ignored. Each sort action sets a single sort key.
    switch (pGameAction->getType())
    {
    case input::GameActionOpenAddVipDialog:
        m_AddVipDialog.showDialog(QString());
        break;
    case input::GameActionOpenEditVipDialog:
        // An action of this type that is not a TGameActionVip opens nothing.
        if (const auto pVip = std::dynamic_pointer_cast<input::TGameActionVip>(pGameAction))
        {
            openEditVipDialog(pVip->getPlayerName());
        }
        break;
    case input::GameActionOpenAddVipGroupDialog:
        openAddGroupDialog();
        break;
    case input::GameActionOpenEditVipGroupDialog:
        if (const auto pGroup = std::dynamic_pointer_cast<input::TGameActionVipGroup>(pGameAction))
        {
            openEditGroupDialog(pGroup->getGroupName());
        }
        break;
    case input::GameActionSortVipByName:
        m_Proxy.setSortOrder(static_cast<int>(config::EVipSortKey::ByName));
        break;
    case input::GameActionSortVipByIcon:
        m_Proxy.setSortOrder(static_cast<int>(config::EVipSortKey::ByType));
        break;
    case input::GameActionSortVipByStatus:
        m_Proxy.setSortOrder(static_cast<int>(config::EVipSortKey::ByState));
        break;
    case input::GameActionHideOfflineVips:
        m_Proxy.setHideOffline(true);
        break;
    case input::GameActionShowOfflineVips:
        m_Proxy.setHideOffline(false);
        break;
    case input::GameActionShowVipGroups:
        m_Proxy.setShowGroups(true);
        break;
    case input::GameActionHideVipGroups:
        m_Proxy.setShowGroups(false);
        break;
    default:
        break;
    }
}

void TVipWidgetController::openEditVipDialog(const QString& VipName)
{
    const auto& pStorage = m_Model.vipStorage();
    if (!pStorage)
    {
        return;
    }
    // A name the storage does not know opens no dialog.
    const creatures::TVipData VipData = pStorage->getVipDataByName(VipName);
    if (!VipData.isEmpty())
    {
        m_EditVipDialog.showDialog(VipData, pStorage->getVipGroupMap());
    }
}

void TVipWidgetController::openAddGroupDialog()
{
    const auto& pStorage = m_Model.vipStorage();
    // No storage counts as no groups left, so the message shows instead of the dialog.
    const quint32 Remaining = pStorage ? pStorage->getRemainingVipGroups() : 0;
    if (Remaining != 0)
    {
        // The caption is rebuilt on each opening so it carries the current count, e.g. 3 groups
        // left fills 3 into the caption text.
        m_AddGroupDialog.setCaption(qtTrId("add_new_vip_group_caption").arg(Remaining));
        m_AddGroupDialog.showDialog(QString());
        return;
    }
    // The message closes when its single OK button is clicked.
    m_MessageDialog.setCloseOnButtonClick(true);
    m_MessageDialog.showMessage(qtTrId("no_more_userdefined_groups_caption"),
                                qtTrId("no_more_userdefined_groups_text"), okButton());
}

void TVipWidgetController::openEditGroupDialog(const QString& GroupName)
{
    const auto& pStorage = m_Model.vipStorage();
    if (!pStorage)
    {
        return;
    }
    // The group is kept until the dialog answers, since the answer carries only the new name; an
    // unknown name leaves the empty record and opens no dialog.
    m_GroupBeingEdited = pStorage->getVipGroupByName(GroupName);
    if (m_GroupBeingEdited == creatures::TVipGroupData())
    {
        return;
    }
    m_EditGroupDialog.showDialog(GroupName);
}

void TVipWidgetController::onPlayerNameToAddToVipListReceived(const QString& PlayerName)
{
    emit publishGameAction(std::make_shared<input::TGameActionAddNewVip>(PlayerName));
}

void TVipWidgetController::onGroupNameToAddToVipListReceived(const QString& GroupName)
{
    emit publishGameAction(std::make_shared<input::TGameActionAddNewVipGroup>(GroupName));
}

void TVipWidgetController::onGroupNameEditedReceived(const QString& GroupName)
{
    // The session may have changed since the dialog opened.
    if (m_GroupBeingEdited == creatures::TVipGroupData())
    {
        return;
    }
    // The kept group is sent with only its name replaced and then forgotten, so a second answer is
    // ignored.
    creatures::TVipGroupData Edited = m_GroupBeingEdited;
    Edited.name = GroupName;
    emit publishGameAction(std::make_shared<input::TGameActionRequestVipGroupUpdate>(Edited));
    m_GroupBeingEdited = creatures::TVipGroupData();
}

void TVipWidgetController::onVipDataUpdated(quelm::creatures::TVipData VipData)
{
    // The entry is sent exactly as the edit dialog returned it.
    emit publishGameAction(std::make_shared<input::TGameActionRequestVipDataUpdate>(VipData));
}

} // namespace quelm::gamewindow
