#include "network/networkqualityprotocolmessagehandler.h"

#include "shared/iclockservice.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quelm::network
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// The due and deadline times start at the largest value; sums with them must not wrap.
std::int64_t saturatingAdd(std::int64_t Time, std::int64_t Offset)
{
    if (Time > std::numeric_limits<std::int64_t>::max() - Offset)
    {
        return std::numeric_limits<std::int64_t>::max();
    }
    return Time + Offset;
}

// When the envelope's bytes reached the client; its receive time, never later than now.
std::int64_t arrivalOf(const pb::GameserverMessage& Message, std::int64_t Now)
{
    if (!Message.HasExtension(pb::GameserverMessageExtraData::extension))
    {
        return Now;
    }
    const std::uint64_t stamp = Message.GetExtension(pb::GameserverMessageExtraData::extension).timestamp();
    return stamp > static_cast<std::uint64_t>(std::max<std::int64_t>(Now, 0))
               ? Now
               : static_cast<std::int64_t>(stamp);
}

} // namespace

TNetworkQualityProtocolMessageHandler::TNetworkQualityProtocolMessageHandler(
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pClock(std::move(pClock))
{
    if (!m_pClock)
    {
        throw std::invalid_argument("TNetworkQualityProtocolMessageHandler needs a clock");
    }
}

TNetworkQualityProtocolMessageHandler::~TNetworkQualityProtocolMessageHandler() = default;

std::int64_t TNetworkQualityProtocolMessageHandler::now() const
{
    return m_pClock->getElapsedMilliseconds();
}

void TNetworkQualityProtocolMessageHandler::handleMessage(
    const std::shared_ptr<pb::GameserverMessage>& pGameserverMessage)
{
    if (!pGameserverMessage)
    {
        return;
    }
    const bool isPing = pGameserverMessage->HasExtension(pb::GameserverMessagePing::extension) ||
                        pGameserverMessage->HasExtension(pb::GameserverMessagePingBack::extension);
    const std::int64_t time = now();
    m_LastMessageHandled = time;
    const std::int64_t arrival = arrivalOf(*pGameserverMessage, time);
    m_LastMessageArrival = std::max(m_LastMessageArrival, m_TimedOut ? time : arrival);
    if (pGameserverMessage->HasExtension(pb::GameserverMessagePingBack::extension))
    {
        m_PingBackArrival = arrival;
    }
    // Traffic proves the link works, but only brings the next ping forward: steady traffic must
    // not postpone it for ever.
    if (!isPing && time < m_NextPingDue)
    {
        m_NextPingDue = std::min(m_NextPingDue, saturatingAdd(time, PingIntervalMilliseconds));
        m_Unanswered = 0;
        m_Deadline = saturatingAdd(m_NextPingDue, m_Timeout);
    }
    if (m_TimedOut)
    {
        m_TimedOut = false;
        // The server speaks again but still owes the answers: it gets a new round of pings at once,
        // as after the login, so that an answer can show it is back, and so that a server that
        // never answers meets its next timeout in the same time as the first.
        if (!isPing && m_Unanswered > 0)
        {
            m_NextPingDue = time;
            m_Unanswered = 0;
            m_Deadline = saturatingAdd(time, m_Timeout);
        }
        emit pingTimeoutRecovered();
    }
}

void TNetworkQualityProtocolMessageHandler::reset()
{
    const std::int64_t time = now();
    m_Unanswered = 0;
    m_LastPingSent = 0;
    m_RoundTripTime = 0;
    m_NextPingDue = time;
    m_Deadline = saturatingAdd(time, m_Timeout);
    m_TimedOut = false;
    m_LastMessageHandled = std::numeric_limits<std::int64_t>::min();
    m_LastMessageArrival = std::numeric_limits<std::int64_t>::min();
    m_PingBackArrival.reset();
}

void TNetworkQualityProtocolMessageHandler::handlePingMessage()
{
    sendPingBack();
}

void TNetworkQualityProtocolMessageHandler::handlePingBackMessage()
{
    const std::int64_t time = now();
    const std::int64_t arrival = m_PingBackArrival.value_or(time);
    m_PingBackArrival.reset();
    // The next ping counts from the handling: counted from an arrival long ago, it would be
    // overdue at once and its deadline already past.
    m_NextPingDue = saturatingAdd(time, PingBackDelayMilliseconds);
    m_Deadline = saturatingAdd(m_NextPingDue, m_Timeout);
    if (m_Unanswered <= 1)
    {
        m_Unanswered = 0;
        // An answer that arrived before the last ping went out answers an earlier one.
        if (arrival >= m_LastPingSent)
        {
            m_RoundTripTime = arrival - m_LastPingSent;
        }
    }
    else
    {
        // The answer to an older ping: which one is unknown, so nothing is measured.
        --m_Unanswered;
    }
    emit pingAnswered();
}

void TNetworkQualityProtocolMessageHandler::sendPing()
{
    emit sendPingMessage(pb::GameclientMessagePing());
}

void TNetworkQualityProtocolMessageHandler::sendPingBack()
{
    emit sendPingBackMessage(pb::GameclientMessagePingBack());
}

void TNetworkQualityProtocolMessageHandler::update()
{
    const std::int64_t time = now();
    if (m_Unanswered < MaximumUnansweredPings &&
        time >=
            saturatingAdd(m_NextPingDue, static_cast<std::int64_t>(m_Unanswered) * PingIntervalMilliseconds))
    {
        // A ping that fell due while the client was still handling the server's messages could
        // not go out on time; the server's time runs from when it does.
        if (m_Unanswered == 0 && m_LastMessageHandled > m_NextPingDue)
        {
            m_NextPingDue = time;
        }
        m_Deadline = saturatingAdd(m_NextPingDue, m_Timeout);
        ++m_Unanswered;
        m_LastPingSent = time;
        sendPing();
    }
    // The deadline follows the pings; a server that sends without answering them still speaks.
    const bool silent = time >= saturatingAdd(m_LastMessageArrival, m_Timeout);
    if (time >= m_Deadline && silent && !m_TimedOut && !isDataWaiting())
    {
        m_TimedOut = true;
        emit pingTimeoutOccurred();
    }
}

bool TNetworkQualityProtocolMessageHandler::isDataWaiting() const
{
    return m_WaitingDataProbe && m_WaitingDataProbe();
}

void TNetworkQualityProtocolMessageHandler::setWaitingDataProbe(TWaitingDataProbe Probe)
{
    m_WaitingDataProbe = std::move(Probe);
}

std::int64_t TNetworkQualityProtocolMessageHandler::roundTripTime() const
{
    return m_RoundTripTime;
}

std::uint32_t TNetworkQualityProtocolMessageHandler::unansweredPings() const
{
    return m_Unanswered;
}

std::int64_t TNetworkQualityProtocolMessageHandler::nextPingDue() const
{
    return m_NextPingDue;
}

std::int64_t TNetworkQualityProtocolMessageHandler::deadline() const
{
    return m_Deadline;
}

bool TNetworkQualityProtocolMessageHandler::isTimedOut() const
{
    return m_TimedOut;
}

} // namespace quelm::network
