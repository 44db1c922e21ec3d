/*
 * Keeps the click rule tables by control-scheme key, plus the rules of the active one. It turns a
 * click (area, button, modifiers) into a list of action codes and picks the first offered action
 * in that order. registerBuiltInClickRuleTables fills in the three built-in schemes.
 */
#include "input/gameactionruleset.h"

#include "input/gameactionselection.h"

namespace quelm::input
{

void TGameActionRuleSet::registerTable(std::uint8_t Key, const TClickRuleTable& Rules)
{
    m_Tables.emplace(Key, Rules);
    if (!m_HasActiveRules)
    {
        m_ActiveTableKey = Key;
        m_ActiveRules = m_Tables.at(Key);
        m_HasActiveRules = true;
    }
}

void TGameActionRuleSet::activateTable(std::uint8_t Key)
{
    // Look up first, so that a failed lookup does not leave the key recorded as active while the
    // rules of another table are in use.
    const TClickRuleTable& rules = m_Tables.at(Key);
    m_ActiveRules = rules;
    m_ActiveTableKey = Key;
    m_HasActiveRules = true;
}

std::vector<int> TGameActionRuleSet::findClickRule(std::int32_t Area, std::int32_t Button,
                                                   std::int32_t Modifiers) const
{
    const TClickRule* pCandidate = nullptr;
    for (const TClickRule& rule : m_ActiveRules)
    {
        // A world-map rule matches any area. With a world-map rule followed by a rule for the
        // clicked area, the area rule is returned; if only world-map rules match, the scan runs to
        // the end and keeps the last one.
        const bool areaMatches = rule.area == Area || rule.area == ClickAreaWorldMap;
        // anyModifiers works as a wildcard; any other value must equal the click's modifiers
        // exactly.
        const bool modifiersMatch = rule.modifiers == anyModifiers || rule.modifiers == Modifiers;
        if (!areaMatches || rule.button != Button || !modifiersMatch)
        {
            continue;
        }
        pCandidate = &rule;
        if (rule.area != ClickAreaWorldMap)
        {
            break;
        }
    }
    // No match gives an empty list, which chooseClickGameAction turns into an empty pointer.
    return pCandidate ? pCandidate->types : std::vector<int>();
}

std::shared_ptr<IGameAction>
TGameActionRuleSet::chooseClickGameAction(std::int32_t Area, std::int32_t Button, std::int32_t Modifiers,
                                          const TGameActionList& OfferedGameActions) const
{
    const TGameActionList ordered =
        selectGameActionsInOrder(OfferedGameActions, findClickRule(Area, Button, Modifiers));
    return ordered.empty() ? nullptr : ordered.front();
}

void registerBuiltInClickRuleTables(TGameActionRuleSet& RuleSet)
{
    RuleSet.registerTable(ControlSchemeClassic, classicClickRules());
    RuleSet.registerTable(ControlSchemeLegacy, legacyClickRules());
    RuleSet.registerTable(ControlSchemeLeftSmartClick, leftSmartClickClickRules());
}

} // namespace quelm::input
