/*
 * Writes a coordinate as u16 x, u16 y and u8 z through a shared TIODeviceWriter, matching the
 * layout that readCoordinate reads without a preset.
 */
#include "protocol/protocolwriter.h"

#include "quelmshared/iodevicewriter.h"

#include <stdexcept>
#include <utility>

namespace quelm::protocol
{

TProtocolWriter::TProtocolWriter(std::shared_ptr<shared::TIODeviceWriter> pIoDeviceWriter)
    : m_pIoDeviceWriter(std::move(pIoDeviceWriter))
{
}

TProtocolWriter::~TProtocolWriter() = default;

std::shared_ptr<shared::TIODeviceWriter> TProtocolWriter::ioDeviceWriter() const
{
    return m_pIoDeviceWriter;
}

void TProtocolWriter::writeCoordinate(const ::shared::TCoordinate& Coordinate)
{
    // Checked before the first write, so a missing writer never leaves part of a coordinate
    // behind.
    if (!m_pIoDeviceWriter)
    {
        throw std::logic_error("TProtocolWriter has no device writer");
    }
    // For example, an x of 70000 goes out as 70000 - 65536 = 4464.
    m_pIoDeviceWriter->writeU16(static_cast<std::uint16_t>(Coordinate.x));
    m_pIoDeviceWriter->writeU16(static_cast<std::uint16_t>(Coordinate.y));
    m_pIoDeviceWriter->writeU8(static_cast<std::uint8_t>(Coordinate.z));
}

} // namespace quelm::protocol
