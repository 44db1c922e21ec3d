/*
 * Declares the controller behind the VIP sidebar widget. It holds the list model, its sort and
 * filter proxy and five dialog controllers by value, and hands each out by reference to its host.
 * Session parts arrive through setGameSession and setSessionParts. User input arrives through the
 * public slots as names plus raw integer mouse and modifier codes. Game actions leave through
 * publishGameAction, and handleGameAction takes them in. The client options and mouse rule set are
 * shared with the caller through shared_ptr.
 */
#pragma once

#include "creatures/vipstorage.h"
#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "gamewindow/vipwidgetdatamodel.h"
#include "gamewindow/vipwidgetdatamodelsortfilterproxy.h"

#include <memory>

namespace quelm::config
{
// Forward declarations are enough here, since each of these types is named only through shared_ptr
// in this header.
class TClientOptions;
}
namespace quelm::creatures
{
class TVipWidgetGameActionProvider;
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

// The VIP widget: the player's VIP list, filtered and sorted, with the dialogs that add, edit and
// remove entries and groups. Every change leaves as a game action; the list follows the storage.
class TVipWidgetController : public TSidebarWidgetControllerBase
{
    Q_OBJECT

public:
    TVipWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                         std::shared_ptr<input::TGameActionRuleSet> pMouseRules, QQmlEngine* pEngine,
                         QQuickItem* pGameWindowQuickItem);
    ~TVipWidgetController() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    // The session's parts the widget uses; empty pointers when there is no session.
    void setSessionParts(std::shared_ptr<creatures::TVipStorage> pVipStorage,
                         std::shared_ptr<creatures::TVipWidgetGameActionProvider> pGameActionProvider);
    // Taken by value and moved into m_MenuHost, so a caller passing a temporary causes no further
    // copy.
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }
    void saveWidgetOptions();

    // These accessors return references into this object, which stay valid only while the
    // controller lives.
    TVipWidgetDataModel& model() { return m_Model; }
    TVipWidgetDataModelSortFilterProxy& proxy() { return m_Proxy; }
    TGenericEnterTextDialogController& addVipDialog() { return m_AddVipDialog; }
    TGenericEnterTextDialogController& addGroupDialog() { return m_AddGroupDialog; }
    TGenericEnterTextDialogController& editGroupDialog() { return m_EditGroupDialog; }
    TEditVipDialogController& editVipDialog() { return m_EditVipDialog; }
    TMessageDialogController& messageDialog() { return m_MessageDialog; }

signals:
    // Spelled with the full namespace, as in handleGameAction, so that Qt sees the same argument
    // type in both when they are connected.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onVipDoubleClicked(const QString& VipName);
    // Mouse button and keyboard modifiers arrive as raw integers, and handleClick takes them in
    // the same form.
    void onVipOrGroupClicked(const QString& VipName, const QString& GroupName, int MouseButtonRaw,
                             int KeyboardModifiersRaw);
    void onWidgetClicked(int MouseButtonRaw, int KeyboardModifiersRaw);
    void onPlayerNameToAddToVipListReceived(const QString& PlayerName);
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onVipDataUpdated(quelm::creatures::TVipData VipData);
    void onVipWidgetOptionsChanged();
    void onGroupNameToAddToVipListReceived(const QString& GroupName);
    void onGroupNameEditedReceived(const QString& GroupName);

private:
    void handleClick(const QString& VipName, const QString& GroupName, int MouseButtonRaw,
                     int KeyboardModifiersRaw);
    // Whether the name stands on the VIP list now; rows of an entry the server removed act on nothing.
    bool isListedVip(const QString& VipName) const;
    void openEditVipDialog(const QString& VipName);
    void openAddGroupDialog();
    void openEditGroupDialog(const QString& GroupName);

    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<input::TGameActionRuleSet> m_pMouseRules;
    // Declared before m_Proxy, so by C++ member order the model is built before the proxy and
    // destroyed after it.
    TVipWidgetDataModel m_Model;
    TVipWidgetDataModelSortFilterProxy m_Proxy;
    TGenericEnterTextDialogController m_AddVipDialog;
    TGenericEnterTextDialogController m_AddGroupDialog;
    TGenericEnterTextDialogController m_EditGroupDialog;
    TEditVipDialogController m_EditVipDialog;
    creatures::TVipGroupData m_GroupBeingEdited;
    std::shared_ptr<creatures::TVipWidgetGameActionProvider> m_pGameActionProvider;
    TMessageDialogController m_MessageDialog;
    TWidgetMenuHost m_MenuHost;
};

} // namespace quelm::gamewindow
