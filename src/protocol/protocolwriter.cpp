#include "protocol/protocolwriter.h"

#include "quelmshared/iodevicewriter.h"

#include <stdexcept>
#include <utility>

namespace quelm::protocol
{

TProtocolWriter::TProtocolWriter(std::shared_ptr<shared::TIODeviceWriter> ioDeviceWriter)
    : m_ioDeviceWriter(std::move(ioDeviceWriter))
{
}

TProtocolWriter::~TProtocolWriter() = default;

std::shared_ptr<shared::TIODeviceWriter> TProtocolWriter::ioDeviceWriter() const
{
    return m_ioDeviceWriter;
}

void TProtocolWriter::writeCoordinate(const ::shared::TCoordinate& coordinate)
{
    if (!m_ioDeviceWriter)
    {
        throw std::logic_error("TProtocolWriter has no device writer");
    }
    m_ioDeviceWriter->writeU16(static_cast<std::uint16_t>(coordinate.x));
    m_ioDeviceWriter->writeU16(static_cast<std::uint16_t>(coordinate.y));
    m_ioDeviceWriter->writeU8(static_cast<std::uint8_t>(coordinate.z));
}

} // namespace quelm::protocol
