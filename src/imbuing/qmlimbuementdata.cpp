/*
 * Presents one imbuement to QML and takes its TQmlAstralSource objects as Qt children. The cost
 * and success getters format the stored TImbuement. setStock pushes new counts down to each source
 * by position and updates the enough flag, and updateAstralSourceAnimations forwards a time to
 * every source.
 */
#include "imbuing/qmlimbuementdata.h"

#include "imbuing/qmlastralsource.h"
#include "shared/numberformat.h"

namespace quelm::imbuing
{

TQmlImbuementData::TQmlImbuementData(TImbuement Imbuement, const QList<TQmlAstralSource*>& AstralSources,
                                     bool EnoughAstralSourcesForImbuement,
                                     bool IsDummyWhenNoImbuementAvailable, QObject* pParent)
    : QObject(pParent), m_Imbuement(std::move(Imbuement)), m_AstralSources(AstralSources),
      m_EnoughAstralSources(EnoughAstralSourcesForImbuement), m_IsDummy(IsDummyWhenNoImbuementAvailable)
{
    for (TQmlAstralSource* pSource : m_AstralSources)
    {
        // A Qt parent deletes its children when it is destroyed, so the sources live exactly as
        // long as this object.
        pSource->setParent(this);
    }
}

QString TQmlImbuementData::successRateString() const
{
    // The fraction is scaled by 100 and printed with no decimals, so 0.5 becomes "50%".
    return QStringLiteral("%1%").arg(QString::number(m_Imbuement.successRate * 100.0, 'f', 0));
}

QString TQmlImbuementData::goldCostString() const
{
    return ::shared::formatUnsigned32(m_Imbuement.goldCost);
}

QString TQmlImbuementData::protectionGoldCostString() const
{
    return ::shared::formatUnsigned32(m_Imbuement.protectionGoldCost);
}

quint64 TQmlImbuementData::goldPlusProtectionGoldCost() const
{
    // Widening before the addition keeps the sum from wrapping: 4,000,000,000 + 500,000,000 is
    // 4,500,000,000, above the quint32 maximum of 4,294,967,295.
    return quint64(m_Imbuement.goldCost) + m_Imbuement.protectionGoldCost;
}

QString TQmlImbuementData::goldPlusProtectionGoldCostString() const
{
    return ::shared::formatUnsigned64(goldPlusProtectionGoldCost());
}

QList<QObject*> TQmlImbuementData::astralSources() const
{
    // The QML property type is QList<QObject*>, so the typed pointers are copied into a new list
    // on each call.
    QList<QObject*> Sources;
    for (TQmlAstralSource* pSource : m_AstralSources)
    {
        Sources << pSource;
    }
    return Sources;
}

void TQmlImbuementData::updateAstralSourceAnimations(qint64 Time)
{
    for (TQmlAstralSource* pSource : m_AstralSources)
    {
        pSource->updateAnimation(Time);
    }
}

void TQmlImbuementData::setStock(const std::vector<quint32>& StockCounts, bool Enough)
{
    // The loop stops at the shorter of the two lists. Extra counts are ignored, and sources past
    // the end of the counts keep their old stock.
    for (std::size_t Index = 0; Index < StockCounts.size() && Index < std::size_t(m_AstralSources.size());
         ++Index)
    {
        m_AstralSources[static_cast<int>(Index)]->setStockCount(StockCounts[Index]);
    }
    // The signal fires only when the flag flips; the per-source stock signals come from
    // setStockCount.
    if (Enough != m_EnoughAstralSources)
    {
        m_EnoughAstralSources = Enough;
        emit enoughAstralSourcesChanged();
    }
}

} // namespace quelm::imbuing
