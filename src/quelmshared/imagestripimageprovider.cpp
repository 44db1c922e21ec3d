#include "quelmshared/imagestripimageprovider.h"

#include <algorithm>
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

TImagestripImageProvider::TImagestripImageProvider(const QString& StripPath, const QSize& StripSize,
                                                   int CellWidth)
    : QQuickImageProvider(QQuickImageProvider::Image), m_StripPath(StripPath),
      m_CellWidth(CellWidth > 0 ? CellWidth : std::max(0, StripSize.height())),
      m_CellHeight(std::max(0, StripSize.height()))
{
    if (CellWidth < 0)
    {
        throw std::invalid_argument("Parameter Width must not be negative");
    }
}

// QML may ask from its image reading thread and from the GUI thread at once.
const QImage& TImagestripImageProvider::strip()
{
    std::call_once(m_StripRead,
                   [this]()
                   {
                       if (!m_StripPath.isEmpty())
                       {
                           m_Strip = QImage(m_StripPath);
                       }
                   });
    return m_Strip;
}

QImage TImagestripImageProvider::requestImage(const QString& Id, QSize* pSize, const QSize&)
{
    const QImage& Strip = strip();
    bool parsed = false;
    const qulonglong index = Id.toULongLong(&parsed, 10);
    // Computed in 64 bits so that a huge index cannot wrap around into the strip.
    const qulonglong cellWidth = static_cast<qulonglong>(m_CellWidth);
    const bool insideStrip = parsed && cellWidth > 0 && index < (1ULL << 31) &&
                             (index + 1) * cellWidth <= static_cast<qulonglong>(Strip.width());

    QImage result;
    if (insideStrip)
    {
        result = Strip.copy(static_cast<int>(index * cellWidth), 0, m_CellWidth, m_CellHeight);
    }
    else
    {
        // A value without a picture shows nothing: a solid cell would read as a flag of its own.
        result = QImage(m_CellWidth, m_CellHeight, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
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
