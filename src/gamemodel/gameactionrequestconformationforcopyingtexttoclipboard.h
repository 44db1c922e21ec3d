/*
 * A copy-to-clipboard action with its own type code, so the handler can ask for confirmation
 * before copying.
 */
#pragma once

#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionRequestConformationForCopyingTextToClipboard : public TGameActionCopyTextToClipboard
{
public:
    // The text is kept in the base and read back later through getText.
    explicit TGameActionRequestConformationForCopyingTextToClipboard(const QString& Text)
        : TGameActionCopyTextToClipboard(GameActionRequestConformationForCopyingTextToClipboard, Text)
    {
    }
};

} // namespace quelm::input
