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

QString encodeQueryPart(const QString& part)
{
    // QUrlQuery alone would decode "%41" and keep "+" (read as a blank by servers).
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

} // namespace

bool TQuelmUrlTools::containsUnsafeCharacters(const QString& text) const
{
    return text.contains(unsafeCharacterExpression());
}

bool TQuelmUrlTools::looksLikeUrl(const QString& text) const
{
    QString withoutWeights = text;
    withoutWeights.replace(weightExpression(), QStringLiteral(" weight "));
    return withoutWeights.contains(dottedWordExpression());
}

void TQuelmUrlTools::replaceUnsafeCharacters(QString& text) const
{
    text.replace(unsafeCharacterExpression(), QStringLiteral("?"));
}

QString TQuelmUrlTools::sanitizeUrlsInText(const QString& text) const
{
    if (!looksLikeUrl(text))
    {
        return text;
    }
    const QStringList parts = text.split(wordBoundaryExpression());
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

bool TQuelmUrlTools::isOpenableWebUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
    {
        return false;
    }
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool TQuelmUrlTools::openWebUrl(const QUrl& url)
{
    if (!isOpenableWebUrl(url))
    {
        qWarning().noquote() << "Refused to open a URL that is not an absolute http(s) address:"
                             << url.toDisplayString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QUrl TQuelmUrlTools::withQueryItems(const QUrl& base, const QList<QPair<QString, QString>>& items)
{
    QUrl url = base;
    QUrlQuery query(url);
    for (const auto& item : items)
    {
        query.addQueryItem(encodeQueryPart(item.first), encodeQueryPart(item.second));
    }
    url.setQuery(query);
    return url;
}

} // namespace quelm::shared
