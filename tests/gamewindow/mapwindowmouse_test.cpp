// The mouse on the map window of a running game: a recorded session puts the player into a small
// generated world, the real pane receives the mouse and the controller publishes what the click
// rules of the chosen control scheme pick among the actions the world map offers.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "session/sessionservices.h"

#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamewindow/battlelistcontroller.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/imousecursorregions.h"
#include "gamewindow/imoveobjectdraganddrop.h"
#include "gamewindow/mapwindowcontroller.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/messagedialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "renderer/worldmapcamera.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "support/recordingbuilder.h"
#include "support/recordinggameactionhandler.h"
#include "support/servermessagescenarios.h"
#include "worldmap/worldmaprenderprovider.h"

#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace quelm::test
{
namespace
{

namespace object = assetgenerator::object;
using gamewindow::TMapWindowController;
using input::IGameAction;
using testsupport::TRecordingGameActionHandler;
using worldmap::TWorldMapCoordinate;

// The one name under which the recording is both stored and opened.
const QString RecordingName = QStringLiteral("mouse.dmp");
// The same id goes into the recording and into the assertions on hovered creatures, target picks
// and battle list rows.
constexpr std::uint32_t MonsterId = 0x40000001;

// Player at (100, 100, 7) on a meadow; east of them a chest, west a monster, south a stack of
// five coins and a letter.
const TWorldMapCoordinate PlayerField(100, 100, 7);
// FreeField is two fields from the player along y and holds nothing but ground.
const TWorldMapCoordinate FreeField(100, 98, 7);
// The chest lies two fields from the player along x.
const TWorldMapCoordinate ChestField(102, 100, 7);
// The monster stands two fields from the player along x, on the other side from the chest.
const TWorldMapCoordinate MonsterField(98, 100, 7);
// The coin stack has an amount of 5, which the drag test expects as the move amount.
const TWorldMapCoordinate CoinsField(100, 102, 7);
// The letter is the field the lens help test hovers.
const TWorldMapCoordinate LetterField(102, 102, 7);

// The world is built in memory and encoded as a session recording, which the fixture feeds to a
// session-dump game session.
QByteArray mouseWorldRecording()
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    TTestWorldMap world;
    // The fields the tests use all lie between 98 and 102 in x and y, near the corner (91, 94)
    // that the ground fill starts from.
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    world.addObject({102, 100, 7}, object::Chest);
    // A cumulative object carries an amount, here 5 coins on one field.
    world.addCumulativeObject({100, 102, 7}, object::Coins, 5);
    world.addObject({102, 102, 7}, object::Letter);
    TTestCreature monster;
    monster.id = MonsterId;
    monster.name = "Test Beast";
    monster.type = 1;
    monster.position = {98, 100, 7};
    world.addCreature(monster);
    // The builder takes its object kinds from TSessionServices, the same type the fixture makes
    // its session's services from.
    TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    // Each enter-game message goes into the first packet, at 0.
    builder.packet(0);
    for (const auto& message : makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    // The recording runs on, so that the replay stays in the world while the test clicks.
    builder.packet(600000).server(makeAmbientLight(250, 215));
    return builder.build();
}

// The "x,y,z" text used inside the walk descriptions, for example "100,98,7" for FreeField.
std::string fieldText(const TWorldMapCoordinate& Field)
{
    return std::to_string(Field.x) + "," + std::to_string(Field.y) + "," + std::to_string(Field.z);
}

// A short readable form: the type code, the walk target and what a smart click wraps.
std::string describe(const std::shared_ptr<IGameAction>& pAction)
{
    // A null action prints as "nothing", the same word the cases use when no action is published.
    if (!pAction)
    {
        return "nothing";
    }
    if (const auto* pSmart = dynamic_cast<const input::TGameActionSmartClick*>(pAction.get()))
    {
        // The smart-click case recurses, so a smart click that wraps a walk prints as
        // "smart(walk(100,98,7))".
        return "smart(" + describe(pSmart->getWrappedGameAction()) + ")";
    }
    if (const auto* pWalk = dynamic_cast<const input::TGameActionPlayerMovementIntent*>(pAction.get()))
    {
        const auto* pTarget =
            dynamic_cast<const input::TMovementIntentTargetCoordinate*>(pWalk->getIntent().get());
        // A walk whose intent is not a target coordinate prints as "walk(?)".
        return "walk(" + (pTarget ? fieldText(pTarget->getTarget()) : std::string("?")) + ")";
    }
    // Every other action prints as its decimal type code, which the cases compare as text.
    return std::to_string(pAction->getType());
}

// The first argument of each emission is collected, in the order the spy recorded them.
std::vector<std::shared_ptr<IGameAction>> published(const QSignalSpy& Spy)
{
    std::vector<std::shared_ptr<IGameAction>> actions;
    for (const QList<QVariant>& arguments : Spy)
    {
        actions.push_back(arguments.at(0).value<std::shared_ptr<IGameAction>>());
    }
    return actions;
}

// This stands in for the drag owner: it keeps the move action handed over at drag start, counts
// the starts, and reports the modifiers the test sets.
class TRecordingDragAndDrop : public gamewindow::IMoveObjectDragAndDrop
{
public:
    void startDrag(std::shared_ptr<input::TGameActionMoveObject> pMoveAction) override
    {
        m_pPending = std::move(pMoveAction);
        ++m_Started;
    }
    std::shared_ptr<input::TGameActionMoveObject> takePendingAction() override
    {
        // Moving out leaves the member null, so the drop that takes the action empties it, and a
        // second drop finds nothing.
        return std::move(m_pPending);
    }
    Qt::KeyboardModifiers keyboardModifiers() const override { return m_Modifiers; }

    std::shared_ptr<input::TGameActionMoveObject> m_pPending;
    Qt::KeyboardModifiers m_Modifiers = Qt::NoModifier;
    int m_Started = 0;
};

// This stands in for the cursor owner: it records the region the mouse is in and the shape set for
// each region.
class TRecordingCursor : public gamewindow::IMouseCursorRegions
{
public:
    void enterRegion(int Region) override { m_Region = Region; }
    void exitRegion(int Region) override
    {
        // An exit only clears the region it names, so leaving the map after entering a container
        // keeps the container as the current region.
        if (m_Region == Region)
        {
            m_Region = 0;
        }
    }
    int currentRegion() const override { return m_Region; }
    void setCursorShapeForRegion(int Region, int Shape) override { m_Shapes[Region] = Shape; }
    int cursorShapeForGameAction(const std::shared_ptr<IGameAction>& pGameAction) const override
    {
        // A shape is derived from the action type as 100 + type, so a test can tell which action
        // picked the cursor.
        return 100 + pGameAction->getType();
    }

    int m_Region = 0;
    std::map<int, int> m_Shapes;
};

// A live session, the real pane and its controller, all sharing one option set and one rule set.
class MapWindowMouseTest : public ::testing::Test
{
protected:
    MapWindowMouseTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pRuleSet(std::make_shared<input::TGameActionRuleSet>()),
          m_pDialogStack(std::make_shared<gamewindow::TDialogStackController>(
              std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)))
    {
        // The dialog stack is set as shared state before anything is built, and cleared again last
        // in the destructor; the dialog test relies on it to report an open dialog.
        gamewindow::TDialogControllerBase::setDialogStack(m_pDialogStack);
        // Every built-in click rule table is registered here, so that each test can later pick one
        // with useScheme.
        input::registerBuiltInClickRuleTables(*m_pRuleSet);
        config::TGraphicsOptions graphics = m_pOptions->graphicsOptions();
        graphics.lightEffects = false;
        m_pOptions->setGraphicsOptions(graphics);
        // The map window is 528 high inside a 1000 by 600 window, with the pane given the full
        // width of 1000.
        m_pOptions->setMapWindowHeight(528);
        m_Environment.window()->resize(1000, 600);
        // The real MapWindowPane document is used, so mouse events pass through its QML items
        // before they reach the controller.
        m_pPane = qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/MapWindowPane.qml")),
                                               m_Environment.engine(), m_Environment.dialogParent(), nullptr);
        m_pPane->setWidth(1000);
        m_pController =
            std::make_unique<TMapWindowController>(m_Environment.engine(), m_pPane, m_pOptions, m_pRuleSet);
        // The inner item named mapWindow is the one whose coordinates viewPointOf returns;
        // windowPointOf maps them from it to the scene.
        m_pMapWindow = m_pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"));

        // The recording bytes are stored under RecordingName, which the meta info names below, so
        // the session-dump session reads this generated world.
        m_Services.fileSystem->setTutorialResource(RecordingName, mouseWorldRecording());
        auto metaInfo = std::make_shared<game::TSessiondumpGameSessionMetaInfo>();
        metaInfo->fileName = RecordingName;
        m_pSession = m_Services.make<game::TSessiondumpGameSession>();
        m_pSession->initialize(metaInfo);
        m_pSession->start();
        // The enter-game messages are processed before the controller gets the session, so the
        // player and the world already exist when it attaches.
        m_pSession->processPendingMessages();
        m_pController->setGameSession(m_pSession);
        m_Environment.window()->show();
        // Synthetic mouse events only reach the items once the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_Environment.window()));
        // One frame is prepared so the map has state before the first click or hover.
        nextFrame();
    }

    ~MapWindowMouseTest() override
    {
        // The controller lets go of the session first, then the controller goes, and only then the
        // pane it was built with is deleted.
        m_pController->setGameSession(nullptr);
        m_pController.reset();
        delete m_pPane;
        gamewindow::TDialogControllerBase::setDialogStack(nullptr);
    }

    // Each frame advances the session by 1000 microseconds and then lets the controller update;
    // the tests show this update sets or clears the highlights, publishes the hovered creature and
    // drives lens help.
    void nextFrame()
    {
        m_pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
        m_pController->updateBeforeRendering();
    }

    // This switches the active table in the rule set that the controller shares, so it takes
    // effect on the next click.
    void useScheme(input::EControlScheme Scheme) { m_pRuleSet->activateTable(Scheme); }

    // The middle of the field in the map window's coordinates.
    QPoint viewPointOf(const TWorldMapCoordinate& Field) const
    {
        // Worked example: PlayerField (100, 100, 7) gives the map pixel (32 * 107 + 16, 32 * 107 +
        // 16) = (3440, 3440), and FreeField (100, 98, 7) gives (3440, 3376). The camera then maps
        // that pixel into the map window.
        const QPointF mapPixel(32 * (Field.x + Field.z) + 16, 32 * (Field.y + Field.z) + 16);
        return m_pSession->getWorldMapCamera()->mapToView(mapPixel).toPoint();
    }
    QPoint windowPointOf(const TWorldMapCoordinate& Field) const
    {
        // QTest takes window coordinates, so the point in the map window is mapped to the scene.
        return m_pMapWindow->mapToScene(viewPointOf(Field)).toPoint();
    }

    void clickWithMouse(const TWorldMapCoordinate& Field, Qt::MouseButton Button,
                        Qt::KeyboardModifiers Modifiers)
    {
        // A press and a release at the field's middle, sent to the whole window, so the pane's own
        // item hierarchy decides who gets them.
        QTest::mouseClick(m_Environment.window(), Button, Modifiers, windowPointOf(Field));
    }

    // The mouse is put over the field as the window system would report it.
    void hover(const TWorldMapCoordinate& Field)
    {
        const QPoint windowPoint = windowPointOf(Field);
        // The global cursor is moved too, so any code that reads QCursor::pos sees the same place
        // as the synthetic move.
        QCursor::setPos(m_Environment.window()->mapToGlobal(windowPoint));
        QTest::mouseMove(m_Environment.window(), windowPoint);
    }

    TQmlDocumentEnvironment m_Environment;
    TSessionServices m_Services;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TGameActionRuleSet> m_pRuleSet;
    std::shared_ptr<gamewindow::TDialogStackController> m_pDialogStack;
    QQuickItem* m_pPane = nullptr;
    QQuickItem* m_pMapWindow = nullptr;
    std::unique_ptr<TMapWindowController> m_pController;
    std::shared_ptr<game::TSessiondumpGameSession> m_pSession;
};

