#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::imbuing
{

// An imbuement already in a slot: how long it lasts still and what clearing it costs.
class TQmlExistingImbuement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString remainingDuration READ remainingDuration CONSTANT)
    Q_PROPERTY(double remainingDurationPercentage READ remainingDurationPercentage CONSTANT)
    Q_PROPERTY(quint32 clearingGoldCost READ clearingGoldCost CONSTANT)
    Q_PROPERTY(QString clearingGoldCostString READ clearingGoldCostString CONSTANT)

public:
    TQmlExistingImbuement(qint64 RemainingSeconds, qint64 TotalSeconds, quint32 ClearingGoldCost,
                          QObject* pParent = nullptr);

    // Whole minutes left, as "h:mm".
    QString remainingDuration() const;
    // A fraction; 0 when the total is not positive.
    double remainingDurationPercentage() const;
    quint32 clearingGoldCost() const { return m_ClearingGoldCost; }
    QString clearingGoldCostString() const;

private:
    qint64 m_RemainingSeconds;
    qint64 m_TotalSeconds;
    quint32 m_ClearingGoldCost;
};

} // namespace quelm::imbuing
