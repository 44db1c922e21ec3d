/*
 * An action that turns the context menu on or off; the flag is stored as passed and read back
 * unchanged.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionChangeContextMenuEnabled : public TGameActionSimple
{
public:
    explicit TGameActionChangeContextMenuEnabled(bool Enabled)
        : TGameActionSimple(GameActionChangeContextMenuEnabled), m_Enabled(Enabled)
    {
    }

    bool getEnabled() const { return m_Enabled; }

private:
    bool m_Enabled;
};

} // namespace quelm::input
