/*
 * Imports a folder of legacy automap files into the minimap. importAutomapDirectory walks the
 * files in name order and hands each to readAutomapFile. readAutomapFile checks the name and size
 * and reads the bytes, then lets parseAutomapContent build a tile and a marker list. It merges
 * that tile into any tile already saved, saves it through the disk IO, refreshes the in-memory
 * copy if one is held and adds markers only where no marker exists yet. TByteReader walks the byte
 * array for the parser. Pending disk saves are awaited before the first file, after the last,
 * before reloading a tile imported earlier in the run and after every TilesBetweenWaits tiles.
 */
#include "minimap/standaloneclientminimapconverter.h"

#include "minimap/minimapdiskio.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimaptile.h"
#include "minimap/minimaptilestorage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QtEndian>

namespace quelm::minimap
{

namespace
{

// Bytes in one section of a file: one byte per field of a tile, Size by Size.
constexpr int SectionSize = TMinimapTile::Size * TMinimapTile::Size;
// A marker record starts with x, y and symbol as u32 and the text length as u16, so 14 bytes come
// before the text.
constexpr int MarkerHeaderSize = 4 + 4 + 4 + 2;

// Little-endian reads over a byte array that never pass its end.
class TByteReader
{
public:
    explicit TByteReader(const QByteArray& Bytes) : m_Bytes(Bytes) {}

    int remaining() const { return m_Bytes.size() - m_Position; }
    bool atEnd() const { return remaining() <= 0; }
    // Returns a pointer at the current position and advances by Count; each caller checks
    // remaining() for the bytes it takes before calling.
    const uchar* take(int Count)
    {
        const auto* pData = reinterpret_cast<const uchar*>(m_Bytes.constData()) + m_Position;
        m_Position += Count;
        return pData;
    }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4)); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }

private:
    // Held by reference, so the array must outlive the reader; the pointers handed out by take
    // also point into it.
    const QByteArray& m_Bytes;
    int m_Position = 0;
};

} // namespace

TStandAloneClientMinimapConverter::TStandAloneClientMinimapConverter(
    std::shared_ptr<TMinimapTileStorage> pTileStorage, std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage,
    std::shared_ptr<TMinimapDiskIO> pDiskIO)
    : m_pTileStorage(std::move(pTileStorage)), m_pMarkerStorage(std::move(pMarkerStorage)),
      m_pDiskIO(std::move(pDiskIO))
{
}

TStandAloneClientMinimapConverter::~TStandAloneClientMinimapConverter() = default;

void TStandAloneClientMinimapConverter::importAutomapDirectory(const QString& Path)
{
    // Tiles the client saved before are read below to keep them; they must be on disk first.
    m_pDiskIO->waitForDone();
    // Sorted by name, so with more than MaximumFileCount files the same first files are imported
    // each time; hidden files count as well.
    const QFileInfoList Files =
        QDir(Path).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    if (Files.size() > MaximumFileCount)
    {
        qWarning().noquote() << "The automap folder" << Path << "holds" << Files.size()
                             << "files; importing only the first" << MaximumFileCount;
    }
    for (int Index = 0; Index < Files.size() && Index < MaximumFileCount; ++Index)
    {
        readAutomapFile(Files.at(Index));
    }
    m_pDiskIO->waitForDone();
}

void TStandAloneClientMinimapConverter::readAutomapFile(const QFileInfo& FileInfo)
{
    const QString Path = FileInfo.absoluteFilePath();
    qInfo().noquote() << "Importing automap from" << Path;
    // A name that is not eight digits is skipped before the file is opened.
    const auto Origin = tileOriginOfName(FileInfo.baseName());
    if (!Origin)
    {
        qWarning().noquote() << "Skipped" << Path << "because its name is not an automap tile number";
        return;
    }
    if (FileInfo.size() > MaximumFileSize)
    {
        qWarning().noquote() << "Skipped" << Path << "because it is larger than" << MaximumFileSize
                             << "bytes";
        return;
    }
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
    {
        qWarning().noquote() << "Failed to open " + Path + ", skipping file.";
        return;
    }
    // Reads one byte past the limit, so a file that grew after the size check above shows up as
    // too large here instead of being cut off at the limit.
    const QByteArray Bytes = File.read(MaximumFileSize + 1);
    if (Bytes.size() > MaximumFileSize)
    {
        qWarning().noquote() << "Skipped" << Path << "because it is larger than" << MaximumFileSize
                             << "bytes";
        return;
    }
    // A short colour or cost section has already been logged by the parser; the file is just
    // dropped.
    const auto Content = parseAutomapContent(Bytes, *Origin, Path);
    if (!Content)
    {
        return;
    }

    auto pTile = Content->pTile;
    // A second file for an origin saved earlier in this run must wait for that save to finish, or
    // the load below would miss it and the earlier data would not be merged in.
    if (m_ImportedOrigins.count(*Origin) != 0)
    {
        m_pDiskIO->waitForDone();
    }
    // A tile the client has already saved is newer: the legacy data only fills its gaps.
    if (const auto pOnDisk = m_pDiskIO->synchronouslyLoadTileFromFileSystemIfPossible(*Origin))
    {
        pOnDisk->merge(*pTile);
        pTile = pOnDisk;
    }
    m_pDiskIO->saveTile(pTile);
    m_ImportedOrigins.insert(*Origin);
    // The in-memory storage is only told about a tile it already holds.
    if (m_pTileStorage->tiles().count(*Origin) != 0)
    {
        m_pTileStorage->loadingMinimapTileSucceeded(*pTile);
    }
    ++m_ImportedTileCount;
    // With TilesBetweenWaits at 50, the 50th, 100th and every further 50th imported tile waits
    // until all saves so far are done, so at most 50 of this loop's saves queue up between waits.
    if (m_ImportedTileCount % TilesBetweenWaits == 0)
    {
        m_pDiskIO->waitForDone();
    }

    for (const auto& Marker : Content->markers)
    {
        // A marker already at the coordinate wins; legacy markers only fill free coordinates.
        if (!m_pMarkerStorage->marker(Marker.coordinate))
        {
            m_pMarkerStorage->setMarker(Marker);
        }
    }
}

