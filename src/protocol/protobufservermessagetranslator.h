/*
 * Declares the reader that turns game-server payload bytes into protobuf messages. It has one
 * public read method per message class and shared readers for the pieces those messages nest, such
 * as map fields, appearance instances, creatures, outfits and offers. Every field read ends in the
 * private primitives, which take bytes from m_Memory while it is engaged and otherwise from the
 * device reader. Lists go through readCountedList, which reads a count, has ensureCountFits reject
 * it against the bytes left, and only then reserves and reads the elements. Map reads share
 * m_CurrentPosition, and object reads look up the m_SpecialAppearanceFlags byte table.
 */
#pragma once

#include "protocol/mapareavolume.h"
#include "protocol/servermessages.h"
#include "protocol/serverstring.h"
#include "quelmshared/memoryreader.h"
#include "shared/coordinate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace quelm::appearances
{
// Forward-declared because the header only names it by const reference in the constructor.
class TSpecialAppearancesForProtocolParsing;
}

namespace quelm::shared
{
// Forward-declared because the header only holds it through a shared_ptr, which may point to an
// incomplete type.
class TIODeviceReader;
}

namespace quelm::protocol
{

// Forward-declared for the same reason: it is only passed and held as a shared_ptr.
class TProtocolReader;

// Turns the plain payload bytes of the game server into typed messages: one opcode byte, then
// the fields of that opcode's message, read into a GameserverMessage envelope whose extension is
// the message class of the opcode.
//
// The translator keeps the player's map position, which the map messages both move and rely on
// to know which fields they cover; map messages must therefore be read in the order sent.
//
// Every read is checked: a message cut short, a count larger than the bytes left, an enumeration
// value outside its set or a map walk past its volume throws std::runtime_error, leaving the
// bytes read so far consumed. Nothing is caught here.
class TProtobufServerMessageTranslator
{
public:
    // The translator shares ownership of the protocol reader with the caller. No member keeps a
    // reference to SpecialAppearances; what the reads need of it is held in
    // m_SpecialAppearanceFlags.
    TProtobufServerMessageTranslator(
        const appearances::TSpecialAppearancesForProtocolParsing& SpecialAppearances,
        std::shared_ptr<TProtocolReader> pProtocolReader);
    // Virtual because every read method is virtual and may be overridden, so deleting through a
    // base pointer runs the derived destructor.
    virtual ~TProtobufServerMessageTranslator();

    // Copying is refused because the object carries stream state in m_Memory and
    // m_CurrentPosition. A copy would read the same shared device with its own position, and the
    // two would drift apart.
    TProtobufServerMessageTranslator(const TProtobufServerMessageTranslator&) = delete;
    TProtobufServerMessageTranslator& operator=(const TProtobufServerMessageTranslator&) = delete;

    // The byte itself when it is a value of EGameserverMessageType, else 0.
    static std::uint8_t classifyGameserverOpcode(std::uint8_t Opcode);
    // True for the opcodes that have a message class (all enumeration values but 0, 1, 2, 135).
    static bool hasMessageClass(std::uint8_t Opcode);

    // Whether the payload stream holds at least one unread byte.
    bool hasUnreadBytes() const;

