/*
 * Turns protobuf client message envelopes into the byte layout sent to the game server.
 * writeGameclientMessage stages the envelope type as a one-byte opcode, writeEnvelopeBody picks
 * the writer for that type, and each writer appends its fields in a fixed order to
 * m_StagingWriter. Every writer opens a TStagedMessage, and only the outermost one hands the
 * finished bytes to the protocol writer's I/O device, so a message reaches the stream whole or not
 * at all. Object positions become map coordinates through the position helper, and the login block
 * is encrypted by the RSA helper before it is staged. A writer called directly, outside an
 * envelope, becomes the outermost stage itself and sends its fields with no opcode in front.
 */
#include "protocol/protobufclientmessagetranslator.h"

#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protocolwriter.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/coordinate.h"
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

// Used for messages that carry nothing beyond their opcode: the extension only has to be present
// for the envelope to count as written.
template <typename TMessage> bool isPresent(const GameclientMessage& Envelope)
{
    return Envelope.HasExtension(TMessage::extension);
}

// Calls Writer through the member pointer only when the envelope carries TMessage's extension. It
// returns false otherwise so writeGameclientMessage can warn. The writer opens its own
// TStagedMessage, but that stage is nested inside the envelope's, so its fields land in the same
// staged bytes right after the opcode.
template <typename TMessage>
bool writeIfPresent(const GameclientMessage& Envelope, TProtobufClientMessageTranslator& Translator,
                    void (TProtobufClientMessageTranslator::*Writer)(const TMessage&))
{
    if (!Envelope.HasExtension(TMessage::extension))
    {
        return false;
    }
    (Translator.*Writer)(Envelope.GetExtension(TMessage::extension));
    return true;
}

// A linear search over a short literal list, for example isOneOf(14, {7, 14}) is true and
// isOneOf(8, {7, 14}) is false.
bool isOneOf(std::uint32_t Value, std::initializer_list<std::uint32_t> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

} // namespace

// Opened by every public writer. The outermost one starts an empty message aside and, when its
// writer returns normally, hands the whole message to the stream; when an exception leaves the
// writer, the message is dropped.
class TProtobufClientMessageTranslator::TStagedMessage
{
public:
    // The depth decides nesting: a stage opened at depth 0 is the outermost, and every stage
    // opened while it lives is an inner one. The exception count is taken now so that the
    // destructor can tell whether it runs because of unwinding.
    explicit TStagedMessage(TProtobufClientMessageTranslator& Translator)
        : m_Translator(Translator), m_Outermost(Translator.m_StagingDepth == 0),
          m_ExceptionsAtStart(std::uncaught_exceptions())
    {
        // Only the outermost stage checks for the device writer, so a translator without one
        // throws before any byte is staged.
        if (m_Outermost)
        {
            if (!m_Translator.m_pIoDeviceWriter)
            {
                throw std::logic_error("TProtobufClientMessageTranslator has no protocol writer");
            }
            // Dropping leftovers here means the new message starts at byte zero of the staging
            // buffer.
            m_Translator.m_StagingWriter.clear();
        }
        // The depth rises only after the checks above. If the constructor throws, no destructor
        // runs, and the depth must then be left as it was.
        ++m_Translator.m_StagingDepth;
    }

    ~TStagedMessage()
    {
        // The depth falls first, so it is back at zero once the outermost stage has finished.
        --m_Translator.m_StagingDepth;
        if (!m_Outermost)
        {
            return;
        }
        // Comparing with the count taken at construction, rather than testing for zero, lets a
        // message be written normally from code that itself runs during some other unwinding. Only
        // an exception thrown during this message's own writer drops it.
        if (std::uncaught_exceptions() == m_ExceptionsAtStart)
        {
            m_Translator.m_pIoDeviceWriter->writeBytes(m_Translator.m_StagingWriter.bytes());
        }
        // Cleared whether the bytes were sent or dropped, so a half-written message never leads
        // the next one.
        m_Translator.m_StagingWriter.clear();
    }

    // A copy would lower the depth twice and could send the same bytes twice.
    TStagedMessage(const TStagedMessage&) = delete;
    TStagedMessage& operator=(const TStagedMessage&) = delete;

private:
    TProtobufClientMessageTranslator& m_Translator;
    // Fixed at construction, because the depth changes while nested stages open and close.
    const bool m_Outermost;
    const int m_ExceptionsAtStart;
};

// No helper is checked here. A missing protocol writer leaves m_pIoDeviceWriter null and is
// reported by the first staged message. A missing RSA or position helper is reported only by a
// writer that needs it.
TProtobufClientMessageTranslator::TProtobufClientMessageTranslator(
    const std::shared_ptr<TProtobufObjectPositionHelper>& pPositionHelper,
    std::shared_ptr<TProtocolWriter> pProtocolWriter, std::shared_ptr<::shared::TRsaHelper> pRsaHelper)
    : m_pProtocolWriter(std::move(pProtocolWriter)),
      m_pIoDeviceWriter(m_pProtocolWriter ? m_pProtocolWriter->ioDeviceWriter() : nullptr),
      m_pRsaHelper(std::move(pRsaHelper)), m_pPositionHelper(pPositionHelper)
{
}

