/*
 * Checks the server translator's decoding of non-map messages: creatures, login and player state,
 * containers and trade, chat and dialogs, market, shop, prey, imbuing and quests. Each case writes
 * an opcode byte and its fields with TWireBytes. It decodes them either through readOne, which
 * returns one named extension, or through TTranslatorHarness directly when several messages share
 * one buffer. The checks also expect remaining() to be zero, so a reader that consumes too few or
 * too many bytes fails even when its fields look right. Small messages are rows of the
 * parameterized ServerTranslatorOneMessage suite, instantiated in three groups.
 */
#include "translatorharness.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

// The imbuing dialog has a field named like Qt's "slots" keyword macro, which stays lifted to the
// end of this file (nothing here declares Qt slots); sources compiled after it in the same unit
// get it back.
#pragma push_macro("slots")
#undef slots

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// Decodes the only message in Bytes and returns the requested extension by value, so the copy
// outlives the harness. EXPECT is used rather than ASSERT, so a missing extension still yields
// protobuf's default instance and the caller's own checks fail instead.
template <typename TMessage, typename TExtension>
TMessage readOne(const TWireBytes& Bytes, const TExtension& Extension)
{
    TTranslatorHarness harness(Bytes);
    const auto envelope = harness.next();
    EXPECT_EQ(harness.remaining(), 0) << "the reader left bytes of its message unread";
    EXPECT_TRUE(envelope->HasExtension(Extension));
    return envelope->GetExtension(Extension);
}

// ---------------------------------------------------------------------------------------------
// Creature messages

TEST(ServerTranslatorCreatureMessages, UpdatesWriteTheIdTwiceAndOnlyTheirField)
{
    // Numbers are little-endian: 7,0,0,0 is creature 7, 220,0 is base speed 220, and 0x90,0x01 is
    // speed 0x0190 = 400.
    const auto speed = readOne<pb::GameserverMessageCreatureSpeed>(
        TWireBytes{143, 7, 0, 0, 0, 220, 0, 0x90, 0x01}, pb::GameserverMessageCreatureSpeed::extension);
    // The id is written to both known_id and id.
    EXPECT_EQ(speed.creature().known_id(), 7u);
    EXPECT_EQ(speed.creature().id(), 7u);
    EXPECT_EQ(speed.base_speed(), 220u);
    EXPECT_EQ(speed.creature().speed(), 400u);
    // Only the field the message is about is set; health stays absent.
    EXPECT_FALSE(speed.creature().has_health_percent());

    // Outfit id 0 is followed by an object id word (0x1234) and then the mount word. Outfit id
    // stays unset, while mount 0 is still set.
    const auto outfit = readOne<pb::GameserverMessageCreatureOutfit>(
        TWireBytes{142, 9, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0}, pb::GameserverMessageCreatureOutfit::extension);
    EXPECT_EQ(outfit.creature().outfit().object_id(), 0x1234u);
    EXPECT_FALSE(outfit.creature().outfit().has_outfit_id());
    EXPECT_EQ(outfit.creature().mount_outfit_id(), 0u);
    EXPECT_TRUE(outfit.creature().has_mount_outfit_id());

    const auto health = readOne<pb::GameserverMessageCreatureHealth>(
        TWireBytes{140, 1, 0, 0, 0, 55}, pb::GameserverMessageCreatureHealth::extension);
    EXPECT_EQ(health.creature().health_percent(), 55u);
    const auto light = readOne<pb::GameserverMessageCreatureLight>(
        TWireBytes{141, 1, 0, 0, 0, 5, 6}, pb::GameserverMessageCreatureLight::extension);
    EXPECT_EQ(light.creature().light_intensity(), 5u);
    EXPECT_EQ(light.creature().light_color(), 6u);
    const auto skull = readOne<pb::GameserverMessageCreatureSkull>(
        TWireBytes{144, 1, 0, 0, 0, 6}, pb::GameserverMessageCreatureSkull::extension);
    EXPECT_EQ(skull.creature().player_killer_mark(), pb::PLAYER_KILLER_MARK_6);
    const auto party = readOne<pb::GameserverMessageCreatureParty>(
        TWireBytes{145, 1, 0, 0, 0, 11}, pb::GameserverMessageCreatureParty::extension);
    EXPECT_EQ(party.creature().party_flag(), pb::PARTY_FLAG_11);
    const auto unpass = readOne<pb::GameserverMessageCreatureUnpass>(
        TWireBytes{146, 1, 0, 0, 0, 2}, pb::GameserverMessageCreatureUnpass::extension);
    // Byte 2 is read as unpassable.
    EXPECT_TRUE(unpass.creature().unpassable());
    const auto inspection = readOne<pb::GameserverMessageInspectionState>(
        TWireBytes{119, 1, 0, 0, 0, 3}, pb::GameserverMessageInspectionState::extension);
    EXPECT_EQ(inspection.creature().inspection_state(), 3u);
    const auto marks = readOne<pb::GameserverMessageCreatureMarks>(
        TWireBytes{147, 2, 0, 0, 0, 1, 90}, pb::GameserverMessageCreatureMarks::extension);
    EXPECT_EQ(marks.creature_id(), 2u);
    EXPECT_EQ(marks.mark_kind(), 1u);
    EXPECT_EQ(marks.mark_color(), 90u);
    const auto helpers = readOne<pb::GameserverMessageCreaturePvPHelpers>(
        TWireBytes{148, 2, 0, 0, 0, 3, 1}, pb::GameserverMessageCreaturePvPHelpers::extension);
    // The little-endian word 3,1 reads as 0x0103.
    EXPECT_EQ(helpers.pvp_helpers(), 0x103u);
    const auto type = readOne<pb::GameserverMessageCreatureType>(
        TWireBytes{149, 2, 0, 0, 0, 3}, pb::GameserverMessageCreatureType::extension);
    EXPECT_EQ(type.type(), pb::CREATURE_TYPE_SUMMON_1);
}

TEST(ServerTranslatorCreatureMessages, CreatureDataMessageIsTheNewCreatureFormWithoutItsId)
{
    TWireBytes bytes;
    // The second u32 is the creature id, and the type byte 0 gives CREATURE_TYPE_PLAYER. After the
    // name and two bytes come outfit 130, four colour bytes and addons 3.
    bytes.u8(3)
        .u32(0)
        .u32(0x40000001)
        .u8(0)
        .str("Knight")
        .u8(100)
        .u8(1)
        .u16(130)
        .u8(1)
        .u8(2)
        .u8(3)
        .u8(4)
        .u8(3);
    // The rest of the form; its fourth item, 220, is read as the speed.
    bytes.u16(0).u8(0).u8(0).u16(220).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u8(0);
    const auto data =
        readOne<pb::GameserverMessageCreatureData>(bytes, pb::GameserverMessageCreatureData::extension);
    EXPECT_EQ(data.creature().id(), 0x40000001u);
    EXPECT_EQ(data.creature().name(), "Knight");
    EXPECT_EQ(data.creature().outfit().addons(), 3u);
    EXPECT_EQ(data.creature().speed(), 220u);
    EXPECT_EQ(data.creature().type(), pb::CREATURE_TYPE_PLAYER);
}

TEST(ServerTranslatorCreatureMessages, OutfitDialogLists)
{
    {
        // Outfit id 0 is followed by an object id word, then mount 5 and two zero counts.
        const auto empty = readOne<pb::GameserverMessageOutfit>(TWireBytes{200, 0, 0, 0, 0, 5, 0, 0, 0},
                                                                pb::GameserverMessageOutfit::extension);
        EXPECT_EQ(empty.available_outfits_size(), 0);
        EXPECT_EQ(empty.available_mounts_size(), 0);
        EXPECT_EQ(empty.mount_id(), 5u);
        EXPECT_EQ(empty.outfit().outfit_id(), 0u);
    }
    TWireBytes bytes;
    // Outfit 128 with colours 1 to 4, addons 0 and mount 0. Then come two outfits, each with id,
    // name and addons byte, and one mount with id and name only.
    bytes.u8(200).u16(128).u8(1).u8(2).u8(3).u8(4).u8(0).u16(0);
    bytes.u8(2).u16(128).str("Citizen").u8(3).u16(129).str("Hunter").u8(0);
    bytes.u8(1).u16(368).str("Horse");
    const auto outfit = readOne<pb::GameserverMessageOutfit>(bytes, pb::GameserverMessageOutfit::extension);
    ASSERT_EQ(outfit.available_outfits_size(), 2);
    EXPECT_EQ(outfit.available_outfits(0).name(), "Citizen");
    EXPECT_EQ(outfit.available_outfits(0).addons(), 3u);
    EXPECT_EQ(outfit.available_outfits(1).outfit_id(), 129u);
    ASSERT_EQ(outfit.available_mounts_size(), 1);
    EXPECT_EQ(outfit.available_mounts(0).outfit_id(), 368u);
    EXPECT_EQ(outfit.available_mounts(0).name(), "Horse");
}

