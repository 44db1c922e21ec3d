#include "protocol/protobufclientmessagetranslator.h"

#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protocolwriter.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/rsahelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QString>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace quelm::protocol
{

// The dispatch and the writers name the message classes without their namespace.
using namespace quelm::protobuf::protocol;

namespace
{

template <typename TMessage> bool isPresent(const GameclientMessage& envelope)
{
    return envelope.HasExtension(TMessage::extension);
}

template <typename TMessage>
bool writeIfPresent(const GameclientMessage& envelope, TProtobufClientMessageTranslator& translator,
                    void (TProtobufClientMessageTranslator::*writer)(const TMessage&))
{
    if (!envelope.HasExtension(TMessage::extension))
    {
        return false;
    }
    (translator.*writer)(envelope.GetExtension(TMessage::extension));
    return true;
}

bool isOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

// Opened by every public writer. The outermost one starts an empty message aside and, when its
// writer returns normally, hands the whole message to the stream; when an exception leaves the
// writer, the message is dropped.
class TProtobufClientMessageTranslator::TStagedMessage
{
public:
    explicit TStagedMessage(TProtobufClientMessageTranslator& translator)
        : m_translator(translator), m_outermost(translator.m_stagingDepth == 0),
          m_exceptionsAtStart(std::uncaught_exceptions())
    {
        if (m_outermost)
        {
            if (!m_translator.m_ioDeviceWriter)
            {
                throw std::logic_error("TProtobufClientMessageTranslator has no protocol writer");
            }
            m_translator.m_stagingBuffer->buffer().clear();
            m_translator.m_stagingBuffer->seek(0);
        }
        ++m_translator.m_stagingDepth;
    }

    ~TStagedMessage()
    {
        --m_translator.m_stagingDepth;
        if (!m_outermost)
        {
            return;
        }
        if (std::uncaught_exceptions() == m_exceptionsAtStart)
        {
            m_translator.m_ioDeviceWriter->writeBytes(m_translator.m_stagingBuffer->data());
        }
        m_translator.m_stagingBuffer->buffer().clear();
        m_translator.m_stagingBuffer->seek(0);
    }

    TStagedMessage(const TStagedMessage&) = delete;
    TStagedMessage& operator=(const TStagedMessage&) = delete;

private:
    TProtobufClientMessageTranslator& m_translator;
    const bool m_outermost;
    const int m_exceptionsAtStart;
};

TProtobufClientMessageTranslator::TProtobufClientMessageTranslator(
    const std::shared_ptr<TProtobufObjectPositionHelper>& positionHelper,
    std::shared_ptr<TProtocolWriter> protocolWriter, std::shared_ptr<::shared::TRsaHelper> rsaHelper)
    : m_protocolWriter(std::move(protocolWriter)),
      m_ioDeviceWriter(m_protocolWriter ? m_protocolWriter->ioDeviceWriter() : nullptr),
      m_rsaHelper(std::move(rsaHelper)), m_positionHelper(positionHelper),
      m_stagingBuffer(std::make_shared<QBuffer>())
{
    m_stagingBuffer->open(QIODevice::ReadWrite);
    m_stagingWriter = std::make_shared<shared::TIODeviceWriter>(m_stagingBuffer, QDataStream::LittleEndian);
    m_stagingProtocolWriter = std::make_shared<TProtocolWriter>(m_stagingWriter);
}

TProtobufClientMessageTranslator::~TProtobufClientMessageTranslator() = default;

void TProtobufClientMessageTranslator::writeGameclientMessage(
    const std::shared_ptr<GameclientMessage>& message)
{
    if (!message)
    {
        throw std::invalid_argument("TProtobufClientMessageTranslator: no message to write");
    }
    TStagedMessage staged(*this);
    // The opcode is always the envelope's type; the extension only decides the layout.
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message->type()));
    if (!writeEnvelopeBody(*message))
    {
        qWarning() << "TProtobufClientMessageTranslator: received GameClientMessage with no or unexpected "
                      "extension. "
                      "Did you forget to implement a translator?";
    }
}

