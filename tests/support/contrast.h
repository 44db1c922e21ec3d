#pragma once

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QRgb>

namespace quelm::test
{

// Pixels that differ visibly from the ground they lie on.
constexpr double VisibleContrast = 1.5;

// The relative luminance of a colour, from 0 (black) to 1 (white).
double relativeLuminance(QRgb Colour);

// The contrast ratio of two colours as accessibility guidelines measure it for text: the lighter's
// relative luminance plus 0.05 over the darker's, from 1 (alike) to 21 (black on white).
double contrastRatio(QRgb First, QRgb Second);

// The contrast of a sign against the face of the button it lies on, measured on the drawn picture
// of the button. A row's face is the colour just inside the button's rim (in the rounded corners,
// that of the nearest straight row); the sign is every pixel inside the rim that differs visibly
// from its row's face. A sign is lighter than the face or darker, and may be ringed by a rim of the
// other kind: its body is its lighter or its darker pixels, whichever stand out more, as long as
// they make a quarter of the sign or more. The result is the ratio half of the body's pixels reach,
// so a few pixels of a hook or an edge do not carry it. A sign that differs nowhere visibly has a
// contrast of 1.
double signContrast(const QImage& Picture, int Rim);

// A text and what lies under it, taken from a grab of the area the text covers: the ground is the
// colour most of the area has, the ink the colour of two pixels or more that stands out from the
// ground the most (a glyph's antialiased edge lies between the two, so its core is the ink).
struct TInkOnGround
{
    QRgb ink = 0;
    QRgb ground = 0;
    double contrast = 1.0;
};
TInkOnGround inkOnGround(const QImage& Grab, const QRect& Area);

} // namespace quelm::test
