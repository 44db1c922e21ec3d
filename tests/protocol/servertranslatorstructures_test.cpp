/*
 * Checks the client's server-message translator one structure at a time on hand-written
 * little-endian bytes: outfits, object and creature appearance instances, map fields, strings and
 * biased doubles. Each test builds bytes with TWireBytes, runs them through a TTranslatorHarness
 * and inspects the resulting protobuf, including which optional fields stay unset. Most tests also
 * check harness.remaining(), so a reader that consumes too few or too many bytes fails; the object
 * tests append one extra byte that must stay unread. Object kinds follow the harness's default id
 * sets: 200 and 201 cumulative, 300 liquid, 201 and 400 animated.
 */
#include "translatorharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;

// A non-zero u16 outfit id is followed by four colour bytes and an addons byte, while a zero id is
// followed by a u16 object id instead. Colour bytes of zero, such as torso and detail here, are
// left unset rather than set to 0.
TEST(ServerTranslatorOutfit, TellsLookTypeObjectAndInvisibleApart)
{
    {
        // 0x80 0x00 is outfit id 128, then head 10, torso 0, legs 12, detail 0 and addons 1, so
        // seven bytes in all are consumed.
        TTranslatorHarness harness(TWireBytes{0x80, 0x00, 0x0A, 0x00, 0x0C, 0x00, 0x01});
        pb::Outfit outfit;
        harness.translator().readOutfit(outfit);
        EXPECT_EQ(outfit.outfit_id(), 128u);
        EXPECT_EQ(outfit.head(), 10u);
        EXPECT_FALSE(outfit.has_torso());
        EXPECT_EQ(outfit.legs(), 12u);
        EXPECT_FALSE(outfit.has_detail());
        EXPECT_EQ(outfit.addons(), 1u);
        EXPECT_FALSE(outfit.has_object_id());
        EXPECT_EQ(harness.remaining(), 0);
    }
    {
        // Outfit id 0 switches to the object form: 0x34 0x12 reads as object id 0x1234, four bytes
        // in all.
        TTranslatorHarness harness(TWireBytes{0x00, 0x00, 0x34, 0x12});
        pb::Outfit outfit;
        harness.translator().readOutfit(outfit);
        EXPECT_FALSE(outfit.has_outfit_id());
        EXPECT_EQ(outfit.object_id(), 0x1234u);
        EXPECT_EQ(harness.remaining(), 0);
    }
    {
        // With both ids zero the outfit id is still set to 0, while the object id and the colours
        // stay unset.
        TTranslatorHarness harness(TWireBytes{0x00, 0x00, 0x00, 0x00});
        pb::Outfit outfit;
        harness.translator().readOutfit(outfit);
        ASSERT_TRUE(outfit.has_outfit_id());
        EXPECT_EQ(outfit.outfit_id(), 0u);
        EXPECT_FALSE(outfit.has_object_id());
        EXPECT_FALSE(outfit.has_head());
    }
}

// One row of the object table: the u16 id, the bytes that follow it on the wire, and what the
// instance should hold after reading them.
struct TObjectCase
{
    const char* name;
    std::uint16_t id;
    std::vector<int> bytes;
    // False when the byte in the extra-byte position is 0xFF, which marks its absence, as the
    // PlainMarker255 and Liquid rows show.
    bool hasExtraByte;
    std::uint32_t extraByte;
    int cumulative; // -1: no extension
    // Like cumulative, liquid and animated use -1 to mean the extension must be absent.
    int liquid;
    int animated;
};

class ServerTranslatorObject : public ::testing::TestWithParam<TObjectCase>
{
};

