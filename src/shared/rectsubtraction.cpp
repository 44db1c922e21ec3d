#include "shared/rectsubtraction.h"

namespace shared
{

namespace
{

void appendWhenNotEmpty(QList<QRectF>& list, qreal x, qreal y, qreal width, qreal height)
{
    if (width > 0 && height > 0)
    {
        list.append(QRectF(x, y, width, height));
    }
}

} // namespace

void subtractRectFromList(QList<QRectF>& rectangles, const QRectF& cut)
{
    QList<QRectF> remaining;
    remaining.reserve(rectangles.size());
    for (const QRectF& r : qAsConst(rectangles))
    {
        const QRectF i = r.intersected(cut);
        if (i.width() <= 0 || i.height() <= 0)
        {
            remaining.append(r);
            continue;
        }
        appendWhenNotEmpty(remaining, r.x(), r.y(), i.x() - r.x(), r.height());
        appendWhenNotEmpty(remaining, i.x() + i.width(), r.y(), r.x() + r.width() - (i.x() + i.width()),
                           r.height());
        appendWhenNotEmpty(remaining, i.x(), r.y(), i.width(), i.y() - r.y());
        appendWhenNotEmpty(remaining, i.x(), i.y() + i.height(), i.width(),
                           r.y() + r.height() - (i.y() + i.height()));
    }
    rectangles = remaining;
}

} // namespace shared
