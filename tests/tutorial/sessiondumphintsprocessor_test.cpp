/*
 * Drives TSessiondumpHintsProcessor through a loopback that mimics the session's router. Every
 * action the processor publishes is recorded and sent straight back into its handleGameAction, so
 * skip actions and the player's chat reach it the same way they would in a session. Each test
 * calls processDueHints with a replay time, then inspects what the router recorded, the current
 * hint and whether that hint is still due. A waiting condition holds back every later hint until
 * the matching player action arrives, and a skip moves the current hint past everything before its
 * target.
 */
#include "tutorial/sessiondumphintsprocessor.h"

#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphints.h"

#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactiontype.h"
#include "support/recordinggameactionhandler.h"
#include "tutorialtestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace quelm::input;
using quelm::testsupport::TRecordingGameActionHandler;
using quelm::tutorial::TSessiondumpHints;
using quelm::tutorial::TSessiondumpHintsProcessor;

namespace
{

// A condition that waits for the player to say "hi" to an NPC; playerSays("hi") fulfils it.
const char* const TalkCondition =
    R"({"type": "CONDITION", "conditiontype": "TALK", "conditiondata": {"text": "hi"}})";

// A processor wired to a stand-in for the session's router: every published action comes straight
// back to the processor, as the router does.
class SessiondumpHintsProcessorTest : public ::testing::Test
{
protected:
    // Both connections are needed: without the return path, a published skip would never reach the
    // processor and the current hint would not move. The reaction republishes every action the
    // router receives, which is what closes the loop.
    void load(const QByteArray& ActionsJson)
    {
        m_pHints = std::make_shared<TSessiondumpHints>(quelm::test::hintsDocument(ActionsJson));
        m_pProcessor = std::make_unique<TSessiondumpHintsProcessor>(m_pHints);
        QObject::connect(m_pProcessor.get(), &TSessiondumpHintsProcessor::publishGameAction, &m_Router,
                         &TRecordingGameActionHandler::handleGameAction);
        QObject::connect(&m_Router, &TRecordingGameActionHandler::publishGameAction, m_pProcessor.get(),
                         &TSessiondumpHintsProcessor::handleGameAction);
        m_Router.reaction = [](TRecordingGameActionHandler& Router,
                               const std::shared_ptr<IGameAction>& pAction) { Router.publish(pAction); };
    }

    void playerSays(const QString& Text)
    {
        // Sent through the router's publish, so the message reaches the processor as a player
        // action and is not added to received.
        m_Router.publish(std::make_shared<TGameActionSendChatMessageToNpc>(Text, QString(), 0));
    }

    // Keeps only tutorial progress texts, in publishing order, and ignores markers and skips.
    std::vector<QString> publishedProgress() const
    {
        std::vector<QString> steps;
        for (const auto& pAction : m_Router.received)
        {
            if (auto pProgress = quelm::test::as<TGameActionTutorialProgress>(pAction))
            {
                steps.push_back(pProgress->getProgress());
            }
        }
        return steps;
    }

    std::shared_ptr<TSessiondumpHints> m_pHints;
    std::unique_ptr<TSessiondumpHintsProcessor> m_pProcessor;
    TRecordingGameActionHandler m_Router;
};

} // namespace

// Two hints share timestamp 1000, so a single pass at 1000 must publish both A and B and then stop
// at C's 1001. At 999 nothing is due and nothing is published.
TEST_F(SessiondumpHintsProcessorTest, PublishesEveryDueHintInOnePass)
{
    load(R"({"1000": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "A"},
                      {"type": "TUTORIAL_PROGRESS", "tutorialprogress": "B"}],
             "1001": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "C"}]})");

    EXPECT_FALSE(m_pProcessor->isCurrentHintDue(999));
    m_pProcessor->processDueHints(999);
    EXPECT_TRUE(m_Router.received.empty());

    EXPECT_TRUE(m_pProcessor->isCurrentHintDue(1000));
    m_pProcessor->processDueHints(1000);
    EXPECT_EQ(publishedProgress(), (std::vector<QString>{"A", "B"}));
    EXPECT_EQ(m_pProcessor->currentHint()->timestamp(), 1001);
}

