// The battle list widget's controller on its real document, over creatures placed by hand: the
// rows it hands the document, what the player's clicks and hovers publish, its options and menu.
#include "gamewindow/battlelistcontroller.h"

#include "config/clientoptions.h"
#include "creatures/battlelistgameactionprovider.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamewindow/battlelistentryqmlinformation.h"
#include "input/gameactionruleset.h"
#include "input/genericobjectgameactionprovider.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/battlelistworld.h"

#include <gtest/gtest.h>

#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <memory>

namespace
{

using quelm::gamewindow::TBattleListController;
using quelm::gamewindow::TBattleListEntryQmlInformation;
using quelm::gamewindow::TCheckableMenuEntry;
using quelm::test::TBattleListWorld;

// Click table 1 has two battle list entries. The tests send button 1 with no modifier to get an
// attack, and button 2 to get the context menu.
std::shared_ptr<quelm::input::TGameActionRuleSet> battleListClickRules()
{
    auto pRules = std::make_shared<quelm::input::TGameActionRuleSet>();
    pRules->registerTable(
        1, {{quelm::input::ClickAreaBattleList, 1, 0, {quelm::input::GameActionAttackCreature}},
            {quelm::input::ClickAreaBattleList, 2, 0, {quelm::input::GameActionContextMenu}}});
    return pRules;
}

class BattleListControllerTest : public ::testing::Test
{
protected:
    BattleListControllerTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pOptions = m_Environment.makeClientOptions();
        m_pController = std::make_unique<TBattleListController>(m_pOptions, battleListClickRules(),
                                                                m_pGameWindow, m_Environment.engine());
        m_pItem = m_pController->widgetQuickItem();
        m_pItem->setParentItem(m_pGameWindow);
        m_pItem->setSize(QSizeF(180, 300));
        // The session's own creature actions, without chat, party and inspection.
        m_pController->setSessionParts(m_World.pRenderProvider,
                                       std::make_shared<quelm::creatures::TBattleListGameActionProvider>(
                                           std::make_shared<quelm::input::TGenericObjectGameActionProvider>(
                                               m_World.pCreatures, nullptr, nullptr, nullptr)));
        quelm::gamewindow::TWidgetMenuHost Host;
        // The menu host keeps the menus in fixture members instead of showing them. Tests inspect
        // m_Menu and m_ContextMenu, and call m_CloseContextMenu to close the context menu.
        Host.showMenu = [this](std::vector<TCheckableMenuEntry> Entries) { m_Menu = std::move(Entries); };
        Host.showGameActionMenu =
            [this](const quelm::input::TGameActionList& Entries, int ClickArea, std::function<void()> Closed)
        {
            m_ContextMenu = Entries;
            m_ContextMenuArea = ClickArea;
            m_CloseContextMenu = std::move(Closed);
        };
        m_pController->setMenuHost(Host);
    }

