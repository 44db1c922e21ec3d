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
    TQuelmClipboardHelper(std::shared_ptr<::shared::TClipboardHelper> pClipboardHelper,
                          std::shared_ptr<TQuelmUrlTools> pUrlTools);
    virtual ~TQuelmClipboardHelper() = default;

    virtual void copyToClipboard(const QString& Text);
    virtual void copyToClipboardWithoutSanitizing(const QString& Text);

private:
    std::shared_ptr<::shared::TClipboardHelper> m_pClipboardHelper;
    std::shared_ptr<TQuelmUrlTools> m_pUrlTools;
};

} // namespace quelm::shared
