#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::test
{

// What a book of a careless or hostile server holds, in Latin-1: words of small letters with a soft
// hyphen in some, and between them every kind of mark, ControlCount control bytes (C0 but the
// breaks and the tab, DEL, C1 but the next line) and the other marks in turn: CR LF, a lone CR, LF,
// the next line (0x85), a tab, a no-break space and a blank. Length characters in all (ControlCount
// at most a fifth of them); the same seed gives the same book.
QString markedBook(int Length, int ControlCount, std::uint32_t Seed);

// The number of control bytes in a text: C0 but tab, CR and LF, DEL and C1 but the next line.
int controlByteCount(const QString& Text);

// A player's edit of a sent text in the editor, and what goes back to the server for it when every
// character the player neither typed nor deleted goes back as it was sent.
struct TPlayerEdit
{
    QString edited;
    QString written;
    // The edits made besides the typing at the ends.
    int edits = 0;
};

// TypedAtEachEnd capital letters typed at the start and at the end of the text as the editor shows
// it, and up to Edits edits spread through it at random: a few capital letters or digits typed, or
// one to three shown characters deleted. An edit is made only between two characters left alone, a
// deletion only where no other way of deleting as many characters leaves the same text and where it
// brings no break or mark beside another, so that what goes back is the one answer; a text too
// short or too dense in marks for that takes fewer edits. Sent must hold no soft hyphen at its start.
TPlayerEdit spreadPlayerEdit(const QString& Sent, int TypedAtEachEnd, int Edits, std::uint32_t Seed);

} // namespace quelm::test
