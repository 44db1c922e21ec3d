#include "sessiondump/sessiondumpfactory.h"

#include "sessiondump/sessiondumpmessageprocessor.h"
#include "sessiondump/sessiondumpmessagereader.h"
#include "sessiondump/sessiondumpmetadatareader.h"
#include "sessiondump/sessiondumppacketprocessor.h"
#include "sessiondump/sessiondumppacketreader.h"
#include "sessiondump/sessiondumpprocessor.h"
#include "sessiondump/sessiondumpreader.h"

#include <utility>

namespace quelm::sessiondump
{

std::shared_ptr<TSessiondumpMetadataReader>
TSessiondumpFactory::createMetadataReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
{
    return std::make_shared<TSessiondumpMetadataReader>(std::move(ioDeviceReader));
}

std::shared_ptr<TSessiondumpPacketReader>
TSessiondumpFactory::createPacketReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
{
    return std::make_shared<TSessiondumpPacketReader>(std::move(ioDeviceReader));
}

std::shared_ptr<TSessiondumpMessageReader>
TSessiondumpFactory::createMessageReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
{
    return std::make_shared<TSessiondumpMessageReader>(std::move(ioDeviceReader));
}

std::shared_ptr<TSessiondumpReader>
TSessiondumpFactory::createSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
{
    return std::make_shared<TSessiondumpReader>(std::move(ioDeviceReader), shared_from_this());
}

std::shared_ptr<TSessiondumpMessageProcessor> TSessiondumpFactory::createMessageProcessor(
    std::shared_ptr<TSessiondumpMessageReader> messageReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> serverMessageProcessor)
{
    return std::make_shared<TSessiondumpMessageProcessor>(std::move(messageReader),
                                                          std::move(serverMessageProcessor));
}

std::shared_ptr<TSessiondumpPacketProcessor>
TSessiondumpFactory::createPacketProcessor(std::shared_ptr<TSessiondumpPacketReader> packetReader,
                                           std::shared_ptr<TSessiondumpMessageProcessor> messageProcessor)
{
    return std::make_shared<TSessiondumpPacketProcessor>(std::move(packetReader),
                                                         std::move(messageProcessor));
}

std::shared_ptr<TSessiondumpProcessor> TSessiondumpFactory::createSessiondumpProcessor(
    std::shared_ptr<shared::TIODeviceReader> ioDeviceReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> serverMessageProcessor)
{
    auto sessiondumpReader = createSessiondumpReader(ioDeviceReader);
    auto messageProcessor =
        createMessageProcessor(createMessageReader(ioDeviceReader), std::move(serverMessageProcessor));
    auto packetProcessor =
        createPacketProcessor(createPacketReader(ioDeviceReader), std::move(messageProcessor));
    return std::make_shared<TSessiondumpProcessor>(std::move(sessiondumpReader), std::move(packetProcessor));
}

} // namespace quelm::sessiondump
