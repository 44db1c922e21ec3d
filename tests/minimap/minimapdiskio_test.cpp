/*
 * Exercises the asynchronous minimap disk IO in a fresh temporary folder for each test. Each tile
 * is stored as a colour image and a waypoint-cost image named by its origin. Loads report success
 * or failure through signals that arrive on the test's thread, and pending work finishes when the
 * object is destroyed. The marker file tests cover a missing file, a corrupt one set aside under a
 * backup name, and content too large to save. One test wires a tile storage to the disk IO through
 * signals to check that disk data is merged into memory after the first request.
 */
#include "minimap/minimapdiskioasync.h"
#include "minimap/minimaptilestorage.h"

#include "minimaptestfolder.h"
#include "support/temporaryfiletree.h"
#include "support/warningcollector.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using quelm::minimap::MinimapMarkerFileContent;
using quelm::minimap::TMinimapDiskIO;
using quelm::minimap::TMinimapDiskIOAsync;
using quelm::minimap::TMinimapTile;
using quelm::minimap::TMinimapTileID;
using quelm::minimap::TMinimapTileStorage;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Upper bound for each signal wait on the worker; a wait returns as soon as the signal arrives.
constexpr int WaitMilliseconds = 10000;

class MinimapDiskIOTest : public ::testing::Test
{
protected:
    // Built over this test's temporary root, so every disk IO in a test reads and writes the same
    // files.
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> helper()
    {
        return quelm::test::minimapTestFolders(m_Files.root());
    }
    QString minimapPath(const QString& Name) const { return m_Files.path("minimap/" + Name); }

    quelm::test::TTemporaryFileTree m_Files;
};

// A finished tile with one field at offset (1,2), carrying a colour and cost 120, plus a waypoint
// cost at offset (255,255). Tiles in these tests have origins 256 fields apart.
std::shared_ptr<TMinimapTile> tileWithFields(const TWorldMapCoordinate& Origin)
{
    auto pTile = std::make_shared<TMinimapTile>(Origin);
    pTile->setField(TWorldMapCoordinate(Origin.x + 1, Origin.y + 2, Origin.z), QColor(255, 51, 0), 120,
                    false);
    pTile->setWaypointCost(TWorldMapCoordinate(Origin.x + 255, Origin.y + 255, Origin.z), 0, true);
    pTile->setLoadFinished();
    return pTile;
}

} // namespace

// The save is queued before the load, so the load finds both files. The lambda uses DiskIO as its
// context and records which thread delivered the success signal, which must be the test's own
// thread.
TEST_F(MinimapDiskIOTest, SavedTileIsReadBackOnTheGuiThreadUnderItsFileNames)
{
    TMinimapDiskIOAsync DiskIO(helper());
    QSignalSpy Loaded(&DiskIO, &TMinimapDiskIO::loadingMinimapTileSucceeded);
    QThread* pReportingThread = nullptr;
    QObject::connect(&DiskIO, &TMinimapDiskIO::loadingMinimapTileSucceeded, &DiskIO,
                     [&pReportingThread] { pReportingThread = QThread::currentThread(); });
    const auto pTile = tileWithFields(TWorldMapCoordinate(0, 0, 7));

    DiskIO.saveTile(pTile);
    DiskIO.loadTile(TWorldMapCoordinate(0, 0, 7));

    ASSERT_TRUE(Loaded.wait(WaitMilliseconds));
    EXPECT_TRUE(QFile::exists(minimapPath("Minimap_Color_0_0_7.png")));
    EXPECT_TRUE(QFile::exists(minimapPath("Minimap_WaypointCost_0_0_7.png")));
    EXPECT_EQ(pReportingThread, QThread::currentThread());
    const auto Read = Loaded.at(0).at(0).value<TMinimapTile>();
    EXPECT_TRUE(Read.isLoadFinished());
    EXPECT_EQ(Read.origin(), TWorldMapCoordinate(0, 0, 7));
    EXPECT_EQ(Read.colourImage(), pTile->colourImage());
    EXPECT_EQ(Read.waypointCostImage(), pTile->waypointCostImage());
}

