/*
 * Exercises the generated code for the common protocol types. A macro turns a table of
 * enumerations into TEnumerationCase entries, and these drive one parameterised test per
 * enumeration: it scans a wide integer range for exactly the listed values and checks each
 * accepted value's name prefix. Separate tests read default values, package-qualified type names
 * and the extension numbers carried on AppearanceInstance and MapField. The remaining tests
 * serialise, parse and compare bytes built with varintField, varint and lengthDelimitedField. They
 * pin presence of explicit zeros, unknown enumeration values, oneof replacement, signed values,
 * unpacked repeated numbers and field order.
 */
#include "quelmprotobuf/messages-common.pb.h"

#include "support/protobufwirebytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace proto = quelm::protobuf::protocol;

using quelm::test::lengthDelimitedField;
using quelm::test::varint;
using quelm::test::varintField;

namespace
{

// Test data for one enumeration: the expected valid integers together with the generated validity
// check and a name lookup, both reduced to plain function pointers so that different enum types
// fit one vector and one test parameter type.
struct TEnumerationCase
{
    // Stringised enum identifier from the macro; it becomes the parameterised test's name, so it
    // must be unique and consist of identifier characters.
    const char* name;
    // Every accepted value's generated name must begin with this text.
    const char* valuePrefix;
    // Generated check taking int, so it can be called with values the enumeration does not list.
    bool (*isValid)(int);
    // Points at a nameOf instantiation, since the generated Name function takes the enum type
    // rather than int.
    std::string (*valueName)(int);
    // Exactly the accepted integers; any other value in the scanned window must be rejected.
    std::set<int> values;
};

// Adapts a generated name function taking TEnum and returning a reference into a function taking
// int and returning a string, so every enumeration yields the same pointer type for
// TEnumerationCase. The value is cast to TEnum before the call; the test calls it only for values
// the enumeration accepts.
template <typename TEnum, const std::string& (*NameFunction)(TEnum)> std::string nameOf(int Value)
{
    return NameFunction(static_cast<TEnum>(Value));
}

// Inclusive on both ends: range(1, 3) gives {1, 2, 3}; First greater than Last gives an empty set.
std::set<int> range(int First, int Last)
{
    std::set<int> values;
    for (int value = First; value <= Last; ++value)
    {
        values.insert(value);
    }
    return values;
}

// Builds one TEnumerationCase from an enum identifier: #ENUM gives its name string, and token
// pasting forms proto::CreatureType_IsValid and proto::CreatureType_Name from CreatureType. VALUES
// must be wrapped in parentheses when it contains commas, as for Blessing and ResourceType, or the
// preprocessor would split the braced list into extra macro arguments.
#define ENUMERATION_CASE(ENUM, PREFIX, VALUES)                                                               \
    TEnumerationCase                                                                                         \
    {                                                                                                        \
#ENUM, PREFIX, &proto::ENUM##_IsValid, &nameOf < proto::ENUM, &proto::ENUM##_Name < proto::ENUM>>,   \
            VALUES                                                                                           \
    }

// Most ranges start at 0, but MarketOfferState, PathDirection and CombatMode start at 1, and
// Blessing and ResourceType have gaps, so the scan also proves that 0 is rejected for the first
// three and that 3 is rejected for Blessing.
std::vector<TEnumerationCase> enumerationCases()
{
    return {
        ENUMERATION_CASE(CreatureType, "CREATURE_TYPE_", range(0, 4)),
        ENUMERATION_CASE(Direction, "DIRECTION_", range(0, 3)),
        ENUMERATION_CASE(PlayerKillerMark, "PLAYER_KILLER_MARK_", range(0, 6)),
        ENUMERATION_CASE(PartyFlag, "PARTY_FLAG_", range(0, 11)),
        ENUMERATION_CASE(GuildFlag, "GUILD_FLAG_", range(0, 5)),
        ENUMERATION_CASE(CreatureExtraFlag, "CREATURE_EXTRA_FLAG_", range(0, 4)),
        ENUMERATION_CASE(NpcSpeechCategory, "NPC_SPEECH_CATEGORY_", range(0, 5)),
        ENUMERATION_CASE(InventorySlot, "INVENTORY_SLOT_", range(0, 13)),
        ENUMERATION_CASE(BuddyState, "BUDDY_STATE_", range(0, 2)),
        ENUMERATION_CASE(MarketOfferState, "MARKET_OFFER_STATE_", range(1, 3)),
        ENUMERATION_CASE(StoreHighlightState, "STORE_HIGHLIGHT_STATE_", range(0, 3)),
        ENUMERATION_CASE(StoreOfferAvailability, "STORE_OFFER_AVAILABILITY_", range(0, 2)),
        ENUMERATION_CASE(StoreTransactionType, "STORE_TRANSACTION_TYPE_", range(0, 2)),
        ENUMERATION_CASE(PathDirection, "PATH_DIRECTION_", range(1, 8)),
        ENUMERATION_CASE(Blessing, "BLESSING_", (std::set<int>{0, 1, 2, 4, 8, 16, 32, 64})),
        ENUMERATION_CASE(PremiumTrigger, "PREMIUM_TRIGGER_", range(0, 15)),
        ENUMERATION_CASE(PlayerStatus, "PLAYER_STATUS_", range(0, 15)),
        ENUMERATION_CASE(MessageMode, "MESSAGE_MODE_", range(0, 43)),
        ENUMERATION_CASE(CombatMode, "COMBAT_MODE_", range(1, 3)),
        ENUMERATION_CASE(PvPMode, "PVP_MODE_", range(0, 3)),
        ENUMERATION_CASE(EditListType, "EDIT_LIST_TYPE_", range(0, 3)),
        ENUMERATION_CASE(StoreServiceType, "STORE_SERVICE_TYPE_", range(0, 7)),
        ENUMERATION_CASE(ResourceType, "RESOURCE_TYPE_", (std::set<int>{0, 1, 10})),
    };
}

#undef ENUMERATION_CASE

} // namespace