TProtobufClientMessageTranslator::~TProtobufClientMessageTranslator() = default;

void TProtobufClientMessageTranslator::writeGameclientMessage(
    const std::shared_ptr<GameclientMessage>& Message)
{
    // Refused before any stage opens, so nothing is staged or sent.
    if (!Message)
    {
        throw std::invalid_argument("TProtobufClientMessageTranslator: no message to write");
    }
    TStagedMessage staged(*this);
    // The opcode is always the envelope's type; the extension only decides the layout.
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message->type()));
    // Returning false does not throw, so the stage still ends normally and the lone opcode byte is
    // sent. For example, a type-20 envelope without the QuitGame extension logs this warning and
    // sends one byte. An exception from a writer, such as a missing position helper, drops the
    // opcode together with the body.
    if (!writeEnvelopeBody(*Message))
    {
        qWarning() << "TProtobufClientMessageTranslator: received GameClientMessage with no or unexpected "
                      "extension. "
                      "Did you forget to implement a translator?";
    }
}

// Each case's opcode is tied to the schema: a message class whose extension number moves fails to compile.
#define QUELM_WRITE_MESSAGE(opcode, name)                                                                    \
    case opcode:                                                                                             \
        static_assert(GameclientMessage##name::kExtensionFieldNumber == (opcode),                            \
                      "the opcode of " #name " is not its extension number");                                \
        return writeIfPresent<GameclientMessage##name>(                                                      \
            Envelope, *this, &TProtobufClientMessageTranslator::write##name##Message);
// A message with no body beyond its opcode.
#define QUELM_EMPTY_MESSAGE(opcode, name)                                                                    \
    case opcode:                                                                                             \
        static_assert(GameclientMessage##name::kExtensionFieldNumber == (opcode),                            \
                      "the opcode of " #name " is not its extension number");                                \
        return isPresent<GameclientMessage##name>(Envelope);

// The envelope's type selects the layout; an envelope whose extension does not match its type is
// refused like one without an extension.
bool TProtobufClientMessageTranslator::writeEnvelopeBody(const GameclientMessage& Envelope)
{
    // Each case expands to a compile-time check and a return, so case order has no effect. For
    // example, type 10 with the Login extension goes to writeLoginMessage, while type 10 carrying
    // only the GoPath extension returns false.
    switch (static_cast<int>(Envelope.type()))
    {
        QUELM_WRITE_MESSAGE(10, Login)
        QUELM_EMPTY_MESSAGE(20, QuitGame)
        QUELM_EMPTY_MESSAGE(30, PingBack)
        QUELM_EMPTY_MESSAGE(29, Ping)
        QUELM_EMPTY_MESSAGE(101, GoNorth)
        QUELM_EMPTY_MESSAGE(102, GoEast)
        QUELM_EMPTY_MESSAGE(103, GoSouth)
        QUELM_EMPTY_MESSAGE(104, GoWest)
        QUELM_EMPTY_MESSAGE(105, Stop)
        QUELM_EMPTY_MESSAGE(190, Cancel)
        QUELM_EMPTY_MESSAGE(106, GoNorthEast)
        QUELM_EMPTY_MESSAGE(107, GoSouthEast)
        QUELM_EMPTY_MESSAGE(108, GoSouthWest)
        QUELM_EMPTY_MESSAGE(109, GoNorthWest)
        QUELM_WRITE_MESSAGE(100, GoPath)
        QUELM_EMPTY_MESSAGE(111, RotateNorth)
        QUELM_EMPTY_MESSAGE(112, RotateEast)
        QUELM_EMPTY_MESSAGE(113, RotateSouth)
        QUELM_EMPTY_MESSAGE(114, RotateWest)
        QUELM_EMPTY_MESSAGE(15, EnterWorld)
        QUELM_WRITE_MESSAGE(119, EquipObject)
        QUELM_WRITE_MESSAGE(120, MoveObject)
        QUELM_WRITE_MESSAGE(139, ToggleWrapState)
        QUELM_WRITE_MESSAGE(133, TurnObject)
        QUELM_WRITE_MESSAGE(130, UseObject)
        QUELM_WRITE_MESSAGE(131, UseTwoObjects)
        QUELM_WRITE_MESSAGE(132, UseOnCreature)
        QUELM_WRITE_MESSAGE(140, Look)
        QUELM_WRITE_MESSAGE(141, LookAtCreature)
        QUELM_WRITE_MESSAGE(206, InspectPlayer)
        QUELM_WRITE_MESSAGE(205, InspectObject)
        QUELM_WRITE_MESSAGE(135, CloseContainer)
        QUELM_WRITE_MESSAGE(136, UpContainer)
        QUELM_WRITE_MESSAGE(204, SeekInContainer)
        QUELM_WRITE_MESSAGE(160, SetTactics)
        QUELM_WRITE_MESSAGE(203, BrowseField)
        QUELM_WRITE_MESSAGE(150, Talk)
        QUELM_EMPTY_MESSAGE(244, MarketLeave)
        QUELM_WRITE_MESSAGE(245, MarketBrowse)
        QUELM_WRITE_MESSAGE(247, MarketCancel)
        QUELM_WRITE_MESSAGE(248, MarketAccept)
        QUELM_WRITE_MESSAGE(246, MarketCreate)
        QUELM_EMPTY_MESSAGE(124, CloseNPCTrade)
        QUELM_WRITE_MESSAGE(121, LookNPCTrade)
        QUELM_WRITE_MESSAGE(122, BuyObject)
        QUELM_WRITE_MESSAGE(123, SellObject)
        QUELM_EMPTY_MESSAGE(127, AcceptTrade)
        QUELM_EMPTY_MESSAGE(128, RejectTrade)
        QUELM_WRITE_MESSAGE(125, TradeObject)
        QUELM_WRITE_MESSAGE(126, LookTrade)
        QUELM_WRITE_MESSAGE(161, Attack)
        QUELM_WRITE_MESSAGE(162, Follow)
        QUELM_EMPTY_MESSAGE(151, GetChannels)
        QUELM_EMPTY_MESSAGE(155, GuildMessage)
        QUELM_WRITE_MESSAGE(152, JoinChannel)
        QUELM_EMPTY_MESSAGE(170, OpenChannel)
        QUELM_WRITE_MESSAGE(154, PrivateChannel)
        QUELM_EMPTY_MESSAGE(158, CloseNPCChannel)
        QUELM_WRITE_MESSAGE(153, LeaveChannel)
        QUELM_WRITE_MESSAGE(171, InviteToChannel)
        QUELM_WRITE_MESSAGE(172, ExcludeFromChannel)
        QUELM_WRITE_MESSAGE(212, Mount)
        QUELM_EMPTY_MESSAGE(210, GetOutfit)
        QUELM_WRITE_MESSAGE(211, SetOutfit)
        QUELM_WRITE_MESSAGE(163, InviteToParty)
        QUELM_WRITE_MESSAGE(164, JoinParty)
        QUELM_WRITE_MESSAGE(165, RevokeInvitation)
        QUELM_WRITE_MESSAGE(166, PassLeadership)
        QUELM_WRITE_MESSAGE(168, ShareExperience)
        QUELM_EMPTY_MESSAGE(167, LeaveParty)
        QUELM_WRITE_MESSAGE(142, JoinAggression)
        QUELM_WRITE_MESSAGE(220, AddBuddy)
        QUELM_WRITE_MESSAGE(221, RemoveBuddy)
        QUELM_WRITE_MESSAGE(222, EditBuddy)
        QUELM_WRITE_MESSAGE(223, BuddyGroup)
        QUELM_EMPTY_MESSAGE(240, GetQuestLog)
        QUELM_WRITE_MESSAGE(241, GetQuestLine)
        QUELM_WRITE_MESSAGE(249, AnswerModalDialog)
        QUELM_WRITE_MESSAGE(242, RuleViolationReport)
        QUELM_WRITE_MESSAGE(231, ThankYou)
        QUELM_WRITE_MESSAGE(137, EditText)
        QUELM_WRITE_MESSAGE(138, EditList)
        QUELM_WRITE_MESSAGE(156, EditGuildMessage)
        QUELM_WRITE_MESSAGE(250, OpenIngameShop)
        QUELM_WRITE_MESSAGE(251, RequestShopOffers)
        QUELM_WRITE_MESSAGE(252, BuyIngameShopOffer)
        QUELM_WRITE_MESSAGE(253, OpenTransactionHistory)
        QUELM_WRITE_MESSAGE(254, GetTransactionHistory)
        QUELM_WRITE_MESSAGE(239, TransferCurrency)
        QUELM_WRITE_MESSAGE(230, BugReport)
        QUELM_WRITE_MESSAGE(233, StoreEvent)
        QUELM_WRITE_MESSAGE(213, ApplyImbuement)
        QUELM_WRITE_MESSAGE(214, ApplyClearingCharm)
        QUELM_EMPTY_MESSAGE(215, CloseImbuingDialog)
        QUELM_WRITE_MESSAGE(235, PreyAction)
        QUELM_WRITE_MESSAGE(237, RequestResourceBalance)
    default:
        // A type with no case here is treated like an envelope with no extension.
        return false;
    }
}

#undef QUELM_WRITE_MESSAGE
#undef QUELM_EMPTY_MESSAGE

// The header is u16 client OS, u16 protocol version, u32 client version, u16 content version and
// u8 login kind, followed by the RSA ciphertext. Encryption runs last and inside the stage, so
// when it throws, the header staged before it is dropped with the rest.
void TProtobufClientMessageTranslator::writeLoginMessage(const GameclientMessageLogin& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.client_os()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.protocol_version()));
    m_StagingWriter.writeU32(Message.client_version());
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.content_version()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.login_kind()));
    m_StagingWriter.writeBytes(encryptLoginBlock(Message.encrypted_block()));
}

