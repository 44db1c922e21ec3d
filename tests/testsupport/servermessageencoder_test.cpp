/*
 * Checks the server message encoder byte for byte against one fixture per message family. Each
 * fixture fills an envelope through a lambda and gives the expected bytes as spaced hex. A
 * parameterised test encodes each one with an encoder built from fixtureKinds and compares.
 * Further tests cover refusal: every bad envelope must throw std::invalid_argument and leave both
 * the caller's output buffer and the encoder position untouched. Object kinds that mark one id as
 * both cumulative and liquid are refused when the encoder is built. encodeAll must join messages
 * in the order given.
 */
#include "support/servermessageencoder.h"
#include "support/testhelpers.h"

#include "protocol/servermessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quelm::test
{
namespace
{

namespace pp = quelm::protobuf::protocol;

// Setting the type and the extension together keeps them in agreement, which the encoder requires.
template <typename TMessage> TMessage* typed(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

void setCoordinate(pp::Coordinate* pCoordinate, std::uint32_t X, std::uint32_t Y, std::uint32_t Z)
{
    pCoordinate->set_x(X);
    pCoordinate->set_y(Y);
    pCoordinate->set_z(Z);
}

QString encodedHexOf(const QByteArray& Bytes)
{
    return QString::fromLatin1(Bytes.toHex(' '));
}

// name becomes the gtest test name through the instantiation's name generator, so it may hold only
// letters, digits and underscores.
struct TFixture
{
    const char* name;
    std::function<void(pp::GameserverMessage&)> fill;
    const char* expectedHex;
};

// Fixture object kinds: 300 is cumulative and animated, 400 is liquid and 500 is animated. The
// encoder uses these sets to decide which bytes follow an object id, as the container fixtures
// show.
TWireObjectKinds fixtureKinds()
{
    TWireObjectKinds kinds;
    kinds.cumulative = {300};
    kinds.liquid = {400};
    kinds.animated = {300, 500};
    return kinds;
}

// One hand-written byte sequence per message family, from the field tables of the protocol.
const TFixture fixtures[] = {
    {"PingHasOnlyItsOpcode",
     [](pp::GameserverMessage& E) { typed<pp::GameserverMessagePing>(E, pp::GAMESERVER_MESSAGE_TYPE_PING); },
     "1d"},
    {"TypeAloneEncodesEmptyMessage",
     [](pp::GameserverMessage& E) { E.set_type(pp::GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED); }, "0f"},
    {"UnknownWritesOnlyTheRawByte",
     [](pp::GameserverMessage& E)
     {
         E.set_type(pp::GAMESERVER_MESSAGE_TYPE_UNKNOWN);
         // With the unknown type, the raw message_type, here 4, is written alone as the opcode.
         E.MutableExtension(pp::GameserverMessageUnknown::extension)->set_message_type(4);
     },
     "04"},
    {"LoginSuccessWithDoubles",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageLoginSuccess>(E, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_SUCCESS);
         m->set_player_creature_id(0x10000001);
         m->set_beat_duration(50);
         // The three speeds exercise the double encoding explained below, including a negative
         // value.
         m->set_speed_a(857.36);
         m->set_speed_b(261.29);
         m->set_speed_c(-4795.01);
         m->set_can_report_bugs(true);
         m->set_can_change_pvp_frame_setting(false);
         m->set_expert_mode_button_enabled(true);
         m->set_base_url_for_shop_images("x");
         m->set_trade_packet_size(0x1234);
     },
     // 857.36 = (2147483647 + 85736) / 10^2; the negative one stays above the bias.
     "17 01000010 3200 02 e74e0180 02 10660080 02 f2aef87f 01 00 01 0100 78 3412"},
    {"LoginWaitCutsSecondsToOneByte",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageLoginWait>(E, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_WAIT);
         m->set_wait_message("\xc3\xa4"); // a-umlaut, one Latin-1 byte
         // 0x105 does not fit the one-byte field, and only its low byte 05 is written.
         m->set_wait_seconds_until_next_try(0x105);
     },
     "16 0100 e4 05"},
    {"DeadRegularCarriesFairFightFactor",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageDead>(E, pp::GAMESERVER_MESSAGE_TYPE_DEAD);
         m->set_death_kind(pp::DEATH_KIND_REGULAR);
         // The fair fight factor follows only for the regular death kind. The next fixture, with
         // another kind, has no second byte.
         m->set_fair_fight_factor(2);
     },
     "28 00 02"},
    {"DeadOtherKindHasOneByte",
     [](pp::GameserverMessage& E)
     {
         typed<pp::GameserverMessageDead>(E, pp::GAMESERVER_MESSAGE_TYPE_DEAD)
             ->set_death_kind(pp::DEATH_KIND_ADVENTURERS_BLESSING);
     },
     "28 01"},
    {"BlessingsBecomeAMask",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageBlessings>(E, pp::GAMESERVER_MESSAGE_TYPE_BLESSINGS);
         // Blessings are given as a list of enum values and written as one mask. A value that is
         // not a single bit is refused, as the refusal cases show.
         m->add_blessings(pp::BLESSING_ADVENTURER);
         m->add_blessings(pp::BLESSING_4);
     },
     "9c 0500"},
    {"PlayerStateBecomesBitNumbers",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessagePlayerState>(E, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_STATE);
         m->add_statuses(pp::PLAYER_STATUS_POISONED);
         m->add_statuses(pp::PLAYER_STATUS_BLEEDING);
     },
     "a2 0180"},
    {"PlayerDataCurrentIs52Bytes",
     [](pp::GameserverMessage& E)
     {
         // Only some fields are set, and the rest of the fixed layout comes out as zero bytes. The
         // 64-bit experience is written little-endian.
         auto* m = typed<pp::GameserverMessagePlayerDataCurrent>(
             E, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_CURRENT);
         m->set_hit_points(1);
         m->set_experience(0x0102030405060708ULL);
         m->set_level_percent(9);
         m->set_hunting_experience_factor(10);
         m->set_soul_points(11);
         m->set_experience_boost_seconds(12);
         m->set_experience_boost_available(true);
     },
     "a0 0100 0000 00000000 00000000 0807060504030201 0000 09 0000 0000 0000 0000 0a00 0000 0000 00 00 00 0b"
     " 0000 0000 0000 0000 0c00 01"},
    {"CreatureSpeedPutsBaseSpeedFirst",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageCreatureSpeed>(E, pp::GAMESERVER_MESSAGE_TYPE_CREATURE_SPEED);
         m->mutable_creature()->set_known_id(7);
         m->mutable_creature()->set_id(7);
         m->mutable_creature()->set_speed(400);
         // The expected bytes put the base speed before the creature's speed.
         m->set_base_speed(220);
     },
     "8f 07000000 dc00 9001"},
    {"CreatureOutfitWithObjectInsteadOfLookType",
     [](pp::GameserverMessage& E)
     {
         auto* c = typed<pp::GameserverMessageCreatureOutfit>(E, pp::GAMESERVER_MESSAGE_TYPE_CREATURE_OUTFIT)
                       ->mutable_creature();
         c->set_id(9);
         // The outfit holds an object id instead of a look type, which is written in the object
         // id's slot.
         c->mutable_outfit()->set_object_id(0x1234);
         c->set_mount_outfit_id(0);
     },
     "8e 09000000 0000 3412 0000"},
    {"CreatureDataMessageIsForm97WithoutId",
     [](pp::GameserverMessage& E)
     {
         auto* c = typed<pp::GameserverMessageCreatureData>(E, pp::GAMESERVER_MESSAGE_TYPE_CREATURE_DATA)
                       ->mutable_creature();
         // Sets nearly every creature field, so the fixture pins their order in the creature form.
         c->set_known_id(5);
         c->set_id(0x40000001);
         c->set_type(pp::CREATURE_TYPE_MONSTER);
         c->set_name("Rat");
         c->set_health_percent(100);
         c->set_direction(pp::DIRECTION_SOUTH);
         auto* outfit = c->mutable_outfit();
         outfit->set_outfit_id(128);
         outfit->set_head(10);
         outfit->set_legs(12);
         outfit->set_addons(1);
         c->set_mount_outfit_id(0);
         c->set_light_intensity(3);
         c->set_light_color(215);
         c->set_speed(220);
         c->set_guild_flag(pp::GUILD_FLAG_2);
         c->set_npc_speech_category(pp::NPC_SPEECH_CATEGORY_1);
         c->set_mark_color(4);
         c->set_inspection_state(6);
         c->set_pvp_helpers(0x0102);
         c->set_unpassable(true);
     },
     "03 05000000 01000040 01 0300 526174 64 02 8000 0a 00 0c 00 01 0000 03 d7 dc00 00 00 02 01 01 04 06 "
     "0201 01"},
    {"CreateInContainerWithoutObjectEndsWithZeroId",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageCreateInContainer>(
             E, pp::GAMESERVER_MESSAGE_TYPE_CREATE_IN_CONTAINER);
         m->set_container_id(2);
         // No object is set, so the message ends with a zero id.
         m->set_slot(0);
     },
     "70 02 0000 0000"},
    {"ChangeInContainerObjectWithCountAndPhase",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageChangeInContainer>(
             E, pp::GAMESERVER_MESSAGE_TYPE_CHANGE_IN_CONTAINER);
         m->set_container_id(1);
         m->set_slot(3);
         auto* object = m->mutable_appearance_instance();
         // 300 is cumulative and animated in fixtureKinds, so both the count and the phase follow
         // the object.
         object->set_id(300);
         object->MutableExtension(pp::CumulativeObject::extension)->set_count(25);
         object->MutableExtension(pp::AnimatedObject::extension)->set_animation_phase(2);
     },
     // No extra byte: 255; cumulative count; animation phase.
     "71 01 0300 2c01 ff 19 02"},
    {"ContainerWithLiquidAndPlainObjects",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageContainer>(E, pp::GAMESERVER_MESSAGE_TYPE_CONTAINER);
         m->set_container_id(0);
         m->mutable_appearance_instance()->set_id(100);
         m->set_name("Bag");
         m->set_capacity(8);
         m->set_has_parent(true);
         m->set_total_objects(2);
         auto* liquid = m->add_objects();
         // 400 is liquid, so its liquid type follows the extra byte. 500 is only animated and gets
         // the no-extra-byte marker and a phase.
         liquid->set_id(400);
         liquid->set_extra_byte(7);
         liquid->MutableExtension(pp::LiquidObject::extension)->set_liquid_type(5);
         m->add_objects()->set_id(500);
     },
     "6e 00 6400 ff 0300 426167 08 01 00 00 0200 0000 02 9001 07 05 f401 ff 00"},
    {"InspectionOfPlayerEndsWithThePlayer",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageInspectionList>(E, pp::GAMESERVER_MESSAGE_TYPE_INSPECTION_LIST);
         // For a player inspection the player's own entry, with its outfit and details, comes
         // last.
         m->set_inspection_type(pp::INSPECTION_TYPE_PLAYER);
         auto* item = m->add_entries();
         item->set_name("A");
         item->set_slot(pp::INVENTORY_SLOT_1);
         item->mutable_object()->set_id(100);
         item->add_imbuement_icon_ids(0x0203);
         auto* player = m->add_entries();
         player->set_name("P");
         player->mutable_outfit()->set_outfit_id(0);
         auto* pair = player->add_details();
         pair->set_key("k");
         pair->set_value("v");
     },
     "76 01 01 0100 41 01 6400 ff 01 0302 00 0100 50 0000 0000 01 0100 6b 0100 76"},
    {"NpcOfferDropsByteOfPlainTypeAndOrdersPrices",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageNPCOffer>(E, pp::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
         m->set_npc_name("N");
         auto* offer = m->add_offers();
         // The expected bytes drop the extra byte of a plain object type and write the buy price
         // before the sell price.
         offer->mutable_object()->set_id(100);
         offer->set_name("o");
         offer->set_weight(1);
         offer->set_sell_price(4);
         offer->set_buy_price(5);
     },
     "7a 0100 4e 0100 6400 00 0100 6f 01000000 05000000 04000000"},
    {"TalkSayCarriesPosition",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageTalk>(E, pp::GAMESERVER_MESSAGE_TYPE_TALK);
         m->set_statement_id(1);
         m->set_speaker_name("A");
         m->set_speaker_level(2);
         // Say mode carries the speaker's position.
         m->set_mode(pp::MESSAGE_MODE_SAY);
         setCoordinate(m->mutable_position(), 100, 200, 7);
         m->set_text("hi");
     },
     "aa 01000000 0100 41 0200 01 6400 c800 07 0200 6869"},
    {"TalkPrivateHasNeitherPositionNorChannel",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageTalk>(E, pp::GAMESERVER_MESSAGE_TYPE_TALK);
         // A private mode writes neither a position nor a channel.
         m->set_mode(pp::MESSAGE_MODE_PRIVATE_FROM);
         m->set_text("x");
     },
     "aa 00000000 0000 0000 04 0100 78"},
    {"TalkGamemasterChannelCarriesChannel",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageTalk>(E, pp::GAMESERVER_MESSAGE_TYPE_TALK);
         // A channel mode writes the channel id instead of a position.
         m->set_mode(pp::MESSAGE_MODE_GAMEMASTER_CHANNEL);
         m->set_channel_id(9);
     },
     "aa 00000000 0000 0000 0e 0900 0000"},
    {"MessageWithTwoValues",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMessage>(E, pp::GAMESERVER_MESSAGE_TYPE_MESSAGE);
         // This mode carries a second value and colour. The next fixture's mode carries only one.
         m->set_mode(pp::MESSAGE_MODE_TWO_VALUES_OTHERS);
         setCoordinate(m->mutable_position(), 1, 2, 3);
         m->set_value(10);
         m->set_value_color(11);
         m->set_secondary_value(12);
         m->set_secondary_value_color(13);
     },
     "b4 1b 0100 0200 03 0a000000 0b 0c000000 0d 0000"},
    {"MessageWithOneValue",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMessage>(E, pp::GAMESERVER_MESSAGE_TYPE_MESSAGE);
         m->set_mode(pp::MESSAGE_MODE_VALUE_43);
         setCoordinate(m->mutable_position(), 1, 2, 3);
         m->set_value(10);
         m->set_value_color(11);
     },
     "b4 2b 0100 0200 03 0a000000 0b 0000"},
    {"BuddyGroupDataUsesOpcode212",
     [](pp::GameserverMessage& E)
     {
         auto* m =
             typed<pp::GameserverMessageBuddyGroupData>(E, pp::GAMESERVER_MESSAGE_TYPE_BUDDY_GROUP_DATA);
         auto* group = m->add_groups();
         group->set_id(3);
         group->set_name("G");
         group->set_editable(true);
         m->set_remaining_user_groups(4);
     },
     "d4 01 03 0100 47 01 04"},
    {"OpenChannelWithParticipants",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageOpenChannel>(E, pp::GAMESERVER_MESSAGE_TYPE_OPEN_CHANNEL);
         m->set_channel_id(0x10);
         m->set_name("C");
         m->mutable_participants()->add_participants("a");
     },
     "ac 1000 0100 43 0100 0100 61 0000"},
    {"UpdatingShopBalanceInvertsTheFlag",
     [](pp::GameserverMessage& E)
     {
         // The flag is inverted on the wire, so updating true is written as 00.
         typed<pp::GameserverMessageUpdatingShopBalance>(E, pp::GAMESERVER_MESSAGE_TYPE_UPDATING_SHOP_BALANCE)
             ->set_updating(true);
     },
     "f2 00"},
    {"CreditBalanceWithoutValidBalanceIsOneByte",
     [](pp::GameserverMessage& E)
     {
         typed<pp::GameserverMessageCreditBalance>(E, pp::GAMESERVER_MESSAGE_TYPE_CREDIT_BALANCE)
             ->set_balance_valid(false);
     },
     "df 00"},
    {"MarketBrowseOfHistoryHasNoTrailingField",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMarketBrowse>(E, pp::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
         // This browse target is written without the trailing field that a type browse carries.
         m->set_browse_target(0xFFFE);
         auto* offer = m->add_sell_offers();
         offer->mutable_offer_id()->set_timestamp(1);
         offer->mutable_offer_id()->set_counter(2);
         offer->set_type_id(3);
         offer->set_amount(4);
         offer->set_piece_price(5);
     },
     "f9 feff 00000000 01000000 01000000 0200 0300 0400 05000000"},
    {"MarketBrowseOfTypeLeavesTypeOutAndEndsWithName",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMarketBrowse>(E, pp::GAMESERVER_MESSAGE_TYPE_MARKET_BROWSE);
         // For a type browse the offers leave the type id out and end with the character name.
         m->set_browse_target(0x1234);
         auto* offer = m->add_buy_offers();
         offer->set_amount(1);
         offer->set_character_name("B");
     },
     "f9 3412 01000000 00000000 0000 0100 00000000 0100 42 00000000"},
    {"PreyDataInactiveSlot",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessagePreyData>(E, pp::GAMESERVER_MESSAGE_TYPE_PREY_DATA);
         m->set_prey_slot(1);
         // An inactive slot writes only the slot, the state and the reroll minutes.
         m->set_state(pp::PREY_STATE_INACTIVE);
         m->set_minutes_until_free_reroll(0x0102);
     },
     "e8 01 01 0201"},
    {"StoreOfferOnSaleWritesSaleEndFirst",
     [](pp::GameserverMessage& E)
     {
         auto* m =
             typed<pp::GameserverMessageIngameShopOffers>(E, pp::GAMESERVER_MESSAGE_TYPE_INGAME_SHOP_OFFERS);
         auto* offer = m->add_offers();
         offer->set_offer_id(1);
         offer->set_price(2);
         // With the sale highlight, the sale end is written before the price before sale.
         offer->set_highlight_state(pp::STORE_HIGHLIGHT_STATE_SALE);
         offer->set_sale_end(3);
         offer->set_price_before_sale(4);
     },
     "fc 0000 0100 01000000 0000 0000 02000000 02 03000000 04000000 00 00 0000"},
    {"DeleteOnMapByCreatureId",
     [](pp::GameserverMessage& E)
     {
         typed<pp::GameserverMessageDeleteOnMap>(E, pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP)
             ->set_creature_id(0x11223344);
     },
     "6c ffff 44332211"},
    {"MoveCreatureByIdThenDestination",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMoveCreature>(E, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE);
         // Without a position the move names the creature by id. The next fixture names it by
         // position and stack position instead.
         m->set_creature_id(5);
         setCoordinate(m->mutable_destination(), 101, 100, 7);
     },
     "6d ffff 05000000 6500 6400 07"},
    {"MoveCreatureFromStackPosition",
     [](pp::GameserverMessage& E)
     {
         auto* m = typed<pp::GameserverMessageMoveCreature>(E, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE);
         setCoordinate(m->mutable_position(), 100, 100, 7);
         m->set_stack_position(1);
         setCoordinate(m->mutable_destination(), 101, 100, 7);
     },
     "6d 6400 6400 07 01 6500 6400 07"},
    {"ChangeOnMapOfCreatureByIdTurningCreature",
     [](pp::GameserverMessage& E)
     {
         auto* instance =
             typed<pp::GameserverMessageChangeOnMap>(E, pp::GAMESERVER_MESSAGE_TYPE_CHANGE_ON_MAP)
                 ->mutable_appearance_instance();
         instance->set_id(99);
         // The CreatureData extension makes object 99 a creature, written with its id and
         // direction.
         auto* creature = instance->MutableExtension(pp::CreatureData::extension);
         creature->set_id(8);
         creature->set_direction(pp::DIRECTION_WEST);
     },
     "6b ffff 08000000 6300 08000000 03 00"},
    {"MissileEffectWritesBothCoordinatesThenId",
     [](pp::GameserverMessage& E)
     {
         auto* instance =
             typed<pp::GameserverMessageMissileEffect>(E, pp::GAMESERVER_MESSAGE_TYPE_MISSILE_EFFECT)
                 ->mutable_appearance_instance();
         instance->set_id(4);
         auto* missile = instance->MutableExtension(pp::MissileEffectAppearanceInstance::extension);
         // Both coordinates are written before the missile id.
         setCoordinate(missile->mutable_position(), 1, 2, 3);
         setCoordinate(missile->mutable_destination(), 4, 5, 6);
     },
     "85 0100 0200 03 0400 0500 06 04"},
};

