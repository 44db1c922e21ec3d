/*
 * Checks the translator that turns protobuf game client envelopes into wire byte layouts, written
 * through a little-endian protocol writer into an in-memory buffer. A fixture builds the buffer,
 * an RSA helper holding the test key pair's public modulus and the translator; each check clears
 * the buffer, writes one envelope and compares the bytes. A table of hex fixtures covers each
 * message family, and further tests cover field-less messages, truncation, the RSA-encrypted login
 * block, an empty stream after failures and the longest text answers. The last tests drive the
 * processor that takes queued messages through the translator to a frame writer, one flush per
 * message.
 */
#include "protocol/protobufclientmessagetranslator.h"
#include "protocol/protobufobjectpositionhelper.h"
#include "protocol/protocolclientmessageprocessor.h"
#include "protocol/protocolmessagequeue.h"
#include "protocol/protocolwriter.h"
#include "quelmshared/iodevicewriter.h"
#include "shared/rsahelper.h"
#include "support/testhelpers.h"
#include "support/testrsakeypair.h"
#include "support/warningcollector.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelm::protocol
{
namespace
{

using namespace quelm::protobuf::protocol;

// Stands in for the connection's frame writer: every flush takes what the translator wrote into
// the outgoing stream as one frame payload and empties the stream.
class TFakeFrameWriter
{
public:
    // Shares the buffer the translator writes into, so a flush sees exactly the bytes written
    // since the previous flush.
    explicit TFakeFrameWriter(std::shared_ptr<QBuffer> pStream) : m_pStream(std::move(pStream)) {}

    // Copies the buffer's contents as one frame, then empties the byte array and rewinds; both
    // steps are needed so the next frame starts at offset 0 of an empty buffer.
    void flush()
    {
        frames.push_back(m_pStream->data());
        m_pStream->buffer().clear();
        m_pStream->seek(0);
    }

    // Frames in flush order; the tests read them by index.
    std::vector<QByteArray> frames;

private:
    // The same buffer object the fixture's translator writes into.
    std::shared_ptr<QBuffer> m_pStream;
};

using quelm::test::TWarningCollector;

// Derives from the shared key pair fixture, whose static s_keyPair supplies the modulus for
// encryption and the private key for decrypt().
class ProtobufClientMessageTranslatorTest : public quelm::test::TRsaKeyPairTest
{
protected:
    void SetUp() override
    {
        // A fresh buffer per SetUp, opened read/write so the writer can write and data() can be
        // read back.
        m_pStream = std::make_shared<QBuffer>();
        m_pStream->open(QIODevice::ReadWrite);
        m_pRsaHelper = std::make_shared<::shared::TRsaHelper>();
        // Only the public modulus is loaded here; the private half stays with the key pair and is
        // used by decrypt().
        m_pRsaHelper->setPublicKey(s_keyPair->modulus());
        buildTranslator();
    }

    void buildTranslator()
    {
        // The writer chain is built around the current m_pRsaHelper, so replacing the helper takes
        // effect only after calling this again, as the keyless login case does.
        auto protocolWriter = std::make_shared<TProtocolWriter>(
            std::make_shared<shared::TIODeviceWriter>(m_pStream, QDataStream::LittleEndian));
        m_pTranslator = std::make_shared<TProtobufClientMessageTranslator>(
            std::make_shared<TProtobufObjectPositionHelper>(), protocolWriter, m_pRsaHelper);
    }

    // Returns only this envelope's bytes: the buffer is cleared and rewound first, so output from
    // an earlier call or case cannot leak in.
    QByteArray written(const std::shared_ptr<GameclientMessage>& Envelope)
    {
        m_pStream->buffer().clear();
        m_pStream->seek(0);
        m_pTranslator->writeGameclientMessage(Envelope);
        return m_pStream->data();
    }

    // Uses the key pair's private key to undo the translator's RSA encryption of the login block.
    static QByteArray decrypt(const QByteArray& CipherText) { return s_keyPair->decrypt(CipherText); }

    std::shared_ptr<QBuffer> m_pStream;
    std::shared_ptr<::shared::TRsaHelper> m_pRsaHelper;
    std::shared_ptr<TProtobufClientMessageTranslator> m_pTranslator;
};

// An envelope of the given type carrying the message that `fill` builds.
template <typename TMessage>
std::shared_ptr<GameclientMessage> envelope(int Type, const std::function<void(TMessage&)>& Fill = nullptr)
{
    // The type is set from a plain int independent of which extension is filled, so a type and an
    // extension of another class can be combined on purpose.
    auto result = std::make_shared<GameclientMessage>();
    result->set_type(static_cast<EGameclientMessageType>(Type));
    // MutableExtension creates the extension even when no Fill is given, so the envelope carries
    // an empty message of the requested class.
    TMessage* message = result->MutableExtension(TMessage::extension);
    if (Fill)
    {
        Fill(*message);
    }
    return result;
}

// Selects the world map case of the position oneof; the values are plain ints here and their byte
// widths are decided by the translator.
void setWorld(ObjectPosition& Position, int X, int Y, int Z, int Stack)
{
    auto* world = Position.mutable_worldmap_position();
    world->mutable_position()->set_x(X);
    world->mutable_position()->set_y(Y);
    world->mutable_position()->set_z(Z);
    world->set_stack_position(Stack);
}

void setInventory(ObjectPosition& Position, int Slot)
{
    // The int is cast straight to the enum, so a test can pass any slot number.
    Position.mutable_inventory_position()->set_slot(static_cast<InventorySlot>(Slot));
}

void setContainer(ObjectPosition& Position, int Container, int Slot)
{
    // Setting the plain slot selects the kSlot case of the slot selector, as opposed to the
    // slot_254 and slot_255 flags.
    Position.mutable_container_position()->set_container_id(Container);
    Position.mutable_container_position()->set_slot(Slot);
}

// name labels the failure, make builds a fresh envelope for each run, hex holds the expected bytes
// as spaced groups.
struct TLayoutCase
{
    const char* name;
    std::function<std::shared_ptr<GameclientMessage>()> make;
    const char* hex;
};

// Byte fixtures written from the wire layouts, one block per message family.
const std::vector<TLayoutCase>& layoutCases()
{
    // Built once on first use. Multi-byte fields are little-endian, so 0x0BB8 is written B80B. The
    // first three cases show that the opcode is the envelope type: a Ping extension under type 20
    // still writes 14, and a class without a writer still writes its opcode 1F and nothing else.
    static const std::vector<TLayoutCase> cases = {
        // Envelope and opcode.
        {"QuitGame", [] { return envelope<GameclientMessageQuitGame>(20); }, "14"},
        {"TypeDecidesTheOpcode", [] { return envelope<GameclientMessagePing>(20); }, "14"},
        {"PerformanceMetricsHasNoWriter", [] { return envelope<GameclientMessagePerformanceMetrics>(31); },
         "1F"},

        // Object positions.
        {"LookInContainerSlot",
         []
         {
             // Container 2, slot 4 is written as x 0xFFFF, y 0x40 + 2 = 0x42, z the slot 04; after
             // the id, the stack byte repeats the slot.
             return envelope<GameclientMessageLook>(140,
                                                    [](auto& M)
                                                    {
                                                        setContainer(*M.mutable_position(), 2, 4);
                                                        M.mutable_object()->set_id(0x0BB8);
                                                    });
         },
         "8C FFFF 4200 04 B80B 04"},
        {"LookInInventorySlot",
         []
         {
             // Inventory slot 3 is x 0xFFFF, y the slot in 16 bits, z 00; the trailing stack byte
             // is again the slot.
             return envelope<GameclientMessageLook>(140,
                                                    [](auto& M)
                                                    {
                                                        setInventory(*M.mutable_position(), 3);
                                                        M.mutable_object()->set_id(0x0100);
                                                    });
         },
         "8C FFFF 0300 00 0001 03"},
        {"ContainerSlot254",
         []
         {
             // The slot_254 flag becomes z 0xFE, while the stack byte stays 00.
             return envelope<GameclientMessageLook>(
                 140,
                 [](auto& M)
                 {
                     M.mutable_position()->mutable_container_position()->set_container_id(3);
                     M.mutable_position()->mutable_container_position()->set_slot_254(true);
                     M.mutable_object()->set_id(100);
                 });
         },
         "8C FFFF 4300 FE 6400 00"},
        {"ContainerSlot255",
         []
         {
             // Same as above with the slot_255 flag, giving z 0xFF.
             return envelope<GameclientMessageLook>(
                 140,
                 [](auto& M)
                 {
                     M.mutable_position()->mutable_container_position()->set_container_id(3);
                     M.mutable_position()->mutable_container_position()->set_slot_255(true);
                     M.mutable_object()->set_id(100);
                 });
         },
         "8C FFFF 4300 FF 6400 00"},
        {"UnknownPlaceCarriesTheLiquidData",
         []
         {
             // An unknown location writes 0xFFFF and zeros, and the stack byte comes from the
             // object's data, here 05.
             return envelope<GameclientMessageLook>(140,
                                                    [](auto& M)
                                                    {
                                                        M.mutable_position()->set_unknown_location(true);
                                                        M.mutable_object()->set_id(100);
                                                        M.mutable_object()->set_data(5);
                                                    });
         },
         "8C FFFF 0000 00 6400 05"},
        {"NoPositionAtAll",
         []
         {
             // With no position case set, the coordinate is all zeros and the stack byte is 00, so
             // the data 5 is not written.
             return envelope<GameclientMessageLook>(140,
                                                    [](auto& M)
                                                    {
                                                        M.mutable_object()->set_id(100);
                                                        M.mutable_object()->set_data(5);
                                                    });
         },
         "8C 0000 0000 00 6400 00"},

        // Objects and movement.
        {"GoPath",
         []
         {
             // A count byte, then one byte per step in the order added: EAST, NORTH_EAST and NORTH
             // as 01, 02 and 03.
             return envelope<GameclientMessageGoPath>(100,
                                                      [](auto& M)
                                                      {
                                                          M.add_steps(PATH_DIRECTION_EAST);
                                                          M.add_steps(PATH_DIRECTION_NORTH_EAST);
                                                          M.add_steps(PATH_DIRECTION_NORTH);
                                                      });
         },
         "64 03 01 02 03"},
        {"EquipObject",
         []
         {
             // Only the id and one data byte; this message writes no position.
             return envelope<GameclientMessageEquipObject>(119,
                                                           [](auto& M)
                                                           {
                                                               M.mutable_object()->set_id(0x1234);
                                                               M.mutable_object()->set_data(3);
                                                           });
         },
         "77 3412 03"},
        {"MoveObjectFromMapToInventory",
         []
         {
             // From map 32000, 32001, 7 (0x7D00, 0x7D01) with stack 1 to inventory slot 5, which
             // has no stack byte; the count 300 keeps only its low byte, 300 - 256 = 44 = 0x2C.
             return envelope<GameclientMessageMoveObject>(120,
                                                          [](auto& M)
                                                          {
                                                              setWorld(*M.mutable_position(), 32000, 32001, 7,
                                                                       1);
                                                              M.mutable_object()->set_id(0x0BB8);
                                                              setInventory(*M.mutable_destination(), 5);
                                                              M.set_count(300);
                                                          });
         },
         "78 007D 017D 07 B80B 01 FFFF 0500 00 2C"},
        {"LookNPCTrade",
         [] {
             // An unset data field is still written, as 00.
             return envelope<GameclientMessageLookNPCTrade>(121, [](auto& M)
                                                            { M.mutable_object()->set_id(0x1234); });
         },
         "79 3412 00"},
        {"BuyObject",
         []
         {
             // Id 0x0100, data 01, the amount 300 reduced to its low byte 0x2C, then the
             // ignore-capacity flag 01 and the backpacks flag 00.
             return envelope<GameclientMessageBuyObject>(122,
                                                         [](auto& M)
                                                         {
                                                             M.mutable_object()->set_id(0x0100);
                                                             M.mutable_object()->set_data(1);
                                                             M.set_amount(300);
                                                             M.set_ignore_capacity(true);
                                                             M.set_buy_in_backpacks(false);
                                                         });
         },
         "7A 0001 01 2C 01 00"},
        {"SellObject",
         []
         {
             // Id 2 as 0200, the unset data byte 00, the amount 05 and the ignore_equipped flag
             // 01.
             return envelope<GameclientMessageSellObject>(123,
                                                          [](auto& M)
                                                          {
                                                              M.mutable_object()->set_id(2);
                                                              M.set_amount(5);
                                                              M.set_ignore_equipped(true);
                                                          });
         },
         "7B 0200 00 05 01"},
        {"TradeObject",
         []
         {
             // Container position and id as in Look, the slot again as stack byte, then the
             // partner id in 32 bits.
             return envelope<GameclientMessageTradeObject>(125,
                                                           [](auto& M)
                                                           {
                                                               setContainer(*M.mutable_position(), 1, 2);
                                                               M.mutable_object()->set_id(5);
                                                               M.set_partner_id(9);
                                                           });
         },
         "7D FFFF 4100 02 0500 02 09000000"},
        {"LookTrade",
         []
         {
             // Side and index, one byte each; TRADE_SIDE_COUNTER_OFFER is written as 01.
             return envelope<GameclientMessageLookTrade>(126,
                                                         [](auto& M)
                                                         {
                                                             M.set_side(TRADE_SIDE_COUNTER_OFFER);
                                                             M.set_index(4);
                                                         });
         },
         "7E 01 04"},
        {"UseObjectWithoutContainer",
         []
         {
             // 100 and 200 become 0x64 and 0xC8, stack 02; an unset container id still takes its
             // byte, 00.
             return envelope<GameclientMessageUseObject>(130,
                                                         [](auto& M)
                                                         {
                                                             setWorld(*M.mutable_position(), 100, 200, 7, 2);
                                                             M.mutable_object()->set_id(0x0101);
                                                         });
         },
         "82 6400 C800 07 0101 02 00"},
        {"UseObjectOpeningContainer",
         []
         {
             // Only the last byte differs from the case above: the container id 02.
             return envelope<GameclientMessageUseObject>(130,
                                                         [](auto& M)
                                                         {
                                                             setWorld(*M.mutable_position(), 100, 200, 7, 2);
                                                             M.mutable_object()->set_id(0x0101);
                                                             M.set_container_id(2);
                                                         });
         },
         "82 6400 C800 07 0101 02 02"},
        {"UseTwoObjects",
         []
         {
             // Source and target are each a position, an id and a stack byte: inventory slot 1
             // with id 0x0102 and stack 01, then map 10, 20, 7 with id 0x0304 and stack 03.
             return envelope<GameclientMessageUseTwoObjects>(131,
                                                             [](auto& M)
                                                             {
                                                                 setInventory(*M.mutable_position(), 1);
                                                                 M.mutable_object()->set_id(0x0102);
                                                                 setWorld(*M.mutable_target_position(), 10,
                                                                          20, 7, 3);
                                                                 M.mutable_target_object()->set_id(0x0304);
                                                             });
         },
         "83 FFFF 0100 00 0201 01 0A00 1400 07 0403 03"},
        {"UseOnCreature",
         []
         {
             // After the source object, the creature id is written in 32 bits, little-endian.
             return envelope<GameclientMessageUseOnCreature>(132,
                                                             [](auto& M)
                                                             {
                                                                 setInventory(*M.mutable_position(), 2);
                                                                 M.mutable_object()->set_id(0x0A0B);
                                                                 M.set_creature_id(0x11223344);
                                                             });
         },
         "84 FFFF 0200 00 0B0A 02 44332211"},
        {"TurnObject",
         []
         {
             // Coordinate 1, 2, 3 in 16, 16 and 8 bits, then the id and stack byte 04.
             return envelope<GameclientMessageTurnObject>(133,
                                                          [](auto& M)
                                                          {
                                                              setWorld(*M.mutable_position(), 1, 2, 3, 4);
                                                              M.mutable_object()->set_id(9);
                                                          });
         },
         "85 0100 0200 03 0900 04"},
        {"CloseContainerCutsToAByte",
         []
         { return envelope<GameclientMessageCloseContainer>(135, [](auto& M) { M.set_container_id(300); }); },
         "87 2C"},
        {"UpContainer",
         [] { return envelope<GameclientMessageUpContainer>(136, [](auto& M) { M.set_container_id(5); }); },
         "88 05"},
        {"ToggleWrapState",
         []
         {
             // Same layout as TurnObject under opcode 0x8B.
             return envelope<GameclientMessageToggleWrapState>(139,
                                                               [](auto& M)
                                                               {
                                                                   setWorld(*M.mutable_position(), 1, 2, 3,
                                                                            4);
                                                                   M.mutable_object()->set_id(9);
                                                               });
         },
         "8B 0100 0200 03 0900 04"},
        {"LookAtCreature",
         []
         { return envelope<GameclientMessageLookAtCreature>(141, [](auto& M) { M.set_creature_id(0x10); }); },
         "8D 10000000"},
        {"BrowseField",
         []
         {
             // A bare coordinate without a stack byte.
             return envelope<GameclientMessageBrowseField>(203,
                                                           [](auto& M)
                                                           {
                                                               M.mutable_position()->set_x(0x1234);
                                                               M.mutable_position()->set_y(0x5678);
                                                               M.mutable_position()->set_z(9);
                                                           });
         },
         "CB 3412 7856 09"},
        {"SeekInContainer",
         []
         {
             // Container id as a byte, then the index 0x0120 in 16 bits.
             return envelope<GameclientMessageSeekInContainer>(204,
                                                               [](auto& M)
                                                               {
                                                                   M.set_container_id(2);
                                                                   M.set_index(0x0120);
                                                               });
         },
         "CC 02 2001"},
        {"InspectObjectAtAPosition",
         []
         {
             // The kind byte decides what follows: for a position only the position is written,
             // not the object id 7.
             return envelope<GameclientMessageInspectObject>(205,
                                                             [](auto& M)
                                                             {
                                                                 M.set_kind(INSPECTION_KIND_POSITION);
                                                                 setInventory(*M.mutable_position(), 3);
                                                                 M.mutable_object()->set_id(7);
                                                             });
         },
         "CD 00 FFFF 0300 00"},
        {"InspectObjectOfNPCTrade",
         []
         {
             // For NPC trade the id and data are written and no position.
             return envelope<GameclientMessageInspectObject>(205,
                                                             [](auto& M)
                                                             {
                                                                 M.set_kind(INSPECTION_KIND_NPC_TRADE);
                                                                 M.mutable_object()->set_id(0x0203);
                                                                 M.mutable_object()->set_data(4);
                                                             });
         },
         "CD 01 0302 04"},
        {"InspectObjectOfPlayerTrade",
         []
         {
             // For player trade the side and index follow the kind byte.
             return envelope<GameclientMessageInspectObject>(205,
                                                             [](auto& M)
                                                             {
                                                                 M.set_kind(INSPECTION_KIND_PLAYER_TRADE);
                                                                 M.set_trade_side(TRADE_SIDE_COUNTER_OFFER);
                                                                 M.set_index(7);
                                                             });
         },
         "CD 02 01 07"},
        {"InspectPlayerForEveryone",
         []
         {
             // ALLOW_ALL writes only the action byte 06; the creature id is left out.
             return envelope<GameclientMessageInspectPlayer>(206,
                                                             [](auto& M)
                                                             {
                                                                 M.set_action(
                                                                     INSPECT_PLAYER_ACTION_ALLOW_ALL);
                                                                 M.set_creature_id(5);
                                                             });
         },
         "CE 06"},
        {"InspectPlayerNamed",
         []
         {
             // INSPECT, written 04, is followed by the creature id in 32 bits.
             return envelope<GameclientMessageInspectPlayer>(206,
                                                             [](auto& M)
                                                             {
                                                                 M.set_action(INSPECT_PLAYER_ACTION_INSPECT);
                                                                 M.set_creature_id(0x01020304);
                                                             });
         },
         "CE 04 04030201"},

        // Social, party and chat.
        {"EditText",
         []
         {
             // Strings are a 16-bit length and then the raw bytes: "ab" is 0200 6162, after the
             // 32-bit edit id.
             return envelope<GameclientMessageEditText>(137,
                                                        [](auto& M)
                                                        {
                                                            M.set_edit_id(1);
                                                            M.set_text("ab");
                                                        });
         },
         "89 01000000 0200 6162"},
        {"EditList",
         []
         {
             // List type byte, edit id in 32 bits, then the unset text as an empty string, 0000.
             return envelope<GameclientMessageEditList>(138,
                                                        [](auto& M)
                                                        {
                                                            M.set_list_type(static_cast<EditListType>(2));
                                                            M.set_edit_id(3);
                                                        });
         },
         "8A 02 03000000 0000"},
        {"JoinAggression",
         [] { return envelope<GameclientMessageJoinAggression>(142, [](auto& M) { M.set_creature_id(7); }); },
         "8E 07000000"},
        {"TalkSay",
         []
         {
             // Mode 1 carries only the text; the channel and receiver set here are not written.
             return envelope<GameclientMessageTalk>(150,
                                                    [](auto& M)
                                                    {
                                                        M.set_mode(static_cast<MessageMode>(1));
                                                        M.set_channel_id(9);
                                                        M.set_receiver("Bo");
                                                        M.set_text("hi");
                                                    });
         },
         "96 01 0200 6869"},
        {"TalkInChannel",
         []
         {
             // Mode 7 puts the 16-bit channel id before the text.
             return envelope<GameclientMessageTalk>(150,
                                                    [](auto& M)
                                                    {
                                                        M.set_mode(static_cast<MessageMode>(7));
                                                        M.set_channel_id(0x0102);
                                                        M.set_text("hi");
                                                    });
         },
         "96 07 0201 0200 6869"},
        {"TalkPrivately",
         []
         {
             // Mode 5 puts the receiver string before the text.
             return envelope<GameclientMessageTalk>(150,
                                                    [](auto& M)
                                                    {
                                                        M.set_mode(static_cast<MessageMode>(5));
                                                        M.set_receiver("Bo");
                                                        M.set_text("hi");
                                                    });
         },
         "96 05 0200 426F 0200 6869"},
        {"JoinChannel",
         []
         { return envelope<GameclientMessageJoinChannel>(152, [](auto& M) { M.set_channel_id(0x0105); }); },
         "98 0501"},
        {"LeaveChannel",
         [] { return envelope<GameclientMessageLeaveChannel>(153, [](auto& M) { M.set_channel_id(2); }); },
         "99 0200"},
        {"PrivateChannelInLatin1",
         []
         { return envelope<GameclientMessagePrivateChannel>(154, [](auto& M) { M.set_name("\xC3\x84l"); }); },
         "9A 0200 C46C"},
        {"EditGuildMessage",
         [] { return envelope<GameclientMessageEditGuildMessage>(156, [](auto& M) { M.set_text("m"); }); },
         "9C 0100 6D"},
        {"SetTactics",
         []
         {
             // Four bytes: combat mode (BALANCED written 02), chase, secure and PvP mode.
             return envelope<GameclientMessageSetTactics>(160,
                                                          [](auto& M)
                                                          {
                                                              M.set_combat_mode(COMBAT_MODE_BALANCED);
                                                              M.set_chase_opponents(true);
                                                              M.set_secure_mode(false);
                                                              M.set_pvp_mode(static_cast<PvPMode>(3));
                                                          });
         },
         "A0 02 01 00 03"},
        {"Attack",
         []
         {
             // Both creature ids in 32 bits each, even when equal.
             return envelope<GameclientMessageAttack>(161,
                                                      [](auto& M)
                                                      {
                                                          M.set_creature_id(5);
                                                          M.set_second_creature_id(5);
                                                      });
         },
         "A1 05000000 05000000"},
        {"FollowNobody", [] { return envelope<GameclientMessageFollow>(162); }, "A2 00000000 00000000"},
        {"InviteToParty",
         [] { return envelope<GameclientMessageInviteToParty>(163, [](auto& M) { M.set_creature_id(1); }); },
         "A3 01000000"},
        {"JoinParty",
         [] { return envelope<GameclientMessageJoinParty>(164, [](auto& M) { M.set_creature_id(2); }); },
         "A4 02000000"},
        {"RevokeInvitation",
         []
         { return envelope<GameclientMessageRevokeInvitation>(165, [](auto& M) { M.set_creature_id(3); }); },
         "A5 03000000"},
        {"PassLeadership",
         [] { return envelope<GameclientMessagePassLeadership>(166, [](auto& M) { M.set_creature_id(4); }); },
         "A6 04000000"},
        {"ShareExperience",
         [] { return envelope<GameclientMessageShareExperience>(168, [](auto& M) { M.set_enabled(true); }); },
         "A8 01"},
        {"InviteToChannel",
         []
         {
             // Name string, then the channel id in 16 bits.
             return envelope<GameclientMessageInviteToChannel>(171,
                                                               [](auto& M)
                                                               {
                                                                   M.set_name("Al");
                                                                   M.set_channel_id(0x0203);
                                                               });
         },
         "AB 0200 416C 0302"},
        {"ExcludeFromChannel",
         []
         {
             // Same layout as the channel invitation under opcode 0xAC.
             return envelope<GameclientMessageExcludeFromChannel>(172,
                                                                  [](auto& M)
                                                                  {
                                                                      M.set_name("Al");
                                                                      M.set_channel_id(0x0203);
                                                                  });
         },
         "AC 0200 416C 0302"},
        {"SetOutfitLeavesTheObjectIdOut",
         []
         {
             // Outfit id in 16 bits, then head, torso, legs, detail and addons as bytes, then the
             // 16-bit mount id; the outfit's object id 99 appears nowhere.
             return envelope<GameclientMessageSetOutfit>(211,
                                                         [](auto& M)
                                                         {
                                                             M.mutable_outfit()->set_outfit_id(0x80);
                                                             M.mutable_outfit()->set_head(1);
                                                             M.mutable_outfit()->set_torso(2);
                                                             M.mutable_outfit()->set_legs(3);
                                                             M.mutable_outfit()->set_detail(4);
                                                             M.mutable_outfit()->set_addons(3);
                                                             M.mutable_outfit()->set_object_id(99);
                                                             M.set_mount_id(0x0102);
                                                         });
         },
         "D3 8000 01 02 03 04 03 0201"},
        {"Mount", [] { return envelope<GameclientMessageMount>(212, [](auto& M) { M.set_mounted(true); }); },
         "D4 01"},
        {"AddBuddy",
         [] { return envelope<GameclientMessageAddBuddy>(220, [](auto& M) { M.set_name("Bo"); }); },
         "DC 0200 426F"},
        {"RemoveBuddy",
         [] { return envelope<GameclientMessageRemoveBuddy>(221, [](auto& M) { M.set_buddy_id(9); }); },
         "DD 09000000"},
        {"EditBuddyWritesTheIconsLowByte",
         []
         {
             // Id in 32 bits, then the description string; the name is not written. The icon 300
             // keeps its low byte 0x2C, written in 32 bits, then notify 01, the group count 02 and
             // each group id as a byte.
             return envelope<GameclientMessageEditBuddy>(222,
                                                         [](auto& M)
                                                         {
                                                             auto* buddy = M.mutable_buddy();
                                                             buddy->set_id(7);
                                                             buddy->set_name("not written");
                                                             buddy->set_description("x");
                                                             buddy->set_icon(300);
                                                             buddy->set_notify(true);
                                                             buddy->add_group_ids(1);
                                                             buddy->add_group_ids(2);
                                                         });
         },
         "DE 07000000 0100 78 2C000000 01 02 01 02"},
        {"BuddyGroupWithoutAction", [] { return envelope<GameclientMessageBuddyGroup>(223); }, "DF"},
        {"BuddyGroupAdd",
         [] {
             // The action oneof decides the leading byte: add writes 01 and the name; with no
             // action set nothing follows the opcode.
             return envelope<GameclientMessageBuddyGroup>(223,
                                                          [](auto& M) { M.mutable_add()->set_name("ab"); });
         },
         "DF 01 0200 6162"},
        {"BuddyGroupEdit",
         []
         {
             // Edit writes 02, the group id as a byte, then the name.
             return envelope<GameclientMessageBuddyGroup>(223,
                                                          [](auto& M)
                                                          {
                                                              M.mutable_edit()->set_group_id(3);
                                                              M.mutable_edit()->set_name("ab");
                                                          });
         },
         "DF 02 03 0200 6162"},
        {"BuddyGroupRemove",
         [] {
             // Remove writes 03 and the group id only.
             return envelope<GameclientMessageBuddyGroup>(223, [](auto& M)
                                                          { M.mutable_remove()->set_group_id(4); });
         },
         "DF 03 04"},
        {"BugReportOnTheMapWithoutPosition",
         []
         {
             // MAP category 00 writes the comment and then the position, as zeros when unset; the
             // typo report is ignored for this category.
             return envelope<GameclientMessageBugReport>(230,
                                                         [](auto& M)
                                                         {
                                                             M.set_category(BUG_REPORT_CATEGORY_MAP);
                                                             M.set_comment("c");
                                                             M.mutable_typo_report()->set_wrong_text("w");
                                                         });
         },
         "E6 00 0100 63 0000 0000 00"},
        {"BugReportOnTheMap",
         []
         {
             // An empty comment is still written as 0000, before the coordinate.
             return envelope<GameclientMessageBugReport>(230,
                                                         [](auto& M)
                                                         {
                                                             M.set_category(BUG_REPORT_CATEGORY_MAP);
                                                             M.mutable_position()->set_x(1);
                                                             M.mutable_position()->set_y(2);
                                                             M.mutable_position()->set_z(3);
                                                         });
         },
         "E6 00 0000 0100 0200 03"},
        {"BugReportOfATypo",
         []
         {
             // TYPO category 01 writes the comment, the wrong text and the correction, and no
             // position.
             return envelope<GameclientMessageBugReport>(230,
                                                         [](auto& M)
                                                         {
                                                             M.set_category(BUG_REPORT_CATEGORY_TYPO);
                                                             M.mutable_typo_report()->set_wrong_text("a");
                                                             M.mutable_typo_report()->set_correction("b");
                                                         });
         },
         "E6 01 0000 0100 61 0100 62"},
        {"BugReportOther",
         []
         {
             // OTHER category 03 writes only the comment.
             return envelope<GameclientMessageBugReport>(230,
                                                         [](auto& M)
                                                         {
                                                             M.set_category(BUG_REPORT_CATEGORY_OTHER);
                                                             M.set_comment("c");
                                                         });
         },
         "E6 03 0100 63"},
        {"ThankYou",
         [] {
             // The statement id in 32 bits, little-endian.
             return envelope<GameclientMessageThankYou>(231, [](auto& M) { M.set_statement_id(0x01020304); });
         },
         "E7 04030201"},
        {"RuleViolationReportOfAName",
         []
         {
             // Report type, reason, then name, comment and translation strings; a name report
             // leaves the statement id out.
             return envelope<GameclientMessageRuleViolationReport>(242,
                                                                   [](auto& M)
                                                                   {
                                                                       M.set_report_type(REPORT_TYPE_NAME);
                                                                       M.set_reason(3);
                                                                       M.set_character_name("n");
                                                                       M.set_comment("c");
                                                                       M.set_translation("t");
                                                                       M.set_statement_id(9);
                                                                   });
         },
         "F2 00 03 0100 6E 0100 63 0100 74"},
        {"RuleViolationReportOfAStatement",
         []
         {
             // A statement report appends the statement id in 32 bits.
             return envelope<GameclientMessageRuleViolationReport>(242,
                                                                   [](auto& M)
                                                                   {
                                                                       M.set_report_type(
                                                                           REPORT_TYPE_STATEMENT);
                                                                       M.set_reason(3);
                                                                       M.set_character_name("n");
                                                                       M.set_comment("c");
                                                                       M.set_translation("t");
                                                                       M.set_statement_id(9);
                                                                   });
         },
         "F2 01 03 0100 6E 0100 63 0100 74 09000000"},
        {"RuleViolationReportOfABot",
         []
         {
             // A bot report stops after name and comment; the translation set here is not written.
             return envelope<GameclientMessageRuleViolationReport>(242,
                                                                   [](auto& M)
                                                                   {
                                                                       M.set_report_type(REPORT_TYPE_BOT);
                                                                       M.set_reason(3);
                                                                       M.set_character_name("n");
                                                                       M.set_comment("c");
                                                                       M.set_translation("t");
                                                                   });
         },
         "F2 02 03 0100 6E 0100 63"},
        {"AnswerModalDialog",
         []
         {
             // Dialog 0x100 in 32 bits, then button and choice bytes.
             return envelope<GameclientMessageAnswerModalDialog>(249,
                                                                 [](auto& M)
                                                                 {
                                                                     M.set_dialog_id(0x100);
                                                                     M.set_button(2);
                                                                     M.set_choice(3);
                                                                 });
         },
         "F9 00010000 02 03"},

        // Market, shop, imbuing, prey, quests and resources.
        {"ApplyImbuement",
         []
         {
             // Slot byte, imbuement id in 32 bits, then the protection flag.
             return envelope<GameclientMessageApplyImbuement>(213,
                                                              [](auto& M)
                                                              {
                                                                  M.set_slot(1);
                                                                  M.set_imbuement_id(0x0A);
                                                                  M.set_use_protection(true);
                                                              });
         },
         "D5 01 0A000000 01"},
        {"ApplyClearingCharm",
         [] { return envelope<GameclientMessageApplyClearingCharm>(214, [](auto& M) { M.set_slot(2); }); },
         "D6 02"},
        {"StoreEventOfferViewed",
         []
         {
             // Event byte (OFFER_VIEWED written 00), then the offer id in 32 bits.
             return envelope<GameclientMessageStoreEvent>(233,
                                                          [](auto& M)
                                                          {
                                                              M.set_event(STORE_EVENT_OFFER_VIEWED);
                                                              M.set_offer_id(7);
                                                          });
         },
         "E9 00 07000000"},
        {"PreyActionSelectingAMonster",
         []
         {
             // Slot, action (SELECT_MONSTER written 02) and list index, one byte each.
             return envelope<GameclientMessagePreyAction>(235,
                                                          [](auto& M)
                                                          {
                                                              M.set_slot(1);
                                                              M.set_action(PREY_ACTION_TYPE_SELECT_MONSTER);
                                                              M.set_list_index(5);
                                                          });
         },
         "EB 01 02 05"},
        {"PreyActionBonusReroll",
         []
         {
             // BONUS_REROLL, written 01, takes no list index, although one is set.
             return envelope<GameclientMessagePreyAction>(235,
                                                          [](auto& M)
                                                          {
                                                              M.set_slot(1);
                                                              M.set_action(PREY_ACTION_TYPE_BONUS_REROLL);
                                                              M.set_list_index(5);
                                                          });
         },
         "EB 01 01"},
        {"RequestResourceBalance",
         []
         {
             // The resource type as a single byte.
             return envelope<GameclientMessageRequestResourceBalance>(
                 237, [](auto& M) { M.set_resource_type(RESOURCE_TYPE_INVENTORY_BALANCE); });
         },
         "ED 01"},
        {"TransferCurrency",
         []
         {
             return envelope<GameclientMessageTransferCurrency>(239,
                                                                [](auto& M)
                                                                {
                                                                    // Recipient string, then the amount 250 in 32 bits,
                                                                    // FA000000.
                                                                    M.set_recipient("Al");
                                                                    M.set_amount(250);
                                                                });
         },
         "EF 0200 416C FA000000"},
        {"GetQuestLine",
         [] {
             // Quest line id in 16 bits.
             return envelope<GameclientMessageGetQuestLine>(241,
                                                            [](auto& M) { M.set_quest_line_id(0x0203); });
         },
         "F1 0302"},
        {"MarketBrowseOwnOffers",
         [] { return envelope<GameclientMessageMarketBrowse>(245, [](auto& M) { M.set_browse_id(65534); }); },
         "F5 FEFF"},
        {"MarketCreate",
         []
         {
             // Offer type byte, type id and amount in 16 bits, piece price 1000 = 0x03E8 in 32
             // bits, then the anonymous flag.
             return envelope<GameclientMessageMarketCreate>(246,
                                                            [](auto& M)
                                                            {
                                                                M.set_offer_type(MARKET_OFFER_TYPE_SELL);
                                                                M.set_type_id(0x0BB8);
                                                                M.set_amount(2);
                                                                M.set_piece_price(1000);
                                                                M.set_anonymous(true);
                                                            });
         },
         "F6 01 B80B 0200 E8030000 01"},
        {"MarketCancel",
         []
         {
             // The offer id is a 32-bit timestamp and a 16-bit counter; a cancel leaves the amount
             // 3 out.
             return envelope<GameclientMessageMarketCancel>(247,
                                                            [](auto& M)
                                                            {
                                                                M.mutable_offer_id()->set_timestamp(
                                                                    0x01020304);
                                                                M.mutable_offer_id()->set_counter(5);
                                                                M.set_amount(3);
                                                            });
         },
         "F7 04030201 0500"},
        {"MarketAccept",
         []
         {
             // Accept adds the amount in 16 bits after the offer id.
             return envelope<GameclientMessageMarketAccept>(248,
                                                            [](auto& M)
                                                            {
                                                                M.mutable_offer_id()->set_timestamp(
                                                                    0x01020304);
                                                                M.mutable_offer_id()->set_counter(5);
                                                                M.set_amount(3);
                                                            });
         },
         "F8 04030201 0500 0300"},
        {"OpenIngameShop",
         []
         {
             // Service type byte, then the category name string.
             return envelope<GameclientMessageOpenIngameShop>(250,
                                                              [](auto& M)
                                                              {
                                                                  M.set_service_type(
                                                                      STORE_SERVICE_TYPE_STANDARD);
                                                                  M.set_category_name("Cat");
                                                              });
         },
         "FA 00 0300 436174"},
        {"RequestShopOffers",
         []
         {
             // The unset category name still appears as an empty string, 0000.
             return envelope<GameclientMessageRequestShopOffers>(
                 251, [](auto& M) { M.set_service_type(STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE); });
         },
         "FB 01 0000"},
        {"BuyNameChange",
         []
         {
             // For a name change the service byte 01 is followed by the new name.
             return envelope<GameclientMessageBuyIngameShopOffer>(
                 252,
                 [](auto& M)
                 {
                     M.set_offer_id(9);
                     M.set_service_type(STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
                     M.set_character_name("Al");
                 });
         },
         "FC 09000000 01 0200 416C"},
        {"BuyNameChangeWithoutName",
         []
         {
             // Without a name an empty string, 0000, is written.
             return envelope<GameclientMessageBuyIngameShopOffer>(
                 252,
                 [](auto& M)
                 {
                     M.set_offer_id(9);
                     M.set_service_type(STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
                 });
         },
         "FC 09000000 01 0000"},
        {"BuyPlainOffer",
         []
         {
             // For a standard offer nothing follows the service byte, so the name set here is
             // dropped.
             return envelope<GameclientMessageBuyIngameShopOffer>(252,
                                                                  [](auto& M)
                                                                  {
                                                                      M.set_offer_id(9);
                                                                      M.set_service_type(
                                                                          STORE_SERVICE_TYPE_STANDARD);
                                                                      M.set_character_name("ignored");
                                                                  });
         },
         "FC 09000000 00"},
        {"OpenTransactionHistory",
         []
         {
             // Entries per page as one byte, 20 = 0x14.
             return envelope<GameclientMessageOpenTransactionHistory>(253, [](auto& M)
                                                                      { M.set_entries_per_page(20); });
         },
         "FD 14"},
        {"GetTransactionHistory",
         []
         {
             // Page in 32 bits, entries per page as a byte.
             return envelope<GameclientMessageGetTransactionHistory>(254,
                                                                     [](auto& M)
                                                                     {
                                                                         M.set_page(2);
                                                                         M.set_entries_per_page(20);
                                                                     });
         },
         "FE 02000000 14"},
    };
    return cases;
}

TEST_F(ProtobufClientMessageTranslatorTest, WritesEveryLayoutByteForByte)
{
    for (const TLayoutCase& layoutCase : layoutCases())
    {
        // Both sides go through spaced hex, so a mismatch prints byte by byte; fromHex parses the
        // grouped fixture and toHex regroups it one byte per space.
        EXPECT_EQ(written(layoutCase.make()).toHex(' '), test::fromHex(layoutCase.hex).toHex(' '))
            << layoutCase.name;
    }
}

TEST_F(ProtobufClientMessageTranslatorTest, MessagesWithoutFieldsAreTheOpcodeAlone)
{
    // Built from each class's encoding: field 1 the type, then its empty extension.
    const int opcodes[] = {15,  20,  29,  30,  101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112,
                           113, 114, 124, 127, 128, 151, 155, 158, 167, 170, 190, 210, 215, 240, 244};
    for (const int opcode : opcodes)
    {
        auto message = std::make_shared<GameclientMessage>();
        std::string encoding;
        // 0x08 is the key of field 1 with varint wire type, (1 << 3) | 0.
        encoding += '\x08';
        // The type as a varint: low 7 bits first, with a second byte for opcodes above 127; for
        // 190 (0xBE) that gives 0xBE, then 190 >> 7 = 0x01.
        encoding += static_cast<char>(opcode & 0x7F);
        if (opcode > 0x7F)
        {
            encoding.back() = static_cast<char>(encoding.back() | 0x80);
            encoding += static_cast<char>(opcode >> 7);
        }
        // Key of the extension field, numbered like the opcode, with length-delimited wire type 2:
        // opcode 20 gives 162, written A2 01, while opcode 15 gives 122, one byte 7A.
        const std::uint32_t tag = (static_cast<std::uint32_t>(opcode) << 3) | 2;
        // Emits 7 bits per byte with the high bit set until the rest fits below 0x80.
        for (std::uint32_t rest = tag;; rest >>= 7)
        {
            if (rest < 0x80)
            {
                encoding += static_cast<char>(rest);
                break;
            }
            encoding += static_cast<char>((rest & 0x7F) | 0x80);
        }
        // Zero length: the extension is present but empty.
        encoding += '\0';
        // ASSERT so a bad encoding stops here instead of feeding the translator an envelope
        // without its extension.
        ASSERT_TRUE(message->ParseFromString(encoding)) << opcode;
        TWarningCollector warnings;
        // The whole output must be the single opcode byte.
        EXPECT_EQ(written(message), QByteArray(1, static_cast<char>(opcode))) << opcode;
        // No warning here means the translator recognised the extension class for this opcode.
        EXPECT_TRUE(TWarningCollector::s_warnings.isEmpty())
            << opcode << " has a class the translator should know";
    }
}

TEST_F(ProtobufClientMessageTranslatorTest, UnknownExtensionWritesTheOpcodeAndWarns)
{
    TWarningCollector warnings;
    // Type 31 with the performance metrics extension still writes its opcode, 1F.
    EXPECT_EQ(written(envelope<GameclientMessagePerformanceMetrics>(31)), test::fromHex("1F"));
    ASSERT_EQ(TWarningCollector::s_warnings.size(), 1);
    // Exactly one warning, naming the missing or unexpected extension.
    EXPECT_TRUE(TWarningCollector::s_warnings.front().contains("no or unexpected extension"));
}

TEST_F(ProtobufClientMessageTranslatorTest, PathLongerThanACountByteIsCutTo255Steps)
{
    auto message =
        envelope<GameclientMessageGoPath>(100,
                                          [](GameclientMessageGoPath& Path)
                                          {
                                              // 300 steps cycling through the direction values 1
                                              // to 8.
                                              for (int step = 0; step < 300; ++step)
                                              {
                                                  Path.add_steps(static_cast<PathDirection>(1 + step % 8));
                                              }
                                          });
    TWarningCollector warnings;
    const QByteArray bytes = written(message);
    // Opcode, count byte 255, then 255 step bytes: the 45 extra steps are dropped.
    ASSERT_EQ(bytes.size(), 1 + 1 + 255);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 255);
    // The last kept step has index 254, so its byte is 1 + 254 % 8 = 7, which shows the leading
    // steps are the ones kept.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2 + 254]), 1 + 254 % 8);
    // The truncation raises one warning.
    EXPECT_EQ(TWarningCollector::s_warnings.size(), 1);
}

TEST_F(ProtobufClientMessageTranslatorTest, LoginBlockDecryptsToItsPlainLayout)
{
    auto message = envelope<GameclientMessageLogin>(
        10,
        [](GameclientMessageLogin& Login)
        {
            Login.set_client_os(CLIENT_OS_LINUX);
            Login.set_protocol_version(1110);
            Login.set_client_version(1110);
            Login.set_content_version(0x012345);
            Login.set_login_kind(LOGIN_KIND_0);
            auto* block = Login.mutable_encrypted_block();
            // 16 key bytes including 0x00 and 0xFF; the explicit length keeps the embedded zero
            // byte.
            block->set_xtea_key(
                std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\xFF", 16));
            block->set_session_key("sk");
            block->set_character_name("Bo");
            block->set_challenge_number(0x11223344);
            // 0x1AB does not fit in a byte, to show the truncation in the decrypted layout.
            block->set_challenge_byte(0x1AB);
        });
    const QByteArray bytes = written(message);
    // 12 plain bytes, opcode, OS (16 bits), protocol version (16), client version (32), content
    // version (16) and login kind (8), then one 128-byte RSA block.
    ASSERT_EQ(bytes.size(), 1 + 2 + 2 + 4 + 2 + 1 + 128);
    // 1110 = 0x0456 gives 5604 in 16 bits and 56040000 in 32; the content version 0x012345 keeps
    // its low 16 bits, 4523; CLIENT_OS_LINUX is written 0700.
    EXPECT_EQ(bytes.left(12).toHex(' '), test::fromHex("0A 0700 5604 56040000 4523 00").toHex(' '));

    // Everything after the 12 plain bytes is the encrypted block.
    const QByteArray plain = decrypt(bytes.mid(12));
    // Session key before character name; the challenge byte keeps its low 8 bits.
    const QByteArray expected =
        test::fromHex("00 000102030405060708090A0B0C0D0EFF 00 0200 736B 0200 426F 44332211 AB");
    // 1 + 16 + 1 + 4 + 4 + 4 + 1 = 31 bytes; only these are compared, not the rest of the
    // decrypted block.
    ASSERT_EQ(expected.size(), 31);
    EXPECT_EQ(plain.left(31).toHex(' '), expected.toHex(' '));
}

TEST_F(ProtobufClientMessageTranslatorTest, LoginWithoutBlockEncryptsTheEmptyLayout)
{
    // A login with no fields set still produces the 12 plain bytes and a full 128-byte block.
    const QByteArray bytes = written(envelope<GameclientMessageLogin>(10));
    ASSERT_EQ(bytes.size(), 12 + 128);
    // The layout with empty strings and no key bytes: 31 - 16 - 2 - 2 = 11 bytes, since the unset
    // key and the two empty strings add only their lengths.
    EXPECT_EQ(decrypt(bytes.mid(12)).left(11).toHex(' '),
              test::fromHex("00 00 0000 0000 00000000 00").toHex(' '));
}

TEST_F(ProtobufClientMessageTranslatorTest, FailedMessagesLeaveNothingInTheStream)
{
    // prepare runs after SetUp and may swap the RSA helper; message is the envelope that must
    // throw.
    struct TCase
    {
        const char* name;
        std::function<void()> prepare;
        std::shared_ptr<GameclientMessage> message;
    };
    const std::vector<TCase> cases = {
        {"LoginBlockLongerThanTheModulus", [] {},
         envelope<GameclientMessageLogin>(10,
                                          [](GameclientMessageLogin& Login)
                                          {
                                              // A 200-byte session key makes the plain block
                                              // longer than one 128-byte RSA block can carry.
                                              Login.set_client_os(CLIENT_OS_LINUX);
                                              Login.mutable_encrypted_block()->set_session_key(
                                                  std::string(200, 'k'));
                                          })},
        {"LoginWithoutAKey",
         [this]
         {
             // A helper with no public key, put in place by rebuilding the translator around it.
             m_pRsaHelper = std::make_shared<::shared::TRsaHelper>();
             buildTranslator();
         },
         envelope<GameclientMessageLogin>(10)},
        {"StringTooLongForItsLength", [] {},
         envelope<GameclientMessageTalk>(150,
                                         [](GameclientMessageTalk& Talk)
                                         {
                                             Talk.set_mode(static_cast<MessageMode>(1));
                                             // 70000 bytes is more than a 16-bit length prefix can
                                             // hold, 65535.
                                             Talk.set_text(std::string(70000, 'a'));
                                         })},
    };
    for (const TCase& failing : cases)
    {
        // gtest calls SetUp once per test, so it is called again to give each case a fresh stream,
        // helper and translator.
        SetUp();
        failing.prepare();
        // Cleared by hand because the failing write does not go through written().
        m_pStream->buffer().clear();
        m_pStream->seek(0);
        EXPECT_ANY_THROW(m_pTranslator->writeGameclientMessage(failing.message)) << failing.name;
        // Nothing from the partly written message may stay in the buffer.
        EXPECT_TRUE(m_pStream->data().isEmpty()) << failing.name;
        // The translator is still usable and the next message starts clean.
        EXPECT_EQ(written(envelope<GameclientMessageQuitGame>(20)), test::fromHex("14")) << failing.name;
    }
}

// An answer to a text dialog as long as its kind is said to carry fills the largest payload an
// encrypted frame takes, no more: a dialog held to that length is never refused by the frame writer.
TEST_F(ProtobufClientMessageTranslatorTest, TheLongestAnswersToTextDialogsFillTheLargestFramePayload)
{
    using Translator = TProtobufClientMessageTranslator;
    struct TCase
    {
        const char* name;
        std::shared_ptr<GameclientMessage> message;
    };
    // Each answer is built at the translator's longest length for its kind.
    const std::vector<TCase> cases = {
        {"EditText", envelope<GameclientMessageEditText>(137,
                                                         [](GameclientMessageEditText& Answer)
                                                         {
                                                             Answer.set_edit_id(7);
                                                             Answer.set_text(std::string(
                                                                 Translator::LongestEditTextAnswer, 't'));
                                                         })},
        {"EditList", envelope<GameclientMessageEditList>(138,
                                                         [](GameclientMessageEditList& Answer)
                                                         {
                                                             Answer.set_edit_id(7);
                                                             Answer.set_list_type(EDIT_LIST_TYPE_1);
                                                             Answer.set_text(std::string(
                                                                 Translator::LongestEditListAnswer, 'l'));
                                                         })},
        {"EditGuildMessage",
         envelope<GameclientMessageEditGuildMessage>(
             156, [](GameclientMessageEditGuildMessage& Answer)
             { Answer.set_text(std::string(Translator::LongestEditGuildMessageAnswer, 'g')); })},
    };
    for (const TCase& answer : cases)
    {
        // The written size, opcode and every other field included, must equal
        // LargestEncryptedFramePayload exactly.
        EXPECT_EQ(written(answer.message).size(), Translator::LargestEncryptedFramePayload) << answer.name;
    }
}

TEST_F(ProtobufClientMessageTranslatorTest, EveryQueuedMessageLeavesAsOneFrame)
{
    auto queue = std::make_shared<TProtocolMessageQueue>(nullptr);
    auto frameWriter = std::make_shared<TFakeFrameWriter>(m_pStream);
    // From here on, each send on the queue must come out as one flushed frame.
    TProtocolClientMessageProcessor processor(m_pTranslator, queue, frameWriter);

    queue->sendGoNorth(GameclientMessageGoNorth());
    GameclientMessageLookAtCreature look;
    look.set_creature_id(0x10);
    queue->sendLookAtCreature(look);
    queue->sendQuitGame(GameclientMessageQuitGame());

    // Three sends, three frames in order: GoNorth as 0x65, LookAtCreature with its 32-bit id,
    // QuitGame as 0x14.
    ASSERT_EQ(frameWriter->frames.size(), 3u);
    EXPECT_EQ(frameWriter->frames[0], test::fromHex("65"));
    EXPECT_EQ(frameWriter->frames[1], test::fromHex("8D 10000000"));
    EXPECT_EQ(frameWriter->frames[2], test::fromHex("14"));
}

TEST_F(ProtobufClientMessageTranslatorTest, RefusedLoginFlushesNothingAndBecomesAConnectionError)
{
    auto queue = std::make_shared<TProtocolMessageQueue>(nullptr);
    auto frameWriter = std::make_shared<TFakeFrameWriter>(m_pStream);
    TProtocolClientMessageProcessor processor(m_pTranslator, queue, frameWriter);
    QStringList errors;
    // Records each connectionError description the queue emits.
    QObject::connect(queue.get(), &TProtocolMessageQueue::connectionError,
                     [&](const QString& Description) { errors << Description; });

    GameclientMessageLogin login;
    login.mutable_encrypted_block()->set_session_key("secret-session-key");
    // A 300-character name makes the login impossible to write, so it fails inside the processor.
    login.mutable_encrypted_block()->set_character_name(std::string(300, 'n'));
    TWarningCollector warnings;
    // The failure does not escape sendLogin; it becomes exactly one connection error and no frame.
    EXPECT_NO_THROW(queue->sendLogin(login));
    EXPECT_TRUE(frameWriter->frames.empty());
    ASSERT_EQ(errors.size(), 1);
    // No warning may carry the session key's text.
    for (const QString& warning : TWarningCollector::s_warnings)
    {
        EXPECT_FALSE(warning.contains("secret-session-key"));
    }

    // The processor keeps working after the refusal: a ping goes out as frame 1D.
    queue->sendPing(GameclientMessagePing());
    ASSERT_EQ(frameWriter->frames.size(), 1u);
    EXPECT_EQ(frameWriter->frames[0], test::fromHex("1D"));
}

TEST_F(ProtobufClientMessageTranslatorTest, ProcessorGoneBeforeTheQueueIsNotCalled)
{
    auto queue = std::make_shared<TProtocolMessageQueue>(nullptr);
    auto frameWriter = std::make_shared<TFakeFrameWriter>(m_pStream);
    {
        // The processor is destroyed at the end of this scope, before the queue is used.
        TProtocolClientMessageProcessor processor(m_pTranslator, queue, frameWriter);
    }
    // With the processor gone, the send reaches neither the frame writer nor the stream.
    queue->sendPing(GameclientMessagePing());
    EXPECT_TRUE(frameWriter->frames.empty());
    EXPECT_TRUE(m_pStream->data().isEmpty());
}

} // namespace
} // namespace quelm::protocol
