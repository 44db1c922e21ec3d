/*
 * A hint number under the fixed code GameActionShowTutorialHint, stored as a signed int with no
 * range check; the handler decides which hint it picks.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionShowTutorialHint : public TGameActionSimple
{
public:
    explicit TGameActionShowTutorialHint(std::int32_t HintNumber)
        : TGameActionSimple(GameActionShowTutorialHint), m_HintNumber(HintNumber)
    {
    }

    std::int32_t getHintNumber() const { return m_HintNumber; }

private:
    std::int32_t m_HintNumber;
};

} // namespace quelm::input
