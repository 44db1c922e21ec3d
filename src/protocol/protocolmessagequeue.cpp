#include "protocol/protocolmessagequeue.h"
#include "shared/exceptiontext.h"

#include "shared/clockservice.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaType>

#include <google/protobuf/arena.h>

#include <algorithm>
#include <cstddef>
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

// An envelope in an arena whose first block shares one allocation with the arena itself: the
// envelope, its extension and the copied sub-messages of an ordinary client message cost one
// allocation instead of one each, and are freed together when the last owner lets go.
class TEnvelopeArena
{
public:
    TEnvelopeArena() : m_Arena(options(m_InitialBlock, sizeof(m_InitialBlock))) {}

    TEnvelopeArena(const TEnvelopeArena&) = delete;
    TEnvelopeArena& operator=(const TEnvelopeArena&) = delete;

    GameclientMessage* createEnvelope()
    {
        return google::protobuf::Arena::CreateMessage<GameclientMessage>(&m_Arena);
    }

private:
    static google::protobuf::ArenaOptions options(char* pInitialBlock, std::size_t Size)
    {
        google::protobuf::ArenaOptions arenaOptions;
        arenaOptions.initial_block = pInitialBlock;
        arenaOptions.initial_block_size = Size;
        return arenaOptions;
    }

    // Declared before the arena, so that it outlives the arena's destruction.
    alignas(std::max_align_t) char m_InitialBlock[512];
    google::protobuf::Arena m_Arena;
};

std::shared_ptr<GameclientMessage> makeEnvelope()
{
    auto arena = std::make_shared<TEnvelopeArena>();
    GameclientMessage* pEnvelope = arena->createEnvelope();
    return std::shared_ptr<GameclientMessage>(std::move(arena), pEnvelope);
}

template <typename TMessage> std::shared_ptr<GameclientMessage> wrapInEnvelope(const TMessage& Message)
{
    auto envelope = makeEnvelope();
    // Into a fresh extension, a merge is the copy without clearing first.
    envelope->MutableExtension(TMessage::extension)->MergeFrom(Message);
    return envelope;
}

// A QTimer counts in int milliseconds. A negative lag means none, and a lag too long for the
// timer is cut to the longest it can wait.
std::int64_t usableInterval(std::int64_t Interval)
{
    return std::clamp<std::int64_t>(Interval, 0, std::numeric_limits<int>::max());
}

} // namespace

template <typename TMessage>
void TProtocolMessageQueue::sendClientMessage(const TMessage& Message, EGameclientMessageType Type)
{
    if (m_OutgoingLag.interval != 0 || !m_OutgoingMessages.empty())
    {
        // Held back: it needs an envelope of its own.
        prepareAndEnqueueGameclientMessage(wrapInEnvelope(Message), Type);
        return;
    }
    // Taken out of the member while it is delivered, so that a message a listener sends meanwhile
    // gets another envelope.
    std::shared_ptr<GameclientMessage> envelope = std::move(m_pSpareEnvelope);
    if (envelope)
    {
        // Cleared, its sub-messages stay allocated for the next message of their type.
        envelope->Clear();
    }
    else
    {
        envelope = std::make_shared<GameclientMessage>();
    }
    envelope->set_type(Type);
    envelope->MutableExtension(TMessage::extension)->MergeFrom(Message);
    deliverClientMessage(envelope);
    // A listener that kept the envelope (a queued connection, a recorder) must keep it unchanged,
    // and a login's session and encryption keys are not kept past their delivery.
    if (!m_pSpareEnvelope && envelope.use_count() == 1 && Type != GAMECLIENT_MESSAGE_TYPE_LOGIN)
    {
        m_pSpareEnvelope = std::move(envelope);
    }
}

#include "protocol/protocolmessagequeuedispatch.inc"

