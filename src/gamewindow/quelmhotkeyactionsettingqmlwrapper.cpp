/*
 * Implements one row of the hotkey table. Edits coming from QML copy m_Setting, change one field
 * and pass the copy to setSetting, which emits changed only when the setting differs; setPicture
 * does the same for the sprite. The description text and its colour both follow the same
 * precedence: empty setting, chat text, used object by use type, then the named action. Key
 * sequences are shown as portable text run through input::normalizeHotkeyText.
 */
#include "gamewindow/quelmhotkeyactionsettingqmlwrapper.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "input/hotkeyactions.h"

#include <QtCore/QCoreApplication>

namespace quelm::gamewindow
{

namespace
{

QString hotkeyText(const QKeySequence& KeySequence)
{
    // PortableText gives the same key names on every platform.
    return input::normalizeHotkeyText(KeySequence.toString(QKeySequence::PortableText));
}

} // namespace

TQuelmHotkeyActionSettingQmlWrapper::TQuelmHotkeyActionSettingQmlWrapper(const QKeySequence& FirstKeySequence,
                                                                         QObject* pParent)
    : QObject(pParent), m_FirstKeySequence(FirstKeySequence)
{
}

QString TQuelmHotkeyActionSettingQmlWrapper::firstHotkeyText() const
{
    return hotkeyText(m_FirstKeySequence);
}

QString TQuelmHotkeyActionSettingQmlWrapper::secondHotkeyText() const
{
    return hotkeyText(m_SecondKeySequence);
}

void TQuelmHotkeyActionSettingQmlWrapper::setChatText(const QString& ChatText)
{
    config::THotkeyActionSetting setting = m_Setting;
    setting.setChatText(ChatText);
    setSetting(setting);
}

void TQuelmHotkeyActionSettingQmlWrapper::setUseObjectType(int UseType)
{
    config::THotkeyActionSetting setting = m_Setting;
    // Example: 3 stays 3, while 0 or 5 becomes plain use.
    setting.setUseType(UseType >= 1 && UseType <= 4 ? static_cast<config::EHotkeyUseType>(UseType)
                                                    : config::EHotkeyUseType::Use);
    setSetting(setting);
}

QString TQuelmHotkeyActionSettingQmlWrapper::descriptionText() const
{
    // The order of the checks sets precedence: a setting with chat text is described by its text
    // even if it also names an object or an action.
    if (m_Setting.isEmpty())
    {
        return qtTrId("hotkey_empty");
    }
    if (!m_Setting.chatText().isEmpty())
    {
        return m_Setting.chatText();
    }
    if (m_Setting.useObject() != 0)
    {
        switch (m_Setting.useType())
        {
        case config::EHotkeyUseType::Use:
            return qtTrId("hotkey_use_object");
        case config::EHotkeyUseType::UseOnYourself:
            return qtTrId("hotkey_use_object_on_yourself");
        case config::EHotkeyUseType::UseOnTarget:
            return qtTrId("hotkey_use_object_on_target");
        case config::EHotkeyUseType::SelectUseTarget:
            return qtTrId("hotkey_use_object_with_crosshair");
        case config::EHotkeyUseType::Equip:
            return qtTrId("hotkey_equip_object");
        }
        // Reached only when the use type holds a value outside the listed enumerators.
        return QStringLiteral("invalid use object type");
    }
    // For action "attack" the catalogue id is label_gameactionidentifier_attack.
    const QByteArray id = QByteArrayLiteral("label_gameactionidentifier_") + m_Setting.action().toUtf8();
    const QString translated = qtTrId(id.constData());
    // Without a catalogue entry the id comes back unchanged: the action name reads better.
    return translated == QString::fromUtf8(id) ? m_Setting.action() : translated;
}

// Each kind's colour reads on the rows of the hotkey table (#404040), so a red is a light one.
QColor TQuelmHotkeyActionSettingQmlWrapper::descriptionColor() const
{
    const QColor Unusable(255, 140, 140);
    if (m_Setting.isEmpty())
    {
        return Unusable;
    }
    if (!m_Setting.chatText().isEmpty())
    {
        // Chat sent on its own shows white; chat waiting for the player shows grey.
        return m_Setting.sendAutomatically() ? QColor(255, 255, 255) : QColor(175, 175, 175);
    }
    if (m_Setting.useObject() != 0)
    {
        switch (m_Setting.useType())
        {
        case config::EHotkeyUseType::Use:
            return QColor(176, 176, 255);
        case config::EHotkeyUseType::UseOnYourself:
            return QColor(176, 255, 176);
        case config::EHotkeyUseType::UseOnTarget:
            return QColor(255, 176, 176);
        case config::EHotkeyUseType::SelectUseTarget:
            return QColor(255, 176, 96);
        case config::EHotkeyUseType::Equip:
            return QColor(191, 191, 0);
        }
        // A use type outside the listed enumerators is coloured like an empty setting.
        return Unusable;
    }
    return QColor(192, 192, 192);
}

void TQuelmHotkeyActionSettingQmlWrapper::setSendAutomatically(bool SendAutomatically)
{
    config::THotkeyActionSetting setting = m_Setting;
    setting.setSendAutomatically(SendAutomatically);
    setSetting(setting);
}

QVariant TQuelmHotkeyActionSettingQmlWrapper::appearanceInstanceSpriteInfo() const
{
    // Without a picture the result is an invalid QVariant, which QML reads as undefined.
    return m_pPicture ? appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pPicture) : QVariant();
}

void TQuelmHotkeyActionSettingQmlWrapper::setSetting(const config::THotkeyActionSetting& Setting)
{
    if (Setting == m_Setting)
    {
        return;
    }
    m_Setting = Setting;
    emit changed();
}

void TQuelmHotkeyActionSettingQmlWrapper::setPicture(appearances::TSpriteInfoPointer pPicture)
{
    // Pointers are compared, not sprite contents, so an equal sprite held by another pointer still
    // emits changed.
    if (pPicture == m_pPicture)
    {
        return;
    }
    m_pPicture = std::move(pPicture);
    emit changed();
}

} // namespace quelm::gamewindow
