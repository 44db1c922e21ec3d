/*
 * Tests TMinimapTileStorage, which keeps minimap tiles in memory keyed by origin, mirrors their
 * waypoint costs into one table and tracks blocked fields. Writing to a field whose tile is
 * missing creates the tile and emits startLoadingMinimapTileFromDisk; the answer comes back
 * through loadingMinimapTileSucceeded or loadingMinimapTileFailed, and a success is merged under
 * what memory already holds. Eviction and saveAllTilesToDisk drop tiles whose load has settled and
 * emit startSavingMinimapTileToDisk for those that know something. A table-backed world map stands
 * in as the data source for pulling fields and floors.
 */
#include "minimap/minimaptilestorage.h"
#include "worldmap/worldmapstorage.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using quelm::minimap::TMinimapTile;
using quelm::minimap::TMinimapTileID;
using quelm::minimap::TMinimapTileStorage;
using quelm::worldmap::TWorldMapCoordinate;
using quelm::worldmap::TWorldMapExtent;

namespace
{

// A world map that answers the minimap's questions from a table.
class TFakeDataSource : public quelm::worldmap::TWorldMapStorage
{
public:
    // The base gets null arguments; only the overridden queries below are used.
    TFakeDataSource() : TWorldMapStorage(nullptr, nullptr) {}

    // Returns null for a field missing from the table; the storage then writes nothing, as the
    // last check of DataSourceFeedsTheCurrentFloorOnly shows.
    std::shared_ptr<quelm::minimap::TMinimapDataOfOneField>
    minimapDataOfField(const TWorldMapCoordinate& Coordinate) const override
    {
        const auto Entry = fields.find(Coordinate);
        return Entry == fields.end()
                   ? nullptr
                   : std::make_shared<quelm::minimap::TMinimapDataOfOneField>(Entry->second);
    }
    TMinimapFloor minimapDataOfFloor(qint32 Floor) const override
    {
        // Counts reads so that a test can see a repeated setCurrentFloor with the same floor reads
        // nothing again; mutable because the override is const.
        ++floorReads;
        TMinimapFloor Result;
        for (const auto& Entry : fields)
        {
            if (Entry.first.z == Floor)
            {
                Result.insert(Entry);
            }
        }
        return Result;
    }
    // The world map's stored volume is x below 100, which is what pruneBlockedFields tests
    // against.
    bool isInStoredVolume(const TWorldMapCoordinate& Coordinate) const override { return Coordinate.x < 100; }

    TMinimapFloor fields;
    mutable int floorReads = 0;
};

quelm::minimap::TMinimapDataOfOneField data(const QColor& Colour, quint8 Cost, bool Unpassable, bool Blocked)
{
    quelm::minimap::TMinimapDataOfOneField Data;
    Data.colour = Colour;
    Data.waypointCost = Cost;
    Data.isUnpassable = Unpassable;
    Data.isBlocked = Blocked;
    return Data;
}

// Keys in the order tiles() yields them; the comparisons below rely on that order.
std::vector<TMinimapTileID> tileOrigins(const TMinimapTileStorage& Storage)
{
    std::vector<TMinimapTileID> Origins;
    for (const auto& Entry : Storage.tiles())
    {
        Origins.push_back(Entry.first);
    }
    return Origins;
}

} // namespace

TEST(MinimapTileStorageTest, SetFieldWritesTileHashAndBlockedSetWithoutSignal)
{
    TMinimapTileStorage Storage;
    QSignalSpy Loads(&Storage, &TMinimapTileStorage::startLoadingMinimapTileFromDisk);
    QSignalSpy Changed(&Storage, &TMinimapTileStorage::existingDataHasChanged);
    const TWorldMapCoordinate Field(300, 10, 7);

    // (300, 10, 7) lies in tile (256, 0, 7). The first write creates the tile and asks for its
    // load once. The tile clamps the cost 252 to 250, while the cost table keeps 252. A plain
    // write emits no existingDataHasChanged.
    Storage.setField(Field, QColor(255, 0, 0), 252, false, true);

    ASSERT_EQ(Loads.count(), 1);
    EXPECT_EQ(Loads.at(0).at(0).value<TMinimapTileID>(), TWorldMapCoordinate(256, 0, 7));
    const auto& Tile = *Storage.tiles().at(TWorldMapCoordinate(256, 0, 7));
    EXPECT_EQ(Tile.waypointCostAt(Field), 250);
    EXPECT_EQ(Storage.waypointCosts().at(Field), 252);
    EXPECT_EQ(Storage.blockedFields().count(Field), 1u);
    EXPECT_EQ(Changed.count(), 0);

    // Unpassable stores 255 in both the tile and the table, and not blocked removes the field from
    // the blocked set. The tile exists already, so no second load is asked for.
    Storage.setField(Field, QColor(255, 0, 0), 3, true, false);
    EXPECT_EQ(Tile.waypointCostAt(Field), 255);
    EXPECT_EQ(Storage.waypointCosts().at(Field), 255);
    EXPECT_EQ(Storage.blockedFields().count(Field), 0u);
    EXPECT_EQ(Loads.count(), 1);
}

