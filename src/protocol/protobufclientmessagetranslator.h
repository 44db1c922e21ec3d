#pragma once

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QByteArray>

#include <memory>

class QBuffer;

namespace quelm::shared
{
class TIODeviceWriter;
}

namespace shared
{
class TRsaHelper;
}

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

    TProtobufClientMessageTranslator(const std::shared_ptr<TProtobufObjectPositionHelper>& positionHelper,
                                     std::shared_ptr<TProtocolWriter> protocolWriter,
                                     std::shared_ptr<::shared::TRsaHelper> rsaHelper);
    virtual ~TProtobufClientMessageTranslator();

    TProtobufClientMessageTranslator(const TProtobufClientMessageTranslator&) = delete;
    TProtobufClientMessageTranslator& operator=(const TProtobufClientMessageTranslator&) = delete;

    virtual void
    writeGameclientMessage(const std::shared_ptr<quelm::protobuf::protocol::GameclientMessage>& message);
    virtual void writeLoginMessage(const quelm::protobuf::protocol::GameclientMessageLogin& message);
    virtual void writeGoPathMessage(const quelm::protobuf::protocol::GameclientMessageGoPath& message);
    virtual void
    writeEquipObjectMessage(const quelm::protobuf::protocol::GameclientMessageEquipObject& message);
    virtual void
    writeMoveObjectMessage(const quelm::protobuf::protocol::GameclientMessageMoveObject& message);
    virtual void
    writeToggleWrapStateMessage(const quelm::protobuf::protocol::GameclientMessageToggleWrapState& message);
    virtual void
    writeTurnObjectMessage(const quelm::protobuf::protocol::GameclientMessageTurnObject& message);
    virtual void writeUseObjectMessage(const quelm::protobuf::protocol::GameclientMessageUseObject& message);
    virtual void
    writeUseTwoObjectsMessage(const quelm::protobuf::protocol::GameclientMessageUseTwoObjects& message);
    virtual void
    writeUseOnCreatureMessage(const quelm::protobuf::protocol::GameclientMessageUseOnCreature& message);
    virtual void writeLookMessage(const quelm::protobuf::protocol::GameclientMessageLook& message);
    virtual void
    writeLookAtCreatureMessage(const quelm::protobuf::protocol::GameclientMessageLookAtCreature& message);
    virtual void
    writeInspectPlayerMessage(const quelm::protobuf::protocol::GameclientMessageInspectPlayer& message);
    virtual void
    writeInspectObjectMessage(const quelm::protobuf::protocol::GameclientMessageInspectObject& message);
    virtual void
    writeCloseContainerMessage(const quelm::protobuf::protocol::GameclientMessageCloseContainer& message);
    virtual void
    writeUpContainerMessage(const quelm::protobuf::protocol::GameclientMessageUpContainer& message);
    virtual void
    writeSeekInContainerMessage(const quelm::protobuf::protocol::GameclientMessageSeekInContainer& message);
    virtual void
    writeSetTacticsMessage(const quelm::protobuf::protocol::GameclientMessageSetTactics& message);
    virtual void
    writeBrowseFieldMessage(const quelm::protobuf::protocol::GameclientMessageBrowseField& message);
    virtual void writeTalkMessage(const quelm::protobuf::protocol::GameclientMessageTalk& message);
    virtual void
    writeMarketBrowseMessage(const quelm::protobuf::protocol::GameclientMessageMarketBrowse& message);
    virtual void
    writeMarketCancelMessage(const quelm::protobuf::protocol::GameclientMessageMarketCancel& message);
    virtual void
    writeMarketAcceptMessage(const quelm::protobuf::protocol::GameclientMessageMarketAccept& message);
    virtual void
    writeMarketCreateMessage(const quelm::protobuf::protocol::GameclientMessageMarketCreate& message);
    virtual void
    writeLookNPCTradeMessage(const quelm::protobuf::protocol::GameclientMessageLookNPCTrade& message);
    virtual void writeBuyObjectMessage(const quelm::protobuf::protocol::GameclientMessageBuyObject& message);
    virtual void
    writeSellObjectMessage(const quelm::protobuf::protocol::GameclientMessageSellObject& message);
    virtual void writeAttackMessage(const quelm::protobuf::protocol::GameclientMessageAttack& message);
    virtual void writeFollowMessage(const quelm::protobuf::protocol::GameclientMessageFollow& message);
    virtual void
    writeJoinChannelMessage(const quelm::protobuf::protocol::GameclientMessageJoinChannel& message);
    virtual void
    writePrivateChannelMessage(const quelm::protobuf::protocol::GameclientMessagePrivateChannel& message);
    virtual void
    writeLeaveChannelMessage(const quelm::protobuf::protocol::GameclientMessageLeaveChannel& message);
    virtual void
    writeInviteToChannelMessage(const quelm::protobuf::protocol::GameclientMessageInviteToChannel& message);
    virtual void writeExcludeFromChannelMessage(
        const quelm::protobuf::protocol::GameclientMessageExcludeFromChannel& message);
    virtual void writeMountMessage(const quelm::protobuf::protocol::GameclientMessageMount& message);
    virtual void writeSetOutfitMessage(const quelm::protobuf::protocol::GameclientMessageSetOutfit& message);
    virtual void
    writeInviteToPartyMessage(const quelm::protobuf::protocol::GameclientMessageInviteToParty& message);
    virtual void writeJoinPartyMessage(const quelm::protobuf::protocol::GameclientMessageJoinParty& message);
    virtual void
    writeRevokeInvitationMessage(const quelm::protobuf::protocol::GameclientMessageRevokeInvitation& message);
    virtual void
    writePassLeadershipMessage(const quelm::protobuf::protocol::GameclientMessagePassLeadership& message);
    virtual void
    writeShareExperienceMessage(const quelm::protobuf::protocol::GameclientMessageShareExperience& message);
    virtual void
    writeJoinAggressionMessage(const quelm::protobuf::protocol::GameclientMessageJoinAggression& message);
    virtual void writeAddBuddyMessage(const quelm::protobuf::protocol::GameclientMessageAddBuddy& message);
    virtual void
    writeRemoveBuddyMessage(const quelm::protobuf::protocol::GameclientMessageRemoveBuddy& message);
    virtual void writeEditBuddyMessage(const quelm::protobuf::protocol::GameclientMessageEditBuddy& message);
    virtual void
    writeBuddyGroupMessage(const quelm::protobuf::protocol::GameclientMessageBuddyGroup& message);
    virtual void
    writeTradeObjectMessage(const quelm::protobuf::protocol::GameclientMessageTradeObject& message);
    virtual void writeLookTradeMessage(const quelm::protobuf::protocol::GameclientMessageLookTrade& message);
    virtual void
    writeGetQuestLineMessage(const quelm::protobuf::protocol::GameclientMessageGetQuestLine& message);
    virtual void writeAnswerModalDialogMessage(
        const quelm::protobuf::protocol::GameclientMessageAnswerModalDialog& message);
    virtual void writeRuleViolationReportMessage(
        const quelm::protobuf::protocol::GameclientMessageRuleViolationReport& message);
    virtual void writeThankYouMessage(const quelm::protobuf::protocol::GameclientMessageThankYou& message);
    virtual void writeEditTextMessage(const quelm::protobuf::protocol::GameclientMessageEditText& message);
    virtual void writeEditListMessage(const quelm::protobuf::protocol::GameclientMessageEditList& message);
    virtual void
    writeEditGuildMessageMessage(const quelm::protobuf::protocol::GameclientMessageEditGuildMessage& message);
    virtual void
    writeOpenIngameShopMessage(const quelm::protobuf::protocol::GameclientMessageOpenIngameShop& message);
    virtual void writeRequestShopOffersMessage(
        const quelm::protobuf::protocol::GameclientMessageRequestShopOffers& message);
    virtual void writeBuyIngameShopOfferMessage(
        const quelm::protobuf::protocol::GameclientMessageBuyIngameShopOffer& message);
    virtual void writeOpenTransactionHistoryMessage(
        const quelm::protobuf::protocol::GameclientMessageOpenTransactionHistory& message);
    virtual void writeGetTransactionHistoryMessage(
        const quelm::protobuf::protocol::GameclientMessageGetTransactionHistory& message);
    virtual void
    writeTransferCurrencyMessage(const quelm::protobuf::protocol::GameclientMessageTransferCurrency& message);
    virtual void writeBugReportMessage(const quelm::protobuf::protocol::GameclientMessageBugReport& message);
    virtual void
    writeStoreEventMessage(const quelm::protobuf::protocol::GameclientMessageStoreEvent& message);
    virtual void
    writeApplyImbuementMessage(const quelm::protobuf::protocol::GameclientMessageApplyImbuement& message);
    virtual void writeApplyClearingCharmMessage(
        const quelm::protobuf::protocol::GameclientMessageApplyClearingCharm& message);
    virtual void
    writePreyActionMessage(const quelm::protobuf::protocol::GameclientMessagePreyAction& message);
    virtual void writeRequestResourceBalanceMessage(
        const quelm::protobuf::protocol::GameclientMessageRequestResourceBalance& message);

