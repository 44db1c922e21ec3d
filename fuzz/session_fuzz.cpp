#include "session/sessiondumpgamesession.h"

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
#include "session/sessiondumpgamesessionmetainfo.h"
#include "shared/clipboardhelper.h"
#include "shared/filesystemhelper.h"
#include "support/fakeclockservice.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>

// The input is what a hostile server sends once the connection is up: a stream of server
// messages (the payloads of its frames, one after the other). The first byte picks a strict or
// lenient translation; the rest goes through the translator into the queue of a fully wired
// session (every storage, handler and render provider of a game), and the session's frame step
// runs after each message. Nothing may crash or trip a sanitizer; a message that the translator
// or a handler refuses ends the stream, as it ends a connection.

namespace
{

// The session reads no recording here: the stream comes from the input instead.
class TNoResourcesFileSystemHelper : public quelm::shared::TQuelmFileSystemHelper
{
public:
    explicit TNoResourcesFileSystemHelper(const QString& BaseFolder)
        : TQuelmFileSystemHelper(QDir(BaseFolder), std::make_shared<shared::TFileSystemHelper>())
    {
    }
    QByteArray readTutorialResource(const QString&) override { return QByteArray(); }
};

struct TServices
{
    std::shared_ptr<quelm::appearances::TAppearancesManager> appearancesManager =
        quelm::test::generatedAppearancesManager();
    std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> factory =
        std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(appearancesManager);
    QTemporaryDir baseFolder;
    std::shared_ptr<TNoResourcesFileSystemHelper> fileSystem =
        std::make_shared<TNoResourcesFileSystemHelper>(baseFolder.path());
    std::shared_ptr<quelm::config::TClientOptions> clientOptions =
        std::make_shared<quelm::config::TClientOptions>(nullptr, fileSystem);
    std::shared_ptr<quelm::shared::TQuelmUrlTools> urlTools =
        std::make_shared<quelm::shared::TQuelmUrlTools>();
    std::shared_ptr<quelm::shared::TQuelmClipboardHelper> clipboard =
        std::make_shared<quelm::shared::TQuelmClipboardHelper>(std::make_shared<shared::TClipboardHelper>(),
                                                               urlTools);
};

const TServices& services()
{
    static const TServices Services;
    return Services;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication Application(*pArgc, *pArgv);
    // Handlers log every refused message; the fuzzer's output stays readable without them.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    services();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const bool strict = (data[0] & 1) != 0;
    const TServices& s = services();
    const auto clock = std::make_shared<quelm::test::TFakeClockService>();
    const auto session = std::make_shared<quelm::game::TSessiondumpGameSession>(
        s.fileSystem, s.appearancesManager, s.factory, s.clientOptions, s.clipboard, s.urlTools, clock);
    auto metaInfo = std::make_shared<quelm::game::TSessiondumpGameSessionMetaInfo>();
    metaInfo->maximumNumberOfEffects = 50;
    metaInfo->maximumChatBacklogLength = 50;
    session->initialize(metaInfo);

    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    buffer->open(QIODevice::ReadOnly);
    auto reader = std::make_shared<quelm::shared::TIODeviceReader>(buffer, QDataStream::LittleEndian);
    auto translator = std::make_shared<quelm::protocol::TProtobufServerMessageTranslator>(
        s.appearancesManager->specialAppearancesForProtocolParsing(),
        std::make_shared<quelm::protocol::TProtocolReader>(reader));
    quelm::protocol::TProtocolServerMessageProcessor processor(translator, session->getProtocolMessageQueue(),
                                                               strict);
    bool connectionEnded = false;
    QObject::connect(session->getProtocolMessageQueue().get(),
                     &quelm::protocol::TProtocolMessageQueue::connectionError,
                     [&connectionEnded] { connectionEnded = true; });

    while (!connectionEnded && reader->bytesAvailable() > 0 &&
           processor.tryProcessMessage(clock->getElapsedMilliseconds()))
    {
        clock->advanceMilliseconds(20);
        session->onPrepareNextFrameToRender(shared::TMicroseconds(1000));
    }
    return 0;
}
