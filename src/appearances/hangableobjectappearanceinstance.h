#pragma once

#include "appearances/objectappearanceinstance.h"

namespace quelm::appearances
{

// An object hung on a wall: its pattern column is the side of the hook it hangs on.
class THangableObjectAppearanceInstance : public TObjectAppearanceInstance
{
public:
    THangableObjectAppearanceInstance(const TAppearanceType* pType, qint64 AnimationStartTime,
                                      quint32 StartPhase);

    // HOOK_TYPE of the wall below: 1 south, 2 east; 0 none.
    virtual void setHangSide(quint8 HangSide);
    quint8 hangSide() const { return m_HangSide; }

private:
    void updatePattern();

    quint8 m_HangSide = 0;
};

} // namespace quelm::appearances
