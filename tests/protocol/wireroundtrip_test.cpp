/*
 * Checks that a test server message encoder and the client's protobuf server message translator
 * agree on the game server wire format. Each round-trip case fills a protobuf envelope, the
 * encoder turns it into bytes, the translator harness reads those bytes back, and both the decoded
 * message and its re-encoded bytes are compared with the originals. A coverage test checks that
 * every opcode the translator has a message class for is built by some case or by the map
 * scenario. The map scenario encodes a whole game session into one stream and checks after each
 * message that translator and encoder stand on the same position. The string tests overwrite every
 * string field with one hostile string and check what the translator keeps for each string kind,
 * and table tests call keepServerString directly for single strings.
 */
#include "translatorharness.h"

#include "support/hidingcharacters.h"
#include "support/servermessageencoder.h"
#include "support/servermessagescenarios.h"

#include "protocol/serverstring.h"
#include "shared/keptname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The test server's encoder and the client's translator are written apart from each other; here
// each checks the other: what one writes the other must read back unchanged, byte for byte and
// field for field, with both agreeing on the player's map position after every message.
namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// Renders bytes as space-separated hex so that a failed EXPECT_EQ prints a readable diff of where
// two serialisations part; for example the bytes of "ab" become "61 62". Every byte comparison in
// this file goes through this function or through toHex(' ') directly.
std::string hexOf(const std::string& Bytes)
{
    return QByteArray::fromStdString(Bytes).toHex(' ').toStdString();
}

// Sets the envelope's type to Type and returns the message extension of class TMessage. Nothing
// here checks that Type and TMessage belong together; each round-trip case supplies the pair
// itself.
template <typename TMessage> TMessage* typed(pb::GameserverMessage& Envelope, int Type)
{
    Envelope.set_type(static_cast<pb::EGameserverMessageType>(Type));
    // MutableExtension creates the extension when it is absent, so the returned pointer is owned
    // by Envelope and stays valid only while Envelope lives.
    return Envelope.MutableExtension(TMessage::extension);
}

void setCoordinate(pb::Coordinate* pCoordinate, std::uint32_t X, std::uint32_t Y, std::uint32_t Z)
{
    // Writes all three axes, even when a case reuses the same values, so that every coordinate
    // these tests build has x, y and z present.
    pCoordinate->set_x(X);
    pCoordinate->set_y(Y);
    pCoordinate->set_z(Z);
}

void fillOutfit(pb::Outfit* pOutfit, std::uint32_t LookType)
{
    // Only the look type varies between callers; the colours 1 to 4 and addons 3 are fixed, so any
    // two outfits built here differ in outfit_id alone.
    pOutfit->set_outfit_id(LookType);
    pOutfit->set_head(1);
    pOutfit->set_torso(2);
    pOutfit->set_legs(3);
    pOutfit->set_detail(4);
    pOutfit->set_addons(3);
}

// A creature record as form 98 or 97 carries it (97 adds the name, guild and an id to forget).
void fillKnownCreature(pb::CreatureData* pCreature, std::uint32_t Id)
{
    // known_id is set to the same value as id; fillNewCreature builds on this record and clears
    // known_id again, so the two forms share every other field.
    pCreature->set_known_id(Id);
    pCreature->set_id(Id);
    pCreature->set_health_percent(80);
    pCreature->set_direction(pb::DIRECTION_WEST);
    // Look type 130 with the fixed colours and addons from fillOutfit.
    fillOutfit(pCreature->mutable_outfit(), 130);
    pCreature->set_mount_outfit_id(0x0203);
    pCreature->set_light_intensity(4);
    pCreature->set_light_color(215);
    pCreature->set_speed(300);
    pCreature->set_player_killer_mark(pb::PLAYER_KILLER_MARK_3);
    pCreature->set_party_flag(pb::PARTY_FLAG_11);
    pCreature->set_type(pb::CREATURE_TYPE_NPC);
    pCreature->set_npc_speech_category(pb::NPC_SPEECH_CATEGORY_5);
    pCreature->set_mark_color(100);
    pCreature->set_inspection_state(2);
    pCreature->set_pvp_helpers(0x0405);
    pCreature->set_unpassable(true);
}

// Builds the longer creature record: every field of the known record, plus a name and a guild
// flag, with known_id standing for the id to forget. A ForgetId of 0 leaves known_id unset rather
// than set to 0, which is what the CreatureDataNothingToForget case relies on.
void fillNewCreature(pb::CreatureData* pCreature, std::uint32_t ForgetId, std::uint32_t Id)
{
    fillKnownCreature(pCreature, Id);
    // Needed because fillKnownCreature set known_id to Id; without the clear, a ForgetId of 0
    // would leave Id in known_id and the record would claim to forget itself.
    pCreature->clear_known_id();
    if (ForgetId != 0)
    {
        pCreature->set_known_id(ForgetId);
    }
    // A name with bytes above ASCII, so the round trip carries more than seven-bit text through
    // the encoder and the translator.
    pCreature->set_name("Gr\xc3\xbcn Rat");
    pCreature->set_guild_flag(pb::GUILD_FLAG_5);
}

// Builds an object whose extensions depend on Id: 200 and 201 get a cumulative count, 300 a liquid
// type, 201 and 400 an animation phase, and any other id carries only id and the optional extra
// byte. The default ExtraByte of -1 leaves extra_byte unset, while 0 sets it to zero, so callers
// can tell the two cases apart.
void fillObject(pb::AppearanceInstance* pInstance, std::uint32_t Id, int ExtraByte = -1)
{
    pInstance->set_id(Id);
    if (ExtraByte >= 0)
    {
        pInstance->set_extra_byte(static_cast<std::uint32_t>(ExtraByte));
    }
    if (Id == 200 || Id == 201)
    {
        // The count is derived from the id: 200 gives 50 and 201 gives 51.
        pInstance->MutableExtension(pb::CumulativeObject::extension)->set_count(Id - 150);
    }
    if (Id == 300)
    {
        pInstance->MutableExtension(pb::LiquidObject::extension)->set_liquid_type(7);
    }
    // Object 201 gets both a count and an animation phase, so one case can check two extensions on
    // the same object.
    if (Id == 201 || Id == 400)
    {
        pInstance->MutableExtension(pb::AnimatedObject::extension)->set_animation_phase(3);
    }
}

// Four distinct values, Base to Base + 3; with Base 10 the day reads 10, 11, 12 and 13, so if one
// side reads the four fields in a different order than the other writes them, the decoded message
// no longer matches.
void fillStatistics(pb::MarketTransactionStatisticsForOneDay* pDay, std::uint32_t Base)
{
    pDay->set_transactions(Base);
    pDay->set_total_price(Base + 1);
    pDay->set_highest_price(Base + 2);
    pDay->set_lowest_price(Base + 3);
}

// Fills every imbuement field with one astral source; only Id varies, which lets the dialog case
// below carry two imbuements that differ by id alone.
void fillImbuement(pb::ImbuementData* pImbuement, std::uint32_t Id)
{
    pImbuement->set_id(Id);
    pImbuement->set_name("Vampirism");
    pImbuement->set_description("leech");
    pImbuement->set_group("Life");
    pImbuement->set_icon_id(9);
    pImbuement->set_duration(72000);
    pImbuement->set_premium_only(true);
    auto* source = pImbuement->add_astral_sources();
    source->mutable_object()->set_type_id(0x1234);
    source->mutable_object()->set_amount(25);
    source->set_name("Fang");
    pImbuement->set_gold_cost(5000);
    pImbuement->set_success_rate(90);
    pImbuement->set_protection_gold_cost(10000);
}

// WithState and WithName switch the two optional offer fields on or off; the three browse cases
// below use three of the four combinations.
void fillMarketOffer(pb::MarketOffer* pOffer, std::uint32_t TypeId, bool WithState, bool WithName)
{
    pOffer->mutable_offer_id()->set_timestamp(1700000000);
    pOffer->mutable_offer_id()->set_counter(3);
    pOffer->set_type_id(TypeId);
    pOffer->set_amount(10);
    pOffer->set_piece_price(250);
    if (WithState)
    {
        pOffer->set_state(pb::MARKET_OFFER_STATE_EXPIRED);
    }
    if (WithName)
    {
        pOffer->set_character_name("Seller");
    }
}

// One round-trip case: a name that gtest uses as the parameter name and that the string cases look
// up, and a function that fills an empty envelope.
struct TRoundTripCase
{
    // Must be unique and made only of letters, digits and underscores, because gtest rejects other
    // parameter names.
    const char* name;
    // Receives a default-constructed envelope; cases either set it through typed or assign a whole
    // message from a scenario builder.
    std::function<void(pb::GameserverMessage&)> fill;
};

