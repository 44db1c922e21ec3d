/*
 * Drives the converter that imports a standalone client's automap folder into the minimap
 * storages, using a real disk store rooted in a temporary folder tree. Each test writes .map files
 * under "automap", runs one import, then checks three things: tiles read back from disk by the
 * synchronous loader, the in-memory tile and marker storages, and the warnings collected during
 * the import. A .map file is a colour section and a waypoint cost section of 65536 bytes each,
 * optionally followed by a marker count and marker records. Its eight-digit name gives the tile's
 * origin.
 */
#include "minimap/minimapdiskioasync.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/standaloneclientminimapconverter.h"

#include "minimaptestfolder.h"
#include "support/temporaryfiletree.h"
#include "support/warningcollector.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

using quelm::minimap::TMinimapMarker;
using quelm::minimap::TMinimapTile;
using quelm::minimap::TStandAloneClientMinimapConverter;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Bytes in one section of a .map file: one byte for each of the 256 by 256 fields of a tile.
constexpr int Section = 65536;

// Encodes a 32-bit little-endian value, the layout the marker count and the marker fields use in
// these files.
QByteArray u32(quint32 Value)
{
    QByteArray Bytes(4, '\0');
    qToLittleEndian(Value, Bytes.data());
    return Bytes;
}

// Builds one marker record: x, y and symbol as 32-bit values, then a 16-bit text length, then the
// text. When ClaimedLength is not negative it replaces the real length in the length field, so a
// test can write a record that promises more text than follows; "short" with 40 claims 40 bytes
// but supplies 5.
QByteArray markerRecord(quint32 X, quint32 Y, quint32 Symbol, const QByteArray& Text, int ClaimedLength = -1)
{
    QByteArray Length(2, '\0');
    qToLittleEndian(quint16(ClaimedLength < 0 ? Text.size() : ClaimedLength), Length.data());
    return u32(X) + u32(Y) + u32(Symbol) + Length + Text;
}

// Colour 1 and cost 10 everywhere except the few bytes a test sets.
QByteArray tileSections()
{
    return QByteArray(Section, '\x01') + QByteArray(Section, '\x0a');
}

class StandAloneClientMinimapConverterTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so m_Files exists before the disk store takes its
    // root, and the converter receives the three storages already made.
    StandAloneClientMinimapConverterTest()
        : m_pDiskIO(std::make_shared<quelm::minimap::TMinimapDiskIOAsync>(
              quelm::test::minimapTestFolders(m_Files.root()))),
          m_pTiles(std::make_shared<quelm::minimap::TMinimapTileStorage>()),
          m_pMarkers(std::make_shared<quelm::minimap::TMinimapMarkerStorage>()),
          m_Converter(m_pTiles, m_pMarkers, m_pDiskIO)
    {
    }

    void importFiles() { m_Converter.importAutomapDirectory(m_Files.path("automap")); }
    std::shared_ptr<TMinimapTile> tileOnDisk(const TWorldMapCoordinate& Origin)
    {
        // Reads the tile straight from the disk store rather than the in-memory storage, so the
        // checks see what the import saved.
        return m_pDiskIO->synchronouslyLoadTileFromFileSystemIfPossible(Origin);
    }

    quelm::test::TTemporaryFileTree m_Files;
    std::shared_ptr<quelm::minimap::TMinimapDiskIOAsync> m_pDiskIO;
    std::shared_ptr<quelm::minimap::TMinimapTileStorage> m_pTiles;
    std::shared_ptr<quelm::minimap::TMinimapMarkerStorage> m_pMarkers;
    TStandAloneClientMinimapConverter m_Converter;
};

} // namespace

// A name is three digits of x, three of y and two of the floor, with x and y multiplied by 256:
// "12812407" gives 128*256 = 32768, 124*256 = 31744 and floor 7. Any other length, a letter or a
// sign gives no tile.
TEST(StandAloneClientMinimapConverterNameTest, OnlyEightDigitNamesGiveATile)
{
    const std::pair<QString, std::optional<TWorldMapCoordinate>> Cases[] = {
        {"12812407", TWorldMapCoordinate(32768, 31744, 7)},
        {"00000015", TWorldMapCoordinate(0, 0, 15)},
        {"1281240", std::nullopt},
        {"128124071", std::nullopt},
        {"1281240a", std::nullopt},
        {"-1281240", std::nullopt},
        {"", std::nullopt}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(TStandAloneClientMinimapConverter::tileOriginOfName(Case.first), Case.second)
            << Case.first.toStdString();
    }
}

