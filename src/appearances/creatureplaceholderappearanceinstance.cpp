/*
 * Stands in a field's stack for a creature held through a weak pointer, so every query locks it
 * first. Once the creature is gone, queries fall back to nothing, zero offsets or the plain
 * elevation. advanceAnimation passes time on to the creature and records when it last animated and
 * walked. showsMovingPicture weighs those times and the keep-walking and walk-reset flags to
 * choose the moving or idle picture. appendDrawCommands moves the creature onto the field it is
 * stepping to, then emits marks, mount and outfit commands sharing one field, offset and
 * displacement.
 */
#include "appearances/creatureplaceholderappearanceinstance.h"

#include "appearances/appearancetype.h"
#include "appearances/creaturemarkappearanceinstancespriteinfo.h"
#include "appearances/iplaceholdercreature.h"
#include "appearances/outfitappearanceinstance.h"

#include <utility>

namespace quelm::appearances
{

// A function-local static, so it is built once on first use with initialisation C++ makes
// thread-safe; every placeholder points at this one object.
const TAppearanceType& TCreaturePlaceholderAppearanceInstance::placeholderType()
{
    static const TAppearanceType Type = []
    {
        TAppearanceType Placeholder;
        Placeholder.m_Category = EAppearanceCategory::Outfits;
        Placeholder.m_ID = 99;
        TAppearanceTypeSpritesInfo Empty;
        // Pattern width, height and depth of 1 with one layer and no sprites, used for all three
        // groups.
        Empty.setPattern(1, 1, 1, 1);
        for (const qint32 Key :
             {TAppearanceType::FrameGroupObjectInitial, TAppearanceType::FrameGroupOutfitIdle,
              TAppearanceType::FrameGroupOutfitMoving})
        {
            Placeholder.setFrameGroup(Key, Empty);
        }
        return Placeholder;
    }();
    return Type;
}

TCreaturePlaceholderAppearanceInstance::TCreaturePlaceholderAppearanceInstance(
    std::weak_ptr<IPlaceholderCreature> pCreature)
    : TWorldMapAppearanceInstance(&placeholderType(), 0, 0), m_pCreature(std::move(pCreature))
{
}

std::shared_ptr<IPlaceholderCreature> TCreaturePlaceholderAppearanceInstance::creature() const
{
    return m_pCreature.lock();
}

void TCreaturePlaceholderAppearanceInstance::advanceAnimation(qint64 Time)
{
    const auto pCreature = creature();
    if (!pCreature)
    {
        return;
    }
    pCreature->advanceAnimations(Time);
    // The animation time is stored on every call, the walking time only while the creature walks;
    // each walking tick also clears the walk reset.
    m_LastAnimationTime = Time;
    if (pCreature->isWalking())
    {
        m_LastWalkingTime = Time;
        m_WalkReset = false;
    }
}

worldmap::TWorldMapSubfieldExtent TCreaturePlaceholderAppearanceInstance::movementOffset() const
{
    const auto pCreature = creature();
    return pCreature ? pCreature->getWalkPixelOffset() : worldmap::TWorldMapSubfieldExtent(0, 0, 0);
}

bool TCreaturePlaceholderAppearanceInstance::isOutfit() const
{
    return true;
}

// While walking, the creature's current walk elevation replaces the instance's own elevation.
quint8 TCreaturePlaceholderAppearanceInstance::drawElevation() const
{
    const auto pCreature = creature();
    if (pCreature && pCreature->isWalking())
    {
        return pCreature->getWalkCurrentElevation();
    }
    return elevation();
}

worldmap::TWorldMapSubfieldExtent TCreaturePlaceholderAppearanceInstance::drawDisplacement() const
{
    const auto pCreature = creature();
    std::shared_ptr<TOutfitAppearanceInstance> pShown;
    if (pCreature)
    {
        pShown = pCreature->isMounted() ? pCreature->getMountInstance() : pCreature->getOutfitInstance();
    }
    // Without a creature or a picture there is nothing to shift.
    const worldmap::TWorldMapSubfieldExtent Shift =
        pShown ? pShown->displacement() : worldmap::TWorldMapSubfieldExtent(0, 0, 0);
    // Only x and y come from the shown picture's displacement; z is always the draw elevation.
    return worldmap::TWorldMapSubfieldExtent(Shift.x, Shift.y, drawElevation());
}

void TCreaturePlaceholderAppearanceInstance::setKeepWalking(bool KeepWalking)
{
    m_KeepWalking = KeepWalking;
}

void TCreaturePlaceholderAppearanceInstance::setWalkReset(bool WalkReset)
{
    m_WalkReset = WalkReset;
}

bool TCreaturePlaceholderAppearanceInstance::showsMovingPicture() const
{
    const auto pCreature = creature();
    if (!pCreature)
    {
        return false;
    }
    // A creature that is not the player shows the moving picture exactly while it walks.
    if (!pCreature->isPlayerCreature())
    {
        return pCreature->isWalking();
    }
    // A walking player shows it unless a reset was asked for. After a step it lasts
    // KeepWalkingPictureMilliseconds past the last walking time: walked at 1000 and animated at
    // 1070 gives 1070 <= 1075, still moving; at 1080 it turns idle.
    if (pCreature->isWalking())
    {
        return !m_WalkReset;
    }
    // Between two steps of a player who keeps walking, so that no idle frame flashes.
    return m_LastAnimationTime <= m_LastWalkingTime + KeepWalkingPictureMilliseconds && m_KeepWalking &&
           !m_WalkReset;
}

void TCreaturePlaceholderAppearanceInstance::appendDrawCommands(
    const ::shared::TCoordinate& Coordinate, std::vector<worldmap::TSpriteDrawCommand>& Commands) const
{
    const auto pCreature = creature();
    if (!pCreature)
    {
        return;
    }
    // The field offset names the field being stepped onto; the pixel offset is the position within
    // that step.
    const ::shared::TExtent FieldOffset = pCreature->getWalkFieldOffset();
    const worldmap::TWorldMapSubfieldExtent PixelOffset = pCreature->getWalkPixelOffset();
    ::shared::TCoordinate Field(Coordinate.x + FieldOffset.x, Coordinate.y + FieldOffset.y,
                                Coordinate.z + FieldOffset.z);
    worldmap::TWorldMapSubfieldExtent Offset(PixelOffset.x, PixelOffset.y, PixelOffset.z);
    // The offset handed on is never positive: a creature half a field to the east is drawn on
    // the next field with a negative offset.
    if (Offset.x > 0)
    {
        // For example, a pixel offset x of 16 becomes field x + 1 with offset -16, and 32 becomes
        // offset 0 on the next field.
        Field.x += 1;
        Offset.x -= 32;
    }
    if (Offset.y > 0)
    {
        Field.y += 1;
        Offset.y -= 32;
    }
    // Computed once, so marks, mount and outfit all share the same displacement.
    const worldmap::TWorldMapSubfieldExtent Displacement = drawDisplacement();
    const auto append = [&](TSpriteInfoPointer pInfo, quint8 Layer)
    {
        worldmap::TSpriteDrawCommand Command;
        Command.m_pAppearanceType = appearanceType();
        Command.m_pSpriteInfo = std::move(pInfo);
        Command.m_Field = Field;
        Command.m_Displacement = Displacement;
        Command.m_MovementOffset = Offset;
        Command.m_Layer = Layer;
        Command.m_Outfit = true;
        Commands.push_back(std::move(Command));
    };

    if (pCreature->hasMarks())
    {
        append(std::make_shared<TCreatureMarkAppearanceInstanceSpriteInfo>(pCreature->getMapMarkColours()),
               0);
    }
    // One moving or idle choice applies to both mount and outfit, so they stay in step.
    const bool Moving = showsMovingPicture();
    const auto pMount = pCreature->getMountInstance();
    // A mount is drawn only when the creature is mounted and also has a mount instance.
    if (pCreature->isMounted() && pMount)
    {
        append(Moving ? pMount->movingSpriteInfo() : pMount->idleSpriteInfo(), 1);
    }
    if (const auto pOutfit = pCreature->getOutfitInstance())
    {
        append(Moving ? pOutfit->movingSpriteInfo() : pOutfit->idleSpriteInfo(), 2);
    }
}

} // namespace quelm::appearances
