/*
 * Builds sprite pictures with per-pixel and QPainter work on premultiplied ARGB32 images: creature
 * marks, outfit colouring, layering, highlighting and base-plate frames. Outfit colouring runs in
 * two steps: colorizeOutfitMask maps the mask's key colours to the chosen colours, then
 * multiplyImages scales the base by the result, and createMaskedSprite chains the two. Functions
 * returning a sprite wrap their image in a TSingleSprite. highlightBaseplateSprite loads its strip
 * once and keeps each cut frame for later calls.
 */
#include "sprites/spriteimages.h"

#include "sprites/singlesprite.h"
#include "sprites/spritelayout.h"

#include <QPainter>
#include <QPixmap>

#include <map>

namespace quelm::sprites
{

namespace
{
// Mask keys compared as whole opaque pixels; the premultiplied conversion leaves opaque pixels
// unchanged, so they still match.
constexpr QRgb YellowKey = 0xFFFFFF00;
constexpr QRgb RedKey = 0xFFFF0000;
constexpr QRgb GreenKey = 0xFF00FF00;
constexpr QRgb BlueKey = 0xFF0000FF;
// Edge of one square frame of the base-plate strip.
constexpr int BaseplateFrameEdge = 32;
} // namespace

std::shared_ptr<TSprite> createCreatureMarkImage(const std::vector<QColor>& Colors)
{
    // Layout 0 gives the 32 x 32 size, so with that size at most eight rings fit: index 7 leaves
    // width 2, index 8 gives -2 and stops.
    const QSize Size = spriteSizeForLayout(0);
    // An image rather than a pixmap: it is painted off the GUI thread.
    QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    {
        // Scoped so painting ends before the image is copied into the sprite.
        QPainter Painter(&Image);
        // A transparent brush leaves each rectangle's inside unfilled, so the inner rings stay
        // visible.
        Painter.setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
        for (std::size_t Index = 0; Index < Colors.size(); ++Index)
        {
            // Each ring moves 2 pixels in per side, matching the 2-pixel pen: index 0 is drawn at
            // 1 with width 30, index 1 at 3 with width 26.
            const int Inset = 1 + 2 * int(Index);
            const int Width = Size.width() - 2 - 4 * int(Index);
            const int Height = Size.height() - 2 - 4 * int(Index);
            if (Width <= 0 || Height <= 0)
            {
                break;
            }
            QPen Pen(Colors[Index]);
            Pen.setWidth(2);
            Pen.setJoinStyle(Qt::MiterJoin);
            Painter.setPen(Pen);
            Painter.drawRect(Inset, Inset, Width, Height);
        }
    }
    return std::make_shared<TSingleSprite>(Image);
}

QImage colorizeOutfitMask(const QImage& Mask, const QColor& Head, const QColor& Torso, const QColor& Legs,
                          const QColor& Detail)
{
    // One QRgb per pixel, so each pixel can be matched exactly against the keys.
    const QImage Source = Mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage Result(Source.size(), QImage::Format_ARGB32_Premultiplied);
    // QColor::rgb() gives an opaque value, so coloured pixels are always fully opaque.
    const QRgb HeadRgb = Head.rgb();
    const QRgb TorsoRgb = Torso.rgb();
    const QRgb LegsRgb = Legs.rgb();
    const QRgb DetailRgb = Detail.rgb();
    for (int Y = 0; Y < Source.height(); ++Y)
    {
        const auto* pIn = reinterpret_cast<const QRgb*>(Source.constScanLine(Y));
        auto* pOut = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        for (int X = 0; X < Source.width(); ++X)
        {
            // Only exact key matches are recoloured; semi-transparent or blended edge pixels fall
            // to white, which leaves the base unchanged in multiplyImages.
            switch (pIn[X])
            {
            case YellowKey:
                pOut[X] = HeadRgb;
                break;
            case RedKey:
                pOut[X] = TorsoRgb;
                break;
            case GreenKey:
                pOut[X] = LegsRgb;
                break;
            case BlueKey:
                pOut[X] = DetailRgb;
                break;
            default:
                pOut[X] = 0xFFFFFFFF;
                break;
            }
        }
    }
    return Result;
}

QImage multiplyImages(const QImage& Base, const QImage& ColoredMask)
{
    // Premultiplied throughout: scaling each colour channel by at most 1 keeps it below the alpha.
    const QImage BaseSource = Base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage MaskSource = ColoredMask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage Result(BaseSource.size(), QImage::Format_ARGB32_Premultiplied);
    for (int Y = 0; Y < BaseSource.height(); ++Y)
    {
        const auto* pBase = reinterpret_cast<const QRgb*>(BaseSource.constScanLine(Y));
        // Null for rows below a shorter mask, so those rows keep the base.
        const QRgb* pMask =
            Y < MaskSource.height() ? reinterpret_cast<const QRgb*>(MaskSource.constScanLine(Y)) : nullptr;
        auto* pOut = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        for (int X = 0; X < BaseSource.width(); ++X)
        {
            const QRgb B = pBase[X];
            // Outside a smaller mask the base is kept, as under a white mask pixel.
            const QRgb C = (pMask != nullptr && X < MaskSource.width()) ? pMask[X] : 0xFFFFFFFF;
            // Each channel is scaled by the mask channel over 255, for example mask red 128 on
            // base red 200 gives 100; premultiplied values stay at or below the base's alpha.
            pOut[X] = qRgba(qRed(C) * qRed(B) / 255, qGreen(C) * qGreen(B) / 255, qBlue(C) * qBlue(B) / 255,
                            qAlpha(B));
        }
    }
    return Result;
}

std::shared_ptr<TSprite> createMaskedSprite(const QColor& Head, const QColor& Torso, const QColor& Legs,
                                            const QColor& Detail, const std::shared_ptr<TSprite>& pBase,
                                            const std::shared_ptr<TSprite>& pMask)
{
    // The result has the base's size; a larger mask is cut off, a smaller one leaves the rest of
    // the base as it is.
    const QImage Colored = colorizeOutfitMask(pMask->image(), Head, Torso, Legs, Detail);
    return std::make_shared<TSingleSprite>(multiplyImages(pBase->image(), Colored));
}

std::shared_ptr<TSprite> createLayeredSprite(const std::shared_ptr<TSprite>& pLower,
                                             const std::shared_ptr<TSprite>& pUpper)
{
    // Lower is converted to a local copy and painted on directly, so the source sprite is not
    // changed.
    QImage Lower = pLower->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage Upper = pUpper->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter Painter(&Lower);
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Drawing into Lower's whole rectangle scales Upper to that size.
        Painter.drawImage(Lower.rect(), Upper);
    }
    return std::make_shared<TSingleSprite>(Lower);
}

