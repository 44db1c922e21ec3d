/*
 * Tests the protobuf marker file and the marker storage. Markers turn into file content and back,
 * and the tests check serialisation, the low-byte symbol rule, last-wins merging of duplicate
 * fields and the parser's completeness flag. On the storage side they check the order in which
 * change signals come, that a delayed callback saves once, how the first file load merges with
 * changes made before it, and which markers count as visible.
 */
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapvisiblearea.h"

#include <QtCore/QTimer>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using quelm::minimap::MinimapMarkerFileContent;
using quelm::minimap::TMinimapMarker;
using quelm::minimap::TMinimapMarkerStorage;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Places the marker on floor 7 with an epoch timestamp.
TMinimapMarker marker(qint32 X, qint32 Y, std::uint8_t Symbol, const QString& Text)
{
    return TMinimapMarker(TWorldMapCoordinate(X, Y, 7), Symbol, Text,
                          QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
}

MinimapMarkerFileContent fileWith(std::initializer_list<TMinimapMarker> Markers)
{
    quelm::minimap::TMinimapMarkers Map;
    for (const auto& Marker : Markers)
    {
        // Keyed by coordinate, so a later marker in the list on the same field replaces an earlier
        // one.
        Map[Marker.coordinate] = std::make_shared<TMinimapMarker>(Marker);
    }
    return *quelm::minimap::markerFileContentFromMarkers(Map);
}

} // namespace

