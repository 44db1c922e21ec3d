#pragma once

#include <QtCore/QString>

#include <vector>

namespace shared
{

// A text from a server or a player as one line that a text item draws with every character it
// holds. A run of line breaks (CR LF, a lone CR, LF, U+0085, U+2028, U+2029, in any mix) becomes one
// space and a tab a space: a line of many breaks would be as tall as many, or as wide as many spaces,
// and a tab as wide as a tab stop. Every other control character (C0, DEL and C1) becomes U+FFFD: the
// text item draws most of them as nothing and takes U+009C for the end of a text's first length
// variant, hiding everything after it. A soft hyphen is left out: it only marks where a word
// may break, our texts never break a word there, and it draws nothing, so that a text of them would
// look empty. A text without any of them is returned as it is, sharing its storage.
QString visibleLine(const QString& Text);

// visibleLine(Text) in at most MaximumLength characters, cut as shortenedText cuts. The bound counts
// what the line keeps, so that the breaks and soft hyphens it leaves out never cut it short of what
// follows them; Text is read only as far as the line keeps it. A line that is cut or changed owns
// storage of its own length. MaximumLength must be at least 2.
QString visibleLine(const QString& Text, int MaximumLength);

// A text from a server as a text item draws it with every character it holds, on the lines the text
// itself separates: CR LF, a lone CR, U+0085 and the line and paragraph separators become LF, the one break a
// text item and a plain-text editor both take alike, each break a line of its own. A tab becomes a
// space, every other control character U+FFFD and a soft hyphen is left out, as in visibleLine. A
// text without any of them is returned as it is, sharing its storage.
QString visibleText(const QString& Text);

// visibleText(Text) in at most MaximumLength characters, cut and counted as visibleLine cuts and
// counts a line.
QString visibleText(const QString& Text, int MaximumLength);

// The characters of Text that one character of visibleText(Text) shows: [begin, end). A CR LF pair
// is shown as one LF; a soft hyphen shows in no character.
struct TShownCharacterSource
{
    int begin;
    int end;
};

// visibleText(Text), with the source of each of its characters in Sources, in order: what a text
// that is written back needs in order to return each character the reader left alone as it was sent.
QString visibleText(const QString& Text, std::vector<TShownCharacterSource>& Sources);

} // namespace shared
