/*
 * Checks the game action context classes through their shared interface: each concrete context
 * reports a fixed kind code, and the free functions contextsEqual and contextsMatch compare two
 * contexts. Two tables pair contexts with their expected kind code or expected equal/match
 * results, and a named row fails alone when a class or a comparison rule changes. Matching is
 * looser than equality in one kind of row: a world map field and a field with a stack position at
 * the same coordinate match in either order but are not equal.
 */
#include "gamemodel/gameactioncontextcomparison.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "gamemodel/locationunknowncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/locationworldmapgameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"

#include <gtest/gtest.h>

#include <memory>

namespace quelm::input
{
namespace
{

using TContext = std::shared_ptr<IGameActionContext>;

// Builds a plain world map field that varies only in X. Y 20 and floor 7 stay fixed, so two calls
// with the same X name the same field.
TContext coordinate(std::int32_t X)
{
    return std::make_shared<TLocationWorldMapCoordinateContext>(worldmap::TWorldMapCoordinate(X, 20, 7));
}

// Builds the same field as coordinate(X) but with a stack position, so comparing the two helpers'
// results isolates the effect of the stack position.
TContext stacked(std::int32_t X, std::uint8_t StackPosition)
{
    return std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
        worldmap::TWorldMapCoordinate(X, 20, 7), StackPosition);
}

TEST(GameActionContextTest, EachClassReportsItsKind)
{
    // The liquid and plain appearance contexts both report kind 6, so the kind alone cannot tell
    // them apart. The comparison table below expects them to compare unequal all the same.
    const std::pair<TContext, std::int32_t> cases[] = {
        {std::make_shared<TLocationInventoryGameActionContext>(1), 0},
        {std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 3), 1},
        {std::make_shared<TLocationBattleListGameActionContext>(), 2},
        {std::make_shared<TLocationWorldMapGameActionContext>(), 3},
        {std::make_shared<TLocationUnknownContext>(), 4},
        {std::make_shared<TLocationNPCChatKeywordGameActionContext>(QStringLiteral("trade")), 5},
        {std::make_shared<TObjectApperanceTypeGameActionContext>(100), 6},
        {std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 2), 6},
        {std::make_shared<TObjectCreatureGameActionContext>(77), 7},
        {coordinate(1), 8},
        {stacked(1, 0), 9},
    };
    for (const auto& [context, kind] : cases)
    {
        EXPECT_EQ(context->getType(), kind);
    }
}

// One row of the comparison table. equal is the expected result of contextsEqual, match is the
// expected result of contextsMatch, and name is streamed into the failure message to identify the
// row.
struct TComparisonCase
{
    const char* name;
    TContext left;
    TContext right;
    bool equal;
    bool match;
};

TEST(GameActionContextTest, EqualityAndMatchingFollowTheKindRules)
{
    // A single object is put on both sides of its row, so the row checks identity: the unknown
    // context is expected neither to equal nor to match itself.
    const auto unknown = std::make_shared<TLocationUnknownContext>();
    // The two keyword contexts differ only in the case of their text and are expected to be
    // unequal. The last row puts a null pointer on the left and expects both functions to return
    // false rather than fail.
    const TComparisonCase cases[] = {
        {"same inventory slot", std::make_shared<TLocationInventoryGameActionContext>(5),
         std::make_shared<TLocationInventoryGameActionContext>(5), true, true},
        {"other inventory slot", std::make_shared<TLocationInventoryGameActionContext>(5),
         std::make_shared<TLocationInventoryGameActionContext>(6), false, false},
        {"same container slot", std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 3),
         std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 3), true, true},
        {"same slot of another container",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 3),
         std::make_shared<TLocationContainerWithSlotGameActionContext>(1, 3), false, false},
        {"two battle lists", std::make_shared<TLocationBattleListGameActionContext>(),
         std::make_shared<TLocationBattleListGameActionContext>(), true, true},
        {"two world maps", std::make_shared<TLocationWorldMapGameActionContext>(),
         std::make_shared<TLocationWorldMapGameActionContext>(), true, true},
        {"unknown with itself", unknown, unknown, false, false},
        {"keywords", std::make_shared<TLocationNPCChatKeywordGameActionContext>(QStringLiteral("trade")),
         std::make_shared<TLocationNPCChatKeywordGameActionContext>(QStringLiteral("Trade")), false, false},
        {"same appearance type", std::make_shared<TObjectApperanceTypeGameActionContext>(100),
         std::make_shared<TObjectApperanceTypeGameActionContext>(100), true, true},
        {"plain and liquid of one type", std::make_shared<TObjectApperanceTypeGameActionContext>(100),
         std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 0), false, false},
        {"same liquid", std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 2),
         std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 2), true, true},
        {"other liquid", std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 2),
         std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(100, 3), false, false},
        {"same creature", std::make_shared<TObjectCreatureGameActionContext>(7),
         std::make_shared<TObjectCreatureGameActionContext>(7), true, true},
        {"same field", coordinate(1), coordinate(1), true, true},
        {"other field", coordinate(1), coordinate(2), false, false},
        {"field and same field with stack position", coordinate(1), stacked(1, 4), false, true},
        {"field with stack position and field", stacked(1, 4), coordinate(1), false, true},
        {"field and other field with stack position", coordinate(1), stacked(2, 4), false, false},
        {"other stack position", stacked(1, 4), stacked(1, 5), false, false},
        {"inventory and container", std::make_shared<TLocationInventoryGameActionContext>(0),
         std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 0), false, false},
        {"empty pointer", nullptr, coordinate(1), false, false},
    };
    // Both functions run on every row. The rows that expect equal false and match true therefore
    // pin the stack position case, where only matching succeeds.
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(contextsEqual(testCase.left, testCase.right), testCase.equal) << testCase.name;
        EXPECT_EQ(contextsMatch(testCase.left, testCase.right), testCase.match) << testCase.name;
    }
}

TEST(GameActionContextTest, LiquidContextTellsItsSubKindAndColour)
{
    // The liquid context is held through a pointer to the plain appearance class, so isLiquid,
    // getSubKind and getAppearanceTypeID are all reached through the base type.
    const std::shared_ptr<TObjectApperanceTypeGameActionContext> liquid =
        std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(2874, 5);
    EXPECT_TRUE(liquid->isLiquid());
    EXPECT_EQ(liquid->getSubKind(), 1);
    EXPECT_EQ(liquid->getAppearanceTypeID(), 2874);
    // A plain appearance context with the same type ID reports false, so isLiquid alone separates
    // the two classes.
    EXPECT_FALSE(TObjectApperanceTypeGameActionContext(2874).isLiquid());
}

} // namespace
} // namespace quelm::input