// After the id comes the extra byte or 0xFF, then a count if the id is cumulative, a liquid type
// if liquid, and a phase if animated. Id 201 is both cumulative and animated, so its count is read
// before its phase.
TEST_P(ServerTranslatorObject, ReadsTheBytesItsTypeHas)
{
    const TObjectCase& c = GetParam();
    TWireBytes bytes;
    bytes.u16(c.id);
    for (const int byte : c.bytes)
    {
        bytes.u8(static_cast<std::uint8_t>(byte));
    }
    bytes.u8(0xEE); // the next message's byte must stay unread
    TTranslatorHarness harness(bytes);
    pb::AppearanceInstance instance;
    harness.translator().readAppearanceInstance(instance);
    EXPECT_EQ(instance.id(), c.id);
    EXPECT_EQ(instance.has_extra_byte(), c.hasExtraByte);
    if (c.hasExtraByte)
    {
        EXPECT_EQ(instance.extra_byte(), c.extraByte);
    }
    EXPECT_EQ(instance.HasExtension(pb::CumulativeObject::extension), c.cumulative >= 0);
    EXPECT_EQ(instance.HasExtension(pb::LiquidObject::extension), c.liquid >= 0);
    EXPECT_EQ(instance.HasExtension(pb::AnimatedObject::extension), c.animated >= 0);
    if (c.cumulative >= 0)
    {
        EXPECT_EQ(instance.GetExtension(pb::CumulativeObject::extension).count(),
                  static_cast<std::uint32_t>(c.cumulative));
    }
    if (c.liquid >= 0)
    {
        EXPECT_EQ(instance.GetExtension(pb::LiquidObject::extension).liquid_type(),
                  static_cast<std::uint32_t>(c.liquid));
    }
    if (c.animated >= 0)
    {
        EXPECT_EQ(instance.GetExtension(pb::AnimatedObject::extension).animation_phase(),
                  static_cast<std::uint32_t>(c.animated));
    }
    EXPECT_FALSE(instance.HasExtension(pb::CreatureData::extension));
    // Exactly the trailing 0xEE is left, so the reader stopped at the row's last byte.
    EXPECT_EQ(harness.remaining(), 1);
}

// For example, CumulativeAndAnimated reads id 201, extra byte 2, count 0x63 = 99 and phase 3.
INSTANTIATE_TEST_SUITE_P(
    Objects, ServerTranslatorObject,
    ::testing::Values(TObjectCase{"PlainMarker255", 100, {0xFF}, false, 0, -1, -1, -1},
                      TObjectCase{"PlainByte7", 100, {0x07}, true, 7, -1, -1, -1},
                      TObjectCase{"Cumulative", 200, {0x01, 0x05}, true, 1, 5, -1, -1},
                      TObjectCase{"CumulativeAndAnimated", 201, {0x02, 0x63, 0x03}, true, 2, 99, -1, 3},
                      TObjectCase{"Liquid", 300, {0xFF, 0x04}, false, 0, -1, 4, -1},
                      TObjectCase{"Animated", 400, {0x00, 0x09}, true, 0, -1, -1, 9}),
    [](const ::testing::TestParamInfo<TObjectCase>& info) { return std::string(info.param.name); });

// With a default-constructed special-appearance set, no id is cumulative or animated, so id 201
// (0xC9 0x00) consumes only its extra byte 2 and leaves 0xEE unread. An object's kind comes from
// the set passed in, not from the bytes.
TEST(ServerTranslatorObject, EmptySetsReadOnlyTheExtraByte)
{
    TTranslatorHarness harness(TWireBytes{0xC9, 0x00, 0x02, 0xEE},
                               appearances::TSpecialAppearancesForProtocolParsing());
    pb::AppearanceInstance instance;
    harness.translator().readAppearanceInstance(instance);
    EXPECT_EQ(instance.id(), 201u);
    EXPECT_EQ(instance.extra_byte(), 2u);
    EXPECT_FALSE(instance.HasExtension(pb::CumulativeObject::extension));
    EXPECT_FALSE(instance.HasExtension(pb::AnimatedObject::extension));
    EXPECT_EQ(harness.remaining(), 1);
}