TEST_F(MapWindowMouseTest, AClickPublishesWhatTheControlSchemeChoosesAmongTheOfferedActions)
{
    // The expected text for the walk to FreeField, reused by two cases.
    const std::string walkToFree = "walk(" + fieldText(FreeField) + ")";
    struct TCase
    {
        const char* name;
        input::EControlScheme scheme;
        TWorldMapCoordinate field;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::string expected;
    };
    // Each case names its scheme, field, button and modifiers, and what describe should print for
    // the one published action, or "nothing".
    const TCase cases[] = {
        {"smart click on a free field walks", input::ControlSchemeLeftSmartClick, FreeField, Qt::LeftButton,
         Qt::NoModifier, "smart(" + walkToFree + ")"},
        {"smart click on the chest opens it", input::ControlSchemeLeftSmartClick, ChestField, Qt::LeftButton,
         Qt::NoModifier, "smart(24)"},
        {"smart click on the monster attacks", input::ControlSchemeLeftSmartClick, MonsterField,
         Qt::LeftButton, Qt::NoModifier, "smart(26)"},
        {"shift looks", input::ControlSchemeLeftSmartClick, ChestField, Qt::LeftButton, Qt::ShiftModifier,
         "9"},
        {"control walks even onto the chest", input::ControlSchemeLeftSmartClick, ChestField, Qt::LeftButton,
         Qt::ControlModifier, "walk(" + fieldText(ChestField) + ")"},
        {"shift and control together match no rule", input::ControlSchemeLeftSmartClick, ChestField,
         Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, "nothing"},
        {"classic: a left click walks", input::ControlSchemeClassic, FreeField, Qt::LeftButton,
         Qt::NoModifier, walkToFree},
        {"classic: a right click uses", input::ControlSchemeClassic, ChestField, Qt::RightButton,
         Qt::NoModifier, "24"},
        {"classic: a right click attacks", input::ControlSchemeClassic, MonsterField, Qt::RightButton,
         Qt::NoModifier, "26"},
        {"classic: alt attacks", input::ControlSchemeClassic, MonsterField, Qt::LeftButton, Qt::AltModifier,
         "26"},
        {"classic: alt on a field without a creature does nothing", input::ControlSchemeClassic, FreeField,
         Qt::LeftButton, Qt::AltModifier, "nothing"},
        {"legacy: control uses", input::ControlSchemeLegacy, ChestField, Qt::LeftButton, Qt::ControlModifier,
         "24"},
        {"legacy: shift looks, at the field before the creature", input::ControlSchemeLegacy, MonsterField,
         Qt::LeftButton, Qt::ShiftModifier, "9"},
    };
    // Each case gets its own spy, so no publication carries over from the previous click.
    for (const TCase& c : cases)
    {
        useScheme(c.scheme);
        QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
        clickWithMouse(c.field, c.button, c.modifiers);
        const auto actions = published(spy);
        // "nothing" means no publication at all, and every other case expects exactly one.
        EXPECT_EQ(actions.size(), c.expected == "nothing" ? 0u : 1u) << c.name;
        EXPECT_EQ(actions.empty() ? std::string("nothing") : describe(actions.front()), c.expected) << c.name;
    }
    // The QML pane must not have logged any warning while handling these clicks.
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(MapWindowMouseTest, AContextMenuClickHandsTheOrderedEntriesOnAndPublishesNothing)
{
    useScheme(input::ControlSchemeLeftSmartClick);
    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
    // Without a context menu the click goes nowhere.
    clickWithMouse(ChestField, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(spy.count(), 0);

    std::vector<std::vector<std::int32_t>> menus;
    std::vector<int> areas;
    // The handler records the type of each entry in order, and the area it was asked to show the
    // menu in.
    m_pController->setShowContextMenu(
        [&](const input::TGameActionList& Entries, int Area)
        {
            std::vector<std::int32_t> types;
            for (const auto& pEntry : Entries)
            {
                types.push_back(pEntry->getType());
            }
            menus.push_back(types);
            areas.push_back(Area);
        });
    clickWithMouse(ChestField, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(menus.size(), 1u);
    // A click on the map asks for area 0.
    EXPECT_EQ(areas.front(), 0);
    ASSERT_FALSE(menus.front().empty());
    // Look comes first; separators stand only between entries.
    EXPECT_EQ(menus.front().front(), input::GameActionLook);
    EXPECT_NE(menus.front().back(), input::GameActionContextMenuSeparator);
    // No two neighbouring entries may both have type 1.
    for (std::size_t i = 1; i < menus.front().size(); ++i)
    {
        EXPECT_FALSE(menus.front()[i] == 1 && menus.front()[i - 1] == 1);
    }
}

TEST_F(MapWindowMouseTest, NothingHappensUnderTheMouseWhileADialogIsOpen)
{
    useScheme(input::ControlSchemeClassic);
    // A message dialog registers with the shared dialog stack, which makes isAnyDialogOpen true.
    gamewindow::TMessageDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    dialog.showMessage(QStringLiteral("Alpha"), QStringLiteral("Beta"), gamewindow::okButton());
    ASSERT_TRUE(gamewindow::TDialogControllerBase::isAnyDialogOpen());

    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
    // A click, a hover, an explicit enter and a frame, and none of them publishes anything, not
    // even a hovered creature.
    clickWithMouse(FreeField, Qt::LeftButton, Qt::NoModifier);
    hover(MonsterField);
    m_pController->onMapWindowEntered();
    nextFrame();
    EXPECT_EQ(spy.count(), 0);
    const auto pRenderProvider = m_pSession->getWorldMapRenderProvider();
    // An empty highlight reads as coordinate (0, 0, 0) with no instance.
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), TWorldMapCoordinate(0, 0, 0));
    EXPECT_EQ(pRenderProvider->highlightedInstance(), nullptr);
}

TEST_F(MapWindowMouseTest, TheHoveredFieldAndObjectAreHighlightedUntilTheMouseLeaves)
{
    useScheme(input::ControlSchemeLeftSmartClick);
    auto pCursor = std::make_shared<TRecordingCursor>();
    // With a cursor owner set, the controller reports the mouse to it as entering and leaving
    // regions.
    m_pController->setMouseCursorRegions(pCursor);
    const auto pRenderProvider = m_pSession->getWorldMapRenderProvider();
    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);

    hover(ChestField);
    // The hover alone moves the region; no frame is needed for it.
    ASSERT_EQ(pCursor->m_Region, TMapWindowController::MapWindowRegion) << "the pane reports the mouse";
    nextFrame();
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), ChestField);
    EXPECT_NE(pRenderProvider->highlightedInstance(), nullptr);
    // The cursor shape for region 1 is 100 + the smart-click type, going by the recording cursor's
    // rule.
    EXPECT_EQ(pCursor->m_Shapes[1], 100 + input::GameActionSmartClick);

    // The hovered creature is published each frame; none (id 0) where there is no creature.
    const auto hoveredCreature = [&]() -> std::int64_t
    {
        // This returns -1 unless exactly one select-creature action was published, and clears the
        // spy for the next check.
        const auto actions = published(spy);
        spy.clear();
        if (actions.size() != 1 || actions.front()->getType() != input::GameActionSelectCreature)
        {
            return -1;
        }
        return std::dynamic_pointer_cast<input::TGameActionCreature>(actions.front())->getCreatureID();
    };
    // The chest field has no creature, so creature id 0 is published.
    EXPECT_EQ(hoveredCreature(), 0);
    hover(MonsterField);
    nextFrame();
    EXPECT_EQ(hoveredCreature(), MonsterId);
    EXPECT_EQ(pCursor->m_Shapes[1], 100 + input::GameActionSmartClick);

    // Turning the highlight option off takes the marks away and publishes no creature.
    m_pOptions->generalOptions()->setHighlightMouseTarget(false);
    spy.clear();
    nextFrame();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(pRenderProvider->highlightedInstance(), nullptr);
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), TWorldMapCoordinate(0, 0, 0));
    m_pOptions->generalOptions()->setHighlightMouseTarget(true);
    // The option is turned back on before the leave check, so the marks are set again before the
    // mouse leaves.
    nextFrame();

    // Leaving clears both marks at once, without waiting for a frame.
    QTest::mouseMove(m_Environment.window(), QPoint(2, 2));
    EXPECT_EQ(pCursor->m_Region, 0);
    EXPECT_EQ(pRenderProvider->highlightedInstance(), nullptr);
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), TWorldMapCoordinate(0, 0, 0));
    nextFrame();
    // A later frame does not bring the mark back.
    EXPECT_EQ(pRenderProvider->highlightedInstance(), nullptr);
}

