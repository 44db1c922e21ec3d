#pragma once

#include "gamemodel/gameactionlist.h"
#include "input/clickrule.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace quelm::input
{

// The click rule tables of the control schemes and the one in use. Owned by the game client and
// read on the GUI thread.
class TGameActionRuleSet
{
public:
    TGameActionRuleSet() = default;
    virtual ~TGameActionRuleSet() = default;

    // A key that is already present keeps its first table. The first table registered becomes
    // active.
    void registerTable(std::uint8_t Key, const TClickRuleTable& Rules);
    // A key without a table throws std::out_of_range and changes nothing: the previous key and its
    // rules stay active.
    void activateTable(std::uint8_t Key);
    std::uint8_t activeTableKey() const { return m_ActiveTableKey; }

    // The codes of the rule for the click, or nothing. A rule of the clicked area wins at once;
    // among the world-map rules, which stand in for every area, the last match wins.
    std::vector<int> findClickRule(std::int32_t Area, std::int32_t Button, std::int32_t Modifiers) const;
    // The offered action the click performs, or an empty pointer.
    std::shared_ptr<IGameAction> chooseClickGameAction(std::int32_t Area, std::int32_t Button,
                                                       std::int32_t Modifiers,
                                                       const TGameActionList& OfferedGameActions) const;

private:
    std::uint8_t m_ActiveTableKey = 0;
    TClickRuleTable m_ActiveRules;
    bool m_HasActiveRules = false;
    std::map<std::uint8_t, TClickRuleTable> m_Tables;
};

// Registers the classic, legacy and left-smart-click tables under their scheme numbers.
void registerBuiltInClickRuleTables(TGameActionRuleSet& RuleSet);

} // namespace quelm::input
