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

// A first 16-bit value equal to this means a 32-bit creature id follows in place of a map
// position; any other value is taken as the start of a coordinate.
constexpr std::uint16_t CreatureIdMarker = 0xFFFF;

// Adds through unsigned 32-bit arithmetic so an overflow wraps modulo 2^32 instead of being signed
// overflow; for example 2147483647 plus 1 gives -2147483648.
std::int32_t wrappingAdd(std::int32_t Value, std::int32_t Delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) + static_cast<std::uint32_t>(Delta));
}

::shared::TCoordinate movedBy(const ::shared::TCoordinate& Position, std::int32_t Dx, std::int32_t Dy,
                              std::int32_t Dz)
{
    // Each axis moves by its own delta with wrapping; the row, column and floor messages use this
    // to step m_CurrentPosition before their area is read.
    return ::shared::TCoordinate(wrappingAdd(Position.x, Dx), wrappingAdd(Position.y, Dy),
                                 wrappingAdd(Position.z, Dz));
}

} // namespace

// Walks the volume's fields by index, reading one field per step and letting that field's skip
// count jump over the fields after it. With 10 fields, a field at index 3 with skip count 4 moves
// the index to 7 and then 8; a skip count of 7 reaches 10, which passes, and ends the walk; 8
// reaches 11 and throws.
void TProtobufServerMessageTranslator::readMapArea(pb::MapArea& Area, const TMapAreaVolume& Volume)
{
    const std::int64_t fieldCount = Volume.fieldCount();
    // The order follows the player's floor, which the message has already moved.
    const bool surfaceOrder = TMapAreaVolume::isSurfaceOrder(m_CurrentPosition);
    // A map message lists at most its volume's fields: room for them up front is cheaper than regrowing.
    Area.mutable_fields()->Reserve(static_cast<int>(fieldCount));
    std::int64_t index = 0;
    while (index < fieldCount)
    {
        // Only fields that are actually read get an entry, so Area can hold fewer entries than the
        // volume has fields, and each entry records its own position.
        pb::MapField* field = Area.add_fields();
        // The same index maps to a different position depending on surfaceOrder, which stays fixed
        // for the whole walk.
        const TMapAreaVolume::TFieldPosition position = Volume.fieldPositionAt(index, surfaceOrder);
        pb::Coordinate* target =
            field->MutableExtension(pb::MapFieldExtraData::extension)->mutable_position();
        // The cast keeps the signed coordinate's bit pattern, so a negative value is stored as a
        // large unsigned one.
        target->set_x(static_cast<std::uint32_t>(position.x));
        target->set_y(static_cast<std::uint32_t>(position.y));
        target->set_z(static_cast<std::uint32_t>(position.z));
        // The skip count checked below comes out of this field, so the field must be read first.
        readMapField(*field);
        index += field->skip_count();
        if (index > fieldCount)
        {
            throw std::runtime_error("Skip fields exceeds the number of fields to read");
        }
        // Steps past the field just read; the skip count only covers the fields after it.
        ++index;
    }
}