TEST(MinimapMarkerFileTest, MarkerIsWrittenWithAllFourFields)
{
    const QDateTime Midnight(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
    quelm::minimap::TMinimapMarkers Markers;
    Markers[TWorldMapCoordinate(33000, 32000, 7)] =
        std::make_shared<TMinimapMarker>(TWorldMapCoordinate(33000, 32000, 7), 5, "Depot", Midnight);

    const QByteArray Bytes =
        quelm::minimap::serialiseMarkerFileContent(*quelm::minimap::markerFileContentFromMarkers(Markers));

    quelm::protobuf::minimap::MinimapMarker Expected;
    Expected.mutable_position()->set_x(33000);
    Expected.mutable_position()->set_y(32000);
    Expected.mutable_position()->set_z(7);
    Expected.set_symbol(5);
    Expected.set_text("Depot");
    Expected.set_timestamp(quint64(Midnight.toMSecsSinceEpoch()));
    const std::string Inner = Expected.SerializeAsString();
    // One tag byte and one length byte wrap the inner message; a single length byte only holds
    // while the inner message is under 128 bytes, which a short text like this keeps.
    EXPECT_EQ(Bytes, QByteArray("\x0a", 1) + char(Inner.size()) + QByteArray::fromStdString(Inner));
    // The inner message begins with the position, whose field also carries tag byte 0x0a.
    EXPECT_EQ(Bytes.mid(2, 1), QByteArray("\x0a", 1));
    // Symbol 5, the five-byte text "Depot" and the timestamp's tag must appear together in field
    // order.
    EXPECT_TRUE(Bytes.contains(QByteArray("\x10\x05\x1a\x05"
                                          "Depot\x20",
                                          10)));
}

TEST(MinimapMarkerFileTest, ReadingTakesTheLowSymbolByteAndTheLaterOfTwoMarkersOnAField)
{
    MinimapMarkerFileContent Content;
    auto* pFirst = Content.add_marker();
    pFirst->mutable_position()->set_x(10);
    // 300 does not fit in a byte; reading keeps the low byte, 300 − 256 = 44.
    pFirst->set_symbol(300);
    pFirst->set_text("first");
    auto* pSecond = Content.add_marker();
    *pSecond = *pFirst;
    pSecond->set_text("second");
    // With no position set, x, y and z default to 0, so this marker lands on (0, 0, 0), apart from
    // the two on (10, 0, 0).
    Content.add_marker()->set_text("no position");

    const auto pMarkers = quelm::minimap::markersFromMarkerFileContent(Content);

    // Two entries: the two markers on (10, 0, 0) collapse into the later one, plus the
    // unpositioned one.
    ASSERT_EQ(pMarkers->size(), 2u);
    const auto& Marker = *pMarkers->at(TWorldMapCoordinate(10, 0, 0));
    EXPECT_EQ(Marker.symbol, 44);
    EXPECT_EQ(Marker.text, "second");
    EXPECT_EQ(pMarkers->at(TWorldMapCoordinate(0, 0, 0))->text, "no position");
}

TEST(MinimapMarkerFileTest, ParseReportsWhetherTheBytesWereWhole)
{
    bool Complete = false;
    // Empty bytes are a whole, empty file, not a broken one.
    EXPECT_EQ(quelm::minimap::parseMarkerFileContent(QByteArray(), &Complete)->marker_size(), 0);
    EXPECT_TRUE(Complete);
    const QByteArray Whole = quelm::minimap::serialiseMarkerFileContent(fileWith({marker(1, 2, 3, "a")}));
    EXPECT_EQ(quelm::minimap::parseMarkerFileContent(Whole, &Complete)->marker_size(), 1);
    EXPECT_TRUE(Complete);
    // Dropping the last byte cuts a field short, so Complete turns false.
    quelm::minimap::parseMarkerFileContent(Whole.left(Whole.size() - 1), &Complete);
    EXPECT_FALSE(Complete);
}

TEST(MinimapMarkerStorageTest, ChangesReplaceMarkMarkersUnsavedAndSignalInOrder)
{
    TMinimapMarkerStorage Storage;
    QStringList Order;
    // Each change first asks for the delayed callback and then reports markersChanged.
    QObject::connect(&Storage, &TMinimapMarkerStorage::requestDelayedCallback,
                     [&Order] { Order << "callback"; });
    QObject::connect(&Storage, &TMinimapMarkerStorage::markersChanged, [&Order] { Order << "changed"; });

    Storage.setMarker(marker(5, 5, 1, "old"));
    Storage.setMarker(marker(5, 5, 2, "new"));
    EXPECT_EQ(Storage.marker(TWorldMapCoordinate(5, 5, 7))->text, "new");
    EXPECT_TRUE(Storage.hasUnsavedChanges());
    // The callback saves and clears the unsaved flag.
    Storage.onDelayedCallback();
    EXPECT_FALSE(Storage.hasUnsavedChanges());

    // Deleting a field that holds no marker still counts as a change and marks the storage
    // unsaved.
    Storage.deleteMarker(TWorldMapCoordinate(9, 9, 7));
    EXPECT_TRUE(Storage.hasUnsavedChanges());
    // Three changes so far, each giving one callback and one changed signal in that order; the
    // last delete comes after this check.
    EXPECT_EQ(Order, (QStringList{"callback", "changed", "callback", "changed", "callback", "changed"}));
    Storage.deleteMarker(TWorldMapCoordinate(5, 5, 7));
    EXPECT_FALSE(Storage.marker(TWorldMapCoordinate(5, 5, 7)));
}

TEST(MinimapMarkerStorageTest, ManyChangesInOnePassSaveOnce)
{
    TMinimapMarkerStorage Storage;
    QTimer Timer;
    Timer.setSingleShot(true);
    Timer.setInterval(0);
    // start() on a running single-shot timer restarts it, so the ten requests below end in one
    // timeout.
    QObject::connect(&Storage, &TMinimapMarkerStorage::requestDelayedCallback, &Timer,
                     qOverload<>(&QTimer::start));
    QObject::connect(&Timer, &QTimer::timeout, &Storage, &TMinimapMarkerStorage::onDelayedCallback);
    QSignalSpy Saves(&Storage, &TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk);

    for (int Index = 0; Index < 10; ++Index)
    {
        Storage.setMarker(marker(Index, 0, 0, QString::number(Index)));
    }
    ASSERT_TRUE(Saves.wait(5000));
    // Lets any further timeout run, so a second save would show up in the count.
    QCoreApplication::processEvents();
    ASSERT_EQ(Saves.count(), 1);
    EXPECT_EQ(Saves.at(0).at(0).value<std::shared_ptr<MinimapMarkerFileContent>>()->marker_size(), 10);
}

TEST(MinimapMarkerStorageTest, FileMarkersMergeWithoutOverridingChangesMadeBeforeTheLoad)
{
    TMinimapMarkerStorage Storage;
    QSignalSpy Saves(&Storage, &TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk);
    QSignalSpy Changed(&Storage, &TMinimapMarkerStorage::markersChanged);
    Storage.setMarker(marker(1, 1, 1, "set early"));
    Storage.deleteMarker(TWorldMapCoordinate(2, 2, 7));
    // This save holds only the early marker; the load has not happened yet.
    Storage.onDelayedCallback();
    ASSERT_EQ(Saves.count(), 1);

    Storage.setMarkersFromMinimapMarkerFile(
        fileWith({marker(1, 1, 9, "file"), marker(2, 2, 9, "deleted early"), marker(3, 3, 9, "file only")}));

    // A change made before the first load wins over the file on its field, and a field deleted
    // before the load stays deleted.
    EXPECT_EQ(Storage.marker(TWorldMapCoordinate(1, 1, 7))->text, "set early");
    EXPECT_FALSE(Storage.marker(TWorldMapCoordinate(2, 2, 7)));
    EXPECT_EQ(Storage.marker(TWorldMapCoordinate(3, 3, 7))->text, "file only");
    // Two early changes and one load give three signals.
    EXPECT_EQ(Changed.count(), 3);
    // The early save wrote only the early change; the merged set is written again.
    EXPECT_TRUE(Storage.hasUnsavedChanges());
    Storage.onDelayedCallback();
    ASSERT_EQ(Saves.count(), 2);
    // Two markers: the early one on (1, 1) and the file-only one on (3, 3).
    EXPECT_EQ(Saves.at(1).at(0).value<std::shared_ptr<MinimapMarkerFileContent>>()->marker_size(), 2);

    // Later file contents (and an empty one) merge as they are and only signal.
    Storage.setMarkersFromMinimapMarkerFile(fileWith({marker(1, 1, 4, "later")}));
    Storage.setMarkersFromMinimapMarkerFile(MinimapMarkerFileContent());
    EXPECT_EQ(Storage.marker(TWorldMapCoordinate(1, 1, 7))->text, "later");
    EXPECT_FALSE(Storage.hasUnsavedChanges());
    EXPECT_EQ(Changed.count(), 5);
}

TEST(MinimapMarkerStorageTest, VisibleMarkersIncludeAMarginOfFiveFields)
{
    TMinimapMarkerStorage Storage;
    quelm::minimap::TMinimapVisibleArea Area(nullptr);
    Area.setSizeInPixels(20, 20);
    Area.centreOn(TWorldMapCoordinate(110, 110, 7));
    // A 20 by 20 pixel view centred on (110, 110) starts at (100, 100).
    ASSERT_EQ(Area.origin(), TWorldMapCoordinate(100, 100, 7));
    Storage.setMarker(marker(95, 110, 1, "five left"));
    Storage.setMarker(marker(94, 110, 1, "six left"));
    Storage.setMarker(marker(110, 125, 1, "five below"));
    Storage.setMarker(marker(110, 94, 1, "six above"));
    Storage.setMarker(marker(125, 95, 1, "five right, five above"));
    Storage.setMarker(marker(126, 110, 1, "six right"));
    Storage.setMarker(TMinimapMarker(TWorldMapCoordinate(110, 110, 6), 1, "other floor", QDateTime()));
    Storage.setMarker(TMinimapMarker(TWorldMapCoordinate(110, 110, 8), 1, "floor below", QDateTime()));

    QStringList Visible;
    for (const auto& pMarker : Storage.markersInVisibleArea(Area))
    {
        Visible << pMarker->text;
    }

    // Fields at 95 and 125 are inside the five-field margin, while 94 and 126 and both other
    // floors are outside; the expected list runs in ascending x.
    EXPECT_EQ(Visible, (QStringList{"five left", "five below", "five right, five above"}));
}
