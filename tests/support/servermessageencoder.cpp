/*
 * Encodes protobuf server-message envelopes into the game's binary wire form for tests. opcodeOf
 * picks one opcode byte from the envelope's single typed extension, its unknown-message extension
 * or its type field. encode then runs a TMessageWriter that writes the opcode and body through a
 * TWireByteWriter and throws std::invalid_argument for anything the wire cannot express. The
 * encoder keeps a map position across calls: full-map, row, column and floor messages move it. The
 * position is committed only after a body is written without throwing. The object kinds decide
 * which optional bytes follow an object's id.
 */
#include "servermessageencoder.h"

#include "wirebytewriter.h"

#include "protocol/servermessages.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

// The imbuing dialog has a field named like Qt's "slots" keyword macro, which stays lifted to the
// end of this file; sources compiled after it in the same unit get it back.
#pragma push_macro("slots")
#undef slots

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

namespace
{

// A u16 from this value up ends a map field, and its low byte counts the empty fields that follow.
// For example, 0xFF03 ends the current field and skips three more.
constexpr std::uint32_t mapFieldTerminator = 0xFF00;
// The largest skip that fits in a terminator's low byte. Longer empty runs are split over several
// terminators.
constexpr int largestSkipCount = 255;
// Written where a position's x would go, it announces a u32 creature id instead of a position.
// That is why the writers refuse a real position with this x.
constexpr std::uint32_t creatureMarker = 0xFFFF;

// Every validation failure surfaces as std::invalid_argument carrying the text, so tests can
// expect one exception type for an envelope the wire cannot carry.
void require(bool Condition, const std::string& Text)
{
    if (!Condition)
    {
        throw std::invalid_argument(Text);
    }
}

// Instantiated once per message class so the opcode table can hold a plain function pointer per
// entry.
template <typename TMessage> bool carries(const pp::GameserverMessage& Envelope)
{
    return Envelope.HasExtension(TMessage::extension);
}

// opcodeOf calls the test of every entry, so an envelope's opcode is the opcode of whichever
// entry's extension it carries.
struct TOpcodeEntry
{
    std::uint8_t opcode;
    bool (*carries)(const pp::GameserverMessage&);
};

// Every opcode that has a message class, with the test for its extension.
const TOpcodeEntry opcodeTable[] = {
    {3, &carries<pp::GameserverMessageCreatureData>},
    {10, &carries<pp::GameserverMessagePendingStateEntered>},
    {15, &carries<pp::GameserverMessageWorldEntered>},
    {20, &carries<pp::GameserverMessageLoginError>},
    {21, &carries<pp::GameserverMessageLoginAdvice>},
    {22, &carries<pp::GameserverMessageLoginWait>},
    {23, &carries<pp::GameserverMessageLoginSuccess>},
    {25, &carries<pp::GameserverMessageStoreButtonIndicators>},
    {29, &carries<pp::GameserverMessagePing>},
    {30, &carries<pp::GameserverMessagePingBack>},
    {31, &carries<pp::GameserverMessageLoginChallenge>},
    {40, &carries<pp::GameserverMessageDead>},
    {100, &carries<pp::GameserverMessageFullMap>},
    {101, &carries<pp::GameserverMessageTopRow>},
    {102, &carries<pp::GameserverMessageRightColumn>},
    {103, &carries<pp::GameserverMessageBottomRow>},
    {104, &carries<pp::GameserverMessageLeftColumn>},
    {105, &carries<pp::GameserverMessageFieldData>},
    {106, &carries<pp::GameserverMessageCreateOnMap>},
    {107, &carries<pp::GameserverMessageChangeOnMap>},
    {108, &carries<pp::GameserverMessageDeleteOnMap>},
    {109, &carries<pp::GameserverMessageMoveCreature>},
    {110, &carries<pp::GameserverMessageContainer>},
    {111, &carries<pp::GameserverMessageCloseContainer>},
    {112, &carries<pp::GameserverMessageCreateInContainer>},
    {113, &carries<pp::GameserverMessageChangeInContainer>},
    {114, &carries<pp::GameserverMessageDeleteInContainer>},
    {118, &carries<pp::GameserverMessageInspectionList>},
    {119, &carries<pp::GameserverMessageInspectionState>},
    {120, &carries<pp::GameserverMessageSetInventory>},
    {121, &carries<pp::GameserverMessageDeleteInventory>},
    {122, &carries<pp::GameserverMessageNPCOffer>},
    {123, &carries<pp::GameserverMessagePlayerGoods>},
    {124, &carries<pp::GameserverMessageCloseNPCTrade>},
    {125, &carries<pp::GameserverMessageOwnOffer>},
    {126, &carries<pp::GameserverMessageCounterOffer>},
    {127, &carries<pp::GameserverMessageCloseTrade>},
    {130, &carries<pp::GameserverMessageAmbientLight>},
    {131, &carries<pp::GameserverMessageGraphicalEffect>},
    {133, &carries<pp::GameserverMessageMissileEffect>},
    {140, &carries<pp::GameserverMessageCreatureHealth>},
    {141, &carries<pp::GameserverMessageCreatureLight>},
    {142, &carries<pp::GameserverMessageCreatureOutfit>},
    {143, &carries<pp::GameserverMessageCreatureSpeed>},
    {144, &carries<pp::GameserverMessageCreatureSkull>},
    {145, &carries<pp::GameserverMessageCreatureParty>},
    {146, &carries<pp::GameserverMessageCreatureUnpass>},
    {147, &carries<pp::GameserverMessageCreatureMarks>},
    {148, &carries<pp::GameserverMessageCreaturePvPHelpers>},
    {149, &carries<pp::GameserverMessageCreatureType>},
    {150, &carries<pp::GameserverMessageEditText>},
    {151, &carries<pp::GameserverMessageEditList>},
    {156, &carries<pp::GameserverMessageBlessings>},
    {157, &carries<pp::GameserverMessageSwitchPreset>},
    {158, &carries<pp::GameserverMessagePremiumTrigger>},
    {159, &carries<pp::GameserverMessagePlayerDataBasic>},
    {160, &carries<pp::GameserverMessagePlayerDataCurrent>},
    {161, &carries<pp::GameserverMessagePlayerSkills>},
    {162, &carries<pp::GameserverMessagePlayerState>},
    {163, &carries<pp::GameserverMessageClearTarget>},
    {164, &carries<pp::GameserverMessageSpellDelay>},
    {165, &carries<pp::GameserverMessageSpellGroupDelay>},
    {166, &carries<pp::GameserverMessageMultiUseDelay>},
    {167, &carries<pp::GameserverMessageSetTactics>},
    {168, &carries<pp::GameserverMessageSetStoreDeeplink>},
    {170, &carries<pp::GameserverMessageTalk>},
    {171, &carries<pp::GameserverMessageChannels>},
    {172, &carries<pp::GameserverMessageOpenChannel>},
    {173, &carries<pp::GameserverMessagePrivateChannel>},
    {174, &carries<pp::GameserverMessageEditGuildMessage>},
    {178, &carries<pp::GameserverMessageOpenOwnChannel>},
    {179, &carries<pp::GameserverMessageCloseChannel>},
    {180, &carries<pp::GameserverMessageMessage>},
    {181, &carries<pp::GameserverMessageSnapBack>},
    {182, &carries<pp::GameserverMessageWait>},
    {183, &carries<pp::GameserverMessageUnjustifiedPoints>},
    {184, &carries<pp::GameserverMessagePvpSituations>},
    {190, &carries<pp::GameserverMessageTopFloor>},
    {191, &carries<pp::GameserverMessageBottomFloor>},
    {200, &carries<pp::GameserverMessageOutfit>},
    {210, &carries<pp::GameserverMessageBuddyData>},
    {211, &carries<pp::GameserverMessageBuddyStatusChange>},
    {212, &carries<pp::GameserverMessageBuddyGroupData>},
    {220, &carries<pp::GameserverMessageTutorialHint>},
    {221, &carries<pp::GameserverMessageAutomapFlag>},
    {223, &carries<pp::GameserverMessageCreditBalance>},
    {224, &carries<pp::GameserverMessageIngameShopError>},
    {225, &carries<pp::GameserverMessageRequestPurchaseData>},
    {230, &carries<pp::GameserverMessagePreyFreeListRerollAvailability>},
    {231, &carries<pp::GameserverMessagePreyTimeLeft>},
    {232, &carries<pp::GameserverMessagePreyData>},
    {233, &carries<pp::GameserverMessagePreyListRerollPrice>},
    {235, &carries<pp::GameserverMessageImbuingDialogRefresh>},
    {236, &carries<pp::GameserverMessageCloseImbuingDialog>},
    {237, &carries<pp::GameserverMessageShowMessageDialog>},
    {238, &carries<pp::GameserverMessageResourceBalance>},
    {240, &carries<pp::GameserverMessageQuestLog>},
    {241, &carries<pp::GameserverMessageQuestLine>},
    {242, &carries<pp::GameserverMessageUpdatingShopBalance>},
    {243, &carries<pp::GameserverMessageChannelEvent>},
    {244, &carries<pp::GameserverMessageObjectInfo>},
    {245, &carries<pp::GameserverMessagePlayerInventory>},
    {246, &carries<pp::GameserverMessageMarketEnter>},
    {247, &carries<pp::GameserverMessageMarketLeave>},
    {248, &carries<pp::GameserverMessageMarketDetail>},
    {249, &carries<pp::GameserverMessageMarketBrowse>},
    {250, &carries<pp::GameserverMessageShowModalDialog>},
    {251, &carries<pp::GameserverMessageIngameShop>},
    {252, &carries<pp::GameserverMessageIngameShopOffers>},
    {253, &carries<pp::GameserverMessageTransactionHistory>},
    {254, &carries<pp::GameserverMessageIngameShopSuccess>},
};

// A linear search of the opcode table. It is only consulted for envelopes that name their message
// by the type field alone.
bool isKnownOpcode(int Opcode)
{
    return std::any_of(std::begin(opcodeTable), std::end(opcodeTable),
                       [Opcode](const TOpcodeEntry& Entry) { return Entry.opcode == Opcode; });
}

// Used to choose layouts by enum value, where each branch accepts a short list of values.
bool isOneOf(std::uint32_t Value, std::initializer_list<std::uint32_t> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

using TCoordinateKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

// Converting a negative int to uint32 wraps, so x -1 becomes 0xFFFFFFFF. It then matches a message
// coordinate holding that same unsigned value.
TCoordinateKey keyOf(const TWireCoordinate& Coordinate)
{
    // The message classes keep coordinates unsigned, so a field left of x 0 is compared as the
    // client stores it.
    return TCoordinateKey(static_cast<std::uint32_t>(Coordinate.x), static_cast<std::uint32_t>(Coordinate.y),
                          static_cast<std::uint32_t>(Coordinate.z));
}

// Gives message coordinates the same tuple form, so writePositionalArea can look them up in a map
// keyed by walk coordinates.
TCoordinateKey keyOf(const pp::Coordinate& Coordinate)
{
    return TCoordinateKey(Coordinate.x(), Coordinate.y(), Coordinate.z());
}

// Writes the body of one message; holds the state one encode call may change.
class TMessageWriter
{
public:
    // Binds references only. The writer is a temporary built per message in encode, so the object
    // kinds, the position copy and the output array all outlive it. Writes land in the caller's
    // array, and moves change the caller's position copy.
    TMessageWriter(const TWireObjectKinds& ObjectKinds, TWireCoordinate& CurrentPosition, QByteArray& Output)
        : m_ObjectKinds(ObjectKinds), m_Position(CurrentPosition), m_Out(Output)
    {
    }

    // Writes the opcode, then the body chosen by it. An opcode with no layout here throws after
    // the opcode byte was already written into the temporary output.
    void writeMessage(std::uint8_t Opcode, const pp::GameserverMessage& Envelope);

private:
    // If the envelope lacks the extension, protobuf returns the default instance. A type-only
    // envelope therefore encodes a body built from default values.
    template <typename TMessage> static const TMessage& body(const pp::GameserverMessage& Envelope)
    {
        return Envelope.GetExtension(TMessage::extension);
    }

    // These counts come from protobuf sizes, which are never negative, so only the upper bound is
    // checked. 256 entries throws instead of wrapping to 0.
    void writeCountU8(int Count, const char* pWhat);
    void writeCountU16(int Count, const char* pWhat);

    // Shared structures.
    void writeCoordinate(const pp::Coordinate& Coordinate);
    void writeOutfit(const pp::Outfit& Outfit);
    void writeAppearanceInstance(const pp::AppearanceInstance& Instance);
    void writeInstanceAfterId(const pp::AppearanceInstance& Instance);
    void writeObjectAfterId(const pp::AppearanceInstance& Instance);
    void writeCreatureData(const pp::CreatureData& Creature, std::uint32_t Form);
    void writeObjectIdentifier(const pp::ObjectIdentifier& Object);
    void writeSkillInfo(const pp::SkillInfo& Skill, bool WithPercent);
    void writeCreatureIdOf(const pp::CreatureData& Creature);
    void writeKeyValuePairs(const google::protobuf::RepeatedPtrField<pp::KeyValuePair>& Pairs);
    void writeParticipants(const pp::ChatChannelParticipants& Participants);
    void writeShopBalance(const pp::ShopCreditBalance& Balance);
    void writeStatistics(const pp::MarketTransactionStatisticsForOneDay& Statistics);
    void writePreyMonster(const pp::PreyMonster& Monster);
    void writeImbuementData(const pp::ImbuementData& Imbuement);
    void writeStoreOffer(const pp::StoreOffer& Offer);
    void writeMarketOffer(const pp::MarketOffer& Offer, std::uint32_t BrowseTarget);

    // Map areas.
    void writeMapArea(const pp::MapArea& Area, const TMapWalkVolume& Volume);
    void writeLiteralArea(const pp::MapArea& Area, int FieldCount);
    void writePositionalArea(const pp::MapArea& Area, const TMapWalkVolume& Volume);
    void writeMapFieldContent(const pp::MapField& Field, int SkipCount);
    void writeEmptyFields(int FromIndex, int ToIndex);

    // Messages with branches or lists.
    void writeMovedArea(const pp::MapArea& Area, int Dx, int Dy, int Dz,
                        TMapWalkVolume (*pVolumeOf)(const TWireCoordinate&));
    void writeChangeOnMap(const pp::GameserverMessageChangeOnMap& Message);
    void writeDeleteOnMap(const pp::GameserverMessageDeleteOnMap& Message);
    void writeMoveCreature(const pp::GameserverMessageMoveCreature& Message);
    void writeContainer(const pp::GameserverMessageContainer& Message);
    template <typename TMessage> void writeContainerSlotWithOptionalObject(const TMessage& Message);
    void writeInspectionList(const pp::GameserverMessageInspectionList& Message);
    void writeNpcOffer(const pp::GameserverMessageNPCOffer& Message);
    template <typename TMessage> void writeTradeOffer(const TMessage& Message);
    void writeLoginSuccess(const pp::GameserverMessageLoginSuccess& Message);
    void writeDead(const pp::GameserverMessageDead& Message);
    void writeBlessings(const pp::GameserverMessageBlessings& Message);
    void writePlayerDataBasic(const pp::GameserverMessagePlayerDataBasic& Message);
    void writePlayerDataCurrent(const pp::GameserverMessagePlayerDataCurrent& Message);
    void writePlayerSkills(const pp::GameserverMessagePlayerSkills& Message);
    void writePlayerState(const pp::GameserverMessagePlayerState& Message);
    void writeOutfitDialog(const pp::GameserverMessageOutfit& Message);
    void writeTalk(const pp::GameserverMessageTalk& Message);
    void writeTextMessage(const pp::GameserverMessageMessage& Message);
    template <typename TMessage> void writeChannel(const TMessage& Message);
    void writeBuddyData(const pp::GameserverMessageBuddyData& Message);
    void writeBuddyGroupData(const pp::GameserverMessageBuddyGroupData& Message);
    void writeModalDialog(const pp::GameserverMessageShowModalDialog& Message);
    void writePreyData(const pp::GameserverMessagePreyData& Message);
    void writeImbuingDialog(const pp::GameserverMessageImbuingDialogRefresh& Message);
    void writeMarketDetail(const pp::GameserverMessageMarketDetail& Message);
    void writeMarketBrowse(const pp::GameserverMessageMarketBrowse& Message);
    void writeIngameShop(const pp::GameserverMessageIngameShop& Message);

    // A reference into the encoder that owns this writer. It is checked once, in the encoder's
    // constructor, to hold no type that is both cumulative and liquid.
    const TWireObjectKinds& m_ObjectKinds;
    // Aliases encode's local copy, so a message that moves the map and then throws leaves the
    // encoder's stored position untouched.
    TWireCoordinate& m_Position;
    TWireByteWriter m_Out;
};

// For example, 300 container objects fails here, where writing 300 as one byte would have silently
// lost entries.
void TMessageWriter::writeCountU8(int Count, const char* pWhat)
{
    require(Count <= 0xFF, std::string("more ") + pWhat + " than a u8 count can say");
    m_Out.writeU8(static_cast<std::uint64_t>(Count));
}

void TMessageWriter::writeCountU16(int Count, const char* pWhat)
{
    require(Count <= 0xFFFF, std::string("more ") + pWhat + " than a u16 count can say");
    m_Out.writeU16(static_cast<std::uint64_t>(Count));
}

void TMessageWriter::writeCoordinate(const pp::Coordinate& Coordinate)
{
    m_Out.writeCoordinate(Coordinate.x(), Coordinate.y(), Coordinate.z());
}

// A nonzero look type writes 7 bytes: the u16 look type and the head, torso, legs, detail and
// addons bytes. A zero look type writes 4 bytes: u16 0 and the u16 object id. Mixing both forms is
// refused.
void TMessageWriter::writeOutfit(const pp::Outfit& Outfit)
{
    // A look type of 0 says that an object stands in for the outfit.
    if (Outfit.outfit_id() != 0)
    {
        require(!Outfit.has_object_id(), "an outfit with a look type carries no object id");
        m_Out.writeU16(Outfit.outfit_id());
        m_Out.writeU8(Outfit.head());
        m_Out.writeU8(Outfit.torso());
        m_Out.writeU8(Outfit.legs());
        m_Out.writeU8(Outfit.detail());
        m_Out.writeU8(Outfit.addons());
        return;
    }
    m_Out.writeU16(0);
    m_Out.writeU16(Outfit.object_id());
}

// Ids above 0xFFFF are refused rather than cut to 16 bits, which would make the reader see another
// appearance.
void TMessageWriter::writeAppearanceInstance(const pp::AppearanceInstance& Instance)
{
    require(Instance.id() <= 0xFFFF, "appearance ids are 16 bits wide");
    m_Out.writeU16(Instance.id());
    writeInstanceAfterId(Instance);
}

// Ids 97 to 99 carry creature data instead of object bytes. The id itself is passed as the form,
// so it picks the creature layout. Every other id goes through the object layout.
void TMessageWriter::writeInstanceAfterId(const pp::AppearanceInstance& Instance)
{
    const std::uint32_t id = Instance.id();
    if (id >= 97 && id <= 99)
    {
        writeCreatureData(Instance.GetExtension(pp::CreatureData::extension), id);
        return;
    }
    writeObjectAfterId(Instance);
}

// After the extra byte comes at most one of the count and the liquid type, then the animation
// phase if the kinds say the type is animated. An object of no listed kind writes only the extra
// byte.
void TMessageWriter::writeObjectAfterId(const pp::AppearanceInstance& Instance)
{
    const std::uint32_t id = Instance.id();
    // 255 in this byte means "no value", so an explicit 255 cannot travel.
    require(!Instance.has_extra_byte() || Instance.extra_byte() != 255,
            "an object's extra byte cannot be 255");
    // An absent extra byte is written as 255, the value the check above reserves.
    m_Out.writeU8(Instance.has_extra_byte() ? Instance.extra_byte() : 255);
    if (m_ObjectKinds.isCumulative(id))
    {
        m_Out.writeU8(Instance.GetExtension(pp::CumulativeObject::extension).count());
    }
    else if (m_ObjectKinds.isLiquid(id))
    {
        m_Out.writeU8(Instance.GetExtension(pp::LiquidObject::extension).liquid_type());
    }
    if (m_ObjectKinds.isAnimated(id))
    {
        m_Out.writeU8(Instance.GetExtension(pp::AnimatedObject::extension).animation_phase());
    }
}

// The id is id when set, otherwise known_id. Form 99 writes only id, direction and the unpassable
// flag, 6 bytes. Form 97 writes two ids, the type and the name, then the common tail with a guild
// flag added. Any other form writes one id and the common tail. Form 97 writes the type byte
// twice, once before the name and once in the tail.
void TMessageWriter::writeCreatureData(const pp::CreatureData& Creature, std::uint32_t Form)
{
    const std::uint32_t id = Creature.has_id() ? Creature.id() : Creature.known_id();
    if (Form == 99)
    {
        m_Out.writeU32(id);
        m_Out.writeU8(Creature.direction());
        m_Out.writeBool(Creature.unpassable());
        return;
    }
    if (Form == 97)
    {
        // The first id is that of a creature the client may forget to make room; 0 is none.
        m_Out.writeU32(Creature.has_id() ? Creature.known_id() : 0);
        m_Out.writeU32(id);
        m_Out.writeU8(Creature.type());
        m_Out.writeString(Creature.name());
    }
    else
    {
        m_Out.writeU32(id);
    }
    m_Out.writeU8(Creature.health_percent());
    m_Out.writeU8(Creature.direction());
    writeOutfit(Creature.outfit());
    m_Out.writeU16(Creature.mount_outfit_id());
    m_Out.writeU8(Creature.light_intensity());
    m_Out.writeU8(Creature.light_color());
    m_Out.writeU16(Creature.speed());
    m_Out.writeU8(Creature.player_killer_mark());
    m_Out.writeU8(Creature.party_flag());
    if (Form == 97)
    {
        m_Out.writeU8(Creature.guild_flag());
    }
    m_Out.writeU8(Creature.type());
    m_Out.writeU8(Creature.npc_speech_category());
    m_Out.writeU8(Creature.mark_color());
    m_Out.writeU8(Creature.inspection_state());
    m_Out.writeU16(Creature.pvp_helpers());
    m_Out.writeBool(Creature.unpassable());
}

// Three bytes: the u16 type id and one data byte.
void TMessageWriter::writeObjectIdentifier(const pp::ObjectIdentifier& Object)
{
    m_Out.writeU16(Object.id());
    m_Out.writeU8(Object.data());
}

// Five bytes with the percent, four without. writePlayerSkills decides which per skill.
void TMessageWriter::writeSkillInfo(const pp::SkillInfo& Skill, bool WithPercent)
{
    m_Out.writeU16(Skill.level());
    m_Out.writeU16(Skill.base_level());
    if (WithPercent)
    {
        m_Out.writeU8(Skill.percent());
    }
}

// Uses the same id-or-known_id choice as writeCreatureData, so short creature updates name the
// creature the same way its full data did.
void TMessageWriter::writeCreatureIdOf(const pp::CreatureData& Creature)
{
    m_Out.writeU32(Creature.has_id() ? Creature.id() : Creature.known_id());
}

// A u8 count, then each key and value as strings in that order. 256 pairs throws.
void TMessageWriter::writeKeyValuePairs(const google::protobuf::RepeatedPtrField<pp::KeyValuePair>& Pairs)
{
    writeCountU8(Pairs.size(), "details");
    for (const pp::KeyValuePair& pair : Pairs)
    {
        m_Out.writeString(pair.key());
        m_Out.writeString(pair.value());
    }
}

// Two u16-counted string lists, participants first and the other names second. The reader relies
// on that order.
void TMessageWriter::writeParticipants(const pp::ChatChannelParticipants& Participants)
{
    writeCountU16(Participants.participants_size(), "participants");
    for (const std::string& name : Participants.participants())
    {
        m_Out.writeString(name);
    }
    writeCountU16(Participants.other_names_size(), "invited names");
    for (const std::string& name : Participants.other_names())
    {
        m_Out.writeString(name);
    }
}

// Converting to uint32 keeps the low 32 bits of whatever integer the balance holds.
void TMessageWriter::writeShopBalance(const pp::ShopCreditBalance& Balance)
{
    m_Out.writeU32(static_cast<std::uint32_t>(Balance.total_balance()));
    m_Out.writeU32(static_cast<std::uint32_t>(Balance.confirmed_balance()));
}

// Always 16 bytes: four u32 values in a fixed order that the reader follows.
void TMessageWriter::writeStatistics(const pp::MarketTransactionStatisticsForOneDay& Statistics)
{
    m_Out.writeU32(Statistics.transactions());
    m_Out.writeU32(Statistics.total_price());
    m_Out.writeU32(Statistics.highest_price());
    m_Out.writeU32(Statistics.lowest_price());
}

void TMessageWriter::writePreyMonster(const pp::PreyMonster& Monster)
{
    m_Out.writeString(Monster.name());
    writeOutfit(Monster.outfit());
}

// Each astral source is written as type id, name, then amount. The name sits between the two
// halves of the source's object.
void TMessageWriter::writeImbuementData(const pp::ImbuementData& Imbuement)
{
    m_Out.writeU32(Imbuement.id());
    m_Out.writeString(Imbuement.name());
    m_Out.writeString(Imbuement.description());
    m_Out.writeString(Imbuement.group());
    m_Out.writeU16(Imbuement.icon_id());
    m_Out.writeU32(Imbuement.duration());
    m_Out.writeBool(Imbuement.premium_only());
    writeCountU8(Imbuement.astral_sources_size(), "astral sources");
    for (const pp::ImbuementAstralSource& source : Imbuement.astral_sources())
    {
        m_Out.writeU16(source.object().type_id());
        m_Out.writeString(source.name());
        m_Out.writeU16(source.object().amount());
    }
    m_Out.writeU32(Imbuement.gold_cost());
    m_Out.writeU8(Imbuement.success_rate());
    m_Out.writeU32(Imbuement.protection_gold_cost());
}

// Writes the optional groups only when their selector byte asks for them. A highlight of 2 adds
// the sale end and the old price, and an availability of 1 adds a reason string. Sale fields or a
// reason set under any other value are refused instead of dropped.
void TMessageWriter::writeStoreOffer(const pp::StoreOffer& Offer)
{
    m_Out.writeU32(Offer.offer_id());
    m_Out.writeString(Offer.name());
    m_Out.writeString(Offer.description());
    m_Out.writeU32(Offer.price());
    const std::uint32_t highlight = static_cast<std::uint32_t>(Offer.highlight_state());
    m_Out.writeU8(highlight);
    // Only an offer on sale says when the sale ends and what it cost before.
    if (highlight == 2)
    {
        m_Out.writeU32(Offer.sale_end());
        m_Out.writeU32(Offer.price_before_sale());
    }
    else
    {
        require(!Offer.has_sale_end() && !Offer.has_price_before_sale(),
                "only an offer on sale has sale fields");
    }
    const std::uint32_t availability = static_cast<std::uint32_t>(Offer.availability());
    m_Out.writeU8(availability);
    if (availability == 1)
    {
        m_Out.writeString(Offer.disabled_reason());
    }
    else
    {
        require(!Offer.has_disabled_reason(), "only a disabled offer has a reason");
    }
    // Offer images take a u8 count and products a u16 count, and each product's own images a u8
    // count again, so each list has its own limit.
    writeCountU8(Offer.image_identifiers_size(), "offer images");
    for (const std::string& image : Offer.image_identifiers())
    {
        m_Out.writeString(image);
    }
    writeCountU16(Offer.products_size(), "products");
    for (const pp::StoreProduct& product : Offer.products())
    {
        m_Out.writeString(product.name());
        m_Out.writeString(product.description());
        writeCountU8(product.image_identifiers_size(), "product images");
        for (const std::string& image : product.image_identifiers())
        {
            m_Out.writeString(image);
        }
        m_Out.writeString(product.additional_text());
    }
}

// With target 0xFFFF the offer is: id, u16 type, amount, price and a state byte. With 0xFFFE it
// is: id, type, amount and price. With a browsed type such as 100 it is: id, amount, price and the
// character name, and a type other than 100 set on the offer is refused.
void TMessageWriter::writeMarketOffer(const pp::MarketOffer& Offer, std::uint32_t BrowseTarget)
{
    // 0xFFFF lists the player's history with each offer's state, 0xFFFE the player's own offers;
    // any other target is the browsed type, which the offers then leave out.
    const bool history = BrowseTarget == 0xFFFF;
    const bool ownOffers = BrowseTarget == 0xFFFE;
    m_Out.writeU32(Offer.offer_id().timestamp());
    m_Out.writeU16(Offer.offer_id().counter());
    if (ownOffers || history)
    {
        m_Out.writeU16(Offer.type_id());
    }
    else
    {
        require(!Offer.has_type_id() || Offer.type_id() == BrowseTarget,
                "an offer of a browsed type has that type");
    }
    m_Out.writeU16(Offer.amount());
    m_Out.writeU32(Offer.piece_price());
    if (history)
    {
        m_Out.writeU8(static_cast<std::uint32_t>(Offer.state()));
    }
    else if (!ownOffers)
    {
        m_Out.writeString(Offer.character_name());
    }
}

// An area whose every field carries a position is written positionally; an area where none does is
// written literally, with each field's skip count. An empty area counts as fully positioned, so it
// is written as the whole walk left empty.
void TMessageWriter::writeMapArea(const pp::MapArea& Area, const TMapWalkVolume& Volume)
{
    const int fieldCount = Volume.fieldCount();
    int positioned = 0;
    for (const pp::MapField& field : Area.fields())
    {
        if (field.HasExtension(pp::MapFieldExtraData::extension))
        {
            ++positioned;
        }
    }
    if (positioned == Area.fields_size())
    {
        writePositionalArea(Area, Volume);
        return;
    }
    require(positioned == 0, "either every map field has a position or none has");
    writeLiteralArea(Area, fieldCount);
}

// Validates the whole list before writing anything, so a bad skip count throws before any field
// bytes of this area reach the output.
void TMessageWriter::writeLiteralArea(const pp::MapArea& Area, int FieldCount)
{
    // The client stops once the walk reaches its end, so no field but the last may get there;
    // the last may overshoot by one, which the client still accepts.
    long long covered = 0;
    for (const pp::MapField& field : Area.fields())
    {
        require(covered < FieldCount, "map fields after the end of the walk");
        require(field.skip_count() <= static_cast<std::uint32_t>(largestSkipCount),
                "a skip count is at most 255");
        covered += 1 + static_cast<long long>(field.skip_count());
    }
    require(covered == FieldCount || (covered == FieldCount + 1 && FieldCount > 0),
            "the fields and their skip counts cover " + std::to_string(covered) + " of " +
                std::to_string(FieldCount) + " fields");
    for (const pp::MapField& field : Area.fields())
    {
        writeMapFieldContent(field, static_cast<int>(field.skip_count()));
    }
}

// Numbers every walk coordinate in the order the client reads it, with surface order chosen from
// the current position. Each field is placed by its coordinate and the fields are sorted by index.
// Empty runs before and between fields are filled with terminators. For 10 fields with content at
// 2 and 6 it writes 0xFF01, field 2 with 0xFF03, then field 6 with 0xFF03.
void TMessageWriter::writePositionalArea(const pp::MapArea& Area, const TMapWalkVolume& Volume)
{
    const int fieldCount = Volume.fieldCount();
    const bool surfaceOrder = TMapWalkVolume::usesSurfaceOrder(m_Position);
    std::map<TCoordinateKey, int> indexOfCoordinate;
    for (int index = 0; index < fieldCount; ++index)
    {
        // If two walk indices shared a coordinate, emplace would keep the first, so a field there
        // would land on the earlier index.
        indexOfCoordinate.emplace(keyOf(Volume.coordinateAt(index, surfaceOrder)), index);
    }

    std::vector<std::pair<int, const pp::MapField*>> fields;
    for (const pp::MapField& field : Area.fields())
    {
        const pp::Coordinate& position = field.GetExtension(pp::MapFieldExtraData::extension).position();
        const auto found = indexOfCoordinate.find(keyOf(position));
        require(found != indexOfCoordinate.end(),
                "map field (" + std::to_string(position.x()) + ", " + std::to_string(position.y()) + ", " +
                    std::to_string(position.z()) + ") lies outside the area of the message");
        fields.emplace_back(found->second, &field);
    }
    // After a stable sort, two fields at one position sit next to each other, which the check
    // below detects through equal indices.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& Left, const auto& Right) { return Left.first < Right.first; });

    // A field list that does not start at index 0 first gets empty runs covering the fields before
    // it. An empty list covers the whole walk this way.
    writeEmptyFields(0, fields.empty() ? fieldCount : fields.front().first);
    for (std::size_t k = 0; k < fields.size(); ++k)
    {
        const int index = fields[k].first;
        const int nextIndex = k + 1 < fields.size() ? fields[k + 1].first : fieldCount;
        require(nextIndex != index, "two map fields at the same position");
        const int gap = nextIndex - index - 1;
        const pp::MapField& field = *fields[k].second;
        // A gap over 255 is split. For a gap of 300 this field gets skip 255 and writeEmptyFields
        // adds one terminator with skip 44 for the remaining 45 fields.
        int skip = std::min(gap, largestSkipCount);
        // A stated skip count must match the computed gap. A gap over 255 with a matching stated
        // count still gets the capped skip above.
        if (field.has_skip_count() && static_cast<int>(field.skip_count()) != gap)
        {
            // The client accepts a last skip count that reaches one past the end of the walk.
            const bool overshootsByOne = k + 1 == fields.size() &&
                                         static_cast<int>(field.skip_count()) == gap + 1 &&
                                         gap + 1 <= largestSkipCount;
            require(overshootsByOne,
                    "a map field's skip count disagrees with the position of the next field");
            // The overshooting skip makes the empty-run start pass the end of the walk, so the
            // call below writes nothing.
            skip = gap + 1;
        }
        writeMapFieldContent(field, skip);
        writeEmptyFields(index + skip + 1, nextIndex);
    }
}

// Each lone terminator stands for one empty field plus its skip count. From 0 to 600 this writes
// 0xFFFF, 0xFFFF and 0xFF57, covering 256, 256 and 88 fields.
void TMessageWriter::writeEmptyFields(int FromIndex, int ToIndex)
{
    while (FromIndex < ToIndex)
    {
        const int skip = std::min(ToIndex - FromIndex - 1, largestSkipCount);
        m_Out.writeU16(mapFieldTerminator + static_cast<std::uint32_t>(skip));
        FromIndex += skip + 1;
    }
}

// A field with neither effect nor appearances gets only its terminator, so it reads as empty.
// Otherwise the effect is written even when 0, followed by each appearance. The caller keeps
// SkipCount within 0 to 255.
void TMessageWriter::writeMapFieldContent(const pp::MapField& Field, int SkipCount)
{
    const std::uint32_t effect = Field.environmental_effect_id();
    if (effect != 0 || Field.appearance_instances_size() > 0)
    {
        // Values from 0xFF00 up end a field, so neither effects nor appearances may use them.
        require(effect < mapFieldTerminator, "an environmental effect id must be below 0xFF00");
        m_Out.writeU16(effect);
        for (const pp::AppearanceInstance& instance : Field.appearance_instances())
        {
            // Id 0 is refused on a map field, and ids from 0xFF00 up are refused because the
            // reader would take them for the field's terminator.
            require(instance.id() != 0, "an appearance on a map field cannot have id 0");
            require(instance.id() < mapFieldTerminator,
                    "an appearance id on a map field must be below 0xFF00");
            writeAppearanceInstance(instance);
        }
    }
    m_Out.writeU16(mapFieldTerminator + static_cast<std::uint32_t>(SkipCount));
}

// Updates encode's position copy before the area is laid out. If the area is refused, encode
// discards that copy along with the bytes.
void TMessageWriter::writeMovedArea(const pp::MapArea& Area, int Dx, int Dy, int Dz,
                                    TMapWalkVolume (*pVolumeOf)(const TWireCoordinate&))
{
    // The move comes first: the covered fields and their order follow from the new position.
    m_Position.x += Dx;
    m_Position.y += Dy;
    m_Position.z += Dz;
    writeMapArea(Area, pVolumeOf(m_Position));
}

// With a position the layout is: coordinate, stack byte, instance. Without one it is: the creature
// marker, the creature's id, then the full instance, whose own id picks the creature form.
void TMessageWriter::writeChangeOnMap(const pp::GameserverMessageChangeOnMap& Message)
{
    if (!Message.has_position())
    {
        // Without a position the changed thing is a creature, named by its id.
        require(!Message.has_stack_position(), "a creature change has no stack position");
        const pp::AppearanceInstance& instance = Message.appearance_instance();
        m_Out.writeU16(creatureMarker);
        writeCreatureIdOf(instance.GetExtension(pp::CreatureData::extension));
        writeAppearanceInstance(instance);
        return;
    }
    // A real position with x 0xFFFF would read as the creature marker, so it is refused.
    require(Message.position().x() != creatureMarker, "x 0xFFFF marks a creature id");
    writeCoordinate(Message.position());
    m_Out.writeU8(Message.stack_position());
    writeAppearanceInstance(Message.appearance_instance());
}

// The target oneof must be set to a creature id or a world-map position. A message with neither
// throws.
void TMessageWriter::writeDeleteOnMap(const pp::GameserverMessageDeleteOnMap& Message)
{
    switch (Message.target_case())
    {
    case pp::GameserverMessageDeleteOnMap::kCreatureId:
        m_Out.writeU16(creatureMarker);
        m_Out.writeU32(Message.creature_id());
        return;
    case pp::GameserverMessageDeleteOnMap::kWorldmapPosition:
        require(Message.worldmap_position().position().x() != creatureMarker, "x 0xFFFF marks a creature id");
        writeCoordinate(Message.worldmap_position().position());
        m_Out.writeU8(Message.worldmap_position().stack_position());
        return;
    default:
        throw std::invalid_argument("a delete-on-map message names a position or a creature");
    }
}

// The origin is either the marker plus a u32 creature id, or a coordinate plus a stack byte. The
// destination coordinate follows in both cases. An id together with origin fields is refused.
void TMessageWriter::writeMoveCreature(const pp::GameserverMessageMoveCreature& Message)
{
    if (Message.has_creature_id())
    {
        require(!Message.has_position() && !Message.has_stack_position(),
                "a creature moved by id has no origin position");
        m_Out.writeU16(creatureMarker);
        m_Out.writeU32(Message.creature_id());
    }
    else
    {
        require(Message.position().x() != creatureMarker, "x 0xFFFF marks a creature id");
        writeCoordinate(Message.position());
        m_Out.writeU8(Message.stack_position());
    }
    writeCoordinate(Message.destination());
}

// The container's own appearance precedes its name. The object list is u8-counted, so at most 255
// objects fit in one message.
void TMessageWriter::writeContainer(const pp::GameserverMessageContainer& Message)
{
    m_Out.writeU8(Message.container_id());
    writeAppearanceInstance(Message.appearance_instance());
    m_Out.writeString(Message.name());
    m_Out.writeU8(Message.capacity());
    m_Out.writeBool(Message.has_parent());
    m_Out.writeBool(Message.is_updatable());
    m_Out.writeBool(Message.has_pages());
    m_Out.writeU16(Message.total_objects());
    m_Out.writeU16(Message.first_index());
    writeCountU8(Message.objects_size(), "container objects");
    for (const pp::AppearanceInstance& object : Message.objects())
    {
        writeAppearanceInstance(object);
    }
}

// Shared by create-in-container and delete-in-container. A missing object is written as u16 0, so
// an object that really has id 0 is refused to keep the two cases apart.
template <typename TMessage>
void TMessageWriter::writeContainerSlotWithOptionalObject(const TMessage& Message)
{
    m_Out.writeU8(Message.container_id());
    m_Out.writeU16(Message.slot());
    if (!Message.has_appearance_instance())
    {
        // Id 0 says that no object follows.
        m_Out.writeU16(0);
        return;
    }
    require(Message.appearance_instance().id() != 0, "the object id 0 means no object");
    writeAppearanceInstance(Message.appearance_instance());
}

// With inspection type 1 the last entry is the inspected player, written after the objects with
// its outfit and details. Each object then also gets a slot byte. For three entries of type 1 the
// count byte says 2.
void TMessageWriter::writeInspectionList(const pp::GameserverMessageInspectionList& Message)
{
    const bool playerInspection = static_cast<std::uint32_t>(Message.inspection_type()) == 1;
    int objectCount = Message.entries_size();
    if (playerInspection)
    {
        // The inspected player comes last, after the equipment.
        require(objectCount > 0, "a player inspection ends with the player's entry");
        // The player entry is excluded from the u8 count, so a player inspection can list 255
        // objects plus the player.
        --objectCount;
    }
    m_Out.writeU8(static_cast<std::uint32_t>(Message.inspection_type()));
    writeCountU8(objectCount, "inspected objects");
    for (int i = 0; i < objectCount; ++i)
    {
        const pp::InspectObjectInformation& entry = Message.entries(i);
        m_Out.writeString(entry.name());
        if (playerInspection)
        {
            m_Out.writeU8(static_cast<std::uint32_t>(entry.slot()));
        }
        writeAppearanceInstance(entry.object());
        writeCountU8(entry.imbuement_icon_ids_size(), "imbuement icons");
        for (std::uint32_t icon : entry.imbuement_icon_ids())
        {
            m_Out.writeU16(icon);
        }
        writeKeyValuePairs(entry.details());
    }
    if (playerInspection)
    {
        const pp::InspectObjectInformation& player = Message.entries(objectCount);
        m_Out.writeString(player.name());
        writeOutfit(player.outfit());
        writeKeyValuePairs(player.details());
    }
}

// Each offer writes the u16 type, one byte, the name, then weight, buy price and sell price as u32
// values. The byte holds the count for cumulative types, the liquid type for liquids, and 0
// otherwise.
void TMessageWriter::writeNpcOffer(const pp::GameserverMessageNPCOffer& Message)
{
    m_Out.writeString(Message.npc_name());
    writeCountU16(Message.offers_size(), "NPC offers");
    for (const pp::NPCOffer& offer : Message.offers())
    {
        const pp::AppearanceInstance& object = offer.object();
        m_Out.writeU16(object.id());
        // One byte always follows the type; only counts and liquids give it a meaning.
        if (m_ObjectKinds.isCumulative(object.id()))
        {
            m_Out.writeU8(object.GetExtension(pp::CumulativeObject::extension).count());
        }
        else if (m_ObjectKinds.isLiquid(object.id()))
        {
            m_Out.writeU8(object.GetExtension(pp::LiquidObject::extension).liquid_type());
        }
        else
        {
            m_Out.writeU8(0);
        }
        m_Out.writeString(offer.name());
        m_Out.writeU32(offer.weight());
        m_Out.writeU32(offer.buy_price());
        m_Out.writeU32(offer.sell_price());
    }
}

// Serves both own and counter offers, which share this layout: the player name, then up to 255
// u8-counted appearance instances.
template <typename TMessage> void TMessageWriter::writeTradeOffer(const TMessage& Message)
{
    m_Out.writeString(Message.player_name());
    writeCountU8(Message.objects_size(), "trade objects");
    for (const pp::AppearanceInstance& object : Message.objects())
    {
        writeAppearanceInstance(object);
    }
}

// The three speed values are written as doubles. The other fields use the fixed widths the reader
// expects, in this order.
void TMessageWriter::writeLoginSuccess(const pp::GameserverMessageLoginSuccess& Message)
{
    m_Out.writeU32(Message.player_creature_id());
    m_Out.writeU16(Message.beat_duration());
    m_Out.writeDouble(Message.speed_a());
    m_Out.writeDouble(Message.speed_b());
    m_Out.writeDouble(Message.speed_c());
    m_Out.writeBool(Message.can_report_bugs());
    m_Out.writeBool(Message.can_change_pvp_frame_setting());
    m_Out.writeBool(Message.expert_mode_button_enabled());
    m_Out.writeString(Message.base_url_for_shop_images());
    m_Out.writeU16(Message.trade_packet_size());
}

// A death kind of 0 adds the fair-fight byte. Setting that byte on any other kind is refused
// rather than silently dropped.
void TMessageWriter::writeDead(const pp::GameserverMessageDead& Message)
{
    const std::uint32_t kind = static_cast<std::uint32_t>(Message.death_kind());
    m_Out.writeU8(kind);
    // Only a regular death carries the fair-fight factor.
    if (kind == 0)
    {
        m_Out.writeU8(Message.fair_fight_factor());
    }
    else
    {
        require(!Message.has_fair_fight_factor(), "only a regular death has a fair-fight factor");
    }
}

// Each blessing must be a single bit from 1 to 64, and all of them are or'ed into one u16. A list
// of 1, 4 and 4 gives 5, so duplicates collapse.
void TMessageWriter::writeBlessings(const pp::GameserverMessageBlessings& Message)
{
    std::uint32_t mask = 0;
    for (int blessing : Message.blessings())
    {
        require(isOneOf(static_cast<std::uint32_t>(blessing), {1, 2, 4, 8, 16, 32, 64}),
                "a blessing is one of the bits 1 to 64");
        mask |= static_cast<std::uint32_t>(blessing);
    }
    m_Out.writeU16(mask);
}

void TMessageWriter::writePlayerDataBasic(const pp::GameserverMessagePlayerDataBasic& Message)
{
    m_Out.writeBool(Message.premium());
    m_Out.writeU32(Message.premium_until());
    m_Out.writeU8(static_cast<std::uint32_t>(Message.profession()));
    m_Out.writeBool(Message.has_reached_main_land());
    writeCountU16(Message.values_size(), "basic data values");
    for (std::uint32_t value : Message.values())
    {
        m_Out.writeU8(value);
    }
}

void TMessageWriter::writePlayerDataCurrent(const pp::GameserverMessagePlayerDataCurrent& Message)
{
    m_Out.writeU16(Message.hit_points());
    m_Out.writeU16(Message.max_hit_points());
    m_Out.writeU32(Message.free_capacity());
    m_Out.writeU32(Message.total_capacity());
    m_Out.writeU64(Message.experience());
    m_Out.writeU16(Message.level());
    m_Out.writeU8(Message.level_percent());
    m_Out.writeU16(Message.base_experience_gain());
    m_Out.writeU16(Message.voucher_experience_gain());
    m_Out.writeU16(Message.low_level_experience_gain());
    m_Out.writeU16(Message.store_experience_boost());
    m_Out.writeU16(Message.hunting_experience_factor());
    m_Out.writeU16(Message.mana());
    m_Out.writeU16(Message.max_mana());
    m_Out.writeU8(Message.magic_level());
    m_Out.writeU8(Message.base_magic_level());
    m_Out.writeU8(Message.magic_level_percent());
    m_Out.writeU8(Message.soul_points());
    m_Out.writeU16(Message.stamina_minutes());
    m_Out.writeU16(Message.speed());
    m_Out.writeU16(Message.regeneration_seconds());
    m_Out.writeU16(Message.offline_training_minutes());
    m_Out.writeU16(Message.experience_boost_seconds());
    m_Out.writeBool(Message.experience_boost_available());
}

// The reader takes the skills in this fixed sequence, so the order in both lists is part of the
// layout.
void TMessageWriter::writePlayerSkills(const pp::GameserverMessagePlayerSkills& Message)
{
    // The classic skills carry a percent; the newer ones only value and base value.
    for (const pp::SkillInfo* skill :
         {&Message.fist_fighting(), &Message.club_fighting(), &Message.sword_fighting(),
          &Message.axe_fighting(), &Message.distance_fighting(), &Message.shielding(), &Message.fishing()})
    {
        writeSkillInfo(*skill, true);
    }
    for (const pp::SkillInfo* skill : {&Message.critical_hit_chance(), &Message.critical_extra_damage(),
                                       &Message.hit_points_leech_chance(), &Message.hit_points_leech_amount(),
                                       &Message.mana_leech_chance(), &Message.mana_leech_amount()})
    {
        writeSkillInfo(*skill, false);
    }
}

// Each status is a bit number. Statuses 0 and 3 give 0x0009, and a repeated status changes
// nothing.
void TMessageWriter::writePlayerState(const pp::GameserverMessagePlayerState& Message)
{
    std::uint32_t mask = 0;
    for (int status : Message.statuses())
    {
        require(status >= 0 && status <= 15, "a player state is a bit number from 0 to 15");
        mask |= 1u << status;
    }
    m_Out.writeU16(mask);
}

// Outfits and mounts each get a u8 count. The current outfit and mount come first.
void TMessageWriter::writeOutfitDialog(const pp::GameserverMessageOutfit& Message)
{
    writeOutfit(Message.outfit());
    m_Out.writeU16(Message.mount_id());
    writeCountU8(Message.available_outfits_size(), "offered outfits");
    for (const pp::AvailableOutfit& outfit : Message.available_outfits())
    {
        m_Out.writeU16(outfit.outfit_id());
        m_Out.writeString(outfit.name());
        m_Out.writeU8(outfit.addons());
    }
    writeCountU8(Message.available_mounts_size(), "offered mounts");
    for (const pp::AvailableMountOutfit& mount : Message.available_mounts())
    {
        m_Out.writeU16(mount.outfit_id());
        m_Out.writeString(mount.name());
    }
}

// The mode picks what sits between the mode byte and the text: a coordinate for the map modes, a
// u16 channel for the channel modes, nothing for the rest. A position or channel set under the
// wrong mode is refused.
void TMessageWriter::writeTalk(const pp::GameserverMessageTalk& Message)
{
    const std::uint32_t mode = static_cast<std::uint32_t>(Message.mode());
    m_Out.writeU32(Message.statement_id());
    m_Out.writeString(Message.speaker_name());
    m_Out.writeU16(Message.speaker_level());
    m_Out.writeU8(mode);
    const bool spokenOnMap = isOneOf(mode, {1, 2, 3, 9, 10, 36, 37});
    const bool spokenInChannel = isOneOf(mode, {7, 8, 14});
    require(spokenOnMap || !Message.has_position(), "this talk mode carries no position");
    require(spokenInChannel || !Message.has_channel_id(), "this talk mode carries no channel");
    if (spokenOnMap)
    {
        writeCoordinate(Message.position());
    }
    else if (spokenInChannel)
    {
        m_Out.writeU16(Message.channel_id());
    }
    m_Out.writeString(Message.text());
}

// The modes in the two value lists write a coordinate and a value with its color, plus a second
// pair for the two-value modes. The channel modes write a u16 channel. Fields the mode cannot
// carry are refused.
void TMessageWriter::writeTextMessage(const pp::GameserverMessageMessage& Message)
{
    const std::uint32_t mode = static_cast<std::uint32_t>(Message.mode());
    m_Out.writeU8(mode);
    const bool twoValues = isOneOf(mode, {23, 24, 27});
    const bool oneValue = isOneOf(mode, {25, 26, 28, 29, 43});
    const bool inChannel = isOneOf(mode, {6, 33, 34, 35});
    require(twoValues || oneValue ||
                (!Message.has_position() && !Message.has_value() && !Message.has_value_color()),
            "this message mode carries no position or value");
    require(twoValues || (!Message.has_secondary_value() && !Message.has_secondary_value_color()),
            "this message mode carries no second value");
    require(inChannel || !Message.has_channel_id(), "this message mode carries no channel");
    if (twoValues || oneValue)
    {
        writeCoordinate(Message.position());
        m_Out.writeU32(Message.value());
        m_Out.writeU8(Message.value_color());
        if (twoValues)
        {
            m_Out.writeU32(Message.secondary_value());
            m_Out.writeU8(Message.secondary_value_color());
        }
    }
    else if (inChannel)
    {
        m_Out.writeU16(Message.channel_id());
    }
    m_Out.writeString(Message.text());
}

// Open-channel and open-own-channel share this layout: a u16 id, the name and the two participant
// lists.
template <typename TMessage> void TMessageWriter::writeChannel(const TMessage& Message)
{
    m_Out.writeU16(Message.channel_id());
    m_Out.writeString(Message.name());
    writeParticipants(Message.participants());
}

void TMessageWriter::writeBuddyData(const pp::GameserverMessageBuddyData& Message)
{
    const pp::BuddyInfo& buddy = Message.buddy();
    m_Out.writeU32(buddy.id());
    m_Out.writeString(buddy.name());
    m_Out.writeString(buddy.description());
    m_Out.writeU32(buddy.icon());
    m_Out.writeBool(buddy.notify());
    m_Out.writeU8(static_cast<std::uint32_t>(buddy.state()));
    writeCountU8(buddy.group_ids_size(), "buddy groups");
    for (std::uint32_t group : buddy.group_ids())
    {
        m_Out.writeU8(group);
    }
}

// The remaining-groups byte follows the group list, so the reader finds it only after reading
// every group.
void TMessageWriter::writeBuddyGroupData(const pp::GameserverMessageBuddyGroupData& Message)
{
    writeCountU8(Message.groups_size(), "buddy groups");
    for (const pp::BuddyGroupInfo& group : Message.groups())
    {
        m_Out.writeU8(group.id());
        m_Out.writeString(group.name());
        m_Out.writeBool(group.editable());
    }
    m_Out.writeU8(Message.remaining_user_groups());
}

// Buttons and then choices are each written as a u8-counted list of labels with their byte values.
void TMessageWriter::writeModalDialog(const pp::GameserverMessageShowModalDialog& Message)
{
    m_Out.writeU32(Message.dialog_id());
    m_Out.writeString(Message.title());
    m_Out.writeString(Message.text());
    for (const auto* pairs : {&Message.buttons(), &Message.choices()})
    {
        writeCountU8(pairs->size(), "dialog entries");
        for (const pp::LabelValuePair& pair : *pairs)
        {
            m_Out.writeString(pair.label());
            m_Out.writeU8(pair.value());
        }
    }
    m_Out.writeU8(Message.default_escape_button());
    m_Out.writeU8(Message.default_enter_button());
    m_Out.writeBool(Message.stays_open_without_session());
}

// State 0 adds an unlock byte. State 2 adds one monster, the bonus and seconds left. State 3 adds
// a monster list, and state 4 a bonus and a monster list. State 1 and the unknown state add
// nothing before the reroll minutes.
void TMessageWriter::writePreyData(const pp::GameserverMessagePreyData& Message)
{
    // A message without a state stands for a state byte the client does not know; 5 is the first.
    constexpr std::uint32_t UnknownState = 5;
    const std::uint32_t state =
        Message.has_state() ? static_cast<std::uint32_t>(Message.state()) : UnknownState;
    m_Out.writeU8(Message.prey_slot());
    m_Out.writeU8(state);
    const bool hasBonus = state == 2 || state == 4;
    require(state == 0 || !Message.has_unlock_option(), "only a locked prey slot has an unlock option");
    require(hasBonus ||
                (!Message.has_bonus_type() && !Message.has_bonus_value() && !Message.has_bonus_grade()),
            "this prey state carries no bonus");
    require(state == 2 || !Message.has_seconds_left(), "only an active prey slot has time left");
    // Monsters are allowed only from state 2 up. The state-2 branch then demands exactly one.
    require(state >= 2 || Message.monsters_size() == 0, "this prey state carries no monsters");
    switch (state)
    {
    case 0:
        m_Out.writeU8(static_cast<std::uint32_t>(Message.unlock_option()));
        break;
    case 2:
        require(Message.monsters_size() == 1, "an active prey slot has exactly one monster");
        writePreyMonster(Message.monsters(0));
        m_Out.writeU8(static_cast<std::uint32_t>(Message.bonus_type()));
        m_Out.writeU16(Message.bonus_value());
        m_Out.writeU8(Message.bonus_grade());
        m_Out.writeU16(Message.seconds_left());
        break;
    case 3:
        writeCountU8(Message.monsters_size(), "prey monsters");
        for (const pp::PreyMonster& monster : Message.monsters())
        {
            writePreyMonster(monster);
        }
        break;
    case 4:
        m_Out.writeU8(static_cast<std::uint32_t>(Message.bonus_type()));
        m_Out.writeU16(Message.bonus_value());
        m_Out.writeU8(Message.bonus_grade());
        writeCountU8(Message.monsters_size(), "prey monsters");
        for (const pp::PreyMonster& monster : Message.monsters())
        {
            writePreyMonster(monster);
        }
        break;
    default:
        break;
    }
    m_Out.writeU16(Message.minutes_until_free_reroll());
}

// Slots are u8-counted and imbuements u16-counted. An empty slot is a single false byte, and extra
// fields set on it are refused.
void TMessageWriter::writeImbuingDialog(const pp::GameserverMessageImbuingDialogRefresh& Message)
{
    m_Out.writeU16(Message.item_type());
    writeCountU8(Message.slots_size(), "imbuement slots");
    for (const pp::ImbuementSlotData& slot : Message.slots())
    {
        m_Out.writeBool(slot.imbued());
        if (slot.imbued())
        {
            writeImbuementData(slot.imbuement());
            m_Out.writeU32(slot.remaining_duration());
            m_Out.writeU32(slot.clearing_gold_cost());
        }
        else
        {
            require(!slot.has_imbuement() && !slot.has_remaining_duration() && !slot.has_clearing_gold_cost(),
                    "an empty imbuement slot carries nothing more");
        }
    }
    writeCountU16(Message.imbuements_size(), "imbuements");
    for (const pp::ImbuementData& imbuement : Message.imbuements())
    {
        writeImbuementData(imbuement);
    }
    // This list's count is a u32, unlike the other counts here, so no size check is needed.
    m_Out.writeU32(static_cast<std::uint32_t>(Message.astral_sources_size()));
    for (const pp::InventoryTypeInfo& source : Message.astral_sources())
    {
        m_Out.writeU16(source.type_id());
        m_Out.writeU16(source.amount());
    }
}

// The reader takes the sixteen texts in this exact order, then buy and sell statistics as two
// u8-counted day lists.
void TMessageWriter::writeMarketDetail(const pp::GameserverMessageMarketDetail& Message)
{
    const pp::MarketAssetInfo& info = Message.asset_info();
    m_Out.writeU16(Message.item_type());
    for (const std::string* text :
         {&info.armor(), &info.attack(), &info.capacity(), &info.defence(), &info.description(),
          &info.expires_after(), &info.protection(), &info.minimum_level(), &info.minimum_magic_level(),
          &info.professions(), &info.spell(), &info.skill_boost(), &info.charges(), &info.weapon_type(),
          &info.weight(), &info.imbuement_slots()})
    {
        m_Out.writeString(*text);
    }
    for (const auto* statistics : {&Message.buy_statistics(), &Message.sell_statistics()})
    {
        writeCountU8(statistics->size(), "statistics days");
        for (const pp::MarketTransactionStatisticsForOneDay& day : *statistics)
        {
            writeStatistics(day);
        }
    }
}

// The target is validated to 16 bits before it also steers each offer's layout in
// writeMarketOffer.
void TMessageWriter::writeMarketBrowse(const pp::GameserverMessageMarketBrowse& Message)
{
    const std::uint32_t target = Message.browse_target();
    require(target <= 0xFFFF, "the browse target is 16 bits wide");
    m_Out.writeU16(target);
    for (const auto* offers : {&Message.buy_offers(), &Message.sell_offers()})
    {
        // The counts are signed on the wire; a negative count would read as an empty list.
        m_Out.writeU32(static_cast<std::uint32_t>(offers->size()));
        for (const pp::MarketOffer& offer : *offers)
        {
            writeMarketOffer(offer, target);
        }
    }
}

void TMessageWriter::writeIngameShop(const pp::GameserverMessageIngameShop& Message)
{
    m_Out.writeBool(Message.balance_valid());
    if (Message.balance_valid())
    {
        writeShopBalance(Message.balance());
    }
    else
    {
        require(!Message.has_balance(), "a balance is sent only when it is valid");
    }
    writeCountU16(Message.categories_size(), "shop categories");
    for (const pp::StoreCategory& category : Message.categories())
    {
        m_Out.writeString(category.name());
        m_Out.writeString(category.description());
        m_Out.writeU8(static_cast<std::uint32_t>(category.highlight_state()));
        writeCountU8(category.image_identifiers_size(), "category images");
        for (const std::string& image : category.image_identifiers())
        {
            m_Out.writeString(image);
        }
        m_Out.writeString(category.parent_name());
    }
}

// Opcodes in the table but missing from this switch fall to the default and throw.
void TMessageWriter::writeMessage(std::uint8_t Opcode, const pp::GameserverMessage& Envelope)
{
    m_Out.writeU8(Opcode);
    switch (Opcode)
    {
    case 3:
        writeCreatureData(body<pp::GameserverMessageCreatureData>(Envelope).creature(), 97);
        break;
    // These messages have no body, so only the opcode byte is written.
    case 10:
    case 15:
    case 29:
    case 30:
    case 124:
    case 127:
    case 236:
    case 247:
        break;
    case 20:
        m_Out.writeString(body<pp::GameserverMessageLoginError>(Envelope).error_message());
        break;
    case 21:
        m_Out.writeString(body<pp::GameserverMessageLoginAdvice>(Envelope).advice_message());
        break;
    case 22:
    {
        const auto& message = body<pp::GameserverMessageLoginWait>(Envelope);
        m_Out.writeString(message.wait_message());
        m_Out.writeU8(message.wait_seconds_until_next_try());
        break;
    }
    case 23:
        writeLoginSuccess(body<pp::GameserverMessageLoginSuccess>(Envelope));
        break;
    case 25:
    {
        const auto& message = body<pp::GameserverMessageStoreButtonIndicators>(Envelope);
        m_Out.writeBool(message.sale_flag());
        m_Out.writeBool(message.new_flag());
        break;
    }
    case 31:
    {
        const auto& message = body<pp::GameserverMessageLoginChallenge>(Envelope);
        m_Out.writeU32(message.challenge_number());
        m_Out.writeU8(message.challenge_byte());
        break;
    }
    case 40:
        writeDead(body<pp::GameserverMessageDead>(Envelope));
        break;
    case 100:
    {
        const auto& message = body<pp::GameserverMessageFullMap>(Envelope);
        writeCoordinate(message.position());
        // The position is stored masked to 16, 16 and 8 bits. An x of 0x10064 is stored as 0x64,
        // and the visible area is laid out around that stored value.
        m_Position = TWireCoordinate{static_cast<int>(message.position().x() & 0xFFFF),
                                     static_cast<int>(message.position().y() & 0xFFFF),
                                     static_cast<int>(message.position().z() & 0xFF)};
        writeMapArea(message.area(), TMapWalkVolume::visible(m_Position));
        break;
    }
    case 101:
        // Rows and columns shift the position by one step, and floors shift it by x, y and z
        // together, before the new row, column or floor is laid out.
        writeMovedArea(body<pp::GameserverMessageTopRow>(Envelope).area(), 0, -1, 0, &TMapWalkVolume::topRow);
        break;
    case 102:
        writeMovedArea(body<pp::GameserverMessageRightColumn>(Envelope).area(), 1, 0, 0,
                       &TMapWalkVolume::rightColumn);
        break;
    case 103:
        writeMovedArea(body<pp::GameserverMessageBottomRow>(Envelope).area(), 0, 1, 0,
                       &TMapWalkVolume::bottomRow);
        break;
    case 104:
        writeMovedArea(body<pp::GameserverMessageLeftColumn>(Envelope).area(), -1, 0, 0,
                       &TMapWalkVolume::leftColumn);
        break;
    case 105:
    {
        const auto& message = body<pp::GameserverMessageFieldData>(Envelope);
        writeCoordinate(message.position());
        // A single field is described at its own coordinate, so it does not move the stored map
        // position.
        const TWireCoordinate field{static_cast<int>(message.position().x() & 0xFFFF),
                                    static_cast<int>(message.position().y() & 0xFFFF),
                                    static_cast<int>(message.position().z() & 0xFF)};
        writeMapArea(message.area(), TMapWalkVolume::singleField(field));
        break;
    }
    case 106:
    {
        const auto& message = body<pp::GameserverMessageCreateOnMap>(Envelope);
        writeCoordinate(message.position());
        m_Out.writeU8(message.stack_position());
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 107:
        writeChangeOnMap(body<pp::GameserverMessageChangeOnMap>(Envelope));
        break;
    case 108:
        writeDeleteOnMap(body<pp::GameserverMessageDeleteOnMap>(Envelope));
        break;
    case 109:
        writeMoveCreature(body<pp::GameserverMessageMoveCreature>(Envelope));
        break;
    case 110:
        writeContainer(body<pp::GameserverMessageContainer>(Envelope));
        break;
    case 111:
        m_Out.writeU8(body<pp::GameserverMessageCloseContainer>(Envelope).container_id());
        break;
    case 112:
        writeContainerSlotWithOptionalObject(body<pp::GameserverMessageCreateInContainer>(Envelope));
        break;
    case 113:
    {
        const auto& message = body<pp::GameserverMessageChangeInContainer>(Envelope);
        m_Out.writeU8(message.container_id());
        m_Out.writeU16(message.slot());
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 114:
        writeContainerSlotWithOptionalObject(body<pp::GameserverMessageDeleteInContainer>(Envelope));
        break;
    case 118:
        writeInspectionList(body<pp::GameserverMessageInspectionList>(Envelope));
        break;
    case 119:
    {
        const auto& creature = body<pp::GameserverMessageInspectionState>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeU8(creature.inspection_state());
        break;
    }
    case 120:
    {
        const auto& message = body<pp::GameserverMessageSetInventory>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.slot()));
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 121:
        m_Out.writeU8(
            static_cast<std::uint32_t>(body<pp::GameserverMessageDeleteInventory>(Envelope).slot()));
        break;
    case 122:
        writeNpcOffer(body<pp::GameserverMessageNPCOffer>(Envelope));
        break;
    case 123:
    {
        const auto& message = body<pp::GameserverMessagePlayerGoods>(Envelope);
        // The player's money leads the list; the client does not keep it.
        m_Out.writeU64(0);
        writeCountU8(message.goods_size(), "goods");
        for (const pp::InventoryTypeInfo& good : message.goods())
        {
            m_Out.writeU16(good.type_id());
            m_Out.writeU8(good.amount());
        }
        break;
    }
    case 125:
        writeTradeOffer(body<pp::GameserverMessageOwnOffer>(Envelope));
        break;
    case 126:
        writeTradeOffer(body<pp::GameserverMessageCounterOffer>(Envelope));
        break;
    case 130:
    {
        const auto& message = body<pp::GameserverMessageAmbientLight>(Envelope);
        m_Out.writeU8(message.intensity());
        m_Out.writeU8(message.color());
        break;
    }
    case 131:
    {
        const auto& instance = body<pp::GameserverMessageGraphicalEffect>(Envelope).appearance_instance();
        writeCoordinate(instance.GetExtension(pp::GraphicalEffectAppearanceInstance::extension).position());
        m_Out.writeU8(instance.id());
        break;
    }
    case 133:
    {
        const auto& instance = body<pp::GameserverMessageMissileEffect>(Envelope).appearance_instance();
        const auto& missile = instance.GetExtension(pp::MissileEffectAppearanceInstance::extension);
        writeCoordinate(missile.position());
        writeCoordinate(missile.destination());
        m_Out.writeU8(instance.id());
        break;
    }
    case 140:
    {
        const auto& creature = body<pp::GameserverMessageCreatureHealth>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeU8(creature.health_percent());
        break;
    }
    case 141:
    {
        const auto& creature = body<pp::GameserverMessageCreatureLight>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeU8(creature.light_intensity());
        m_Out.writeU8(creature.light_color());
        break;
    }
    case 142:
    {
        const auto& creature = body<pp::GameserverMessageCreatureOutfit>(Envelope).creature();
        writeCreatureIdOf(creature);
        writeOutfit(creature.outfit());
        m_Out.writeU16(creature.mount_outfit_id());
        break;
    }
    case 143:
    {
        const auto& message = body<pp::GameserverMessageCreatureSpeed>(Envelope);
        writeCreatureIdOf(message.creature());
        // Two speeds are written: the message's base speed first, then the creature's current
        // speed.
        m_Out.writeU16(message.base_speed());
        m_Out.writeU16(message.creature().speed());
        break;
    }
    case 144:
    {
        const auto& creature = body<pp::GameserverMessageCreatureSkull>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeU8(creature.player_killer_mark());
        break;
    }
    case 145:
    {
        const auto& creature = body<pp::GameserverMessageCreatureParty>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeU8(creature.party_flag());
        break;
    }
    case 146:
    {
        const auto& creature = body<pp::GameserverMessageCreatureUnpass>(Envelope).creature();
        writeCreatureIdOf(creature);
        m_Out.writeBool(creature.unpassable());
        break;
    }
    case 147:
    {
        const auto& message = body<pp::GameserverMessageCreatureMarks>(Envelope);
        m_Out.writeU32(message.creature_id());
        m_Out.writeU8(message.mark_kind());
        m_Out.writeU8(message.mark_color());
        break;
    }
    case 148:
    {
        const auto& message = body<pp::GameserverMessageCreaturePvPHelpers>(Envelope);
        m_Out.writeU32(message.creature_id());
        m_Out.writeU16(message.pvp_helpers());
        break;
    }
    case 149:
    {
        const auto& message = body<pp::GameserverMessageCreatureType>(Envelope);
        m_Out.writeU32(message.creature_id());
        m_Out.writeU8(static_cast<std::uint32_t>(message.type()));
        break;
    }
    case 150:
    {
        const auto& message = body<pp::GameserverMessageEditText>(Envelope);
        m_Out.writeU32(message.edit_id());
        writeAppearanceInstance(message.appearance_instance());
        m_Out.writeU16(message.max_length());
        m_Out.writeString(message.text());
        m_Out.writeString(message.author());
        m_Out.writeString(message.date());
        break;
    }
    case 151:
    {
        const auto& message = body<pp::GameserverMessageEditList>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.list_type()));
        m_Out.writeU32(message.edit_id());
        m_Out.writeString(message.text());
        break;
    }
    case 156:
        writeBlessings(body<pp::GameserverMessageBlessings>(Envelope));
        break;
    case 157:
        m_Out.writeU32(
            static_cast<std::uint32_t>(body<pp::GameserverMessageSwitchPreset>(Envelope).profession()));
        break;
    case 158:
    {
        const auto& message = body<pp::GameserverMessagePremiumTrigger>(Envelope);
        writeCountU8(message.triggers_size(), "premium triggers");
        for (int trigger : message.triggers())
        {
            m_Out.writeU8(static_cast<std::uint32_t>(trigger));
        }
        break;
    }
    case 159:
        writePlayerDataBasic(body<pp::GameserverMessagePlayerDataBasic>(Envelope));
        break;
    case 160:
        writePlayerDataCurrent(body<pp::GameserverMessagePlayerDataCurrent>(Envelope));
        break;
    case 161:
        writePlayerSkills(body<pp::GameserverMessagePlayerSkills>(Envelope));
        break;
    case 162:
        writePlayerState(body<pp::GameserverMessagePlayerState>(Envelope));
        break;
    case 163:
        m_Out.writeU32(body<pp::GameserverMessageClearTarget>(Envelope).creature_id());
        break;
    case 164:
    {
        const auto& message = body<pp::GameserverMessageSpellDelay>(Envelope);
        m_Out.writeU8(message.spell_id());
        m_Out.writeU32(message.delay_ms());
        break;
    }
    case 165:
    {
        const auto& message = body<pp::GameserverMessageSpellGroupDelay>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.spell_group()));
        m_Out.writeU32(message.delay_ms());
        break;
    }
    case 166:
        m_Out.writeU32(body<pp::GameserverMessageMultiUseDelay>(Envelope).delay());
        break;
    case 167:
    {
        const auto& message = body<pp::GameserverMessageSetTactics>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.combat_mode()));
        m_Out.writeBool(message.chase_opponents());
        m_Out.writeBool(message.secure_mode());
        m_Out.writeU8(static_cast<std::uint32_t>(message.pvp_mode()));
        break;
    }
    case 168:
        m_Out.writeU8(
            static_cast<std::uint32_t>(body<pp::GameserverMessageSetStoreDeeplink>(Envelope).service_type()));
        break;
    case 170:
        writeTalk(body<pp::GameserverMessageTalk>(Envelope));
        break;
    case 171:
    {
        const auto& message = body<pp::GameserverMessageChannels>(Envelope);
        writeCountU8(message.channels_size(), "channels");
        for (const pp::Channel& channel : message.channels())
        {
            m_Out.writeU16(channel.id());
            m_Out.writeString(channel.name());
        }
        break;
    }
    case 172:
        writeChannel(body<pp::GameserverMessageOpenChannel>(Envelope));
        break;
    case 173:
        m_Out.writeString(body<pp::GameserverMessagePrivateChannel>(Envelope).player_name());
        break;
    case 174:
        m_Out.writeString(body<pp::GameserverMessageEditGuildMessage>(Envelope).text());
        break;
    case 178:
        writeChannel(body<pp::GameserverMessageOpenOwnChannel>(Envelope));
        break;
    case 179:
        m_Out.writeU16(body<pp::GameserverMessageCloseChannel>(Envelope).channel_id());
        break;
    case 180:
        writeTextMessage(body<pp::GameserverMessageMessage>(Envelope));
        break;
    case 181:
        m_Out.writeU8(static_cast<std::uint32_t>(body<pp::GameserverMessageSnapBack>(Envelope).direction()));
        break;
    case 182:
        m_Out.writeU16(body<pp::GameserverMessageWait>(Envelope).duration());
        break;
    case 183:
    {
        const auto& message = body<pp::GameserverMessageUnjustifiedPoints>(Envelope);
        // Day, week and month each write their progress and kill count bytes in that order, then
        // one duration byte.
        for (const pp::UnjustifiedPointsInfo* info : {&message.day(), &message.week(), &message.month()})
        {
            m_Out.writeU8(info->progress());
            m_Out.writeU8(info->kills_to_next_skull());
        }
        m_Out.writeU8(message.skull_duration());
        break;
    }
    case 184:
        m_Out.writeU8(body<pp::GameserverMessagePvpSituations>(Envelope).open_situations());
        break;
    case 190:
        writeMovedArea(body<pp::GameserverMessageTopFloor>(Envelope).area(), 1, 1, -1,
                       &TMapWalkVolume::topFloor);
        break;
    case 191:
        writeMovedArea(body<pp::GameserverMessageBottomFloor>(Envelope).area(), -1, -1, 1,
                       &TMapWalkVolume::bottomFloor);
        break;
    case 200:
        writeOutfitDialog(body<pp::GameserverMessageOutfit>(Envelope));
        break;
    case 210:
        writeBuddyData(body<pp::GameserverMessageBuddyData>(Envelope));
        break;
    case 211:
    {
        const auto& buddy = body<pp::GameserverMessageBuddyStatusChange>(Envelope).buddy();
        m_Out.writeU32(buddy.id());
        m_Out.writeU8(static_cast<std::uint32_t>(buddy.state()));
        break;
    }
    case 212:
        writeBuddyGroupData(body<pp::GameserverMessageBuddyGroupData>(Envelope));
        break;
    case 220:
        m_Out.writeU8(body<pp::GameserverMessageTutorialHint>(Envelope).hint_id());
        break;
    case 221:
    {
        const auto& message = body<pp::GameserverMessageAutomapFlag>(Envelope);
        writeCoordinate(message.position());
        m_Out.writeU8(message.icon());
        m_Out.writeString(message.description());
        break;
    }
    case 223:
    {
        const auto& message = body<pp::GameserverMessageCreditBalance>(Envelope);
        m_Out.writeBool(message.balance_valid());
        if (message.balance_valid())
        {
            writeShopBalance(message.balance());
        }
        else
        {
            require(!message.has_balance(), "a balance is sent only when it is valid");
        }
        break;
    }
    case 224:
    {
        const auto& message = body<pp::GameserverMessageIngameShopError>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.error_type()));
        m_Out.writeString(message.message());
        break;
    }
    case 225:
    {
        const auto& message = body<pp::GameserverMessageRequestPurchaseData>(Envelope);
        m_Out.writeU32(message.offer_id());
        m_Out.writeU8(static_cast<std::uint32_t>(message.service_type()));
        break;
    }
    case 230:
    {
        const auto& message = body<pp::GameserverMessagePreyFreeListRerollAvailability>(Envelope);
        m_Out.writeU8(message.prey_slot());
        m_Out.writeU16(message.minutes_until_free_reroll());
        break;
    }
    case 231:
    {
        const auto& message = body<pp::GameserverMessagePreyTimeLeft>(Envelope);
        m_Out.writeU8(message.prey_slot());
        m_Out.writeU16(message.seconds_left());
        break;
    }
    case 232:
        writePreyData(body<pp::GameserverMessagePreyData>(Envelope));
        break;
    case 233:
        m_Out.writeU32(body<pp::GameserverMessagePreyListRerollPrice>(Envelope).price());
        break;
    case 235:
        writeImbuingDialog(body<pp::GameserverMessageImbuingDialogRefresh>(Envelope));
        break;
    case 237:
    {
        const auto& message = body<pp::GameserverMessageShowMessageDialog>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.dialog_type()));
        m_Out.writeString(message.text());
        break;
    }
    case 238:
    {
        const auto& message = body<pp::GameserverMessageResourceBalance>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.resource_type()));
        m_Out.writeU64(message.amount());
        break;
    }
    case 240:
    {
        const auto& message = body<pp::GameserverMessageQuestLog>(Envelope);
        writeCountU16(message.quest_lines_size(), "quest lines");
        for (const pp::QuestLine& line : message.quest_lines())
        {
            m_Out.writeU16(line.quest_id());
            m_Out.writeString(line.name());
            m_Out.writeBool(line.completed());
        }
        break;
    }
    case 241:
    {
        const auto& message = body<pp::GameserverMessageQuestLine>(Envelope);
        m_Out.writeU16(message.quest_line_id());
        writeCountU8(message.missions_size(), "quest missions");
        for (const pp::QuestFlag& mission : message.missions())
        {
            m_Out.writeString(mission.name());
            m_Out.writeString(mission.description());
        }
        break;
    }
    case 242:
        // The wire byte says "up to date", the message "still updating".
        m_Out.writeBool(!body<pp::GameserverMessageUpdatingShopBalance>(Envelope).updating());
        break;
    case 243:
    {
        const auto& message = body<pp::GameserverMessageChannelEvent>(Envelope);
        m_Out.writeU16(message.channel_id());
        m_Out.writeString(message.player_name());
        m_Out.writeU8(static_cast<std::uint32_t>(message.event_type()));
        break;
    }
    case 244:
    {
        const auto& message = body<pp::GameserverMessageObjectInfo>(Envelope);
        writeCountU8(message.objects_size(), "object infos");
        for (const pp::ObjectInfo& info : message.objects())
        {
            writeObjectIdentifier(info.object());
            m_Out.writeString(info.name());
        }
        break;
    }
    case 245:
    {
        const auto& message = body<pp::GameserverMessagePlayerInventory>(Envelope);
        writeCountU16(message.items_size(), "inventory items");
        for (const pp::InventoryItemInfo& item : message.items())
        {
            writeObjectIdentifier(item.object());
            m_Out.writeU16(item.amount());
        }
        break;
    }
    case 246:
    {
        const auto& message = body<pp::GameserverMessageMarketEnter>(Envelope);
        // The account balance leads the message; the client does not keep it.
        m_Out.writeU64(0);
        m_Out.writeU8(message.active_offer_count());
        writeCountU16(message.depot_items_size(), "depot items");
        for (const pp::InventoryTypeInfo& item : message.depot_items())
        {
            m_Out.writeU16(item.type_id());
            m_Out.writeU16(item.amount());
        }
        break;
    }
    case 248:
        writeMarketDetail(body<pp::GameserverMessageMarketDetail>(Envelope));
        break;
    case 249:
        writeMarketBrowse(body<pp::GameserverMessageMarketBrowse>(Envelope));
        break;
    case 250:
        writeModalDialog(body<pp::GameserverMessageShowModalDialog>(Envelope));
        break;
    case 251:
        writeIngameShop(body<pp::GameserverMessageIngameShop>(Envelope));
        break;
    case 252:
    {
        const auto& message = body<pp::GameserverMessageIngameShopOffers>(Envelope);
        m_Out.writeString(message.category_name());
        writeCountU16(message.offers_size(), "store offers");
        for (const pp::StoreOffer& offer : message.offers())
        {
            writeStoreOffer(offer);
        }
        break;
    }
    case 253:
    {
        const auto& message = body<pp::GameserverMessageTransactionHistory>(Envelope);
        m_Out.writeU32(message.current_page());
        m_Out.writeU32(message.page_count());
        writeCountU8(message.entries_size(), "transactions");
        for (const pp::StoreTransactionHistory& entry : message.entries())
        {
            m_Out.writeU32(entry.time());
            m_Out.writeU8(static_cast<std::uint32_t>(entry.type()));
            m_Out.writeU32(static_cast<std::uint32_t>(entry.amount()));
            m_Out.writeString(entry.description());
        }
        break;
    }
    case 254:
    {
        const auto& message = body<pp::GameserverMessageIngameShopSuccess>(Envelope);
        m_Out.writeU8(static_cast<std::uint32_t>(message.success_type()));
        m_Out.writeString(message.message());
        writeShopBalance(message.balance());
        break;
    }
    default:
        throw std::invalid_argument("no wire layout for opcode " + std::to_string(Opcode));
    }
}

} // namespace

