#include "servermessageencoder.h"

#include "wirebytewriter.h"

#include "quelmprotobuf/server-messages.pb.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

namespace
{

constexpr std::uint32_t mapFieldTerminator = 0xFF00;
constexpr int largestSkipCount = 255;
constexpr std::uint32_t creatureMarker = 0xFFFF;

void require(bool condition, const std::string& text)
{
    if (!condition)
    {
        throw std::invalid_argument(text);
    }
}

template <typename TMessage> bool carries(const pp::GameserverMessage& envelope)
{
    return envelope.HasExtension(TMessage::extension);
}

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

bool isKnownOpcode(int opcode)
{
    return std::any_of(std::begin(opcodeTable), std::end(opcodeTable),
                       [opcode](const TOpcodeEntry& entry) { return entry.opcode == opcode; });
}

bool isOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

using TCoordinateKey = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

TCoordinateKey keyOf(const TWireCoordinate& coordinate)
{
    // The message classes keep coordinates unsigned, so a field left of x 0 is compared as the
    // client stores it.
    return TCoordinateKey(static_cast<std::uint32_t>(coordinate.x), static_cast<std::uint32_t>(coordinate.y),
                          static_cast<std::uint32_t>(coordinate.z));
}

TCoordinateKey keyOf(const pp::Coordinate& coordinate)
{
    return TCoordinateKey(coordinate.x(), coordinate.y(), coordinate.z());
}

// Writes the body of one message; holds the state one encode call may change.
class TMessageWriter
{
public:
    TMessageWriter(const TWireObjectKinds& objectKinds, TWireCoordinate& currentPosition, QByteArray& output)
        : m_objectKinds(objectKinds), m_position(currentPosition), m_out(output)
    {
    }

    void writeMessage(std::uint8_t opcode, const pp::GameserverMessage& envelope);

private:
    template <typename TMessage> static const TMessage& body(const pp::GameserverMessage& envelope)
    {
        return envelope.GetExtension(TMessage::extension);
    }

    void writeCountU8(int count, const char* what);
    void writeCountU16(int count, const char* what);

    // Shared structures.
    void writeCoordinate(const pp::Coordinate& coordinate);
    void writeOutfit(const pp::Outfit& outfit);
    void writeAppearanceInstance(const pp::AppearanceInstance& instance);
    void writeInstanceAfterId(const pp::AppearanceInstance& instance);
    void writeObjectAfterId(const pp::AppearanceInstance& instance);
    void writeCreatureData(const pp::CreatureData& creature, std::uint32_t form);
    void writeObjectIdentifier(const pp::ObjectIdentifier& object);
    void writeSkillInfo(const pp::SkillInfo& skill, bool withPercent);
    void writeCreatureIdOf(const pp::CreatureData& creature);
    void writeKeyValuePairs(const google::protobuf::RepeatedPtrField<pp::KeyValuePair>& pairs);
    void writeParticipants(const pp::ChatChannelParticipants& participants);
    void writeShopBalance(const pp::ShopCreditBalance& balance);
    void writeStatistics(const pp::MarketTransactionStatisticsForOneDay& statistics);
    void writePreyMonster(const pp::PreyMonster& monster);
    void writeImbuementData(const pp::ImbuementData& imbuement);
    void writeStoreOffer(const pp::StoreOffer& offer);
    void writeMarketOffer(const pp::MarketOffer& offer, std::uint32_t browseTarget);

    // Map areas.
    void writeMapArea(const pp::MapArea& area, const TMapWalkVolume& volume);
    void writeLiteralArea(const pp::MapArea& area, int fieldCount);
    void writePositionalArea(const pp::MapArea& area, const TMapWalkVolume& volume);
    void writeMapFieldContent(const pp::MapField& field, int skipCount);
    void writeEmptyFields(int fromIndex, int toIndex);

    // Messages with branches or lists.
    void writeMovedArea(const pp::MapArea& area, int dx, int dy, int dz,
                        TMapWalkVolume (*volumeOf)(const TWireCoordinate&));
    void writeChangeOnMap(const pp::GameserverMessageChangeOnMap& message);
    void writeDeleteOnMap(const pp::GameserverMessageDeleteOnMap& message);
    void writeMoveCreature(const pp::GameserverMessageMoveCreature& message);
    void writeContainer(const pp::GameserverMessageContainer& message);
    template <typename TMessage> void writeContainerSlotWithOptionalObject(const TMessage& message);
    void writeInspectionList(const pp::GameserverMessageInspectionList& message);
    void writeNpcOffer(const pp::GameserverMessageNPCOffer& message);
    template <typename TMessage> void writeTradeOffer(const TMessage& message);
    void writeLoginSuccess(const pp::GameserverMessageLoginSuccess& message);
    void writeDead(const pp::GameserverMessageDead& message);
    void writeBlessings(const pp::GameserverMessageBlessings& message);
    void writePlayerDataBasic(const pp::GameserverMessagePlayerDataBasic& message);
    void writePlayerDataCurrent(const pp::GameserverMessagePlayerDataCurrent& message);
    void writePlayerSkills(const pp::GameserverMessagePlayerSkills& message);
    void writePlayerState(const pp::GameserverMessagePlayerState& message);
    void writeOutfitDialog(const pp::GameserverMessageOutfit& message);
    void writeTalk(const pp::GameserverMessageTalk& message);
    void writeTextMessage(const pp::GameserverMessageMessage& message);
    template <typename TMessage> void writeChannel(const TMessage& message);
    void writeBuddyData(const pp::GameserverMessageBuddyData& message);
    void writeBuddyGroupData(const pp::GameserverMessageBuddyGroupData& message);
    void writeModalDialog(const pp::GameserverMessageShowModalDialog& message);
    void writePreyData(const pp::GameserverMessagePreyData& message);
    void writeImbuingDialog(const pp::GameserverMessageImbuingDialogRefresh& message);
    void writeMarketDetail(const pp::GameserverMessageMarketDetail& message);
    void writeMarketBrowse(const pp::GameserverMessageMarketBrowse& message);
    void writeIngameShop(const pp::GameserverMessageIngameShop& message);

