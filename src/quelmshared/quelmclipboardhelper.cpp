/*
 * Passes text to the platform clipboard helper, first through the URL tools' sanitizer, or
 * unchanged when the second method is used.
 */
#include "quelmshared/quelmclipboardhelper.h"

#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"

#include <stdexcept>

namespace quelm::shared
{

TQuelmClipboardHelper::TQuelmClipboardHelper(std::shared_ptr<::shared::TClipboardHelper> pClipboardHelper,
                                             std::shared_ptr<TQuelmUrlTools> pUrlTools)
    : m_pClipboardHelper(std::move(pClipboardHelper)), m_pUrlTools(std::move(pUrlTools))
{
    // Both pointers are checked once here, so the copy methods can use them without testing for
    // null.
    if (!m_pClipboardHelper || !m_pUrlTools)
    {
        throw std::invalid_argument("TQuelmClipboardHelper needs a clipboard helper and URL tools");
    }
}

void TQuelmClipboardHelper::copyToClipboard(const QString& Text)
{
    m_pClipboardHelper->setText(m_pUrlTools->sanitizeUrlsInText(Text));
}

void TQuelmClipboardHelper::copyToClipboardWithoutSanitizing(const QString& Text)
{
    m_pClipboardHelper->setText(Text);
}

} // namespace quelm::shared
