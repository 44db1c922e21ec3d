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
    explicit TImagestripImageProvider(const QImage& Strip);
    // Throws std::invalid_argument for a cell width of 0 or less.
    TImagestripImageProvider(const QImage& Strip, int CellWidth);

    QImage requestImage(const QString& Id, QSize* pSize, const QSize& RequestedSize) override;

    QSize cellSize() const;

private:
    QImage m_Strip;
    int m_CellWidth = 0;
    int m_CellHeight = 0;
};

} // namespace quelm::shared
