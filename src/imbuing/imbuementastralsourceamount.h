#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace quelm::imbuing
{

// An astral source object type with a count: needed by an imbuement, or held in stock.
struct TImbuementAstralSourceAmount
{
    quint16 typeId = 0;
    quint32 count = 0;
    QString name;
};

inline bool operator==(const TImbuementAstralSourceAmount& Left, const TImbuementAstralSourceAmount& Right)
{
    return Left.typeId == Right.typeId && Left.count == Right.count && Left.name == Right.name;
}
inline bool operator!=(const TImbuementAstralSourceAmount& Left, const TImbuementAstralSourceAmount& Right)
{
    return !(Left == Right);
}

} // namespace quelm::imbuing