// A drag or the target crosshair holds the mouse while it leaves the map, so the map never hears
// it leave; the pointer ends over a container. The frame then takes the map's own marks away, once,
// and leaves the marks the battle list puts on its hovered creature.
TEST_F(MapWindowMouseTest, MarksUnderTheMouseGoWhenTheMouseIsElsewhereWithoutHavingLeft)
{
    useScheme(input::ControlSchemeLeftSmartClick);
    auto pCursor = std::make_shared<TRecordingCursor>();
    m_pController->setMouseCursorRegions(pCursor);
    const auto pRenderProvider = m_pSession->getWorldMapRenderProvider();
    hover(ChestField);
    nextFrame();
    ASSERT_EQ(pRenderProvider->highlightCoordinate(), ChestField);
    // The chest's mark is kept so it can be set again by hand further down.
    const auto* pChestMark = pRenderProvider->highlightedInstance();
    ASSERT_NE(pChestMark, nullptr);

    constexpr int ContainerRegion = 3;
    // Only a new region is entered; the map never hears an exit, just as in a drag.
    pCursor->enterRegion(ContainerRegion);
    nextFrame();
    EXPECT_EQ(pRenderProvider->highlightedInstance(), nullptr);
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), TWorldMapCoordinate(0, 0, 0));

    // Someone else sets a mark while the mouse stays in the container; the next frame leaves it
    // alone, because the clearing happened only once.
    pRenderProvider->setHighlightedInstance(pChestMark);
    nextFrame();
    EXPECT_EQ(pRenderProvider->highlightedInstance(), pChestMark) << "another's mark stays";
}

