#pragma once

#include "creatures/iplayermovementworldmapstorage.h"
#include "effects/ifieldelevationprovider.h"
#include "gamemodel/worldmapcuboid.h"
#include "renderer/inextframeupdatable.h"
#include "renderer/itopvisiblefloorsource.h"
#include "worldmap/iworldmapfieldlistener.h"
#include "worldmap/minimapdataofonefield.h"

#include <QObject>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TCreaturePlaceholderAppearanceInstance;
class TWorldMapAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::creatures
{
class TCreature;
class TCreatureMovementSpeedCalculator;
} // namespace quelm::creatures

namespace quelm::worldmap
{

class TWorldMapField;

// The client's knowledge of the map: one field per known coordinate, all inside the stored
// volume, which follows the player. Fields outside a new volume are dropped. The storage signals
// every created, replaced, removed or changed field with its coordinate.
class TWorldMapStorage : public QObject,
                         public creatures::IPlayerMovementWorldMapStorage,
                         public effects::IFieldElevationProvider,
                         public renderer::INextFrameUpdatable,
                         public renderer::ITopVisibleFloorSource,
                         private IWorldMapFieldListener
{
    Q_OBJECT

public:
    using TField = std::shared_ptr<TWorldMapField>;
    using TFields = std::vector<std::pair<TWorldMapCoordinate, TField>>;
    using TCreature = std::shared_ptr<creatures::TCreature>;
    using TPlaceholder = std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance>;
    using TInstance = std::shared_ptr<appearances::TWorldMapAppearanceInstance>;
    using TWaypointCosts = std::unordered_map<TWorldMapCoordinate, quint16, TWorldMapCoordinateHashFunctor>;
    using TMinimapFloor = std::map<TWorldMapCoordinate, minimap::TMinimapDataOfOneField>;

    TWorldMapStorage(std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
                     std::shared_ptr<::shared::IClockService> pClock);
    ~TWorldMapStorage() override;

    virtual void setStoredVolume(const TWorldMapCuboid& Volume);
    virtual TWorldMapCuboid storedVolume() const;
    bool isInStoredVolume(const TWorldMapCoordinate& Coordinate) const override;
    bool hasField(const TWorldMapCoordinate& Coordinate) const override;
    // The field, or null.
    virtual TField field(const TWorldMapCoordinate& Coordinate) const;
    // Every stored field that the cuboid contains, in map order.
    virtual TFields fieldsInCuboid(const TWorldMapCuboid& Cuboid) const;
    virtual std::vector<TCreature> creaturesInCuboid(const TWorldMapCuboid& Cuboid) const;
    // Null outside the stored volume.
    virtual TField fieldOrCreate(const TWorldMapCoordinate& Coordinate);
    // A null field erases the entry; nothing happens outside the stored volume.
    virtual void setField(const TWorldMapCoordinate& Coordinate, const TField& pField);
    // Moves the creature placeholder at the stack position one step or more. Throws
    // std::runtime_error when there is no creature there or when it cannot be placed at the
    // destination; the map is then unchanged.
    void moveCreature(const TWorldMapCoordinate& From, quint8 StackPosition,
                      const TWorldMapCoordinate& Destination) override;
    // Throws std::runtime_error "target field not existing" or "pCreatureInstance is not linked
    // to a creature" before anything changes.
    void placeCreatureInstance(const TPlaceholder& pPlaceholder,
                               const TWorldMapCoordinate& Destination) override;
    // Takes the creature's placeholder out of the field of its position, where a move by its id
    // finds it too; false when it does not stand there.
    virtual bool removeCreatureFromItsField(const TCreature& pCreature);
    // The entry, or null when there is no field or no entry at that position.
    virtual TInstance instanceAt(const TWorldMapCoordinate& Coordinate, quint8 StackPosition) const;
    // Throws std::runtime_error "no creature found at coordinate/position" when the entry is no
    // creature placeholder.
    virtual TPlaceholder creatureInstanceAt(const TWorldMapCoordinate& Coordinate,
                                            quint8 StackPosition) const;
    quint8 fieldElevation(const TWorldMapCoordinate& Coordinate) const override;
    // 255 without field.
    virtual quint16 waypointCost(const TWorldMapCoordinate& Coordinate) const;
    // 1 (blocked) without field.
    int walkabilityAt(const TWorldMapCoordinate& Coordinate) const override;
    virtual bool hasUnpassableObjectAt(const TWorldMapCoordinate& Coordinate) const;
    virtual bool hasGroundAt(const TWorldMapCoordinate& Coordinate) const;
    virtual bool hasTranslucentObjectAt(const TWorldMapCoordinate& Coordinate) const;
    // The plain pointer to the entry; null for a missing field or a position past the end.
    virtual appearances::TWorldMapAppearanceInstance* instancePointerAt(const TWorldMapCoordinate& Coordinate,
                                                                        quint8 StackPosition) const;
    // Starts the walk animation of a step between neighbours on one floor; any other move
    // stops the walk.
    void beginCreatureStep(const TCreature& pCreature, const TWorldMapCoordinate& From,
                           const TWorldMapCoordinate& To, quint8 FromElevation, quint8 ToElevation) override;
    virtual void advanceAnimations(qint64 Time);
    // The passable fields of the start's floor with their cost; fields to avoid only when they
    // are the start or the goal.
    virtual std::shared_ptr<TWaypointCosts> waypointCostsOfFloor(const TWorldMapCoordinate& Start,
                                                                 const TWorldMapCoordinate& Goal) const;
    // Take effect at the next setStoredVolume.
    virtual void setHorizontalMargins(qint32 Left, qint32 Right);
    virtual void setVerticalMargins(qint32 Top, qint32 Bottom);
    // Null without field.
    virtual std::shared_ptr<minimap::TMinimapDataOfOneField>
    minimapDataOfField(const TWorldMapCoordinate& Coordinate) const;
    virtual TMinimapFloor minimapDataOfFloor(qint32 Floor) const;
    virtual void fillMinimapData(const TWorldMapField& Field, minimap::TMinimapDataOfOneField& Data) const;

    void advanceToNextFrame(qint64 Time) override;
    qint32 computeTopVisibleFloor(const TWorldMapCoordinate& Coordinate) const override;

signals:
    void informationAtWorldMapCoordinateHasChanged(const quelm::worldmap::TWorldMapCoordinate& Coordinate);
    void storedVolumeHasChanged(const quelm::worldmap::TWorldMapCuboid& Volume);

private:
    // Takes the placeholder out of the field at the coordinate; false when it is not there.
    bool takePlaceholderFromField(const TPlaceholder& pPlaceholder, const TWorldMapCoordinate& Coordinate);
    void fieldHasChanged(const TWorldMapField& Field) override;
    void connectField(const TField& pField);
    void disconnectField(const TField& pField);
    // The slot of the coordinate in m_FieldIndex, or -1 outside the stored volume.
    qint64 fieldIndexOf(const TWorldMapCoordinate& Coordinate) const;
    void rebuildFieldIndex();
    // Points the coordinate's slot at the entry (null: no field); nothing without an index.
    void indexField(const TWorldMapCoordinate& Coordinate, TField* pEntry);
    // The entry of the coordinate in m_Fields, or null; through the index when there is one.
    const TField* findField(const TWorldMapCoordinate& Coordinate) const;

    // The coordinates' own order (x, then y, then z), compared in place: every map message looks
    // up each of its fields.
    struct TFieldOrder
    {
        bool operator()(const TWorldMapCoordinate& Left, const TWorldMapCoordinate& Right) const
        {
            if (Left.x != Right.x)
            {
                return Left.x < Right.x;
            }
            if (Left.y != Right.y)
            {
                return Left.y < Right.y;
            }
            return Left.z < Right.z;
        }
    };

    TWorldMapCuboid m_StoredVolume{TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(0, 0, 0)};
    std::map<TWorldMapCoordinate, TField, TFieldOrder> m_Fields;
    // Every field of the stored volume by its place in it (null where there is none), pointing at
    // the entries of m_Fields: every map message and every frame looks up fields one by one, and
    // the tree's nodes lie all over memory. Empty (lookups go through m_Fields) for a volume too
    // large to index.
    std::vector<TField*> m_FieldIndex;
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> m_pSpeedCalculator;
    std::shared_ptr<::shared::IClockService> m_pClock;
    qint32 m_LeftMargin = 0;
    qint32 m_RightMargin = 0;
    qint32 m_TopMargin = 0;
    qint32 m_BottomMargin = 0;
};

} // namespace quelm::worldmap
