/*
 * Drives the battle list sidebar widget. triggerUpdate asks the render provider for entries,
 * filters and sorts them by the widget options, and writes them into a pool of row objects that
 * the QML rows model shows. Hover, click and target signals from the QML item become game actions:
 * the game action provider offers them for that creature and the mouse rules choose one. A chosen
 * context menu pins the hover subject to its creature until the menu closes. Tutorial markers
 * received as game actions are kept per creature id and attached to rows on each rebuild.
 */
#include "gamewindow/battlelistcontroller.h"

#include "config/clientoptions.h"
#include "creatures/battlelistgameactionprovider.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamewindow/battlelistentryqmlinformation.h"
#include "gamewindow/imousecursorregions.h"
#include "gamewindow/sessionpart.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "session/battlelistrenderprovider.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <array>

namespace quelm::gamewindow
{

namespace
{

// Cursor region id passed to the mouse cursor regions for every enter, exit and shape change of
// this widget.
constexpr int BattleListCursorRegion = 2;
// Button value handed to the mouse rules when hovering picks a cursor shape, so the cursor shows
// what a left click would do.
constexpr int LeftMouseButton = 1;

// The order in which the creature context menu is built, passed to buildContextMenuActionList
// together with the offered actions; it is a static local, built on first use.
const std::vector<int>& creatureContextMenuOrder()
{
    static const std::vector<int> Order{26, 27, 28, 29, 1,  36, 49, 102, 136, 137, 91, 92, 93,
                                        94, 90, 15, 13, 12, 14, 16, 1,   128, 129, 1,  31};
    return Order;
}

// Indexed by the integer value of each sort key, so the entries must follow the key's enumeration
// order; the configuration menu casts each index back to a key.
constexpr std::array<const char*, 8> BattleListSortOrderTextIds{
    "battlelist_configure_menuentry_sortby_age_ascending",
    "battlelist_configure_menuentry_sortby_age_descending",
    "battlelist_configure_menuentry_sortby_distance_ascending",
    "battlelist_configure_menuentry_sortby_distance_descending",
    "battlelist_configure_menuentry_sortby_hitpoints_ascending",
    "battlelist_configure_menuentry_sortby_hitpoints_descending",
    "battlelist_configure_menuentry_sortby_name_ascending",
    "battlelist_configure_menuentry_sortby_name_descending"};

// Null when no offered action has the type, or when the found action is not a TAction.
template <typename TAction>
std::shared_ptr<TAction> firstOfferedOfType(const input::TGameActionList& GameActions, std::int32_t Type)
{
    return std::dynamic_pointer_cast<TAction>(input::findGameActionByType(GameActions, Type));
}

} // namespace

TBattleListController::TBattleListController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                             std::shared_ptr<input::TGameActionRuleSet> pMouseRules,
                                             QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/battlelist.qml")), pGameWindowQuickItem,
                                   pEngine),
      m_pMouseRules(std::move(pMouseRules)), m_pClientOptions(std::move(pClientOptions))
{
    // Runs before the connections so the properties read correct values from the start; it also
    // applies any stored content height.
    onBattleListWidgetOptionsChanged();
    connect(m_pClientOptions.get(), &config::TClientOptions::battleListWidgetOptionsChanged, this,
            &TBattleListController::onBattleListWidgetOptionsChanged);
    QQuickItem* pItem = widgetQuickItem();
    // The QML document calls back into this controller through this property.
    pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    // Given once: the rows model announces every change of the row count itself.
    pItem->setProperty("battleListObjectsModel", QVariant::fromValue<QObject*>(&m_RowsModel));
    // String-based connections, because the signals belong to the QML document and are only found
    // at run time; a name mismatch connects nothing and only logs a warning.
    connect(pItem, SIGNAL(currentlyHoveredCreatureChanged(int)), this,
            SLOT(onCurrentlyHoveredCreatureChanged(int)));
    connect(pItem, SIGNAL(creatureClicked(int, int, int)), this, SLOT(onCreatureClicked(int, int, int)));
    connect(pItem, SIGNAL(creatureTargetSelected(int)), this, SLOT(onCreatureTargetSelected(int)));
    emit optionsChanged();
}

