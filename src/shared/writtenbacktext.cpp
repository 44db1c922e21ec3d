#include "shared/writtenbacktext.h"

#include "shared/visibleline.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace shared
{

namespace
{

// The lengths of the runs that anchor the match, longest first: a run that stands once in the shown
// text and once in the edited one is the same run, left alone by the player, and what lies between
// two such runs is matched on its own. Long runs split a whole book into pieces that hold a few
// edits each; short ones split what is left between them.
constexpr int AnchorLengths[] = {32, 8};
// Anchors are looked for again inside a piece at most this deep; a deeper piece goes to the next
// length or to the character match. A text is split far less deep than this.
constexpr int MaximumAnchorDepth = 24;
// A piece this short goes to the character match at once.
constexpr int ShortPiece = 64;
// A piece this long is first checked for a character in common.
constexpr int LongPiece = 4096;
// The character match finds the fewest steps by searches from both ends of a piece, each taking time
// with the piece's length times its changes. A search that takes more steps than this ends at the
// point furthest into both texts that it reached: what lies before that point is matched on its
// own and the search goes on from there, so a piece of many changes (a long run of one repeated
// pattern edited throughout) is matched in parts, by more steps than the fewest but keeping what
// lies along the way. Once all searches together have taken the total, what is left is taken as
// typed: a capital typed in every line of 65,000 characters of one repeated line takes half of it,
// and a text built to take longer is answered within a few tenths of a second.
constexpr std::int64_t MaximumSearchWork = std::int64_t(1) << 20;
constexpr std::int64_t MaximumTotalWork = std::int64_t(1) << 24;

enum class EStep : unsigned char
{
    Kept,
    Deleted,
    Typed,
};

// What the player's editor gives back for a character: it keeps its text in Latin-1, so the mark of
// a control character comes back as "?", and its plain text gives a non-breaking space back as a space.
char16_t inTheEditor(QChar Character)
{
    if (Character == QChar(QChar::ReplacementCharacter))
    {
        return u'?';
    }
    if (Character == QChar(QChar::Nbsp))
    {
        return u' ';
    }
    return Character.unicode();
}

std::vector<char16_t> editorForm(const QString& Text)
{
    std::vector<char16_t> form(static_cast<std::size_t>(Text.size()));
    std::transform(Text.cbegin(), Text.cend(), form.begin(), inTheEditor);
    return form;
}

// A window of text by its hash, at its position.
struct TWindow
{
    std::uint64_t hash;
    int position;

    bool operator<(const TWindow& Other) const
    {
        return hash < Other.hash || (hash == Other.hash && position < Other.position);
    }
};

// A run that both texts hold once: where it starts in the shown text and in the edited one.
struct TAnchor
{
    int shown;
    int edited;
};

// Finds the steps that turn the shown text into the edited one, piece by piece: each piece between
// two anchors is matched on its own, the shortest by the fewest steps.
class TEditMatcher
{
public:
    TEditMatcher(const std::vector<char16_t>& Shown, const std::vector<char16_t>& Edited,
                 std::vector<EStep>& Steps)
        : m_Shown(Shown), m_Edited(Edited), m_Steps(Steps)
    {
    }

    void match(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd, std::size_t Level, int Depth);

private:
    std::pair<int, int> commonEnds(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd) const;
    void matchBetweenEnds(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd, std::size_t Level,
                          int Depth);
    std::vector<TAnchor> anchors(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd, int Length);
    bool shareACharacter(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd) const;
    void appendFewestSteps(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd);
    void appendFewestStepsWithin(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd,
                                 std::int64_t Allowed, std::int64_t& Work);
    std::optional<TAnchor> middleOfFewestSteps(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd,
                                               std::int64_t Allowed, std::int64_t& Work) const;
    void appendRewrite(int ShownCount, int EditedCount);

    const std::vector<char16_t>& m_Shown;
    const std::vector<char16_t>& m_Edited;
    std::vector<EStep>& m_Steps;
    std::vector<TWindow> m_ShownWindows;
    std::vector<TWindow> m_EditedWindows;
    std::int64_t m_TotalWork = 0;
};

// The lengths of what the pieces share at their start and, of what is left, at their end.
std::pair<int, int> TEditMatcher::commonEnds(int ShownBegin, int ShownEnd, int EditedBegin,
                                             int EditedEnd) const
{
    int prefix = 0;
    while (ShownBegin + prefix < ShownEnd && EditedBegin + prefix < EditedEnd &&
           m_Shown[static_cast<std::size_t>(ShownBegin + prefix)] ==
               m_Edited[static_cast<std::size_t>(EditedBegin + prefix)])
    {
        ++prefix;
    }
    int suffix = 0;
    while (ShownEnd - suffix > ShownBegin + prefix && EditedEnd - suffix > EditedBegin + prefix &&
           m_Shown[static_cast<std::size_t>(ShownEnd - 1 - suffix)] ==
               m_Edited[static_cast<std::size_t>(EditedEnd - 1 - suffix)])
    {
        ++suffix;
    }
    return {prefix, suffix};
}

void TEditMatcher::match(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd, std::size_t Level,
                         int Depth)
{
    const auto [prefix, suffix] = commonEnds(ShownBegin, ShownEnd, EditedBegin, EditedEnd);
    m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(prefix), EStep::Kept);
    matchBetweenEnds(ShownBegin + prefix, ShownEnd - suffix, EditedBegin + prefix, EditedEnd - suffix, Level,
                     Depth);
    m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(suffix), EStep::Kept);
}

