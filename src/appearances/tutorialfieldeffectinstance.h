#pragma once

#include "appearances/fieldeffectinstance.h"

namespace quelm::appearances
{

// A tutorial marker on a field: loops until its end flag is set.
class TTutorialFieldEffectInstance : public TFieldEffectInstance
{
public:
    TTutorialFieldEffectInstance(const TAppearanceType* pType, const ::shared::TCoordinate& Field,
                                 quint8 Elevation, qint64 AnimationStartTime);

    bool isFinished() const override;
    void setEnd(bool End) { m_End = End; }
    bool end() const { return m_End; }

private:
    bool m_End = false;
};

} // namespace quelm::appearances