// Empty fixture; TEST_P needs a TestWithParam type to carry the TEnumerationCase.
class CommonEnumeration : public ::testing::TestWithParam<TEnumerationCase>
{
};

TEST_P(CommonEnumeration, AcceptsExactlyItsValuesNamedWithItsPrefix)
{
    const TEnumerationCase& testCase = GetParam();
    // From -2 to 300 covers negative input and reaches far past 43, the largest listed value, so a
    // stray accepted value anywhere in that window fails the test.
    for (int value = -2; value <= 300; ++value)
    {
        // count returns 1 for a listed value and 0 otherwise; for Direction with range 0..3, value
        // 2 is expected to be valid and 4 is not.
        const bool expected = testCase.values.count(value) == 1;
        // ASSERT stops the scan at the first mismatch, so a broken enumeration reports one value
        // instead of hundreds.
        ASSERT_EQ(testCase.isValid(value), expected) << testCase.name << " value " << value;
        if (expected)
        {
            // rfind with start position 0 can only match at index 0, so the result is 0 exactly
            // when the name starts with the prefix; any other name yields npos.
            EXPECT_EQ(testCase.valueName(value).rfind(testCase.valuePrefix, 0), 0u)
                << testCase.valueName(value);
        }
    }
}

// The generator uses the case's name, giving each instantiation a readable suffix such as
// CreatureType.
INSTANTIATE_TEST_SUITE_P(MessagesCommon, CommonEnumeration, ::testing::ValuesIn(enumerationCases()),
                         [](const ::testing::TestParamInfo<TEnumerationCase>& info)
                         { return std::string(info.param.name); });

// Absent enum fields read as the first value listed in their enumeration, and reading does not
// make the field present.
TEST(CommonEnumerationDefaults, AbsentFieldReadsAsTheFirstListedValue)
{
    const proto::MarketOffer offer;
    EXPECT_FALSE(offer.has_state());
    EXPECT_EQ(offer.state(), proto::MARKET_OFFER_STATE_CANCELLED);

    const proto::CreatureData creature;
    EXPECT_EQ(creature.type(), proto::CREATURE_TYPE_PLAYER);
    EXPECT_EQ(creature.direction(), proto::DIRECTION_NORTH);
    EXPECT_EQ(creature.player_killer_mark(), proto::PLAYER_KILLER_MARK_NONE);
}