private:
    class TStagedMessage;
    friend class TStagedMessage;

    bool writeEnvelopeBody(const quelm::protobuf::protocol::GameclientMessage& envelope);
    void writeObjectAddress(const quelm::protobuf::protocol::ObjectPosition& position,
                            const quelm::protobuf::protocol::ObjectIdentifier& object);
    void writeObjectIdentifier(const quelm::protobuf::protocol::ObjectIdentifier& object);
    void writePositionCoordinate(const quelm::protobuf::protocol::ObjectPosition& position);
    void writeProtobufCoordinate(const quelm::protobuf::protocol::Coordinate& coordinate);
    void writeString(const std::string& utf8);
    QByteArray encryptLoginBlock(const quelm::protobuf::protocol::LoginRSAEncryptedBlock& block);

    std::shared_ptr<TProtocolWriter> m_protocolWriter;
    std::shared_ptr<shared::TIODeviceWriter> m_ioDeviceWriter;
    std::shared_ptr<::shared::TRsaHelper> m_rsaHelper;
    std::shared_ptr<TProtobufObjectPositionHelper> m_positionHelper;
    // Where a message is assembled before it goes to the stream.
    std::shared_ptr<QBuffer> m_stagingBuffer;
    std::shared_ptr<shared::TIODeviceWriter> m_stagingWriter;
    std::shared_ptr<TProtocolWriter> m_stagingProtocolWriter;
    int m_stagingDepth = 0;
};

} // namespace quelm::protocol