    const TWireObjectKinds& m_objectKinds;
    TWireCoordinate& m_position;
    TWireByteWriter m_out;
};

void TMessageWriter::writeCountU8(int count, const char* what)
{
    require(count <= 0xFF, std::string("more ") + what + " than a u8 count can say");
    m_out.writeU8(static_cast<std::uint64_t>(count));
}

void TMessageWriter::writeCountU16(int count, const char* what)
{
    require(count <= 0xFFFF, std::string("more ") + what + " than a u16 count can say");
    m_out.writeU16(static_cast<std::uint64_t>(count));
}

void TMessageWriter::writeCoordinate(const pp::Coordinate& coordinate)
{
    m_out.writeCoordinate(coordinate.x(), coordinate.y(), coordinate.z());
}

void TMessageWriter::writeOutfit(const pp::Outfit& outfit)
{
    // A look type of 0 says that an object stands in for the outfit.
    if (outfit.outfit_id() != 0)
    {
        require(!outfit.has_object_id(), "an outfit with a look type carries no object id");
        m_out.writeU16(outfit.outfit_id());
        m_out.writeU8(outfit.head());
        m_out.writeU8(outfit.torso());
        m_out.writeU8(outfit.legs());
        m_out.writeU8(outfit.detail());
        m_out.writeU8(outfit.addons());
        return;
    }
    m_out.writeU16(0);
    m_out.writeU16(outfit.object_id());
}

void TMessageWriter::writeAppearanceInstance(const pp::AppearanceInstance& instance)
{
    require(instance.id() <= 0xFFFF, "appearance ids are 16 bits wide");
    m_out.writeU16(instance.id());
    writeInstanceAfterId(instance);
}

void TMessageWriter::writeInstanceAfterId(const pp::AppearanceInstance& instance)
{
    const std::uint32_t id = instance.id();
    if (id >= 97 && id <= 99)
    {
        writeCreatureData(instance.GetExtension(pp::CreatureData::extension), id);
        return;
    }
    writeObjectAfterId(instance);
}

void TMessageWriter::writeObjectAfterId(const pp::AppearanceInstance& instance)
{
    const std::uint32_t id = instance.id();
    // 255 in this byte means "no value", so an explicit 255 cannot travel.
    require(!instance.has_extra_byte() || instance.extra_byte() != 255,
            "an object's extra byte cannot be 255");
    m_out.writeU8(instance.has_extra_byte() ? instance.extra_byte() : 255);
    if (m_objectKinds.isCumulative(id))
    {
        m_out.writeU8(instance.GetExtension(pp::CumulativeObject::extension).count());
    }
    else if (m_objectKinds.isLiquid(id))
    {
        m_out.writeU8(instance.GetExtension(pp::LiquidObject::extension).liquid_type());
    }
    if (m_objectKinds.isAnimated(id))
    {
        m_out.writeU8(instance.GetExtension(pp::AnimatedObject::extension).animation_phase());
    }
}

void TMessageWriter::writeCreatureData(const pp::CreatureData& creature, std::uint32_t form)
{
    const std::uint32_t id = creature.has_id() ? creature.id() : creature.known_id();
    if (form == 99)
    {
        m_out.writeU32(id);
        m_out.writeU8(creature.direction());
        m_out.writeBool(creature.unpassable());
        return;
    }
    if (form == 97)
    {
        // The first id is that of a creature the client may forget to make room; 0 is none.
        m_out.writeU32(creature.has_id() ? creature.known_id() : 0);
        m_out.writeU32(id);
        m_out.writeU8(creature.type());
        m_out.writeString(creature.name());
    }
    else
    {
        m_out.writeU32(id);
    }
    m_out.writeU8(creature.health_percent());
    m_out.writeU8(creature.direction());
    writeOutfit(creature.outfit());
    m_out.writeU16(creature.mount_outfit_id());
    m_out.writeU8(creature.light_intensity());
    m_out.writeU8(creature.light_color());
    m_out.writeU16(creature.speed());
    m_out.writeU8(creature.player_killer_mark());
    m_out.writeU8(creature.party_flag());
    if (form == 97)
    {
        m_out.writeU8(creature.guild_flag());
    }
    m_out.writeU8(creature.type());
    m_out.writeU8(creature.npc_speech_category());
    m_out.writeU8(creature.mark_color());
    m_out.writeU8(creature.inspection_state());
    m_out.writeU16(creature.pvp_helpers());
    m_out.writeBool(creature.unpassable());
}

void TMessageWriter::writeObjectIdentifier(const pp::ObjectIdentifier& object)
{
    m_out.writeU16(object.id());
    m_out.writeU8(object.data());
}

void TMessageWriter::writeSkillInfo(const pp::SkillInfo& skill, bool withPercent)
{
    m_out.writeU16(skill.level());
    m_out.writeU16(skill.base_level());
    if (withPercent)
    {
        m_out.writeU8(skill.percent());
    }
}

void TMessageWriter::writeCreatureIdOf(const pp::CreatureData& creature)
{
    m_out.writeU32(creature.has_id() ? creature.id() : creature.known_id());
}

void TMessageWriter::writeKeyValuePairs(const google::protobuf::RepeatedPtrField<pp::KeyValuePair>& pairs)
{
    writeCountU8(pairs.size(), "details");
    for (const pp::KeyValuePair& pair : pairs)
    {
        m_out.writeString(pair.key());
        m_out.writeString(pair.value());
    }
}

void TMessageWriter::writeParticipants(const pp::ChatChannelParticipants& participants)
{
    writeCountU16(participants.participants_size(), "participants");
    for (const std::string& name : participants.participants())
    {
        m_out.writeString(name);
    }
    writeCountU16(participants.other_names_size(), "invited names");
    for (const std::string& name : participants.other_names())
    {
        m_out.writeString(name);
    }
}

void TMessageWriter::writeShopBalance(const pp::ShopCreditBalance& balance)
{
    m_out.writeU32(static_cast<std::uint32_t>(balance.total_balance()));
    m_out.writeU32(static_cast<std::uint32_t>(balance.confirmed_balance()));
}

void TMessageWriter::writeStatistics(const pp::MarketTransactionStatisticsForOneDay& statistics)
{
    m_out.writeU32(statistics.transactions());
    m_out.writeU32(statistics.total_price());
    m_out.writeU32(statistics.highest_price());
    m_out.writeU32(statistics.lowest_price());
}

void TMessageWriter::writePreyMonster(const pp::PreyMonster& monster)
{
    m_out.writeString(monster.name());
    writeOutfit(monster.outfit());
}

void TMessageWriter::writeImbuementData(const pp::ImbuementData& imbuement)
{
    m_out.writeU32(imbuement.id());
    m_out.writeString(imbuement.name());
    m_out.writeString(imbuement.description());
    m_out.writeString(imbuement.group());
    m_out.writeU16(imbuement.icon_id());
    m_out.writeU32(imbuement.duration());
    m_out.writeBool(imbuement.premium_only());
    writeCountU8(imbuement.astral_sources_size(), "astral sources");
    for (const pp::ImbuementAstralSource& source : imbuement.astral_sources())
    {
        m_out.writeU16(source.object().type_id());
        m_out.writeString(source.name());
        m_out.writeU16(source.object().amount());
    }
    m_out.writeU32(imbuement.gold_cost());
    m_out.writeU8(imbuement.success_rate());
    m_out.writeU32(imbuement.protection_gold_cost());
}

void TMessageWriter::writeStoreOffer(const pp::StoreOffer& offer)
{
    m_out.writeU32(offer.offer_id());
    m_out.writeString(offer.name());
    m_out.writeString(offer.description());
    m_out.writeU32(offer.price());
    const std::uint32_t highlight = static_cast<std::uint32_t>(offer.highlight_state());
    m_out.writeU8(highlight);
    // Only an offer on sale says when the sale ends and what it cost before.
    if (highlight == 2)
    {
        m_out.writeU32(offer.sale_end());
        m_out.writeU32(offer.price_before_sale());
    }
    else
    {
        require(!offer.has_sale_end() && !offer.has_price_before_sale(),
                "only an offer on sale has sale fields");
    }
    const std::uint32_t availability = static_cast<std::uint32_t>(offer.availability());
    m_out.writeU8(availability);
    if (availability == 1)
    {
        m_out.writeString(offer.disabled_reason());
    }
    else
    {
        require(!offer.has_disabled_reason(), "only a disabled offer has a reason");
    }
    writeCountU8(offer.image_identifiers_size(), "offer images");
    for (const std::string& image : offer.image_identifiers())
    {
        m_out.writeString(image);
    }
    writeCountU16(offer.products_size(), "products");
    for (const pp::StoreProduct& product : offer.products())
    {
        m_out.writeString(product.name());
        m_out.writeString(product.description());
        writeCountU8(product.image_identifiers_size(), "product images");
        for (const std::string& image : product.image_identifiers())
        {
            m_out.writeString(image);
        }
        m_out.writeString(product.additional_text());
    }
}

void TMessageWriter::writeMarketOffer(const pp::MarketOffer& offer, std::uint32_t browseTarget)
{
    // 0xFFFF lists the player's own offers with their state, 0xFFFE the player's history; any
    // other target is the browsed type, which the offers then leave out.
    const bool ownOffers = browseTarget == 0xFFFF;
    const bool history = browseTarget == 0xFFFE;
    m_out.writeU32(offer.offer_id().timestamp());
    m_out.writeU16(offer.offer_id().counter());
    if (ownOffers || history)
    {
        m_out.writeU16(offer.type_id());
    }
    else
    {
        require(!offer.has_type_id() || offer.type_id() == browseTarget,
                "an offer of a browsed type has that type");
    }
    m_out.writeU16(offer.amount());
    m_out.writeU32(offer.piece_price());
    if (ownOffers)
    {
        m_out.writeU8(static_cast<std::uint32_t>(offer.state()));
    }
    else if (!history)
    {
        m_out.writeString(offer.character_name());
    }
}

void TMessageWriter::writeMapArea(const pp::MapArea& area, const TMapWalkVolume& volume)
{
    const int fieldCount = volume.fieldCount();
    int positioned = 0;
    for (const pp::MapField& field : area.fields())
    {
        if (field.HasExtension(pp::MapFieldExtraData::extension))
        {
            ++positioned;
        }
    }
    if (positioned == area.fields_size())
    {
        writePositionalArea(area, volume);
        return;
    }
    require(positioned == 0, "either every map field has a position or none has");
    writeLiteralArea(area, fieldCount);
}

void TMessageWriter::writeLiteralArea(const pp::MapArea& area, int fieldCount)
{
    // The client stops once the walk reaches its end, so no field but the last may get there;
    // the last may overshoot by one, which the client still accepts.
    long long covered = 0;
    for (const pp::MapField& field : area.fields())
    {
        require(covered < fieldCount, "map fields after the end of the walk");
        require(field.skip_count() <= static_cast<std::uint32_t>(largestSkipCount),
                "a skip count is at most 255");
        covered += 1 + static_cast<long long>(field.skip_count());
    }
    require(covered == fieldCount || (covered == fieldCount + 1 && fieldCount > 0),
            "the fields and their skip counts cover " + std::to_string(covered) + " of " +
                std::to_string(fieldCount) + " fields");
    for (const pp::MapField& field : area.fields())
    {
        writeMapFieldContent(field, static_cast<int>(field.skip_count()));
    }
}

void TMessageWriter::writePositionalArea(const pp::MapArea& area, const TMapWalkVolume& volume)
{
    const int fieldCount = volume.fieldCount();
    const bool surfaceOrder = TMapWalkVolume::usesSurfaceOrder(m_position);
    std::map<TCoordinateKey, int> indexOfCoordinate;
    for (int index = 0; index < fieldCount; ++index)
    {
        indexOfCoordinate.emplace(keyOf(volume.coordinateAt(index, surfaceOrder)), index);
    }

    std::vector<std::pair<int, const pp::MapField*>> fields;
    for (const pp::MapField& field : area.fields())
    {
        const pp::Coordinate& position = field.GetExtension(pp::MapFieldExtraData::extension).position();
        const auto found = indexOfCoordinate.find(keyOf(position));
        require(found != indexOfCoordinate.end(),
                "map field (" + std::to_string(position.x()) + ", " + std::to_string(position.y()) + ", " +
                    std::to_string(position.z()) + ") lies outside the area of the message");
        fields.emplace_back(found->second, &field);
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });

