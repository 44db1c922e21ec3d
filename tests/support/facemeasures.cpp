/*
 * Counts stray pixels on a control's face in a grab. For each sampled row it finds the most common
 * colour, then counts the pixels that differ from it by more than a small threshold.
 */
#include "support/facemeasures.h"

#include <QtGui/QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace quelm::test
{

int faceSeamPixels(const QImage& Grab, const QRectF& SceneRect)
{
    // Rounds inward so only whole pixels count: a rect from 10.5 to 40.5 gives columns 11 to 39,
    // since QRect's right edge is inclusive.
    const QRect Whole(
        QPoint(static_cast<int>(std::ceil(SceneRect.left())), static_cast<int>(std::ceil(SceneRect.top()))),
        QPoint(static_cast<int>(std::floor(SceneRect.right())) - 1,
               static_cast<int>(std::floor(SceneRect.bottom())) - 1));
    int Seams = 0;
    // Two rows below the top rim and two above the bottom one; a column away from either side's rim.
    for (const int Y : {Whole.top() + 2, Whole.top() + 3, Whole.bottom() - 3, Whole.bottom() - 2})
    {
        std::map<QRgb, int> Colours;
        for (int X = Whole.left() + 2; X <= Whole.right() - 2; ++X)
        {
            ++Colours[Grab.pixel(X, Y)];
        }
        // A rect too narrow for any sample column leaves the map empty, and that row is skipped.
        if (Colours.empty())
        {
            continue;
        }
        // Ties between equally common colours go to the lowest QRgb, since the map is sorted by
        // key and max_element keeps the first maximum.
        const QColor Face(std::max_element(Colours.begin(), Colours.end(),
                                           [](const auto& A, const auto& B) { return A.second < B.second; })
                              ->first);
        for (int X = Whole.left() + 2; X <= Whole.right() - 2; ++X)
        {
            const QColor Pixel(Grab.pixel(X, Y));
            const int Difference = std::abs(Pixel.red() - Face.red()) +
                                   std::abs(Pixel.green() - Face.green()) +
                                   std::abs(Pixel.blue() - Face.blue());
            // Alpha is ignored. A pixel off by 4 in each channel sums to 12 and is not counted;
            // one off by 5 sums to 15 and is.
            Seams += Difference > 12 ? 1 : 0;
        }
    }
    return Seams;
}

} // namespace quelm::test
