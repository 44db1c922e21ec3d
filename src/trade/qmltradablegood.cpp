/*
 * A QML row object for one NPC trade good. The constructor fills it, and setRow reuses it for
 * another good. Each setter emits its signal only when a shown value really changes.
 */
#include "trade/qmltradablegood.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::trade
{

TQmlTradableGood::TQmlTradableGood(QString Name, quint32 Price, quint32 Weight, qint32 MaximumTradeAmount,
                                   appearances::TSpriteInfoPointer pDisplaySprite, QObject* pParent)
    : QObject(pParent), m_Name(std::move(Name)), m_Price(Price), m_Weight(Weight),
      m_MaximumTradeAmount(MaximumTradeAmount), m_pDisplaySprite(std::move(pDisplaySprite))
{
}

QVariant TQmlTradableGood::displaySprite() const
{
    return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pDisplaySprite);
}

bool TQmlTradableGood::canBeTraded() const
{
    // Zero means the good can't be traded now; any other value, even a negative one, counts as
    // tradable.
    return m_MaximumTradeAmount != 0;
}

int TQmlTradableGood::maximumTradeAmount() const
{
    return m_MaximumTradeAmount;
}

QString TQmlTradableGood::name() const
{
    return m_Name;
}

QString TQmlTradableGood::priceAndWeight() const
{
    // The weight is stored in hundredths and shown with two decimals, so 1250 reads as 12.50.
    return qtTrId("npc_trade_item_price_and_weight")
        .arg(QString::number(m_Price), QString::number(m_Weight / 100.0, 'f', 2));
}

void TQmlTradableGood::setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite)
{
    if (appearances::TAppearanceInstanceSpriteInfoWrapper(pDisplaySprite) !=
        appearances::TAppearanceInstanceSpriteInfoWrapper(m_pDisplaySprite))
    {
        m_pDisplaySprite = std::move(pDisplaySprite);
        emit displaySpriteChanged();
    }
}

void TQmlTradableGood::setRow(const QString& Name, quint32 Price, quint32 Weight, qint32 MaximumTradeAmount)
{
    // The sprite takes no part in this check; it has its own setter and signal.
    if (Name == m_Name && Price == m_Price && Weight == m_Weight &&
        MaximumTradeAmount == m_MaximumTradeAmount)
    {
        return;
    }
    m_Name = Name;
    m_Price = Price;
    m_Weight = Weight;
    m_MaximumTradeAmount = MaximumTradeAmount;
    emit rowChanged();
}

} // namespace quelm::trade
