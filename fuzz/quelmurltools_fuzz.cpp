#include "quelmshared/quelmurltools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Chat text from the server goes through the sanitiser before anyone sees or copies it.
// Text that does not look like an address must come back unchanged, and no dotted sequence of a
// sanitised text may keep a character outside the safe set.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
    {
        return 0;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const quelm::shared::TQuelmUrlTools tools;
    const QString sanitized = tools.sanitizeUrlsInText(text);
    if (!tools.looksLikeUrl(text) && sanitized != text)
    {
        std::abort();
    }
    QString replaced = text;
    tools.replaceUnsafeCharacters(replaced);
    if (tools.containsUnsafeCharacters(replaced))
    {
        std::abort();
    }
    return 0;
}
