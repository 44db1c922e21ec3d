// The creature messages: new creatures and updates of single creature properties.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "protocol/creatureforms.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

// The update messages name a known creature: its id goes into both id fields of the record.
void TProtobufServerMessageTranslator::readCreatureIdInto(pb::CreatureData& Creature)
{
    const std::uint32_t id = readU32();
    Creature.set_known_id(id);
    Creature.set_id(id);
}

void TProtobufServerMessageTranslator::readCreatureDataMessage(pb::GameserverMessageCreatureData& Message)
{
    // A new creature is read in full with CreatureFormNew. The update messages below carry only an
    // id and one changed property.
    readCreatureData(*Message.mutable_creature(), CreatureFormNew);
}

void TProtobufServerMessageTranslator::readInspectionStateMessage(
    pb::GameserverMessageInspectionState& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    // The id always comes first in these updates. The one property read after it is the only other
    // field set in the record.
    readCreatureIdInto(*creature);
    // The inspection state is stored as the raw byte, with no enum check, unlike the skull and
    // party bytes below.
    creature->set_inspection_state(readU8());
}

void TProtobufServerMessageTranslator::readCreatureHealthMessage(pb::GameserverMessageCreatureHealth& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    // A single byte holds the health percentage.
    creature->set_health_percent(readU8());
}

void TProtobufServerMessageTranslator::readCreatureLightMessage(pb::GameserverMessageCreatureLight& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_light_intensity(readU8());
    // Intensity precedes color on the wire, each one byte.
    creature->set_light_color(readU8());
}

void TProtobufServerMessageTranslator::readCreatureOutfitMessage(pb::GameserverMessageCreatureOutfit& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    // The outfit is followed by a u16 mount outfit id, which is set on the same creature record.
    readOutfit(*creature->mutable_outfit());
    creature->set_mount_outfit_id(readU16());
}

void TProtobufServerMessageTranslator::readCreatureSpeedMessage(pb::GameserverMessageCreatureSpeed& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    // The first u16 is the base speed and goes on the message itself. The second is the current
    // speed and goes on the creature record.
    Message.set_base_speed(readU16());
    creature->set_speed(readU16());
}

void TProtobufServerMessageTranslator::readCreatureSkullMessage(pb::GameserverMessageCreatureSkull& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    creature->set_player_killer_mark(
        checkedWireEnum<pb::PlayerKillerMark>(readU8(), pb::PlayerKillerMark_IsValid));
}

void TProtobufServerMessageTranslator::readCreaturePartyMessage(pb::GameserverMessageCreatureParty& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    // The byte is converted with checkedWireEnum against PartyFlag, just as the skull byte is
    // checked against PlayerKillerMark.
    creature->set_party_flag(checkedWireEnum<pb::PartyFlag>(readU8(), pb::PartyFlag_IsValid));
}

void TProtobufServerMessageTranslator::readCreatureUnpassMessage(pb::GameserverMessageCreatureUnpass& Message)
{
    pb::CreatureData* creature = Message.mutable_creature();
    readCreatureIdInto(*creature);
    // Passability is a single bool after the id.
    creature->set_unpassable(readBool());
}

void TProtobufServerMessageTranslator::readCreatureMarksMessage(pb::GameserverMessageCreatureMarks& Message)
{
    // Marks, PvP helpers and type carry a bare creature_id on the message instead of a
    // CreatureData record, so readCreatureIdInto is not used for them.
    Message.set_creature_id(readU32());
    // The kind byte comes before the color byte.
    Message.set_mark_kind(readU8());
    Message.set_mark_color(readU8());
}

void TProtobufServerMessageTranslator::readCreaturePvPHelpersMessage(
    pb::GameserverMessageCreaturePvPHelpers& Message)
{
    Message.set_creature_id(readU32());
    // The helper count is a u16, read directly after the u32 id.
    Message.set_pvp_helpers(readU16());
}

void TProtobufServerMessageTranslator::readCreatureTypeMessage(pb::GameserverMessageCreatureType& Message)
{
    Message.set_creature_id(readU32());
    // The type byte is checked against CreatureType; the id is the only other field.
    Message.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
}

void TProtobufServerMessageTranslator::readOutfitMessage(pb::GameserverMessageOutfit& Message)
{
    // The player's current outfit and a u16 mount id come first, then the outfit and mount lists,
    // each with a u8 count.
    readOutfit(*Message.mutable_outfit());
    Message.set_mount_id(readU16());
    // u16 id, an empty string's length, one addon byte.
    readCountedList<std::uint8_t>(*Message.mutable_available_outfits(), 5,
                                  [this](pb::AvailableOutfit& Outfit)
                                  {
                                      Outfit.set_outfit_id(readU16());
                                      readString(EServerString::Name, Outfit.mutable_name());
                                      Outfit.set_addons(readU8());
                                  });
    // Mount entries have no addon byte, so the smallest entry is 4 bytes: a u16 id and an empty
    // name's length.
    readCountedList<std::uint8_t>(*Message.mutable_available_mounts(), 4,
                                  [this](pb::AvailableMountOutfit& Mount)
                                  {
                                      Mount.set_outfit_id(readU16());
                                      readString(EServerString::Name, Mount.mutable_name());
                                  });
}

} // namespace quelm::protocol
