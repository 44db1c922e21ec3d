/*
 * Subtracts one rectangle from each rectangle in a list by splitting every overlapped rectangle
 * into strips around the overlap; strips of zero width or height are dropped.
 */
#include "shared/rectsubtraction.h"

namespace shared
{

namespace
{

void appendWhenNotEmpty(QList<QRectF>& List, qreal X, qreal Y, qreal Width, qreal Height)
{
    if (Width > 0 && Height > 0)
    {
        List.append(QRectF(X, Y, Width, Height));
    }
}

} // namespace

void subtractRectFromList(QList<QRectF>& Rectangles, const QRectF& Cut)
{
    QList<QRectF> remaining;
    remaining.reserve(Rectangles.size());
    for (const QRectF& r : qAsConst(Rectangles))
    {
        const QRectF i = r.intersected(Cut);
        // A rectangle the cut misses, or only touches along an edge, stays whole.
        if (i.width() <= 0 || i.height() <= 0)
        {
            remaining.append(r);
            continue;
        }
        // Example: r = (0,0,10,10) and cut (3,3,4,4) give left (0,0,3,10), right (7,0,3,10), top
        // (3,0,4,3) and bottom (3,7,4,3).
        appendWhenNotEmpty(remaining, r.x(), r.y(), i.x() - r.x(), r.height());
        appendWhenNotEmpty(remaining, i.x() + i.width(), r.y(), r.x() + r.width() - (i.x() + i.width()),
                           r.height());
        appendWhenNotEmpty(remaining, i.x(), r.y(), i.width(), i.y() - r.y());
        appendWhenNotEmpty(remaining, i.x(), i.y() + i.height(), i.width(),
                           r.y() + r.height() - (i.y() + i.height()));
    }
    Rectangles = remaining;
}

} // namespace shared
