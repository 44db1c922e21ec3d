/*
 * Checks the generated protobuf code for the client message envelope against the opcode table
 * kClientOpcodes, which serves as the reference for the type enumeration, its value names and each
 * typed message's extension number. allClientCases builds one TClientMessageCase per typed
 * message, wrapping that message's extension in closures so that parameterized tests can attach,
 * detect and serialize it without reflection. clientCases caches this list and serves both the
 * round-trip suite and the one-to-one check against the table. The remaining tests pin wire
 * behaviour: the required envelope type, presence of explicit zeros, packed and unpacked repeated
 * enums, oneof replacement and merging, and out-of-range enum values kept as unknown fields and
 * written back byte for byte.
 */
#include "quelmprotobuf/client-messages.pb.h"

#include "support/protobufwirebytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace proto = quelm::protobuf::protocol;

using quelm::test::lengthDelimitedField;
using quelm::test::varintField;

namespace
{

// The client opcodes the game server understands, by class name without "GameclientMessage".
struct TOpcodeEntry
{
    // Wire opcode, which the tests expect to equal both the enumeration value and the typed
    // message's extension field number.
    int opcode;
    // Class name without the common prefix; upperSnakeCase turns it into the suffix of the
    // enumeration value name.
    const char* name;
};

// Reference list for three tests; expectedOpcodesByName and the first test rely on each name and
// each opcode appearing once, and that test expects 100 entries in all.
const TOpcodeEntry kClientOpcodes[] = {
    {10, "Login"},
    {15, "EnterWorld"},
    {20, "QuitGame"},
    {29, "Ping"},
    {30, "PingBack"},
    {31, "PerformanceMetrics"},
    {100, "GoPath"},
    {101, "GoNorth"},
    {102, "GoEast"},
    {103, "GoSouth"},
    {104, "GoWest"},
    {105, "Stop"},
    {106, "GoNorthEast"},
    {107, "GoSouthEast"},
    {108, "GoSouthWest"},
    {109, "GoNorthWest"},
    {111, "RotateNorth"},
    {112, "RotateEast"},
    {113, "RotateSouth"},
    {114, "RotateWest"},
    {119, "EquipObject"},
    {120, "MoveObject"},
    {121, "LookNPCTrade"},
    {122, "BuyObject"},
    {123, "SellObject"},
    {124, "CloseNPCTrade"},
    {125, "TradeObject"},
    {126, "LookTrade"},
    {127, "AcceptTrade"},
    {128, "RejectTrade"},
    {130, "UseObject"},
    {131, "UseTwoObjects"},
    {132, "UseOnCreature"},
    {133, "TurnObject"},
    {135, "CloseContainer"},
    {136, "UpContainer"},
    {137, "EditText"},
    {138, "EditList"},
    {139, "ToggleWrapState"},
    {140, "Look"},
    {141, "LookAtCreature"},
    {142, "JoinAggression"},
    {150, "Talk"},
    {151, "GetChannels"},
    {152, "JoinChannel"},
    {153, "LeaveChannel"},
    {154, "PrivateChannel"},
    {155, "GuildMessage"},
    {156, "EditGuildMessage"},
    {158, "CloseNPCChannel"},
    {160, "SetTactics"},
    {161, "Attack"},
    {162, "Follow"},
    {163, "InviteToParty"},
    {164, "JoinParty"},
    {165, "RevokeInvitation"},
    {166, "PassLeadership"},
    {167, "LeaveParty"},
    {168, "ShareExperience"},
    {169, "DisbandParty"},
    {170, "OpenChannel"},
    {171, "InviteToChannel"},
    {172, "ExcludeFromChannel"},
    {190, "Cancel"},
    {203, "BrowseField"},
    {204, "SeekInContainer"},
    {205, "InspectObject"},
    {206, "InspectPlayer"},
    {210, "GetOutfit"},
    {211, "SetOutfit"},
    {212, "Mount"},
    {213, "ApplyImbuement"},
    {214, "ApplyClearingCharm"},
    {215, "CloseImbuingDialog"},
    {220, "AddBuddy"},
    {221, "RemoveBuddy"},
    {222, "EditBuddy"},
    {223, "BuddyGroup"},
    {230, "BugReport"},
    {231, "ThankYou"},
    {232, "ErrorFileEntry"},
    {233, "StoreEvent"},
    {235, "PreyAction"},
    {237, "RequestResourceBalance"},
    {239, "TransferCurrency"},
    {240, "GetQuestLog"},
    {241, "GetQuestLine"},
    {242, "RuleViolationReport"},
    {243, "GetObjectInfo"},
    {244, "MarketLeave"},
    {245, "MarketBrowse"},
    {246, "MarketCreate"},
    {247, "MarketCancel"},
    {248, "MarketAccept"},
    {249, "AnswerModalDialog"},
    {250, "OpenIngameShop"},
    {251, "RequestShopOffers"},
    {252, "BuyIngameShopOffer"},
    {253, "OpenTransactionHistory"},
    {254, "GetTransactionHistory"},
};

// Class name to enumeration value name: words split where a lower-case letter or digit meets a
// capital, and before the last capital of a run that is followed by a lower-case letter.
std::string upperSnakeCase(const std::string& Name)
{
    // Built one character at a time, with an underscore inserted before a capital that starts a
    // new word.
    std::string result;
    for (std::size_t i = 0; i < Name.size(); ++i)
    {
        const unsigned char current = static_cast<unsigned char>(Name[i]);
        // i > 0 keeps a leading capital from getting an underscore, so "Login" gives "LOGIN" and
        // not "_LOGIN".
        if (i > 0 && std::isupper(current))
        {
            const unsigned char previous = static_cast<unsigned char>(Name[i - 1]);
            // The bounds check comes first, so the last character never reads past the end; a
            // final capital in a run therefore never counts as starting a word.
            const bool nextIsLower =
                i + 1 < Name.size() && std::islower(static_cast<unsigned char>(Name[i + 1]));
            // Worked example "LookNPCTrade": N follows lower-case k and gets '_'; P and C follow
            // capitals and are followed by capitals, so they join N; T follows C and is followed
            // by lower-case r, so it gets '_', giving "LOOK_NPC_TRADE".
            if (std::islower(previous) || std::isdigit(previous) || (std::isupper(previous) && nextIsLower))
            {
                result += '_';
            }
        }
        // Every character is upper-cased, digits and capitals unchanged; the casts to unsigned
        // char keep bytes above 127 out of undefined behaviour in the <cctype> calls.
        result += static_cast<char>(std::toupper(current));
    }
    return result;
}

// Everything a test needs to know of one typed client message class, without reflection.
struct TClientMessageCase
{
    // Class name suffix, also used as the gtest parameter name, so it must stay alphanumeric and
    // unique.
    std::string name;
    // Field number of the typed message's extension on the envelope, read from the generated
    // extension identifier.
    int extensionNumber = 0;
    // True only when a filler was given; the round-trip test then requires the typed message to
    // serialize to at least one byte, and to zero bytes otherwise.
    bool hasFields = false;
    // Creates the extension on the envelope and, if there is a filler, fills it; calling it twice
    // on fresh envelopes gives equal content, which the copy test relies on.
    std::function<void(proto::GameclientMessage&)> attachFilled;
    // Reports whether this message's extension is present, with no effect on the envelope.
    std::function<bool(const proto::GameclientMessage&)> isCarriedBy;
    // Serializes only the typed message; an absent extension yields the empty default instance's
    // bytes.
    std::function<std::string(const proto::GameclientMessage&)> carriedBytes;
};

// TMessage must be given explicitly, because the generic lambdas passed as Fill cannot deduce it;
// once it is fixed, the lambda converts to std::function<void(TMessage&)>.
template <typename TMessage>
TClientMessageCase clientCase(const char* pName, std::function<void(TMessage&)> Fill)
{
    TClientMessageCase result;
    result.name = pName;
    result.extensionNumber = TMessage::extension.number();
    // An empty std::function converts to false, which is how EMPTY_CASE's {} gets marked as having
    // no fields.
    result.hasFields = static_cast<bool>(Fill);
    // Fill is captured by value, so the closure outlives the call that built the case.
    result.attachFilled = [Fill](proto::GameclientMessage& Envelope)
    {
        // MutableExtension marks the extension present even when nothing is filled in, so empty
        // messages are still carried and found by isCarriedBy after a round trip.
        TMessage* message = Envelope.MutableExtension(TMessage::extension);
        if (Fill)
        {
            Fill(*message);
        }
    };
    // No capture is needed: the extension identifier is reachable through the template parameter
    // alone.
    result.isCarriedBy = [](const proto::GameclientMessage& Envelope)
    { return Envelope.HasExtension(TMessage::extension); };
    result.carriedBytes = [](const proto::GameclientMessage& Envelope)
    { return Envelope.GetExtension(TMessage::extension).SerializeAsString(); };
    return result;
}

// Token pasting builds the generated class name and stringizing builds the case name, so the two
// cannot drift apart.
#define EMPTY_CASE(NAME) clientCase<proto::GameclientMessage##NAME>(#NAME, {})
// Variadic, so that commas in the lambda that are not inside parentheses do not split it into
// several macro arguments.
#define FILLED_CASE(NAME, ...) clientCase<proto::GameclientMessage##NAME>(#NAME, __VA_ARGS__)

// A worldmap position with every coordinate and the stack position set, shared by several fillers.
void fillPosition(proto::ObjectPosition& Position)
{
    proto::WorldmapObjectPosition* worldmap = Position.mutable_worldmap_position();
    worldmap->mutable_position()->set_x(32000);
    worldmap->mutable_position()->set_y(31999);
    worldmap->mutable_position()->set_z(7);
    worldmap->set_stack_position(2);
}

// Selects the container member of the position's location instead of the worldmap one.
void fillContainerPosition(proto::ObjectPosition& Position)
{
    Position.mutable_container_position()->set_container_id(3);
    Position.mutable_container_position()->set_slot_254(true);
}

// Sets both id and data, so the nested object always serializes to a non-empty submessage.
void fillObject(proto::ObjectIdentifier& Object)
{
    Object.set_id(3031);
    Object.set_data(17);
}

// Every typed client message with each of its fields set to a value other than the default.
std::vector<TClientMessageCase> allClientCases()
{
    // Order follows kClientOpcodes, although the first test matches cases by name and does not
    // depend on order.
    return {
        FILLED_CASE(Login,
                    [](auto& m)
                    {
                        // Values sit at boundaries where possible (65535, 0xFFFFFFFF, 255), so
                        // truncation of a field's width would change the round-tripped bytes.
                        m.set_client_os(proto::CLIENT_OS_LINUX);
                        m.set_protocol_version(1110);
                        m.set_client_version(1110);
                        m.set_content_version(65535);
                        m.set_login_kind(proto::LOGIN_KIND_2);
                        proto::LoginRSAEncryptedBlock* block = m.mutable_encrypted_block();
                        // Non-ASCII UTF-8 text and an embedded newline check that strings travel
                        // byte for byte.
                        block->set_character_name("Ægir Öre");
                        block->set_session_key("session\nkey");
                        block->set_challenge_number(0xFFFFFFFFu);
                        block->set_challenge_byte(255);
                        // The length-taking constructor is required because the literal has
                        // embedded zero bytes, at which a plain C-string constructor would stop.
                        block->set_xtea_key(std::string(
                            "\x00\x01\xFF\x7F\x80\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\x00", 16));
                    }),
        EMPTY_CASE(EnterWorld),
        EMPTY_CASE(QuitGame),
        EMPTY_CASE(Ping),
        EMPTY_CASE(PingBack),
        EMPTY_CASE(PerformanceMetrics),
        FILLED_CASE(GoPath,
                    [](auto& m)
                    {
                        // Several steps in order, so the round trip also compares repeated element
                        // order.
                        m.add_steps(proto::PATH_DIRECTION_EAST);
                        m.add_steps(proto::PATH_DIRECTION_SOUTH_EAST);
                        m.add_steps(proto::PATH_DIRECTION_NORTH);
                    }),
        EMPTY_CASE(GoNorth),
        EMPTY_CASE(GoEast),
        EMPTY_CASE(GoSouth),
        EMPTY_CASE(GoWest),
        EMPTY_CASE(Stop),
        EMPTY_CASE(GoNorthEast),
        EMPTY_CASE(GoSouthEast),
        EMPTY_CASE(GoSouthWest),
        EMPTY_CASE(GoNorthWest),
        EMPTY_CASE(RotateNorth),
        EMPTY_CASE(RotateEast),
        EMPTY_CASE(RotateSouth),
        EMPTY_CASE(RotateWest),
        FILLED_CASE(EquipObject, [](auto& m) { fillObject(*m.mutable_object()); }),
        FILLED_CASE(MoveObject,
                    [](auto& m)
                    {
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                        // The destination uses a third kind of location, so MoveObject covers two
                        // location members in one message.
                        m.mutable_destination()->mutable_inventory_position()->set_slot(
                            proto::INVENTORY_SLOT_13);
                        m.set_count(100);
                    }),
        FILLED_CASE(LookNPCTrade, [](auto& m) { fillObject(*m.mutable_object()); }),
        FILLED_CASE(BuyObject,
                    [](auto& m)
                    {
                        fillObject(*m.mutable_object());
                        m.set_amount(100);
                        m.set_ignore_capacity(true);
                        m.set_buy_in_backpacks(true);
                    }),
        FILLED_CASE(SellObject,
                    [](auto& m)
                    {
                        fillObject(*m.mutable_object());
                        m.set_amount(1);
                        m.set_ignore_equipped(true);
                    }),
        EMPTY_CASE(CloseNPCTrade),
        FILLED_CASE(TradeObject,
                    [](auto& m)
                    {
                        // A container position instead of a worldmap one, which covers the other
                        // oneof branch in the round trip.
                        fillContainerPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                        // A value with the high nibble set, so a varint of several bytes is
                        // exercised.
                        m.set_partner_id(0x10000001u);
                    }),
        FILLED_CASE(LookTrade,
                    [](auto& m)
                    {
                        m.set_side(proto::TRADE_SIDE_COUNTER_OFFER);
                        m.set_index(7);
                    }),
        EMPTY_CASE(AcceptTrade),
        EMPTY_CASE(RejectTrade),
        FILLED_CASE(UseObject,
                    [](auto& m)
                    {
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                        // An explicit zero is still present and serialized, so the test's
                        // non-empty expectation holds even though the value is the numeric
                        // default.
                        m.set_container_id(0);
                    }),
        FILLED_CASE(UseTwoObjects,
                    [](auto& m)
                    {
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                        // Source and target use different location kinds, and the target object
                        // sets only its id.
                        fillContainerPosition(*m.mutable_target_position());
                        m.mutable_target_object()->set_id(2);
                    }),
        FILLED_CASE(UseOnCreature,
                    [](auto& m)
                    {
                        // A third location member, set by flag alone.
                        m.mutable_position()->set_unknown_location(true);
                        fillObject(*m.mutable_object());
                        m.set_creature_id(0x40000000u);
                    }),
        FILLED_CASE(TurnObject,
                    [](auto& m)
                    {
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                    }),
        FILLED_CASE(CloseContainer, [](auto& m) { m.set_container_id(15); }),
        FILLED_CASE(UpContainer, [](auto& m) { m.set_container_id(1); }),
        FILLED_CASE(EditText,
                    [](auto& m)
                    {
                        m.set_edit_id(77);
                        // Multi-line text checks that newlines are not altered.
                        m.set_text("line one\nline two");
                    }),
        FILLED_CASE(EditList,
                    [](auto& m)
                    {
                        m.set_list_type(proto::EDIT_LIST_TYPE_3);
                        m.set_edit_id(78);
                        m.set_text("a\nb");
                    }),
        FILLED_CASE(ToggleWrapState,
                    [](auto& m)
                    {
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                    }),
        FILLED_CASE(Look,
                    [](auto& m)
                    {
                        fillContainerPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                    }),
        FILLED_CASE(LookAtCreature, [](auto& m) { m.set_creature_id(1); }),
        FILLED_CASE(JoinAggression, [](auto& m) { m.set_creature_id(2); }),
        FILLED_CASE(Talk,
                    [](auto& m)
                    {
                        // A mode value chosen by enumerator name; the enum test below treats 43 as
                        // accepted for this field and 44 as rejected.
                        m.set_mode(proto::MESSAGE_MODE_VALUE_43);
                        m.set_channel_id(65535);
                        m.set_receiver("Receiver");
                        // Non-ASCII text in the chat message.
                        m.set_text("hello ☺");
                    }),
        EMPTY_CASE(GetChannels),
        FILLED_CASE(JoinChannel, [](auto& m) { m.set_channel_id(9999); }),
        FILLED_CASE(LeaveChannel, [](auto& m) { m.set_channel_id(10); }),
        FILLED_CASE(PrivateChannel, [](auto& m) { m.set_name("Somebody"); }),
        EMPTY_CASE(GuildMessage),
        FILLED_CASE(EditGuildMessage, [](auto& m) { m.set_text("motd"); }),
        EMPTY_CASE(CloseNPCChannel),
        FILLED_CASE(SetTactics,
                    [](auto& m)
                    {
                        m.set_combat_mode(proto::COMBAT_MODE_DEFENSIVE);
                        m.set_chase_opponents(true);
                        m.set_secure_mode(true);
                        m.set_pvp_mode(proto::PVP_MODE_RED_FIST);
                    }),
        FILLED_CASE(Attack,
                    [](auto& m)
                    {
                        m.set_creature_id(5);
                        m.set_second_creature_id(5);
                    }),
        FILLED_CASE(Follow,
                    [](auto& m)
                    {
                        // Both ids are explicit zeros; they stay present on the wire, which the
                        // Attack field test also asserts.
                        m.set_creature_id(0);
                        m.set_second_creature_id(0);
                    }),
        FILLED_CASE(InviteToParty, [](auto& m) { m.set_creature_id(6); }),
        FILLED_CASE(JoinParty, [](auto& m) { m.set_creature_id(7); }),
        FILLED_CASE(RevokeInvitation, [](auto& m) { m.set_creature_id(8); }),
        FILLED_CASE(PassLeadership, [](auto& m) { m.set_creature_id(9); }),
        EMPTY_CASE(LeaveParty),
        FILLED_CASE(ShareExperience, [](auto& m) { m.set_enabled(true); }),
        EMPTY_CASE(DisbandParty),
        EMPTY_CASE(OpenChannel),
        FILLED_CASE(InviteToChannel,
                    [](auto& m)
                    {
                        m.set_name("Guest");
                        m.set_channel_id(300);
                    }),
        FILLED_CASE(ExcludeFromChannel,
                    [](auto& m)
                    {
                        m.set_name("Pest");
                        m.set_channel_id(301);
                    }),
        EMPTY_CASE(Cancel),
        FILLED_CASE(BrowseField,
                    [](auto& m)
                    {
                        // A bare coordinate, not wrapped in an ObjectPosition.
                        m.mutable_position()->set_x(1);
                        m.mutable_position()->set_y(2);
                        m.mutable_position()->set_z(15);
                    }),
        FILLED_CASE(SeekInContainer,
                    [](auto& m)
                    {
                        m.set_container_id(4);
                        m.set_index(36);
                    }),
        FILLED_CASE(InspectObject,
                    [](auto& m)
                    {
                        // Both an enum and a nested position and object, plus a trade side, so
                        // this case mixes scalar, enum and submessage fields.
                        m.set_kind(proto::INSPECTION_KIND_PLAYER_TRADE);
                        fillPosition(*m.mutable_position());
                        fillObject(*m.mutable_object());
                        m.set_trade_side(proto::TRADE_SIDE_COUNTER_OFFER);
                        m.set_index(3);
                    }),
        FILLED_CASE(InspectPlayer,
                    [](auto& m)
                    {
                        m.set_creature_id(11);
                        m.set_action(proto::INSPECT_PLAYER_ACTION_DISALLOW_ALL);
                    }),
        EMPTY_CASE(GetOutfit),
        FILLED_CASE(SetOutfit,
                    [](auto& m)
                    {
                        proto::Outfit* outfit = m.mutable_outfit();
                        outfit->set_outfit_id(128);
                        outfit->set_head(1);
                        outfit->set_torso(2);
                        outfit->set_legs(3);
                        outfit->set_detail(133);
                        outfit->set_addons(3);
                        // Set beside the nested outfit, so both levels must survive.
                        m.set_mount_id(368);
                    }),
        FILLED_CASE(Mount, [](auto& m) { m.set_mounted(true); }),
        FILLED_CASE(ApplyImbuement,
                    [](auto& m)
                    {
                        m.set_slot(2);
                        m.set_imbuement_id(42);
                        m.set_use_protection(true);
                    }),
        FILLED_CASE(ApplyClearingCharm, [](auto& m) { m.set_slot(1); }),
        EMPTY_CASE(CloseImbuingDialog),
        FILLED_CASE(AddBuddy, [](auto& m) { m.set_name("Friend"); }),
        FILLED_CASE(RemoveBuddy, [](auto& m) { m.set_buddy_id(123456); }),
        FILLED_CASE(EditBuddy,
                    [](auto& m)
                    {
                        proto::BuddyInfo* buddy = m.mutable_buddy();
                        buddy->set_id(123456);
                        buddy->set_description("from the guild");
                        buddy->set_icon(9);
                        buddy->set_notify(true);
                        // Repeated values at both ends of one byte, including zero, which must
                        // still produce an element.
                        buddy->add_group_ids(0);
                        buddy->add_group_ids(255);
                    }),
        FILLED_CASE(BuddyGroup,
                    [](auto& m)
                    {
                        // Only the edit member of the action oneof is set; add and remove stay
                        // unset.
                        m.mutable_edit()->set_group_id(4);
                        m.mutable_edit()->set_name("Hunters");
                    }),
        FILLED_CASE(BugReport,
                    [](auto& m)
                    {
                        m.set_category(proto::BUG_REPORT_CATEGORY_TYPO);
                        m.set_comment("spelling");
                        // The typo report is a details oneof member; setting both of its strings
                        // keeps it the active one.
                        m.mutable_typo_report()->set_wrong_text("teh");
                        m.mutable_typo_report()->set_correction("the");
                    }),
        FILLED_CASE(ThankYou, [](auto& m) { m.set_statement_id(0xFFFFFFFFu); }),
        EMPTY_CASE(ErrorFileEntry),
        FILLED_CASE(StoreEvent,
                    [](auto& m)
                    {
                        m.set_event(proto::STORE_EVENT_OFFER_VIEWED);
                        m.set_offer_id(555);
                    }),
        FILLED_CASE(PreyAction,
                    [](auto& m)
                    {
                        m.set_slot(2);
                        m.set_action(proto::PREY_ACTION_TYPE_SELECT_MONSTER);
                        m.set_list_index(8);
                    }),
        FILLED_CASE(RequestResourceBalance,
                    [](auto& m) { m.set_resource_type(proto::RESOURCE_TYPE_PREY_BONUS_REROLLS); }),
        FILLED_CASE(TransferCurrency,
                    [](auto& m)
                    {
                        m.set_recipient("Other");
                        m.set_amount(250);
                    }),
        EMPTY_CASE(GetQuestLog),
        FILLED_CASE(GetQuestLine, [](auto& m) { m.set_quest_line_id(65535); }),
        FILLED_CASE(RuleViolationReport,
                    [](auto& m)
                    {
                        m.set_report_type(proto::REPORT_TYPE_STATEMENT);
                        m.set_reason(20);
                        m.set_character_name("Rude");
                        m.set_comment("comment");
                        m.set_translation("translation");
                        m.set_statement_id(99);
                    }),
        EMPTY_CASE(GetObjectInfo),
        EMPTY_CASE(MarketLeave),
        FILLED_CASE(MarketBrowse, [](auto& m) { m.set_browse_id(65534); }),
        FILLED_CASE(MarketCreate,
                    [](auto& m)
                    {
                        m.set_offer_type(proto::MARKET_OFFER_TYPE_SELL);
                        m.set_type_id(3031);
                        m.set_amount(64000);
                        // A value above the signed 32-bit range, which only an unsigned 32-bit
                        // field can carry unchanged.
                        m.set_piece_price(4000000000u);
                        m.set_anonymous(true);
                    }),
        FILLED_CASE(MarketCancel,
                    [](auto& m)
                    {
                        // Nested offer id with both parts set.
                        m.mutable_offer_id()->set_timestamp(1700000000);
                        m.mutable_offer_id()->set_counter(65535);
                    }),
        FILLED_CASE(MarketAccept,
                    [](auto& m)
                    {
                        m.mutable_offer_id()->set_timestamp(1700000001);
                        m.mutable_offer_id()->set_counter(1);
                        m.set_amount(10);
                    }),
        FILLED_CASE(AnswerModalDialog,
                    [](auto& m)
                    {
                        m.set_dialog_id(7);
                        m.set_button(255);
                        m.set_choice(3);
                    }),
        FILLED_CASE(OpenIngameShop,
                    [](auto& m)
                    {
                        m.set_service_type(proto::STORE_SERVICE_TYPE_PREY);
                        // An empty string that is explicitly set is still present and serializes
                        // as a zero-length field, so the message is not empty.
                        m.set_category_name("");
                    }),
        FILLED_CASE(RequestShopOffers,
                    [](auto& m)
                    {
                        m.set_service_type(proto::STORE_SERVICE_TYPE_STANDARD);
                        m.set_category_name("Mounts");
                    }),
        FILLED_CASE(BuyIngameShopOffer,
                    [](auto& m)
                    {
                        m.set_offer_id(1000);
                        m.set_service_type(proto::STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
                        // A service type plus a character name; the field tests show
                        // character_name is field 3 of this message.
                        m.set_character_name("New Name");
                    }),
        FILLED_CASE(OpenTransactionHistory, [](auto& m) { m.set_entries_per_page(14); }),
        FILLED_CASE(GetTransactionHistory,
                    [](auto& m)
                    {
                        m.set_page(2);
                        m.set_entries_per_page(14);
                    }),
    };
}

#undef EMPTY_CASE
#undef FILLED_CASE

// Built on first use and kept for the program's lifetime, so the reference handed to ValuesIn and
// the tests stays valid and every test sees the same cases.
const std::vector<TClientMessageCase>& clientCases()
{
    static const std::vector<TClientMessageCase> cases = allClientCases();
    return cases;
}

// Maps each name to its opcode; emplace ignores a repeated name, so a duplicate in the table shows
// up as a smaller map.
std::map<std::string, int> expectedOpcodesByName()
{
    std::map<std::string, int> result;
    for (const TOpcodeEntry& entry : kClientOpcodes)
    {
        // If a name were listed twice, the first opcode would be kept.
        result.emplace(entry.name, entry.opcode);
    }
    return result;
}

} // namespace

TEST(ClientMessageOpcodes, EveryOpcodeOfTheTableHasExactlyOneClass)
{
    const std::map<std::string, int> expected = expectedOpcodesByName();
    // A smaller map here can only come from a repeated name, since expectedOpcodesByName drops
    // duplicates.
    ASSERT_EQ(expected.size(), 100u) << "the opcode table lists a class twice";
    // Equal counts, together with the uniqueness and lookup checks below, make cases and table
    // entries correspond one to one.
    ASSERT_EQ(clientCases().size(), 100u);

    std::set<std::string> seenNames;
    std::set<int> seenNumbers;
    for (const TClientMessageCase& testCase : clientCases())
    {
        // insert returns false in .second when the element already exists, which flags a repeated
        // case name.
        EXPECT_TRUE(seenNames.insert(testCase.name).second) << testCase.name << " listed twice";
        // Two message classes with one extension number would let the envelope confuse them.
        EXPECT_TRUE(seenNumbers.insert(testCase.extensionNumber).second)
            << "extension number " << testCase.extensionNumber << " used twice";
        const auto entry = expected.find(testCase.name);
        // ASSERT ends the test here, because the next line would dereference the end iterator.
        ASSERT_NE(entry, expected.end()) << testCase.name << " is no client opcode";
        EXPECT_EQ(testCase.extensionNumber, entry->second) << testCase.name;
    }
}

TEST(ClientMessageOpcodes, TypeEnumerationHoldsExactlyNoneAndTheOpcodes)
{
    std::set<int> opcodes;
    for (const TOpcodeEntry& entry : kClientOpcodes)
    {
        opcodes.insert(entry.opcode);
    }
    // The scan runs past both ends of the used range, so a stray value outside the table, or a
    // negative one, would also be reported.
    for (int value = -1; value <= 1100; ++value)
    {
        // Zero is the only value accepted besides the table's opcodes.
        const bool expected = value == 0 || opcodes.count(value) == 1;
        EXPECT_EQ(proto::EGameclientMessageType_IsValid(value), expected) << "value " << value;
    }
    // MIN and MAX pin the enumeration's range; any value added outside 0..254 would move them.
    EXPECT_EQ(proto::EGameclientMessageType_MIN, proto::GAMECLIENT_MESSAGE_TYPE_NONE);
    EXPECT_EQ(proto::EGameclientMessageType_MAX, 254);
}

TEST(ClientMessageOpcodes, TypeValueNamesFollowTheClassNames)
{
    EXPECT_EQ(proto::EGameclientMessageType_Name(proto::GAMECLIENT_MESSAGE_TYPE_NONE),
              "GAMECLIENT_MESSAGE_TYPE_NONE");
    // A self-check of the conversion on the one name with an acronym, so a faulty helper cannot
    // pass the loop against equally faulty enumeration names.
    EXPECT_EQ(upperSnakeCase("LookNPCTrade"), "LOOK_NPC_TRADE");
    for (const TOpcodeEntry& entry : kClientOpcodes)
    {
        // Each opcode, cast to the enum type, must name the enumerator derived from its class
        // name.
        EXPECT_EQ(
            proto::EGameclientMessageType_Name(static_cast<proto::EGameclientMessageType>(entry.opcode)),
            "GAMECLIENT_MESSAGE_TYPE_" + upperSnakeCase(entry.name))
            << entry.name;
    }
    // Two values spelled by enumerator name, cross-checking the table in the other direction.
    EXPECT_EQ(proto::GAMECLIENT_MESSAGE_TYPE_GO_NORTH, 101);
    EXPECT_EQ(proto::GAMECLIENT_MESSAGE_TYPE_LOOK_NPC_TRADE, 121);
}

class ClientMessageRoundTrip : public ::testing::TestWithParam<TClientMessageCase>
{
};

TEST_P(ClientMessageRoundTrip, EnvelopeKeepsTheTypedMessageThroughSerialisation)
{
    const TClientMessageCase& testCase = GetParam();

    proto::GameclientMessage envelope;
    // The extension number is cast straight to the enumeration; the first test ensures it equals a
    // listed opcode.
    envelope.set_type(static_cast<proto::EGameclientMessageType>(testCase.extensionNumber));
    testCase.attachFilled(envelope);
    // Bytes of the typed message before any envelope serialization, kept as the reference for the
    // round trip.
    const std::string original = testCase.carriedBytes(envelope);
    if (testCase.hasFields)
    {
        EXPECT_FALSE(original.empty()) << "the filler set nothing";
    }
    else
    {
        EXPECT_TRUE(original.empty());
    }

    std::string bytes;
    // ASSERT, because a failed serialization would make every later check meaningless.
    ASSERT_TRUE(envelope.SerializeToString(&bytes));

    proto::GameclientMessage parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    // The envelope's required type was set, so the parsed envelope must count as complete.
    EXPECT_TRUE(parsed.IsInitialized());
    EXPECT_EQ(parsed.type(), testCase.extensionNumber);
    // An extension the runtime does not know would end up here as raw bytes.
    EXPECT_TRUE(parsed.unknown_fields().empty());
    // Without the extension present, carriedBytes would compare the empty default and mask the
    // failure, so the test stops here.
    ASSERT_TRUE(testCase.isCarriedBy(parsed));
    EXPECT_EQ(testCase.carriedBytes(parsed), original);

    // Each other message class must be absent; comparing by name relies on the names being unique,
    // which the first test checks.
    for (const TClientMessageCase& other : clientCases())
    {
        if (other.name != testCase.name)
        {
            EXPECT_FALSE(other.isCarriedBy(parsed)) << other.name << " found in " << testCase.name;
        }
    }
}

TEST_P(ClientMessageRoundTrip, CopiedEnvelopeCarriesTheSameMessage)
{
    const TClientMessageCase& testCase = GetParam();
    proto::GameclientMessage envelope;
    envelope.set_type(static_cast<proto::EGameclientMessageType>(testCase.extensionNumber));
    testCase.attachFilled(envelope);

    // Copy construction and assignment are both checked; clearing the source afterwards shows that
    // neither shares state with it.
    const proto::GameclientMessage copy(envelope);
    proto::GameclientMessage assigned;
    assigned = envelope;
    envelope.Clear();

    // Clear also removes extensions, not just the type.
    EXPECT_FALSE(testCase.isCarriedBy(envelope));
    for (const proto::GameclientMessage* candidate :
         std::vector<const proto::GameclientMessage*>{&copy, &assigned})
    {
        ASSERT_TRUE(testCase.isCarriedBy(*candidate));
        EXPECT_EQ(candidate->type(), testCase.extensionNumber);
        proto::GameclientMessage reference;
        // A fresh envelope with the same filler is the expected content; it has no type, which
        // carriedBytes does not look at.
        testCase.attachFilled(reference);
        EXPECT_EQ(testCase.carriedBytes(*candidate), testCase.carriedBytes(reference));
    }
}

// Each case's name becomes the test name suffix; gtest accepts only letters, digits and
// underscores, which the class names meet.
INSTANTIATE_TEST_SUITE_P(AllClientMessages, ClientMessageRoundTrip, ::testing::ValuesIn(clientCases()),
                         [](const ::testing::TestParamInfo<TClientMessageCase>& info)
                         { return info.param.name; });

TEST(ClientMessageEnvelope, RequiresItsTypeAndNothingElse)
{
    proto::GameclientMessage envelope;
    // Only the extension is set and the type is left out, so the envelope lacks its required
    // field.
    envelope.MutableExtension(proto::GameclientMessageLogin::extension)->set_protocol_version(1110);
    EXPECT_FALSE(envelope.IsInitialized());

    proto::GameclientMessage withoutType;
    // The partial serializer is needed to produce bytes from an incomplete message; parsing then
    // fails because the required type is absent.
    EXPECT_FALSE(withoutType.ParseFromString(envelope.SerializePartialAsString()));

    proto::GameclientMessage typeOnly;
    // A type with no extension is complete on its own.
    typeOnly.set_type(proto::GAMECLIENT_MESSAGE_TYPE_PING);
    EXPECT_TRUE(typeOnly.IsInitialized());
}

TEST(ClientMessageEnvelope, AbsentExtensionReadsAsEmptyMessage)
{
    proto::GameclientMessage envelope;
    envelope.set_type(proto::GAMECLIENT_MESSAGE_TYPE_MOVE_OBJECT);

    // A read through GetExtension must not create the extension, which the same check is repeated
    // for afterwards.
    EXPECT_FALSE(envelope.HasExtension(proto::GameclientMessageMoveObject::extension));
    // The reference points at the default instance, with all fields unset and a serialized size of
    // zero.
    const proto::GameclientMessageMoveObject& move =
        envelope.GetExtension(proto::GameclientMessageMoveObject::extension);
    EXPECT_FALSE(move.has_position());
    EXPECT_FALSE(move.has_object());
    EXPECT_FALSE(move.has_count());
    EXPECT_EQ(move.ByteSizeLong(), 0u);
    // The nested position is also a default instance, with no location member chosen.
    EXPECT_EQ(move.position().location_case(), proto::ObjectPosition::LOCATION_NOT_SET);
    EXPECT_FALSE(envelope.HasExtension(proto::GameclientMessageMoveObject::extension));
}

TEST(ClientMessageEnvelope, SwappingAMessageInLeavesTheSourceEmpty)
{
    proto::GameclientMessageTalk talk;
    talk.set_mode(proto::MESSAGE_MODE_SAY);
    talk.set_text("hi");

    proto::GameclientMessage envelope;
    envelope.set_type(proto::GAMECLIENT_MESSAGE_TYPE_TALK);
    // Swap moves the content into the newly created extension and leaves the source with the
    // extension's previous empty content.
    envelope.MutableExtension(proto::GameclientMessageTalk::extension)->Swap(&talk);

    EXPECT_FALSE(talk.has_text());
    const proto::GameclientMessageTalk& carried =
        envelope.GetExtension(proto::GameclientMessageTalk::extension);
    EXPECT_EQ(carried.mode(), proto::MESSAGE_MODE_SAY);
    EXPECT_EQ(carried.text(), "hi");
    // Fields never set on the source stay absent after the swap.
    EXPECT_FALSE(carried.has_channel_id());
    EXPECT_FALSE(carried.has_receiver());
}

TEST(ClientMessageFields, EmptyMessageSerialisesToNothingAndParsesBackEmpty)
{
    proto::GameclientMessageAttack attack;
    // With nothing set, no bytes are written.
    EXPECT_TRUE(attack.SerializeAsString().empty());

    proto::GameclientMessageAttack parsed;
    // Zero bytes are a valid message, and every field is absent after parsing them.
    ASSERT_TRUE(parsed.ParseFromString(std::string()));
    EXPECT_FALSE(parsed.has_creature_id());
    EXPECT_FALSE(parsed.has_second_creature_id());

    // Zero is a value of its own: stopping the attack sends both ids as present zeros.
    attack.set_creature_id(0);
    attack.set_second_creature_id(0);
    // Both present zeros are written to the wire and read back as present, unlike the empty case
    // above.
    ASSERT_TRUE(parsed.ParseFromString(attack.SerializeAsString()));
    EXPECT_TRUE(parsed.has_creature_id());
    EXPECT_TRUE(parsed.has_second_creature_id());
}

TEST(ClientMessageFields, AbsentCombatModeReadsAsOffensive)
{
    // A default-constructed message; every read below returns a default without the field being
    // present.
    const proto::GameclientMessageSetTactics tactics;
    EXPECT_FALSE(tactics.has_combat_mode());
    // The enum test below rejects value 0 for combat_mode, so the value read here is the declared
    // default rather than zero.
    EXPECT_EQ(tactics.combat_mode(), proto::COMBAT_MODE_OFFENSIVE);
    EXPECT_EQ(tactics.pvp_mode(), proto::PVP_MODE_DOVE);

    const proto::GameclientMessageInspectPlayer inspect;
    // The enum test rejects value 0 for this field too, so the value read here is likewise not
    // zero.
    EXPECT_EQ(inspect.action(), proto::INSPECT_PLAYER_ACTION_INVITE);
}

TEST(ClientMessageFields, GoPathWritesOneTagPerStepAndReadsBothEncodings)
{
    proto::GameclientMessageGoPath path;
    path.add_steps(proto::PATH_DIRECTION_EAST);
    path.add_steps(proto::PATH_DIRECTION_NORTH);
    // One tag and varint per element, not a single packed field; the expected bytes also fix EAST
    // and NORTH to the numbers 1 and 3.
    EXPECT_EQ(path.SerializeAsString(), varintField(1, 1) + varintField(1, 3));

    // The same field number with length-delimited wire type, carrying packed elements.
    const std::string packed = lengthDelimitedField(1, std::string("\x04\x08", 2));
    proto::GameclientMessageGoPath parsed;
    // An unpacked element followed by a packed group; the parser accepts both and appends the
    // elements in wire order.
    ASSERT_TRUE(parsed.ParseFromString(varintField(1, 5) + packed));
    ASSERT_EQ(parsed.steps_size(), 3);
    EXPECT_EQ(parsed.steps(0), proto::PATH_DIRECTION_WEST);
    EXPECT_EQ(parsed.steps(1), proto::PATH_DIRECTION_NORTH_WEST);
    EXPECT_EQ(parsed.steps(2), proto::PATH_DIRECTION_SOUTH_EAST);
}

TEST(ClientMessageFields, GoPathKeepsStepsOutsideOneToEightAsUnknownFields)
{
    proto::GameclientMessageGoPath parsed;
    // Out-of-range values do not become elements; the single in-range value is the only step.
    ASSERT_TRUE(parsed.ParseFromString(varintField(1, 0) + varintField(1, 2) + varintField(1, 9)));
    ASSERT_EQ(parsed.steps_size(), 1);
    EXPECT_EQ(parsed.steps(0), proto::PATH_DIRECTION_NORTH_EAST);
    // Rejected values stay in the unknown fields as separate varint fields, in their original
    // order.
    EXPECT_EQ(parsed.unknown_fields(), varintField(1, 0) + varintField(1, 9));

    proto::GameclientMessageGoPath packedParsed;
    // A single packed field mixing in-range and out-of-range values.
    ASSERT_TRUE(packedParsed.ParseFromString(lengthDelimitedField(1, std::string("\x00\x07\x09", 3))));
    ASSERT_EQ(packedParsed.steps_size(), 1);
    EXPECT_EQ(packedParsed.steps(0), proto::PATH_DIRECTION_SOUTH);
    // Rejected packed elements are also stored as separate unpacked varint fields, so the unknown
    // bytes match the unpacked case exactly.
    EXPECT_EQ(packedParsed.unknown_fields(), varintField(1, 0) + varintField(1, 9));
}

TEST(ClientMessageFields, SettingAOneofMemberClearsTheOthers)
{
    proto::GameclientMessageBuddyGroup group;
    // Add is set first; the next line's mutable_remove switches the oneof and discards it.
    group.mutable_add()->set_name("New");
    group.mutable_remove()->set_group_id(3);
    EXPECT_EQ(group.action_case(), proto::GameclientMessageBuddyGroup::kRemove);
    EXPECT_FALSE(group.has_add());
    // The remove member keeps the value set through it.
    EXPECT_EQ(group.remove().group_id(), 3u);

    proto::GameclientMessageBugReport report;
    report.set_category(proto::BUG_REPORT_CATEGORY_MAP);
    // The typo report is set first and then replaced by the position, which the next line sets in
    // the same oneof.
    report.mutable_typo_report()->set_wrong_text("x");
    report.mutable_position()->set_x(100);
    EXPECT_EQ(report.details_case(), proto::GameclientMessageBugReport::kPosition);
    EXPECT_FALSE(report.has_typo_report());

    // Setting only fields outside the oneof leaves it unset, so a plain purchase carries no
    // purchase data.
    proto::GameclientMessageBuyIngameShopOffer plain;
    plain.set_offer_id(1);
    plain.set_service_type(proto::STORE_SERVICE_TYPE_STANDARD);
    EXPECT_TRUE(plain.has_service_type());
    EXPECT_EQ(plain.purchase_data_case(), proto::GameclientMessageBuyIngameShopOffer::PURCHASE_DATA_NOT_SET);
}

TEST(ClientMessageFields, ParsingALaterOneofMemberDropsTheEarlierOne)
{
    proto::Coordinate position;
    position.set_x(1);
    proto::TypoReport typo;
    typo.set_wrong_text("teh");

    proto::GameclientMessageBugReport report;
    // Fields 3 and 4 both belong to the details oneof; the last one on the wire wins.
    ASSERT_TRUE(report.ParseFromString(lengthDelimitedField(3, position.SerializeAsString()) +
                                       lengthDelimitedField(4, typo.SerializeAsString())));
    EXPECT_EQ(report.details_case(), proto::GameclientMessageBugReport::kTypoReport);
    EXPECT_EQ(report.typo_report().wrong_text(), "teh");

    // A repeated message member merges; a repeated string member replaces.
    proto::Coordinate second;
    second.set_y(2);
    // ParseFromString clears the message first, so the typo report from the previous parse is gone
    // before the two field-3 occurrences are merged.
    ASSERT_TRUE(report.ParseFromString(lengthDelimitedField(3, position.SerializeAsString()) +
                                       lengthDelimitedField(3, second.SerializeAsString())));
    // x comes from the first occurrence and y from the second, so the merge keeps both.
    EXPECT_EQ(report.position().x(), 1u);
    EXPECT_EQ(report.position().y(), 2u);

    proto::GameclientMessageBuyIngameShopOffer offer;
    // A string field seen twice keeps only its last value.
    ASSERT_TRUE(offer.ParseFromString(lengthDelimitedField(3, "First") + lengthDelimitedField(3, "Second")));
    EXPECT_EQ(offer.character_name(), "Second");
}

namespace
{

// One field-and-value pair checked by ClientMessageEnumField.
struct TEnumFieldCase
{
    // Test name source, built by ENUM_CASE from message, field and value.
    std::string label;
    // Field number placed in the single varint field that is parsed.
    int fieldNumber;
    // 64 bits wide, so an all-ones value encoding a negative number fits.
    std::uint64_t value;
    // Whether the value is a known enumerator: the field is present if true, and the bytes land in
    // the unknown fields if false.
    bool accepted;
    // Parses the bytes into the message; returns presence of the field and its unknown fields.
    std::function<std::pair<bool, std::string>(const std::string&, std::string&)> parse;
};

// Stringizing builds the label, for example Talk, mode, 43 gives "Talk_mode_43"; the lambda parses
// into the named message and fills reserialised as its second result.
#define ENUM_CASE(MESSAGE, FIELD, NUMBER, VALUE, ACCEPTED)                                                   \
    TEnumFieldCase                                                                                           \
    {                                                                                                        \
#MESSAGE "_" #FIELD "_" #VALUE, NUMBER, VALUE, ACCEPTED,                                         \
            [](const std::string& bytes, std::string& reserialised)                                     \
        {                                                                                                \
            proto::GameclientMessage##MESSAGE message;                                                   \
            EXPECT_TRUE(message.ParseFromString(bytes));                                                 \
            reserialised = message.SerializeAsString();                                                  \
            return std::make_pair(message.has_##FIELD(), message.unknown_fields());                      \
        }           \
    }

// Most fields get a value at the edge of their range together with a neighbour on the other side,
// so both acceptance and rejection are checked.
std::vector<TEnumFieldCase> enumFieldCases()
{
    return {
        ENUM_CASE(Login, client_os, 1, 7, true),
        ENUM_CASE(Login, client_os, 1, 8, false),
        ENUM_CASE(Login, login_kind, 5, 2, true),
        ENUM_CASE(Login, login_kind, 5, 3, false),
        ENUM_CASE(LookTrade, side, 1, 1, true),
        ENUM_CASE(LookTrade, side, 1, 2, false),
        ENUM_CASE(EditList, list_type, 1, 3, true),
        ENUM_CASE(EditList, list_type, 1, 4, false),
        ENUM_CASE(Talk, mode, 1, 43, true),
        ENUM_CASE(Talk, mode, 1, 44, false),
        ENUM_CASE(SetTactics, combat_mode, 1, 0, false),
        ENUM_CASE(SetTactics, combat_mode, 1, 1, true),
        ENUM_CASE(SetTactics, combat_mode, 1, 3, true),
        ENUM_CASE(SetTactics, combat_mode, 1, 4, false),
        ENUM_CASE(SetTactics, pvp_mode, 4, 3, true),
        ENUM_CASE(SetTactics, pvp_mode, 4, 4, false),
        ENUM_CASE(InspectObject, kind, 1, 2, true),
        ENUM_CASE(InspectObject, kind, 1, 3, false),
        ENUM_CASE(InspectObject, trade_side, 4, 2, false),
        ENUM_CASE(InspectPlayer, action, 2, 0, false),
        ENUM_CASE(InspectPlayer, action, 2, 7, true),
        ENUM_CASE(InspectPlayer, action, 2, 8, false),
        ENUM_CASE(BugReport, category, 1, 3, true),
        ENUM_CASE(BugReport, category, 1, 4, false),
        ENUM_CASE(StoreEvent, event, 1, 0, true),
        ENUM_CASE(StoreEvent, event, 1, 1, false),
        ENUM_CASE(PreyAction, action, 2, 3, false),
        ENUM_CASE(RequestResourceBalance, resource_type, 1, 1, true),
        ENUM_CASE(RequestResourceBalance, resource_type, 1, 2, false),
        ENUM_CASE(RequestResourceBalance, resource_type, 1, 9, false),
        ENUM_CASE(RequestResourceBalance, resource_type, 1, 10, true),
        ENUM_CASE(RequestResourceBalance, resource_type, 1, 11, false),
        ENUM_CASE(RuleViolationReport, report_type, 1, 3, false),
        ENUM_CASE(MarketCreate, offer_type, 1, 2, false),
        ENUM_CASE(OpenIngameShop, service_type, 1, 7, true),
        ENUM_CASE(OpenIngameShop, service_type, 1, 8, false),
        ENUM_CASE(BuyIngameShopOffer, service_type, 2, 8, false),
        // Negative numbers travel as ten-byte varints and are just as unknown.
        ENUM_CASE(Talk, mode, 1, 0xFFFFFFFFFFFFFFFFull, false),
    };
}

#undef ENUM_CASE

} // namespace

class ClientMessageEnumField : public ::testing::TestWithParam<TEnumFieldCase>
{
};

// The message is proto-closed: a value it does not know is kept as raw bytes and never set as the
// field.
TEST_P(ClientMessageEnumField, ValueOutsideTheEnumerationStaysAmongTheUnknownFields)
{
    const TEnumFieldCase& testCase = GetParam();
    // The whole input is one tag with one varint; a rejected value therefore leaves exactly these
    // bytes in the unknown fields.
    const std::string bytes = varintField(testCase.fieldNumber, testCase.value);

    std::string reserialised;
    // parse returns presence and unknown fields, and writes the message's reserialized bytes into
    // reserialised.
    const auto [present, unknownFields] = testCase.parse(bytes, reserialised);
    EXPECT_EQ(present, testCase.accepted);
    // Accepted values leave nothing unknown; rejected ones leave the complete input.
    EXPECT_EQ(unknownFields, testCase.accepted ? std::string() : bytes);
    // Either way the value is written again unchanged.
    EXPECT_EQ(reserialised, bytes);
}

INSTANTIATE_TEST_SUITE_P(ClientEnumerations, ClientMessageEnumField, ::testing::ValuesIn(enumFieldCases()),
                         [](const ::testing::TestParamInfo<TEnumFieldCase>& info)
                         {
                             // The label is copied so it can be rewritten for the test name.
                             std::string name = info.param.label;
                             // Any character other than a letter or digit becomes an underscore,
                             // which gtest accepts in parameter names.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });
