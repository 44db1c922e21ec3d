#pragma once

#include "appearances/spritedrawcommand.h"
#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapsubfieldextent.h"
#include "worldmap/lyingobjectlookup.h"
#include "worldmap/spritedrawcommandlight.h"
#include "worldmap/spritedrawrecord.h"

#include <optional>
#include <vector>

namespace quelm::appearances
{
class TAppearanceType;
class TEffectInstance;
} // namespace quelm::appearances

namespace quelm::worldmap
{

class TCoverageGrid;
class TWorldMapStorage;

// Where a sprite is drawn: a field and a pixel offset from the field's corner.
struct TDrawPlacement
{
    TWorldMapCoordinate m_Coordinate;
    qint32 m_OffsetX = 0;
    qint32 m_OffsetY = 0;
};

// What kind of thing a sprite draws, which decides its layer (0 missile ... 9 ground).
enum EDrawCategory : quint8
{
    DrawCategoryMissile = 0,
    DrawCategoryTopEffect = 1,
    DrawCategoryEffect = 2,
    DrawCategoryTopObject = 3,
    DrawCategoryOutfit = 4,
    DrawCategoryLyingObject = 5,
    DrawCategoryOtherObject = 6,
    DrawCategoryBottomObject = 7,
    DrawCategoryClip = 8,
    DrawCategoryGround = 9,
};

EDrawCategory drawCategoryOf(const appearances::TAppearanceType& Type, bool IsOutfit);
// Where a command is drawn: its field and the offset (walk offset - displacement - elevation).
TDrawPlacement placementOf(const TSpriteDrawCommand& Command);
TSpriteDrawRecord makeDrawRecord(appearances::TSpriteInfoPointer pSpriteInfo, const TDrawPlacement& Placement,
                                 qint32 StackIndex, EDrawCategory Category, quint8 PartOrder);
// A top object or an outfit next to a lying object is ordered at the lying object's field,
// after it, with its own stack index as the secondary index.
TSpriteDrawRecord drawRecordFromCommand(qint32 StackIndex, const std::optional<TLyingObjectEntry>& LyingEntry,
                                        const TSpriteDrawCommand& Command);
// The same, taking the command's sprite info over instead of sharing it.
TSpriteDrawRecord drawRecordFromCommand(qint32 StackIndex, const TLyingObjectEntry* pLyingEntry,
                                        TSpriteDrawCommand&& Command);
TSpriteDrawRecord drawRecordFromGraphicalEffect(qint32 Index, const appearances::TEffectInstance& Effect);
// The record as published: order value, position and floor, neither hidden nor highlighted.
TSpriteDrawCommandLight publishedRecord(const TSpriteDrawRecord& Record);
TSpriteDrawCommandLight publishedRecord(TSpriteDrawRecord&& Record);
// The 48-bit order value: floor, layer group, diagonal, column on the diagonal, sub-order, stack
// index, secondary index and part order, most significant first.
quint64 drawOrderKey(const TSpriteDrawRecord& Record);
// Publishes the records that are not hidden, ascending by order value; equal values keep their
// collection order. The published vector keeps its identity.
void sortDrawCommands(const std::vector<TSpriteDrawCommandLight>& Records,
                      std::vector<TSpriteDrawCommandLight>& Published);
// The same, moving the records over; Records is left empty.
void sortDrawCommands(std::vector<TSpriteDrawCommandLight>&& Records,
                      std::vector<TSpriteDrawCommandLight>& Published);
// Only a record aligned to the field grid can be hidden, and only when every cell it covers
// holds a higher floor.
bool isHiddenByHigherFloors(const TSpriteDrawCommandLight& Record, const TCoverageGrid& Grid);
// The first floor drawn for a view centred on the position: floors above it would hide the
// player under a roof.
qint32 computeTopVisibleFloor(const TWorldMapStorage& Storage, const TWorldMapCoordinate& Position);
// No field with ground is drawn over the coordinate on any floor from z - 1 up to the floor.
bool isFieldUncoveredDownTo(const TWorldMapStorage& Storage, const TWorldMapCoordinate& Coordinate,
                            qint32 Floor);

} // namespace quelm::worldmap