// Form 97 is a new creature: u32 known id, u32 id, a type byte, name, health percent, direction,
// outfit, mount, light intensity and colour, speed, killer mark, party and guild flags, a second
// type byte, speech category, mark colour, inspection state, pvp helpers and unpassable.
TEST(ServerTranslatorCreature, NewCreatureFormReadsEveryField)
{
    TWireBytes bytes;
    bytes.u16(97).u32(5).u32(0x10203040).u8(1).str("Rat").u8(80).u8(2);
    bytes.u16(128).u8(1).u8(2).u8(3).u8(4).u8(0); // outfit, addons 0 stays unset
    // The u8(2).u8(1) in the middle are the second type byte, read as NPC, and the speech category
    // 1.
    bytes.u16(7).u8(6).u8(215).u16(220).u8(3).u8(4).u8(5).u8(2).u8(1).u8(17).u8(9).u16(0x0102).u8(1);
    TTranslatorHarness harness(bytes);
    pb::AppearanceInstance instance;
    harness.translator().readAppearanceInstance(instance);
    EXPECT_EQ(harness.remaining(), 0);
    EXPECT_EQ(instance.id(), 97u);
    EXPECT_FALSE(instance.has_extra_byte());
    ASSERT_TRUE(instance.HasExtension(pb::CreatureData::extension));
    const pb::CreatureData& creature = instance.GetExtension(pb::CreatureData::extension);
    EXPECT_EQ(creature.known_id(), 5u);
    EXPECT_EQ(creature.id(), 0x10203040u);
    EXPECT_EQ(creature.name(), "Rat");
    EXPECT_EQ(creature.health_percent(), 80u);
    // Direction byte 2 reads as DIRECTION_SOUTH.
    EXPECT_EQ(creature.direction(), pb::DIRECTION_SOUTH);
    EXPECT_EQ(creature.outfit().outfit_id(), 128u);
    EXPECT_EQ(creature.outfit().detail(), 4u);
    EXPECT_FALSE(creature.outfit().has_addons());
    EXPECT_EQ(creature.mount_outfit_id(), 7u);
    EXPECT_EQ(creature.light_intensity(), 6u);
    EXPECT_EQ(creature.light_color(), 215u);
    EXPECT_EQ(creature.speed(), 220u);
    EXPECT_EQ(creature.player_killer_mark(), pb::PLAYER_KILLER_MARK_3);
    EXPECT_EQ(creature.party_flag(), pb::PARTY_FLAG_4);
    EXPECT_EQ(creature.guild_flag(), pb::GUILD_FLAG_5);
    // The second type byte replaces the first.
    EXPECT_EQ(creature.type(), pb::CREATURE_TYPE_NPC);
    EXPECT_EQ(creature.npc_speech_category(), pb::NPC_SPEECH_CATEGORY_1);
    EXPECT_EQ(creature.mark_color(), 17u);
    EXPECT_EQ(creature.inspection_state(), 9u);
    EXPECT_EQ(creature.pvp_helpers(), 0x0102u);
    EXPECT_TRUE(creature.unpassable());
    // No byte follows unpassable, so extra_flag stays unset.
    EXPECT_FALSE(creature.has_extra_flag());
}

// A known id of zero leaves known_id unset rather than 0. A zero outfit id followed by 0x1234
// takes the object form, as in the outfit test.
TEST(ServerTranslatorCreature, NewCreatureWithoutRemoveIdLeavesField1Unset)
{
    TWireBytes bytes;
    bytes.u16(97).u32(0).u32(42).u8(0).str("").u8(100).u8(0).u16(0).u16(0x1234).u16(0).u8(0).u8(0).u16(0);
    bytes.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0).u8(0);
    TTranslatorHarness harness(bytes);
    pb::AppearanceInstance instance;
    harness.translator().readAppearanceInstance(instance);
    EXPECT_EQ(harness.remaining(), 0);
    const pb::CreatureData& creature = instance.GetExtension(pb::CreatureData::extension);
    EXPECT_FALSE(creature.has_known_id());
    EXPECT_EQ(creature.id(), 42u);
    EXPECT_EQ(creature.outfit().object_id(), 0x1234u);
    // The last byte, 0, reads as not unpassable.
    EXPECT_FALSE(creature.unpassable());
}

