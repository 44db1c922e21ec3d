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
        QObject::connect(&m_Handler, &network::TNetworkQualityProtocolMessageHandler::sendPingMessage,
                         [this] { ++m_Pings; });
        QObject::connect(&m_Handler, &network::TNetworkQualityProtocolMessageHandler::sendPingBackMessage,
                         [this] { ++m_PingBacks; });
        QObject::connect(&m_Handler, &network::TNetworkQualityProtocolMessageHandler::pingTimeoutOccurred,
                         [this] { ++m_Timeouts; });
        QObject::connect(&m_Handler, &network::TNetworkQualityProtocolMessageHandler::pingTimeoutRecovered,
                         [this] { ++m_Recoveries; });
    }

    void at(std::int64_t Milliseconds) { m_pClock->setElapsedNanoseconds(Milliseconds * 1000000); }
    void updateAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.update();
    }
    void trafficAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        auto message = std::make_shared<pb::GameserverMessage>();
        message->MutableExtension(pb::GameserverMessageWorldEntered::extension);
        m_Handler.handleMessage(message);
    }
    void serverPingAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        auto message = std::make_shared<pb::GameserverMessage>();
        message->MutableExtension(pb::GameserverMessagePing::extension);
        m_Handler.handleMessage(message);
        m_Handler.handlePingMessage();
    }
    void pingBackAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.handlePingBackMessage();
    }

    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    network::TNetworkQualityProtocolMessageHandler m_Handler{m_pClock};
    int m_Pings = 0;
    int m_PingBacks = 0;
    int m_Timeouts = 0;
    int m_Recoveries = 0;
};

TEST_F(NetworkQualityTest, SendsNothingBeforeTheLogin)
{
    updateAt(1000000);
    EXPECT_EQ(m_Pings, 0);
    EXPECT_EQ(m_Timeouts, 0);
}

TEST_F(NetworkQualityTest, PingsThreeTimesWithoutAnswerThenTimesOutOnce)
{
    at(1000);
    m_Handler.reset();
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
        EXPECT_EQ(m_Pings, step.pings) << step.time;
        EXPECT_EQ(m_Timeouts, step.timeouts) << step.time;
    }
    trafficAt(600001);
    trafficAt(600002);
    EXPECT_EQ(m_Recoveries, 1);
}

TEST_F(NetworkQualityTest, MeasuresTheRoundTripAndWaitsForTheNextPing)
{
    at(0);
    m_Handler.reset();
    updateAt(0);
    pingBackAt(40);
    EXPECT_EQ(m_Handler.roundTripTime(), 40);
    EXPECT_EQ(m_Handler.unansweredPings(), 0u);

    updateAt(15039);
    EXPECT_EQ(m_Pings, 1);
    updateAt(15040);
    EXPECT_EQ(m_Pings, 2);
}

TEST_F(NetworkQualityTest, TrafficBringsTheNextPingForwardButNeverPostponesIt)
{
    at(0);
    m_Handler.reset();
    updateAt(0);
    pingBackAt(0); // next ping due at 15000
    trafficAt(1000);
    EXPECT_EQ(m_Handler.nextPingDue(), 6000);
    trafficAt(2000);
    EXPECT_EQ(m_Handler.nextPingDue(), 6000);
    trafficAt(6000);
    EXPECT_EQ(m_Handler.nextPingDue(), 6000);
    updateAt(6000);
    EXPECT_EQ(m_Pings, 2);
}

TEST_F(NetworkQualityTest, AnswersAServerPingAtOnceWithoutMovingItsOwnSchedule)
{
    at(0);
    m_Handler.reset();
    updateAt(0);
    updateAt(5000);
    updateAt(10000);
    updateAt(15000);
    ASSERT_EQ(m_Timeouts, 1);
    const std::int64_t due = m_Handler.nextPingDue();

    serverPingAt(15500);

    EXPECT_EQ(m_PingBacks, 1);
    EXPECT_EQ(m_Recoveries, 1);
    EXPECT_EQ(m_Handler.nextPingDue(), due);
    EXPECT_EQ(m_Handler.unansweredPings(), 3u);
}

TEST_F(NetworkQualityTest, AnAnswerWithTwoPingsOutstandingMeasuresNothing)
{
    at(0);
    m_Handler.reset();
    updateAt(0);
    updateAt(5000);
    ASSERT_EQ(m_Handler.unansweredPings(), 2u);

    pingBackAt(5100);

    EXPECT_EQ(m_Handler.unansweredPings(), 1u);
    EXPECT_EQ(m_Handler.roundTripTime(), 0);
}

} // namespace
} // namespace quelm::test
