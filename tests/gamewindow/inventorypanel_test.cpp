// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// The inventory and status panel on its real document in a replayed game: the state row, soul and
// capacity, the combat settings and their tactics, and the equipment slots.
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "container/containerprotocolmessagehandler.h"
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/sidebarpanelsmanager.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/imagestripurls.h"
#include "session/sessiondumpgamesession.h"
#include "support/servermessagescenarios.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

// One expected state row: the state numbers in the order the server sends them, the player-killer
// and guild-war flag values, the hunger bit, and the tooltip ids expected in the order the icons
// come out.
struct TStateRowCase
{
    const char* name;
    std::vector<std::int32_t> states;
    // A value of 0 adds no flag icon in the cases below; 4 shows as the strip's cell 3.
    std::uint8_t playerKiller;
    std::uint8_t guildWar;
    bool hungry;
    // An unknown state still yields an icon, so it keeps its place here with no tooltip id.
    std::vector<QString> tooltipIds;
};

class InventoryStateRow : public ::testing::TestWithParam<TStateRowCase>
{
};

// The whole vector is compared, so each case fixes both the number of icons and their order, not
// only which ids appear.
TEST_P(InventoryStateRow, ListsTheStatesFlagsAndHunger)
{
    std::vector<QString> ids;
    for (const TPlayerStateIcon& Icon :
         playerStateIcons(GetParam().states, GetParam().playerKiller, GetParam().guildWar, GetParam().hungry))
    {
        ids.push_back(Icon.tooltipId);
    }
    EXPECT_EQ(ids, GetParam().tooltipIds);
}

// The cases pin these rules: state 13 replaces state 7 rather than showing beside it, so {7, 13}
// gives only the block; icons keep the server's order, so {6, 0} gives hasted before poisoned; and
// the killer flag, the guild-war flag and hunger follow the states in that order. The name
// generator reuses each case's name, which gtest requires to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, InventoryStateRow,
    ::testing::Values(
        TStateRowCase{
            "FightingBesideTheBlockShowsOnlyTheBlock", {7, 13}, 0, 0, false, {"playerstatus_pzblock"}},
        TStateRowCase{"FightingAlone", {7}, 0, 0, false, {"playerstatus_fighting"}},
        TStateRowCase{
            "InTheServersOrder", {6, 0}, 0, 0, false, {"playerstatus_hasted", "playerstatus_poisoned"}},
        TStateRowCase{"AnUnknownStateHasNoTooltip", {40}, 0, 0, false, {""}},
        TStateRowCase{"FlagsAndHungerLast",
                      {1},
                      4,
                      2,
                      true,
                      {"playerstatus_burning", "playerstatus_pkflag_playerkiller", "playerstatus_guildwar",
                       "playerstatus_hungry"}}),
    [](const ::testing::TestParamInfo<TStateRowCase>& Info) { return std::string(Info.param.name); });

// The provider's cell index is the flag value minus one: flag 4 maps to cell 3, because its cells
// are counted from zero while the flags tested here start above zero.
TEST(InventoryStateRowImages, APlayerKillerFlagShowsItsCellCountedFromZero)
{
    const auto Icons = playerStateIcons({}, 4, 0, false);
    ASSERT_EQ(Icons.size(), 1u);
    EXPECT_EQ(Icons[0].imageSource, QStringLiteral("image://playerstate-playerkiller-flags/3"));
}

// Only slot ids 1 to 11 name a picture; 0, 12 and negative ids return an empty string instead of a
// path.
TEST(InventorySlotPictures, NameTheSlotOrNothing)
{
    EXPECT_EQ(inventorySlotBackgroundImage(1), QStringLiteral("/images/inventory-head.png"));
    EXPECT_EQ(inventorySlotBackgroundImage(11), QStringLiteral("/images/inventory-store-inbox.png"));
    EXPECT_TRUE(inventorySlotBackgroundImage(0).isEmpty());
    EXPECT_TRUE(inventorySlotBackgroundImage(12).isEmpty());
    EXPECT_TRUE(inventorySlotBackgroundImage(-1).isEmpty());
}

