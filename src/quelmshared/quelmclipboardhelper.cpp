#include "quelmshared/quelmclipboardhelper.h"

#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"

#include <stdexcept>

namespace quelm::shared
{

TQuelmClipboardHelper::TQuelmClipboardHelper(std::shared_ptr<::shared::TClipboardHelper> clipboardHelper,
                                             std::shared_ptr<TQuelmUrlTools> urlTools)
    : m_clipboardHelper(std::move(clipboardHelper)), m_urlTools(std::move(urlTools))
{
    if (!m_clipboardHelper || !m_urlTools)
    {
        throw std::invalid_argument("TQuelmClipboardHelper needs a clipboard helper and URL tools");
    }
}

void TQuelmClipboardHelper::copyToClipboard(const QString& text)
{
    m_clipboardHelper->setText(m_urlTools->sanitizeUrlsInText(text));
}

void TQuelmClipboardHelper::copyToClipboardWithoutSanitizing(const QString& text)
{
    m_clipboardHelper->setText(text);
}

} // namespace quelm::shared