TEST(MinimapTileStorageTest, DataSourceFeedsTheCurrentFloorOnly)
{
    TMinimapTileStorage Storage;
    auto pSource = std::make_shared<TFakeDataSource>();
    pSource->fields[TWorldMapCoordinate(5, 5, 7)] = data(QColor(0, 255, 0), 40, false, false);
    pSource->fields[TWorldMapCoordinate(6, 5, 6)] = data(QColor(0, 0, 255), 60, false, true);
    // Without a data source, pulling does nothing and creates no tile.
    Storage.pullField(TWorldMapCoordinate(5, 5, 7));
    EXPECT_TRUE(Storage.tiles().empty());
    Storage.setDataSource(pSource);

    // Changing floors reads floor 7 whole from the source, so only (5, 5, 7) arrives; the second
    // call with the same floor reads nothing, leaving floorReads at 1.
    Storage.setCurrentFloor(7);
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(5, 5, 7)), 40);
    EXPECT_EQ(Storage.waypointCosts().count(TWorldMapCoordinate(6, 5, 6)), 0u);
    Storage.setCurrentFloor(7);
    EXPECT_EQ(pSource->floorReads, 1);

    // Floor 6 is not the current floor, so this is ignored, while pullField below takes the field
    // anyway.
    Storage.pullFieldIfOnCurrentFloor(TWorldMapCoordinate(6, 5, 6));
    EXPECT_EQ(Storage.waypointCosts().count(TWorldMapCoordinate(6, 5, 6)), 0u);
    Storage.pullField(TWorldMapCoordinate(6, 5, 6));
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(6, 5, 6)), 60);
    // No field in the world map: nothing is written.
    Storage.pullField(TWorldMapCoordinate(9, 9, 7));
    EXPECT_EQ(Storage.waypointCosts().count(TWorldMapCoordinate(9, 9, 7)), 0u);
}

TEST(MinimapTileStorageTest, PruneKeepsOnlyBlockedFieldsInsideTheWorldMap)
{
    TMinimapTileStorage Storage;
    Storage.setField(TWorldMapCoordinate(50, 5, 7), QColor(), 10, false, true);
    Storage.setField(TWorldMapCoordinate(150, 5, 7), QColor(), 10, false, true);
    // Without a data source both fields stay; with one, only the field at x 50 lies in the stored
    // volume.
    Storage.pruneBlockedFields();
    EXPECT_EQ(Storage.blockedFields().size(), 2u);
    Storage.setDataSource(std::make_shared<TFakeDataSource>());
    Storage.pruneBlockedFields();
    EXPECT_EQ(Storage.blockedFields().size(), 1u);
    EXPECT_EQ(Storage.blockedFields().count(TWorldMapCoordinate(50, 5, 7)), 1u);
}

