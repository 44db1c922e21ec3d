/*
 * Tests the click rule tables and the helpers that pick actions from an offered list. Each click
 * case registers the built-in tables, activates one scheme and looks up the codes for an area,
 * button and modifiers. The cases cover exact-modifier rules, any-modifier rules, fallback from
 * slots, the minimap and the VIP list to the world map, and later rules overriding earlier ones.
 * The selection tests check choosing the first offered action in rule order, building context
 * menus with separators, and ordered selection with repeated codes.
 */
#include "input/gameactionruleset.h"

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "input/gameactionselection.h"
#include "support/gameactiontypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelm::input
{
namespace
{

// Qt's button and modifier flags are kept as int32 so they fit TClickCase and can be combined with
// |.
constexpr std::int32_t left = Qt::LeftButton;
constexpr std::int32_t right = Qt::RightButton;
constexpr std::int32_t middle = Qt::MiddleButton;
constexpr std::int32_t shift = Qt::ShiftModifier;
constexpr std::int32_t control = Qt::ControlModifier;
constexpr std::int32_t alt = Qt::AltModifier;

// Wraps each code in a simple action, keeping the given order and any duplicates.
TGameActionList offer(std::initializer_list<int> Types)
{
    TGameActionList actions;
    for (const int type : Types)
    {
        actions.push_back(std::make_shared<TGameActionSimple>(type));
    }
    return actions;
}

using quelm::test::typesOf;

struct TClickCase
{
    const char* name;
    // Table key passed to activateTable. The case names say which scheme each key stands for.
    std::uint8_t scheme;
    std::int32_t area;
    std::int32_t button;
    std::int32_t modifiers;
    std::vector<int> expected;
};

TEST(GameActionRuleSetTest, ClickRulesOfEachScheme)
{
    const std::vector<int> attackOrUse = {26, 27, 3, 5, 4, 23, 24, 133};
    const std::vector<int> useWithMessage = {3, 5, 4, 23, 24, 133};
    const TClickCase cases[] = {
        {"classic plain left click walks", 1, ClickAreaWorldMap, left, 0, {33}},
        {"classic right click attacks or uses", 1, ClickAreaWorldMap, right, 0, attackOrUse},
        {"classic right click on a slot falls back to the map rule", 1, ClickAreaContainerOrInventorySlot,
         right, 0, attackOrUse},
        {"classic alt click on a slot uses",
         1,
         ClickAreaContainerOrInventorySlot,
         left,
         alt,
         {3, 5, 4, 23, 24}},
        {"classic battle list left click attacks", 1, ClickAreaBattleList, left, 0, {26, 27}},
        {"classic minimap left click walks with any modifiers",
         1,
         ClickAreaMinimap,
         left,
         shift | control,
         {33}},
        {"classic shift and control on the map match nothing exact",
         1,
         ClickAreaWorldMap,
         left,
         shift | control,
         {}},
        {"legacy right click: the later rule wins", 2, ClickAreaWorldMap, right, 0, {2, 133}},
        {"legacy shift right click: only the any-modifier rule", 2, ClickAreaWorldMap, right, shift, {133}},
        {"legacy control right click: the later exact rule", 2, ClickAreaWorldMap, right, control,
         useWithMessage},
        {"legacy middle click walks", 2, ClickAreaWorldMap, middle, 0, {33}},
        {"legacy shift and control right click", 2, ClickAreaWorldMap, right, shift | control, {133}},
        {"smart click scheme plain left click", 3, ClickAreaWorldMap, left, 0, {167}},
        {"smart click scheme alt click on a slot", 3, ClickAreaContainerOrInventorySlot, left, alt, {24}},
        {"smart click scheme minimap left click falls back to the map", 3, ClickAreaMinimap, left, 0, {167}},
        {"smart click scheme right click on the chat text", 3, ClickAreaChatChannelText, right, alt, {2}},
        {"smart click scheme control click on the VIP list falls back",
         3,
         ClickAreaVipList,
         left,
         control,
         {33, 133}},
    };
    // A fresh rule set is used for each case, so activating one scheme never carries over to the
    // next case.
    for (const auto& testCase : cases)
    {
        TGameActionRuleSet ruleSet;
        registerBuiltInClickRuleTables(ruleSet);
        ruleSet.activateTable(testCase.scheme);
        // The case name is streamed into the failure message so a failing row can be identified.
        EXPECT_EQ(ruleSet.findClickRule(testCase.area, testCase.button, testCase.modifiers),
                  testCase.expected)
            << testCase.name;
    }
}

TEST(GameActionRuleSetTest, ChoosesTheFirstOfferedActionInRuleOrder)
{
    TGameActionRuleSet ruleSet;
    registerBuiltInClickRuleTables(ruleSet);
    ruleSet.activateTable(ControlSchemeLegacy);

    // The legacy right-click rule lists 2 before 133, so 2 wins although 133 is offered first.
    // Without 2, 133 is chosen, and 9 alone matches nothing and yields null.
    const auto menu = ruleSet.chooseClickGameAction(ClickAreaWorldMap, right, 0, offer({133, 2, 9}));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getType(), 2);
    const auto message = ruleSet.chooseClickGameAction(ClickAreaWorldMap, right, 0, offer({133, 9}));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getType(), 133);
    EXPECT_EQ(ruleSet.chooseClickGameAction(ClickAreaWorldMap, right, 0, offer({9})), nullptr);
}