TBattleListController::~TBattleListController()
{
    // The document goes with the base; the rows must outlive every delegate that reads them.
    if (QQuickItem* pItem = widgetQuickItem())
    {
        pItem->setProperty("battleListObjectsModel", QVariant::fromValue<QObject*>(nullptr));
    }
    // The rows are deleted at once here, unlike removed rows in updateModel, since the model no
    // longer refers to them.
    qDeleteAll(m_Rows);
}

void TBattleListController::setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    setSessionParts(sessionPart(pGameSession, &game::IGameSession::getBattleListRenderProvider),
                    sessionPart(pGameSession, &game::IGameSession::getBattleListGameActionProvider));
}

void TBattleListController::setSessionParts(
    std::shared_ptr<creatures::TBattleListRenderProvider> pRenderProvider,
    std::shared_ptr<creatures::TBattleListGameActionProvider> pGameActionProvider)
{
    m_pRenderProvider = std::move(pRenderProvider);
    m_pGameActionProvider = std::move(pGameActionProvider);
    // A context menu from the previous session no longer pins the hover subject.
    m_ContextMenuCreatureID = 0;
    if (!m_pRenderProvider)
    {
        // Without a render provider triggerUpdate does nothing, so the list is emptied here
        // instead.
        updateModel({});
    }
}

void TBattleListController::setMouseCursorRegions(std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions)
{
    m_pMouseCursorRegions = std::move(pMouseCursorRegions);
}

void TBattleListController::saveWidgetOptions()
{
    config::TBattleListWidgetOptions Options = m_Options;
    // The stored height is the one the widget has now, not the one loaded into m_Options.
    Options.contentHeight = keptContentHeight();
    m_pClientOptions->setBattleListWidgetOptions(Options);
}

void TBattleListController::triggerUpdate()
{
    if (!m_pRenderProvider)
    {
        return;
    }
    // Filtering needs the provider's creature storage; sorting runs after it, so only kept entries
    // are ordered.
    creatures::TBattleListEntries Entries = m_pRenderProvider->buildEntries();
    creatures::applyBattleListFilter(Entries, m_Options, *m_pRenderProvider->creatureStorage());
    creatures::sortBattleListEntries(Entries, m_Options);
    updateModel(Entries);
}

void TBattleListController::updateModel(const creatures::TBattleListEntries& Entries)
{
    const int Count = static_cast<int>(Entries.size());
    QList<QObject*> Removed;
    // Rows are reused: going from 5 entries to 7 creates two rows, and going from 7 to 3 takes the
    // last four out and refills the first three.
    while (m_Rows.size() < Count)
    {
        auto* pRow = new TBattleListEntryQmlInformation();
        // The controller owns the rows; the engine must never collect one a delegate dropped.
        QQmlEngine::setObjectOwnership(pRow, QQmlEngine::CppOwnership);
        m_Rows.append(pRow);
    }
    while (m_Rows.size() > Count)
    {
        Removed.append(m_Rows.takeLast());
    }
    for (int Index = 0; Index < Count; ++Index)
    {
        // Every row in m_Rows is created in this method, so each one is a
        // TBattleListEntryQmlInformation.
        auto* pRow = static_cast<TBattleListEntryQmlInformation*>(m_Rows[Index]);
        pRow->setEntry(Entries[Index]);
        const auto Marker = m_TutorialMarkers.find(Entries[Index].creatureId);
        // Creatures without a marker get 0.
        pRow->setTutorialMarkerID(Marker == m_TutorialMarkers.end() ? 0 : Marker->second);
    }
    // New rows arrive filled; removed ones leave before they go.
    m_RowsModel.setRows(m_Rows);
    for (QObject* pRow : Removed)
    {
        // deleteLater rather than delete, because a delegate may still hold the row until the
        // event loop runs.
        pRow->deleteLater();
    }
}

bool TBattleListController::isListed(quint32 CreatureID) const
{
    // Id 0 stands for no creature and is never listed.
    if (CreatureID == 0)
    {
        return false;
    }
    // A linear scan over the current rows, run on each click and each target selection.
    for (const QObject* pRow : m_Rows)
    {
        if (static_cast<const TBattleListEntryQmlInformation*>(pRow)->creatureID() == CreatureID)
        {
            return true;
        }
    }
    return false;
}

input::TGameActionList TBattleListController::offeredGameActions(quint32 CreatureID) const
{
    // A creature that is gone, or none (id 0), is asked for as well: the provider then offers the
    // selection of no creature, which clears the highlight.
    if (!m_pGameActionProvider || !m_pRenderProvider)
    {
        return {};
    }
    return m_pGameActionProvider->gameActionsForBattleListCreature(CreatureID);
}

