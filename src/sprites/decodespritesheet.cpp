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
        // Sheets are stored as PNG or BMP, whose headers state the size of the one picture they
        // hold. Other formats the image plugins would accept (a GIF's frames may be far larger
        // than its declared screen) are refused instead of trusted with the allocation.
        const QByteArray Format = Reader.format();
        if (Format != "png" && Format != "bmp")
        {
            return pImage;
        }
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
