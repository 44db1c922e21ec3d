/*
 * Unit tests for the world map's draw ordering and visibility helpers. Appearance flags pick a
 * draw category, and makeDrawRecord turns a field, offsets and stack into pixel coordinates and
 * order fields. drawOrderKey packs those fields into one 48-bit key that sortDrawCommands sorts.
 * Further tests cover the lying-object lookup, the wrapping coverage grid that hides sprites under
 * higher floors, the top visible floor, and the next-frame timestamp predictor.
 */
#include "appearances/appearancetype.h"
#include "gamemodel/worldmapcuboid.h"
#include "support/fakeclockservice.h"
#include "worldmap/coveragegrid.h"
#include "worldmap/drawrecords.h"
#include "worldmap/nextframetimestamppredictor.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include "maptypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quelm::worldmap
{
namespace
{

using appearances::EAppearanceCategory;
using appearances::IAppearanceInstanceSpriteInfo;
using appearances::TAppearanceType;

// A picture of a given size whose content starts at a given corner.
class TSizedSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    // Size is the whole picture; Box is the part holding content, which the layer-group rules
    // inspect.
    TSizedSpriteInfo(QSize Size, QRect Box) : m_Size(Size), m_Box(Box) {}
    qint32 kind() const override { return KindSpritesheet; }
    // Equality is identity, so two sprites built with the same numbers still differ.
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override { return &Other == this; }
    QRect boundingBox() const override { return m_Box; }
    QSize spriteSize() const override { return m_Size; }
    quint32 hash() const override { return 0; }

private:
    QSize m_Size;
    QRect m_Box;
};

// The content box runs from (BoxLeft, BoxTop) to the bottom-right corner; sprite(64, 64, 31, 40)
// gives QRect(31, 40, 33, 24).
appearances::TSpriteInfoPointer sprite(int Width = 32, int Height = 32, int BoxLeft = 0, int BoxTop = 0)
{
    return std::make_shared<TSizedSpriteInfo>(QSize(Width, Height),
                                              QRect(BoxLeft, BoxTop, Width - BoxLeft, Height - BoxTop));
}

// The fields of an order key, from most to least significant.
struct TKeyParts
{
    quint64 Floor, LayerGroup, Diagonal, X, SubOrder, Stack, Secondary, Part;
};

// Key layout from bit 0 up: part 2 bits, secondary 4, stack 8, sub-order 4, column 11, diagonal
// 12, layer group 3, floor the rest. Floor is not masked, so a key of 2^48 or more would show up
// as a larger floor.
TKeyParts split(quint64 Key)
{
    return {Key >> 44,         (Key >> 41) & 0x7, (Key >> 29) & 0xFFF, (Key >> 18) & 0x7FF,
            (Key >> 14) & 0xF, (Key >> 6) & 0xFF, (Key >> 2) & 0xF,    Key & 0x3};
}

// Places the default 32 x 32 sprite on the field with zero pixel offsets and part order 0.
TSpriteDrawRecord recordAt(const TWorldMapCoordinate& Field, EDrawCategory Category, qint32 Stack = 0,
                           appearances::TSpriteInfoPointer pInfo = sprite())
{
    return makeDrawRecord(pInfo, {Field, 0, 0}, Stack, Category, 0);
}

// Each row sets two flags, or a flag and the outfit argument, to show which of the two wins; the
// rows run from the strongest rule to the weakest.
TEST(DrawRecords, CategoryFollowsTheFirstMatchingFlag)
{
    struct TRow
    {
        const char* Name;
        EAppearanceCategory Category;
        // A captureless lambda converts to this plain function pointer.
        void (*Flags)(TAppearanceType&);
        bool Outfit;
        EDrawCategory Expected;
    };
    const std::vector<TRow> Rows = {
        {"missile", EAppearanceCategory::Missiles, [](TAppearanceType& T) { T.m_Top = true; }, false,
         DrawCategoryMissile},
        {"top effect", EAppearanceCategory::Effects, [](TAppearanceType& T) { T.m_Topeffect = true; }, false,
         DrawCategoryTopEffect},
        {"effect", EAppearanceCategory::Effects, [](TAppearanceType&) {}, true, DrawCategoryEffect},
        {"top beats outfit", EAppearanceCategory::Objects, [](TAppearanceType& T) { T.m_Top = true; }, true,
         DrawCategoryTopObject},
        {"outfit beats bottom", EAppearanceCategory::Outfits, [](TAppearanceType& T) { T.m_Bottom = true; },
         true, DrawCategoryOutfit},
        {"bottom beats clip", EAppearanceCategory::Objects,
         [](TAppearanceType& T) { T.m_Bottom = T.m_Clip = true; }, false, DrawCategoryBottomObject},
        {"clip beats ground", EAppearanceCategory::Objects,
         [](TAppearanceType& T) { T.m_Clip = T.m_Bank = true; }, false, DrawCategoryClip},
        {"ground beats lying", EAppearanceCategory::Objects,
         [](TAppearanceType& T) { T.m_Bank = T.m_LyingObject = true; }, false, DrawCategoryGround},
        {"lying", EAppearanceCategory::Objects, [](TAppearanceType& T) { T.m_LyingObject = true; }, false,
         DrawCategoryLyingObject},
        {"other", EAppearanceCategory::Objects, [](TAppearanceType&) {}, false, DrawCategoryOtherObject},
    };
    for (const TRow& Row : Rows)
    {
        // A fresh type per row, so no flag from an earlier row leaks into the next.
        TAppearanceType Type;
        Type.m_Category = Row.Category;
        Row.Flags(Type);
        EXPECT_EQ(drawCategoryOf(Type, Row.Outfit), Row.Expected) << Row.Name;
    }
}

// Pixel = (coordinate + floor + 1) * 32 - sprite size + offset; for (10, 20, 7) at 64 x 64: 18 *
// 32 - 64 = 512 and 28 * 32 - 64 = 832.
TEST(DrawRecords, SpritesGrowUpAndLeftFromTheFieldsBottomRightCorner)
{
    struct TRow
    {
        TWorldMapCoordinate Field;
        int Width, Height, OffsetX, OffsetY;
        qint32 PixelX, PixelY;
    };
    // In the last row 2^31 * 32 is a multiple of 2^32, so only (15 - 1) * 32 = 448 survives the
    // wrap on both axes.
    const std::vector<TRow> Rows = {
        {{10, 20, 7}, 32, 32, 0, 0, 544, 864},
        {{10, 20, 7}, 64, 64, 0, 0, 512, 832},
        {{10, 20, 7}, 32, 64, -8, -16, 536, 816},
        {{10, 20, 0}, 32, 32, 0, 0, 320, 640},
        {{-3, -1, 2}, 32, 32, 0, 0, -32, 32},
        // Field and floor add up past the signed range; the pixel wraps.
        {{2147483647, 2147483647, 15}, 32, 32, 0, 0, 448, 448},
    };
    for (const TRow& Row : Rows)
    {
        const TSpriteDrawRecord Record =
            makeDrawRecord(sprite(Row.Width, Row.Height), {Row.Field, Row.OffsetX, Row.OffsetY}, 3,
                           DrawCategoryOtherObject, 1);
        EXPECT_EQ(Record.m_PixelX, Row.PixelX);
        EXPECT_EQ(Record.m_PixelY, Row.PixelY);
        EXPECT_EQ(Record.m_Coordinate, Row.Field);
        EXPECT_EQ(Record.m_StackIndex, 3);
        // Layer group 2 and sub-order 3 come from DrawCategoryOtherObject alone; the row's sprite
        // size does not change them.
        EXPECT_EQ(Record.m_LayerGroup, 2);
        EXPECT_EQ(Record.m_SubOrder, 3);
        EXPECT_EQ(Record.m_PartOrder, 1);
    }
}

TEST(DrawRecords, OrderKeyHoldsEveryPartInItsBits)
{
    // Stack 300 does not fit the 8 stack bits, and 1000 does not fit the 11 column bits without
    // wrapping.
    TSpriteDrawRecord Record = recordAt({1000, 300, 7}, DrawCategoryOutfit, 300);
    Record.m_SecondaryIndex = 9;
    Record.m_PartOrder = 2;
    const TKeyParts Parts = split(drawOrderKey(Record));
    // Floor 7 gives 8 here; floor 6 sorts after floor 7, so a smaller floor number gives a larger
    // value.
    EXPECT_EQ(Parts.Floor, 8u);
    EXPECT_EQ(Parts.LayerGroup, 2u);
    // The column is (1000 + 896) mod 2048 = 1896; the row is 300 - 256 = 44; the diagonal adds
    // them to 1940, which fits the 12 diagonal bits.
    EXPECT_EQ(Parts.X, (1000u + 896u) % 2048u);
    EXPECT_EQ(Parts.Diagonal, 1896u + 44u);
    EXPECT_EQ(Parts.SubOrder, 5u);
    // The stack keeps only its low 8 bits: 300 mod 256 = 44.
    EXPECT_EQ(Parts.Stack, 300u % 256u);
    EXPECT_EQ(Parts.Secondary, 9u);
    EXPECT_EQ(Parts.Part, 2u);
    // Every field together stays below 2^48, so the unmasked floor bits hold only the floor.
    EXPECT_LT(drawOrderKey(Record), quint64(1) << 48);
}

TEST(DrawRecords, OrderKeyWrapsTheFieldColumnAndRowAtBothEdges)
{
    struct TRow
    {
        qint32 X, Y;
        quint64 KeyX, KeyY;
    };
    // X = (x + 896) mod 2048, Y = (y - 256) mod 2048, negative values in two's complement.
    const std::vector<TRow> Rows = {
        {1151, 256, 2047, 0},  {1152, 255, 0, 2047},       {-896, 2303, 0, 2047},
        {-897, 2304, 2047, 0}, {33919, 32767, 2047, 1791}, {33920, 32768, 0, 1792},
    };
    for (const TRow& Row : Rows)
    {
        const TKeyParts Parts = split(drawOrderKey(recordAt({Row.X, Row.Y, 7}, DrawCategoryGround)));
        EXPECT_EQ(Parts.X, Row.KeyX) << Row.X;
        // The diagonal is the sum of the wrapped column and row, with no further wrap, since 2047
        // + 2047 fits 12 bits.
        EXPECT_EQ(Parts.Diagonal, Row.KeyX + Row.KeyY) << Row.X << "," << Row.Y;
    }
    // Inside one wrap period a field further right or down is drawn later; across the edge the
    // first column of the next period starts over.
    const auto key = [](qint32 X, qint32 Y) { return drawOrderKey(recordAt({X, Y, 7}, DrawCategoryGround)); };
    EXPECT_LT(key(1150, 300), key(1151, 300));
    // Column 1152 wraps to 0, so it sorts before column 1151 (2047) although it lies further
    // right.
    EXPECT_LT(key(1152, 300), key(1151, 300));
    EXPECT_LT(key(500, 254), key(500, 255));
    EXPECT_LT(key(500, 256), key(500, 255));
}

TEST(DrawRecords, FloorsLayersAndDiagonalsDecideTheOrder)
{
    const TWorldMapCoordinate Field(100, 100, 7);
    // Higher floors later, missiles after everything else of their floor, effects after objects.
    EXPECT_LT(drawOrderKey(recordAt({100, 100, 7}, DrawCategoryMissile)),
              drawOrderKey(recordAt({100, 100, 6}, DrawCategoryGround)));
    EXPECT_LT(drawOrderKey(recordAt(Field, DrawCategoryTopEffect)),
              drawOrderKey(recordAt(Field, DrawCategoryMissile)));
    EXPECT_LT(drawOrderKey(recordAt({101, 101, 7}, DrawCategoryTopObject)),
              drawOrderKey(recordAt(Field, DrawCategoryEffect)));
    // The diagonal bits sit below the layer group, so a clip on a later diagonal can sort first
    // only because it is in a lower layer group than the bottom object.
    EXPECT_LT(drawOrderKey(recordAt({101, 101, 7}, DrawCategoryClip)),
              drawOrderKey(recordAt(Field, DrawCategoryBottomObject)));
    // On one diagonal the field further right is later; a further diagonal is later still.
    EXPECT_LT(drawOrderKey(recordAt({100, 101, 7}, DrawCategoryTopObject)),
              drawOrderKey(recordAt({101, 100, 7}, DrawCategoryGround, 0, sprite(64, 64, 0, 0))));
    // A later diagonal wins even though a top object is set against a bottom object.
    EXPECT_LT(drawOrderKey(recordAt({101, 100, 7}, DrawCategoryTopObject)),
              drawOrderKey(recordAt({101, 101, 7}, DrawCategoryBottomObject)));
}

TEST(DrawRecords, GroundReachingBeyondOneFieldIsDrawnWithTheObjects)
{
    struct TRow
    {
        int Width, Height, BoxLeft, BoxTop;
        EDrawCategory Category;
        quint64 LayerGroup;
    };
    // A content box wider or taller than 32 pixels moves ground or clip from group 1 to group 2.
    // Box (31, 40) is 33 wide and box (40, 31) is 33 tall, while (32, 32) is exactly one field.
    const std::vector<TRow> Rows = {
        {64, 64, 31, 40, DrawCategoryGround, 2}, // content reaches 33 pixels left
        {64, 64, 32, 32, DrawCategoryGround, 1}, // exactly one field
        {64, 64, 40, 31, DrawCategoryClip, 2},       {32, 32, 0, 0, DrawCategoryGround, 1},
        {64, 64, 0, 0, DrawCategoryBottomObject, 2}, {64, 64, 0, 0, DrawCategoryEffect, 3},
    };
    for (const TRow& Row : Rows)
    {
        const auto Record =
            recordAt({100, 100, 7}, Row.Category, 0, sprite(Row.Width, Row.Height, Row.BoxLeft, Row.BoxTop));
        EXPECT_EQ(split(drawOrderKey(Record)).LayerGroup, Row.LayerGroup) << Row.BoxLeft << "," << Row.BoxTop;
    }
}

TEST(DrawRecords, LaterTopEffectsOfAFieldAreDrawnFirst)
{
    const TWorldMapCoordinate Field(100, 100, 7);
    EXPECT_GT(drawOrderKey(recordAt(Field, DrawCategoryTopEffect, 1)),
              drawOrderKey(recordAt(Field, DrawCategoryTopEffect, 2)));
    // Top effects store 255 minus the stack: stack 2 gives 253 and stack 1 gives 254, so the later
    // one sorts first.
    EXPECT_EQ(split(drawOrderKey(recordAt(Field, DrawCategoryTopEffect, 2))).Stack, 253u);
    // Plain effects keep the stack as it is, so the later one sorts last.
    EXPECT_LT(drawOrderKey(recordAt(Field, DrawCategoryEffect, 1)),
              drawOrderKey(recordAt(Field, DrawCategoryEffect, 2)));
}

TEST(DrawRecords, WhatStandsNextToALyingObjectIsOrderedAfterItAtItsField)
{
    TAppearanceType Outfit;
    Outfit.m_Category = EAppearanceCategory::Outfits;
    TAppearanceType Ground;
    Ground.m_Bank = true;
    TAppearanceType Lying;
    Lying.m_LyingObject = true;
    // The lying object sits one field right of the creature, at stack index 2.
    const TLyingObjectEntry Entry{TWorldMapCoordinate(101, 101, 7), 2};

    TSpriteDrawCommand Creature;
    Creature.m_pAppearanceType = &Outfit;
    Creature.m_pSpriteInfo = sprite();
    Creature.m_Field = TWorldMapCoordinate(100, 101, 7);
    Creature.m_Outfit = true;
    Creature.m_Layer = 2;
    // The outfit record takes the entry's field and stack index, while the command's index 5 goes
    // into the secondary index.
    const TSpriteDrawRecord Moved = drawRecordFromCommand(5, Entry, Creature);
    EXPECT_EQ(Moved.m_Coordinate, Entry.m_Coordinate);
    EXPECT_EQ(Moved.m_StackIndex, 2);
    EXPECT_EQ(Moved.m_SecondaryIndex, 5);
    // Only the order moves; the pixel position is still the one the creature's own field gives.
    EXPECT_EQ(Moved.m_PixelX,
              makeDrawRecord(sprite(), {Creature.m_Field, 0, 0}, 5, DrawCategoryOutfit, 2).m_PixelX);

    TSpriteDrawCommand LyingCommand = Creature;
    LyingCommand.m_pAppearanceType = &Lying;
    LyingCommand.m_Field = Entry.m_Coordinate;
    LyingCommand.m_Outfit = false;
    LyingCommand.m_Layer = 0;
    const quint64 LyingKey = drawOrderKey(drawRecordFromCommand(2, std::nullopt, LyingCommand));
    // At the same field and stack, the moved record sorts after the lying object it stands next
    // to.
    EXPECT_GT(drawOrderKey(Moved), LyingKey);
    // The next diagonal's objects still come after.
    EXPECT_LT(drawOrderKey(Moved), drawOrderKey(recordAt({102, 101, 7}, DrawCategoryBottomObject)));

    TSpriteDrawCommand GroundCommand = LyingCommand;
    GroundCommand.m_pAppearanceType = &Ground;
    GroundCommand.m_Field = Creature.m_Field;
    // Ground is not moved to the entry's field, and its secondary index stays 0.
    const TSpriteDrawRecord Kept = drawRecordFromCommand(0, Entry, GroundCommand);
    EXPECT_EQ(Kept.m_Coordinate, TWorldMapCoordinate(100, 101, 7));
    EXPECT_EQ(Kept.m_SecondaryIndex, 0);
}

TEST(DrawRecords, PlacementTakesWalkOffsetDisplacementAndElevation)
{
    TSpriteDrawCommand Command;
    Command.m_Field = TWorldMapCoordinate(10, 20, 7);
    Command.m_Displacement = TWorldMapSubfieldExtent(8, 4, 6);
    Command.m_MovementOffset = TWorldMapSubfieldExtent(-16, 0, 0);
    // The command's field is kept, and every shift goes into the pixel offsets.
    const TDrawPlacement Placement = placementOf(Command);
    EXPECT_EQ(Placement.m_Coordinate, TWorldMapCoordinate(10, 20, 7));
    // Walk offset -16, minus displacement 8, minus the third displacement component 6, gives -30;
    // Y gives 0 - 4 - 6 = -10.
    EXPECT_EQ(Placement.m_OffsetX, -16 - 8 - 6);
    EXPECT_EQ(Placement.m_OffsetY, -4 - 6);
}

// m_X serves as a tag for the record's input position; a non-zero Hidden marks a record that must
// not be published.
TSpriteDrawCommandLight published(quint64 Order, qint32 X, quint8 Hidden = 0)
{
    TSpriteDrawCommandLight Record;
    Record.m_pSpriteInfo = sprite();
    Record.m_Order = Order;
    Record.m_X = X;
    Record.m_Hidden = Hidden;
    return Record;
}

TEST(DrawRecords, SortPublishesVisibleRecordsAscendingAndStable)
{
    const std::vector<TSpriteDrawCommandLight> Records = {
        published(5, 1),    published(3, 2), published(5, 3),
        published(1, 4, 1), published(3, 5), published((quint64(1) << 48) - 1, 6)};
    // The output starts non-empty, so the test also shows that old content is replaced, not
    // appended to.
    std::vector<TSpriteDrawCommandLight> Published = {published(9, 99)};
    const auto* pData = &Published;
    sortDrawCommands(Records, Published);
    std::vector<qint32> Order;
    for (const auto& Record : Published)
    {
        Order.push_back(Record.m_X);
    }
    EXPECT_EQ(Order, (std::vector<qint32>{2, 5, 1, 3, 6}));
    EXPECT_EQ(pData, &Published);

    // Handing the records over publishes the same, and leaves nothing behind.
    std::vector<TSpriteDrawCommandLight> HandedOver = Records;
    std::vector<TSpriteDrawCommandLight> Moved;
    // The rvalue overload must publish the same result from records it takes over.
    sortDrawCommands(std::move(HandedOver), Moved);
    ASSERT_EQ(Moved.size(), Published.size());
    for (std::size_t Index = 0; Index < Moved.size(); ++Index)
    {
        EXPECT_EQ(Moved[Index].m_X, Published[Index].m_X);
        EXPECT_EQ(Moved[Index].m_Order, Published[Index].m_Order);
    }
    EXPECT_TRUE(HandedOver.empty());
}

TEST(DrawRecords, SortKeepsEveryRecordOfAListLongerThanTheIndexBits)
{
    // More records than 16 bits count, every third one equal to its neighbour in order.
    constexpr qint32 Count = 70000;
    std::vector<TSpriteDrawCommandLight> Records;
    for (qint32 Index = 0; Index < Count; ++Index)
    {
        // Orders fall as the index rises, in runs of up to three equal values: index 0 and 1 both
        // give 23333, index 2 gives 23332.
        Records.push_back(published(quint64(Count - Index) / 3, Index));
    }
    std::vector<TSpriteDrawCommandLight> Published;
    sortDrawCommands(Records, Published);
    ASSERT_EQ(Published.size(), std::size_t(Count));
    std::vector<bool> Seen(Count, false);
    for (std::size_t Index = 0; Index < Published.size(); ++Index)
    {
        // With the size equal to Count and every tag seen, no record is lost or doubled.
        Seen[std::size_t(Published[Index].m_X)] = true;
        if (Index > 0)
        {
            const auto& Before = Published[Index - 1];
            // The tag is the input index, so among equal orders it must rise, which shows that
            // equal keys keep their input order.
            ASSERT_TRUE(Before.m_Order < Published[Index].m_Order ||
                        (Before.m_Order == Published[Index].m_Order && Before.m_X < Published[Index].m_X))
                << Index;
        }
    }
    EXPECT_EQ(std::count(Seen.begin(), Seen.end(), false), 0);
}

TEST(DrawRecords, LyingObjectLookupKeepsTheLastEntryPerFieldUntilCleared)
{
    TLyingObjectLookup Lookup;
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(0, 0, 7)), nullptr);
    // Enough fields, negative ones among them, to make the table grow a few times.
    for (qint32 Index = 0; Index < 300; ++Index)
    {
        // Index 0 to 299 gives x from -150 to 149, y = 2 * Index and floors cycling 0 to 15, so
        // every field is distinct.
        const TWorldMapCoordinate Field(Index - 150, 2 * Index, Index % 16);
        Lookup.set(Field, {TWorldMapCoordinate(Index, 0, 0), quint8(Index % 10)});
    }
    // This overwrites the field of index 0, so the size stays 300 and the check loop starts at 1.
    Lookup.set(TWorldMapCoordinate(-150, 0, 0), {TWorldMapCoordinate(7, 7, 7), 9});
    EXPECT_EQ(Lookup.size(), 300u);
    for (qint32 Index = 1; Index < 300; ++Index)
    {
        const TLyingObjectEntry* pEntry =
            Lookup.find(TWorldMapCoordinate(Index - 150, 2 * Index, Index % 16));
        ASSERT_NE(pEntry, nullptr) << Index;
        EXPECT_EQ(pEntry->m_Coordinate, TWorldMapCoordinate(Index, 0, 0));
        EXPECT_EQ(pEntry->m_StackIndex, Index % 10);
    }
    ASSERT_NE(Lookup.find(TWorldMapCoordinate(-150, 0, 0)), nullptr);
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(-150, 0, 0))->m_Coordinate, TWorldMapCoordinate(7, 7, 7));
    // Same x and y on another floor is another field.
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(-149, 2, 2)), nullptr);

    Lookup.clear();
    EXPECT_TRUE(Lookup.empty());
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(-149, 2, 1)), nullptr);
    Lookup.set(TWorldMapCoordinate(-149, 2, 1), {TWorldMapCoordinate(1, 1, 1), 3});
    EXPECT_EQ(Lookup.size(), 1u);
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(-149, 2, 1))->m_StackIndex, 3);
    // (-148, 4, 2) was stored before the clear and must not survive it.
    EXPECT_EQ(Lookup.find(TWorldMapCoordinate(-148, 4, 2)), nullptr);
}