// Every message class, in the form the translator produces: every field the wire carries is set.
const TRoundTripCase roundTripCases[] = {
    {"CreatureData", [](pb::GameserverMessage& E) {
         // Forgets creature 5 while bringing in creature 0x40000001, so known_id and id differ.
         fillNewCreature(typed<pb::GameserverMessageCreatureData>(E, 3)->mutable_creature(), 5, 0x40000001);
     }},
    {"CreatureDataNothingToForget", [](pb::GameserverMessage& E) {
         // ForgetId 0 leaves known_id unset: the same record without an id to forget.
         fillNewCreature(typed<pb::GameserverMessageCreatureData>(E, 3)->mutable_creature(), 0, 0x40000002);
     }},
    {"PendingStateEntered", [](pb::GameserverMessage& E) { E = makePendingStateEntered(); }},
    {"WorldEntered", [](pb::GameserverMessage& E) { E = makeWorldEntered(); }},
    {"LoginError", [](pb::GameserverMessage& E) { E = makeLoginError("Sorry, \xc3\xa9t\xc3\xa9."); }},
    {"LoginAdvice", [](pb::GameserverMessage& E) {
         // Only the advice text; the stringCases row of the same name reads it back as a Text
         // kind.
         typed<pb::GameserverMessageLoginAdvice>(E, 21)->set_advice_message("advice");
     }},
    {"LoginWait", [](pb::GameserverMessage& E) { E = makeLoginWait("queue", 30); }},
    {"LoginSuccess", [](pb::GameserverMessage& E) { E = makeLoginSuccess(0x10000001, 50); }},
    {"StoreButtonIndicators", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageStoreButtonIndicators>(E, 25);
         // The two flags differ, so the pair cannot pass if one side swaps them.
         m->set_sale_flag(true);
         m->set_new_flag(false);
     }},
    {"Ping", [](pb::GameserverMessage& E) { E = makePing(); }},
    {"PingBack", [](pb::GameserverMessage& E) { E = makePingBack(); }},
    {"LoginChallenge", [](pb::GameserverMessage& E) { E = makeLoginChallenge(0xDEADBEEF, 0x42); }},
    {"DeadRegular", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageDead>(E, 40);
         // The regular death carries a fair fight factor; the case without penalty below sets only
         // the kind, so both shapes of the message are covered.
         m->set_death_kind(pb::DEATH_KIND_REGULAR);
         m->set_fair_fight_factor(100);
     }},
    {"DeadWithoutPenalty", [](pb::GameserverMessage& E) {
         typed<pb::GameserverMessageDead>(E, 40)->set_death_kind(pb::DEATH_KIND_NO_PENALTY);
     }},
    {"CreateOnMapObject", [](pb::GameserverMessage& E) {
         // Object 201 with extra byte 1 carries count 51 and animation phase 3, placed at a
         // position and stack position.
         auto* m = typed<pb::GameserverMessageCreateOnMap>(E, 106);
         setCoordinate(m->mutable_position(), 100, 101, 7);
         m->set_stack_position(2);
         fillObject(m->mutable_appearance_instance(), 201, 1);
     }},
    {"CreateOnMapNewCreature", [](pb::GameserverMessage& E) {
         // Built through the scenario builder so that the creature record matches what the map
         // scenario uses; the stringCases row of the same name reads the name through the
         // CreatureData extension of the appearance instance.
         TTestCreature rat;
         rat.id = 0x40000010;
         rat.name = "Rat";
         rat.type = 1;
         E = makeCreatureAppear(rat, 1);
     }},
    {"ChangeOnMapAtPosition", [](pb::GameserverMessage& E) {
         // Object 300 with extra byte 0 carries liquid type 7 and an extra byte that is present
         // but zero.
         auto* m = typed<pb::GameserverMessageChangeOnMap>(E, 107);
         setCoordinate(m->mutable_position(), 100, 101, 7);
         m->set_stack_position(1);
         fillObject(m->mutable_appearance_instance(), 300, 0);
     }},
    {"ChangeOnMapKnownCreatureById", [](pb::GameserverMessage& E) {
         auto* instance = typed<pb::GameserverMessageChangeOnMap>(E, 107)->mutable_appearance_instance();
         // Id 98 selects the known creature record form named in the comment on fillKnownCreature,
         // with the full known record attached as a CreatureData extension and no position set.
         instance->set_id(98);
         fillKnownCreature(instance->MutableExtension(pb::CreatureData::extension), 0x40000003);
     }},
    {"ChangeOnMapTurningCreatureById", [](pb::GameserverMessage& E) {
         auto* instance = typed<pb::GameserverMessageChangeOnMap>(E, 107)->mutable_appearance_instance();
         // Id 99 carries a shorter creature record: only known_id, id, direction and the
         // unpassable flag.
         instance->set_id(99);
         auto* creature = instance->MutableExtension(pb::CreatureData::extension);
         creature->set_known_id(0x40000004);
         creature->set_id(0x40000004);
         creature->set_direction(pb::DIRECTION_EAST);
         creature->set_unpassable(false);
     }},
    {"ChangeOnMapObjectOfCreatureId", [](pb::GameserverMessage& E) {
         auto* instance = typed<pb::GameserverMessageChangeOnMap>(E, 107)->mutable_appearance_instance();
         // No position is set here; the object 400 is tied to a creature by the id in its
         // CreatureData extension, unlike the case at a position above.
         fillObject(instance, 400);
         instance->MutableExtension(pb::CreatureData::extension)->set_id(0x40000005);
     }},
    {"DeleteOnMapAtPosition", [](pb::GameserverMessage& E) {
         auto* position = typed<pb::GameserverMessageDeleteOnMap>(E, 108)->mutable_worldmap_position();
         // The only case that sets a worldmap position for a delete; the stack position is written
         // inside that position message.
         setCoordinate(position->mutable_position(), 0xFFFE, 5, 15);
         position->set_stack_position(255);
     }},
    {"DeleteOnMapCreature", [](pb::GameserverMessage& E) { E = makeCreatureDisappear(0xFFFFFFFF); }},
    {"MoveCreatureById", [](pb::GameserverMessage& E) { E = makeCreatureMove(7, {101, 100, 7}); }},
    {"MoveCreatureFromStack", [](pb::GameserverMessage& E) { E = makeCreatureMoveFrom({100, 100, 7}, 3, {100, 99, 7}); }},
    {"Container", [](pb::GameserverMessage& E) {
         // A container with every header field set and three objects in three forms: 201 with
         // extra byte 2, 300 without one, and 400 with a zero extra byte; total_objects matches
         // the three objects added.
         auto* m = typed<pb::GameserverMessageContainer>(E, 110);
         m->set_container_id(31);
         fillObject(m->mutable_appearance_instance(), 1987, 9);
         m->set_name("Backpack");
         m->set_capacity(20);
         m->set_has_parent(true);
         m->set_is_updatable(false);
         m->set_has_pages(true);
         m->set_total_objects(3);
         m->set_first_index(0);
         fillObject(m->add_objects(), 201, 2);
         fillObject(m->add_objects(), 300);
         fillObject(m->add_objects(), 400, 0);
     }},
    {"CloseContainer", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageCloseContainer>(E, 111)->set_container_id(4); }},
    {"CreateInContainer", [](pb::GameserverMessage& E) {
         // Object 200 carries count 50 and no extra byte.
         auto* m = typed<pb::GameserverMessageCreateInContainer>(E, 112);
         m->set_container_id(2);
         m->set_slot(7);
         fillObject(m->mutable_appearance_instance(), 200);
     }},
    {"CreateInContainerWithoutObject", [](pb::GameserverMessage& E) {
         // No appearance instance is set, so the round trip checks that the translator does not
         // invent one when the wire carries none.
         auto* m = typed<pb::GameserverMessageCreateInContainer>(E, 112);
         m->set_container_id(2);
         m->set_slot(0);
     }},
    {"ChangeInContainer", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageChangeInContainer>(E, 113);
         m->set_container_id(1);
         m->set_slot(0x0102);
         fillObject(m->mutable_appearance_instance(), 100, 4);
     }},
    {"DeleteInContainerWithFollower", [](pb::GameserverMessage& E) {
         // Object 400 with animation phase 3 and no extra byte.
         auto* m = typed<pb::GameserverMessageDeleteInContainer>(E, 114);
         m->set_container_id(3);
         m->set_slot(5);
         fillObject(m->mutable_appearance_instance(), 400);
     }},
    {"InspectionListOfObject", [](pb::GameserverMessage& E) {
         // One entry of an inspected object: a name, object 100, two imbuement icon ids and one
         // detail pair.
         auto* m = typed<pb::GameserverMessageInspectionList>(E, 118);
         m->set_inspection_type(pb::INSPECTION_TYPE_OBJECT);
         auto* entry = m->add_entries();
         entry->set_name("sword");
         fillObject(entry->mutable_object(), 100);
         entry->add_imbuement_icon_ids(3);
         entry->add_imbuement_icon_ids(0x0405);
         auto* pair = entry->add_details();
         pair->set_key("Attack");
         pair->set_value("20");
     }},
    {"InspectionListOfPlayer", [](pb::GameserverMessage& E) {
         // Two entries: an item in a slot and a player with an outfit object id and one detail;
         // the stringCases row of the same name reads both names and the one detail pair, four
         // strings in all.
         auto* m = typed<pb::GameserverMessageInspectionList>(E, 118);
         m->set_inspection_type(pb::INSPECTION_TYPE_PLAYER);
         auto* entry = m->add_entries();
         entry->set_name("helmet");
         entry->set_slot(pb::INVENTORY_SLOT_1);
         fillObject(entry->mutable_object(), 201, 1);
         auto* player = m->add_entries();
         player->set_name("Someone");
         player->mutable_outfit()->set_object_id(0x1234);
         auto* pair = player->add_details();
         pair->set_key("Level");
         pair->set_value("8");
     }},
    {"InspectionState", [](pb::GameserverMessage& E) {
         // Only the creature ids and its inspection state are set, as in every creature update
         // case below that carries a CreatureData.
         auto* c = typed<pb::GameserverMessageInspectionState>(E, 119)->mutable_creature();
         c->set_known_id(9);
         c->set_id(9);
         c->set_inspection_state(1);
     }},
    {"SetInventory", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageSetInventory>(E, 120);
         m->set_slot(pb::INVENTORY_SLOT_13);
         fillObject(m->mutable_appearance_instance(), 200, 0);
     }},
    {"DeleteInventory", [](pb::GameserverMessage& E) {
         typed<pb::GameserverMessageDeleteInventory>(E, 121)->set_slot(pb::INVENTORY_SLOT_5);
     }},
    {"NPCOffer", [](pb::GameserverMessage& E) {
         // Three offers for ids 100, 200 and 300 with prices derived from the id, so the three
         // differ in every number.
         auto* m = typed<pb::GameserverMessageNPCOffer>(E, 122);
         m->set_npc_name("Trader");
         for (std::uint32_t id : {100u, 200u, 300u})
         {
             auto* offer = m->add_offers();
             offer->mutable_object()->set_id(id);
             // Only the offer for 200 carries a count, and only 300 a liquid type, so the loop
             // yields one plain offer and one of each extension.
             if (id == 200)
             {
                 offer->mutable_object()->MutableExtension(pb::CumulativeObject::extension)->set_count(100);
             }
             if (id == 300)
             {
                 offer->mutable_object()->MutableExtension(pb::LiquidObject::extension)->set_liquid_type(2);
             }
             offer->set_name("thing");
             // Weight is id times 10 and the prices id plus 1 and plus 2: for 200 that gives 2000,
             // 201 and 202.
             offer->set_weight(id * 10);
             offer->set_buy_price(id + 1);
             offer->set_sell_price(id + 2);
         }
     }},
    {"PlayerGoods", [](pb::GameserverMessage& E) {
         // A single good with a type id and an amount.
         auto* good = typed<pb::GameserverMessagePlayerGoods>(E, 123)->add_goods();
         good->set_type_id(0x0E0F);
         good->set_amount(100);
     }},
    {"CloseNPCTrade", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageCloseNPCTrade>(E, 124); }},
    {"OwnOffer", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageOwnOffer>(E, 125);
         m->set_player_name("Me");
         // Object 201 with extra byte 3.
         fillObject(m->add_objects(), 201, 3);
     }},
    {"CounterOffer", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCounterOffer>(E, 126);
         m->set_player_name("You");
         // Two objects: 100 without an extra byte and 300 with extra byte 1.
         fillObject(m->add_objects(), 100);
         fillObject(m->add_objects(), 300, 1);
     }},
    {"CloseTrade", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageCloseTrade>(E, 127); }},
    {"AmbientLight", [](pb::GameserverMessage& E) { E = makeAmbientLight(250, 215); }},
    {"GraphicalEffect", [](pb::GameserverMessage& E) { E = makeGraphicalEffect({100, 100, 7}, 13); }},
    {"MissileEffect", [](pb::GameserverMessage& E) { E = makeMissileEffect({100, 100, 7}, {104, 98, 7}, 5); }},
    {"CreatureHealth", [](pb::GameserverMessage& E) { E = makeCreatureHealth(0x40000001, 37); }},
    {"CreatureLight", [](pb::GameserverMessage& E) {
         // Like the other creature updates, known_id and id are equal and only the field this
         // message changes is set next to them.
         auto* c = typed<pb::GameserverMessageCreatureLight>(E, 141)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         c->set_light_intensity(7);
         c->set_light_color(31);
     }},
    {"CreatureOutfit", [](pb::GameserverMessage& E) {
         auto* c = typed<pb::GameserverMessageCreatureOutfit>(E, 142)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         // Look type 0x0180 and mount outfit 0, a mount field that is present but zero.
         fillOutfit(c->mutable_outfit(), 0x0180);
         c->set_mount_outfit_id(0);
     }},
    {"CreatureOutfitZeroLookTypeAndObject", [](pb::GameserverMessage& E) {
         auto* c = typed<pb::GameserverMessageCreatureOutfit>(E, 142)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         // Look type 0 with no object id and mount 12, the counterpart of the case above.
         c->mutable_outfit()->set_outfit_id(0);
         c->set_mount_outfit_id(12);
     }},
    {"CreatureSpeed", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCreatureSpeed>(E, 143);
         m->mutable_creature()->set_known_id(7);
         m->mutable_creature()->set_id(7);
         m->mutable_creature()->set_speed(400);
         // The base speed sits in the message and the current speed in its creature record, so
         // both places are checked.
         m->set_base_speed(220);
     }},
    {"CreatureSkull", [](pb::GameserverMessage& E) {
         auto* c = typed<pb::GameserverMessageCreatureSkull>(E, 144)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         c->set_player_killer_mark(pb::PLAYER_KILLER_MARK_6);
     }},
    {"CreatureParty", [](pb::GameserverMessage& E) {
         auto* c = typed<pb::GameserverMessageCreatureParty>(E, 145)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         c->set_party_flag(pb::PARTY_FLAG_4);
     }},
    {"CreatureUnpass", [](pb::GameserverMessage& E) {
         auto* c = typed<pb::GameserverMessageCreatureUnpass>(E, 146)->mutable_creature();
         c->set_known_id(8);
         c->set_id(8);
         c->set_unpassable(false);
     }},
    {"CreatureMarks", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCreatureMarks>(E, 147);
         // Marks, helpers and type messages carry a bare creature id instead of a CreatureData
         // record.
         m->set_creature_id(8);
         m->set_mark_kind(1);
         m->set_mark_color(180);
     }},
    {"CreaturePvPHelpers", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCreaturePvPHelpers>(E, 148);
         m->set_creature_id(8);
         // A 16-bit value for the helpers.
         m->set_pvp_helpers(0xBEEF);
     }},
    {"CreatureType", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCreatureType>(E, 149);
         m->set_creature_id(8);
         m->set_type(pb::CREATURE_TYPE_SUMMON_2);
     }},
    {"EditText", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageEditText>(E, 150);
         // Every field of the edit text is set; the text holds a line break, and its kind in
         // stringCases is Document.
         m->set_edit_id(77);
         fillObject(m->mutable_appearance_instance(), 100);
         m->set_max_length(1024);
         m->set_text("line one\nline two");
         m->set_author("Author");
         m->set_date("1.1.2000");
     }},
    {"EditList", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageEditList>(E, 151);
         // List type, edit id and a two-line text.
         m->set_list_type(pb::EDIT_LIST_TYPE_3);
         m->set_edit_id(78);
         m->set_text("a\nb");
     }},
    {"Blessings", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageBlessings>(E, 156);
         // Three blessings in one repeated field; the order set here is the order compared.
         m->add_blessings(pb::BLESSING_ADVENTURER);
         m->add_blessings(pb::BLESSING_4);
         m->add_blessings(pb::BLESSING_64);
     }},
    {"SwitchPreset", [](pb::GameserverMessage& E) {
         // A single enum field.
         typed<pb::GameserverMessageSwitchPreset>(E, 157)->set_profession(pb::PROFESSION_DRUID);
     }},
    {"PremiumTrigger", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePremiumTrigger>(E, 158);
         // Two triggers in the repeated field.
         m->add_triggers(pb::PREMIUM_TRIGGER_AREAS);
         m->add_triggers(pb::PREMIUM_TRIGGER_ARENA);
     }},
    {"PlayerDataBasic", [](pb::GameserverMessage& E) {
         TTestPlayer player;
         player.premium = true;
         E = makePlayerDataBasic(player);
         // Adds to what makePlayerDataBasic built: a premium end and three values appended, so the
         // scenario builder's output and these extra fields are checked together.
         auto* m = E.MutableExtension(pb::GameserverMessagePlayerDataBasic::extension);
         m->set_premium_until(1700000000);
         for (std::uint32_t value : {5u, 6u, 7u})
         {
             m->add_values(value);
         }
     }},
    {"PlayerDataCurrent", [](pb::GameserverMessage& E) { E = makePlayerDataCurrent(TTestPlayer()); }},
    {"PlayerSkills", [](pb::GameserverMessage& E) {
         // The skills from makePlayerSkills(12) with two sub-fields changed afterwards: a percent
         // on one skill and a base level on another.
         E = makePlayerSkills(12);
         auto* m = E.MutableExtension(pb::GameserverMessagePlayerSkills::extension);
         m->mutable_sword_fighting()->set_percent(55);
         m->mutable_mana_leech_amount()->set_base_level(3);
     }},
    {"PlayerState", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePlayerState>(E, 162);
         // Three statuses in the repeated field.
         m->add_statuses(pb::PLAYER_STATUS_POISONED);
         m->add_statuses(pb::PLAYER_STATUS_FIGHTING);
         m->add_statuses(pb::PLAYER_STATUS_BLEEDING);
     }},
    {"ClearTarget", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageClearTarget>(E, 163)->set_creature_id(5); }},
    {"SpellDelay", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageSpellDelay>(E, 164);
         // Spell id and delay in milliseconds.
         m->set_spell_id(160);
         m->set_delay_ms(2000);
     }},
    {"SpellGroupDelay", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageSpellGroupDelay>(E, 165);
         // Group delay uses the group enum instead of a spell id.
         m->set_spell_group(pb::SPELL_GROUP_HEALING);
         m->set_delay_ms(1000);
     }},
    {"MultiUseDelay", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageMultiUseDelay>(E, 166)->set_delay(1000); }},
    {"SetTactics", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageSetTactics>(E, 167);
         // All four tactics fields set, with the two booleans differing.
         m->set_combat_mode(pb::COMBAT_MODE_DEFENSIVE);
         m->set_chase_opponents(true);
         m->set_secure_mode(false);
         m->set_pvp_mode(pb::PVP_MODE_RED_FIST);
     }},
    {"SetStoreDeeplink", [](pb::GameserverMessage& E) {
         typed<pb::GameserverMessageSetStoreDeeplink>(E, 168)->set_service_type(pb::STORE_SERVICE_TYPE_PREY);
     }},
    {"TalkSay", [](pb::GameserverMessage& E) { E = makeSay("Rat", 0, {100, 100, 7}, "squeak", 12); }},
    {"TalkChannel", [](pb::GameserverMessage& E) { E = makeChannelTalk("Someone", 20, 5, "hello", 13); }},
    {"TalkPrivate", [](pb::GameserverMessage& E) { E = makePrivateTalk("Friend", 30, "psst", 14); }},
    {"Channels", [](pb::GameserverMessage& E) {
         // One channel with an id and a name.
         auto* m = typed<pb::GameserverMessageChannels>(E, 171);
         auto* channel = m->add_channels();
         channel->set_id(5);
         channel->set_name("World Chat");
     }},
    {"OpenChannel", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageOpenChannel>(E, 172);
         m->set_channel_id(9);
         m->set_name("Guild");
         // Two participants and one other name, so the two lists inside participants differ in
         // length.
         m->mutable_participants()->add_participants("a");
         m->mutable_participants()->add_participants("b");
         m->mutable_participants()->add_other_names("c");
     }},
    {"OpenChannelNobody", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageOpenChannel>(E, 172);
         m->set_channel_id(9);
         m->set_name("Empty");
         // mutable_participants() marks the participants sub-message present while leaving both
         // lists empty, so a channel with nobody in it is checked apart from one with no
         // participants message.
         m->mutable_participants();
     }},
    {"PrivateChannel", [](pb::GameserverMessage& E) {
         typed<pb::GameserverMessagePrivateChannel>(E, 173)->set_player_name("Friend");
     }},
    {"EditGuildMessage", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageEditGuildMessage>(E, 174)->set_text("motd"); }},
    {"OpenOwnChannel", [](pb::GameserverMessage& E) {
         // Only an other name is listed; the participants list stays empty.
         auto* m = typed<pb::GameserverMessageOpenOwnChannel>(E, 178);
         m->set_channel_id(10);
         m->set_name("Mine");
         m->mutable_participants()->add_other_names("invited");
     }},
    {"CloseChannel", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageCloseChannel>(E, 179)->set_channel_id(10); }},
    {"MessageTwoValues", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMessage>(E, 180);
         // The mode that carries two values: position, two values with their colours, and a text.
         m->set_mode(pb::MESSAGE_MODE_TWO_VALUES_23);
         setCoordinate(m->mutable_position(), 100, 100, 7);
         m->set_value(50);
         m->set_value_color(180);
         m->set_secondary_value(20);
         m->set_secondary_value_color(5);
         m->set_text("You lose 70 hitpoints.");
     }},
    {"MessageOneValue", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMessage>(E, 180);
         // The one-value mode: no secondary value or colour.
         m->set_mode(pb::MESSAGE_MODE_VALUE_OTHERS_29);
         setCoordinate(m->mutable_position(), 100, 100, 7);
         m->set_value(50);
         m->set_value_color(180);
         m->set_text("heal");
     }},
    {"MessageInChannel", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMessage>(E, 180);
         // A channel mode carries a channel id and no position or values.
         m->set_mode(pb::MESSAGE_MODE_CHANNEL_SYSTEM_35);
         m->set_channel_id(7);
         m->set_text("joined");
     }},
    {"MessageTextOnly", [](pb::GameserverMessage& E) { E = makeTextMessage(30, "status"); }},
    {"SnapBack", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageSnapBack>(E, 181)->set_direction(pb::DIRECTION_SOUTH); }},
    {"Wait", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageWait>(E, 182)->set_duration(500); }},
    {"UnjustifiedPoints", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageUnjustifiedPoints>(E, 183);
         // Day, week and month each get a progress and a count to the next skull, with different
         // numbers so the three cannot be swapped unseen.
         m->mutable_day()->set_progress(10);
         m->mutable_day()->set_kills_to_next_skull(2);
         m->mutable_week()->set_progress(20);
         m->mutable_week()->set_kills_to_next_skull(4);
         m->mutable_month()->set_progress(30);
         m->mutable_month()->set_kills_to_next_skull(9);
         m->set_skull_duration(3);
     }},
    {"PvpSituations", [](pb::GameserverMessage& E) { typed<pb::GameserverMessagePvpSituations>(E, 184)->set_open_situations(2); }},
    {"OutfitDialog", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageOutfit>(E, 200);
         // Current outfit look type 128 with mount 368, and one available outfit and one available
         // mount with the same ids.
         fillOutfit(m->mutable_outfit(), 128);
         m->set_mount_id(368);
         auto* outfit = m->add_available_outfits();
         outfit->set_outfit_id(128);
         outfit->set_name("Citizen");
         outfit->set_addons(3);
         auto* mount = m->add_available_mounts();
         mount->set_outfit_id(368);
         mount->set_name("Horse");
     }},
    {"OutfitDialogEmptyLists", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageOutfit>(E, 200);
         // The current outfit is given as an object id, and both available lists are left empty.
         m->mutable_outfit()->set_object_id(3);
         m->set_mount_id(0);
     }},
    {"BuddyData", [](pb::GameserverMessage& E) {
         // Every buddy field set, with two group ids.
         auto* buddy = typed<pb::GameserverMessageBuddyData>(E, 210)->mutable_buddy();
         buddy->set_id(0x10000002);
         buddy->set_name("Friend");
         buddy->set_description("met at the temple");
         buddy->set_icon(3);
         buddy->set_notify(true);
         buddy->set_state(pb::BUDDY_STATE_PENDING);
         buddy->add_group_ids(1);
         buddy->add_group_ids(4);
     }},
    {"BuddyStatusChange", [](pb::GameserverMessage& E) {
         // A status change carries only the buddy's id and state.
         auto* buddy = typed<pb::GameserverMessageBuddyStatusChange>(E, 211)->mutable_buddy();
         buddy->set_id(0x10000002);
         buddy->set_state(pb::BUDDY_STATE_ONLINE);
     }},
    {"BuddyGroupData", [](pb::GameserverMessage& E) {
         // One group plus the count of user groups that remain.
         auto* m = typed<pb::GameserverMessageBuddyGroupData>(E, 212);
         auto* group = m->add_groups();
         group->set_id(1);
         group->set_name("Enemies");
         group->set_editable(false);
         m->set_remaining_user_groups(5);
     }},
    {"TutorialHint", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageTutorialHint>(E, 220)->set_hint_id(3); }},
    {"AutomapFlag", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageAutomapFlag>(E, 221);
         // A position far from the other cases, with an icon and a description.
         setCoordinate(m->mutable_position(), 1000, 2000, 7);
         m->set_icon(4);
         m->set_description("Depot");
     }},
    {"CreditBalance", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageCreditBalance>(E, 223);
         // The confirmed balance is negative (-50), so the translator must keep its sign.
         m->set_balance_valid(true);
         m->mutable_balance()->set_total_balance(250);
         m->mutable_balance()->set_confirmed_balance(-50);
     }},
    {"CreditBalanceUnknown", [](pb::GameserverMessage& E) {
         // An invalid balance with no balance sub-message set.
         typed<pb::GameserverMessageCreditBalance>(E, 223)->set_balance_valid(false);
     }},
    {"IngameShopError", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageIngameShopError>(E, 224);
         // Error type and message text.
         m->set_error_type(pb::SHOP_ERROR_TYPE_TRANSFER);
         m->set_message("not enough coins");
     }},
    {"RequestPurchaseData", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageRequestPurchaseData>(E, 225);
         // Offer id and service type.
         m->set_offer_id(42);
         m->set_service_type(pb::STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
     }},
    {"PreyFreeListRerollAvailability", [](pb::GameserverMessage& E) {
         // Slot and minutes until a free reroll.
         auto* m = typed<pb::GameserverMessagePreyFreeListRerollAvailability>(E, 230);
         m->set_prey_slot(2);
         m->set_minutes_until_free_reroll(1200);
     }},
    {"PreyTimeLeft", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePreyTimeLeft>(E, 231);
         m->set_prey_slot(1);
         m->set_seconds_left(7200);
     }},
    {"PreyDataLocked", [](pb::GameserverMessage& E) {
         // Each prey case below sets the fields of one state: locked gives an unlock option,
         // inactive only the reroll minutes, active one monster with a bonus and seconds left, and
         // the two selection states their monster lists.
         auto* m = typed<pb::GameserverMessagePreyData>(E, 232);
         m->set_prey_slot(2);
         m->set_state(pb::PREY_STATE_LOCKED);
         m->set_unlock_option(pb::PREY_UNLOCK_OPTION_STORE);
         m->set_minutes_until_free_reroll(0);
     }},
    {"PreyDataInactive", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePreyData>(E, 232);
         m->set_prey_slot(0);
         m->set_state(pb::PREY_STATE_INACTIVE);
         m->set_minutes_until_free_reroll(5);
     }},
    {"PreyDataActive", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePreyData>(E, 232);
         m->set_prey_slot(0);
         m->set_state(pb::PREY_STATE_ACTIVE);
         // One monster with look type 34 and a full bonus.
         auto* monster = m->add_monsters();
         monster->set_name("Dragon");
         fillOutfit(monster->mutable_outfit(), 34);
         m->set_bonus_type(pb::PREY_BONUS_TYPE_BONUS_XP);
         m->set_bonus_value(40);
         m->set_bonus_grade(7);
         m->set_seconds_left(3600);
         m->set_minutes_until_free_reroll(60);
     }},
    {"PreyDataSelection", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePreyData>(E, 232);
         m->set_prey_slot(1);
         m->set_state(pb::PREY_STATE_SELECTION);
         // Two monsters given by object id instead of outfit, both named.
         for (const char* name : {"Rat", "Bug"})
         {
             auto* monster = m->add_monsters();
             monster->set_name(name);
             monster->mutable_outfit()->set_object_id(0x0100);
         }
         m->set_minutes_until_free_reroll(60);
     }},
    {"PreyDataSelectionChangeMonster", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessagePreyData>(E, 232);
         m->set_prey_slot(1);
         m->set_state(pb::PREY_STATE_SELECTION_CHANGE_MONSTER);
         m->set_bonus_type(pb::PREY_BONUS_TYPE_IMPROVED_LOOT);
         m->set_bonus_value(10);
         m->set_bonus_grade(2);
         // The monster change state carries a bonus and one monster.
         auto* monster = m->add_monsters();
         monster->set_name("Wolf");
         fillOutfit(monster->mutable_outfit(), 27);
         m->set_minutes_until_free_reroll(60);
     }},
    {"PreyListRerollPrice", [](pb::GameserverMessage& E) { typed<pb::GameserverMessagePreyListRerollPrice>(E, 233)->set_price(1500); }},
    {"ImbuingDialogRefresh", [](pb::GameserverMessage& E) {
         // Two slots: the first imbued with full data, remaining duration and clearing cost, the
         // second only marked not imbued; then one imbuement on offer and one astral source.
         auto* m = typed<pb::GameserverMessageImbuingDialogRefresh>(E, 235);
         m->set_item_type(0x0BBB);
         auto* used = m->add_slots();
         used->set_imbued(true);
         fillImbuement(used->mutable_imbuement(), 1);
         used->set_remaining_duration(3600);
         used->set_clearing_gold_cost(15000);
         // The slot that is not imbued has no imbuement data, which is why the stringCases row
         // reads names only from imbued slots.
         m->add_slots()->set_imbued(false);
         fillImbuement(m->add_imbuements(), 2);
         auto* source = m->add_astral_sources();
         source->set_type_id(0x1234);
         source->set_amount(30);
     }},
    {"CloseImbuingDialog", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageCloseImbuingDialog>(E, 236); }},
    {"ShowMessageDialog", [](pb::GameserverMessage& E) {
         // Dialog type and text.
         auto* m = typed<pb::GameserverMessageShowMessageDialog>(E, 237);
         m->set_dialog_type(pb::MESSAGE_DIALOG_TYPE_PREY_21);
         m->set_text("done");
     }},
    {"ResourceBalance", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageResourceBalance>(E, 238);
         m->set_resource_type(pb::RESOURCE_TYPE_PREY_BONUS_REROLLS);
         // Each of the eight bytes of this 64-bit amount differs, so the decoded message matches
         // only if all eight pass through.
         m->set_amount(0x0102030405060708ULL);
     }},
    {"QuestLog", [](pb::GameserverMessage& E) {
         // One quest line with id, name and completed flag.
         auto* line = typed<pb::GameserverMessageQuestLog>(E, 240)->add_quest_lines();
         line->set_quest_id(0x0203);
         line->set_name("The Quest");
         line->set_completed(true);
     }},
    {"QuestLine", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageQuestLine>(E, 241);
         m->set_quest_line_id(0x0203);
         // One mission with a name and a description, read back as Line and Text.
         auto* mission = m->add_missions();
         mission->set_name("First");
         mission->set_description("Go there.");
     }},
    {"UpdatingShopBalance", [](pb::GameserverMessage& E) {
         // The two shop balance cases differ only in this flag, covering both of its values.
         typed<pb::GameserverMessageUpdatingShopBalance>(E, 242)->set_updating(true);
     }},
    {"UpdatingShopBalanceDone", [](pb::GameserverMessage& E) {
         typed<pb::GameserverMessageUpdatingShopBalance>(E, 242)->set_updating(false);
     }},
    {"ChannelEvent", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageChannelEvent>(E, 243);
         // A channel event that names a player.
         m->set_channel_id(9);
         m->set_player_name("Joiner");
         m->set_event_type(pb::CHANNEL_EVENT_TYPE_LEFT);
     }},
    {"ObjectInfo", [](pb::GameserverMessage& E) {
         auto* info = typed<pb::GameserverMessageObjectInfo>(E, 244)->add_objects();
         // An object with id 300 and data 2 and its name.
         info->mutable_object()->set_id(300);
         info->mutable_object()->set_data(2);
         info->set_name("a vial of water");
     }},
    {"PlayerInventory", [](pb::GameserverMessage& E) {
         auto* item = typed<pb::GameserverMessagePlayerInventory>(E, 245)->add_items();
         // An inventory item with data 0 and amount 1000.
         item->mutable_object()->set_id(200);
         item->mutable_object()->set_data(0);
         item->set_amount(1000);
     }},
    {"MarketEnter", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMarketEnter>(E, 246);
         // A count of active offers and one depot item.
         m->set_active_offer_count(3);
         auto* item = m->add_depot_items();
         item->set_type_id(0x0D0E);
         item->set_amount(2000);
     }},
    {"MarketLeave", [](pb::GameserverMessage& E) { typed<pb::GameserverMessageMarketLeave>(E, 247); }},
    {"MarketDetail", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMarketDetail>(E, 248);
         m->set_item_type(0x0D0E);
         auto* info = m->mutable_asset_info();
         // Every asset string starts empty in a fresh message, so the right side reads size 0
         // before the assignment and each of the sixteen strings becomes "v0".
         for (std::string* text :
              {info->mutable_armor(), info->mutable_attack(), info->mutable_capacity(), info->mutable_defence(),
               info->mutable_description(), info->mutable_expires_after(), info->mutable_protection(),
               info->mutable_minimum_level(), info->mutable_minimum_magic_level(), info->mutable_professions(),
               info->mutable_spell(), info->mutable_skill_boost(), info->mutable_charges(), info->mutable_weapon_type(),
               info->mutable_weight(), info->mutable_imbuement_slots()})
         {
             *text = "v" + std::to_string(text->size());
         }
         // Weight is overwritten after the loop so at least one asset string differs from the
         // others.
         info->set_weight("12.5 oz");
         // One buy day with base 10 and two sell days with bases 20 and 30, so the two lists
         // differ in length.
         fillStatistics(m->add_buy_statistics(), 10);
         fillStatistics(m->add_sell_statistics(), 20);
         fillStatistics(m->add_sell_statistics(), 30);
     }},
    {"MarketBrowseOfType", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMarketBrowse>(E, 249);
         // Browse target 0x1234, with offers that carry a character name and no state.
         m->set_browse_target(0x1234);
         fillMarketOffer(m->add_buy_offers(), 0x1234, false, true);
         fillMarketOffer(m->add_sell_offers(), 0x1234, false, true);
     }},
    {"MarketBrowseOwnHistory", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMarketBrowse>(E, 249);
         // Browse target 0xFFFF, with one sell offer that carries a state and no name.
         m->set_browse_target(0xFFFF);
         fillMarketOffer(m->add_sell_offers(), 0x0D0E, true, false);
     }},
    {"MarketBrowseOwnOffers", [](pb::GameserverMessage& E) {
         auto* m = typed<pb::GameserverMessageMarketBrowse>(E, 249);
         // Browse target 0xFFFE, with one buy offer that carries neither.
         m->set_browse_target(0xFFFE);
         fillMarketOffer(m->add_buy_offers(), 0x0D0E, false, false);
     }},
    {"ShowModalDialog", [](pb::GameserverMessage& E) {
         // A dialog with one button, one choice, both default buttons and the stays-open flag.
         auto* m = typed<pb::GameserverMessageShowModalDialog>(E, 250);
         m->set_dialog_id(1);
         m->set_title("Title");
         m->set_text("Choose");
         auto* button = m->add_buttons();
         button->set_label("Ok");
         button->set_value(1);
         auto* choice = m->add_choices();
         choice->set_label("First");
         choice->set_value(3);
         m->set_default_escape_button(1);
         m->set_default_enter_button(1);
         m->set_stays_open_without_session(true);
     }},
    {"IngameShop", [](pb::GameserverMessage& E) {
         // A valid balance and one category; the empty parent name is set explicitly instead of
         // left out.
         auto* m = typed<pb::GameserverMessageIngameShop>(E, 251);
         m->set_balance_valid(true);
         m->mutable_balance()->set_total_balance(1000);
         m->mutable_balance()->set_confirmed_balance(900);
         auto* category = m->add_categories();
         category->set_name("Mounts");
         category->set_description("ride");
         category->set_highlight_state(pb::STORE_HIGHLIGHT_STATE_NEW);
         category->add_image_identifiers("mounts.png");
         category->set_parent_name("");
     }},
    {"IngameShopOffers", [](pb::GameserverMessage& E) {
         // Two offers: one with every sale field, an image and a product, and a plain one without
         // sale end, old price, disabled reason, images or products.
         auto* m = typed<pb::GameserverMessageIngameShopOffers>(E, 252);
         m->set_category_name("Mounts");
         auto* sale = m->add_offers();
         sale->set_offer_id(1);
         sale->set_name("Horse");
         sale->set_description("fast");
         sale->set_price(500);
         sale->set_highlight_state(pb::STORE_HIGHLIGHT_STATE_SALE);
         sale->set_sale_end(1700000000);
         sale->set_price_before_sale(750);
         sale->set_availability(pb::STORE_OFFER_AVAILABILITY_DISABLED);
         sale->set_disabled_reason("You own it.");
         sale->add_image_identifiers("horse.png");
         auto* product = sale->add_products();
         product->set_name("Horse");
         product->set_description("a horse");
         product->add_image_identifiers("h1.png");
         product->set_additional_text("");
         // The plain offer has no disabled reason, so the stringCases row of the same name skips
         // that field for it.
         auto* plain = m->add_offers();
         plain->set_offer_id(2);
         plain->set_name("Pony");
         plain->set_description("");
         plain->set_price(100);
         plain->set_highlight_state(pb::STORE_HIGHLIGHT_STATE_NONE);
         plain->set_availability(pb::STORE_OFFER_AVAILABILITY_AVAILABLE);
     }},
    {"TransactionHistory", [](pb::GameserverMessage& E) {
         // Page data and one entry with a negative amount, so the sign of the amount is checked.
         auto* m = typed<pb::GameserverMessageTransactionHistory>(E, 253);
         m->set_current_page(0);
         m->set_page_count(3);
         auto* entry = m->add_entries();
         entry->set_time(1700000000);
         entry->set_type(pb::STORE_TRANSACTION_TYPE_GIFT);
         entry->set_amount(-250);
         entry->set_description("Horse");
     }},
    {"IngameShopSuccess", [](pb::GameserverMessage& E) {
         // Success type, message and balance.
         auto* m = typed<pb::GameserverMessageIngameShopSuccess>(E, 254);
         m->set_success_type(pb::SHOP_SUCCESS_TYPE_TRANSFER);
         m->set_message("thanks");
         m->mutable_balance()->set_total_balance(10);
         m->mutable_balance()->set_confirmed_balance(10);
     }},
    {"UnknownOpcode", [](pb::GameserverMessage& E) {
         // An opcode the translator has no class for, given as the unknown type with its number in
         // the extension.
         E.set_type(pb::GAMESERVER_MESSAGE_TYPE_UNKNOWN);
         E.MutableExtension(pb::GameserverMessageUnknown::extension)->set_message_type(4);
     }},
    {"ReservedOpcodeWithoutClass", [](pb::GameserverMessage& E) {
         // A reserved type number, carried the same way with the number 135 in the unknown
         // extension.
         E.set_type(pb::GAMESERVER_MESSAGE_TYPE_RESERVED_135);
         E.MutableExtension(pb::GameserverMessageUnknown::extension)->set_message_type(135);
     }},
};

