/*
 * Checks the option name tables. Names map to values and values to names with exact,
 * case-sensitive matching. An unknown name or value gives an empty result, or std::out_of_range
 * from nameOfOrThrow. Building a table with a repeated name or a repeated value throws
 * std::logic_error.
 */
#include "config/optionnametables.h"

#include <gtest/gtest.h>

namespace quelm::config
{
namespace
{

TEST(OptionNameTables, NamesAreExactAndBothWays)
{
    EXPECT_EQ(optionnames::sidebarWidgets().valueOf("prey"), 4);
    EXPECT_FALSE(optionnames::sidebarWidgets().valueOf("Prey"));
    EXPECT_EQ(optionnames::useTypes().nameOf(3), QString("SelectUseTarget"));
    EXPECT_FALSE(optionnames::skills().nameOf(3));
    EXPECT_EQ(optionnames::skills().size(), 12u);
    EXPECT_EQ(optionnames::battleListSortKeys().valueOf("byNameDescending"), 7);
    EXPECT_THROW(optionnames::npcTradeSortFields().nameOfOrThrow(9), std::out_of_range);
}

TEST(OptionNameTables, RefusesDuplicates)
{
    EXPECT_THROW((TEnumerationNameTable{{0, "a"}, {1, "a"}}), std::logic_error);
    EXPECT_THROW((TEnumerationNameTable{{0, "a"}, {0, "b"}}), std::logic_error);
}

} // namespace
} // namespace quelm::config
