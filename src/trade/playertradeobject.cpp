/*
 * Holds the slot, count and sprite of one trade offer object for the player trade widget. Only the
 * sprite setter signals a change itself.
 */
#include "trade/playertradeobject.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::trade
{

TPlayerTradeObject::TPlayerTradeObject(QObject* pParent) : QObject(pParent) {}

int TPlayerTradeObject::slotID() const
{
    return m_SlotID;
}

void TPlayerTradeObject::setSlotID(qint32 SlotID)
{
    m_SlotID = SlotID;
}

int TPlayerTradeObject::objectCount() const
{
    return m_ObjectCount;
}

void TPlayerTradeObject::setObjectCount(qint32 ObjectCount)
{
    m_ObjectCount = ObjectCount;
}

QVariant TPlayerTradeObject::displaySprite() const
{
    return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pDisplaySprite);
}

void TPlayerTradeObject::setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite)
{
    // Sprites are compared through the wrapper, so an equal sprite info keeps the old pointer and
    // emits nothing.
    if (appearances::TAppearanceInstanceSpriteInfoWrapper(pDisplaySprite) !=
        appearances::TAppearanceInstanceSpriteInfoWrapper(m_pDisplaySprite))
    {
        m_pDisplaySprite = std::move(pDisplaySprite);
        emit displaySpriteChanged();
    }
}

} // namespace quelm::trade
