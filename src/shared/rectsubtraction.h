#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>

namespace shared
{

// Cuts `cut` out of every rectangle of `rectangles`, in place. A rectangle that `cut` overlaps
// is replaced by up to four non-overlapping remnants in the order left, right, top, bottom; the
// left and right ones span its whole height, the top and bottom ones the overlap's width.
void subtractRectFromList(QList<QRectF>& Rectangles, const QRectF& Cut);

} // namespace shared
