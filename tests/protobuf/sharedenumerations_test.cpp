/*
 * Checks that the compiled shared enumerations are registered in protobuf's generated descriptor
 * pool, and that their names, numbers and validity checks match the declared schema. A small
 * helper flattens an enum descriptor into name and number pairs, so whole enumerations can be
 * compared against literal lists. The last test probes the generated IsValid functions at, between
 * and around the declared numbers.
 */
#include "quelmprotobuf/shared.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace shared = quelm::protobuf::shared;

namespace
{

using TValueList = std::vector<std::pair<std::string, int>>;

// Walks the descriptor by index, so the pairs come out in declaration order rather than sorted by
// number; that is why PLAYER_PROFESSION_ANY with -1 is expected first.
TValueList valuesOf(const google::protobuf::EnumDescriptor& Enumeration)
{
    TValueList values;
    for (int i = 0; i < Enumeration.value_count(); ++i)
    {
        values.emplace_back(Enumeration.value(i)->name(), Enumeration.value(i)->number());
    }
    return values;
}

} // namespace

TEST(SharedEnumerations, FileIsFoundInTheGeneratedPoolWithFiveEnumerationsInOrder)
{
    const google::protobuf::FileDescriptor* file =
        google::protobuf::DescriptorPool::generated_pool()->FindFileByName("shared.proto");
    // ASSERT stops the test on a null lookup before the pointer is dereferenced below.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "quelm.protobuf.shared");
    EXPECT_EQ(file->message_type_count(), 0);
    EXPECT_EQ(file->dependency_count(), 0);
    // ASSERT on the count because the following lines index enum_type(0) to enum_type(4); pointer
    // equality with the generated descriptor functions pins both identity and declaration order.
    ASSERT_EQ(file->enum_type_count(), 5);
    EXPECT_EQ(file->enum_type(0), shared::PLAYER_ACTION_descriptor());
    EXPECT_EQ(file->enum_type(1), shared::ITEM_CATEGORY_descriptor());
    EXPECT_EQ(file->enum_type(2), shared::PLAYER_PROFESSION_descriptor());
    EXPECT_EQ(file->enum_type(3), shared::ANIMATION_LOOP_TYPE_descriptor());
    EXPECT_EQ(file->enum_type(4), shared::HOOK_TYPE_descriptor());
}

TEST(SharedEnumerations, ValuesAreDeclaredWithTheirNamesAndNumbers)
{
    EXPECT_EQ(valuesOf(*shared::PLAYER_ACTION_descriptor()),
              (TValueList{{"PLAYER_ACTION_NONE", 0},
                          {"PLAYER_ACTION_LOOK", 1},
                          {"PLAYER_ACTION_USE", 2},
                          {"PLAYER_ACTION_OPEN", 3},
                          {"PLAYER_ACTION_AUTOWALK_HIGHLIGHT", 4}}));
    EXPECT_EQ(valuesOf(*shared::PLAYER_PROFESSION_descriptor()),
              (TValueList{{"PLAYER_PROFESSION_ANY", -1},
                          {"PLAYER_PROFESSION_NONE", 0},
                          {"PLAYER_PROFESSION_KNIGHT", 1},
                          {"PLAYER_PROFESSION_PALADIN", 2},
                          {"PLAYER_PROFESSION_SORCERER", 3},
                          {"PLAYER_PROFESSION_DRUID", 4},
                          {"PLAYER_PROFESSION_PROMOTED", 10}}));
    EXPECT_EQ(valuesOf(*shared::ANIMATION_LOOP_TYPE_descriptor()),
              (TValueList{{"ANIMATION_LOOP_TYPE_PINGPONG", -1},
                          {"ANIMATION_LOOP_TYPE_INFINITE", 0},
                          {"ANIMATION_LOOP_TYPE_COUNTED", 1}}));
    // HOOK_TYPE declares no zero value; its first number is 1.
    EXPECT_EQ(valuesOf(*shared::HOOK_TYPE_descriptor()),
              (TValueList{{"HOOK_TYPE_SOUTH", 1}, {"HOOK_TYPE_EAST", 2}}));

    // ITEM_CATEGORY is checked as 23 values numbered 1 to 23 without gaps, plus three names at the
    // front, at index 6 and at the back.
    const TValueList categories = valuesOf(*shared::ITEM_CATEGORY_descriptor());
    ASSERT_EQ(categories.size(), 23u);
    for (std::size_t i = 0; i < categories.size(); ++i)
    {
        // The name is streamed into the failure message so a misnumbered entry can be found, e.g.
        // index 6 must carry number 7.
        EXPECT_EQ(categories[i].second, static_cast<int>(i) + 1) << categories[i].first;
    }
    EXPECT_EQ(categories.front().first, "ITEM_CATEGORY_ARMORS");
    EXPECT_EQ(categories[6].first, "ITEM_CATEGORY_HELMETS_HATS");
    EXPECT_EQ(categories.back().first, "ITEM_CATEGORY_QUELM_COINS");
}

TEST(SharedEnumerations, ValidityFollowsTheDeclaredValuesOnly)
{
    const std::vector<int> validProfessions = {-1, 0, 1, 2, 3, 4, 10};
    // Scanning -3 to 12 covers the gaps inside the declared set (5 to 9, 11, 12) as well as -2 and
    // -3, so each undeclared number in that range must be rejected.
    for (int value = -3; value <= 12; ++value)
    {
        const bool expected =
            std::find(validProfessions.begin(), validProfessions.end(), value) != validProfessions.end();
        EXPECT_EQ(shared::PLAYER_PROFESSION_IsValid(value), expected) << value;
    }
    // Values just outside each declared range: 0 and 24 bracket ITEM_CATEGORY's 1 to 23, 2 is past
    // ANIMATION_LOOP_TYPE's last value, 0 is below HOOK_TYPE's first and 5 is past PLAYER_ACTION's
    // last.
    EXPECT_FALSE(shared::ITEM_CATEGORY_IsValid(0));
    EXPECT_TRUE(shared::ITEM_CATEGORY_IsValid(23));
    EXPECT_FALSE(shared::ITEM_CATEGORY_IsValid(24));
    EXPECT_TRUE(shared::ANIMATION_LOOP_TYPE_IsValid(-1));
    EXPECT_FALSE(shared::ANIMATION_LOOP_TYPE_IsValid(2));
    EXPECT_FALSE(shared::HOOK_TYPE_IsValid(0));
    EXPECT_FALSE(shared::PLAYER_ACTION_IsValid(5));
}
