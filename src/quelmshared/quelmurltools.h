#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace quelm::shared
{

// Recognises web addresses in chat text and makes them safe before text reaches the clipboard
// or another player. Also the one place that builds and opens browser URLs.
class TQuelmUrlTools
{
public:
    virtual ~TQuelmUrlTools() = default;

    virtual bool containsUnsafeCharacters(const QString& Text) const;
    virtual bool looksLikeUrl(const QString& Text) const;
    virtual void replaceUnsafeCharacters(QString& Text) const;
    virtual QString sanitizeUrlsInText(const QString& Text) const;

    // True only for absolute http or https URLs with a host; nothing else may reach a browser.
    static bool isOpenableWebUrl(const QUrl& Url);
    // Opens the URL in the desktop browser when isOpenableWebUrl allows it; anything else is
    // refused with a warning in the log. Returns whether the browser was asked to open it.
    static bool openWebUrl(const QUrl& Url);
    // Appends the items to the URL's query. Keys and values are encoded completely, so outside
    // values cannot add parameters or change the URL's other parts.
    static QUrl withQueryItems(const QUrl& Base, const QList<QPair<QString, QString>>& Items);
};

} // namespace quelm::shared
