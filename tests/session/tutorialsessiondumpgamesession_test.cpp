// The tutorial replay: the recording and hints that come with the client play to their end with
// each hint holding the replay until it is dealt with; the player is dressed as the character;
// tutorial mode is on from the start until the end.
#include "session/tutorialsessiondumpgamesession.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chattutorialmarker.h"
#include "creatures/battlelistgameactionprovider.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "input/clickrule.h"
#include "input/containergameactionprovider.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "input/worldmapgameactionprovider.h"
#include "session/sessionservices.h"
#include "session/tutorialsessiondumpgamesessionmetainfo.h"
#include "sessiondump/sessiondumpplayer.h"
#include "shared/timelapseclockservice.h"
#include "support/recordingbuilder.h"
#include "support/recordinggameactionhandler.h"
#include "support/servermessagescenarios.h"
#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphintsprocessor.h"
#include "worldmap/worldmapgeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QtCore/QJsonDocument>
#include <QtCore/QResource>

#include <memory>
#include <vector>

namespace quelm::test
{
namespace
{

namespace object = assetgenerator::object;
using game::TTutorialSessiondumpGameSession;
using testsupport::TRecordingGameActionHandler;

const QByteArray OutfitsOnly = R"({"outfit": {
    "male": {"id": 128, "head": 78, "torso": 69, "legs": 58, "detail": 76, "addons": 0},
    "female": {"id": 128, "head": 78, "torso": 68, "legs": 61, "detail": 40, "addons": 0}},
    "actions": {}})";

// The player enters a world at 0 ms; a creature walks at 1000 ms and again at 2000 ms.
QByteArray shortRecording()
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    TTestWorldMap world;
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    TTestCreature walker;
    walker.id = 0x40000001;
    walker.type = 1;
    walker.position = {103, 100, 7};
    world.addCreature(walker);
    TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    builder.packet(0);
    for (const auto& message : makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    builder.packet(1000).server(makeCreatureMove(walker.id, {104, 100, 7}));
    builder.packet(2000).server(makeCreatureMove(walker.id, {105, 100, 7}));
    return builder.build();
}

class TutorialSessiondumpGameSessionTest : public ::testing::Test
{
protected:
    std::shared_ptr<TTutorialSessiondumpGameSession> makeTutorial(double TimeLapseFactor = 1.0)
    {
        auto metaInfo = std::make_shared<game::TTutorialSessiondumpGameSessionMetaInfo>();
        metaInfo->fileName = QStringLiteral("tutorial-sessiondump.dmp");
        metaInfo->timeLapseFactor = TimeLapseFactor;
        metaInfo->characterName = QStringLiteral("Test Knight");
        metaInfo->isMale = true;
        metaInfo->sessionKey = QStringLiteral("session-key-1");
        auto session = m_Services.make<TTutorialSessiondumpGameSession>();
        session->initialize(metaInfo);
        QObject::connect(session.get(), &game::IGameSession::disconnected, [this] { ++m_Disconnected; });
        // The game client's router, linked as when the session is switched in.
        m_ClientRouter.linkRouter(*session->getGameActionRouter());
        m_ClientRouter.connectHandler(&m_ClientHandlers);
        return session;
    }

    void useShortRecording(const QByteArray& Hints)
    {
        m_Services.fileSystem->setTutorialResource(QStringLiteral("tutorial-sessiondump.dmp"),
                                                   shortRecording());
        m_Services.fileSystem->setTutorialHints(QJsonDocument::fromJson(Hints));
    }

    // Tutorial mode as the game client's handlers heard it, in order.
    std::vector<int> tutorialModeChanges() const
    {
        std::vector<int> changes;
        for (const auto& pAction : m_ClientHandlers.received)
        {
            if (pAction->getType() == input::GameActionChangeTutorialModeEnabled)
            {
                changes.push_back(
                    static_cast<const input::TGameActionChangeTutorialModeEnabled&>(*pAction).getEnabled());
            }
        }
        return changes;
    }

    void step(TTutorialSessiondumpGameSession& Session)
    {
        m_Services.clock->advanceMilliseconds(50);
        Session.processPendingMessages();
        Session.onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
    }

