#include "testworldmap.h"

#include <algorithm>

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

void fillNewCreatureInstance(const TTestCreature& creature, pp::AppearanceInstance& instance)
{
    instance.Clear();
    instance.set_id(97);
    pp::CreatureData* data = instance.MutableExtension(pp::CreatureData::extension);
    data->set_id(creature.id);
    data->set_type(static_cast<pp::CreatureType>(creature.type));
    data->set_name(creature.name);
    data->set_health_percent(creature.healthPercent);
    data->set_direction(static_cast<pp::Direction>(creature.direction));
    data->mutable_outfit()->set_outfit_id(creature.lookType);
    data->set_mount_outfit_id(0);
    data->set_light_intensity(0);
    data->set_light_color(0);
    data->set_speed(creature.speed);
    data->set_player_killer_mark(pp::PLAYER_KILLER_MARK_NONE);
    data->set_party_flag(pp::PARTY_FLAG_NONE);
    data->set_guild_flag(pp::GUILD_FLAG_0);
    data->set_npc_speech_category(pp::NPC_SPEECH_CATEGORY_0);
    data->set_mark_color(0);
    data->set_inspection_state(0);
    data->set_pvp_helpers(0);
    data->set_unpassable(true);
}

void TTestWorldMap::setEnvironmentalEffect(const TWireCoordinate& position, std::uint16_t effectId)
{
    m_fields[keyOf(position)].environmentalEffectId = effectId;
}

void TTestWorldMap::addObject(const TWireCoordinate& position, std::uint16_t typeId)
{
    pp::AppearanceInstance instance;
    instance.set_id(typeId);
    addAppearance(position, instance);
}

void TTestWorldMap::addCumulativeObject(const TWireCoordinate& position, std::uint16_t typeId,
                                        std::uint8_t count)
{
    pp::AppearanceInstance instance;
    instance.set_id(typeId);
    instance.MutableExtension(pp::CumulativeObject::extension)->set_count(count);
    addAppearance(position, instance);
}

void TTestWorldMap::addLiquidObject(const TWireCoordinate& position, std::uint16_t typeId,
                                    std::uint8_t liquidType)
{
    pp::AppearanceInstance instance;
    instance.set_id(typeId);
    instance.MutableExtension(pp::LiquidObject::extension)->set_liquid_type(liquidType);
    addAppearance(position, instance);
}

void TTestWorldMap::addAppearance(const TWireCoordinate& position, const pp::AppearanceInstance& instance)
{
    m_fields[keyOf(position)].stack.push_back(instance);
}

void TTestWorldMap::addCreature(const TTestCreature& creature)
{
    pp::AppearanceInstance instance;
    fillNewCreatureInstance(creature, instance);
    addAppearance(creature.position, instance);
}

void TTestWorldMap::fillGround(const TWireCoordinate& topLeft, int width, int height, std::uint16_t groundId)
{
    for (int dx = 0; dx < width; ++dx)
    {
        for (int dy = 0; dy < height; ++dy)
        {
            addObject(TWireCoordinate{topLeft.x + dx, topLeft.y + dy, topLeft.z}, groundId);
        }
    }
}

bool TTestWorldMap::removeCreature(std::uint32_t creatureId)
{
    for (auto& entry : m_fields)
    {
        auto& stack = entry.second.stack;
        const auto found =
            std::find_if(stack.begin(), stack.end(),
                         [creatureId](const pp::AppearanceInstance& instance)
                         {
                             return instance.HasExtension(pp::CreatureData::extension) &&
                                    instance.GetExtension(pp::CreatureData::extension).id() == creatureId;
                         });
        if (found != stack.end())
        {
            stack.erase(found);
            return true;
        }
    }
    return false;
}

bool TTestWorldMap::containsCreature(std::uint32_t creatureId) const
{
    for (const auto& entry : m_fields)
    {
        for (const pp::AppearanceInstance& instance : entry.second.stack)
        {
            if (instance.HasExtension(pp::CreatureData::extension) &&
                instance.GetExtension(pp::CreatureData::extension).id() == creatureId)
            {
                return true;
            }
        }
    }
    return false;
}

void TTestWorldMap::clearField(const TWireCoordinate& position)
{
    m_fields.erase(keyOf(position));
}

void TTestWorldMap::appendFields(const TMapWalkVolume& volume, bool surfaceOrder, pp::MapArea& area) const
{
    const int fieldCount = volume.fieldCount();
    for (int index = 0; index < fieldCount; ++index)
    {
        const TWireCoordinate position = volume.coordinateAt(index, surfaceOrder);
        const auto found = m_fields.find(keyOf(position));
        if (found == m_fields.end() ||
            (found->second.environmentalEffectId == 0 && found->second.stack.empty()))
        {
            continue;
        }
        pp::MapField* field = area.add_fields();
        pp::Coordinate* coordinate =
            field->MutableExtension(pp::MapFieldExtraData::extension)->mutable_position();
        coordinate->set_x(static_cast<std::uint32_t>(position.x));
        coordinate->set_y(static_cast<std::uint32_t>(position.y));
        coordinate->set_z(static_cast<std::uint32_t>(position.z));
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

TTestWorldMap::TKey TTestWorldMap::keyOf(const TWireCoordinate& position)
{
    return TKey(position.x, position.y, position.z);
}

} // namespace quelm::test