namespace
{

// The pack expansion calls default_instance().GetTypeName() once per type in argument order, so
// names[i] belongs to the i-th template argument and lines up with expected[i].
template <typename... TMessages> std::vector<std::string> typeNames()
{
    return {TMessages::default_instance().GetTypeName()...};
}

} // namespace

TEST(CommonMessages, ReportTheirPackageQualifiedTypeNames)
{
    const std::vector<std::string> names = typeNames<
        proto::Coordinate, proto::Extent, proto::Effect, proto::Outfit, proto::PreyMonster,
        proto::AppearanceInstance, proto::MapField, proto::MapFieldExtraData, proto::MapArea,
        proto::CreatureData, proto::CumulativeObject, proto::LiquidObject, proto::AnimatedObject,
        proto::GraphicalEffectAppearanceInstance, proto::MissileEffectAppearanceInstance,
        proto::ChatChannelParticipants, proto::UnjustifiedPointsInfo, proto::SkillInfo,
        proto::ObjectIdentifier, proto::InventoryTypeInfo, proto::NPCOffer, proto::Channel,
        proto::AvailableOutfit, proto::AvailableMountOutfit, proto::BuddyInfo, proto::BuddyGroupInfo,
        proto::QuestFlag, proto::QuestLine, proto::ObjectInfo, proto::InventoryItemInfo,
        proto::MarketAssetInfo, proto::MarketTransactionStatisticsForOneDay, proto::LabelValuePair,
        proto::MarketOfferID, proto::MarketOffer, proto::WorldmapObjectPosition,
        proto::InventoryObjectPosition, proto::ContainerObjectPosition, proto::ObjectPosition,
        proto::ShopCreditBalance, proto::StoreCategory, proto::StoreProduct, proto::StoreOffer,
        proto::StoreTransactionHistory, proto::TypoReport, proto::ImbuementData, proto::ImbuementSlotData,
        proto::ImbuementAstralSource, proto::BuddyGroupAdd, proto::BuddyGroupEdit, proto::BuddyGroupRemove,
        proto::KeyValuePair, proto::InspectObjectInformation>();

    const std::vector<std::string> expected = {"Coordinate",
                                               "Extent",
                                               "Effect",
                                               "Outfit",
                                               "PreyMonster",
                                               "AppearanceInstance",
                                               "MapField",
                                               "MapFieldExtraData",
                                               "MapArea",
                                               "CreatureData",
                                               "CumulativeObject",
                                               "LiquidObject",
                                               "AnimatedObject",
                                               "GraphicalEffectAppearanceInstance",
                                               "MissileEffectAppearanceInstance",
                                               "ChatChannelParticipants",
                                               "UnjustifiedPointsInfo",
                                               "SkillInfo",
                                               "ObjectIdentifier",
                                               "InventoryTypeInfo",
                                               "NPCOffer",
                                               "Channel",
                                               "AvailableOutfit",
                                               "AvailableMountOutfit",
                                               "BuddyInfo",
                                               "BuddyGroupInfo",
                                               "QuestFlag",
                                               "QuestLine",
                                               "ObjectInfo",
                                               "InventoryItemInfo",
                                               "MarketAssetInfo",
                                               "MarketTransactionStatisticsForOneDay",
                                               "LabelValuePair",
                                               "MarketOfferID",
                                               "MarketOffer",
                                               "WorldmapObjectPosition",
                                               "InventoryObjectPosition",
                                               "ContainerObjectPosition",
                                               "ObjectPosition",
                                               "ShopCreditBalance",
                                               "StoreCategory",
                                               "StoreProduct",
                                               "StoreOffer",
                                               "StoreTransactionHistory",
                                               "TypoReport",
                                               "ImbuementData",
                                               "ImbuementSlotData",
                                               "ImbuementAstralSource",
                                               "BuddyGroupAdd",
                                               "BuddyGroupEdit",
                                               "BuddyGroupRemove",
                                               "KeyValuePair",
                                               "InspectObjectInformation"};
    // Equal sizes are checked first so that the index loop below never reads past either vector.
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // Each name must carry the full package prefix, e.g. "quelm.protobuf.protocol.Coordinate".
        EXPECT_EQ(names[i], "quelm.protobuf.protocol." + expected[i]);
    }
}

