/*
 * Reads server messages from the incoming payload into protobuf envelopes, each built in an arena
 * of its own. translateNextMessage reads the opcode, classifies it and dispatches to a read
 * routine for that type. Those routines share readers for coordinates, objects, outfits, creatures
 * and map fields. While a message is read, the primitives here use the device's in-memory reader
 * if one is set, and the device is moved on by the bytes used when the call ends, even when it
 * ends by an exception. The special appearance flags are built once in the constructor and decide
 * which extra bytes an object carries.
 */
#include "protocol/protobufservermessagetranslator.h"

#include "appearances/specialappearancesforprotocolparsing.h"
#include "protocol/checkedwireenum.h"
#include "protocol/creatureforms.h"
#include "protocol/protocolreader.h"
#include "quelmshared/iodevicereader.h"
#include "shared/malformedinputexception.h"

#include <google/protobuf/arena.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// A u16 of 0xFF00 or above ends a map field, and its low byte is the number of fields to skip.
constexpr std::uint16_t MapFieldTerminator = 0xFF00;
// There is one flag byte for every possible u16 type id, so any id read from the wire indexes
// m_SpecialAppearanceFlags without a range check.
constexpr std::size_t TypeIdCount = 0x10000;

// The blocks of the messages' arenas, kept for the next messages: a full map fills some hundred
// kilobytes of blocks, and handing them back to the system after every map costs more than
// decoding it. Blocks come in the arena's doubling sizes; others go straight to the heap. The
// last owner of a message may let go on any thread.
class TArenaBlockPool
{
public:
    static constexpr std::size_t SmallestBlock = 512;
    static constexpr std::size_t LargestBlock = 64 * 1024;

    static void* allocate(std::size_t Size)
    {
        // The size classes run from 512 bytes as class 0 up to 65536 as class 7. Any other size
        // gives -1, and its block never enters or leaves the pool.
        const int Class = sizeClass(Size);
        if (Class >= 0)
        {
            TArenaBlockPool& Pool = pool();
            const std::lock_guard<std::mutex> Lock(Pool.m_Mutex);
            auto& Blocks = Pool.m_FreeBlocks[std::size_t(Class)];
            if (!Blocks.empty())
            {
                void* pBlock = Blocks.back();
                Blocks.pop_back();
                // m_KeptBytes counts only the free blocks held in the pool, so it falls when a
                // block is handed out.
                Pool.m_KeptBytes -= Size;
                return pBlock;
            }
        }
        // When the class is empty or the size is not pooled, the block comes from the global heap,
        // and deallocate gives it back with operator delete.
        return ::operator new(Size);
    }

    static void deallocate(void* pBlock, std::size_t Size)
    {
        const int Class = sizeClass(Size);
        if (Class >= 0)
        {
            TArenaBlockPool& Pool = pool();
            const std::lock_guard<std::mutex> Lock(Pool.m_Mutex);
            // A block is kept only while the pool stays within KeptBytesLimit. For example, with 4
            // MiB less 32 KiB already kept, a returned 64 KiB block is freed instead of kept.
            if (Pool.m_KeptBytes + Size <= KeptBytesLimit)
            {
                Pool.m_FreeBlocks[std::size_t(Class)].push_back(pBlock);
                Pool.m_KeptBytes += Size;
                return;
            }
        }
        ::operator delete(pBlock);
    }

private:
    static constexpr int SizeClassCount = 8;
    // 512 << 7 = 65536, so eight classes cover each doubling from the smallest block to the
    // largest exactly once.
    static_assert((SmallestBlock << (SizeClassCount - 1)) == LargestBlock, "one class per doubling");
    // Enough for a few full maps alive at once; beyond it, blocks are freed.
    static constexpr std::size_t KeptBytesLimit = 4 * 1024 * 1024;

    static TArenaBlockPool& pool()
    {
        // Never destroyed: messages may be released during static destruction.
        static TArenaBlockPool* pPool = new TArenaBlockPool();
        return *pPool;
    }

    // The search is linear over the eight classes and matches exact sizes only, so a block of 600
    // bytes is not pooled.
    static int sizeClass(std::size_t Size)
    {
        for (int Class = 0; Class < SizeClassCount; ++Class)
        {
            if (Size == SmallestBlock << Class)
            {
                return Class;
            }
        }
        return -1;
    }

    std::mutex m_Mutex;
    std::array<std::vector<void*>, SizeClassCount> m_FreeBlocks;
    std::size_t m_KeptBytes = 0;
};

