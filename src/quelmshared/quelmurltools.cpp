/*
 * Recognizes text with dotted words that may be addresses and rewrites characters outside a small
 * ASCII set to "?" inside each dotted run; it also limits which web URLs are opened and how query
 * items are added. The regular expressions are function-local statics built once on first use.
 * sanitizeUrlsInText runs looksLikeUrl first, then replaceUnsafeCharacters on each rebuilt dotted
 * run.
 */
#include "quelmshared/quelmurltools.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

namespace quelm::shared
{

namespace
{

// "-" stands last so it is a literal character; as a range it would let "<", ">", "@", "[",
// "\", "]" and "^" pass as safe.
const QRegularExpression& unsafeCharacterExpression()
{
    static const QRegularExpression expression(QStringLiteral("[^a-zA-Z0-9$+_.;:/?&=-]"));
    return expression;
}

const QRegularExpression& weightExpression()
{
    static const QRegularExpression expression(QStringLiteral("[0-9]+\\.[0-9]{2} oz"));
    return expression;
}

const QRegularExpression& dottedWordExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\S+\\.\\S+"));
    return expression;
}

// Unicode properties make letters such as "é" word characters, so a host name with them stays
// one part when the text is split at word boundaries.
const QRegularExpression& wordBoundaryExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\b"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return expression;
}

QString encodeQueryPart(const QString& Part)
{
    // QUrlQuery alone would decode "%41" and keep "+" (read as a blank by servers).
    return QString::fromLatin1(QUrl::toPercentEncoding(Part));
}

} // namespace

bool TQuelmUrlTools::containsUnsafeCharacters(const QString& Text) const
{
    return Text.contains(unsafeCharacterExpression());
}

// Weights are replaced first so that an item text such as "weighs 3.75 oz" is not taken for an
// address; any run of non-blanks with a dot inside, such as "a.b", counts, while "end." alone does
// not.
bool TQuelmUrlTools::looksLikeUrl(const QString& Text) const
{
    QString withoutWeights = Text;
    withoutWeights.replace(weightExpression(), QStringLiteral(" weight "));
    return withoutWeights.contains(dottedWordExpression());
}

void TQuelmUrlTools::replaceUnsafeCharacters(QString& Text) const
{
    Text.replace(unsafeCharacterExpression(), QStringLiteral("?"));
}

QString TQuelmUrlTools::sanitizeUrlsInText(const QString& Text) const
{
    if (!looksLikeUrl(Text))
    {
        return Text;
    }
    // Splitting at word boundaries keeps words and the runs between them as separate parts, e.g.
    // "visit café.fr" gives "", "visit", " ", "café", ".", "fr", "". Only a part that is exactly
    // "." joins the previous word and the next part, so "café.fr" is rebuilt and becomes
    // "caf?.fr", while a sentence end ". " is a different part and stays as it is.
    const QStringList parts = Text.split(wordBoundaryExpression());
    QStringList result;
    result.append(parts.value(0));
    for (int index = 1; index < parts.size(); ++index)
    {
        if (parts.at(index) == QLatin1String("."))
        {
            QString& dotted = result.last();
            dotted.append(QLatin1Char('.'));
            if (index + 1 < parts.size())
            {
                ++index;
                dotted.append(parts.at(index));
            }
            replaceUnsafeCharacters(dotted);
        }
        else
        {
            result.append(parts.at(index));
        }
    }
    return result.join(QString());
}

bool TQuelmUrlTools::isOpenableWebUrl(const QUrl& Url)
{
    if (!Url.isValid() || Url.isRelative() || Url.host().isEmpty())
    {
        return false;
    }
    const QString scheme = Url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool TQuelmUrlTools::openWebUrl(const QUrl& Url)
{
    if (!isOpenableWebUrl(Url))
    {
        qWarning().noquote() << "Refused to open a URL that is not an absolute http(s) address:"
                             << Url.toDisplayString();
        return false;
    }
    return QDesktopServices::openUrl(Url);
}

// Items already in Base's query are kept, and the new ones are appended after them; each key and
// value is percent-encoded first, e.g. "a+b" becomes "a%2Bb".
QUrl TQuelmUrlTools::withQueryItems(const QUrl& Base, const QList<QPair<QString, QString>>& Items)
{
    QUrl url = Base;
    QUrlQuery query(url);
    for (const auto& item : Items)
    {
        query.addQueryItem(encodeQueryPart(item.first), encodeQueryPart(item.second));
    }
    url.setQuery(query);
    return url;
}

} // namespace quelm::shared
