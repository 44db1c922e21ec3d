/*
 * Keeps a sparse test map of fields keyed by (x, y, z). Each field holds an optional environmental
 * effect and a bottom-first stack of protobuf appearance instances. The add methods append to a
 * field's stack, creating the field on first use. Creatures are instances carrying the
 * CreatureData extension, which removal and lookup search for by id. appendFields walks a
 * TMapWalkVolume in its order and copies each field with content, plus its coordinate, into a
 * MapArea message.
 */
#include "testworldmap.h"

#include <algorithm>

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

void fillNewCreatureInstance(const TTestCreature& Creature, pp::AppearanceInstance& Instance)
{
    // Clearing first keeps extensions or fields from an earlier use of the same instance out of
    // the result.
    Instance.Clear();
    Instance.set_id(97);
    pp::CreatureData* data = Instance.MutableExtension(pp::CreatureData::extension);
    data->set_id(Creature.id);
    // The scenario's plain numbers are cast straight to the protocol enums, so they must use the
    // protocol's numbering.
    data->set_type(static_cast<pp::CreatureType>(Creature.type));
    data->set_name(Creature.name);
    data->set_health_percent(Creature.healthPercent);
    data->set_direction(static_cast<pp::Direction>(Creature.direction));
    data->mutable_outfit()->set_outfit_id(Creature.lookType);
    // Colours are sent only when any of them is non-zero. For example, {0, 0, 0, 1} still sends
    // all four, zeros included.
    if (Creature.outfitColours != std::array<std::uint32_t, 4>{})
    {
        data->mutable_outfit()->set_head(Creature.outfitColours[0]);
        data->mutable_outfit()->set_torso(Creature.outfitColours[1]);
        data->mutable_outfit()->set_legs(Creature.outfitColours[2]);
        data->mutable_outfit()->set_detail(Creature.outfitColours[3]);
    }
    data->set_mount_outfit_id(0);
    data->set_light_intensity(0);
    data->set_light_color(0);
    data->set_speed(Creature.speed);
    data->set_player_killer_mark(static_cast<pp::PlayerKillerMark>(Creature.playerKillerMark));
    data->set_party_flag(static_cast<pp::PartyFlag>(Creature.partyFlag));
    data->set_guild_flag(static_cast<pp::GuildFlag>(Creature.guildFlag));
    data->set_npc_speech_category(pp::NPC_SPEECH_CATEGORY_0);
    // 255 is "no mark"; colour 0 would frame every creature in black.
    data->set_mark_color(255);
    data->set_inspection_state(0);
    data->set_pvp_helpers(0);
    data->set_unpassable(true);
}

void TTestWorldMap::setEnvironmentalEffect(const TWireCoordinate& Position, std::uint16_t EffectId)
{
    // operator[] creates the field when absent. A field left with effect 0 and an empty stack is
    // skipped by appendFields.
    m_Fields[keyOf(Position)].environmentalEffectId = EffectId;
}

void TTestWorldMap::addObject(const TWireCoordinate& Position, std::uint16_t TypeId)
{
    pp::AppearanceInstance instance;
    instance.set_id(TypeId);
    addAppearance(Position, instance);
}

void TTestWorldMap::addCumulativeObject(const TWireCoordinate& Position, std::uint16_t TypeId,
                                        std::uint8_t Count)
{
    pp::AppearanceInstance instance;
    instance.set_id(TypeId);
    instance.MutableExtension(pp::CumulativeObject::extension)->set_count(Count);
    addAppearance(Position, instance);
}

void TTestWorldMap::addLiquidObject(const TWireCoordinate& Position, std::uint16_t TypeId,
                                    std::uint8_t LiquidType)
{
    pp::AppearanceInstance instance;
    instance.set_id(TypeId);
    instance.MutableExtension(pp::LiquidObject::extension)->set_liquid_type(LiquidType);
    addAppearance(Position, instance);
}

void TTestWorldMap::addAppearance(const TWireCoordinate& Position, const pp::AppearanceInstance& Instance)
{
    // Each call lands on top of the stack, so the order of add calls is the bottom-to-top order
    // the client receives.
    m_Fields[keyOf(Position)].stack.push_back(Instance);
}