// The position is stored before the area is read because readMapArea takes the floor order from
// m_CurrentPosition, and each later row, column and floor message moves relative to it.
void TProtobufServerMessageTranslator::readFullMapMessage(pb::GameserverMessageFullMap& Message)
{
    pb::Coordinate* position = Message.mutable_position();
    readCoordinate(position);
    m_CurrentPosition = ::shared::TCoordinate(static_cast<std::int32_t>(position->x()),
                                              static_cast<std::int32_t>(position->y()),
                                              static_cast<std::int32_t>(position->z()));
    readMapArea(*Message.mutable_area(), TMapAreaVolume::visible(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readTopRowMessage(pb::GameserverMessageTopRow& Message)
{
    // Moving first means the row volume and the floor order are both taken from the new position.
    m_CurrentPosition = movedBy(m_CurrentPosition, 0, -1, 0);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::topRow(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readRightColumnMessage(pb::GameserverMessageRightColumn& Message)
{
    m_CurrentPosition = movedBy(m_CurrentPosition, 1, 0, 0);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::rightColumn(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readBottomRowMessage(pb::GameserverMessageBottomRow& Message)
{
    m_CurrentPosition = movedBy(m_CurrentPosition, 0, 1, 0);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::bottomRow(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readLeftColumnMessage(pb::GameserverMessageLeftColumn& Message)
{
    m_CurrentPosition = movedBy(m_CurrentPosition, -1, 0, 0);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::leftColumn(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readTopFloorMessage(pb::GameserverMessageTopFloor& Message)
{
    // One floor up, keeping the player's place on screen.
    m_CurrentPosition = movedBy(m_CurrentPosition, 1, 1, -1);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::topFloor(m_CurrentPosition));
}

void TProtobufServerMessageTranslator::readBottomFloorMessage(pb::GameserverMessageBottomFloor& Message)
{
    // One floor down, the mirror of the top-floor step: x and y each drop by 1 while z rises by 1.
    m_CurrentPosition = movedBy(m_CurrentPosition, -1, -1, 1);
    readMapArea(*Message.mutable_area(), TMapAreaVolume::bottomFloor(m_CurrentPosition));
}

// Reads one field at its own coordinate and leaves m_CurrentPosition unchanged, though readMapArea
// still takes the field order from the player's floor.
void TProtobufServerMessageTranslator::readFieldDataMessage(pb::GameserverMessageFieldData& Message)
{
    pb::Coordinate* position = Message.mutable_position();
    readCoordinate(position);
    const ::shared::TCoordinate coordinate(static_cast<std::int32_t>(position->x()),
                                           static_cast<std::int32_t>(position->y()),
                                           static_cast<std::int32_t>(position->z()));
    readMapArea(*Message.mutable_area(), TMapAreaVolume::singleField(coordinate));
}

// The wire order is coordinate, one-byte stack position, then the appearance.
void TProtobufServerMessageTranslator::readCreateOnMapMessage(pb::GameserverMessageCreateOnMap& Message)
{
    readCoordinate(Message.mutable_position());
    Message.set_stack_position(readU8());
    readAppearanceInstance(*Message.mutable_appearance_instance());
}

// The creature form reads the id before the appearance and leaves position and stack position
// unset; otherwise the 16-bit value already read is passed to readCoordinate as the start of the
// coordinate.
void TProtobufServerMessageTranslator::readChangeOnMapMessage(pb::GameserverMessageChangeOnMap& Message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        const std::uint32_t creatureId = readU32();
        pb::AppearanceInstance* instance = Message.mutable_appearance_instance();
        readAppearanceInstance(*instance);
        instance->MutableExtension(pb::CreatureData::extension)->set_id(creatureId);
        return;
    }
    readCoordinate(Message.mutable_position(), first);
    Message.set_stack_position(readU8());
    readAppearanceInstance(*Message.mutable_appearance_instance());
}

// Either the creature id alone, or a map position with its stack position; the two forms fill
// different fields.
void TProtobufServerMessageTranslator::readDeleteOnMapMessage(pb::GameserverMessageDeleteOnMap& Message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        Message.set_creature_id(readU32());
        return;
    }
    pb::WorldmapObjectPosition* position = Message.mutable_worldmap_position();
    readCoordinate(position->mutable_position(), first);
    position->set_stack_position(readU8());
}

// The moving thing is named by creature id or by position and stack position, but the destination
// coordinate follows in both cases.
void TProtobufServerMessageTranslator::readMoveCreatureMessage(pb::GameserverMessageMoveCreature& Message)
{
    const std::uint16_t first = readU16();
    if (first == CreatureIdMarker)
    {
        Message.set_creature_id(readU32());
    }
    else
    {
        readCoordinate(Message.mutable_position(), first);
        Message.set_stack_position(readU8());
    }
    readCoordinate(Message.mutable_destination());
}

// Two single bytes, intensity before colour.
void TProtobufServerMessageTranslator::readAmbientLightMessage(pb::GameserverMessageAmbientLight& Message)
{
    Message.set_intensity(readU8());
    Message.set_color(readU8());
}

void TProtobufServerMessageTranslator::readGraphicalEffectMessage(
    pb::GameserverMessageGraphicalEffect& Message)
{
    pb::AppearanceInstance* instance = Message.mutable_appearance_instance();
    // The position comes before the one-byte effect id on the wire.
    readCoordinate(
        instance->MutableExtension(pb::GraphicalEffectAppearanceInstance::extension)->mutable_position());
    instance->set_id(readU8());
}

void TProtobufServerMessageTranslator::readMissileEffectMessage(pb::GameserverMessageMissileEffect& Message)
{
    pb::AppearanceInstance* instance = Message.mutable_appearance_instance();
    pb::MissileEffectAppearanceInstance* missile =
        instance->MutableExtension(pb::MissileEffectAppearanceInstance::extension);
    // Start, then destination, then the one-byte missile id.
    readCoordinate(missile->mutable_position());
    readCoordinate(missile->mutable_destination());
    instance->set_id(readU8());
}

void TProtobufServerMessageTranslator::readAutomapFlagMessage(pb::GameserverMessageAutomapFlag& Message)
{
    // Position, a one-byte icon, then the description read as a line string.
    readCoordinate(Message.mutable_position());
    Message.set_icon(readU8());
    readString(EServerString::Line, Message.mutable_description());
}

} // namespace quelm::protocol
