#pragma once

#include "appearances/objectappearanceinstance.h"

namespace quelm::appearances
{

// A liquid container or pool whose pattern shows the colour of its liquid.
class TLiquidObjectAppearanceInstance : public TObjectAppearanceInstance
{
public:
    TLiquidObjectAppearanceInstance(const TAppearanceType* pType, quint8 Liquid, qint64 AnimationStartTime,
                                    quint32 StartPhase);

    quint8 liquid() const { return m_Liquid; }

    static quint32 colorIndexOfLiquid(quint8 Liquid);

private:
    quint8 m_Liquid;
};

} // namespace quelm::appearances
