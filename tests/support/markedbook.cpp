#include "markedbook.h"

#include <algorithm>
#include <iterator>
#include <random>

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

QString markedBook(int Length, int ControlCount, std::uint32_t Seed, EBookWords Words)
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
        // One word in eight is of digits and one in eight begins with a capital.
        const unsigned form = Words == EBookWords::LettersAndDigits ? random() % 8 : 2;
        for (int letter = 0; letter < letters; ++letter)
        {
            if (form == 0)
            {
                book += QChar(u'0' + static_cast<char16_t>(random() % 10));
            }
            else
            {
                const char16_t first = letter == 0 && form == 1 ? u'A' : u'a';
                book += QChar(first + static_cast<char16_t>(random() % 26));
            }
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

TEditorText::TEditorText(const QString& Sent) : m_Sent(Sent)
{
    const QString shown = ::shared::visibleText(Sent, m_Sources);
    m_ShownCount = shown.size();
    m_Text.reserve(static_cast<std::size_t>(shown.size()));
    for (int index = 0; index < shown.size(); ++index)
    {
        m_Text.push_back({inTheEditor(shown[index]), index});
    }
}

bool TEditorText::leftOutBefore(int Origin) const
{
    const int begin = Origin == 0 ? 0 : m_Sources[static_cast<std::size_t>(Origin - 1)].end;
    const int end =
        Origin == m_ShownCount ? m_Sent.size() : m_Sources[static_cast<std::size_t>(Origin)].begin;
    return end > begin;
}

void TEditorText::type(int At, const QString& Typed)
{
    std::vector<TCharacter> run;
    run.reserve(static_cast<std::size_t>(Typed.size()));
    for (const QChar character : Typed)
    {
        run.push_back({character, -1});
    }
    m_Text.insert(m_Text.begin() + At, run.begin(), run.end());
}

void TEditorText::remove(int At, int Count)
{
    m_Text.erase(m_Text.begin() + At, m_Text.begin() + At + Count);
}

void TEditorText::move(int From, int Count, int To)
{
    const QString run = edited().mid(From, Count);
    remove(From, Count);
    type(To, run);
}

QString TEditorText::edited() const
{
    QString text;
    text.reserve(size());
    for (const TCharacter& character : m_Text)
    {
        text += character.character;
    }
    return text;
}

std::vector<int> TEditorText::origins() const
{
    std::vector<int> origins;
    origins.reserve(m_Text.size());
    for (const TCharacter& character : m_Text)
    {
        origins.push_back(character.origin);
    }
    return origins;
}

QString TEditorText::written() const
{
    QString text;
    text.reserve(m_Sent.size() + size());
    for (const TCharacter& character : m_Text)
    {
        if (character.origin < 0)
        {
            text += character.character;
            continue;
        }
        const int begin =
            character.origin == 0 ? 0 : m_Sources[static_cast<std::size_t>(character.origin - 1)].end;
        text += m_Sent.mid(begin, m_Sources[static_cast<std::size_t>(character.origin)].end - begin);
    }
    text += m_Sent.mid(m_Sources.empty() ? 0 : m_Sources.back().end);
    return text;
}

TPlayerEdit spreadPlayerEdit(const QString& Sent, int TypedAtEachEnd, int Edits, std::uint32_t Seed,
                             TEditKinds Kinds)
{
    TEditorText text(Sent);
    std::mt19937 random(Seed);
    const auto typedRun = [&random](int Count, bool BookLetters)
    {
        static const char Typeable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QString run;
        for (int index = 0; index < Count; ++index)
        {
            run += BookLetters ? QLatin1Char(static_cast<char>('a' + random() % 26))
                               : QLatin1Char(Typeable[random() % (sizeof Typeable - 1)]);
        }
        return run;
    };
    text.type(0, typedRun(TypedAtEachEnd, false));
    text.type(text.size(), typedRun(TypedAtEachEnd, false));
    // An edit goes only between two characters the player left alone and that stood side by side in
    // the shown text: each edit then stands apart from the others, and none can take the place of
    // another.
    const auto untouchedPair = [&text](int Before, int After)
    {
        return Before >= 0 && After < text.size() && text.origin(Before) >= 0 &&
               text.origin(After) == text.origin(Before) + 1;
    };
    // Where the player may type letters the book holds or move text, a match that takes them for the
    // book's own would leave the same text; with letters left alone on both sides and no other edit
    // near, only the one that keeps them apart is the shortest.
    constexpr int Apart = 8;
    const auto apart = [&](int Begin, int End)
    {
        for (int index = Begin - Apart; index < End + Apart; ++index)
        {
            if (!untouchedPair(index, index + 1))
            {
                return false;
            }
        }
        return isLetterOrDigit(text.at(Begin - 1)) && isLetterOrDigit(text.at(End)) &&
               !text.leftOutBefore(text.origin(End));
    };
    // A run typed between Before and After that a match could shift by one onto the characters
    // beside it, keeping the typed one and taking the book's for typed.
    const auto shifts = [&text](const QString& Run, int Before, int After)
    { return Run.front() == text.at(After) || Run.back() == text.at(Before); };
    const bool anyKind = Kinds.bookLetters || Kinds.moves;
    int made = 0;
    for (int attempt = 0; made < Edits && attempt < 100 * Edits + 100; ++attempt)
    {
        const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(text.size() + 1));
        const unsigned kind = anyKind ? random() % 4 : random() % 2;
        if (kind == 0 || (kind == 2 && !Kinds.bookLetters) || (kind == 3 && !Kinds.moves))
        {
            if (untouchedPair(at - 1, at) && (!anyKind || apart(at, at)))
            {
                // A book of capitals and digits may hold what was typed beside it.
                const QString run = typedRun(1 + static_cast<int>(random() % 3), false);
                if (!shifts(run, at - 1, at))
                {
                    text.type(at, run);
                    ++made;
                }
            }
            continue;
        }
        if (kind == 2)
        {
            const QString run = typedRun(1 + static_cast<int>(random() % 3), true);
            if (apart(at, at) && !shifts(run, at - 1, at))
            {
                text.type(at, run);
                ++made;
            }
            continue;
        }
        if (kind == 3)
        {
            // A few words cut and pasted at least eight times their length away, so that the match
            // keeps what they jumped over rather than them.
            const int count = 4 + static_cast<int>(random() % 21);
            const int distance = 8 * count + static_cast<int>(random() % 400);
            const int to = random() % 2 == 0 ? at - distance : at + distance;
            if (at + count + Apart >= text.size() || to < Apart + 1 || to + Apart >= text.size() - count ||
                !apart(at, at + count))
            {
                continue;
            }
            QString run;
            for (int index = at; index < at + count; ++index)
            {
                run += text.at(index);
            }
            if (!isLetterOrDigit(run.front()) || !isLetterOrDigit(run.back()) ||
                text.leftOutBefore(text.origin(at)) || shifts(run, at - 1, at + count))
            {
                continue;
            }
            const int toInText = to < at ? to : to + count;
            if (!apart(toInText, toInText) || shifts(run, toInText - 1, toInText))
            {
                continue;
            }
            text.move(at, count, to);
            ++made;
            continue;
        }
        const int count = 1 + static_cast<int>(random() % 3);
        if (at + count >= text.size())
        {
            continue;
        }
        const QChar before = text.at(at - 1);
        const QChar after = text.at(at + count);
        // Keeping a deleted character and deleting the one before or after the run instead would
        // leave the same text where the two show alike.
        bool fits = isLetterOrDigit(before) && isLetterOrDigit(after) && (!anyKind || apart(at, at + count));
        for (int index = at - 1; index < at + count && fits; ++index)
        {
            fits = untouchedPair(index, index + 1) &&
                   (index < at || (text.at(index) != before && text.at(index) != after));
        }
        if (!fits || text.leftOutBefore(text.origin(at)) || text.leftOutBefore(text.origin(at + count)))
        {
            continue;
        }
        text.remove(at, count);
        ++made;
    }

    TPlayerEdit edit;
    edit.edits = made;
    edit.edited = text.edited();
    edit.written = text.written();
    edit.origins = text.origins();
    return edit;
}

} // namespace quelm::test