    writeEmptyFields(0, fields.empty() ? fieldCount : fields.front().first);
    for (std::size_t k = 0; k < fields.size(); ++k)
    {
        const int index = fields[k].first;
        const int nextIndex = k + 1 < fields.size() ? fields[k + 1].first : fieldCount;
        require(nextIndex != index, "two map fields at the same position");
        const int gap = nextIndex - index - 1;
        const pp::MapField& field = *fields[k].second;
        int skip = std::min(gap, largestSkipCount);
        if (field.has_skip_count() && static_cast<int>(field.skip_count()) != gap)
        {
            // The client accepts a last skip count that reaches one past the end of the walk.
            const bool overshootsByOne = k + 1 == fields.size() &&
                                         static_cast<int>(field.skip_count()) == gap + 1 &&
                                         gap + 1 <= largestSkipCount;
            require(overshootsByOne,
                    "a map field's skip count disagrees with the position of the next field");
            skip = gap + 1;
        }
        writeMapFieldContent(field, skip);
        writeEmptyFields(index + skip + 1, nextIndex);
    }
}

void TMessageWriter::writeEmptyFields(int fromIndex, int toIndex)
{
    while (fromIndex < toIndex)
    {
        const int skip = std::min(toIndex - fromIndex - 1, largestSkipCount);
        m_out.writeU16(mapFieldTerminator + static_cast<std::uint32_t>(skip));
        fromIndex += skip + 1;
    }
}

void TMessageWriter::writeMapFieldContent(const pp::MapField& field, int skipCount)
{
    const std::uint32_t effect = field.environmental_effect_id();
    if (effect != 0 || field.appearance_instances_size() > 0)
    {
        // Values from 0xFF00 up end a field, so neither effects nor appearances may use them.
        require(effect < mapFieldTerminator, "an environmental effect id must be below 0xFF00");
        m_out.writeU16(effect);
        for (const pp::AppearanceInstance& instance : field.appearance_instances())
        {
            require(instance.id() != 0, "an appearance on a map field cannot have id 0");
            require(instance.id() < mapFieldTerminator,
                    "an appearance id on a map field must be below 0xFF00");
            writeAppearanceInstance(instance);
        }
    }
    m_out.writeU16(mapFieldTerminator + static_cast<std::uint32_t>(skipCount));
}

void TMessageWriter::writeMovedArea(const pp::MapArea& area, int dx, int dy, int dz,
                                    TMapWalkVolume (*volumeOf)(const TWireCoordinate&))
{
    // The move comes first: the covered fields and their order follow from the new position.
    m_position.x += dx;
    m_position.y += dy;
    m_position.z += dz;
    writeMapArea(area, volumeOf(m_position));
}

void TMessageWriter::writeChangeOnMap(const pp::GameserverMessageChangeOnMap& message)
{
    if (!message.has_position())
    {
        // Without a position the changed thing is a creature, named by its id.
        require(!message.has_stack_position(), "a creature change has no stack position");
        const pp::AppearanceInstance& instance = message.appearance_instance();
        m_out.writeU16(creatureMarker);
        writeCreatureIdOf(instance.GetExtension(pp::CreatureData::extension));
        writeAppearanceInstance(instance);
        return;
    }
    require(message.position().x() != creatureMarker, "x 0xFFFF marks a creature id");
    writeCoordinate(message.position());
    m_out.writeU8(message.stack_position());
    writeAppearanceInstance(message.appearance_instance());
}

void TMessageWriter::writeDeleteOnMap(const pp::GameserverMessageDeleteOnMap& message)
{
    switch (message.target_case())
    {
    case pp::GameserverMessageDeleteOnMap::kCreatureId:
        m_out.writeU16(creatureMarker);
        m_out.writeU32(message.creature_id());
        return;
    case pp::GameserverMessageDeleteOnMap::kWorldmapPosition:
        require(message.worldmap_position().position().x() != creatureMarker, "x 0xFFFF marks a creature id");
        writeCoordinate(message.worldmap_position().position());
        m_out.writeU8(message.worldmap_position().stack_position());
        return;
    default:
        throw std::invalid_argument("a delete-on-map message names a position or a creature");
    }
}

void TMessageWriter::writeMoveCreature(const pp::GameserverMessageMoveCreature& message)
{
    if (message.has_creature_id())
    {
        require(!message.has_position() && !message.has_stack_position(),
                "a creature moved by id has no origin position");
        m_out.writeU16(creatureMarker);
        m_out.writeU32(message.creature_id());
    }
    else
    {
        require(message.position().x() != creatureMarker, "x 0xFFFF marks a creature id");
        writeCoordinate(message.position());
        m_out.writeU8(message.stack_position());
    }
    writeCoordinate(message.destination());
}

void TMessageWriter::writeContainer(const pp::GameserverMessageContainer& message)
{
    m_out.writeU8(message.container_id());
    writeAppearanceInstance(message.appearance_instance());
    m_out.writeString(message.name());
    m_out.writeU8(message.capacity());
    m_out.writeBool(message.has_parent());
    m_out.writeBool(message.is_updatable());
    m_out.writeBool(message.has_pages());
    m_out.writeU16(message.total_objects());
    m_out.writeU16(message.first_index());
    writeCountU8(message.objects_size(), "container objects");
    for (const pp::AppearanceInstance& object : message.objects())
    {
        writeAppearanceInstance(object);
    }
}

template <typename TMessage>
void TMessageWriter::writeContainerSlotWithOptionalObject(const TMessage& message)
{
    m_out.writeU8(message.container_id());
    m_out.writeU16(message.slot());
    if (!message.has_appearance_instance())
    {
        // Id 0 says that no object follows.
        m_out.writeU16(0);
        return;
    }
    require(message.appearance_instance().id() != 0, "the object id 0 means no object");
    writeAppearanceInstance(message.appearance_instance());
}

