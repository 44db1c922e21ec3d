/*
 * Drives the replay of a recording as a game session. initialize builds the storages, handlers and
 * game-action wiring, then a pipeline in which one little-endian reader feeds both the sessiondump
 * processor and the protobuf translator, whose messages go into the protocol message queue. A
 * sessiondump player, paced by the player clock, advances that pipeline on start and on each
 * processPendingMessages. Every replay step runs through runReplayStep, so either an exception or
 * the player's finished signal ends the session in onReplayEnded, which emits disconnected once.
 * The two clock members are one object unless setPlayerClock is called before initialize.
 */
#include "session/sessiondumpgamesession.h"

#include "appearances/appearancesmanager.h"
#include "game/gameactionrouter.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "sessiondump/sessiondumpfactory.h"
#include "sessiondump/sessiondumpplayer.h"
#include "shared/exceptiontext.h"
#include "shared/timelapseclockservice.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>

#include <stdexcept>
#include <utility>

namespace quelm::game
{

TSessiondumpGameSession::TSessiondumpGameSession(
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
    std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<shared::TQuelmUrlTools> pUrlTools, std::shared_ptr<::shared::IClockService> pClock)
    : TGameSessionBase(std::move(pFileSystemHelper), std::move(pAppearancesManager),
                       std::move(pAppearanceInstanceFactory), std::move(pClientOptions),
                       std::move(pClipboardHelper), std::move(pUrlTools), std::move(pClock)),
      m_pSessionClock(std::make_shared<::shared::TTimeLapseClockService>(m_pClock))
{
    // By default the replay runs on the session clock itself. setPlayerClock replaces this, and it
    // must do so before initialize, because the player is built with whatever m_pPlayerClock holds
    // at that point.
    m_pPlayerClock = m_pSessionClock;
}

TSessiondumpGameSession::~TSessiondumpGameSession()
{
    qDebug() << "sessiondump game session terminated";
}

void TSessiondumpGameSession::initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    TGameSessionBase::initialize(pMetaInfo);
    // The check comes after the base initialize has run. A wrong kind therefore throws with the
    // base already set up, but before any storage, handler or pipeline exists.
    m_pMetaInfo = std::dynamic_pointer_cast<TSessiondumpGameSessionMetaInfo>(pMetaInfo);
    if (!m_pMetaInfo)
    {
        throw std::invalid_argument("wrong type of TGameSessionMetaInfo submitted");
    }
    createStorages(pMetaInfo);
    createProtocolMessageHandlers();
    connectProtocolMessageHandlers();
    createRenderProviders();
    createGameActionProvidersAndHandlers();
    connectGameActionHandlers();
    // The pipeline is built last. Its loadSessiondump is virtual, so a subclass decides where the
    // recording comes from.
    createSessiondumpPipeline(pMetaInfo);
}

void TSessiondumpGameSession::start()
{
    // shared_from_this needs the session to be owned by a shared_ptr. This reference keeps the
    // session alive through the connected signal below as well as through the replay step.
    const std::shared_ptr<IGameSession> keepAlive = shared_from_this();
    runReplayStep(
        [this]
        {
            m_pSessiondumpPlayer->start();
            // Chat lines and markers take their time from the session clock: where the replay runs
            // on a clock of its own, the session clock starts at the recording's time all the same.
            if (m_pSessionClock != m_pPlayerClock)
            {
                m_pSessionClock->setStartDateTime(m_pSessiondumpPlayer->startTime());
                m_pSessionClock->setOffset(0);
            }
        });
    // A recording that cannot even start has already ended the replay.
    if (!m_ReplayEnded)
    {
        emit connected();
    }
}

void TSessiondumpGameSession::stop()
{
    // Only the session clock is paused. When both members hold one clock, this halts the replay
    // too; otherwise the player's clock keeps running.
    m_pSessionClock->pause();
}

void TSessiondumpGameSession::processPendingMessages()
{
    runReplayStep([this] { m_pSessiondumpPlayer->update(); });
}

std::shared_ptr<::shared::IClockService> TSessiondumpGameSession::getClockService() const
{
    return m_pSessionClock;
}

std::shared_ptr<::shared::TTimeLapseClockService> TSessiondumpGameSession::getTimeLapseClockService() const
{
    return m_pPlayerClock;
}

