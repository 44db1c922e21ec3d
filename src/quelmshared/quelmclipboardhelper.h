#pragma once

#include <QtCore/QString>

#include <memory>

namespace shared
{
class TClipboardHelper;
}

namespace quelm::shared
{

class TQuelmUrlTools;

// Copies text for the player; addresses in it are made safe first unless asked otherwise.
class TQuelmClipboardHelper
{
public:
    TQuelmClipboardHelper(std::shared_ptr<::shared::TClipboardHelper> clipboardHelper,
                          std::shared_ptr<TQuelmUrlTools> urlTools);
    virtual ~TQuelmClipboardHelper() = default;

    virtual void copyToClipboard(const QString& text);
    virtual void copyToClipboardWithoutSanitizing(const QString& text);

private:
    std::shared_ptr<::shared::TClipboardHelper> m_clipboardHelper;
    std::shared_ptr<TQuelmUrlTools> m_urlTools;
};

} // namespace quelm::shared
