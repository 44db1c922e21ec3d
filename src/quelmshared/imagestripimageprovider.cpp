#include "quelmshared/imagestripimageprovider.h"

#include <QtGui/QColor>

#include <stdexcept>

namespace quelm::shared
{

TImagestripImageProvider::TImagestripImageProvider(const QImage& Strip)
    : QQuickImageProvider(QQuickImageProvider::Image), m_Strip(Strip), m_CellWidth(Strip.height()),
      m_CellHeight(Strip.height())
{
}

TImagestripImageProvider::TImagestripImageProvider(const QImage& Strip, int CellWidth)
    : QQuickImageProvider(QQuickImageProvider::Image), m_Strip(Strip), m_CellWidth(CellWidth),
      m_CellHeight(Strip.height())
{
    if (CellWidth <= 0)
    {
        throw std::invalid_argument("Parameter Width must be positive");
    }
}

QImage TImagestripImageProvider::requestImage(const QString& Id, QSize* pSize, const QSize&)
{
    bool parsed = false;
    const qulonglong index = Id.toULongLong(&parsed, 10);
    // Computed in 64 bits so that a huge index cannot wrap around into the strip.
    const qulonglong cellWidth = static_cast<qulonglong>(m_CellWidth);
    const bool insideStrip = parsed && cellWidth > 0 && index < (1ULL << 31) &&
                             (index + 1) * cellWidth <= static_cast<qulonglong>(m_Strip.width());

    QImage result;
    if (insideStrip)
    {
        result = m_Strip.copy(static_cast<int>(index * cellWidth), 0, m_CellWidth, m_CellHeight);
    }
    else
    {
        // A wrong index shows as a red cell instead of nothing, so it is noticed.
        result = QImage(m_CellWidth, m_CellHeight, QImage::Format_ARGB32_Premultiplied);
        result.fill(QColor(Qt::red));
    }
    if (pSize != nullptr)
    {
        *pSize = result.size();
    }
    return result;
}

QSize TImagestripImageProvider::cellSize() const
{
    return QSize(m_CellWidth, m_CellHeight);
}

} // namespace quelm::shared
