/*
 * Measures colours for picture tests. relativeLuminance linearises each sRGB channel and weights
 * the three channels, and contrastRatio compares two luminances. signContrast scores a sign
 * against the face of its button, and inkOnGround scores text against its ground; both rest on
 * those two functions.
 */
#include "support/contrast.h"

#include <QtGui/QColor>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace quelm::test
{

double relativeLuminance(QRgb Colour)
{
    const auto linear = [](int Channel)
    {
        const double Value = Channel / 255.0;
        // Channel 0 gives 0 and channel 255 gives 1; small values take the linear part of the
        // curve.
        return Value <= 0.03928 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(Colour)) + 0.7152 * linear(qGreen(Colour)) + 0.0722 * linear(qBlue(Colour));
}

double contrastRatio(QRgb First, QRgb Second)
{
    // Adding 0.05 keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    const double A = relativeLuminance(First) + 0.05;
    const double B = relativeLuminance(Second) + 0.05;
    return std::max(A, B) / std::min(A, B);
}

double signContrast(const QImage& Picture, int Rim)
{
    // Rows within about a fifth of the height from the top or bottom take the face of the nearest
    // row outside that band.
    const int Corner = Picture.height() / 5 + 1;
    std::vector<double> Lighter;
    std::vector<double> Darker;
    // Both loops skip the rim and one pixel more on each side.
    for (int Y = Rim + 1; Y < Picture.height() - Rim - 1; ++Y)
    {
        const QRgb Face = Picture.pixel(Rim, std::clamp(Y, Corner, Picture.height() - 1 - Corner));
        for (int X = Rim + 1; X < Picture.width() - Rim - 1; ++X)
        {
            const QRgb Pixel = Picture.pixel(X, Y);
            const double Contrast = contrastRatio(Pixel, Face);
            if (Contrast >= VisibleContrast)
            {
                (relativeLuminance(Pixel) > relativeLuminance(Face) ? Lighter : Darker).push_back(Contrast);
            }
        }
    }
    const std::size_t Sign = Lighter.size() + Darker.size();
    // Body starts at 1, so a picture with no visible sign returns 1.
    double Body = 1.0;
    for (std::vector<double>* pPart : {&Lighter, &Darker})
    {
        // A part counts only if it holds at least a quarter of the sign: with 20 lighter and 80
        // darker pixels, only the darker part is used.
        if (!pPart->empty() && 4 * pPart->size() >= Sign)
        {
            // nth_element finds the middle value without a full sort; for an even count it takes
            // the upper middle.
            std::nth_element(pPart->begin(), pPart->begin() + pPart->size() / 2, pPart->end());
            Body = std::max(Body, (*pPart)[pPart->size() / 2]);
        }
    }
    return Body;
}

TInkOnGround inkOnGround(const QImage& Grab, const QRect& Area)
{
    std::map<QRgb, int> Colours;
    const QRect Inside = Area.intersected(Grab.rect());
    for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
    {
        for (int X = Inside.left(); X <= Inside.right(); ++X)
        {
            // Alpha is forced opaque, so colours that differ only in alpha count as one.
            ++Colours[Grab.pixel(X, Y) | 0xFF000000u];
        }
    }
    TInkOnGround Measure;
    if (Colours.empty())
    {
        return Measure;
    }
    Measure.ground = std::max_element(Colours.begin(), Colours.end(),
                                      [](const auto& A, const auto& B) { return A.second < B.second; })
                         ->first;
    Measure.ink = Measure.ground;
    for (const auto& [Colour, Count] : Colours)
    {
        const double Contrast = contrastRatio(Colour, Measure.ground);
        // Colours seen once are skipped; if none qualify, ink stays the ground colour with
        // contrast 1.
        if (Count >= 2 && Contrast > Measure.contrast)
        {
            Measure.ink = Colour;
            Measure.contrast = Contrast;
        }
    }
    return Measure;
}

} // namespace quelm::test
