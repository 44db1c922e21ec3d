#include "protocol/serverstring.h"

#include "shared/visibleline.h"

#include <QtCore/QString>

#include <algorithm>
#include <climits>

namespace quelm::protocol
{

void keepServerString(EServerString Kind, const char* pLatin1, std::size_t Count, std::string& Target)
{
    // Printable ASCII within the bound is kept byte for byte: the common case, and every creature
    // of a map passes here.
    const bool printable =
        std::all_of(pLatin1, pLatin1 + Count, [](char Byte) { return Byte >= 0x20 && Byte < 0x7F; });
    const std::size_t maximum = static_cast<std::size_t>(maximumServerStringLength(Kind));
    if (printable && Count <= maximum)
    {
        Target.assign(pLatin1, Count);
        return;
    }
    if (Kind == EServerString::Document)
    {
        // A u16 length never says more than the kind's maximum.
        const std::size_t kept = std::min(Count, maximum);
        Target = QString::fromLatin1(pLatin1, static_cast<int>(kept)).toStdString();
        return;
    }
    // The bound counts what the kind keeps, and the breaks and soft hyphens that it leaves out may
    // stand anywhere: only printable ASCII, which keeps every character, is cut before it is converted.
    const std::size_t converted = std::min<std::size_t>(printable ? maximum + 1 : Count, INT_MAX);
    const QString sent = QString::fromLatin1(pLatin1, static_cast<int>(converted));
    const QString visible = isOneLineServerString(Kind)
                                ? ::shared::visibleLine(sent, static_cast<int>(maximum))
                                : ::shared::visibleText(sent, static_cast<int>(maximum));
    Target = visible.toStdString();
}

} // namespace quelm::protocol