// The plaintext is built with a separate little-endian writer over its own QBuffer, never with
// m_StagingWriter. Only the returned ciphertext enters the staged message.
QByteArray TProtobufClientMessageTranslator::encryptLoginBlock(const LoginRSAEncryptedBlock& Block)
{
    // Thrown before any plaintext is built. The login stage then drops the header already staged.
    if (!m_pRsaHelper)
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
    // The key is written raw, with no length prefix, so its byte count moves every field after it.
    plain.writeBytes(QByteArray::fromStdString(Block.xtea_key()));
    plain.writeU8(0);
    // Both strings carry a u16 length prefix written by writeStringU16Length.
    plain.writeStringU16Length(QString::fromStdString(Block.session_key()));
    plain.writeStringU16Length(QString::fromStdString(Block.character_name()));
    plain.writeU32(Block.challenge_number());
    // Only the low byte of the challenge value is kept.
    plain.writeU8(static_cast<std::uint8_t>(Block.challenge_byte()));
    // The writer is done, and the buffer's bytes are then read out whole.
    plainBuffer->close();
    QByteArray plainBytes = plainBuffer->data();
    // A block longer than the modulus is refused by the helper with std::invalid_argument; the
    // staged login is then dropped whole.
    QByteArray encrypted = m_pRsaHelper->encrypt(plainBytes);
    // The plaintext copy in plainBytes and the buffer's own bytes are overwritten with zeros
    // before the ciphertext is returned.
    plainBytes.fill('\0');
    plainBuffer->buffer().fill('\0');
    return encrypted;
}

