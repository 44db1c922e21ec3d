#pragma once

#include "chat/chatentry.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One console line: its rendered rich text, its selected part and its cached layout size.
struct TChatEntryRenderInfo
{
    QString html;
    int selectionStart = 0;
    int selectionEnd = 0;
    int anchor = 0;
    int length = 0;
    chat::TChatEntryID entryID = 0;
    int sizeWidth = -1;
    int sizeHeight = -1;
};

// The rich text of one console line and its character count (the end of a whole-line selection).
// Speaker and text are HTML-escaped; NPC keywords in braces become links of their own.
TChatEntryRenderInfo renderChatEntry(const chat::TChatEntry& Entry, chat::TChatEntryID EntryID,
                                     bool ShowTimestamp, bool ShowLevel);

} // namespace quelm::gamewindow

Q_DECLARE_METATYPE(quelm::gamewindow::TChatEntryRenderInfo)
