#include "markedbook.h"

#include "shared/visibleline.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace quelm::test
{

namespace
{

bool isControlByte(char16_t Code)
{
    return (Code < 0x20 && Code != u'\t' && Code != u'\n' && Code != u'\r') ||
           (Code >= 0x7F && Code <= 0x9F && Code != 0x85);
}

std::vector<char16_t> controlBytes()
{
    std::vector<char16_t> codes;
    for (char16_t code = 0; code <= 0x9F; ++code)
    {
        if (code != 0 && isControlByte(code))
        {
            codes.push_back(code);
        }
    }
    return codes;
}

// What the player's editor shows for a character of the shown text: it keeps Latin-1 and gives a
// no-break space back as a blank.
QChar inTheEditor(QChar Character)
{
    if (Character == QChar(QChar::ReplacementCharacter))
    {
        return QLatin1Char('?');
    }
    return Character == QChar(QChar::Nbsp) ? QLatin1Char(' ') : Character;
}

bool isLetterOrDigit(QChar Character)
{
    const char16_t code = Character.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9');
}

} // namespace

QString markedBook(int Length, int ControlCount, std::uint32_t Seed)
{
    static const std::vector<char16_t> Controls = controlBytes();
    static const QString OtherMarks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                                         QString(QChar(0x85)),   QStringLiteral("\t"), QString(QChar(0xA0)),
                                         QStringLiteral(" ")};
    std::mt19937 random(Seed);
    QString book;
    book.reserve(Length + 8);
    int controls = 0;
    int otherMarks = 0;
    while (book.size() < Length)
    {
        const int letters = 2 + static_cast<int>(random() % 5);
        for (int letter = 0; letter < letters; ++letter)
        {
            book += QChar(u'a' + static_cast<char16_t>(random() % 26));
            if (letter == 0 && random() % 8 == 0)
            {
                book += QChar(0xAD);
            }
        }
        // A word and its mark take five characters or so: a control byte goes where the book needs
        // more of them than the marks left to come would hold otherwise.
        const int marksToCome = std::max(1, (Length - book.size()) / 6);
        if (controls < ControlCount &&
            static_cast<int>(random() % static_cast<unsigned>(marksToCome)) < ControlCount - controls)
        {
            book += QChar(Controls[random() % Controls.size()]);
            ++controls;
        }
        else
        {
            book += OtherMarks[otherMarks++ % std::size(OtherMarks)];
        }
    }
    book.truncate(Length);
    return book;
}

int controlByteCount(const QString& Text)
{
    return static_cast<int>(std::count_if(
        Text.cbegin(), Text.cend(), [](QChar Character) { return isControlByte(Character.unicode()); }));
}

TPlayerEdit spreadPlayerEdit(const QString& Sent, int TypedAtEachEnd, int Edits, std::uint32_t Seed)
{
    std::vector<::shared::TShownCharacterSource> sources;
    const QString shown = ::shared::visibleText(Sent, sources);
    // The editor's text, each character with the shown character it is, or -1 for a typed one.
    struct TCharacter
    {
        QChar character;
        int origin;
    };
    std::vector<TCharacter> text;
    text.reserve(static_cast<std::size_t>(shown.size() + 2 * TypedAtEachEnd + 3 * Edits));
    for (int index = 0; index < shown.size(); ++index)
    {
        text.push_back({inTheEditor(shown[index]), index});
    }
    std::mt19937 random(Seed);
    const auto typedRun = [&random](int Count)
    {
        static const char Typeable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::vector<TCharacter> run;
        for (int index = 0; index < Count; ++index)
        {
            run.push_back({QLatin1Char(Typeable[random() % (sizeof Typeable - 1)]), -1});
        }
        return run;
    };
    const auto typeAt = [&text](std::size_t At, const std::vector<TCharacter>& Run)
    { text.insert(text.begin() + static_cast<std::ptrdiff_t>(At), Run.begin(), Run.end()); };
    typeAt(0, typedRun(TypedAtEachEnd));
    typeAt(text.size(), typedRun(TypedAtEachEnd));
    // Whether the sent text holds characters that show in none (soft hyphens) right before the shown
    // character Origin: an edit beside them could keep them on either side of it.
    const auto leftOutBefore = [&](int Origin)
    {
        const int begin = Origin == 0 ? 0 : sources[static_cast<std::size_t>(Origin - 1)].end;
        const int end =
            Origin == shown.size() ? Sent.size() : sources[static_cast<std::size_t>(Origin)].begin;
        return end > begin;
    };
    // An edit goes only between two characters the player left alone and that stood side by side in
    // the shown text: each edit then stands apart from the others, and none can take the place of
    // another.
    const auto untouchedPair = [&text](std::size_t Before, std::size_t After)
    {
        return Before < text.size() && After < text.size() && text[Before].origin >= 0 &&
               text[After].origin == text[Before].origin + 1;
    };
    int made = 0;
    for (int attempt = 0; made < Edits && attempt < 100 * Edits + 100; ++attempt)
    {
        const std::size_t at = 1 + random() % (text.size() + 1);
        if (random() % 2 == 0)
        {
            if (untouchedPair(at - 1, at))
            {
                typeAt(at, typedRun(1 + static_cast<int>(random() % 3)));
                ++made;
            }
            continue;
        }
        const std::size_t count = 1 + random() % 3;
        if (at + count >= text.size())
        {
            continue;
        }
        const TCharacter& before = text[at - 1];
        const TCharacter& after = text[at + count];
        // Keeping a deleted character and deleting the one before or after the run instead would
        // leave the same text where the two show alike.
        bool fits = isLetterOrDigit(before.character) && isLetterOrDigit(after.character);
        for (std::size_t index = at - 1; index < at + count && fits; ++index)
        {
            fits = untouchedPair(index, index + 1) &&
                   (index < at ||
                    (text[index].character != before.character && text[index].character != after.character));
        }
        if (!fits || leftOutBefore(text[at].origin) || leftOutBefore(after.origin))
        {
            continue;
        }
        text.erase(text.begin() + static_cast<std::ptrdiff_t>(at),
                   text.begin() + static_cast<std::ptrdiff_t>(at + count));
        ++made;
    }

    TPlayerEdit edit;
    edit.edits = made;
    edit.edited.reserve(static_cast<int>(text.size()));
    edit.written.reserve(Sent.size() + static_cast<int>(text.size()));
    for (const TCharacter& character : text)
    {
        edit.edited += character.character;
        if (character.origin < 0)
        {
            edit.written += character.character;
            continue;
        }
        const int begin =
            character.origin == 0 ? 0 : sources[static_cast<std::size_t>(character.origin - 1)].end;
        edit.written += Sent.mid(begin, sources[static_cast<std::size_t>(character.origin)].end - begin);
    }
    edit.written += Sent.mid(sources.empty() ? 0 : sources.back().end);
    return edit;
}

} // namespace quelm::test
