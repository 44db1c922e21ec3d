/*
 * Tests how TGameActionRouter spreads a published action: the publishing router's own handlers see
 * it first, then each linked router's handlers, and each router gets it once even when the links
 * form a ring. A fixture builds routers with one recording handler each, and each handler appends
 * its router's index to a shared log so the delivery order across routers can be checked. Further
 * cases cover unlinking, publishing from inside a handler, handlers that throw, and the numbering
 * of internal routers.
 */
#include "game/gameactionrouter.h"

#include "gamemodel/gameactionsimple.h"
#include "support/recordinggameactionhandler.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelm::game
{
namespace
{

using quelm::input::IGameAction;
using quelm::input::TGameActionSimple;
using quelm::testsupport::TRecordingGameActionHandler;

// Only the type number matters here, since the checks read actions back through receivedTypes.
std::shared_ptr<IGameAction> action(std::int32_t Type)
{
    return std::make_shared<TGameActionSimple>(Type);
}

// Each router with one recording handler; every handler appends its router's index to a shared
// log so the order across routers can be checked.
struct TRouterFixture : testing::Test
{
    // The router and handler at the same index belong together; the router gets a raw pointer,
    // while the fixture's vector owns the handler.
    void makeRouters(int Count)
    {
        for (int index = 0; index < Count; ++index)
        {
            routers.push_back(std::make_unique<TGameActionRouter>());
            handlers.push_back(std::make_unique<TRecordingGameActionHandler>());
            handlers.back()->reaction =
                [this, index](TRecordingGameActionHandler&, const std::shared_ptr<IGameAction>&)
            { log.push_back(index); };
            routers.back()->connectHandler(handlers.back().get());
        }
    }

    std::vector<std::unique_ptr<TGameActionRouter>> routers;
    std::vector<std::unique_ptr<TRecordingGameActionHandler>> handlers;
    std::vector<int> log;
};

TEST_F(TRouterFixture, LinkedPairDeliversToThePublisherFirstAndToEachRouterOnce)
{
    makeRouters(2);
    routers[0]->linkRouter(*routers[1]);

    routers[0]->publishGameAction(action(3));

    EXPECT_EQ(log, (std::vector<int>{0, 1}));
}

TEST_F(TRouterFixture, RingOfThreeReachesEveryRouterOnce)
{
    makeRouters(3);
    // The three links form a cycle, so delivery has to stop at routers it has already reached; the
    // test expects exactly three log entries, with the publisher's first.
    routers[0]->linkRouter(*routers[1]);
    routers[1]->linkRouter(*routers[2]);
    routers[2]->linkRouter(*routers[0]);

    routers[1]->publishGameAction(action(3));

    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.front(), 1);
    for (const auto& pHandler : handlers)
    {
        EXPECT_EQ(pHandler->received.size(), 1u);
    }
}

TEST_F(TRouterFixture, UnlinkingBothDirectionsStopsCrossing)
{
    makeRouters(2);
    routers[0]->linkRouter(*routers[1]);
    // The internal routers are unlinked in both directions, and afterwards each publication stays
    // with its own router's handler.
    unlinkInternalRouters(routers[0]->internalRouter().get(), routers[1]->internalRouter().get());
    unlinkInternalRouters(routers[1]->internalRouter().get(), routers[0]->internalRouter().get());

    routers[0]->publishGameAction(action(3));
    routers[1]->publishGameAction(action(4));

    EXPECT_EQ(handlers[0]->receivedTypes(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(handlers[1]->receivedTypes(), (std::vector<std::int32_t>{4}));
}

TEST_F(TRouterFixture, ActionPublishedFromInsideAHandlerIsDeliveredCompletelyBeforeItReturns)
{
    makeRouters(2);
    routers[0]->linkRouter(*routers[1]);
    TRecordingGameActionHandler republisher;
    routers[0]->connectHandler(&republisher);
    republisher.reaction = [](TRecordingGameActionHandler& Self, const std::shared_ptr<IGameAction>& pAction)
    {
        if (pAction->getType() == 3)
        {
            Self.publish(action(9));
        }
    };

    routers[0]->publishGameAction(action(3));

    // Router 0 delivers 3 to the republisher, which publishes 9; that nested publication reaches
    // router 1 before 3 does, so router 1 records 9 then 3, while the republisher records 3 before
    // the 9 it caused.
    EXPECT_EQ(handlers[1]->receivedTypes(), (std::vector<std::int32_t>{9, 3}));
    EXPECT_EQ(republisher.receivedTypes(), (std::vector<std::int32_t>{3, 9}));
}

TEST_F(TRouterFixture, AFailingHandlerDoesNotLeaveThePublication)
{
    makeRouters(1);
    TRecordingGameActionHandler failing;
    failing.reaction = [](TRecordingGameActionHandler&, const std::shared_ptr<IGameAction>&)
    { throw std::runtime_error("handler failed"); };
    routers[0]->connectHandler(&failing);

    // The thrown exception does not escape publishGameAction, and the next publication still
    // reaches the other handler.
    EXPECT_NO_THROW(routers[0]->publishGameAction(action(3)));
    EXPECT_NO_THROW(routers[0]->publishGameAction(action(4)));
    EXPECT_EQ(handlers[0]->receivedTypes(), (std::vector<std::int32_t>{3, 4}));
}

TEST_F(TRouterFixture, AHandlerThatFailsFirstKeepsTheActionFromNoLaterHandlerOrLinkedRouter)
{
    TGameActionRouter first;
    TRecordingGameActionHandler failing;
    failing.reaction = [](TRecordingGameActionHandler&, const std::shared_ptr<IGameAction>&)
    { throw std::runtime_error("handler failed"); };
    first.connectHandler(&failing);
    makeRouters(2);
    first.connectHandler(handlers[0].get());
    first.linkRouter(*routers[1]);

    // The failing handler was connected first, yet the handler connected after it and the linked
    // router still get the action.
    EXPECT_NO_THROW(first.publishGameAction(action(3)));

    EXPECT_EQ(failing.receivedTypes(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(handlers[0]->receivedTypes(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(handlers[1]->receivedTypes(), (std::vector<std::int32_t>{3}));
}

TEST(GameActionRouterTest, RouterIdsAreUniqueAndIncreasing)
{
    TInternalGameActionRouter first;
    TInternalGameActionRouter second;
    // Ids start at one or above, and each new internal router gets the next number.
    EXPECT_GE(first.routerID(), 1u);
    EXPECT_EQ(second.routerID(), first.routerID() + 1);
}

} // namespace
} // namespace quelm::game
