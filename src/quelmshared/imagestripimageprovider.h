#pragma once

#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

namespace quelm::shared
{

// Serves one cell of a horizontal image strip to QML: "image://<provider>/<cell index>".
class TImagestripImageProvider : public QQuickImageProvider
{
public:
    // Square cells as high as the strip.
    explicit TImagestripImageProvider(const QImage& strip);
    // Throws std::invalid_argument for a cell width of 0 or less.
    TImagestripImageProvider(const QImage& strip, int cellWidth);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    QSize cellSize() const;

private:
    QImage m_strip;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};

} // namespace quelm::shared
