#include "protocol/protobufservermessagetranslator.h"

#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/checkedwireenum.h"
#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"

#include <google/protobuf/arena.h>

#include <stdexcept>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

constexpr std::uint16_t CreatureFormNew = 97;
constexpr std::uint16_t CreatureFormKnown = 98;
constexpr std::uint16_t CreatureFormTurn = 99;
constexpr std::uint16_t MapFieldTerminator = 0xFF00;
constexpr std::size_t TypeIdCount = 0x10000;

} // namespace

TProtobufServerMessageTranslator::TProtobufServerMessageTranslator(
    const appearances::TSpecialAppearancesForProtocolParsing& specialAppearances,
    std::shared_ptr<TProtocolReader> protocolReader)
    : m_protocolReader(std::move(protocolReader)), m_currentPosition(10, 8, 7),
      m_specialAppearanceFlags(TypeIdCount, 0)
{
    if (m_protocolReader)
    {
        m_reader = m_protocolReader->ioDeviceReader();
    }
    for (const quint16 id : specialAppearances.m_Cumulative)
    {
        m_specialAppearanceFlags[id] |= Cumulative;
    }
    for (const quint16 id : specialAppearances.m_Liquid)
    {
        m_specialAppearanceFlags[id] |= Liquid;
    }
    for (const quint16 id : specialAppearances.m_Animated)
    {
        m_specialAppearanceFlags[id] |= Animated;
    }
}

TProtobufServerMessageTranslator::~TProtobufServerMessageTranslator() = default;

std::uint8_t TProtobufServerMessageTranslator::classifyGameserverOpcode(std::uint8_t opcode)
{
    return pb::EGameserverMessageType_IsValid(opcode) ? opcode : 0;
}

bool TProtobufServerMessageTranslator::hasMessageClass(std::uint8_t opcode)
{
    const std::uint8_t type = classifyGameserverOpcode(opcode);
    return type != 0 && type != 1 && type != 2 && type != 135;
}

bool TProtobufServerMessageTranslator::hasUnreadBytes() const
{
    return m_reader && m_reader->bytesAvailable() > 0;
}

// ---------------------------------------------------------------------------------------------
// Primitives

std::uint8_t TProtobufServerMessageTranslator::readU8()
{
    return m_reader->readU8();
}

std::uint16_t TProtobufServerMessageTranslator::readU16()
{
    return m_reader->readU16();
}

std::uint32_t TProtobufServerMessageTranslator::readU32()
{
    return m_reader->readU32();
}

std::uint64_t TProtobufServerMessageTranslator::readU64()
{
    return m_reader->readU64();
}

bool TProtobufServerMessageTranslator::readBool()
{
    return m_reader->readBool();
}

double TProtobufServerMessageTranslator::readDouble()
{
    return m_protocolReader->readDouble();
}

