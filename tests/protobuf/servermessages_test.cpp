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

#include "quelmprotobuf/server-messages.pb.h"

namespace quelm::protobuf::protocol
{
namespace
{

using google::protobuf::internal::WireFormatLite;

// Every server opcode with its class name (without the "GameserverMessage" prefix) and the name of
// its type value.
struct ServerOpcode
{
    int opcode;
    const char* className;
    const char* typeValueName;
};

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

constexpr int kTypedServerMessageCount = 111;

// Above 32 bits, so that a timestamp field narrower than 64 bits would lose it.
constexpr std::uint64_t kTimestamp = 0x100000002ull;

// Multi-byte UTF-8, so that a field that is not a plain string would show up.
const std::string kText = "Zo\xC3\xAB's \xE2\x82\xAC note";

// Fails to compile when a field's getter returns another type than the one the layout gives.
template <typename Expected, typename Actual> void expectFieldType(const Actual&)
{
    static_assert(std::is_same<Expected, Actual>::value, "field type differs from the layout");
}

// The distinct top-level fields of serialised bytes in ascending number, as "1v 2s 3d": v for a
// varint, d for 64-bit, s for length-delimited, f for 32-bit; "malformed" for bytes that do not
// parse.
std::string wireFieldsOf(const std::string& bytes)
{
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                 static_cast<int>(bytes.size()));
    std::set<std::pair<int, char>> fields;
    while (const std::uint32_t tag = input.ReadTag())
    {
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
        fields.emplace(WireFormatLite::GetTagFieldNumber(tag), letter);
        if (!WireFormatLite::SkipField(&input, tag))
        {
            return "malformed";
        }
    }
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

void fillSubMessage(Coordinate& m)
{
    m.set_x(32097);
    m.set_y(31820);
    m.set_z(7);
}

void fillSubMessage(Outfit& m)
{
    m.set_outfit_id(128);
    m.set_head(78);
    m.set_legs(58);
    m.set_addons(3);
}

void fillSubMessage(ObjectIdentifier& m)
{
    m.set_id(2874);
    m.set_data(7);
}

void fillSubMessage(InventoryTypeInfo& m)
{
    m.set_type_id(3031);
    m.set_amount(100);
}

void fillSubMessage(CreatureData& m)
{
    m.set_known_id(0x10000001u);
    m.set_id(0x10000001u);
    m.set_type(CREATURE_TYPE_NPC);
    m.set_name(kText);
    m.set_direction(DIRECTION_SOUTH);
    fillSubMessage(*m.mutable_outfit());
    m.set_unpassable(true);
}

void fillSubMessage(AppearanceInstance& m)
{
    m.set_id(3031);
    m.MutableExtension(CumulativeObject::extension)->set_count(100);
}

void fillSubMessage(MapArea& m)
{
    MapField* field = m.add_fields();
    field->set_environmental_effect_id(5);
    fillSubMessage(*field->add_appearance_instances());
    AppearanceInstance* creature = field->add_appearance_instances();
    creature->set_id(97);
    fillSubMessage(*creature->MutableExtension(CreatureData::extension));
    fillSubMessage(*field->MutableExtension(MapFieldExtraData::extension)->mutable_position());
    MapField* emptyField = m.add_fields();
    emptyField->set_skip_count(255);
}

void fillSubMessage(WorldmapObjectPosition& m)
{
    fillSubMessage(*m.mutable_position());
    m.set_stack_position(255);
}

void fillSubMessage(InspectObjectInformation& m)
{
    fillSubMessage(*m.mutable_object());
    m.set_name(kText);
    m.add_imbuement_icon_ids(11);
    m.add_imbuement_icon_ids(12);
    KeyValuePair* detail = m.add_details();
    detail->set_key("Weight");
    detail->set_value(kText);
    m.set_slot(INVENTORY_SLOT_5);
    fillSubMessage(*m.mutable_outfit());
}

void fillSubMessage(NPCOffer& m)
{
    fillSubMessage(*m.mutable_object());
    m.set_name(kText);
    m.set_weight(1250);
    m.set_sell_price(40);
    m.set_buy_price(0);
}

void fillSubMessage(SkillInfo& m)
{
    m.set_level(65535);
    m.set_base_level(80);
    m.set_percent(99);
}

void fillSubMessage(Channel& m)
{
    m.set_id(65535);
    m.set_name(kText);
}

void fillSubMessage(ChatChannelParticipants& m)
{
    m.add_participants(kText);
    m.add_participants("Other");
    m.add_other_names("Invited");
}

void fillSubMessage(UnjustifiedPointsInfo& m)
{
    m.set_progress(50);
    m.set_kills_to_next_skull(3);
}

void fillSubMessage(AvailableOutfit& m)
{
    m.set_outfit_id(130);
    m.set_name(kText);
    m.set_addons(2);
}

void fillSubMessage(AvailableMountOutfit& m)
{
    m.set_outfit_id(368);
    m.set_name(kText);
}

void fillSubMessage(BuddyInfo& m)
{
    m.set_id(0x10000002u);
    m.set_name(kText);
    m.set_description(kText);
    m.set_icon(4);
    m.set_notify(true);
    m.set_state(BUDDY_STATE_ONLINE);
    m.add_group_ids(1);
    m.add_group_ids(7);
}

void fillSubMessage(BuddyGroupInfo& m)
{
    m.set_id(7);
    m.set_name(kText);
    m.set_editable(true);
}

void fillSubMessage(ShopCreditBalance& m)
{
    m.set_total_balance(-250);
    m.set_confirmed_balance(1000);
}

void fillSubMessage(PreyMonster& m)
{
    m.set_name(kText);
    fillSubMessage(*m.mutable_outfit());
}

void fillSubMessage(ImbuementData& m)
{
    m.set_id(12);
    m.set_name(kText);
    m.set_duration(72000);
    ImbuementAstralSource* source = m.add_astral_sources();
    fillSubMessage(*source->mutable_object());
    source->set_name(kText);
    m.set_gold_cost(15000);
}

void fillSubMessage(ImbuementSlotData& m)
{
    m.set_imbued(true);
    fillSubMessage(*m.mutable_imbuement());
    m.set_remaining_duration(3600);
    m.set_clearing_gold_cost(5000);
}

void fillSubMessage(QuestLine& m)
{
    m.set_quest_id(42);
    m.set_name(kText);
    m.set_completed(true);
}

void fillSubMessage(QuestFlag& m)
{
    m.set_name(kText);
    m.set_description(kText);
}

void fillSubMessage(ObjectInfo& m)
{
    fillSubMessage(*m.mutable_object());
    m.set_name(kText);
}

void fillSubMessage(InventoryItemInfo& m)
{
    fillSubMessage(*m.mutable_object());
    m.set_amount(65535);
}

void fillSubMessage(MarketAssetInfo& m)
{
    m.set_armor("12");
    m.set_description(kText);
    m.set_imbuement_slots("2");
}

void fillSubMessage(MarketTransactionStatisticsForOneDay& m)
{
    m.set_transactions(3);
    m.set_total_price(900);
    m.set_highest_price(400);
    m.set_lowest_price(200);
}

void fillSubMessage(MarketOffer& m)
{
    m.mutable_offer_id()->set_timestamp(1700000000u);
    m.mutable_offer_id()->set_counter(4);
    m.set_type_id(3031);
    m.set_amount(10);
    m.set_piece_price(25);
    m.set_character_name(kText);
}

void fillSubMessage(LabelValuePair& m)
{
    m.set_label(kText);
    m.set_value(2);
}

void fillSubMessage(StoreCategory& m)
{
    m.set_name(kText);
    m.set_description(kText);
    m.add_image_identifiers("category.png");
    m.set_parent_name("Premium");
}

void fillSubMessage(StoreOffer& m)
{
    m.set_offer_id(9);
    m.set_name(kText);
    m.set_price(250);
    m.add_image_identifiers("offer.png");
    StoreProduct* product = m.add_products();
    product->set_name(kText);
    product->add_image_identifiers("product.png");
}

void fillSubMessage(StoreTransactionHistory& m)
{
    m.set_time(1700000000u);
    m.set_amount(-250);
    m.set_description(kText);
}

// One typed server message: how it is found in an envelope, what a test puts into it and which
// fields its serialised form must show.
struct ServerMessageCase
{
    std::string className;
    int extensionNumber = 0;
    std::string expectedWireFields;
    std::function<void(GameserverMessage&)> fillInEnvelope;
    std::function<bool(const GameserverMessage&)> isCarriedBy;
    std::function<std::string(const GameserverMessage&)> typedBytesIn;
    std::function<std::string(const GameserverMessage&)> bytesOfCopyIn;
};

void PrintTo(const ServerMessageCase& serverCase, std::ostream* os)
{
    *os << serverCase.className;
}

template <typename Message>
ServerMessageCase serverCase(const char* expectedWireFields, void (*fill)(Message&))
{
    ServerMessageCase result;
    const std::string typeName = Message::default_instance().GetTypeName();
    result.className = typeName.substr(typeName.rfind('.') + 1);
    result.extensionNumber = Message::extension.number();
    result.expectedWireFields = expectedWireFields;
    result.fillInEnvelope = [fill](GameserverMessage& envelope)
    { fill(*envelope.MutableExtension(Message::extension)); };
    result.isCarriedBy = [](const GameserverMessage& envelope)
    { return envelope.HasExtension(Message::extension); };
    result.typedBytesIn = [](const GameserverMessage& envelope)
    { return envelope.GetExtension(Message::extension).SerializeAsString(); };
    result.bytesOfCopyIn = [](const GameserverMessage& envelope)
    {
        const Message copy(envelope.GetExtension(Message::extension));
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
    static const std::vector<ServerMessageCase> cases = {
    serverCase<GameserverMessageCreatureData>("1s",
        [](GameserverMessageCreatureData& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessagePendingStateEntered>("",
        [](GameserverMessagePendingStateEntered&) {}),
    serverCase<GameserverMessageWorldEntered>("",
        [](GameserverMessageWorldEntered&) {}),
    serverCase<GameserverMessageLoginError>("1s",
        [](GameserverMessageLoginError& m)
        {
            m.set_error_message(kText); expectFieldType<std::string>(m.error_message());
        }),
    serverCase<GameserverMessageLoginAdvice>("1s",
        [](GameserverMessageLoginAdvice& m)
        {
            m.set_advice_message(kText); expectFieldType<std::string>(m.advice_message());
        }),
    serverCase<GameserverMessageLoginWait>("1s 2v",
        [](GameserverMessageLoginWait& m)
        {
            m.set_wait_message(kText); expectFieldType<std::string>(m.wait_message());
            m.set_wait_seconds_until_next_try(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.wait_seconds_until_next_try());
        }),
    serverCase<GameserverMessageLoginSuccess>("1v 2v 3d 4d 5d 6v 7v 8v 9s 10v",
        [](GameserverMessageLoginSuccess& m)
        {
            m.set_player_creature_id(4000000000u + 1);
            expectFieldType<std::uint32_t>(m.player_creature_id());
            m.set_beat_duration(4000000000u + 2); expectFieldType<std::uint32_t>(m.beat_duration());
            m.set_speed_a(-1.125 * 3); expectFieldType<double>(m.speed_a());
            m.set_speed_b(-1.125 * 4); expectFieldType<double>(m.speed_b());
            m.set_speed_c(-1.125 * 5); expectFieldType<double>(m.speed_c());
            m.set_can_report_bugs(true); expectFieldType<bool>(m.can_report_bugs());
            m.set_can_change_pvp_frame_setting(true);
            expectFieldType<bool>(m.can_change_pvp_frame_setting());
            m.set_expert_mode_button_enabled(true);
            expectFieldType<bool>(m.expert_mode_button_enabled());
            m.set_base_url_for_shop_images(kText);
            expectFieldType<std::string>(m.base_url_for_shop_images());
            m.set_trade_packet_size(4000000000u + 10);
            expectFieldType<std::uint32_t>(m.trade_packet_size());
        }),
    serverCase<GameserverMessageStoreButtonIndicators>("1v 2v",
        [](GameserverMessageStoreButtonIndicators& m)
        {
            m.set_sale_flag(true); expectFieldType<bool>(m.sale_flag());
            m.set_new_flag(true); expectFieldType<bool>(m.new_flag());
        }),
    serverCase<GameserverMessagePing>("",
        [](GameserverMessagePing&) {}),
    serverCase<GameserverMessagePingBack>("",
        [](GameserverMessagePingBack&) {}),
    serverCase<GameserverMessageLoginChallenge>("1v 2v",
        [](GameserverMessageLoginChallenge& m)
        {
            m.set_challenge_number(4000000000u + 1);
            expectFieldType<std::uint32_t>(m.challenge_number());
            m.set_challenge_byte(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.challenge_byte());
        }),
    serverCase<GameserverMessageDead>("1v 2v",
        [](GameserverMessageDead& m)
        {
            m.set_death_kind(DEATH_KIND_NO_PENALTY); expectFieldType<DeathKind>(m.death_kind());
            m.set_fair_fight_factor(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.fair_fight_factor());
        }),
    serverCase<GameserverMessageFullMap>("1s 2s",
        [](GameserverMessageFullMap& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
        }),
    serverCase<GameserverMessageTopRow>("1s",
        [](GameserverMessageTopRow& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageRightColumn>("1s",
        [](GameserverMessageRightColumn& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageBottomRow>("1s",
        [](GameserverMessageBottomRow& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageLeftColumn>("1s",
        [](GameserverMessageLeftColumn& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageFieldData>("1s 2s",
        [](GameserverMessageFieldData& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
        }),
    serverCase<GameserverMessageCreateOnMap>("1s 2v 3s",
        [](GameserverMessageCreateOnMap& m)
        {
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.stack_position());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageChangeOnMap>("1s 2v 3s",
        [](GameserverMessageChangeOnMap& m)
        {
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.stack_position());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteOnMap>("1s",
        [](GameserverMessageDeleteOnMap& m)
        {
            fillSubMessage(*m.mutable_worldmap_position());
            expectFieldType<WorldmapObjectPosition>(m.worldmap_position());
        }),
    serverCase<GameserverMessageMoveCreature>("1s 2v 3v 4s",
        [](GameserverMessageMoveCreature& m)
        {
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_stack_position(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.stack_position());
            m.set_creature_id(4000000000u + 3); expectFieldType<std::uint32_t>(m.creature_id());
            fillSubMessage(*m.mutable_destination()); expectFieldType<Coordinate>(m.destination());
        }),
    serverCase<GameserverMessageContainer>("1v 2s 3s 4v 5v 6v 7v 8v 9v 10s",
        [](GameserverMessageContainer& m)
        {
            m.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.container_id());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
            m.set_name(kText); expectFieldType<std::string>(m.name());
            m.set_capacity(4000000000u + 4); expectFieldType<std::uint32_t>(m.capacity());
            m.set_has_parent(true); expectFieldType<bool>(m.has_parent());
            m.set_is_updatable(true); expectFieldType<bool>(m.is_updatable());
            m.set_has_pages(true); expectFieldType<bool>(m.has_pages());
            m.set_total_objects(4000000000u + 8); expectFieldType<std::uint32_t>(m.total_objects());
            m.set_first_index(4000000000u + 9); expectFieldType<std::uint32_t>(m.first_index());
            fillSubMessage(*m.add_objects());
            fillSubMessage(*m.add_objects()); expectFieldType<AppearanceInstance>(m.objects(0));
        }),
    serverCase<GameserverMessageCloseContainer>("1v",
        [](GameserverMessageCloseContainer& m)
        {
            m.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.container_id());
        }),
    serverCase<GameserverMessageCreateInContainer>("1v 2v 3s",
        [](GameserverMessageCreateInContainer& m)
        {
            m.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.container_id());
            m.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(m.slot());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageChangeInContainer>("1v 2v 3s",
        [](GameserverMessageChangeInContainer& m)
        {
            m.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.container_id());
            m.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(m.slot());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteInContainer>("1v 2v 3s",
        [](GameserverMessageDeleteInContainer& m)
        {
            m.set_container_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.container_id());
            m.set_slot(4000000000u + 2); expectFieldType<std::uint32_t>(m.slot());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageInspectionList>("1v 2s",
        [](GameserverMessageInspectionList& m)
        {
            m.set_inspection_type(INSPECTION_TYPE_PLAYER);
            expectFieldType<InspectionType>(m.inspection_type());
            fillSubMessage(*m.add_entries());
            fillSubMessage(*m.add_entries());
            expectFieldType<InspectObjectInformation>(m.entries(0));
        }),
    serverCase<GameserverMessageInspectionState>("1s",
        [](GameserverMessageInspectionState& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageSetInventory>("1v 2s",
        [](GameserverMessageSetInventory& m)
        {
            m.set_slot(INVENTORY_SLOT_13); expectFieldType<InventorySlot>(m.slot());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageDeleteInventory>("1v",
        [](GameserverMessageDeleteInventory& m)
        {
            m.set_slot(INVENTORY_SLOT_13); expectFieldType<InventorySlot>(m.slot());
        }),
    serverCase<GameserverMessageNPCOffer>("1s 2s",
        [](GameserverMessageNPCOffer& m)
        {
            m.set_npc_name(kText); expectFieldType<std::string>(m.npc_name());
            fillSubMessage(*m.add_offers());
            fillSubMessage(*m.add_offers()); expectFieldType<NPCOffer>(m.offers(0));
        }),
    serverCase<GameserverMessagePlayerGoods>("1s",
        [](GameserverMessagePlayerGoods& m)
        {
            fillSubMessage(*m.add_goods());
            fillSubMessage(*m.add_goods()); expectFieldType<InventoryTypeInfo>(m.goods(0));
        }),
    serverCase<GameserverMessageCloseNPCTrade>("",
        [](GameserverMessageCloseNPCTrade&) {}),
    serverCase<GameserverMessageOwnOffer>("1s 2s",
        [](GameserverMessageOwnOffer& m)
        {
            m.set_player_name(kText); expectFieldType<std::string>(m.player_name());
            fillSubMessage(*m.add_objects());
            fillSubMessage(*m.add_objects()); expectFieldType<AppearanceInstance>(m.objects(0));
        }),
    serverCase<GameserverMessageCounterOffer>("1s 2s",
        [](GameserverMessageCounterOffer& m)
        {
            m.set_player_name(kText); expectFieldType<std::string>(m.player_name());
            fillSubMessage(*m.add_objects());
            fillSubMessage(*m.add_objects()); expectFieldType<AppearanceInstance>(m.objects(0));
        }),
    serverCase<GameserverMessageCloseTrade>("",
        [](GameserverMessageCloseTrade&) {}),
    serverCase<GameserverMessageAmbientLight>("1v 2v",
        [](GameserverMessageAmbientLight& m)
        {
            m.set_intensity(4000000000u + 1); expectFieldType<std::uint32_t>(m.intensity());
            m.set_color(4000000000u + 2); expectFieldType<std::uint32_t>(m.color());
        }),
    serverCase<GameserverMessageGraphicalEffect>("1s",
        [](GameserverMessageGraphicalEffect& m)
        {
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageMissileEffect>("1s",
        [](GameserverMessageMissileEffect& m)
        {
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
        }),
    serverCase<GameserverMessageCreatureHealth>("1s",
        [](GameserverMessageCreatureHealth& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureLight>("1s",
        [](GameserverMessageCreatureLight& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureOutfit>("1s",
        [](GameserverMessageCreatureOutfit& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureSpeed>("1s 2v",
        [](GameserverMessageCreatureSpeed& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
            m.set_base_speed(4000000000u + 2); expectFieldType<std::uint32_t>(m.base_speed());
        }),
    serverCase<GameserverMessageCreatureSkull>("1s",
        [](GameserverMessageCreatureSkull& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureParty>("1s",
        [](GameserverMessageCreatureParty& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureUnpass>("1s",
        [](GameserverMessageCreatureUnpass& m)
        {
            fillSubMessage(*m.mutable_creature()); expectFieldType<CreatureData>(m.creature());
        }),
    serverCase<GameserverMessageCreatureMarks>("1v 2v 3v",
        [](GameserverMessageCreatureMarks& m)
        {
            m.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.creature_id());
            m.set_mark_kind(4000000000u + 2); expectFieldType<std::uint32_t>(m.mark_kind());
            m.set_mark_color(4000000000u + 3); expectFieldType<std::uint32_t>(m.mark_color());
        }),
    serverCase<GameserverMessageCreaturePvPHelpers>("1v 2v",
        [](GameserverMessageCreaturePvPHelpers& m)
        {
            m.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.creature_id());
            m.set_pvp_helpers(4000000000u + 2); expectFieldType<std::uint32_t>(m.pvp_helpers());
        }),
    serverCase<GameserverMessageCreatureType>("1v 2v",
        [](GameserverMessageCreatureType& m)
        {
            m.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.creature_id());
            m.set_type(CREATURE_TYPE_SUMMON_2); expectFieldType<CreatureType>(m.type());
        }),
    serverCase<GameserverMessageEditText>("1v 2s 3v 4s 5s 6s",
        [](GameserverMessageEditText& m)
        {
            m.set_edit_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.edit_id());
            fillSubMessage(*m.mutable_appearance_instance());
            expectFieldType<AppearanceInstance>(m.appearance_instance());
            m.set_max_length(4000000000u + 3); expectFieldType<std::uint32_t>(m.max_length());
            m.set_text(kText); expectFieldType<std::string>(m.text());
            m.set_author(kText); expectFieldType<std::string>(m.author());
            m.set_date(kText); expectFieldType<std::string>(m.date());
        }),
    serverCase<GameserverMessageEditList>("1v 2v 3s",
        [](GameserverMessageEditList& m)
        {
            m.set_list_type(EDIT_LIST_TYPE_3); expectFieldType<EditListType>(m.list_type());
            m.set_edit_id(4000000000u + 2); expectFieldType<std::uint32_t>(m.edit_id());
            m.set_text(kText); expectFieldType<std::string>(m.text());
        }),
    serverCase<GameserverMessageBlessings>("1v",
        [](GameserverMessageBlessings& m)
        {
            m.add_blessings(BLESSING_ADVENTURER);
            m.add_blessings(BLESSING_64); expectFieldType<Blessing>(m.blessings(0));
        }),
    serverCase<GameserverMessageSwitchPreset>("1v",
        [](GameserverMessageSwitchPreset& m)
        {
            m.set_profession(PROFESSION_DRUID); expectFieldType<Profession>(m.profession());
        }),
    serverCase<GameserverMessagePremiumTrigger>("1v",
        [](GameserverMessagePremiumTrigger& m)
        {
            m.add_triggers(PREMIUM_TRIGGER_XP_BOOST);
            m.add_triggers(PREMIUM_TRIGGER_ARENA); expectFieldType<PremiumTrigger>(m.triggers(0));
        }),
    serverCase<GameserverMessagePlayerDataBasic>("1v 2v 3v 4v 5v",
        [](GameserverMessagePlayerDataBasic& m)
        {
            m.set_premium(true); expectFieldType<bool>(m.premium());
            m.set_premium_until(4000000000u + 2); expectFieldType<std::uint32_t>(m.premium_until());
            m.set_profession(PROFESSION_DRUID); expectFieldType<Profession>(m.profession());
            m.set_has_reached_main_land(true); expectFieldType<bool>(m.has_reached_main_land());
            m.add_values(4000000000u + 5);
            m.add_values(5); expectFieldType<std::uint32_t>(m.values(0));
        }),
    serverCase<GameserverMessagePlayerDataCurrent>(
        "1v 2v 3v 4v 5v 6v 7v 8v 9v 10v 11v 12v 13v 14v 15v 16v 17v 18v 19v 20v 21v 22v 23v 24v",
        [](GameserverMessagePlayerDataCurrent& m)
        {
            m.set_hit_points(4000000000u + 1); expectFieldType<std::uint32_t>(m.hit_points());
            m.set_max_hit_points(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.max_hit_points());
            m.set_free_capacity(4000000000u + 3); expectFieldType<std::uint32_t>(m.free_capacity());
            m.set_total_capacity(4000000000u + 4);
            expectFieldType<std::uint32_t>(m.total_capacity());
            m.set_experience(0x123456789A00ull + 5); expectFieldType<std::uint64_t>(m.experience());
            m.set_level(4000000000u + 6); expectFieldType<std::uint32_t>(m.level());
            m.set_level_percent(4000000000u + 7); expectFieldType<std::uint32_t>(m.level_percent());
            m.set_base_experience_gain(4000000000u + 8);
            expectFieldType<std::uint32_t>(m.base_experience_gain());
            m.set_voucher_experience_gain(4000000000u + 9);
            expectFieldType<std::uint32_t>(m.voucher_experience_gain());
            m.set_low_level_experience_gain(4000000000u + 10);
            expectFieldType<std::uint32_t>(m.low_level_experience_gain());
            m.set_store_experience_boost(4000000000u + 11);
            expectFieldType<std::uint32_t>(m.store_experience_boost());
            m.set_hunting_experience_factor(4000000000u + 12);
            expectFieldType<std::uint32_t>(m.hunting_experience_factor());
            m.set_mana(4000000000u + 13); expectFieldType<std::uint32_t>(m.mana());
            m.set_max_mana(4000000000u + 14); expectFieldType<std::uint32_t>(m.max_mana());
            m.set_magic_level(4000000000u + 15); expectFieldType<std::uint32_t>(m.magic_level());
            m.set_base_magic_level(4000000000u + 16);
            expectFieldType<std::uint32_t>(m.base_magic_level());
            m.set_magic_level_percent(4000000000u + 17);
            expectFieldType<std::uint32_t>(m.magic_level_percent());
            m.set_soul_points(4000000000u + 18); expectFieldType<std::uint32_t>(m.soul_points());
            m.set_stamina_minutes(4000000000u + 19);
            expectFieldType<std::uint32_t>(m.stamina_minutes());
            m.set_speed(4000000000u + 20); expectFieldType<std::uint32_t>(m.speed());
            m.set_regeneration_seconds(4000000000u + 21);
            expectFieldType<std::uint32_t>(m.regeneration_seconds());
            m.set_offline_training_minutes(4000000000u + 22);
            expectFieldType<std::uint32_t>(m.offline_training_minutes());
            m.set_experience_boost_seconds(4000000000u + 23);
            expectFieldType<std::uint32_t>(m.experience_boost_seconds());
            m.set_experience_boost_available(true);
            expectFieldType<bool>(m.experience_boost_available());
        }),
    serverCase<GameserverMessagePlayerSkills>("1s 2s 3s 4s 5s 6s 7s 8s 9s 10s 11s 12s 13s",
        [](GameserverMessagePlayerSkills& m)
        {
            fillSubMessage(*m.mutable_fist_fighting());
            expectFieldType<SkillInfo>(m.fist_fighting());
            fillSubMessage(*m.mutable_club_fighting());
            expectFieldType<SkillInfo>(m.club_fighting());
            fillSubMessage(*m.mutable_sword_fighting());
            expectFieldType<SkillInfo>(m.sword_fighting());
            fillSubMessage(*m.mutable_axe_fighting()); expectFieldType<SkillInfo>(m.axe_fighting());
            fillSubMessage(*m.mutable_distance_fighting());
            expectFieldType<SkillInfo>(m.distance_fighting());
            fillSubMessage(*m.mutable_shielding()); expectFieldType<SkillInfo>(m.shielding());
            fillSubMessage(*m.mutable_fishing()); expectFieldType<SkillInfo>(m.fishing());
            fillSubMessage(*m.mutable_critical_hit_chance());
            expectFieldType<SkillInfo>(m.critical_hit_chance());
            fillSubMessage(*m.mutable_critical_extra_damage());
            expectFieldType<SkillInfo>(m.critical_extra_damage());
            fillSubMessage(*m.mutable_hit_points_leech_chance());
            expectFieldType<SkillInfo>(m.hit_points_leech_chance());
            fillSubMessage(*m.mutable_hit_points_leech_amount());
            expectFieldType<SkillInfo>(m.hit_points_leech_amount());
            fillSubMessage(*m.mutable_mana_leech_chance());
            expectFieldType<SkillInfo>(m.mana_leech_chance());
            fillSubMessage(*m.mutable_mana_leech_amount());
            expectFieldType<SkillInfo>(m.mana_leech_amount());
        }),
    serverCase<GameserverMessagePlayerState>("1v",
        [](GameserverMessagePlayerState& m)
        {
            m.add_statuses(PLAYER_STATUS_POISONED);
            m.add_statuses(PLAYER_STATUS_BLEEDING); expectFieldType<PlayerStatus>(m.statuses(0));
        }),
    serverCase<GameserverMessageClearTarget>("1v",
        [](GameserverMessageClearTarget& m)
        {
            m.set_creature_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.creature_id());
        }),
    serverCase<GameserverMessageSpellDelay>("1v 2v",
        [](GameserverMessageSpellDelay& m)
        {
            m.set_spell_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.spell_id());
            m.set_delay_ms(4000000000u + 2); expectFieldType<std::uint32_t>(m.delay_ms());
        }),
    serverCase<GameserverMessageSpellGroupDelay>("1v 2v",
        [](GameserverMessageSpellGroupDelay& m)
        {
            m.set_spell_group(SPELL_GROUP_SPECIAL); expectFieldType<SpellGroup>(m.spell_group());
            m.set_delay_ms(4000000000u + 2); expectFieldType<std::uint32_t>(m.delay_ms());
        }),
    serverCase<GameserverMessageMultiUseDelay>("1v",
        [](GameserverMessageMultiUseDelay& m)
        {
            m.set_delay(4000000000u + 1); expectFieldType<std::uint32_t>(m.delay());
        }),
    serverCase<GameserverMessageSetTactics>("1v 2v 3v 4v",
        [](GameserverMessageSetTactics& m)
        {
            m.set_combat_mode(COMBAT_MODE_DEFENSIVE); expectFieldType<CombatMode>(m.combat_mode());
            m.set_chase_opponents(true); expectFieldType<bool>(m.chase_opponents());
            m.set_secure_mode(true); expectFieldType<bool>(m.secure_mode());
            m.set_pvp_mode(PVP_MODE_RED_FIST); expectFieldType<PvPMode>(m.pvp_mode());
        }),
    serverCase<GameserverMessageSetStoreDeeplink>("1v",
        [](GameserverMessageSetStoreDeeplink& m)
        {
            m.set_service_type(STORE_SERVICE_TYPE_PREY);
            expectFieldType<StoreServiceType>(m.service_type());
        }),
    serverCase<GameserverMessageTalk>("1v 2s 3v 4v 5s 6v 7s",
        [](GameserverMessageTalk& m)
        {
            m.set_statement_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.statement_id());
            m.set_speaker_name(kText); expectFieldType<std::string>(m.speaker_name());
            m.set_speaker_level(4000000000u + 3); expectFieldType<std::uint32_t>(m.speaker_level());
            m.set_mode(MESSAGE_MODE_VALUE_43); expectFieldType<MessageMode>(m.mode());
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_channel_id(4000000000u + 6); expectFieldType<std::uint32_t>(m.channel_id());
            m.set_text(kText); expectFieldType<std::string>(m.text());
        }),
    serverCase<GameserverMessageChannels>("1s",
        [](GameserverMessageChannels& m)
        {
            fillSubMessage(*m.add_channels());
            fillSubMessage(*m.add_channels()); expectFieldType<Channel>(m.channels(0));
        }),
    serverCase<GameserverMessageOpenChannel>("1v 2s 3s",
        [](GameserverMessageOpenChannel& m)
        {
            m.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.channel_id());
            m.set_name(kText); expectFieldType<std::string>(m.name());
            fillSubMessage(*m.mutable_participants());
            expectFieldType<ChatChannelParticipants>(m.participants());
        }),
    serverCase<GameserverMessagePrivateChannel>("1s",
        [](GameserverMessagePrivateChannel& m)
        {
            m.set_player_name(kText); expectFieldType<std::string>(m.player_name());
        }),
    serverCase<GameserverMessageEditGuildMessage>("1s",
        [](GameserverMessageEditGuildMessage& m)
        {
            m.set_text(kText); expectFieldType<std::string>(m.text());
        }),
    serverCase<GameserverMessageOpenOwnChannel>("1v 2s 3s",
        [](GameserverMessageOpenOwnChannel& m)
        {
            m.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.channel_id());
            m.set_name(kText); expectFieldType<std::string>(m.name());
            fillSubMessage(*m.mutable_participants());
            expectFieldType<ChatChannelParticipants>(m.participants());
        }),
    serverCase<GameserverMessageCloseChannel>("1v",
        [](GameserverMessageCloseChannel& m)
        {
            m.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.channel_id());
        }),
    serverCase<GameserverMessageMessage>("1v 2s 3v 4v 5v 6v 7v 8s",
        [](GameserverMessageMessage& m)
        {
            m.set_mode(MESSAGE_MODE_VALUE_43); expectFieldType<MessageMode>(m.mode());
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_value(4000000000u + 3); expectFieldType<std::uint32_t>(m.value());
            m.set_value_color(4000000000u + 4); expectFieldType<std::uint32_t>(m.value_color());
            m.set_secondary_value(4000000000u + 5);
            expectFieldType<std::uint32_t>(m.secondary_value());
            m.set_secondary_value_color(4000000000u + 6);
            expectFieldType<std::uint32_t>(m.secondary_value_color());
            m.set_channel_id(4000000000u + 7); expectFieldType<std::uint32_t>(m.channel_id());
            m.set_text(kText); expectFieldType<std::string>(m.text());
        }),
    serverCase<GameserverMessageSnapBack>("1v",
        [](GameserverMessageSnapBack& m)
        {
            m.set_direction(DIRECTION_WEST); expectFieldType<Direction>(m.direction());
        }),
    serverCase<GameserverMessageWait>("1v",
        [](GameserverMessageWait& m)
        {
            m.set_duration(4000000000u + 1); expectFieldType<std::uint32_t>(m.duration());
        }),
    serverCase<GameserverMessageUnjustifiedPoints>("1s 2s 3s 4v",
        [](GameserverMessageUnjustifiedPoints& m)
        {
            fillSubMessage(*m.mutable_day()); expectFieldType<UnjustifiedPointsInfo>(m.day());
            fillSubMessage(*m.mutable_week()); expectFieldType<UnjustifiedPointsInfo>(m.week());
            fillSubMessage(*m.mutable_month()); expectFieldType<UnjustifiedPointsInfo>(m.month());
            m.set_skull_duration(4000000000u + 4);
            expectFieldType<std::uint32_t>(m.skull_duration());
        }),
    serverCase<GameserverMessagePvpSituations>("1v",
        [](GameserverMessagePvpSituations& m)
        {
            m.set_open_situations(4000000000u + 1);
            expectFieldType<std::uint32_t>(m.open_situations());
        }),
    serverCase<GameserverMessageTopFloor>("1s",
        [](GameserverMessageTopFloor& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageBottomFloor>("1s",
        [](GameserverMessageBottomFloor& m)
        {
            fillSubMessage(*m.mutable_area()); expectFieldType<MapArea>(m.area());
        }),
    serverCase<GameserverMessageOutfit>("1s 2v 3s 4s",
        [](GameserverMessageOutfit& m)
        {
            fillSubMessage(*m.mutable_outfit()); expectFieldType<Outfit>(m.outfit());
            m.set_mount_id(4000000000u + 2); expectFieldType<std::uint32_t>(m.mount_id());
            fillSubMessage(*m.add_available_outfits());
            fillSubMessage(*m.add_available_outfits());
            expectFieldType<AvailableOutfit>(m.available_outfits(0));
            fillSubMessage(*m.add_available_mounts());
            fillSubMessage(*m.add_available_mounts());
            expectFieldType<AvailableMountOutfit>(m.available_mounts(0));
        }),
    serverCase<GameserverMessageBuddyData>("1s",
        [](GameserverMessageBuddyData& m)
        {
            fillSubMessage(*m.mutable_buddy()); expectFieldType<BuddyInfo>(m.buddy());
        }),
    serverCase<GameserverMessageBuddyStatusChange>("1s",
        [](GameserverMessageBuddyStatusChange& m)
        {
            fillSubMessage(*m.mutable_buddy()); expectFieldType<BuddyInfo>(m.buddy());
        }),
    serverCase<GameserverMessageBuddyGroupData>("1s 2v",
        [](GameserverMessageBuddyGroupData& m)
        {
            fillSubMessage(*m.add_groups());
            fillSubMessage(*m.add_groups()); expectFieldType<BuddyGroupInfo>(m.groups(0));
            m.set_remaining_user_groups(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.remaining_user_groups());
        }),
    serverCase<GameserverMessageTutorialHint>("1v",
        [](GameserverMessageTutorialHint& m)
        {
            m.set_hint_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.hint_id());
        }),
    serverCase<GameserverMessageAutomapFlag>("1s 2v 3s",
        [](GameserverMessageAutomapFlag& m)
        {
            fillSubMessage(*m.mutable_position()); expectFieldType<Coordinate>(m.position());
            m.set_icon(4000000000u + 2); expectFieldType<std::uint32_t>(m.icon());
            m.set_description(kText); expectFieldType<std::string>(m.description());
        }),
    serverCase<GameserverMessageCreditBalance>("1v 2s",
        [](GameserverMessageCreditBalance& m)
        {
            m.set_balance_valid(true); expectFieldType<bool>(m.balance_valid());
            fillSubMessage(*m.mutable_balance()); expectFieldType<ShopCreditBalance>(m.balance());
        }),
    serverCase<GameserverMessageIngameShopError>("1v 2s",
        [](GameserverMessageIngameShopError& m)
        {
            m.set_error_type(SHOP_ERROR_TYPE_INFORMATION);
            expectFieldType<ShopErrorType>(m.error_type());
            m.set_message(kText); expectFieldType<std::string>(m.message());
        }),
    serverCase<GameserverMessageRequestPurchaseData>("1v 2v",
        [](GameserverMessageRequestPurchaseData& m)
        {
            m.set_offer_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.offer_id());
            m.set_service_type(STORE_SERVICE_TYPE_PREY);
            expectFieldType<StoreServiceType>(m.service_type());
        }),
    serverCase<GameserverMessagePreyFreeListRerollAvailability>("1v 2v",
        [](GameserverMessagePreyFreeListRerollAvailability& m)
        {
            m.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(m.prey_slot());
            m.set_minutes_until_free_reroll(4000000000u + 2);
            expectFieldType<std::uint32_t>(m.minutes_until_free_reroll());
        }),
    serverCase<GameserverMessagePreyTimeLeft>("1v 2v",
        [](GameserverMessagePreyTimeLeft& m)
        {
            m.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(m.prey_slot());
            m.set_seconds_left(4000000000u + 2); expectFieldType<std::uint32_t>(m.seconds_left());
        }),
    serverCase<GameserverMessagePreyData>("1v 2v 3v 4s 5v 6v 7v 8v 9v",
        [](GameserverMessagePreyData& m)
        {
            m.set_prey_slot(4000000000u + 1); expectFieldType<std::uint32_t>(m.prey_slot());
            m.set_state(PREY_STATE_SELECTION_CHANGE_MONSTER); expectFieldType<PreyState>(m.state());
            m.set_unlock_option(PREY_UNLOCK_OPTION_STORE);
            expectFieldType<PreyUnlockOption>(m.unlock_option());
            fillSubMessage(*m.add_monsters());
            fillSubMessage(*m.add_monsters()); expectFieldType<PreyMonster>(m.monsters(0));
            m.set_bonus_type(PREY_BONUS_TYPE_IMPROVED_LOOT);
            expectFieldType<PreyBonusType>(m.bonus_type());
            m.set_bonus_value(4000000000u + 6); expectFieldType<std::uint32_t>(m.bonus_value());
            m.set_bonus_grade(4000000000u + 7); expectFieldType<std::uint32_t>(m.bonus_grade());
            m.set_seconds_left(4000000000u + 8); expectFieldType<std::uint32_t>(m.seconds_left());
            m.set_minutes_until_free_reroll(4000000000u + 9);
            expectFieldType<std::uint32_t>(m.minutes_until_free_reroll());
        }),
    serverCase<GameserverMessagePreyListRerollPrice>("1v",
        [](GameserverMessagePreyListRerollPrice& m)
        {
            m.set_price(4000000000u + 1); expectFieldType<std::uint32_t>(m.price());
        }),
    serverCase<GameserverMessageImbuingDialogRefresh>("1v 2s 3s 4s",
        [](GameserverMessageImbuingDialogRefresh& m)
        {
            m.set_item_type(4000000000u + 1); expectFieldType<std::uint32_t>(m.item_type());
            fillSubMessage(*m.add_slots());
            fillSubMessage(*m.add_slots()); expectFieldType<ImbuementSlotData>(m.slots(0));
            fillSubMessage(*m.add_imbuements());
            fillSubMessage(*m.add_imbuements()); expectFieldType<ImbuementData>(m.imbuements(0));
            fillSubMessage(*m.add_astral_sources());
            fillSubMessage(*m.add_astral_sources());
            expectFieldType<InventoryTypeInfo>(m.astral_sources(0));
        }),
    serverCase<GameserverMessageCloseImbuingDialog>("",
        [](GameserverMessageCloseImbuingDialog&) {}),
    serverCase<GameserverMessageShowMessageDialog>("1v 2s",
        [](GameserverMessageShowMessageDialog& m)
        {
            m.set_dialog_type(MESSAGE_DIALOG_TYPE_PREY_21);
            expectFieldType<MessageDialogType>(m.dialog_type());
            m.set_text(kText); expectFieldType<std::string>(m.text());
        }),
    serverCase<GameserverMessageResourceBalance>("1v 2v",
        [](GameserverMessageResourceBalance& m)
        {
            m.set_resource_type(RESOURCE_TYPE_PREY_BONUS_REROLLS);
            expectFieldType<ResourceType>(m.resource_type());
            m.set_amount(0x123456789A00ull + 2); expectFieldType<std::uint64_t>(m.amount());
        }),
    serverCase<GameserverMessageQuestLog>("1s",
        [](GameserverMessageQuestLog& m)
        {
            fillSubMessage(*m.add_quest_lines());
            fillSubMessage(*m.add_quest_lines()); expectFieldType<QuestLine>(m.quest_lines(0));
        }),
    serverCase<GameserverMessageQuestLine>("1v 2s",
        [](GameserverMessageQuestLine& m)
        {
            m.set_quest_line_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.quest_line_id());
            fillSubMessage(*m.add_missions());
            fillSubMessage(*m.add_missions()); expectFieldType<QuestFlag>(m.missions(0));
        }),
    serverCase<GameserverMessageUpdatingShopBalance>("1v",
        [](GameserverMessageUpdatingShopBalance& m)
        {
            m.set_updating(true); expectFieldType<bool>(m.updating());
        }),
    serverCase<GameserverMessageChannelEvent>("1v 2s 3v",
        [](GameserverMessageChannelEvent& m)
        {
            m.set_channel_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.channel_id());
            m.set_player_name(kText); expectFieldType<std::string>(m.player_name());
            m.set_event_type(CHANNEL_EVENT_TYPE_4);
            expectFieldType<ChannelEventType>(m.event_type());
        }),
    serverCase<GameserverMessageObjectInfo>("1s",
        [](GameserverMessageObjectInfo& m)
        {
            fillSubMessage(*m.add_objects());
            fillSubMessage(*m.add_objects()); expectFieldType<ObjectInfo>(m.objects(0));
        }),
    serverCase<GameserverMessagePlayerInventory>("1s",
        [](GameserverMessagePlayerInventory& m)
        {
            fillSubMessage(*m.add_items());
            fillSubMessage(*m.add_items()); expectFieldType<InventoryItemInfo>(m.items(0));
        }),
    serverCase<GameserverMessageMarketEnter>("1v 2s",
        [](GameserverMessageMarketEnter& m)
        {
            m.set_active_offer_count(4000000000u + 1);
            expectFieldType<std::uint32_t>(m.active_offer_count());
            fillSubMessage(*m.add_depot_items());
            fillSubMessage(*m.add_depot_items());
            expectFieldType<InventoryTypeInfo>(m.depot_items(0));
        }),
    serverCase<GameserverMessageMarketLeave>("",
        [](GameserverMessageMarketLeave&) {}),
    serverCase<GameserverMessageMarketDetail>("1v 2s 3s 4s",
        [](GameserverMessageMarketDetail& m)
        {
            m.set_item_type(4000000000u + 1); expectFieldType<std::uint32_t>(m.item_type());
            fillSubMessage(*m.mutable_asset_info());
            expectFieldType<MarketAssetInfo>(m.asset_info());
            fillSubMessage(*m.add_buy_statistics());
            fillSubMessage(*m.add_buy_statistics());
            expectFieldType<MarketTransactionStatisticsForOneDay>(m.buy_statistics(0));
            fillSubMessage(*m.add_sell_statistics());
            fillSubMessage(*m.add_sell_statistics());
            expectFieldType<MarketTransactionStatisticsForOneDay>(m.sell_statistics(0));
        }),
    serverCase<GameserverMessageMarketBrowse>("1v 2s 3s",
        [](GameserverMessageMarketBrowse& m)
        {
            m.set_browse_target(4000000000u + 1); expectFieldType<std::uint32_t>(m.browse_target());
            fillSubMessage(*m.add_buy_offers());
            fillSubMessage(*m.add_buy_offers()); expectFieldType<MarketOffer>(m.buy_offers(0));
            fillSubMessage(*m.add_sell_offers());
            fillSubMessage(*m.add_sell_offers()); expectFieldType<MarketOffer>(m.sell_offers(0));
        }),
    serverCase<GameserverMessageShowModalDialog>("1v 2s 3s 4s 5s 6v 7v 8v",
        [](GameserverMessageShowModalDialog& m)
        {
            m.set_dialog_id(4000000000u + 1); expectFieldType<std::uint32_t>(m.dialog_id());
            m.set_title(kText); expectFieldType<std::string>(m.title());
            m.set_text(kText); expectFieldType<std::string>(m.text());
            fillSubMessage(*m.add_buttons());
            fillSubMessage(*m.add_buttons()); expectFieldType<LabelValuePair>(m.buttons(0));
            fillSubMessage(*m.add_choices());
            fillSubMessage(*m.add_choices()); expectFieldType<LabelValuePair>(m.choices(0));
            m.set_default_escape_button(4000000000u + 6);
            expectFieldType<std::uint32_t>(m.default_escape_button());
            m.set_default_enter_button(4000000000u + 7);
            expectFieldType<std::uint32_t>(m.default_enter_button());
            m.set_stays_open_without_session(true);
            expectFieldType<bool>(m.stays_open_without_session());
        }),
    serverCase<GameserverMessageIngameShop>("1v 2s 3s",
        [](GameserverMessageIngameShop& m)
        {
            m.set_balance_valid(true); expectFieldType<bool>(m.balance_valid());
            fillSubMessage(*m.mutable_balance()); expectFieldType<ShopCreditBalance>(m.balance());
            fillSubMessage(*m.add_categories());
            fillSubMessage(*m.add_categories()); expectFieldType<StoreCategory>(m.categories(0));
        }),
    serverCase<GameserverMessageIngameShopOffers>("1s 2s",
        [](GameserverMessageIngameShopOffers& m)
        {
            m.set_category_name(kText); expectFieldType<std::string>(m.category_name());
            fillSubMessage(*m.add_offers());
            fillSubMessage(*m.add_offers()); expectFieldType<StoreOffer>(m.offers(0));
        }),
    serverCase<GameserverMessageTransactionHistory>("1v 2v 3s",
        [](GameserverMessageTransactionHistory& m)
        {
            m.set_current_page(4000000000u + 1); expectFieldType<std::uint32_t>(m.current_page());
            m.set_page_count(4000000000u + 2); expectFieldType<std::uint32_t>(m.page_count());
            fillSubMessage(*m.add_entries());
            fillSubMessage(*m.add_entries());
            expectFieldType<StoreTransactionHistory>(m.entries(0));
        }),
    serverCase<GameserverMessageIngameShopSuccess>("1v 2s 3s",
        [](GameserverMessageIngameShopSuccess& m)
        {
            m.set_success_type(SHOP_SUCCESS_TYPE_TRANSFER);
            expectFieldType<ShopSuccessType>(m.success_type());
            m.set_message(kText); expectFieldType<std::string>(m.message());
            fillSubMessage(*m.mutable_balance()); expectFieldType<ShopCreditBalance>(m.balance());
        }),
    };
    return cases;
}

TEST(GameserverMessageTypeTest, HoldsExactlyTheOpcodesAndTheValuesWithoutClass)
{
    std::set<int> expectedValues;
    for (const ServerOpcode& entry : kServerOpcodes)
    {
        expectedValues.insert(entry.opcode);
        EXPECT_EQ(EGameserverMessageType_Name(static_cast<EGameserverMessageType>(entry.opcode)),
                  entry.typeValueName);
    }
    for (const auto& [value, name] : kTypeValuesWithoutClass)
    {
        expectedValues.insert(value);
        EXPECT_EQ(EGameserverMessageType_Name(static_cast<EGameserverMessageType>(value)), name);
    }
    ASSERT_EQ(expectedValues.size(), 115u);

    // Past the bookkeeping extension numbers, so that neither of them sneaks in as a type value.
    for (int value = -1; value <= 1100; ++value)
    {
        EXPECT_EQ(EGameserverMessageType_IsValid(value), expectedValues.count(value) == 1) << value;
    }
}

TEST(GameserverMessageTypeTest, EveryOpcodeHasExactlyOneTypedMessageUnderItsOwnNumber)
{
    const std::vector<ServerMessageCase>& cases = serverMessageCases();
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kTypedServerMessageCount));

    std::map<int, std::string> classByNumber;
    for (const ServerMessageCase& serverCase : cases)
    {
        EXPECT_TRUE(classByNumber.emplace(serverCase.extensionNumber, serverCase.className).second)
            << serverCase.className << " shares number " << serverCase.extensionNumber;
        EXPECT_EQ(kTypeValuesWithoutClass.count(serverCase.extensionNumber), 0u) << serverCase.className;
    }
    for (const ServerOpcode& entry : kServerOpcodes)
    {
        const auto found = classByNumber.find(entry.opcode);
        ASSERT_NE(found, classByNumber.end()) << entry.opcode;
        EXPECT_EQ(found->second, std::string("GameserverMessage") + entry.className);
    }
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
    envelope.set_type(static_cast<EGameserverMessageType>(serverCase.extensionNumber));
    serverCase.fillInEnvelope(envelope);
    envelope.MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(kTimestamp);
    ASSERT_TRUE(envelope.IsInitialized());

    const std::string typedBytes = serverCase.typedBytesIn(envelope);
    EXPECT_EQ(wireFieldsOf(typedBytes), serverCase.expectedWireFields);
    EXPECT_EQ(serverCase.bytesOfCopyIn(envelope), typedBytes);

    const std::string bytes = envelope.SerializeAsString();
    GameserverMessage parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_TRUE(parsed.IsInitialized());
    EXPECT_EQ(parsed.type(), serverCase.extensionNumber);
    EXPECT_TRUE(serverCase.isCarriedBy(parsed));
    // An extension that the runtime does not know would be parsed into the unknown fields.
    EXPECT_TRUE(parsed.unknown_fields().empty());
    EXPECT_EQ(serverCase.typedBytesIn(parsed), typedBytes);
    EXPECT_EQ(parsed.GetExtension(GameserverMessageExtraData::extension).timestamp(), kTimestamp);
    EXPECT_EQ(parsed.SerializeAsString(), bytes);
}

std::string caseName(const ::testing::TestParamInfo<ServerMessageCase>& info)
{
    return info.param.className.substr(std::string("GameserverMessage").size());
}

INSTANTIATE_TEST_SUITE_P(AllServerMessages, ServerMessageRoundTripTest,
                         ::testing::ValuesIn(serverMessageCases()), caseName);

TEST(GameserverMessageTest, RequiresTheTypeAndNothingElse)
{
    GameserverMessage envelope;
    EXPECT_FALSE(envelope.IsInitialized());
    GameserverMessage parsed;
    EXPECT_FALSE(parsed.ParseFromString(envelope.SerializePartialAsString()));

    envelope.set_type(GAMESERVER_MESSAGE_TYPE_FULL_MAP);
    EXPECT_TRUE(envelope.IsInitialized());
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
    const GameserverMessageTopRow& topRow = envelope.GetExtension(GameserverMessageTopRow::extension);
    EXPECT_EQ(&topRow, &GameserverMessageTopRow::default_instance());
    EXPECT_FALSE(topRow.has_area());
    EXPECT_EQ(topRow.area().fields_size(), 0);
    EXPECT_FALSE(envelope.HasExtension(GameserverMessageTopRow::extension));
}

TEST(GameserverMessageTest, OpcodesWithoutClassTravelWithTheirRawByte)
{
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
        envelope.MutableExtension(GameserverMessageUnknown::extension)->set_message_type(rawByte);

        GameserverMessage parsed;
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
    GameserverMessage parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.type(), GAMESERVER_MESSAGE_TYPE_BUDDY_GROUP_DATA);
    ASSERT_TRUE(parsed.HasExtension(GameserverMessageBuddyGroupData::extension));
    const GameserverMessageBuddyGroupData& groups =
        parsed.GetExtension(GameserverMessageBuddyGroupData::extension);
    ASSERT_EQ(groups.groups_size(), 1);
    EXPECT_EQ(groups.groups(0).id(), 3u);
    EXPECT_EQ(groups.remaining_user_groups(), 5u);
    EXPECT_TRUE(parsed.unknown_fields().empty());
}

TEST(GameserverMessageTest, UnknownTypeValueLeavesTheRequiredTypeAbsent)
{
    GameserverMessage parsed;
    const std::string bytes("\x08\x04", 2);
    EXPECT_FALSE(parsed.ParseFromString(bytes));
    ASSERT_TRUE(parsed.ParsePartialFromString(bytes));
    EXPECT_FALSE(parsed.has_type());
    EXPECT_FALSE(parsed.IsInitialized());
    EXPECT_EQ(parsed.unknown_fields(), bytes);
}

// Parses bytes whose only field holds an enumeration value outside its range: the field stays
// absent and the value is kept, unchanged, among the unknown fields.
template <typename Message, typename IsPresent>
void expectValueKeptAsUnknown(const std::string& bytes, IsPresent isPresent)
{
    Message parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes)) << parsed.GetTypeName();
    EXPECT_FALSE(isPresent(parsed)) << parsed.GetTypeName();
    EXPECT_EQ(parsed.unknown_fields(), bytes) << parsed.GetTypeName();
    EXPECT_EQ(parsed.SerializeAsString(), bytes) << parsed.GetTypeName();
}

TEST(ServerMessageEnumerationTest, OutOfRangeValuesStayAmongTheUnknownFields)
{
    expectValueKeptAsUnknown<GameserverMessageCreatureType>(std::string("\x10\x05", 2),
                                                            [](const auto& m) { return m.has_type(); });
    expectValueKeptAsUnknown<GameserverMessageDead>(std::string("\x08\x03", 2),
                                                    [](const auto& m) { return m.has_death_kind(); });
    expectValueKeptAsUnknown<GameserverMessageSetTactics>(std::string("\x08\x00", 2),
                                                          [](const auto& m) { return m.has_combat_mode(); });
    expectValueKeptAsUnknown<GameserverMessageSwitchPreset>(std::string("\x08\x05", 2),
                                                            [](const auto& m) { return m.has_profession(); });
    expectValueKeptAsUnknown<GameserverMessageTalk>(std::string("\x20\x2C", 2),
                                                    [](const auto& m) { return m.has_mode(); });
    expectValueKeptAsUnknown<GameserverMessageShowMessageDialog>(std::string("\x08\x04", 2), [](const auto& m)
                                                                 { return m.has_dialog_type(); });
    expectValueKeptAsUnknown<GameserverMessagePreyData>(std::string("\x10\xFF\x01", 3),
                                                        [](const auto& m) { return m.has_state(); });
    expectValueKeptAsUnknown<GameserverMessageResourceBalance>(std::string("\x08\x02", 2), [](const auto& m)
                                                               { return m.has_resource_type(); });
    expectValueKeptAsUnknown<GameserverMessageBlessings>(std::string("\x08\x03", 2), [](const auto& m)
                                                         { return m.blessings_size() > 0; });
}

TEST(ServerMessageEnumerationTest, RepeatedValuesAreReadPackedAndWrittenUnpacked)
{
    // Packed states 0, 7 and the unknown 16.
    GameserverMessagePlayerState parsed;
    ASSERT_TRUE(parsed.ParseFromString(std::string("\x0A\x03\x00\x07\x10", 5)));
    ASSERT_EQ(parsed.statuses_size(), 2);
    EXPECT_EQ(parsed.statuses(0), PLAYER_STATUS_POISONED);
    EXPECT_EQ(parsed.statuses(1), PLAYER_STATUS_FIGHTING);
    EXPECT_EQ(parsed.SerializeAsString(), std::string("\x08\x00\x08\x07\x08\x10", 6));
}

TEST(ServerMessageEnumerationTest, AbsentValuesReadAsTheFirstListedValue)
{
    EXPECT_EQ(GameserverMessageSetTactics().combat_mode(), COMBAT_MODE_OFFENSIVE);
    EXPECT_EQ(GameserverMessageSetTactics().pvp_mode(), PVP_MODE_DOVE);
    EXPECT_EQ(GameserverMessageDead().death_kind(), DEATH_KIND_REGULAR);
    EXPECT_EQ(GameserverMessageInspectionList().inspection_type(), INSPECTION_TYPE_OBJECT);
    EXPECT_EQ(GameserverMessageShowMessageDialog().dialog_type(), MESSAGE_DIALOG_TYPE_IMBUING_0);
}

TEST(ServerMessageOneofTest, DeleteOnMapHoldsOneTargetAtATime)
{
    GameserverMessageDeleteOnMap message;
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::TARGET_NOT_SET);
    fillSubMessage(*message.mutable_worldmap_position());
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::kWorldmapPosition);

    message.set_creature_id(0x10000001u);
    EXPECT_EQ(message.target_case(), GameserverMessageDeleteOnMap::kCreatureId);
    EXPECT_FALSE(message.has_worldmap_position());

    GameserverMessageDeleteOnMap parsed;
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    EXPECT_EQ(wireFieldsOf(message.SerializeAsString()), "2v");
    EXPECT_EQ(parsed.target_case(), GameserverMessageDeleteOnMap::kCreatureId);
    EXPECT_EQ(parsed.creature_id(), 0x10000001u);
}

} // namespace
} // namespace quelm::protobuf::protocol
