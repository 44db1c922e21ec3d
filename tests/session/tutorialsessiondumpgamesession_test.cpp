// The tutorial replay: a recording plays to its end with each hint holding the replay until it is
// dealt with; the player is dressed as the character; tutorial mode is on from the start until the
// end. The tutorial that comes with the client is played through the windows in the game window's
// tests.
#include "session/tutorialsessiondumpgamesession.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "chat/chatchannelstorage.h"
#include "chat/chatentry.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "session/sessionservices.h"
#include "shared/timelapseclockservice.h"
#include "support/recordingbuilder.h"
#include "support/recordinggameactionhandler.h"
#include "support/servermessagescenarios.h"
#include "support/tutorialsession.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphintsprocessor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QJsonDocument>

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
        auto session = m_Services.make<TTutorialSessiondumpGameSession>();
        session->initialize(makeTutorialMetaInfo(TimeLapseFactor));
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
    EXPECT_EQ(tutorialModeChanges(m_ClientHandlers), std::vector<int>{1});
    for (int i = 0; i < 100 && m_Disconnected == 0; ++i)
    {
        stepFrame(*m_Services.clock, *session);
    }
    EXPECT_EQ(m_Disconnected, 1);
    EXPECT_EQ(tutorialModeChanges(m_ClientHandlers), (std::vector<int>{1, 0}));
    const auto walker = session->getCreatureStorage()->getCreature(0x40000001);
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->getPosition(), worldmap::TWorldMapCoordinate(105, 100, 7));
}

// The tutorial's lines carry the time of day they were recorded at, not the first minute of 1970,
// although its replay runs on a clock of its own.
TEST_F(TutorialSessiondumpGameSessionTest, ChatLinesCarryTheRecordingsTimeOfDay)
{
    TTestPlayer player;
    player.creature.position = {100, 100, 7};
    TTestWorldMap world;
    world.fillGround({91, 94, 7}, 20, 16, object::Ground);
    TRecordingBuilder builder(TSessionServices::wireObjectKinds());
    const QDateTime Start = QDateTime::fromSecsSinceEpoch(builder.metadata().startTime, Qt::UTC);
    builder.packet(0);
    for (const auto& message : makeEnterGameSequence(player, world))
    {
        builder.server(message);
    }
    builder.packet(1000).server(makeSay("Guide", 0, {101, 100, 7}, "Hello!"));
    m_Services.fileSystem->setTutorialResource(QStringLiteral("tutorial-sessiondump.dmp"), builder.build());
    m_Services.fileSystem->setTutorialHints(QJsonDocument::fromJson(OutfitsOnly));
    // The client has been running a while before the tutorial starts.
    m_Services.clock->advanceMilliseconds(5000);
    const auto session = makeTutorial();
    std::vector<QDateTime> LineTimes;
    QObject::connect(
        session->getChatChannelStorage().get(), &chat::TChatChannelStorage::entryAddedToChatChannel,
        [&](const chat::TChatEntry& Entry, const auto&) { LineTimes.push_back(Entry.timestamp()); });
    session->start();
    for (int i = 0; i < 100 && LineTimes.empty(); ++i)
    {
        stepFrame(*m_Services.clock, *session);
    }
    ASSERT_EQ(LineTimes.size(), 1u);
    EXPECT_GE(LineTimes.front(), Start.addMSecs(1000)) << LineTimes.front().toString().toStdString();
    EXPECT_LE(LineTimes.front(), Start.addMSecs(1100)) << LineTimes.front().toString().toStdString();
}

TEST_F(TutorialSessiondumpGameSessionTest, ARecordingThatCannotStartLeavesTutorialModeOff)
{
    m_Services.fileSystem->setTutorialResource(QStringLiteral("tutorial-sessiondump.dmp"),
                                               QByteArray("not a recording"));
    m_Services.fileSystem->setTutorialHints(QJsonDocument::fromJson(OutfitsOnly));
    const auto session = makeTutorial();
    session->start();
    EXPECT_EQ(m_Disconnected, 1);
    const std::vector<int> Changes = tutorialModeChanges(m_ClientHandlers);
    ASSERT_FALSE(Changes.empty());
    EXPECT_EQ(Changes.back(), 0);
    EXPECT_EQ(std::count(Changes.begin(), Changes.end(), 1), 0);
}

TEST_F(TutorialSessiondumpGameSessionTest, DressesThePlayerAsTheCharacter)
{
    useShortRecording(OutfitsOnly);
    const auto session = makeTutorial();
    session->start();
    stepFrame(*m_Services.clock, *session);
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
            stepFrame(*m_Services.clock, *session);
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
            stepFrame(*m_Services.clock, *session);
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

} // namespace
} // namespace quelm::test
