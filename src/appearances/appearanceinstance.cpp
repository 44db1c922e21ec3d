/*
 * Pairs an appearance type with a sprite sequence that normally lives inside the instance in
 * m_OwnSequence, with m_pSequence as a non-owning alias to it. The factory sets up a
 * TBorrowedInitialGroup around construction, whose thread-local pointers the constructor reads so
 * that the sequence can use the type's initial group without holding a share of it. The public
 * constructor picks pattern (0,0,0) at once, while the tagged one leaves the pattern to derived
 * classes. If the factory recorded a tracker count, destruction gives it back.
 */
#include "appearances/appearanceinstance.h"

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearancetype.h"

#include <stdexcept>

namespace quelm::appearances
{

namespace
{

// Thread-local, so a borrow on one thread never affects instances built on another.
// TBorrowedInitialGroup always sets and restores both pointers together.
thread_local const TAppearanceType* t_pBorrowingType = nullptr;
thread_local const TAppearanceTypeSpritesInfo* t_pBorrowedGroup = nullptr;

} // namespace

// Saves the values already in place, so that a borrow nested inside another gets the outer values
// back in its destructor.
TAppearanceInstance::TBorrowedInitialGroup::TBorrowedInitialGroup(const TAppearanceType* pType,
                                                                  const TAppearanceTypeSpritesInfo* pGroup)
    : m_pPreviousType(t_pBorrowingType), m_pPreviousGroup(t_pBorrowedGroup)
{
    t_pBorrowingType = pType;
    t_pBorrowedGroup = pGroup;
}

TAppearanceInstance::TBorrowedInitialGroup::~TBorrowedInitialGroup()
{
    t_pBorrowingType = m_pPreviousType;
    t_pBorrowedGroup = m_pPreviousGroup;
}

TAppearanceInstance::TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                         quint32 StartPhase)
    : TAppearanceInstance(pType, AnimationStartTime, StartPhase, TPatternChosenLater())
{
    // A plain instance has sprite infos from pattern (0,0,0) as soon as it exists, because the
    // delegated constructor does not set any.
    m_pSequence->updateSpriteInfos(0, 0, 0, m_AnimationStartTime);
}

TAppearanceInstance::TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                         quint32 StartPhase, TPatternChosenLater)
    : m_pType(pType), m_AnimationStartTime(AnimationStartTime), m_StartPhase(StartPhase)
{
    if (m_pType == nullptr)
    {
        throw std::invalid_argument("pType == nullptr");
    }
    // The sprite data is shared with every instance of the type: the sequence only reads it.
    if (t_pBorrowedGroup != nullptr && t_pBorrowingType == m_pType)
    {
        // The aliasing constructor with an empty owner gives a pointer to the borrowed group that
        // owns and counts nothing. This path is taken only when the borrow is for this very type.
        m_OwnSequence.emplace(std::shared_ptr<const TAppearanceTypeSpritesInfo>(
                                  std::shared_ptr<const TAppearanceTypeSpritesInfo>(), t_pBorrowedGroup),
                              false);
    }
    else
    {
        // Otherwise the sequence takes a share of the type's initial group. The false marks a
        // sequence that is not moving.
        m_OwnSequence.emplace(m_pType->sharedFrameGroup(TAppearanceType::FrameGroupObjectInitial), false);
    }
    // The same empty-owner aliasing: m_pSequence points into m_OwnSequence without owning it, so
    // it is valid only while the instance lives.
    m_pSequence = std::shared_ptr<TAppearanceInstanceSpriteSequence>(
        std::shared_ptr<TAppearanceInstanceSpriteSequence>(), &*m_OwnSequence);
}

TAppearanceInstance::~TAppearanceInstance()
{
    // Only counted instances have a count. A fallback instance made by the factory has none and
    // skips this.
    if (m_pInstanceCount != nullptr)
    {
        TAppearanceInstanceTracker::instanceGone(*m_pInstanceCount, m_CountedCategory, m_CountedID);
    }
}

void TAppearanceInstance::setInstanceCount(std::atomic<qint32>* pCount)
{
    // The key is copied here, so the destructor hands instanceGone these copies without reading
    // the type.
    m_CountedCategory = m_pType->m_Category;
    m_CountedID = m_pType->m_ID;
    m_pInstanceCount = pCount;
}

const TAppearanceType* TAppearanceInstance::appearanceType() const
{
    return m_pType;
}

TSpriteInfoPointer TAppearanceInstance::currentSpriteInfo() const
{
    return m_pSequence->currentSpriteInfo();
}

void TAppearanceInstance::advanceAnimation(qint64 Time)
{
    m_pSequence->advanceAnimation(Time);
}

quint8 TAppearanceInstance::elevation() const
{
    return m_Elevation;
}

void TAppearanceInstance::setElevation(quint8 Elevation)
{
    m_Elevation = Elevation;
}

worldmap::TWorldMapSubfieldExtent TAppearanceInstance::displacement() const
{
    return worldmap::TWorldMapSubfieldExtent(m_pType->m_ShiftX, m_pType->m_ShiftY, m_Elevation);
}

worldmap::TWorldMapSubfieldExtent TAppearanceInstance::movementOffset() const
{
    // Zero for a plain instance. This is virtual, so derived classes can override it.
    return worldmap::TWorldMapSubfieldExtent(0, 0, 0);
}

bool TAppearanceInstance::isOutfit() const
{
    return false;
}

void TAppearanceInstance::updateSpriteInfos(quint32 X, quint32 Y, quint32 Z)
{
    m_pSequence->updateSpriteInfos(X, Y, Z, m_AnimationStartTime);
}

// The value is cast to quint32 first, so a negative value wraps: -1 with size 3 becomes 4294967295
// % 3 = 0.
quint32 TAppearanceInstance::patternModulo(qint64 Value, quint32 Size)
{
    // Most patterns are one field wide: no division for them.
    return Size <= 1 ? 0 : quint32(Value) % Size;
}

} // namespace quelm::appearances