// The battle list beside the map, in the same game: the map's hover highlights reach the creature
// storage through the game's handlers, as in the client, and the list frames the highlighted
// creature's row and brightens its name.
class MapAndBattleListMouseTest : public MapWindowMouseTest
{
protected:
    MapAndBattleListMouseTest()
    {
        // The image providers are registered on the engine before the list's document is made.
        shared::registerImagestripImageProviders(*m_Environment.engine());
        m_pBattleList = std::make_unique<gamewindow::TBattleListController>(
            m_pOptions, m_pRuleSet, m_Environment.dialogParent(), m_Environment.engine());
        m_pBattleListItem = m_pBattleList->widgetQuickItem();
        // Over the map's right edge, where the sidebar would begin; the monster stands west of it.
        m_pBattleListItem->setParentItem(m_Environment.dialogParent());
        // At 800 the list lies within the 1000-wide pane, and a hover on MonsterField does not
        // land on it.
        m_pBattleListItem->setPosition(QPointF(800, 0));
        m_pBattleListItem->setSize(QSizeF(180, 300));
        m_pBattleList->setGameSession(m_pSession);
        // Both controllers feed the session's router, so the map's hover reaches the creature
        // storage the list reads.
        game::TGameActionRouter* pRouter = m_pSession->getGameActionRouter().get();
        const auto toTheGame = [pRouter](std::shared_ptr<IGameAction> pAction)
        { pRouter->publishGameAction(std::move(pAction)); };
        // The router is the context object, so Qt drops these connections if the router is
        // destroyed.
        QObject::connect(m_pController.get(), &TMapWindowController::publishGameAction, pRouter, toTheGame);
        QObject::connect(m_pBattleList.get(), &gamewindow::TBattleListController::publishGameAction, pRouter,
                         toTheGame);
    }