// ---------------------------------------------------------------------------------------------
// Login, session and player messages

TEST(ServerTranslatorPlayerMessages, LoginMessages)
{
    // 0x78,0x56,0x34,0x12 is 0x12345678 little-endian; the last byte is the challenge byte.
    const auto challenge = readOne<pb::GameserverMessageLoginChallenge>(
        TWireBytes{31, 0x78, 0x56, 0x34, 0x12, 0xAB}, pb::GameserverMessageLoginChallenge::extension);
    EXPECT_EQ(challenge.challenge_number(), 0x12345678u);
    EXPECT_EQ(challenge.challenge_byte(), 0xABu);
    TWireBytes wait;
    // The wait text is followed by one byte of seconds.
    wait.u8(22).str("Too many players").u8(30);
    const auto loginWait =
        readOne<pb::GameserverMessageLoginWait>(wait, pb::GameserverMessageLoginWait::extension);
    EXPECT_EQ(loginWait.wait_message(), "Too many players");
    EXPECT_EQ(loginWait.wait_seconds_until_next_try(), 30u);
    TWireBytes advice;
    advice.u8(21).str("Hint");
    EXPECT_EQ(readOne<pb::GameserverMessageLoginAdvice>(advice, pb::GameserverMessageLoginAdvice::extension)
                  .advice_message(),
              "Hint");
    // Two flag bytes: 0 for sale and 1 for new.
    const auto indicators = readOne<pb::GameserverMessageStoreButtonIndicators>(
        TWireBytes{25, 0, 1}, pb::GameserverMessageStoreButtonIndicators::extension);
    EXPECT_FALSE(indicators.sale_flag());
    EXPECT_TRUE(indicators.new_flag());
}

TEST(ServerTranslatorPlayerMessages, BitSetsAndCountedLists)
{
    // The two bytes form the word 0x0085, and its set bits become the blessing list checked below.
    const auto blessings = readOne<pb::GameserverMessageBlessings>(TWireBytes{156, 0x85, 0x00},
                                                                   pb::GameserverMessageBlessings::extension);
    ASSERT_EQ(blessings.blessings_size(), 2);
    EXPECT_EQ(blessings.blessings(0), pb::BLESSING_ADVENTURER);
    EXPECT_EQ(blessings.blessings(1), pb::BLESSING_4);

    // 0x01,0x80 is the word 0x8001, bits 0 and 15, read as poisoned and then bleeding.
    const auto state = readOne<pb::GameserverMessagePlayerState>(TWireBytes{162, 0x01, 0x80},
                                                                 pb::GameserverMessagePlayerState::extension);
    ASSERT_EQ(state.statuses_size(), 2);
    EXPECT_EQ(state.statuses(0), pb::PLAYER_STATUS_POISONED);
    EXPECT_EQ(state.statuses(1), pb::PLAYER_STATUS_BLEEDING);

    // A count byte of 0 reads no trigger bytes; count 2 reads 15 and 3.
    const auto noTriggers = readOne<pb::GameserverMessagePremiumTrigger>(
        TWireBytes{158, 0}, pb::GameserverMessagePremiumTrigger::extension);
    EXPECT_EQ(noTriggers.triggers_size(), 0);
    const auto triggers = readOne<pb::GameserverMessagePremiumTrigger>(
        TWireBytes{158, 2, 15, 3}, pb::GameserverMessagePremiumTrigger::extension);
    ASSERT_EQ(triggers.triggers_size(), 2);
    EXPECT_EQ(triggers.triggers(0), pb::PREMIUM_TRIGGER_ARENA);

    // Premium flag 1, premium_until 16 as a u32, profession 4, main-land byte 0, a word count 3
    // (3,0) and three value bytes.
    const auto basic =
        readOne<pb::GameserverMessagePlayerDataBasic>(TWireBytes{159, 1, 0x10, 0, 0, 0, 4, 0, 3, 0, 5, 6, 7},
                                                      pb::GameserverMessagePlayerDataBasic::extension);
    EXPECT_TRUE(basic.premium());
    EXPECT_EQ(basic.premium_until(), 16u);
    EXPECT_EQ(basic.profession(), pb::PROFESSION_DRUID);
    EXPECT_FALSE(basic.has_reached_main_land());
    ASSERT_EQ(basic.values_size(), 3);
    EXPECT_EQ(basic.values(2), 7u);
}

TEST(ServerTranslatorPlayerMessages, DeadReadsTheFairFightFactorOnlyAfterKindZero)
{
    // Kind 1 ends the message after one byte. Only kind 0 adds the fair fight factor byte, as the
    // three-byte case shows.
    const auto blessed =
        readOne<pb::GameserverMessageDead>(TWireBytes{40, 1}, pb::GameserverMessageDead::extension);
    EXPECT_EQ(blessed.death_kind(), pb::DEATH_KIND_ADVENTURERS_BLESSING);
    EXPECT_FALSE(blessed.has_fair_fight_factor());
    const auto regular =
        readOne<pb::GameserverMessageDead>(TWireBytes{40, 0, 2}, pb::GameserverMessageDead::extension);
    EXPECT_EQ(regular.death_kind(), pb::DEATH_KIND_REGULAR);
    EXPECT_EQ(regular.fair_fight_factor(), 2u);
}

TEST(ServerTranslatorPlayerMessages, PlayerDataCurrentIs52Bytes)
{
    TWireBytes bytes;
    // Opcode 1, two words 4, two u32s 8, u64 8, word 2, byte 1, seven words 14, four bytes 4, five
    // words 10 and a byte 1 make 53. The assertion guards the builder before decoding.
    bytes.u8(160).u16(150).u16(185).u32(40000).u32(45000).u64(0x123456789AULL).u16(8).u8(42);
    // Of the words 100 to 106, 100 is the base experience gain, 104 the hunting factor, and 105
    // and 106 mana and max mana.
    for (std::uint16_t value = 100; value < 107; ++value)
    {
        bytes.u16(value);
    }
    bytes.u8(3).u8(2).u8(50).u8(100);
    bytes.u16(2520).u16(220).u16(600).u16(43200).u16(3600).u8(1);
    ASSERT_EQ(bytes.bytes().size(), 53);
    const auto data = readOne<pb::GameserverMessagePlayerDataCurrent>(
        bytes, pb::GameserverMessagePlayerDataCurrent::extension);
    EXPECT_EQ(data.hit_points(), 150u);
    EXPECT_EQ(data.max_hit_points(), 185u);
    EXPECT_EQ(data.free_capacity(), 40000u);
    EXPECT_EQ(data.total_capacity(), 45000u);
    EXPECT_EQ(data.experience(), 0x123456789AULL);
    EXPECT_EQ(data.level(), 8u);
    EXPECT_EQ(data.level_percent(), 42u);
    EXPECT_EQ(data.base_experience_gain(), 100u);
    EXPECT_EQ(data.hunting_experience_factor(), 104u);
    EXPECT_EQ(data.mana(), 105u);
    EXPECT_EQ(data.max_mana(), 106u);
    EXPECT_EQ(data.magic_level(), 3u);
    EXPECT_EQ(data.base_magic_level(), 2u);
    EXPECT_EQ(data.magic_level_percent(), 50u);
    EXPECT_EQ(data.soul_points(), 100u);
    EXPECT_EQ(data.stamina_minutes(), 2520u);
    EXPECT_EQ(data.speed(), 220u);
    EXPECT_EQ(data.regeneration_seconds(), 600u);
    EXPECT_EQ(data.offline_training_minutes(), 43200u);
    EXPECT_EQ(data.experience_boost_seconds(), 3600u);
    EXPECT_TRUE(data.experience_boost_available());
}

TEST(ServerTranslatorPlayerMessages, SkillsFullAndShortForms)
{
    TWireBytes bytes;
    bytes.u8(161);
    // Seven skills of level, base level and percent (5 bytes each). Fist fighting comes first and
    // fishing seventh, so fishing reads 16, 26 and 36.
    for (int skill = 0; skill < 7; ++skill)
    {
        bytes.u16(static_cast<std::uint16_t>(10 + skill))
            .u16(static_cast<std::uint16_t>(20 + skill))
            .u8(static_cast<std::uint8_t>(30 + skill));
    }
    // Six short skills with level and base level only. The first, critical hit chance, reads 40.
    // The sixth, mana leech amount, reads 45 and 55 and gets percent 0 though no percent is on the
    // wire.
    for (int skill = 0; skill < 6; ++skill)
    {
        bytes.u16(static_cast<std::uint16_t>(40 + skill)).u16(static_cast<std::uint16_t>(50 + skill));
    }
    const auto skills =
        readOne<pb::GameserverMessagePlayerSkills>(bytes, pb::GameserverMessagePlayerSkills::extension);
    EXPECT_EQ(skills.fist_fighting().level(), 10u);
    EXPECT_EQ(skills.fishing().base_level(), 26u);
    EXPECT_EQ(skills.fishing().percent(), 36u);
    EXPECT_EQ(skills.critical_hit_chance().level(), 40u);
    ASSERT_TRUE(skills.mana_leech_amount().has_percent());
    EXPECT_EQ(skills.mana_leech_amount().percent(), 0u);
    EXPECT_EQ(skills.mana_leech_amount().base_level(), 55u);
}

