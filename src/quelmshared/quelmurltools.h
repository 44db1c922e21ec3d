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

    virtual bool containsUnsafeCharacters(const QString& text) const;
    virtual bool looksLikeUrl(const QString& text) const;
    virtual void replaceUnsafeCharacters(QString& text) const;
    virtual QString sanitizeUrlsInText(const QString& text) const;

    // True only for absolute http or https URLs with a host; nothing else may reach a browser.
    static bool isOpenableWebUrl(const QUrl& url);
    // Opens the URL in the desktop browser when isOpenableWebUrl allows it; anything else is
    // refused with a warning in the log. Returns whether the browser was asked to open it.
    static bool openWebUrl(const QUrl& url);
    // Appends the items to the URL's query. Keys and values are encoded completely, so outside
    // values cannot add parameters or change the URL's other parts.
    static QUrl withQueryItems(const QUrl& base, const QList<QPair<QString, QString>>& items);
};

} // namespace quelm::shared