    ~MapAndBattleListMouseTest() override
    {
        // Menus of later tests open at the cursor, which the list's place would put beyond their
        // windows.
        QCursor::setPos(m_CursorBefore);
        // The current context menu is a shared setting, so it is cleared for later tests.
        gamewindow::TContextMenuController::setCurrent(nullptr);
        m_pBattleList->setGameSession(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    void nextFrameWithBattleList()
    {
        nextFrame();
        // The list only picks up the storage's state when asked to update after the map's frame.
        m_pBattleList->triggerUpdate();
    }

    // The monster's row in the list's document.
    QQuickItem* monsterRow() const
    {
        // Rows are found through the object name creaturesList in the list's document.
        auto* pList = m_pBattleListItem->findChild<QQuickItem*>(QStringLiteral("creaturesList"));
        // The list makes its rows when it is next laid out, before the window's next frame.
        QMetaObject::invokeMethod(pList, "forceLayout");
        const QList<QQuickItem*> rows = pList->property("contentItem").value<QQuickItem*>()->childItems();
        const auto found =
            std::find_if(rows.begin(), rows.end(),
                         [](QQuickItem* pRow) { return pRow->property("creatureID").toUInt() == MonsterId; });
        return found == rows.end() ? nullptr : *found;
    }

    // What the player sees of the row: framed (as many frames as the row draws), and the name
    // bright as it is for the highlighted creature only.
    bool monsterRowFramed() const
    {
        QQuickItem* pRow = monsterRow();
        EXPECT_NE(pRow, nullptr);
        // A row counts as framed when it has at least one frame colour.
        return pRow != nullptr && !pRow->property("frameColorsOuterToInner").toStringList().isEmpty();
    }
    bool monsterNameBright() const
    {
        QQuickItem* pRow = monsterRow();
        auto* pName = pRow ? pRow->findChild<QQuickItem*>(QStringLiteral("creatureNameText")) : nullptr;
        EXPECT_NE(pName, nullptr);
        // The name counts as bright only at exactly this colour.
        return pName != nullptr && pName->property("color").value<QColor>() == QColor(0xF7, 0xF7, 0xF7);
    }

    // The mouse put over the list's empty part below its rows.
    void moveOntoTheBattleList()
    {
        // The point (90, 250) lies inside the 180 by 300 list, below its rows.
        const QPoint point = m_pBattleListItem->mapToScene(QPointF(90, 250)).toPoint();
        QCursor::setPos(m_Environment.window()->mapToGlobal(point));
        QTest::mouseMove(m_Environment.window(), point);
    }

    // Captured when the fixture is built, before any hover moves the real cursor.
    const QPoint m_CursorBefore = QCursor::pos();
    std::unique_ptr<gamewindow::TBattleListController> m_pBattleList;
    QQuickItem* m_pBattleListItem = nullptr;
};

// A creature hovered on the map is highlighted in the battle list too; once the mouse is off the
// map, by leaving it or while a drag or the target crosshair held it, its row is plain again. A
// highlight the list sets itself for the row under its mouse stays.
TEST_F(MapAndBattleListMouseTest, TheBattleListRowOfACreatureHoveredOnTheMapIsPlainOnceTheMouseIsElsewhere)
{
    useScheme(input::ControlSchemeLeftSmartClick);
    auto pCursor = std::make_shared<TRecordingCursor>();
    m_pController->setMouseCursorRegions(pCursor);
    // From off the map, so that the map hears the mouse come.
    const auto hoverTheMonsterOnTheMap = [&]()
    {
        // Starting off the map lets the pane see the mouse enter before it hovers the monster.
        moveOntoTheBattleList();
        hover(MonsterField);
        nextFrameWithBattleList();
        ASSERT_TRUE(monsterRowFramed());
        ASSERT_TRUE(monsterNameBright());
    };

    // Straight from the monster to the sidebar.
    hoverTheMonsterOnTheMap();
    moveOntoTheBattleList();
    // The pane's exit set a different region, which shows the map was told the mouse left.
    ASSERT_NE(pCursor->m_Region, TMapWindowController::MapWindowRegion) << "the map heard the mouse leave";
    nextFrameWithBattleList();
    EXPECT_FALSE(monsterRowFramed()) << "left for the sidebar";
    EXPECT_FALSE(monsterNameBright()) << "left for the sidebar";

    // The mouse held elsewhere (a target click, a drag): the map never hears it leave.
    hoverTheMonsterOnTheMap();
    constexpr int ContainerRegion = 3;
    // As in the marks test, a new region is entered without an exit from the map.
    pCursor->enterRegion(ContainerRegion);
    nextFrameWithBattleList();
    EXPECT_FALSE(monsterRowFramed()) << "held elsewhere";
    EXPECT_FALSE(monsterNameBright()) << "held elsewhere";

    // The marks stay on what an open menu is about, and go when it closes.
    auto pMenu = std::make_shared<gamewindow::TContextMenuController>(
        m_Environment.engine(), m_Environment.dialogParent(),
        std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr));
    // Making the menu current lets the controller see that a menu is open.
    gamewindow::TContextMenuController::setCurrent(pMenu);
    hoverTheMonsterOnTheMap();
    pMenu->addEntry(QStringLiteral("Look"), QString());
    // The menu opens at the monster's window point while the monster is hovered.
    pMenu->showContextMenuAt(windowPointOf(MonsterField));
    ASSERT_TRUE(pMenu->isOpen());
    moveOntoTheBattleList();
    nextFrameWithBattleList();
    // Although the mouse is on the list, the monster's row keeps its frame while the menu is open.
    EXPECT_TRUE(monsterRowFramed()) << "while the menu is open";
    pMenu->onRequestClose();
    ASSERT_FALSE(pMenu->isOpen());
    nextFrameWithBattleList();
    EXPECT_FALSE(monsterRowFramed()) << "once the menu has closed";

    // The list's own highlight of the row under its mouse stays over the following frames.
    moveOntoTheBattleList();
    // The list's own hovered creature is set by hand, as the list would set it for the row under
    // its mouse.
    m_pBattleListItem->setProperty("currentlyHoveredCreatureID", static_cast<int>(MonsterId));
    nextFrameWithBattleList();
    // Two frames show the row stays framed over more than one frame.
    nextFrameWithBattleList();
    EXPECT_TRUE(monsterRowFramed()) << "hovered in the list";
    EXPECT_TRUE(monsterNameBright()) << "hovered in the list";
}

TEST_F(MapWindowMouseTest, WithoutACursorOwnerThePaneItselfTellsWhetherTheMouseIsOverTheMap)
{
    // No cursor owner is set here, so the pane's own hover state is all that decides.
    const auto pRenderProvider = m_pSession->getWorldMapRenderProvider();
    hover(FreeField);
    nextFrame();
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), FreeField);
    QTest::mouseMove(m_Environment.window(), QPoint(2, 2));
    // A mark set after the mouse left must survive the next frame, so the frame does not clear the
    // map again.
    pRenderProvider->setHighlightCoordinate(PlayerField);
    nextFrame();
    EXPECT_EQ(pRenderProvider->highlightCoordinate(), PlayerField) << "the frame leaves the map alone";
}

