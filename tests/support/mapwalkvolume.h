#pragma once

#include <cstdint>

namespace quelm::test
{

// A field coordinate as the test server thinks of it (signed, like the client's map coordinates).
struct TWireCoordinate
{
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const TWireCoordinate& Other) const
    {
        return x == Other.x && y == Other.y && z == Other.z;
    }
    bool operator!=(const TWireCoordinate& Other) const { return !(*this == Other); }
};

// The block of fields that one map message covers, with the order in which its bytes list them.
// Map messages name no coordinates for their fields: both sides derive them from the player's
// position, so the test server computes these volumes the same way the client does.
class TMapWalkVolume
{
public:
    TMapWalkVolume() = default;
    TMapWalkVolume(const TWireCoordinate& Origin, int Width, int Height, int Depth);

    // Volumes of the map messages for the player position p after the message's own move.
    static TMapWalkVolume visible(const TWireCoordinate& P);
    static TMapWalkVolume leftColumn(const TWireCoordinate& P);
    static TMapWalkVolume rightColumn(const TWireCoordinate& P);
    static TMapWalkVolume topRow(const TWireCoordinate& P);
    static TMapWalkVolume bottomRow(const TWireCoordinate& P);
    static TMapWalkVolume topFloor(const TWireCoordinate& P);
    static TMapWalkVolume bottomFloor(const TWireCoordinate& P);
    static TMapWalkVolume singleField(const TWireCoordinate& C);

    // Players on floor 7 or above see every floor from the deepest one up; below ground the
    // walk starts on the top floor.
    static bool usesSurfaceOrder(const TWireCoordinate& PlayerPosition) { return PlayerPosition.z <= 7; }

    int fieldCount() const;
    // The coordinate of the index-th field of the walk; fields below the origin floor lie one
    // field up and to the left per floor, where they are drawn.
    TWireCoordinate coordinateAt(int Index, bool SurfaceOrder) const;

    const TWireCoordinate& origin() const { return m_Origin; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int depth() const { return m_Depth; }

private:
    TWireCoordinate m_Origin;
    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
};

} // namespace quelm::test
