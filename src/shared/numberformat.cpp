/*
 * Formats unsigned whole numbers with one fixed US English locale, so the comma grouping never
 * follows the user's system locale.
 */
#include "shared/numberformat.h"

#include <QtCore/QLocale>

namespace shared
{

namespace
{

const QLocale& englishLocale()
{
    static const QLocale Locale(QLocale::English, QLocale::UnitedStates);
    return Locale;
}

} // namespace

QString formatUnsigned32(quint32 Value)
{
    return englishLocale().toString(Value);
}

QString formatUnsigned64(quint64 Value)
{
    return englishLocale().toString(Value);
}

} // namespace shared
