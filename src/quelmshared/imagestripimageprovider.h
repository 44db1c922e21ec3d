#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

#include <mutex>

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
    // The strip of the file, read at the first request: the client registers every strip at start,
    // and most are first shown in the game. StripSize is the file's (QImageReader::size); a cell
    // width of 0 makes square cells. Throws std::invalid_argument for a cell width below 0.
    TImagestripImageProvider(const QString& StripPath, const QSize& StripSize, int CellWidth);

    QImage requestImage(const QString& Id, QSize* pSize, const QSize& RequestedSize) override;

    QSize cellSize() const;

private:
    const QImage& strip();

    QString m_StripPath;
    std::once_flag m_StripRead;
    QImage m_Strip;
    int m_CellWidth = 0;
    int m_CellHeight = 0;
};

} // namespace quelm::shared