std::shared_ptr<shared::TIODeviceReader> TSessiondumpGameSession::loadSessiondump()
{
    // The meta info's fileName names a tutorial resource, whose bytes readerOfRecording wraps.
    return readerOfRecording(m_pFileSystemHelper->readTutorialResource(m_pMetaInfo->fileName));
}

std::shared_ptr<shared::TIODeviceReader> TSessiondumpGameSession::readerOfRecording(const QByteArray& Bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    // The buffer is filled and closed here. The reader is handed the closed device with the whole
    // recording as its content.
    buffer->open(QIODevice::WriteOnly);
    buffer->write(Bytes);
    buffer->close();
    return std::make_shared<shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
}

void TSessiondumpGameSession::createSessiondumpPipeline(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    Q_UNUSED(pMetaInfo);
    // The translator's protocol reader and the sessiondump processor both take this one reader
    // object, so they read from the same stream.
    const std::shared_ptr<shared::TIODeviceReader> reader = loadSessiondump();
    const auto factory = std::make_shared<sessiondump::TSessiondumpFactory>();
    const auto translator = std::make_shared<protocol::TProtobufServerMessageTranslator>(
        m_pAppearancesManager->specialAppearancesForProtocolParsing(),
        std::make_shared<protocol::TProtocolReader>(reader));
    const auto serverMessageProcessor = std::make_shared<protocol::TProtocolServerMessageProcessor>(
        translator, m_pProtocolMessageQueue, false);
    const auto processor = factory->createSessiondumpProcessor(reader, serverMessageProcessor);
    // The factor is set on the player clock before the player is made, and on the session clock at
    // the end. When both are one clock, it is simply set twice to the same value.
    m_pPlayerClock->setTimeLapseFactor(m_pMetaInfo->timeLapseFactor);
    m_pSessiondumpPlayer = std::make_shared<sessiondump::TSessiondumpPlayer>(processor, m_pPlayerClock);

    // Both the end of the recording and a failed step land in onReplayEnded.
    connect(m_pSessiondumpPlayer.get(), &sessiondump::TSessiondumpPlayer::finished, this,
            &TSessiondumpGameSession::onReplayEnded);
    const auto internal = m_pGameActionRouter->internalRouter().get();
    // The player is both a handler on the internal router and a publisher into it, so game actions
    // it raises reach the other internal handlers.
    internal->connectHandler(m_pSessiondumpPlayer.get(), &sessiondump::TSessiondumpPlayer::handleGameAction);
    connect(m_pSessiondumpPlayer.get(), &sessiondump::TSessiondumpPlayer::publishGameAction, internal,
            &TInternalGameActionRouter::handleGameActionInternal);
    m_pSessionClock->setTimeLapseFactor(m_pMetaInfo->timeLapseFactor);
}

std::shared_ptr<sessiondump::TSessiondumpPlayer> TSessiondumpGameSession::getSessiondumpPlayer() const
{
    return m_pSessiondumpPlayer;
}

std::shared_ptr<TSessiondumpGameSessionMetaInfo> TSessiondumpGameSession::sessiondumpMetaInfo() const
{
    return m_pMetaInfo;
}

void TSessiondumpGameSession::setPlayerClock(std::shared_ptr<::shared::TTimeLapseClockService> pPlayerClock)
{
    // This only takes effect before initialize: the player built in createSessiondumpPipeline
    // keeps the clock it got then.
    m_pPlayerClock = std::move(pPlayerClock);
}

void TSessiondumpGameSession::runReplayStep(const std::function<void()>& Step)
{
    // A listener of the replay's signals may drop the session; it goes once this step is done.
    const std::shared_ptr<IGameSession> keepAlive = shared_from_this();
    try
    {
        Step();
    }
    catch (...)
    {
        // An exception of any type stops the replay. It is logged with its description and the
        // session ends as if the recording had finished; nothing is rethrown to the caller.
        qWarning().noquote() << "The recording cannot be replayed any further:"
                             << ::shared::describeCurrentException();
        onReplayEnded();
    }
}

void TSessiondumpGameSession::onReplayEnded()
{
    // The player reports the end again on every update after it; the game client hears it once.
    if (m_ReplayEnded)
    {
        return;
    }
    // The flag is set before the signal, so a listener that calls back into the session already
    // sees the replay as ended.
    m_ReplayEnded = true;
    emit disconnected();
}

} // namespace quelm::game