// Creatures stood on the blocked fields in the world of the session that lent the storage; when the
// session ends (or another one's map takes its place) nobody stands there any more. What the
// fields cost stays, the walls' too.
TEST(MinimapTileStorageTest, TheBlockedFieldsEndWithTheSessionsMap)
{
    const TWorldMapCoordinate Creature(5, 5, 7);
    const TWorldMapCoordinate Wall(6, 5, 7);
    // Replacing the map by a new one and by null must both empty the blocked set.
    for (const bool NextSession : {false, true})
    {
        SCOPED_TRACE(NextSession ? "the next session's map" : "no map");
        TMinimapTileStorage Storage;
        const auto pSession = std::make_shared<TFakeDataSource>();
        pSession->fields[Creature] = data(QColor(), 40, false, true);
        pSession->fields[Wall] = data(QColor(), 40, true, true);
        Storage.setDataSource(pSession);
        Storage.setCurrentFloor(7);
        // The minimap panel lends the storage to the session the session already reads.
        Storage.setDataSource(pSession);
        ASSERT_EQ(Storage.blockedFields().size(), 2u);

        Storage.setDataSource(NextSession ? std::make_shared<TFakeDataSource>() : nullptr);
        EXPECT_TRUE(Storage.blockedFields().empty());
        EXPECT_EQ(Storage.waypointCosts().at(Creature), 40);
        // The creature's field keeps cost 40 and the unpassable wall keeps 255.
        EXPECT_EQ(Storage.waypointCosts().at(Wall), 255);
    }
}

TEST(MinimapTileStorageTest, FieldWrittenWhileLoadingWinsOverDisk)
{
    TMinimapTileStorage Storage;
    QSignalSpy Changed(&Storage, &TMinimapTileStorage::existingDataHasChanged);
    // The write creates tile (0, 0, 7) with its load pending. On the merge, memory wins at (1, 1),
    // disk supplies (2, 1), and existingDataHasChanged fires once.
    Storage.setField(TWorldMapCoordinate(1, 1, 7), QColor(255, 0, 0), 100, false, false);
    TMinimapTile Disk(TWorldMapCoordinate(0, 0, 7));
    Disk.setField(TWorldMapCoordinate(1, 1, 7), QColor(0, 0, 255), 5, false);
    Disk.setField(TWorldMapCoordinate(2, 1, 7), QColor(0, 0, 255), 7, false);

    Storage.loadingMinimapTileSucceeded(Disk);

    const auto& Tile = *Storage.tiles().at(TWorldMapCoordinate(0, 0, 7));
    EXPECT_TRUE(Tile.isLoadFinished());
    EXPECT_EQ(Tile.colourAt(TWorldMapCoordinate(1, 1, 7)), QColor(255, 0, 0));
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(1, 1, 7)), 100);
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(2, 1, 7)), 7);
    EXPECT_EQ(Changed.count(), 1);

    // A result for a tile that is not in memory is ignored.
    Storage.loadingMinimapTileSucceeded(TMinimapTile(TWorldMapCoordinate(512, 0, 7)));
    // A failure for a tile not in memory creates nothing either.
    Storage.loadingMinimapTileFailed(TWorldMapCoordinate(768, 0, 7));
    EXPECT_EQ(Storage.tiles().size(), 1u);
    EXPECT_EQ(Changed.count(), 1);
}

TEST(MinimapTileStorageTest, EnsureTilesOfAreaLoadsTheAreaAndEvictsSettledTilesFarAway)
{
    TMinimapTileStorage Storage;
    QSignalSpy Saves(&Storage, &TMinimapTileStorage::startSavingMinimapTileToDisk);
    // An extent of one field at (300, 10) needs only tile (256, 0, 7).
    Storage.ensureTilesOfArea(TWorldMapCoordinate(300, 10, 7), TWorldMapExtent(1, 1, 1));
    EXPECT_EQ(tileOrigins(Storage), std::vector<TMinimapTileID>{TWorldMapCoordinate(256, 0, 7)});

    // (2000, 2000) lies in tile (1792, 1792, 7), since 7 * 256 is 1792, and 3000 / 256 * 256 is 11
    // * 256, or 2816. The failure below settles 1792, while 2816 stays pending.
    Storage.setField(TWorldMapCoordinate(2000, 2000, 7), QColor(), 1, false, false);
    Storage.ensureTile(TWorldMapCoordinate(3000 / 256 * 256, 0, 7));
    Storage.loadingMinimapTileFailed(TWorldMapCoordinate(1792, 1792, 7));
    // The far tile at 2000 is settled and leaves; the unsettled one at 2816 stays for later.
    Storage.ensureTilesOfArea(TWorldMapCoordinate(300, 10, 7), TWorldMapExtent(1, 1, 1));
    ASSERT_EQ(Saves.count(), 1);
    EXPECT_EQ(Saves.at(0).at(0).value<std::shared_ptr<TMinimapTile>>()->origin(),
              TWorldMapCoordinate(1792, 1792, 7));
    EXPECT_EQ(Storage.waypointCosts().count(TWorldMapCoordinate(2000, 2000, 7)), 0u);
    EXPECT_EQ(tileOrigins(Storage),
              (std::vector<TMinimapTileID>{TWorldMapCoordinate(256, 0, 7), TWorldMapCoordinate(2816, 0, 7)}));
}