// Parameterised over the rows of roundTripCases.
class WireRoundTripTest : public testing::TestWithParam<TRoundTripCase>
{
};

// Encode, decode, compare, then encode the decoded message again and compare bytes, so neither
// side can hide an error behind one of its own.
TEST_P(WireRoundTripTest, TranslatorReadsBackWhatTheEncoderWrote)
{
    pb::GameserverMessage original;
    // The case fills a fresh envelope, so no field carries over from another case.
    GetParam().fill(original);
    // Built with the same object kinds as every other encoder in this file.
    TServerMessageEncoder encoder(testWireObjectKinds());
    const QByteArray bytes = encoder.encode(original);

    TTranslatorHarness harness(bytes);
    // Reads exactly one message from the harness.
    const auto decoded = harness.next();
    // Zero left means the translator consumed exactly the bytes the encoder wrote for this
    // message, no more and no less.
    EXPECT_EQ(harness.remaining(), 0);
    // Compared as serialised protobuf in hex, so a field that is set on one side and unset on the
    // other fails as well as one with a different value.
    EXPECT_EQ(hexOf(decoded->SerializeAsString()), hexOf(original.SerializeAsString()));

    // A fresh encoder, so nothing from the first encoding carries into the second.
    TServerMessageEncoder again(testWireObjectKinds());
    // The decoded message must encode to the same wire bytes as the original.
    EXPECT_EQ(again.encode(*decoded).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
}

// Each instance is named after its case, so a failure names the message class at fault.
INSTANTIATE_TEST_SUITE_P(EveryMessage, WireRoundTripTest, testing::ValuesIn(roundTripCases),
                         [](const testing::TestParamInfo<TRoundTripCase>& info)
                         { return std::string(info.param.name); });

// Fills every round-trip case, collects the opcode the encoder assigns to it, and then requires
// each opcode that the translator has a class for to be in that set.
TEST(WireRoundTrip, CasesCoverEveryOpcodeWithAMessageClass)
{
    std::set<int> covered;
    for (const TRoundTripCase& roundTripCase : roundTripCases)
    {
        pb::GameserverMessage envelope;
        roundTripCase.fill(envelope);
        // opcodeOf derives the opcode from the envelope, so a case that uses the wrong type number
        // shows up here as a missing or wrong opcode.
        covered.insert(TServerMessageEncoder::opcodeOf(envelope));
    }
    // The map area messages are covered by the scenario test below.
    for (int opcode : {100, 101, 102, 103, 104, 105, 190, 191})
    {
        // Added by number only; the loop below then counts these opcodes as covered although no
        // round-trip case builds them.
        covered.insert(opcode);
    }
    // Covers every value of a byte, 0 to 255.
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        if (protocol::TProtobufServerMessageTranslator::hasMessageClass(static_cast<std::uint8_t>(opcode)))
        {
            // A set holds each opcode once, so count is 0 or 1; a missing opcode fails with its
            // number in the message.
            EXPECT_EQ(covered.count(opcode), 1u) << "opcode " << opcode;
        }
    }
}

