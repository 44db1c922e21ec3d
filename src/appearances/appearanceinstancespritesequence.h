#pragma once

#include "appearances/appearancetypespritesinfo.h"
#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace quelm::animation
{
class TAnimator;
}

namespace quelm::appearances
{

// The sprite infos of one instance's current pattern, one per animation phase, with the animator
// that picks the phase shown.
class TAppearanceInstanceSpriteSequence
{
public:
    // The walking animation's cycle lasts the step, but never less or more than these.
    static constexpr qint64 MinimumWalkCycleDuration = 280;
    static constexpr qint64 MaximumWalkCycleDuration = 720;

    TAppearanceInstanceSpriteSequence(std::shared_ptr<const TAppearanceTypeSpritesInfo> pSpritesInfo,
                                      bool Moving);
    virtual ~TAppearanceInstanceSpriteSequence();

    virtual void updateAnimator(qint64 Time);
    virtual void updateSpriteInfos(quint32 X, quint32 Y, quint32 Z, qint64 Time);
    virtual std::vector<TSpriteInfoPointer> spriteInfos() const;
    // The info of the animator's phase (kept inside the list), or the first; an empty pointer
    // when there are no infos.
    virtual const TSpriteInfoPointer& currentSpriteInfo() const;
    virtual const TSpriteInfoPointer& firstSpriteInfo() const;
    virtual std::shared_ptr<animation::TAnimator> animator() const;
    virtual void advanceAnimation(qint64 Time);
    virtual void setMovement(qint64 StepDuration, qint64 Time);

    // An instance's own sequence does not own its type's data (the tracker keeps it while the
    // instance is counted): a copy of this pointer is valid only as long as the sequence.
    const std::shared_ptr<const TAppearanceTypeSpritesInfo>& spritesInfo() const { return m_pSpritesInfo; }
    // animator() is set, without a copy of it.
    bool hasAnimator() const { return m_pAnimator != nullptr; }
    bool isMoving() const { return m_Moving; }

protected:
    // The list shown: the type's shared list of the pattern, or the sequence's own.
    const std::vector<TSpriteInfoPointer>& shownSpriteInfos() const
    {
        return m_pSharedSpriteInfos ? *m_pSharedSpriteInfos : m_SpriteInfos;
    }

    // Read only, as the shared list below lives inside it.
    std::shared_ptr<const TAppearanceTypeSpritesInfo> m_pSpritesInfo;
    std::shared_ptr<animation::TAnimator> m_pAnimator;
    // Sheet sprites need no picture of their own: every instance showing the same pattern of the
    // type shows the same infos, which the sprite data keeps. Sequences that make their own
    // pictures fill m_SpriteInfos and leave this null.
    const std::vector<TSpriteInfoPointer>* m_pSharedSpriteInfos = nullptr;
    std::vector<TSpriteInfoPointer> m_SpriteInfos;
    bool m_Moving;
};

} // namespace quelm::appearances