void TMessageWriter::writeInspectionList(const pp::GameserverMessageInspectionList& message)
{
    const bool playerInspection = static_cast<std::uint32_t>(message.inspection_type()) == 1;
    int objectCount = message.entries_size();
    if (playerInspection)
    {
        // The inspected player comes last, after the equipment.
        require(objectCount > 0, "a player inspection ends with the player's entry");
        --objectCount;
    }
    m_out.writeU8(static_cast<std::uint32_t>(message.inspection_type()));
    writeCountU8(objectCount, "inspected objects");
    for (int i = 0; i < objectCount; ++i)
    {
        const pp::InspectObjectInformation& entry = message.entries(i);
        m_out.writeString(entry.name());
        if (playerInspection)
        {
            m_out.writeU8(static_cast<std::uint32_t>(entry.slot()));
        }
        writeAppearanceInstance(entry.object());
        writeCountU8(entry.imbuement_icon_ids_size(), "imbuement icons");
        for (std::uint32_t icon : entry.imbuement_icon_ids())
        {
            m_out.writeU16(icon);
        }
        writeKeyValuePairs(entry.details());
    }
    if (playerInspection)
    {
        const pp::InspectObjectInformation& player = message.entries(objectCount);
        m_out.writeString(player.name());
        writeOutfit(player.outfit());
        writeKeyValuePairs(player.details());
    }
}

void TMessageWriter::writeNpcOffer(const pp::GameserverMessageNPCOffer& message)
{
    m_out.writeString(message.npc_name());
    writeCountU16(message.offers_size(), "NPC offers");
    for (const pp::NPCOffer& offer : message.offers())
    {
        const pp::AppearanceInstance& object = offer.object();
        m_out.writeU16(object.id());
        // One byte always follows the type; only counts and liquids give it a meaning.
        if (m_objectKinds.isCumulative(object.id()))
        {
            m_out.writeU8(object.GetExtension(pp::CumulativeObject::extension).count());
        }
        else if (m_objectKinds.isLiquid(object.id()))
        {
            m_out.writeU8(object.GetExtension(pp::LiquidObject::extension).liquid_type());
        }
        else
        {
            m_out.writeU8(0);
        }
        m_out.writeString(offer.name());
        m_out.writeU32(offer.weight());
        m_out.writeU32(offer.buy_price());
        m_out.writeU32(offer.sell_price());
    }
}

template <typename TMessage> void TMessageWriter::writeTradeOffer(const TMessage& message)
{
    m_out.writeString(message.player_name());
    writeCountU8(message.objects_size(), "trade objects");
    for (const pp::AppearanceInstance& object : message.objects())
    {
        writeAppearanceInstance(object);
    }
}

void TMessageWriter::writeLoginSuccess(const pp::GameserverMessageLoginSuccess& message)
{
    m_out.writeU32(message.player_creature_id());
    m_out.writeU16(message.beat_duration());
    m_out.writeDouble(message.speed_a());
    m_out.writeDouble(message.speed_b());
    m_out.writeDouble(message.speed_c());
    m_out.writeBool(message.can_report_bugs());
    m_out.writeBool(message.can_change_pvp_frame_setting());
    m_out.writeBool(message.expert_mode_button_enabled());
    m_out.writeString(message.base_url_for_shop_images());
    m_out.writeU16(message.trade_packet_size());
}

void TMessageWriter::writeDead(const pp::GameserverMessageDead& message)
{
    const std::uint32_t kind = static_cast<std::uint32_t>(message.death_kind());
    m_out.writeU8(kind);
    // Only a regular death carries the fair-fight factor.
    if (kind == 0)
    {
        m_out.writeU8(message.fair_fight_factor());
    }
    else
    {
        require(!message.has_fair_fight_factor(), "only a regular death has a fair-fight factor");
    }
}

void TMessageWriter::writeBlessings(const pp::GameserverMessageBlessings& message)
{
    std::uint32_t mask = 0;
    for (int blessing : message.blessings())
    {
        require(isOneOf(static_cast<std::uint32_t>(blessing), {1, 2, 4, 8, 16, 32, 64}),
                "a blessing is one of the bits 1 to 64");
        mask |= static_cast<std::uint32_t>(blessing);
    }
    m_out.writeU16(mask);
}

void TMessageWriter::writePlayerDataBasic(const pp::GameserverMessagePlayerDataBasic& message)
{
    m_out.writeBool(message.premium());
    m_out.writeU32(message.premium_until());
    m_out.writeU8(static_cast<std::uint32_t>(message.profession()));
    m_out.writeBool(message.has_reached_main_land());
    writeCountU16(message.values_size(), "basic data values");
    for (std::uint32_t value : message.values())
    {
        m_out.writeU8(value);
    }
}

void TMessageWriter::writePlayerDataCurrent(const pp::GameserverMessagePlayerDataCurrent& message)
{
    m_out.writeU16(message.hit_points());
    m_out.writeU16(message.max_hit_points());
    m_out.writeU32(message.free_capacity());
    m_out.writeU32(message.total_capacity());
    m_out.writeU64(message.experience());
    m_out.writeU16(message.level());
    m_out.writeU8(message.level_percent());
    m_out.writeU16(message.base_experience_gain());
    m_out.writeU16(message.voucher_experience_gain());
    m_out.writeU16(message.low_level_experience_gain());
    m_out.writeU16(message.store_experience_boost());
    m_out.writeU16(message.hunting_experience_factor());
    m_out.writeU16(message.mana());
    m_out.writeU16(message.max_mana());
    m_out.writeU8(message.magic_level());
    m_out.writeU8(message.base_magic_level());
    m_out.writeU8(message.magic_level_percent());
    m_out.writeU8(message.soul_points());
    m_out.writeU16(message.stamina_minutes());
    m_out.writeU16(message.speed());
    m_out.writeU16(message.regeneration_seconds());
    m_out.writeU16(message.offline_training_minutes());
    m_out.writeU16(message.experience_boost_seconds());
    m_out.writeBool(message.experience_boost_available());
}

void TMessageWriter::writePlayerSkills(const pp::GameserverMessagePlayerSkills& message)
{
    // The classic skills carry a percent; the newer ones only value and base value.
    for (const pp::SkillInfo* skill :
         {&message.fist_fighting(), &message.club_fighting(), &message.sword_fighting(),
          &message.axe_fighting(), &message.distance_fighting(), &message.shielding(), &message.fishing()})
    {
        writeSkillInfo(*skill, true);
    }
    for (const pp::SkillInfo* skill : {&message.critical_hit_chance(), &message.critical_extra_damage(),
                                       &message.hit_points_leech_chance(), &message.hit_points_leech_amount(),
                                       &message.mana_leech_chance(), &message.mana_leech_amount()})
    {
        writeSkillInfo(*skill, false);
    }
}

void TMessageWriter::writePlayerState(const pp::GameserverMessagePlayerState& message)
{
    std::uint32_t mask = 0;
    for (int status : message.statuses())
    {
        require(status >= 0 && status <= 15, "a player state is a bit number from 0 to 15");
        mask |= 1u << status;
    }
    m_out.writeU16(mask);
}

void TMessageWriter::writeOutfitDialog(const pp::GameserverMessageOutfit& message)
{
    writeOutfit(message.outfit());
    m_out.writeU16(message.mount_id());
    writeCountU8(message.available_outfits_size(), "offered outfits");
    for (const pp::AvailableOutfit& outfit : message.available_outfits())
    {
        m_out.writeU16(outfit.outfit_id());
        m_out.writeString(outfit.name());
        m_out.writeU8(outfit.addons());
    }
    writeCountU8(message.available_mounts_size(), "offered mounts");
    for (const pp::AvailableMountOutfit& mount : message.available_mounts())
    {
        m_out.writeU16(mount.outfit_id());
        m_out.writeString(mount.name());
    }
}