void TBattleListController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Only tutorial marker actions concern this widget; every other type is ignored.
    switch (pGameAction->getType())
    {
    case input::GameActionAddGUITutorialMarker:
        handleAddGUITutorialMarkerAction(
            std::dynamic_pointer_cast<input::TGameActionAddGUITutorialMarker>(pGameAction));
        break;
    case input::GameActionRemoveAllTutorialMarkers:
        handleRemoveAllTutorialMarkersGameAction(nullptr);
        break;
    default:
        break;
    }
}

void TBattleListController::handleAddGUITutorialMarkerAction(
    std::shared_ptr<quelm::input::TGameActionAddGUITutorialMarker> pGameAction)
{
    // Markers meant for other places, or without a location, are ignored.
    if (!pGameAction || !pGameAction->getLocationContext() ||
        pGameAction->getLocationContext()->getType() != input::GameActionContextBattleList)
    {
        return;
    }
    const auto pCreature =
        std::dynamic_pointer_cast<input::TObjectCreatureGameActionContext>(pGameAction->getObjectContext());
    if (!pCreature)
    {
        return;
    }
    // A second marker for the same creature replaces the first.
    m_TutorialMarkers[pCreature->getCreatureID()] = pGameAction->getMarkerID();
    triggerUpdate();
}

void TBattleListController::handleRemoveAllTutorialMarkersGameAction(
    std::shared_ptr<quelm::input::TGameActionRemoveAllTutorialMarkers>)
{
    m_TutorialMarkers.clear();
    // Both marker changes rebuild the list right away so the rows show them.
    triggerUpdate();
}

void TBattleListController::onShowConfigurationMenu()
{
    if (!m_MenuHost.showMenu)
    {
        return;
    }
    std::vector<TCheckableMenuEntry> Entries;
    // With no sort order stored, age ascending is shown as checked.
    const config::EBattleListSortKey Current = m_Options.battleListSortOrder.empty()
                                                   ? config::EBattleListSortKey::ByAgeAscending
                                                   : m_Options.battleListSortOrder.front();
    for (std::size_t Order = 0; Order < BattleListSortOrderTextIds.size(); ++Order)
    {
        // Index 2, for example, becomes the third key, matching the third text id in the table.
        const auto Key = static_cast<config::EBattleListSortKey>(Order);
        TCheckableMenuEntry Entry;
        Entry.text = qtTrId(BattleListSortOrderTextIds[Order]);
        Entry.checkable = true;
        Entry.checked = Key == Current;
        Entry.triggered = [this, Key](bool)
        {
            // The chosen key is stored first, followed by age ascending; nothing reaches the
            // client options until saveWidgetOptions runs.
            m_Options.battleListSortOrder = {Key, config::EBattleListSortKey::ByAgeAscending};
            emit optionsChanged();
            triggerUpdate();
        };
        Entries.push_back(std::move(Entry));
    }
    m_MenuHost.showMenu(std::move(Entries));
}

void TBattleListController::toggleOption(bool config::TBattleListWidgetOptions::*pFlag)
{
    // Flips one flag through the member pointer. The rows are refiltered only at the next
    // triggerUpdate, and the change reaches the client options only through saveWidgetOptions.
    m_Options.*pFlag = !(m_Options.*pFlag);
    emit optionsChanged();
}

void TBattleListController::onFilterButtonsVisibleClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showFilters);
}

void TBattleListController::onFilterButtonPlayersClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showPlayers);
}

void TBattleListController::onFilterButtonNPCsClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showNPCs);
}

void TBattleListController::onFilterButtonMonstersClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showMonsters);
}

void TBattleListController::onFilterButtonNonSkulledPlayersClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showNonSkulledPlayers);
}

void TBattleListController::onFilterButtonPartyMembersClicked()
{
    toggleOption(&config::TBattleListWidgetOptions::showPartyMembers);
}