    TSessionServices m_Services;
    game::TGameActionRouter m_ClientRouter;
    TRecordingGameActionHandler m_ClientHandlers;
    int m_Disconnected = 0;
};

TEST_F(TutorialSessiondumpGameSessionTest, WithoutHintsPlaysLikeAReplayAndEndsTutorialModeAtTheEnd)
{
    useShortRecording(OutfitsOnly);
    const auto session = makeTutorial();
    session->start();
    EXPECT_EQ(tutorialModeChanges(), std::vector<int>{1});
    for (int i = 0; i < 100 && m_Disconnected == 0; ++i)
    {
        step(*session);
    }
    EXPECT_EQ(m_Disconnected, 1);
    EXPECT_EQ(tutorialModeChanges(), (std::vector<int>{1, 0}));
    const auto walker = session->getCreatureStorage()->getCreature(0x40000001);
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->getPosition(), worldmap::TWorldMapCoordinate(105, 100, 7));
}

TEST_F(TutorialSessiondumpGameSessionTest, ARecordingThatCannotStartLeavesTutorialModeOff)
{
    m_Services.fileSystem->setTutorialResource(QStringLiteral("tutorial-sessiondump.dmp"),
                                               QByteArray("not a recording"));
    m_Services.fileSystem->setTutorialHints(QJsonDocument::fromJson(OutfitsOnly));
    const auto session = makeTutorial();
    session->start();
    EXPECT_EQ(m_Disconnected, 1);
    const std::vector<int> Changes = tutorialModeChanges();
    ASSERT_FALSE(Changes.empty());
    EXPECT_EQ(Changes.back(), 0);
    EXPECT_EQ(std::count(Changes.begin(), Changes.end(), 1), 0);
}

TEST_F(TutorialSessiondumpGameSessionTest, DressesThePlayerAsTheCharacter)
{
    useShortRecording(OutfitsOnly);
    const auto session = makeTutorial();
    session->start();
    step(*session);
    const auto player = session->getCreatureStorage()->getPlayerCreature();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->getDisplayName(), QStringLiteral("Test Knight"));
    EXPECT_TRUE(player->getOutfitInstance());
}

// A hint waiting for the player holds the replay at its time: at the very start, before even the
// messages of that time; later, after everything recorded before it.
TEST_F(TutorialSessiondumpGameSessionTest, AWaitingHintHoldsTheReplayUntilThePlayerActs)
{
    struct TRow
    {
        const char* hintTime;
        bool enteredWhileHeld;
    };
    for (const TRow row : {TRow{"0", false}, TRow{"500", true}})
    {
        SCOPED_TRACE(row.hintTime);
        m_Disconnected = 0;
        useShortRecording(QByteArray(R"({"outfit": {
            "male": {"id": 128, "head": 1, "torso": 2, "legs": 3, "detail": 4, "addons": 0},
            "female": {"id": 128, "head": 1, "torso": 2, "legs": 3, "detail": 4, "addons": 0}},
          "actions": {")") +
                          row.hintTime + R"(": [{"type": "CONDITION", "conditiontype": "TALK",
              "conditiondata": {"text": "hello", "texthint": {"text": "tutorial_hint_talk"}}}]}})");
        const auto session = makeTutorial();
        session->start();
        for (int i = 0; i < 60; ++i)
        {
            step(*session);
        }
        // Three seconds of wall time, and the replay still stands at the hint.
        const auto creatures = session->getCreatureStorage();
        EXPECT_EQ(creatures->getPlayerCreature() != nullptr, row.enteredWhileHeld);
        EXPECT_EQ(creatures->getCreature(0x40000001) != nullptr, row.enteredWhileHeld);
        if (const auto walker = creatures->getCreature(0x40000001))
        {
            EXPECT_EQ(walker->getPosition(), worldmap::TWorldMapCoordinate(103, 100, 7));
        }
        EXPECT_EQ(m_Disconnected, 0);

        const auto condition = std::dynamic_pointer_cast<tutorial::TSessiondumpHintCondition>(
            session->getSessiondumpHintsProcessor()->currentHint());
        ASSERT_TRUE(condition);
        m_ClientRouter.publishGameAction(condition->expectedGameAction());
        for (int i = 0; i < 100 && m_Disconnected == 0; ++i)
        {
            step(*session);
        }
        ASSERT_TRUE(creatures->getCreature(0x40000001));
        EXPECT_EQ(creatures->getCreature(0x40000001)->getPosition(),
                  worldmap::TWorldMapCoordinate(105, 100, 7));
        EXPECT_EQ(m_Disconnected, 1);
    }
}