void TMessageWriter::writeTalk(const pp::GameserverMessageTalk& message)
{
    const std::uint32_t mode = static_cast<std::uint32_t>(message.mode());
    m_out.writeU32(message.statement_id());
    m_out.writeString(message.speaker_name());
    m_out.writeU16(message.speaker_level());
    m_out.writeU8(mode);
    const bool spokenOnMap = isOneOf(mode, {1, 2, 3, 9, 10, 36, 37});
    const bool spokenInChannel = isOneOf(mode, {7, 8, 14});
    require(spokenOnMap || !message.has_position(), "this talk mode carries no position");
    require(spokenInChannel || !message.has_channel_id(), "this talk mode carries no channel");
    if (spokenOnMap)
    {
        writeCoordinate(message.position());
    }
    else if (spokenInChannel)
    {
        m_out.writeU16(message.channel_id());
    }
    m_out.writeString(message.text());
}

void TMessageWriter::writeTextMessage(const pp::GameserverMessageMessage& message)
{
    const std::uint32_t mode = static_cast<std::uint32_t>(message.mode());
    m_out.writeU8(mode);
    const bool twoValues = isOneOf(mode, {23, 24, 27});
    const bool oneValue = isOneOf(mode, {25, 26, 28, 29, 43});
    const bool inChannel = isOneOf(mode, {6, 33, 34, 35});
    require(twoValues || oneValue ||
                (!message.has_position() && !message.has_value() && !message.has_value_color()),
            "this message mode carries no position or value");
    require(twoValues || (!message.has_secondary_value() && !message.has_secondary_value_color()),
            "this message mode carries no second value");
    require(inChannel || !message.has_channel_id(), "this message mode carries no channel");
    if (twoValues || oneValue)
    {
        writeCoordinate(message.position());
        m_out.writeU32(message.value());
        m_out.writeU8(message.value_color());
        if (twoValues)
        {
            m_out.writeU32(message.secondary_value());
            m_out.writeU8(message.secondary_value_color());
        }
    }
    else if (inChannel)
    {
        m_out.writeU16(message.channel_id());
    }
    m_out.writeString(message.text());
}

template <typename TMessage> void TMessageWriter::writeChannel(const TMessage& message)
{
    m_out.writeU16(message.channel_id());
    m_out.writeString(message.name());
    writeParticipants(message.participants());
}

void TMessageWriter::writeBuddyData(const pp::GameserverMessageBuddyData& message)
{
    const pp::BuddyInfo& buddy = message.buddy();
    m_out.writeU32(buddy.id());
    m_out.writeString(buddy.name());
    m_out.writeString(buddy.description());
    m_out.writeU32(buddy.icon());
    m_out.writeBool(buddy.notify());
    m_out.writeU8(static_cast<std::uint32_t>(buddy.state()));
    writeCountU8(buddy.group_ids_size(), "buddy groups");
    for (std::uint32_t group : buddy.group_ids())
    {
        m_out.writeU8(group);
    }
}

void TMessageWriter::writeBuddyGroupData(const pp::GameserverMessageBuddyGroupData& message)
{
    writeCountU8(message.groups_size(), "buddy groups");
    for (const pp::BuddyGroupInfo& group : message.groups())
    {
        m_out.writeU8(group.id());
        m_out.writeString(group.name());
        m_out.writeBool(group.editable());
    }
    m_out.writeU8(message.remaining_user_groups());
}

void TMessageWriter::writeModalDialog(const pp::GameserverMessageShowModalDialog& message)
{
    m_out.writeU32(message.dialog_id());
    m_out.writeString(message.title());
    m_out.writeString(message.text());
    for (const auto* pairs : {&message.buttons(), &message.choices()})
    {
        writeCountU8(pairs->size(), "dialog entries");
        for (const pp::LabelValuePair& pair : *pairs)
        {
            m_out.writeString(pair.label());
            m_out.writeU8(pair.value());
        }
    }
    m_out.writeU8(message.default_escape_button());
    m_out.writeU8(message.default_enter_button());
    m_out.writeBool(message.stays_open_without_session());
}

void TMessageWriter::writePreyData(const pp::GameserverMessagePreyData& message)
{
    const std::uint32_t state = static_cast<std::uint32_t>(message.state());
    m_out.writeU8(message.prey_slot());
    m_out.writeU8(state);
    const bool hasBonus = state == 2 || state == 4;
    require(state == 0 || !message.has_unlock_option(), "only a locked prey slot has an unlock option");
    require(hasBonus ||
                (!message.has_bonus_type() && !message.has_bonus_value() && !message.has_bonus_grade()),
            "this prey state carries no bonus");
    require(state == 2 || !message.has_seconds_left(), "only an active prey slot has time left");
    require(state >= 2 || message.monsters_size() == 0, "this prey state carries no monsters");
    switch (state)
    {
    case 0:
        m_out.writeU8(static_cast<std::uint32_t>(message.unlock_option()));
        break;
    case 2:
        require(message.monsters_size() == 1, "an active prey slot has exactly one monster");
        writePreyMonster(message.monsters(0));
        m_out.writeU8(static_cast<std::uint32_t>(message.bonus_type()));
        m_out.writeU16(message.bonus_value());
        m_out.writeU8(message.bonus_grade());
        m_out.writeU16(message.seconds_left());
        break;
    case 3:
        writeCountU8(message.monsters_size(), "prey monsters");
        for (const pp::PreyMonster& monster : message.monsters())
        {
            writePreyMonster(monster);
        }
        break;
    case 4:
        m_out.writeU8(static_cast<std::uint32_t>(message.bonus_type()));
        m_out.writeU16(message.bonus_value());
        m_out.writeU8(message.bonus_grade());
        writeCountU8(message.monsters_size(), "prey monsters");
        for (const pp::PreyMonster& monster : message.monsters())
        {
            writePreyMonster(monster);
        }
        break;
    default:
        break;
    }
    m_out.writeU16(message.minutes_until_free_reroll());
}

void TMessageWriter::writeImbuingDialog(const pp::GameserverMessageImbuingDialogRefresh& message)
{
    m_out.writeU16(message.item_type());
    writeCountU8(message.slots_size(), "imbuement slots");
    for (const pp::ImbuementSlotData& slot : message.slots())
    {
        m_out.writeBool(slot.imbued());
        if (slot.imbued())
        {
            writeImbuementData(slot.imbuement());
            m_out.writeU32(slot.remaining_duration());
            m_out.writeU32(slot.clearing_gold_cost());
        }
        else
        {
            require(!slot.has_imbuement() && !slot.has_remaining_duration() && !slot.has_clearing_gold_cost(),
                    "an empty imbuement slot carries nothing more");
        }
    }
    writeCountU16(message.imbuements_size(), "imbuements");
    for (const pp::ImbuementData& imbuement : message.imbuements())
    {
        writeImbuementData(imbuement);
    }
    m_out.writeU32(static_cast<std::uint32_t>(message.astral_sources_size()));
    for (const pp::InventoryTypeInfo& source : message.astral_sources())
    {
        m_out.writeU16(source.type_id());
        m_out.writeU16(source.amount());
    }
}

void TMessageWriter::writeMarketDetail(const pp::GameserverMessageMarketDetail& message)
{
    const pp::MarketAssetInfo& info = message.asset_info();
    m_out.writeU16(message.item_type());
    for (const std::string* text :
         {&info.armor(), &info.attack(), &info.capacity(), &info.defence(), &info.description(),
          &info.expires_after(), &info.protection(), &info.minimum_level(), &info.minimum_magic_level(),
          &info.professions(), &info.spell(), &info.skill_boost(), &info.charges(), &info.weapon_type(),
          &info.weight(), &info.imbuement_slots()})
    {
        m_out.writeString(*text);
    }
    for (const auto* statistics : {&message.buy_statistics(), &message.sell_statistics()})
    {
        writeCountU8(statistics->size(), "statistics days");
        for (const pp::MarketTransactionStatisticsForOneDay& day : *statistics)
        {
            writeStatistics(day);
        }
    }
}