    ~BattleListControllerTest() override
    {
        // The controller is destroyed first, and deferred deletes are then flushed so its document
        // objects are gone before the warnings are checked.
        m_pController.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The rows of the document's model, by creature id.
    std::vector<quint32> modelIds() const
    {
        const auto* pModel =
            qobject_cast<QAbstractItemModel*>(m_pItem->property("battleListObjectsModel").value<QObject*>());
        std::vector<quint32> Ids;
        if (pModel == nullptr)
        {
            return Ids;
        }
        // Each row's data under the modelData role is an object that exposes a creatureID
        // property.
        const int Role = pModel->roleNames().key("modelData");
        for (int Row = 0; Row < pModel->rowCount(); ++Row)
        {
            Ids.push_back(
                pModel->index(Row, 0).data(Role).value<QObject*>()->property("creatureID").toUInt());
        }
        // The document's list shows exactly these rows.
        EXPECT_EQ(m_pItem->findChild<QObject*>(QStringLiteral("creaturesList"))->property("count").toInt(),
                  static_cast<int>(Ids.size()));
        return Ids;
    }

    std::vector<std::shared_ptr<quelm::input::IGameAction>> published(const std::function<void()>& Step)
    {
        // The spy exists only while Step runs, so the returned list holds just the actions that
        // Step published.
        QSignalSpy Spy(m_pController.get(), &TBattleListController::publishGameAction);
        Step();
        std::vector<std::shared_ptr<quelm::input::IGameAction>> Actions;
        for (const QList<QVariant>& Arguments : Spy)
        {
            Actions.push_back(Arguments.first().value<std::shared_ptr<quelm::input::IGameAction>>());
        }
        return Actions;
    }

    void emitFromDocument(const char* pSignal, int CreatureID, int Button = 0, int Modifiers = 0)
    {
        // creatureClicked takes the creature id, the button and the modifiers. The other document
        // signals take only the creature id.
        if (QByteArray(pSignal) == "creatureClicked")
        {
            QMetaObject::invokeMethod(m_pItem, pSignal, Q_ARG(int, CreatureID), Q_ARG(int, Button),
                                      Q_ARG(int, Modifiers));
        }
        else
        {
            QMetaObject::invokeMethod(m_pItem, pSignal, Q_ARG(int, CreatureID));
        }
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TBattleListWorld m_World;
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<TBattleListController> m_pController;
    QQuickItem* m_pItem = nullptr;
    std::vector<TCheckableMenuEntry> m_Menu;
    quelm::input::TGameActionList m_ContextMenu;
    int m_ContextMenuArea = -1;
    std::function<void()> m_CloseContextMenu;
};

TEST_F(BattleListControllerTest, DocumentCarriesEveryNameTheControllerUses)
{
    EXPECT_EQ(m_pItem->property("widgetController").value<QObject*>(), m_pController.get());
    for (const char* pName : {"contextMenuButton", "filtersButton", "filterButtons", "filterButtonPlayers",
                              "filterButtonNPCs", "filterButtonMonsters", "filterButtonNonSkulledPlayers",
                              "filterButtonPartyMembers", "creaturesList", "creaturesListMouseArea"})
    {
        EXPECT_NE(m_pItem->findChild<QObject*>(QString::fromLatin1(pName)), nullptr) << pName;
    }
    for (const char* pSignal : {"currentlyHoveredCreatureChanged(int)", "creatureClicked(int,int,int)",
                                "creatureTargetSelected(int)"})
    {
        // The signatures must match exactly, since indexOfSignal looks up the normalised
        // signature.
        EXPECT_GE(m_pItem->metaObject()->indexOfSignal(pSignal), 0) << pSignal;
    }
    // The filter buttons follow the controller's flags.
    EXPECT_TRUE(m_pItem->findChild<QObject*>(QStringLiteral("filtersButton"))->property("checked").toBool());
    m_pController->onFilterButtonPlayersClicked();
    EXPECT_FALSE(
        m_pItem->findChild<QObject*>(QStringLiteral("filterButtonPlayers"))->property("checked").toBool());
}

TEST_F(BattleListControllerTest, ReusesRowsAndAnnouncesOnlyTheRowsThatCameOrWent)
{
    QSignalSpy ModelChanges(m_pItem, SIGNAL(battleListObjectsModelChanged()));
    const QAbstractItemModel& Rows = m_pController->rowsModel();
    QSignalSpy Inserted(&Rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy Removed(&Rows, &QAbstractItemModel::rowsRemoved);
    auto pRat = m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
    m_World.add(3, TBattleListWorld::Monster, 102, 100, QStringLiteral("wolf"));
    m_pController->triggerUpdate();
    // Two creatures arriving in one update are announced as one rowsInserted.
    EXPECT_EQ(modelIds(), (std::vector<quint32>{2, 3}));
    EXPECT_EQ(Inserted.size(), 1);
    auto* pFirstRow = static_cast<TBattleListEntryQmlInformation*>(m_pController->rowObjects().front());
    QSignalSpy RowChanges(pFirstRow, &TBattleListEntryQmlInformation::valuesChanged);

    m_pController->triggerUpdate();
    // An update with no change in any creature emits no valuesChanged on the row.
    EXPECT_EQ(RowChanges.size(), 0);
    pRat->setHealthPercent(50);
    m_pController->triggerUpdate();
    EXPECT_EQ(RowChanges.size(), 1);
    // Health 50 percent becomes 0.5 on the row, and still no rows are inserted.
    EXPECT_DOUBLE_EQ(pFirstRow->healthProgressbarPercent(), 0.5);
    EXPECT_EQ(Inserted.size(), 1);

    m_World.pCreatures->removeCreature(2);
    m_World.pCreatures->removeCreature(3);
    m_pController->triggerUpdate();
    // The second update finds nothing left to remove, so the two removals produce one rowsRemoved.
    m_pController->triggerUpdate();
    EXPECT_TRUE(modelIds().empty());
    EXPECT_EQ(Removed.size(), 1);
    // The document keeps the one model it was given.
    EXPECT_EQ(ModelChanges.size(), 0);
    // Flushes the deleted row objects before the fixture's destructor checks for warnings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(BattleListControllerTest, RowShowsTheEntrysTextsColoursAndIcons)
{
    auto pRat = m_World.add(2, TBattleListWorld::OtherSummon, 101, 100, QStringLiteral("rat"), 50);
    pRat->setSkull(4);
    pRat->setPartyFlag(2);
    m_World.pCreatures->setHighlightedCreature(2);
    m_pController->triggerUpdate();
    auto* pRow = static_cast<TBattleListEntryQmlInformation*>(m_pController->rowObjects().front());
    // The creature's name is shown with its first letter capitalised.
    EXPECT_EQ(pRow->creatureName(), QStringLiteral("Rat"));
    EXPECT_EQ(pRow->creatureNameColor(), QColor(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(pRow->healthProgressbarColor(), QColor(192, 192, 0));
    EXPECT_EQ(pRow->statusIcons(),
              (QStringList{QStringLiteral("image://creaturestateflags-summon/1"), QString(), QString(),
                           QStringLiteral("image://creaturestateflags-party/1"),
                           QStringLiteral("image://creaturestateflags-playerkiller/3")}));
    // Creature 2 is highlighted, and the row shows one white frame for it.
    EXPECT_EQ(pRow->frameColorsOuterToInner(), QStringList{QStringLiteral("#ffffff")});
}

TEST_F(BattleListControllerTest, ClicksActOnListedCreaturesOnly)
{
    m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
    m_pController->triggerUpdate();
    auto Actions = published([this] { emitFromDocument("creatureClicked", 2, 1, 0); });
    ASSERT_EQ(Actions.size(), 1U);
    EXPECT_EQ(Actions.front()->getType(), quelm::input::GameActionAttackCreature);

    // A creature that left since the last frame, and one never listed, are not acted on.
    m_World.pCreatures->removeCreature(2);
    // No triggerUpdate runs after the removal, so the row is still listed. The click still
    // publishes nothing for a creature that has gone from the world.
    EXPECT_TRUE(published([this] { emitFromDocument("creatureClicked", 2, 1, 0); }).empty());
    EXPECT_TRUE(published([this] { emitFromDocument("creatureClicked", 9, 1, 0); }).empty());
    EXPECT_TRUE(published([this] { emitFromDocument("creatureTargetSelected", 2); }).empty());
}

TEST_F(BattleListControllerTest, HoverPublishesTheHighlightAndLeavingTheListClearsIt)
{
    m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
    m_World.add(3, TBattleListWorld::Monster, 102, 100, QStringLiteral("wolf"));
    m_pController->triggerUpdate();
    const auto selectedCreature = [](const std::vector<std::shared_ptr<quelm::input::IGameAction>>& Actions)
    {
        EXPECT_EQ(Actions.size(), 1U);
        const auto pSelect =
            Actions.empty() ? nullptr
                            : std::dynamic_pointer_cast<quelm::input::TGameActionCreature>(Actions.front());
        EXPECT_NE(pSelect, nullptr);
        EXPECT_EQ(pSelect ? pSelect->getType() : 0, quelm::input::GameActionSelectCreature);
        // 99 is returned when no select action came, an id no creature here has, so the mismatch
        // shows in the failure.
        return pSelect ? pSelect->getCreatureID() : 99U;
    };
    EXPECT_EQ(selectedCreature(published([this] { emitFromDocument("currentlyHoveredCreatureChanged", 2); })),
              2U);
    // Leaving the rows selects no creature, and so does a creature that has gone meanwhile.
    EXPECT_EQ(selectedCreature(published([this] { emitFromDocument("currentlyHoveredCreatureChanged", 0); })),
              0U);
    m_World.pCreatures->removeCreature(3);
    // Creature 3 was removed from the world, so hovering it publishes a selection of 0 rather than
    // 3.
    EXPECT_EQ(selectedCreature(published([this] { emitFromDocument("currentlyHoveredCreatureChanged", 3); })),
              0U);
    m_World.add(3, TBattleListWorld::Monster, 102, 100, QStringLiteral("wolf"));
    m_pController->triggerUpdate();
    std::vector<std::shared_ptr<quelm::input::IGameAction>> Actions;

    // While a creature's menu is open, hovering keeps the menu's creature highlighted.
    emitFromDocument("creatureClicked", 3, 2, 0);
    EXPECT_EQ(m_ContextMenuArea, quelm::input::ClickAreaBattleList);
    ASSERT_FALSE(m_ContextMenu.empty());
    EXPECT_EQ(m_ContextMenu.front()->getType(), quelm::input::GameActionAttackCreature);
    Actions = published([this] { emitFromDocument("currentlyHoveredCreatureChanged", 2); });
    ASSERT_EQ(Actions.size(), 1U);
    EXPECT_EQ(std::static_pointer_cast<quelm::input::TGameActionCreature>(Actions.front())->getCreatureID(),
              3U);
    m_CloseContextMenu();
    // After the menu's close callback runs, hovering selects the hovered creature again.
    Actions = published([this] { emitFromDocument("currentlyHoveredCreatureChanged", 2); });
    ASSERT_EQ(Actions.size(), 1U);
    EXPECT_EQ(std::static_pointer_cast<quelm::input::TGameActionCreature>(Actions.front())->getCreatureID(),
              2U);
}

TEST_F(BattleListControllerTest, ConfigureMenuSortsTheWidgetsCopyAndClosingSavesIt)
{
    m_World.add(2, TBattleListWorld::Monster, 101, 100, QStringLiteral("zebra"));
    m_World.add(3, TBattleListWorld::Monster, 102, 100, QStringLiteral("Ant"));
    m_pController->triggerUpdate();
    // Before any sort is chosen, the rows keep the order in which the creatures were added.
    EXPECT_EQ(modelIds(), (std::vector<quint32>{2, 3}));
    m_pController->onShowConfigurationMenu();
    // The menu has 8 entries, and the first one starts checked. Entry 6 orders the rows by name,
    // which puts Ant (id 3) before zebra (id 2).
    ASSERT_EQ(m_Menu.size(), 8U);
    EXPECT_TRUE(m_Menu[0].checked);
    m_Menu[6].triggered(true);
    EXPECT_EQ(modelIds(), (std::vector<quint32>{3, 2}));
    m_pController->onFilterButtonMonstersClicked();
    m_pController->triggerUpdate();
    // With the monster filter turned off, neither monster is listed.
    EXPECT_TRUE(modelIds().empty());
    // Nothing reaches the client options before the widget saves.
    EXPECT_TRUE(m_pOptions->battleListWidgetOptions().showMonsters);
    m_pController->saveWidgetOptions();
    // Saving writes the widget's filter flags and sort order to the client options. The sort order
    // becomes name ascending followed by age ascending.
    EXPECT_FALSE(m_pOptions->battleListWidgetOptions().showMonsters);
    EXPECT_EQ(
        m_pOptions->battleListWidgetOptions().battleListSortOrder,
        (std::vector<quelm::config::EBattleListSortKey>{quelm::config::EBattleListSortKey::ByNameAscending,
                                                        quelm::config::EBattleListSortKey::ByAgeAscending}));
}

TEST_F(BattleListControllerTest, TutorialMarkersFollowTheirCreatureUntilAllAreRemoved)
{
    auto marker = [](quint32 CreatureID)
    {
        return std::make_shared<quelm::input::TGameActionAddGUITutorialMarker>(
            std::make_shared<quelm::input::TLocationBattleListGameActionContext>(),
            std::make_shared<quelm::input::TObjectCreatureGameActionContext>(CreatureID));
    };
    // The marker is handled before creature 3 exists. The row created for it later still picks up
    // the marker's ID.
    const auto pMarker = marker(3);
    m_pController->handleGameAction(pMarker);
    m_World.add(3, TBattleListWorld::Monster, 101, 100, QStringLiteral("rat"));
    m_pController->triggerUpdate();
    auto* pRow = static_cast<TBattleListEntryQmlInformation*>(m_pController->rowObjects().front());
    EXPECT_EQ(pRow->tutorialMarkerID(), pMarker->getMarkerID());
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionRemoveAllTutorialMarkers>());
    // Removing all markers clears the ID on the same row object, with no further update needed.
    EXPECT_EQ(pRow->tutorialMarkerID(), 0);
}

} // namespace
