/*
 * Builds coordinates, colours and doubles out of the primitive reads of a shared TIODeviceReader.
 * Each call consumes bytes in wire order, so the calls must follow the layout of the message being
 * read.
 */
#include "protocol/protocolreader.h"

#include "quelmshared/iodevicereader.h"
#include "shared/colorrules.h"

#include <utility>

namespace quelm::protocol
{

TProtocolReader::TProtocolReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
    : m_pIoDeviceReader(std::move(pIoDeviceReader))
{
}

TProtocolReader::~TProtocolReader() = default;

std::shared_ptr<shared::TIODeviceReader> TProtocolReader::ioDeviceReader() const
{
    return m_pIoDeviceReader;
}

::shared::TCoordinate TProtocolReader::readCoordinate(std::uint32_t PresetX)
{
    // With a preset x, only y and z are read: three bytes instead of five. The preset itself is
    // used as it is.
    const std::uint32_t x = (PresetX == NoPresetX) ? m_pIoDeviceReader->readU16() : PresetX;
    const std::uint16_t y = m_pIoDeviceReader->readU16();
    const std::uint8_t z = m_pIoDeviceReader->readU8();
    return ::shared::TCoordinate(static_cast<std::int32_t>(x), y, z);
}

QColor TProtocolReader::readColor()
{
    return ::shared::eightBitColor(m_pIoDeviceReader->readU8());
}

double TProtocolReader::readDouble()
{
    return m_pIoDeviceReader->readDouble();
}

} // namespace quelm::protocol
