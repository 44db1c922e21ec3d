#pragma once

#include "shared/coordinate.h"

#include <QtGui/QColor>

#include <cstdint>
#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::protocol
{

// Reads the composite wire values (coordinates, colours, doubles) from the primitive reader of
// the incoming payload stream.
class TProtocolReader
{
public:
    static constexpr std::uint32_t NoPresetX = 0xFFFF;

    explicit TProtocolReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual ~TProtocolReader();

    TProtocolReader(const TProtocolReader&) = delete;
    TProtocolReader& operator=(const TProtocolReader&) = delete;

    virtual std::shared_ptr<shared::TIODeviceReader> ioDeviceReader() const;
    // u16 x (unless a preset x other than 0xFFFF is given), u16 y, u8 z. The preset serves the
    // messages whose first u16 decides between a coordinate and a creature id.
    virtual ::shared::TCoordinate readCoordinate(std::uint32_t PresetX = NoPresetX);
    // One byte of the 216-colour table; indices from 216 on are black.
    virtual QColor readColor();
    // u8 precision p, u32 v: (v - 2147483647) / 10^p.
    virtual double readDouble();

private:
    std::shared_ptr<shared::TIODeviceReader> m_pIoDeviceReader;
};

} // namespace quelm::protocol