// Extension numbers count per extended message: CreatureData uses 100 on AppearanceInstance, and
// MapFieldExtraData can use 100 as well because it extends MapField, as the MutableExtension calls
// on MapField in these tests show.
TEST(AppearanceInstanceExtensions, EachExtensionTravelsUnderItsOwnNumber)
{
    EXPECT_EQ(proto::CreatureData::extension.number(), 100);
    EXPECT_EQ(proto::CumulativeObject::extension.number(), 101);
    EXPECT_EQ(proto::LiquidObject::extension.number(), 102);
    EXPECT_EQ(proto::AnimatedObject::extension.number(), 103);
    EXPECT_EQ(proto::GraphicalEffectAppearanceInstance::extension.number(), 104);
    EXPECT_EQ(proto::MissileEffectAppearanceInstance::extension.number(), 105);
    EXPECT_EQ(proto::MapFieldExtraData::extension.number(), 100);

    // Two extensions set on one object must both survive one round trip without being confused
    // with each other.
    proto::AppearanceInstance object;
    object.set_id(2874);
    object.MutableExtension(proto::LiquidObject::extension)->set_liquid_type(5);
    object.MutableExtension(proto::AnimatedObject::extension)->set_animation_phase(3);

    proto::AppearanceInstance parsed;
    ASSERT_TRUE(parsed.ParseFromString(object.SerializeAsString()));
    // An empty unknown-field set shows that the parser recognised both extension numbers instead
    // of setting them aside as raw data.
    EXPECT_TRUE(parsed.unknown_fields().empty());
    EXPECT_FALSE(parsed.HasExtension(proto::CreatureData::extension));
    EXPECT_FALSE(parsed.HasExtension(proto::CumulativeObject::extension));
    EXPECT_EQ(parsed.GetExtension(proto::LiquidObject::extension).liquid_type(), 5u);
    EXPECT_EQ(parsed.GetExtension(proto::AnimatedObject::extension).animation_phase(), 3u);
    // Number 1 of these one-field messages is unused: the value is field 2.
    EXPECT_EQ(object.GetExtension(proto::LiquidObject::extension).SerializeAsString(), varintField(2, 5));

    // parsed is reused; ParseFromString clears it first, so the liquid and animated extensions
    // from the previous parse do not remain.
    proto::AppearanceInstance missile;
    missile.set_id(7);
    proto::MissileEffectAppearanceInstance* flight =
        missile.MutableExtension(proto::MissileEffectAppearanceInstance::extension);
    // Only x is set on each coordinate; the mutable_ calls alone make position and destination
    // present.
    flight->mutable_position()->set_x(100);
    flight->mutable_destination()->set_x(105);
    ASSERT_TRUE(parsed.ParseFromString(missile.SerializeAsString()));
    EXPECT_FALSE(parsed.HasExtension(proto::GraphicalEffectAppearanceInstance::extension));
    EXPECT_EQ(parsed.GetExtension(proto::MissileEffectAppearanceInstance::extension).destination().x(), 105u);
}

TEST(AppearanceInstanceExtensions, CreatureRecordKeepsOnlyTheFieldsItsMessageReports)
{
    // A MapField with one creature appearance and a MapFieldExtraData extension, round-tripped to
    // check which CreatureData fields come back present.
    proto::MapField field;
    field.set_skip_count(255);
    proto::AppearanceInstance* creature = field.add_appearance_instances();
    creature->set_id(99);
    proto::CreatureData* record = creature->MutableExtension(proto::CreatureData::extension);
    // known_id and id get the same value, and the parse must keep them equal.
    record->set_known_id(0x10000002u);
    record->set_id(0x10000002u);
    record->set_direction(proto::DIRECTION_WEST);
    // An explicitly set false must come back as present, unlike the unset name, outfit and mark
    // colour checked below.
    record->set_unpassable(false);
    field.MutableExtension(proto::MapFieldExtraData::extension)->mutable_position()->set_z(7);

    proto::MapField parsed;
    ASSERT_TRUE(parsed.ParseFromString(field.SerializeAsString()));
    // environmental_effect_id was never set, so it stays absent even though skip_count and the
    // extension are present.
    EXPECT_FALSE(parsed.has_environmental_effect_id());
    EXPECT_EQ(parsed.skip_count(), 255u);
    ASSERT_EQ(parsed.appearance_instances_size(), 1);
    ASSERT_TRUE(parsed.appearance_instances(0).HasExtension(proto::CreatureData::extension));
    const proto::CreatureData& creatureRead =
        parsed.appearance_instances(0).GetExtension(proto::CreatureData::extension);
    EXPECT_EQ(creatureRead.known_id(), creatureRead.id());
    EXPECT_EQ(creatureRead.direction(), proto::DIRECTION_WEST);
    EXPECT_TRUE(creatureRead.has_unpassable());
    EXPECT_FALSE(creatureRead.unpassable());
    EXPECT_FALSE(creatureRead.has_name());
    EXPECT_FALSE(creatureRead.has_outfit());
    EXPECT_FALSE(creatureRead.has_mark_color());
    // The z set through the MapField extension must come back as present inside position.
    EXPECT_TRUE(parsed.GetExtension(proto::MapFieldExtraData::extension).position().has_z());
}

