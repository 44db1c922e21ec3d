#pragma once

#include <cstdint>
#include <tuple>

namespace quelm::container
{

// The kind of an object: its appearance type and, for the kinds that a liquid tells apart, the
// liquid. The last byte is always 0 where the client makes a key.
struct TObjectTypeKey
{
    std::uint16_t appearanceTypeID = 0;
    std::int32_t withLiquid = 0;
    std::uint8_t liquidType = 0;
    std::uint8_t reserved = 0;

    bool operator==(const TObjectTypeKey& Other) const
    {
        return std::tie(appearanceTypeID, withLiquid, liquidType, reserved) ==
               std::tie(Other.appearanceTypeID, Other.withLiquid, Other.liquidType, Other.reserved);
    }
    bool operator!=(const TObjectTypeKey& Other) const { return !(*this == Other); }
    bool operator<(const TObjectTypeKey& Other) const
    {
        return std::tie(appearanceTypeID, withLiquid, liquidType, reserved) <
               std::tie(Other.appearanceTypeID, Other.withLiquid, Other.liquidType, Other.reserved);
    }
};

} // namespace quelm::container
