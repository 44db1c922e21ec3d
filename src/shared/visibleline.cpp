#include "shared/visibleline.h"

#include <algorithm>

namespace shared
{

namespace
{

// What a character of a text is drawn as.
QChar visibleCharacter(QChar Character)
{
    const char16_t code = Character.unicode();
    switch (code)
    {
    case u'\t':
    case u'\n':
    case u'\r':
    case char16_t(QChar::LineSeparator):
    case char16_t(QChar::ParagraphSeparator):
        return QLatin1Char(' ');
    default:
        break;
    }
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    return control ? QChar(QChar::ReplacementCharacter) : Character;
}

bool isLineBreak(QChar Character)
{
    switch (Character.unicode())
    {
    case u'\n':
    case u'\r':
    case char16_t(QChar::LineSeparator):
    case char16_t(QChar::ParagraphSeparator):
        return true;
    default:
        return false;
    }
}

} // namespace

QString visibleLine(const QString& Text)
{
    const auto hidden = [](QChar Character) { return visibleCharacter(Character) != Character; };
    const QChar* pFirst = std::find_if(Text.cbegin(), Text.cend(), hidden);
    if (pFirst == Text.cend())
    {
        return Text;
    }
    QString line = Text;
    for (QChar* pCharacter = line.begin() + (pFirst - Text.cbegin()); pCharacter != line.end(); ++pCharacter)
    {
        *pCharacter = visibleCharacter(*pCharacter);
    }
    return line;
}

QString visibleText(const QString& Text)
{
    const auto changed = [](QChar Character)
    { return Character != QLatin1Char('\n') && visibleCharacter(Character) != Character; };
    const QChar* pFirst = std::find_if(Text.cbegin(), Text.cend(), changed);
    if (pFirst == Text.cend())
    {
        return Text;
    }
    QString text;
    text.reserve(Text.size());
    text.append(Text.constData(), static_cast<int>(pFirst - Text.cbegin()));
    for (const QChar* pCharacter = pFirst; pCharacter != Text.cend(); ++pCharacter)
    {
        if (*pCharacter == QLatin1Char('\r') && pCharacter + 1 != Text.cend() &&
            pCharacter[1] == QLatin1Char('\n'))
        {
            continue;
        }
        text.append(isLineBreak(*pCharacter) ? QChar(QLatin1Char('\n')) : visibleCharacter(*pCharacter));
    }
    return text;
}

} // namespace shared
