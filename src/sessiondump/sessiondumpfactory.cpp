/*
 * Builds the recording's readers and processors, each over a shared stream reader, and wires them
 * into the full replay chain. createSessiondumpProcessor gives the same stream reader to the
 * sessiondump reader, the message reader and the packet reader, so all three move one shared
 * stream position. The message reader feeds the message processor, the packet processor drives the
 * message processor, and the sessiondump processor holds the sessiondump reader and the packet
 * processor. Because the chain is assembled through the virtual create methods, overriding any one
 * of them changes the part it makes inside the chain.
 */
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
TSessiondumpFactory::createMetadataReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
{
    return std::make_shared<TSessiondumpMetadataReader>(std::move(pIoDeviceReader));
}

std::shared_ptr<TSessiondumpPacketReader>
TSessiondumpFactory::createPacketReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
{
    return std::make_shared<TSessiondumpPacketReader>(std::move(pIoDeviceReader));
}

std::shared_ptr<TSessiondumpMessageReader>
TSessiondumpFactory::createMessageReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
{
    return std::make_shared<TSessiondumpMessageReader>(std::move(pIoDeviceReader));
}

std::shared_ptr<TSessiondumpReader>
TSessiondumpFactory::createSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
{
    // shared_from_this gives the new reader a shared owner of this factory; on a factory not held
    // by a std::shared_ptr it throws std::bad_weak_ptr.
    return std::make_shared<TSessiondumpReader>(std::move(pIoDeviceReader), shared_from_this());
}

std::shared_ptr<TSessiondumpMessageProcessor> TSessiondumpFactory::createMessageProcessor(
    std::shared_ptr<TSessiondumpMessageReader> pMessageReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor)
{
    return std::make_shared<TSessiondumpMessageProcessor>(std::move(pMessageReader),
                                                          std::move(pServerMessageProcessor));
}

std::shared_ptr<TSessiondumpPacketProcessor>
TSessiondumpFactory::createPacketProcessor(std::shared_ptr<TSessiondumpPacketReader> pPacketReader,
                                           std::shared_ptr<TSessiondumpMessageProcessor> pMessageProcessor)
{
    return std::make_shared<TSessiondumpPacketProcessor>(std::move(pPacketReader),
                                                         std::move(pMessageProcessor));
}

std::shared_ptr<TSessiondumpProcessor> TSessiondumpFactory::createSessiondumpProcessor(
    std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader,
    std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor)
{
    // pIoDeviceReader is copied, not moved, on each use here, since three readers must read the
    // one stream; the server message processor is needed once and is moved.
    auto sessiondumpReader = createSessiondumpReader(pIoDeviceReader);
    auto messageProcessor =
        createMessageProcessor(createMessageReader(pIoDeviceReader), std::move(pServerMessageProcessor));
    auto packetProcessor =
        createPacketProcessor(createPacketReader(pIoDeviceReader), std::move(messageProcessor));
    // The sessiondump reader and the packet chain share one position, so reads through either move
    // the other.
    return std::make_shared<TSessiondumpProcessor>(std::move(sessiondumpReader), std::move(packetProcessor));
}

} // namespace quelm::sessiondump