bool TProtobufClientMessageTranslator::writeEnvelopeBody(const GameclientMessage& envelope)
{
    return writeIfPresent<GameclientMessageLogin>(envelope, *this,
                                                  &TProtobufClientMessageTranslator::writeLoginMessage) ||
           isPresent<GameclientMessageQuitGame>(envelope) || isPresent<GameclientMessagePingBack>(envelope) ||
           isPresent<GameclientMessagePing>(envelope) || isPresent<GameclientMessageGoNorth>(envelope) ||
           isPresent<GameclientMessageGoEast>(envelope) || isPresent<GameclientMessageGoSouth>(envelope) ||
           isPresent<GameclientMessageGoWest>(envelope) || isPresent<GameclientMessageStop>(envelope) ||
           isPresent<GameclientMessageCancel>(envelope) ||
           isPresent<GameclientMessageGoNorthEast>(envelope) ||
           isPresent<GameclientMessageGoSouthEast>(envelope) ||
           isPresent<GameclientMessageGoSouthWest>(envelope) ||
           isPresent<GameclientMessageGoNorthWest>(envelope) ||
           writeIfPresent<GameclientMessageGoPath>(envelope, *this,
                                                   &TProtobufClientMessageTranslator::writeGoPathMessage) ||
           isPresent<GameclientMessageRotateNorth>(envelope) ||
           isPresent<GameclientMessageRotateEast>(envelope) ||
           isPresent<GameclientMessageRotateSouth>(envelope) ||
           isPresent<GameclientMessageRotateWest>(envelope) ||
           isPresent<GameclientMessageEnterWorld>(envelope) ||
           writeIfPresent<GameclientMessageEquipObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeEquipObjectMessage) ||
           writeIfPresent<GameclientMessageMoveObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeMoveObjectMessage) ||
           writeIfPresent<GameclientMessageToggleWrapState>(
               envelope, *this, &TProtobufClientMessageTranslator::writeToggleWrapStateMessage) ||
           writeIfPresent<GameclientMessageTurnObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeTurnObjectMessage) ||
           writeIfPresent<GameclientMessageUseObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeUseObjectMessage) ||
           writeIfPresent<GameclientMessageUseTwoObjects>(
               envelope, *this, &TProtobufClientMessageTranslator::writeUseTwoObjectsMessage) ||
           writeIfPresent<GameclientMessageUseOnCreature>(
               envelope, *this, &TProtobufClientMessageTranslator::writeUseOnCreatureMessage) ||
           writeIfPresent<GameclientMessageLook>(envelope, *this,
                                                 &TProtobufClientMessageTranslator::writeLookMessage) ||
           writeIfPresent<GameclientMessageLookAtCreature>(
               envelope, *this, &TProtobufClientMessageTranslator::writeLookAtCreatureMessage) ||
           writeIfPresent<GameclientMessageInspectPlayer>(
               envelope, *this, &TProtobufClientMessageTranslator::writeInspectPlayerMessage) ||
           writeIfPresent<GameclientMessageInspectObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeInspectObjectMessage) ||
           writeIfPresent<GameclientMessageCloseContainer>(
               envelope, *this, &TProtobufClientMessageTranslator::writeCloseContainerMessage) ||
           writeIfPresent<GameclientMessageUpContainer>(
               envelope, *this, &TProtobufClientMessageTranslator::writeUpContainerMessage) ||
           writeIfPresent<GameclientMessageSeekInContainer>(
               envelope, *this, &TProtobufClientMessageTranslator::writeSeekInContainerMessage) ||
           writeIfPresent<GameclientMessageSetTactics>(
               envelope, *this, &TProtobufClientMessageTranslator::writeSetTacticsMessage) ||
           writeIfPresent<GameclientMessageBrowseField>(
               envelope, *this, &TProtobufClientMessageTranslator::writeBrowseFieldMessage) ||
           writeIfPresent<GameclientMessageTalk>(envelope, *this,
                                                 &TProtobufClientMessageTranslator::writeTalkMessage) ||
           isPresent<GameclientMessageMarketLeave>(envelope) ||
           writeIfPresent<GameclientMessageMarketBrowse>(
               envelope, *this, &TProtobufClientMessageTranslator::writeMarketBrowseMessage) ||
           writeIfPresent<GameclientMessageMarketCancel>(
               envelope, *this, &TProtobufClientMessageTranslator::writeMarketCancelMessage) ||
           writeIfPresent<GameclientMessageMarketAccept>(
               envelope, *this, &TProtobufClientMessageTranslator::writeMarketAcceptMessage) ||
           writeIfPresent<GameclientMessageMarketCreate>(
               envelope, *this, &TProtobufClientMessageTranslator::writeMarketCreateMessage) ||
           isPresent<GameclientMessageCloseNPCTrade>(envelope) ||
           writeIfPresent<GameclientMessageLookNPCTrade>(
               envelope, *this, &TProtobufClientMessageTranslator::writeLookNPCTradeMessage) ||
           writeIfPresent<GameclientMessageBuyObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeBuyObjectMessage) ||
           writeIfPresent<GameclientMessageSellObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeSellObjectMessage) ||
           isPresent<GameclientMessageAcceptTrade>(envelope) ||
           isPresent<GameclientMessageRejectTrade>(envelope) ||
           writeIfPresent<GameclientMessageTradeObject>(
               envelope, *this, &TProtobufClientMessageTranslator::writeTradeObjectMessage) ||
           writeIfPresent<GameclientMessageLookTrade>(
               envelope, *this, &TProtobufClientMessageTranslator::writeLookTradeMessage) ||
           writeIfPresent<GameclientMessageAttack>(envelope, *this,
                                                   &TProtobufClientMessageTranslator::writeAttackMessage) ||
           writeIfPresent<GameclientMessageFollow>(envelope, *this,
                                                   &TProtobufClientMessageTranslator::writeFollowMessage) ||
           isPresent<GameclientMessageGetChannels>(envelope) ||
           isPresent<GameclientMessageGuildMessage>(envelope) ||
           writeIfPresent<GameclientMessageJoinChannel>(
               envelope, *this, &TProtobufClientMessageTranslator::writeJoinChannelMessage) ||
           isPresent<GameclientMessageOpenChannel>(envelope) ||
           writeIfPresent<GameclientMessagePrivateChannel>(
               envelope, *this, &TProtobufClientMessageTranslator::writePrivateChannelMessage) ||
           isPresent<GameclientMessageCloseNPCChannel>(envelope) ||
           writeIfPresent<GameclientMessageLeaveChannel>(
               envelope, *this, &TProtobufClientMessageTranslator::writeLeaveChannelMessage) ||
           writeIfPresent<GameclientMessageInviteToChannel>(
               envelope, *this, &TProtobufClientMessageTranslator::writeInviteToChannelMessage) ||
           writeIfPresent<GameclientMessageExcludeFromChannel>(
               envelope, *this, &TProtobufClientMessageTranslator::writeExcludeFromChannelMessage) ||
           writeIfPresent<GameclientMessageMount>(envelope, *this,
                                                  &TProtobufClientMessageTranslator::writeMountMessage) ||
           isPresent<GameclientMessageGetOutfit>(envelope) ||
           writeIfPresent<GameclientMessageSetOutfit>(
               envelope, *this, &TProtobufClientMessageTranslator::writeSetOutfitMessage) ||
           writeIfPresent<GameclientMessageInviteToParty>(
               envelope, *this, &TProtobufClientMessageTranslator::writeInviteToPartyMessage) ||
           writeIfPresent<GameclientMessageJoinParty>(
               envelope, *this, &TProtobufClientMessageTranslator::writeJoinPartyMessage) ||
           writeIfPresent<GameclientMessageRevokeInvitation>(
               envelope, *this, &TProtobufClientMessageTranslator::writeRevokeInvitationMessage) ||
           writeIfPresent<GameclientMessagePassLeadership>(
               envelope, *this, &TProtobufClientMessageTranslator::writePassLeadershipMessage) ||
           writeIfPresent<GameclientMessageShareExperience>(
               envelope, *this, &TProtobufClientMessageTranslator::writeShareExperienceMessage) ||
           isPresent<GameclientMessageLeaveParty>(envelope) ||
           writeIfPresent<GameclientMessageJoinAggression>(
               envelope, *this, &TProtobufClientMessageTranslator::writeJoinAggressionMessage) ||
           writeIfPresent<GameclientMessageAddBuddy>(
               envelope, *this, &TProtobufClientMessageTranslator::writeAddBuddyMessage) ||
           writeIfPresent<GameclientMessageRemoveBuddy>(
               envelope, *this, &TProtobufClientMessageTranslator::writeRemoveBuddyMessage) ||
           writeIfPresent<GameclientMessageEditBuddy>(
               envelope, *this, &TProtobufClientMessageTranslator::writeEditBuddyMessage) ||
           writeIfPresent<GameclientMessageBuddyGroup>(
               envelope, *this, &TProtobufClientMessageTranslator::writeBuddyGroupMessage) ||
           isPresent<GameclientMessageGetQuestLog>(envelope) ||
           writeIfPresent<GameclientMessageGetQuestLine>(
               envelope, *this, &TProtobufClientMessageTranslator::writeGetQuestLineMessage) ||
           writeIfPresent<GameclientMessageAnswerModalDialog>(
               envelope, *this, &TProtobufClientMessageTranslator::writeAnswerModalDialogMessage) ||
           writeIfPresent<GameclientMessageRuleViolationReport>(
               envelope, *this, &TProtobufClientMessageTranslator::writeRuleViolationReportMessage) ||
           writeIfPresent<GameclientMessageThankYou>(
               envelope, *this, &TProtobufClientMessageTranslator::writeThankYouMessage) ||
           writeIfPresent<GameclientMessageEditText>(
               envelope, *this, &TProtobufClientMessageTranslator::writeEditTextMessage) ||
           writeIfPresent<GameclientMessageEditList>(
               envelope, *this, &TProtobufClientMessageTranslator::writeEditListMessage) ||
           writeIfPresent<GameclientMessageEditGuildMessage>(
               envelope, *this, &TProtobufClientMessageTranslator::writeEditGuildMessageMessage) ||
           writeIfPresent<GameclientMessageOpenIngameShop>(
               envelope, *this, &TProtobufClientMessageTranslator::writeOpenIngameShopMessage) ||
           writeIfPresent<GameclientMessageRequestShopOffers>(
               envelope, *this, &TProtobufClientMessageTranslator::writeRequestShopOffersMessage) ||
           writeIfPresent<GameclientMessageBuyIngameShopOffer>(
               envelope, *this, &TProtobufClientMessageTranslator::writeBuyIngameShopOfferMessage) ||
           writeIfPresent<GameclientMessageOpenTransactionHistory>(
               envelope, *this, &TProtobufClientMessageTranslator::writeOpenTransactionHistoryMessage) ||
           writeIfPresent<GameclientMessageGetTransactionHistory>(
               envelope, *this, &TProtobufClientMessageTranslator::writeGetTransactionHistoryMessage) ||
           writeIfPresent<GameclientMessageTransferCurrency>(
               envelope, *this, &TProtobufClientMessageTranslator::writeTransferCurrencyMessage) ||
           writeIfPresent<GameclientMessageBugReport>(
               envelope, *this, &TProtobufClientMessageTranslator::writeBugReportMessage) ||
           writeIfPresent<GameclientMessageStoreEvent>(
               envelope, *this, &TProtobufClientMessageTranslator::writeStoreEventMessage) ||
           writeIfPresent<GameclientMessageApplyImbuement>(
               envelope, *this, &TProtobufClientMessageTranslator::writeApplyImbuementMessage) ||
           writeIfPresent<GameclientMessageApplyClearingCharm>(
               envelope, *this, &TProtobufClientMessageTranslator::writeApplyClearingCharmMessage) ||
           isPresent<GameclientMessageCloseImbuingDialog>(envelope) ||
           writeIfPresent<GameclientMessagePreyAction>(
               envelope, *this, &TProtobufClientMessageTranslator::writePreyActionMessage) ||
           writeIfPresent<GameclientMessageRequestResourceBalance>(
               envelope, *this, &TProtobufClientMessageTranslator::writeRequestResourceBalanceMessage);
}

