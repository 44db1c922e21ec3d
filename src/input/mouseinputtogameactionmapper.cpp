/*
 * Delegates every query to the rule set, which it creates and fills with the built-in click tables
 * at construction; choosing a scheme activates one of those tables.
 */
#include "input/mouseinputtogameactionmapper.h"

#include "input/gameactionruleset.h"

#include <limits>
#include <stdexcept>

namespace quelm::input
{

TMouseInputToGameActionMapper::TMouseInputToGameActionMapper()
    : m_pRuleSet(std::make_shared<TGameActionRuleSet>())
{
    registerBuiltInClickRuleTables(*m_pRuleSet);
}

TMouseInputToGameActionMapper::~TMouseInputToGameActionMapper() = default;

bool TMouseInputToGameActionMapper::setControlScheme(int ControlScheme)
{
    // The range check comes before the narrowing cast, since 257 would otherwise wrap to 1 and
    // select a real scheme.
    if (ControlScheme < 0 || ControlScheme > std::numeric_limits<std::uint8_t>::max())
    {
        return false;
    }
    try
    {
        m_pRuleSet->activateTable(static_cast<std::uint8_t>(ControlScheme));
        return true;
    }
    catch (const std::out_of_range&)
    {
        // activateTable throws out_of_range for a key that has no table, and that becomes false.
        return false;
    }
}

int TMouseInputToGameActionMapper::controlScheme() const
{
    // The key of the table that is active now.
    return m_pRuleSet->activeTableKey();
}

std::vector<int> TMouseInputToGameActionMapper::findContextMenuRule(std::int32_t Area, std::int32_t Button,
                                                                    std::int32_t Modifiers) const
{
    return m_pRuleSet->findClickRule(Area, Button, Modifiers);
}

std::shared_ptr<IGameAction>
TMouseInputToGameActionMapper::chooseClickGameAction(std::int32_t Area, std::int32_t Button,
                                                     std::int32_t Modifiers,
                                                     const TGameActionList& OfferedGameActions) const
{
    return m_pRuleSet->chooseClickGameAction(Area, Button, Modifiers, OfferedGameActions);
}

} // namespace quelm::input
