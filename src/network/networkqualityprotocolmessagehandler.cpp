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

} // namespace

TNetworkQualityProtocolMessageHandler::TNetworkQualityProtocolMessageHandler(
    std::shared_ptr<::shared::IClockService> Clock)
    : m_clock(std::move(Clock))
{
    if (!m_clock)
    {
        throw std::invalid_argument("TNetworkQualityProtocolMessageHandler needs a clock");
    }
}

TNetworkQualityProtocolMessageHandler::~TNetworkQualityProtocolMessageHandler() = default;

std::int64_t TNetworkQualityProtocolMessageHandler::now() const
{
    return m_clock->getElapsedMilliseconds();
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
    // Traffic proves the link works, but only brings the next ping forward: steady traffic must
    // not postpone it for ever.
    if (!isPing && time < m_nextPingDue)
    {
        m_nextPingDue = std::min(m_nextPingDue, saturatingAdd(time, PingIntervalMilliseconds));
        m_unanswered = 0;
        m_deadline = saturatingAdd(m_nextPingDue, m_timeout);
    }
    if (m_timedOut)
    {
        m_timedOut = false;
        emit pingTimeoutRecovered();
    }
}

void TNetworkQualityProtocolMessageHandler::reset()
{
    const std::int64_t time = now();
    m_unanswered = 0;
    m_lastPingSent = 0;
    m_roundTripTime = 0;
    m_nextPingDue = time;
    m_deadline = saturatingAdd(time, m_timeout);
    m_timedOut = false;
}

void TNetworkQualityProtocolMessageHandler::handlePingMessage()
{
    sendPingBack();
}

void TNetworkQualityProtocolMessageHandler::handlePingBackMessage()
{
    const std::int64_t time = now();
    m_nextPingDue = saturatingAdd(time, PingBackDelayMilliseconds);
    m_deadline = saturatingAdd(m_nextPingDue, m_timeout);
    if (m_unanswered <= 1)
    {
        m_unanswered = 0;
        m_roundTripTime = time - m_lastPingSent;
    }
    else
    {
        // The answer to an older ping: which one is unknown, so nothing is measured.
        --m_unanswered;
    }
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
    if (m_unanswered < MaximumUnansweredPings &&
        time >=
            saturatingAdd(m_nextPingDue, static_cast<std::int64_t>(m_unanswered) * PingIntervalMilliseconds))
    {
        m_deadline = saturatingAdd(m_nextPingDue, m_timeout);
        ++m_unanswered;
        m_lastPingSent = time;
        sendPing();
    }
    if (time >= m_deadline && !m_timedOut)
    {
        m_timedOut = true;
        emit pingTimeoutOccurred();
    }
}

std::int64_t TNetworkQualityProtocolMessageHandler::roundTripTime() const
{
    return m_roundTripTime;
}

std::uint32_t TNetworkQualityProtocolMessageHandler::unansweredPings() const
{
    return m_unanswered;
}

std::int64_t TNetworkQualityProtocolMessageHandler::nextPingDue() const
{
    return m_nextPingDue;
}

std::int64_t TNetworkQualityProtocolMessageHandler::deadline() const
{
    return m_deadline;
}

bool TNetworkQualityProtocolMessageHandler::isTimedOut() const
{
    return m_timedOut;
}

} // namespace quelm::network
