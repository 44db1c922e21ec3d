/*
 * Checks the generated server-message protocol. Two tables pin the EGameserverMessageType values
 * and names; serverMessageCases builds one ServerMessageCase per typed message through serverCase,
 * whose fill lambda sets every field while expectFieldType checks each getter's type at compile
 * time. The parameterised round-trip test fills a GameserverMessage envelope whose required type
 * equals the extension number, compares the typed message's wireFieldsOf summary with the case's
 * layout string, and checks copying, parsing and byte-identical reserialisation. Further tests
 * cover the required type, absent extensions, raw bytes for opcodes without class, out-of-range
 * and repeated enumeration values and a oneof.
 */
#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "protocol/servermessages.h"

// The imbuing dialog has a field named like Qt's "slots" keyword macro, which stays lifted to the
// end of this file; sources compiled after it in the same unit get it back.
#pragma push_macro("slots")
#undef slots

namespace quelm::protobuf::protocol
{
namespace
{

using google::protobuf::internal::WireFormatLite;

// Every server opcode with its class name (without the "GameserverMessage" prefix) and the name of
// its type value.
struct ServerOpcode
{
    // Doubles as the EGameserverMessageType value and as the extension number of the typed
    // message; both lookups below use this one number.
    int opcode;
    // Compared after "GameserverMessage" is prepended, so "FullMap" must match the class
    // GameserverMessageFullMap.
    const char* className;
    // Must equal what EGameserverMessageType_Name returns for the opcode, character for character.
    const char* typeValueName;
};

// 111 entries, ascending and without repeats, matching kTypedServerMessageCount. A number missing
// both here and from kTypeValuesWithoutClass, such as 4, must be rejected by the enumeration
// within the scanned window.
const ServerOpcode kServerOpcodes[] = {
    {3, "CreatureData", "GAMESERVER_MESSAGE_TYPE_CREATURE_DATA"},
    {10, "PendingStateEntered", "GAMESERVER_MESSAGE_TYPE_PENDING_STATE_ENTERED"},
    {15, "WorldEntered", "GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED"},
    {20, "LoginError", "GAMESERVER_MESSAGE_TYPE_LOGIN_ERROR"},
    {21, "LoginAdvice", "GAMESERVER_MESSAGE_TYPE_LOGIN_ADVICE"},
    {22, "LoginWait", "GAMESERVER_MESSAGE_TYPE_LOGIN_WAIT"},
    {23, "LoginSuccess", "GAMESERVER_MESSAGE_TYPE_LOGIN_SUCCESS"},
    {25, "StoreButtonIndicators", "GAMESERVER_MESSAGE_TYPE_STORE_BUTTON_INDICATORS"},
    {29, "Ping", "GAMESERVER_MESSAGE_TYPE_PING"},
    {30, "PingBack", "GAMESERVER_MESSAGE_TYPE_PING_BACK"},
    {31, "LoginChallenge", "GAMESERVER_MESSAGE_TYPE_LOGIN_CHALLENGE"},
    {40, "Dead", "GAMESERVER_MESSAGE_TYPE_DEAD"},
    {100, "FullMap", "GAMESERVER_MESSAGE_TYPE_FULL_MAP"},
    {101, "TopRow", "GAMESERVER_MESSAGE_TYPE_TOP_ROW"},
    {102, "RightColumn", "GAMESERVER_MESSAGE_TYPE_RIGHT_COLUMN"},
    {103, "BottomRow", "GAMESERVER_MESSAGE_TYPE_BOTTOM_ROW"},
    {104, "LeftColumn", "GAMESERVER_MESSAGE_TYPE_LEFT_COLUMN"},
    {105, "FieldData", "GAMESERVER_MESSAGE_TYPE_FIELD_DATA"},
    {106, "CreateOnMap", "GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP"},
    {107, "ChangeOnMap", "GAMESERVER_MESSAGE_TYPE_CHANGE_ON_MAP"},
    {108, "DeleteOnMap", "GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP"},
    {109, "MoveCreature", "GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE"},
    {110, "Container", "GAMESERVER_MESSAGE_TYPE_CONTAINER"},
    {111, "CloseContainer", "GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER"},
    {112, "CreateInContainer", "GAMESERVER_MESSAGE_TYPE_CREATE_IN_CONTAINER"},
    {113, "ChangeInContainer", "GAMESERVER_MESSAGE_TYPE_CHANGE_IN_CONTAINER"},
    {114, "DeleteInContainer", "GAMESERVER_MESSAGE_TYPE_DELETE_IN_CONTAINER"},
    {118, "InspectionList", "GAMESERVER_MESSAGE_TYPE_INSPECTION_LIST"},
    {119, "InspectionState", "GAMESERVER_MESSAGE_TYPE_INSPECTION_STATE"},
    {120, "SetInventory", "GAMESERVER_MESSAGE_TYPE_SET_INVENTORY"},
    {121, "DeleteInventory", "GAMESERVER_MESSAGE_TYPE_DELETE_INVENTORY"},
    {122, "NPCOffer", "GAMESERVER_MESSAGE_TYPE_NPC_OFFER"},
    {123, "PlayerGoods", "GAMESERVER_MESSAGE_TYPE_PLAYER_GOODS"},
    {124, "CloseNPCTrade", "GAMESERVER_MESSAGE_TYPE_CLOSE_NPC_TRADE"},
    {125, "OwnOffer", "GAMESERVER_MESSAGE_TYPE_OWN_OFFER"},
    {126, "CounterOffer", "GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER"},
    {127, "CloseTrade", "GAMESERVER_MESSAGE_TYPE_CLOSE_TRADE"},
    {130, "AmbientLight", "GAMESERVER_MESSAGE_TYPE_AMBIENT_LIGHT"},
    {131, "GraphicalEffect", "GAMESERVER_MESSAGE_TYPE_GRAPHICAL_EFFECT"},
    {133, "MissileEffect", "GAMESERVER_MESSAGE_TYPE_MISSILE_EFFECT"},
    {140, "CreatureHealth", "GAMESERVER_MESSAGE_TYPE_CREATURE_HEALTH"},
    {141, "CreatureLight", "GAMESERVER_MESSAGE_TYPE_CREATURE_LIGHT"},
    {142, "CreatureOutfit", "GAMESERVER_MESSAGE_TYPE_CREATURE_OUTFIT"},
    {143, "CreatureSpeed", "GAMESERVER_MESSAGE_TYPE_CREATURE_SPEED"},
    {144, "CreatureSkull", "GAMESERVER_MESSAGE_TYPE_CREATURE_SKULL"},
    {145, "CreatureParty", "GAMESERVER_MESSAGE_TYPE_CREATURE_PARTY"},
    {146, "CreatureUnpass", "GAMESERVER_MESSAGE_TYPE_CREATURE_UNPASS"},
    {147, "CreatureMarks", "GAMESERVER_MESSAGE_TYPE_CREATURE_MARKS"},
    {148, "CreaturePvPHelpers", "GAMESERVER_MESSAGE_TYPE_CREATURE_PVP_HELPERS"},
    {149, "CreatureType", "GAMESERVER_MESSAGE_TYPE_CREATURE_TYPE"},
    {150, "EditText", "GAMESERVER_MESSAGE_TYPE_EDIT_TEXT"},
    {151, "EditList", "GAMESERVER_MESSAGE_TYPE_EDIT_LIST"},
    {156, "Blessings", "GAMESERVER_MESSAGE_TYPE_BLESSINGS"},
    {157, "SwitchPreset", "GAMESERVER_MESSAGE_TYPE_SWITCH_PRESET"},
    {158, "PremiumTrigger", "GAMESERVER_MESSAGE_TYPE_PREMIUM_TRIGGER"},
    {159, "PlayerDataBasic", "GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_BASIC"},
    {160, "PlayerDataCurrent", "GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_CURRENT"},
    {161, "PlayerSkills", "GAMESERVER_MESSAGE_TYPE_PLAYER_SKILLS"},
    {162, "PlayerState", "GAMESERVER_MESSAGE_TYPE_PLAYER_STATE"},
    {163, "ClearTarget", "GAMESERVER_MESSAGE_TYPE_CLEAR_TARGET"},
    {164, "SpellDelay", "GAMESERVER_MESSAGE_TYPE_SPELL_DELAY"},
    {165, "SpellGroupDelay", "GAMESERVER_MESSAGE_TYPE_SPELL_GROUP_DELAY"},
    {166, "MultiUseDelay", "GAMESERVER_MESSAGE_TYPE_MULTI_USE_DELAY"},
    {167, "SetTactics", "GAMESERVER_MESSAGE_TYPE_SET_TACTICS"},
    {168, "SetStoreDeeplink", "GAMESERVER_MESSAGE_TYPE_SET_STORE_DEEPLINK"},
    {170, "Talk", "GAMESERVER_MESSAGE_TYPE_TALK"},
    {171, "Channels", "GAMESERVER_MESSAGE_TYPE_CHANNELS"},
    {172, "OpenChannel", "GAMESERVER_MESSAGE_TYPE_OPEN_CHANNEL"},
    {173, "PrivateChannel", "GAMESERVER_MESSAGE_TYPE_PRIVATE_CHANNEL"},
    {174, "EditGuildMessage", "GAMESERVER_MESSAGE_TYPE_EDIT_GUILD_MESSAGE"},
    {178, "OpenOwnChannel", "GAMESERVER_MESSAGE_TYPE_OPEN_OWN_CHANNEL"},
    {179, "CloseChannel", "GAMESERVER_MESSAGE_TYPE_CLOSE_CHANNEL"},
    {180, "Message", "GAMESERVER_MESSAGE_TYPE_MESSAGE"},
    {181, "SnapBack", "GAMESERVER_MESSAGE_TYPE_SNAP_BACK"},
    {182, "Wait", "GAMESERVER_MESSAGE_TYPE_WAIT"},
    {183, "UnjustifiedPoints", "GAMESERVER_MESSAGE_TYPE_UNJUSTIFIED_POINTS"},
    {184, "PvpSituations", "GAMESERVER_MESSAGE_TYPE_PVP_SITUATIONS"},
    {190, "TopFloor", "GAMESERVER_MESSAGE_TYPE_TOP_FLOOR"},
    {191, "BottomFloor", "GAMESERVER_MESSAGE_TYPE_BOTTOM_FLOOR"},
    {200, "Outfit", "GAMESERVER_MESSAGE_TYPE_OUTFIT"},
    {210, "BuddyData", "GAMESERVER_MESSAGE_TYPE_BUDDY_DATA"},
    {211, "BuddyStatusChange", "GAMESERVER_MESSAGE_TYPE_BUDDY_STATUS_CHANGE"},
    {212, "BuddyGroupData", "GAMESERVER_MESSAGE_TYPE_BUDDY_GROUP_DATA"},
    {220, "TutorialHint", "GAMESERVER_MESSAGE_TYPE_TUTORIAL_HINT"},
    {221, "AutomapFlag", "GAMESERVER_MESSAGE_TYPE_AUTOMAP_FLAG"},
    {223, "CreditBalance", "GAMESERVER_MESSAGE_TYPE_CREDIT_BALANCE"},
    {224, "IngameShopError", "GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_ERROR"},
    {225, "RequestPurchaseData", "GAMESERVER_MESSAGE_TYPE_REQUEST_PURCHASE_DATA"},
    {230, "PreyFreeListRerollAvailability", "GAMESERVER_MESSAGE_TYPE_PREY_FREE_LIST_REROLL_AVAILABILITY"},
    {231, "PreyTimeLeft", "GAMESERVER_MESSAGE_TYPE_PREY_TIME_LEFT"},
    {232, "PreyData", "GAMESERVER_MESSAGE_TYPE_PREY_DATA"},
    {233, "PreyListRerollPrice", "GAMESERVER_MESSAGE_TYPE_PREY_LIST_REROLL_PRICE"},
    {235, "ImbuingDialogRefresh", "GAMESERVER_MESSAGE_TYPE_IMBUING_DIALOG_REFRESH"},
    {236, "CloseImbuingDialog", "GAMESERVER_MESSAGE_TYPE_CLOSE_IMBUING_DIALOG"},
    {237, "ShowMessageDialog", "GAMESERVER_MESSAGE_TYPE_SHOW_MESSAGE_DIALOG"},
    {238, "ResourceBalance", "GAMESERVER_MESSAGE_TYPE_RESOURCE_BALANCE"},
    {240, "QuestLog", "GAMESERVER_MESSAGE_TYPE_QUEST_LOG"},
    {241, "QuestLine", "GAMESERVER_MESSAGE_TYPE_QUEST_LINE"},
    {242, "UpdatingShopBalance", "GAMESERVER_MESSAGE_TYPE_UPDATING_SHOP_BALANCE"},
    {243, "ChannelEvent", "GAMESERVER_MESSAGE_TYPE_CHANNEL_EVENT"},
    {244, "ObjectInfo", "GAMESERVER_MESSAGE_TYPE_OBJECT_INFO"},
    {245, "PlayerInventory", "GAMESERVER_MESSAGE_TYPE_PLAYER_INVENTORY"},
    {246, "MarketEnter", "GAMESERVER_MESSAGE_TYPE_MARKET_ENTER"},
    {247, "MarketLeave", "GAMESERVER_MESSAGE_TYPE_MARKET_LEAVE"},
    {248, "MarketDetail", "GAMESERVER_MESSAGE_TYPE_MARKET_DETAIL"},
    {249, "MarketBrowse", "GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE"},
    {250, "ShowModalDialog", "GAMESERVER_MESSAGE_TYPE_SHOW_MODAL_DIALOG"},
    {251, "IngameShop", "GAMESERVER_MESSAGE_TYPE_INGAME_SHOP"},
    {252, "IngameShopOffers", "GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_OFFERS"},
    {253, "TransactionHistory", "GAMESERVER_MESSAGE_TYPE_TRANSACTION_HISTORY"},
    {254, "IngameShopSuccess", "GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_SUCCESS"},
};

// Type values that the translator may set although no message class belongs to them.
const std::map<int, std::string> kTypeValuesWithoutClass = {
    {0, "GAMESERVER_MESSAGE_TYPE_UNKNOWN"},
    {1, "GAMESERVER_MESSAGE_TYPE_RESERVED_1"},
    {2, "GAMESERVER_MESSAGE_TYPE_RESERVED_2"},
    {135, "GAMESERVER_MESSAGE_TYPE_RESERVED_135"},
};

// Must equal both the entry count of kServerOpcodes and the number of cases that
// serverMessageCases builds; the count test asserts the latter, and 115 = 111 + 4 ties the former
// to the type-value test.
constexpr int kTypedServerMessageCount = 111;

// Above 32 bits, so that a timestamp field narrower than 64 bits would lose it.
constexpr std::uint64_t kTimestamp = 0x100000002ull;

// Multi-byte UTF-8, so that a field that is not a plain string would show up.
const std::string kText = "Zo\xC3\xAB's \xE2\x82\xAC note";

// Fails to compile when a field's getter returns another type than the one the layout gives.
template <typename Expected, typename Actual> void expectFieldType(const Actual&)
{
    // Actual is deduced from the argument with reference and const dropped, so a getter returning
    // const std::string& matches Expected = std::string, and one returning an enum must name that
    // enum exactly rather than int. The call does nothing at run time.
    static_assert(std::is_same<Expected, Actual>::value, "field type differs from the layout");
}

// The distinct top-level fields of serialised bytes in ascending number, as "1v 2s 3d": v for a
// varint, d for 64-bit, s for length-delimited, f for 32-bit; "malformed" for bytes that do not
// parse.
std::string wireFieldsOf(const std::string& Bytes)
{
    // Reads straight over the string's buffer; the size is cast to int because that is the length
    // type CodedInputStream takes.
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(Bytes.data()),
                                                 static_cast<int>(Bytes.size()));
    // A set, so a repeated field written as several entries shows once, and pairs sort by number
    // first: "9s" comes before "10v", not after "1v" as text sorting would place it. A number seen
    // with two wire types would be listed twice.
    std::set<std::pair<int, char>> fields;
    // ReadTag yields 0 at the end of the buffer, ending the loop; empty bytes therefore give an
    // empty string, as the layouts of messages without fields expect.
    while (const std::uint32_t tag = input.ReadTag())
    {
        // '?' stays for the group wire types, which none of the layouts here contains.
        char letter = '?';
        switch (WireFormatLite::GetTagWireType(tag))
        {
        case WireFormatLite::WIRETYPE_VARINT:
            letter = 'v';
            break;
        case WireFormatLite::WIRETYPE_FIXED64:
            letter = 'd';
            break;
        case WireFormatLite::WIRETYPE_LENGTH_DELIMITED:
            letter = 's';
            break;
        case WireFormatLite::WIRETYPE_FIXED32:
            letter = 'f';
            break;
        default:
            break;
        }
        // Recorded before skipping, so a field whose body turns out truncated has been counted,
        // but the function then returns "malformed" instead of the list.
        fields.emplace(WireFormatLite::GetTagFieldNumber(tag), letter);
        // SkipField steps over the value according to its wire type, such as the length prefix and
        // payload for 's'; it fails when the value runs past the end of the bytes.
        if (!WireFormatLite::SkipField(&input, tag))
        {
            return "malformed";
        }
    }
    // Joins the sorted pairs with single spaces; for example a varint field 1, two
    // length-delimited entries of field 2 and a varint field 10 give "1v 2s 10v".
    std::string result;
    for (const auto& [number, letter] : fields)
    {
        if (!result.empty())
        {
            result += ' ';
        }
        result += std::to_string(number) + letter;
    }
    return result;
}

// Representative contents of the shared sub-messages, nested and repeated where they can be.

void fillSubMessage(Coordinate& M)
{
    // Shared by every Coordinate in the cases, including the MapFieldExtraData position nested
    // inside MapArea.
    M.set_x(32097);
    M.set_y(31820);
    M.set_z(7);
}

// object_id stays unset here, so only outfit id, head, legs and addons travel.
void fillSubMessage(Outfit& M)
{
    M.set_outfit_id(128);
    M.set_head(78);
    M.set_legs(58);
    M.set_addons(3);
}

// Nested in InspectObjectInformation, NPCOffer, ImbuementAstralSource, ObjectInfo and
// InventoryItemInfo.
void fillSubMessage(ObjectIdentifier& M)
{
    M.set_id(2874);
    M.set_data(7);
}

void fillSubMessage(InventoryTypeInfo& M)
{
    M.set_type_id(3031);
    M.set_amount(100);
}

// Used both as a direct field of the creature messages and as the CreatureData extension inside
// MapArea; known_id equals id, and name takes the multi-byte kText.
void fillSubMessage(CreatureData& M)
{
    M.set_known_id(0x10000001u);
    M.set_id(0x10000001u);
    M.set_type(CREATURE_TYPE_NPC);
    M.set_name(kText);
    M.set_direction(DIRECTION_SOUTH);
    fillSubMessage(*M.mutable_outfit());
    M.set_unpassable(true);
}

// Carries a CumulativeObject extension, so every typed message holding an AppearanceInstance nests
// an extension inside the envelope's extension.
void fillSubMessage(AppearanceInstance& M)
{
    M.set_id(3031);
    M.MutableExtension(CumulativeObject::extension)->set_count(100);
}

// Two fields in order: the first has an effect id, a cumulative object, a creature appearance with
// CreatureData and an extra-data position; the second carries only skip_count, so a nearly empty
// field is serialised too.
void fillSubMessage(MapArea& M)
{
    MapField* field = M.add_fields();
    field->set_environmental_effect_id(5);
    fillSubMessage(*field->add_appearance_instances());
    AppearanceInstance* creature = field->add_appearance_instances();
    creature->set_id(97);
    fillSubMessage(*creature->MutableExtension(CreatureData::extension));
    fillSubMessage(*field->MutableExtension(MapFieldExtraData::extension)->mutable_position());
    MapField* emptyField = M.add_fields();
    emptyField->set_skip_count(255);
}

// Coordinate plus stack_position; DeleteOnMap uses this as its oneof member.
void fillSubMessage(WorldmapObjectPosition& M)
{
    fillSubMessage(*M.mutable_position());
    M.set_stack_position(255);
}

// Holds a nested object, repeated icon ids, one key-value detail, an inventory slot and an outfit,
// so one entry exercises most field kinds at once.
void fillSubMessage(InspectObjectInformation& M)
{
    fillSubMessage(*M.mutable_object());
    M.set_name(kText);
    M.add_imbuement_icon_ids(11);
    M.add_imbuement_icon_ids(12);
    KeyValuePair* detail = M.add_details();
    detail->set_key("Weight");
    detail->set_value(kText);
    M.set_slot(INVENTORY_SLOT_5);
    fillSubMessage(*M.mutable_outfit());
}

// buy_price is set to 0, which makes it present, so the zero still travels on the wire.
void fillSubMessage(NPCOffer& M)
{
    fillSubMessage(*M.mutable_object());
    M.set_name(kText);
    M.set_weight(1250);
    M.set_sell_price(40);
    M.set_buy_price(0);
}

// Used thirteen times by PlayerSkills, once per skill field.
void fillSubMessage(SkillInfo& M)
{
    M.set_level(65535);
    M.set_base_level(80);
    M.set_percent(99);
}

void fillSubMessage(Channel& M)
{
    M.set_id(65535);
    M.set_name(kText);
}

// Two participant names and one other name, so both repeated string lists hold entries.
void fillSubMessage(ChatChannelParticipants& M)
{
    M.add_participants(kText);
    M.add_participants("Other");
    M.add_other_names("Invited");
}

void fillSubMessage(UnjustifiedPointsInfo& M)
{
    M.set_progress(50);
    M.set_kills_to_next_skull(3);
}

void fillSubMessage(AvailableOutfit& M)
{
    M.set_outfit_id(130);
    M.set_name(kText);
    M.set_addons(2);
}

void fillSubMessage(AvailableMountOutfit& M)
{
    M.set_outfit_id(368);
    M.set_name(kText);
}

// group_ids holds two values, written unpacked as two entries under one field number.
void fillSubMessage(BuddyInfo& M)
{
    M.set_id(0x10000002u);
    M.set_name(kText);
    M.set_description(kText);
    M.set_icon(4);
    M.set_notify(true);
    M.set_state(BUDDY_STATE_ONLINE);
    M.add_group_ids(1);
    M.add_group_ids(7);
}

void fillSubMessage(BuddyGroupInfo& M)
{
    M.set_id(7);
    M.set_name(kText);
    M.set_editable(true);
}

// A negative total keeps the signed field's round trip under test inside every shop-balance
// message.
void fillSubMessage(ShopCreditBalance& M)
{
    M.set_total_balance(-250);
    M.set_confirmed_balance(1000);
}

void fillSubMessage(PreyMonster& M)
{
    M.set_name(kText);
    fillSubMessage(*M.mutable_outfit());
}

// Nests one ImbuementAstralSource, which in turn nests an ObjectIdentifier.
void fillSubMessage(ImbuementData& M)
{
    M.set_id(12);
    M.set_name(kText);
    M.set_duration(72000);
    ImbuementAstralSource* source = M.add_astral_sources();
    fillSubMessage(*source->mutable_object());
    source->set_name(kText);
    M.set_gold_cost(15000);
}

// Nests a whole ImbuementData, so each slot carries three levels of messages.
void fillSubMessage(ImbuementSlotData& M)
{
    M.set_imbued(true);
    fillSubMessage(*M.mutable_imbuement());
    M.set_remaining_duration(3600);
    M.set_clearing_gold_cost(5000);
}

void fillSubMessage(QuestLine& M)
{
    M.set_quest_id(42);
    M.set_name(kText);
    M.set_completed(true);
}

void fillSubMessage(QuestFlag& M)
{
    M.set_name(kText);
    M.set_description(kText);
}

void fillSubMessage(ObjectInfo& M)
{
    fillSubMessage(*M.mutable_object());
    M.set_name(kText);
}

void fillSubMessage(InventoryItemInfo& M)
{
    fillSubMessage(*M.mutable_object());
    M.set_amount(65535);
}

// armor and imbuement_slots are string fields, hence the numbers as text.
void fillSubMessage(MarketAssetInfo& M)
{
    M.set_armor("12");
    M.set_description(kText);
    M.set_imbuement_slots("2");
}

void fillSubMessage(MarketTransactionStatisticsForOneDay& M)
{
    M.set_transactions(3);
    M.set_total_price(900);
    M.set_highest_price(400);
    M.set_lowest_price(200);
}

// offer_id is a nested message; state stays unset, so it reads as its default.
void fillSubMessage(MarketOffer& M)
{
    M.mutable_offer_id()->set_timestamp(1700000000u);
    M.mutable_offer_id()->set_counter(4);
    M.set_type_id(3031);
    M.set_amount(10);
    M.set_piece_price(25);
    M.set_character_name(kText);
}

void fillSubMessage(LabelValuePair& M)
{
    M.set_label(kText);
    M.set_value(2);
}

// Category with a repeated image identifier and a parent name.
void fillSubMessage(StoreCategory& M)
{
    M.set_name(kText);
    M.set_description(kText);
    M.add_image_identifiers("category.png");
    M.set_parent_name("Premium");
}

// An offer nesting one product, each with its own image identifier list.
void fillSubMessage(StoreOffer& M)
{
    M.set_offer_id(9);
    M.set_name(kText);
    M.set_price(250);
    M.add_image_identifiers("offer.png");
    StoreProduct* product = M.add_products();
    product->set_name(kText);
    product->add_image_identifiers("product.png");
}

// A negative amount, as in the signed-value test of the common messages.
void fillSubMessage(StoreTransactionHistory& M)
{
    M.set_time(1700000000u);
    M.set_amount(-250);
    M.set_description(kText);
}

// One typed server message: how it is found in an envelope, what a test puts into it and which
// fields its serialised form must show.
struct ServerMessageCase
{
    // The type name after its last '.', e.g. GameserverMessageFullMap; printed on failure and,
    // without the prefix, used as the test name.
    std::string className;
    // Number of the extension on GameserverMessage; the round-trip test also uses it as the type
    // value, so it must equal the opcode.
    int extensionNumber = 0;
    // Expected wireFieldsOf summary of the typed message alone, empty for messages without fields.
    std::string expectedWireFields;
    // Creates the typed extension in the envelope and fills it; the extension is present
    // afterwards even when the fill sets nothing, as for Ping.
    std::function<void(GameserverMessage&)> fillInEnvelope;
    // True when the envelope holds this case's extension.
    std::function<bool(const GameserverMessage&)> isCarriedBy;
    // Serialises the typed message as it sits inside the envelope.
    std::function<std::string(const GameserverMessage&)> typedBytesIn;
    // Serialises a message produced through copy construction and then copy assignment.
    std::function<std::string(const GameserverMessage&)> bytesOfCopyIn;
};

// GoogleTest finds this overload by argument-dependent lookup in the case's namespace and uses it
// for the parameter in test output, so failures show the class name instead of a byte dump of the
// struct.
void PrintTo(const ServerMessageCase& ServerCase, std::ostream* pOs)
{
    *pOs << ServerCase.className;
}

// Derives everything except the layout string and the fill from Message's generated statics, so a
// case cannot pair a class with another class's extension. Only the fill lambda captures anything,
// pFill by value; the others reach Message::extension through the template argument.
template <typename Message>
ServerMessageCase serverCase(const char* pExpectedWireFields, void (*pFill)(Message&))
{
    ServerMessageCase result;
    const std::string typeName = Message::default_instance().GetTypeName();
    // rfind locates the last '.', so a name ending in ".GameserverMessagePing" yields
    // "GameserverMessagePing"; a name without a dot makes npos + 1 wrap to 0 and the whole name
    // stays.
    result.className = typeName.substr(typeName.rfind('.') + 1);
    result.extensionNumber = Message::extension.number();
    result.expectedWireFields = pExpectedWireFields;
    result.fillInEnvelope = [pFill](GameserverMessage& Envelope)
    { pFill(*Envelope.MutableExtension(Message::extension)); };
    result.isCarriedBy = [](const GameserverMessage& Envelope)
    { return Envelope.HasExtension(Message::extension); };
    result.typedBytesIn = [](const GameserverMessage& Envelope)
    { return Envelope.GetExtension(Message::extension).SerializeAsString(); };
    result.bytesOfCopyIn = [](const GameserverMessage& Envelope)
    {
        // copy comes from the copy constructor; assigned then gets it through copy assignment, so
        // the returned bytes pass through both copy paths.
        const Message copy(Envelope.GetExtension(Message::extension));
        Message assigned;
        assigned = copy;
        return assigned.SerializeAsString();
    };
    return result;
}

// Every typed server message with every field of its layout set (repeated ones twice); the
// expected wire fields follow the layouts, one letter per wire type.
const std::vector<ServerMessageCase>& serverMessageCases()
{
    // A function-local static built on the first call; the instantiation and the count test share
    // it. Unsigned 32-bit fields get 4000000000 plus their field number: above the int32 maximum
    // 2147483647 yet below 4294967295, so the value fits only an unsigned 32-bit field. 64-bit
    // fields use 0x123456789A00 plus the number, which exceeds 32 bits.
    static const std::vector<ServerMessageCase> cases = {
    serverCase<GameserverMessageCreatureData>("1s",
        [](GameserverMessageCreatureData& M)
        {
            // A nested message, however many fields it holds, shows as one length-delimited entry,
            // so CreatureData gives just "1s".
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessagePendingStateEntered>("",
        [](GameserverMessagePendingStateEntered&) {}),
    serverCase<GameserverMessageWorldEntered>("",
        [](GameserverMessageWorldEntered&) {}),
    serverCase<GameserverMessageLoginError>("1s",
        [](GameserverMessageLoginError& M)
        {
            // Strings are length-delimited, hence the 's' in the layout.
            M.set_error_message(kText); expectFieldType<std::string>(M.error_message());
        }),
    serverCase<GameserverMessageLoginAdvice>("1s",
        [](GameserverMessageLoginAdvice& M)
        {
            M.set_advice_message(kText); expectFieldType<std::string>(M.advice_message());
        }),
    serverCase<GameserverMessageLoginWait>("1s 2v",
        [](GameserverMessageLoginWait& M)
        {
            M.set_wait_message(kText); expectFieldType<std::string>(M.wait_message());
            // The added 2 equals the field's number in "1s 2v"; every unsigned value below follows
            // the same rule, so the offset tells which field a value belongs to.
            M.set_wait_seconds_until_next_try(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.wait_seconds_until_next_try());
        }),
    serverCase<GameserverMessageLoginSuccess>("1v 2v 3d 4d 5d 6v 7v 8v 9s 10v",
        [](GameserverMessageLoginSuccess& M)
        {
            // Field 1 gets 4000000000 + 1, and so on up to field 10, which the summary lists after
            // "9s".
            M.set_player_creature_id(4000000000u + 1);
            expectFieldType<std::uint32_t>(M.player_creature_id());
            M.set_beat_duration(4000000000u + 2); expectFieldType<std::uint32_t>(M.beat_duration());
            // Doubles travel as fixed 64-bit values, hence 'd' for fields 3 to 5; multiples of
            // -1.125 are exact in binary, so the bytes compare without rounding.
            M.set_speed_a(-1.125 * 3); expectFieldType<double>(M.speed_a());
            M.set_speed_b(-1.125 * 4); expectFieldType<double>(M.speed_b());
            M.set_speed_c(-1.125 * 5); expectFieldType<double>(M.speed_c());
            // Bools are varints, hence 'v' for fields 6 to 8.
            M.set_can_report_bugs(true); expectFieldType<bool>(M.can_report_bugs());
            M.set_can_change_pvp_frame_setting(true);
            expectFieldType<bool>(M.can_change_pvp_frame_setting());
            M.set_expert_mode_button_enabled(true);
            expectFieldType<bool>(M.expert_mode_button_enabled());
            M.set_base_url_for_shop_images(kText);
            expectFieldType<std::string>(M.base_url_for_shop_images());
            M.set_trade_packet_size(4000000000u + 10);
            expectFieldType<std::uint32_t>(M.trade_packet_size());
        }),
    serverCase<GameserverMessageStoreButtonIndicators>("1v 2v",
        [](GameserverMessageStoreButtonIndicators& M)
        {
            // Both flags are set true so that each is present; an unset optional field would not
            // appear in the summary.
            M.set_sale_flag(true); expectFieldType<bool>(M.sale_flag());
            M.set_new_flag(true); expectFieldType<bool>(M.new_flag());
        }),
    serverCase<GameserverMessagePing>("",
        [](GameserverMessagePing&) {}),
    serverCase<GameserverMessagePingBack>("",
        [](GameserverMessagePingBack&) {}),
    serverCase<GameserverMessageLoginChallenge>("1v 2v",
        [](GameserverMessageLoginChallenge& M)
        {
            // challenge_byte also takes a value beyond the int32 range; the getter check demands a
            // uint32 field.
            M.set_challenge_number(4000000000u + 1);
            expectFieldType<std::uint32_t>(M.challenge_number());
            M.set_challenge_byte(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.challenge_byte());
        }),
    serverCase<GameserverMessageDead>("1v 2v",
        [](GameserverMessageDead& M)
        {
            // Enumeration values are varints; fair_fight_factor is a plain uint32.
            M.set_death_kind(DEATH_KIND_NO_PENALTY); expectFieldType<DeathKind>(M.death_kind());
            M.set_fair_fight_factor(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.fair_fight_factor());
        }),
    serverCase<GameserverMessageFullMap>("1s 2s",
        [](GameserverMessageFullMap& M)
        {
            // MapArea carries the nested CreatureData and MapFieldExtraData extensions, which must
            // survive inside the envelope too.
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
        }),
    serverCase<GameserverMessageTopRow>("1s",
        [](GameserverMessageTopRow& M)
        {
            // TopRow, RightColumn, BottomRow and LeftColumn share this layout: one MapArea as
            // field 1.
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageRightColumn>("1s",
        [](GameserverMessageRightColumn& M)
        {
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageBottomRow>("1s",
        [](GameserverMessageBottomRow& M)
        {
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageLeftColumn>("1s",
        [](GameserverMessageLeftColumn& M)
        {
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageFieldData>("1s 2s",
        [](GameserverMessageFieldData& M)
        {
            // Same layout as FullMap: area first, then position.
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
        }),
    serverCase<GameserverMessageCreateOnMap>("1s 2v 3s",
        [](GameserverMessageCreateOnMap& M)
        {
            // The appearance instance carries a CumulativeObject extension, so an extension sits
            // inside the typed extension.
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.stack_position());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageChangeOnMap>("1s 2v 3s",
        [](GameserverMessageChangeOnMap& M)
        {
            // Same field layout and values as CreateOnMap.
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.stack_position());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteOnMap>("1s",
        [](GameserverMessageDeleteOnMap& M)
        {
            // Only the worldmap_position member of the target oneof is set; setting creature_id as
            // well would replace it, as the oneof test at the end shows.
            fillSubMessage(*M.mutable_worldmap_position());
            expectFieldType<WorldmapObjectPosition>(M.worldmap_position());
        }),
    serverCase<GameserverMessageMoveCreature>("1s 2v 3v 4s",
        [](GameserverMessageMoveCreature& M)
        {
            // Two Coordinates, fields 1 and 4, around two uint32 varints.
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.stack_position());
            M.set_creature_id(4000000000u + 3); expectFieldType<std::uint32_t>(M.creature_id());
            fillSubMessage(*M.mutable_destination()); expectFieldType<Coordinate>(M.destination());
        }),
    serverCase<GameserverMessageContainer>("1v 2s 3s 4v 5v 6v 7v 8v 9v 10s",
        [](GameserverMessageContainer& M)
        {
            // Ten fields; objects gets two entries, yet field 10 appears once in the summary
            // because wireFieldsOf keeps distinct pairs.
            M.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.container_id());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
            M.set_name(kText); expectFieldType<std::string>(M.name());
            M.set_capacity(4000000000u + 4); expectFieldType<std::uint32_t>(M.capacity());
            // has_parent is a field whose generated getter reads like a presence check;
            // expectFieldType<bool> confirms it returns the field's own value.
            M.set_has_parent(true); expectFieldType<bool>(M.has_parent());
            M.set_is_updatable(true); expectFieldType<bool>(M.is_updatable());
            M.set_has_pages(true); expectFieldType<bool>(M.has_pages());
            M.set_total_objects(4000000000u + 8); expectFieldType<std::uint32_t>(M.total_objects());
            M.set_first_index(4000000000u + 9); expectFieldType<std::uint32_t>(M.first_index());
            fillSubMessage(*M.add_objects());
            fillSubMessage(*M.add_objects()); expectFieldType<AppearanceInstance>(M.objects(0));
        }),
    serverCase<GameserverMessageCloseContainer>("1v",
        [](GameserverMessageCloseContainer& M)
        {
            M.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.container_id());
        }),
    serverCase<GameserverMessageCreateInContainer>("1v 2v 3s",
        [](GameserverMessageCreateInContainer& M)
        {
            // CreateInContainer, ChangeInContainer and DeleteInContainer share this layout:
            // container id, slot and an appearance instance.
            M.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.container_id());
            M.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(M.slot());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageChangeInContainer>("1v 2v 3s",
        [](GameserverMessageChangeInContainer& M)
        {
            M.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.container_id());
            M.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(M.slot());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteInContainer>("1v 2v 3s",
        [](GameserverMessageDeleteInContainer& M)
        {
            M.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.container_id());
            M.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(M.slot());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageInspectionList>("1v 2s",
        [](GameserverMessageInspectionList& M)
        {
            // inspection_type is an enum varint; entries repeats InspectObjectInformation, which
            // itself holds repeated icon ids and details.
            M.set_inspection_type(INSPECTION_TYPE_PLAYER);
            expectFieldType<InspectionType>(M.inspection_type());
            fillSubMessage(*M.add_entries());
            fillSubMessage(*M.add_entries());
            expectFieldType<InspectObjectInformation>(M.entries(0));
        }),
    serverCase<GameserverMessageInspectionState>("1s",
        [](GameserverMessageInspectionState& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageSetInventory>("1v 2s",
        [](GameserverMessageSetInventory& M)
        {
            // INVENTORY_SLOT_13 is the highest value InventorySlot accepts, as the common
            // enumeration test shows.
            M.set_slot(INVENTORY_SLOT_13); expectFieldType<InventorySlot>(M.slot());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteInventory>("1v",
        [](GameserverMessageDeleteInventory& M)
        {
            M.set_slot(INVENTORY_SLOT_13); expectFieldType<InventorySlot>(M.slot());
        }),
    serverCase<GameserverMessageNPCOffer>("1s 2s",
        [](GameserverMessageNPCOffer& M)
        {
            // Two offers under field 2 still show once as "2s".
            M.set_npc_name(kText); expectFieldType<std::string>(M.npc_name());
            fillSubMessage(*M.add_offers());
            fillSubMessage(*M.add_offers()); expectFieldType<NPCOffer>(M.offers(0));
        }),
    serverCase<GameserverMessagePlayerGoods>("1s",
        [](GameserverMessagePlayerGoods& M)
        {
            // Only a repeated field, so the layout is a single "1s" although two goods are
            // written.
            fillSubMessage(*M.add_goods());
            fillSubMessage(*M.add_goods()); expectFieldType<InventoryTypeInfo>(M.goods(0));
        }),
    serverCase<GameserverMessageCloseNPCTrade>("",
        [](GameserverMessageCloseNPCTrade&) {}),
    serverCase<GameserverMessageOwnOffer>("1s 2s",
        [](GameserverMessageOwnOffer& M)
        {
            // OwnOffer and CounterOffer share this layout: a name and a repeated
            // AppearanceInstance.
            M.set_player_name(kText); expectFieldType<std::string>(M.player_name());
            fillSubMessage(*M.add_objects());
            fillSubMessage(*M.add_objects()); expectFieldType<AppearanceInstance>(M.objects(0));
        }),
    serverCase<GameserverMessageCounterOffer>("1s 2s",
        [](GameserverMessageCounterOffer& M)
        {
            M.set_player_name(kText); expectFieldType<std::string>(M.player_name());
            fillSubMessage(*M.add_objects());
            fillSubMessage(*M.add_objects()); expectFieldType<AppearanceInstance>(M.objects(0));
        }),
    serverCase<GameserverMessageCloseTrade>("",
        [](GameserverMessageCloseTrade&) {}),
    serverCase<GameserverMessageAmbientLight>("1v 2v",
        [](GameserverMessageAmbientLight& M)
        {
            // Both light values follow the four-billion-plus-number rule.
            M.set_intensity(4000000000u + 1); expectFieldType<std::uint32_t>(M.intensity());
            M.set_color(4000000000u + 2); expectFieldType<std::uint32_t>(M.color());
        }),
    serverCase<GameserverMessageGraphicalEffect>("1s",
        [](GameserverMessageGraphicalEffect& M)
        {
            // Graphical and missile effects here carry an AppearanceInstance with a
            // CumulativeObject extension, not their own effect extensions.
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageMissileEffect>("1s",
        [](GameserverMessageMissileEffect& M)
        {
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
        }),
    serverCase<GameserverMessageCreatureHealth>("1s",
        [](GameserverMessageCreatureHealth& M)
        {
            // The creature update messages each carry one CreatureData as field 1; CreatureSpeed
            // adds base_speed as field 2.
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureLight>("1s",
        [](GameserverMessageCreatureLight& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureOutfit>("1s",
        [](GameserverMessageCreatureOutfit& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureSpeed>("1s 2v",
        [](GameserverMessageCreatureSpeed& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
            M.set_base_speed(4000000000u + 2); expectFieldType<std::uint32_t>(M.base_speed());
        }),
    serverCase<GameserverMessageCreatureSkull>("1s",
        [](GameserverMessageCreatureSkull& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureParty>("1s",
        [](GameserverMessageCreatureParty& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureUnpass>("1s",
        [](GameserverMessageCreatureUnpass& M)
        {
            fillSubMessage(*M.mutable_creature()); expectFieldType<CreatureData>(M.creature());
        }),
    serverCase<GameserverMessageCreatureMarks>("1v 2v 3v",
        [](GameserverMessageCreatureMarks& M)
        {
            M.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.creature_id());
            // mark_kind and mark_color are plain uint32 fields, not enumerations.
            M.set_mark_kind(4000000000u + 2); expectFieldType<std::uint32_t>(M.mark_kind());
            M.set_mark_color(4000000000u + 3); expectFieldType<std::uint32_t>(M.mark_color());
        }),
    serverCase<GameserverMessageCreaturePvPHelpers>("1v 2v",
        [](GameserverMessageCreaturePvPHelpers& M)
        {
            M.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.creature_id());
            M.set_pvp_helpers(4000000000u + 2); expectFieldType<std::uint32_t>(M.pvp_helpers());
        }),
    serverCase<GameserverMessageCreatureType>("1v 2v",
        [](GameserverMessageCreatureType& M)
        {
            M.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.creature_id());
            // An enum setter; the getter must return CreatureType, not an integer.
            M.set_type(CREATURE_TYPE_SUMMON_2); expectFieldType<CreatureType>(M.type());
        }),
    serverCase<GameserverMessageEditText>("1v 2s 3v 4s 5s 6s",
        [](GameserverMessageEditText& M)
        {
            // date is a string field, so it takes kText like text and author.
            M.set_edit_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.edit_id());
            fillSubMessage(*M.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(M.appearance_instance());
            M.set_max_length(4000000000u + 3); expectFieldType<std::uint32_t>(M.max_length());
            M.set_text(kText); expectFieldType<std::string>(M.text());
            M.set_author(kText); expectFieldType<std::string>(M.author());
            M.set_date(kText); expectFieldType<std::string>(M.date());
        }),
    serverCase<GameserverMessageEditList>("1v 2v 3s",
        [](GameserverMessageEditList& M)
        {
            // list_type is the EditListType enum at field 1.
            M.set_list_type(EDIT_LIST_TYPE_3); expectFieldType<EditListType>(M.list_type());
            M.set_edit_id(4000000000u + 2); expectFieldType<std::uint32_t>(M.edit_id());
            M.set_text(kText); expectFieldType<std::string>(M.text());
        }),
    serverCase<GameserverMessageBlessings>("1v",
        [](GameserverMessageBlessings& M)
        {
            // Repeated enumerations are written unpacked, one varint entry per value, so two
            // blessings give "1v" rather than a length-delimited "1s".
            M.add_blessings(BLESSING_ADVENTURER);
            M.add_blessings(BLESSING_64); expectFieldType<Blessing>(M.blessings(0));
        }),
    serverCase<GameserverMessageSwitchPreset>("1v",
        [](GameserverMessageSwitchPreset& M)
        {
            // Profession enum, also used by PlayerDataBasic.
            M.set_profession(PROFESSION_DRUID); expectFieldType<Profession>(M.profession());
        }),
    serverCase<GameserverMessagePremiumTrigger>("1v",
        [](GameserverMessagePremiumTrigger& M)
        {
            // Same unpacked rule as Blessings.
            M.add_triggers(PREMIUM_TRIGGER_XP_BOOST);
            M.add_triggers(PREMIUM_TRIGGER_ARENA); expectFieldType<PremiumTrigger>(M.triggers(0));
        }),
    serverCase<GameserverMessagePlayerDataBasic>("1v 2v 3v 4v 5v",
        [](GameserverMessagePlayerDataBasic& M)
        {
            M.set_premium(true); expectFieldType<bool>(M.premium());
            M.set_premium_until(4000000000u + 2); expectFieldType<std::uint32_t>(M.premium_until());
            M.set_profession(PROFESSION_DRUID); expectFieldType<Profession>(M.profession());
            M.set_has_reached_main_land(true); expectFieldType<bool>(M.has_reached_main_land());
            // Repeated uint32 values are also written unpacked, hence "5v"; the first value
            // follows the offset rule and the second is small.
            M.add_values(4000000000u + 5);
            M.add_values(5); expectFieldType<std::uint32_t>(M.values(0));
        }),
    serverCase<GameserverMessagePlayerDataCurrent>(
        "1v 2v 3v 4v 5v 6v 7v 8v 9v 10v 11v 12v 13v 14v 15v 16v 17v 18v 19v 20v 21v 22v 23v 24v",
        [](GameserverMessagePlayerDataCurrent& M)
        {
            // All 24 fields are varints, including the uint64 experience and the closing bool.
            M.set_hit_points(4000000000u + 1); expectFieldType<std::uint32_t>(M.hit_points());
            M.set_max_hit_points(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.max_hit_points());
            M.set_free_capacity(4000000000u + 3); expectFieldType<std::uint32_t>(M.free_capacity());
            M.set_total_capacity(4000000000u + 4);
            expectFieldType<std::uint32_t>(M.total_capacity());
            // A uint64 is a varint, not 'd'; the value exceeds 32 bits, so a 32-bit field would
            // lose its upper part.
            M.set_experience(0x123456789A00ull + 5); expectFieldType<std::uint64_t>(M.experience());
            M.set_level(4000000000u + 6); expectFieldType<std::uint32_t>(M.level());
            M.set_level_percent(4000000000u + 7); expectFieldType<std::uint32_t>(M.level_percent());
            M.set_base_experience_gain(4000000000u + 8);
            expectFieldType<std::uint32_t>(M.base_experience_gain());
            M.set_voucher_experience_gain(4000000000u + 9);
            expectFieldType<std::uint32_t>(M.voucher_experience_gain());
            M.set_low_level_experience_gain(4000000000u + 10);
            expectFieldType<std::uint32_t>(M.low_level_experience_gain());
            M.set_store_experience_boost(4000000000u + 11);
            expectFieldType<std::uint32_t>(M.store_experience_boost());
            M.set_hunting_experience_factor(4000000000u + 12);
            expectFieldType<std::uint32_t>(M.hunting_experience_factor());
            M.set_mana(4000000000u + 13); expectFieldType<std::uint32_t>(M.mana());
            M.set_max_mana(4000000000u + 14); expectFieldType<std::uint32_t>(M.max_mana());
            M.set_magic_level(4000000000u + 15); expectFieldType<std::uint32_t>(M.magic_level());
            M.set_base_magic_level(4000000000u + 16);
            expectFieldType<std::uint32_t>(M.base_magic_level());
            M.set_magic_level_percent(4000000000u + 17);
            expectFieldType<std::uint32_t>(M.magic_level_percent());
            M.set_soul_points(4000000000u + 18); expectFieldType<std::uint32_t>(M.soul_points());
            M.set_stamina_minutes(4000000000u + 19);
            expectFieldType<std::uint32_t>(M.stamina_minutes());
            M.set_speed(4000000000u + 20); expectFieldType<std::uint32_t>(M.speed());
            M.set_regeneration_seconds(4000000000u + 21);
            expectFieldType<std::uint32_t>(M.regeneration_seconds());
            M.set_offline_training_minutes(4000000000u + 22);
            expectFieldType<std::uint32_t>(M.offline_training_minutes());
            M.set_experience_boost_seconds(4000000000u + 23);
            expectFieldType<std::uint32_t>(M.experience_boost_seconds());
            M.set_experience_boost_available(true);
            expectFieldType<bool>(M.experience_boost_available());
        }),
    serverCase<GameserverMessagePlayerSkills>("1s 2s 3s 4s 5s 6s 7s 8s 9s 10s 11s 12s 13s",
        [](GameserverMessagePlayerSkills& M)
        {
            // Thirteen SkillInfo messages at fields 1 to 13, each with the same contents.
            fillSubMessage(*M.mutable_fist_fighting());
            expectFieldType<SkillInfo>(M.fist_fighting());
            fillSubMessage(*M.mutable_club_fighting());
            expectFieldType<SkillInfo>(M.club_fighting());
            fillSubMessage(*M.mutable_sword_fighting());
            expectFieldType<SkillInfo>(M.sword_fighting());
            fillSubMessage(*M.mutable_axe_fighting()); expectFieldType<SkillInfo>(M.axe_fighting());
            fillSubMessage(*M.mutable_distance_fighting());
            expectFieldType<SkillInfo>(M.distance_fighting());
            fillSubMessage(*M.mutable_shielding()); expectFieldType<SkillInfo>(M.shielding());
            fillSubMessage(*M.mutable_fishing()); expectFieldType<SkillInfo>(M.fishing());
            fillSubMessage(*M.mutable_critical_hit_chance());
            expectFieldType<SkillInfo>(M.critical_hit_chance());
            fillSubMessage(*M.mutable_critical_extra_damage());
            expectFieldType<SkillInfo>(M.critical_extra_damage());
            fillSubMessage(*M.mutable_hit_points_leech_chance());
            expectFieldType<SkillInfo>(M.hit_points_leech_chance());
            fillSubMessage(*M.mutable_hit_points_leech_amount());
            expectFieldType<SkillInfo>(M.hit_points_leech_amount());
            fillSubMessage(*M.mutable_mana_leech_chance());
            expectFieldType<SkillInfo>(M.mana_leech_chance());
            fillSubMessage(*M.mutable_mana_leech_amount());
            expectFieldType<SkillInfo>(M.mana_leech_amount());
        }),
    serverCase<GameserverMessagePlayerState>("1v",
        [](GameserverMessagePlayerState& M)
        {
            // Repeated PlayerStatus values; an enumeration test further down shows they are also
            // read packed.
            M.add_statuses(PLAYER_STATUS_POISONED);
            M.add_statuses(PLAYER_STATUS_BLEEDING); expectFieldType<PlayerStatus>(M.statuses(0));
        }),
    serverCase<GameserverMessageClearTarget>("1v",
        [](GameserverMessageClearTarget& M)
        {
            M.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.creature_id());
        }),
    serverCase<GameserverMessageSpellDelay>("1v 2v",
        [](GameserverMessageSpellDelay& M)
        {
            M.set_spell_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.spell_id());
            M.set_delay_ms(4000000000u + 2); expectFieldType<std::uint32_t>(M.delay_ms());
        }),
    serverCase<GameserverMessageSpellGroupDelay>("1v 2v",
        [](GameserverMessageSpellGroupDelay& M)
        {
            // spell_group is an enum varint at field 1; delay_ms follows the offset rule at field
            // 2.
            M.set_spell_group(SPELL_GROUP_SPECIAL); expectFieldType<SpellGroup>(M.spell_group());
            M.set_delay_ms(4000000000u + 2); expectFieldType<std::uint32_t>(M.delay_ms());
        }),
    serverCase<GameserverMessageMultiUseDelay>("1v",
        [](GameserverMessageMultiUseDelay& M)
        {
            M.set_delay(4000000000u + 1); expectFieldType<std::uint32_t>(M.delay());
        }),
    serverCase<GameserverMessageSetTactics>("1v 2v 3v 4v",
        [](GameserverMessageSetTactics& M)
        {
            // combat_mode and pvp_mode are enums and the two flags bools, all written as varints.
            M.set_combat_mode(COMBAT_MODE_DEFENSIVE); expectFieldType<CombatMode>(M.combat_mode());
            M.set_chase_opponents(true); expectFieldType<bool>(M.chase_opponents());
            M.set_secure_mode(true); expectFieldType<bool>(M.secure_mode());
            M.set_pvp_mode(PVP_MODE_RED_FIST); expectFieldType<PvPMode>(M.pvp_mode());
        }),
    serverCase<GameserverMessageSetStoreDeeplink>("1v",
        [](GameserverMessageSetStoreDeeplink& M)
        {
            // One enum field; RequestPurchaseData reuses StoreServiceType.
            M.set_service_type(STORE_SERVICE_TYPE_PREY);
            expectFieldType<StoreServiceType>(M.service_type());
        }),
    serverCase<GameserverMessageTalk>("1v 2s 3v 4v 5s 6v 7s",
        [](GameserverMessageTalk& M)
        {
            // Seven fields mixing numbers, strings, an enum and a Coordinate.
            M.set_statement_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.statement_id());
            M.set_speaker_name(kText); expectFieldType<std::string>(M.speaker_name());
            M.set_speaker_level(4000000000u + 3); expectFieldType<std::uint32_t>(M.speaker_level());
            M.set_mode(MESSAGE_MODE_VALUE_43); expectFieldType<MessageMode>(M.mode());
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_channel_id(4000000000u + 6); expectFieldType<std::uint32_t>(M.channel_id());
            M.set_text(kText); expectFieldType<std::string>(M.text());
        }),
    serverCase<GameserverMessageChannels>("1s",
        [](GameserverMessageChannels& M)
        {
            // Two channels, one summary entry.
            fillSubMessage(*M.add_channels());
            fillSubMessage(*M.add_channels()); expectFieldType<Channel>(M.channels(0));
        }),
    serverCase<GameserverMessageOpenChannel>("1v 2s 3s",
        [](GameserverMessageOpenChannel& M)
        {
            // OpenOwnChannel below has the same layout.
            M.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.channel_id());
            M.set_name(kText); expectFieldType<std::string>(M.name());
            fillSubMessage(*M.mutable_participants());
            expectFieldType<ChatChannelParticipants>(M.participants());
        }),
    serverCase<GameserverMessagePrivateChannel>("1s",
        [](GameserverMessagePrivateChannel& M)
        {
            M.set_player_name(kText); expectFieldType<std::string>(M.player_name());
        }),
    serverCase<GameserverMessageEditGuildMessage>("1s",
        [](GameserverMessageEditGuildMessage& M)
        {
            M.set_text(kText); expectFieldType<std::string>(M.text());
        }),
    serverCase<GameserverMessageOpenOwnChannel>("1v 2s 3s",
        [](GameserverMessageOpenOwnChannel& M)
        {
            M.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.channel_id());
            M.set_name(kText); expectFieldType<std::string>(M.name());
            fillSubMessage(*M.mutable_participants());
            expectFieldType<ChatChannelParticipants>(M.participants());
        }),
    serverCase<GameserverMessageCloseChannel>("1v",
        [](GameserverMessageCloseChannel& M)
        {
            M.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.channel_id());
        }),
    serverCase<GameserverMessageMessage>("1v 2s 3v 4v 5v 6v 7v 8s",
        [](GameserverMessageMessage& M)
        {
            // mode is field 1 here but field 4 in Talk.
            M.set_mode(MESSAGE_MODE_VALUE_43); expectFieldType<MessageMode>(M.mode());
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_value(4000000000u + 3); expectFieldType<std::uint32_t>(M.value());
            M.set_value_color(4000000000u + 4); expectFieldType<std::uint32_t>(M.value_color());
            M.set_secondary_value(4000000000u + 5);
            expectFieldType<std::uint32_t>(M.secondary_value());
            M.set_secondary_value_color(4000000000u + 6);
            expectFieldType<std::uint32_t>(M.secondary_value_color());
            M.set_channel_id(4000000000u + 7); expectFieldType<std::uint32_t>(M.channel_id());
            M.set_text(kText); expectFieldType<std::string>(M.text());
        }),
    serverCase<GameserverMessageSnapBack>("1v",
        [](GameserverMessageSnapBack& M)
        {
            // A Direction enum varint.
            M.set_direction(DIRECTION_WEST); expectFieldType<Direction>(M.direction());
        }),
    serverCase<GameserverMessageWait>("1v",
        [](GameserverMessageWait& M)
        {
            M.set_duration(4000000000u + 1); expectFieldType<std::uint32_t>(M.duration());
        }),
    serverCase<GameserverMessageUnjustifiedPoints>("1s 2s 3s 4v",
        [](GameserverMessageUnjustifiedPoints& M)
        {
            // Three UnjustifiedPointsInfo messages, then a uint32 at field 4.
            fillSubMessage(*M.mutable_day()); expectFieldType<UnjustifiedPointsInfo>(M.day());
            fillSubMessage(*M.mutable_week()); expectFieldType<UnjustifiedPointsInfo>(M.week());
            fillSubMessage(*M.mutable_month()); expectFieldType<UnjustifiedPointsInfo>(M.month());
            M.set_skull_duration(4000000000u + 4);
            expectFieldType<std::uint32_t>(M.skull_duration());
        }),
    serverCase<GameserverMessagePvpSituations>("1v",
        [](GameserverMessagePvpSituations& M)
        {
            M.set_open_situations(4000000000u + 1);
            expectFieldType<std::uint32_t>(M.open_situations());
        }),
    serverCase<GameserverMessageTopFloor>("1s",
        [](GameserverMessageTopFloor& M)
        {
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageBottomFloor>("1s",
        [](GameserverMessageBottomFloor& M)
        {
            fillSubMessage(*M.mutable_area()); expectFieldType<MapArea>(M.area());
        }),
    serverCase<GameserverMessageOutfit>("1s 2v 3s 4s",
        [](GameserverMessageOutfit& M)
        {
            // One Outfit, a mount id and two repeated lists with two entries each.
            fillSubMessage(*M.mutable_outfit()); expectFieldType<Outfit>(M.outfit());
            M.set_mount_id(4000000000u + 2); expectFieldType<std::uint32_t>(M.mount_id());
            fillSubMessage(*M.add_available_outfits());
            fillSubMessage(*M.add_available_outfits());
            expectFieldType<AvailableOutfit>(M.available_outfits(0));
            fillSubMessage(*M.add_available_mounts());
            fillSubMessage(*M.add_available_mounts());
            expectFieldType<AvailableMountOutfit>(M.available_mounts(0));
        }),
    serverCase<GameserverMessageBuddyData>("1s",
        [](GameserverMessageBuddyData& M)
        {
            fillSubMessage(*M.mutable_buddy()); expectFieldType<BuddyInfo>(M.buddy());
        }),
    serverCase<GameserverMessageBuddyStatusChange>("1s",
        [](GameserverMessageBuddyStatusChange& M)
        {
            fillSubMessage(*M.mutable_buddy()); expectFieldType<BuddyInfo>(M.buddy());
        }),
    serverCase<GameserverMessageBuddyGroupData>("1s 2v",
        [](GameserverMessageBuddyGroupData& M)
        {
            // groups repeats at field 1, followed by a uint32 at field 2.
            fillSubMessage(*M.add_groups());
            fillSubMessage(*M.add_groups()); expectFieldType<BuddyGroupInfo>(M.groups(0));
            M.set_remaining_user_groups(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.remaining_user_groups());
        }),
    serverCase<GameserverMessageTutorialHint>("1v",
        [](GameserverMessageTutorialHint& M)
        {
            M.set_hint_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.hint_id());
        }),
    serverCase<GameserverMessageAutomapFlag>("1s 2v 3s",
        [](GameserverMessageAutomapFlag& M)
        {
            // Position, icon and description.
            fillSubMessage(*M.mutable_position()); expectFieldType<Coordinate>(M.position());
            M.set_icon(4000000000u + 2); expectFieldType<std::uint32_t>(M.icon());
            M.set_description(kText); expectFieldType<std::string>(M.description());
        }),
    serverCase<GameserverMessageCreditBalance>("1v 2s",
        [](GameserverMessageCreditBalance& M)
        {
            // balance_valid is a bool; the nested balance has a negative total.
            M.set_balance_valid(true); expectFieldType<bool>(M.balance_valid());
            fillSubMessage(*M.mutable_balance()); expectFieldType<ShopCreditBalance>(M.balance());
        }),
    serverCase<GameserverMessageIngameShopError>("1v 2s",
        [](GameserverMessageIngameShopError& M)
        {
            // ShopErrorType enum plus message text.
            M.set_error_type(SHOP_ERROR_TYPE_INFORMATION);
            expectFieldType<ShopErrorType>(M.error_type());
            M.set_message(kText); expectFieldType<std::string>(M.message());
        }),
    serverCase<GameserverMessageRequestPurchaseData>("1v 2v",
        [](GameserverMessageRequestPurchaseData& M)
        {
            M.set_offer_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.offer_id());
            M.set_service_type(STORE_SERVICE_TYPE_PREY);
            expectFieldType<StoreServiceType>(M.service_type());
        }),
    serverCase<GameserverMessagePreyFreeListRerollAvailability>("1v 2v",
        [](GameserverMessagePreyFreeListRerollAvailability& M)
        {
            // PreyFreeListRerollAvailability and PreyTimeLeft below share two uint32 fields.
            M.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(M.prey_slot());
            M.set_minutes_until_free_reroll(4000000000u + 2);
            expectFieldType<std::uint32_t>(M.minutes_until_free_reroll());
        }),
    serverCase<GameserverMessagePreyTimeLeft>("1v 2v",
        [](GameserverMessagePreyTimeLeft& M)
        {
            M.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(M.prey_slot());
            M.set_seconds_left(4000000000u + 2); expectFieldType<std::uint32_t>(M.seconds_left());
        }),
    serverCase<GameserverMessagePreyData>("1v 2v 3v 4s 5v 6v 7v 8v 9v",
        [](GameserverMessagePreyData& M)
        {
            // Nine fields with three different enums, a repeated PreyMonster at field 4 and uint32
            // values following the offset rule.
            M.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(M.prey_slot());
            M.set_state(PREY_STATE_SELECTION_CHANGE_MONSTER); expectFieldType<PreyState>(M.state());
            M.set_unlock_option(PREY_UNLOCK_OPTION_STORE);
            expectFieldType<PreyUnlockOption>(M.unlock_option());
            fillSubMessage(*M.add_monsters());
            fillSubMessage(*M.add_monsters()); expectFieldType<PreyMonster>(M.monsters(0));
            M.set_bonus_type(PREY_BONUS_TYPE_IMPROVED_LOOT);
            expectFieldType<PreyBonusType>(M.bonus_type());
            M.set_bonus_value(4000000000u + 6); expectFieldType<std::uint32_t>(M.bonus_value());
            M.set_bonus_grade(4000000000u + 7); expectFieldType<std::uint32_t>(M.bonus_grade());
            M.set_seconds_left(4000000000u + 8); expectFieldType<std::uint32_t>(M.seconds_left());
            M.set_minutes_until_free_reroll(4000000000u + 9);
            expectFieldType<std::uint32_t>(M.minutes_until_free_reroll());
        }),
    serverCase<GameserverMessagePreyListRerollPrice>("1v",
        [](GameserverMessagePreyListRerollPrice& M)
        {
            M.set_price(4000000000u + 1); expectFieldType<std::uint32_t>(M.price());
        }),
    serverCase<GameserverMessageImbuingDialogRefresh>("1v 2s 3s 4s",
        [](GameserverMessageImbuingDialogRefresh& M)
        {
            // Three repeated message lists of two entries each; ImbuementSlotData nests a whole
            // ImbuementData, which nests an astral source.
            M.set_item_type(4000000000u + 1); expectFieldType<std::uint32_t>(M.item_type());
            fillSubMessage(*M.add_slots());
            fillSubMessage(*M.add_slots()); expectFieldType<ImbuementSlotData>(M.slots(0));
            fillSubMessage(*M.add_imbuements());
            fillSubMessage(*M.add_imbuements()); expectFieldType<ImbuementData>(M.imbuements(0));
            fillSubMessage(*M.add_astral_sources());
            fillSubMessage(*M.add_astral_sources());
            expectFieldType<InventoryTypeInfo>(M.astral_sources(0));
        }),
    serverCase<GameserverMessageCloseImbuingDialog>("",
        [](GameserverMessageCloseImbuingDialog&) {}),
    serverCase<GameserverMessageShowMessageDialog>("1v 2s",
        [](GameserverMessageShowMessageDialog& M)
        {
            // dialog_type is a MessageDialogType enum at field 1.
            M.set_dialog_type(MESSAGE_DIALOG_TYPE_PREY_21);
            expectFieldType<MessageDialogType>(M.dialog_type());
            M.set_text(kText); expectFieldType<std::string>(M.text());
        }),
    serverCase<GameserverMessageResourceBalance>("1v 2v",
        [](GameserverMessageResourceBalance& M)
        {
            // amount is a uint64, tested with a value beyond 32 bits.
            M.set_resource_type(RESOURCE_TYPE_PREY_BONUS_REROLLS);
            expectFieldType<ResourceType>(M.resource_type());
            M.set_amount(0x123456789A00ull + 2); expectFieldType<std::uint64_t>(M.amount());
        }),
    serverCase<GameserverMessageQuestLog>("1s",
        [](GameserverMessageQuestLog& M)
        {
            fillSubMessage(*M.add_quest_lines());
            fillSubMessage(*M.add_quest_lines()); expectFieldType<QuestLine>(M.quest_lines(0));
        }),
    serverCase<GameserverMessageQuestLine>("1v 2s",
        [](GameserverMessageQuestLine& M)
        {
            // quest_line_id then two repeated QuestFlag missions.
            M.set_quest_line_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.quest_line_id());
            fillSubMessage(*M.add_missions());
            fillSubMessage(*M.add_missions()); expectFieldType<QuestFlag>(M.missions(0));
        }),
    serverCase<GameserverMessageUpdatingShopBalance>("1v",
        [](GameserverMessageUpdatingShopBalance& M)
        {
            // A single bool.
            M.set_updating(true); expectFieldType<bool>(M.updating());
        }),
    serverCase<GameserverMessageChannelEvent>("1v 2s 3v",
        [](GameserverMessageChannelEvent& M)
        {
            // event_type is a ChannelEventType enum at field 3.
            M.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.channel_id());
            M.set_player_name(kText); expectFieldType<std::string>(M.player_name());
            M.set_event_type(CHANNEL_EVENT_TYPE_4);
            expectFieldType<ChannelEventType>(M.event_type());
        }),
    serverCase<GameserverMessageObjectInfo>("1s",
        [](GameserverMessageObjectInfo& M)
        {
            fillSubMessage(*M.add_objects());
            fillSubMessage(*M.add_objects()); expectFieldType<ObjectInfo>(M.objects(0));
        }),
    serverCase<GameserverMessagePlayerInventory>("1s",
        [](GameserverMessagePlayerInventory& M)
        {
            fillSubMessage(*M.add_items());
            fillSubMessage(*M.add_items()); expectFieldType<InventoryItemInfo>(M.items(0));
        }),
    serverCase<GameserverMessageMarketEnter>("1v 2s",
        [](GameserverMessageMarketEnter& M)
        {
            // active_offer_count then two repeated InventoryTypeInfo entries.
            M.set_active_offer_count(4000000000u + 1);
            expectFieldType<std::uint32_t>(M.active_offer_count());
            fillSubMessage(*M.add_depot_items());
            fillSubMessage(*M.add_depot_items());
            expectFieldType<InventoryTypeInfo>(M.depot_items(0));
        }),
    serverCase<GameserverMessageMarketLeave>("",
        [](GameserverMessageMarketLeave&) {}),
    serverCase<GameserverMessageMarketDetail>("1v 2s 3s 4s",
        [](GameserverMessageMarketDetail& M)
        {
            // An item type, one asset message and two repeated statistics lists at fields 3 and 4.
            M.set_item_type(4000000000u + 1); expectFieldType<std::uint32_t>(M.item_type());
            fillSubMessage(*M.mutable_asset_info());
            expectFieldType<MarketAssetInfo>(M.asset_info());
            fillSubMessage(*M.add_buy_statistics());
            fillSubMessage(*M.add_buy_statistics());
            expectFieldType<MarketTransactionStatisticsForOneDay>(M.buy_statistics(0));
            fillSubMessage(*M.add_sell_statistics());
            fillSubMessage(*M.add_sell_statistics());
            expectFieldType<MarketTransactionStatisticsForOneDay>(M.sell_statistics(0));
        }),
    serverCase<GameserverMessageMarketBrowse>("1v 2s 3s",
        [](GameserverMessageMarketBrowse& M)
        {
            // Buy and sell offers each get two MarketOffer entries.
            M.set_browse_target(4000000000u + 1); expectFieldType<std::uint32_t>(M.browse_target());
            fillSubMessage(*M.add_buy_offers());
            fillSubMessage(*M.add_buy_offers()); expectFieldType<MarketOffer>(M.buy_offers(0));
            fillSubMessage(*M.add_sell_offers());
            fillSubMessage(*M.add_sell_offers()); expectFieldType<MarketOffer>(M.sell_offers(0));
        }),
    serverCase<GameserverMessageShowModalDialog>("1v 2s 3s 4s 5s 6v 7v 8v",
        [](GameserverMessageShowModalDialog& M)
        {
            // Eight fields; buttons and choices both repeat LabelValuePair.
            M.set_dialog_id(4000000000u + 1); expectFieldType<std::uint32_t>(M.dialog_id());
            M.set_title(kText); expectFieldType<std::string>(M.title());
            M.set_text(kText); expectFieldType<std::string>(M.text());
            fillSubMessage(*M.add_buttons());
            fillSubMessage(*M.add_buttons()); expectFieldType<LabelValuePair>(M.buttons(0));
            fillSubMessage(*M.add_choices());
            fillSubMessage(*M.add_choices()); expectFieldType<LabelValuePair>(M.choices(0));
            M.set_default_escape_button(4000000000u + 6);
            expectFieldType<std::uint32_t>(M.default_escape_button());
            M.set_default_enter_button(4000000000u + 7);
            expectFieldType<std::uint32_t>(M.default_enter_button());
            M.set_stays_open_without_session(true);
            expectFieldType<bool>(M.stays_open_without_session());
        }),
    serverCase<GameserverMessageIngameShop>("1v 2s 3s",
        [](GameserverMessageIngameShop& M)
        {
            // The same flag-and-balance pair as CreditBalance, followed by repeated categories.
            M.set_balance_valid(true); expectFieldType<bool>(M.balance_valid());
            fillSubMessage(*M.mutable_balance()); expectFieldType<ShopCreditBalance>(M.balance());
            fillSubMessage(*M.add_categories());
            fillSubMessage(*M.add_categories()); expectFieldType<StoreCategory>(M.categories(0));
        }),
    serverCase<GameserverMessageIngameShopOffers>("1s 2s",
        [](GameserverMessageIngameShopOffers& M)
        {
            M.set_category_name(kText); expectFieldType<std::string>(M.category_name());
            fillSubMessage(*M.add_offers());
            fillSubMessage(*M.add_offers()); expectFieldType<StoreOffer>(M.offers(0));
        }),
    serverCase<GameserverMessageTransactionHistory>("1v 2v 3s",
        [](GameserverMessageTransactionHistory& M)
        {
            // Two uint32 page values and repeated history entries with negative amounts.
            M.set_current_page(4000000000u + 1); expectFieldType<std::uint32_t>(M.current_page());
            M.set_page_count(4000000000u + 2); expectFieldType<std::uint32_t>(M.page_count());
            fillSubMessage(*M.add_entries());
            fillSubMessage(*M.add_entries());
            expectFieldType<StoreTransactionHistory>(M.entries(0));
        }),
    serverCase<GameserverMessageIngameShopSuccess>("1v 2s 3s",
        [](GameserverMessageIngameShopSuccess& M)
        {
            // The balance here is a full ShopCreditBalance, as in CreditBalance and IngameShop.
            M.set_success_type(SHOP_SUCCESS_TYPE_TRANSFER);
            expectFieldType<ShopSuccessType>(M.success_type());
            M.set_message(kText); expectFieldType<std::string>(M.message());
            fillSubMessage(*M.mutable_balance()); expectFieldType<ShopCreditBalance>(M.balance());
        }),
    };
    // Returns a reference to the static vector, so callers share one set of cases without copying
    // it.
    return cases;
}

// Builds the expected value set from both tables while checking each name, then requires IsValid
// to accept exactly that set over the scanned window.
TEST(GameserverMessageTypeTest, HoldsExactlyTheOpcodesAndTheValuesWithoutClass)
{
    std::set<int> expectedValues;
    for (const ServerOpcode& entry : kServerOpcodes)
    {
        expectedValues.insert(entry.opcode);
        // The cast is needed because the generated Name function takes the enum type, not int.
        EXPECT_EQ(EGameserverMessageType_Name(static_cast<EGameserverMessageType>(entry.opcode)),
                  entry.typeValueName);
    }
    for (const auto& [value, name] : kTypeValuesWithoutClass)
    {
        expectedValues.insert(value);
        EXPECT_EQ(EGameserverMessageType_Name(static_cast<EGameserverMessageType>(value)), name);
    }
    // 111 opcodes plus 4 class-less values give 115; a value listed twice, within or across the
    // tables, collapses in the set and lowers the count.
    ASSERT_EQ(expectedValues.size(), 115u);

    // Past the bookkeeping extension numbers, so that neither of them sneaks in as a type value.
    for (int value = -1; value <= 1100; ++value)
    {
        // count yields 1 for a listed value, so IsValid must be true there and false everywhere
        // else, including -1.
        EXPECT_EQ(EGameserverMessageType_IsValid(value), expectedValues.count(value) == 1) << value;
    }
}

// Checks the cases against kServerOpcodes both ways: numbers are unique, none is a class-less
// value, and each opcode finds a class whose name matches the table.
TEST(GameserverMessageTypeTest, EveryOpcodeHasExactlyOneTypedMessageUnderItsOwnNumber)
{
    const std::vector<ServerMessageCase>& cases = serverMessageCases();
    // Catches a case dropped from or added to the list without the count changing with it.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kTypedServerMessageCount));

    std::map<int, std::string> classByNumber;
    for (const ServerMessageCase& serverCase : cases)
    {
        // emplace returns false as its second member when the number is already taken; the failure
        // message names the later class and the shared number.
        EXPECT_TRUE(classByNumber.emplace(serverCase.extensionNumber, serverCase.className).second)
            << serverCase.className << " shares number " << serverCase.extensionNumber;
        // A typed class under one of the class-less type values would contradict that table.
        EXPECT_EQ(kTypeValuesWithoutClass.count(serverCase.extensionNumber), 0u) << serverCase.className;
    }
    for (const ServerOpcode& entry : kServerOpcodes)
    {
        const auto found = classByNumber.find(entry.opcode);
        // ASSERT ends the test before found is dereferenced when an opcode has no class.
        ASSERT_NE(found, classByNumber.end()) << entry.opcode;
        // The table stores names without the prefix, so it is prepended before comparing.
        EXPECT_EQ(found->second, std::string("GameserverMessage") + entry.className);
    }
    // The two bookkeeping extensions sit at 1000 and 300, outside the opcode list; the IsValid
    // scan in the first test reaches 1100, so neither can count as a type value.
    EXPECT_EQ(GameserverMessageExtraData::extension.number(), 1000);
    EXPECT_EQ(GameserverMessageUnknown::extension.number(), 300);
}

class ServerMessageRoundTripTest : public ::testing::TestWithParam<ServerMessageCase>
{
};

TEST_P(ServerMessageRoundTripTest, KeepsEveryFieldThroughTheEnvelope)
{
    const ServerMessageCase& serverCase = GetParam();
    GameserverMessage envelope;
    // The required type takes the extension number, which the count test ties to the opcode, so
    // each envelope is labelled as its own message kind.
    envelope.set_type(static_cast<EGameserverMessageType>(serverCase.extensionNumber));
    // After this the typed extension exists even for messages without fields.
    serverCase.fillInEnvelope(envelope);
    // Set after the typed extension; the parsed value is compared near the end.
    envelope.MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(kTimestamp);
    // Holds because type is set; the required-type test below shows the opposite case.
    ASSERT_TRUE(envelope.IsInitialized());

    const std::string typedBytes = serverCase.typedBytesIn(envelope);
    // Summary of the typed message alone, taken before it goes through the envelope's bytes.
    EXPECT_EQ(wireFieldsOf(typedBytes), serverCase.expectedWireFields);
    // The copy-constructed and copy-assigned message must serialise to the same bytes as the
    // original.
    EXPECT_EQ(serverCase.bytesOfCopyIn(envelope), typedBytes);

    const std::string bytes = envelope.SerializeAsString();
    GameserverMessage parsed;
    // ParseFromString also requires the type to be present after parsing.
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_TRUE(parsed.IsInitialized());
    // The parsed type compares equal to the int extension number it was set from.
    EXPECT_EQ(parsed.type(), serverCase.extensionNumber);
    EXPECT_TRUE(serverCase.isCarriedBy(parsed));
    // An extension that the runtime does not know would be parsed into the unknown fields.
    EXPECT_TRUE(parsed.unknown_fields().empty());
    // The typed message must serialise to the same bytes after the parse, so every nested field
    // and extension survived.
    EXPECT_EQ(serverCase.typedBytesIn(parsed), typedBytes);
    EXPECT_EQ(parsed.GetExtension(GameserverMessageExtraData::extension).timestamp(), kTimestamp);
    // Identical bytes after a full round trip show that nothing in the envelope was lost or
    // reordered.
    EXPECT_EQ(parsed.SerializeAsString(), bytes);
}

// Strips the "GameserverMessage" prefix, so "GameserverMessageFullMap" becomes "FullMap"; every
// case comes from a GameserverMessage class, so the prefix is there, and the results must stay
// unique because GoogleTest rejects duplicate parameter names.
std::string caseName(const ::testing::TestParamInfo<ServerMessageCase>& Info)
{
    return Info.param.className.substr(std::string("GameserverMessage").size());
}

INSTANTIATE_TEST_SUITE_P(AllServerMessages, ServerMessageRoundTripTest,
                         ::testing::ValuesIn(serverMessageCases()), caseName);

TEST(GameserverMessageTest, RequiresTheTypeAndNothingElse)
{
    GameserverMessage envelope;
    // type is required, so an envelope without it is not initialised.
    EXPECT_FALSE(envelope.IsInitialized());
    GameserverMessage parsed;
    // SerializePartialAsString writes without checking required fields; the empty result parses
    // into a message still lacking the type, so ParseFromString reports failure.
    EXPECT_FALSE(parsed.ParseFromString(envelope.SerializePartialAsString()));

    envelope.set_type(GAMESERVER_MESSAGE_TYPE_FULL_MAP);
    EXPECT_TRUE(envelope.IsInitialized());
    // An empty typed extension does not affect initialisation; only the type is required.
    envelope.MutableExtension(GameserverMessageFullMap::extension);
    EXPECT_TRUE(envelope.IsInitialized());
    EXPECT_TRUE(parsed.ParseFromString(envelope.SerializeAsString()));
}

TEST(GameserverMessageTest, AbsentExtensionReadsAsAnEmptyDefaultMessage)
{
    GameserverMessage envelope;
    envelope.set_type(GAMESERVER_MESSAGE_TYPE_FULL_MAP);
    fillSubMessage(*envelope.MutableExtension(GameserverMessageFullMap::extension)->mutable_area());

    EXPECT_FALSE(envelope.HasExtension(GameserverMessageTopRow::extension));
    // GetExtension on an absent extension returns the shared default instance, whose fields are
    // all unset.
    const GameserverMessageTopRow& topRow = envelope.GetExtension(GameserverMessageTopRow::extension);
    EXPECT_EQ(&topRow, &GameserverMessageTopRow::default_instance());
    EXPECT_FALSE(topRow.has_area());
    EXPECT_EQ(topRow.area().fields_size(), 0);
    // Reading did not create the extension, unlike MutableExtension.
    EXPECT_FALSE(envelope.HasExtension(GameserverMessageTopRow::extension));
}

TEST(GameserverMessageTest, OpcodesWithoutClassTravelWithTheirRawByte)
{
    // 4 and 255 appear in neither table, so they travel as UNKNOWN together with the raw byte; 135
    // and 1 have type names of their own but still carry the byte.
    const std::vector<std::pair<std::uint32_t, EGameserverMessageType>> cases = {
        {135, GAMESERVER_MESSAGE_TYPE_RESERVED_135},
        {1, GAMESERVER_MESSAGE_TYPE_RESERVED_1},
        {4, GAMESERVER_MESSAGE_TYPE_UNKNOWN},
        {255, GAMESERVER_MESSAGE_TYPE_UNKNOWN},
    };
    for (const auto& [rawByte, type] : cases)
    {
        GameserverMessage envelope;
        envelope.set_type(type);
        // message_type keeps the raw byte, including values the enumeration does not list.
        envelope.MutableExtension(GameserverMessageUnknown::extension)->set_message_type(rawByte);

        GameserverMessage parsed;
        // Each raw byte is printed on failure to tell the cases apart.
        ASSERT_TRUE(parsed.ParseFromString(envelope.SerializeAsString())) << rawByte;
        EXPECT_EQ(parsed.type(), type);
        ASSERT_TRUE(parsed.HasExtension(GameserverMessageUnknown::extension)) << rawByte;
        EXPECT_EQ(parsed.GetExtension(GameserverMessageUnknown::extension).message_type(), rawByte);
    }
}

TEST(GameserverMessageTest, BuddyGroupDataIsFoundUnderItsOpcode)
{
    // type 212; extension 212 (tag A2 0D) holding one group with id 3 and five remaining groups.
    const std::string bytes("\x08\xD4\x01\xA2\x0D\x06\x0A\x02\x08\x03\x10\x05", 12);
    // The length is given explicitly, so the string holds exactly the twelve listed bytes.
    GameserverMessage parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.type(), GAMESERVER_MESSAGE_TYPE_BUDDY_GROUP_DATA);
    ASSERT_TRUE(parsed.HasExtension(GameserverMessageBuddyGroupData::extension));
    const GameserverMessageBuddyGroupData& groups =
        parsed.GetExtension(GameserverMessageBuddyGroupData::extension);
    ASSERT_EQ(groups.groups_size(), 1);
    EXPECT_EQ(groups.groups(0).id(), 3u);
    EXPECT_EQ(groups.remaining_user_groups(), 5u);
    // Extension 212 is registered, so nothing falls into the unknown fields.
    EXPECT_TRUE(parsed.unknown_fields().empty());
}

TEST(GameserverMessageTest, UnknownTypeValueLeavesTheRequiredTypeAbsent)
{
    GameserverMessage parsed;
    const std::string bytes("\x08\x04", 2);
    // The type value is not accepted by the enumeration, so it goes to the unknown fields and the
    // required type counts as missing, which makes ParseFromString fail.
    EXPECT_FALSE(parsed.ParseFromString(bytes));
    // ParsePartialFromString skips the required-field check, so the same bytes parse.
    ASSERT_TRUE(parsed.ParsePartialFromString(bytes));
    EXPECT_FALSE(parsed.has_type());
    EXPECT_FALSE(parsed.IsInitialized());
    // The rejected type value is kept byte for byte as unknown data.
    EXPECT_EQ(parsed.unknown_fields(), bytes);
}

// Parses bytes whose only field holds an enumeration value outside its range: the field stays
// absent and the value is kept, unchanged, among the unknown fields.
template <typename Message, typename TIsPresent>
void expectValueKeptAsUnknown(const std::string& Bytes, TIsPresent IsPresent)
{
    Message parsed;
    ASSERT_TRUE(parsed.ParseFromString(Bytes)) << parsed.GetTypeName();
    // IsPresent is a callable because presence differs: has_ for singular fields, a size for
    // repeated ones.
    EXPECT_FALSE(IsPresent(parsed)) << parsed.GetTypeName();
    EXPECT_EQ(parsed.unknown_fields(), Bytes) << parsed.GetTypeName();
    // Writing back yields the input unchanged, since the only content is the unknown field.
    EXPECT_EQ(parsed.SerializeAsString(), Bytes) << parsed.GetTypeName();
}

// Covers nine enumeration fields across the server messages, eight singular and one repeated.
TEST(ServerMessageEnumerationTest, OutOfRangeValuesStayAmongTheUnknownFields)
{
    expectValueKeptAsUnknown<GameserverMessageCreatureType>(std::string("\x10\x05", 2),
                                                            [](const auto& M) { return M.has_type(); });
    expectValueKeptAsUnknown<GameserverMessageDead>(std::string("\x08\x03", 2),
                                                    [](const auto& M) { return M.has_death_kind(); });
    // The explicit length keeps the zero byte, at which the const char* constructor alone would
    // stop.
    expectValueKeptAsUnknown<GameserverMessageSetTactics>(std::string("\x08\x00", 2),
                                                          [](const auto& M) { return M.has_combat_mode(); });
    expectValueKeptAsUnknown<GameserverMessageSwitchPreset>(std::string("\x08\x05", 2),
                                                            [](const auto& M) { return M.has_profession(); });
    expectValueKeptAsUnknown<GameserverMessageTalk>(std::string("\x20\x2C", 2),
                                                    [](const auto& M) { return M.has_mode(); });
    expectValueKeptAsUnknown<GameserverMessageShowMessageDialog>(std::string("\x08\x04", 2), [](const auto& M)
                                                                 { return M.has_dialog_type(); });
    expectValueKeptAsUnknown<GameserverMessagePreyData>(std::string("\x10\xFF\x01", 3),
                                                        [](const auto& M) { return M.has_state(); });
    expectValueKeptAsUnknown<GameserverMessageResourceBalance>(std::string("\x08\x02", 2), [](const auto& M)
                                                               { return M.has_resource_type(); });
    // Blessings is repeated, so presence means a non-empty list; the rejected value must leave it
    // empty.
    expectValueKeptAsUnknown<GameserverMessageBlessings>(std::string("\x08\x03", 2), [](const auto& M)
                                                         { return M.blessings_size() > 0; });
}

TEST(ServerMessageEnumerationTest, RepeatedValuesAreReadPackedAndWrittenUnpacked)
{
    // Packed states 0, 7 and the unknown 16.
    GameserverMessagePlayerState parsed;
    // The explicit length again keeps the zero byte inside the string.
    ASSERT_TRUE(parsed.ParseFromString(std::string("\x0A\x03\x00\x07\x10", 5)));
    // Only the two accepted values enter the list; the unknown one goes to the unknown fields.
    ASSERT_EQ(parsed.statuses_size(), 2);
    EXPECT_EQ(parsed.statuses(0), PLAYER_STATUS_POISONED);
    EXPECT_EQ(parsed.statuses(1), PLAYER_STATUS_FIGHTING);
    // Writing is unpacked: the two known values come first and the unknown value follows from the
    // unknown fields, so one packed run comes back as separate entries.
    EXPECT_EQ(parsed.SerializeAsString(), std::string("\x08\x00\x08\x07\x08\x10", 6));
}

TEST(ServerMessageEnumerationTest, AbsentValuesReadAsTheFirstListedValue)
{
    // Each getter on a fresh message returns the first listed value of its enumeration; for
    // CombatMode, whose accepted values start at 1, that default is not 0.
    EXPECT_EQ(GameserverMessageSetTactics().combat_mode(), COMBAT_MODE_OFFENSIVE);
    EXPECT_EQ(GameserverMessageSetTactics().pvp_mode(), PVP_MODE_DOVE);
    EXPECT_EQ(GameserverMessageDead().death_kind(), DEATH_KIND_REGULAR);
    EXPECT_EQ(GameserverMessageInspectionList().inspection_type(), INSPECTION_TYPE_OBJECT);
    EXPECT_EQ(GameserverMessageShowMessageDialog().dialog_type(), MESSAGE_DIALOG_TYPE_IMBUING_0);
}

TEST(ServerMessageOneofTest, DeleteOnMapHoldsOneTargetAtATime)
{
    GameserverMessageDeleteOnMap message;
    // Nothing set means no case is chosen.
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::TARGET_NOT_SET);
    fillSubMessage(*message.mutable_worldmap_position());
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::kWorldmapPosition);

    // Setting creature_id replaces the worldmap position within the target oneof.
    message.set_creature_id(0x10000001u);
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::kCreatureId);
    EXPECT_FALSE(message.has_worldmap_position());

    GameserverMessageDeleteOnMap parsed;
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    // Only field 2 remains on the wire; the replaced position is not written at all.
    EXPECT_EQ(wireFieldsOf(message.SerializeAsString()), "2v");
    EXPECT_EQ(parsed.target_case(), GameserverMessageDeleteOnMap::kCreatureId);
    EXPECT_EQ(parsed.creature_id(), 0x10000001u);
}

} // namespace
} // namespace quelm::protobuf::protocol

#pragma pop_macro("slots")