    virtual void readFullMapMessage(protobuf::protocol::GameserverMessageFullMap& Message);
    virtual void readLeftColumnMessage(protobuf::protocol::GameserverMessageLeftColumn& Message);
    virtual void readRightColumnMessage(protobuf::protocol::GameserverMessageRightColumn& Message);
    virtual void readTopRowMessage(protobuf::protocol::GameserverMessageTopRow& Message);
    virtual void readBottomRowMessage(protobuf::protocol::GameserverMessageBottomRow& Message);
    virtual void readFieldDataMessage(protobuf::protocol::GameserverMessageFieldData& Message);
    virtual void readMapField(protobuf::protocol::MapField& Field);
    virtual void readMapArea(protobuf::protocol::MapArea& Area, const TMapAreaVolume& Volume);
    // An id of 0 means that the id is read first.
    virtual void readAppearanceInstance(protobuf::protocol::AppearanceInstance& Instance,
                                        std::uint16_t Id = 0);
    virtual void readObjectIdentifier(protobuf::protocol::ObjectIdentifier& Object);
    // The object form after an id that is already in field 1.
    virtual void readObject(protobuf::protocol::AppearanceInstance& Instance);
    // form is 97 (new creature), 98 (known creature) or 99 (known creature that only turns).
    virtual void readCreatureData(protobuf::protocol::CreatureData& Creature, std::uint16_t Form);
    virtual void readOutfit(protobuf::protocol::Outfit& Outfit);
    // Returns m_CurrentPosition by value. It is the position the map messages move and read, so it
    // is only meaningful after the map messages before it were read in order.
    virtual ::shared::TCoordinate currentPosition() const;
    // Reads exactly one message: its opcode byte and its fields.
    virtual std::shared_ptr<protobuf::protocol::GameserverMessage> translateNextMessage();
    virtual void readAmbientLightMessage(protobuf::protocol::GameserverMessageAmbientLight& Message);
    virtual void readGraphicalEffectMessage(protobuf::protocol::GameserverMessageGraphicalEffect& Message);
    virtual void readMissileEffectMessage(protobuf::protocol::GameserverMessageMissileEffect& Message);
    virtual void readTopFloorMessage(protobuf::protocol::GameserverMessageTopFloor& Message);
    virtual void readBottomFloorMessage(protobuf::protocol::GameserverMessageBottomFloor& Message);
    virtual void readCreateOnMapMessage(protobuf::protocol::GameserverMessageCreateOnMap& Message);
    virtual void readChangeOnMapMessage(protobuf::protocol::GameserverMessageChangeOnMap& Message);
    virtual void readDeleteOnMapMessage(protobuf::protocol::GameserverMessageDeleteOnMap& Message);
    virtual void readTalkMessage(protobuf::protocol::GameserverMessageTalk& Message);
    virtual void readMoveCreatureMessage(protobuf::protocol::GameserverMessageMoveCreature& Message);
    virtual void readMessageMessage(protobuf::protocol::GameserverMessageMessage& Message);
    virtual void readLoginSuccessMessage(protobuf::protocol::GameserverMessageLoginSuccess& Message);
    virtual void readCreatureHealthMessage(protobuf::protocol::GameserverMessageCreatureHealth& Message);
    virtual void readCreatureOutfitMessage(protobuf::protocol::GameserverMessageCreatureOutfit& Message);
    virtual void readCreatureSpeedMessage(protobuf::protocol::GameserverMessageCreatureSpeed& Message);
    virtual void readCreatureSkullMessage(protobuf::protocol::GameserverMessageCreatureSkull& Message);
    virtual void readCreaturePartyMessage(protobuf::protocol::GameserverMessageCreatureParty& Message);
    virtual void readCreatureUnpassMessage(protobuf::protocol::GameserverMessageCreatureUnpass& Message);
    virtual void readCreatureMarksMessage(protobuf::protocol::GameserverMessageCreatureMarks& Message);
    virtual void
    readPlayerDataCurrentMessage(protobuf::protocol::GameserverMessagePlayerDataCurrent& Message);
    virtual void readCreatureDataMessage(protobuf::protocol::GameserverMessageCreatureData& Message);
    virtual void readLoginChallengeMessage(protobuf::protocol::GameserverMessageLoginChallenge& Message);
    virtual void readLoginErrorMessage(protobuf::protocol::GameserverMessageLoginError& Message);
    virtual void readSetInventoryMessage(protobuf::protocol::GameserverMessageSetInventory& Message);
    virtual void readInspectionListMessage(protobuf::protocol::GameserverMessageInspectionList& Message);
    virtual void readInspectionStateMessage(protobuf::protocol::GameserverMessageInspectionState& Message);
    virtual void readPlayerDataBasicMessage(protobuf::protocol::GameserverMessagePlayerDataBasic& Message);
    virtual void readCreatureLightMessage(protobuf::protocol::GameserverMessageCreatureLight& Message);
    virtual void readBlessingsMessage(protobuf::protocol::GameserverMessageBlessings& Message);
    virtual void readPremiumTriggerMessage(protobuf::protocol::GameserverMessagePremiumTrigger& Message);
    virtual void readSetStoreDeeplinkMessage(protobuf::protocol::GameserverMessageSetStoreDeeplink& Message);
    virtual void readPlayerStateMessage(protobuf::protocol::GameserverMessagePlayerState& Message);
    virtual void readOpenOwnChannelMessage(protobuf::protocol::GameserverMessageOpenOwnChannel& Message);
    virtual void readChatChannelParticipants(protobuf::protocol::ChatChannelParticipants& Participants);
    virtual void
    readUnjustifiedPointsMessage(protobuf::protocol::GameserverMessageUnjustifiedPoints& Message);
    virtual void readUnjustifiedPointsInfo(protobuf::protocol::UnjustifiedPointsInfo& Info);
    virtual void readPlayerSkillsMessage(protobuf::protocol::GameserverMessagePlayerSkills& Message);
    virtual void readSkillInfo(protobuf::protocol::SkillInfo& Skill);
    virtual void readSkillInfoShort(protobuf::protocol::SkillInfo& Skill);
    virtual void readPvpSituationsMessage(protobuf::protocol::GameserverMessagePvpSituations& Message);
    virtual void readOpenChannelMessage(protobuf::protocol::GameserverMessageOpenChannel& Message);
    virtual void readSnapBackMessage(protobuf::protocol::GameserverMessageSnapBack& Message);
    virtual void readLoginAdviceMessage(protobuf::protocol::GameserverMessageLoginAdvice& Message);
    virtual void readLoginWaitMessage(protobuf::protocol::GameserverMessageLoginWait& Message);
    virtual void
    readStoreButtonIndicatorsMessage(protobuf::protocol::GameserverMessageStoreButtonIndicators& Message);
    virtual void readDeadMessage(protobuf::protocol::GameserverMessageDead& Message);
    virtual void readContainerMessage(protobuf::protocol::GameserverMessageContainer& Message);
    virtual void readCloseContainerMessage(protobuf::protocol::GameserverMessageCloseContainer& Message);
    virtual void
    readCreateInContainerMessage(protobuf::protocol::GameserverMessageCreateInContainer& Message);
    virtual void
    readChangeInContainerMessage(protobuf::protocol::GameserverMessageChangeInContainer& Message);
    virtual void
    readDeleteInContainerMessage(protobuf::protocol::GameserverMessageDeleteInContainer& Message);
    virtual void readDeleteInventoryMessage(protobuf::protocol::GameserverMessageDeleteInventory& Message);
    virtual void readNPCOfferMessage(protobuf::protocol::GameserverMessageNPCOffer& Message);
    virtual void readPlayerGoodsMessage(protobuf::protocol::GameserverMessagePlayerGoods& Message);
    virtual void readCloseNPCTradeMessage(protobuf::protocol::GameserverMessageCloseNPCTrade& Message);
    virtual void readOwnOfferMessage(protobuf::protocol::GameserverMessageOwnOffer& Message);
    virtual void readCounterOfferMessage(protobuf::protocol::GameserverMessageCounterOffer& Message);
    virtual void readCloseTradeMessage(protobuf::protocol::GameserverMessageCloseTrade& Message);
    virtual void
    readCreaturePvPHelpersMessage(protobuf::protocol::GameserverMessageCreaturePvPHelpers& Message);
    virtual void readCreatureTypeMessage(protobuf::protocol::GameserverMessageCreatureType& Message);
    virtual void readEditTextMessage(protobuf::protocol::GameserverMessageEditText& Message);
    virtual void readEditListMessage(protobuf::protocol::GameserverMessageEditList& Message);
    virtual void readSwitchPresetMessage(protobuf::protocol::GameserverMessageSwitchPreset& Message);
    virtual void readClearTargetMessage(protobuf::protocol::GameserverMessageClearTarget& Message);
    virtual void readSpellDelayMessage(protobuf::protocol::GameserverMessageSpellDelay& Message);
    virtual void readSpellGroupDelayMessage(protobuf::protocol::GameserverMessageSpellGroupDelay& Message);
    virtual void readMultiUseDelayMessage(protobuf::protocol::GameserverMessageMultiUseDelay& Message);
    virtual void readSetTacticsMessage(protobuf::protocol::GameserverMessageSetTactics& Message);
    virtual void readChannelsMessage(protobuf::protocol::GameserverMessageChannels& Message);
    virtual void readPrivateChannelMessage(protobuf::protocol::GameserverMessagePrivateChannel& Message);
    virtual void readEditGuildMessageMessage(protobuf::protocol::GameserverMessageEditGuildMessage& Message);
    virtual void readCloseChannelMessage(protobuf::protocol::GameserverMessageCloseChannel& Message);
    virtual void readWaitMessage(protobuf::protocol::GameserverMessageWait& Message);
    virtual void readOutfitMessage(protobuf::protocol::GameserverMessageOutfit& Message);
    virtual void readBuddyDataMessage(protobuf::protocol::GameserverMessageBuddyData& Message);
    virtual void
    readBuddyStatusChangeMessage(protobuf::protocol::GameserverMessageBuddyStatusChange& Message);
    virtual void readBuddyGroupDataMessage(protobuf::protocol::GameserverMessageBuddyGroupData& Message);
    virtual void readTutorialHintMessage(protobuf::protocol::GameserverMessageTutorialHint& Message);
    virtual void readAutomapFlagMessage(protobuf::protocol::GameserverMessageAutomapFlag& Message);
    virtual void readQuestLogMessage(protobuf::protocol::GameserverMessageQuestLog& Message);
    virtual void readQuestLineMessage(protobuf::protocol::GameserverMessageQuestLine& Message);
    virtual void readChannelEventMessage(protobuf::protocol::GameserverMessageChannelEvent& Message);
    virtual void readObjectInfoMessage(protobuf::protocol::GameserverMessageObjectInfo& Message);
    virtual void readPlayerInventoryMessage(protobuf::protocol::GameserverMessagePlayerInventory& Message);
    virtual void readMarketEnterMessage(protobuf::protocol::GameserverMessageMarketEnter& Message);
    virtual void readMarketLeaveMessage(protobuf::protocol::GameserverMessageMarketLeave& Message);
    virtual void readMarketDetailMessage(protobuf::protocol::GameserverMessageMarketDetail& Message);
    virtual void readMarketBrowseMessage(protobuf::protocol::GameserverMessageMarketBrowse& Message);
    virtual void readShowModalDialogMessage(protobuf::protocol::GameserverMessageShowModalDialog& Message);
    virtual void readIngameShopMessage(protobuf::protocol::GameserverMessageIngameShop& Message);
    virtual void readIngameShopOffersMessage(protobuf::protocol::GameserverMessageIngameShopOffers& Message);
    virtual void
    readRequestPurchaseDataMessage(protobuf::protocol::GameserverMessageRequestPurchaseData& Message);
    virtual void readCreditBalanceMessage(protobuf::protocol::GameserverMessageCreditBalance& Message);
    virtual void
    readUpdatingShopBalanceMessage(protobuf::protocol::GameserverMessageUpdatingShopBalance& Message);
    virtual void
    readTransactionHistoryMessage(protobuf::protocol::GameserverMessageTransactionHistory& Message);
    virtual void
    readIngameShopSuccessMessage(protobuf::protocol::GameserverMessageIngameShopSuccess& Message);
    virtual void readIngameShopErrorMessage(protobuf::protocol::GameserverMessageIngameShopError& Message);
    virtual void
    readMarketTransactionStatistics(protobuf::protocol::MarketTransactionStatisticsForOneDay& Statistics);
    virtual void readPreyFreeListRerollAvailabilityMessage(
        protobuf::protocol::GameserverMessagePreyFreeListRerollAvailability& Message);
    virtual void readPreyTimeLeftMessage(protobuf::protocol::GameserverMessagePreyTimeLeft& Message);
    virtual void readPreyDataMessage(protobuf::protocol::GameserverMessagePreyData& Message);
    virtual void readPreyMonster(protobuf::protocol::PreyMonster& Monster);
    virtual void
    readPreyListRerollPriceMessage(protobuf::protocol::GameserverMessagePreyListRerollPrice& Message);
    virtual void
    readImbuingDialogRefreshMessage(protobuf::protocol::GameserverMessageImbuingDialogRefresh& Message);
    virtual void readImbuementData(protobuf::protocol::ImbuementData& Imbuement);
    virtual void
    readShowMessageDialogMessage(protobuf::protocol::GameserverMessageShowMessageDialog& Message);
    virtual void
    readCloseImbuingDialogMessage(protobuf::protocol::GameserverMessageCloseImbuingDialog& Message);
    virtual void readResourceBalanceMessage(protobuf::protocol::GameserverMessageResourceBalance& Message);

private:
    // Bit values rather than a plain enumeration, so one byte of m_SpecialAppearanceFlags can hold
    // several sets at once. For example, a type that is cumulative and animated stores 1 | 4 = 5,
    // and a test for Liquid masks with 2 and gets 0.
    enum SpecialAppearanceFlag : std::uint8_t
    {
        Cumulative = 1,
        Liquid = 2,
        Animated = 4,
    };

