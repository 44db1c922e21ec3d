/*
 * Defines the three click rule tables, one per control scheme, as function-local statics that are
 * built on first call and returned by reference. Each row maps a click area, a Qt mouse button and
 * a modifier set to an ordered list of game action type codes. The file-local constants only
 * shorten the rows. This file holds data only and does no matching of clicks against the rows.
 */
#include "input/clickrule.h"

#include "gamemodel/gameactiontype.h"

#include <QtCore/Qt>

namespace quelm::input
{

namespace
{

// Qt's enum values are stored as int32 to fit the TClickRule fields directly.
constexpr std::int32_t left = Qt::LeftButton;
constexpr std::int32_t right = Qt::RightButton;
constexpr std::int32_t middle = Qt::MiddleButton;
// none is 0, unlike anyModifiers, which is the Shift (0x02000000), Control (0x04000000) and Alt
// (0x08000000) bits together.
constexpr std::int32_t none = Qt::NoModifier;
constexpr std::int32_t shift = Qt::ShiftModifier;
constexpr std::int32_t control = Qt::ControlModifier;
constexpr std::int32_t alt = Qt::AltModifier;
// Both bits are set, so a row can name the Control+Alt pair as one value.
constexpr std::int32_t controlAlt = Qt::ControlModifier | Qt::AltModifier;

// Short aliases for the action codes used most often in the rows below.
constexpr int message = GameActionShowMessageBeneathMapCentre;
constexpr int look = GameActionLook;
constexpr int lookAtCreature = GameActionLookAtCreature;
constexpr int contextMenu = GameActionContextMenu;
constexpr int walk = GameActionPlayerMovementIntent;
constexpr int attack = GameActionAttackCreature;
constexpr int stopAttack = GameActionStopAttack;

// Shared use-type lists. Within a rule the header orders types most wanted first, so use comes
// before open.
const std::vector<int> useList = {GameActionUse, GameActionUseOnCreature, GameActionUseWith, GameActionOpen,
                                  GameActionOpenInNewWindow};
// The same use list with the message action appended last.
const std::vector<int> useListWithMessage = {GameActionUse,  GameActionUseOnCreature,   GameActionUseWith,
                                             GameActionOpen, GameActionOpenInNewWindow, message};
const std::vector<int> attackList = {attack, stopAttack};
const std::vector<int> attackListWithMessage = {attack, stopAttack, message};
// Attack types come first, then the use types, with the message action last.
const std::vector<int> attackOrUseListWithMessage = {attack,
                                                     stopAttack,
                                                     GameActionUse,
                                                     GameActionUseOnCreature,
                                                     GameActionUseWith,
                                                     GameActionOpen,
                                                     GameActionOpenInNewWindow,
                                                     message};

} // namespace

const TClickRuleTable& classicClickRules()
{
    // A static local is initialised once, and C++11 makes that first initialisation thread-safe.
    static const TClickRuleTable rules = {
        {ClickAreaWorldMap, left, none, {walk}},
        {ClickAreaWorldMap, middle, none, {look, lookAtCreature, message}},
        {ClickAreaWorldMap, left, shift, {look, lookAtCreature, message}},
        {ClickAreaWorldMap, left, control, {contextMenu, message}},
        {ClickAreaWorldMap, left, alt, {attack, message}},
        {ClickAreaWorldMap, left, controlAlt, {attack, message}},
        {ClickAreaWorldMap, right, none, attackOrUseListWithMessage},
        {ClickAreaWorldMap, right, control, {contextMenu, message}},
        {ClickAreaBattleList, left, none, attackList},
        {ClickAreaBattleList, right, none, {contextMenu}},
        {ClickAreaContainerOrInventorySlot, left, alt, useList},
        {ClickAreaContainerOrInventorySlot, left, controlAlt, useList},
        {ClickAreaChatChannelTab, right, anyModifiers, {contextMenu}},
        {ClickAreaChatChannelText, right, anyModifiers, {contextMenu}},
        {ClickAreaMinimap, right, anyModifiers, {contextMenu}},
        {ClickAreaMinimap, left, anyModifiers, {walk}},
        {ClickAreaVipList, right, anyModifiers, {contextMenu}},
    };
    return rules;
}

const TClickRuleTable& legacyClickRules()
{
    // In the legacy table, the world-map right-click anyModifiers row comes before the control and
    // none rows for the same button, and the vector keeps that order.
    static const TClickRuleTable rules = {
        {ClickAreaWorldMap, left, none, {walk}},
        {ClickAreaWorldMap, middle, none, {walk}},
        {ClickAreaWorldMap, left, shift, {look, lookAtCreature, message}},
        {ClickAreaWorldMap, left, control, useListWithMessage},
        {ClickAreaWorldMap, left, alt, attackListWithMessage},
        {ClickAreaWorldMap, left, controlAlt, attackListWithMessage},
        {ClickAreaWorldMap, right, anyModifiers, {message}},
        {ClickAreaWorldMap, right, control, useListWithMessage},
        {ClickAreaWorldMap, right, none, {contextMenu, message}},
        {ClickAreaBattleList, left, none, attackList},
        {ClickAreaBattleList, left, control, {contextMenu}},
        {ClickAreaContainerOrInventorySlot, left, alt, {contextMenu}},
        {ClickAreaContainerOrInventorySlot, left, controlAlt, {contextMenu}},
        {ClickAreaChatChannelTab, right, anyModifiers, {contextMenu}},
        {ClickAreaChatChannelText, right, anyModifiers, {contextMenu}},
        {ClickAreaMinimap, right, anyModifiers, {contextMenu}},
        {ClickAreaMinimap, left, anyModifiers, {walk}},
        {ClickAreaVipList, right, anyModifiers, {contextMenu}},
    };
    return rules;
}

const TClickRuleTable& leftSmartClickClickRules()
{
    // A plain left click performs GameActionSmartClick. This table has no battle-list or minimap
    // rows.
    static const TClickRuleTable rules = {
        {ClickAreaWorldMap, left, none, {GameActionSmartClick}},
        {ClickAreaWorldMap, left, shift, {look, lookAtCreature, message}},
        {ClickAreaWorldMap, left, control, {walk, message}},
        {ClickAreaWorldMap, middle, none, {walk, message}},
        {ClickAreaWorldMap, right, none, {contextMenu, message}},
        {ClickAreaContainerOrInventorySlot, left, alt, {GameActionOpenInNewWindow}},
        {ClickAreaContainerOrInventorySlot, left, controlAlt, {GameActionOpenInNewWindow}},
        {ClickAreaChatChannelTab, right, anyModifiers, {contextMenu}},
        {ClickAreaChatChannelText, right, anyModifiers, {contextMenu}},
        {ClickAreaVipList, right, anyModifiers, {contextMenu}},
    };
    return rules;
}

} // namespace quelm::input