TEST(DrawRecords, CoverageGridStaysInRangeForNegativePixels)
{
    // The grid holds two more columns and rows than asked for: 4 x 3 gives 6 x 5.
    TCoverageGrid Grid(4, 3);
    EXPECT_EQ(Grid.columns(), 6);
    EXPECT_EQ(Grid.rows(), 5);
    Grid.cover(-64, -32, 64, 32, 6);
    // -64 is column -2, that is 4 of 6; -32 is row -1, that is 4 of 5.
    EXPECT_EQ(Grid.floorAt(128, 128, 0, 0), 6);
    EXPECT_EQ(Grid.floorAt(160, 128, 0, 0), 6);
    // Column 6 wraps to column 0, which was not covered.
    EXPECT_EQ(Grid.floorAt(192, 128, 0, 0), TCoverageGrid::Uncovered);
    // The last two arguments step cells from the pixel: one column right reaches covered column 5,
    // while one row down wraps to uncovered row 0.
    EXPECT_EQ(Grid.floorAt(-64, -32, 1, 0), 6);
    EXPECT_EQ(Grid.floorAt(-64, -32, 0, 1), TCoverageGrid::Uncovered);
    Grid.cover(-64, -32, 32, 32, 9);
    // A later cover with floor 9 does not replace the 6 already there.
    EXPECT_EQ(Grid.floorAt(-64, -32, 0, 0), 6);
}

