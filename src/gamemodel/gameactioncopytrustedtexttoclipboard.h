/*
 * Another fixed-code variant of the copy-to-clipboard action, so a handler can treat this text
 * differently from other copies.
 */
#pragma once

#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionCopyTrustedTextToClipboard : public TGameActionCopyTextToClipboard
{
public:
    // Passes the text straight to the base together with its own type code.
    explicit TGameActionCopyTrustedTextToClipboard(const QString& Text)
        : TGameActionCopyTextToClipboard(GameActionCopyTrustedTextToClipboard, Text)
    {
    }
};

} // namespace quelm::input