// Messages of a few fields each: one named row per message (or form of it), its bytes and its
// checks. The whole row must be read.
struct TMessageCase
{
    // Row name, which is also the generated test's name.
    const char* m_pName;
    // The full wire form of one message, opcode included.
    TWireBytes m_Bytes;
    // Assertions run on the decoded envelope.
    std::function<void(const pb::GameserverMessage&)> m_Check;
};

class ServerTranslatorOneMessage : public ::testing::TestWithParam<TMessageCase>
{
};

// After the row's check, remaining() must be zero, so every row proves its message was read to the
// end.
TEST_P(ServerTranslatorOneMessage, ReadsEveryField)
{
    TTranslatorHarness harness(GetParam().m_Bytes);
    GetParam().m_Check(*harness.next());
    EXPECT_EQ(harness.remaining(), 0);
}

// gtest needs parameter names that are unique within an instantiation and made of letters, digits
// and underscores; every m_pName here keeps to that.
std::string rowName(const ::testing::TestParamInfo<TMessageCase>& Info)
{
    return Info.param.m_pName;
}

// Lets a row build its bytes with a lambda inside a brace initializer.
TWireBytes wire(const std::function<void(TWireBytes&)>& Write)
{
    TWireBytes bytes;
    Write(bytes);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    SmallNotices, ServerTranslatorOneMessage,
    ::testing::Values(
        TMessageCase{"ClearTarget", wire([](TWireBytes& B) { B.u8(163).u32(9); }),
                     [](const pb::GameserverMessage& M) {
                         // Opcode 163 carries only the u32 creature id.
                         EXPECT_EQ(M.GetExtension(pb::GameserverMessageClearTarget::extension).creature_id(),
                                   9u);
                     }},
        TMessageCase{"SpellDelay", wire([](TWireBytes& B) { B.u8(164).u8(3).u32(1000); }),
                     [](const pb::GameserverMessage& M)
                     {
                         const auto spell = M.GetExtension(pb::GameserverMessageSpellDelay::extension);
                         EXPECT_EQ(spell.spell_id(), 3u);
                         EXPECT_EQ(spell.delay_ms(), 1000u);
                     }},
        TMessageCase{"SpellGroupDelay", wire([](TWireBytes& B) { B.u8(165).u8(2).u32(2000); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Group byte 2 maps to SPELL_GROUP_HEALING, and the delay is a u32.
                         const auto group = M.GetExtension(pb::GameserverMessageSpellGroupDelay::extension);
                         EXPECT_EQ(group.spell_group(), pb::SPELL_GROUP_HEALING);
                         EXPECT_EQ(group.delay_ms(), 2000u);
                     }},
        TMessageCase{"MultiUseDelay", wire([](TWireBytes& B) { B.u8(166).u32(500); }),
                     [](const pb::GameserverMessage& M) {
                         EXPECT_EQ(M.GetExtension(pb::GameserverMessageMultiUseDelay::extension).delay(),
                                   500u);
                     }},
        TMessageCase{"SetTactics", wire([](TWireBytes& B) { B.u8(167).u8(3).u8(1).u8(0).u8(2); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Bytes 3, 1, 0, 2: combat mode 3 is defensive, chase is on, secure mode
                         // is off, and pvp mode 2 is the yellow hand.
                         const auto tactics = M.GetExtension(pb::GameserverMessageSetTactics::extension);
                         EXPECT_EQ(tactics.combat_mode(), pb::COMBAT_MODE_DEFENSIVE);
                         EXPECT_TRUE(tactics.chase_opponents());
                         EXPECT_FALSE(tactics.secure_mode());
                         EXPECT_EQ(tactics.pvp_mode(), pb::PVP_MODE_YELLOW_HAND);
                     }},
        TMessageCase{"SetStoreDeeplink", wire([](TWireBytes& B) { B.u8(168).u8(7); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Service byte 7 maps to STORE_SERVICE_TYPE_PREY.
                         EXPECT_EQ(
                             M.GetExtension(pb::GameserverMessageSetStoreDeeplink::extension).service_type(),
                             pb::STORE_SERVICE_TYPE_PREY);
                     }},
        TMessageCase{"SnapBack", wire([](TWireBytes& B) { B.u8(181).u8(1); }),
                     [](const pb::GameserverMessage& M) {
                         // Direction byte 1 maps to east.
                         EXPECT_EQ(M.GetExtension(pb::GameserverMessageSnapBack::extension).direction(),
                                   pb::DIRECTION_EAST);
                     }},
        TMessageCase{"Wait", wire([](TWireBytes& B) { B.u8(182).u16(250); }),
                     [](const pb::GameserverMessage& M)
                     { EXPECT_EQ(M.GetExtension(pb::GameserverMessageWait::extension).duration(), 250u); }},
        TMessageCase{"UnjustifiedPoints",
                     wire([](TWireBytes& B) { B.u8(183).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Seven bytes fill day, week and month and then the skull duration. The
                         // checks sample day progress 1, week kills-to-next-skull 4, month
                         // progress 5 and the last byte 7.
                         const auto points =
                             M.GetExtension(pb::GameserverMessageUnjustifiedPoints::extension);
                         EXPECT_EQ(points.day().progress(), 1u);
                         EXPECT_EQ(points.week().kills_to_next_skull(), 4u);
                         EXPECT_EQ(points.month().progress(), 5u);
                         EXPECT_EQ(points.skull_duration(), 7u);
                     }},
        TMessageCase{"PvpSituations", wire([](TWireBytes& B) { B.u8(184).u8(2); }),
                     [](const pb::GameserverMessage& M) {
                         EXPECT_EQ(
                             M.GetExtension(pb::GameserverMessagePvpSituations::extension).open_situations(),
                             2u);
                     }},
        TMessageCase{"TutorialHint", wire([](TWireBytes& B) { B.u8(220).u8(6); }),
                     [](const pb::GameserverMessage& M) {
                         EXPECT_EQ(M.GetExtension(pb::GameserverMessageTutorialHint::extension).hint_id(),
                                   6u);
                     }},
        TMessageCase{"SwitchPreset", wire([](TWireBytes& B) { B.u8(157).u32(4); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Profession travels as a u32 here; 4 maps to druid, as it does in
                         // PlayerDataBasic's one-byte form.
                         EXPECT_EQ(M.GetExtension(pb::GameserverMessageSwitchPreset::extension).profession(),
                                   pb::PROFESSION_DRUID);
                     }}),
    rowName);

// ---------------------------------------------------------------------------------------------
// Container, inventory, inspection and trade messages

TEST(ServerTranslatorContainerMessages, ContainerWithAndWithoutObjects)
{
    TWireBytes bytes;
    // Container 2, object 100 with byte 0xFF, name, capacity 8, three flag bytes, total 300, first
    // index 16, and an object count of 0.
    bytes.u8(110).u8(2).u16(100).u8(0xFF).str("Bag").u8(8).u8(1).u8(0).u8(1).u16(300).u16(16).u8(0);
    const auto empty =
        readOne<pb::GameserverMessageContainer>(bytes, pb::GameserverMessageContainer::extension);
    EXPECT_EQ(empty.container_id(), 2u);
    EXPECT_EQ(empty.appearance_instance().id(), 100u);
    EXPECT_EQ(empty.name(), "Bag");
    EXPECT_EQ(empty.capacity(), 8u);
    EXPECT_TRUE(empty.has_parent());
    EXPECT_FALSE(empty.is_updatable());
    EXPECT_TRUE(empty.has_pages());
    EXPECT_EQ(empty.total_objects(), 300u);
    EXPECT_EQ(empty.first_index(), 16u);
    EXPECT_EQ(empty.objects_size(), 0);

    TWireBytes full;
    // An empty name and capacity 20. Object count 2 reads object 200 with 0xFF and count 25, then
    // object 300 with 0xFF and liquid type 2.
    full.u8(110).u8(0).u16(100).u8(0xFF).str("").u8(20).u8(0).u8(1).u8(0).u16(2).u16(0).u8(2);
    full.u16(200).u8(0xFF).u8(25).u16(300).u8(0xFF).u8(2);
    const auto container =
        readOne<pb::GameserverMessageContainer>(full, pb::GameserverMessageContainer::extension);
    ASSERT_EQ(container.objects_size(), 2);
    EXPECT_EQ(container.objects(0).GetExtension(pb::CumulativeObject::extension).count(), 25u);
    EXPECT_EQ(container.objects(1).GetExtension(pb::LiquidObject::extension).liquid_type(), 2u);
}

TEST(ServerTranslatorContainerMessages, CreateAndDeleteInContainerStopAtAZeroId)
{
    // Container 2, slot word 0 and object id 0. An id of 0 ends the message with no appearance,
    // while the slot is still set.
    const auto create = readOne<pb::GameserverMessageCreateInContainer>(
        TWireBytes{112, 2, 0, 0, 0, 0}, pb::GameserverMessageCreateInContainer::extension);
    EXPECT_EQ(create.container_id(), 2u);
    EXPECT_TRUE(create.has_slot());
    EXPECT_FALSE(create.has_appearance_instance());
    const auto remove = readOne<pb::GameserverMessageDeleteInContainer>(
        TWireBytes{114, 1, 3, 0, 0x64, 0, 4}, pb::GameserverMessageDeleteInContainer::extension);
    EXPECT_EQ(remove.slot(), 3u);
    EXPECT_EQ(remove.appearance_instance().id(), 100u);
    EXPECT_EQ(remove.appearance_instance().extra_byte(), 4u);
    const auto change = readOne<pb::GameserverMessageChangeInContainer>(
        TWireBytes{113, 1, 5, 0, 0x64, 0, 0xFF}, pb::GameserverMessageChangeInContainer::extension);
    EXPECT_EQ(change.slot(), 5u);
    EXPECT_EQ(change.appearance_instance().id(), 100u);
    EXPECT_EQ(readOne<pb::GameserverMessageCloseContainer>(TWireBytes{111, 9},
                                                           pb::GameserverMessageCloseContainer::extension)
                  .container_id(),
              9u);
}

TEST(ServerTranslatorContainerMessages, InventorySlots)
{
    // Slot byte 3, then object 100 with byte 0xFF.
    const auto set = readOne<pb::GameserverMessageSetInventory>(TWireBytes{120, 3, 0x64, 0, 0xFF},
                                                                pb::GameserverMessageSetInventory::extension);
    EXPECT_EQ(set.slot(), pb::INVENTORY_SLOT_3);
    EXPECT_EQ(set.appearance_instance().id(), 100u);
    EXPECT_EQ(readOne<pb::GameserverMessageDeleteInventory>(TWireBytes{121, 13},
                                                            pb::GameserverMessageDeleteInventory::extension)
                  .slot(),
              pb::INVENTORY_SLOT_13);
    TWireBytes inventory;
    // A word count of 2; each item is an object id word, a data byte and an amount word.
    inventory.u8(245).u16(2).u16(100).u8(0).u16(5).u16(300).u8(2).u16(1);
    const auto items = readOne<pb::GameserverMessagePlayerInventory>(
        inventory, pb::GameserverMessagePlayerInventory::extension);
    ASSERT_EQ(items.items_size(), 2);
    EXPECT_EQ(items.items(0).object().id(), 100u);
    EXPECT_EQ(items.items(0).amount(), 5u);
    EXPECT_EQ(items.items(1).object().data(), 2u);
    TWireBytes info;
    // A byte count of 1; each entry is an id word, a data byte and a name.
    info.u8(244).u8(1).u16(300).u8(7).str("a vial");
    const auto objects =
        readOne<pb::GameserverMessageObjectInfo>(info, pb::GameserverMessageObjectInfo::extension);
    ASSERT_EQ(objects.objects_size(), 1);
    EXPECT_EQ(objects.objects(0).object().data(), 7u);
    EXPECT_EQ(objects.objects(0).name(), "a vial");
}

TEST(ServerTranslatorContainerMessages, InspectionListOfObjectsAndOfAPlayer)
{
    TWireBytes objects;
    // Type 0 is object inspection. Its one entry has a name, object 100, two imbuement icon words
    // and one key/value detail pair.
    objects.u8(118).u8(0).u8(1).str("sword").u16(100).u8(0xFF).u8(2).u16(11).u16(12).u8(1).str("Attack").str(
        "14");
    const auto objectList =
        readOne<pb::GameserverMessageInspectionList>(objects, pb::GameserverMessageInspectionList::extension);
    EXPECT_EQ(objectList.inspection_type(), pb::INSPECTION_TYPE_OBJECT);
    ASSERT_EQ(objectList.entries_size(), 1);
    EXPECT_EQ(objectList.entries(0).name(), "sword");
    EXPECT_FALSE(objectList.entries(0).has_slot());
    EXPECT_EQ(objectList.entries(0).object().id(), 100u);
    ASSERT_EQ(objectList.entries(0).imbuement_icon_ids_size(), 2);
    EXPECT_EQ(objectList.entries(0).imbuement_icon_ids(1), 12u);
    ASSERT_EQ(objectList.entries(0).details_size(), 1);
    EXPECT_EQ(objectList.entries(0).details(0).key(), "Attack");
    EXPECT_EQ(objectList.entries(0).details(0).value(), "14");

    TWireBytes player;
    // Type 1 is player inspection. In each inventory entry a slot byte follows the name. After the
    // entries comes the player's own entry, with outfit and details but no object.
    player.u8(118).u8(1).u8(1).str("helmet").u8(1).u16(100).u8(0xFF).u8(0).u8(0);
    player.str("Someone").u16(128).u8(1).u8(2).u8(3).u8(4).u8(0).u8(1).str("Level").str("8");
    const auto playerList =
        readOne<pb::GameserverMessageInspectionList>(player, pb::GameserverMessageInspectionList::extension);
    ASSERT_EQ(playerList.entries_size(), 2);
    EXPECT_EQ(playerList.entries(0).slot(), pb::INVENTORY_SLOT_1);
    EXPECT_EQ(playerList.entries(1).name(), "Someone");
    EXPECT_EQ(playerList.entries(1).outfit().outfit_id(), 128u);
    EXPECT_FALSE(playerList.entries(1).has_object());
    EXPECT_EQ(playerList.entries(1).details(0).value(), "8");

    TWireBytes onlyPlayer;
    // With no inventory entries, outfit word 0 is followed by object id word 0 and then a detail
    // count of 0.
    onlyPlayer.u8(118).u8(1).u8(0).str("P").u16(0).u16(0).u8(0);
    const auto onlyPlayerList = readOne<pb::GameserverMessageInspectionList>(
        onlyPlayer, pb::GameserverMessageInspectionList::extension);
    ASSERT_EQ(onlyPlayerList.entries_size(), 1);
    EXPECT_EQ(onlyPlayerList.entries(0).outfit().outfit_id(), 0u);
}

TEST(ServerTranslatorContainerMessages, NpcOffersKeepOneByteOnlyForCumulativeAndLiquidTypes)
{
    TWireBytes bytes;
    // NPC name and a word count of 3. Each offer is an id, one byte, a name and three u32s:
    // weight, buy price and sell price.
    bytes.u8(122).str("Trader").u16(3);
    bytes.u16(100).u8(9).str("sword").u32(3500).u32(400).u32(25);
    bytes.u16(200).u8(5).str("arrow").u32(70).u32(3).u32(1);
    bytes.u16(300).u8(2).str("vial").u32(180).u32(0).u32(5);
    const auto offer =
        readOne<pb::GameserverMessageNPCOffer>(bytes, pb::GameserverMessageNPCOffer::extension);
    EXPECT_EQ(offer.npc_name(), "Trader");
    ASSERT_EQ(offer.offers_size(), 3);
    EXPECT_EQ(offer.offers(0).object().id(), 100u);
    // After a plain object the byte 9 is read and dropped. Object 200's 5 becomes a cumulative
    // count and object 300's 2 a liquid type.
    EXPECT_FALSE(offer.offers(0).object().has_extra_byte());
    EXPECT_FALSE(offer.offers(0).object().HasExtension(pb::CumulativeObject::extension));
    EXPECT_EQ(offer.offers(0).name(), "sword");
    EXPECT_EQ(offer.offers(0).weight(), 3500u);
    EXPECT_EQ(offer.offers(0).buy_price(), 400u);
    EXPECT_EQ(offer.offers(0).sell_price(), 25u);
    EXPECT_EQ(offer.offers(1).object().GetExtension(pb::CumulativeObject::extension).count(), 5u);
    EXPECT_EQ(offer.offers(2).object().GetExtension(pb::LiquidObject::extension).liquid_type(), 2u);
}

TEST(ServerTranslatorContainerMessages, TradeMessages)
{
    TWireBytes goods;
    // A u64 money amount, a byte count of 2, then a type word and an amount byte per good.
    goods.u8(123).u64(123456).u8(2).u16(100).u8(3).u16(200).u8(250);
    const auto playerGoods =
        readOne<pb::GameserverMessagePlayerGoods>(goods, pb::GameserverMessagePlayerGoods::extension);
    ASSERT_EQ(playerGoods.goods_size(), 2);
    EXPECT_EQ(playerGoods.goods(1).type_id(), 200u);
    EXPECT_EQ(playerGoods.goods(1).amount(), 250u);
    TWireBytes own;
    // Own offer: player name, an object count of 1 and object 100 with 0xFF. The counter offer
    // below has a count of 0.
    own.u8(125).str("Me").u8(1).u16(100).u8(0xFF);
    const auto ownOffer =
        readOne<pb::GameserverMessageOwnOffer>(own, pb::GameserverMessageOwnOffer::extension);
    EXPECT_EQ(ownOffer.player_name(), "Me");
    ASSERT_EQ(ownOffer.objects_size(), 1);
    TWireBytes counter;
    counter.u8(126).str("You").u8(0);
    EXPECT_EQ(
        readOne<pb::GameserverMessageCounterOffer>(counter, pb::GameserverMessageCounterOffer::extension)
            .player_name(),
        "You");
}

// ---------------------------------------------------------------------------------------------
// Chat, buddy, text and dialog messages

struct TTalkCase
{
    // Mode byte written into the talk message.
    int mode;
    // Whether a coordinate is written after the mode and expected on the result.
    bool hasPosition;
    // Whether a channel word is written after the mode and expected on the result.
    bool hasChannel;
};

class ServerTranslatorTalk : public ::testing::TestWithParam<TTalkCase>
{
};

TEST_P(ServerTranslatorTalk, ModeDecidesTheOptionalField)
{
    const TTalkCase& c = GetParam();
    TWireBytes bytes;
    // Statement id, speaker name, level word and mode byte. The mode alone decides whether a
    // coordinate, a channel word or nothing comes before the text.
    bytes.u8(170).u32(1).str("Bob").u16(20).u8(static_cast<std::uint8_t>(c.mode));
    if (c.hasPosition)
    {
        bytes.coord(10, 20, 7);
    }
    if (c.hasChannel)
    {
        bytes.u16(5);
    }
    bytes.str("hello");
    // Reading the wrong optional part would shift the text and leave remaining() non-zero.
    const auto talk = readOne<pb::GameserverMessageTalk>(bytes, pb::GameserverMessageTalk::extension);
    EXPECT_EQ(talk.statement_id(), 1u);
    EXPECT_EQ(talk.speaker_name(), "Bob");
    EXPECT_EQ(talk.speaker_level(), 20u);
    EXPECT_EQ(static_cast<int>(talk.mode()), c.mode);
    EXPECT_EQ(talk.has_position(), c.hasPosition);
    EXPECT_EQ(talk.has_channel_id(), c.hasChannel);
    EXPECT_EQ(talk.text(), "hello");
}

// Modes 1, 2, 3, 9, 10, 36 and 37 carry a position; 7, 8 and 14 carry a channel; 0, 4 and 43 carry
// neither.
INSTANTIATE_TEST_SUITE_P(Modes, ServerTranslatorTalk,
                         ::testing::Values(TTalkCase{1, true, false}, TTalkCase{2, true, false},
                                           TTalkCase{3, true, false}, TTalkCase{9, true, false},
                                           TTalkCase{10, true, false}, TTalkCase{36, true, false},
                                           TTalkCase{37, true, false}, TTalkCase{7, false, true},
                                           TTalkCase{8, false, true}, TTalkCase{14, false, true},
                                           TTalkCase{4, false, false}, TTalkCase{0, false, false},
                                           TTalkCase{43, false, false}));

TEST(ServerTranslatorChatMessages, MessageModesDecideTheValues)
{
    TWireBytes bytes;
    // Mode 27: coordinate, u32 value, colour byte, u32 secondary value, colour byte and text.
    bytes.u8(180).u8(27).coord(1, 2, 3).u32(100).u8(180).u32(50).u8(5).str("hit");
    // Mode 43 carries a single value and colour after the coordinate.
    bytes.u8(180).u8(43).coord(1, 2, 3).u32(7).u8(9).str("one");
    // Mode 33 reads a channel word before its text; mode 30 below reads only text.
    bytes.u8(180).u8(33).u16(8).str("channel");
    bytes.u8(180).u8(30).str("status");
    TTranslatorHarness harness(bytes);
    const auto two = harness.next()->GetExtension(pb::GameserverMessageMessage::extension);
    EXPECT_EQ(two.position().z(), 3u);
    EXPECT_EQ(two.value(), 100u);
    EXPECT_EQ(two.value_color(), 180u);
    EXPECT_EQ(two.secondary_value(), 50u);
    EXPECT_EQ(two.secondary_value_color(), 5u);
    EXPECT_EQ(two.text(), "hit");
    const auto one = harness.next()->GetExtension(pb::GameserverMessageMessage::extension);
    EXPECT_EQ(one.value(), 7u);
    EXPECT_FALSE(one.has_secondary_value());
    const auto channel = harness.next()->GetExtension(pb::GameserverMessageMessage::extension);
    EXPECT_EQ(channel.channel_id(), 8u);
    EXPECT_FALSE(channel.has_position());
    const auto status = harness.next()->GetExtension(pb::GameserverMessageMessage::extension);
    EXPECT_EQ(status.mode(), pb::MESSAGE_MODE_STATUS_LINE_STATUS);
    EXPECT_FALSE(status.has_position());
    EXPECT_FALSE(status.has_channel_id());
    EXPECT_EQ(status.text(), "status");
    EXPECT_EQ(harness.remaining(), 0);
}

TEST(ServerTranslatorChatMessages, ChannelsAndParticipants)
{
    TWireBytes channels;
    // A byte count of 2; each channel has an id word and a name, and 0xFFFF is kept as an id.
    channels.u8(171).u8(2).u16(1).str("World").u16(0xFFFF).str("Own");
    const auto list =
        readOne<pb::GameserverMessageChannels>(channels, pb::GameserverMessageChannels::extension);
    ASSERT_EQ(list.channels_size(), 2);
    EXPECT_EQ(list.channels(1).id(), 0xFFFFu);
    EXPECT_EQ(list.channels(1).name(), "Own");
    TWireBytes open;
    // Open channel 9, with both participant lists counted by words, here 0 and 0.
    open.u8(172).u16(9).str("Party").u16(0).u16(0);
    const auto empty =
        readOne<pb::GameserverMessageOpenChannel>(open, pb::GameserverMessageOpenChannel::extension);
    EXPECT_EQ(empty.participants().participants_size(), 0);
    EXPECT_EQ(empty.participants().other_names_size(), 0);
    TWireBytes own;
    // Own channel 10: two participants, then one other name.
    own.u8(178).u16(10).str("Mine").u16(2).str("A").str("B").u16(1).str("C");
    const auto ownChannel =
        readOne<pb::GameserverMessageOpenOwnChannel>(own, pb::GameserverMessageOpenOwnChannel::extension);
    ASSERT_EQ(ownChannel.participants().participants_size(), 2);
    EXPECT_EQ(ownChannel.participants().participants(1), "B");
    EXPECT_EQ(ownChannel.participants().other_names(0), "C");
    TWireBytes rest;
    // Five messages in one buffer: a private channel name; guild message text; close channel 10; a
    // channel event (channel 10, player A, type 1 = left); and message dialog type 21 with its
    // text.
    rest.u8(173)
        .str("Pm")
        .u8(174)
        .str("Motd")
        .u8(179)
        .u16(10)
        .u8(243)
        .u16(10)
        .str("A")
        .u8(1)
        .u8(237)
        .u8(21)
        .str("Prey!");
    TTranslatorHarness harness(rest);
    EXPECT_EQ(harness.next()->GetExtension(pb::GameserverMessagePrivateChannel::extension).player_name(),
              "Pm");
    EXPECT_EQ(harness.next()->GetExtension(pb::GameserverMessageEditGuildMessage::extension).text(), "Motd");
    EXPECT_EQ(harness.next()->GetExtension(pb::GameserverMessageCloseChannel::extension).channel_id(), 10u);
    const auto event = harness.next()->GetExtension(pb::GameserverMessageChannelEvent::extension);
    EXPECT_EQ(event.player_name(), "A");
    EXPECT_EQ(event.event_type(), pb::CHANNEL_EVENT_TYPE_LEFT);
    const auto dialog = harness.next()->GetExtension(pb::GameserverMessageShowMessageDialog::extension);
    EXPECT_EQ(dialog.dialog_type(), pb::MESSAGE_DIALOG_TYPE_PREY_21);
    EXPECT_EQ(dialog.text(), "Prey!");
    EXPECT_EQ(harness.remaining(), 0);
}

TEST(ServerTranslatorChatMessages, BuddiesAndTheirGroups)
{
    TWireBytes data;
    data.u8(210).u32(77).str("Friend").str("").u32(3).u8(1).u8(2).u8(0);
    // Opcode 1, id 4, "Friend" and "" with two-byte lengths (8 and 2), icon 4 and three bytes make
    // 22. This pins the string length prefix at two bytes.
    ASSERT_EQ(data.bytes().size(), 1 + 15 + 6);
    const auto buddy =
        readOne<pb::GameserverMessageBuddyData>(data, pb::GameserverMessageBuddyData::extension).buddy();
    EXPECT_EQ(buddy.id(), 77u);
    EXPECT_EQ(buddy.name(), "Friend");
    // An empty description still counts as present.
    EXPECT_TRUE(buddy.has_description());
    EXPECT_EQ(buddy.icon(), 3u);
    EXPECT_TRUE(buddy.notify());
    EXPECT_EQ(buddy.state(), pb::BUDDY_STATE_PENDING);
    EXPECT_EQ(buddy.group_ids_size(), 0);
    // Buddy 77 and state byte 1, read as online.
    const auto status =
        readOne<pb::GameserverMessageBuddyStatusChange>(TWireBytes{211, 77, 0, 0, 0, 1},
                                                        pb::GameserverMessageBuddyStatusChange::extension)
            .buddy();
    EXPECT_EQ(status.state(), pb::BUDDY_STATE_ONLINE);
    TWireBytes groups;
    // Two groups, each an id byte, a name and an editable byte, then the remaining-groups byte 3.
    groups.u8(212).u8(2).u8(1).str("Friends").u8(0).u8(5).str("Mine").u8(1).u8(3);
    TTranslatorHarness harness(groups);
    const auto envelope = harness.next();
    // Uses the harness directly so that the envelope's type field can be checked as well as the
    // extension.
    EXPECT_EQ(envelope->type(), 212);
    ASSERT_TRUE(envelope->HasExtension(pb::GameserverMessageBuddyGroupData::extension));
    const auto& groupData = envelope->GetExtension(pb::GameserverMessageBuddyGroupData::extension);
    ASSERT_EQ(groupData.groups_size(), 2);
    EXPECT_EQ(groupData.groups(1).id(), 5u);
    EXPECT_TRUE(groupData.groups(1).editable());
    EXPECT_EQ(groupData.remaining_user_groups(), 3u);
}

TEST(ServerTranslatorChatMessages, EditableTextsAndModalDialogs)
{
    TWireBytes text;
    // Edit id, object 100 with 0xFF, max length word 512, then text, author and date strings.
    text.u8(150).u32(12).u16(100).u8(0xFF).u16(512).str("body").str("author").str("date");
    const auto editText =
        readOne<pb::GameserverMessageEditText>(text, pb::GameserverMessageEditText::extension);
    EXPECT_EQ(editText.edit_id(), 12u);
    EXPECT_EQ(editText.appearance_instance().id(), 100u);
    EXPECT_EQ(editText.max_length(), 512u);
    EXPECT_EQ(editText.date(), "date");
    TWireBytes list;
    // List type byte 3, edit id 13 and the text.
    list.u8(151).u8(3).u32(13).str("names");
    const auto editList =
        readOne<pb::GameserverMessageEditList>(list, pb::GameserverMessageEditList::extension);
    EXPECT_EQ(editList.list_type(), pb::EDIT_LIST_TYPE_3);
    EXPECT_EQ(editList.edit_id(), 13u);
    TWireBytes modal;
    // Id, title and text. Then a button count of 2, each a label and value byte, and a choice
    // count of 1 laid out the same way. Last come escape button 2, enter button 1 and the
    // stays-open flag.
    modal.u8(250)
        .u32(4)
        .str("Title")
        .str("Text")
        .u8(2)
        .str("Ok")
        .u8(1)
        .str("Cancel")
        .u8(2)
        .u8(1)
        .str("A")
        .u8(9)
        .u8(2)
        .u8(1)
        .u8(1);
    const auto dialog =
        readOne<pb::GameserverMessageShowModalDialog>(modal, pb::GameserverMessageShowModalDialog::extension);
    ASSERT_EQ(dialog.buttons_size(), 2);
    EXPECT_EQ(dialog.buttons(1).label(), "Cancel");
    EXPECT_EQ(dialog.buttons(1).value(), 2u);
    ASSERT_EQ(dialog.choices_size(), 1);
    EXPECT_EQ(dialog.choices(0).value(), 9u);
    EXPECT_EQ(dialog.default_escape_button(), 2u);
    EXPECT_EQ(dialog.default_enter_button(), 1u);
    EXPECT_TRUE(dialog.stays_open_without_session());
}

// ---------------------------------------------------------------------------------------------
// Market, shop, prey, imbuing and quest messages

INSTANTIATE_TEST_SUITE_P(
    ShopBalances, ServerTranslatorOneMessage,
    ::testing::Values(
        TMessageCase{"CreditBalanceInvalid", TWireBytes{223, 0},
                     [](const pb::GameserverMessage& M)
                     {
                         // A validity byte of 0 ends the message, so no balance is present.
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageCreditBalance::extension));
                         const auto invalid = M.GetExtension(pb::GameserverMessageCreditBalance::extension);
                         EXPECT_FALSE(invalid.balance_valid());
                         EXPECT_FALSE(invalid.has_balance());
                     }},
        TMessageCase{"CreditBalanceValid", TWireBytes{223, 1, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0},
                     [](const pb::GameserverMessage& M)
                     {
                         // After validity 1 come two signed little-endian u32s: 0xFFFFFFFF is
                         // total -1, and 5 is confirmed.
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageCreditBalance::extension));
                         const auto valid = M.GetExtension(pb::GameserverMessageCreditBalance::extension);
                         EXPECT_EQ(valid.balance().total_balance(), -1);
                         EXPECT_EQ(valid.balance().confirmed_balance(), 5);
                     }},
        TMessageCase{"UpdatingShopBalanceZeroMeansUpdating", TWireBytes{242, 0},
                     [](const pb::GameserverMessage& M)
                     {
                         // Byte 0 means updating; the rows below show that 1 and 7 both mean done.
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageUpdatingShopBalance::extension));
                         EXPECT_TRUE(
                             M.GetExtension(pb::GameserverMessageUpdatingShopBalance::extension).updating());
                     }},
        TMessageCase{"UpdatingShopBalanceOneMeansDone", TWireBytes{242, 1},
                     [](const pb::GameserverMessage& M)
                     {
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageUpdatingShopBalance::extension));
                         EXPECT_FALSE(
                             M.GetExtension(pb::GameserverMessageUpdatingShopBalance::extension).updating());
                     }},
        TMessageCase{"UpdatingShopBalanceOtherMeansDone", TWireBytes{242, 7},
                     [](const pb::GameserverMessage& M)
                     {
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageUpdatingShopBalance::extension));
                         EXPECT_FALSE(
                             M.GetExtension(pb::GameserverMessageUpdatingShopBalance::extension).updating());
                     }},
        TMessageCase{"ResourceBalance", TWireBytes{238, 10, 1, 0, 0, 0, 0, 0, 0, 1},
                     [](const pb::GameserverMessage& M)
                     {
                         // Resource type 10, then a little-endian u64 whose first and last bytes
                         // are 1: 0x0100000000000001.
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageResourceBalance::extension));
                         const auto resource =
                             M.GetExtension(pb::GameserverMessageResourceBalance::extension);
                         EXPECT_EQ(resource.resource_type(), pb::RESOURCE_TYPE_PREY_BONUS_REROLLS);
                         EXPECT_EQ(resource.amount(), 0x0100000000000001ULL);
                     }}),
    rowName);