// Three loads all fail: a tile missing its cost image, a tile whose images have the wrong size and
// format, and a tile with no files. Only the misshapen tile warns, naming its origin, while
// missing files fail quietly. Failures are reported in request order.
TEST_F(MinimapDiskIOTest, IncompleteOrMisshapenTilesCountAsNotOnDisk)
{
    TMinimapDiskIOAsync DiskIO(helper());
    // Only the colour image of one tile.
    DiskIO.synchronouslySaveTileToFileSystemIfPossible(*tileWithFields(TWorldMapCoordinate(256, 0, 7)));
    QFile::remove(minimapPath("Minimap_WaypointCost_256_0_7.png"));
    // Images of another size and format.
    QImage Wrong(16, 16, QImage::Format_RGB32);
    Wrong.fill(Qt::red);
    ASSERT_TRUE(Wrong.save(minimapPath("Minimap_Color_512_0_7.png"), "PNG"));
    ASSERT_TRUE(Wrong.save(minimapPath("Minimap_WaypointCost_512_0_7.png"), "PNG"));
    quelm::test::TWarningCollector Warnings;
    QSignalSpy Failed(&DiskIO, &TMinimapDiskIO::loadingMinimapTileFailed);

    DiskIO.loadTile(TWorldMapCoordinate(256, 0, 7));
    DiskIO.loadTile(TWorldMapCoordinate(512, 0, 7));
    DiskIO.loadTile(TWorldMapCoordinate(768, 0, 7));

    // Each wait may return after a single signal, so waiting continues until all three failures
    // have arrived.
    while (Failed.count() < 3)
    {
        ASSERT_TRUE(Failed.wait(WaitMilliseconds));
    }
    EXPECT_EQ(Failed.at(0).at(0).value<TMinimapTileID>(), TWorldMapCoordinate(256, 0, 7));
    EXPECT_EQ(Failed.at(1).at(0).value<TMinimapTileID>(), TWorldMapCoordinate(512, 0, 7));
    ASSERT_EQ(Warnings.s_warnings.size(), 1);
    EXPECT_TRUE(Warnings.s_warnings.at(0).contains("512,0,7")) << Warnings.s_warnings.at(0).toStdString();
}

// Twelve tile saves, a marker save and a load are still queued when DiskIO leaves the scope. A
// second instance then finds every tile and the marker, so destruction completes the pending
// writes.
TEST_F(MinimapDiskIOTest, ShutdownWithWritesPendingLosesNothing)
{
    std::vector<std::shared_ptr<TMinimapTile>> Tiles;
    {
        TMinimapDiskIOAsync DiskIO(helper());
        for (int Index = 0; Index < 12; ++Index)
        {
            Tiles.push_back(tileWithFields(TWorldMapCoordinate(256 * Index, 0, 7)));
            DiskIO.saveTile(Tiles.back());
        }
        auto pMarkers = std::make_shared<MinimapMarkerFileContent>();
        pMarkers->add_marker()->set_text("last");
        DiskIO.saveMarkers(pMarkers);
        DiskIO.loadTile(TWorldMapCoordinate(0, 0, 7));
    }
    TMinimapDiskIOAsync Reader(helper());
    for (const auto& pTile : Tiles)
    {
        const auto pRead = Reader.synchronouslyLoadTileFromFileSystemIfPossible(pTile->origin());
        ASSERT_TRUE(pRead) << pTile->origin().x;
        EXPECT_EQ(pRead->colourImage(), pTile->colourImage());
    }
    const auto pMarkers = Reader.synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible();
    ASSERT_TRUE(pMarkers);
    ASSERT_EQ(pMarkers->marker_size(), 1);
    EXPECT_EQ(pMarkers->marker(0).text(), "last");
}

// The tile is written synchronously in its own scope, so the file exists before the storage asks
// for it. Setting a field makes the storage request the tile from disk. The success signal comes
// back queued, and the merge is observed through existingDataHasChanged.
TEST_F(MinimapDiskIOTest, WiredTileStorageMergesDiskDataInALaterPass)
{
    {
        TMinimapDiskIOAsync Writer(helper());
        Writer.synchronouslySaveTileToFileSystemIfPossible(*tileWithFields(TWorldMapCoordinate(0, 0, 7)));
    }
    TMinimapTileStorage Storage;
    TMinimapDiskIOAsync DiskIO(helper());
    QObject::connect(&Storage, &TMinimapTileStorage::startLoadingMinimapTileFromDisk, &DiskIO,
                     &TMinimapDiskIO::loadTile);
    QObject::connect(&Storage, &TMinimapTileStorage::startSavingMinimapTileToDisk, &DiskIO,
                     &TMinimapDiskIO::saveTile);
    QObject::connect(&DiskIO, &TMinimapDiskIO::loadingMinimapTileSucceeded, &Storage,
                     &TMinimapTileStorage::loadingMinimapTileSucceeded, Qt::QueuedConnection);
    QObject::connect(&DiskIO, &TMinimapDiskIO::loadingMinimapTileFailed, &Storage,
                     &TMinimapTileStorage::loadingMinimapTileFailed);
    QSignalSpy Changed(&Storage, &TMinimapTileStorage::existingDataHasChanged);

    Storage.setField(TWorldMapCoordinate(1, 2, 7), QColor(0, 0, 0), 7, false, false);
    ASSERT_TRUE(Changed.wait(WaitMilliseconds));

    // The in-memory cost of 7 wins over the disk's 120 for the same field.
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(1, 2, 7)), 7);
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(255, 255, 7)), 255);
    // Colour 0 in memory means unknown, so the disk colour fills it.
    EXPECT_EQ(Storage.tiles().begin()->second->colourAt(TWorldMapCoordinate(1, 2, 7)), QColor(255, 51, 0));
    Storage.saveAllTilesToDisk();
    // waitForDone() lets the queued saves finish before the synchronous read checks the merged
    // tile on disk.
    DiskIO.waitForDone();
    const auto pRead = DiskIO.synchronouslyLoadTileFromFileSystemIfPossible(TWorldMapCoordinate(0, 0, 7));
    ASSERT_TRUE(pRead);
    EXPECT_EQ(pRead->waypointCostAt(TWorldMapCoordinate(1, 2, 7)), 7);
}

