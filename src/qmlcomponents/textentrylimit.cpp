#include "qmlcomponents/textentrylimit.h"

#include <algorithm>

namespace quelm::qmlcomponents
{

namespace
{

int commonPrefixLength(const QString& First, const QString& Second, int Bound)
{
    int length = 0;
    while (length < Bound && First.at(length) == Second.at(length))
    {
        ++length;
    }
    return length;
}

int commonSuffixLength(const QString& First, const QString& Second, int Bound)
{
    int length = 0;
    while (length < Bound && First.at(First.size() - 1 - length) == Second.at(Second.size() - 1 - length))
    {
        ++length;
    }
    return length;
}

bool splitsAPair(const QString& Text, int Position)
{
    return Position > 0 && Position < Text.size() && Text.at(Position - 1).isHighSurrogate() &&
           Text.at(Position).isLowSurrogate();
}

} // namespace

TEntryText textWithinLimit(const QString& Previous, const QString& Text, int CursorPosition,
                           int MaximumLength)
{
    const int cursor = std::clamp(CursorPosition, 0, Text.size());
    if (MaximumLength < 0 || Text.size() <= MaximumLength)
    {
        return {Text, cursor};
    }
    // The change replaced a part of Previous by Text's [start, end). Typing, a paste or a drop leaves
    // the cursor at the end of what it inserted; only where what follows the cursor is not the end of
    // Previous (a text set from outside) is the change found from both ends alone. Either way the
    // text is compared once.
    const int after = Text.size() - cursor;
    int start = 0;
    int end = cursor;
    if (after <= Previous.size() && QStringRef(&Text, cursor, after) == Previous.rightRef(after))
    {
        start = commonPrefixLength(Previous, Text, std::min(cursor, Previous.size() - after));
    }
    else
    {
        const int common = std::min(Previous.size(), Text.size());
        start = commonPrefixLength(Previous, Text, common);
        end = Text.size() - commonSuffixLength(Previous, Text, common - start);
    }
    if (splitsAPair(Text, start))
    {
        --start;
    }
    const int inserted = end - start;
    int keptEnd = start + std::clamp(MaximumLength - (Text.size() - inserted), 0, inserted);
    if (keptEnd == end)
    {
        return {Text, cursor};
    }
    // A character above U+FFFF is kept whole or not at all.
    if (keptEnd > start && splitsAPair(Text, keptEnd))
    {
        --keptEnd;
    }
    return {Text.left(keptEnd) + QStringRef(&Text, end, Text.size() - end), keptEnd};
}

QVariantMap TTextEntryLimit::keptWithinLimit(const QString& Previous, const QString& Text, int CursorPosition,
                                             int MaximumLength)
{
    ++m_CheckedChanges;
    const TEntryText kept = textWithinLimit(Previous, Text, CursorPosition, MaximumLength);
    return {{QStringLiteral("text"), kept.text}, {QStringLiteral("cursorPosition"), kept.cursorPosition}};
}

int TTextEntryLimit::checkedChanges() const
{
    return m_CheckedChanges;
}

} // namespace quelm::qmlcomponents