// A message's arena whose first block shares one allocation with the arena itself: most messages
// fit in it, and only the larger ones (the map messages) take further blocks from the pool.
class TServerMessageArena
{
public:
    // m_InitialBlock is declared before m_Arena, so its storage already exists when options()
    // hands its address to the arena.
    TServerMessageArena() : m_Arena(options(m_InitialBlock)) {}

    TServerMessageArena(const TServerMessageArena&) = delete;
    TServerMessageArena& operator=(const TServerMessageArena&) = delete;

    pb::GameserverMessage* createEnvelope()
    {
        // A message made in the arena is not deleted on its own; it is freed only when the arena
        // is destroyed.
        return google::protobuf::Arena::CreateMessage<pb::GameserverMessage>(&m_Arena);
    }

private:
    static google::protobuf::ArenaOptions options(char* pInitialBlock)
    {
        google::protobuf::ArenaOptions arenaOptions;
        // The arena fills this embedded buffer first and does not free it. Only the blocks after
        // it go back through block_dealloc.
        arenaOptions.initial_block = pInitialBlock;
        arenaOptions.initial_block_size = TArenaBlockPool::SmallestBlock;
        // The next blocks double from the first one, so they come in the pool's sizes.
        arenaOptions.max_block_size = TArenaBlockPool::LargestBlock;
        arenaOptions.block_alloc = &TArenaBlockPool::allocate;
        arenaOptions.block_dealloc = &TArenaBlockPool::deallocate;
        return arenaOptions;
    }

    // Declared before the arena, so that it outlives the arena's destruction.
    alignas(std::max_align_t) char m_InitialBlock[TArenaBlockPool::SmallestBlock];
    google::protobuf::Arena m_Arena;
};

} // namespace

TProtobufServerMessageTranslator::TProtobufServerMessageTranslator(
    const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearances,
    std::shared_ptr<TProtocolReader> pProtocolReader)
    : m_pProtocolReader(std::move(pProtocolReader)), m_CurrentPosition(10, 8, 7),
      m_SpecialAppearanceFlags(TypeIdCount, 0)
{
    // Without a protocol reader m_pReader stays empty. translateNextMessage then throws, and
    // hasUnreadBytes returns false.
    if (m_pProtocolReader)
    {
        m_pReader = m_pProtocolReader->ioDeviceReader();
    }
    for (const quint16 id : SpecialAppearances.m_Cumulative)
    {
        // Each listed id gets its bit ORed in, so one id can carry several flags, for example both
        // Cumulative and Animated.
        m_SpecialAppearanceFlags[id] |= Cumulative;
    }
    for (const quint16 id : SpecialAppearances.m_Liquid)
    {
        m_SpecialAppearanceFlags[id] |= Liquid;
    }
    for (const quint16 id : SpecialAppearances.m_Animated)
    {
        m_SpecialAppearanceFlags[id] |= Animated;
    }
}

TProtobufServerMessageTranslator::~TProtobufServerMessageTranslator() = default;

std::uint8_t TProtobufServerMessageTranslator::classifyGameserverOpcode(std::uint8_t Opcode)
{
    // Opcodes outside the schema's enumeration collapse to 0. The dispatch has no case for 0, and
    // hasMessageClass treats it as unknown.
    return pb::EGameserverMessageType_IsValid(Opcode) ? Opcode : 0;
}

bool TProtobufServerMessageTranslator::hasMessageClass(std::uint8_t Opcode)
{
    // The reserved opcodes are in the schema's enumeration but carry no message of their own.
    switch (classifyGameserverOpcode(Opcode))
    {
    case pb::GAMESERVER_MESSAGE_TYPE_UNKNOWN:
    case pb::GAMESERVER_MESSAGE_TYPE_RESERVED_1:
    case pb::GAMESERVER_MESSAGE_TYPE_RESERVED_2:
    case pb::GAMESERVER_MESSAGE_TYPE_RESERVED_135:
        return false;
    default:
        return true;
    }
}

bool TProtobufServerMessageTranslator::hasUnreadBytes() const
{
    return m_pReader && m_pReader->bytesAvailable() > 0;
}

// ---------------------------------------------------------------------------------------------
// Primitives

std::uint8_t TProtobufServerMessageTranslator::readU8FromDevice()
{
    return m_pReader->readU8();
}

std::uint16_t TProtobufServerMessageTranslator::readU16FromDevice()
{
    return m_pReader->readU16();
}

std::uint32_t TProtobufServerMessageTranslator::readU32FromDevice()
{
    return m_pReader->readU32();
}