::shared::TCoordinate asCoordinate(const TWireCoordinate& Position)
{
    // Converts the encoder's wire coordinate into the translator's coordinate type so the two
    // positions can be compared with EXPECT_EQ.
    return ::shared::TCoordinate(Position.x, Position.y, Position.z);
}

// Returns the area of whichever of the eight map area extensions the envelope holds, tried in this
// order, or nullptr when it holds none of them; the pointer points into Envelope and lives as long
// as it does.
const pb::MapArea* areaOf(const pb::GameserverMessage& Envelope)
{
    if (Envelope.HasExtension(pb::GameserverMessageFullMap::extension))
        return &Envelope.GetExtension(pb::GameserverMessageFullMap::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageTopRow::extension))
        return &Envelope.GetExtension(pb::GameserverMessageTopRow::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageRightColumn::extension))
        return &Envelope.GetExtension(pb::GameserverMessageRightColumn::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageBottomRow::extension))
        return &Envelope.GetExtension(pb::GameserverMessageBottomRow::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageLeftColumn::extension))
        return &Envelope.GetExtension(pb::GameserverMessageLeftColumn::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageFieldData::extension))
        return &Envelope.GetExtension(pb::GameserverMessageFieldData::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageTopFloor::extension))
        return &Envelope.GetExtension(pb::GameserverMessageTopFloor::extension).area();
    if (Envelope.HasExtension(pb::GameserverMessageBottomFloor::extension))
        return &Envelope.GetExtension(pb::GameserverMessageBottomFloor::extension).area();
    return nullptr;
}

