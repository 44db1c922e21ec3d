#pragma once

#include <QRectF>

#include <utility>
#include <vector>

namespace quelm::worldmap
{

// A text's index in the overlay's list of all items and its rectangle (preferred top-left, size).
using TTextRectangle = std::pair<int, QRectF>;

// Moves overlapping text rectangles apart within a W x H view: each moves one pixel per pass
// against its overlaps, at most half its size from where it wants to be and never out of the
// view, while a pass still lowers the overlap measure. Computed in doubles, so no push can
// overflow however many texts share one spot. A rectangle whose flag in KeptAbove (in the same
// order; missing flags are false) is set never moves lower than where it wants to be: a text over a
// creature would otherwise cover the creature's name and field, the player's among them.
void placeTextRectangles(double Width, double Height, std::vector<TTextRectangle>& Rectangles,
                         const std::vector<bool>& KeptAbove = {});

} // namespace quelm::worldmap
