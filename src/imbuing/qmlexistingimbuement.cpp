/*
 * Presents an imbuement already in a slot: the time left as "h:mm" text and as a fraction of the
 * total, and the clearing cost as formatted text. All values are fixed at construction.
 */
#include "imbuing/qmlexistingimbuement.h"

#include "shared/numberformat.h"

#include <algorithm>

namespace quelm::imbuing
{

TQmlExistingImbuement::TQmlExistingImbuement(qint64 RemainingSeconds, qint64 TotalSeconds,
                                             quint32 ClearingGoldCost, QObject* pParent)
    : QObject(pParent), m_RemainingSeconds(RemainingSeconds), m_TotalSeconds(TotalSeconds),
      m_ClearingGoldCost(ClearingGoldCost)
{
}

QString TQmlExistingImbuement::remainingDuration() const
{
    // Integer division drops leftover seconds and a negative value clamps to 0. 7385 s give 123
    // minutes, shown as "2:03".
    const qint64 Minutes = std::max<qint64>(0, m_RemainingSeconds / 60);
    return QStringLiteral("%1:%2").arg(Minutes / 60).arg(Minutes % 60, 2, 10, QLatin1Char('0'));
}

double TQmlExistingImbuement::remainingDurationPercentage() const
{
    // A total of 0 would divide by zero; such a slot shows nothing left.
    return m_TotalSeconds > 0 ? double(m_RemainingSeconds) / double(m_TotalSeconds) : 0.0;
}

QString TQmlExistingImbuement::clearingGoldCostString() const
{
    return ::shared::formatUnsigned32(m_ClearingGoldCost);
}

} // namespace quelm::imbuing