class InventoryPanelTest : public ::testing::Test
{
protected:
    InventoryPanelTest()
    {
        EXPECT_TRUE(m_Environment.showWindow(400, 400));
        ::quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_pOptions = m_Environment.makeClientOptions();
        m_pDragAndDrop =
            std::make_unique<TDragAndDropController>(m_Environment.window()->contentItem(), nullptr);
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), m_pDragAndDrop.get());
        m_pDragAndDrop->setGameSession(m_Replay.session());
        m_pPanel = std::make_unique<TPlayerInventoryAndStatusController>(m_pOptions);
        m_pItem = qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/inventory.qml")),
                                               m_Environment.engine(), m_Environment.window()->contentItem(),
                                               nullptr);
        m_pPanel->setPanelQuickItem(m_pItem);
        QObject::connect(
            m_pPanel.get(), &TPlayerInventoryAndStatusController::publishGameAction, m_pPanel.get(),
            [this](std::shared_ptr<input::IGameAction> pAction) { m_Published.push_back(pAction); });
        m_pPanel->setGameSession(m_Replay.session());
    }
    // Detaches the session before destroying the controller, then runs deferred deletions so
    // objects scheduled with `deleteLater` go while the engine and replay still exist.
    ~InventoryPanelTest() override
    {
        m_pPanel->setGameSession(nullptr);
        m_pPanel.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tests edit this data and emit `playerDataChanged` themselves to drive the panel.
    game::TPlayerData& playerData() { return *m_Replay.session()->getPlayerData(); }
    // Counts only the set-tactics actions, so stop or move actions published in the same test
    // don't affect the total.
    int tacticsPublished() const
    {
        return static_cast<int>(std::count_if(m_Published.begin(), m_Published.end(),
                                              [](const auto& pAction)
                                              { return pAction->getType() == input::GameActionSetTactics; }));
    }
    // Fails the test on any QML warning the environment gathered, one warning per line in the
    // message.
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Declared first, so it is destroyed last, and the window and engine outlive every controller
    // and item below.
    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::unique_ptr<TDragAndDropController> m_pDragAndDrop;
    std::unique_ptr<TPlayerInventoryAndStatusController> m_pPanel;
    // Null when the document could not be created; the first test asserts it.
    QQuickItem* m_pItem = nullptr;
    // Every action the panel published, in order; tests clear it before the step they measure.
    std::vector<std::shared_ptr<input::IGameAction>> m_Published;
};

// The slot list is indexed by slot id: entry 4 carries slotID 4 and the torso picture. Invoking
// `stopClicked` on the document must reach the controller as exactly one stop action.
TEST_F(InventoryPanelTest, TheDocumentGetsTwelveSlotsAndItsSignalsReachTheController)
{
    ASSERT_NE(m_pItem, nullptr);
    EXPECT_EQ(m_pItem->property("panelController").value<QObject*>(), m_pPanel.get());
    const auto Slots = test::documentObjectList(m_pItem, "inventoryContainerSlotsModel");
    ASSERT_EQ(Slots.size(), 12);
    EXPECT_EQ(Slots[4]->property("backgroundImage").toString(),
              QStringLiteral("/images/inventory-torso.png"));
    EXPECT_EQ(Slots[4]->property("slotID").toInt(), 4);
    for (const char* pSignal :
         {"slotClicked(int,int,int)", "slotEntered(int)", "slotExited(int)", "slotStartDrag(int)",
          "slotDragDropped(int)", "slotTargetSelected(int)", "stopClicked()"})
    {
        EXPECT_GE(m_pItem->metaObject()->indexOfSignal(pSignal), 0) << pSignal;
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pItem, "stopClicked"));
    ASSERT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_Published[0]->getType(), input::GameActionStopWalkingAndAttacking);
    expectNoWarnings();
}

// Shown capacity is free capacity divided by 100 and truncated, with negatives clamped to 0: 199
// gives 1, 99 gives 0, -500 gives 0, and 123456 gives 1234. Events are processed after each change
// so any queued update has reached the document before it is read.
TEST_F(InventoryPanelTest, SoulCapacityAndStatesFollowThePlayerData)
{
    struct TCase
    {
        qint32 freeCapacity;
        int shown;
    };
    for (const TCase Case : {TCase{199, 1}, TCase{99, 0}, TCase{-500, 0}, TCase{123456, 1234}})
    {
        playerData().setFreeCapacity(Case.freeCapacity);
        emit playerData().playerDataChanged();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_pPanel->capacity(), Case.shown) << Case.freeCapacity;
        EXPECT_EQ(m_pItem->property("capacityValue").toInt(), Case.shown);
    }
    playerData().setSoulPoints(42);
    playerData().setPlayerStates({7, 13});
    emit playerData().playerDataChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pItem->property("soulpointsValue").toInt(), 42);
    const auto States = m_pPanel->playerStates();
    ASSERT_FALSE(States.isEmpty());
    // With {7, 13}, state 13 comes first because it replaces fighting.
    EXPECT_EQ(States[0]->property("imageSource").toString(), ::quelm::shared::playerStateImageUrl(13));
    expectNoWarnings();
}