std::uint64_t TProtobufServerMessageTranslator::readU64()
{
    // Each of these primitives prefers the in-memory reader. m_Memory is set only while
    // translateNextMessage runs, so outside it they read the device.
    return m_Memory ? m_Memory->readU64() : m_pReader->readU64();
}

bool TProtobufServerMessageTranslator::readBool()
{
    return m_Memory ? m_Memory->readBool() : m_pReader->readBool();
}

double TProtobufServerMessageTranslator::readDouble()
{
    return m_Memory ? m_Memory->readDouble() : m_pProtocolReader->readDouble();
}

void TProtobufServerMessageTranslator::readString(EServerString Kind, std::string* pTarget)
{
    // The string is a u16 length followed by that many bytes. A zero length clears the target and
    // reads nothing more.
    const std::uint16_t length = readU16();
    if (length == 0)
    {
        pTarget->clear();
        return;
    }
    if (m_Memory)
    {
        keepServerString(Kind, m_Memory->readBytes(length), length, *pTarget);
        return;
    }
    // From the device the bytes arrive as a QByteArray, which stays alive until keepServerString
    // has used them.
    const QByteArray bytes = m_pReader->readBytes(length);
    keepServerString(Kind, bytes.constData(), length, *pTarget);
}

void TProtobufServerMessageTranslator::readCoordinate(pb::Coordinate* pTarget, std::uint32_t PresetX)
{
    // A PresetX other than NoPresetX takes the place of the leading u16 x, which the stream then
    // does not carry.
    const std::uint32_t x = (PresetX == TProtocolReader::NoPresetX) ? readU16() : PresetX;
    const std::uint16_t y = readU16();
    const std::uint8_t z = readU8();
    pTarget->set_x(x);
    pTarget->set_y(y);
    pTarget->set_z(z);
}

void TProtobufServerMessageTranslator::ensureCountFits(std::uint64_t Count,
                                                       std::uint64_t MinimumBytesPerElement) const
{
    // The count is checked against what is left in the memory reader or what the device has
    // available. A negative figure from the device counts as malformed.
    const qint64 available =
        m_Memory ? static_cast<qint64>(m_Memory->bytesLeft()) : m_pReader->bytesAvailable();
    // Counts are at most 32 bits wide and element sizes small, so the product cannot overflow.
    if (available < 0 || Count * MinimumBytesPerElement > static_cast<std::uint64_t>(available))
    {
        // For example, a count of 1000 at 3 bytes each needs 3000 bytes. With 2999 left the list
        // is refused before any element is reserved or read.
        throw ::shared::TMalformedInputException("element count exceeds the bytes available");
    }
}

// ---------------------------------------------------------------------------------------------
// Entry point

#define QUELM_READ_MESSAGE(opcode, name)                                                                     \
    case opcode:                                                                                             \
        read##name##Message(*message->MutableExtension(pb::GameserverMessage##name::extension));             \
        break;
