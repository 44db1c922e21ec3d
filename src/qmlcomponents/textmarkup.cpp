/*
 * Helpers that documents call to put texts into marked-up catalogue texts. escaped passes the text
 * to the shared markup escaping. withArguments fills numbered placeholders, and firstLengthVariant
 * cuts a text down to its first length variant.
 */
#include "qmlcomponents/textmarkup.h"

#include "shared/markupescape.h"

#include <map>

namespace quelm::qmlcomponents
{

namespace
{

// The separator between a text's length variants.
constexpr QChar LengthVariantSeparator(0x9c);

// The number of the placeholder "%N" or "%NN" starting at Position, and its length; 0 when none starts there.
int placeholderAt(const QString& Text, int Position, int& Length)
{
    Length = 0;
    // Position must be inside Text. A "%" at the end, or one followed by a non-digit, is no
    // placeholder.
    if (Text.at(Position) != QLatin1Char('%') || Position + 1 >= Text.size() ||
        !Text.at(Position + 1).isDigit())
    {
        return 0;
    }
    int Number = Text.at(Position + 1).digitValue();
    Length = 2;
    // At most two digits are read, so "%123" is placeholder 12 followed by a literal "3".
    if (Position + 2 < Text.size() && Text.at(Position + 2).isDigit())
    {
        Number = Number * 10 + Text.at(Position + 2).digitValue();
        Length = 3;
    }
    // "%0" and "%00" are left as literal text.
    if (Number == 0)
    {
        Length = 0;
    }
    return Number;
}

} // namespace

QString TTextMarkup::escaped(const QString& Text) const
{
    return ::shared::escapedForMarkup(Text);
}

QString TTextMarkup::withArguments(const QString& Text, const QVariantList& Values) const
{
    // The first pass collects the distinct placeholder numbers. The std::map keeps them sorted, so
    // the smallest number gets value 0, and so on. For "%3 of %1" with values [a, b], 1 maps to 0
    // and 3 maps to 1, giving "b of a".
    std::map<int, int> ValueOfNumber;
    for (int Position = 0, Length = 0; Position < Text.size(); Position += std::max(Length, 1))
    {
        if (const int Number = placeholderAt(Text, Position, Length))
        {
            ValueOfNumber.emplace(Number, 0);
        }
    }
    int Next = 0;
    for (auto& Entry : ValueOfNumber)
    {
        Entry.second = Next++;
    }
    QString Filled;
    Filled.reserve(Text.size());
    // The second pass steps over a whole placeholder, or over one character where there is none.
    for (int Position = 0, Length = 0; Position < Text.size(); Position += std::max(Length, 1))
    {
        const int Number = placeholderAt(Text, Position, Length);
        const int Index = Number == 0 ? -1 : ValueOfNumber.at(Number);
        if (Index >= 0 && Index < Values.size())
        {
            Filled += Values.at(Index).toString();
        }
        else
        {
            // A placeholder without a value, or any other character, is copied unchanged.
            Filled += Text.mid(Position, std::max(Length, 1));
        }
    }
    return Filled;
}

QString TTextMarkup::firstLengthVariant(const QString& Text) const
{
    // Text before the first separator, or the whole text when it has none.
    return Text.section(LengthVariantSeparator, 0, 0);
}

} // namespace quelm::qmlcomponents