TEST(DrawRecords, OnlyAlignedRecordsUnderHigherFloorsAreHidden)
{
    TCoverageGrid Grid(4, 3);
    Grid.cover(64, 64, 32, 32, 5);
    struct TRow
    {
        qint32 X, Y, Z;
        int Width, Height;
        bool Hidden;
    };
    // Only a sprite that sits exactly on covered cells and has a floor number above the covering
    // one is hidden. (65, 64) and (64, 48) are off the cell grid. The 64-wide sprite also needs
    // uncovered column 3, and the sprite at (32, 32) spans four cells of which three are bare.
    // -128 is column -4, which wraps to 2 of 6, and -96 is row -3, which wraps to 2 of 5, the
    // covered cell.
    const std::vector<TRow> Rows = {
        {64, 64, 6, 32, 32, true},   {64, 64, 5, 32, 32, false}, {65, 64, 6, 32, 32, false},
        {64, 48, 6, 32, 32, false},  {64, 64, 6, 64, 32, false}, {32, 32, 6, 64, 64, false},
        {-128, 64, 6, 32, 32, true}, {64, -96, 6, 32, 32, true},
    };
    for (const TRow& Row : Rows)
    {
        TSpriteDrawCommandLight Record;
        Record.m_pSpriteInfo = sprite(Row.Width, Row.Height);
        Record.m_X = Row.X;
        Record.m_Y = Row.Y;
        Record.m_Z = Row.Z;
        EXPECT_EQ(isHiddenByHigherFloors(Record, Grid), Row.Hidden) << Row.X << "," << Row.Y << "," << Row.Z;
    }
    // With column 3 covered as well, the 64-wide sprite lies wholly on covered cells.
    Grid.cover(96, 64, 32, 32, 5);
    TSpriteDrawCommandLight Wide;
    Wide.m_pSpriteInfo = sprite(64, 32);
    Wide.m_X = 64;
    Wide.m_Y = 64;
    Wide.m_Z = 7;
    EXPECT_TRUE(isHiddenByHigherFloors(Wide, Grid));
}

