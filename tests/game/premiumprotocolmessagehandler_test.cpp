/*
 * Tests TPremiumProtocolMessageHandler fed through a TQueueHarness. The fixture connects the
 * queue's premium-trigger and basic-player-data signals to the handler's slots and records each
 * newPremiumFeatureList emission. Premium state from player data reaches a TPremiumTimeStorage
 * only after one is lent with setPremiumTimeStorage. Trigger lists are passed on in the server's
 * order, and an empty list is passed on as well.
 */
#include "game/premiumprotocolmessagehandler.h"
#include "game/premiumtimestorage.h"
#include "support/fakeclockservice.h"

#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <memory>
#include <vector>

using quelm::game::EPremiumTrigger;
using quelm::game::TPremiumProtocolMessageHandler;
using namespace quelm::protobuf::protocol;

namespace
{

class PremiumProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    PremiumProtocolMessageHandlerTest()
    {
        using quelm::protocol::TProtocolMessageQueue;
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPremiumTriggerMessage, &Handler,
                         &TPremiumProtocolMessageHandler::handlePremiumTriggerMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPlayerDataBasicMessage, &Handler,
                         &TPremiumProtocolMessageHandler::handlePlayerDataBasicMessage);
        QObject::connect(&Handler, &TPremiumProtocolMessageHandler::newPremiumFeatureList,
                         [this](const std::vector<EPremiumTrigger>& List) { Lists.push_back(List); });
    }

    // Builds a basic player data message marked premium, with an end time End in seconds since the
    // epoch.
    static GameserverMessagePlayerDataBasic premiumUntil(quint32 End)
    {
        GameserverMessagePlayerDataBasic Message;
        Message.set_premium(true);
        Message.set_premium_until(End);
        return Message;
    }

    quelm::test::TQueueHarness Harness;
    TPremiumProtocolMessageHandler Handler;
    // One entry per emitted list, in the order of emission.
    std::vector<std::vector<EPremiumTrigger>> Lists;
};

} // namespace

TEST_F(PremiumProtocolMessageHandlerTest, ForwardsThePremiumStateToTheLentStorage)
{
    auto Clock = std::make_shared<quelm::test::TFakeClockService>();
    // Seconds since the epoch from the fake clock, the unit premium_until carries.
    const auto Now = quint32(Clock->getCurrentDateTime().toSecsSinceEpoch());

    // Before a storage is lent the message changes nothing and raises nothing.
    Harness.receive(premiumUntil(Now + 3 * 86400));
    EXPECT_TRUE(Harness.Errors.isEmpty());

    // The storage shares the fake clock, so an end three days after Now gives exactly 3 remaining
    // days and state 1.
    auto pStorage = std::make_shared<quelm::game::TPremiumTimeStorage>(Clock);
    Handler.setPremiumTimeStorage(pStorage);
    Harness.receive(premiumUntil(Now + 3 * 86400));
    EXPECT_TRUE(pStorage->isPremium());
    EXPECT_EQ(pStorage->getRemainingPremiumDays(), 3u);
    EXPECT_EQ(pStorage->getPremiumState(), 1);
}

TEST_F(PremiumProtocolMessageHandlerTest, ForwardsTheTriggerListInOrderAlsoWhenEmpty)
{
    GameserverMessagePremiumTrigger Message;
    // A message without triggers still produces a list, an empty one.
    Harness.receive(Message);
    // The same message object is reused, so the second receive carries exactly these three
    // triggers.
    Message.add_triggers(PREMIUM_TRIGGER_ARENA);
    Message.add_triggers(PREMIUM_TRIGGER_AREAS);
    Message.add_triggers(PREMIUM_TRIGGER_MOUNTS);
    Harness.receive(Message);

    ASSERT_EQ(Lists.size(), 2u);
    EXPECT_TRUE(Lists[0].empty());
    // Each protocol trigger becomes the game enum value of the same name, in the same order.
    EXPECT_EQ(Lists[1], (std::vector<EPremiumTrigger>{quelm::game::PREMIUM_TRIGGER_ARENA,
                                                      quelm::game::PREMIUM_TRIGGER_AREAS,
                                                      quelm::game::PREMIUM_TRIGGER_MOUNTS}));
}
