#include "protocol/serverstring.h"

#include "shared/shortenedtext.h"
#include "shared/visibleline.h"

#include <QtCore/QString>

#include <algorithm>

namespace quelm::protocol
{

void keepServerString(EServerString Kind, const char* pLatin1, std::size_t Count, std::string& Target)
{
    const std::size_t maximum = static_cast<std::size_t>(maximumServerStringLength(Kind));
    // Printable ASCII within the bound is kept byte for byte: the common case, and every creature
    // of a map passes here.
    const bool printable =
        std::all_of(pLatin1, pLatin1 + Count, [](char Byte) { return Byte >= 0x20 && Byte < 0x7F; });
    if (printable && Count <= maximum)
    {
        Target.assign(pLatin1, Count);
        return;
    }
    // Cut before anything else is made of it, so that only what is kept is converted.
    const int kept = static_cast<int>(std::min(Count, maximum + 1));
    const QString shortened =
        ::shared::shortenedText(QString::fromLatin1(pLatin1, kept), static_cast<int>(maximum));
    const QString visible =
        isOneLineServerString(Kind) ? ::shared::visibleLine(shortened) : ::shared::visibleText(shortened);
    Target = visible.toStdString();
}

} // namespace quelm::protocol