void TProtobufClientMessageTranslator::writeLoginMessage(const GameclientMessageLogin& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.client_os()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.protocol_version()));
    m_stagingWriter->writeU32(message.client_version());
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.content_version()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.login_kind()));
    m_stagingWriter->writeBytes(encryptLoginBlock(message.encrypted_block()));
}

QByteArray TProtobufClientMessageTranslator::encryptLoginBlock(const LoginRSAEncryptedBlock& block)
{
    if (!m_rsaHelper)
    {
        throw std::logic_error("TProtobufClientMessageTranslator has no RSA helper for the login block");
    }
    // The block holds the session key and the cipher key: it stays in this local buffer, is
    // never logged, and only its ciphertext leaves.
    auto plainBuffer = std::make_shared<QBuffer>();
    plainBuffer->open(QIODevice::WriteOnly);
    shared::TIODeviceWriter plain(plainBuffer, QDataStream::LittleEndian);
    // The leading zero keeps the block, read as a big-endian number, below the modulus.
    plain.writeU8(0);
    plain.writeBytes(QByteArray::fromStdString(block.xtea_key()));
    plain.writeU8(0);
    plain.writeStringU16Length(QString::fromStdString(block.session_key()));
    plain.writeStringU16Length(QString::fromStdString(block.character_name()));
    plain.writeU32(block.challenge_number());
    plain.writeU8(static_cast<std::uint8_t>(block.challenge_byte()));
    plainBuffer->close();
    QByteArray plainBytes = plainBuffer->data();
    // A block longer than the modulus is refused by the helper with std::invalid_argument; the
    // staged login is then dropped whole.
    QByteArray encrypted = m_rsaHelper->encrypt(plainBytes);
    plainBytes.fill('\0');
    plainBuffer->buffer().fill('\0');
    return encrypted;
}

