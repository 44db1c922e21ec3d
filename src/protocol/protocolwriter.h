#pragma once

#include "shared/coordinate.h"

#include <memory>

namespace quelm::shared
{
class TIODeviceWriter;
}

namespace quelm::protocol
{

// Writes the composite wire values of client messages to the primitive writer of the outgoing
// payload stream.
class TProtocolWriter
{
public:
    explicit TProtocolWriter(std::shared_ptr<shared::TIODeviceWriter> pIoDeviceWriter);
    virtual ~TProtocolWriter();

    TProtocolWriter(const TProtocolWriter&) = delete;
    TProtocolWriter& operator=(const TProtocolWriter&) = delete;

    virtual std::shared_ptr<shared::TIODeviceWriter> ioDeviceWriter() const;
    // u16 x, u16 y, u8 z, each cut to its width.
    virtual void writeCoordinate(const ::shared::TCoordinate& Coordinate);

private:
    std::shared_ptr<shared::TIODeviceWriter> m_pIoDeviceWriter;
};

} // namespace quelm::protocol