void TProtobufClientMessageTranslator::writeGoPathMessage(const GameclientMessageGoPath& Message)
{
    TStagedMessage staged(*this);
    // Steps are counted as the message holds them, before any cap.
    int count = Message.steps_size();
    if (count > MaximumByteCountedElements)
    {
        // The count is one byte: a longer path would tell the server a wrong length.
        qWarning() << "TProtobufClientMessageTranslator: a path of" << count << "steps is cut to"
                   << MaximumByteCountedElements;
        // Steps past the cap are not sent at all; no second message carries them.
        count = MaximumByteCountedElements;
    }
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(count));
    for (int index = 0; index < count; ++index)
    {
        // Each step is sent as one byte taken from its enum value.
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.steps(index)));
    }
}

// Sends only the identifier, a u16 id and a u8 data byte, with no position.
void TProtobufClientMessageTranslator::writeEquipObjectMessage(const GameclientMessageEquipObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(Message.object());
}

// Sends the source address (coordinate, object id, stack position), then the destination
// coordinate, then the count. Both coordinates pass through the position helper.
void TProtobufClientMessageTranslator::writeMoveObjectMessage(const GameclientMessageMoveObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
    writePositionCoordinate(Message.destination());
    // The count is cut to one byte, for example 300 becomes 44.
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.count()));
}

// The layout is the object address alone, the same as Turn and Look.
void TProtobufClientMessageTranslator::writeToggleWrapStateMessage(
    const GameclientMessageToggleWrapState& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
}

// Sends the object address alone.
void TProtobufClientMessageTranslator::writeTurnObjectMessage(const GameclientMessageTurnObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
}

void TProtobufClientMessageTranslator::writeUseObjectMessage(const GameclientMessageUseObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
    // An absent container id is sent as 0, so absent and an explicit 0 look the same on the wire.
    m_StagingWriter.writeU8(Message.has_container_id() ? static_cast<std::uint8_t>(Message.container_id())
                                                       : 0);
}

// Sends two addresses back to back. The stack position of each is resolved against its own
// position.
void TProtobufClientMessageTranslator::writeUseTwoObjectsMessage(
    const GameclientMessageUseTwoObjects& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
    writeObjectAddress(Message.target_position(), Message.target_object());
}