void TEditMatcher::matchBetweenEnds(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd,
                                    std::size_t Level, int Depth)
{
    const int shownCount = ShownEnd - ShownBegin;
    const int editedCount = EditedEnd - EditedBegin;
    if (shownCount == 0 || editedCount == 0)
    {
        appendRewrite(shownCount, editedCount);
        return;
    }
    if (shownCount + editedCount > ShortPiece && Level < std::size(AnchorLengths))
    {
        const int length = AnchorLengths[Level];
        const std::vector<TAnchor> found = Depth < MaximumAnchorDepth
                                               ? anchors(ShownBegin, ShownEnd, EditedBegin, EditedEnd, length)
                                               : std::vector<TAnchor>();
        if (found.empty())
        {
            matchBetweenEnds(ShownBegin, ShownEnd, EditedBegin, EditedEnd, Level + 1, 0);
            return;
        }
        int shownAt = ShownBegin;
        int editedAt = EditedBegin;
        for (const TAnchor& anchor : found)
        {
            match(shownAt, anchor.shown, editedAt, anchor.edited, Level, Depth + 1);
            m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(length), EStep::Kept);
            shownAt = anchor.shown + length;
            editedAt = anchor.edited + length;
        }
        match(shownAt, ShownEnd, editedAt, EditedEnd, Level, Depth + 1);
        return;
    }
    appendFewestSteps(ShownBegin, ShownEnd, EditedBegin, EditedEnd);
}

// Every run of Length characters in [Begin, End) of Text, by a rolling hash, sorted by hash.
void collectWindows(const std::vector<char16_t>& Text, int Begin, int End, int Length,
                    std::vector<TWindow>& Windows)
{
    constexpr std::uint64_t Base = 0x100000001B3ull;
    Windows.clear();
    if (End - Begin < Length)
    {
        return;
    }
    std::uint64_t leavingFactor = 1;
    std::uint64_t hash = 0;
    for (int index = Begin; index < Begin + Length; ++index)
    {
        hash = hash * Base + Text[static_cast<std::size_t>(index)];
        leavingFactor = index + 1 < Begin + Length ? leavingFactor * Base : leavingFactor;
    }
    Windows.reserve(static_cast<std::size_t>(End - Begin - Length + 1));
    Windows.push_back({hash, Begin});
    for (int index = Begin + Length; index < End; ++index)
    {
        hash = (hash - Text[static_cast<std::size_t>(index - Length)] * leavingFactor) * Base +
               Text[static_cast<std::size_t>(index)];
        Windows.push_back({hash, index - Length + 1});
    }
    std::sort(Windows.begin(), Windows.end());
}

