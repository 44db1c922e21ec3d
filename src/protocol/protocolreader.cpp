#include "protocol/protocolreader.h"

#include "quelmshared/iodevicereader.h"
#include "shared/colorrules.h"

#include <utility>

namespace quelm::protocol
{

TProtocolReader::TProtocolReader(std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
    : m_ioDeviceReader(std::move(ioDeviceReader))
{
}

TProtocolReader::~TProtocolReader() = default;

std::shared_ptr<shared::TIODeviceReader> TProtocolReader::ioDeviceReader() const
{
    return m_ioDeviceReader;
}

::shared::TCoordinate TProtocolReader::readCoordinate(std::uint32_t presetX)
{
    const std::uint32_t x = (presetX == NoPresetX) ? m_ioDeviceReader->readU16() : presetX;
    const std::uint16_t y = m_ioDeviceReader->readU16();
    const std::uint8_t z = m_ioDeviceReader->readU8();
    return ::shared::TCoordinate(static_cast<std::int32_t>(x), y, z);
}

QColor TProtocolReader::readColor()
{
    return ::shared::eightBitColor(m_ioDeviceReader->readU8());
}

double TProtocolReader::readDouble()
{
    return m_ioDeviceReader->readDouble();
}

} // namespace quelm::protocol
