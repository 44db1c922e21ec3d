#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphints.h"
#include "tutorial/sessiondumphintsprocessor.h"

#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactiontype.h"
#include "sessiondump/replayharness.h"
#include "shared/filesystemnames.h"
#include "support/recordinggameactionhandler.h"
#include "tutorialtestsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QResource>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace quelm::input;
using quelm::testsupport::TRecordingGameActionHandler;
using quelm::tutorial::TSessiondumpHintCondition;
using quelm::tutorial::TSessiondumpHints;
using quelm::tutorial::TSessiondumpHintsProcessor;

#ifdef QUELM_GRAPHICS_RESOURCES_FILE

namespace
{

QByteArray tutorialResource(const char* pFileName)
{
    QFile file(
        QDir(QString::fromLatin1(shared::filesystemnames::TutorialResourceDirectory)).filePath(pFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TutorialReplayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(QResource::registerResource(QUELM_GRAPHICS_RESOURCES_FILE)); }
    static void TearDownTestSuite() { QResource::unregisterResource(QUELM_GRAPHICS_RESOURCES_FILE); }
};

} // namespace

// The tutorial's read-only options come with the recording; a missing or broken document would
// make the options report a load failure the moment the tutorial starts.
TEST_F(TutorialReplayTest, BuiltInTutorialOptionsAreAnOptionsDocument)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(tutorialResource(shared::filesystemnames::ClientOptionsFileName), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(document.isObject());
    EXPECT_EQ(document.object().value("clientOptionsVersion").toInt(), 5);
}

// The recording and hints that come with the client play through as the tutorial session drives
// them: the replay stops at each hint, a waiting condition is answered the way the player would,
// and the replay reaches the end of the recording with every hint done.
TEST_F(TutorialReplayTest, BuiltInTutorialPlaysToTheEnd)
{
    const QByteArray recording = tutorialResource(shared::filesystemnames::TutorialSessiondumpFileName);
    const QByteArray hintsText = tutorialResource(shared::filesystemnames::TutorialSessiondumpHintsFileName);
    ASSERT_FALSE(recording.isEmpty());
    ASSERT_FALSE(hintsText.isEmpty());

    quelm::test::TReplayHarness harness(recording);
    auto pHints = std::make_shared<TSessiondumpHints>(QJsonDocument::fromJson(hintsText));
    TSessiondumpHintsProcessor processor(pHints);

    // A stand-in for the session's router: every action goes to the processor and the player.
    TRecordingGameActionHandler router;
    QObject::connect(&processor, &TSessiondumpHintsProcessor::publishGameAction, &router,
                     &TRecordingGameActionHandler::handleGameAction);
    QObject::connect(&router, &TRecordingGameActionHandler::publishGameAction, &processor,
                     &TSessiondumpHintsProcessor::handleGameAction);
    QObject::connect(&router, &TRecordingGameActionHandler::publishGameAction, harness.player.get(),
                     &quelm::sessiondump::TSessiondumpPlayer::handleGameAction);
    router.reaction = [](TRecordingGameActionHandler& Router, const std::shared_ptr<IGameAction>& pAction)
    { Router.publish(pAction); };

    harness.player->start();
    int answeredConditions = 0;
    for (int pass = 0; pass < 1000 && !(harness.player->isFinished() && !processor.currentHint()); ++pass)
    {
        const auto pHint = processor.currentHint();
        harness.player->setSkipTarget(pHint ? pHint->timestamp() : std::numeric_limits<std::int64_t>::max());
        harness.player->update();
        const std::int64_t now = harness.player->elapsedTime();
        if (processor.isCurrentHintDue(now))
        {
            processor.processDueHints(now);
            // The player does what the shown condition asks.
            auto pCondition = std::dynamic_pointer_cast<TSessiondumpHintCondition>(processor.currentHint());
            if (pCondition && pCondition->state() == TSessiondumpHintCondition::WaitingForPlayer)
            {
                router.publish(pCondition->expectedGameAction());
                ++answeredConditions;
            }
        }
        if (!processor.isCurrentHintDue(now))
        {
            harness.player->resume();
        }
        harness.wallClock->advanceMilliseconds(50);
    }

    EXPECT_TRUE(harness.player->isFinished());
    EXPECT_EQ(harness.finishedCount, 1);
    EXPECT_FALSE(processor.currentHint());
    EXPECT_EQ(answeredConditions, 6);

    std::vector<QString> steps;
    for (const auto& pAction : router.received)
    {
        if (auto pProgress = quelm::test::as<TGameActionTutorialProgress>(pAction))
        {
            steps.push_back(pProgress->getProgress());
        }
    }
    EXPECT_EQ(steps, (std::vector<QString>{"TutorialStart", "TutorialTalked", "TutorialEnd"}))
        << "the step behind the skip is never reported";

    // Every recorded message reached the queue, up to the closing text at the very end.
    ASSERT_FALSE(harness.queue->deliveries.empty());
    EXPECT_EQ(harness.queue->deliveries.back().type,
              quelm::protobuf::protocol::GAMESERVER_MESSAGE_TYPE_MESSAGE);
    EXPECT_GE(harness.queue->deliveries.back().replayTime, 9500);
    // None was dropped on the way: all seven speeches and both texts arrived, the skipped one too.
    const std::vector<int> types = harness.queue->types();
    EXPECT_EQ(std::count(types.begin(), types.end(), quelm::protobuf::protocol::GAMESERVER_MESSAGE_TYPE_TALK),
              7);
    EXPECT_EQ(
        std::count(types.begin(), types.end(), quelm::protobuf::protocol::GAMESERVER_MESSAGE_TYPE_MESSAGE),
        2);
}

#endif