void TProtobufClientMessageTranslator::writeGoPathMessage(const GameclientMessageGoPath& message)
{
    TStagedMessage staged(*this);
    int count = message.steps_size();
    if (count > MaximumByteCountedElements)
    {
        // The count is one byte: a longer path would tell the server a wrong length.
        qWarning() << "TProtobufClientMessageTranslator: a path of" << count << "steps is cut to"
                   << MaximumByteCountedElements;
        count = MaximumByteCountedElements;
    }
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(count));
    for (int index = 0; index < count; ++index)
    {
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.steps(index)));
    }
}

void TProtobufClientMessageTranslator::writeEquipObjectMessage(const GameclientMessageEquipObject& message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(message.object());
}

void TProtobufClientMessageTranslator::writeMoveObjectMessage(const GameclientMessageMoveObject& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
    writePositionCoordinate(message.destination());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.count()));
}

void TProtobufClientMessageTranslator::writeToggleWrapStateMessage(
    const GameclientMessageToggleWrapState& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
}

void TProtobufClientMessageTranslator::writeTurnObjectMessage(const GameclientMessageTurnObject& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
}

void TProtobufClientMessageTranslator::writeUseObjectMessage(const GameclientMessageUseObject& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
    m_stagingWriter->writeU8(message.has_container_id() ? static_cast<std::uint8_t>(message.container_id())
                                                        : 0);
}

