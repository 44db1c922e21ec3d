#include "quelmshared/imagestripimageprovider.h"

#include <QtGui/QColor>

#include <stdexcept>

namespace quelm::shared
{

TImagestripImageProvider::TImagestripImageProvider(const QImage& strip)
    : QQuickImageProvider(QQuickImageProvider::Image), m_strip(strip), m_cellWidth(strip.height()),
      m_cellHeight(strip.height())
{
}

TImagestripImageProvider::TImagestripImageProvider(const QImage& strip, int cellWidth)
    : QQuickImageProvider(QQuickImageProvider::Image), m_strip(strip), m_cellWidth(cellWidth),
      m_cellHeight(strip.height())
{
    if (cellWidth <= 0)
    {
        throw std::invalid_argument("Parameter Width must be positive");
    }
}

QImage TImagestripImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    bool parsed = false;
    const qulonglong index = id.toULongLong(&parsed, 10);
    // Computed in 64 bits so that a huge index cannot wrap around into the strip.
    const qulonglong cellWidth = static_cast<qulonglong>(m_cellWidth);
    const bool insideStrip = parsed && cellWidth > 0 && index < (1ULL << 31) &&
                             (index + 1) * cellWidth <= static_cast<qulonglong>(m_strip.width());

    QImage result;
    if (insideStrip)
    {
        result = m_strip.copy(static_cast<int>(index * cellWidth), 0, m_cellWidth, m_cellHeight);
    }
    else
    {
        // A wrong index shows as a red cell instead of nothing, so it is noticed.
        result = QImage(m_cellWidth, m_cellHeight, QImage::Format_ARGB32_Premultiplied);
        result.fill(QColor(Qt::red));
    }
    if (size != nullptr)
    {
        *size = result.size();
    }
    return result;
}

QSize TImagestripImageProvider::cellSize() const
{
    return QSize(m_cellWidth, m_cellHeight);
}

} // namespace quelm::shared
