/*
 * Reuses the shared copy-to-clipboard action with its own fixed type code, so creature-name copies
 * are routed apart from other text copies.
 */
#pragma once

#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionCopyCreatureNameToClipboard : public TGameActionCopyTextToClipboard
{
public:
    // Only the text varies; the base stores it alongside the fixed code.
    explicit TGameActionCopyCreatureNameToClipboard(const QString& Text)
        : TGameActionCopyTextToClipboard(GameActionCopyCreatureNameToClipboard, Text)
    {
    }
};

} // namespace quelm::input
