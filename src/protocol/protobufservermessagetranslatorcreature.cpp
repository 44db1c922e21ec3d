// The creature messages: new creatures and updates of single creature properties.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

constexpr std::uint16_t CreatureFormNew = 97;

} // namespace

// The update messages name a known creature: its id goes into both id fields of the record.
void TProtobufServerMessageTranslator::readCreatureIdInto(pb::CreatureData& creature)
{
    const std::uint32_t id = readU32();
    creature.set_known_id(id);
    creature.set_id(id);
}

void TProtobufServerMessageTranslator::readCreatureDataMessage(pb::GameserverMessageCreatureData& message)
{
    readCreatureData(*message.mutable_creature(), CreatureFormNew);
}

void TProtobufServerMessageTranslator::readInspectionStateMessage(
    pb::GameserverMessageInspectionState& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_inspection_state(readU8());
}

void TProtobufServerMessageTranslator::readCreatureHealthMessage(pb::GameserverMessageCreatureHealth& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_health_percent(readU8());
}

void TProtobufServerMessageTranslator::readCreatureLightMessage(pb::GameserverMessageCreatureLight& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_light_intensity(readU8());
    creature->set_light_color(readU8());
}

void TProtobufServerMessageTranslator::readCreatureOutfitMessage(pb::GameserverMessageCreatureOutfit& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    readOutfit(*creature->mutable_outfit());
    creature->set_mount_outfit_id(readU16());
}

void TProtobufServerMessageTranslator::readCreatureSpeedMessage(pb::GameserverMessageCreatureSpeed& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    message.set_base_speed(readU16());
    creature->set_speed(readU16());
}

void TProtobufServerMessageTranslator::readCreatureSkullMessage(pb::GameserverMessageCreatureSkull& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_player_killer_mark(
        checkedWireEnum<pb::PlayerKillerMark>(readU8(), pb::PlayerKillerMark_IsValid));
}

void TProtobufServerMessageTranslator::readCreaturePartyMessage(pb::GameserverMessageCreatureParty& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_party_flag(checkedWireEnum<pb::PartyFlag>(readU8(), pb::PartyFlag_IsValid));
}

void TProtobufServerMessageTranslator::readCreatureUnpassMessage(pb::GameserverMessageCreatureUnpass& message)
{
    pb::CreatureData* creature = message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_unpassable(readBool());
}

void TProtobufServerMessageTranslator::readCreatureMarksMessage(pb::GameserverMessageCreatureMarks& message)
{
    message.set_creature_id(readU32());
    message.set_mark_kind(readU8());
    message.set_mark_color(readU8());
}

void TProtobufServerMessageTranslator::readCreaturePvPHelpersMessage(
    pb::GameserverMessageCreaturePvPHelpers& message)
{
    message.set_creature_id(readU32());
    message.set_pvp_helpers(readU16());
}

void TProtobufServerMessageTranslator::readCreatureTypeMessage(pb::GameserverMessageCreatureType& message)
{
    message.set_creature_id(readU32());
    message.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
}

void TProtobufServerMessageTranslator::readOutfitMessage(pb::GameserverMessageOutfit& message)
{
    readOutfit(*message.mutable_outfit());
    message.set_mount_id(readU16());
    // u16 id, an empty string's length, one addon byte.
    readCountedList<std::uint8_t>(*message.mutable_available_outfits(), 5,
                                  [this](pb::AvailableOutfit& outfit)
                                  {
                                      outfit.set_outfit_id(readU16());
                                      readString(outfit.mutable_name());
                                      outfit.set_addons(readU8());
                                  });
    readCountedList<std::uint8_t>(*message.mutable_available_mounts(), 4,
                                  [this](pb::AvailableMountOutfit& mount)
                                  {
                                      mount.set_outfit_id(readU16());
                                      readString(mount.mutable_name());
                                  });
}

} // namespace quelm::protocol