void TBattleListController::onCurrentlyHoveredCreatureChanged(int CreatureID)
{
    // Stored before the provider check so that a later context menu close can replay it.
    m_HoveredCreatureID = static_cast<quint32>(CreatureID);
    if (!m_pRenderProvider)
    {
        return;
    }
    // While a context menu is open the hover follows the menu's creature, so the highlight stays
    // on it as the mouse moves over other rows.
    const quint32 Subject = m_ContextMenuCreatureID != 0 ? m_ContextMenuCreatureID : m_HoveredCreatureID;
    const input::TGameActionList Offered = offeredGameActions(Subject);
    auto pHoverAction =
        firstOfferedOfType<input::TGameActionCreature>(Offered, input::GameActionSelectCreature);
    if (m_pMouseCursorRegions)
    {
        // The cursor shape becomes the one for whatever a left click with the current keyboard
        // modifiers would do; if no action is chosen, the region keeps its previous shape.
        if (const auto pClickAction =
                m_pMouseRules ? m_pMouseRules->chooseClickGameAction(
                                    input::ClickAreaBattleList, LeftMouseButton,
                                    static_cast<int>(QGuiApplication::queryKeyboardModifiers()), Offered)
                              : nullptr)
        {
            m_pMouseCursorRegions->setCursorShapeForRegion(
                BattleListCursorRegion, m_pMouseCursorRegions->cursorShapeForGameAction(pClickAction));
        }
        // Moving off every row (id 0) leaves the region.
        if (m_HoveredCreatureID != 0)
        {
            m_pMouseCursorRegions->enterRegion(BattleListCursorRegion);
        }
        else
        {
            m_pMouseCursorRegions->exitRegion(BattleListCursorRegion);
        }
    }
    if (pHoverAction)
    {
        emit publishGameAction(std::move(pHoverAction));
    }
}

void TBattleListController::onCreatureClicked(int CreatureID, int MouseButtonRaw, int KeyboardModifiersRaw)
{
    const auto Id = static_cast<quint32>(CreatureID);
    // Without mouse rules no action can be chosen, so the click is dropped.
    if (!m_pRenderProvider || !m_pMouseRules || !isListed(Id))
    {
        return;
    }
    const input::TGameActionList Offered = offeredGameActions(Id);
    const auto pChosen = m_pMouseRules->chooseClickGameAction(input::ClickAreaBattleList, MouseButtonRaw,
                                                              KeyboardModifiersRaw, Offered);
    if (!pChosen)
    {
        return;
    }
    if (pChosen->getType() == input::GameActionContextMenu)
    {
        // Pinning the subject first and then rerunning the hover handler publishes the selection
        // for the menu's creature before the menu opens.
        m_ContextMenuCreatureID = Id;
        onCurrentlyHoveredCreatureChanged(static_cast<int>(m_HoveredCreatureID));
        showCreatureContextMenu(input::buildContextMenuActionList(Offered, creatureContextMenuOrder()));
        return;
    }
    // Any other chosen action is passed on unchanged.
    emit publishGameAction(pChosen);
}

void TBattleListController::showCreatureContextMenu(const input::TGameActionList& MenuActions)
{
    // The QPointer guard makes a callback that arrives after the controller is destroyed do
    // nothing.
    const auto menuClosed = [this, pSelf = QPointer<TBattleListController>(this)]
    {
        if (pSelf)
        {
            m_ContextMenuCreatureID = 0;
            onCurrentlyHoveredCreatureChanged(static_cast<int>(m_HoveredCreatureID));
        }
    };
    // With nothing to show or no host, the close runs at once so the subject is unpinned.
    if (MenuActions.empty() || !m_MenuHost.showGameActionMenu)
    {
        menuClosed();
        return;
    }
    m_MenuHost.showGameActionMenu(MenuActions, input::ClickAreaBattleList, menuClosed);
}

void TBattleListController::onCreatureTargetSelected(int CreatureIDRaw)
{
    const auto Id = static_cast<quint32>(CreatureIDRaw);
    if (!m_pRenderProvider || !isListed(Id))
    {
        return;
    }
    // Sent only when the provider offers a target selection for that creature.
    if (auto pTarget = firstOfferedOfType<input::TGameActionTargetSelected>(offeredGameActions(Id),
                                                                            input::GameActionTargetSelected))
    {
        emit publishGameAction(std::move(pTarget));
    }
}

void TBattleListController::onBattleListWidgetOptionsChanged()
{
    m_Options = m_pClientOptions->battleListWidgetOptions();
    // A height never stored keeps the document's own.
    if (m_Options.contentHeight > 0)
    {
        setInitialContentHeight(m_Options.contentHeight);
    }
    emit optionsChanged();
}

} // namespace quelm::gamewindow