QImage createHighlightedImage(const QImage& Image)
{
    QImage Result = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int Y = 0; Y < Result.height(); ++Y)
    {
        auto* pLine = reinterpret_cast<QRgb*>(Result.scanLine(Y));
        for (int X = 0; X < Result.width(); ++X)
        {
            const QRgb Pixel = pLine[X];
            // Any pixel that is not fully opaque, including partly transparent edges, is cleared.
            if (qAlpha(Pixel) != 255)
            {
                pLine[X] = 0;
                continue;
            }
            // Each channel becomes about half of the pixel plus a fixed offset: red 0 gives 127,
            // red 255 gives 254.
            pLine[X] = qRgba((qRed(Pixel) + 255) * 127 / 255, (qGreen(Pixel) + 225) * 127 / 255,
                             (qBlue(Pixel) + 55) * 127 / 255, 255);
        }
    }
    return Result;
}

std::shared_ptr<TSprite> highlightBaseplateSprite(quint32 Index)
{
    // An image, not a pixmap: this runs on the render thread.
    static const QImage Strip = QImage(QStringLiteral(":/cursors/highlight-baseplate.png"))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Keyed by the frame's x offset, so indexes that wrap to the same offset share one sprite; not
    // locked.
    static std::map<int, std::shared_ptr<TSprite>> Frames;
    // A strip that failed to load has width 0, which would make the modulo below divide by zero.
    if (Strip.width() < BaseplateFrameEdge)
    {
        // Without the strip there is nothing to cut: draw nothing rather than divide by zero.
        QImage Empty(BaseplateFrameEdge, BaseplateFrameEdge, QImage::Format_ARGB32_Premultiplied);
        Empty.fill(Qt::transparent);
        return std::make_shared<TSingleSprite>(Empty);
    }
    // Widened to 64 bits so a large index times 32 cannot overflow; with a 128-wide strip, index 5
    // gives 160 mod 128 = 32.
    const int X = int((quint64(Index) * BaseplateFrameEdge) % quint64(Strip.width()));
    // operator[] inserts an empty pointer on first use, and the frame is cut into it below.
    auto& pFrame = Frames[X];
    if (!pFrame)
    {
        pFrame = std::make_shared<TSingleSprite>(Strip.copy(X, 0, BaseplateFrameEdge, BaseplateFrameEdge));
    }
    return pFrame;
}

} // namespace quelm::sprites
