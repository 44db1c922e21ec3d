#include "network/networkqualityprotocolmessagehandler.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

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
        QObject::connect(&m_Handler, &network::TNetworkQualityProtocolMessageHandler::pingAnswered,
                         [this] { ++m_Answers; });
    }

    void at(std::int64_t Milliseconds) { m_pClock->setElapsedNanoseconds(Milliseconds * 1000000); }
    void updateAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.update();
    }
    // An envelope of TMessage, with the time its bytes reached the client when Arrival is given.
    template <class TMessage>
    static std::shared_ptr<pb::GameserverMessage> envelope(std::optional<std::int64_t> Arrival = std::nullopt)
    {
        auto message = std::make_shared<pb::GameserverMessage>();
        message->MutableExtension(TMessage::extension);
        if (Arrival)
        {
            message->MutableExtension(pb::GameserverMessageExtraData::extension)
                ->set_timestamp(static_cast<std::uint64_t>(*Arrival));
        }
        return message;
    }
    void trafficAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.handleMessage(envelope<pb::GameserverMessageWorldEntered>());
    }
    // Traffic whose bytes reached the client at Arrival and that is handled at Handled.
    void trafficArrivedAt(std::int64_t Arrival, std::int64_t Handled)
    {
        at(Handled);
        m_Handler.handleMessage(envelope<pb::GameserverMessageWorldEntered>(Arrival));
    }
    void serverPingAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.handleMessage(envelope<pb::GameserverMessagePing>());
        m_Handler.handlePingMessage();
    }
    void pingBackAt(std::int64_t Milliseconds)
    {
        at(Milliseconds);
        m_Handler.handlePingBackMessage();
    }
    // An answer whose bytes reached the client at Arrival and that is handled at Handled, as the
    // queue delivers it: the envelope first, then the typed message.
    void pingBackArrivedAt(std::int64_t Arrival, std::int64_t Handled)
    {
        at(Handled);
        m_Handler.handleMessage(envelope<pb::GameserverMessagePingBack>(Arrival));
        m_Handler.handlePingBackMessage();
    }
    // The probe the session gives the handler: whether received data waits to be handled.
    void installProbe()
    {
        m_Handler.setWaitingDataProbe(
            [this]
            {
                ++m_ProbeCalls;
                return m_DataWaiting;
            });
    }

    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    network::TNetworkQualityProtocolMessageHandler m_Handler{m_pClock};
    int m_Pings = 0;
    int m_PingBacks = 0;
    int m_Timeouts = 0;
    int m_Recoveries = 0;
    int m_Answers = 0;
    bool m_DataWaiting = false;
    int m_ProbeCalls = 0;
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

TEST_F(NetworkQualityTest, WithNothingArrivingFrameByFrameTheTimeoutComesAtTheSameTime)
{
    installProbe();
    at(1000);
    m_Handler.reset();
    // Frames every 16 ms that do not meet the due times exactly.
    std::vector<std::int64_t> pings;
    std::int64_t firstTimeout = -1;
    for (std::int64_t time = 1007; time <= 17000; time += 16)
    {
        const int pingsBefore = m_Pings;
        updateAt(time);
        if (m_Pings != pingsBefore)
        {
            pings.push_back(time);
        }
        if (m_Timeouts > 0 && firstTimeout < 0)
        {
            firstTimeout = time;
        }
    }
    EXPECT_EQ(pings, (std::vector<std::int64_t>{1007, 6015, 11007}));
    EXPECT_EQ(m_Handler.deadline(), 16000);
    // The first frame at or after 1000 + 15000.
    EXPECT_EQ(firstTimeout, 16015);
    EXPECT_EQ(m_Timeouts, 1);
    EXPECT_GT(m_ProbeCalls, 0);
}

