#pragma once

#include "appearances/objectappearanceinstance.h"

namespace quelm::appearances
{

// A stackable object whose pattern shows how many lie there.
class TCumulativeObjectAppearanceInstance : public TObjectAppearanceInstance
{
public:
    TCumulativeObjectAppearanceInstance(const TAppearanceType* pType, quint8 Count, qint64 AnimationStartTime,
                                        quint32 StartPhase);

    quint8 count() const { return m_Count; }

    // The pattern index of a count: 0, 1 -> 0; 2, 3, 4 -> 1, 2, 3; 5..9 -> 4; 10..24 -> 5; 25..49 -> 6;
    // else 7.
    static quint32 patternIndexOfCount(quint8 Count);

private:
    quint8 m_Count;
};

} // namespace quelm::appearances
