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

QColor eightBitColor(std::uint8_t index)
{
    if (index >= 216)
    {
        return QColor(0, 0, 0);
    }
    return QColor((index / 36 % 6) * 51, (index / 6 % 6) * 51, (index % 6) * 51);
}

QColor outfitColor(int index)
{
    if (index < 0 || index >= kOutfitColorCount)
    {
        return QColor(Qt::white);
    }
    const int row = index / kOutfitColumns;
    const int column = index % kOutfitColumns;
    QColor color;
    if (column == 0)
    {
        color = QColor::fromHsvF(0.0, 0.0, 1.0 - row / 7.0, 1.0);
    }
    else
    {
        const SaturationAndValue& shade = kOutfitRows[row];
        color = QColor::fromHsvF(column * 0.05555555555555555, shade.saturation, shade.value, 1.0);
    }
    return QColor::fromRgba(color.rgba());
}

QColor healthBarColor(float healthFraction)
{
    if (healthFraction < 0.04f)
    {
        return QColor(96, 0, 0);
    }
    if (healthFraction < 0.1f)
    {
        return QColor(192, 0, 0);
    }
    if (healthFraction < 0.3f)
    {
        return QColor(192, 48, 48);
    }
    if (healthFraction < 0.6f)
    {
        return QColor(192, 192, 0);
    }
    if (healthFraction < 0.95f)
    {
        return QColor(96, 192, 96);
    }
    return QColor(0, 192, 0);
}

} // namespace shared
