/*
 * Maps palette indexes and health fractions to colours; the functions keep no state.
 */
#include "shared/colorrules.h"

namespace shared
{

namespace
{

constexpr int kOutfitColumns = 19;
constexpr int kOutfitColorCount = 134;

struct SaturationAndValue
{
    double saturation;
    double value;
};

constexpr SaturationAndValue kOutfitRows[7] = {
    {0.25, 1.0}, {0.25, 0.75}, {0.5, 0.75}, {0.667, 0.75}, {1.0, 1.0}, {1.0, 0.75}, {1.0, 0.5},
};

} // namespace

QColor eightBitColor(std::uint8_t Index)
{
    if (Index >= 216)
    {
        return QColor(0, 0, 0);
    }
    // Index 40 gives red 40/36=1 → 51, green 40/6=6, 6%6=0 → 0, and blue 40%6=4 → 204.
    return QColor((Index / 36 % 6) * 51, (Index / 6 % 6) * 51, (Index % 6) * 51);
}

QColor outfitColor(int Index)
{
    if (Index < 0 || Index >= kOutfitColorCount)
    {
        return QColor(Qt::white);
    }
    // Index 133 is alone in row 7 and has column 0, so the seven-row kOutfitRows is never indexed
    // at 7.
    const int row = Index / kOutfitColumns;
    const int column = Index % kOutfitColumns;
    QColor color;
    if (column == 0)
    {
        // In the grey column the value falls by sevenths: row 0 is white and row 7 is black.
        color = QColor::fromHsvF(0.0, 0.0, 1.0 - row / 7.0, 1.0);
    }
    else
    {
        const SaturationAndValue& shade = kOutfitRows[row];
        color = QColor::fromHsvF(column * 0.05555555555555555, shade.saturation, shade.value, 1.0);
    }
    // Converting through QRgb returns an 8-bit RGB colour instead of an HSV one.
    return QColor::fromRgba(color.rgba());
}

QColor healthBarColor(float HealthFraction)
{
    // Each bound belongs to the next band: exactly 0.6 is light green and 0.95 is full green.
    if (HealthFraction < 0.04f)
    {
        return QColor(96, 0, 0);
    }
    if (HealthFraction < 0.1f)
    {
        return QColor(192, 0, 0);
    }
    if (HealthFraction < 0.3f)
    {
        return QColor(192, 48, 48);
    }
    if (HealthFraction < 0.6f)
    {
        return QColor(192, 192, 0);
    }
    if (HealthFraction < 0.95f)
    {
        return QColor(96, 192, 96);
    }
    return QColor(0, 192, 0);
}

} // namespace shared
