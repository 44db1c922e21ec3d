#pragma once

#include "gamemodel/gameactionlist.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::input
{

class TGameActionRuleSet;

// The mouse mapper: which game action a click in a screen area performs under the chosen control
// scheme. It owns the click rule tables of the three built-in schemes, numbered 1 to 3.
class TMouseInputToGameActionMapper
{
public:
    TMouseInputToGameActionMapper();
    ~TMouseInputToGameActionMapper();

    // A number that names no scheme keeps the scheme in use and returns false.
    bool setControlScheme(int ControlScheme);
    int controlScheme() const;

    // The ordered action types a click performs in the area; empty when no rule matches.
    std::vector<int> findContextMenuRule(std::int32_t Area, std::int32_t Button,
                                         std::int32_t Modifiers) const;
    std::shared_ptr<IGameAction> chooseClickGameAction(std::int32_t Area, std::int32_t Button,
                                                       std::int32_t Modifiers,
                                                       const TGameActionList& OfferedGameActions) const;

    // The rule tables themselves, for the controllers that read them directly.
    const std::shared_ptr<TGameActionRuleSet>& ruleSet() const { return m_pRuleSet; }

private:
    std::shared_ptr<TGameActionRuleSet> m_pRuleSet;
};

} // namespace quelm::input