TEST_F(TutorialSessiondumpGameSessionTest, StopHoldsTheSessionClockButNotTheReplaysClock)
{
    useShortRecording(OutfitsOnly);
    const auto session = makeTutorial(2.0);
    session->start();
    session->stop();
    const ::shared::TMilliseconds stopped = session->getCurrentTime();
    const std::int64_t replayTime = session->getTimeLapseClockService()->getElapsedMilliseconds();
    m_Services.clock->advanceMilliseconds(100);
    EXPECT_EQ(session->getCurrentTime(), stopped);
    EXPECT_EQ(session->getTimeLapseClockService()->getElapsedMilliseconds() - replayTime, 200);
}

#ifdef QUELM_GRAPHICS_RESOURCES_FILE

// What the player does in the window, reduced to the providers and click rules the windows use:
// the actions a click finds under the pointer, the one the click rule of the control scheme takes,
// published on the game client's router. From there on every handler is the session's own.
class TPlayersHand
{
public:
    TPlayersHand(const TTutorialSessiondumpGameSession& Session, game::TGameActionRouter& ClientRouter)
        : m_Session(Session), m_ClientRouter(ClientRouter)
    {
        input::registerBuiltInClickRuleTables(m_Rules);
    }

    // The map takes pixels of floor 0: a field of floor z lies z fields right and down of its twin.
    void clickMapField(const worldmap::TWorldMapCoordinate& Field, std::uint8_t Scheme,
                       Qt::MouseButton Button)
    {
        const QPoint point((Field.x + Field.z) * worldmap::FieldPixels + worldmap::FieldPixels / 2,
                           (Field.y + Field.z) * worldmap::FieldPixels + worldmap::FieldPixels / 2);
        click(input::ClickAreaWorldMap, Scheme, Button,
              m_Session.getWorldMapGameActionProvider()->gameActionsAt(point));
    }

    void clickBattleListRow(std::uint32_t CreatureId)
    {
        click(input::ClickAreaBattleList, input::ControlSchemeClassic, Qt::LeftButton,
              m_Session.getBattleListGameActionProvider()->gameActionsForBattleListCreature(CreatureId));
    }

    // A drag takes the move the slot offers; the drop names where it goes.
    void dragContainerSlotToInventory(container::TContainerID Container, quint32 Slot, qint32 InventorySlot)
    {
        const auto pMove =
            std::dynamic_pointer_cast<input::TGameActionMoveObject>(input::findGameActionByType(
                m_Session.getContainerGameActionProvider()->gameActionsForContainerSlot(Container, Slot),
                input::GameActionMoveObject));
        ASSERT_TRUE(pMove) << "the container slot offers no move";
        pMove->setDestinationLocationContext(
            std::make_shared<input::TLocationInventoryGameActionContext>(InventorySlot));
        m_ClientRouter.publishGameAction(pMove);
    }

private:
    void click(std::int32_t Area, std::uint8_t Scheme, Qt::MouseButton Button,
               const input::TGameActionList& Offered)
    {
        m_Rules.activateTable(Scheme);
        const auto pChosen = m_Rules.chooseClickGameAction(Area, Button, Qt::NoModifier, Offered);
        ASSERT_TRUE(pChosen) << "the click finds nothing to do";
        m_ClientRouter.publishGameAction(pChosen);
    }

    const TTutorialSessiondumpGameSession& m_Session;
    game::TGameActionRouter& m_ClientRouter;
    input::TGameActionRuleSet m_Rules;
};

