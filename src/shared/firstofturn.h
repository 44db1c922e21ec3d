#pragma once

#include "shared/onceperturn.h"

namespace shared
{

// Lets the first of a turn's occasions through: what the client sends of its own accord in answer to
// server messages (a close, a greeting) goes out once per turn of the event loop, however many
// messages of that turn ask for it.
class TFirstOfTurn
{
public:
    // True for the first call of a turn.
    bool take()
    {
        if (m_Taken)
        {
            return false;
        }
        m_Taken = true;
        m_TurnEnds.request();
        return true;
    }

private:
    bool m_Taken = false;
    TOncePerTurn m_TurnEnds{[this] { m_Taken = false; }};
};

} // namespace shared
