/*
 * Carries a signed 64-bit target time under the fixed code GameActionSessiondumpSkipTo; the time
 * is stored as given, with no range check.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSessiondumpSkipTo : public TGameActionSimple
{
public:
    explicit TGameActionSessiondumpSkipTo(std::int64_t TargetTime)
        : TGameActionSimple(GameActionSessiondumpSkipTo), m_TargetTime(TargetTime)
    {
    }

    std::int64_t getTargetTime() const { return m_TargetTime; }

private:
    std::int64_t m_TargetTime;
};

} // namespace quelm::input
