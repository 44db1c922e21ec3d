/*
 * Turns sprite draw commands and graphical effects into draw records, packs each record's place in
 * the scene into one 48-bit order value, and publishes the records that are not hidden, sorted by
 * that value. Layer group and sub-order come from the category through a fixed table, and the
 * pixel position from field, floor and offset. Other helpers decide which floors are drawn above a
 * position and whether a sprite is covered by higher floors.
 */
#include "worldmap/drawrecords.h"
#include "worldmap/worldmapgeometry.h"

#include "appearances/appearancetype.h"
#include "appearances/effectinstance.h"
#include "worldmap/coveragegrid.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quelm::worldmap
{

namespace
{

// The order key compares m_Group right after the floor but m_SubOrder only after the field's
// diagonal and column, so all ground (group 1) of a floor comes before all objects (group 2),
// while objects of one field sort by sub-order.
struct TLayer
{
    quint8 m_Group;
    quint8 m_SubOrder;
};

// Indexed by category.
constexpr TLayer Layers[10] = {{5, 8}, {4, 0}, {3, 7}, {2, 6}, {2, 5},
                               {2, 3}, {2, 3}, {2, 2}, {1, 1}, {1, 0}};

// Rounds towards negative infinity: floorDivide(-5, 4) is -2 where -5 / 4 gives -1, so a negative
// pixel falls into the field left of or above it.
qint32 floorDivide(qint32 Value, qint32 Divisor)
{
    const qint32 Quotient = Value / Divisor;
    return (Value % Divisor != 0 && Value < 0) ? Quotient - 1 : Quotient;
}

// Ground and clip whose picture reaches beyond one field are drawn over the objects of the
// fields up and left of them.
quint8 effectiveLayerGroup(const TSpriteDrawRecord& Record)
{
    if (Record.m_LayerGroup != 1 || !Record.m_pSpriteInfo)
    {
        return Record.m_LayerGroup;
    }
    // The sprite is anchored at its field's bottom-right corner, so size minus the box's left or
    // top edge is how far its visible part stretches back; more than one field in either direction
    // lifts it into group 2, the objects' group.
    const QRect Box = Record.m_pSpriteInfo->boundingBox();
    const QSize Size = Record.m_pSpriteInfo->spriteSize();
    const bool Reaches = Size.width() - Box.left() > FieldPixels || Size.height() - Box.top() > FieldPixels;
    return Reaches ? 2 : 1;
}

bool blocksView(const TWorldMapField& Field, bool AcceptBottomObject)
{
    return (Field.hasGround() || (AcceptBottomObject && Field.hasBottomObject())) &&
           !Field.hasDontHideObject();
}

} // namespace

EDrawCategory drawCategoryOf(const appearances::TAppearanceType& Type, bool IsOutfit)
{
    using appearances::EAppearanceCategory;
    // Earlier checks win: a top object that is also an outfit is drawn as a top object, and a
    // bottom object also marked clip or bank is drawn as a bottom object.
    if (Type.m_Category == EAppearanceCategory::Missiles)
    {
        return DrawCategoryMissile;
    }
    if (Type.m_Category == EAppearanceCategory::Effects)
    {
        return Type.m_Topeffect ? DrawCategoryTopEffect : DrawCategoryEffect;
    }
    if (Type.m_Top)
    {
        return DrawCategoryTopObject;
    }
    if (IsOutfit)
    {
        return DrawCategoryOutfit;
    }
    if (Type.m_Bottom)
    {
        return DrawCategoryBottomObject;
    }
    if (Type.m_Clip)
    {
        return DrawCategoryClip;
    }
    if (Type.m_Bank)
    {
        return DrawCategoryGround;
    }
    return Type.m_LyingObject ? DrawCategoryLyingObject : DrawCategoryOtherObject;
}

TDrawPlacement placementOf(const TSpriteDrawCommand& Command)
{
    const qint32 Elevation = Command.m_Displacement.z;
    // Elevation is taken off both axes; e.g. walk offset (0, -10), displacement (2, 3) and
    // elevation 5 give the offset (-7, -18).
    return {TWorldMapCoordinate(Command.m_Field),
            Command.m_MovementOffset.x - Command.m_Displacement.x - Elevation,
            Command.m_MovementOffset.y - Command.m_Displacement.y - Elevation};
}

TSpriteDrawRecord makeDrawRecord(appearances::TSpriteInfoPointer pSpriteInfo, const TDrawPlacement& Placement,
                                 qint32 StackIndex, EDrawCategory Category, quint8 PartOrder)
{
    // The enum can hold any byte but Layers has only ten entries, so a larger value throws before
    // it indexes the table.
    if (Category > DrawCategoryGround)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    TSpriteDrawRecord Record;
    Record.m_pSpriteInfo = std::move(pSpriteInfo);
    Record.m_Coordinate = Placement.m_Coordinate;
    Record.m_StackIndex = StackIndex;
    Record.m_LayerGroup = Layers[Category].m_Group;
    Record.m_SubOrder = Layers[Category].m_SubOrder;
    Record.m_PartOrder = PartOrder & 0x3;
    const QSize Size =
        Record.m_pSpriteInfo ? Record.m_pSpriteInfo->spriteSize() : QSize(FieldPixels, FieldPixels);
    // Each floor moves the sprite one field right and down, and subtracting its size then adding
    // one field puts its bottom-right corner on the field's, so larger sprites grow up and left.
    const TWorldMapCoordinate& Field = Placement.m_Coordinate;
    // Unsigned arithmetic throughout, the sums too: positions far off the map wrap instead of
    // overflowing.
    Record.m_PixelX = qint32((quint32(Field.x) + quint32(Field.z)) * FieldPixels +
                             quint32(Placement.m_OffsetX) - quint32(Size.width()) + FieldPixels);
    Record.m_PixelY = qint32((quint32(Field.y) + quint32(Field.z)) * FieldPixels +
                             quint32(Placement.m_OffsetY) - quint32(Size.height()) + FieldPixels);
    return Record;
}

TSpriteDrawRecord drawRecordFromCommand(qint32 StackIndex, const std::optional<TLyingObjectEntry>& LyingEntry,
                                        const TSpriteDrawCommand& Command)
{
    TSpriteDrawCommand Copy = Command;
    return drawRecordFromCommand(StackIndex, LyingEntry ? &*LyingEntry : nullptr, std::move(Copy));
}

TSpriteDrawRecord drawRecordFromCommand(qint32 StackIndex, const TLyingObjectEntry* pLyingEntry,
                                        TSpriteDrawCommand&& Command)
{
    const EDrawCategory Category = Command.m_pAppearanceType != nullptr
                                       ? drawCategoryOf(*Command.m_pAppearanceType, Command.m_Outfit)
                                       : (Command.m_Outfit ? DrawCategoryOutfit : DrawCategoryOtherObject);
    TSpriteDrawRecord Record = makeDrawRecord(std::move(Command.m_pSpriteInfo), placementOf(Command),
                                              StackIndex, Category, Command.m_Layer);
    // Only the ordering coordinate and indices change; the pixel position stays computed from the
    // command's own field, while the published floor becomes the lying object's.
    if (pLyingEntry != nullptr && (Category == DrawCategoryTopObject || Category == DrawCategoryOutfit))
    {
        Record.m_Coordinate = pLyingEntry->m_Coordinate;
        Record.m_SecondaryIndex = quint8(StackIndex) & 0xF;
        Record.m_StackIndex = pLyingEntry->m_StackIndex;
    }
    return Record;
}

TSpriteDrawRecord drawRecordFromGraphicalEffect(qint32 Index, const appearances::TEffectInstance& Effect)
{
    const ::shared::TCoordinate Pixel = Effect.pixelPosition();
    // A pixel x of -5 gives field -1 and offset FieldPixels - 5, so the offset never goes
    // negative.
    const qint32 FieldX = floorDivide(Pixel.x, FieldPixels);
    const qint32 FieldY = floorDivide(Pixel.y, FieldPixels);
    const TDrawPlacement Placement{TWorldMapCoordinate(FieldX, FieldY, Pixel.z),
                                   Pixel.x - FieldX * FieldPixels, Pixel.y - FieldY * FieldPixels};
    const appearances::TAppearanceType* pType = Effect.appearanceType();
    const EDrawCategory Category = pType != nullptr ? drawCategoryOf(*pType, false) : DrawCategoryEffect;
    return makeDrawRecord(Effect.currentSpriteInfo(), Placement, Index, Category, 0);
}

quint64 drawOrderKey(const TSpriteDrawRecord& Record)
{
    const TWorldMapCoordinate& Field = Record.m_Coordinate;
    // Both coordinates are shifted by fixed amounts and cut to 11 bits, so they compare modulo
    // 2048; their 12-bit sum fills the bits between X and the layer group.
    const quint64 X = (quint32(Field.x) + 896u) & 0x7FFu;
    const quint64 Y = (quint32(Field.y) - 256u) & 0x7FFu;
    const quint64 Diagonal = X + Y;
    // A smaller z gives a larger value, so those floors are drawn later, over the floors with
    // larger z.
    const quint64 Floor = 15u - (quint32(Field.z) & 0xFu);
    const quint8 LayerGroup = effectiveLayerGroup(Record);
    quint64 Stack = quint32(Record.m_StackIndex) & 0xFFu;
    // Top effects (group 4) reverse their stack order, so a higher stack index is drawn first.
    if (LayerGroup == 4)
    {
        Stack = 255u - Stack;
    }
    return (Floor << 44) | (quint64(LayerGroup & 0x7u) << 41) | (Diagonal << 29) | (X << 18) |
           (quint64(Record.m_SubOrder & 0xFu) << 14) | (Stack << 6) |
           (quint64(Record.m_SecondaryIndex & 0xFu) << 2) | quint64(Record.m_PartOrder & 0x3u);
}

TSpriteDrawCommandLight publishedRecord(const TSpriteDrawRecord& Record)
{
    TSpriteDrawRecord Copy = Record;
    return publishedRecord(std::move(Copy));
}

TSpriteDrawCommandLight publishedRecord(TSpriteDrawRecord&& Record)
{
    TSpriteDrawCommandLight Light;
    Light.m_Order = drawOrderKey(Record);
    Light.m_pSpriteInfo = std::move(Record.m_pSpriteInfo);
    Light.m_X = Record.m_PixelX;
    Light.m_Y = Record.m_PixelY;
    Light.m_Z = Record.m_Coordinate.z;
    return Light;
}

namespace
{

// Visits the indices of the records that are not hidden, in draw order; equal order values keep
// their collection order. The index takes the low 16 bits of one sort key, which real frames never
// outgrow; a larger list sorts (order, index) pairs instead.
template <typename TVisit>
void visitInDrawOrder(const std::vector<TSpriteDrawCommandLight>& Records, TVisit Visit)
{
    // The order value fills at most 48 bits, so shifting it by 16 still fits 64 bits, and the
    // index in the low bits makes a plain integer sort keep collection order for equal values.
    constexpr std::size_t IndexBits = 16;
    constexpr quint64 IndexMask = (quint64(1) << IndexBits) - 1;
    if (Records.size() <= (std::size_t(1) << IndexBits))
    {
        std::vector<quint64> Keys;
        Keys.reserve(Records.size());
        for (std::size_t Index = 0; Index < Records.size(); ++Index)
        {
            if (Records[Index].m_Hidden == 0)
            {
                Keys.push_back((Records[Index].m_Order << IndexBits) | quint64(Index));
            }
        }
        std::sort(Keys.begin(), Keys.end());
        for (const quint64 Key : Keys)
        {
            Visit(std::size_t(Key & IndexMask));
        }
        return;
    }
    std::vector<std::pair<quint64, std::size_t>> Keys;
    Keys.reserve(Records.size());
    for (std::size_t Index = 0; Index < Records.size(); ++Index)
    {
        if (Records[Index].m_Hidden == 0)
        {
            Keys.emplace_back(Records[Index].m_Order, Index);
        }
    }
    std::sort(Keys.begin(), Keys.end());
    for (const auto& Key : Keys)
    {
        Visit(Key.second);
    }
}

} // namespace

void sortDrawCommands(const std::vector<TSpriteDrawCommandLight>& Records,
                      std::vector<TSpriteDrawCommandLight>& Published)
{
    Published.clear();
    Published.reserve(Records.size());
    visitInDrawOrder(Records, [&](std::size_t Index) { Published.push_back(Records[Index]); });
}

void sortDrawCommands(std::vector<TSpriteDrawCommandLight>&& Records,
                      std::vector<TSpriteDrawCommandLight>& Published)
{
    Published.clear();
    Published.reserve(Records.size());
    // Hidden records are never visited, so they are dropped when Records is cleared.
    visitInDrawOrder(Records, [&](std::size_t Index) { Published.push_back(std::move(Records[Index])); });
    Records.clear();
}

bool isHiddenByHigherFloors(const TSpriteDrawCommandLight& Record, const TCoverageGrid& Grid)
{
    if (Record.m_X % FieldPixels != 0 || Record.m_Y % FieldPixels != 0 || !Record.m_pSpriteInfo)
    {
        return false;
    }
    const QSize Size = Record.m_pSpriteInfo->spriteSize();
    // Each whole field the sprite covers is checked; a sprite smaller than one field in either
    // direction covers none and so counts as hidden.
    for (qint32 J = 0; J < Size.height() / FieldPixels; ++J)
    {
        for (qint32 I = 0; I < Size.width() / FieldPixels; ++I)
        {
            if (Grid.floorAt(Record.m_X, Record.m_Y, I, J) >= Record.m_Z)
            {
                return false;
            }
        }
    }
    return true;
}

qint32 computeTopVisibleFloor(const TWorldMapStorage& Storage, const TWorldMapCoordinate& Position)
{
    const qint32 PZ = Position.z;
    // Starting floor: 0 for z up to 7, otherwise z - 2 clamped to 8..15, e.g. z 10 starts at 8 and
    // z 12 at 10; it can only rise from here.
    qint32 Result = PZ <= 7 ? 0 : std::clamp(PZ - 2, 8, 15);
    const qint32 Neighbours[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& Step : Neighbours)
    {
        const qint32 X = Position.x + Step[0];
        const qint32 Y = Position.y + Step[1];
        if (X < 0 || Y < 0)
        {
            continue;
        }
        const auto pHere = Storage.field(TWorldMapCoordinate(X, Y, PZ));
        // A field that blocks sight on the player's own floor is skipped, along with whatever
        // covers it.
        if (pHere && pHere->blocksSight())
        {
            continue;
        }
        for (qint32 G = PZ - 1; G >= 0 && G >= Result; --G)
        {
            // A field on floor G is drawn one field right and down per floor, so the one at (x + z
            // - G, y + z - G) covers this position, and there a bottom object blocks too; directly
            // above, only ground does. Example: at z 7, ground at (x + 1, y + 1, 6) makes the
            // result 7.
            const auto pDrawnOver = Storage.field(TWorldMapCoordinate(X + PZ - G, Y + PZ - G, G));
            const auto pAbove = Storage.field(TWorldMapCoordinate(X, Y, G));
            if ((pDrawnOver && blocksView(*pDrawnOver, true)) || (pAbove && blocksView(*pAbove, false)))
            {
                Result = G + 1;
                break;
            }
        }
    }
    return Result;
}

bool isFieldUncoveredDownTo(const TWorldMapStorage& Storage, const TWorldMapCoordinate& Coordinate,
                            qint32 Floor)
{
    const qint32 Z = Coordinate.z;
    // A Floor of z or more gives no iterations and true; only ground counts here, with no
    // exception for don't-hide objects as in blocksView.
    for (qint32 G = Z - 1; G >= Floor; --G)
    {
        const auto pField = Storage.field(TWorldMapCoordinate(Coordinate.x + Z - G, Coordinate.y + Z - G, G));
        if (pField && pField->hasGround())
        {
            return false;
        }
    }
    return true;
}

} // namespace quelm::worldmap
