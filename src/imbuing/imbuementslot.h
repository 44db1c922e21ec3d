#pragma once

#include "imbuing/imbuement.h"

namespace quelm::imbuing
{

// One imbuement slot of the imbued item; an empty slot holds an imbuement of id 0.
struct TImbuementSlot
{
    TImbuement imbuement;
    qint64 remainingSeconds = 0;
    quint32 clearingGoldCost = 0;
    bool empty = true;
};

inline bool operator==(const TImbuementSlot& Left, const TImbuementSlot& Right)
{
    return Left.imbuement == Right.imbuement && Left.remainingSeconds == Right.remainingSeconds &&
           Left.clearingGoldCost == Right.clearingGoldCost && Left.empty == Right.empty;
}
inline bool operator!=(const TImbuementSlot& Left, const TImbuementSlot& Right)
{
    return !(Left == Right);
}

} // namespace quelm::imbuing
