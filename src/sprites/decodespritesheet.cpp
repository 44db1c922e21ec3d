#include "sprites/decodespritesheet.h"

#include "shared/readonlymemoryblob.h"

#include <QBuffer>
#include <QImageReader>

namespace quelm::sprites
{

TSpritesheetPointer decodeSpritesheet(const TCompressedSpritesheetPointer& pBytes)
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
        const QSize DeclaredSize = Reader.size();
        if (!DeclaredSize.isValid() || DeclaredSize.width() > MaximumSpritesheetEdgeLength ||
            DeclaredSize.height() > MaximumSpritesheetEdgeLength)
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
