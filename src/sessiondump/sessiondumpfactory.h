#pragma once

#include <memory>

namespace quelm::protocol
{
class TProtocolServerMessageProcessor;
}

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{

class TSessiondumpMessageProcessor;
class TSessiondumpMessageReader;
class TSessiondumpMetadataReader;
class TSessiondumpPacketProcessor;
class TSessiondumpPacketReader;
class TSessiondumpProcessor;
class TSessiondumpReader;

// Makes the readers and processors of a recording. It must itself be owned by a
// std::shared_ptr, since the sessiondump readers it makes keep a reference to it.
class TSessiondumpFactory : public std::enable_shared_from_this<TSessiondumpFactory>
{
public:
    TSessiondumpFactory() = default;
    virtual ~TSessiondumpFactory() = default;

    TSessiondumpFactory(const TSessiondumpFactory&) = delete;
    TSessiondumpFactory& operator=(const TSessiondumpFactory&) = delete;

    virtual std::shared_ptr<TSessiondumpMetadataReader>
    createMetadataReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual std::shared_ptr<TSessiondumpPacketReader>
    createPacketReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual std::shared_ptr<TSessiondumpMessageReader>
    createMessageReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual std::shared_ptr<TSessiondumpReader>
    createSessiondumpReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual std::shared_ptr<TSessiondumpMessageProcessor> createMessageProcessor(
        std::shared_ptr<TSessiondumpMessageReader> pMessageReader,
        std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor);
    virtual std::shared_ptr<TSessiondumpPacketProcessor>
    createPacketProcessor(std::shared_ptr<TSessiondumpPacketReader> pPacketReader,
                          std::shared_ptr<TSessiondumpMessageProcessor> pMessageProcessor);
    // The whole chain over one stream; its packet and message readers are new ones, not those
    // inside the sessiondump reader.
    virtual std::shared_ptr<TSessiondumpProcessor> createSessiondumpProcessor(
        std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader,
        std::shared_ptr<protocol::TProtocolServerMessageProcessor> pServerMessageProcessor);
};

} // namespace quelm::sessiondump