TEST_F(StandAloneClientMinimapConverterTest, TileIsReadColumnByColumnAndSavedWithoutMarkers)
{
    QByteArray Bytes = tileSections();
    // Offsets in a section are column times 256 plus row, so byte 3*256+2 is the field at x + 3, y
    // + 2 from the origin, as checked below.
    Bytes[3 * 256 + 2] = char(215);           // colour of field (c 3, r 2)
    Bytes[Section + 3 * 256 + 2] = char(254); // legacy unknown cost
    Bytes[Section + 4 * 256 + 2] = char(255); // unpassable
    m_Files.put("automap/12812407.map", Bytes);
    // Two full sections with no marker data after them.
    ASSERT_EQ(Bytes.size(), 131072);

    importFiles();

    const auto pTile = tileOnDisk(TWorldMapCoordinate(32768, 31744, 7));
    ASSERT_TRUE(pTile);
    // Colour byte 215 is read back as white.
    EXPECT_EQ(pTile->colourAt(TWorldMapCoordinate(32768 + 3, 31744 + 2, 7)), QColor(255, 255, 255));
    EXPECT_EQ(pTile->colourImage().pixelIndex(2, 3), 1);
    // Cost byte 254 comes back as 250, while 255 stays 255 and untouched fields keep the default
    // 10.
    EXPECT_EQ(pTile->waypointCostAt(TWorldMapCoordinate(32768 + 3, 31744 + 2, 7)), 250);
    EXPECT_EQ(pTile->waypointCostAt(TWorldMapCoordinate(32768 + 4, 31744 + 2, 7)), 255);
    EXPECT_EQ(pTile->waypointCostAt(TWorldMapCoordinate(32768, 31744, 7)), 10);
    // A file without marker data leaves the marker storage with nothing to save.
    EXPECT_FALSE(m_pMarkers->hasUnsavedChanges());
}

TEST_F(StandAloneClientMinimapConverterTest, BadFilesAreSkippedWithAWarningAndTheRestImported)
{
    // 100000 bytes fill the colour section but stop short of the cost section, which gives the
    // waypoint cost warning; 60000 bytes do not even fill the colour section.
    m_Files.put("automap/00100107.map", QByteArray(100000, '\x01'));
    m_Files.put("automap/00100207.map", QByteArray(60000, '\x01'));
    m_Files.put("automap/notatile.map", tileSections());
    m_Files.put("automap/00100307.map",
                QByteArray(TStandAloneClientMinimapConverter::MaximumFileSize + 1, '\x01'));
    // A folder with a tile's name produces no warning, since only four warnings are expected for
    // these five bad entries.
    m_Files.makeFolder("automap/00100407.map");
    m_Files.put("automap/00100507.map", tileSections());
    quelm::test::TWarningCollector Warnings;

    importFiles();

    const QStringList Written = QDir(m_Files.path("minimap")).entryList({"*.png"});
    // Only 00100507 is written, with x = 1*256 = 256, y = 5*256 = 1280 and floor 7, as one colour
    // image and one cost image.
    EXPECT_EQ(Written, (QStringList{"Minimap_Color_256_1280_7.png", "Minimap_WaypointCost_256_1280_7.png"}));
    // The warnings come in file-name order: 00100107, 00100207, 00100307, then notatile.map.
    ASSERT_EQ(Warnings.s_warnings.size(), 4) << Warnings.s_warnings.join('\n').toStdString();
    EXPECT_TRUE(Warnings.s_warnings.at(0).startsWith("Failed to read all waypointcost data from "));
    EXPECT_TRUE(Warnings.s_warnings.at(1).startsWith("Failed to read all color data from "));
    EXPECT_TRUE(Warnings.s_warnings.at(2).contains("larger than"));
    EXPECT_TRUE(Warnings.s_warnings.at(3).contains("notatile.map"));
}