    // Inline for the stream in memory, the common case on the hot path of the map messages.
    std::uint8_t readU8() { return m_Memory ? m_Memory->readU8() : readU8FromDevice(); }
    // Takes the same route as readU8: the memory reader when engaged, otherwise the out-of-line
    // device read.
    std::uint16_t readU16() { return m_Memory ? m_Memory->readU16() : readU16FromDevice(); }
    std::uint32_t readU32() { return m_Memory ? m_Memory->readU32() : readU32FromDevice(); }
    // Out of line. These are used only while m_Memory is empty and read straight from the device
    // reader.
    std::uint8_t readU8FromDevice();
    std::uint16_t readU16FromDevice();
    std::uint32_t readU32FromDevice();
    std::uint64_t readU64();
    bool readBool();
    double readDouble();
    // A u16-length Latin-1 string, stored in the target as keepServerString keeps a string of its kind.
    void readString(EServerString Kind, std::string* pTarget);
    void readCoordinate(protobuf::protocol::Coordinate* pTarget, std::uint32_t PresetX = 0xFFFF);
    // Refuses a count whose elements cannot fit into the bytes left, before anything is
    // allocated for them.
    void ensureCountFits(std::uint64_t Count, std::uint64_t MinimumBytesPerElement) const;
    // A TCount-wide count, checked with ensureCountFits, then that many elements read into the
    // repeated field by `readElement(element&)`.
    template <typename TCount, typename TField, typename TReadElement>
    void readCountedList(TField& Field, std::uint64_t MinimumBytesPerElement, TReadElement ReadElement);
    // Private helpers for nested structures that only some message readers share. Unlike the
    // public readers, they cannot be overridden.
    void readCreatureIdInto(protobuf::protocol::CreatureData& Creature);
    void readNPCOffer(protobuf::protocol::NPCOffer& Offer);
    void readMarketOffer(protobuf::protocol::MarketOffer& Offer, std::uint32_t BrowseTarget);
    void readStoreOffer(protobuf::protocol::StoreOffer& Offer);
    void readStoreProduct(protobuf::protocol::StoreProduct& Product);
    void readShopCreditBalance(protobuf::protocol::ShopCreditBalance& Balance);
    // A u8 count of strings naming the images of a shop category, offer or product.
    void readImageIdentifiers(google::protobuf::RepeatedPtrField<std::string>& Identifiers);
    void readKeyValuePairs(google::protobuf::RepeatedPtrField<protobuf::protocol::KeyValuePair>& Pairs);
    // The count is passed in, already read by the caller, instead of being read and checked as
    // readCountedList does.
    void readAppearanceInstances(
        google::protobuf::RepeatedPtrField<protobuf::protocol::AppearanceInstance>& Instances,
        std::uint32_t Count);