void TProtobufClientMessageTranslator::writeUseTwoObjectsMessage(
    const GameclientMessageUseTwoObjects& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
    writeObjectAddress(message.target_position(), message.target_object());
}

void TProtobufClientMessageTranslator::writeUseOnCreatureMessage(
    const GameclientMessageUseOnCreature& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeLookMessage(const GameclientMessageLook& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
}

void TProtobufClientMessageTranslator::writeLookAtCreatureMessage(
    const GameclientMessageLookAtCreature& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeInspectPlayerMessage(
    const GameclientMessageInspectPlayer& message)
{
    TStagedMessage staged(*this);
    const auto action = static_cast<std::uint32_t>(message.action());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(action));
    // The two actions that concern every player name no creature.
    if (isOneOf(action, {1, 2, 3, 4, 5}))
    {
        m_stagingWriter->writeU32(message.creature_id());
    }
}

void TProtobufClientMessageTranslator::writeInspectObjectMessage(
    const GameclientMessageInspectObject& message)
{
    TStagedMessage staged(*this);
    const auto kind = static_cast<std::uint32_t>(message.kind());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(kind));
    switch (kind)
    {
    case 0:
        writePositionCoordinate(message.position());
        break;
    case 1:
        writeObjectIdentifier(message.object());
        break;
    case 2:
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.trade_side()));
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.index()));
        break;
    default:
        break;
    }
}

void TProtobufClientMessageTranslator::writeCloseContainerMessage(
    const GameclientMessageCloseContainer& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.container_id()));
}

void TProtobufClientMessageTranslator::writeUpContainerMessage(const GameclientMessageUpContainer& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.container_id()));
}

void TProtobufClientMessageTranslator::writeSeekInContainerMessage(
    const GameclientMessageSeekInContainer& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.container_id()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.index()));
}