// The recording and hints that come with the client: the replay stops at every hint, the player
// does what each waiting hint asks the way a player does it, and the tutorial reaches its end with
// every hint done. The talk is answered as the player gives it: the keyword marked in the guide's
// line of the NPC channel, said through the chat handler.
TEST_F(TutorialSessiondumpGameSessionTest, TheTutorialOfTheResourcesPlaysToItsEnd)
{
    ASSERT_TRUE(QResource::registerResource(QUELM_GRAPHICS_RESOURCES_FILE));
    const auto session = makeTutorial(4.0);
    TPlayersHand hand(*session, m_ClientRouter);
    const std::uint32_t Guide = 268435458;
    const std::uint32_t PracticeTarget = 1073741825;
    struct TStep
    {
        const char* name;
        std::int32_t expectedType;
        std::function<void()> act;
    };
    // The steps of the script in their order, each as the player answers it.
    const std::vector<TStep> steps = {
        {"walk to the marked field", input::GameActionPlayerMovementIntent,
         [&] {
             hand.clickMapField({102, 100, 7}, input::ControlSchemeClassic, Qt::LeftButton);
         }},
        {"greet the guide", input::GameActionStartTalkingToNPC,
         [&]
         {
             const auto guide = session->getCreatureStorage()->getCreature(Guide);
             ASSERT_TRUE(guide);
             hand.clickMapField(guide->getPosition(), input::ControlSchemeLeftSmartClick, Qt::LeftButton);
         }},
        {"say the keyword", input::GameActionSendChatMessageToNpc,
         [&]
         {
             const auto npcChannel = session->getChatChannelStorage()->findChatChannel(
                 std::make_shared<chat::TNpcChatChannelIdentifier>());
             ASSERT_TRUE(npcChannel) << "the guide's lines are not in the NPC channel";
             const auto marker = npcChannel->tutorialMarker();
             ASSERT_TRUE(marker) << "no line of the guide holds the keyword in braces";
             m_ClientRouter.publishGameAction(
                 std::make_shared<input::TGameActionSendChatMessageToNpc>(marker->keyword, QString(), 0));
         }},
        {"open the chest", input::GameActionOpenInNewWindow,
         [&] {
             hand.clickMapField({103, 101, 7}, input::ControlSchemeClassic, Qt::RightButton);
         }},
        {"drag the object into the inventory", input::GameActionMoveObject,
         [&] { hand.dragContainerSlotToInventory(0, 0, 9); }},
        {"attack the practice target", input::GameActionAttackCreature,
         [&] { hand.clickBattleListRow(PracticeTarget); }},
    };
    session->start();
    const auto processor = session->getSessiondumpHintsProcessor();
    ASSERT_TRUE(processor->currentHint());
    std::size_t answered = 0;
    int heldPasses = 0;
    for (int pass = 0; pass < 2000 && m_Disconnected == 0; ++pass)
    {
        step(*session);
        const auto condition =
            std::dynamic_pointer_cast<tutorial::TSessiondumpHintCondition>(processor->currentHint());
        if (condition && condition->state() == tutorial::TSessiondumpHintCondition::WaitingForPlayer)
        {
            // The replay waits however long the player takes.
            if (++heldPasses % 5 == 0)
            {
                EXPECT_FALSE(session->getSessiondumpPlayer()->isPlaying());
                ASSERT_LT(answered, steps.size()) << "more hints wait than the script has steps";
                ASSERT_EQ(condition->expectedGameAction()->getType(), steps[answered].expectedType)
                    << "the tutorial waits for something else where \"" << steps[answered].name
                    << "\" comes: \"" << (answered > 0 ? steps[answered - 1].name : "")
                    << "\" did not reach it";
                steps[answered].act();
                if (HasFatalFailure())
                {
                    break;
                }
                // The player acts once; a route that loses the action leaves the hint waiting.
                ++answered;
                heldPasses = 0;
            }
        }
    }
    QResource::unregisterResource(QUELM_GRAPHICS_RESOURCES_FILE);
    EXPECT_EQ(m_Disconnected, 1);
    EXPECT_FALSE(processor->currentHint());
    EXPECT_EQ(answered, steps.size());
    EXPECT_EQ(tutorialModeChanges(), (std::vector<int>{1, 0}));
    ASSERT_TRUE(session->getCreatureStorage()->getPlayerCreature());
    EXPECT_EQ(session->getCreatureStorage()->getPlayerCreature()->getDisplayName(),
              QStringLiteral("Test Knight"));
}

#endif

} // namespace
} // namespace quelm::test