// The windows of the sorted list whose hash no other window has.
template <class TVisit> void forEachUniqueWindow(const std::vector<TWindow>& Windows, TVisit Visit)
{
    for (std::size_t index = 0; index < Windows.size(); ++index)
    {
        const bool sameAsPrevious = index > 0 && Windows[index - 1].hash == Windows[index].hash;
        const bool sameAsNext = index + 1 < Windows.size() && Windows[index + 1].hash == Windows[index].hash;
        if (!sameAsPrevious && !sameAsNext)
        {
            Visit(Windows[index]);
        }
    }
}

// The runs of Length characters that the shown piece holds once, at a multiple of Length from its
// start, and that the edited piece holds once too, in the order of both texts: of those that cross,
// the longest chain that keeps the order, without runs that overlap in the edited piece.
std::vector<TAnchor> TEditMatcher::anchors(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd,
                                           int Length)
{
    collectWindows(m_Shown, ShownBegin, ShownEnd, Length, m_ShownWindows);
    collectWindows(m_Edited, EditedBegin, EditedEnd, Length, m_EditedWindows);
    std::vector<TWindow> uniqueEdited;
    forEachUniqueWindow(m_EditedWindows,
                        [&uniqueEdited](const TWindow& Window) { uniqueEdited.push_back(Window); });
    std::vector<TAnchor> candidates;
    forEachUniqueWindow(
        m_ShownWindows,
        [&](const TWindow& Window)
        {
            if ((Window.position - ShownBegin) % Length != 0)
            {
                return;
            }
            const auto pEdited =
                std::lower_bound(uniqueEdited.begin(), uniqueEdited.end(), TWindow{Window.hash, EditedBegin});
            if (pEdited == uniqueEdited.end() || pEdited->hash != Window.hash ||
                !std::equal(m_Shown.begin() + Window.position, m_Shown.begin() + Window.position + Length,
                            m_Edited.begin() + pEdited->position))
            {
                return;
            }
            candidates.push_back({Window.position, pEdited->position});
        });
    std::sort(candidates.begin(), candidates.end(),
              [](const TAnchor& Left, const TAnchor& Right) { return Left.shown < Right.shown; });

    // The longest chain rising in the edited text: tails[n] is the candidate that ends the best chain
    // of n + 1 found so far, previous[] leads each candidate back along its chain.
    std::vector<std::size_t> tails;
    std::vector<std::size_t> previous(candidates.size(), candidates.size());
    for (std::size_t index = 0; index < candidates.size(); ++index)
    {
        const auto pTail = std::lower_bound(tails.begin(), tails.end(), candidates[index].edited,
                                            [&candidates](std::size_t Tail, int Edited)
                                            { return candidates[Tail].edited < Edited; });
        if (pTail != tails.begin())
        {
            previous[index] = *(pTail - 1);
        }
        if (pTail == tails.end())
        {
            tails.push_back(index);
        }
        else
        {
            *pTail = index;
        }
    }
    std::vector<TAnchor> chain;
    for (std::size_t index = tails.empty() ? candidates.size() : tails.back(); index < candidates.size();
         index = previous[index])
    {
        chain.push_back(candidates[index]);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<TAnchor> kept;
    for (const TAnchor& anchor : chain)
    {
        if (kept.empty() || anchor.edited >= kept.back().edited + Length)
        {
            kept.push_back(anchor);
        }
    }
    return kept;
}

// Whether the pieces hold a character in common: pieces without one are rewritten whole, which the
// search would find only after its longest way.
bool TEditMatcher::shareACharacter(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd) const
{
    // A short piece is searched through sooner than its characters are listed.
    if (ShownEnd - ShownBegin + EditedEnd - EditedBegin <= LongPiece)
    {
        return true;
    }
    std::vector<bool> inShown(0x10000, false);
    for (int index = ShownBegin; index < ShownEnd; ++index)
    {
        inShown[m_Shown[static_cast<std::size_t>(index)]] = true;
    }
    for (int index = EditedBegin; index < EditedEnd; ++index)
    {
        if (inShown[m_Edited[static_cast<std::size_t>(index)]])
        {
            return true;
        }
    }
    return false;
}

// The steps that turn the shown piece into the edited one, appended: the fewest, unless a search
// takes more than MaximumSearchWork steps; what is left once all searches have taken
// MaximumTotalWork is rewritten.
void TEditMatcher::appendFewestSteps(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd)
{
    if (!shareACharacter(ShownBegin, ShownEnd, EditedBegin, EditedEnd))
    {
        appendRewrite(ShownEnd - ShownBegin, EditedEnd - EditedBegin);
        return;
    }
    std::int64_t work = 0;
    appendFewestStepsWithin(ShownBegin, ShownEnd, EditedBegin, EditedEnd, MaximumTotalWork - m_TotalWork,
                            work);
    m_TotalWork += work;
}

void TEditMatcher::appendFewestStepsWithin(int ShownBegin, int ShownEnd, int EditedBegin, int EditedEnd,
                                           std::int64_t Allowed, std::int64_t& Work)
{
    // The part after each point found is matched in this loop rather than a call deeper, as a search
    // that ends early finds its point near the part's start: the calls go only as deep as the halving
    // of the fewest steps goes. What each part shares at its end follows all of them.
    int suffixes = 0;
    while (true)
    {
        const auto [prefix, suffix] = commonEnds(ShownBegin, ShownEnd, EditedBegin, EditedEnd);
        Work += prefix + suffix;
        m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(prefix), EStep::Kept);
        suffixes += suffix;
        ShownBegin += prefix;
        ShownEnd -= suffix;
        EditedBegin += prefix;
        EditedEnd -= suffix;
        const std::optional<TAnchor> middle =
            ShownBegin == ShownEnd || EditedBegin == EditedEnd || Work > Allowed
                ? std::nullopt
                : middleOfFewestSteps(ShownBegin, ShownEnd, EditedBegin, EditedEnd, Allowed, Work);
        if (!middle || Work > Allowed)
        {
            appendRewrite(ShownEnd - ShownBegin, EditedEnd - EditedBegin);
            break;
        }
        appendFewestStepsWithin(ShownBegin, middle->shown, EditedBegin, middle->edited, Allowed, Work);
        ShownBegin = middle->shown;
        EditedBegin = middle->edited;
    }
    m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(suffixes), EStep::Kept);
}