// The fields with content, as serialised bytes: the gap fillers the encoder adds are left out,
// and so is the skip count, which depends on them.
std::vector<std::string> contentFieldsOf(const pb::MapArea& Area)
{
    // Keeps the fields in the order of the area, so the comparison checks order as well as
    // content.
    std::vector<std::string> fields;
    // The field is taken by value, so clearing its skip count below leaves Area unchanged.
    for (pb::MapField field : Area.fields())
    {
        // A field with no environmental effect and no appearance instance is a gap filler and is
        // left out.
        if (field.environmental_effect_id() == 0 && field.appearance_instances_size() == 0)
        {
            continue;
        }
        // Cleared on the copy before serialising, so two areas whose gaps are counted differently
        // still compare equal on content.
        field.clear_skip_count();
        fields.push_back(hexOf(field.SerializeAsString()));
    }
    return fields;
}

// Builds the world for the map scenario: sparse ground on floors 0 to 10, an effect, three objects
// and two creatures around (100,100,7).
TTestWorldMap roundTripWorld()
{
    TTestWorldMap world;
    // Eleven floors, 0 to 10, so the floor changes in the scenario from floor 6 to 9 always have
    // content above and below.
    for (int floor = 0; floor <= 10; ++floor)
    {
        // Sparse ground on every floor so that every walk has content and gaps of all sizes.
        for (int x = 80; x < 125; x += 3)
        {
            // x runs 80, 83, ..., 122 (15 columns) and y runs 80, 84, ..., 124 (12 rows): 180
            // ground objects per floor, with id 100 plus the floor, so floor 7 has ground 107.
            for (int y = 80; y < 125; y += 4)
            {
                world.addObject({x, y, floor}, static_cast<std::uint16_t>(100 + floor));
            }
        }
    }
    // Field (100,101,7) lies on no ground column or row, so it holds only this effect and object
    // 201 added below; the FieldData message at the end of the scenario asks for exactly this
    // field.
    world.setEnvironmentalEffect({100, 101, 7}, 9);
    // Objects 201, 300 and 400, each with extra byte 5, at x 100, 101 and 102 on row 101 of floor
    // 7, so the three extension forms appear on the map.
    for (const std::pair<std::uint32_t, int>& object :
         {std::make_pair(201u, 100), std::make_pair(300u, 101), std::make_pair(400u, 102)})
    {
        pb::AppearanceInstance instance;
        fillObject(&instance, object.first, 5);
        world.addAppearance({object.second, 101, 7}, instance);
    }
    // A creature placed through addCreature at (103,99,7) next to the player's start.
    TTestCreature rat;
    rat.id = 0x40000009;
    rat.name = "Rat";
    rat.type = 1;
    rat.position = {103, 99, 7};
    world.addCreature(rat);
    // A known creature record of form 98 on floor 8, which only the views of the lower floors
    // reach.
    pb::AppearanceInstance known;
    known.set_id(98);
    fillKnownCreature(known.MutableExtension(pb::CreatureData::extension), 0x40000010);
    world.addAppearance({97, 103, 8}, known);
    return world;
}

