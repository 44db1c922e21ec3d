#pragma once

#include "quelmprotobuf/client-messages.pb.h"
#include "quelmshared/bytearraywriter.h"

#include <QtCore/QByteArray>

#include <memory>

namespace quelm::shared
{
class TIODeviceWriter;
}

namespace shared
{
class TCoordinate;
class TRsaHelper;
} // namespace shared

namespace quelm::protocol
{

class TProtobufObjectPositionHelper;
class TProtocolWriter;

// Writes client message envelopes to the outgoing payload stream: the opcode (always the
// envelope's type), then the fields of the typed message it carries. The login's last part is a
// block encrypted with the game server's RSA public key, which the RSA helper holds.
//
// Every message reaches the stream whole or not at all: a message is assembled aside and handed
// to the stream only when every field could be written. A failure (a string too long for its
// length prefix, a login block the RSA key cannot take) leaves the exception and not a byte in
// the stream, so the next frame cannot start with the remains of a broken message.
class TProtobufClientMessageTranslator
{
public:
    // Counts written as one byte cannot describe longer lists; longer ones are cut to this.
    static constexpr int MaximumByteCountedElements = 255;
    // The largest payload one game frame carries once the connection is encrypted: the body's 65,531
    // bytes in whole XTEA blocks, less the u16 length that leads the payload. A longer message is
    // refused by the frame writer and never reaches the server.
    static constexpr int LargestEncryptedFramePayload = 65526;
    // The longest text each answer to a text dialog carries in such a frame beside its opcode, the
    // text's u16 length and its other fields: an edit id, and a list's type.
    static constexpr int LongestEditTextAnswer = LargestEncryptedFramePayload - 1 - 2 - 4;
    static constexpr int LongestEditListAnswer = LargestEncryptedFramePayload - 1 - 2 - 4 - 1;
    static constexpr int LongestEditGuildMessageAnswer = LargestEncryptedFramePayload - 1 - 2;

    TProtobufClientMessageTranslator(const std::shared_ptr<TProtobufObjectPositionHelper>& pPositionHelper,
                                     std::shared_ptr<TProtocolWriter> pProtocolWriter,
                                     std::shared_ptr<::shared::TRsaHelper> pRsaHelper);
    virtual ~TProtobufClientMessageTranslator();

    TProtobufClientMessageTranslator(const TProtobufClientMessageTranslator&) = delete;
    TProtobufClientMessageTranslator& operator=(const TProtobufClientMessageTranslator&) = delete;