void TMessageWriter::writeMarketBrowse(const pp::GameserverMessageMarketBrowse& message)
{
    const std::uint32_t target = message.browse_target();
    require(target <= 0xFFFF, "the browse target is 16 bits wide");
    m_out.writeU16(target);
    for (const auto* offers : {&message.buy_offers(), &message.sell_offers()})
    {
        // The counts are signed on the wire; a negative count would read as an empty list.
        m_out.writeU32(static_cast<std::uint32_t>(offers->size()));
        for (const pp::MarketOffer& offer : *offers)
        {
            writeMarketOffer(offer, target);
        }
    }
}

void TMessageWriter::writeIngameShop(const pp::GameserverMessageIngameShop& message)
{
    m_out.writeBool(message.balance_valid());
    if (message.balance_valid())
    {
        writeShopBalance(message.balance());
    }
    else
    {
        require(!message.has_balance(), "a balance is sent only when it is valid");
    }
    writeCountU16(message.categories_size(), "shop categories");
    for (const pp::StoreCategory& category : message.categories())
    {
        m_out.writeString(category.name());
        m_out.writeString(category.description());
        m_out.writeU8(static_cast<std::uint32_t>(category.highlight_state()));
        writeCountU8(category.image_identifiers_size(), "category images");
        for (const std::string& image : category.image_identifiers())
        {
            m_out.writeString(image);
        }
        m_out.writeString(category.parent_name());
    }
}

