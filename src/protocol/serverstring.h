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
    // The text of an object the player reads whole and may write back (a book, a letter): the message
    // allows it up to a u16 maximum length of its own, so it is kept as long as the wire carries it.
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
// shared::visibleLine makes it, any other as shared::visibleText makes it, in at most the kind's
// maximum length in characters of what it keeps, cut as shared::shortenedText cuts. The Latin-1 stream
// has no printable character from 0x80 to 0x9F, so those bytes are control characters like the C0
// ones.
void keepServerString(EServerString Kind, const char* pLatin1, std::size_t Count, std::string& Target);

} // namespace quelm::protocol
