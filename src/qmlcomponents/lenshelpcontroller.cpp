/*
 * Places a lens-help popup beside a target rectangle and keeps the popup item's texts and
 * visibility. placeLenshelp clips the target to the bounds, then tries eight positions touching
 * the target, then three along the bounds, and otherwise uses the bounds' top-left corner;
 * lenshelpFits judges each try. The controller creates the popup item once from a QML template and
 * sets itself as the item's controller property. It places the item again whenever showLenshelp
 * changes the target or the item's size changes. reset only hides the popup and clears its texts;
 * discardLenshelpItem drops the item, so ensureLenshelpItem must run before the popup can be
 * placed again.
 */
#include "qmlcomponents/lenshelpcontroller.h"

#include "qmlcomponents/qmlitemfactory.h"

#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include <array>

namespace quelm::gamewindow
{

namespace
{

// Margin in pixels kept between the popup and each edge of the parent item's scene rectangle.
constexpr qreal BoundsInset = 5;

// One axis of the target clipped to the bounds: start and length.
void clipAxis(qreal BoundsStart, qreal BoundsLength, qreal& Start, qreal& Length)
{
    // On bounds 0..100, a start of -10 with length 30 becomes start 0 with length 20, and a target
    // wholly before, such as -50 with length 10, ends as start 0 with length 0.
    if (BoundsStart > Start)
    {
        Length -= BoundsStart - Start;
        Start = BoundsStart;
    }
    if (BoundsStart > Start + Length)
    {
        Length = BoundsStart - Start;
    }
    const qreal end = BoundsStart + BoundsLength;
    // A target wholly past the end, such as 150 with length 10, first moves to 100 with length 60
    // and then shrinks to length 0 below, so it collapses onto the end.
    if (Start > end)
    {
        Length -= end - Start;
        Start = end;
    }
    if (Start + Length > end)
    {
        Length = end - Start;
    }
}

} // namespace

bool lenshelpFits(const QRectF& Bounds, const QRectF& Rectangle)
{
    // Example: bounds (0,0,100,100) and rectangle (90,0,20,10) intersect to (90,0,10,10); the
    // widths differ, so the rectangle does not fit.
    const QRectF inside = Bounds.intersected(Rectangle);
    return qFuzzyCompare(inside.x(), Rectangle.x()) && qFuzzyCompare(inside.y(), Rectangle.y()) &&
           qFuzzyCompare(inside.width(), Rectangle.width()) &&
           qFuzzyCompare(inside.height(), Rectangle.height());
}

QPoint placeLenshelp(const QSizeF& PopupSize, const QRectF& Bounds, const QRectF& Target)
{
    QRectF clipped = Target;
    // Only a target that sticks out is clipped, so the popup is placed beside the target's visible
    // part.
    if (!lenshelpFits(Bounds, Target))
    {
        qreal x = Target.x();
        qreal w = Target.width();
        qreal y = Target.y();
        qreal h = Target.height();
        clipAxis(Bounds.x(), Bounds.width(), x, w);
        clipAxis(Bounds.y(), Bounds.height(), y, h);
        clipped = QRectF(x, y, w, h);
    }
    const qreal left = clipped.x();
    const qreal top = clipped.y();
    const qreal right = clipped.x() + clipped.width();
    const qreal bottom = clipped.y() + clipped.height();
    const qreal width = PopupSize.width();
    const qreal height = PopupSize.height();
    const qreal boundsRight = Bounds.x() + Bounds.width();
    const qreal boundsBottom = Bounds.y() + Bounds.height();

    // Tried in order: right of the target, aligned to its top and then its bottom; left, with the
    // same two alignments; above, aligned left and then right; below, aligned left and then right.
    // Example: popup 40x20, bounds (0,0,200,100), target (150,10,20,20): both right corners reach
    // x 210 and fail, and the first left corner (110,10) fits.
    const std::array<QPointF, 8> besideTarget = {
        QPointF(right, top),         QPointF(right, bottom - height),
        QPointF(left - width, top),  QPointF(left - width, bottom - height),
        QPointF(left, top - height), QPointF(right - width, top - height),
        QPointF(left, bottom),       QPointF(right - width, bottom)};
    for (const QPointF& corner : besideTarget)
    {
        if (lenshelpFits(Bounds, QRectF(corner, PopupSize)))
        {
            return corner.toPoint();
        }
    }
    struct TAlongBounds
    {
        bool roomy;
        QPointF corner;
    };
    // Fallbacks pinned to the bounds' top or right edge; each one is tried only when the free
    // strip beside the target is strictly wider or taller than the popup.
    const std::array<TAlongBounds, 3> alongBounds = {
        TAlongBounds{boundsRight - right > width, QPointF(right, Bounds.y())},
        TAlongBounds{left - Bounds.x() > width, QPointF(left - width, Bounds.y())},
        TAlongBounds{boundsBottom - bottom > height, QPointF(boundsRight - width, bottom)}};
    for (const TAlongBounds& candidate : alongBounds)
    {
        if (candidate.roomy && lenshelpFits(Bounds, QRectF(candidate.corner, PopupSize)))
        {
            return candidate.corner.toPoint();
        }
    }
    return Bounds.topLeft().toPoint();
}

TLenshelpController::TLenshelpController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : m_pEngine(pEngine), m_pParentItem(pParentItem)
{
}

TLenshelpController::~TLenshelpController()
{
    // reset emits the visibility and content signals while the item still exists; only after that
    // is the item scheduled for deletion.
    reset();
    discardLenshelpItem();
}

void TLenshelpController::ensureLenshelpItem()
{
    // Runs on each switch-on of lens-help mode; an existing item is kept, so the template is
    // loaded once per item lifetime.
    if (m_pLenshelpItem)
    {
        return;
    }
    m_pLenshelpItem = qmlcomponents::createQmlItem(
        QUrl(QStringLiteral("qrc:/qmlcomponents/LenshelpTemplate.qml")), m_pEngine, m_pParentItem, this);
    m_pLenshelpItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    // The popup's height follows its texts only when its layout polishes, after showLenshelp has
    // placed it with the size of the texts before: placed again, a longer text stays inside too.
    connect(m_pLenshelpItem, &QQuickItem::heightChanged, this, &TLenshelpController::placeLenshelpItem);
    connect(m_pLenshelpItem, &QQuickItem::widthChanged, this, &TLenshelpController::placeLenshelpItem);
}

void TLenshelpController::showLenshelp(const QString& Caption, const QString& Content,
                                       const QRectF& TargetRect)
{
    m_Caption = Caption;
    m_Content = Content;
    emit contentChanged();
    if (!m_LenshelpVisible)
    {
        m_LenshelpVisible = true;
        emit lenshelpVisibleChanged();
    }
    // Without an item or parent the texts and visibility still change, but the target is not
    // stored and nothing is placed.
    if (!m_pLenshelpItem || !m_pParentItem)
    {
        return;
    }
    m_TargetRect = TargetRect;
    placeLenshelpItem();
}

void TLenshelpController::placeLenshelpItem()
{
    if (!m_LenshelpVisible || !m_pLenshelpItem || !m_pParentItem)
    {
        return;
    }
    // Bounds are worked out in scene coordinates, the same space as the target. A parent at
    // (0,0,800,600) in the scene gives bounds (5,5,790,590), and the chosen corner is mapped back
    // into the parent's coordinates for setPosition.
    const QRectF parentInScene = m_pParentItem->mapRectToScene(m_pParentItem->boundingRect());
    const QRectF bounds = parentInScene.adjusted(BoundsInset, BoundsInset, -BoundsInset, -BoundsInset);
    const QPoint corner = placeLenshelp(m_pLenshelpItem->boundingRect().size(), bounds, m_TargetRect);
    m_pLenshelpItem->setPosition(m_pParentItem->mapFromScene(corner));
}

void TLenshelpController::reset()
{
    if (m_LenshelpVisible)
    {
        m_LenshelpVisible = false;
        emit lenshelpVisibleChanged();
    }
    m_Caption.clear();
    m_Content.clear();
    // contentChanged is emitted even when the texts were already empty.
    emit contentChanged();
}

void TLenshelpController::discardLenshelpItem()
{
    if (m_pLenshelpItem)
    {
        // Hidden at once because deleteLater deletes the item only when control returns to the
        // event loop.
        m_pLenshelpItem->setVisible(false);
        m_pLenshelpItem->deleteLater();
        m_pLenshelpItem = nullptr;
    }
}

} // namespace quelm::gamewindow