// Sends the object address followed by the u32 id of the creature it is used on.
void TProtobufClientMessageTranslator::writeUseOnCreatureMessage(
    const GameclientMessageUseOnCreature& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends the object address alone.
void TProtobufClientMessageTranslator::writeLookMessage(const GameclientMessageLook& Message)
{
    TStagedMessage staged(*this);
    writeObjectAddress(Message.position(), Message.object());
}

// Sends only the u32 creature id, with no position.
void TProtobufClientMessageTranslator::writeLookAtCreatureMessage(
    const GameclientMessageLookAtCreature& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

void TProtobufClientMessageTranslator::writeInspectPlayerMessage(
    const GameclientMessageInspectPlayer& Message)
{
    TStagedMessage staged(*this);
    // The action is kept as a full value so the test below sees it before it is cut to a byte.
    const auto action = static_cast<std::uint32_t>(Message.action());
    // For example, action 3 gives 5 bytes after the opcode (action and id), while an action
    // outside the list gives 1.
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(action));
    // The two actions that concern every player name no creature.
    if (isOneOf(action, {1, 2, 3, 4, 5}))
    {
        m_StagingWriter.writeU32(Message.creature_id());
    }
}

void TProtobufClientMessageTranslator::writeInspectObjectMessage(
    const GameclientMessageInspectObject& Message)
{
    TStagedMessage staged(*this);
    // The kind picks what follows it, and a kind outside 0 to 2 ends the message after the kind
    // byte.
    const auto kind = static_cast<std::uint32_t>(Message.kind());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(kind));
    switch (kind)
    {
    case 0:
        // Passes through the position helper, so this kind throws and drops the message when there
        // is no helper.
        writePositionCoordinate(Message.position());
        break;
    case 1:
        writeObjectIdentifier(Message.object());
        break;
    case 2:
        // Trade side, then index, as one byte each.
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.trade_side()));
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.index()));
        break;
    default:
        break;
    }
}

// Sends the container id as a single byte.
void TProtobufClientMessageTranslator::writeCloseContainerMessage(
    const GameclientMessageCloseContainer& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.container_id()));
}

// Sends the container id as a single byte, the same layout as CloseContainer.
void TProtobufClientMessageTranslator::writeUpContainerMessage(const GameclientMessageUpContainer& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.container_id()));
}

// Sends the container id as u8, then the index as u16.
void TProtobufClientMessageTranslator::writeSeekInContainerMessage(
    const GameclientMessageSeekInContainer& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.container_id()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.index()));
}

// Sends combat mode u8, chase and secure flags as bools, then pvp mode u8.
void TProtobufClientMessageTranslator::writeSetTacticsMessage(const GameclientMessageSetTactics& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.combat_mode()));
    m_StagingWriter.writeBool(Message.chase_opponents());
    m_StagingWriter.writeBool(Message.secure_mode());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.pvp_mode()));
}

// Takes a plain Coordinate message rather than an ObjectPosition, so no position helper is needed.
void TProtobufClientMessageTranslator::writeBrowseFieldMessage(const GameclientMessageBrowseField& Message)
{
    TStagedMessage staged(*this);
    writeProtobufCoordinate(Message.position());
}

void TProtobufClientMessageTranslator::writeTalkMessage(const GameclientMessageTalk& Message)
{
    TStagedMessage staged(*this);
    // The mode decides which optional field follows. The two lists share no value, so at most one
    // of channel and receiver is written.
    const auto mode = static_cast<std::uint32_t>(Message.mode());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(mode));
    // Channel modes name the channel, private modes the receiver.
    if (isOneOf(mode, {7, 14}))
    {
        m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.channel_id()));
    }
    if (isOneOf(mode, {5, 16}))
    {
        writeString(Message.receiver());
    }
    writeString(Message.text());
}

// Sends the browse id as u16.
void TProtobufClientMessageTranslator::writeMarketBrowseMessage(const GameclientMessageMarketBrowse& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.browse_id()));
}

// The offer id is sent as a u32 timestamp followed by a u16 counter.
void TProtobufClientMessageTranslator::writeMarketCancelMessage(const GameclientMessageMarketCancel& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.offer_id().timestamp());
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.offer_id().counter()));
}

// Same offer id layout as MarketCancel, then the u16 amount to accept.
void TProtobufClientMessageTranslator::writeMarketAcceptMessage(const GameclientMessageMarketAccept& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.offer_id().timestamp());
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.offer_id().counter()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.amount()));
}

// Sends offer type u8, type id u16, amount u16, price per piece u32, then the anonymous flag.
void TProtobufClientMessageTranslator::writeMarketCreateMessage(const GameclientMessageMarketCreate& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.offer_type()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.type_id()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.amount()));
    m_StagingWriter.writeU32(Message.piece_price());
    m_StagingWriter.writeBool(Message.anonymous());
}

// Sends the object identifier alone.
void TProtobufClientMessageTranslator::writeLookNPCTradeMessage(const GameclientMessageLookNPCTrade& Message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(Message.object());
}

// The amount is one byte, so values above 255 are cut. The two bools follow in this order.
void TProtobufClientMessageTranslator::writeBuyObjectMessage(const GameclientMessageBuyObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(Message.object());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.amount()));
    m_StagingWriter.writeBool(Message.ignore_capacity());
    m_StagingWriter.writeBool(Message.buy_in_backpacks());
}

