#pragma once

#include "imbuing/imbuementastralsourceamount.h"

#include <QtCore/QString>

#include <vector>

namespace quelm::imbuing
{

// A timed bonus that can be applied to an imbuement slot.
struct TImbuement
{
    quint32 id = 0;
    QString name;
    QString description;
    // The category the dialog groups imbuements by.
    QString group;
    qint32 iconId = 0;
    qint64 durationSeconds = 0;
    std::vector<TImbuementAstralSourceAmount> astralSourcesNeeded;
    quint32 goldCost = 0;
    quint32 protectionGoldCost = 0;
    // A fraction: 0.9 is ninety percent.
    double successRate = 0.0;
    bool premiumOnly = false;
};

inline bool operator==(const TImbuement& Left, const TImbuement& Right)
{
    return Left.id == Right.id && Left.name == Right.name && Left.description == Right.description &&
           Left.group == Right.group && Left.iconId == Right.iconId &&
           Left.durationSeconds == Right.durationSeconds &&
           Left.astralSourcesNeeded == Right.astralSourcesNeeded && Left.goldCost == Right.goldCost &&
           Left.protectionGoldCost == Right.protectionGoldCost && Left.successRate == Right.successRate &&
           Left.premiumOnly == Right.premiumOnly;
}
inline bool operator!=(const TImbuement& Left, const TImbuement& Right)
{
    return !(Left == Right);
}

} // namespace quelm::imbuing
