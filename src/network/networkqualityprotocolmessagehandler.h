#pragma once

#include "quelmprotobuf/client-messages.pb.h"
// A server message class has a field named `slots`, which Qt's keyword macro would rewrite.
#pragma push_macro("slots")
#undef slots
#include "quelmprotobuf/server-messages.pb.h"
#pragma pop_macro("slots")

#include <QtCore/QObject>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace shared
{
class IClockService;
}

namespace quelm::network
{

// Keeps checking that the game server still answers once the character is logged in: answers
// the server's pings, pings when the connection has been quiet, measures the round trip of its
// own pings and reports a timeout and the recovery from it.
//
// The server is judged by what has reached the client, not by how fast the client handles it:
// no timeout is reported while something the server sent waits to be handled (it may hold the
// answer), a ping that goes out late because the client was busy with the server's messages
// gives the server its full time from when it really went out, and a round trip ends when the
// answer arrived, not when it was handled. A server that keeps sending is not silent, whether or
// not it answers the pings: a timeout needs the full timeout without anything arriving, and the
// message that ends one gives the server that full time again.
class TNetworkQualityProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int64_t PingIntervalMilliseconds = 5000;
    static constexpr std::int64_t PingBackDelayMilliseconds = 15000;
    static constexpr std::uint32_t MaximumUnansweredPings = 3;

    // Whether something the server sent has arrived and waits to be handled.
    using TWaitingDataProbe = std::function<bool()>;

    explicit TNetworkQualityProtocolMessageHandler(std::shared_ptr<::shared::IClockService> pClock);
    ~TNetworkQualityProtocolMessageHandler() override;

    virtual void
    handleMessage(const std::shared_ptr<quelm::protobuf::protocol::GameserverMessage>& pGameserverMessage);
    // On LoginSuccess.
    virtual void reset();
    virtual void handlePingMessage();
    virtual void handlePingBackMessage();
    virtual void sendPing();
    virtual void sendPingBack();
    // Once per frame, only while logged in.
    virtual void update();

    std::int64_t roundTripTime() const;
    std::uint32_t unansweredPings() const;
    std::int64_t nextPingDue() const;
    std::int64_t deadline() const;
    bool isTimedOut() const;

    void setWaitingDataProbe(TWaitingDataProbe Probe);

signals:
    void sendPingBackMessage(const quelm::protobuf::protocol::GameclientMessagePingBack& Message);
    void sendPingMessage(const quelm::protobuf::protocol::GameclientMessagePing& Message);
    void pingTimeoutOccurred();
    void pingTimeoutRecovered();
    // A ping of the client's was answered, however late.
    void pingAnswered();

private:
    static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();

    std::int64_t now() const;
    bool isDataWaiting() const;

    std::shared_ptr<::shared::IClockService> m_pClock;
    std::int64_t m_LastPingSent = 0;
    std::int64_t m_RoundTripTime = 0;
    std::uint32_t m_Unanswered = 0;
    std::int64_t m_NextPingDue = Never;
    std::int64_t m_Deadline = Never;
    bool m_TimedOut = false;
    const std::int64_t m_Timeout = 3 * PingIntervalMilliseconds;
    TWaitingDataProbe m_WaitingDataProbe;
    // When the last server message was handled.
    std::int64_t m_LastMessageHandled = std::numeric_limits<std::int64_t>::min();
    // When the last server message arrived; a message that ended a timeout counts from its handling.
    std::int64_t m_LastMessageArrival = std::numeric_limits<std::int64_t>::min();
    // The arrival of the answer whose envelope was just delivered, for its typed handler.
    std::optional<std::int64_t> m_PingBackArrival;
};

} // namespace quelm::network