std::optional<worldmap::TWorldMapCoordinate>
TStandAloneClientMinimapConverter::tileOriginOfName(const QString& BaseName)
{
    // Example: "12512207" gives x 125*Size, y 122*Size and z 7; any other length or a non-digit
    // gives none.
    if (BaseName.size() != 8)
    {
        return std::nullopt;
    }
    for (const QChar Character : BaseName)
    {
        if (Character < QLatin1Char('0') || Character > QLatin1Char('9'))
        {
            return std::nullopt;
        }
    }
    return worldmap::TWorldMapCoordinate(BaseName.mid(0, 3).toInt() * TMinimapTile::Size,
                                         BaseName.mid(3, 3).toInt() * TMinimapTile::Size,
                                         BaseName.mid(6, 2).toInt());
}

std::optional<TStandAloneClientMinimapConverter::TAutomapContent>
TStandAloneClientMinimapConverter::parseAutomapContent(const QByteArray& Bytes,
                                                       const worldmap::TWorldMapCoordinate& Origin,
                                                       const QString& Path)
{
    TByteReader Reader(Bytes);
    // The file must hold the whole colour section and then the whole cost section; anything after
    // them is optional marker data.
    if (Reader.remaining() < SectionSize)
    {
        qWarning().noquote() << "Failed to read all color data from " + Path + ", skipping file.";
        return std::nullopt;
    }
    const uchar* pColours = Reader.take(SectionSize);
    if (Reader.remaining() < SectionSize)
    {
        qWarning().noquote() << "Failed to read all waypointcost data from " + Path + ", skipping file.";
        return std::nullopt;
    }
    const uchar* pCosts = Reader.take(SectionSize);

    TAutomapContent Content;
    Content.pTile = std::make_shared<TMinimapTile>(Origin);
    for (int Row = 0; Row < TMinimapTile::Size; ++Row)
    {
        for (int Column = 0; Column < TMinimapTile::Size; ++Column)
        {
            // The file stores fields column by column while the loops run row by row: Column 2,
            // Row 5 is at byte 2*Size+5.
            const int Index = Column * TMinimapTile::Size + Row;
            const worldmap::TWorldMapCoordinate Field(Origin.x + Column, Origin.y + Row, Origin.z);
            Content.pTile->setColourIndex(Field, pColours[Index]);
            // The flag marks a field unpassable exactly when its cost byte equals
            // UnpassableWaypointCost.
            Content.pTile->setWaypointCost(Field, pCosts[Index],
                                           pCosts[Index] == TMinimapTile::UnpassableWaypointCost);
        }
    }
    Content.pTile->setLoadFinished();

    // Fewer than four bytes after the two sections means there is no marker count: the tile alone
    // is the result and stray bytes are ignored.
    if (Reader.remaining() < 4)
    {
        return Content;
    }
    const quint32 Count = Reader.u32();
    // Count comes from the file, so the loop also stops once the bytes run out; a count larger
    // than the records present just ends early.
    for (quint32 Index = 0; Index < Count && !Reader.atEnd(); ++Index)
    {
        if (Reader.remaining() < MarkerHeaderSize)
        {
            qWarning().noquote() << "Failed to read all marker data from " + Path +
                                        ", skipping rest of file.";
            break;
        }
        const quint32 X = Reader.u32();
        const quint32 Y = Reader.u32();
        const quint32 Symbol = Reader.u32();
        const quint16 Length = Reader.u16();
        if (Reader.remaining() < Length)
        {
            qWarning().noquote() << "Failed to read all marker data from " + Path +
                                        ", skipping rest of file.";
            break;
        }
        // The text is exactly Length bytes decoded as UTF-8; no terminator is needed.
        const auto* pText = reinterpret_cast<const char*>(Reader.take(Length));
        // The marker keeps the file's x and y but takes the tile's z; only the symbol's low byte
        // is kept, and the time stamp is the epoch start.
        Content.markers.emplace_back(worldmap::TWorldMapCoordinate(qint32(X), qint32(Y), Origin.z),
                                     std::uint8_t(Symbol & 0xFF), QString::fromUtf8(pText, Length),
                                     QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    }
    return Content;
}

} // namespace quelm::minimap