TEST_F(StandAloneClientMinimapConverterTest, MarkersAreImportedUpToTheFirstDamagedOne)
{
    // A marker set before the import, at the same place as the "legacy" record below.
    m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(7, 7, 7), 2, "already here", QDateTime()));
    // After the sections come a count of 4 and then the records. The last record claims 40 bytes
    // of text but only 5 follow, so it is damaged.
    const QByteArray Bytes = tileSections() + u32(4) + markerRecord(5, 6, 300, "") +
                             markerRecord(7, 7, 1, "legacy") + markerRecord(8, 9, 3, "Caf\xC3\xA9") +
                             markerRecord(1, 1, 1, "short", 40);
    m_Files.put("automap/00000007.map", Bytes);
    quelm::test::TWarningCollector Warnings;

    importFiles();

    const auto pEmpty = m_pMarkers->marker(TWorldMapCoordinate(5, 6, 7));
    ASSERT_TRUE(pEmpty);
    // Symbol 300 comes back as 44.
    EXPECT_EQ(pEmpty->symbol, 44);
    EXPECT_TRUE(pEmpty->text.isEmpty());
    // Imported markers carry the Unix epoch as their modification time.
    EXPECT_EQ(pEmpty->lastModified, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    // The marker already in storage is kept, not replaced by the imported "legacy" one.
    EXPECT_EQ(m_pMarkers->marker(TWorldMapCoordinate(7, 7, 7))->text, "already here");
    EXPECT_EQ(m_pMarkers->marker(TWorldMapCoordinate(8, 9, 7))->text, QString::fromUtf8("Caf\xC3\xA9"));
    // The damaged record is dropped, and it produces the only warning.
    EXPECT_FALSE(m_pMarkers->marker(TWorldMapCoordinate(1, 1, 7)));
    ASSERT_EQ(Warnings.s_warnings.size(), 1);
    EXPECT_TRUE(Warnings.s_warnings.at(0).startsWith("Failed to read all marker data from "));
    // A marker problem does not stop the tile from being saved.
    EXPECT_TRUE(tileOnDisk(TWorldMapCoordinate(0, 0, 7)));
}

TEST_F(StandAloneClientMinimapConverterTest, NewerTilesOnDiskAndInMemoryWin)
{
    // A tile already on disk, with its own values at (1, 1).
    TMinimapTile Saved(TWorldMapCoordinate(0, 0, 7));
    Saved.setField(TWorldMapCoordinate(1, 1, 7), QColor(255, 0, 0), 33, false);
    m_pDiskIO->synchronouslySaveTileToFileSystemIfPossible(Saved);
    // An unsaved field at (2, 2) in memory, in the same tile.
    m_pTiles->setField(TWorldMapCoordinate(2, 2, 7), QColor(0, 255, 0), 44, false, false);
    m_Files.put("automap/00000007.map", tileSections());

    importFiles();

    const auto pDisk = tileOnDisk(TWorldMapCoordinate(0, 0, 7));
    ASSERT_TRUE(pDisk);
    // Fields the disk tile already had keep its values instead of the imported colour 1 and cost
    // 10; untouched fields take the imported ones.
    EXPECT_EQ(pDisk->waypointCostAt(TWorldMapCoordinate(1, 1, 7)), 33);
    EXPECT_EQ(pDisk->colourAt(TWorldMapCoordinate(1, 1, 7)), QColor(255, 0, 0));
    EXPECT_EQ(pDisk->waypointCostAt(TWorldMapCoordinate(3, 3, 7)), 10);
    // The in-memory tile ends up holding the memory field, the disk field and the imported fields
    // together, and is marked as fully loaded.
    const auto& Memory = *m_pTiles->tiles().at(TWorldMapCoordinate(0, 0, 7));
    EXPECT_TRUE(Memory.isLoadFinished());
    EXPECT_EQ(Memory.waypointCostAt(TWorldMapCoordinate(2, 2, 7)), 44);
    EXPECT_EQ(Memory.waypointCostAt(TWorldMapCoordinate(1, 1, 7)), 33);
    EXPECT_EQ(m_pTiles->waypointCosts().at(TWorldMapCoordinate(3, 3, 7)), 10);
}
