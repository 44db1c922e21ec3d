#pragma once

#include "protocol/mapareavolume.h"
#include "protocol/servermessages.h"
#include "shared/coordinate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace quelm::appearances
{
class TSpecialAppearancesForProtocolParsing;
}

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::protocol
{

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
    TProtobufServerMessageTranslator(
        const appearances::TSpecialAppearancesForProtocolParsing& specialAppearances,
        std::shared_ptr<TProtocolReader> protocolReader);
    virtual ~TProtobufServerMessageTranslator();

    TProtobufServerMessageTranslator(const TProtobufServerMessageTranslator&) = delete;
    TProtobufServerMessageTranslator& operator=(const TProtobufServerMessageTranslator&) = delete;

    // The byte itself when it is a value of EGameserverMessageType, else 0.
    static std::uint8_t classifyGameserverOpcode(std::uint8_t opcode);
    // True for the opcodes that have a message class (all enumeration values but 0, 1, 2, 135).
    static bool hasMessageClass(std::uint8_t opcode);

    // Whether the payload stream holds at least one unread byte.
    bool hasUnreadBytes() const;

    virtual void readFullMapMessage(protobuf::protocol::GameserverMessageFullMap& message);
    virtual void readLeftColumnMessage(protobuf::protocol::GameserverMessageLeftColumn& message);
    virtual void readRightColumnMessage(protobuf::protocol::GameserverMessageRightColumn& message);
    virtual void readTopRowMessage(protobuf::protocol::GameserverMessageTopRow& message);
    virtual void readBottomRowMessage(protobuf::protocol::GameserverMessageBottomRow& message);
    virtual void readFieldDataMessage(protobuf::protocol::GameserverMessageFieldData& message);
    virtual void readMapField(protobuf::protocol::MapField& field);
    virtual void readMapArea(protobuf::protocol::MapArea& area, const TMapAreaVolume& volume);
    // An id of 0 means that the id is read first.
    virtual void readAppearanceInstance(protobuf::protocol::AppearanceInstance& instance,
                                        std::uint16_t id = 0);
    virtual void readObjectIdentifier(protobuf::protocol::ObjectIdentifier& object);
    // The object form after an id that is already in field 1.
    virtual void readObject(protobuf::protocol::AppearanceInstance& instance);
    // form is 97 (new creature), 98 (known creature) or 99 (known creature that only turns).
    virtual void readCreatureData(protobuf::protocol::CreatureData& creature, std::uint16_t form);
    virtual void readOutfit(protobuf::protocol::Outfit& outfit);
    virtual ::shared::TCoordinate currentPosition() const;
    // Reads exactly one message: its opcode byte and its fields.
    virtual std::shared_ptr<protobuf::protocol::GameserverMessage> translateNextMessage();
    virtual void readAmbientLightMessage(protobuf::protocol::GameserverMessageAmbientLight& message);
    virtual void readGraphicalEffectMessage(protobuf::protocol::GameserverMessageGraphicalEffect& message);
    virtual void readMissileEffectMessage(protobuf::protocol::GameserverMessageMissileEffect& message);
    virtual void readTopFloorMessage(protobuf::protocol::GameserverMessageTopFloor& message);
    virtual void readBottomFloorMessage(protobuf::protocol::GameserverMessageBottomFloor& message);
    virtual void readCreateOnMapMessage(protobuf::protocol::GameserverMessageCreateOnMap& message);
    virtual void readChangeOnMapMessage(protobuf::protocol::GameserverMessageChangeOnMap& message);
    virtual void readDeleteOnMapMessage(protobuf::protocol::GameserverMessageDeleteOnMap& message);
    virtual void readTalkMessage(protobuf::protocol::GameserverMessageTalk& message);
    virtual void readMoveCreatureMessage(protobuf::protocol::GameserverMessageMoveCreature& message);
    virtual void readMessageMessage(protobuf::protocol::GameserverMessageMessage& message);
    virtual void readLoginSuccessMessage(protobuf::protocol::GameserverMessageLoginSuccess& message);
    virtual void readCreatureHealthMessage(protobuf::protocol::GameserverMessageCreatureHealth& message);
    virtual void readCreatureOutfitMessage(protobuf::protocol::GameserverMessageCreatureOutfit& message);
    virtual void readCreatureSpeedMessage(protobuf::protocol::GameserverMessageCreatureSpeed& message);
    virtual void readCreatureSkullMessage(protobuf::protocol::GameserverMessageCreatureSkull& message);
    virtual void readCreaturePartyMessage(protobuf::protocol::GameserverMessageCreatureParty& message);
    virtual void readCreatureUnpassMessage(protobuf::protocol::GameserverMessageCreatureUnpass& message);
    virtual void readCreatureMarksMessage(protobuf::protocol::GameserverMessageCreatureMarks& message);
    virtual void
    readPlayerDataCurrentMessage(protobuf::protocol::GameserverMessagePlayerDataCurrent& message);
    virtual void readCreatureDataMessage(protobuf::protocol::GameserverMessageCreatureData& message);
    virtual void readLoginChallengeMessage(protobuf::protocol::GameserverMessageLoginChallenge& message);
    virtual void readLoginErrorMessage(protobuf::protocol::GameserverMessageLoginError& message);
    virtual void readSetInventoryMessage(protobuf::protocol::GameserverMessageSetInventory& message);
    virtual void readInspectionListMessage(protobuf::protocol::GameserverMessageInspectionList& message);
    virtual void readInspectionStateMessage(protobuf::protocol::GameserverMessageInspectionState& message);
    virtual void readPlayerDataBasicMessage(protobuf::protocol::GameserverMessagePlayerDataBasic& message);
    virtual void readCreatureLightMessage(protobuf::protocol::GameserverMessageCreatureLight& message);
    virtual void readBlessingsMessage(protobuf::protocol::GameserverMessageBlessings& message);
    virtual void readPremiumTriggerMessage(protobuf::protocol::GameserverMessagePremiumTrigger& message);
    virtual void readSetStoreDeeplinkMessage(protobuf::protocol::GameserverMessageSetStoreDeeplink& message);
    virtual void readPlayerStateMessage(protobuf::protocol::GameserverMessagePlayerState& message);
    virtual void readOpenOwnChannelMessage(protobuf::protocol::GameserverMessageOpenOwnChannel& message);
    virtual void readChatChannelParticipants(protobuf::protocol::ChatChannelParticipants& participants);
    virtual void
    readUnjustifiedPointsMessage(protobuf::protocol::GameserverMessageUnjustifiedPoints& message);
    virtual void readUnjustifiedPointsInfo(protobuf::protocol::UnjustifiedPointsInfo& info);
    virtual void readPlayerSkillsMessage(protobuf::protocol::GameserverMessagePlayerSkills& message);
    virtual void readSkillInfo(protobuf::protocol::SkillInfo& skill);
    virtual void readSkillInfoShort(protobuf::protocol::SkillInfo& skill);
    virtual void readPvpSituationsMessage(protobuf::protocol::GameserverMessagePvpSituations& message);
    virtual void readOpenChannelMessage(protobuf::protocol::GameserverMessageOpenChannel& message);
    virtual void readSnapBackMessage(protobuf::protocol::GameserverMessageSnapBack& message);
    virtual void readLoginAdviceMessage(protobuf::protocol::GameserverMessageLoginAdvice& message);
    virtual void readLoginWaitMessage(protobuf::protocol::GameserverMessageLoginWait& message);
    virtual void
    readStoreButtonIndicatorsMessage(protobuf::protocol::GameserverMessageStoreButtonIndicators& message);
    virtual void readDeadMessage(protobuf::protocol::GameserverMessageDead& message);
    virtual void readContainerMessage(protobuf::protocol::GameserverMessageContainer& message);
    virtual void readCloseContainerMessage(protobuf::protocol::GameserverMessageCloseContainer& message);
    virtual void
    readCreateInContainerMessage(protobuf::protocol::GameserverMessageCreateInContainer& message);
    virtual void
    readChangeInContainerMessage(protobuf::protocol::GameserverMessageChangeInContainer& message);
    virtual void
    readDeleteInContainerMessage(protobuf::protocol::GameserverMessageDeleteInContainer& message);
    virtual void readDeleteInventoryMessage(protobuf::protocol::GameserverMessageDeleteInventory& message);
    virtual void readNPCOfferMessage(protobuf::protocol::GameserverMessageNPCOffer& message);
    virtual void readPlayerGoodsMessage(protobuf::protocol::GameserverMessagePlayerGoods& message);
    virtual void readCloseNPCTradeMessage(protobuf::protocol::GameserverMessageCloseNPCTrade& message);
    virtual void readOwnOfferMessage(protobuf::protocol::GameserverMessageOwnOffer& message);
    virtual void readCounterOfferMessage(protobuf::protocol::GameserverMessageCounterOffer& message);
    virtual void readCloseTradeMessage(protobuf::protocol::GameserverMessageCloseTrade& message);
    virtual void
    readCreaturePvPHelpersMessage(protobuf::protocol::GameserverMessageCreaturePvPHelpers& message);
    virtual void readCreatureTypeMessage(protobuf::protocol::GameserverMessageCreatureType& message);
    virtual void readEditTextMessage(protobuf::protocol::GameserverMessageEditText& message);
    virtual void readEditListMessage(protobuf::protocol::GameserverMessageEditList& message);
    virtual void readSwitchPresetMessage(protobuf::protocol::GameserverMessageSwitchPreset& message);
    virtual void readClearTargetMessage(protobuf::protocol::GameserverMessageClearTarget& message);
    virtual void readSpellDelayMessage(protobuf::protocol::GameserverMessageSpellDelay& message);
    virtual void readSpellGroupDelayMessage(protobuf::protocol::GameserverMessageSpellGroupDelay& message);
    virtual void readMultiUseDelayMessage(protobuf::protocol::GameserverMessageMultiUseDelay& message);
    virtual void readSetTacticsMessage(protobuf::protocol::GameserverMessageSetTactics& message);
    virtual void readChannelsMessage(protobuf::protocol::GameserverMessageChannels& message);
    virtual void readPrivateChannelMessage(protobuf::protocol::GameserverMessagePrivateChannel& message);
    virtual void readEditGuildMessageMessage(protobuf::protocol::GameserverMessageEditGuildMessage& message);
    virtual void readCloseChannelMessage(protobuf::protocol::GameserverMessageCloseChannel& message);
    virtual void readWaitMessage(protobuf::protocol::GameserverMessageWait& message);
    virtual void readOutfitMessage(protobuf::protocol::GameserverMessageOutfit& message);
    virtual void readBuddyDataMessage(protobuf::protocol::GameserverMessageBuddyData& message);
    virtual void
    readBuddyStatusChangeMessage(protobuf::protocol::GameserverMessageBuddyStatusChange& message);
    virtual void readBuddyGroupDataMessage(protobuf::protocol::GameserverMessageBuddyGroupData& message);
    virtual void readTutorialHintMessage(protobuf::protocol::GameserverMessageTutorialHint& message);
    virtual void readAutomapFlagMessage(protobuf::protocol::GameserverMessageAutomapFlag& message);
    virtual void readQuestLogMessage(protobuf::protocol::GameserverMessageQuestLog& message);
    virtual void readQuestLineMessage(protobuf::protocol::GameserverMessageQuestLine& message);
    virtual void readChannelEventMessage(protobuf::protocol::GameserverMessageChannelEvent& message);
    virtual void readObjectInfoMessage(protobuf::protocol::GameserverMessageObjectInfo& message);
    virtual void readPlayerInventoryMessage(protobuf::protocol::GameserverMessagePlayerInventory& message);
    virtual void readMarketEnterMessage(protobuf::protocol::GameserverMessageMarketEnter& message);
    virtual void readMarketLeaveMessage(protobuf::protocol::GameserverMessageMarketLeave& message);
    virtual void readMarketDetailMessage(protobuf::protocol::GameserverMessageMarketDetail& message);
    virtual void readMarketBrowseMessage(protobuf::protocol::GameserverMessageMarketBrowse& message);
    virtual void readShowModalDialogMessage(protobuf::protocol::GameserverMessageShowModalDialog& message);
    virtual void readIngameShopMessage(protobuf::protocol::GameserverMessageIngameShop& message);
    virtual void readIngameShopOffersMessage(protobuf::protocol::GameserverMessageIngameShopOffers& message);
    virtual void
    readRequestPurchaseDataMessage(protobuf::protocol::GameserverMessageRequestPurchaseData& message);
    virtual void readCreditBalanceMessage(protobuf::protocol::GameserverMessageCreditBalance& message);
    virtual void
    readUpdatingShopBalanceMessage(protobuf::protocol::GameserverMessageUpdatingShopBalance& message);
    virtual void
    readTransactionHistoryMessage(protobuf::protocol::GameserverMessageTransactionHistory& message);
    virtual void
    readIngameShopSuccessMessage(protobuf::protocol::GameserverMessageIngameShopSuccess& message);
    virtual void readIngameShopErrorMessage(protobuf::protocol::GameserverMessageIngameShopError& message);
    virtual void
    readMarketTransactionStatistics(protobuf::protocol::MarketTransactionStatisticsForOneDay& statistics);
    virtual void readPreyFreeListRerollAvailabilityMessage(
        protobuf::protocol::GameserverMessagePreyFreeListRerollAvailability& message);
    virtual void readPreyTimeLeftMessage(protobuf::protocol::GameserverMessagePreyTimeLeft& message);
    virtual void readPreyDataMessage(protobuf::protocol::GameserverMessagePreyData& message);
    virtual void readPreyMonster(protobuf::protocol::PreyMonster& monster);
    virtual void
    readPreyListRerollPriceMessage(protobuf::protocol::GameserverMessagePreyListRerollPrice& message);
    virtual void
    readImbuingDialogRefreshMessage(protobuf::protocol::GameserverMessageImbuingDialogRefresh& message);
    virtual void readImbuementData(protobuf::protocol::ImbuementData& imbuement);
    virtual void
    readShowMessageDialogMessage(protobuf::protocol::GameserverMessageShowMessageDialog& message);
    virtual void
    readCloseImbuingDialogMessage(protobuf::protocol::GameserverMessageCloseImbuingDialog& message);
    virtual void readResourceBalanceMessage(protobuf::protocol::GameserverMessageResourceBalance& message);

private:
    enum SpecialAppearanceFlag : std::uint8_t
    {
        Cumulative = 1,
        Liquid = 2,
        Animated = 4,
    };

    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::uint64_t readU64();
    bool readBool();
    double readDouble();
    // A u16-length Latin-1 string, stored as UTF-8 in the target.
    void readString(std::string* target);
    void readCoordinate(protobuf::protocol::Coordinate* target, std::uint32_t presetX = 0xFFFF);
    // Refuses a count whose elements cannot fit into the bytes left, before anything is
    // allocated for them.
    void ensureCountFits(std::uint64_t count, std::uint64_t minimumBytesPerElement) const;
    // A TCount-wide count, checked with ensureCountFits, then that many elements read into the
    // repeated field by `readElement(element&)`.
    template <typename TCount, typename TField, typename TReadElement>
    void readCountedList(TField& field, std::uint64_t minimumBytesPerElement, TReadElement readElement);
    void readCreatureIdInto(protobuf::protocol::CreatureData& creature);
    void readNPCOffer(protobuf::protocol::NPCOffer& offer);
    void readMarketOffer(protobuf::protocol::MarketOffer& offer, std::uint32_t browseTarget);
    void readStoreOffer(protobuf::protocol::StoreOffer& offer);
    void readStoreProduct(protobuf::protocol::StoreProduct& product);
    void readShopCreditBalance(protobuf::protocol::ShopCreditBalance& balance);
    // A u8 count of strings naming the images of a shop category, offer or product.
    void readImageIdentifiers(google::protobuf::RepeatedPtrField<std::string>& identifiers);
    void readKeyValuePairs(google::protobuf::RepeatedPtrField<protobuf::protocol::KeyValuePair>& pairs);
    void readAppearanceInstances(
        google::protobuf::RepeatedPtrField<protobuf::protocol::AppearanceInstance>& instances,
        std::uint32_t count);

    std::shared_ptr<TProtocolReader> m_protocolReader;
    std::shared_ptr<shared::TIODeviceReader> m_reader;
    ::shared::TCoordinate m_currentPosition;
    // The special appearance sets as one flag byte per type id: a lookup per object on the hot path.
    std::vector<std::uint8_t> m_specialAppearanceFlags;
};

template <typename TCount, typename TField, typename TReadElement>
void TProtobufServerMessageTranslator::readCountedList(TField& field, std::uint64_t minimumBytesPerElement,
                                                       TReadElement readElement)
{
    static_assert(std::is_unsigned<TCount>::value && sizeof(TCount) <= 4, "counts are u8, u16 or u32");
    TCount count = 0;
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
    ensureCountFits(count, minimumBytesPerElement);
    field.Reserve(static_cast<int>(count));
    for (TCount index = 0; index < count; ++index)
    {
        readElement(*field.Add());
    }
}

} // namespace quelm::protocol