void TProtobufClientMessageTranslator::writeSetTacticsMessage(const GameclientMessageSetTactics& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.combat_mode()));
    m_stagingWriter->writeBool(message.chase_opponents());
    m_stagingWriter->writeBool(message.secure_mode());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.pvp_mode()));
}

void TProtobufClientMessageTranslator::writeBrowseFieldMessage(const GameclientMessageBrowseField& message)
{
    TStagedMessage staged(*this);
    writeProtobufCoordinate(message.position());
}

void TProtobufClientMessageTranslator::writeTalkMessage(const GameclientMessageTalk& message)
{
    TStagedMessage staged(*this);
    const auto mode = static_cast<std::uint32_t>(message.mode());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(mode));
    // Channel modes name the channel, private modes the receiver.
    if (isOneOf(mode, {7, 14}))
    {
        m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.channel_id()));
    }
    if (isOneOf(mode, {5, 16}))
    {
        writeString(message.receiver());
    }
    writeString(message.text());
}

void TProtobufClientMessageTranslator::writeMarketBrowseMessage(const GameclientMessageMarketBrowse& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.browse_id()));
}

void TProtobufClientMessageTranslator::writeMarketCancelMessage(const GameclientMessageMarketCancel& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.offer_id().timestamp());
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.offer_id().counter()));
}

void TProtobufClientMessageTranslator::writeMarketAcceptMessage(const GameclientMessageMarketAccept& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.offer_id().timestamp());
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.offer_id().counter()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.amount()));
}

void TProtobufClientMessageTranslator::writeMarketCreateMessage(const GameclientMessageMarketCreate& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.offer_type()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.type_id()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.amount()));
    m_stagingWriter->writeU32(message.piece_price());
    m_stagingWriter->writeBool(message.anonymous());
}

void TProtobufClientMessageTranslator::writeLookNPCTradeMessage(const GameclientMessageLookNPCTrade& message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(message.object());
}

void TProtobufClientMessageTranslator::writeBuyObjectMessage(const GameclientMessageBuyObject& message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(message.object());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.amount()));
    m_stagingWriter->writeBool(message.ignore_capacity());
    m_stagingWriter->writeBool(message.buy_in_backpacks());
}

void TProtobufClientMessageTranslator::writeSellObjectMessage(const GameclientMessageSellObject& message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(message.object());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.amount()));
    m_stagingWriter->writeBool(message.ignore_equipped());
}

void TProtobufClientMessageTranslator::writeAttackMessage(const GameclientMessageAttack& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
    m_stagingWriter->writeU32(message.second_creature_id());
}

void TProtobufClientMessageTranslator::writeFollowMessage(const GameclientMessageFollow& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
    m_stagingWriter->writeU32(message.second_creature_id());
}

void TProtobufClientMessageTranslator::writeJoinChannelMessage(const GameclientMessageJoinChannel& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.channel_id()));
}

void TProtobufClientMessageTranslator::writePrivateChannelMessage(
    const GameclientMessagePrivateChannel& message)
{
    TStagedMessage staged(*this);
    writeString(message.name());
}

void TProtobufClientMessageTranslator::writeLeaveChannelMessage(const GameclientMessageLeaveChannel& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.channel_id()));
}

void TProtobufClientMessageTranslator::writeInviteToChannelMessage(
    const GameclientMessageInviteToChannel& message)
{
    TStagedMessage staged(*this);
    writeString(message.name());
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.channel_id()));
}

void TProtobufClientMessageTranslator::writeExcludeFromChannelMessage(
    const GameclientMessageExcludeFromChannel& message)
{
    TStagedMessage staged(*this);
    writeString(message.name());
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.channel_id()));
}

void TProtobufClientMessageTranslator::writeMountMessage(const GameclientMessageMount& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeBool(message.mounted());
}

