/*
 * Wraps one astral source for QML. The needed and stock counts drive resourceString and
 * hasEnoughToImbue, and an optional appearance instance supplies the sprite. updateAnimation
 * advances the instance and emits appearanceChanged only when the frame differs; setStockCount
 * emits stockChanged only when the count actually changes.
 */
#include "imbuing/qmlastralsource.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::imbuing
{

// The initialisers read m_pInstance and then m_pSpriteInfo right after setting them, which works
// because the header declares the members in that order; a null instance leaves the sprite info
// null.
TQmlAstralSource::TQmlAstralSource(QString Name, quint32 NeededCount, quint32 StockCount,
                                   std::shared_ptr<appearances::TAppearanceInstance> pInstance,
                                   QObject* pParent)
    : QObject(pParent), m_Name(std::move(Name)), m_NeededCount(NeededCount), m_StockCount(StockCount),
      m_pInstance(std::move(pInstance)),
      m_pSpriteInfo(m_pInstance ? m_pInstance->currentSpriteInfo() : nullptr),
      m_Sprite(appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pSpriteInfo))
{
}

QString TQmlAstralSource::resourceString() const
{
    // With nothing needed, the text is empty rather than something like "5 / 0".
    if (m_NeededCount == 0)
    {
        return QString();
    }
    return qtTrId("imbuing_resource_count")
        .arg(QString::number(m_StockCount), QString::number(m_NeededCount));
}

void TQmlAstralSource::setStockCount(quint32 StockCount)
{
    if (StockCount != m_StockCount)
    {
        m_StockCount = StockCount;
        emit stockChanged();
    }
}

void TQmlAstralSource::updateAnimation(qint64 Time)
{
    if (!m_pInstance)
    {
        return;
    }
    m_pInstance->advanceAnimation(Time);
    const appearances::TSpriteInfoPointer pCurrent = m_pInstance->currentSpriteInfo();
    // Comparing through the wrapper means that fetching the same frame again does not emit a
    // change.
    if (appearances::TAppearanceInstanceSpriteInfoWrapper(pCurrent) !=
        appearances::TAppearanceInstanceSpriteInfoWrapper(m_pSpriteInfo))
    {
        m_pSpriteInfo = pCurrent;
        m_Sprite = appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pSpriteInfo);
        emit appearanceChanged();
    }
}

} // namespace quelm::imbuing