// writeObjectAfterId writes only one of count and liquid type. A type listed as both would lose a
// byte the reader expects, so it is refused here.
TServerMessageEncoder::TServerMessageEncoder(TWireObjectKinds ObjectKinds)
    : m_ObjectKinds(std::move(ObjectKinds))
{
    for (std::uint16_t id : m_ObjectKinds.cumulative)
    {
        require(m_ObjectKinds.liquid.count(id) == 0, "an object type cannot be cumulative and liquid");
    }
}

// A typed extension wins, then the unknown extension's raw type, then the type field alone. More
// than one typed extension, a typed one together with the unknown one, or a type field that
// disagrees with the extension is refused.
std::uint8_t TServerMessageEncoder::opcodeOf(const pp::GameserverMessage& Envelope)
{
    int found = -1;
    for (const TOpcodeEntry& entry : opcodeTable)
    {
        if (entry.carries(Envelope))
        {
            require(found < 0, "the envelope carries more than one typed message");
            found = entry.opcode;
        }
    }
    const bool unknown = Envelope.HasExtension(pp::GameserverMessageUnknown::extension);
    if (found >= 0)
    {
        require(!unknown, "the envelope carries a typed and an unknown message");
        // The table's opcodes are compared directly with the numeric value of the envelope's type.
        require(!Envelope.has_type() || static_cast<int>(Envelope.type()) == found,
                "the envelope's type disagrees with the message it carries");
        return static_cast<std::uint8_t>(found);
    }
    if (unknown)
    {
        const std::uint32_t raw =
            Envelope.GetExtension(pp::GameserverMessageUnknown::extension).message_type();
        // The raw type becomes the opcode byte, so anything above 255 is refused.
        require(raw <= 0xFF, "an opcode is one byte");
        return static_cast<std::uint8_t>(raw);
    }
    // A type-only envelope is accepted only for an opcode in the table. Its body is then written
    // from default values.
    require(Envelope.has_type() && isKnownOpcode(static_cast<int>(Envelope.type())),
            "the envelope carries no message that has a wire form");
    return static_cast<std::uint8_t>(Envelope.type());
}