TEST(ServerTranslatorFeatureMessages, MarketBrowseFormsByTarget)
{
    {
        TWireBytes bytes;
        // Target word 0x1234 is an item type. Buy count 1, each offer a timestamp, counter word,
        // amount word, piece price and character name, then sell count 0. The offer's type id
        // comes from the target.
        bytes.u8(249).u16(0x1234).u32(1).u32(1000).u16(2).u16(5).u32(70).str("Seller").u32(0);
        const auto browse =
            readOne<pb::GameserverMessageMarketBrowse>(bytes, pb::GameserverMessageMarketBrowse::extension);
        ASSERT_EQ(browse.buy_offers_size(), 1);
        EXPECT_EQ(browse.buy_offers(0).offer_id().timestamp(), 1000u);
        EXPECT_EQ(browse.buy_offers(0).offer_id().counter(), 2u);
        EXPECT_EQ(browse.buy_offers(0).type_id(), 0x1234u);
        EXPECT_EQ(browse.buy_offers(0).amount(), 5u);
        EXPECT_EQ(browse.buy_offers(0).piece_price(), 70u);
        EXPECT_EQ(browse.buy_offers(0).character_name(), "Seller");
        EXPECT_FALSE(browse.buy_offers(0).has_state());
        EXPECT_EQ(browse.sell_offers_size(), 0);
    }
    {
        TWireBytes bytes;
        // Target 0xFFFE lists own offers: buy count 0, then sell count 2. Each offer is a
        // timestamp, counter, type id word, amount, and price, with no name or state.
        bytes.u8(249)
            .u16(0xFFFE)
            .u32(0)
            .u32(2)
            .u32(1)
            .u16(1)
            .u16(100)
            .u16(3)
            .u32(9)
            .u32(2)
            .u16(2)
            .u16(101)
            .u16(4)
            .u32(10);
        const auto own =
            readOne<pb::GameserverMessageMarketBrowse>(bytes, pb::GameserverMessageMarketBrowse::extension);
        ASSERT_EQ(own.sell_offers_size(), 2);
        EXPECT_EQ(own.sell_offers(1).type_id(), 101u);
        EXPECT_FALSE(own.sell_offers(1).has_character_name());
        EXPECT_FALSE(own.sell_offers(1).has_state());
    }
    {
        TWireBytes bytes;
        // Target 0xFFFF is history. Each offer adds its type id and a state byte (2, expired). The
        // sell count 0x80000000 is negative as a signed value, so no sell offers are read.
        bytes.u8(249).u16(0xFFFF).u32(1).u32(1).u16(1).u16(100).u16(3).u32(9).u8(2).u32(0x80000000u);
        const auto history =
            readOne<pb::GameserverMessageMarketBrowse>(bytes, pb::GameserverMessageMarketBrowse::extension);
        ASSERT_EQ(history.buy_offers_size(), 1);
        EXPECT_EQ(history.buy_offers(0).state(), pb::MARKET_OFFER_STATE_EXPIRED);
        EXPECT_EQ(history.sell_offers_size(), 0);
    }
    {
        // A negative first count reads no offers; the next four bytes are the second count.
        TWireBytes bytes;
        bytes.u8(249).u16(0x1234).u32(0x80000000u).u32(0);
        const auto none =
            readOne<pb::GameserverMessageMarketBrowse>(bytes, pb::GameserverMessageMarketBrowse::extension);
        EXPECT_EQ(none.buy_offers_size(), 0);
    }
}