// Plays a session of map messages through one stream: the enter game sequence, four steps, six
// floor changes, a full map, one more step and a field update.
TEST(WireRoundTrip, MapScenarioKeepsBothSidesOnTheSamePositionAndFields)
{
    const TTestWorldMap world = roundTripWorld();
    TTestPlayer player;
    // The start position the enter game sequence and the first step start from.
    player.creature.position = {100, 100, 7};

    TServerMessages messages = makeEnterGameSequence(player, world);
    // Moves the messages of a step into the session list in order.
    const auto append = [&messages](TServerMessages More)
    {
        for (pb::GameserverMessage& message : More)
        {
            messages.push_back(std::move(message));
        }
    };
    // East, then diagonally to (100,101,7), north, and diagonally to (99,99,7); each step starts
    // where the previous one ended.
    append(makePlayerStep(world, player.creature.id, {100, 100, 7}, {101, 100, 7}));
    append(makePlayerStep(world, player.creature.id, {101, 100, 7}, {100, 101, 7}));
    append(makePlayerStep(world, player.creature.id, {100, 101, 7}, {100, 100, 7}));
    append(makePlayerStep(world, player.creature.id, {100, 100, 7}, {99, 99, 7}));
    // Down the stairs to floor 8 and back up, then once more from a full map underground.
    messages.push_back(makeBottomFloor(world, {98, 98, 8}));
    // Each floor change here keeps x + z and y + z at 106: (98,98,8), (97,97,9), back up to
    // (98,98,8), (99,99,7), (100,100,6), and down to (99,99,7).
    messages.push_back(makeBottomFloor(world, {97, 97, 9}));
    messages.push_back(makeTopFloor(world, {98, 98, 8}));
    messages.push_back(makeTopFloor(world, {99, 99, 7}));
    messages.push_back(makeTopFloor(world, {100, 100, 6}));
    messages.push_back(makeBottomFloor(world, {99, 99, 7}));
    // A full map on floor 9 at (100,100,9) leaves the floor-change pattern and sets a new
    // position, from which the next step starts.
    messages.push_back(makeFullMap(world, {100, 100, 9}));
    append(makePlayerStep(world, player.creature.id, {100, 100, 9}, {101, 101, 9}));
    // The last message updates one field on floor 7 while the player stands on floor 9.
    messages.push_back(makeFieldData(world, {100, 101, 7}));

    // One encoder for the whole session, so its position carries from message to message as the
    // translator's does.
    TServerMessageEncoder encoder(testWireObjectKinds());
    QByteArray stream;
    std::vector<TWireCoordinate> positions;
    for (const pb::GameserverMessage& message : messages)
    {
        // Appends each message's bytes to the single stream.
        encoder.encode(message, stream);
        // The encoder's position after each message, the value the translator must agree with
        // after the same message.
        positions.push_back(encoder.currentPosition());
    }

    // The translator reads the concatenated stream, not one message at a time.
    TTranslatorHarness harness(stream);
    // A second encoder also runs over the whole session, so that its re-encoding proceeds from the
    // same positions as the first.
    TServerMessageEncoder reEncoder(testWireObjectKinds());
    QByteArray reEncoded;
    for (std::size_t i = 0; i < messages.size(); ++i)
    {
        // Labels any failure in this iteration with the message index and its opcode.
        SCOPED_TRACE("message " + std::to_string(i) + ", opcode " +
                     std::to_string(TServerMessageEncoder::opcodeOf(messages[i])));
        const auto decoded = harness.next();
        // Checked after every message, so a drift shows at the first message where the two sides
        // part.
        EXPECT_EQ(harness.translator().currentPosition(), asCoordinate(positions[i]));
        // Re-encoded before the area check so that non-area messages, which leave the loop through
        // continue below, are still in reEncoded.
        reEncoder.encode(*decoded, reEncoded);
        const pb::MapArea* originalArea = areaOf(messages[i]);
        // Messages without a map area must decode to exactly the message sent.
        if (originalArea == nullptr)
        {
            EXPECT_EQ(hexOf(decoded->SerializeAsString()), hexOf(messages[i].SerializeAsString()));
            continue;
        }
        const pb::MapArea* decodedArea = areaOf(*decoded);
        // ASSERT ends the whole test, not only this iteration, since decodedArea would otherwise
        // be dereferenced.
        ASSERT_NE(decodedArea, nullptr);
        // Area messages are compared only on their fields with content, since the decoded area
        // lists gap fillers differently.
        EXPECT_EQ(contentFieldsOf(*decodedArea), contentFieldsOf(*originalArea));
    }
    // The stream is consumed exactly by the messages sent.
    EXPECT_EQ(harness.remaining(), 0);
    // A decoded area lists its gap fillers as fields with coordinates; writing it again gives
    // the same bytes.
    EXPECT_EQ(reEncoded.toHex(' ').toStdString(), stream.toHex(' ').toStdString());
}

// A string field of a message as the translator reads it, with the kind it is read as.
struct TStringField
{
    // A dotted label, used only in failure messages.
    std::string field;
    // The kind the test expects the translator to apply to this field.
    protocol::EServerString kind;
    // Points into a message owned by the caller; valid only while that message lives and its
    // repeated fields are not resized.
    std::string* pValue;
};
using TStringFields = std::vector<TStringField>;

// Because MutableExtension creates the extension when it is absent, a string case that names the
// wrong class walks an empty message; where its strings sit in repeated fields this gives an empty
// list, which ServerStringTest stops with ASSERT_FALSE.
template <typename TMessage> TMessage& extensionOf(pb::GameserverMessage& Envelope)
{
    return *Envelope.MutableExtension(TMessage::extension);
}

// The row of roundTripCases the message is built from, and every string field it carries: on the
// message built and on the message read back alike.
struct TStringCase
{
    // Must match a name in roundTripCases exactly; roundTripCaseNamed throws otherwise.
    const char* roundTripCase;
    // Called on the message sent and again on the one decoded, so it has to find the same number
    // of fields in both.
    std::function<TStringFields(pb::GameserverMessage&)> fields;
};

using K = protocol::EServerString;

void addDetails(TStringFields& Fields, const std::string& Prefix,
                google::protobuf::RepeatedPtrField<pb::KeyValuePair>& Details)
{
    // Each detail pair adds two Line fields: its key and its value.
    for (pb::KeyValuePair& pair : Details)
    {
        Fields.push_back({Prefix + ".key", K::Line, pair.mutable_key()});
        Fields.push_back({Prefix + ".value", K::Line, pair.mutable_value()});
    }
}

void addImbuement(TStringFields& Fields, pb::ImbuementData& Imbuement)
{
    // Name and group are Line, the description is Text, and each astral source name is Name: four
    // fields for an imbuement with one source.
    Fields.push_back({"imbuement.name", K::Line, Imbuement.mutable_name()});
    Fields.push_back({"imbuement.description", K::Text, Imbuement.mutable_description()});
    Fields.push_back({"imbuement.group", K::Line, Imbuement.mutable_group()});
    for (pb::ImbuementAstralSource& source : *Imbuement.mutable_astral_sources())
    {
        Fields.push_back({"imbuement.astral_sources.name", K::Name, source.mutable_name()});
    }
}

void addImages(TStringFields& Fields, google::protobuf::RepeatedPtrField<std::string>& Images)
{
    // Every image identifier is a Line.
    for (std::string& image : Images)
    {
        Fields.push_back({"image_identifiers", K::Line, &image});
    }
}