TEST_F(MapWindowMouseTest, ATargetIsSelectedOnlyWhereTheMapOffersOne)
{
    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
    // A creature on a field is the target only where the selection wants one; otherwise, and for
    // the own character or a field without a creature, it is the object there.
    struct TCase
    {
        const char* name;
        // creatureWanted is passed to the start of the target selection.
        bool creatureWanted;
        TWorldMapCoordinate field;
        int contextType;
        std::uint32_t creatureID;
    };
    const TCase cases[] = {
        {"monster, creature wanted", true, MonsterField, input::GameActionContextCreature, MonsterId},
        {"monster, object wanted", false, MonsterField, input::GameActionContextObjectAppearanceType, 0},
        {"chest", true, ChestField, input::GameActionContextObjectAppearanceType, 0},
        {"own character", true, PlayerField, input::GameActionContextObjectAppearanceType, 0},
    };
    for (const TCase& testCase : cases)
    {
        // Each case starts its own selection and ends it after the pick, so the cases do not share
        // a selection.
        m_pController->handleGameAction(
            std::make_shared<input::TGameActionStartTargetSelection>(testCase.creatureWanted));
        spy.clear();
        const QPoint point = viewPointOf(testCase.field);
        // The target point is given in map window coordinates, not window coordinates.
        m_pController->onMapWindowTargetSelected(point.x(), point.y());
        ASSERT_EQ(spy.count(), 1) << testCase.name;
        const auto pSelected =
            std::dynamic_pointer_cast<input::TGameActionTargetSelected>(published(spy).front());
        ASSERT_NE(pSelected, nullptr) << testCase.name;
        ASSERT_NE(pSelected->getObjectContext(), nullptr) << testCase.name;
        EXPECT_EQ(pSelected->getObjectContext()->getType(), testCase.contextType) << testCase.name;
        // The creature id is checked only when the picked context is a creature.
        if (const auto* pCreature = dynamic_cast<const input::TObjectCreatureGameActionContext*>(
                pSelected->getObjectContext().get()))
        {
            EXPECT_EQ(pCreature->getCreatureID(), testCase.creatureID) << testCase.name;
        }
        m_pController->handleGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionTargetSelectionFinished));
    }
    // Far outside the map nothing lies under the point.
    spy.clear();
    // No selection is active at this point, and the point is far outside the map.
    m_pController->onMapWindowTargetSelected(-5000, -5000);
    EXPECT_EQ(spy.count(), 0);
}