TEST(GameActionRuleSetTest, FirstRegisteredTableIsActiveAndRegisteringAgainKeepsTheFirst)
{
    TGameActionRuleSet ruleSet;
    registerBuiltInClickRuleTables(ruleSet);
    // The first registered table becomes active without any call to activateTable.
    EXPECT_EQ(ruleSet.activeTableKey(), ControlSchemeClassic);
    EXPECT_EQ(ruleSet.findClickRule(ClickAreaWorldMap, left, 0), (std::vector<int>{33}));

    // Registering an existing key again keeps the first table, so the smart-click key still yields
    // 167 rather than the classic rules.
    ruleSet.registerTable(ControlSchemeLeftSmartClick, classicClickRules());
    ruleSet.activateTable(ControlSchemeLeftSmartClick);
    EXPECT_EQ(ruleSet.findClickRule(ClickAreaWorldMap, left, 0), (std::vector<int>{167}));
}

TEST(GameActionRuleSetTest, ActivatingAnUnknownSchemeFailsAndKeepsTheActiveScheme)
{
    TGameActionRuleSet ruleSet;
    registerBuiltInClickRuleTables(ruleSet);
    ruleSet.activateTable(ControlSchemeLeftSmartClick);

    // An unknown key throws out_of_range and leaves the previously active table in force.
    EXPECT_THROW(ruleSet.activateTable(0), std::out_of_range);

    EXPECT_EQ(ruleSet.activeTableKey(), ControlSchemeLeftSmartClick);
    EXPECT_EQ(ruleSet.findClickRule(ClickAreaWorldMap, left, 0), (std::vector<int>{167}));
}

TEST(GameActionRuleSetTest, EmptyRuleSetFindsNothing)
{
    // With no tables registered, lookup returns an empty list and choosing returns null.
    TGameActionRuleSet ruleSet;
    EXPECT_TRUE(ruleSet.findClickRule(ClickAreaWorldMap, left, 0).empty());
    EXPECT_EQ(ruleSet.chooseClickGameAction(ClickAreaWorldMap, left, 0, offer({33})), nullptr);
}

struct TMenuCase
{
    const char* name;
    std::vector<int> types;
    TGameActionList offered;
    std::vector<std::int32_t> expected;
};

TEST(GameActionSelectionTest, ContextMenuListsPutSeparatorsOnlyBetweenEntries)
{
    // The code 1 acts as the separator, as the expected lists show. Leading and trailing
    // separators vanish and runs of them collapse: {1,3,1,1,9,1} offered {3,9} gives {3,1,9}.
    // Because 4 is not offered, its group empties and the two separators around it merge.
    const TMenuCase cases[] = {
        {"use and look", {1, 3, 1, 1, 9, 1}, offer({3, 9}), {3, 1, 9}},
        {"look alone", {1, 3, 1, 1, 9, 1}, offer({9}), {9}},
        {"nothing offered", {1, 3, 1}, offer({}), {}},
        {"separator groups without entries collapse", {3, 1, 4, 1, 9}, offer({3, 9}), {3, 1, 9}},
        {"codes outside the list are dropped", {9}, offer({3, 9, 11}), {9}},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(typesOf(buildContextMenuActionList(testCase.offered, testCase.types)), testCase.expected)
            << testCase.name;
    }
}

TEST(GameActionSelectionTest, SelectionFollowsTheCodeOrderAndRepeatsCodesNamedTwice)
{
    const TGameActionList offered = offer({9, 3, 3});
    // Each code picks the first matching offered action, and codes not offered (11) are skipped.
    // For {3,11,9,3} the result is offered[1], offered[0], offered[1], so the second offered 3 is
    // never used.
    const TGameActionList selected = selectGameActionsInOrder(offered, {3, 11, 9, 3});
    EXPECT_EQ(typesOf(selected), (std::vector<std::int32_t>{3, 9, 3}));
    EXPECT_EQ(selected[0], offered[1]);
    EXPECT_EQ(selected[2], offered[1]);
    // A code absent from the list yields null.
    EXPECT_EQ(findGameActionByType(offered, 11), nullptr);
}

} // namespace
} // namespace quelm::input
