#pragma once

#include "shared/keptname.h"

#include <cstddef>
#include <string>

namespace quelm::protocol
{

// What a string of the game server is to the client. The kind decides how much of the string is
// kept and whether it may hold more than one line; the translator reads every string as one kind,
// so that no field reaches a handler unbounded or with a character that hides what follows it.
enum class EServerString
{
    // A creature's, a player's, a channel participant's, an object's, an outfit's or a monster's
    // name: kept as shared::keptName keeps it, so that one being's name compares equal wherever it
    // arrives from.
    Name,
    // A caption, title, button, choice, channel name, label or short value shown on one line.
    Line,
    // A message, description, advice or dialog text, which keeps its own line breaks.
    Text,
    // A text the player may write back: a book's, a letter's, a list's or the guild message. It is kept
    // as the wire carried it, every character as it was sent and as long as a u16 length says, so that
    // what the player leaves alone goes back unchanged; the edit-text handler, the one place that
    // passes it on, shows it as a text is shown (shared::visibleText) and maps the player's answer
    // back onto it (shared::writtenBackText).
    Document,
};

constexpr int MaximumLineLength = 255;
// Several screens of a dialog: far beyond any message, description or advice a server writes.
constexpr int MaximumTextLength = 8192;
// Everything a u16 length can say.
constexpr int MaximumDocumentLength = 0xFFFF;

constexpr int maximumServerStringLength(EServerString Kind)
{
    switch (Kind)
    {
    case EServerString::Name:
        return ::shared::MaximumNameLength;
    case EServerString::Line:
        return MaximumLineLength;
    case EServerString::Text:
        return MaximumTextLength;
    case EServerString::Document:
        return MaximumDocumentLength;
    }
    return MaximumLineLength;
}

constexpr bool isOneLineServerString(EServerString Kind)
{
    return Kind == EServerString::Name || Kind == EServerString::Line;
}

// The string's Latin-1 bytes as the client keeps them, in UTF-8: a one-line kind as
// shared::visibleLine makes it, a text as shared::visibleText makes it, in at most the kind's
// maximum length in characters of what it keeps, cut as shared::shortenedText cuts; a document as it
// was sent. The Latin-1 stream
// has no printable character from 0x80 to 0x9F, so those bytes are control characters like the C0
// ones.
void keepServerString(EServerString Kind, const char* pLatin1, std::size_t Count, std::string& Target);

} // namespace quelm::protocol
