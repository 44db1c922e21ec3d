/*
 * Carries only a fixed type code and no text, so the handler must work out the current selection
 * itself.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionRequestCopySelectedTextToClipboard : public TGameActionSimple
{
public:
    TGameActionRequestCopySelectedTextToClipboard()
        : TGameActionSimple(GameActionRequestCopySelectedTextToClipboard)
    {
    }
};

} // namespace quelm::input