TEST(ServerTranslatorFeatureMessages, MarketEnterAndDetail)
{
    TWireBytes enter;
    // A u64 balance, active offer byte 4, then a word count of 2 depot items, each a type word and
    // an amount word.
    enter.u8(246).u64(99999).u8(4).u16(2).u16(100).u16(5).u16(200).u16(6);
    const auto market =
        readOne<pb::GameserverMessageMarketEnter>(enter, pb::GameserverMessageMarketEnter::extension);
    EXPECT_EQ(market.active_offer_count(), 4u);
    ASSERT_EQ(market.depot_items_size(), 2);
    EXPECT_EQ(market.depot_items(1).amount(), 6u);
    TWireBytes detail;
    detail.u8(248).u16(100);
    // Sixteen asset strings, "1" to "16"; armor is the first, weight the fifteenth and imbuement
    // slots the last.
    for (int text = 1; text <= 16; ++text)
    {
        detail.str(std::to_string(text));
    }
    // One buy statistic of four u32s, the fourth read as lowest price, and no sell statistics.
    detail.u8(1).u32(1).u32(2).u32(3).u32(4).u8(0);
    const auto details =
        readOne<pb::GameserverMessageMarketDetail>(detail, pb::GameserverMessageMarketDetail::extension);
    EXPECT_EQ(details.item_type(), 100u);
    EXPECT_EQ(details.asset_info().armor(), "1");
    EXPECT_EQ(details.asset_info().weight(), "15");
    EXPECT_EQ(details.asset_info().imbuement_slots(), "16");
    ASSERT_EQ(details.buy_statistics_size(), 1);
    EXPECT_EQ(details.buy_statistics(0).lowest_price(), 4u);
    EXPECT_EQ(details.sell_statistics_size(), 0);
}