// A point that a path of the fewest steps between the pieces passes, found where the greedy searches
// along the diagonals of the edit graph from its start and from its end meet, in memory of the
// pieces' length. A search that takes more than MaximumSearchWork steps ends at the point furthest
// from the start that the search from the start reached instead. None when the pieces share no
// character, or the searches took more than Allowed steps (counted in Work).
std::optional<TAnchor> TEditMatcher::middleOfFewestSteps(int ShownBegin, int ShownEnd, int EditedBegin,
                                                         int EditedEnd, std::int64_t Allowed,
                                                         std::int64_t& Work) const
{
    const char16_t* pShown = m_Shown.data() + ShownBegin;
    const char16_t* pEdited = m_Edited.data() + EditedBegin;
    const int shownCount = ShownEnd - ShownBegin;
    const int editedCount = EditedEnd - EditedBegin;
    const int maximumRounds = (shownCount + editedCount + 1) / 2;
    const int offset = maximumRounds;
    // forward[offset + k]: the furthest position in the shown piece reached on diagonal k (shown index
    // minus edited index) from the start; backward[offset + k] the same from the end, counted from
    // the end, on the diagonals of the reversed pieces; -1 where none is reached yet.
    std::vector<int> forward(static_cast<std::size_t>(2 * maximumRounds + 2), -1);
    std::vector<int> backward(forward.size(), -1);
    forward[static_cast<std::size_t>(offset + 1)] = 0;
    backward[static_cast<std::size_t>(offset + 1)] = 0;
    const int difference = shownCount - editedCount;
    // With an odd difference the forward search meets the backward one; with an even one, the reverse.
    const bool forwardMeets = difference % 2 != 0;
    const auto within = [&forward](int Index)
    { return Index >= 0 && Index < static_cast<int>(forward.size()); };
    int forwardStart = 0;
    int forwardEnd = 0;
    int backwardStart = 0;
    int backwardEnd = 0;
    const std::int64_t workBefore = Work;
    // The point furthest into both pieces that the search from the start reached, short of their end.
    std::optional<TAnchor> furthest;
    int furthestReach = 0;
    for (int round = 0; round < maximumRounds && Work <= Allowed; ++round)
    {
        if (Work - workBefore > MaximumSearchWork)
        {
            return furthest;
        }
        for (int diagonal = -round + forwardStart; diagonal <= round - forwardEnd; diagonal += 2)
        {
            const int at = offset + diagonal;
            int x =
                (diagonal == -round || (diagonal != round && forward[static_cast<std::size_t>(at - 1)] <
                                                                 forward[static_cast<std::size_t>(at + 1)]))
                    ? forward[static_cast<std::size_t>(at + 1)]
                    : forward[static_cast<std::size_t>(at - 1)] + 1;
            int y = x - diagonal;
            const int start = x;
            while (x < shownCount && y < editedCount && pShown[x] == pEdited[y])
            {
                ++x;
                ++y;
            }
            Work += 1 + x - start;
            forward[static_cast<std::size_t>(at)] = x;
            if (x <= shownCount && y >= 0 && y <= editedCount && x + y > furthestReach &&
                x + y < shownCount + editedCount)
            {
                furthest = TAnchor{ShownBegin + x, EditedBegin + y};
                furthestReach = x + y;
            }
            if (x > shownCount)
            {
                forwardEnd += 2;
            }
            else if (y > editedCount)
            {
                forwardStart += 2;
            }
            else if (forwardMeets)
            {
                const int opposite = offset + difference - diagonal;
                if (within(opposite) && backward[static_cast<std::size_t>(opposite)] != -1 &&
                    x >= shownCount - backward[static_cast<std::size_t>(opposite)])
                {
                    return TAnchor{ShownBegin + x, EditedBegin + y};
                }
            }
        }
        for (int diagonal = -round + backwardStart; diagonal <= round - backwardEnd; diagonal += 2)
        {
            const int at = offset + diagonal;
            int x =
                (diagonal == -round || (diagonal != round && backward[static_cast<std::size_t>(at - 1)] <
                                                                 backward[static_cast<std::size_t>(at + 1)]))
                    ? backward[static_cast<std::size_t>(at + 1)]
                    : backward[static_cast<std::size_t>(at - 1)] + 1;
            int y = x - diagonal;
            const int start = x;
            while (x < shownCount && y < editedCount &&
                   pShown[shownCount - 1 - x] == pEdited[editedCount - 1 - y])
            {
                ++x;
                ++y;
            }
            Work += 1 + x - start;
            backward[static_cast<std::size_t>(at)] = x;
            if (x > shownCount)
            {
                backwardEnd += 2;
            }
            else if (y > editedCount)
            {
                backwardStart += 2;
            }
            else if (!forwardMeets)
            {
                const int opposite = offset + difference - diagonal;
                if (within(opposite) && forward[static_cast<std::size_t>(opposite)] != -1)
                {
                    const int forwardX = forward[static_cast<std::size_t>(opposite)];
                    const int forwardY = offset + forwardX - opposite;
                    if (forwardX >= shownCount - x)
                    {
                        return TAnchor{ShownBegin + forwardX, EditedBegin + forwardY};
                    }
                }
            }
        }
    }
    return std::nullopt;
}

