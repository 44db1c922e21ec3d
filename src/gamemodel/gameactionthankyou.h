/*
 * Carries a statement id under the fixed code GameActionThankYou, stored as a signed 32-bit value
 * and passed on without a check.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionThankYou : public TGameActionSimple
{
public:
    explicit TGameActionThankYou(std::int32_t StatementID)
        : TGameActionSimple(GameActionThankYou), m_StatementID(StatementID)
    {
    }

    std::int32_t getStatementID() const { return m_StatementID; }

private:
    std::int32_t m_StatementID;
};

} // namespace quelm::input