TEST(ServerTranslatorFeatureMessages, PreyDataByState)
{
    // Slot 0, state 1 (inactive), then the reroll-minutes word 30.
    const auto inactive = readOne<pb::GameserverMessagePreyData>(TWireBytes{232, 0, 1, 30, 0},
                                                                 pb::GameserverMessagePreyData::extension);
    EXPECT_EQ(inactive.state(), pb::PREY_STATE_INACTIVE);
    EXPECT_EQ(inactive.minutes_until_free_reroll(), 30u);
    // Slot 2, state 0 with unlock option byte 1 (store), then reroll word 0.
    const auto locked = readOne<pb::GameserverMessagePreyData>(TWireBytes{232, 2, 0, 1, 0, 0},
                                                               pb::GameserverMessagePreyData::extension);
    EXPECT_EQ(locked.unlock_option(), pb::PREY_UNLOCK_OPTION_STORE);
    TWireBytes active;
    // State 2 is active: monster name, outfit 21 with colours and addons, bonus type 2 (XP), value
    // 40, grade 5, seconds left 7200 and reroll 60.
    active.u8(232)
        .u8(1)
        .u8(2)
        .str("Rat")
        .u16(21)
        .u8(1)
        .u8(2)
        .u8(3)
        .u8(4)
        .u8(0)
        .u8(2)
        .u16(40)
        .u8(5)
        .u16(7200)
        .u16(60);
    const auto activeData =
        readOne<pb::GameserverMessagePreyData>(active, pb::GameserverMessagePreyData::extension);
    ASSERT_EQ(activeData.monsters_size(), 1);
    EXPECT_EQ(activeData.monsters(0).name(), "Rat");
    EXPECT_EQ(activeData.monsters(0).outfit().outfit_id(), 21u);
    EXPECT_EQ(activeData.bonus_type(), pb::PREY_BONUS_TYPE_BONUS_XP);
    EXPECT_EQ(activeData.bonus_value(), 40u);
    EXPECT_EQ(activeData.bonus_grade(), 5u);
    EXPECT_EQ(activeData.seconds_left(), 7200u);
    TWireBytes change;
    // State 4 has bonus type 1, value 10, grade 2 and two monsters. Each outfit word 0 is followed
    // by an object id word, and no seconds-left value is read.
    change.u8(232)
        .u8(0)
        .u8(4)
        .u8(1)
        .u16(10)
        .u8(2)
        .u8(2)
        .str("A")
        .u16(0)
        .u16(0x0102)
        .str("B")
        .u16(0)
        .u16(0)
        .u16(5);
    const auto changeData =
        readOne<pb::GameserverMessagePreyData>(change, pb::GameserverMessagePreyData::extension);
    ASSERT_EQ(changeData.monsters_size(), 2);
    EXPECT_EQ(changeData.monsters(0).outfit().object_id(), 0x0102u);
    EXPECT_FALSE(changeData.has_seconds_left());
    TWireBytes selection;
    // State 3 lists monsters only: count 1, name, outfit 0 and object 0, then reroll 5.
    selection.u8(232).u8(0).u8(3).u8(1).str("C").u16(0).u16(0).u16(5);
    EXPECT_EQ(readOne<pb::GameserverMessagePreyData>(selection, pb::GameserverMessagePreyData::extension)
                  .monsters_size(),
              1);
    // A state above the known ones reads nothing more than the reroll time, so the message after
    // it is read from the right place.
    for (const std::uint8_t unknownState : {std::uint8_t(5), std::uint8_t(255)})
    {
        TWireBytes unknown;
        // The trailing byte 29 is the next message, a ping.
        unknown.u8(232).u8(1).u8(unknownState).u16(45).u8(29);
        TTranslatorHarness harness(unknown);
        const auto data = harness.next()->GetExtension(pb::GameserverMessagePreyData::extension);
        EXPECT_FALSE(data.has_state());
        EXPECT_EQ(data.minutes_until_free_reroll(), 45u);
        EXPECT_EQ(data.monsters_size(), 0);
        EXPECT_TRUE(harness.next()->HasExtension(pb::GameserverMessagePing::extension));
    }
    TWireBytes small;
    // Three small prey messages: 230 and 231 take a slot byte and a word, and 233 a u32 price.
    small.u8(230).u8(1).u16(20).u8(231).u8(2).u16(30).u8(233).u32(1000);
    TTranslatorHarness harness(small);
    EXPECT_EQ(harness.next()
                  ->GetExtension(pb::GameserverMessagePreyFreeListRerollAvailability::extension)
                  .minutes_until_free_reroll(),
              20u);
    EXPECT_EQ(harness.next()->GetExtension(pb::GameserverMessagePreyTimeLeft::extension).seconds_left(), 30u);
    EXPECT_EQ(harness.next()->GetExtension(pb::GameserverMessagePreyListRerollPrice::extension).price(),
              1000u);
}

