#include "shared/writtenbacktext.h"

#include "shared/visibleline.h"

#include <algorithm>
#include <vector>

namespace shared
{

namespace
{

// More changes than this between the first and the last one are taken as one rewrite: matching them
// costs time with their number and memory with its square.
constexpr int MaximumMatchedChanges = 512;

enum class EStep : unsigned char
{
    Kept,
    Deleted,
    Typed,
};

bool showsAs(QChar Edited, QChar Shown)
{
    if (Edited == Shown)
    {
        return true;
    }
    // The editor keeps its text in Latin-1, so the mark of a control character comes back as "?", and
    // its plain text gives a non-breaking space back as a space.
    return (Shown == QChar(QChar::ReplacementCharacter) && Edited == QLatin1Char('?')) ||
           (Shown == QChar(QChar::Nbsp) && Edited == QLatin1Char(' '));
}

// The fewest steps that turn Shown into Edited, appended to Steps, by the greedy search along the
// diagonals of the edit graph; false, with nothing appended, when they take more than
// MaximumMatchedChanges deletions and insertions.
bool appendFewestSteps(const QChar* pShown, int ShownCount, const QChar* pEdited, int EditedCount,
                       std::vector<EStep>& Steps)
{
    const int maximumChanges = std::min(MaximumMatchedChanges, ShownCount + EditedCount);
    const int offset = maximumChanges + 1;
    // furthest[offset + k]: the furthest position in Shown reached on diagonal k (Shown index minus
    // Edited index) with the changes counted so far.
    std::vector<int> furthest(static_cast<std::size_t>(2 * offset + 1), 0);
    // What furthest held on the diagonals -changes - 1 to changes + 1 before each round, for the way back.
    std::vector<int> rounds;
    std::vector<std::size_t> roundStarts;
    int changes = 0;
    bool reached = false;
    for (; changes <= maximumChanges && !reached; ++changes)
    {
        roundStarts.push_back(rounds.size());
        rounds.insert(rounds.end(), furthest.begin() + (offset - changes - 1),
                      furthest.begin() + (offset + changes + 2));
        for (int diagonal = -changes; diagonal <= changes; diagonal += 2)
        {
            const int* pAt = furthest.data() + offset + diagonal;
            int x =
                (diagonal == -changes || (diagonal != changes && pAt[-1] < pAt[1])) ? pAt[1] : pAt[-1] + 1;
            int y = x - diagonal;
            while (x < ShownCount && y < EditedCount && showsAs(pEdited[y], pShown[x]))
            {
                ++x;
                ++y;
            }
            furthest[static_cast<std::size_t>(offset + diagonal)] = x;
            if (x >= ShownCount && y >= EditedCount)
            {
                reached = true;
                break;
            }
        }
    }
    if (!reached)
    {
        return false;
    }
    std::vector<EStep> backwards;
    int x = ShownCount;
    int y = EditedCount;
    for (int round = changes - 1; round >= 0; --round)
    {
        const int* pRound = rounds.data() + roundStarts[static_cast<std::size_t>(round)] + round + 1;
        const int diagonal = x - y;
        const bool typed =
            diagonal == -round || (diagonal != round && pRound[diagonal - 1] < pRound[diagonal + 1]);
        const int previousDiagonal = typed ? diagonal + 1 : diagonal - 1;
        const int previousX = pRound[previousDiagonal];
        const int previousY = previousX - previousDiagonal;
        while (x > previousX && y > previousY)
        {
            backwards.push_back(EStep::Kept);
            --x;
            --y;
        }
        if (round > 0)
        {
            backwards.push_back(typed ? EStep::Typed : EStep::Deleted);
        }
        x = previousX;
        y = previousY;
    }
    Steps.insert(Steps.end(), backwards.rbegin(), backwards.rend());
    return true;
}

} // namespace

QString writtenBackText(const QString& Sent, const QString& Edited)
{
    std::vector<TShownCharacterSource> sources;
    const QString shown = visibleText(Sent, sources);
    const int shownCount = shown.size();
    const int editedCount = Edited.size();
    int prefix = 0;
    while (prefix < shownCount && prefix < editedCount && showsAs(Edited[prefix], shown[prefix]))
    {
        ++prefix;
    }
    if (prefix == shownCount && prefix == editedCount)
    {
        return Sent;
    }
    int suffix = 0;
    while (suffix < shownCount - prefix && suffix < editedCount - prefix &&
           showsAs(Edited[editedCount - 1 - suffix], shown[shownCount - 1 - suffix]))
    {
        ++suffix;
    }

    std::vector<EStep> steps(static_cast<std::size_t>(prefix), EStep::Kept);
    const int shownChanged = shownCount - prefix - suffix;
    const int editedChanged = editedCount - prefix - suffix;
    if (shownChanged == 0 || editedChanged == 0 ||
        !appendFewestSteps(shown.constData() + prefix, shownChanged, Edited.constData() + prefix,
                           editedChanged, steps))
    {
        steps.insert(steps.end(), static_cast<std::size_t>(shownChanged), EStep::Deleted);
        steps.insert(steps.end(), static_cast<std::size_t>(editedChanged), EStep::Typed);
    }
    steps.insert(steps.end(), static_cast<std::size_t>(suffix), EStep::Kept);

    // What the shown form leaves out between two shown characters (soft hyphens) goes back unless the
    // player deleted the characters on both sides of it.
    bool afterLoneCr = false;
    const auto appendLeftOutBefore = [&Sent, &sources, shownCount, &afterLoneCr](QString& Target, int Shown)
    {
        const int begin = Shown == 0 ? 0 : sources[static_cast<std::size_t>(Shown - 1)].end;
        const int end = Shown == shownCount ? Sent.size() : sources[static_cast<std::size_t>(Shown)].begin;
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
    written.reserve(Sent.size() + editedChanged + 1);
    int shownIndex = 0;
    int editedIndex = 0;
    bool previousDeleted = false;
    for (const EStep step : steps)
    {
        switch (step)
        {
        case EStep::Kept:
        {
            appendLeftOutBefore(written, shownIndex);
            const TShownCharacterSource& source = sources[static_cast<std::size_t>(shownIndex)];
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
            appendBreakingApart(written, Edited.constData() + editedIndex, 1);
            ++editedIndex;
            break;
        }
    }
    appendLeftOutBefore(written, shownCount);
    return written;
}

} // namespace shared
