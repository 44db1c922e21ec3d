#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "gamemodel/worldmapsubfieldextent.h"

#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{

class TAppearanceInstanceSpriteSequence;
class TAppearanceType;

// One drawable occurrence of an appearance type. Made only by TAppearanceInstanceFactory; the
// type outlives the instance.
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
    const std::shared_ptr<TAppearanceInstanceSpriteSequence>& spriteSequence() const { return m_pSequence; }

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
    std::shared_ptr<TAppearanceInstanceSpriteSequence> m_pSequence;
    quint8 m_Elevation = 0;
    qint64 m_AnimationStartTime;
    quint32 m_StartPhase;
};

using TAppearanceInstancePointer = std::shared_ptr<TAppearanceInstance>;

} // namespace quelm::appearances
