/*
 * Declares the battle list controller. Its QML-facing filter flags all notify through
 * optionsChanged. The public slots take rebuild requests, game actions and the configuration
 * buttons, while the private slots receive the QML item's hover, click and target signals. The
 * controller owns its row objects and the rows model that exposes them, and keeps the session
 * providers, the mouse rules, the tutorial markers and a working copy of the widget options.
 */
#pragma once

#include "config/battlelistwidgetoptions.h"
#include "gamewindow/battlelistrowsmodel.h"
#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "session/battlelistentry.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QList>

#include <map>
#include <memory>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::creatures
{
class TBattleListGameActionProvider;
class TBattleListRenderProvider;
class TCreatureStorage;
} // namespace quelm::creatures
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
class TGameActionAddGUITutorialMarker;
class TGameActionRemoveAllTutorialMarkers;
class TGameActionRuleSet;
} // namespace quelm::input

namespace quelm::gamewindow
{

class IMouseCursorRegions;
class TBattleListEntryQmlInformation;

// The battle list widget: the creatures in view, filtered and sorted by the widget's options,
// rebuilt once per frame; mouse input on a row becomes a game action on that creature.
class TBattleListController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(bool filterButtonsVisible READ filterButtonsVisible NOTIFY optionsChanged)
    Q_PROPERTY(bool showPlayers READ showPlayers NOTIFY optionsChanged)
    Q_PROPERTY(bool showNPCs READ showNPCs NOTIFY optionsChanged)
    Q_PROPERTY(bool showMonsters READ showMonsters NOTIFY optionsChanged)
    Q_PROPERTY(bool showNonSkulledPlayers READ showNonSkulledPlayers NOTIFY optionsChanged)
    Q_PROPERTY(bool showPartyMembers READ showPartyMembers NOTIFY optionsChanged)

public:
    TBattleListController(std::shared_ptr<config::TClientOptions> pClientOptions,
                          std::shared_ptr<input::TGameActionRuleSet> pMouseRules,
                          QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TBattleListController() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    // The session's parts the list reads; empty pointers stop the refresh.
    void setSessionParts(std::shared_ptr<creatures::TBattleListRenderProvider> pRenderProvider,
                         std::shared_ptr<creatures::TBattleListGameActionProvider> pGameActionProvider);
    // The host's menu callbacks may be empty; the controller checks each one before use.
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }
    void setMouseCursorRegions(std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions);

    const config::TBattleListWidgetOptions& widgetOptions() const { return m_Options; }
    // Writes the content height and the widget's options into the client options.
    void saveWidgetOptions();
    // The rows are owned by the controller, not by the QML engine.
    const QList<QObject*>& rowObjects() const { return m_Rows; }
    const TBattleListRowsModel& rowsModel() const { return m_RowsModel; }

    bool filterButtonsVisible() const { return m_Options.showFilters; }
    bool showPlayers() const { return m_Options.showPlayers; }
    bool showNPCs() const { return m_Options.showNPCs; }
    bool showMonsters() const { return m_Options.showMonsters; }
    bool showNonSkulledPlayers() const { return m_Options.showNonSkulledPlayers; }
    bool showPartyMembers() const { return m_Options.showPartyMembers; }

signals:
    // Carries every game action the widget produces, for whoever dispatches them.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    // Emitted on any change of m_Options, whether it comes from the client options, the sort menu
    // or a filter button.
    void optionsChanged();

public slots:
    // Does nothing until a render provider is set.
    void triggerUpdate();
    // Accepts any game action but acts only on tutorial marker ones.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleAddGUITutorialMarkerAction(
        std::shared_ptr<quelm::input::TGameActionAddGUITutorialMarker> pGameAction);
    void handleRemoveAllTutorialMarkersGameAction(
        std::shared_ptr<quelm::input::TGameActionRemoveAllTutorialMarkers>);
    // Shows one checkable entry per sort key, with the current first key checked.
    void onShowConfigurationMenu();
    void onFilterButtonsVisibleClicked();
    void onFilterButtonPlayersClicked();
    void onFilterButtonNPCsClicked();
    void onFilterButtonMonstersClicked();
    void onFilterButtonNonSkulledPlayersClicked();
    void onFilterButtonPartyMembersClicked();

private slots:
    void onCurrentlyHoveredCreatureChanged(int CreatureID);
    void onCreatureClicked(int CreatureID, int MouseButtonRaw, int KeyboardModifiersRaw);
    void onCreatureTargetSelected(int CreatureIDRaw);
    void onBattleListWidgetOptionsChanged();

private:
    // Used by every filter button handler.
    void toggleOption(bool config::TBattleListWidgetOptions::*pFlag);
    void updateModel(const creatures::TBattleListEntries& Entries);
    // Whether the creature still stands in the list; rows of a creature that left act on nothing.
    bool isListed(quint32 CreatureID) const;
    // Empty while either provider is missing.
    input::TGameActionList offeredGameActions(quint32 CreatureID) const;
    void showCreatureContextMenu(const input::TGameActionList& MenuActions);

    ::shared::ZOvConnectionManager m_Connections;
    // Owned row objects, each a TBattleListEntryQmlInformation; after each updateModel there is
    // one row per entry, in entry order.
    QList<QObject*> m_Rows;
    TBattleListRowsModel m_RowsModel;
    std::shared_ptr<creatures::TBattleListRenderProvider> m_pRenderProvider;
    std::shared_ptr<creatures::TBattleListGameActionProvider> m_pGameActionProvider;
    // Non-zero while a context menu for that creature is open; it then takes the place of the
    // hovered id.
    quint32 m_ContextMenuCreatureID = 0;
    // The last id from the QML hover signal, 0 for none.
    quint32 m_HoveredCreatureID = 0;
    std::shared_ptr<input::TGameActionRuleSet> m_pMouseRules;
    // Marker id per creature id, applied to rows on each rebuild; it is cleared only by the
    // remove-all action.
    std::map<quint32, int> m_TutorialMarkers;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    // Working copy of the client options' widget options; filter and sort changes live here until
    // saveWidgetOptions.
    config::TBattleListWidgetOptions m_Options;
    TWidgetMenuHost m_MenuHost;
    // May be absent; hovering then changes no cursor.
    std::shared_ptr<IMouseCursorRegions> m_pMouseCursorRegions;
};

} // namespace quelm::gamewindow
