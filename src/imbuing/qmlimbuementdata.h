/*
 * Declares the QML-facing view of one imbuement. Every property except
 * enoughAstralSourcesForImbuement is CONSTANT and is read or formatted from the stored TImbuement.
 * setStock is the only method here that changes state after construction. The astral sources are
 * exposed as plain QObject pointers.
 */
#pragma once

#include "imbuing/imbuement.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <vector>

namespace quelm::imbuing
{

// A forward declaration is enough because this header holds only pointers to sources.
class TQmlAstralSource;

// One imbuement as the imbuing dialog offers it, with its astral sources.
class TQmlImbuementData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(bool premiumOnly READ premiumOnly CONSTANT)
    Q_PROPERTY(double successRate READ successRate CONSTANT)
    Q_PROPERTY(QString successRateString READ successRateString CONSTANT)
    Q_PROPERTY(quint32 goldCost READ goldCost CONSTANT)
    Q_PROPERTY(QString goldCostString READ goldCostString CONSTANT)
    Q_PROPERTY(quint32 protectionGoldCost READ protectionGoldCost CONSTANT)
    Q_PROPERTY(QString protectionGoldCostString READ protectionGoldCostString CONSTANT)
    Q_PROPERTY(quint64 goldPlusProtectionGoldCost READ goldPlusProtectionGoldCost CONSTANT)
    Q_PROPERTY(QString goldPlusProtectionGoldCostString READ goldPlusProtectionGoldCostString CONSTANT)
    Q_PROPERTY(QList<QObject*> astralSources READ astralSources CONSTANT)
    Q_PROPERTY(bool enoughAstralSourcesForImbuement READ enoughAstralSourcesForImbuement NOTIFY
                   enoughAstralSourcesChanged)
    Q_PROPERTY(bool isDummyWhenNoImbuementAvailable READ isDummyWhenNoImbuementAvailable CONSTANT)

public:
    // The source objects become children of this object.
    TQmlImbuementData(TImbuement Imbuement, const QList<TQmlAstralSource*>& AstralSources,
                      bool EnoughAstralSourcesForImbuement, bool IsDummyWhenNoImbuementAvailable,
                      QObject* pParent = nullptr);

    // Name and description come straight from the stored imbuement copy.
    QString name() const { return m_Imbuement.name; }
    QString description() const { return m_Imbuement.description; }
    bool premiumOnly() const { return m_Imbuement.premiumOnly; }
    // The raw fraction; successRateString is the same value rendered as a whole percentage.
    double successRate() const { return m_Imbuement.successRate; }
    QString successRateString() const;
    quint32 goldCost() const { return m_Imbuement.goldCost; }
    QString goldCostString() const;
    quint32 protectionGoldCost() const { return m_Imbuement.protectionGoldCost; }
    QString protectionGoldCostString() const;
    // 64-bit: two 32-bit costs can pass 2^32 together.
    quint64 goldPlusProtectionGoldCost() const;
    // Formatted through the 64-bit formatter because the sum can exceed 32 bits.
    QString goldPlusProtectionGoldCostString() const;
    // A new list is built on each read; the property is CONSTANT, so QML has no signal telling it
    // to re-read.
    QList<QObject*> astralSources() const;
    bool enoughAstralSourcesForImbuement() const { return m_EnoughAstralSources; }
    bool isDummyWhenNoImbuementAvailable() const { return m_IsDummy; }

    // Each source emits its own appearanceChanged only when its frame changes.
    void updateAstralSourceAnimations(qint64 Time);
    // A refresh that changed the player's stock only: each source's count, in the order built, and
    // whether they suffice.
    void setStock(const std::vector<quint32>& StockCounts, bool Enough);

signals:
    // Emitted by setStock only when the enough flag actually changes.
    void enoughAstralSourcesChanged();

private:
    // A copy fixed at construction; every CONSTANT property reads from it.
    TImbuement m_Imbuement;
    // The order here is the order in which setStock matches stock counts to sources.
    QList<TQmlAstralSource*> m_AstralSources;
    // Starts from the constructor argument and is later changed only by setStock.
    bool m_EnoughAstralSources;
    bool m_IsDummy;
};

} // namespace quelm::imbuing
