#pragma once

#include <cstdint>
#include <vector>

namespace quelm::input
{

// Where a click happened. World-map rules also stand in for every other area.
enum EClickArea : std::int32_t
{
    ClickAreaWorldMap = 0,
    ClickAreaBattleList = 1,
    ClickAreaContainerOrInventorySlot = 2,
    ClickAreaChatChannelTab = 3,
    ClickAreaChatChannelText = 4,
    ClickAreaMinimap = 5,
    ClickAreaVipList = 6,
};

// In a rule: any combination of Shift, Control and Alt.
constexpr std::int32_t anyModifiers = 0x0E000000;

// The type codes a click with this button and these modifiers may perform, most wanted first.
struct TClickRule
{
    std::int32_t area = ClickAreaWorldMap;
    // Qt mouse button value: 1 left, 2 right, 4 middle
    std::int32_t button = 0;
    // Qt keyboard modifier bits, or anyModifiers
    std::int32_t modifiers = 0;
    std::vector<int> types;
};

using TClickRuleTable = std::vector<TClickRule>;

// The control schemes of the general options and their tables.
enum EControlScheme : std::uint8_t
{
    ControlSchemeClassic = 1,
    ControlSchemeLegacy = 2,
    ControlSchemeLeftSmartClick = 3,
};

const TClickRuleTable& classicClickRules();
const TClickRuleTable& legacyClickRules();
const TClickRuleTable& leftSmartClickClickRules();

} // namespace quelm::input