void TEditMatcher::appendRewrite(int ShownCount, int EditedCount)
{
    m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(ShownCount), EStep::Deleted);
    m_Steps.insert(m_Steps.end(), static_cast<std::size_t>(EditedCount), EStep::Typed);
}

// What goes back for the steps that turn the shown text into the edited one, with the first
// KeptTyped characters the player typed and without the others.
QString assembled(const QString& Sent, const std::vector<TShownCharacterSource>& Sources,
                  const QString& Edited, const std::vector<EStep>& Steps, int KeptTyped)
{
    const int shownCount = static_cast<int>(Sources.size());
    // What the shown form leaves out between two shown characters (soft hyphens) goes back unless the
    // player deleted the characters on both sides of it.
    bool afterLoneCr = false;
    const auto appendLeftOutBefore = [&Sent, &Sources, shownCount, &afterLoneCr](QString& Target, int Shown)
    {
        const int begin = Shown == 0 ? 0 : Sources[static_cast<std::size_t>(Shown - 1)].end;
        const int end = Shown == shownCount ? Sent.size() : Sources[static_cast<std::size_t>(Shown)].begin;
        Target.append(Sent.constData() + begin, end - begin);
        afterLoneCr = afterLoneCr && end == begin;
    };
    // A lone CR of the text that the player's edit brings right before an LF would join it into one
    // break, where the player saw two: the LF goes as CR LF then, the one break it was.
    const auto appendBreakingApart = [&afterLoneCr](QString& Target, const QChar* pCharacters, int Count)
    {
        if (afterLoneCr && Count > 0 && pCharacters[0] == QLatin1Char('\n'))
        {
            Target.append(QLatin1Char('\r'));
        }
        Target.append(pCharacters, Count);
        afterLoneCr = false;
    };
    QString written;
    written.reserve(Sent.size() + Edited.size() + 1);
    int shownIndex = 0;
    int editedIndex = 0;
    int typed = 0;
    bool previousDeleted = false;
    for (const EStep step : Steps)
    {
        switch (step)
        {
        case EStep::Kept:
        {
            appendLeftOutBefore(written, shownIndex);
            const TShownCharacterSource& source = Sources[static_cast<std::size_t>(shownIndex)];
            appendBreakingApart(written, Sent.constData() + source.begin, source.end - source.begin);
            afterLoneCr = source.end - source.begin == 1 && Sent[source.begin] == QLatin1Char('\r');
            ++shownIndex;
            ++editedIndex;
            previousDeleted = false;
            break;
        }
        case EStep::Deleted:
            if (shownIndex == 0 || !previousDeleted)
            {
                appendLeftOutBefore(written, shownIndex);
            }
            ++shownIndex;
            previousDeleted = true;
            break;
        case EStep::Typed:
            if (typed++ < KeptTyped)
            {
                appendBreakingApart(written, Edited.constData() + editedIndex, 1);
            }
            ++editedIndex;
            break;
        }
    }
    appendLeftOutBefore(written, shownCount);
    return written;
}

} // namespace

