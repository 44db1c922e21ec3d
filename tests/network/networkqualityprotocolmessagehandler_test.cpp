#include "network/networkqualityprotocolmessagehandler.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <memory>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

class NetworkQualityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&handler, &network::TNetworkQualityProtocolMessageHandler::sendPingMessage,
                         [this] { ++pings; });
        QObject::connect(&handler, &network::TNetworkQualityProtocolMessageHandler::sendPingBackMessage,
                         [this] { ++pingBacks; });
        QObject::connect(&handler, &network::TNetworkQualityProtocolMessageHandler::pingTimeoutOccurred,
                         [this] { ++timeouts; });
        QObject::connect(&handler, &network::TNetworkQualityProtocolMessageHandler::pingTimeoutRecovered,
                         [this] { ++recoveries; });
    }

    void at(std::int64_t milliseconds) { clock->setElapsedNanoseconds(milliseconds * 1000000); }
    void updateAt(std::int64_t milliseconds)
    {
        at(milliseconds);
        handler.update();
    }
    void trafficAt(std::int64_t milliseconds)
    {
        at(milliseconds);
        auto message = std::make_shared<pb::GameserverMessage>();
        message->MutableExtension(pb::GameserverMessageWorldEntered::extension);
        handler.handleMessage(message);
    }
    void serverPingAt(std::int64_t milliseconds)
    {
        at(milliseconds);
        auto message = std::make_shared<pb::GameserverMessage>();
        message->MutableExtension(pb::GameserverMessagePing::extension);
        handler.handleMessage(message);
        handler.handlePingMessage();
    }
    void pingBackAt(std::int64_t milliseconds)
    {
        at(milliseconds);
        handler.handlePingBackMessage();
    }

    std::shared_ptr<TFakeClockService> clock = std::make_shared<TFakeClockService>();
    network::TNetworkQualityProtocolMessageHandler handler{clock};
    int pings = 0;
    int pingBacks = 0;
    int timeouts = 0;
    int recoveries = 0;
};

TEST_F(NetworkQualityTest, SendsNothingBeforeTheLogin)
{
    updateAt(1000000);
    EXPECT_EQ(pings, 0);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(NetworkQualityTest, PingsThreeTimesWithoutAnswerThenTimesOutOnce)
{
    at(1000);
    handler.reset();
    struct TStep
    {
        std::int64_t time;
        int pings;
        int timeouts;
    };
    for (const TStep step : {TStep{1000, 1, 0}, TStep{5999, 1, 0}, TStep{6000, 2, 0}, TStep{11000, 3, 0},
                             TStep{15999, 3, 0}, TStep{16000, 3, 1}, TStep{60000, 3, 1}, TStep{600000, 3, 1}})
    {
        updateAt(step.time);
        EXPECT_EQ(pings, step.pings) << step.time;
        EXPECT_EQ(timeouts, step.timeouts) << step.time;
    }
    trafficAt(600001);
    trafficAt(600002);
    EXPECT_EQ(recoveries, 1);
}

TEST_F(NetworkQualityTest, MeasuresTheRoundTripAndWaitsForTheNextPing)
{
    at(0);
    handler.reset();
    updateAt(0);
    pingBackAt(40);
    EXPECT_EQ(handler.roundTripTime(), 40);
    EXPECT_EQ(handler.unansweredPings(), 0u);

    updateAt(15039);
    EXPECT_EQ(pings, 1);
    updateAt(15040);
    EXPECT_EQ(pings, 2);
}

TEST_F(NetworkQualityTest, TrafficBringsTheNextPingForwardButNeverPostponesIt)
{
    at(0);
    handler.reset();
    updateAt(0);
    pingBackAt(0); // next ping due at 15000
    trafficAt(1000);
    EXPECT_EQ(handler.nextPingDue(), 6000);
    trafficAt(2000);
    EXPECT_EQ(handler.nextPingDue(), 6000);
    trafficAt(6000);
    EXPECT_EQ(handler.nextPingDue(), 6000);
    updateAt(6000);
    EXPECT_EQ(pings, 2);
}

TEST_F(NetworkQualityTest, AnswersAServerPingAtOnceWithoutMovingItsOwnSchedule)
{
    at(0);
    handler.reset();
    updateAt(0);
    updateAt(5000);
    updateAt(10000);
    updateAt(15000);
    ASSERT_EQ(timeouts, 1);
    const std::int64_t due = handler.nextPingDue();

    serverPingAt(15500);

    EXPECT_EQ(pingBacks, 1);
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(handler.nextPingDue(), due);
    EXPECT_EQ(handler.unansweredPings(), 3u);
}

TEST_F(NetworkQualityTest, AnAnswerWithTwoPingsOutstandingMeasuresNothing)
{
    at(0);
    handler.reset();
    updateAt(0);
    updateAt(5000);
    ASSERT_EQ(handler.unansweredPings(), 2u);

    pingBackAt(5100);

    EXPECT_EQ(handler.unansweredPings(), 1u);
    EXPECT_EQ(handler.roundTripTime(), 0);
}

} // namespace
} // namespace quelm::test