// A field set to zero is written and read back as present, while fields never set stay absent.
TEST(CommonMessageFields, OutfitIdZeroIsStillPresent)
{
    proto::Outfit outfit;
    outfit.set_outfit_id(0);
    proto::Outfit parsed;
    ASSERT_TRUE(parsed.ParseFromString(outfit.SerializeAsString()));
    EXPECT_TRUE(parsed.has_outfit_id());
    EXPECT_FALSE(parsed.has_object_id());
    EXPECT_FALSE(parsed.has_head());
}

TEST(CommonMessageFields, EnumerationValueOutsideItsRangeStaysUnknown)
{
    // Field 3 holding 5, one past the CreatureType values 0..4 from the enumeration table.
    const std::string creatureTypeFive = varintField(3, 5);
    proto::CreatureData creature;
    // Field 2 with 42 is read as the id, so the parse as a whole succeeds while only the rejected
    // value is set aside.
    ASSERT_TRUE(creature.ParseFromString(varintField(2, 42) + creatureTypeFive));
    EXPECT_EQ(creature.id(), 42u);
    EXPECT_FALSE(creature.has_type());
    // The out-of-range value is kept byte for byte among the unknown fields instead of being
    // dropped.
    EXPECT_EQ(creature.unknown_fields(), creatureTypeFive);
    // Re-serialising writes the known id first and then the unknown field, which here matches the
    // input order.
    EXPECT_EQ(creature.SerializeAsString(), varintField(2, 42) + creatureTypeFive);

    // An offer-history entry with state 4 reads as an entry without state, that is active.
    proto::MarketOffer offer;
    // 4 lies outside the MarketOfferState values 1..3.
    ASSERT_TRUE(offer.ParseFromString(varintField(5, 4)));
    EXPECT_FALSE(offer.has_state());

    // 14 is one past the InventorySlot values 0..13 and is rejected; 13, the last listed value, is
    // accepted. The second ParseFromString clears the first result before reading.
    proto::InventoryObjectPosition slot;
    ASSERT_TRUE(slot.ParseFromString(varintField(1, 14)));
    EXPECT_FALSE(slot.has_slot());
    ASSERT_TRUE(slot.ParseFromString(varintField(1, 13)));
    EXPECT_EQ(slot.slot(), proto::INVENTORY_SLOT_13);
}

// slot_selector is a oneof: setting one member clears the other, and reading an inactive member
// yields its default.
TEST(CommonMessageFields, ContainerSlotSelectorHoldsOneCaseAtATime)
{
    proto::ContainerObjectPosition container;
    container.set_container_id(2);
    EXPECT_EQ(container.slot_selector_case(), proto::ContainerObjectPosition::SLOT_SELECTOR_NOT_SET);
    EXPECT_EQ(container.slot(), 0u);

    // set_slot_254 after set_slot replaces the slot case, so has_slot turns false and slot() reads
    // 0 rather than 4.
    container.set_slot(4);
    container.set_slot_254(true);
    EXPECT_EQ(container.slot_selector_case(), proto::ContainerObjectPosition::kSlot254);
    EXPECT_FALSE(container.has_slot());
    EXPECT_EQ(container.slot(), 0u);

    proto::ContainerObjectPosition parsed;
    // A field-4 value of 1 selects the slot_255 case on parsing.
    ASSERT_TRUE(parsed.ParseFromString(varintField(2, 7) + varintField(4, 1)));
    EXPECT_EQ(parsed.slot_selector_case(), proto::ContainerObjectPosition::kSlot255);
    EXPECT_TRUE(parsed.slot_255());
}