// Every message that carries a string, each string field with the kind the translator reads it as.
const TStringCase stringCases[] = {
    {"CreatureData",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         // The creature name of a new creature record is read as a Name.
         return {{"creature.name", K::Name,
                  extensionOf<pb::GameserverMessageCreatureData>(E).mutable_creature()->mutable_name()}};
     }},
    {"CreateOnMapNewCreature",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         // The name sits in the CreatureData extension of the placed appearance instance.
         auto& instance = *extensionOf<pb::GameserverMessageCreateOnMap>(E).mutable_appearance_instance();
         return {{"creature.name", K::Name,
                  instance.MutableExtension(pb::CreatureData::extension)->mutable_name()}};
     }},
    {"LoginError",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         return {{"error_message", K::Text,
                  extensionOf<pb::GameserverMessageLoginError>(E).mutable_error_message()}};
     }},
    {"LoginAdvice",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         return {{"advice_message", K::Text,
                  extensionOf<pb::GameserverMessageLoginAdvice>(E).mutable_advice_message()}};
     }},
    {"LoginWait",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         return {{"wait_message", K::Text,
                  extensionOf<pb::GameserverMessageLoginWait>(E).mutable_wait_message()}};
     }},
    {"LoginSuccess",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         // The URL for shop images is read as a Line.
         return {{"base_url_for_shop_images", K::Line,
                  extensionOf<pb::GameserverMessageLoginSuccess>(E).mutable_base_url_for_shop_images()}};
     }},
    {"Container",
     [](pb::GameserverMessage& E) -> TStringFields {
         return {{"name", K::Line, extensionOf<pb::GameserverMessageContainer>(E).mutable_name()}};
     }},
    {"InspectionListOfPlayer",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         // Two entries, the first without details and the second with one pair: two names and two
         // detail strings, four fields.
         for (auto& entry : *extensionOf<pb::GameserverMessageInspectionList>(E).mutable_entries())
         {
             fields.push_back({"entries.name", K::Name, entry.mutable_name()});
             addDetails(fields, "entries.details", *entry.mutable_details());
         }
         return fields;
     }},
    {"NPCOffer",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageNPCOffer>(E);
         // The NPC name and the three offer names: four Name fields.
         TStringFields fields{{"npc_name", K::Name, m.mutable_npc_name()}};
         for (auto& offer : *m.mutable_offers())
         {
             fields.push_back({"offers.name", K::Name, offer.mutable_name()});
         }
         return fields;
     }},
    {"OwnOffer",
     [](pb::GameserverMessage& E) -> TStringFields {
         return {
             {"player_name", K::Name, extensionOf<pb::GameserverMessageOwnOffer>(E).mutable_player_name()}};
     }},
    {"CounterOffer",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         return {{"player_name", K::Name,
                  extensionOf<pb::GameserverMessageCounterOffer>(E).mutable_player_name()}};
     }},
    {"EditText",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         auto& m = extensionOf<pb::GameserverMessageEditText>(E);
         // The edit text is a Document, kept byte for byte, while author and date are shortened
         // like other names and lines.
         return {{"text", K::Document, m.mutable_text()},
                 {"author", K::Name, m.mutable_author()},
                 {"date", K::Line, m.mutable_date()}};
     }},
    {"EditList",
     [](pb::GameserverMessage& E) -> TStringFields {
         return {{"text", K::Document, extensionOf<pb::GameserverMessageEditList>(E).mutable_text()}};
     }},
    {"TalkChannel",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         auto& m = extensionOf<pb::GameserverMessageTalk>(E);
         // The channel talk case carries both a speaker name and the spoken text.
         return {{"speaker_name", K::Name, m.mutable_speaker_name()}, {"text", K::Text, m.mutable_text()}};
     }},
    {"Channels",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& channel : *extensionOf<pb::GameserverMessageChannels>(E).mutable_channels())
         {
             fields.push_back({"channels.name", K::Line, channel.mutable_name()});
         }
         return fields;
     }},
    {"OpenChannel",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageOpenChannel>(E);
         TStringFields fields{{"name", K::Line, m.mutable_name()}};
         // The channel name and three names across the two participant lists: four fields.
         for (std::string& name : *m.mutable_participants()->mutable_participants())
         {
             fields.push_back({"participants.participants", K::Name, &name});
         }
         for (std::string& name : *m.mutable_participants()->mutable_other_names())
         {
             fields.push_back({"participants.other_names", K::Name, &name});
         }
         return fields;
     }},
    {"PrivateChannel",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         return {{"player_name", K::Name,
                  extensionOf<pb::GameserverMessagePrivateChannel>(E).mutable_player_name()}};
     }},
    {"EditGuildMessage",
     [](pb::GameserverMessage& E) -> TStringFields {
         return {{"text", K::Document, extensionOf<pb::GameserverMessageEditGuildMessage>(E).mutable_text()}};
     }},
    {"OpenOwnChannel",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageOpenOwnChannel>(E);
         // The channel name and the one invited name.
         TStringFields fields{{"name", K::Line, m.mutable_name()}};
         for (std::string& name : *m.mutable_participants()->mutable_other_names())
         {
             fields.push_back({"participants.other_names", K::Name, &name});
         }
         return fields;
     }},
    {"MessageTwoValues",
     [](pb::GameserverMessage& E) -> TStringFields {
         // Only one of the four message cases is listed; the text kind is the same whatever the
         // mode.
         return {{"text", K::Text, extensionOf<pb::GameserverMessageMessage>(E).mutable_text()}};
     }},
    {"OutfitDialog",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageOutfit>(E);
         TStringFields fields;
         // One outfit name and one mount name.
         for (auto& outfit : *m.mutable_available_outfits())
         {
             fields.push_back({"available_outfits.name", K::Name, outfit.mutable_name()});
         }
         for (auto& mount : *m.mutable_available_mounts())
         {
             fields.push_back({"available_mounts.name", K::Name, mount.mutable_name()});
         }
         return fields;
     }},
    {"BuddyData",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         auto& buddy = *extensionOf<pb::GameserverMessageBuddyData>(E).mutable_buddy();
         // A buddy's description is a Text, its name a Name.
         return {{"buddy.name", K::Name, buddy.mutable_name()},
                 {"buddy.description", K::Text, buddy.mutable_description()}};
     }},
    {"BuddyGroupData",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& group : *extensionOf<pb::GameserverMessageBuddyGroupData>(E).mutable_groups())
         {
             // One group name, read as a Line.
             fields.push_back({"groups.name", K::Line, group.mutable_name()});
         }
         return fields;
     }},
    {"AutomapFlag",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         // The map flag description is a Line.
         return {{"description", K::Line,
                  extensionOf<pb::GameserverMessageAutomapFlag>(E).mutable_description()}};
     }},
    {"IngameShopError",
     [](pb::GameserverMessage& E) -> TStringFields {
         return {
             {"message", K::Text, extensionOf<pb::GameserverMessageIngameShopError>(E).mutable_message()}};
     }},
    {"PreyDataSelection",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         // Only the selection case is listed; its two monster names are Name fields.
         for (auto& monster : *extensionOf<pb::GameserverMessagePreyData>(E).mutable_monsters())
         {
             fields.push_back({"monsters.name", K::Name, monster.mutable_name()});
         }
         return fields;
     }},
    {"ImbuingDialogRefresh",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageImbuingDialogRefresh>(E);
         TStringFields fields;
         for (auto& slot : *m.mutable_slots())
         {
             // Only the first slot is imbued, so this yields four fields from that slot and four
             // from the one imbuement on offer, eight in all.
             if (slot.imbued())
             {
                 addImbuement(fields, *slot.mutable_imbuement());
             }
         }
         for (auto& imbuement : *m.mutable_imbuements())
         {
             addImbuement(fields, imbuement);
         }
         return fields;
     }},
    {"ShowMessageDialog",
     [](pb::GameserverMessage& E) -> TStringFields {
         // The message dialog text is a Text.
         return {{"text", K::Text, extensionOf<pb::GameserverMessageShowMessageDialog>(E).mutable_text()}};
     }},
    {"QuestLog",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& line : *extensionOf<pb::GameserverMessageQuestLog>(E).mutable_quest_lines())
         {
             // Quest line names are Line; mission descriptions below are Text.
             fields.push_back({"quest_lines.name", K::Line, line.mutable_name()});
         }
         return fields;
     }},
    {"QuestLine",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& mission : *extensionOf<pb::GameserverMessageQuestLine>(E).mutable_missions())
         {
             fields.push_back({"missions.name", K::Line, mission.mutable_name()});
             fields.push_back({"missions.description", K::Text, mission.mutable_description()});
         }
         return fields;
     }},
    {"ChannelEvent",
     [](pb::GameserverMessage& E) -> TStringFields
     {
         // The name of the player the channel event is about.
         return {{"player_name", K::Name,
                  extensionOf<pb::GameserverMessageChannelEvent>(E).mutable_player_name()}};
     }},
    {"ObjectInfo",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& object : *extensionOf<pb::GameserverMessageObjectInfo>(E).mutable_objects())
         {
             // The object name given with id 300.
             fields.push_back({"objects.name", K::Name, object.mutable_name()});
         }
         return fields;
     }},
    {"MarketDetail",
     [](pb::GameserverMessage& E)
     {
         auto& info = *extensionOf<pb::GameserverMessageMarketDetail>(E).mutable_asset_info();
         TStringFields fields;
         // All sixteen asset strings are Line fields and share one label, so a failure here names
         // the field group but not which of the sixteen.
         for (std::string* text :
              {info.mutable_armor(), info.mutable_attack(), info.mutable_capacity(), info.mutable_defence(),
               info.mutable_description(), info.mutable_expires_after(), info.mutable_protection(),
               info.mutable_minimum_level(), info.mutable_minimum_magic_level(), info.mutable_professions(),
               info.mutable_spell(), info.mutable_skill_boost(), info.mutable_charges(),
               info.mutable_weapon_type(), info.mutable_weight(), info.mutable_imbuement_slots()})
         {
             fields.push_back({"asset_info", K::Line, text});
         }
         return fields;
     }},
    {"MarketBrowseOfType",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageMarketBrowse>(E);
         TStringFields fields;
         // Walks buy and sell offers alike; the browse case of a type has one of each, both named,
         // so two fields.
         for (auto* offers : {m.mutable_buy_offers(), m.mutable_sell_offers()})
         {
             for (auto& offer : *offers)
             {
                 fields.push_back({"offers.character_name", K::Name, offer.mutable_character_name()});
             }
         }
         return fields;
     }},
    {"ShowModalDialog",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageShowModalDialog>(E);
         // Title and text, then one button label and one choice label: four fields.
         TStringFields fields{{"title", K::Line, m.mutable_title()}, {"text", K::Text, m.mutable_text()}};
         for (auto& button : *m.mutable_buttons())
         {
             fields.push_back({"buttons.label", K::Line, button.mutable_label()});
         }
         for (auto& choice : *m.mutable_choices())
         {
             fields.push_back({"choices.label", K::Line, choice.mutable_label()});
         }
         return fields;
     }},
    {"IngameShop",
     [](pb::GameserverMessage& E)
     {
         // Name, description, one image and the empty parent name: four fields for the one
         // category.
         TStringFields fields;
         for (auto& category : *extensionOf<pb::GameserverMessageIngameShop>(E).mutable_categories())
         {
             fields.push_back({"categories.name", K::Line, category.mutable_name()});
             fields.push_back({"categories.description", K::Text, category.mutable_description()});
             addImages(fields, *category.mutable_image_identifiers());
             fields.push_back({"categories.parent_name", K::Line, category.mutable_parent_name()});
         }
         return fields;
     }},
    {"IngameShopOffers",
     [](pb::GameserverMessage& E)
     {
         auto& m = extensionOf<pb::GameserverMessageIngameShopOffers>(E);
         TStringFields fields{{"category_name", K::Line, m.mutable_category_name()}};
         // The category name, eight fields from the sale offer and two from the plain offer:
         // eleven in all.
         for (auto& offer : *m.mutable_offers())
         {
             fields.push_back({"offers.name", K::Line, offer.mutable_name()});
             fields.push_back({"offers.description", K::Text, offer.mutable_description()});
             // Guarded so that a disabled reason is listed only where it is present; the plain
             // offer has none, and without the guard mutable_disabled_reason would create one and
             // the lists of sent and decoded messages would no longer match.
             if (offer.has_disabled_reason())
             {
                 fields.push_back({"offers.disabled_reason", K::Text, offer.mutable_disabled_reason()});
             }
             addImages(fields, *offer.mutable_image_identifiers());
             for (auto& product : *offer.mutable_products())
             {
                 fields.push_back({"offers.products.name", K::Line, product.mutable_name()});
                 fields.push_back({"offers.products.description", K::Text, product.mutable_description()});
                 addImages(fields, *product.mutable_image_identifiers());
                 fields.push_back(
                     {"offers.products.additional_text", K::Line, product.mutable_additional_text()});
             }
         }
         return fields;
     }},
    {"TransactionHistory",
     [](pb::GameserverMessage& E)
     {
         TStringFields fields;
         for (auto& entry : *extensionOf<pb::GameserverMessageTransactionHistory>(E).mutable_entries())
         {
             // Transaction descriptions are Line.
             fields.push_back({"entries.description", K::Line, entry.mutable_description()});
         }
         return fields;
     }},
    {"IngameShopSuccess",
     [](pb::GameserverMessage& E) -> TStringFields {
         // The shop success message is a Text.
         return {
             {"message", K::Text, extensionOf<pb::GameserverMessageIngameShopSuccess>(E).mutable_message()}};
     }},
};

// What a hostile server sends in every string: a character that would hide the rest, 40 line breaks
// and far more than any kind keeps, 60,052 characters in all.
const QString HostileString = QStringLiteral("Label") + QChar(0x9C) + QStringLiteral("HIDDEN") +
                              QString(40, QLatin1Char('\n')) + QString(60000, QLatin1Char('W'));

// What the client keeps of it as a string of the kind: every character visible, the run of breaks as
// one space on one line or kept in a text, at most the kind's length with an ellipsis at the cut.
QString keptHostileString(protocol::EServerString Kind)
{
    // Works out the expected kept value from HostileString for one kind; it is not a copy of the
    // translator's rule, and the test fails where the two part.
    QString visible = HostileString;
    // The character after "Label" is expected as U+FFFD, which is also what the startsWith check
    // in ServerStringTest looks for.
    visible.replace(QChar(0x9C), QChar(QChar::ReplacementCharacter));
    if (protocol::isOneLineServerString(Kind))
    {
        // For a one-line kind the forty line breaks become one space, shortening 60,052 characters
        // to 60,013; other kinds keep all forty breaks.
        visible.replace(QString(40, QLatin1Char('\n')), QStringLiteral(" "));
    }
    // The bound is a count of characters of the kept string.
    const int bound = protocol::maximumServerStringLength(Kind);
    // Shorter strings pass whole; longer ones keep bound - 1 characters and an ellipsis, exactly
    // bound characters: with the Name bound of 255 shown below, that is 254 characters and the
    // ellipsis.
    return visible.size() <= bound ? visible : visible.left(bound - 1) + QChar(0x2026);
}

// Finds a round-trip case by its exact name; a name that matches no case throws, and gtest reports
// the test as failed with that message.
const TRoundTripCase& roundTripCaseNamed(const std::string& Name)
{
    const auto found = std::find_if(std::begin(roundTripCases), std::end(roundTripCases),
                                    [&Name](const TRoundTripCase& Case) { return Name == Case.name; });
    if (found == std::end(roundTripCases))
    {
        throw std::invalid_argument("no round trip case " + Name);
    }
    return *found;
}

class ServerStringTest : public testing::TestWithParam<TStringCase>
{
};