TEST(ServerTranslatorFeatureMessages, ImbuingDialog)
{
    TWireBytes imbuement;
    // One imbuement, embedded as both places read it: id, name, description, group, icon word,
    // duration, and premium byte. Then come one astral source (type word, name, amount word), gold
    // cost, success rate byte and protection cost.
    imbuement.u32(1).str("Vampirism").str("Leech").str("Life").u16(3).u32(72000).u8(1);
    imbuement.u8(1).u16(500).str("Vampire Teeth").u16(25).u32(15000).u8(100).u32(10000);
    TWireBytes bytes;
    // Item 100 with a slot count of 2. Slot flag 0 reads nothing more; flag 1 reads an imbuement,
    // the remaining duration and the clearing cost.
    bytes.u8(235).u16(100).u8(2).u8(0).u8(1).append(imbuement).u32(3600).u32(500);
    // Then a word count of imbuements, and a u32 count of astral sources, each with type and
    // amount words.
    bytes.u16(1).append(imbuement).u32(1).u16(500).u16(40);
    const auto dialog = readOne<pb::GameserverMessageImbuingDialogRefresh>(
        bytes, pb::GameserverMessageImbuingDialogRefresh::extension);
    EXPECT_EQ(dialog.item_type(), 100u);
    ASSERT_EQ(dialog.slots_size(), 2);
    EXPECT_FALSE(dialog.slots(0).imbued());
    EXPECT_FALSE(dialog.slots(0).has_imbuement());
    EXPECT_TRUE(dialog.slots(1).imbued());
    EXPECT_EQ(dialog.slots(1).imbuement().name(), "Vampirism");
    EXPECT_EQ(dialog.slots(1).remaining_duration(), 3600u);
    EXPECT_EQ(dialog.slots(1).clearing_gold_cost(), 500u);
    ASSERT_EQ(dialog.imbuements_size(), 1);
    const auto& data = dialog.imbuements(0);
    EXPECT_EQ(data.group(), "Life");
    EXPECT_EQ(data.icon_id(), 3u);
    EXPECT_TRUE(data.premium_only());
    ASSERT_EQ(data.astral_sources_size(), 1);
    EXPECT_EQ(data.astral_sources(0).object().type_id(), 500u);
    EXPECT_EQ(data.astral_sources(0).object().amount(), 25u);
    EXPECT_EQ(data.astral_sources(0).name(), "Vampire Teeth");
    EXPECT_EQ(data.success_rate(), 100u);
    EXPECT_EQ(data.protection_gold_cost(), 10000u);
    ASSERT_EQ(dialog.astral_sources_size(), 1);
    EXPECT_EQ(dialog.astral_sources(0).amount(), 40u);
}