    virtual void
    writeGameclientMessage(const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& Message);
    virtual void writeLoginMessage(const quelm::protobuf::protocol::GameclientMessageLogin& Message);
    virtual void writeGoPathMessage(const quelm::protobuf::protocol::GameclientMessageGoPath& Message);
    virtual void
    writeEquipObjectMessage(const quelm::protobuf::protocol::GameclientMessageEquipObject& Message);
    virtual void
    writeMoveObjectMessage(const quelm::protobuf::protocol::GameclientMessageMoveObject& Message);
    virtual void
    writeToggleWrapStateMessage(const quelm::protobuf::protocol::GameclientMessageToggleWrapState& Message);
    virtual void
    writeTurnObjectMessage(const quelm::protobuf::protocol::GameclientMessageTurnObject& Message);
    virtual void writeUseObjectMessage(const quelm::protobuf::protocol::GameclientMessageUseObject& Message);
    virtual void
    writeUseTwoObjectsMessage(const quelm::protobuf::protocol::GameclientMessageUseTwoObjects& Message);
    virtual void
    writeUseOnCreatureMessage(const quelm::protobuf::protocol::GameclientMessageUseOnCreature& Message);
    virtual void writeLookMessage(const quelm::protobuf::protocol::GameclientMessageLook& Message);
    virtual void
    writeLookAtCreatureMessage(const quelm::protobuf::protocol::GameclientMessageLookAtCreature& Message);
    virtual void
    writeInspectPlayerMessage(const quelm::protobuf::protocol::GameclientMessageInspectPlayer& Message);
    virtual void
    writeInspectObjectMessage(const quelm::protobuf::protocol::GameclientMessageInspectObject& Message);
    virtual void
    writeCloseContainerMessage(const quelm::protobuf::protocol::GameclientMessageCloseContainer& Message);
    virtual void
    writeUpContainerMessage(const quelm::protobuf::protocol::GameclientMessageUpContainer& Message);
    virtual void
    writeSeekInContainerMessage(const quelm::protobuf::protocol::GameclientMessageSeekInContainer& Message);
    virtual void
    writeSetTacticsMessage(const quelm::protobuf::protocol::GameclientMessageSetTactics& Message);
    virtual void
    writeBrowseFieldMessage(const quelm::protobuf::protocol::GameclientMessageBrowseField& Message);
    virtual void writeTalkMessage(const quelm::protobuf::protocol::GameclientMessageTalk& Message);
    virtual void
    writeMarketBrowseMessage(const quelm::protobuf::protocol::GameclientMessageMarketBrowse& Message);
    virtual void
    writeMarketCancelMessage(const quelm::protobuf::protocol::GameclientMessageMarketCancel& Message);
    virtual void
    writeMarketAcceptMessage(const quelm::protobuf::protocol::GameclientMessageMarketAccept& Message);
    virtual void
    writeMarketCreateMessage(const quelm::protobuf::protocol::GameclientMessageMarketCreate& Message);
    virtual void
    writeLookNPCTradeMessage(const quelm::protobuf::protocol::GameclientMessageLookNPCTrade& Message);
    virtual void writeBuyObjectMessage(const quelm::protobuf::protocol::GameclientMessageBuyObject& Message);
    virtual void
    writeSellObjectMessage(const quelm::protobuf::protocol::GameclientMessageSellObject& Message);
    virtual void writeAttackMessage(const quelm::protobuf::protocol::GameclientMessageAttack& Message);
    virtual void writeFollowMessage(const quelm::protobuf::protocol::GameclientMessageFollow& Message);
    virtual void
    writeJoinChannelMessage(const quelm::protobuf::protocol::GameclientMessageJoinChannel& Message);
    virtual void
    writePrivateChannelMessage(const quelm::protobuf::protocol::GameclientMessagePrivateChannel& Message);
    virtual void
    writeLeaveChannelMessage(const quelm::protobuf::protocol::GameclientMessageLeaveChannel& Message);
    virtual void
    writeInviteToChannelMessage(const quelm::protobuf::protocol::GameclientMessageInviteToChannel& Message);
    virtual void writeExcludeFromChannelMessage(
        const quelm::protobuf::protocol::GameclientMessageExcludeFromChannel& Message);
    virtual void writeMountMessage(const quelm::protobuf::protocol::GameclientMessageMount& Message);
    virtual void writeSetOutfitMessage(const quelm::protobuf::protocol::GameclientMessageSetOutfit& Message);
    virtual void
    writeInviteToPartyMessage(const quelm::protobuf::protocol::GameclientMessageInviteToParty& Message);
    virtual void writeJoinPartyMessage(const quelm::protobuf::protocol::GameclientMessageJoinParty& Message);
    virtual void
    writeRevokeInvitationMessage(const quelm::protobuf::protocol::GameclientMessageRevokeInvitation& Message);
    virtual void
    writePassLeadershipMessage(const quelm::protobuf::protocol::GameclientMessagePassLeadership& Message);
    virtual void
    writeShareExperienceMessage(const quelm::protobuf::protocol::GameclientMessageShareExperience& Message);
    virtual void
    writeJoinAggressionMessage(const quelm::protobuf::protocol::GameclientMessageJoinAggression& Message);
    virtual void writeAddBuddyMessage(const quelm::protobuf::protocol::GameclientMessageAddBuddy& Message);
    virtual void
    writeRemoveBuddyMessage(const quelm::protobuf::protocol::GameclientMessageRemoveBuddy& Message);
    virtual void writeEditBuddyMessage(const quelm::protobuf::protocol::GameclientMessageEditBuddy& Message);
    virtual void
    writeBuddyGroupMessage(const quelm::protobuf::protocol::GameclientMessageBuddyGroup& Message);
    virtual void
    writeTradeObjectMessage(const quelm::protobuf::protocol::GameclientMessageTradeObject& Message);
    virtual void writeLookTradeMessage(const quelm::protobuf::protocol::GameclientMessageLookTrade& Message);
    virtual void
    writeGetQuestLineMessage(const quelm::protobuf::protocol::GameclientMessageGetQuestLine& Message);
    virtual void writeAnswerModalDialogMessage(
        const quelm::protobuf::protocol::GameclientMessageAnswerModalDialog& Message);
    virtual void writeRuleViolationReportMessage(
        const quelm::protobuf::protocol::GameclientMessageRuleViolationReport& Message);
    virtual void writeThankYouMessage(const quelm::protobuf::protocol::GameclientMessageThankYou& Message);
    virtual void writeEditTextMessage(const quelm::protobuf::protocol::GameclientMessageEditText& Message);
    virtual void writeEditListMessage(const quelm::protobuf::protocol::GameclientMessageEditList& Message);
    virtual void
    writeEditGuildMessageMessage(const quelm::protobuf::protocol::GameclientMessageEditGuildMessage& Message);
    virtual void
    writeOpenIngameShopMessage(const quelm::protobuf::protocol::GameclientMessageOpenIngameShop& Message);
    virtual void writeRequestShopOffersMessage(
        const quelm::protobuf::protocol::GameclientMessageRequestShopOffers& Message);
    virtual void writeBuyIngameShopOfferMessage(
        const quelm::protobuf::protocol::GameclientMessageBuyIngameShopOffer& Message);
    virtual void writeOpenTransactionHistoryMessage(
        const quelm::protobuf::protocol::GameclientMessageOpenTransactionHistory& Message);
    virtual void writeGetTransactionHistoryMessage(
        const quelm::protobuf::protocol::GameclientMessageGetTransactionHistory& Message);
    virtual void
    writeTransferCurrencyMessage(const quelm::protobuf::protocol::GameclientMessageTransferCurrency& Message);
    virtual void writeBugReportMessage(const quelm::protobuf::protocol::GameclientMessageBugReport& Message);
    virtual void
    writeStoreEventMessage(const quelm::protobuf::protocol::GameclientMessageStoreEvent& Message);
    virtual void
    writeApplyImbuementMessage(const quelm::protobuf::protocol::GameclientMessageApplyImbuement& Message);
    virtual void writeApplyClearingCharmMessage(
        const quelm::protobuf::protocol::GameclientMessageApplyClearingCharm& Message);
    virtual void
    writePreyActionMessage(const quelm::protobuf::protocol::GameclientMessagePreyAction& Message);
    virtual void writeRequestResourceBalanceMessage(
        const quelm::protobuf::protocol::GameclientMessageRequestResourceBalance& Message);

private:
    class TStagedMessage;
    friend class TStagedMessage;

