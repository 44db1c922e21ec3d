#include "gamewindow/edittextuidata.h"

#include "appearances/appearanceinstance.h"
#include "appearances/appearanceinstancespriteinfowrapper.h"

namespace quelm::gamewindow
{

TEditTextUIData::TEditTextUIData(QObject* pParent) : QObject(pParent)
{
    appearances::TAppearanceInstanceSpriteInfoWrapper::registerMetaType();
}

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
    m_pAppearanceInstance = std::move(pInstance);
    m_pDisplaySprite = m_pAppearanceInstance
                           ? std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(
                                 m_pAppearanceInstance->currentSpriteInfo())
                           : nullptr;
    emit displaySpriteChanged();
}

void TEditTextUIData::clearInstance()
{
    m_pAppearanceInstance.reset();
    m_pDisplaySprite.reset();
    emit displaySpriteChanged();
}

void TEditTextUIData::updateDisplaySprite(qint64 CurrentTimeMilliseconds)
{
    if (!m_pAppearanceInstance)
    {
        return;
    }
    m_pAppearanceInstance->advanceAnimation(CurrentTimeMilliseconds);
    const appearances::TAppearanceInstanceSpriteInfoWrapper current(
        m_pAppearanceInstance->currentSpriteInfo());
    if (m_pDisplaySprite && *m_pDisplaySprite == current)
    {
        return;
    }
    m_pDisplaySprite = std::make_shared<appearances::TAppearanceInstanceSpriteInfoWrapper>(current);
    emit displaySpriteChanged();
}

QVariant TEditTextUIData::displaySprite() const
{
    return m_pDisplaySprite ? QVariant::fromValue(m_pDisplaySprite) : QVariant();
}

} // namespace quelm::gamewindow