// In the location oneof each mutable_ or set_ call on another member clears the previous one.
TEST(CommonMessageFields, ObjectPositionLocationHoldsOneCaseAtATime)
{
    proto::ObjectPosition position;
    position.mutable_worldmap_position()->set_stack_position(3);
    position.mutable_inventory_position()->set_slot(proto::INVENTORY_SLOT_3);
    EXPECT_EQ(position.location_case(), proto::ObjectPosition::kInventoryPosition);
    EXPECT_FALSE(position.has_worldmap_position());

    // A false flag is still a chosen case; writers treat it like an empty position.
    position.set_unknown_location(false);
    EXPECT_EQ(position.location_case(), proto::ObjectPosition::kUnknownLocation);
    EXPECT_FALSE(position.unknown_location());

    // Positions are compared by their bytes, so equal positions must serialise alike.
    proto::ObjectPosition first;
    proto::ObjectPosition second;
    first.mutable_container_position()->set_container_id(1);
    first.mutable_container_position()->set_slot(5);
    second.mutable_container_position()->set_slot(5);
    second.mutable_container_position()->set_container_id(1);
    EXPECT_EQ(first.SerializeAsString(), second.SerializeAsString());
}

// -2147483647 - 1 forms the int32 minimum without the literal 2147483648, which does not fit in
// int and would take a wider type before negation.
TEST(CommonMessageFields, SignedShopBalancesKeepTheirSign)
{
    proto::ShopCreditBalance balance;
    balance.set_total_balance(-250);
    balance.set_confirmed_balance(-2147483647 - 1);
    proto::ShopCreditBalance parsed;
    ASSERT_TRUE(parsed.ParseFromString(balance.SerializeAsString()));
    EXPECT_EQ(parsed.total_balance(), -250);
    EXPECT_EQ(parsed.confirmed_balance(), -2147483647 - 1);

    proto::StoreTransactionHistory entry;
    // A negative transaction amount must come back with its sign.
    entry.set_amount(-30);
    proto::StoreTransactionHistory parsedEntry;
    ASSERT_TRUE(parsedEntry.ParseFromString(entry.SerializeAsString()));
    EXPECT_EQ(parsedEntry.amount(), -30);
}

// Repeated numbers are written as one entry per value; a parser must still accept a packed run,
// and values from both forms are appended in wire order.
TEST(CommonMessageFields, RepeatedNumbersAreWrittenUnpackedAndReadInBothForms)
{
    proto::BuddyInfo buddy;
    buddy.add_group_ids(1);
    buddy.add_group_ids(200);
    EXPECT_EQ(buddy.SerializeAsString(), varintField(7, 1) + varintField(7, 200));

    proto::InspectObjectInformation inspected;
    inspected.add_imbuement_icon_ids(65535);
    EXPECT_EQ(inspected.SerializeAsString(), varintField(3, 65535));

    proto::BuddyInfo parsed;
    // A packed field 7 holding 3 and 4, then an unpacked 5, reads as the list 3, 4, 5;
    // group_ids(1) would be 4.
    ASSERT_TRUE(parsed.ParseFromString(lengthDelimitedField(7, varint(3) + varint(4)) + varintField(7, 5)));
    ASSERT_EQ(parsed.group_ids_size(), 3);
    EXPECT_EQ(parsed.group_ids(0), 3u);
    EXPECT_EQ(parsed.group_ids(2), 5u);
}

// Serialisation follows field numbers: armor as field 1 comes before imbuement_slots as field 16,
// each as a length-delimited string.
TEST(CommonMessageFields, MarketAssetTextsKeepTheirOrder)
{
    proto::MarketAssetInfo info;
    info.set_armor("1");
    info.set_imbuement_slots("16");
    EXPECT_EQ(info.SerializeAsString(), lengthDelimitedField(1, "1") + lengthDelimitedField(16, "16"));
}