TEST(MinimapTileStorageTest, CurrentFloorTilesSurviveEvictionForAnotherFloorWhileTheyOverlap)
{
    TMinimapTileStorage Storage;
    // The eviction is for an area on floor 6 covering x and y 10 to 29. The floor 5 tile and the
    // far tile at 1024 go; (0, 0, 7) stays because it is on the current floor and overlaps the
    // area.
    Storage.setCurrentFloor(7);
    for (const auto& Origin :
         {TWorldMapCoordinate(0, 0, 7), TWorldMapCoordinate(0, 0, 5), TWorldMapCoordinate(1024, 0, 7)})
    {
        Storage.ensureTile(Origin);
        Storage.loadingMinimapTileFailed(Origin);
    }
    Storage.evictTiles(TWorldMapCoordinate(10, 10, 6), TWorldMapExtent(20, 20, 1));
    EXPECT_EQ(tileOrigins(Storage), std::vector<TMinimapTileID>{TWorldMapCoordinate(0, 0, 7)});
}

TEST(MinimapTileStorageTest, TheTilesOfThePathSearchAroundThePlayerAreNeverEvicted)
{
    TMinimapTileStorage Storage;
    Storage.setCurrentFloor(7);
    // The player stands near a tile corner: the search square reaches into four tiles.
    Storage.setPathSearchCentre(TWorldMapCoordinate(300, 300, 7));
    // An unpassable field inside the search tiles, whose cost 255 must survive the eviction.
    Storage.setField(TWorldMapCoordinate(301, 300, 7), QColor(), 0, true, false);
    for (const auto& Origin :
         {TWorldMapCoordinate(256, 256, 7), TWorldMapCoordinate(0, 0, 7), TWorldMapCoordinate(512, 256, 7),
          TWorldMapCoordinate(1024, 1024, 7), TWorldMapCoordinate(256, 256, 6)})
    {
        Storage.ensureTile(Origin);
        Storage.loadingMinimapTileFailed(Origin);
    }
    // The panel shows somewhere far away on the same floor.
    Storage.ensureTilesOfArea(TWorldMapCoordinate(5000, 5000, 7), TWorldMapExtent(100, 100, 1));
    const std::vector<TMinimapTileID> Origins = tileOrigins(Storage);
    // Two tiles the search reaches were missing and are loaded now.
    for (const auto& Kept : {TWorldMapCoordinate(256, 256, 7), TWorldMapCoordinate(0, 0, 7),
                             TWorldMapCoordinate(256, 0, 7), TWorldMapCoordinate(0, 256, 7)})
    {
        EXPECT_NE(std::find(Origins.begin(), Origins.end(), Kept), Origins.end())
            << Kept.x << "," << Kept.y << "," << Kept.z;
    }
    for (const auto& Gone : {TWorldMapCoordinate(512, 256, 7), TWorldMapCoordinate(1024, 1024, 7),
                             TWorldMapCoordinate(256, 256, 6)})
    {
        EXPECT_EQ(std::find(Origins.begin(), Origins.end(), Gone), Origins.end())
            << Gone.x << "," << Gone.y << "," << Gone.z;
    }
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(301, 300, 7)),
              TMinimapTile::UnpassableWaypointCost);
}