class ServerMessageFixtureTest : public testing::TestWithParam<TFixture>
{
};

TEST_P(ServerMessageFixtureTest, EncodesTheFieldTableLayout)
{
    pp::GameserverMessage envelope;
    // The lambda writes straight into the envelope.
    GetParam().fill(envelope);
    TServerMessageEncoder encoder(fixtureKinds());
    EXPECT_EQ(encodedHexOf(encoder.encode(envelope)), encodedHexOf(fromHex(GetParam().expectedHex)));
}

INSTANTIATE_TEST_SUITE_P(Families, ServerMessageFixtureTest, testing::ValuesIn(fixtures),
                         [](const testing::TestParamInfo<TFixture>& info)
                         { return std::string(info.param.name); });

TEST(ServerMessageEncoderTest, RefusesWhatTheWireCannotCarryAndLeavesOutputAlone)
{
    struct TCase
    {
        const char* what;
        std::function<void(pp::GameserverMessage&)> fill;
    };
    const TCase cases[] = {
        {"two typed messages",
         [](pp::GameserverMessage& E)
         {
             // Two typed sub-messages in one envelope are refused.
             E.MutableExtension(pp::GameserverMessagePing::extension);
             E.MutableExtension(pp::GameserverMessagePingBack::extension);
         }},
        {"type disagrees", [](pp::GameserverMessage& E)
         { typed<pp::GameserverMessagePing>(E, pp::GAMESERVER_MESSAGE_TYPE_PING_BACK); }},
        {"nothing to encode",
         [](pp::GameserverMessage& E) { E.set_type(pp::GAMESERVER_MESSAGE_TYPE_RESERVED_135); }},
        {"extra byte 255",
         [](pp::GameserverMessage& E)
         {
             auto* m = typed<pp::GameserverMessageSetInventory>(E, pp::GAMESERVER_MESSAGE_TYPE_SET_INVENTORY);
             m->mutable_appearance_instance()->set_id(100);
             // 255 is the byte the encoder writes for "no extra byte", so it cannot be given as a
             // real extra byte.
             m->mutable_appearance_instance()->set_extra_byte(255);
         }},
        {"too many channels for a u8 count",
         [](pp::GameserverMessage& E)
         {
             auto* m = typed<pp::GameserverMessageChannels>(E, pp::GAMESERVER_MESSAGE_TYPE_CHANNELS);
             // 256 channels overflow a one-byte count.
             for (int i = 0; i < 256; ++i)
             {
                 m->add_channels();
             }
         }},
        {"position in a private talk",
         [](pp::GameserverMessage& E)
         {
             auto* m = typed<pp::GameserverMessageTalk>(E, pp::GAMESERVER_MESSAGE_TYPE_TALK);
             m->set_mode(pp::MESSAGE_MODE_PRIVATE_FROM);
             // A private talk carries no position, so one that is given is refused.
             setCoordinate(m->mutable_position(), 1, 1, 1);
         }},
        {"delete-on-map without target", [](pp::GameserverMessage& E)
         { typed<pp::GameserverMessageDeleteOnMap>(E, pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP); }},
        {"blessing that is no single bit",
         [](pp::GameserverMessage& E)
         {
             typed<pp::GameserverMessageBlessings>(E, pp::GAMESERVER_MESSAGE_TYPE_BLESSINGS)
                 ->add_blessings(pp::BLESSING_NONE);
         }},
        {"full map field outside the visible area",
         [](pp::GameserverMessage& E)
         {
             auto* m = typed<pp::GameserverMessageFullMap>(E, pp::GAMESERVER_MESSAGE_TYPE_FULL_MAP);
             // (200,200) lies far outside the visible walk around (50,50).
             setCoordinate(m->mutable_position(), 50, 50, 7);
             auto* field = m->mutable_area()->add_fields();
             setCoordinate(field->MutableExtension(pp::MapFieldExtraData::extension)->mutable_position(), 200,
                           200, 7);
         }},
    };
    for (const TCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.what);
        pp::GameserverMessage envelope;
        testCase.fill(envelope);
        TServerMessageEncoder encoder;
        // The buffer is pre-filled so the test can check that a refused encode writes nothing into
        // it.
        QByteArray output("x");
        EXPECT_THROW(encoder.encode(envelope, output), std::invalid_argument);
        EXPECT_EQ(output, QByteArray("x"));
        EXPECT_EQ(encoder.currentPosition(), TServerMessageEncoder::initialPosition);
    }
}

TEST(ServerMessageEncoderTest, RefusesObjectKindsThatAreCumulativeAndLiquid)
{
    TWireObjectKinds kinds;
    kinds.cumulative = {5};
    kinds.liquid = {5};
    // One id cannot be both cumulative and liquid, so the constructor throws.
    EXPECT_THROW(TServerMessageEncoder{kinds}, std::invalid_argument);
}

TEST(ServerMessageEncoderTest, EncodeAllConcatenatesInOrder)
{
    std::vector<pp::GameserverMessage> envelopes(2);
    typed<pp::GameserverMessagePing>(envelopes[0], pp::GAMESERVER_MESSAGE_TYPE_PING);
    typed<pp::GameserverMessageCloseContainer>(envelopes[1], pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER)
        ->set_container_id(3);
    TServerMessageEncoder encoder;
    // The ping and close-container bytes come out back to back, in the order given.
    EXPECT_EQ(encoder.encodeAll(envelopes), fromHex("1d 6f 03"));
}

} // namespace
} // namespace quelm::test