// Builds the named round-trip case, overwrites every string field with HostileString, and checks
// each kept string against its kind and every other field against what was sent.
TEST_P(ServerStringTest, EveryStringFieldIsKeptAsItsKindWithinItsBound)
{
    pb::GameserverMessage sent;
    roundTripCaseNamed(GetParam().roundTripCase).fill(sent);
    // The pointers refer into sent, so the loop below writes the hostile string straight into the
    // message to encode.
    const TStringFields sentFields = GetParam().fields(sent);
    // An empty list would make the test pass without checking anything, so it stops here.
    ASSERT_FALSE(sentFields.empty());
    for (const TStringField& field : sentFields)
    {
        *field.pValue = HostileString.toStdString();
    }
    TServerMessageEncoder encoder(testWireObjectKinds());
    // The harness is given the bytes of one encoded message.
    TTranslatorHarness harness(encoder.encode(sent));
    const auto decoded = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    const TStringFields keptFields = GetParam().fields(*decoded);
    // The same number of string fields must come back, so no field was dropped or added.
    ASSERT_EQ(keptFields.size(), sentFields.size());
    for (const TStringField& field : keptFields)
    {
        const QString kept = QString::fromStdString(*field.pValue);
        if (field.kind == K::Document)
        {
            // Written back as it came; the edit-text handler shows it as a text.
            EXPECT_EQ(kept, HostileString) << field.field;
            continue;
        }
        const bool oneLine = protocol::isOneLineServerString(field.kind);
        // The main check: the kept string equals the expected cut, replaced and joined form.
        EXPECT_EQ(kept, keptHostileString(field.kind)) << field.field;
        // The kept length never passes the kind's bound.
        EXPECT_LE(kept.size(), protocol::maximumServerStringLength(field.kind)) << field.field;
        // No hiding character is left; the one-line flag tells the helper whether line breaks
        // count too.
        EXPECT_FALSE(holdsHidingCharacter(kept, oneLine)) << field.field;
        // The character before "HIDDEN" is replaced, and the word itself stays visible.
        EXPECT_TRUE(kept.startsWith(QStringLiteral("Label") + QChar(QChar::ReplacementCharacter) +
                                    QStringLiteral("HIDDEN")))
            << field.field;
        // A one-line kind keeps no line break; other kinds keep all forty.
        EXPECT_EQ(kept.count(QLatin1Char('\n')), oneLine ? 0 : 40) << field.field;
    }
    // The rest of the message is read as it was sent.
    pb::GameserverMessage keptAsSent = *decoded;
    for (const TStringField& field : GetParam().fields(keptAsSent))
    {
        *field.pValue = HostileString.toStdString();
    }
    // The copy must serialise exactly like the message sent.
    EXPECT_EQ(hexOf(keptAsSent.SerializeAsString()), hexOf(sent.SerializeAsString()));
}

// Each instance is named after the round-trip case it starts from.
INSTANTIATE_TEST_SUITE_P(EveryMessageWithAString, ServerStringTest, testing::ValuesIn(stringCases),
                         [](const testing::TestParamInfo<TStringCase>& info)
                         { return std::string(info.param.roundTripCase); });

// A string the server sends as a kind, and what the client keeps of it.
struct TKeptStringCase
{
    // Name printed when the case fails.
    const char* name;
    // The kind passed to keepServerString.
    K kind;
    // The bytes as the wire carries them.
    std::string sent;
    // What the client is expected to keep, compared as a QString.
    QString kept;
};

void expectKept(const std::vector<TKeptStringCase>& Cases)
{
    for (const auto& Case : Cases)
    {
        // Starts with other content, so a case whose input is empty only passes if
        // keepServerString replaces what kept held instead of appending to it.
        std::string kept = "left over";
        // Passed as pointer and size, so a NUL byte inside the input, as in the tab and NUL case,
        // is part of the string.
        protocol::keepServerString(Case.kind, Case.sent.data(), Case.sent.size(), kept);
        // kept is read as UTF-8 for the comparison.
        EXPECT_EQ(QString::fromStdString(kept), Case.kept) << Case.name;
    }
}

// The kinds' bounds as a real server needs them: a name as long as a chat line, a caption or label
// as long, a text of several screens, and a book's text as long as the wire can carry.
TEST(ServerString, KindsKeepWhatARealServerSendsAsItIs)
{
    // Names and captions keep up to 255 characters and a text up to 8192: one more cuts to bound -
    // 1 plus an ellipsis (256 gives 254 and the ellipsis). A document of 65535 bytes is kept
    // whole. A tab becomes a space, DEL, the C1 byte and NUL become U+FFFD, the byte 0x85 becomes
    // a space in a name and a line break in a text, CR LF and a lone CR become LF in a text, and
    // single bytes such as 0xA0 keep the same code point.
    const std::vector<TKeptStringCase> Cases{
        {"a name", K::Name, "Sir Wolfgang", QStringLiteral("Sir Wolfgang")},
        {"a Latin-1 name", K::Name, "Gr\xfcn \xc6gir", QString::fromUtf8("Grün Ægir")},
        {"a name of 255", K::Name, std::string(255, 'n'), QString(255, QLatin1Char('n'))},
        {"a name of 256", K::Name, std::string(256, 'n'), QString(254, QLatin1Char('n')) + QChar(0x2026)},
        {"a caption of 255", K::Line, std::string(255, 'c'), QString(255, QLatin1Char('c'))},
        {"a tab in a caption", K::Line, "a\tb", QStringLiteral("a b")},
        {"DEL in a caption", K::Line,
         "a\x7f"
         "b",
         QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b")},
        {"a C1 byte in a name", K::Name,
         "a\x86"
         "b",
         QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b")},
        {"a next line in a name", K::Name,
         "a\x85"
         "b",
         QStringLiteral("a b")},
        {"a next line in a text", K::Text,
         "a\x85"
         "b",
         QStringLiteral("a\nb")},
        {"a non-breaking space", K::Line,
         "a\xa0"
         "b",
         QStringLiteral("a") + QChar(0xA0) + QStringLiteral("b")},
        {"lines of a text", K::Text, "one\r\ntwo\rthree\nfour", QStringLiteral("one\ntwo\nthree\nfour")},
        {"a tab and NUL in a text", K::Text, std::string("a\tb\0c", 5),
         QStringLiteral("a b") + QChar(0xFFFD) + QStringLiteral("c")},
        {"a text of 8192", K::Text, std::string(8192, 't'), QString(8192, QLatin1Char('t'))},
        {"a text of 8193", K::Text, std::string(8193, 't'), QString(8191, QLatin1Char('t')) + QChar(0x2026)},
        {"a book of 65535", K::Document, std::string(65535, 'b'), QString(65535, QLatin1Char('b'))},
        {"an empty string", K::Text, "", QString()},
    };
    // Runs every row, each failure naming its row.
    expectKept(Cases);
}

// A one-line kind shows a run of line breaks as one space; every kind leaves out the soft hyphen,
// which draws nothing; and a kind's bound counts what it keeps, so that neither cuts a string short
// of the words that follow them.
TEST(ServerString, KindsLeaveOutWhatWouldHideTheWordsThatFollow)
{
    // 260 bytes, more than a name's 255, but the 250 soft hyphens are left out before the bound is
    // counted, so "SoftHyphen" comes back whole.
    const std::string softWords = "Soft" + std::string(250, '\xad') + "Hyphen";
    // Forty line breaks in a row, which a one-line kind turns into one space and a text keeps.
    const std::string breaks(40, '\n');
    // Forty bytes of 0x85, treated like line breaks in the rows below.
    const std::string nextLines(40, '\x85');
    std::string crLfPairs;
    // 5000 CR LF pairs are 10,000 bytes, and with "end" 10,003, more than a text's 8192; each pair
    // counts as one line break, so 5000 breaks and "end" (5003 characters) are kept in full.
    for (int pair = 0; pair < 5000; ++pair)
    {
        crLfPairs += "\r\n";
    }
    // Any run of breaks in a line or name becomes one space even at the start or end, giving " Tab
    // End "; a run of 300 across the bound still becomes one space; a text keeps one break per
    // break, so "\r\n\r\r\n\n" gives four; and a string of soft hyphens only is kept as empty.
    const std::vector<TKeptStringCase> Cases{
        {"forty line breaks in a caption", K::Line, "Tab" + breaks + "End", QStringLiteral("Tab End")},
        {"forty line breaks in a name", K::Name, "Tab" + breaks + "End", QStringLiteral("Tab End")},
        {"mixed line breaks in a caption", K::Line, "Tab\r\n\r\n\r\r\n\n\rEnd", QStringLiteral("Tab End")},
        {"runs at the start and the end of a name", K::Name, "\r\n\nTab End\n\r",
         QStringLiteral(" Tab End ")},
        {"a run of line breaks across a caption's bound", K::Line, "Tab" + std::string(300, '\n') + "End",
         QStringLiteral("Tab End")},
        {"soft hyphens across a name's bound", K::Name, softWords, QStringLiteral("SoftHyphen")},
        {"soft hyphens across a caption's bound", K::Line, softWords, QStringLiteral("SoftHyphen")},
        {"soft hyphens across a text's bound", K::Text, "Soft" + std::string(8200, '\xad') + "Hyphen",
         QStringLiteral("SoftHyphen")},
        {"a caption of soft hyphens only", K::Line, std::string(255, '\xad'), QString()},
        {"a text of soft hyphens only", K::Text, std::string(300, '\xad'), QString()},
        {"forty next lines in a caption", K::Line, "Tab" + nextLines + "End", QStringLiteral("Tab End")},
        {"forty next lines in a name", K::Name, "Tab" + nextLines + "End", QStringLiteral("Tab End")},
        {"next lines mixed with the other breaks in a caption", K::Line, "Tab\r\x85\n\x85\x85\r\nEnd",
         QStringLiteral("Tab End")},
        {"a run of next lines across a caption's bound", K::Line, "Tab" + std::string(300, '\x85') + "End",
         QStringLiteral("Tab End")},
        {"a run of next lines in a text", K::Text, "Top" + nextLines + "Bottom",
         QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom")},
        {"a run of line breaks in a text", K::Text, "Top" + breaks + "Bottom",
         QStringLiteral("Top") + QString(40, QLatin1Char('\n')) + QStringLiteral("Bottom")},
        {"a run of mixed line breaks in a text", K::Text, "Top\r\n\r\r\n\nBottom",
         QStringLiteral("Top\n\n\n\nBottom")},
        {"a text's CR LF pairs across its bound", K::Text, crLfPairs + "end",
         QString(5000, QLatin1Char('\n')) + QStringLiteral("end")},
    };
    // Runs every row, each failure naming its row.
    expectKept(Cases);
}

// A text the player may write back arrives as the wire carried it, every byte as it was sent, so that
// what the player leaves alone can go back unchanged.
TEST(ServerString, ADocumentIsKeptAsTheWireCarriedIt)
{
    // A document keeps soft hyphens, CR LF, lone CR, 0x85, tab and DEL as they came, each byte
    // turned into the character of the same number, with nothing cut even at 65535 bytes.
    const std::vector<TKeptStringCase> Cases{
        {"a book of 40 bytes", K::Document,
         "Book\xAD"
         "one\r\ntwo\rthree\x85"
         "four\tfive\xAD six\x7Fseven",
         QStringLiteral("Book") + QChar(0xAD) + QStringLiteral("one\r\ntwo\rthree") + QChar(0x85) +
             QStringLiteral("four\tfive") + QChar(0xAD) + QStringLiteral(" six") + QChar(0x7F) +
             QStringLiteral("seven")},
        {"a book of soft hyphens only", K::Document, std::string(300, '\xad'), QString(300, QChar(0xAD))},
        {"a book of 65535 Latin-1 letters", K::Document, std::string(65535, '\xe4'),
         QString(65535, QChar(0xE4))},
    };
    // Runs every row, each failure naming its row.
    expectKept(Cases);
}

// A name arrives as the kept-name rule keeps it, so that the handlers' own keeping changes nothing.
TEST(ServerString, ANameIsKeptAsTheKeptNameRuleKeepsIt)
{
    // Five names: plain, longer than the bound, with breaks and other control bytes, with soft
    // hyphens, and with a run of 300 CRs.
    for (const std::string& sent :
         {std::string("Test Knight"), std::string(300, 'W'),
          std::string("Tab\n\n\nEnd\x9c"
                      "x\x01"),
          "Soft" + std::string(250, '\xad') + "Hyphen", "Gm" + std::string(300, '\r') + "Knight"})
    {
        // Starts empty; the rows of the tests above already show that old contents are replaced.
        std::string kept;
        // The kind Name, whose kept value must equal what keptName makes of the same bytes.
        protocol::keepServerString(K::Name, sent.data(), sent.size(), kept);
        // The bytes are read as Latin-1 before keptName, matching the single-byte reading shown in
        // the table tests above.
        EXPECT_EQ(QString::fromStdString(kept),
                  ::shared::keptName(QString::fromLatin1(sent.data(), int(sent.size()))))
            << sent;
    }
}

} // namespace
} // namespace quelm::test
