#pragma once

#include "shared/visibleline.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::test
{

// The words a book holds.
enum class EBookWords
{
    // Small letters only.
    SmallLetters,
    // Small letters, words with a capital first and words of digits, as a player types them.
    LettersAndDigits,
};

// What a book of a careless or hostile server holds, in Latin-1: words of letters with a soft
// hyphen in some, and between them every kind of mark, ControlCount control bytes (C0 but the
// breaks and the tab, DEL, C1 but the next line) and the other marks in turn: CR LF, a lone CR, LF,
// the next line (0x85), a tab, a no-break space and a blank. Length characters in all (ControlCount
// at most a fifth of them); the same seed gives the same book.
QString markedBook(int Length, int ControlCount, std::uint32_t Seed,
                   EBookWords Words = EBookWords::SmallLetters);

// The number of control bytes in a text: C0 but tab, CR and LF, DEL and C1 but the next line.
int controlByteCount(const QString& Text);

// A sent text as the player's editor holds it, edited step by step: each character knows the shown
// character it is, or that the player typed it. A run cut and pasted elsewhere is typed where it is
// pasted, as the editor pastes what it shows.
class TEditorText
{
public:
    explicit TEditorText(const QString& Sent);

    int size() const { return static_cast<int>(m_Text.size()); }
    QChar at(int Index) const { return m_Text[static_cast<std::size_t>(Index)].character; }
    // The shown character at Index, or -1 for a typed one.
    int origin(int Index) const { return m_Text[static_cast<std::size_t>(Index)].origin; }
    // Whether the sent text holds characters that show in none (soft hyphens) right before the shown
    // character Origin: an edit beside them could keep them on either side of it.
    bool leftOutBefore(int Origin) const;

    void type(int At, const QString& Typed);
    void remove(int At, int Count);
    // The Count characters at From cut and pasted at To, counted in the text without them.
    void move(int From, int Count, int To);

    QString edited() const;
    std::vector<int> origins() const;
    // What goes back when every character the player left alone goes back as it was sent, with what
    // the sent text leaves out of its shown form right before it, and only what was typed is new.
    QString written() const;

private:
    struct TCharacter
    {
        QChar character;
        int origin;
    };

    QString m_Sent;
    std::vector<::shared::TShownCharacterSource> m_Sources;
    int m_ShownCount = 0;
    std::vector<TCharacter> m_Text;
};

// A player's edit of a sent text in the editor, and what goes back to the server for it when every
// character the player neither typed nor deleted goes back as it was sent.
struct TPlayerEdit
{
    QString edited;
    QString written;
    // The edits made besides the typing at the ends.
    int edits = 0;
    // Each character of edited: the shown character it is, or -1 for a typed one.
    std::vector<int> origins;
};

// The kinds of edits a player makes besides typing capitals and digits and deleting.
struct TEditKinds
{
    // Small letters typed, which the book holds too.
    bool bookLetters = false;
    // A run of a few words cut and pasted far from where it stood.
    bool moves = false;
};

// TypedAtEachEnd capital letters typed at the start and at the end of the text as the editor shows
// it, and up to Edits edits spread through it at random: a few capital letters or digits typed, or
// one to three shown characters deleted, and the kinds of Kinds. An edit is made only between two
// characters left alone, a deletion only where no other way of deleting as many characters leaves
// the same text and where it brings no break or mark beside another, an edit of Kinds only with
// letters left alone around it, so that what goes back is the one answer; a text too short or too
// dense in marks for that takes fewer edits. Sent must hold no soft hyphen at its start.
TPlayerEdit spreadPlayerEdit(const QString& Sent, int TypedAtEachEnd, int Edits, std::uint32_t Seed,
                             TEditKinds Kinds = {});

} // namespace quelm::test
