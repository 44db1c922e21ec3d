#include "protocol/protocolmessagequeue.h"

#include "shared/clockservice.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaType>

#include <algorithm>
#include <exception>
#include <limits>
#include <mutex>
#include <utility>

namespace quelm::protocol
{

// The generated dispatch names the message classes without their namespace.
using namespace quelm::protobuf::protocol;

namespace
{

template <typename TMessage> std::shared_ptr<GameclientMessage> wrapInEnvelope(const TMessage& Message)
{
    auto envelope = std::make_shared<GameclientMessage>();
    *envelope->MutableExtension(TMessage::extension) = Message;
    return envelope;
}

// A QTimer counts in int milliseconds. A negative lag means none, and a lag too long for the
// timer is cut to the longest it can wait.
std::int64_t usableInterval(std::int64_t Interval)
{
    return std::clamp<std::int64_t>(Interval, 0, std::numeric_limits<int>::max());
}

QString describeCurrentException()
{
    try
    {
        throw;
    }
    catch (const std::exception& exception)
    {
        return QString::fromUtf8(exception.what());
    }
    catch (...)
    {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

#include "protocol/protocolmessagequeuedispatch.inc"

TProtocolMessageQueue::TProtocolMessageQueue(
    std::shared_ptr<TProtocolMessageQueueConfiguration> pConfiguration,
    std::shared_ptr<::shared::IClockService> Clock)
    : m_clock(Clock ? std::move(Clock) : std::make_shared<::shared::TClockService>())
{
    const TProtocolMessageQueueConfiguration configuration =
        pConfiguration ? *pConfiguration : TProtocolMessageQueueConfiguration();
    m_incomingLag.interval = usableInterval(configuration.incomingInterval);
    m_outgoingLag.interval = usableInterval(configuration.outgoingInterval);

    m_incomingTimer.setSingleShot(true);
    m_incomingTimer.setInterval(static_cast<int>(m_incomingLag.interval));
    m_outgoingTimer.setSingleShot(true);
    m_outgoingTimer.setInterval(static_cast<int>(m_outgoingLag.interval));
    connect(&m_incomingTimer, &QTimer::timeout, this,
            &TProtocolMessageQueue::fireEmitSignalForNewProtocolMessage);
    connect(&m_outgoingTimer, &QTimer::timeout, this,
            &TProtocolMessageQueue::fireEmitSignalForNewClientProtocolMessage);

    static std::once_flag registered;
    std::call_once(registered, &TProtocolMessageQueue::registerMessageMetaTypes);
}

TProtocolMessageQueue::~TProtocolMessageQueue()
{
    m_incomingTimer.stop();
    m_outgoingTimer.stop();
}

void TProtocolMessageQueue::enqueueIncomingMessage(std::shared_ptr<GameserverMessage> pGameserverMessage)
{
    m_incomingMessages.push_back(std::move(pGameserverMessage));
    if (m_incomingLag.interval == 0)
    {
        fireEmitSignalForNewProtocolMessage();
    }
    else if (!m_incomingTimer.isActive())
    {
        startBatch(m_incomingLag, m_incomingTimer);
    }
}

void TProtocolMessageQueue::enqueueOutgoingMessage(std::shared_ptr<GameclientMessage> pGameclientMessage)
{
    m_outgoingMessages.push_back(std::move(pGameclientMessage));
    if (m_outgoingLag.interval == 0)
    {
        fireEmitSignalForNewClientProtocolMessage();
    }
    else if (!m_outgoingTimer.isActive())
    {
        startBatch(m_outgoingLag, m_outgoingTimer);
    }
}

void TProtocolMessageQueue::fireEmitSignalForNewProtocolMessage()
{
    if (!isBatchDue(m_incomingLag, m_incomingTimer))
    {
        return;
    }
    // The deque is tested again after every envelope: a listener may enqueue more.
    while (!m_incomingMessages.empty())
    {
        const std::shared_ptr<GameserverMessage> message = std::move(m_incomingMessages.front());
        m_incomingMessages.pop_front();
        try
        {
            emit receivedMessage(message);
            emitTypedSignal(*message);
        }
        catch (...)
        {
            reportListenerFailure("server", describeCurrentException());
        }
    }
}

void TProtocolMessageQueue::fireEmitSignalForNewClientProtocolMessage()
{
    if (!isBatchDue(m_outgoingLag, m_outgoingTimer))
    {
        return;
    }
    while (!m_outgoingMessages.empty())
    {
        const std::shared_ptr<GameclientMessage> message = std::move(m_outgoingMessages.front());
        m_outgoingMessages.pop_front();
        try
        {
            emit clientMessageReadyToProcess(message);
        }
        catch (...)
        {
            reportListenerFailure("client", describeCurrentException());
        }
    }
}

void TProtocolMessageQueue::prepareAndEnqueueGameclientMessage(
    std::shared_ptr<GameclientMessage> pGameclientMessage, EGameclientMessageType GameclientMessageType)
{
    pGameclientMessage->set_type(GameclientMessageType);
    enqueueOutgoingMessage(std::move(pGameclientMessage));
}

bool TProtocolMessageQueue::isBatchDue(TLag& Lag, QTimer& Timer)
{
    if (Lag.interval == 0)
    {
        return true;
    }
    const std::int64_t remaining = Lag.deadline - m_clock->getElapsedMilliseconds();
    if (remaining > 0)
    {
        // The timer and the session clock need not agree (a paused or scaled clock, a timer that
        // fires early): the clock decides.
        Timer.start(static_cast<int>(std::min(remaining, Lag.interval)));
        return false;
    }
    Timer.stop();
    return true;
}

void TProtocolMessageQueue::startBatch(TLag& Lag, QTimer& Timer)
{
    Lag.deadline = m_clock->getElapsedMilliseconds() + Lag.interval;
    Timer.start(static_cast<int>(Lag.interval));
}

void TProtocolMessageQueue::reportListenerFailure(const char* pDirection, const QString& Reason)
{
    // Only the exception's text is logged, never the message, which may hold credentials.
    const QString description = QStringLiteral("A listener failed while a %1 message was delivered: %2")
                                    .arg(QString::fromLatin1(pDirection), Reason);
    qWarning().noquote() << "TProtocolMessageQueue:" << description;
    try
    {
        emit connectionError(description);
    }
    catch (...)
    {
        qWarning().noquote() << "TProtocolMessageQueue: a listener of connectionError failed:"
                             << describeCurrentException();
    }
}

} // namespace quelm::protocol