// The panel starts balanced. Asking for balanced again emits `combatModeChanged` once but
// publishes nothing. Defensive publishes tactics with mode 3 and stores 3 in the player options.
// The second red-fist request leaves the count at 2, so a repeated mode sends nothing.
TEST_F(InventoryPanelTest, ChoosingTheSameCombatModeAnnouncesItButSendsNoTactics)
{
    m_Published.clear();
    ASSERT_TRUE(m_pPanel->combatBalanced());
    QSignalSpy Changed(m_pPanel.get(), &TPlayerInventoryAndStatusController::combatModeChanged);
    m_pPanel->onCombatModeBalancedRequested();
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(tacticsPublished(), 0);

    m_pPanel->onCombatModeDefensiveRequested();
    ASSERT_EQ(tacticsPublished(), 1);
    const auto pTactics = std::dynamic_pointer_cast<input::TGameActionSetTactics>(m_Published.back());
    ASSERT_NE(pTactics, nullptr);
    EXPECT_EQ(pTactics->getTactics().combatMode, 3);
    EXPECT_EQ(m_pOptions->playerOptions().combatMode, 3);

    m_pPanel->onPvPModeRedFistRequested();
    m_pPanel->onPvPModeRedFistRequested();
    EXPECT_EQ(tacticsPublished(), 2);
    EXPECT_TRUE(m_pPanel->pvpModeRedFist());
}

// The document's state drives both the controller's flag and the saved option; any state other
// than "MINIMIZED" clears the option.
TEST_F(InventoryPanelTest, MinimizingTheDocumentIsKeptInThePlayerOptions)
{
    m_pItem->setProperty("state", QStringLiteral("MINIMIZED"));
    EXPECT_TRUE(m_pPanel->inventoryMinimized());
    EXPECT_TRUE(m_pOptions->playerOptions().minimizeInventory);
    m_pItem->setProperty("state", QString());
    EXPECT_FALSE(m_pOptions->playerOptions().minimizeInventory);
    expectNoWarnings();
}

// Slot 3 gets a chest through the protocol handler, so only that slot gains sprite info and the
// empty head slot stays invalid. A store-inbox click publishes nothing in this replay.
TEST_F(InventoryPanelTest, AnEquippedObjectShowsInItsSlotAndTheStoreInboxNeedsItsAction)
{
    m_Replay.session()->getContainerProtocolMessageHandler()->handleSetInventoryMessage(
        test::makeSetInventory(3, test::makeObject(assetgenerator::object::Chest))
            .GetExtension(protobuf::protocol::GameserverMessageSetInventory::extension));
    QCoreApplication::processEvents();
    const auto Slots = test::documentObjectList(m_pItem, "inventoryContainerSlotsModel");
    EXPECT_TRUE(Slots[3]->property("appearanceInstanceSpriteInfo").isValid());
    EXPECT_FALSE(Slots[1]->property("appearanceInstanceSpriteInfo").isValid());

    m_Published.clear();
    m_pPanel->onStoreInboxButtonClicked();
    EXPECT_TRUE(m_Published.empty());
    expectNoWarnings();
}

// The drag starts from slot 9, which holds a ring. Drops and clicks on -1, 12 and 200 fall outside
// slots 0 to 11 and must publish nothing rather than index the slot list.
TEST_F(InventoryPanelTest, SlotIdsFromTheDocumentAreCheckedBeforeUse)
{
    m_Replay.session()->getContainerProtocolMessageHandler()->handleSetInventoryMessage(
        test::makeSetInventory(9, test::makeObject(assetgenerator::object::Ring))
            .GetExtension(protobuf::protocol::GameserverMessageSetInventory::extension));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pItem, "slotStartDrag", Q_ARG(int, 9)));
    for (const int Slot : {-1, 12, 200})
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(m_pItem, "slotDragDropped", Q_ARG(int, Slot)));
        ASSERT_TRUE(QMetaObject::invokeMethod(m_pItem, "slotClicked", Q_ARG(int, Slot), Q_ARG(int, 1),
                                              Q_ARG(int, 0)));
    }
    EXPECT_TRUE(m_Published.empty());
    // The minimized panel drops onto slot 0, which the server places itself.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_pItem, "slotDragDropped", Q_ARG(int, 0)));
    ASSERT_EQ(m_Published.size(), 1u);
}

} // namespace
} // namespace quelm::gamewindow
