#pragma once

#include "shared/coordinate.h"

#include <cstdint>

namespace quelm::protocol
{

// A cuboid of map fields that one map message covers, with the order in which the server lists
// its fields. The origin lies on the cuboid's top floor; every deeper floor of the cuboid is
// drawn one field diagonal further down-right, so its fields lie up and to the left of the
// origin's column.
class TMapAreaVolume
{
public:
    TMapAreaVolume() = default;
    TMapAreaVolume(const ::shared::TCoordinate& Origin, std::int32_t Width, std::int32_t Height,
                   std::int32_t Depth);

    // The volumes that the map messages cover for a player standing at `position`.
    static TMapAreaVolume visible(const ::shared::TCoordinate& Position);
    static TMapAreaVolume leftColumn(const ::shared::TCoordinate& Position);
    static TMapAreaVolume rightColumn(const ::shared::TCoordinate& Position);
    static TMapAreaVolume topRow(const ::shared::TCoordinate& Position);
    static TMapAreaVolume bottomRow(const ::shared::TCoordinate& Position);
    static TMapAreaVolume topFloor(const ::shared::TCoordinate& Position);
    static TMapAreaVolume bottomFloor(const ::shared::TCoordinate& Position);
    static TMapAreaVolume singleField(const ::shared::TCoordinate& Position);

    // Whether the fields are listed deepest floor first (above ground) or top floor first.
    static bool isSurfaceOrder(const ::shared::TCoordinate& Position) { return Position.z <= 7; }

    const ::shared::TCoordinate& origin() const { return m_Origin; }
    std::int32_t width() const { return m_Width; }
    std::int32_t height() const { return m_Height; }
    std::int32_t depth() const { return m_Depth; }
    // 0 for a volume with any non-positive extent.
    std::int64_t fieldCount() const;

    // The coordinate of the field with this index (0 <= index < fieldCount()); y runs fastest,
    // then x, then the floor. std::out_of_range for an empty volume.
    ::shared::TCoordinate fieldAt(std::int64_t Index, bool SurfaceOrder) const;

    struct TFieldPosition
    {
        std::int32_t x;
        std::int32_t y;
        std::int32_t z;
    };
    // fieldAt as plain numbers, for a volume that is not empty: a full map asks for thousands. The
    // arithmetic is the world map cuboid's (each deeper floor one diagonal step up-left, wrapping
    // like 32-bit integers); a test holds the two together.
    TFieldPosition fieldPositionAt(std::int64_t Index, bool SurfaceOrder) const
    {
        // In 32 bits: the extents are positive and an index below their product fits.
        const auto fieldIndex = static_cast<std::uint32_t>(Index);
        const auto width = static_cast<std::uint32_t>(m_Width);
        const auto height = static_cast<std::uint32_t>(m_Height);
        const auto depth = static_cast<std::uint32_t>(m_Depth);
        const std::uint32_t column = fieldIndex / height;
        const std::uint32_t dy = fieldIndex % height;
        const std::uint32_t dx = column % width;
        const std::uint32_t floor = (column / width) % depth;
        const std::uint32_t dz = SurfaceOrder ? depth - 1 - floor : floor;
        return TFieldPosition{static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Origin.x) + dx - dz),
                              static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Origin.y) + dy - dz),
                              static_cast<std::int32_t>(static_cast<std::uint32_t>(m_Origin.z) + dz)};
    }

private:
    ::shared::TCoordinate m_Origin;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::int32_t m_Depth = 0;
};

} // namespace quelm::protocol