TEST(MinimapTileStorageTest, SaveAllLeavesLoadingTilesWhoseResultIsMergedLater)
{
    TMinimapTileStorage Storage;
    QSignalSpy Saves(&Storage, &TMinimapTileStorage::startSavingMinimapTileToDisk);
    // Both writes create tiles with loads pending; the failure below settles only (256, 0, 7).
    Storage.setField(TWorldMapCoordinate(1, 1, 7), QColor(), 9, false, false);
    Storage.setField(TWorldMapCoordinate(300, 1, 7), QColor(), 9, false, false);
    Storage.loadingMinimapTileFailed(TWorldMapCoordinate(256, 0, 7));

    // Only the settled tile is saved and dropped; (0, 0, 7) is still loading and keeps its field's
    // cost.
    Storage.saveAllTilesToDisk();

    ASSERT_EQ(Saves.count(), 1);
    EXPECT_EQ(tileOrigins(Storage), std::vector<TMinimapTileID>{TWorldMapCoordinate(0, 0, 7)});
    EXPECT_EQ(Storage.waypointCosts().size(), 1u);
    TMinimapTile Disk(TWorldMapCoordinate(0, 0, 7));
    Disk.setField(TWorldMapCoordinate(2, 2, 7), QColor(), 4, false);
    Storage.loadingMinimapTileSucceeded(Disk);
    // The late disk result is merged into the tile that was left, and the next save drops it and
    // its costs.
    EXPECT_EQ(Storage.waypointCosts().at(TWorldMapCoordinate(2, 2, 7)), 4);
    Storage.saveAllTilesToDisk();
    EXPECT_TRUE(Storage.tiles().empty());
    EXPECT_TRUE(Storage.waypointCosts().empty());
}

TEST(MinimapTileStorageTest, TilesThatKnowNoFieldAreDroppedWithoutASave)
{
    TMinimapTileStorage Storage;
    QSignalSpy Saves(&Storage, &TMinimapTileStorage::startSavingMinimapTileToDisk);
    // Looked at, nothing on disk, nothing seen.
    Storage.ensureTile(TWorldMapCoordinate(0, 0, 7));
    Storage.loadingMinimapTileFailed(TWorldMapCoordinate(0, 0, 7));
    // A black field keeps colour 0, the colour of the unknown; its cost is what is known.
    Storage.setField(TWorldMapCoordinate(256, 0, 7), QColor(0, 0, 0), 5, false, false);
    Storage.loadingMinimapTileFailed(TWorldMapCoordinate(256, 0, 7));
    // Known from disk only.
    TMinimapTile Disk(TWorldMapCoordinate(512, 0, 7));
    Disk.setField(TWorldMapCoordinate(513, 1, 7), QColor(255, 0, 0), 90, false);
    Storage.ensureTile(TWorldMapCoordinate(512, 0, 7));
    Storage.loadingMinimapTileSucceeded(Disk);

    // The empty tile goes by eviction, the view keeping only the middle one, and the rest at the
    // session's end.
    Storage.evictTiles(TWorldMapCoordinate(300, 0, 7), TWorldMapExtent(10, 10, 1));
    EXPECT_EQ(Storage.tiles().count(TWorldMapCoordinate(0, 0, 7)), 0u);
    Storage.saveAllTilesToDisk();

    std::vector<TMinimapTileID> Saved;
    for (const auto& Save : Saves)
    {
        Saved.push_back(Save.at(0).value<std::shared_ptr<TMinimapTile>>()->origin());
    }
    // Sorted so the comparison does not depend on the order of the saves.
    std::sort(Saved.begin(), Saved.end());
    EXPECT_EQ(Saved,
              (std::vector<TMinimapTileID>{TWorldMapCoordinate(256, 0, 7), TWorldMapCoordinate(512, 0, 7)}));
    EXPECT_TRUE(Storage.tiles().empty());
}

TEST(MinimapTileStorageTest, RefusesFieldsAndTilesOffTheMap)
{
    const TWorldMapCoordinate Cases[] = {
        {-5, 10, 7},             // x of 2^32 - 5 on the wire
        {10, -1, 7},             // y likewise
        {10, 10, 16},            // above the highest floor
        {10, 10, -1},            // below the lowest
        {-2147483647 - 1, 0, 0}, // the most negative x
    };
    // Every case must leave the storage empty and emit no load, whether the field is written or
    // only its tile is ensured.
    for (const auto& Field : Cases)
    {
        TMinimapTileStorage Storage;
        QSignalSpy Loads(&Storage, &TMinimapTileStorage::startLoadingMinimapTileFromDisk);
        Storage.setField(Field, QColor(255, 0, 0), 7, false, true);
        Storage.ensureTile(Field);
        EXPECT_TRUE(Storage.tiles().empty()) << Field.x << "," << Field.y << "," << Field.z;
        EXPECT_TRUE(Storage.blockedFields().empty()) << Field.x << "," << Field.y << "," << Field.z;
        EXPECT_TRUE(Storage.waypointCosts().empty()) << Field.x << "," << Field.y << "," << Field.z;
        EXPECT_EQ(Loads.count(), 0) << Field.x << "," << Field.y << "," << Field.z;
    }
}

