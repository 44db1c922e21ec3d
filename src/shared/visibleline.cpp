#include "shared/visibleline.h"

#include "shared/shortenedtext.h"

#include <algorithm>
#include <limits>

namespace shared
{

namespace
{

constexpr char16_t SoftHyphen = 0x00AD;
constexpr int Unbounded = std::numeric_limits<int>::max();

enum class ELines
{
    OneLine,
    Kept,
};

bool isLineBreak(QChar Character)
{
    switch (Character.unicode())
    {
    case u'\n':
    case u'\r':
    // Next line: a text item breaks at it like at a line feed.
    case char16_t(0x0085):
    case char16_t(QChar::LineSeparator):
    case char16_t(QChar::ParagraphSeparator):
        return true;
    default:
        return false;
    }
}

// What a character other than a line break is drawn as.
QChar visibleCharacter(QChar Character)
{
    const char16_t code = Character.unicode();
    if (code == u'\t')
    {
        return QLatin1Char(' ');
    }
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    return control ? QChar(QChar::ReplacementCharacter) : Character;
}

bool isKeptAsItIs(QChar Character, ELines Lines)
{
    if (Character == QLatin1Char('\n'))
    {
        return Lines == ELines::Kept;
    }
    return Character.unicode() != SoftHyphen && !isLineBreak(Character) &&
           visibleCharacter(Character) == Character;
}

// Where each kept character comes from is written to pSources, when it is given, for an unbounded text.
QString keptCharacters(const QString& Text, ELines Lines, int MaximumLength,
                       std::vector<TShownCharacterSource>* pSources = nullptr)
{
    // One character more than the bound is enough to know that the text is cut.
    const int limit = MaximumLength == Unbounded ? Unbounded : MaximumLength + 1;
    const QChar* pUnchangedEnd = Text.size() > limit ? Text.cbegin() + limit : Text.cend();
    const QChar* pFirst = std::find_if(Text.cbegin(), pUnchangedEnd,
                                       [Lines](QChar Character) { return !isKeptAsItIs(Character, Lines); });
    if (pSources != nullptr)
    {
        pSources->clear();
        pSources->reserve(static_cast<std::size_t>(pFirst - Text.cbegin()));
        for (int index = 0; index < pFirst - Text.cbegin(); ++index)
        {
            pSources->push_back({index, index + 1});
        }
    }
    if (pFirst == pUnchangedEnd)
    {
        return MaximumLength == Unbounded ? Text : shortenedText(Text, MaximumLength);
    }
    QString kept;
    kept.reserve(std::min(Text.size(), limit));
    kept.append(Text.constData(), static_cast<int>(pFirst - Text.cbegin()));
    bool afterBreak = false;
    for (const QChar* pCharacter = pFirst; pCharacter != Text.cend() && kept.size() < limit; ++pCharacter)
    {
        const QChar character = *pCharacter;
        if (character.unicode() == SoftHyphen)
        {
            continue;
        }
        const int index = static_cast<int>(pCharacter - Text.cbegin());
        if (!isLineBreak(character))
        {
            kept.append(visibleCharacter(character));
            afterBreak = false;
            if (pSources != nullptr)
            {
                pSources->push_back({index, index + 1});
            }
        }
        else if (Lines == ELines::OneLine)
        {
            if (!afterBreak)
            {
                kept.append(QLatin1Char(' '));
            }
            afterBreak = true;
        }
        // The CR of a CR LF pair is left to its LF, so that the pair is one break.
        else if (character != QLatin1Char('\r') || pCharacter + 1 == Text.cend() ||
                 pCharacter[1] != QLatin1Char('\n'))
        {
            kept.append(QLatin1Char('\n'));
            if (pSources != nullptr)
            {
                const bool pair =
                    character == QLatin1Char('\n') && index > 0 && pCharacter[-1] == QLatin1Char('\r');
                pSources->push_back({pair ? index - 1 : index, index + 1});
            }
        }
    }
    if (kept.size() > MaximumLength)
    {
        return shortenedText(kept, MaximumLength);
    }
    // What is left out would otherwise stay reserved for as long as the text is kept.
    kept.squeeze();
    return kept;
}

} // namespace

QString visibleLine(const QString& Text)
{
    return keptCharacters(Text, ELines::OneLine, Unbounded);
}

QString visibleLine(const QString& Text, int MaximumLength)
{
    return keptCharacters(Text, ELines::OneLine, MaximumLength);
}

QString visibleText(const QString& Text)
{
    return keptCharacters(Text, ELines::Kept, Unbounded);
}

QString visibleText(const QString& Text, int MaximumLength)
{
    return keptCharacters(Text, ELines::Kept, MaximumLength);
}

QString visibleText(const QString& Text, std::vector<TShownCharacterSource>& Sources)
{
    return keptCharacters(Text, ELines::Kept, Unbounded, &Sources);
}

} // namespace shared