// Sends the identifier, a one-byte amount, then the flag for equipped objects.
void TProtobufClientMessageTranslator::writeSellObjectMessage(const GameclientMessageSellObject& Message)
{
    TStagedMessage staged(*this);
    writeObjectIdentifier(Message.object());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.amount()));
    m_StagingWriter.writeBool(Message.ignore_equipped());
}

// Both ids are written, and an unset second id is sent as its field default.
void TProtobufClientMessageTranslator::writeAttackMessage(const GameclientMessageAttack& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
    m_StagingWriter.writeU32(Message.second_creature_id());
}

// Same layout as Attack: two u32 creature ids.
void TProtobufClientMessageTranslator::writeFollowMessage(const GameclientMessageFollow& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
    m_StagingWriter.writeU32(Message.second_creature_id());
}

// Sends the channel id as u16.
void TProtobufClientMessageTranslator::writeJoinChannelMessage(const GameclientMessageJoinChannel& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.channel_id()));
}

// Sends the channel name as a length-prefixed string.
void TProtobufClientMessageTranslator::writePrivateChannelMessage(
    const GameclientMessagePrivateChannel& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.name());
}

// Sends the channel id as u16.
void TProtobufClientMessageTranslator::writeLeaveChannelMessage(const GameclientMessageLeaveChannel& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.channel_id()));
}

// The name comes before the channel id.
void TProtobufClientMessageTranslator::writeInviteToChannelMessage(
    const GameclientMessageInviteToChannel& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.name());
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.channel_id()));
}

// The name comes before the channel id, as in InviteToChannel.
void TProtobufClientMessageTranslator::writeExcludeFromChannelMessage(
    const GameclientMessageExcludeFromChannel& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.name());
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.channel_id()));
}

// Sends one bool.
void TProtobufClientMessageTranslator::writeMountMessage(const GameclientMessageMount& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeBool(Message.mounted());
}

// Sends outfit id u16, five one-byte values (head, torso, legs, detail, addons), then mount id
// u16, for 9 bytes after the opcode.
void TProtobufClientMessageTranslator::writeSetOutfitMessage(const GameclientMessageSetOutfit& Message)
{
    TStagedMessage staged(*this);
    const Outfit& outfit = Message.outfit();
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(outfit.outfit_id()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(outfit.head()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(outfit.torso()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(outfit.legs()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(outfit.detail()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(outfit.addons()));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.mount_id()));
}

// Sends the invited creature's u32 id.
void TProtobufClientMessageTranslator::writeInviteToPartyMessage(
    const GameclientMessageInviteToParty& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends the u32 id of the creature whose party is joined.
void TProtobufClientMessageTranslator::writeJoinPartyMessage(const GameclientMessageJoinParty& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends the u32 id of the creature whose invitation is revoked.
void TProtobufClientMessageTranslator::writeRevokeInvitationMessage(
    const GameclientMessageRevokeInvitation& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends the u32 id of the new leader.
void TProtobufClientMessageTranslator::writePassLeadershipMessage(
    const GameclientMessagePassLeadership& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends one bool.
void TProtobufClientMessageTranslator::writeShareExperienceMessage(
    const GameclientMessageShareExperience& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeBool(Message.enabled());
}

// Sends the u32 creature id.
void TProtobufClientMessageTranslator::writeJoinAggressionMessage(
    const GameclientMessageJoinAggression& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.creature_id());
}

// Sends the buddy's name as a length-prefixed string.
void TProtobufClientMessageTranslator::writeAddBuddyMessage(const GameclientMessageAddBuddy& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.name());
}

// The buddy is named by its u32 id here, not by name as in AddBuddy.
void TProtobufClientMessageTranslator::writeRemoveBuddyMessage(const GameclientMessageRemoveBuddy& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.buddy_id());
}

void TProtobufClientMessageTranslator::writeEditBuddyMessage(const GameclientMessageEditBuddy& Message)
{
    TStagedMessage staged(*this);
    const BuddyInfo& buddy = Message.buddy();
    // The order is id, description, icon, notify flag, then the counted list of group ids.
    m_StagingWriter.writeU32(buddy.id());
    writeString(buddy.description());
    // The icon travels in four bytes but only its low byte has meaning.
    m_StagingWriter.writeU32(buddy.icon() & 0xFFu);
    m_StagingWriter.writeBool(buddy.notify());
    int count = buddy.group_ids_size();
    if (count > MaximumByteCountedElements)
    {
        qWarning() << "TProtobufClientMessageTranslator: a buddy in" << count
                   << "groups is sent with the first" << MaximumByteCountedElements;
        // Groups past the cap are left out, in the same way GoPath cuts its steps.
        count = MaximumByteCountedElements;
    }
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(count));
    for (int index = 0; index < count; ++index)
    {
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(buddy.group_ids(index)));
    }
}

void TProtobufClientMessageTranslator::writeBuddyGroupMessage(const GameclientMessageBuddyGroup& Message)
{
    TStagedMessage staged(*this);
    // The set branch of the one-of chooses the action byte 1, 2 or 3. With no branch set, only the
    // opcode is sent.
    switch (Message.action_case())
    {
    case GameclientMessageBuddyGroup::kAdd:
        m_StagingWriter.writeU8(1);
        writeString(Message.add().name());
        break;
    case GameclientMessageBuddyGroup::kEdit:
        m_StagingWriter.writeU8(2);
        // Edit sends the group id before the new name.
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.edit().group_id()));
        writeString(Message.edit().name());
        break;
    case GameclientMessageBuddyGroup::kRemove:
        m_StagingWriter.writeU8(3);
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.remove().group_id()));
        break;
    default:
        break;
    }
}

