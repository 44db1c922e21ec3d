#pragma once

#include "mapwalkvolume.h"

#include "quelmprotobuf/messages-common.pb.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace quelm::test
{

// A creature as a test scenario describes it; the defaults make a plain player.
struct TTestCreature
{
    std::uint32_t id = 0x10000001;
    std::string name = "Player";
    std::uint32_t type = 0; // 0 player, 1 monster, 2 NPC
    TWireCoordinate position{100, 100, 7};
    std::uint32_t lookType = 128;
    std::uint32_t healthPercent = 100;
    std::uint32_t direction = 2; // 0 north, 1 east, 2 south, 3 west
    std::uint32_t speed = 220;
    // Head, torso, legs and detail colour of a customizable outfit; all 0 sends none.
    std::array<std::uint32_t, 4> outfitColours{};
    // The marks over a player, as the protocol numbers them; 0 is none.
    std::uint32_t playerKillerMark = 0;
    std::uint32_t partyFlag = 0;
    std::uint32_t guildFlag = 0;
};

// Fills `instance` with the creature as the client first learns of it (id 97, nothing to forget).
void fillNewCreatureInstance(const TTestCreature& Creature, protobuf::protocol::AppearanceInstance& Instance);

// The world of a test game server: what lies on which field. Map messages take from it the
// fields that their volume covers, so a scenario describes the world once and can then send a
// full map, steps, rows and floors without listing fields itself.
class TTestWorldMap
{
public:
    void setEnvironmentalEffect(const TWireCoordinate& Position, std::uint16_t EffectId);
    // Each adds on top of the field's stack: ground first, then objects, then creatures.
    void addObject(const TWireCoordinate& Position, std::uint16_t TypeId);
    void addCumulativeObject(const TWireCoordinate& Position, std::uint16_t TypeId, std::uint8_t Count);
    void addLiquidObject(const TWireCoordinate& Position, std::uint16_t TypeId, std::uint8_t LiquidType);
    void addAppearance(const TWireCoordinate& Position,
                       const protobuf::protocol::AppearanceInstance& Instance);
    // At the creature's position.
    void addCreature(const TTestCreature& Creature);
    // Puts one ground object on every field of the rectangle on topLeft's floor.
    void fillGround(const TWireCoordinate& TopLeft, int Width, int Height, std::uint16_t GroundId);
    // Returns whether the creature was on some field.
    bool removeCreature(std::uint32_t CreatureId);
    bool containsCreature(std::uint32_t CreatureId) const;
    // The creature's place in its field's stack, bottom 0; -1 when it is on no field.
    int stackPositionOf(std::uint32_t CreatureId) const;
    void clearField(const TWireCoordinate& Position);

    // The fields with content inside the volume, in the order of its walk, each with its
    // coordinate, appended to the area.
    void appendFields(const TMapWalkVolume& Volume, bool SurfaceOrder,
                      protobuf::protocol::MapArea& Area) const;

private:
    struct TField
    {
        std::uint32_t environmentalEffectId = 0;
        std::vector<protobuf::protocol::AppearanceInstance> stack; // bottom first
    };
    using TKey = std::tuple<int, int, int>;

    static TKey keyOf(const TWireCoordinate& Position);

    std::map<TKey, TField> m_Fields;
};

} // namespace quelm::test
