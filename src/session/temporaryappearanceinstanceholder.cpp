/*
 * Holds one cumulative object instance made by the appearance factory and turns it into a
 * container slot record carrying the count as text and the sprite info.
 */
#include "session/temporaryappearanceinstanceholder.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"

namespace quelm::game
{

TTemporaryAppearanceInstanceHolder::TTemporaryAppearanceInstanceHolder(
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory)
    : m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory))
{
}

TTemporaryAppearanceInstanceHolder::~TTemporaryAppearanceInstanceHolder() = default;

void TTemporaryAppearanceInstanceHolder::setObject(quint16 ObjectTypeID, quint8 Count)
{
    m_pInstance = m_pAppearanceInstanceFactory->createCumulativeObjectInstance(ObjectTypeID, 0, Count, 0);
}

void TTemporaryAppearanceInstanceHolder::getSlotRecord(container::TContainerSlotData& SlotRecord) const
{
    // The record is built fresh and then assigned, so the caller's record is replaced as a whole
    // and nothing it held before is kept.
    container::TContainerSlotData Record;
    if (m_pInstance)
    {
        Record.text = QString::number(m_pInstance->count());
        Record.spriteInfo = m_pInstance->currentSpriteInfo();
    }
    SlotRecord = Record;
}

} // namespace quelm::game