INSTANTIATE_TEST_SUITE_P(
    IngameShop, ServerTranslatorOneMessage,
    ::testing::Values(
        TMessageCase{"IngameShop",
                     wire(
                         [](TWireBytes& B) {
                             // After a byte 1, the two u32s fill the balance with total 250. One
                             // category follows: name, description, highlight 1 (new), one image
                             // and an empty string.
                             B.u8(251)
                                 .u8(1)
                                 .u32(250)
                                 .u32(200)
                                 .u16(1)
                                 .str("Mounts")
                                 .str("Ride")
                                 .u8(1)
                                 .u8(1)
                                 .str("m.png")
                                 .str("");
                         }),
                     [](const pb::GameserverMessage& M)
                     {
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageIngameShop::extension));
                         const auto categories = M.GetExtension(pb::GameserverMessageIngameShop::extension);
                         EXPECT_EQ(categories.balance().total_balance(), 250);
                         ASSERT_EQ(categories.categories_size(), 1);
                         EXPECT_EQ(categories.categories(0).highlight_state(), pb::STORE_HIGHLIGHT_STATE_NEW);
                         EXPECT_EQ(categories.categories(0).image_identifiers(0), "m.png");
                     }},
        TMessageCase{"IngameShopOffers",
                     wire(
                         [](TWireBytes& B)
                         {
                             // Category name and a word count of 2 offers.
                             B.u8(252).str("Mounts").u16(2);
                             // Highlight 2 (sale) adds the sale end and the price before sale.
                             // Availability 1 (disabled) adds a reason string, followed by one
                             // image and a product count word.
                             B.u32(1)
                                 .str("Horse")
                                 .str("Fast")
                                 .u32(750)
                                 .u8(2)
                                 .u32(1700000000)
                                 .u32(900)
                                 .u8(1)
                                 .str("owned")
                                 .u8(1)
                                 .str("h.png");
                             B.u16(1).str("Horse").str("d").u8(0).str("x");
                             // Highlight 0 and availability 0 add no fields, so the second offer
                             // has no sale end or reason.
                             B.u32(2).str("Pony").str("").u32(500).u8(0).u8(0).u8(0).u16(0);
                         }),
                     [](const pb::GameserverMessage& M)
                     {
                         ASSERT_TRUE(M.HasExtension(pb::GameserverMessageIngameShopOffers::extension));
                         const auto list = M.GetExtension(pb::GameserverMessageIngameShopOffers::extension);
                         ASSERT_EQ(list.offers_size(), 2);
                         const auto& sale = list.offers(0);
                         EXPECT_EQ(sale.highlight_state(), pb::STORE_HIGHLIGHT_STATE_SALE);
                         EXPECT_EQ(sale.sale_end(), 1700000000u);
                         EXPECT_EQ(sale.price_before_sale(), 900u);
                         EXPECT_EQ(sale.availability(), pb::STORE_OFFER_AVAILABILITY_DISABLED);
                         EXPECT_EQ(sale.disabled_reason(), "owned");
                         ASSERT_EQ(sale.products_size(), 1);
                         EXPECT_EQ(sale.products(0).additional_text(), "x");
                         EXPECT_FALSE(list.offers(1).has_sale_end());
                         EXPECT_FALSE(list.offers(1).has_disabled_reason());
                     }},
        TMessageCase{
            "TransactionHistory",
            wire([](TWireBytes& B)
                 { B.u8(253).u32(1).u32(3).u8(1).u32(1700000000).u8(2).u32(0xFFFFFF9Cu).str("refund"); }),
            [](const pb::GameserverMessage& M)
            {
                // Current page 1, page count 3, entry count byte 1, then time, type 2 (refund), a
                // signed amount where 0xFFFFFF9C is -100, and text.
                ASSERT_TRUE(M.HasExtension(pb::GameserverMessageTransactionHistory::extension));
                const auto transactions = M.GetExtension(pb::GameserverMessageTransactionHistory::extension);
                EXPECT_EQ(transactions.page_count(), 3u);
                ASSERT_EQ(transactions.entries_size(), 1);
                EXPECT_EQ(transactions.entries(0).type(), pb::STORE_TRANSACTION_TYPE_REFUND);
                EXPECT_EQ(transactions.entries(0).amount(), -100);
            }},
        TMessageCase{
            "IngameShopSuccess", wire([](TWireBytes& B) { B.u8(254).u8(1).str("done").u32(10).u32(9); }),
            [](const pb::GameserverMessage& M)
            {
                // Type 1 maps to transfer; after the text, 10 and 9 fill total and confirmed
                // balance.
                const auto success = M.GetExtension(pb::GameserverMessageIngameShopSuccess::extension);
                EXPECT_EQ(success.success_type(), pb::SHOP_SUCCESS_TYPE_TRANSFER);
                EXPECT_EQ(success.balance().confirmed_balance(), 9);
            }},
        TMessageCase{"IngameShopError", wire([](TWireBytes& B) { B.u8(224).u8(4).str("error"); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Error type byte 4 maps to information and is followed by the message.
                         const auto error = M.GetExtension(pb::GameserverMessageIngameShopError::extension);
                         EXPECT_EQ(error.error_type(), pb::SHOP_ERROR_TYPE_INFORMATION);
                         EXPECT_EQ(error.message(), "error");
                     }},
        TMessageCase{"RequestPurchaseData", wire([](TWireBytes& B) { B.u8(225).u32(77).u8(1); }),
                     [](const pb::GameserverMessage& M)
                     {
                         // Offer id u32 77 and service byte 1, which maps to character name
                         // change.
                         const auto purchase =
                             M.GetExtension(pb::GameserverMessageRequestPurchaseData::extension);
                         EXPECT_EQ(purchase.offer_id(), 77u);
                         EXPECT_EQ(purchase.service_type(), pb::STORE_SERVICE_TYPE_CHARACTER_NAME_CHANGE);
                     }}),
    rowName);

TEST(ServerTranslatorFeatureMessages, QuestLogAndLine)
{
    TWireBytes log;
    // A word count of 2 quest lines, each an id word, a name and a completed byte.
    log.u8(240).u16(2).u16(1).str("First").u8(1).u16(2).str("Second").u8(0);
    const auto quests = readOne<pb::GameserverMessageQuestLog>(log, pb::GameserverMessageQuestLog::extension);
    ASSERT_EQ(quests.quest_lines_size(), 2);
    EXPECT_TRUE(quests.quest_lines(0).completed());
    EXPECT_EQ(quests.quest_lines(1).name(), "Second");
    TWireBytes line;
    line.u8(241).u16(1).u8(1).str("Mission").str("Do it");
    const auto missions =
        readOne<pb::GameserverMessageQuestLine>(line, pb::GameserverMessageQuestLine::extension);
    EXPECT_EQ(missions.quest_line_id(), 1u);
    ASSERT_EQ(missions.missions_size(), 1);
    EXPECT_EQ(missions.missions(0).description(), "Do it");
}

} // namespace
} // namespace quelm::test

#pragma pop_macro("slots")