// One field with a monster on it: a tool used there goes to the field, a potion to the monster, and
// a trade picks the monster as its partner. The session's own handlers start each selection and
// take the pick, as in the game.
TEST_F(MapWindowMouseTest, WhatIsUsedOnAFieldWithACreatureDecidesWhetherTheCreatureIsTheTarget)
{
    // The router carries actions to the session's handlers, and the recording handler hears
    // everything published.
    const auto router = m_pSession->getGameActionRouter();
    TRecordingGameActionHandler heard;
    router->connectHandler(&heard);
    // The controller is also a handler, so it hears the selection start the session's handlers
    // publish.
    router->connectHandler(m_pController.get());
    // What the controller publishes goes back into the router, where the session's handlers and
    // the recording handler get it.
    QObject::connect(m_pController.get(), &TMapWindowController::publishGameAction, router.get(),
                     [router](std::shared_ptr<IGameAction> pAction)
                     { router->publishGameAction(std::move(pAction)); });
    const auto backpackSlot = []
    { return std::make_shared<input::TLocationContainerWithSlotGameActionContext>(0, 0); };
    const auto objectOf = [](quint16 TypeID)
    { return std::make_shared<input::TObjectApperanceTypeGameActionContext>(TypeID); };
    struct TCase
    {
        const char* name;
        std::shared_ptr<IGameAction> action;
        int pickedContextType;
        // outcome is the action type that must be among what was heard after the pick.
        int outcome;
    };
    const TCase cases[] = {
        {"a torch, a tool",
         std::make_shared<input::TGameActionUseWith>(backpackSlot(), objectOf(object::Torch)),
         input::GameActionContextObjectAppearanceType, input::GameActionUseWith},
        {"a vial, a potion",
         std::make_shared<input::TGameActionUseWith>(backpackSlot(), objectOf(object::Vial)),
         input::GameActionContextCreature, input::GameActionUseOnCreature},
        {"a trade",
         std::make_shared<input::TGameActionPlayerTradeItem>(backpackSlot(), objectOf(object::Torch), 0),
         input::GameActionContextCreature, input::GameActionSetStatusLine},
    };
    for (const TCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        // Publishing the use or trade action makes the session's handlers start a target
        // selection.
        router->publishGameAction(testCase.action);
        // Only what follows the pick is kept for the checks.
        heard.received.clear();
        const QPoint point = viewPointOf(MonsterField);
        m_pController->onMapWindowTargetSelected(point.x(), point.y());
        router->publishGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionTargetSelectionFinished));

        // The selected target and the outcome are looked up by type, so other actions heard in
        // between do not matter.
        const auto pSelected = std::dynamic_pointer_cast<input::TGameActionTargetSelected>(
            input::findGameActionByType(heard.received, input::GameActionTargetSelected));
        ASSERT_NE(pSelected, nullptr);
        ASSERT_NE(pSelected->getObjectContext(), nullptr);
        EXPECT_EQ(pSelected->getObjectContext()->getType(), testCase.pickedContextType);
        const auto pOutcome = input::findGameActionByType(heard.received, testCase.outcome);
        ASSERT_NE(pOutcome, nullptr);
        // Only a use-on-creature outcome carries the id, which must be the monster's.
        if (const auto pUse = std::dynamic_pointer_cast<input::TGameActionUseOnCreature>(pOutcome))
        {
            EXPECT_EQ(pUse->getCreatureID(), MonsterId);
        }
    }
}