void TMessageWriter::writeMessage(std::uint8_t opcode, const pp::GameserverMessage& envelope)
{
    m_out.writeU8(opcode);
    switch (opcode)
    {
    case 3:
        writeCreatureData(body<pp::GameserverMessageCreatureData>(envelope).creature(), 97);
        break;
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
        m_out.writeString(body<pp::GameserverMessageLoginError>(envelope).error_message());
        break;
    case 21:
        m_out.writeString(body<pp::GameserverMessageLoginAdvice>(envelope).advice_message());
        break;
    case 22:
    {
        const auto& message = body<pp::GameserverMessageLoginWait>(envelope);
        m_out.writeString(message.wait_message());
        m_out.writeU8(message.wait_seconds_until_next_try());
        break;
    }
    case 23:
        writeLoginSuccess(body<pp::GameserverMessageLoginSuccess>(envelope));
        break;
    case 25:
    {
        const auto& message = body<pp::GameserverMessageStoreButtonIndicators>(envelope);
        m_out.writeBool(message.sale_flag());
        m_out.writeBool(message.new_flag());
        break;
    }
    case 31:
    {
        const auto& message = body<pp::GameserverMessageLoginChallenge>(envelope);
        m_out.writeU32(message.challenge_number());
        m_out.writeU8(message.challenge_byte());
        break;
    }
    case 40:
        writeDead(body<pp::GameserverMessageDead>(envelope));
        break;
    case 100:
    {
        const auto& message = body<pp::GameserverMessageFullMap>(envelope);
        writeCoordinate(message.position());
        m_position = TWireCoordinate{static_cast<int>(message.position().x() & 0xFFFF),
                                     static_cast<int>(message.position().y() & 0xFFFF),
                                     static_cast<int>(message.position().z() & 0xFF)};
        writeMapArea(message.area(), TMapWalkVolume::visible(m_position));
        break;
    }
    case 101:
        writeMovedArea(body<pp::GameserverMessageTopRow>(envelope).area(), 0, -1, 0, &TMapWalkVolume::topRow);
        break;
    case 102:
        writeMovedArea(body<pp::GameserverMessageRightColumn>(envelope).area(), 1, 0, 0,
                       &TMapWalkVolume::rightColumn);
        break;
    case 103:
        writeMovedArea(body<pp::GameserverMessageBottomRow>(envelope).area(), 0, 1, 0,
                       &TMapWalkVolume::bottomRow);
        break;
    case 104:
        writeMovedArea(body<pp::GameserverMessageLeftColumn>(envelope).area(), -1, 0, 0,
                       &TMapWalkVolume::leftColumn);
        break;
    case 105:
    {
        const auto& message = body<pp::GameserverMessageFieldData>(envelope);
        writeCoordinate(message.position());
        const TWireCoordinate field{static_cast<int>(message.position().x() & 0xFFFF),
                                    static_cast<int>(message.position().y() & 0xFFFF),
                                    static_cast<int>(message.position().z() & 0xFF)};
        writeMapArea(message.area(), TMapWalkVolume::singleField(field));
        break;
    }
    case 106:
    {
        const auto& message = body<pp::GameserverMessageCreateOnMap>(envelope);
        writeCoordinate(message.position());
        m_out.writeU8(message.stack_position());
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 107:
        writeChangeOnMap(body<pp::GameserverMessageChangeOnMap>(envelope));
        break;
    case 108:
        writeDeleteOnMap(body<pp::GameserverMessageDeleteOnMap>(envelope));
        break;
    case 109:
        writeMoveCreature(body<pp::GameserverMessageMoveCreature>(envelope));
        break;
    case 110:
        writeContainer(body<pp::GameserverMessageContainer>(envelope));
        break;
    case 111:
        m_out.writeU8(body<pp::GameserverMessageCloseContainer>(envelope).container_id());
        break;
    case 112:
        writeContainerSlotWithOptionalObject(body<pp::GameserverMessageCreateInContainer>(envelope));
        break;
    case 113:
    {
        const auto& message = body<pp::GameserverMessageChangeInContainer>(envelope);
        m_out.writeU8(message.container_id());
        m_out.writeU16(message.slot());
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 114:
        writeContainerSlotWithOptionalObject(body<pp::GameserverMessageDeleteInContainer>(envelope));
        break;
    case 118:
        writeInspectionList(body<pp::GameserverMessageInspectionList>(envelope));
        break;
    case 119:
    {
        const auto& creature = body<pp::GameserverMessageInspectionState>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeU8(creature.inspection_state());
        break;
    }
    case 120:
    {
        const auto& message = body<pp::GameserverMessageSetInventory>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.slot()));
        writeAppearanceInstance(message.appearance_instance());
        break;
    }
    case 121:
        m_out.writeU8(
            static_cast<std::uint32_t>(body<pp::GameserverMessageDeleteInventory>(envelope).slot()));
        break;
    case 122:
        writeNpcOffer(body<pp::GameserverMessageNPCOffer>(envelope));
        break;
    case 123:
    {
        const auto& message = body<pp::GameserverMessagePlayerGoods>(envelope);
        // The player's money leads the list; the client does not keep it.
        m_out.writeU64(0);
        writeCountU8(message.goods_size(), "goods");
        for (const pp::InventoryTypeInfo& good : message.goods())
        {
            m_out.writeU16(good.type_id());
            m_out.writeU8(good.amount());
        }
        break;
    }
    case 125:
        writeTradeOffer(body<pp::GameserverMessageOwnOffer>(envelope));
        break;
    case 126:
        writeTradeOffer(body<pp::GameserverMessageCounterOffer>(envelope));
        break;
    case 130:
    {
        const auto& message = body<pp::GameserverMessageAmbientLight>(envelope);
        m_out.writeU8(message.intensity());
        m_out.writeU8(message.color());
        break;
    }
    case 131:
    {
        const auto& instance = body<pp::GameserverMessageGraphicalEffect>(envelope).appearance_instance();
        writeCoordinate(instance.GetExtension(pp::GraphicalEffectAppearanceInstance::extension).position());
        m_out.writeU8(instance.id());
        break;
    }
    case 133:
    {
        const auto& instance = body<pp::GameserverMessageMissileEffect>(envelope).appearance_instance();
        const auto& missile = instance.GetExtension(pp::MissileEffectAppearanceInstance::extension);
        writeCoordinate(missile.position());
        writeCoordinate(missile.destination());
        m_out.writeU8(instance.id());
        break;
    }
    case 140:
    {
        const auto& creature = body<pp::GameserverMessageCreatureHealth>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeU8(creature.health_percent());
        break;
    }
    case 141:
    {
        const auto& creature = body<pp::GameserverMessageCreatureLight>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeU8(creature.light_intensity());
        m_out.writeU8(creature.light_color());
        break;
    }
    case 142:
    {
        const auto& creature = body<pp::GameserverMessageCreatureOutfit>(envelope).creature();
        writeCreatureIdOf(creature);
        writeOutfit(creature.outfit());
        m_out.writeU16(creature.mount_outfit_id());
        break;
    }
    case 143:
    {
        const auto& message = body<pp::GameserverMessageCreatureSpeed>(envelope);
        writeCreatureIdOf(message.creature());
        m_out.writeU16(message.base_speed());
        m_out.writeU16(message.creature().speed());
        break;
    }
    case 144:
    {
        const auto& creature = body<pp::GameserverMessageCreatureSkull>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeU8(creature.player_killer_mark());
        break;
    }
    case 145:
    {
        const auto& creature = body<pp::GameserverMessageCreatureParty>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeU8(creature.party_flag());
        break;
    }
    case 146:
    {
        const auto& creature = body<pp::GameserverMessageCreatureUnpass>(envelope).creature();
        writeCreatureIdOf(creature);
        m_out.writeBool(creature.unpassable());
        break;
    }
    case 147:
    {
        const auto& message = body<pp::GameserverMessageCreatureMarks>(envelope);
        m_out.writeU32(message.creature_id());
        m_out.writeU8(message.mark_kind());
        m_out.writeU8(message.mark_color());
        break;
    }
    case 148:
    {
        const auto& message = body<pp::GameserverMessageCreaturePvPHelpers>(envelope);
        m_out.writeU32(message.creature_id());
        m_out.writeU16(message.pvp_helpers());
        break;
    }
    case 149:
    {
        const auto& message = body<pp::GameserverMessageCreatureType>(envelope);
        m_out.writeU32(message.creature_id());
        m_out.writeU8(static_cast<std::uint32_t>(message.type()));
        break;
    }
    case 150:
    {
        const auto& message = body<pp::GameserverMessageEditText>(envelope);
        m_out.writeU32(message.edit_id());
        writeAppearanceInstance(message.appearance_instance());
        m_out.writeU16(message.max_length());
        m_out.writeString(message.text());
        m_out.writeString(message.author());
        m_out.writeString(message.date());
        break;
    }
    case 151:
    {
        const auto& message = body<pp::GameserverMessageEditList>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.list_type()));
        m_out.writeU32(message.edit_id());
        m_out.writeString(message.text());
        break;
    }
    case 156:
        writeBlessings(body<pp::GameserverMessageBlessings>(envelope));
        break;
    case 157:
        m_out.writeU32(
            static_cast<std::uint32_t>(body<pp::GameserverMessageSwitchPreset>(envelope).profession()));
        break;
    case 158:
    {
        const auto& message = body<pp::GameserverMessagePremiumTrigger>(envelope);
        writeCountU8(message.triggers_size(), "premium triggers");
        for (int trigger : message.triggers())
        {
            m_out.writeU8(static_cast<std::uint32_t>(trigger));
        }
        break;
    }
    case 159:
        writePlayerDataBasic(body<pp::GameserverMessagePlayerDataBasic>(envelope));
        break;
    case 160:
        writePlayerDataCurrent(body<pp::GameserverMessagePlayerDataCurrent>(envelope));
        break;
    case 161:
        writePlayerSkills(body<pp::GameserverMessagePlayerSkills>(envelope));
        break;
    case 162:
        writePlayerState(body<pp::GameserverMessagePlayerState>(envelope));
        break;
    case 163:
        m_out.writeU32(body<pp::GameserverMessageClearTarget>(envelope).creature_id());
        break;
    case 164:
    {
        const auto& message = body<pp::GameserverMessageSpellDelay>(envelope);
        m_out.writeU8(message.spell_id());
        m_out.writeU32(message.delay_ms());
        break;
    }
    case 165:
    {
        const auto& message = body<pp::GameserverMessageSpellGroupDelay>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.spell_group()));
        m_out.writeU32(message.delay_ms());
        break;
    }
    case 166:
        m_out.writeU32(body<pp::GameserverMessageMultiUseDelay>(envelope).delay());
        break;
    case 167:
    {
        const auto& message = body<pp::GameserverMessageSetTactics>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.combat_mode()));
        m_out.writeBool(message.chase_opponents());
        m_out.writeBool(message.secure_mode());
        m_out.writeU8(static_cast<std::uint32_t>(message.pvp_mode()));
        break;
    }
    case 168:
        m_out.writeU8(
            static_cast<std::uint32_t>(body<pp::GameserverMessageSetStoreDeeplink>(envelope).service_type()));
        break;
    case 170:
        writeTalk(body<pp::GameserverMessageTalk>(envelope));
        break;
    case 171:
    {
        const auto& message = body<pp::GameserverMessageChannels>(envelope);
        writeCountU8(message.channels_size(), "channels");
        for (const pp::Channel& channel : message.channels())
        {
            m_out.writeU16(channel.id());
            m_out.writeString(channel.name());
        }
        break;
    }
    case 172:
        writeChannel(body<pp::GameserverMessageOpenChannel>(envelope));
        break;
    case 173:
        m_out.writeString(body<pp::GameserverMessagePrivateChannel>(envelope).player_name());
        break;
    case 174:
        m_out.writeString(body<pp::GameserverMessageEditGuildMessage>(envelope).text());
        break;
    case 178:
        writeChannel(body<pp::GameserverMessageOpenOwnChannel>(envelope));
        break;
    case 179:
        m_out.writeU16(body<pp::GameserverMessageCloseChannel>(envelope).channel_id());
        break;
    case 180:
        writeTextMessage(body<pp::GameserverMessageMessage>(envelope));
        break;
    case 181:
        m_out.writeU8(static_cast<std::uint32_t>(body<pp::GameserverMessageSnapBack>(envelope).direction()));
        break;
    case 182:
        m_out.writeU16(body<pp::GameserverMessageWait>(envelope).duration());
        break;
    case 183:
    {
        const auto& message = body<pp::GameserverMessageUnjustifiedPoints>(envelope);
        for (const pp::UnjustifiedPointsInfo* info : {&message.day(), &message.week(), &message.month()})
        {
            m_out.writeU8(info->progress());
            m_out.writeU8(info->kills_to_next_skull());
        }
        m_out.writeU8(message.skull_duration());
        break;
    }
    case 184:
        m_out.writeU8(body<pp::GameserverMessagePvpSituations>(envelope).open_situations());
        break;
    case 190:
        writeMovedArea(body<pp::GameserverMessageTopFloor>(envelope).area(), 1, 1, -1,
                       &TMapWalkVolume::topFloor);
        break;
    case 191:
        writeMovedArea(body<pp::GameserverMessageBottomFloor>(envelope).area(), -1, -1, 1,
                       &TMapWalkVolume::bottomFloor);
        break;
    case 200:
        writeOutfitDialog(body<pp::GameserverMessageOutfit>(envelope));
        break;
    case 210:
        writeBuddyData(body<pp::GameserverMessageBuddyData>(envelope));
        break;
    case 211:
    {
        const auto& buddy = body<pp::GameserverMessageBuddyStatusChange>(envelope).buddy();
        m_out.writeU32(buddy.id());
        m_out.writeU8(static_cast<std::uint32_t>(buddy.state()));
        break;
    }
    case 212:
        writeBuddyGroupData(body<pp::GameserverMessageBuddyGroupData>(envelope));
        break;
    case 220:
        m_out.writeU8(body<pp::GameserverMessageTutorialHint>(envelope).hint_id());
        break;
    case 221:
    {
        const auto& message = body<pp::GameserverMessageAutomapFlag>(envelope);
        writeCoordinate(message.position());
        m_out.writeU8(message.icon());
        m_out.writeString(message.description());
        break;
    }
    case 223:
    {
        const auto& message = body<pp::GameserverMessageCreditBalance>(envelope);
        m_out.writeBool(message.balance_valid());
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
        const auto& message = body<pp::GameserverMessageIngameShopError>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.error_type()));
        m_out.writeString(message.message());
        break;
    }
    case 225:
    {
        const auto& message = body<pp::GameserverMessageRequestPurchaseData>(envelope);
        m_out.writeU32(message.offer_id());
        m_out.writeU8(static_cast<std::uint32_t>(message.service_type()));
        break;
    }
    case 230:
    {
        const auto& message = body<pp::GameserverMessagePreyFreeListRerollAvailability>(envelope);
        m_out.writeU8(message.prey_slot());
        m_out.writeU16(message.minutes_until_free_reroll());
        break;
    }
    case 231:
    {
        const auto& message = body<pp::GameserverMessagePreyTimeLeft>(envelope);
        m_out.writeU8(message.prey_slot());
        m_out.writeU16(message.seconds_left());
        break;
    }
    case 232:
        writePreyData(body<pp::GameserverMessagePreyData>(envelope));
        break;
    case 233:
        m_out.writeU32(body<pp::GameserverMessagePreyListRerollPrice>(envelope).price());
        break;
    case 235:
        writeImbuingDialog(body<pp::GameserverMessageImbuingDialogRefresh>(envelope));
        break;
    case 237:
    {
        const auto& message = body<pp::GameserverMessageShowMessageDialog>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.dialog_type()));
        m_out.writeString(message.text());
        break;
    }
    case 238:
    {
        const auto& message = body<pp::GameserverMessageResourceBalance>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.resource_type()));
        m_out.writeU64(message.amount());
        break;
    }
    case 240:
    {
        const auto& message = body<pp::GameserverMessageQuestLog>(envelope);
        writeCountU16(message.quest_lines_size(), "quest lines");
        for (const pp::QuestLine& line : message.quest_lines())
        {
            m_out.writeU16(line.quest_id());
            m_out.writeString(line.name());
            m_out.writeBool(line.completed());
        }
        break;
    }
    case 241:
    {
        const auto& message = body<pp::GameserverMessageQuestLine>(envelope);
        m_out.writeU16(message.quest_line_id());
        writeCountU8(message.missions_size(), "quest missions");
        for (const pp::QuestFlag& mission : message.missions())
        {
            m_out.writeString(mission.name());
            m_out.writeString(mission.description());
        }
        break;
    }
    case 242:
        // The wire byte says "up to date", the message "still updating".
        m_out.writeBool(!body<pp::GameserverMessageUpdatingShopBalance>(envelope).updating());
        break;
    case 243:
    {
        const auto& message = body<pp::GameserverMessageChannelEvent>(envelope);
        m_out.writeU16(message.channel_id());
        m_out.writeString(message.player_name());
        m_out.writeU8(static_cast<std::uint32_t>(message.event_type()));
        break;
    }
    case 244:
    {
        const auto& message = body<pp::GameserverMessageObjectInfo>(envelope);
        writeCountU8(message.objects_size(), "object infos");
        for (const pp::ObjectInfo& info : message.objects())
        {
            writeObjectIdentifier(info.object());
            m_out.writeString(info.name());
        }
        break;
    }
    case 245:
    {
        const auto& message = body<pp::GameserverMessagePlayerInventory>(envelope);
        writeCountU16(message.items_size(), "inventory items");
        for (const pp::InventoryItemInfo& item : message.items())
        {
            writeObjectIdentifier(item.object());
            m_out.writeU16(item.amount());
        }
        break;
    }
    case 246:
    {
        const auto& message = body<pp::GameserverMessageMarketEnter>(envelope);
        // The account balance leads the message; the client does not keep it.
        m_out.writeU64(0);
        m_out.writeU8(message.active_offer_count());
        writeCountU16(message.depot_items_size(), "depot items");
        for (const pp::InventoryTypeInfo& item : message.depot_items())
        {
            m_out.writeU16(item.type_id());
            m_out.writeU16(item.amount());
        }
        break;
    }
    case 248:
        writeMarketDetail(body<pp::GameserverMessageMarketDetail>(envelope));
        break;
    case 249:
        writeMarketBrowse(body<pp::GameserverMessageMarketBrowse>(envelope));
        break;
    case 250:
        writeModalDialog(body<pp::GameserverMessageShowModalDialog>(envelope));
        break;
    case 251:
        writeIngameShop(body<pp::GameserverMessageIngameShop>(envelope));
        break;
    case 252:
    {
        const auto& message = body<pp::GameserverMessageIngameShopOffers>(envelope);
        m_out.writeString(message.category_name());
        writeCountU16(message.offers_size(), "store offers");
        for (const pp::StoreOffer& offer : message.offers())
        {
            writeStoreOffer(offer);
        }
        break;
    }
    case 253:
    {
        const auto& message = body<pp::GameserverMessageTransactionHistory>(envelope);
        m_out.writeU32(message.current_page());
        m_out.writeU32(message.page_count());
        writeCountU8(message.entries_size(), "transactions");
        for (const pp::StoreTransactionHistory& entry : message.entries())
        {
            m_out.writeU32(entry.time());
            m_out.writeU8(static_cast<std::uint32_t>(entry.type()));
            m_out.writeU32(static_cast<std::uint32_t>(entry.amount()));
            m_out.writeString(entry.description());
        }
        break;
    }
    case 254:
    {
        const auto& message = body<pp::GameserverMessageIngameShopSuccess>(envelope);
        m_out.writeU8(static_cast<std::uint32_t>(message.success_type()));
        m_out.writeString(message.message());
        writeShopBalance(message.balance());
        break;
    }
    default:
        throw std::invalid_argument("no wire layout for opcode " + std::to_string(opcode));
    }
}

} // namespace

