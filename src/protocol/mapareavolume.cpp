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
std::int32_t wrappingAdd(std::int32_t A, std::int64_t B)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}

::shared::TCoordinate moved(const ::shared::TCoordinate& Coordinate, std::int64_t Dx, std::int64_t Dy,
                            std::int64_t Dz)
{
    return ::shared::TCoordinate(wrappingAdd(Coordinate.x, Dx), wrappingAdd(Coordinate.y, Dy),
                                 wrappingAdd(Coordinate.z, Dz));
}

std::int32_t visibleTopFloor(const ::shared::TCoordinate& Position)
{
    return Position.z <= SurfaceFloor ? 0 : wrappingAdd(Position.z, -2);
}

std::int32_t visibleDepth(const ::shared::TCoordinate& Position)
{
    if (Position.z <= SurfaceFloor)
    {
        return 8;
    }
    // Deeper than floor 15 does not exist; such a position sees no floors rather than a negative count.
    const std::int64_t depth = std::min<std::int64_t>(15 - static_cast<std::int64_t>(Position.z), 2) + 3;
    return static_cast<std::int32_t>(std::max<std::int64_t>(depth, 0));
}

// The visible origin: the player's top-left field, moved to the top visible floor while keeping
// its place on screen.
::shared::TCoordinate visibleOrigin(const ::shared::TCoordinate& Position)
{
    const std::int64_t floorDistance = static_cast<std::int64_t>(Position.z) - visibleTopFloor(Position);
    ::shared::TCoordinate origin = moved(Position, -8 + floorDistance, -6 + floorDistance, 0);
    origin.z = visibleTopFloor(Position);
    return origin;
}

} // namespace

TMapAreaVolume::TMapAreaVolume(const ::shared::TCoordinate& Origin, std::int32_t Width, std::int32_t Height,
                               std::int32_t Depth)
    : m_Origin(Origin), m_Width(Width), m_Height(Height), m_Depth(Depth)
{
}

TMapAreaVolume TMapAreaVolume::visible(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(visibleOrigin(Position), VisibleWidth, VisibleHeight, visibleDepth(Position));
}

TMapAreaVolume TMapAreaVolume::leftColumn(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(visibleOrigin(Position), 1, VisibleHeight, visibleDepth(Position));
}

TMapAreaVolume TMapAreaVolume::rightColumn(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(moved(visibleOrigin(Position), VisibleWidth - 1, 0, 0), 1, VisibleHeight,
                          visibleDepth(Position));
}

TMapAreaVolume TMapAreaVolume::topRow(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(visibleOrigin(Position), VisibleWidth, 1, visibleDepth(Position));
}

TMapAreaVolume TMapAreaVolume::bottomRow(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(moved(visibleOrigin(Position), 0, VisibleHeight - 1, 0), VisibleWidth, 1,
                          visibleDepth(Position));
}

TMapAreaVolume TMapAreaVolume::topFloor(const ::shared::TCoordinate& Position)
{
    if (Position.z == SurfaceFloor)
    {
        // Coming up to the surface: every floor above it, 0 to 5, is new.
        return TMapAreaVolume(visibleOrigin(Position), VisibleWidth, VisibleHeight, 6);
    }
    if (Position.z > SurfaceFloor)
    {
        return TMapAreaVolume(visibleOrigin(Position), VisibleWidth, VisibleHeight, 1);
    }
    return TMapAreaVolume();
}

TMapAreaVolume TMapAreaVolume::bottomFloor(const ::shared::TCoordinate& Position)
{
    std::int32_t firstFloor = 0;
    std::int32_t depth = 0;
    if (Position.z == SurfaceFloor + 1)
    {
        // Going underground: floors 8 to 10 are new.
        firstFloor = SurfaceFloor + 1;
        depth = 3;
    }
    else if (Position.z >= 9 && Position.z <= 13)
    {
        firstFloor = Position.z + 2;
        depth = 1;
    }
    else
    {
        return TMapAreaVolume();
    }
    // The visible origin moved down to the first new floor, keeping its place on screen.
    const ::shared::TCoordinate top = visibleOrigin(Position);
    const std::int64_t floorDistance = static_cast<std::int64_t>(top.z) - firstFloor;
    ::shared::TCoordinate origin = moved(top, floorDistance, floorDistance, 0);
    origin.z = firstFloor;
    return TMapAreaVolume(origin, VisibleWidth, VisibleHeight, depth);
}

TMapAreaVolume TMapAreaVolume::singleField(const ::shared::TCoordinate& Position)
{
    return TMapAreaVolume(Position, 1, 1, 1);
}

std::int64_t TMapAreaVolume::fieldCount() const
{
    if (m_Width <= 0 || m_Height <= 0 || m_Depth <= 0)
    {
        return 0;
    }
    return static_cast<std::int64_t>(m_Width) * m_Height * m_Depth;
}

::shared::TCoordinate TMapAreaVolume::fieldAt(std::int64_t Index, bool SurfaceOrder) const
{
    const std::int64_t floorSize = static_cast<std::int64_t>(m_Width) * m_Height;
    const std::int64_t xOffset = (Index / m_Height) % m_Width;
    const std::int64_t yOffset = Index % m_Height;
    const std::int64_t layer = (Index / floorSize) % m_Depth;
    const std::int64_t floorOffset = SurfaceOrder ? (m_Depth - 1 - layer) : layer;
    // A deeper floor lies one field up-left per floor, so that it shows at the same place.
    return moved(m_Origin, xOffset - floorOffset, yOffset - floorOffset, floorOffset);
}

} // namespace quelm::protocol
