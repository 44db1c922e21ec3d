#include "mapwalkvolume.h"

#include <algorithm>

namespace quelm::test
{

namespace
{

constexpr int visibleWidth = 18;
constexpr int visibleHeight = 14;

int visibleDepth(const TWireCoordinate& p)
{
    if (p.z <= 7)
    {
        return 8;
    }
    return std::max(0, std::min(15 - p.z, 2) + 3);
}

TWireCoordinate visibleOrigin(const TWireCoordinate& p)
{
    const int originFloor = p.z <= 7 ? 0 : p.z - 2;
    const int shift = p.z - originFloor;
    return TWireCoordinate{p.x - 8 + shift, p.y - 6 + shift, originFloor};
}

} // namespace

TMapWalkVolume::TMapWalkVolume(const TWireCoordinate& origin, int width, int height, int depth)
    : m_origin(origin), m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_depth(std::max(0, depth))
{
}

TMapWalkVolume TMapWalkVolume::visible(const TWireCoordinate& p)
{
    return TMapWalkVolume(visibleOrigin(p), visibleWidth, visibleHeight, visibleDepth(p));
}

TMapWalkVolume TMapWalkVolume::leftColumn(const TWireCoordinate& p)
{
    return TMapWalkVolume(visibleOrigin(p), 1, visibleHeight, visibleDepth(p));
}

TMapWalkVolume TMapWalkVolume::rightColumn(const TWireCoordinate& p)
{
    TWireCoordinate origin = visibleOrigin(p);
    origin.x += visibleWidth - 1;
    return TMapWalkVolume(origin, 1, visibleHeight, visibleDepth(p));
}

TMapWalkVolume TMapWalkVolume::topRow(const TWireCoordinate& p)
{
    return TMapWalkVolume(visibleOrigin(p), visibleWidth, 1, visibleDepth(p));
}

TMapWalkVolume TMapWalkVolume::bottomRow(const TWireCoordinate& p)
{
    TWireCoordinate origin = visibleOrigin(p);
    origin.y += visibleHeight - 1;
    return TMapWalkVolume(origin, visibleWidth, 1, visibleDepth(p));
}

TMapWalkVolume TMapWalkVolume::topFloor(const TWireCoordinate& p)
{
    // Coming up to the surface reveals floors 0 to 5 at once; underground only the new top floor.
    if (p.z == 7)
    {
        return TMapWalkVolume(visibleOrigin(p), visibleWidth, visibleHeight, 6);
    }
    if (p.z >= 8)
    {
        return TMapWalkVolume(visibleOrigin(p), visibleWidth, visibleHeight, 1);
    }
    return TMapWalkVolume();
}

TMapWalkVolume TMapWalkVolume::bottomFloor(const TWireCoordinate& p)
{
    const TWireCoordinate origin = visibleOrigin(p);
    if (p.z >= 9 && p.z <= 13)
    {
        // The deepest visible floor, expressed in its own frame.
        const int floorsBelow = visibleDepth(p) - 1;
        return TMapWalkVolume(
            TWireCoordinate{origin.x - floorsBelow, origin.y - floorsBelow, origin.z + floorsBelow},
            visibleWidth, visibleHeight, 1);
    }
    if (p.z == 8)
    {
        // Going below ground the first time reveals floors 8 to 10 together.
        return TMapWalkVolume(TWireCoordinate{origin.x - 2, origin.y - 2, origin.z + 2}, visibleWidth,
                              visibleHeight, 3);
    }
    return TMapWalkVolume();
}

TMapWalkVolume TMapWalkVolume::singleField(const TWireCoordinate& c)
{
    return TMapWalkVolume(c, 1, 1, 1);
}

int TMapWalkVolume::fieldCount() const
{
    return m_width * m_height * m_depth;
}

TWireCoordinate TMapWalkVolume::coordinateAt(int index, bool surfaceOrder) const
{
    const int dx = (index / m_height) % m_width;
    const int dy = index % m_height;
    const int step = (index / (m_width * m_height)) % m_depth;
    const int floor = m_origin.z + (surfaceOrder ? m_depth - 1 - step : step);
    const int shift = m_origin.z - floor;
    return TWireCoordinate{m_origin.x + dx + shift, m_origin.y + dy + shift, floor};
}

} // namespace quelm::test