// A missing marker file counts as a success with no markers rather than as a failure.
TEST_F(MinimapDiskIOTest, MissingMarkerFileGivesNoMarkers)
{
    TMinimapDiskIOAsync DiskIO(helper());
    QSignalSpy Loaded(&DiskIO, &TMinimapDiskIO::loadingMinimapMarkersSucceeded);
    DiskIO.loadMarkers();
    ASSERT_TRUE(Loaded.wait(WaitMilliseconds));
    EXPECT_EQ(Loaded.at(0).at(0).value<MinimapMarkerFileContent>().marker_size(), 0);
}

TEST_F(MinimapDiskIOTest, CorruptMarkerFileIsKeptAsideAndNeverOverwritten)
{
    TMinimapDiskIOAsync DiskIO(helper());
    // A marker whose text claims 100 bytes that are not there.
    const QByteArray Corrupt = QByteArray::fromHex("0a051a64616263");
    m_Files.put("minimap/minimapmarkers.bin", Corrupt);
    quelm::test::TWarningCollector Warnings;

    // Loading the corrupt file returns empty content and moves the unchanged bytes to one backup
    // named minimapmarkers.bin.corrupt-*, warning once with that name.
    const auto pContent = DiskIO.synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible();

    ASSERT_TRUE(pContent);
    EXPECT_EQ(pContent->marker_size(), 0);
    const QStringList Backups = QDir(m_Files.path("minimap")).entryList({"minimapmarkers.bin.corrupt-*"});
    ASSERT_EQ(Backups.size(), 1);
    EXPECT_EQ(m_Files.read("minimap/" + Backups.at(0)), Corrupt);
    ASSERT_EQ(Warnings.s_warnings.size(), 1);
    EXPECT_TRUE(Warnings.s_warnings.at(0).contains(Backups.at(0))) << Warnings.s_warnings.at(0).toStdString();

    // A later save writes a fresh main file and leaves the backup's bytes as they were.
    MinimapMarkerFileContent Fresh;
    Fresh.add_marker()->set_symbol(3);
    DiskIO.synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(Fresh);
    EXPECT_EQ(m_Files.read("minimap/" + Backups.at(0)), Corrupt);
    EXPECT_EQ(DiskIO.synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible()->marker(0).symbol(), 3u);
}

// Content larger than MaximumMarkerFileSize is refused with one warning, and the file saved before
// stays readable with its single marker.
TEST_F(MinimapDiskIOTest, MarkerFileTheLoaderWouldSetAsideIsNeverWritten)
{
    TMinimapDiskIOAsync DiskIO(helper());
    MinimapMarkerFileContent Saved;
    Saved.add_marker()->set_text("home");
    DiskIO.synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(Saved);
    quelm::test::TWarningCollector Warnings;

    MinimapMarkerFileContent TooLarge = Saved;
    TooLarge.add_marker()->set_text(std::string(quelm::minimap::MaximumMarkerFileSize, 'x'));
    DiskIO.synchronouslySaveMinimapMarkerFileContentToDiskIfPossible(TooLarge);

    ASSERT_EQ(Warnings.s_warnings.size(), 1);
    const auto pLoaded = DiskIO.synchronouslyLoadMinimapMarkerFileContentFromDiskIfPossible();
    ASSERT_TRUE(pLoaded);
    ASSERT_EQ(pLoaded->marker_size(), 1);
    EXPECT_EQ(pLoaded->marker(0).text(), "home");
}
