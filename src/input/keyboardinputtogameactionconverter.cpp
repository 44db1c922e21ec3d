/*
 * Turns the interpreter's held-key state into a movement intent. Step rules are tried first, then
 * turn rules, and when no rule holds the result is a stop. The last intent is cached, so
 * currentMovementIntent can return it without polling the keys, and getMovementIntentIfChanged
 * compares each new intent against it.
 */
#include "input/keyboardinputtogameactionconverter.h"

#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentrotate.h"
#include "gamemodel/movementintentstop.h"
#include "input/playermovementinputinterpreter.h"

namespace quelm::input
{

namespace
{

using TActiveTest = bool (TPlayerMovementInputInterpreter::*)() const;

// Pairs one interpreter test with the direction code the resulting intent receives; step codes run
// 0 to 7 and turn codes 0 to 3.
struct TIntentRule
{
    TActiveTest isActive;
    int direction;
};

// The first rule that holds decides.
constexpr TIntentRule StepRules[] = {
    {&TPlayerMovementInputInterpreter::isGoNorthActive, 0},
    {&TPlayerMovementInputInterpreter::isGoSouthActive, 4},
    {&TPlayerMovementInputInterpreter::isGoWestActive, 6},
    {&TPlayerMovementInputInterpreter::isGoEastActive, 2},
    {&TPlayerMovementInputInterpreter::isGoNorthWestActive, 7},
    {&TPlayerMovementInputInterpreter::isGoNorthEastActive, 1},
    {&TPlayerMovementInputInterpreter::isGoSouthWestActive, 5},
    {&TPlayerMovementInputInterpreter::isGoSouthEastActive, 3},
};

// Tried only when no step key is held, so a step always wins over a turn: north held together with
// rotate east gives a step north.
constexpr TIntentRule TurnRules[] = {
    {&TPlayerMovementInputInterpreter::isRotateNorthActive, 0},
    {&TPlayerMovementInputInterpreter::isRotateEastActive, 1},
    {&TPlayerMovementInputInterpreter::isRotateWestActive, 3},
    {&TPlayerMovementInputInterpreter::isRotateSouthActive, 2},
};

} // namespace

// Starting with a stop intent means currentMovementIntent never returns null and
// getMovementIntentIfChanged always has a previous intent to compare against.
TKeyboardInputToGameActionConverter::TKeyboardInputToGameActionConverter(
    std::shared_ptr<TPlayerMovementInputInterpreter> pInterpreter)
    : m_pInterpreter(std::move(pInterpreter)), m_pCurrentIntent(std::make_shared<TMovementIntentStop>())
{
}

TKeyboardInputToGameActionConverter::~TKeyboardInputToGameActionConverter() = default;

// The interpreter must not be null. Each call creates a new intent object even when nothing has
// changed, so comparing pointers never shows a change.
std::shared_ptr<TPlayerMovementIntent> TKeyboardInputToGameActionConverter::getMovementIntent()
{
    const TPlayerMovementInputInterpreter& Interpreter = *m_pInterpreter;
    for (const TIntentRule& Rule : StepRules)
    {
        // Order decides when several keys are held: north beats south, south beats west, west
        // beats east, and any straight step beats any diagonal.
        if ((Interpreter.*Rule.isActive)())
        {
            m_pCurrentIntent = std::make_shared<TMovementIntentDirection>(Rule.direction);
            return m_pCurrentIntent;
        }
    }
    for (const TIntentRule& Rule : TurnRules)
    {
        if ((Interpreter.*Rule.isActive)())
        {
            m_pCurrentIntent = std::make_shared<TMovementIntentRotate>(std::uint8_t(Rule.direction));
            return m_pCurrentIntent;
        }
    }
    m_pCurrentIntent = std::make_shared<TMovementIntentStop>();
    return m_pCurrentIntent;
}

std::shared_ptr<TPlayerMovementIntent> TKeyboardInputToGameActionConverter::currentMovementIntent() const
{
    return m_pCurrentIntent;
}

std::shared_ptr<TPlayerMovementIntent> TKeyboardInputToGameActionConverter::getMovementIntentIfChanged()
{
    const std::shared_ptr<TPlayerMovementIntent> pPrevious = m_pCurrentIntent;
    std::shared_ptr<TPlayerMovementIntent> pIntent = getMovementIntent();
    // A change of type counts as a change, for example going from stop to a step.
    if (pPrevious->getType() != pIntent->getType())
    {
        return pIntent;
    }
    const bool HasDirection = pIntent->getType() == PlayerMovementIntentDirection ||
                              pIntent->getType() == PlayerMovementIntentRotate;
    // Stop followed by stop gives null. A step or turn of the same type is returned only when
    // notEquals reports a difference from the previous intent.
    return HasDirection && pIntent->notEquals(*pPrevious) ? pIntent : nullptr;
}

} // namespace quelm::input
