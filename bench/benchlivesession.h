/*
 * Builds a game session over the generated appearance data and drives it with server messages. The
 * options sit in a temporary folder, and the session runs on a fake clock. deliver encodes test
 * messages with TServerMessageEncoder into one byte run, and deliverEncoded writes that run into
 * an in-memory QBuffer. The processor then reads the buffer through the protobuf translator into
 * the session's protocol message queue. The encoder and the translator take their object kinds
 * from the same appearances manager, so what is written matches what is parsed. The buffer and the
 * clock are shared between the writing side and the processing side.
 */
#pragma once

#include "session/gameservergamesession.h"

// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "config/clientoptions.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolreader.h"
#include "protocol/protocolservermessageprocessor.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "session/gameservergamesessionmetainfo.h"
#include "shared/clipboardhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"
#include "support/servermessageencoder.h"
#include "support/servermessagescenarios.h"
#include "support/wireobjectkinds.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <memory>

namespace quelm::test
{

// A live session over the generated appearance data on the test's clock, fed server messages
// straight through the client's translator, for benchmarks of one frame of a populated world.
struct TBenchLiveSession
{
    // A backlog shorter than the client's default, unless a benchmark asks for another.
    explicit TBenchLiveSession(std::int32_t ChatBacklogLength = 100)
    {
        // One manager serves the session, the instance factory, the encoder and the translator, so
        // all four agree on appearances.
        const auto manager = generatedAppearancesManager();
        const auto fileSystem = std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(m_BaseFolder.path()), std::make_shared<::shared::TFileSystemHelper>());
        const auto urlTools = std::make_shared<quelm::shared::TQuelmUrlTools>();
        m_pOptions = std::make_shared<config::TClientOptions>(nullptr, fileSystem);
        m_pSession = std::make_shared<game::TGameserverGameSession>(
            fileSystem, manager, std::make_shared<appearances::TAppearanceInstanceFactory>(manager),
            m_pOptions,
            std::make_shared<quelm::shared::TQuelmClipboardHelper>(
                std::make_shared<::shared::TClipboardHelper>(), urlTools),
            urlTools, m_pClock);
        // The effects cap is fixed at 200, and the chat backlog comes from the constructor
        // argument (100 by default).
        auto metaInfo = std::make_shared<game::TGameserverGameSessionMetaInfo>();
        metaInfo->maximumNumberOfEffects = 200;
        metaInfo->maximumChatBacklogLength = ChatBacklogLength;
        m_pSession->initialize(metaInfo);

        // The wire object kinds are derived from the same special appearances the translator is
        // given below.
        m_pEncoder = std::make_unique<TServerMessageEncoder>(
            wireObjectKindsFrom(manager->specialAppearancesForProtocolParsing()));
        m_pBuffer = std::make_shared<QBuffer>();
        m_pBuffer->open(QIODevice::ReadWrite);
        // The reader and the writer share m_pBuffer, so whatever deliverEncoded writes is what the
        // processor reads.
        m_pReader = std::make_shared<quelm::shared::TIODeviceReader>(m_pBuffer, QDataStream::LittleEndian);
        m_pProcessor = std::make_shared<protocol::TProtocolServerMessageProcessor>(
            std::make_shared<protocol::TProtobufServerMessageTranslator>(
                manager->specialAppearancesForProtocolParsing(),
                std::make_shared<protocol::TProtocolReader>(m_pReader)),
            m_pSession->getProtocolMessageQueue(), true);
    }

    void deliver(const TServerMessages& Messages)
    {
        // All messages are concatenated and processed in a single pass, as one batch.
        QByteArray bytes;
        for (const auto& message : Messages)
        {
            bytes += m_pEncoder->encode(message);
        }
        deliverEncoded(bytes);
    }

    // Messages encoded beforehand, so that a measurement holds only what the client does with them.
    void deliverEncoded(const QByteArray& Bytes)
    {
        // The buffer is emptied and rewound so that earlier batches are never read again. The
        // second seek is needed because writing leaves the position at the end.
        m_pBuffer->buffer().clear();
        m_pBuffer->seek(0);
        m_pBuffer->write(Bytes);
        m_pBuffer->seek(0);
        // Processing is given the same fake clock the session holds.
        m_pProcessor->processAvailableMessages(*m_pClock);
    }

    // Declared first, so the folder exists before the options and the session are built from its
    // path.
    QTemporaryDir m_BaseFolder;
    // A default member initializer, so the clock already exists when the constructor body hands it
    // to the session.
    std::shared_ptr<TFakeClockService> m_pClock = std::make_shared<TFakeClockService>();
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<game::TGameserverGameSession> m_pSession;
    std::unique_ptr<TServerMessageEncoder> m_pEncoder;
    std::shared_ptr<QBuffer> m_pBuffer;
    std::shared_ptr<quelm::shared::TIODeviceReader> m_pReader;
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> m_pProcessor;
};

} // namespace quelm::test