TEST_F(NetworkQualityTest, ReceivedDataWaitingToBeHandledHoldsTheTimeout)
{
    struct TRow
    {
        const char* name;
        bool answer; // the waiting data holds the answer, else other traffic
        int timeoutsOnceHandled;
    };
    for (const TRow row : {TRow{"the answer", true, 0}, TRow{"traffic without an answer", false, 1}})
    {
        SCOPED_TRACE(row.name);
        m_Pings = 0;
        m_Timeouts = 0;
        m_Recoveries = 0;
        installProbe();
        at(0);
        m_Handler.reset();
        updateAt(0);
        updateAt(5000);
        updateAt(10000);
        ASSERT_EQ(m_Pings, 3);
        // From 14000 on, what the server sent lies in the client and is not handled yet.
        m_DataWaiting = true;
        for (const std::int64_t time : {15000, 16000, 30000, 75000})
        {
            updateAt(time);
        }
        EXPECT_EQ(m_Timeouts, 0);
        EXPECT_FALSE(m_Handler.isTimedOut());

        m_DataWaiting = false;
        if (row.answer)
        {
            pingBackArrivedAt(14000, 75000);
        }
        else
        {
            // It arrived when the data began to wait: the server has said nothing since.
            trafficArrivedAt(14000, 75000);
        }
        updateAt(75000);
        EXPECT_EQ(m_Timeouts, row.timeoutsOnceHandled);
        EXPECT_EQ(m_Recoveries, 0);
    }
}

TEST_F(NetworkQualityTest, APingThatFallsDueWhileTheClientHandlesMessagesGetsItsTimeFromWhenItGoesOut)
{
    struct TRow
    {
        const char* name;
        bool busyWithMessages;
        std::int64_t deadline;
    };
    for (const TRow row : {TRow{"busy with the server's messages", true, 70000},
                           TRow{"no message, only a late frame", false, 30040}})
    {
        SCOPED_TRACE(row.name);
        m_Pings = 0;
        m_Timeouts = 0;
        at(0);
        m_Handler.reset();
        updateAt(0);
        pingBackAt(40); // the next ping due at 15040
        if (row.busyWithMessages)
        {
            // One message a second, no frame in between: the client cannot send the ping.
            for (std::int64_t time = 15000; time <= 54000; time += 1000)
            {
                trafficAt(time);
            }
        }
        updateAt(55000);
        EXPECT_EQ(m_Pings, 2);
        EXPECT_EQ(m_Handler.deadline(), row.deadline);
        EXPECT_EQ(m_Timeouts, row.busyWithMessages ? 0 : 1);
        if (row.busyWithMessages)
        {
            updateAt(60000);
            updateAt(65000);
            updateAt(69999);
            EXPECT_EQ(m_Pings, 4);
            EXPECT_EQ(m_Timeouts, 0);
            updateAt(70000);
            EXPECT_EQ(m_Timeouts, 1);
        }
    }
}

TEST_F(NetworkQualityTest, AnAnswerHandledLateMeasuresTheRoundTripToItsArrival)
{
    at(0);
    m_Handler.reset();
    updateAt(0);

    pingBackArrivedAt(40, 3000);

    EXPECT_EQ(m_Handler.roundTripTime(), 40);
    EXPECT_EQ(m_Handler.unansweredPings(), 0u);
    // The next ping counts from the handling, so it is not overdue the moment it is known.
    EXPECT_EQ(m_Handler.nextPingDue(), 18000);
}

TEST_F(NetworkQualityTest, AnAnswerThatArrivedBeforeTheLastPingWentOutMeasuresNothing)
{
    at(0);
    m_Handler.reset();
    updateAt(0);
    updateAt(5000);
    ASSERT_EQ(m_Handler.unansweredPings(), 2u);

    pingBackArrivedAt(100, 6000);
    pingBackArrivedAt(150, 6000);

    EXPECT_EQ(m_Handler.unansweredPings(), 0u);
    EXPECT_EQ(m_Handler.roundTripTime(), 0);
}

// A server that sends a message every second but answers no ping speaks all the same: the pings
// keep their schedule (three, then none), and no timeout is ever raised.
TEST_F(NetworkQualityTest, AServerThatKeepsSendingWithoutAnsweringIsNeverTimedOut)
{
    at(0);
    m_Handler.reset();
    std::vector<std::int64_t> pings;
    for (std::int64_t time = 0; time <= 300000; time += 20)
    {
        if (time % 1000 == 500)
        {
            trafficAt(time);
        }
        const int pingsBefore = m_Pings;
        updateAt(time);
        if (m_Pings != pingsBefore)
        {
            pings.push_back(time);
        }
    }
    EXPECT_EQ(pings, (std::vector<std::int64_t>{0, 5000, 10000}));
    EXPECT_EQ(m_Timeouts, 0);
    EXPECT_EQ(m_Recoveries, 0);
    EXPECT_FALSE(m_Handler.isTimedOut());
}

