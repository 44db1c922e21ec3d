// The map messages: the area walks that depend on the current position, and the single-field
// changes, effects, light and map marks.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"

#include <stdexcept>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

constexpr std::uint16_t CreatureIdMarker = 0xFFFF;

std::int32_t wrappingAdd(std::int32_t value, std::int32_t delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

::shared::TCoordinate movedBy(const ::shared::TCoordinate& position, std::int32_t dx, std::int32_t dy,
                              std::int32_t dz)
{
    return ::shared::TCoordinate(wrappingAdd(position.x, dx), wrappingAdd(position.y, dy),
                                 wrappingAdd(position.z, dz));
}

void setCoordinate(pb::Coordinate* target, const ::shared::TCoordinate& coordinate)
{
    target->set_x(static_cast<std::uint32_t>(coordinate.x));
    target->set_y(static_cast<std::uint32_t>(coordinate.y));
    target->set_z(static_cast<std::uint32_t>(coordinate.z));
}

} // namespace

void TProtobufServerMessageTranslator::readMapArea(pb::MapArea& area, const TMapAreaVolume& volume)
{
    const std::int64_t fieldCount = volume.fieldCount();
    // The order follows the player's floor, which the message has already moved.
    const bool surfaceOrder = TMapAreaVolume::isSurfaceOrder(m_currentPosition);
    std::int64_t index = 0;
    while (index < fieldCount)
    {
        pb::MapField* field = area.add_fields();
        setCoordinate(field->MutableExtension(pb::MapFieldExtraData::extension)->mutable_position(),
                      volume.fieldAt(index, surfaceOrder));
        readMapField(*field);
        index += field->skip_count();
        if (index > fieldCount)
        {
            throw std::runtime_error("Skip fields exceeds the number of fields to read");
        }
        ++index;
    }
}

void TProtobufServerMessageTranslator::readFullMapMessage(pb::GameserverMessageFullMap& message)
{
    pb::Coordinate* position = message.mutable_position();
    readCoordinate(position);
    m_currentPosition = ::shared::TCoordinate(static_cast<std::int32_t>(position->x()),
                                              static_cast<std::int32_t>(position->y()),
                                              static_cast<std::int32_t>(position->z()));
    readMapArea(*message.mutable_area(), TMapAreaVolume::visible(m_currentPosition));
}

void TProtobufServerMessageTranslator::readTopRowMessage(pb::GameserverMessageTopRow& message)
{
    m_currentPosition = movedBy(m_currentPosition, 0, -1, 0);
    readMapArea(*message.mutable_area(), TMapAreaVolume::topRow(m_currentPosition));
}

void TProtobufServerMessageTranslator::readRightColumnMessage(pb::GameserverMessageRightColumn& message)
{
    m_currentPosition = movedBy(m_currentPosition, 1, 0, 0);
    readMapArea(*message.mutable_area(), TMapAreaVolume::rightColumn(m_currentPosition));
}

void TProtobufServerMessageTranslator::readBottomRowMessage(pb::GameserverMessageBottomRow& message)
{
    m_currentPosition = movedBy(m_currentPosition, 0, 1, 0);
    readMapArea(*message.mutable_area(), TMapAreaVolume::bottomRow(m_currentPosition));
}

void TProtobufServerMessageTranslator::readLeftColumnMessage(pb::GameserverMessageLeftColumn& message)
{
    m_currentPosition = movedBy(m_currentPosition, -1, 0, 0);
    readMapArea(*message.mutable_area(), TMapAreaVolume::leftColumn(m_currentPosition));
}

void TProtobufServerMessageTranslator::readTopFloorMessage(pb::GameserverMessageTopFloor& message)
{
    // One floor up, keeping the player's place on screen.
    m_currentPosition = movedBy(m_currentPosition, 1, 1, -1);
    readMapArea(*message.mutable_area(), TMapAreaVolume::topFloor(m_currentPosition));
}

void TProtobufServerMessageTranslator::readBottomFloorMessage(pb::GameserverMessageBottomFloor& message)
{
    m_currentPosition = movedBy(m_currentPosition, -1, -1, 1);
    readMapArea(*message.mutable_area(), TMapAreaVolume::bottomFloor(m_currentPosition));
}

void TProtobufServerMessageTranslator::readFieldDataMessage(pb::GameserverMessageFieldData& message)
{
    pb::Coordinate* position = message.mutable_position();
    readCoordinate(position);
    const ::shared::TCoordinate coordinate(static_cast<std::int32_t>(position->x()),
                                           static_cast<std::int32_t>(position->y()),
                                           static_cast<std::int32_t>(position->z()));
    readMapArea(*message.mutable_area(), TMapAreaVolume::singleField(coordinate));
}

void TProtobufServerMessageTranslator::readCreateOnMapMessage(pb::GameserverMessageCreateOnMap& message)
{
    readCoordinate(message.mutable_position());
    message.set_stack_position(readU8());
    readAppearanceInstance(*message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readChangeOnMapMessage(pb::GameserverMessageChangeOnMap& message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        const std::uint32_t creatureId = readU32();
        pb::AppearanceInstance* instance = message.mutable_appearance_instance();
        readAppearanceInstance(*instance);
        instance->MutableExtension(pb::CreatureData::extension)->set_id(creatureId);
        return;
    }
    readCoordinate(message.mutable_position(), first);
    message.set_stack_position(readU8());
    readAppearanceInstance(*message.mutable_appearance_instance());
}

void TProtobufServerMessageTranslator::readDeleteOnMapMessage(pb::GameserverMessageDeleteOnMap& message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        message.set_creature_id(readU32());
        return;
    }
    pb::WorldmapObjectPosition* position = message.mutable_worldmap_position();
    readCoordinate(position->mutable_position(), first);
    position->set_stack_position(readU8());
}

void TProtobufServerMessageTranslator::readMoveCreatureMessage(pb::GameserverMessageMoveCreature& message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        message.set_creature_id(readU32());
    }
    else
    {
        readCoordinate(message.mutable_position(), first);
        message.set_stack_position(readU8());
    }
    readCoordinate(message.mutable_destination());
}

void TProtobufServerMessageTranslator::readAmbientLightMessage(pb::GameserverMessageAmbientLight& message)
{
    message.set_intensity(readU8());
    message.set_color(readU8());
}

void TProtobufServerMessageTranslator::readGraphicalEffectMessage(
    pb::GameserverMessageGraphicalEffect& message)
{
    pb::AppearanceInstance* instance = message.mutable_appearance_instance();
    readCoordinate(
        instance->MutableExtension(pb::GraphicalEffectAppearanceInstance::extension)->mutable_position());
    instance->set_id(readU8());
}

void TProtobufServerMessageTranslator::readMissileEffectMessage(pb::GameserverMessageMissileEffect& message)
{
    pb::AppearanceInstance* instance = message.mutable_appearance_instance();
    pb::MissileEffectAppearanceInstance* missile =
        instance->MutableExtension(pb::MissileEffectAppearanceInstance::extension);
    readCoordinate(missile->mutable_position());
    readCoordinate(missile->mutable_destination());
    instance->set_id(readU8());
}

void TProtobufServerMessageTranslator::readAutomapFlagMessage(pb::GameserverMessageAutomapFlag& message)
{
    readCoordinate(message.mutable_position());
    message.set_icon(readU8());
    readString(message.mutable_description());
}

} // namespace quelm::protocol