TEST(ServerTranslatorCreature, KnownCreatureForms)
{
    {
        // Form 99: a known creature that only turns, 6 bytes after its id.
        TTranslatorHarness harness(TWireBytes{99, 0, 0x2A, 0, 0, 0, 3, 1});
        pb::AppearanceInstance instance;
        harness.translator().readAppearanceInstance(instance);
        EXPECT_EQ(harness.remaining(), 0);
        const pb::CreatureData& creature = instance.GetExtension(pb::CreatureData::extension);
        // Form 99 fills both known_id and id from the one u32, 0x2A = 42.
        EXPECT_EQ(creature.known_id(), 42u);
        EXPECT_EQ(creature.id(), 42u);
        // Direction byte 3 reads as DIRECTION_WEST.
        EXPECT_EQ(creature.direction(), pb::DIRECTION_WEST);
        EXPECT_TRUE(creature.unpassable());
        EXPECT_FALSE(creature.has_health_percent());
        // Form 99 carries no health or outfit bytes, so these fields stay unset.
        EXPECT_FALSE(creature.has_outfit());
    }
    {
        // Form 98 is a known creature sent again without a name and without a guild flag. The byte
        // 4 after the party flag is the type, read as CREATURE_TYPE_SUMMON_2.
        TWireBytes bytes;
        bytes.u16(98)
            .u32(7)
            .u8(50)
            .u8(1)
            .u16(0)
            .u16(0x55)
            .u16(3)
            .u8(1)
            .u8(2)
            .u16(300)
            .u8(0)
            .u8(0)
            .u8(4)
            .u8(0)
            .u8(0)
            .u8(0)
            .u16(0)
            .u8(0);
        TTranslatorHarness harness(bytes);
        pb::AppearanceInstance instance;
        harness.translator().readAppearanceInstance(instance);
        EXPECT_EQ(harness.remaining(), 0);
        const pb::CreatureData& creature = instance.GetExtension(pb::CreatureData::extension);
        EXPECT_EQ(creature.known_id(), 7u);
        EXPECT_EQ(creature.id(), 7u);
        EXPECT_FALSE(creature.has_name());
        EXPECT_FALSE(creature.has_guild_flag());
        EXPECT_EQ(creature.health_percent(), 50u);
        EXPECT_EQ(creature.outfit().object_id(), 0x55u);
        EXPECT_EQ(creature.speed(), 300u);
        EXPECT_EQ(creature.type(), pb::CREATURE_TYPE_SUMMON_2);
    }
}

// One row of the map field table: the raw bytes, the expected effect id, the number of appearance
// instances, and the skip count.
struct TMapFieldCase
{
    const char* name;
    std::vector<int> bytes;
    bool hasEffect;
    std::uint32_t effect;
    int appearances;
    bool hasSkip;
    std::uint32_t skip;
};

class ServerTranslatorMapField : public ::testing::TestWithParam<TMapFieldCase>
{
};

// A field is a u16 effect id (0 means none), then appearance instances up to a u16 whose high byte
// is 0xFF. That marker's low byte is the skip count, and a skip count of 0 leaves it unset.
TEST_P(ServerTranslatorMapField, ReadsEffectAppearancesAndSkip)
{
    const TMapFieldCase& c = GetParam();
    TWireBytes bytes;
    for (const int byte : c.bytes)
    {
        bytes.u8(static_cast<std::uint8_t>(byte));
    }
    TTranslatorHarness harness(bytes);
    pb::MapField field;
    harness.translator().readMapField(field);
    EXPECT_EQ(harness.remaining(), 0);
    EXPECT_EQ(field.has_environmental_effect_id(), c.hasEffect);
    EXPECT_EQ(field.environmental_effect_id(), c.effect);
    EXPECT_EQ(field.appearance_instances_size(), c.appearances);
    EXPECT_EQ(field.has_skip_count(), c.hasSkip);
    EXPECT_EQ(field.skip_count(), c.skip);
}