// After a timeout, the message that ends it gives the server the full timeout again from when it
// was handled, however long ago it says it arrived; the timeout then comes once more, once.
TEST_F(NetworkQualityTest, TheMessageThatEndsATimeoutGivesTheServerTheFullTimeoutAgain)
{
    struct TRow
    {
        const char* name;
        std::int64_t arrival;
    };
    for (const TRow row : {TRow{"arrived as it was handled", 20000}, TRow{"stamped long before", 100}})
    {
        SCOPED_TRACE(row.name);
        m_Timeouts = 0;
        m_Recoveries = 0;
        at(0);
        m_Handler.reset();
        for (std::int64_t time = 0; time <= 19000; time += 1000)
        {
            updateAt(time);
        }
        ASSERT_EQ(m_Timeouts, 1);

        trafficArrivedAt(row.arrival, 20000);
        EXPECT_EQ(m_Recoveries, 1);
        for (std::int64_t time = 20000; time < 35000; time += 20)
        {
            updateAt(time);
        }
        EXPECT_EQ(m_Timeouts, 1);
        EXPECT_FALSE(m_Handler.isTimedOut());
        for (const std::int64_t time : {35000, 35020, 90000})
        {
            updateAt(time);
        }
        EXPECT_EQ(m_Timeouts, 2);
    }
}

// A server that answers no ping but sends a message now and then, each after a timeout: the message
// ends the timeout, and as the answers are still owed the client pings again at once and on its
// schedule, so that each next timeout comes the full timeout after the message, and an answer
// would be seen. However the messages are spaced.
TEST_F(NetworkQualityTest, TrafficThatEndsATimeoutStartsTheNextRoundOfPings)
{
    for (const std::int64_t spacing : {16000, 20000, 50000})
    {
        SCOPED_TRACE(spacing);
        m_Pings = 0;
        m_Timeouts = 0;
        m_Recoveries = 0;
        at(0);
        m_Handler.reset();
        std::vector<std::int64_t> pings;
        std::vector<std::int64_t> timeouts;
        for (std::int64_t time = 0; time <= 200000; time += 20)
        {
            if (time > 0 && time % spacing == 0)
            {
                trafficAt(time);
            }
            const int pingsBefore = m_Pings;
            const int timeoutsBefore = m_Timeouts;
            updateAt(time);
            if (m_Pings != pingsBefore)
            {
                pings.push_back(time);
            }
            if (m_Timeouts != timeoutsBefore)
            {
                timeouts.push_back(time);
            }
        }
        std::vector<std::int64_t> expectedPings;
        std::vector<std::int64_t> expectedTimeouts;
        for (std::int64_t round = 0; round <= 200000; round += spacing)
        {
            for (const std::int64_t ping : {round, round + 5000, round + 10000})
            {
                if (ping <= 200000 && (round == 0 || ping < round + spacing))
                {
                    expectedPings.push_back(ping);
                }
            }
            if (round + 15000 <= 200000)
            {
                expectedTimeouts.push_back(round + 15000);
            }
        }
        EXPECT_EQ(pings, expectedPings);
        EXPECT_EQ(timeouts, expectedTimeouts);
        EXPECT_EQ(m_Recoveries, static_cast<int>(200000 / spacing));
    }
}

// After a message has ended a timeout, the answer that comes settles one of the pings it owes, as any
// answer does: it is reported, and the next ping waits the time after an answer.
TEST_F(NetworkQualityTest, AnAnswerAfterTheNewRoundSettlesWhatIsOwed)
{
    at(0);
    m_Handler.reset();
    for (std::int64_t time = 0; time <= 15000; time += 5000)
    {
        updateAt(time);
    }
    ASSERT_EQ(m_Timeouts, 1);
    trafficAt(17000);
    updateAt(17000);
    EXPECT_EQ(m_Pings, 4);
    EXPECT_EQ(m_Handler.unansweredPings(), 1u);

    pingBackArrivedAt(17040, 17040);

    EXPECT_EQ(m_Answers, 1);
    EXPECT_EQ(m_Handler.unansweredPings(), 0u);
    EXPECT_EQ(m_Handler.nextPingDue(), 32040);
    updateAt(32039);
    EXPECT_EQ(m_Pings, 4);
    updateAt(32040);
    EXPECT_EQ(m_Pings, 5);
    EXPECT_EQ(m_Timeouts, 1);
}

} // namespace
} // namespace quelm::test
