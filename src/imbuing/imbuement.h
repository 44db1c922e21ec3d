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

} // namespace quelm::imbuing