// Removing a tile's costs takes out the fields of that tile alone: its neighbours on every side and
// on the floors above and below keep theirs, and putting the tile's costs back restores the table.
// The fields along every tile's borders show a removal one field too wide or too narrow.
TEST(MinimapTileStorageTest, RemovingATilesCostsTakesOutThatTileAloneAndExportingPutsThemBack)
{
    constexpr qint32 Size = TMinimapTile::Size;
    const TMinimapTileID Removed(4 * Size, 4 * Size, 7);
    TMinimapTileStorage Storage;
    // Writes each tile's rows and columns 0, 1, Size - 2 and Size - 1 plus the diagonal, in both
    // orientations. The costs 1 + (Along + Across) % 200 range from 1 to 200, so none is clamped
    // or reads as unknown.
    const auto fillBorders = [&Storage](const TMinimapTileID& Origin)
    {
        for (qint32 Along = 0; Along < Size; ++Along)
        {
            for (const qint32 Across : {0, 1, Along, Size - 2, Size - 1})
            {
                const auto Cost = quint8(1 + (Along + Across) % 200);
                Storage.setField(TWorldMapCoordinate(Origin.x + Along, Origin.y + Across, Origin.z), QColor(),
                                 Cost, false, false);
                Storage.setField(TWorldMapCoordinate(Origin.x + Across, Origin.y + Along, Origin.z), QColor(),
                                 Cost, false, false);
            }
        }
    };
    // A three by three block of tiles around Removed on floor 7, then the same tile on floors 6
    // and 8.
    for (qint32 Row = -1; Row <= 1; ++Row)
    {
        for (qint32 Column = -1; Column <= 1; ++Column)
        {
            fillBorders(TMinimapTileID(Removed.x + Column * Size, Removed.y + Row * Size, Removed.z));
        }
    }
    fillBorders(TMinimapTileID(Removed.x, Removed.y, Removed.z - 1));
    fillBorders(TMinimapTileID(Removed.x, Removed.y, Removed.z + 1));
    const quelm::input::TWaypointCosts Before = Storage.waypointCosts();
    quelm::input::TWaypointCosts Expected = Before;
    // The expected table is worked out apart from the storage, by dropping every field inside
    // Removed's square on floor 7.
    for (auto Entry = Expected.begin(); Entry != Expected.end();)
    {
        const TWorldMapCoordinate& Field = Entry->first;
        const bool InRemoved = Field.z == Removed.z && Field.x >= Removed.x && Field.x < Removed.x + Size &&
                               Field.y >= Removed.y && Field.y < Removed.y + Size;
        Entry = InRemoved ? Expected.erase(Entry) : std::next(Entry);
    }
    // Makes sure there is something to remove, so an empty removal cannot pass.
    ASSERT_LT(Expected.size(), Before.size());

    Storage.removeCostsOfTile(Removed);
    EXPECT_TRUE(Storage.waypointCosts() == Expected)
        << Storage.waypointCosts().size() << " entries left, " << Expected.size() << " expected";
    // Again, and for a tile that is not kept: nothing more goes.
    Storage.removeCostsOfTile(Removed);
    Storage.removeCostsOfTile(TMinimapTileID(Removed.x + 8 * Size, Removed.y, Removed.z));
    EXPECT_TRUE(Storage.waypointCosts() == Expected)
        << Storage.waypointCosts().size() << " entries left, " << Expected.size() << " expected";

    // The tile is still in memory, and since no cost above 200 was clamped, its stored values
    // rebuild the table exactly.
    Storage.exportCostsOfTile(Removed);
    EXPECT_TRUE(Storage.waypointCosts() == Before)
        << Storage.waypointCosts().size() << " entries, " << Before.size() << " before";
}