// Writes into a local array and a copy of the position, and commits both only after the body
// succeeds. A throw leaves Output and the stored position as they were.
void TServerMessageEncoder::encode(const pp::GameserverMessage& Envelope, QByteArray& Output)
{
    const std::uint8_t opcode = opcodeOf(Envelope);
    QByteArray bytes;
    TWireCoordinate position = m_CurrentPosition;
    // An unknown message is a bare opcode whatever its extension holds, so the body that follows
    // in the stream is whatever the next message writes.
    if (Envelope.HasExtension(pp::GameserverMessageUnknown::extension))
    {
        // Only the opcode: the client reads the next byte as the next message.
        TWireByteWriter(bytes).writeU8(opcode);
    }
    else
    {
        TMessageWriter(m_ObjectKinds, position, bytes).writeMessage(opcode, Envelope);
    }
    Output.append(bytes);
    m_CurrentPosition = position;
}

QByteArray TServerMessageEncoder::encode(const pp::GameserverMessage& Envelope)
{
    QByteArray output;
    encode(Envelope, output);
    return output;
}

// Every envelope continues from the position the previous one left. If one throws, earlier
// envelopes have already moved the stored position, while the partial output is lost with the
// exception.
QByteArray TServerMessageEncoder::encodeAll(const std::vector<pp::GameserverMessage>& Envelopes)
{
    QByteArray output;
    for (const pp::GameserverMessage& envelope : Envelopes)
    {
        encode(envelope, output);
    }
    return output;
}

TWireCoordinate TServerMessageEncoder::currentPosition() const
{
    return m_CurrentPosition;
}

// Lets a test start from any map position without first encoding a full-map message.
void TServerMessageEncoder::setCurrentPosition(const TWireCoordinate& Position)
{
    m_CurrentPosition = Position;
}

const TWireObjectKinds& TServerMessageEncoder::objectKinds() const
{
    return m_ObjectKinds;
}

} // namespace quelm::test

#pragma pop_macro("slots")
