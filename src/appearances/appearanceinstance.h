#pragma once

#include "appearances/appearancecategory.h"
#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/iappearanceinstancespriteinfo.h"
#include "gamemodel/worldmapsubfieldextent.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <optional>

namespace quelm::appearances
{

class TAppearanceInstanceFactory;
class TAppearanceType;

// One drawable occurrence of an appearance type. Made only by TAppearanceInstanceFactory; the
// type outlives the instance while it is drawn.
class TAppearanceInstance
{
public:
    TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime, quint32 StartPhase);
    virtual ~TAppearanceInstance();

    TAppearanceInstance(const TAppearanceInstance&) = delete;
    TAppearanceInstance& operator=(const TAppearanceInstance&) = delete;

    virtual const TAppearanceType* appearanceType() const;
    virtual TSpriteInfoPointer currentSpriteInfo() const;
    virtual void advanceAnimation(qint64 Time);
    virtual quint8 elevation() const;
    virtual void setElevation(quint8 Elevation);
    // The type's shift, and the elevation as z.
    virtual worldmap::TWorldMapSubfieldExtent displacement() const;
    virtual worldmap::TWorldMapSubfieldExtent movementOffset() const;
    virtual bool isOutfit() const;
    virtual void updateSpriteInfos(quint32 X, quint32 Y, quint32 Z);

    qint64 animationStartTime() const { return m_AnimationStartTime; }
    quint32 startPhase() const { return m_StartPhase; }
    // Lives as long as the instance: whoever keeps it keeps the instance too.
    TAppearanceInstanceSpriteSequence* spriteSequence() const { return m_pSequence.get(); }

protected:
    // For instances that pick their first pattern themselves: the sequence starts without sprite
    // infos, and the derived constructor sets them, once.
    struct TPatternChosenLater
    {
    };
    TAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime, quint32 StartPhase,
                        TPatternChosenLater);

    // x mod size with the unsigned remainder; 0 for a size of 0.
    static quint32 patternModulo(qint64 Value, quint32 Size);

    const TAppearanceType* m_pType;
    // The sequence shown: the own sequence, which it does not own (so no copy of it may leave the
    // instance), or one that a derived class made.
    std::shared_ptr<TAppearanceInstanceSpriteSequence> m_pSequence;
    quint8 m_Elevation = 0;
    qint64 m_AnimationStartTime;
    quint32 m_StartPhase;

private:
    friend class TAppearanceInstanceFactory;

    // While one lives on a thread, an instance made there from the given type shows the given group,
    // its shared initial group, without a share of its ownership: the factory has the tracker count
    // the instance first, and the tracker keeps the group while the count is held.
    class TBorrowedInitialGroup
    {
    public:
        TBorrowedInitialGroup(const TAppearanceType* pType, const TAppearanceTypeSpritesInfo* pGroup);
        ~TBorrowedInitialGroup();
        TBorrowedInitialGroup(const TBorrowedInitialGroup&) = delete;
        TBorrowedInitialGroup& operator=(const TBorrowedInitialGroup&) = delete;

    private:
        const TAppearanceType* m_pPreviousType;
        const TAppearanceTypeSpritesInfo* m_pPreviousGroup;
    };

    // Once the tracker has counted the instance, the count is given back when the instance goes,
    // even after the factory and the tracker are gone. The key is kept for the tracker's warning.
    void setInstanceCount(std::atomic<qint32>* pCount);

    // The sequence of the type's initial group, inside the instance: most instances show it, and it
    // then costs no allocation of its own.
    std::optional<TAppearanceInstanceSpriteSequence> m_OwnSequence;
    std::atomic<qint32>* m_pInstanceCount = nullptr;
    EAppearanceCategory m_CountedCategory = EAppearanceCategory::Objects;
    quint16 m_CountedID = 0;
};

using TAppearanceInstancePointer = std::shared_ptr<TAppearanceInstance>;

} // namespace quelm::appearances