void TProtobufClientMessageTranslator::writeTradeObjectMessage(const GameclientMessageTradeObject& Message)
{
    TStagedMessage staged(*this);
    // Sends the object address, then the u32 id of the trade partner.
    writeObjectAddress(Message.position(), Message.object());
    m_StagingWriter.writeU32(Message.partner_id());
}

// Sends side, then index, one byte each.
void TProtobufClientMessageTranslator::writeLookTradeMessage(const GameclientMessageLookTrade& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.side()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.index()));
}

// Sends the quest line id as u16.
void TProtobufClientMessageTranslator::writeGetQuestLineMessage(const GameclientMessageGetQuestLine& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Message.quest_line_id()));
}

// Sends dialog id u32, then button and choice as one byte each.
void TProtobufClientMessageTranslator::writeAnswerModalDialogMessage(
    const GameclientMessageAnswerModalDialog& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.dialog_id());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.button()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.choice()));
}

void TProtobufClientMessageTranslator::writeRuleViolationReportMessage(
    const GameclientMessageRuleViolationReport& Message)
{
    TStagedMessage staged(*this);
    // The report type picks the tail: 0 adds the translation, 1 adds the translation and a u32
    // statement id, and any other type ends after the comment.
    const auto kind = static_cast<std::uint32_t>(Message.report_type());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(kind));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.reason()));
    writeString(Message.character_name());
    writeString(Message.comment());
    if (kind == 0)
    {
        writeString(Message.translation());
    }
    else if (kind == 1)
    {
        writeString(Message.translation());
        m_StagingWriter.writeU32(Message.statement_id());
    }
}

// Sends the statement id as u32.
void TProtobufClientMessageTranslator::writeThankYouMessage(const GameclientMessageThankYou& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.statement_id());
}

// Sends the u32 edit id, then the text.
void TProtobufClientMessageTranslator::writeEditTextMessage(const GameclientMessageEditText& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.edit_id());
    writeString(Message.text());
}

// The list type comes before the edit id, unlike EditText, which starts with the id.
void TProtobufClientMessageTranslator::writeEditListMessage(const GameclientMessageEditList& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.list_type()));
    m_StagingWriter.writeU32(Message.edit_id());
    writeString(Message.text());
}

// Sends the guild text alone.
void TProtobufClientMessageTranslator::writeEditGuildMessageMessage(
    const GameclientMessageEditGuildMessage& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.text());
}

// Sends the service type byte, then the category name.
void TProtobufClientMessageTranslator::writeOpenIngameShopMessage(
    const GameclientMessageOpenIngameShop& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.service_type()));
    writeString(Message.category_name());
}

// Same layout as OpenIngameShop under its own opcode.
void TProtobufClientMessageTranslator::writeRequestShopOffersMessage(
    const GameclientMessageRequestShopOffers& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.service_type()));
    writeString(Message.category_name());
}

void TProtobufClientMessageTranslator::writeBuyIngameShopOfferMessage(
    const GameclientMessageBuyIngameShopOffer& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.offer_id());
    const auto serviceType = static_cast<std::uint32_t>(Message.service_type());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(serviceType));
    // Only service type 1 carries a name. When the message has none, an empty string is written,
    // so the field is still present for that type.
    if (serviceType == 1)
    {
        writeString(Message.has_character_name() ? Message.character_name() : std::string());
    }
}

// Sends entries per page as one byte.
void TProtobufClientMessageTranslator::writeOpenTransactionHistoryMessage(
    const GameclientMessageOpenTransactionHistory& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.entries_per_page()));
}

// Sends the page as u32, then entries per page as one byte.
void TProtobufClientMessageTranslator::writeGetTransactionHistoryMessage(
    const GameclientMessageGetTransactionHistory& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU32(Message.page());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.entries_per_page()));
}

