#pragma once

#include <QtCore/QString>

#include <algorithm>
#include <string>
#include <vector>

namespace quelm::test
{

// The characters by which a server's or a player's text could hide part of itself where a text
// item draws it: C0, DEL and C1 control characters, which the item draws as nothing, takes for a
// break (U+0085) or for the end of a text's first length variant (U+009C), and the line and
// paragraph separators, which it takes for breaks.
inline std::vector<char16_t> hidingCharacters()
{
    std::vector<char16_t> characters;
    for (char16_t code = 0; code < 0x20; ++code)
    {
        characters.push_back(code);
    }
    for (char16_t code = 0x7F; code <= 0x9F; ++code)
    {
        characters.push_back(code);
    }
    characters.push_back(0x2028);
    characters.push_back(0x2029);
    return characters;
}

// Whether the character is one of those that a text shows as a line break of its own and a one-line
// kind, within a run of them, as one space: CR, LF, next line (U+0085) and the line and paragraph
// separators.
inline bool isLineBreakCode(char16_t Code)
{
    return Code == u'\n' || Code == u'\r' || Code == 0x0085 || Code == 0x2028 || Code == 0x2029;
}

// A text around one such character: the part a hiding character would leave and the part it would
// take away.
inline QString textAround(char16_t Code)
{
    return QStringLiteral("shown part") + QChar(Code) + QStringLiteral("hidden part");
}

inline std::string textAroundUtf8(char16_t Code)
{
    return textAround(Code).toStdString();
}

// A name as a hostile server may send it: a hiding character early on, and far longer than any
// name the client keeps.
inline std::string longHidingNameUtf8()
{
    return textAroundUtf8(0x9C) + std::string(60000, 'W');
}

// Whether the text holds one of those characters; LF, by which a shown text separates its own lines,
// only when LineFeedCounts.
inline bool holdsHidingCharacter(const QString& Text, bool LineFeedCounts = true)
{
    return std::any_of(Text.begin(), Text.end(),
                       [LineFeedCounts](QChar Character)
                       {
                           const char16_t code = Character.unicode();
                           if (code == u'\n')
                           {
                               return LineFeedCounts;
                           }
                           return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 ||
                                  code == 0x2029;
                       });
}

// "U+009C" for a failure message.
inline std::string codeName(char16_t Code)
{
    return QStringLiteral("U+%1").arg(unsigned(Code), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

} // namespace quelm::test
