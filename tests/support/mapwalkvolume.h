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

    bool operator==(const TWireCoordinate& other) const
    {
        return x == other.x && y == other.y && z == other.z;
    }
    bool operator!=(const TWireCoordinate& other) const { return !(*this == other); }
};

// The block of fields that one map message covers, with the order in which its bytes list them.
// Map messages name no coordinates for their fields: both sides derive them from the player's
// position, so the test server computes these volumes the same way the client does.
class TMapWalkVolume
{
public:
    TMapWalkVolume() = default;
    TMapWalkVolume(const TWireCoordinate& origin, int width, int height, int depth);

    // Volumes of the map messages for the player position p after the message's own move.
    static TMapWalkVolume visible(const TWireCoordinate& p);
    static TMapWalkVolume leftColumn(const TWireCoordinate& p);
    static TMapWalkVolume rightColumn(const TWireCoordinate& p);
    static TMapWalkVolume topRow(const TWireCoordinate& p);
    static TMapWalkVolume bottomRow(const TWireCoordinate& p);
    static TMapWalkVolume topFloor(const TWireCoordinate& p);
    static TMapWalkVolume bottomFloor(const TWireCoordinate& p);
    static TMapWalkVolume singleField(const TWireCoordinate& c);

    // Players on floor 7 or above see every floor from the deepest one up; below ground the
    // walk starts on the top floor.
    static bool usesSurfaceOrder(const TWireCoordinate& playerPosition) { return playerPosition.z <= 7; }

    int fieldCount() const;
    // The coordinate of the index-th field of the walk; fields below the origin floor lie one
    // field up and to the left per floor, where they are drawn.
    TWireCoordinate coordinateAt(int index, bool surfaceOrder) const;

    const TWireCoordinate& origin() const { return m_origin; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }

private:
    TWireCoordinate m_origin;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
};

} // namespace quelm::test