// Used for types whose opcode is the whole message: it only creates the empty extension, so the
// reader moves on by nothing more.
#define QUELM_CREATE_MESSAGE(opcode, name)                                                                   \
    case opcode:                                                                                             \
        message->MutableExtension(pb::GameserverMessage##name::extension);                                   \
        break;

std::shared_ptr<pb::GameserverMessage> TProtobufServerMessageTranslator::translateNextMessage()
{
    // With no device reader there is nothing to read from at all.
    if (!m_pReader)
    {
        throw std::runtime_error("not enough bytes available");
    }
    // A stream in memory is read without a device call per value; the device moves on by the
    // bytes read, also when the message turns out malformed, as if it had been read value by value.
    const qint64 start = m_pReader->position();
    // When the device offers no in-memory reader, m_Memory is empty and every primitive reads the
    // device directly.
    m_Memory = m_pReader->memoryReader();
    struct TMoveDeviceOnExit
    {
        TProtobufServerMessageTranslator& Translator;
        qint64 Start;
        // This runs on normal return and on exception alike. It seeks the device to the start plus
        // the bytes consumed and clears m_Memory. For example, a start of 100 with 37 bytes read
        // leaves the device at 137.
        ~TMoveDeviceOnExit()
        {
            if (Translator.m_Memory)
            {
                Translator.m_pReader->seek(Start + static_cast<qint64>(Translator.m_Memory->bytesRead()));
                Translator.m_Memory.reset();
            }
        }
    } moveDeviceOnExit{*this, start};
    const std::uint8_t opcode = readU8();
    // The envelope and every sub-message of it live in one arena that the envelope's owners share:
    // a full map is thousands of small messages, and this turns their allocations into a few
    // blocks that are freed together with the envelope.
    auto arena = std::make_shared<TServerMessageArena>();
    // This is an aliasing shared_ptr: it points at the envelope but owns the arena. The arena, and
    // with it every sub-message, is freed when the last copy of the message is released.
    std::shared_ptr<pb::GameserverMessage> message(arena, arena->createEnvelope());
    const std::uint8_t type = classifyGameserverOpcode(opcode);
    // The type field holds the classified value, so an unknown opcode shows 0 here, while the raw
    // byte goes into the Unknown extension.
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
    return m_CurrentPosition;
}

void TProtobufServerMessageTranslator::readObjectIdentifier(pb::ObjectIdentifier& Object)
{
    // An object identifier is a u16 id followed by a u8 data byte.
    Object.set_id(readU16());
    Object.set_data(readU8());
}

void TProtobufServerMessageTranslator::readOutfit(pb::Outfit& Outfit)
{
    // A non-zero look type is followed by five bytes for colours and addons. A zero look type is
    // followed instead by a u16 object id.
    const std::uint16_t lookType = readU16();
    if (lookType != 0)
    {
        Outfit.set_outfit_id(lookType);
        // A colour or addon byte of 0 is left unset.
        if (const std::uint8_t head = readU8())
        {
            Outfit.set_head(head);
        }
        if (const std::uint8_t torso = readU8())
        {
            Outfit.set_torso(torso);
        }
        if (const std::uint8_t legs = readU8())
        {
            Outfit.set_legs(legs);
        }
        if (const std::uint8_t detail = readU8())
        {
            Outfit.set_detail(detail);
        }
        if (const std::uint8_t addons = readU8())
        {
            Outfit.set_addons(addons);
        }
        return;
    }
    const std::uint16_t objectId = readU16();
    if (objectId != 0)
    {
        Outfit.set_object_id(objectId);
    }
    else
    {
        // Neither a look type nor an object: the present zero look type says "invisible".
        Outfit.set_outfit_id(0);
    }
}

void TProtobufServerMessageTranslator::readAppearanceInstance(pb::AppearanceInstance& Instance,
                                                              std::uint16_t Id)
{
    // An id of 0 means the id has not been read yet. readMapField passes in the value it has
    // already read.
    if (Id == 0)
    {
        Id = readU16();
    }
    Instance.set_id(Id);
    // The three creature form markers stand in place of an object id. They introduce creature data
    // instead of the object's bytes.
    if (Id == CreatureFormNew || Id == CreatureFormKnown || Id == CreatureFormTurn)
    {
        readCreatureData(*Instance.MutableExtension(pb::CreatureData::extension), Id);
        return;
    }
    readObject(Instance);
}

void TProtobufServerMessageTranslator::readObject(pb::AppearanceInstance& Instance)
{
    // An extra byte of 255 is left unset.
    const std::uint8_t extraByte = readU8();
    if (extraByte != 255)
    {
        Instance.set_extra_byte(extraByte);
    }
    const std::uint8_t flags = m_SpecialAppearanceFlags[static_cast<std::uint16_t>(Instance.id())];
    // Cumulative is checked before liquid, so an id flagged as both reads only the count byte. The
    // animation phase byte is read in addition to either of them.
    if (flags & Cumulative)
    {
        Instance.MutableExtension(pb::CumulativeObject::extension)->set_count(readU8());
    }
    else if (flags & Liquid)
    {
        Instance.MutableExtension(pb::LiquidObject::extension)->set_liquid_type(readU8());
    }
    if (flags & Animated)
    {
        Instance.MutableExtension(pb::AnimatedObject::extension)->set_animation_phase(readU8());
    }
}

void TProtobufServerMessageTranslator::readCreatureData(pb::CreatureData& Creature, std::uint16_t Form)
{
    if (Form != CreatureFormNew && Form != CreatureFormKnown && Form != CreatureFormTurn)
    {
        throw std::invalid_argument("invalid creature data form");
    }
    // The new form carries everything, including a removal id, a name and a guild flag. The known
    // form carries full data without those three. The turn form carries only the id, the direction
    // and the unpassable flag.
    const bool isNew = Form == CreatureFormNew;
    const bool isFull = Form != CreatureFormTurn;
    if (isNew)
    {
        // The id of a creature the client is to forget; 0 when none.
        if (const std::uint32_t removeId = readU32())
        {
            Creature.set_known_id(removeId);
        }
    }
    const std::uint32_t id = readU32();
    Creature.set_id(id);
    if (!isNew)
    {
        // For the known and turn forms the creature's own id also fills known_id. For the new
        // form, known_id holds only a non-zero removal id.
        Creature.set_known_id(id);
    }
    if (isNew)
    {
        // For the new form the type byte comes both here and again after the party flag, and the
        // later byte is the one kept.
        Creature.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
        readString(EServerString::Name, Creature.mutable_name());
    }
    if (isFull)
    {
        Creature.set_health_percent(readU8());
    }
    Creature.set_direction(checkedWireEnum<pb::Direction>(readU8(), pb::Direction_IsValid));
    if (isFull)
    {
        readOutfit(*Creature.mutable_outfit());
        Creature.set_mount_outfit_id(readU16());
        Creature.set_light_intensity(readU8());
        Creature.set_light_color(readU8());
        Creature.set_speed(readU16());
        Creature.set_player_killer_mark(
            checkedWireEnum<pb::PlayerKillerMark>(readU8(), pb::PlayerKillerMark_IsValid));
        Creature.set_party_flag(checkedWireEnum<pb::PartyFlag>(readU8(), pb::PartyFlag_IsValid));
        if (isNew)
        {
            Creature.set_guild_flag(checkedWireEnum<pb::GuildFlag>(readU8(), pb::GuildFlag_IsValid));
        }
        Creature.set_type(checkedWireEnum<pb::CreatureType>(readU8(), pb::CreatureType_IsValid));
        Creature.set_npc_speech_category(
            checkedWireEnum<pb::NpcSpeechCategory>(readU8(), pb::NpcSpeechCategory_IsValid));
        Creature.set_mark_color(readU8());
        Creature.set_inspection_state(readU8());
        Creature.set_pvp_helpers(readU16());
    }
    Creature.set_unpassable(readBool());
}

void TProtobufServerMessageTranslator::readMapField(pb::MapField& Field)
{
    std::uint16_t value = readU16();
    bool isFirstValue = true;
    // A field is a run of u16 values below the terminator: the first is the environmental effect
    // id, with 0 for none, and each later value is an appearance id. For example, 0x0000, then an
    // appearance id with its bytes, then 0xFF02 gives no effect, one instance and a skip count of
    // 2.
    while (value < MapFieldTerminator)
    {
        if (isFirstValue)
        {
            if (value != 0)
            {
                Field.set_environmental_effect_id(value);
            }
            isFirstValue = false;
        }
        else
        {
            // A zero after the first value cannot be an appearance id, so the field is rejected.
            if (value == 0)
            {
                throw ::shared::TMalformedInputException(
                    "field has no environmental effect id and also more than one zero id appearance");
            }
            readAppearanceInstance(*Field.add_appearance_instances(), value);
        }
        value = readU16();
    }
    // The terminator's low byte is the skip count. A bare 0xFF00 leaves it unset.
    if (const std::uint8_t skipCount = static_cast<std::uint8_t>(value & 0xFF))
    {
        Field.set_skip_count(skipCount);
    }
}

void TProtobufServerMessageTranslator::readSkillInfo(pb::SkillInfo& Skill)
{
    Skill.set_level(readU16());
    Skill.set_base_level(readU16());
    Skill.set_percent(readU8());
}

void TProtobufServerMessageTranslator::readSkillInfoShort(pb::SkillInfo& Skill)
{
    Skill.set_level(readU16());
    Skill.set_base_level(readU16());
    // The short form carries no percent byte, so percent is set to 0 explicitly instead of keeping
    // an earlier value.
    Skill.set_percent(0);
}

void TProtobufServerMessageTranslator::readAppearanceInstances(
    google::protobuf::RepeatedPtrField<pb::AppearanceInstance>& Instances, std::uint32_t Count)
{
    // An appearance instance is at least its id and one byte.
    ensureCountFits(Count, 3);
    // The reserve comes only after ensureCountFits, so a count larger than the remaining bytes
    // cannot cause an allocation first.
    Instances.Reserve(static_cast<int>(Count));
    for (std::uint32_t index = 0; index < Count; ++index)
    {
        readAppearanceInstance(*Instances.Add());
    }
}

void TProtobufServerMessageTranslator::readKeyValuePairs(
    google::protobuf::RepeatedPtrField<pb::KeyValuePair>& Pairs)
{
    // Pairs are counted by a u8. Each pair is two length-prefixed strings, so it takes at least 4
    // bytes even when both strings are empty.
    readCountedList<std::uint8_t>(Pairs, 4,
                                  [this](pb::KeyValuePair& Pair)
                                  {
                                      readString(EServerString::Line, Pair.mutable_key());
                                      readString(EServerString::Line, Pair.mutable_value());
                                  });
}

} // namespace quelm::protocol
