#include "sprites/decodespritesheet.h"

#include "shared/readonlymemoryblob.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace quelm::sprites
{

TSpritesheetPointer decodeSpritesheet(const TCompressedSpritesheetPointer& pBytes,
                                      const TImageDecodeLimits& Limits)
{
    auto pImage = std::make_shared<QImage>();
    if (!pBytes)
    {
        return pImage;
    }
    try
    {
        QByteArray Bytes = pBytes->data();
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::ReadOnly);
        QImageReader Reader(&Buffer);
        // Formats the image plugins would accept beyond the listed ones are refused instead of
        // trusted with the allocation.
        const QByteArray Format = Reader.format();
        if (std::find(Limits.formats.begin(), Limits.formats.end(), Format) == Limits.formats.end())
        {
            return pImage;
        }
        const QSize DeclaredSize = Reader.size();
        if (!DeclaredSize.isValid() || DeclaredSize.width() > Limits.maximumEdgeLength ||
            DeclaredSize.height() > Limits.maximumEdgeLength)
        {
            return pImage;
        }
        QImage Decoded;
        if (Reader.read(&Decoded))
        {
            *pImage = Decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    catch (const std::exception&)
    {
        // A blob that cannot deliver its bytes counts as a damaged sheet.
        *pImage = QImage();
    }
    return pImage;
}

} // namespace quelm::sprites
