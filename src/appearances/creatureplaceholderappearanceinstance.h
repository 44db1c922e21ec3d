#pragma once

#include "appearances/worldmapappearanceinstance.h"

#include <memory>

namespace quelm::appearances
{

class IPlaceholderCreature;

// A creature in its field's stack: draws the creature's marks, mount and outfit at the field it
// walks on, with its walking offset, idle or moving.
class TCreaturePlaceholderAppearanceInstance : public TWorldMapAppearanceInstance
{
public:
    // After a step the walking picture lasts this long while the player keeps walking.
    static constexpr qint64 KeepWalkingPictureMilliseconds = 75;

    explicit TCreaturePlaceholderAppearanceInstance(std::weak_ptr<IPlaceholderCreature> pCreature);

    void advanceAnimation(qint64 Time) override;
    worldmap::TWorldMapSubfieldExtent movementOffset() const override;
    bool isOutfit() const override;
    // Marks (layer 0), mount (layer 1), outfit (layer 2); nothing when the creature is gone.
    void appendDrawCommands(const ::shared::TCoordinate& Coordinate,
                            std::vector<worldmap::TSpriteDrawCommand>& Commands) const override;

    virtual std::shared_ptr<IPlaceholderCreature> creature() const;
    virtual quint8 drawElevation() const;
    virtual worldmap::TWorldMapSubfieldExtent drawDisplacement() const;
    virtual void setKeepWalking(bool KeepWalking);
    virtual void setWalkReset(bool WalkReset);

    bool showsMovingPicture() const;

    // The process-wide type of every placeholder: outfit 99, groups 0 to 2 drawing nothing.
    static const TAppearanceType& placeholderType();

private:
    std::weak_ptr<IPlaceholderCreature> m_pCreature;
    bool m_KeepWalking = false;
    bool m_WalkReset = false;
    qint64 m_LastAnimationTime = 0;
    qint64 m_LastWalkingTime = 0;
};

} // namespace quelm::appearances
