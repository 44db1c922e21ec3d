#pragma once

#include "gamemodel/worldmapsubfieldextent.h"

#include <QColor>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::appearances
{

class TOutfitAppearanceInstance;

// What the creature placeholder reads of its creature. The creature (quelm::creatures::TCreature)
// lives above the appearances in the build order and implements this; the walk values are those
// of its movement tween.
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
};

} // namespace quelm::appearances