    // Shared with the caller, so the protocol reader stays alive at least as long as the
    // translator.
    std::shared_ptr<TProtocolReader> m_pProtocolReader;
    // The device the non-memory reads go through. It is also the stream that is moved on by the
    // bytes taken from m_Memory once a message ends.
    std::shared_ptr<shared::TIODeviceReader> m_pReader;
    // While translateNextMessage reads a message from a stream in memory: the reads go here instead
    // of through the device, which is moved on by the bytes read when the message ends or fails.
    std::optional<shared::TMemoryReader> m_Memory;
    ::shared::TCoordinate m_CurrentPosition;
    // The special appearance sets as one flag byte per type id: a lookup per object on the hot path.
    std::vector<std::uint8_t> m_SpecialAppearanceFlags;
};

template <typename TCount, typename TField, typename TReadElement>
void TProtobufServerMessageTranslator::readCountedList(TField& Field, std::uint64_t MinimumBytesPerElement,
                                                       TReadElement ReadElement)
{
    // Keeps TCount to the widths the branches below can read. A signed or 64-bit count type would
    // fail to compile here instead of silently going through the readU32 branch.
    static_assert(std::is_unsigned<TCount>::value && sizeof(TCount) <= 4, "counts are u8, u16 or u32");
    TCount count = 0;
    // The width is chosen at compile time, so each instantiation reads the count once with exactly
    // its width. For example, TCount = std::uint16_t reads two bytes through readU16.
    if constexpr (sizeof(TCount) == 1)
    {
        count = readU8();
    }
    else if constexpr (sizeof(TCount) == 2)
    {
        count = readU16();
    }
    else
    {
        count = readU32();
    }
    // The check runs before Reserve. A u32 count of 4,000,000,000 with 4 bytes per element claims
    // 16,000,000,000 bytes, so it throws here rather than making Reserve try to allocate for it.
    ensureCountFits(count, MinimumBytesPerElement);
    // A single reservation means the Add calls below do not regrow the field as it fills.
    Field.Reserve(static_cast<int>(count));
    // The index has the count's own type and stops at index == count. With a u8 count of 255, the
    // index runs 0 to 254, and 255 still fits, so the loop cannot wrap.
    for (TCount index = 0; index < count; ++index)
    {
        // Add appends a default element and ReadElement fills it in place. If ReadElement throws,
        // the partly filled element stays at the end of the field.
        ReadElement(*Field.Add());
    }
}

} // namespace quelm::protocol
