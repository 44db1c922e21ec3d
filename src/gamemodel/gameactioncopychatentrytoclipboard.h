/*
 * Fixes the type code of the shared copy-to-clipboard action, so a chat-entry copy can be told
 * apart from other text copies while using the same getText.
 */
#pragma once

#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionCopyChatEntryToClipboard : public TGameActionCopyTextToClipboard
{
public:
    // The text is handed to the base unchanged, and the type code cannot be chosen by the caller.
    explicit TGameActionCopyChatEntryToClipboard(const QString& Text)
        : TGameActionCopyTextToClipboard(GameActionCopyChatEntryToClipboard, Text)
    {
    }
};

} // namespace quelm::input