void TProtobufClientMessageTranslator::writeSetOutfitMessage(const GameclientMessageSetOutfit& message)
{
    TStagedMessage staged(*this);
    const Outfit& outfit = message.outfit();
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(outfit.outfit_id()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(outfit.head()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(outfit.torso()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(outfit.legs()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(outfit.detail()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(outfit.addons()));
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.mount_id()));
}

void TProtobufClientMessageTranslator::writeInviteToPartyMessage(
    const GameclientMessageInviteToParty& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeJoinPartyMessage(const GameclientMessageJoinParty& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeRevokeInvitationMessage(
    const GameclientMessageRevokeInvitation& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writePassLeadershipMessage(
    const GameclientMessagePassLeadership& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeShareExperienceMessage(
    const GameclientMessageShareExperience& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeBool(message.enabled());
}

void TProtobufClientMessageTranslator::writeJoinAggressionMessage(
    const GameclientMessageJoinAggression& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.creature_id());
}

void TProtobufClientMessageTranslator::writeAddBuddyMessage(const GameclientMessageAddBuddy& message)
{
    TStagedMessage staged(*this);
    writeString(message.name());
}

void TProtobufClientMessageTranslator::writeRemoveBuddyMessage(const GameclientMessageRemoveBuddy& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.buddy_id());
}

void TProtobufClientMessageTranslator::writeEditBuddyMessage(const GameclientMessageEditBuddy& message)
{
    TStagedMessage staged(*this);
    const BuddyInfo& buddy = message.buddy();
    m_stagingWriter->writeU32(buddy.id());
    writeString(buddy.description());
    // The icon travels in four bytes but only its low byte has meaning.
    m_stagingWriter->writeU32(buddy.icon() & 0xFFu);
    m_stagingWriter->writeBool(buddy.notify());
    int count = buddy.group_ids_size();
    if (count > MaximumByteCountedElements)
    {
        qWarning() << "TProtobufClientMessageTranslator: a buddy in" << count
                   << "groups is sent with the first" << MaximumByteCountedElements;
        count = MaximumByteCountedElements;
    }
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(count));
    for (int index = 0; index < count; ++index)
    {
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(buddy.group_ids(index)));
    }
}

void TProtobufClientMessageTranslator::writeBuddyGroupMessage(const GameclientMessageBuddyGroup& message)
{
    TStagedMessage staged(*this);
    switch (message.action_case())
    {
    case GameclientMessageBuddyGroup::kAdd:
        m_stagingWriter->writeU8(1);
        writeString(message.add().name());
        break;
    case GameclientMessageBuddyGroup::kEdit:
        m_stagingWriter->writeU8(2);
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.edit().group_id()));
        writeString(message.edit().name());
        break;
    case GameclientMessageBuddyGroup::kRemove:
        m_stagingWriter->writeU8(3);
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.remove().group_id()));
        break;
    default:
        break;
    }
}

void TProtobufClientMessageTranslator::writeTradeObjectMessage(const GameclientMessageTradeObject& message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(message.position(), message.object());
    m_stagingWriter->writeU32(message.partner_id());
}

void TProtobufClientMessageTranslator::writeLookTradeMessage(const GameclientMessageLookTrade& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.side()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.index()));
}

void TProtobufClientMessageTranslator::writeGetQuestLineMessage(const GameclientMessageGetQuestLine& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(message.quest_line_id()));
}

void TProtobufClientMessageTranslator::writeAnswerModalDialogMessage(
    const GameclientMessageAnswerModalDialog& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.dialog_id());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.button()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.choice()));
}

void TProtobufClientMessageTranslator::writeRuleViolationReportMessage(
    const GameclientMessageRuleViolationReport& message)
{
    TStagedMessage staged(*this);
    const auto kind = static_cast<std::uint32_t>(message.report_type());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(kind));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.reason()));
    writeString(message.character_name());
    writeString(message.comment());
    if (kind == 0)
    {
        writeString(message.translation());
    }
    else if (kind == 1)
    {
        writeString(message.translation());
        m_stagingWriter->writeU32(message.statement_id());
    }
}

void TProtobufClientMessageTranslator::writeThankYouMessage(const GameclientMessageThankYou& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.statement_id());
}

void TProtobufClientMessageTranslator::writeEditTextMessage(const GameclientMessageEditText& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.edit_id());
    writeString(message.text());
}

void TProtobufClientMessageTranslator::writeEditListMessage(const GameclientMessageEditList& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.list_type()));
    m_stagingWriter->writeU32(message.edit_id());
    writeString(message.text());
}

void TProtobufClientMessageTranslator::writeEditGuildMessageMessage(
    const GameclientMessageEditGuildMessage& message)
{
    TStagedMessage staged(*this);
    writeString(message.text());
}

void TProtobufClientMessageTranslator::writeOpenIngameShopMessage(
    const GameclientMessageOpenIngameShop& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.service_type()));
    writeString(message.category_name());
}

