/*
 * Derives the field blocks a map message covers from the player's position alone. The base is an
 * 18 by 14 window whose origin floor and floor count depend on whether the player is at floor 7 or
 * above or below it; edge strips and single floors are cut from that window. coordinateAt maps a
 * field's index in the message to its coordinate, walking down columns, then across, then through
 * floors.
 */
#include "mapwalkvolume.h"

#include <algorithm>

namespace quelm::test
{

namespace
{

constexpr int visibleWidth = 18;
constexpr int visibleHeight = 14;

int visibleDepth(const TWireCoordinate& P)
{
    // At floor 7 or above, the eight floors 0 to 7 are seen.
    if (P.z <= 7)
    {
        return 8;
    }
    // Below ground, up to two floors on each side are seen: floor 10 sees 8 to 12 (depth 5), and
    // floor 14 sees 12 to 15 (min(1, 2) + 3 = 4).
    return std::max(0, std::min(15 - P.z, 2) + 3);
}

TWireCoordinate visibleOrigin(const TWireCoordinate& P)
{
    const int originFloor = P.z <= 7 ? 0 : P.z - 2;
    // Each floor above the player shifts its window one field down and right, so the origin is
    // given in its own floor's frame: at floor 7 the origin floor is 0 with shift 7, so x becomes
    // P.x - 1.
    const int shift = P.z - originFloor;
    return TWireCoordinate{P.x - 8 + shift, P.y - 6 + shift, originFloor};
}

} // namespace

TMapWalkVolume::TMapWalkVolume(const TWireCoordinate& Origin, int Width, int Height, int Depth)
    : m_Origin(Origin), m_Width(std::max(0, Width)), m_Height(std::max(0, Height)),
      m_Depth(std::max(0, Depth))
{
}

TMapWalkVolume TMapWalkVolume::visible(const TWireCoordinate& P)
{
    return TMapWalkVolume(visibleOrigin(P), visibleWidth, visibleHeight, visibleDepth(P));
}

TMapWalkVolume TMapWalkVolume::leftColumn(const TWireCoordinate& P)
{
    return TMapWalkVolume(visibleOrigin(P), 1, visibleHeight, visibleDepth(P));
}

TMapWalkVolume TMapWalkVolume::rightColumn(const TWireCoordinate& P)
{
    TWireCoordinate origin = visibleOrigin(P);
    origin.x += visibleWidth - 1;
    return TMapWalkVolume(origin, 1, visibleHeight, visibleDepth(P));
}

TMapWalkVolume TMapWalkVolume::topRow(const TWireCoordinate& P)
{
    return TMapWalkVolume(visibleOrigin(P), visibleWidth, 1, visibleDepth(P));
}

TMapWalkVolume TMapWalkVolume::bottomRow(const TWireCoordinate& P)
{
    TWireCoordinate origin = visibleOrigin(P);
    origin.y += visibleHeight - 1;
    return TMapWalkVolume(origin, visibleWidth, 1, visibleDepth(P));
}

TMapWalkVolume TMapWalkVolume::topFloor(const TWireCoordinate& P)
{
    // Coming up to the surface reveals floors 0 to 5 at once; underground only the new top floor.
    if (P.z == 7)
    {
        return TMapWalkVolume(visibleOrigin(P), visibleWidth, visibleHeight, 6);
    }
    if (P.z >= 8)
    {
        return TMapWalkVolume(visibleOrigin(P), visibleWidth, visibleHeight, 1);
    }
    // Below floor 7, no new top floor is returned, only an empty volume.
    return TMapWalkVolume();
}

TMapWalkVolume TMapWalkVolume::bottomFloor(const TWireCoordinate& P)
{
    const TWireCoordinate origin = visibleOrigin(P);
    if (P.z >= 9 && P.z <= 13)
    {
        // The deepest visible floor, expressed in its own frame.
        const int floorsBelow = visibleDepth(P) - 1;
        return TMapWalkVolume(
            TWireCoordinate{origin.x - floorsBelow, origin.y - floorsBelow, origin.z + floorsBelow},
            visibleWidth, visibleHeight, 1);
    }
    if (P.z == 8)
    {
        // Going below ground the first time reveals floors 8 to 10 together.
        return TMapWalkVolume(TWireCoordinate{origin.x - 2, origin.y - 2, origin.z + 2}, visibleWidth,
                              visibleHeight, 3);
    }
    // Every other position yields an empty volume.
    return TMapWalkVolume();
}

TMapWalkVolume TMapWalkVolume::singleField(const TWireCoordinate& C)
{
    return TMapWalkVolume(C, 1, 1, 1);
}

int TMapWalkVolume::fieldCount() const
{
    return m_Width * m_Height * m_Depth;
}

TWireCoordinate TMapWalkVolume::coordinateAt(int Index, bool SurfaceOrder) const
{
    // The index runs down a column first: with height 14, index 15 gives dx 1 and dy 1; the floor
    // changes every width times height fields.
    const int dx = (Index / m_Height) % m_Width;
    const int dy = Index % m_Height;
    const int step = (Index / (m_Width * m_Height)) % m_Depth;
    // Surface order starts on the deepest floor (origin floor plus depth minus one) and works
    // upward.
    const int floor = m_Origin.z + (SurfaceOrder ? m_Depth - 1 - step : step);
    // Floors below the origin get a negative shift, placing their fields up and to the left by one
    // per floor.
    const int shift = m_Origin.z - floor;
    return TWireCoordinate{m_Origin.x + dx + shift, m_Origin.y + dy + shift, floor};
}

} // namespace quelm::test