    bool writeEnvelopeBody(const quelm::protobuf::protocol::GameclientMessage& Envelope);
    void writeObjectAddress(const quelm::protobuf::protocol::ObjectPosition& Position,
                            const quelm::protobuf::protocol::ObjectIdentifier& Object);
    void writeObjectIdentifier(const quelm::protobuf::protocol::ObjectIdentifier& Object);
    void writePositionCoordinate(const quelm::protobuf::protocol::ObjectPosition& Position);
    void writeProtobufCoordinate(const quelm::protobuf::protocol::Coordinate& Coordinate);
    void writeCoordinate(const ::shared::TCoordinate& Coordinate);
    void writeString(const std::string& Utf8);
    QByteArray encryptLoginBlock(const quelm::protobuf::protocol::LoginRSAEncryptedBlock& Block);

    std::shared_ptr<TProtocolWriter> m_pProtocolWriter;
    std::shared_ptr<shared::TIODeviceWriter> m_pIoDeviceWriter;
    std::shared_ptr<::shared::TRsaHelper> m_pRsaHelper;
    std::shared_ptr<TProtobufObjectPositionHelper> m_pPositionHelper;
    // Where a message is assembled before it goes to the stream.
    shared::TByteArrayWriter m_StagingWriter;
    int m_StagingDepth = 0;
};

} // namespace quelm::protocol