// The storage spans 40 x 40 fields on all 16 floors around (100, 100), so every field the tests
// touch can be created.
class VisibleFloors : public ::testing::Test
{
protected:
    VisibleFloors() : m_Storage(nullptr, std::make_shared<test::TFakeClockService>())
    {
        m_Storage.setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(80, 80, 0), TWorldMapExtent(40, 40, 16)));
    }

    void put(const TWorldMapCoordinate& At, const TAppearanceType& Type)
    {
        m_Storage.fieldOrCreate(At)->addInstance(test::TMapTypes::make(Type));
    }

    test::TMapTypes m_Types;
    TWorldMapStorage m_Storage;
};

TEST_F(VisibleFloors, TopVisibleFloorCutsAwayWhatHidesThePlayer)
{
    // An empty map leaves floor 7 seeing up to floor 0, while the deeper floors asked give 10, 8
    // and 15; the last call checks that the storage's own method agrees.
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 0);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 12}), 10);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 9}), 8);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 18}), 15);
    EXPECT_EQ(m_Storage.computeTopVisibleFloor({100, 100, 7}), 0);

    // A roof drawn over the player, two floors up.
    put({102, 102, 5}, m_Types.m_Ground);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 6);
    // A bottom object drawn over a neighbour, one floor up.
    put({100, 101, 6}, m_Types.m_Bottom);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 7);
}