void TProtobufServerMessageTranslator::readString(std::string* target)
{
    const std::uint16_t length = m_reader->readU16();
    target->clear();
    if (length == 0)
    {
        return;
    }
    const QByteArray bytes = m_reader->readBytes(length);
    // Latin-1 to UTF-8 in one pass: every byte from 0x80 on becomes two bytes.
    std::size_t highBytes = 0;
    for (const char byte : bytes)
    {
        highBytes += static_cast<unsigned char>(byte) >> 7;
    }
    target->reserve(static_cast<std::size_t>(length) + highBytes);
    for (const char byte : bytes)
    {
        const unsigned char value = static_cast<unsigned char>(byte);
        if (value < 0x80)
        {
            target->push_back(static_cast<char>(value));
        }
        else
        {
            target->push_back(static_cast<char>(0xC0 | (value >> 6)));
            target->push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
}

void TProtobufServerMessageTranslator::readCoordinate(pb::Coordinate* target, std::uint32_t presetX)
{
    const ::shared::TCoordinate coordinate = m_protocolReader->readCoordinate(presetX);
    target->set_x(static_cast<std::uint32_t>(coordinate.x));
    target->set_y(static_cast<std::uint32_t>(coordinate.y));
    target->set_z(static_cast<std::uint32_t>(coordinate.z));
}

void TProtobufServerMessageTranslator::ensureCountFits(std::uint64_t count,
                                                       std::uint64_t minimumBytesPerElement) const
{
    const qint64 available = m_reader->bytesAvailable();
    // Counts are at most 32 bits wide and element sizes small, so the product cannot overflow.
    if (available < 0 || count * minimumBytesPerElement > static_cast<std::uint64_t>(available))
    {
        throw std::runtime_error("element count exceeds the bytes available");
    }
}

// ---------------------------------------------------------------------------------------------
// Entry point

#define QUELM_READ_MESSAGE(opcode, name)                                                                     \
    case opcode:                                                                                             \
        read##name##Message(*message->MutableExtension(pb::GameserverMessage##name::extension));             \
        break;
#define QUELM_CREATE_MESSAGE(opcode, name)                                                                   \
    case opcode:                                                                                             \
        message->MutableExtension(pb::GameserverMessage##name::extension);                                   \
        break;

std::shared_ptr<pb::GameserverMessage> TProtobufServerMessageTranslator::translateNextMessage()
{
    if (!m_reader)
    {
        throw std::runtime_error("not enough bytes available");
    }
    const std::uint8_t opcode = readU8();
    // The envelope and every sub-message of it live in one arena that the envelope's owners share:
    // a full map is thousands of small messages, and this turns their allocations into a few
    // blocks that are freed together with the envelope.
    google::protobuf::ArenaOptions arenaOptions;
    arenaOptions.start_block_size = 512;
    arenaOptions.max_block_size = 64 * 1024;
    auto arena = std::make_shared<google::protobuf::Arena>(arenaOptions);
    std::shared_ptr<pb::GameserverMessage> message(
        arena, google::protobuf::Arena::CreateMessage<pb::GameserverMessage>(arena.get()));
    const std::uint8_t type = classifyGameserverOpcode(opcode);
    message->set_type(static_cast<pb::EGameserverMessageType>(type));
    switch (type)
    {
        QUELM_READ_MESSAGE(3, CreatureData)
        QUELM_CREATE_MESSAGE(10, PendingStateEntered)
        QUELM_CREATE_MESSAGE(15, WorldEntered)
        QUELM_READ_MESSAGE(20, LoginError)
        QUELM_READ_MESSAGE(21, LoginAdvice)
        QUELM_READ_MESSAGE(22, LoginWait)
        QUELM_READ_MESSAGE(23, LoginSuccess)
        QUELM_READ_MESSAGE(25, StoreButtonIndicators)
        QUELM_CREATE_MESSAGE(29, Ping)
        QUELM_CREATE_MESSAGE(30, PingBack)
        QUELM_READ_MESSAGE(31, LoginChallenge)
        QUELM_READ_MESSAGE(40, Dead)
        QUELM_READ_MESSAGE(100, FullMap)
        QUELM_READ_MESSAGE(101, TopRow)
        QUELM_READ_MESSAGE(102, RightColumn)
        QUELM_READ_MESSAGE(103, BottomRow)
        QUELM_READ_MESSAGE(104, LeftColumn)
        QUELM_READ_MESSAGE(105, FieldData)
        QUELM_READ_MESSAGE(106, CreateOnMap)
        QUELM_READ_MESSAGE(107, ChangeOnMap)
        QUELM_READ_MESSAGE(108, DeleteOnMap)
        QUELM_READ_MESSAGE(109, MoveCreature)
        QUELM_READ_MESSAGE(110, Container)
        QUELM_READ_MESSAGE(111, CloseContainer)
        QUELM_READ_MESSAGE(112, CreateInContainer)
        QUELM_READ_MESSAGE(113, ChangeInContainer)
        QUELM_READ_MESSAGE(114, DeleteInContainer)
        QUELM_READ_MESSAGE(118, InspectionList)
        QUELM_READ_MESSAGE(119, InspectionState)
        QUELM_READ_MESSAGE(120, SetInventory)
        QUELM_READ_MESSAGE(121, DeleteInventory)
        QUELM_READ_MESSAGE(122, NPCOffer)
        QUELM_READ_MESSAGE(123, PlayerGoods)
        QUELM_READ_MESSAGE(124, CloseNPCTrade)
        QUELM_READ_MESSAGE(125, OwnOffer)
        QUELM_READ_MESSAGE(126, CounterOffer)
        QUELM_READ_MESSAGE(127, CloseTrade)
        QUELM_READ_MESSAGE(130, AmbientLight)
        QUELM_READ_MESSAGE(131, GraphicalEffect)
        QUELM_READ_MESSAGE(133, MissileEffect)
        QUELM_READ_MESSAGE(140, CreatureHealth)
        QUELM_READ_MESSAGE(141, CreatureLight)
        QUELM_READ_MESSAGE(142, CreatureOutfit)
        QUELM_READ_MESSAGE(143, CreatureSpeed)
        QUELM_READ_MESSAGE(144, CreatureSkull)
        QUELM_READ_MESSAGE(145, CreatureParty)
        QUELM_READ_MESSAGE(146, CreatureUnpass)
        QUELM_READ_MESSAGE(147, CreatureMarks)
        QUELM_READ_MESSAGE(148, CreaturePvPHelpers)
        QUELM_READ_MESSAGE(149, CreatureType)
        QUELM_READ_MESSAGE(150, EditText)
        QUELM_READ_MESSAGE(151, EditList)
        QUELM_READ_MESSAGE(156, Blessings)
        QUELM_READ_MESSAGE(157, SwitchPreset)
        QUELM_READ_MESSAGE(158, PremiumTrigger)
        QUELM_READ_MESSAGE(159, PlayerDataBasic)
        QUELM_READ_MESSAGE(160, PlayerDataCurrent)
        QUELM_READ_MESSAGE(161, PlayerSkills)
        QUELM_READ_MESSAGE(162, PlayerState)
        QUELM_READ_MESSAGE(163, ClearTarget)
        QUELM_READ_MESSAGE(164, SpellDelay)
        QUELM_READ_MESSAGE(165, SpellGroupDelay)
        QUELM_READ_MESSAGE(166, MultiUseDelay)
        QUELM_READ_MESSAGE(167, SetTactics)
        QUELM_READ_MESSAGE(168, SetStoreDeeplink)
        QUELM_READ_MESSAGE(170, Talk)
        QUELM_READ_MESSAGE(171, Channels)
        QUELM_READ_MESSAGE(172, OpenChannel)
        QUELM_READ_MESSAGE(173, PrivateChannel)
        QUELM_READ_MESSAGE(174, EditGuildMessage)
        QUELM_READ_MESSAGE(178, OpenOwnChannel)
        QUELM_READ_MESSAGE(179, CloseChannel)
        QUELM_READ_MESSAGE(180, Message)
        QUELM_READ_MESSAGE(181, SnapBack)
        QUELM_READ_MESSAGE(182, Wait)
        QUELM_READ_MESSAGE(183, UnjustifiedPoints)
        QUELM_READ_MESSAGE(184, PvpSituations)
        QUELM_READ_MESSAGE(190, TopFloor)
        QUELM_READ_MESSAGE(191, BottomFloor)
        QUELM_READ_MESSAGE(200, Outfit)
        QUELM_READ_MESSAGE(210, BuddyData)
        QUELM_READ_MESSAGE(211, BuddyStatusChange)
        QUELM_READ_MESSAGE(212, BuddyGroupData)
        QUELM_READ_MESSAGE(220, TutorialHint)
        QUELM_READ_MESSAGE(221, AutomapFlag)
        QUELM_READ_MESSAGE(223, CreditBalance)
        QUELM_READ_MESSAGE(224, IngameShopError)
        QUELM_READ_MESSAGE(225, RequestPurchaseData)
        QUELM_READ_MESSAGE(230, PreyFreeListRerollAvailability)
        QUELM_READ_MESSAGE(231, PreyTimeLeft)
        QUELM_READ_MESSAGE(232, PreyData)
        QUELM_READ_MESSAGE(233, PreyListRerollPrice)
        QUELM_READ_MESSAGE(235, ImbuingDialogRefresh)
        QUELM_READ_MESSAGE(236, CloseImbuingDialog)
        QUELM_READ_MESSAGE(237, ShowMessageDialog)
        QUELM_READ_MESSAGE(238, ResourceBalance)
        QUELM_READ_MESSAGE(240, QuestLog)
        QUELM_READ_MESSAGE(241, QuestLine)
        QUELM_READ_MESSAGE(242, UpdatingShopBalance)
        QUELM_READ_MESSAGE(243, ChannelEvent)
        QUELM_READ_MESSAGE(244, ObjectInfo)
        QUELM_READ_MESSAGE(245, PlayerInventory)
        QUELM_READ_MESSAGE(246, MarketEnter)
        QUELM_READ_MESSAGE(247, MarketLeave)
        QUELM_READ_MESSAGE(248, MarketDetail)
        QUELM_READ_MESSAGE(249, MarketBrowse)
        QUELM_READ_MESSAGE(250, ShowModalDialog)
        QUELM_READ_MESSAGE(251, IngameShop)
        QUELM_READ_MESSAGE(252, IngameShopOffers)
        QUELM_READ_MESSAGE(253, TransactionHistory)
        QUELM_READ_MESSAGE(254, IngameShopSuccess)
    default:
        // No message class: only the raw byte is kept; what follows is read as the next message.
        message->MutableExtension(pb::GameserverMessageUnknown::extension)->set_message_type(opcode);
        break;
    }
    return message;
}

#undef QUELM_READ_MESSAGE
#undef QUELM_CREATE_MESSAGE

// ---------------------------------------------------------------------------------------------
// Shared structures

::shared::TCoordinate TProtobufServerMessageTranslator::currentPosition() const
{
    return m_currentPosition;
}

void TProtobufServerMessageTranslator::readObjectIdentifier(pb::ObjectIdentifier& object)
{
    object.set_id(readU16());
    object.set_data(readU8());
}

void TProtobufServerMessageTranslator::readOutfit(pb::Outfit& outfit)
{
    const std::uint16_t lookType = readU16();
    if (lookType != 0)
    {
        outfit.set_outfit_id(lookType);
        // A colour or addon byte of 0 is left unset.
        if (const std::uint8_t head = readU8())
        {
            outfit.set_head(head);
        }
        if (const std::uint8_t torso = readU8())
        {
            outfit.set_torso(torso);
        }
        if (const std::uint8_t legs = readU8())
        {
            outfit.set_legs(legs);
        }
        if (const std::uint8_t detail = readU8())
        {
            outfit.set_detail(detail);
        }
        if (const std::uint8_t addons = readU8())
        {
            outfit.set_addons(addons);
        }
        return;
    }
    const std::uint16_t objectId = readU16();
    if (objectId != 0)
    {
        outfit.set_object_id(objectId);
    }
    else
    {
        // Neither a look type nor an object: the present zero look type says "invisible".
        outfit.set_outfit_id(0);
    }
}

void TProtobufServerMessageTranslator::readAppearanceInstance(pb::AppearanceInstance& instance,
                                                              std::uint16_t id)
{
    if (id == 0)
    {
        id = readU16();
    }
    instance.set_id(id);
    if (id == CreatureFormNew || id == CreatureFormKnown || id == CreatureFormTurn)
    {
        readCreatureData(*instance.MutableExtension(pb::CreatureData::extension), id);
        return;
    }
    readObject(instance);
}

void TProtobufServerMessageTranslator::readObject(pb::AppearanceInstance& instance)
{
    const std::uint8_t extraByte = readU8();
    if (extraByte != 255)
    {
        instance.set_extra_byte(extraByte);
    }
    const std::uint8_t flags = m_specialAppearanceFlags[static_cast<std::uint16_t>(instance.id())];
    if (flags & Cumulative)
    {
        instance.MutableExtension(pb::CumulativeObject::extension)->set_count(readU8());
    }
    else if (flags & Liquid)
    {
        instance.MutableExtension(pb::LiquidObject::extension)->set_liquid_type(readU8());
    }
    if (flags & Animated)
    {
        instance.MutableExtension(pb::AnimatedObject::extension)->set_animation_phase(readU8());
    }
}

void TProtobufServerMessageTranslator::readCreatureData(pb::CreatureData& creature, std::uint16_t form)
{
    if (form != CreatureFormNew && form != CreatureFormKnown && form != CreatureFormTurn)
    {
        throw std::invalid_argument("invalid creature data form");
    }
    const bool isNew = form == CreatureFormNew;
    const bool isFull = form != CreatureFormTurn;
    if (isNew)
    {
        // The id of a creature the client is to forget; 0 when none.
        if (const std::uint32_t removeId = readU32())
        {
            creature.set_known_id(removeId);
        }
    }
    const std::uint32_t id = readU32();
    creature.set_id(id);
    if (!isNew)
    {
        creature.set_known_id(id);
    }
    if (isNew)
    {
        creature.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
        readString(creature.mutable_name());
    }
    if (isFull)
    {
        creature.set_health_percent(readU8());
    }
    creature.set_direction(checkedWireEnum<pb::Direction>(readU8(), pb::Direction_IsValid));
    if (isFull)
    {
        readOutfit(*creature.mutable_outfit());
        creature.set_mount_outfit_id(readU16());
        creature.set_light_intensity(readU8());
        creature.set_light_color(readU8());
        creature.set_speed(readU16());
        creature.set_player_killer_mark(
            checkedWireEnum<pb::PlayerKillerMark>(readU8(), pb::PlayerKillerMark_IsValid));
        creature.set_party_flag(checkedWireEnum<pb::PartyFlag>(readU8(), pb::PartyFlag_IsValid));
        if (isNew)
        {
            creature.set_guild_flag(checkedWireEnum<pb::GuildFlag>(readU8(), pb::GuildFlag_IsValid));
        }
        creature.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
        creature.set_npc_speech_category(
            checkedWireEnum<pb::NpcSpeechCategory>(readU8(), pb::NpcSpeechCategory_IsValid));
        creature.set_mark_color(readU8());
        creature.set_inspection_state(readU8());
        creature.set_pvp_helpers(readU16());
    }
    creature.set_unpassable(readBool());
}

void TProtobufServerMessageTranslator::readMapField(pb::MapField& field)
{
    std::uint16_t value = readU16();
    bool isFirstValue = true;
    while (value < MapFieldTerminator)
    {
        if (isFirstValue)
        {
            if (value != 0)
            {
                field.set_environmental_effect_id(value);
            }
            isFirstValue = false;
        }
        else
        {
            if (value == 0)
            {
                throw std::runtime_error(
                    "field has no environmental effect id and also more than one zero id appearance");
            }
            readAppearanceInstance(*field.add_appearance_instances(), value);
        }
        value = readU16();
    }
    if (const std::uint8_t skipCount = static_cast<std::uint8_t>(value & 0xFF))
    {
        field.set_skip_count(skipCount);
    }
}

void TProtobufServerMessageTranslator::readSkillInfo(pb::SkillInfo& skill)
{
    skill.set_level(readU16());
    skill.set_base_level(readU16());
    skill.set_percent(readU8());
}

void TProtobufServerMessageTranslator::readSkillInfoShort(pb::SkillInfo& skill)
{
    skill.set_level(readU16());
    skill.set_base_level(readU16());
    skill.set_percent(0);
}

void TProtobufServerMessageTranslator::readAppearanceInstances(
    google::protobuf::RepeatedPtrField<pb::AppearanceInstance>& instances, std::uint32_t count)
{
    // An appearance instance is at least its id and one byte.
    ensureCountFits(count, 3);
    instances.Reserve(static_cast<int>(count));
    for (std::uint32_t index = 0; index < count; ++index)
    {
        readAppearanceInstance(*instances.Add());
    }
}

void TProtobufServerMessageTranslator::readKeyValuePairs(
    google::protobuf::RepeatedPtrField<pb::KeyValuePair>& pairs)
{
    readCountedList<std::uint8_t>(pairs, 4,
                                  [this](pb::KeyValuePair& pair)
                                  {
                                      readString(pair.mutable_key());
                                      readString(pair.mutable_value());
                                  });
}

} // namespace quelm::protocol