QString writtenBackText(const QString& Sent, const QString& Edited, int Longest)
{
    std::vector<TShownCharacterSource> sources;
    const QString shown = visibleText(Sent, sources);
    const int shownCount = shown.size();
    const std::vector<char16_t> shownForm = editorForm(shown);
    const std::vector<char16_t> editedForm = editorForm(Edited);
    if (shownForm == editedForm)
    {
        return Sent.left(Longest);
    }
    std::vector<EStep> steps;
    steps.reserve(static_cast<std::size_t>(shownCount + Edited.size()));
    TEditMatcher(shownForm, editedForm, steps).match(0, shownCount, 0, Edited.size(), 0, 0);

    const int typedCount = static_cast<int>(std::count(steps.cbegin(), steps.cend(), EStep::Typed));
    QString written = assembled(Sent, sources, Edited, steps, typedCount);
    if (written.size() <= Longest)
    {
        return written;
    }
    // Each typed character left out shortens what goes back, or leaves it as long where it brings a
    // lone CR before an LF: the most typed characters kept that still fit are searched by halves.
    int fitting = 0;
    int tooMany = typedCount;
    while (tooMany - fitting > 1)
    {
        const int middle = fitting + (tooMany - fitting) / 2;
        if (assembled(Sent, sources, Edited, steps, middle).size() <= Longest)
        {
            fitting = middle;
        }
        else
        {
            tooMany = middle;
        }
    }
    return assembled(Sent, sources, Edited, steps, fitting).left(Longest);
}

int longestWrittenBackBeyondEdited(const QString& Sent)
{
    int loneCrs = 0;
    for (int index = 0; index < Sent.size(); ++index)
    {
        if (Sent[index] == QLatin1Char('\r') &&
            (index + 1 == Sent.size() || Sent[index + 1] != QLatin1Char('\n')))
        {
            ++loneCrs;
        }
    }
    return Sent.size() - visibleText(Sent).size() + loneCrs;
}

} // namespace shared