void TTestWorldMap::addCreature(const TTestCreature& Creature)
{
    pp::AppearanceInstance instance;
    fillNewCreatureInstance(Creature, instance);
    addAppearance(Creature.position, instance);
}

// A width or height of 0 or less adds nothing. Calling this twice over the same fields stacks two
// ground objects on each. For example, top-left (100, 100, 7) at 2 by 1 fills (100, 100, 7) and
// (101, 100, 7).
void TTestWorldMap::fillGround(const TWireCoordinate& TopLeft, int Width, int Height, std::uint16_t GroundId)
{
    for (int dx = 0; dx < Width; ++dx)
    {
        for (int dy = 0; dy < Height; ++dy)
        {
            addObject(TWireCoordinate{TopLeft.x + dx, TopLeft.y + dy, TopLeft.z}, GroundId);
        }
    }
}

// Fields are scanned in key order (x, then y, then z), and only the first matching instance is
// erased. The emptied field stays in the map but is skipped by appendFields unless it has an
// effect.
bool TTestWorldMap::removeCreature(std::uint32_t CreatureId)
{
    for (auto& entry : m_Fields)
    {
        auto& stack = entry.second.stack;
        const auto found =
            std::find_if(stack.begin(), stack.end(),
                         [CreatureId](const pp::AppearanceInstance& Instance)
                         {
                             return Instance.HasExtension(pp::CreatureData::extension) &&
                                    Instance.GetExtension(pp::CreatureData::extension).id() == CreatureId;
                         });
        if (found != stack.end())
        {
            stack.erase(found);
            return true;
        }
    }
    return false;
}

bool TTestWorldMap::containsCreature(std::uint32_t CreatureId) const
{
    return stackPositionOf(CreatureId) >= 0;
}

// Returns the index within the first field, in key order, whose stack holds that creature id. It
// does not say which field that was.
int TTestWorldMap::stackPositionOf(std::uint32_t CreatureId) const
{
    for (const auto& entry : m_Fields)
    {
        const auto& stack = entry.second.stack;
        for (std::size_t index = 0; index < stack.size(); ++index)
        {
            if (stack[index].HasExtension(pp::CreatureData::extension) &&
                stack[index].GetExtension(pp::CreatureData::extension).id() == CreatureId)
            {
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

void TTestWorldMap::clearField(const TWireCoordinate& Position)
{
    // Removes the effect and the whole stack together.
    m_Fields.erase(keyOf(Position));
}

void TTestWorldMap::appendFields(const TMapWalkVolume& Volume, bool SurfaceOrder, pp::MapArea& Area) const
{
    const int fieldCount = Volume.fieldCount();
    for (int index = 0; index < fieldCount; ++index)
    {
        // SurfaceOrder is passed on unchanged, so the volume alone decides the order of the
        // appended fields.
        const TWireCoordinate position = Volume.coordinateAt(index, SurfaceOrder);
        const auto found = m_Fields.find(keyOf(position));
        // Fields with neither an effect nor any appearance are left out of the message.
        if (found == m_Fields.end() ||
            (found->second.environmentalEffectId == 0 && found->second.stack.empty()))
        {
            continue;
        }
        pp::MapField* field = Area.add_fields();
        pp::Coordinate* coordinate =
            field->MutableExtension(pp::MapFieldExtraData::extension)->mutable_position();
        coordinate->set_x(static_cast<std::uint32_t>(position.x));
        coordinate->set_y(static_cast<std::uint32_t>(position.y));
        coordinate->set_z(static_cast<std::uint32_t>(position.z));
        // The effect is set only when non-zero, so an unset value and 0 produce the same message.
        if (found->second.environmentalEffectId != 0)
        {
            field->set_environmental_effect_id(found->second.environmentalEffectId);
        }
        for (const pp::AppearanceInstance& instance : found->second.stack)
        {
            *field->add_appearance_instances() = instance;
        }
    }
}

// Tuples compare lexicographically, which gives m_Fields its x, then y, then z ordering.
TTestWorldMap::TKey TTestWorldMap::keyOf(const TWireCoordinate& Position)
{
    return TKey(Position.x, Position.y, Position.z);
}

} // namespace quelm::test