TProtocolMessageQueue::TProtocolMessageQueue(
    std::shared_ptr<TProtocolMessageQueueConfiguration> pConfiguration,
    std::shared_ptr<::shared::IClockService> Clock)
    : m_pClock(Clock ? std::move(Clock) : std::make_shared<::shared::TClockService>())
{
    const TProtocolMessageQueueConfiguration configuration =
        pConfiguration ? *pConfiguration : TProtocolMessageQueueConfiguration();
    m_IncomingLag.interval = usableInterval(configuration.incomingInterval);
    m_OutgoingLag.interval = usableInterval(configuration.outgoingInterval);

    m_IncomingTimer.setSingleShot(true);
    m_IncomingTimer.setInterval(static_cast<int>(m_IncomingLag.interval));
    m_OutgoingTimer.setSingleShot(true);
    m_OutgoingTimer.setInterval(static_cast<int>(m_OutgoingLag.interval));
    connect(&m_IncomingTimer, &QTimer::timeout, this,
            &TProtocolMessageQueue::fireEmitSignalForNewProtocolMessage);
    connect(&m_OutgoingTimer, &QTimer::timeout, this,
            &TProtocolMessageQueue::fireEmitSignalForNewClientProtocolMessage);

    static std::once_flag registered;
    std::call_once(registered, &TProtocolMessageQueue::registerMessageMetaTypes);
}

TProtocolMessageQueue::~TProtocolMessageQueue()
{
    m_IncomingTimer.stop();
    m_OutgoingTimer.stop();
}

void TProtocolMessageQueue::enqueueIncomingMessage(std::shared_ptr<GameserverMessage> pGameserverMessage)
{
    m_IncomingMessages.push_back(std::move(pGameserverMessage));
    if (m_IncomingLag.interval == 0)
    {
        fireEmitSignalForNewProtocolMessage();
    }
    else if (!m_IncomingTimer.isActive())
    {
        startBatch(m_IncomingLag, m_IncomingTimer);
    }
}

void TProtocolMessageQueue::enqueueOutgoingMessage(std::shared_ptr<GameclientMessage> pGameclientMessage)
{
    if (m_OutgoingLag.interval == 0 && m_OutgoingMessages.empty())
    {
        // Nothing is held back and nothing waits before it: out at once, without a turn through
        // the deque. A message a listener sends meanwhile comes here too and goes out inside.
        deliverClientMessage(pGameclientMessage);
        return;
    }
    m_OutgoingMessages.push_back(std::move(pGameclientMessage));
    if (m_OutgoingLag.interval == 0)
    {
        fireEmitSignalForNewClientProtocolMessage();
    }
    else if (!m_OutgoingTimer.isActive())
    {
        startBatch(m_OutgoingLag, m_OutgoingTimer);
    }
}

void TProtocolMessageQueue::fireEmitSignalForNewProtocolMessage()
{
    if (!isBatchDue(m_IncomingLag, m_IncomingTimer))
    {
        return;
    }
    // The deque is tested again after every envelope: a listener may enqueue more.
    while (!m_IncomingMessages.empty())
    {
        const std::shared_ptr<GameserverMessage> message = std::move(m_IncomingMessages.front());
        m_IncomingMessages.pop_front();
        try
        {
            emit receivedMessage(message);
            emitTypedSignal(*message);
        }
        catch (...)
        {
            reportListenerFailure("server", ::shared::describeCurrentException());
        }
    }
}

void TProtocolMessageQueue::fireEmitSignalForNewClientProtocolMessage()
{
    if (!isBatchDue(m_OutgoingLag, m_OutgoingTimer))
    {
        return;
    }
    while (!m_OutgoingMessages.empty())
    {
        const std::shared_ptr<GameclientMessage> message = std::move(m_OutgoingMessages.front());
        m_OutgoingMessages.pop_front();
        deliverClientMessage(message);
    }
}

void TProtocolMessageQueue::deliverClientMessage(const std::shared_ptr<GameclientMessage>& pClientMessage)
{
    try
    {
        emit clientMessageReadyToProcess(pClientMessage);
    }
    catch (...)
    {
        reportListenerFailure("client", ::shared::describeCurrentException());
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
    const std::int64_t remaining = Lag.deadline - m_pClock->getElapsedMilliseconds();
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
    Lag.deadline = m_pClock->getElapsedMilliseconds() + Lag.interval;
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
                             << ::shared::describeCurrentException();
    }
}

} // namespace quelm::protocol
