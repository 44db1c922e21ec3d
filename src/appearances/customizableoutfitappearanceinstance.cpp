/*
 * Sets up a customizable outfit with an idle and a moving sequence, each over its own copy of one
 * of the type's frame groups. It also keeps the outfit colours to push into both sequences.
 * setDirections reapplies the colours and rebuilds only when asked to reset or when direction,
 * walk direction or mount state changed. It always refreshes a separate still picture taken from
 * the idle group at pattern x 2.
 */
#include "appearances/customizableoutfitappearanceinstance.h"

#include "appearances/appearancetype.h"
#include "appearances/customizableoutfitappearanceinstancespritesequence.h"

#include <stdexcept>

namespace quelm::appearances
{

namespace
{

std::shared_ptr<TAppearanceInstanceSpriteSequence> customizableSequence(const TAppearanceType* pType,
                                                                        qint32 Key, bool Moving)
{
    // A null type throws std::invalid_argument.
    if (pType == nullptr)
    {
        throw std::invalid_argument("pType == nullptr");
    }
    // The frame group is copied into a new shared TAppearanceTypeSpritesInfo, so each sequence
    // holds separate data.
    return std::make_shared<TCustomizableOutfitAppearanceInstanceSpriteSequence>(
        std::make_shared<TAppearanceTypeSpritesInfo>(pType->frameGroup(Key)), Moving);
}

} // namespace

TCustomizableOutfitAppearanceInstance::TCustomizableOutfitAppearanceInstance(const TAppearanceType* pType,
                                                                             quint8 Direction,
                                                                             const TOutfitColors& Colors,
                                                                             qint64 AnimationStartTime,
                                                                             quint32 StartPhase)
    : TOutfitAppearanceInstance(pType, AnimationStartTime, StartPhase,
                                customizableSequence(pType, TAppearanceType::FrameGroupOutfitIdle, false),
                                customizableSequence(pType, TAppearanceType::FrameGroupOutfitMoving,
                                                     movesWithSteps(pType->frameGroupReference(
                                                         TAppearanceType::FrameGroupOutfitMoving)))),
      m_Colors(Colors)
{
    // Reset is true, so the first build always applies the colours even though the direction
    // matches what is about to be stored.
    TCustomizableOutfitAppearanceInstance::setDirections(Direction, Direction, false, true);
}

void TCustomizableOutfitAppearanceInstance::setDirections(quint8 Direction, quint8 WalkDirection,
                                                          bool Mounted, bool Reset)
{
    if (Reset || Direction != m_Direction || WalkDirection != m_WalkDirection || Mounted != m_Mounted)
    {
        // The colours go into both sequences before storeAndRebuild, so the rebuilt sprites
        // already use them.
        for (const auto& pSequence : {m_pIdleSequence, m_pMovingSequence})
        {
            std::static_pointer_cast<TCustomizableOutfitAppearanceInstanceSpriteSequence>(pSequence)
                ->setOutfitColors(m_Colors);
        }
        storeAndRebuild(Direction, WalkDirection, Mounted);
    }
    TCustomizableOutfitAppearanceInstance::updateStillSpriteInfo();
}

void TCustomizableOutfitAppearanceInstance::updateStillSpriteInfo()
{
    // A temporary, non-moving sequence over the idle data, so building the still picture leaves
    // the idle sequence's state untouched.
    TCustomizableOutfitAppearanceInstanceSpriteSequence Still(m_pIdleSequence->spritesInfo(), false);
    Still.setOutfitColors(m_Colors);
    Still.updateSpriteInfos(2, 0, 0, 0);
    m_pStillSpriteInfo = Still.currentSpriteInfo();
}

} // namespace quelm::appearances
