/*
 * Exposes one slot record to QML as read-only properties, each backed by a field of the stored
 * slot data or by the separately set background image. setSlotData compares the old record with
 * the new one, field by field, before deciding which change signals to emit.
 */
#include "container/containerslotqmlinformation.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"

#include <utility>

namespace quelm::container
{

TContainerSlotQmlInformation::TContainerSlotQmlInformation() = default;

TContainerSlotQmlInformation::~TContainerSlotQmlInformation() = default;

uint TContainerSlotQmlInformation::slotID() const
{
    return m_SlotData.slotID;
}

QVariant TContainerSlotQmlInformation::appearanceInstanceSpriteInfo() const
{
    if (!m_SlotData.spriteInfo)
    {
        // An invalid QVariant, so QML can test the property for emptiness.
        return {};
    }
    return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_SlotData.spriteInfo);
}

QString TContainerSlotQmlInformation::text() const
{
    return m_SlotData.text;
}

bool TContainerSlotQmlInformation::acceptsDrop() const
{
    return m_SlotData.acceptsDrop;
}

bool TContainerSlotQmlInformation::isUpdatable() const
{
    return m_SlotData.isUpdatable;
}

QString TContainerSlotQmlInformation::backgroundImage() const
{
    return m_BackgroundImage;
}

int TContainerSlotQmlInformation::tutorialMarkerID() const
{
    return m_SlotData.tutorialMarkerID;
}

void TContainerSlotQmlInformation::setSlotData(const TContainerSlotData& SlotData)
{
    // std::exchange stores the new record and keeps the old one for the comparisons below.
    const TContainerSlotData Old = std::exchange(m_SlotData, SlotData);
    if (Old.text != m_SlotData.text)
    {
        emit textChanged();
    }
    if (Old.slotID != m_SlotData.slotID)
    {
        emit slotIDChanged();
    }
    // Sprites are compared through equalPointers, and the sprite signal depends only on its
    // result.
    if (!appearances::IAppearanceInstanceSpriteInfo::equalPointers(Old.spriteInfo, m_SlotData.spriteInfo))
    {
        emit appearanceInstanceSpriteInfoWrapperChanged();
    }
    if (Old.acceptsDrop != m_SlotData.acceptsDrop)
    {
        emit acceptsDropChanged();
    }
    if (Old.isUpdatable != m_SlotData.isUpdatable)
    {
        emit isUpdatableChanged();
    }
    // isFilled has no property or signal, so a change to it alone emits nothing.
    if (Old.tutorialMarkerID != m_SlotData.tutorialMarkerID)
    {
        emit tutorialMarkerIDChanged();
    }
}

void TContainerSlotQmlInformation::setBackgroundImage(const QString& BackgroundImage)
{
    if (m_BackgroundImage == BackgroundImage)
    {
        // Setting the same image again emits nothing.
        return;
    }
    m_BackgroundImage = BackgroundImage;
    emit backgroundImageChanged();
}

void TContainerSlotQmlInformation::registerMetaType()
{
    // The name must match how the type is spelled where it is used by name, or queued and QML uses
    // will not find it.
    qRegisterMetaType<TContainerSlotQmlInformation*>("quelm::container::TContainerSlotQmlInformation*");
}

} // namespace quelm::container
