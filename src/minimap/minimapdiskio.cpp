/*
 * Synchronous disk side of the minimap: tile images and the marker file are read and written
 * through the file system helper, and every failure is caught and logged instead of thrown. Loads
 * validate before they return: both tile images must pass hasTileImageFormat, and the marker file
 * must be within MaximumMarkerFileSize and parse completely. Otherwise the marker file is renamed
 * aside and an empty content is returned. A failed rename sets m_MarkerWritesBlocked, and from
 * then on this object refuses every marker save, so the unreadable file is not overwritten.
 */
#include "minimap/minimapdiskio.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace quelm::minimap
{

namespace
{

// Formats a coordinate for log messages, e.g. (100, 200, 7) becomes "100,200,7".
QString coordinateText(const worldmap::TWorldMapCoordinate& Coordinate)
{
    return QStringLiteral("%1,%2,%3").arg(Coordinate.x).arg(Coordinate.y).arg(Coordinate.z);
}

} // namespace

TMinimapDiskIO::TMinimapDiskIO(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper)
    : m_pFileSystemHelper(std::move(pFileSystemHelper))
{
    // Registers the meta types so that tiles and marker contents can be carried by queued signals.
    registerMinimapTileMetaTypes();
    registerMarkerFileContentMetaTypes();
}

TMinimapDiskIO::~TMinimapDiskIO() = default;

std::shared_ptr<TMinimapTile>
TMinimapDiskIO::synchronouslyLoadTileFromFileSystemIfPossible(const worldmap::TWorldMapCoordinate& Origin)
{
    // Any exception from the helper or from building the tile ends in a warning and a null result.
    try
    {
        // Both images are read before either is checked. A null from either one means no tile.
        const auto pColourImage = m_pFileSystemHelper->readMinimapColorImage(Origin);
        const auto pWaypointCostImage = m_pFileSystemHelper->readMinimapWaypointCostImage(Origin);
        if (!pColourImage || !pWaypointCostImage)
        {
            return nullptr;
        }
        // The tile is built only when both images pass the format check.
        if (!TMinimapTile::hasTileImageFormat(*pColourImage) ||
            !TMinimapTile::hasTileImageFormat(*pWaypointCostImage))
        {
            qWarning().noquote() << "Refused minimap tile at coordinate" << coordinateText(Origin)
                                 << "because its images are not 256 x 256 with 8-bit colour indices";
            return nullptr;
        }
        return std::make_shared<TMinimapTile>(Origin, *pColourImage, *pWaypointCostImage);
    }
    catch (...)
    {
        qWarning().noquote() << "Failed to load minimap tile at coordinate" << coordinateText(Origin)
                             << "due to:" << ::shared::describeCurrentException();
        return nullptr;
    }
}

void TMinimapDiskIO::synchronouslySaveTileToFileSystemIfPossible(const TMinimapTile& Tile)
{
    try
    {
        // The colour image is written first. If that write throws, the waypoint image is not
        // written. If the second write throws, the colour image is already on disk.
        m_pFileSystemHelper->writeMinimapColorImage(Tile.origin(), Tile.colourImage());
        m_pFileSystemHelper->writeMinimapWaypointCostImage(Tile.origin(), Tile.waypointCostImage());
    }
    catch (...)
    {
        qWarning().noquote() << "Failed to write minimap tile at coordinate" << coordinateText(Tile.origin())
                             << "to disk due to:" << ::shared::describeCurrentException();
    }
}

std::shared_ptr<MinimapMarkerFileContent>
TMinimapDiskIO::synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible()
{
    try
    {
        const QFileInfo FileInfo(m_pFileSystemHelper->getMinimapMarkersFilePath());
        // The size is checked before reading, so an oversized file is never read into memory. A
        // file that does not exist skips this check.
        if (FileInfo.exists() && FileInfo.size() > MaximumMarkerFileSize)
        {
            putCorruptMarkerFileAside(
                QStringLiteral("it is larger than %1 bytes").arg(MaximumMarkerFileSize));
            // An empty content is returned even when the rename failed; in that case saving is now
            // blocked.
            return std::make_shared<MinimapMarkerFileContent>();
        }
        bool Complete = false;
        // Empty bytes count as complete and give an empty content.
        auto pContent = parseMarkerFileContent(m_pFileSystemHelper->readMinimapMarkersFile(), &Complete);
        if (!Complete)
        {
            // Half a file is not loaded: the next save would replace the player's markers with it.
            putCorruptMarkerFileAside(QStringLiteral("it does not parse"));
            return std::make_shared<MinimapMarkerFileContent>();
        }
        return pContent;
    }
    catch (...)
    {
        qDebug().noquote() << "Did not load any minimap markers from disk due to:"
                           << ::shared::describeCurrentException();
        // A read failure gives null, unlike a corrupt file. The asynchronous loader then reports
        // nothing.
        return nullptr;
    }
}

void TMinimapDiskIO::synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(
    const MinimapMarkerFileContent& FileContent)
{
    // Only putCorruptMarkerFileAside sets this flag, and nothing clears it.
    if (m_MarkerWritesBlocked)
    {
        qWarning()
            << "Did not write minimap markers to disk: the unreadable marker file could not be kept aside";
        return;
    }
    // The loader sets a larger file aside with every marker in it: the file on disk stays as it is.
    const std::size_t Size = FileContent.ByteSizeLong();
    // The limit matches the loader's, so a file this writes is never rejected as oversized at the
    // next load.
    if (Size > std::size_t(MaximumMarkerFileSize))
    {
        qWarning().noquote() << "Did not write minimap markers to disk: the file would have" << Size
                             << "bytes, more than the" << MaximumMarkerFileSize
                             << "bytes it may have to load";
        return;
    }
    try
    {
        m_pFileSystemHelper->writeMinimapMarkersFile(serialiseMarkerFileContent(FileContent));
    }
    catch (...)
    {
        qWarning().noquote() << "Failed to write minimap markers to disk due to:"
                             << ::shared::describeCurrentException();
    }
}

bool TMinimapDiskIO::putCorruptMarkerFileAside(const QString& Reason)
{
    const QString Path = m_pFileSystemHelper->getMinimapMarkersFilePath();
    // The stamp uses UTC time with one-second resolution.
    const QString Stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString BackupPath = QStringLiteral("%1.corrupt-%2").arg(Path, Stamp);
    // The name follows "<path>.corrupt-<stamp>", then gets "-1", "-2" and so on until no file of
    // that name exists.
    for (int Attempt = 1; QFile::exists(BackupPath); ++Attempt)
    {
        BackupPath = QStringLiteral("%1.corrupt-%2-%3").arg(Path, Stamp).arg(Attempt);
    }
    // If the rename fails, the file stays where the next save would write, so saving is blocked.
    if (!QFile::rename(Path, BackupPath))
    {
        m_MarkerWritesBlocked = true;
        qWarning().noquote() << "The minimap marker file" << Path << "is unreadable because" << Reason
                             << "and could not be renamed to" << BackupPath
                             << "; markers start empty and are not saved in this run";
        return false;
    }
    qWarning().noquote() << "The minimap marker file is unreadable because" << Reason << "; kept it as"
                         << BackupPath << "and started without markers";
    return true;
}

} // namespace quelm::minimap