TEST_F(VisibleFloors, GroundStraightAboveCountsButNotItsBottomObjects)
{
    // A bottom object alone on floor 4 hides nothing.
    put({101, 100, 4}, m_Types.m_Bottom);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {101, 100, 7}), 0);
    put({101, 100, 4}, m_Types.m_Ground);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 5);
}

TEST_F(VisibleFloors, DontHideAndSightBlockersLeaveFloorsVisible)
{
    TAppearanceType& DontHide = m_Types.m_Item;
    DontHide.m_DontHide = true;
    // Ground alone here would hide floors; the don't-hide item on the same field cancels that.
    put({101, 101, 6}, m_Types.m_Ground);
    put({101, 101, 6}, DontHide);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 0);

    // Ground drawn over the southern neighbour only; a wall there that blocks sight leaves it out.
    put({101, 102, 6}, m_Types.m_Ground);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 7);
    TAppearanceType& Wall = m_Types.m_Blocking;
    Wall.m_Unsight = true;
    // The sight-blocking wall sits on the covered southern neighbour, so that field no longer
    // counts.
    put({100, 101, 7}, Wall);
    EXPECT_EQ(computeTopVisibleFloor(m_Storage, {100, 100, 7}), 0);
}

TEST_F(VisibleFloors, UncoveredDownToAFloor)
{
    put({102, 102, 5}, m_Types.m_Ground);
    put({103, 103, 4}, m_Types.m_Bottom);
    // The ground on floor 5 covers (100, 100, 7) through floor 5, so only floors 6 and 7 are
    // uncovered; the bottom object on floor 4 covers nothing.
    EXPECT_TRUE(isFieldUncoveredDownTo(m_Storage, {100, 100, 7}, 6));
    EXPECT_FALSE(isFieldUncoveredDownTo(m_Storage, {100, 100, 7}, 5));
    EXPECT_FALSE(isFieldUncoveredDownTo(m_Storage, {100, 100, 7}, 0));
    EXPECT_TRUE(isFieldUncoveredDownTo(m_Storage, {101, 100, 7}, 0));
    EXPECT_TRUE(isFieldUncoveredDownTo(m_Storage, {100, 100, 7}, 7));
}

TEST(NextFrameTimestamp, AddsTheOffsetAndTruncatesTowardZero)
{
    auto pClock = std::make_shared<test::TFakeClockService>();
    TNextFrameTimestampPredictor Predictor(pClock);
    pClock->setElapsedNanoseconds(12'345'678'000);
    // 12,345,678,000 ns is 12345.678 ms, truncated to 12345.
    EXPECT_EQ(Predictor.nextFrameTimestamp(), 12345);
    Predictor.setOffset(16'667);
    // The offset counts in microseconds: 12345.678 + 16.667 = 12362.345, truncated to 12362.
    EXPECT_EQ(Predictor.nextFrameTimestamp(), 12362);
    pClock->setElapsedNanoseconds(500'000);
    Predictor.setOffset(-1'999);
    // 0.5 - 1.999 = -1.499 ms, truncated toward zero to -1 rather than down to -2.
    EXPECT_EQ(Predictor.nextFrameTimestamp(), -1);
}

} // namespace
} // namespace quelm::worldmap
