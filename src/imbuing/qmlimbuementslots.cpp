/*
 * Setters for one slot button's properties. Each one goes through update, which assigns the value
 * and emits the shared changed signal only when it differs, so writing an equal value from QML
 * does not trigger re-evaluation.
 */
#include "imbuing/qmlimbuementslots.h"

namespace quelm::imbuing
{

TQmlImbuementSlots::TQmlImbuementSlots(QObject* pParent) : QObject(pParent) {}

// TValue needs operator!= and assignment; all four property types here provide both.
template <typename TValue> void TQmlImbuementSlots::update(TValue& Stored, const TValue& Value)
{
    if (Stored != Value)
    {
        Stored = Value;
        emit changed();
    }
}

void TQmlImbuementSlots::setSlotId(int SlotId)
{
    update(m_SlotId, SlotId);
}

void TQmlImbuementSlots::setIsActiveInUi(bool IsActiveInUi)
{
    update(m_IsActiveInUi, IsActiveInUi);
}

void TQmlImbuementSlots::setIsAvailableForImbuement(bool IsAvailableForImbuement)
{
    update(m_IsAvailableForImbuement, IsAvailableForImbuement);
}

void TQmlImbuementSlots::setImageSource(const QString& ImageSource)
{
    update(m_ImageSource, ImageSource);
}

} // namespace quelm::imbuing
