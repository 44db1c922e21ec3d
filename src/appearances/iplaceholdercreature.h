#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamemodel/worldmapsubfieldextent.h"

#include <QColor>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::appearances
{

class TCreaturePlaceholderAppearanceInstance;
class TOutfitAppearanceInstance;

// What the creature placeholder and the world map read and change of a creature. The creature
// (quelm::creatures::TCreature) lives above the appearances and the world map in the build order
// and implements this; the walk values are those of its movement tween.
class IPlaceholderCreature
{
public:
    virtual ~IPlaceholderCreature() = default;

    virtual void advanceAnimations(qint64 Now) = 0;
    virtual bool isWalking() const = 0;
    virtual bool isPlayerCreature() const = 0;
    virtual bool isMounted() const = 0;
    virtual bool hasMarks() const = 0;
    virtual std::vector<QColor> getMapMarkColours() const = 0;
    virtual std::shared_ptr<TOutfitAppearanceInstance> getOutfitInstance() const = 0;
    virtual std::shared_ptr<TOutfitAppearanceInstance> getMountInstance() const = 0;
    // The movement tween's pixel offset, its field offset and its current elevation.
    virtual worldmap::TWorldMapSubfieldExtent getWalkPixelOffset() const = 0;
    virtual ::shared::TExtent getWalkFieldOffset() const = 0;
    virtual quint8 getWalkCurrentElevation() const = 0;

    // What the world map's fields and storage use.
    virtual quint32 getID() const = 0;
    // 0 player, 1 monster, 2 NPC; other values as received.
    virtual quint8 getType() const = 0;
    virtual bool isUnpassable() const = 0;
    // Set while a placeholder of the creature stands in a field of the stored map.
    virtual bool isOnMap() const = 0;
    virtual void setOnMap() = 0;
    virtual void clearOnMap() = 0;
    virtual worldmap::TWorldMapCoordinate getPosition() const = 0;
    virtual void setPosition(const worldmap::TWorldMapCoordinate& Position) = 0;
    // Facing: 0 north, 1 east, 2 south, 3 west.
    virtual quint8 getDirection() const = 0;
    virtual void setDirection(quint8 Direction) = 0;
    // Begins the walk animation of one step (clock milliseconds; the step direction 0 to 7 and
    // the elevations of the two fields in pixels).
    virtual void startMovement(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From,
                               quint32 MoveDirection, quint8 FromElevation, quint8 ToElevation) = 0;
    // Stops the walk at once.
    virtual void resetMovement() = 0;
    virtual std::shared_ptr<TCreaturePlaceholderAppearanceInstance> getPlaceholderInstance() const = 0;
};

} // namespace quelm::appearances