// Sends the recipient name, then the u32 amount.
void TProtobufClientMessageTranslator::writeTransferCurrencyMessage(
    const GameclientMessageTransferCurrency& Message)
{
    TStagedMessage staged(*this);
    writeString(Message.recipient());
    m_StagingWriter.writeU32(Message.amount());
}

void TProtobufClientMessageTranslator::writeBugReportMessage(const GameclientMessageBugReport& Message)
{
    TStagedMessage staged(*this);
    // The category picks the tail: 0 adds a coordinate, 1 adds the wrong text and its correction,
    // and other categories end after the comment.
    const auto category = static_cast<std::uint32_t>(Message.category());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(category));
    writeString(Message.comment());
    // A one-of case that is not set reads as its default: a map report without a position
    // names 0, 0, 0.
    if (category == 0)
    {
        // A plain Coordinate message, written without the position helper.
        writeProtobufCoordinate(Message.position());
    }
    else if (category == 1)
    {
        writeString(Message.typo_report().wrong_text());
        writeString(Message.typo_report().correction());
    }
}

void TProtobufClientMessageTranslator::writeStoreEventMessage(const GameclientMessageStoreEvent& Message)
{
    TStagedMessage staged(*this);
    const auto event = static_cast<std::uint32_t>(Message.event());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(event));
    // Only event 0 carries an offer id, and every other event is a single byte.
    if (event == 0)
    {
        m_StagingWriter.writeU32(Message.offer_id());
    }
}

// Sends slot u8, imbuement id u32, then the protection flag.
void TProtobufClientMessageTranslator::writeApplyImbuementMessage(
    const GameclientMessageApplyImbuement& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.slot()));
    m_StagingWriter.writeU32(Message.imbuement_id());
    m_StagingWriter.writeBool(Message.use_protection());
}

// Sends the slot as one byte.
void TProtobufClientMessageTranslator::writeApplyClearingCharmMessage(
    const GameclientMessageApplyClearingCharm& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.slot()));
}

void TProtobufClientMessageTranslator::writePreyActionMessage(const GameclientMessagePreyAction& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.slot()));
    const auto action = static_cast<std::uint32_t>(Message.action());
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(action));
    // Only action 2 adds a list index byte.
    if (action == 2)
    {
        m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.list_index()));
    }
}

// Sends the resource type as one byte.
void TProtobufClientMessageTranslator::writeRequestResourceBalanceMessage(
    const GameclientMessageRequestResourceBalance& Message)
{
    TStagedMessage staged(*this);
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Message.resource_type()));
}

// Writes 8 bytes: a 5-byte coordinate, a u16 object id and a u8 stack position. Like every helper
// below, it opens no stage of its own, so it must run inside a writer's stage or its bytes are
// cleared by the next outermost stage.
void TProtobufClientMessageTranslator::writeObjectAddress(const ObjectPosition& Position,
                                                          const ObjectIdentifier& Object)
{
    writePositionCoordinate(Position);
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Object.id()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(objectStackPosition(Position, Object)));
}

// Writes 3 bytes: u16 id and the object's data as one byte.
void TProtobufClientMessageTranslator::writeObjectIdentifier(const ObjectIdentifier& Object)
{
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Object.id()));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Object.data()));
}

void TProtobufClientMessageTranslator::writePositionCoordinate(const ObjectPosition& Position)
{
    // Thrown inside the caller's stage, so the whole message is dropped.
    if (!m_pPositionHelper)
    {
        throw std::logic_error("TProtobufClientMessageTranslator has no object position helper");
    }
    writeCoordinate(m_pPositionHelper->toWorldMapCoordinate(Position));
}

// Fields are narrowed to int32 and then cut by writeCoordinate. For example, x = 70000 is sent as
// 4464 and z = 256 as 0.
void TProtobufClientMessageTranslator::writeProtobufCoordinate(const Coordinate& Coordinate)
{
    writeCoordinate(::shared::TCoordinate(static_cast<std::int32_t>(Coordinate.x()),
                                          static_cast<std::int32_t>(Coordinate.y()),
                                          static_cast<std::int32_t>(Coordinate.z())));
}

// The layout of TProtocolWriter::writeCoordinate: u16 x, u16 y, u8 z, each cut to its width.
void TProtobufClientMessageTranslator::writeCoordinate(const ::shared::TCoordinate& Coordinate)
{
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Coordinate.x));
    m_StagingWriter.writeU16(static_cast<std::uint16_t>(Coordinate.y));
    m_StagingWriter.writeU8(static_cast<std::uint8_t>(Coordinate.z));
}

// The length prefix and the byte encoding of the text are left to writeStringU16Length.
void TProtobufClientMessageTranslator::writeString(const std::string& Utf8)
{
    m_StagingWriter.writeStringU16Length(QString::fromStdString(Utf8));
}

} // namespace quelm::protocol
