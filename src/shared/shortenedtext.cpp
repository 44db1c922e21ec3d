#include "shared/shortenedtext.h"

namespace shared
{

QString shortenedText(const QString& Text, int MaximumLength)
{
    if (Text.size() <= MaximumLength)
    {
        return Text;
    }
    int kept = MaximumLength - 1;
    // Half a surrogate pair would be drawn as a box.
    if (Text.at(kept - 1).isHighSurrogate())
    {
        --kept;
    }
    QString shortened;
    // Reserved exactly: appending to a copy would round the storage up to the next power of two.
    shortened.reserve(kept + 1);
    shortened.append(Text.constData(), kept);
    shortened.append(QChar(0x2026));
    return shortened;
}

} // namespace shared
