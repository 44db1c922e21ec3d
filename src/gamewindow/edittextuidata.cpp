/*
 * Holds what the edit text document reads. setData replaces every field and the object's picture
 * at once, clearInstance drops the picture, and updateDisplaySprite advances the picture's
 * animation each frame. Only the picture announces its changes.
 */
#include "gamewindow/edittextuidata.h"

#include "appearances/appearanceinstance.h"

namespace quelm::gamewindow
{

TEditTextUIData::TEditTextUIData(QObject* pParent) : QObject(pParent) {}

TEditTextUIData::~TEditTextUIData() = default;

void TEditTextUIData::setData(const QString& Caption, const QString& Text, const QString& Description,
                              int MaximumLength, bool Editable,
                              std::shared_ptr<appearances::TAppearanceInstance> pInstance)
{
    m_DialogCaption = Caption;
    m_EditText = Text;
    m_EditDescription = Description;
    m_MaximumEditTextLength = MaximumLength;
    m_TextIsEditable = Editable;
    m_DisplaySprite.setInstance(std::move(pInstance));
    // Emitted even when the same picture results, because the instance itself has been replaced.
    emit displaySpriteChanged();
}

void TEditTextUIData::clearInstance()
{
    m_DisplaySprite.setInstance(nullptr);
    emit displaySpriteChanged();
}

void TEditTextUIData::updateDisplaySprite(qint64 CurrentTimeMilliseconds)
{
    if (m_DisplaySprite.advance(CurrentTimeMilliseconds))
    {
        emit displaySpriteChanged();
    }
}

QVariant TEditTextUIData::displaySprite() const
{
    return m_DisplaySprite.toVariant();
}

} // namespace quelm::gamewindow
