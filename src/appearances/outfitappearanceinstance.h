#pragma once

#include "appearances/appearanceinstance.h"

namespace quelm::appearances
{

class TAppearanceTypeSpritesInfo;

// The picture of a creature: its outfit type in its direction, standing (idle group) or walking
// (moving group), and a still picture facing south for lists and dialogs.
class TOutfitAppearanceInstance : public TAppearanceInstance
{
public:
    // Direction: 0 north, 1 east, 2 south, 3 west.
    TOutfitAppearanceInstance(const TAppearanceType* pType, quint8 Direction, qint64 AnimationStartTime,
                              quint32 StartPhase);

    void advanceAnimation(qint64 Time) override;
    bool isOutfit() const override;

    virtual void setDirections(quint8 Direction, quint8 WalkDirection, bool Mounted, bool Reset);
    virtual TSpriteInfoPointer idleSpriteInfo() const;
    virtual TSpriteInfoPointer movingSpriteInfo() const;
    virtual TSpriteInfoPointer stillSpriteInfo() const;
    virtual void setMovement(qint64 StepDuration, qint64 StepStartTime);
    virtual void updateStillSpriteInfo();

    quint8 direction() const { return m_Direction; }
    quint8 walkDirection() const { return m_WalkDirection; }
    bool isMounted() const { return m_Mounted; }
    // Both live as long as the instance.
    TAppearanceInstanceSpriteSequence* idleSequence() const { return m_pIdleSequence.get(); }
    TAppearanceInstanceSpriteSequence* movingSequence() const { return m_pMovingSequence.get(); }

protected:
    // Sets up the two given sequences (the own sequence becomes the idle one); the caller fills them.
    TOutfitAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime, quint32 StartPhase,
                              std::shared_ptr<TAppearanceInstanceSpriteSequence> pIdleSequence,
                              std::shared_ptr<TAppearanceInstanceSpriteSequence> pMovingSequence);
    // For an object shown as an outfit: both sequences are the own sequence of the object's group 0.
    TOutfitAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime, quint32 StartPhase,
                              bool UseOwnSequence);

    // Both the moving and the plain kinds ask this for the moving sequence's moving flag.
    static bool movesWithSteps(const TAppearanceTypeSpritesInfo& MovingGroup);
    void storeAndRebuild(quint8 Direction, quint8 WalkDirection, bool Mounted);

    quint8 m_Direction = 0;
    quint8 m_WalkDirection = 0;
    bool m_Mounted = false;
    std::shared_ptr<TAppearanceInstanceSpriteSequence> m_pIdleSequence;
    std::shared_ptr<TAppearanceInstanceSpriteSequence> m_pMovingSequence;
    TSpriteInfoPointer m_pStillSpriteInfo;
};

} // namespace quelm::appearances
