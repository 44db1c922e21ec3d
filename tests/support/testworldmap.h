#pragma once

#include "mapwalkvolume.h"

#include "quelmprotobuf/messages-common.pb.h"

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
};

// Fills `instance` with the creature as the client first learns of it (id 97, nothing to forget).
void fillNewCreatureInstance(const TTestCreature& creature, protobuf::protocol::AppearanceInstance& instance);

// The world of a test game server: what lies on which field. Map messages take from it the
// fields that their volume covers, so a scenario describes the world once and can then send a
// full map, steps, rows and floors without listing fields itself.
class TTestWorldMap
{
public:
    void setEnvironmentalEffect(const TWireCoordinate& position, std::uint16_t effectId);
    // Each adds on top of the field's stack: ground first, then objects, then creatures.
    void addObject(const TWireCoordinate& position, std::uint16_t typeId);
    void addCumulativeObject(const TWireCoordinate& position, std::uint16_t typeId, std::uint8_t count);
    void addLiquidObject(const TWireCoordinate& position, std::uint16_t typeId, std::uint8_t liquidType);
    void addAppearance(const TWireCoordinate& position,
                       const protobuf::protocol::AppearanceInstance& instance);
    // At the creature's position.
    void addCreature(const TTestCreature& creature);
    // Puts one ground object on every field of the rectangle on topLeft's floor.
    void fillGround(const TWireCoordinate& topLeft, int width, int height, std::uint16_t groundId);
    // Returns whether the creature was on some field.
    bool removeCreature(std::uint32_t creatureId);
    bool containsCreature(std::uint32_t creatureId) const;
    void clearField(const TWireCoordinate& position);

    // The fields with content inside the volume, in the order of its walk, each with its
    // coordinate, appended to the area.
    void appendFields(const TMapWalkVolume& volume, bool surfaceOrder,
                      protobuf::protocol::MapArea& area) const;

private:
    struct TField
    {
        std::uint32_t environmentalEffectId = 0;
        std::vector<protobuf::protocol::AppearanceInstance> stack; // bottom first
    };
    using TKey = std::tuple<int, int, int>;

    static TKey keyOf(const TWireCoordinate& position);

    std::map<TKey, TField> m_fields;
};

} // namespace quelm::test