// For example, EffectAndTwoObjects reads 05 00 as effect 5, then 64 00 01 as id 100 with extra
// byte 1, then C8 00 FF 09 as cumulative id 200 with no extra byte and count 9, and finally 02 FF
// as skip 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, ServerTranslatorMapField,
    ::testing::Values(
        TMapFieldCase{"EmptyWithSkip3", {0x03, 0xFF}, false, 0, 0, true, 3},
        TMapFieldCase{"EmptyNoSkip", {0x00, 0xFF}, false, 0, 0, false, 0},
        TMapFieldCase{"OneObjectNoEffect", {0x00, 0x00, 0x64, 0x00, 0xFF, 0x00, 0xFF}, false, 0, 1, false, 0},
        TMapFieldCase{"EffectAndTwoObjects",
                      {0x05, 0x00, 0x64, 0x00, 0x01, 0xC8, 0x00, 0xFF, 0x09, 0x02, 0xFF},
                      true,
                      5,
                      2,
                      true,
                      2}),
    [](const ::testing::TestParamInfo<TMapFieldCase>& info) { return std::string(info.param.name); });

// After effect 5, the bytes 00 00 form an appearance id of zero, which must throw
// std::runtime_error with exactly this text. Any other exception type escapes the catch and fails
// the test.
TEST(ServerTranslatorMapField, RefusesAZeroAppearanceId)
{
    TTranslatorHarness harness(TWireBytes{0x05, 0x00, 0x00, 0x00, 0x00, 0xFF});
    pb::MapField field;
    try
    {
        harness.translator().readMapField(field);
        FAIL() << "a zero appearance id was accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "field has no environmental effect id and also more than one zero id appearance");
    }
}

// The u16 length counts Latin-1 bytes: "Grüße" is 5 bytes on the wire and 7 in UTF-8, because ü
// and ß each take two. An empty string still sets the field.
TEST(ServerTranslatorPrimitives, StringsAreLatin1OnTheWireAndUtf8InTheMessage)
{
    TWireBytes bytes;
    bytes.u8(20).str("");
    bytes.u8(20).str(std::string("Gr\xFC\xDF"
                                 "e",
                                 5));
    TTranslatorHarness harness(bytes);
    const auto empty = harness.next();
    EXPECT_TRUE(empty->GetExtension(pb::GameserverMessageLoginError::extension).has_error_message());
    EXPECT_EQ(empty->GetExtension(pb::GameserverMessageLoginError::extension).error_message(), "");
    const auto text = harness.next();
    EXPECT_EQ(text->GetExtension(pb::GameserverMessageLoginError::extension).error_message(),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    EXPECT_EQ(harness.remaining(), 0);
}

// Each double is a precision byte p and a u32 v, read as (v - 2147483647) / 10^p. So 2147483747 at
// p 2 gives 1.0, 0 at p 2 gives -21474836.47, and 0xFFFFFFFF at p 0 gives 2147483648.0, which lies
// beyond a 32-bit signed value.
TEST(ServerTranslatorPrimitives, DoublesKeepTheBiasWithoutWrapping)
{
    TWireBytes bytes;
    bytes.u8(23).u32(1).u16(2);
    bytes.u8(2).u32(2147483747u).u8(2).u32(0).u8(0).u32(0xFFFFFFFFu);
    bytes.u8(1).u8(0).u8(7).str("http://x").u16(5);
    TTranslatorHarness harness(bytes);
    const auto message = harness.next();
    EXPECT_EQ(harness.remaining(), 0);
    const auto& success = message->GetExtension(pb::GameserverMessageLoginSuccess::extension);
    EXPECT_EQ(success.player_creature_id(), 1u);
    EXPECT_EQ(success.beat_duration(), 2u);
    EXPECT_DOUBLE_EQ(success.speed_a(), 1.0);
    EXPECT_DOUBLE_EQ(success.speed_b(), -21474836.47);
    EXPECT_DOUBLE_EQ(success.speed_c(), 2147483648.0);
    EXPECT_TRUE(success.can_report_bugs());
    EXPECT_FALSE(success.can_change_pvp_frame_setting());
    // The expert mode byte is 7, and it reads as true.
    EXPECT_TRUE(success.expert_mode_button_enabled());
    EXPECT_EQ(success.base_url_for_shop_images(), "http://x");
    EXPECT_EQ(success.trade_packet_size(), 5u);
}

} // namespace
} // namespace quelm::test
