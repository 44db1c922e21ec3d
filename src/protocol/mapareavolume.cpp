#include "protocol/mapareavolume.h"

#include <algorithm>

namespace quelm::protocol
{

namespace
{

constexpr std::int32_t VisibleWidth = 18;
constexpr std::int32_t VisibleHeight = 14;
constexpr std::int32_t SurfaceFloor = 7;

// Positions come from the server; a hostile one must not make the arithmetic undefined, so every
// sum wraps like the server's own 32-bit values would.
std::int32_t wrappingAdd(std::int32_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

::shared::TCoordinate moved(const ::shared::TCoordinate& coordinate, std::int64_t dx, std::int64_t dy,
                            std::int64_t dz)
{
    return ::shared::TCoordinate(wrappingAdd(coordinate.x, dx), wrappingAdd(coordinate.y, dy),
                                 wrappingAdd(coordinate.z, dz));
}

std::int32_t visibleTopFloor(const ::shared::TCoordinate& position)
{
    return position.z <= SurfaceFloor ? 0 : wrappingAdd(position.z, -2);
}

std::int32_t visibleDepth(const ::shared::TCoordinate& position)
{
    if (position.z <= SurfaceFloor)
    {
        return 8;
    }
    // Deeper than floor 15 does not exist; such a position sees no floors rather than a negative count.
    const std::int64_t depth = std::min<std::int64_t>(15 - static_cast<std::int64_t>(position.z), 2) + 3;
    return static_cast<std::int32_t>(std::max<std::int64_t>(depth, 0));
}

// The visible origin: the player's top-left field, moved to the top visible floor while keeping
// its place on screen.
::shared::TCoordinate visibleOrigin(const ::shared::TCoordinate& position)
{
    const std::int64_t floorDistance = static_cast<std::int64_t>(position.z) - visibleTopFloor(position);
    ::shared::TCoordinate origin = moved(position, -8 + floorDistance, -6 + floorDistance, 0);
    origin.z = visibleTopFloor(position);
    return origin;
}

} // namespace

TMapAreaVolume::TMapAreaVolume(const ::shared::TCoordinate& origin, std::int32_t width, std::int32_t height,
                               std::int32_t depth)
    : m_origin(origin), m_width(width), m_height(height), m_depth(depth)
{
}

TMapAreaVolume TMapAreaVolume::visible(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(visibleOrigin(position), VisibleWidth, VisibleHeight, visibleDepth(position));
}

TMapAreaVolume TMapAreaVolume::leftColumn(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(visibleOrigin(position), 1, VisibleHeight, visibleDepth(position));
}

TMapAreaVolume TMapAreaVolume::rightColumn(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(moved(visibleOrigin(position), VisibleWidth - 1, 0, 0), 1, VisibleHeight,
                          visibleDepth(position));
}

TMapAreaVolume TMapAreaVolume::topRow(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(visibleOrigin(position), VisibleWidth, 1, visibleDepth(position));
}

TMapAreaVolume TMapAreaVolume::bottomRow(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(moved(visibleOrigin(position), 0, VisibleHeight - 1, 0), VisibleWidth, 1,
                          visibleDepth(position));
}

TMapAreaVolume TMapAreaVolume::topFloor(const ::shared::TCoordinate& position)
{
    if (position.z == SurfaceFloor)
    {
        // Coming up to the surface: every floor above it, 0 to 5, is new.
        return TMapAreaVolume(visibleOrigin(position), VisibleWidth, VisibleHeight, 6);
    }
    if (position.z > SurfaceFloor)
    {
        return TMapAreaVolume(visibleOrigin(position), VisibleWidth, VisibleHeight, 1);
    }
    return TMapAreaVolume();
}

TMapAreaVolume TMapAreaVolume::bottomFloor(const ::shared::TCoordinate& position)
{
    std::int32_t firstFloor = 0;
    std::int32_t depth = 0;
    if (position.z == SurfaceFloor + 1)
    {
        // Going underground: floors 8 to 10 are new.
        firstFloor = SurfaceFloor + 1;
        depth = 3;
    }
    else if (position.z >= 9 && position.z <= 13)
    {
        firstFloor = position.z + 2;
        depth = 1;
    }
    else
    {
        return TMapAreaVolume();
    }
    // The visible origin moved down to the first new floor, keeping its place on screen.
    const ::shared::TCoordinate top = visibleOrigin(position);
    const std::int64_t floorDistance = static_cast<std::int64_t>(top.z) - firstFloor;
    ::shared::TCoordinate origin = moved(top, floorDistance, floorDistance, 0);
    origin.z = firstFloor;
    return TMapAreaVolume(origin, VisibleWidth, VisibleHeight, depth);
}

TMapAreaVolume TMapAreaVolume::singleField(const ::shared::TCoordinate& position)
{
    return TMapAreaVolume(position, 1, 1, 1);
}

std::int64_t TMapAreaVolume::fieldCount() const
{
    if (m_width <= 0 || m_height <= 0 || m_depth <= 0)
    {
        return 0;
    }
    return static_cast<std::int64_t>(m_width) * m_height * m_depth;
}

::shared::TCoordinate TMapAreaVolume::fieldAt(std::int64_t index, bool surfaceOrder) const
{
    const std::int64_t floorSize = static_cast<std::int64_t>(m_width) * m_height;
    const std::int64_t xOffset = (index / m_height) % m_width;
    const std::int64_t yOffset = index % m_height;
    const std::int64_t layer = (index / floorSize) % m_depth;
    const std::int64_t floorOffset = surfaceOrder ? (m_depth - 1 - layer) : layer;
    // A deeper floor lies one field up-left per floor, so that it shows at the same place.
    return moved(m_origin, xOffset - floorOffset, yOffset - floorOffset, floorOffset);
}

} // namespace quelm::protocol