void TProtobufClientMessageTranslator::writeRequestShopOffersMessage(
    const GameclientMessageRequestShopOffers& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.service_type()));
    writeString(message.category_name());
}

void TProtobufClientMessageTranslator::writeBuyIngameShopOfferMessage(
    const GameclientMessageBuyIngameShopOffer& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.offer_id());
    const auto serviceType = static_cast<std::uint32_t>(message.service_type());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(serviceType));
    if (serviceType == 1)
    {
        writeString(message.has_character_name() ? message.character_name() : std::string());
    }
}

void TProtobufClientMessageTranslator::writeOpenTransactionHistoryMessage(
    const GameclientMessageOpenTransactionHistory& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.entries_per_page()));
}

void TProtobufClientMessageTranslator::writeGetTransactionHistoryMessage(
    const GameclientMessageGetTransactionHistory& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU32(message.page());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.entries_per_page()));
}

void TProtobufClientMessageTranslator::writeTransferCurrencyMessage(
    const GameclientMessageTransferCurrency& message)
{
    TStagedMessage staged(*this);
    writeString(message.recipient());
    m_stagingWriter->writeU32(message.amount());
}

void TProtobufClientMessageTranslator::writeBugReportMessage(const GameclientMessageBugReport& message)
{
    TStagedMessage staged(*this);
    const auto category = static_cast<std::uint32_t>(message.category());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(category));
    writeString(message.comment());
    // A one-of case that is not set reads as its default: a map report without a position
    // names 0, 0, 0.
    if (category == 0)
    {
        writeProtobufCoordinate(message.position());
    }
    else if (category == 1)
    {
        writeString(message.typo_report().wrong_text());
        writeString(message.typo_report().correction());
    }
}

void TProtobufClientMessageTranslator::writeStoreEventMessage(const GameclientMessageStoreEvent& message)
{
    TStagedMessage staged(*this);
    const auto event = static_cast<std::uint32_t>(message.event());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(event));
    if (event == 0)
    {
        m_stagingWriter->writeU32(message.offer_id());
    }
}

void TProtobufClientMessageTranslator::writeApplyImbuementMessage(
    const GameclientMessageApplyImbuement& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.slot()));
    m_stagingWriter->writeU32(message.imbuement_id());
    m_stagingWriter->writeBool(message.use_protection());
}

void TProtobufClientMessageTranslator::writeApplyClearingCharmMessage(
    const GameclientMessageApplyClearingCharm& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.slot()));
}

void TProtobufClientMessageTranslator::writePreyActionMessage(const GameclientMessagePreyAction& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.slot()));
    const auto action = static_cast<std::uint32_t>(message.action());
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(action));
    if (action == 2)
    {
        m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.list_index()));
    }
}

void TProtobufClientMessageTranslator::writeRequestResourceBalanceMessage(
    const GameclientMessageRequestResourceBalance& message)
{
    TStagedMessage staged(*this);
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(message.resource_type()));
}

void TProtobufClientMessageTranslator::writeObjectAddress(const ObjectPosition& position,
                                                          const ObjectIdentifier& object)
{
    writePositionCoordinate(position);
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(object.id()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(objectStackPosition(position, object)));
}

void TProtobufClientMessageTranslator::writeObjectIdentifier(const ObjectIdentifier& object)
{
    m_stagingWriter->writeU16(static_cast<std::uint16_t>(object.id()));
    m_stagingWriter->writeU8(static_cast<std::uint8_t>(object.data()));
}

void TProtobufClientMessageTranslator::writePositionCoordinate(const ObjectPosition& position)
{
    if (!m_positionHelper)
    {
        throw std::logic_error("TProtobufClientMessageTranslator has no object position helper");
    }
    m_stagingProtocolWriter->writeCoordinate(m_positionHelper->toWorldMapCoordinate(position));
}

void TProtobufClientMessageTranslator::writeProtobufCoordinate(const Coordinate& coordinate)
{
    m_stagingProtocolWriter->writeCoordinate(::shared::TCoordinate(
        static_cast<std::int32_t>(coordinate.x()), static_cast<std::int32_t>(coordinate.y()),
        static_cast<std::int32_t>(coordinate.z())));
}

void TProtobufClientMessageTranslator::writeString(const std::string& utf8)
{
    m_stagingWriter->writeStringU16Length(QString::fromStdString(utf8));
}

} // namespace quelm::protocol