// Time 700 is past both hints, yet the condition at 500 shows its marker and holds "After" back,
// and a repeated pass does not show the marker again. Once the player says "hi", the next pass
// removes the markers before publishing "After" and leaves no current hint, so nothing is due even
// at the int64 maximum.
TEST_F(SessiondumpHintsProcessorTest, WaitingConditionHoldsLaterHints)
{
    load(QByteArray(R"({"500": [)") + TalkCondition +
         R"(], "600": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "After"}]})");

    m_pProcessor->processDueHints(700);
    EXPECT_EQ(m_Router.receivedTypes(), std::vector<std::int32_t>{GameActionAddGUITutorialMarker});
    EXPECT_TRUE(m_pProcessor->isCurrentHintDue(700)) << "the condition is still due and holds the replay";

    m_pProcessor->processDueHints(700);
    EXPECT_EQ(m_Router.received.size(), 1u) << "a waiting condition publishes nothing again";

    playerSays("hi");
    m_Router.received.clear();
    m_pProcessor->processDueHints(700);
    EXPECT_EQ(m_Router.receivedTypes(),
              (std::vector<std::int32_t>{GameActionRemoveAllTutorialMarkers, GameActionTutorialProgress}));
    EXPECT_FALSE(m_pProcessor->currentHint());
    EXPECT_FALSE(m_pProcessor->isCurrentHintDue(std::numeric_limits<std::int64_t>::max()));
}

// The player's "hi" arrives while the progress hint at 100 is current, so it does not count toward
// the condition at 200, which still shows its marker and stays due.
TEST_F(SessiondumpHintsProcessorTest, IgnoresThePlayersActionWhileAPublishingHintIsCurrent)
{
    load(QByteArray(R"({"100": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "A"}], "200": [)") +
         TalkCondition + "]}");

    playerSays("hi");
    m_pProcessor->processDueHints(200);
    EXPECT_EQ(m_Router.receivedTypes().back(), GameActionAddGUITutorialMarker);
    EXPECT_TRUE(m_pProcessor->isCurrentHintDue(200)) << "the early answer did not fulfil the later condition";
}

// The skip arrives while the condition at 100 is waiting. The processor jumps to the hint at 5000,
// passing over "Skipped" at 200, and the abandoned condition never sends its marker removal.
TEST_F(SessiondumpHintsProcessorTest, SkipToPassesOverHintsIncludingAWaitingCondition)
{
    load(QByteArray(R"({"100": [)") + TalkCondition + R"(],
             "200": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Skipped"}],
             "5000": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Target"}]})");
    m_pProcessor->processDueHints(100);
    ASSERT_TRUE(m_pProcessor->isCurrentHintDue(100));

    m_Router.publish(std::make_shared<TGameActionSessiondumpSkipTo>(5000));
    ASSERT_TRUE(m_pProcessor->currentHint());
    EXPECT_EQ(m_pProcessor->currentHint()->timestamp(), 5000);

    m_pProcessor->processDueHints(5000);
    EXPECT_EQ(publishedProgress(), std::vector<QString>{"Target"});
    const auto types = m_Router.receivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), GameActionRemoveAllTutorialMarkers), 0)
        << "a skipped condition never publishes its removal";
}

TEST_F(SessiondumpHintsProcessorTest, SkipHintStopsThePassAtTheTarget)
{
    // The skip comes back through the router inside the pass and moves the current hint on.
    load(R"({"100": [{"type": "SKIP_TO", "skiptotimestamp": 3000},
                     {"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Skipped"}],
             "3000": [{"type": "TUTORIAL_PROGRESS", "tutorialprogress": "Target"}]})");
    // The skip loops back during this same pass and moves the current hint to 3000, so "Skipped"
    // is never published and nothing is due at 100 afterwards.
    m_pProcessor->processDueHints(100);
    EXPECT_EQ(m_Router.receivedTypes(), std::vector<std::int32_t>{GameActionSessiondumpSkipTo});
    EXPECT_EQ(m_pProcessor->currentHint()->timestamp(), 3000);
    EXPECT_FALSE(m_pProcessor->isCurrentHintDue(100));
}

// An empty actions object leaves no current hint, so processing at the maximum time and the
// player's chat both publish nothing.
TEST_F(SessiondumpHintsProcessorTest, WithoutHintsNothingIsEverDue)
{
    load("{}");
    EXPECT_FALSE(m_pProcessor->currentHint());
    EXPECT_FALSE(m_pProcessor->isCurrentHintDue(std::numeric_limits<std::int64_t>::max()));
    m_pProcessor->processDueHints(std::numeric_limits<std::int64_t>::max());
    playerSays("hi");
    EXPECT_TRUE(m_Router.received.empty());
}