TServerMessageEncoder::TServerMessageEncoder(TWireObjectKinds objectKinds)
    : m_objectKinds(std::move(objectKinds))
{
    for (std::uint16_t id : m_objectKinds.cumulative)
    {
        require(m_objectKinds.liquid.count(id) == 0, "an object type cannot be cumulative and liquid");
    }
}

std::uint8_t TServerMessageEncoder::opcodeOf(const pp::GameserverMessage& envelope)
{
    int found = -1;
    for (const TOpcodeEntry& entry : opcodeTable)
    {
        if (entry.carries(envelope))
        {
            require(found < 0, "the envelope carries more than one typed message");
            found = entry.opcode;
        }
    }
    const bool unknown = envelope.HasExtension(pp::GameserverMessageUnknown::extension);
    if (found >= 0)
    {
        require(!unknown, "the envelope carries a typed and an unknown message");
        require(!envelope.has_type() || static_cast<int>(envelope.type()) == found,
                "the envelope's type disagrees with the message it carries");
        return static_cast<std::uint8_t>(found);
    }
    if (unknown)
    {
        const std::uint32_t raw =
            envelope.GetExtension(pp::GameserverMessageUnknown::extension).message_type();
        require(raw <= 0xFF, "an opcode is one byte");
        return static_cast<std::uint8_t>(raw);
    }
    require(envelope.has_type() && isKnownOpcode(static_cast<int>(envelope.type())),
            "the envelope carries no message that has a wire form");
    return static_cast<std::uint8_t>(envelope.type());
}

void TServerMessageEncoder::encode(const pp::GameserverMessage& envelope, QByteArray& output)
{
    const std::uint8_t opcode = opcodeOf(envelope);
    QByteArray bytes;
    TWireCoordinate position = m_currentPosition;
    if (envelope.HasExtension(pp::GameserverMessageUnknown::extension))
    {
        // Only the opcode: the client reads the next byte as the next message.
        TWireByteWriter(bytes).writeU8(opcode);
    }
    else
    {
        TMessageWriter(m_objectKinds, position, bytes).writeMessage(opcode, envelope);
    }
    output.append(bytes);
    m_currentPosition = position;
}

QByteArray TServerMessageEncoder::encode(const pp::GameserverMessage& envelope)
{
    QByteArray output;
    encode(envelope, output);
    return output;
}

QByteArray TServerMessageEncoder::encodeAll(const std::vector<pp::GameserverMessage>& envelopes)
{
    QByteArray output;
    for (const pp::GameserverMessage& envelope : envelopes)
    {
        encode(envelope, output);
    }
    return output;
}

TWireCoordinate TServerMessageEncoder::currentPosition() const
{
    return m_currentPosition;
}

void TServerMessageEncoder::setCurrentPosition(const TWireCoordinate& position)
{
    m_currentPosition = position;
}

const TWireObjectKinds& TServerMessageEncoder::objectKinds() const
{
    return m_objectKinds;
}

} // namespace quelm::test