TEST_F(MapWindowMouseTest, ADraggedStackDroppedOnAFieldMovesThereAsTheModifiersSay)
{
    auto pDragAndDrop = std::make_shared<TRecordingDragAndDrop>();
    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
    const QPoint coins = viewPointOf(CoinsField);
    const QPoint free = viewPointOf(FreeField);

    // Nothing to drag with until the drag owner exists.
    m_pController->onMapWindowStartDrag(coins.x(), coins.y());
    m_pController->setDragAndDrop(pDragAndDrop);
    // A free field offers nothing to move.
    m_pController->onMapWindowStartDrag(free.x(), free.y());
    // Neither the early start nor the free field started a drag.
    EXPECT_EQ(pDragAndDrop->m_Started, 0);

    struct TCase
    {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool dragAll;
        int expectedType;
        int expectedAmount;
    };
    // The drag-all option and the held modifiers together decide the outcome type and the amount.
    for (const TCase& c : {TCase{"plain drop asks for the amount", Qt::NoModifier, false, 65, 5},
                           TCase{"shift moves one", Qt::ShiftModifier, false, 32, 1},
                           TCase{"drag-all moves the stack", Qt::NoModifier, true, 32, 5}})
    {
        m_pOptions->generalOptions()->setDragAndDropDefaultActionIsDragAll(c.dragAll);
        pDragAndDrop->m_Modifiers = c.modifiers;
        spy.clear();
        m_pController->onMapWindowStartDrag(coins.x(), coins.y());
        ASSERT_TRUE(pDragAndDrop->m_pPending) << c.name;
        // A drag start always carries the whole stack of 5.
        EXPECT_EQ(pDragAndDrop->m_pPending->getAmount(), 5) << c.name;
        m_pController->onMapWindowDragDropped(free.x(), free.y());
        EXPECT_FALSE(pDragAndDrop->m_pPending) << c.name << ": the drop takes the move";
        ASSERT_EQ(spy.count(), 1) << c.name;
        auto pResult = published(spy).front();
        EXPECT_EQ(pResult->getType(), c.expectedType) << c.name;
        // When the result is a split-stack dialog, the move it wraps is checked instead.
        if (auto pSplit = std::dynamic_pointer_cast<input::TGameActionShowSplitStackDialog>(pResult))
        {
            pResult = pSplit->getMoveObjectGameAction();
        }
        const auto pMove = std::dynamic_pointer_cast<input::TGameActionMoveObject>(pResult);
        ASSERT_TRUE(pMove) << c.name;
        EXPECT_EQ(pMove->getAmount(), c.expectedAmount) << c.name;
        const auto* pDestination = dynamic_cast<const input::TLocationWorldMapCoordinateContext*>(
            pMove->getDestinationLocationContext().get());
        ASSERT_NE(pDestination, nullptr) << c.name;
        // The destination is a world map coordinate, the field the drop was made on.
        EXPECT_EQ(pDestination->getCoordinate(), FreeField) << c.name;
    }

    // A second drop has nothing left to move.
    spy.clear();
    m_pController->onMapWindowDragDropped(free.x(), free.y());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(MapWindowMouseTest, LensHelpFollowsTheMouseAndIsHiddenOnceAfterIt)
{
    bool lenshelpMode = false;
    // The query reads the local flag, so the test switches lens help on or off with no other
    // setup.
    m_pController->setLenshelpModeQuery([&] { return lenshelpMode; });
    QSignalSpy spy(m_pController.get(), &TMapWindowController::publishGameAction);
    const auto typesPublished = [&]
    {
        std::vector<std::int32_t> types;
        for (const auto& pAction : published(spy))
        {
            // Select-creature actions are published every frame while hovering, so they are
            // filtered out here.
            if (pAction->getType() != input::GameActionSelectCreature)
            {
                types.push_back(pAction->getType());
            }
        }
        spy.clear();
        return types;
    };

    hover(LetterField);
    nextFrame();
    EXPECT_EQ(typesPublished(), std::vector<std::int32_t>{}) << "lens help is off";

    lenshelpMode = true;
    nextFrame();
    std::vector<std::shared_ptr<IGameAction>> shown;
    for (const auto& pAction : published(spy))
    {
        if (pAction->getType() != input::GameActionSelectCreature)
        {
            shown.push_back(pAction);
        }
    }
    ASSERT_EQ(shown.size(), 1u);
    const auto pLens = std::dynamic_pointer_cast<input::TGameActionShowLenshelp>(shown.front());
    ASSERT_TRUE(pLens);
    EXPECT_EQ(pLens->getCoordinate(), LetterField);
    // The lens rectangle is one and a half fields plus 4, that is 32 * 1.5 + 4 = 52 pixels wide.
    const double size = 32 * 1.5 + 4;
    const QPointF fieldCorner =
        m_pMapWindow->mapToScene(viewPointOf(LetterField) - QPoint(24, 24)) - QPointF(2, 2);
    EXPECT_NEAR(pLens->getTargetRect().width(), size, 0.01);
    EXPECT_NEAR(pLens->getTargetRect().left(), fieldCorner.x(), 1.0);
    EXPECT_NEAR(pLens->getTargetRect().top(), fieldCorner.y(), 1.0);
    spy.clear();

    hover(FreeField);
    nextFrame();
    // Moving to a field without lens help publishes one hide action, and the frame after that
    // publishes none.
    EXPECT_EQ(typesPublished(), std::vector<std::int32_t>{input::GameActionHideLenshelp});
    nextFrame();
    EXPECT_EQ(typesPublished(), std::vector<std::int32_t>{}) << "hidden once";
}

} // namespace
} // namespace quelm::test
