/*
 * Declares the QML row object for one hotkey. Its setting-derived properties all notify through
 * one changed signal, emitted by setSetting and setPicture. The hotkey texts are CONSTANT, and the
 * key-sequence setters emit nothing to match, so a new sequence only shows in QML once the
 * property is read afresh. C++ code reads and writes the whole setting through setting and
 * setSetting, while QML edits single fields.
 */
#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "config/hotkeyactionsetting.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QKeySequence>

namespace quelm::gamewindow
{

// One row of the hotkey table: an action setting with up to two key sequences.
class TQuelmHotkeyActionSettingQmlWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString firstHotkeyText READ firstHotkeyText CONSTANT)
    Q_PROPERTY(QString secondHotkeyText READ secondHotkeyText CONSTANT)
    Q_PROPERTY(QString chatText READ chatText WRITE setChatText NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isChatText READ isChatText NOTIFY changed)
    Q_PROPERTY(bool isUseObject READ isUseObject NOTIFY changed)
    Q_PROPERTY(bool isUseWithObject READ isUseWithObject NOTIFY changed)
    Q_PROPERTY(bool isStaticAction READ isStaticAction NOTIFY changed)
    Q_PROPERTY(int useObjectType READ useObjectType WRITE setUseObjectType NOTIFY changed)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY changed)
    Q_PROPERTY(QColor descriptionColor READ descriptionColor NOTIFY changed)
    Q_PROPERTY(bool sendAutomatically READ sendAutomatically WRITE setSendAutomatically NOTIFY changed)
    Q_PROPERTY(QVariant appearanceInstanceSpriteInfo READ appearanceInstanceSpriteInfo NOTIFY changed)

public:
    // Only the first key sequence is required; the second starts empty.
    explicit TQuelmHotkeyActionSettingQmlWrapper(const QKeySequence& FirstKeySequence,
                                                 QObject* pParent = nullptr);

    QString firstHotkeyText() const;
    QString secondHotkeyText() const;
    QString chatText() const { return m_Setting.chatText(); }
    void setChatText(const QString& ChatText);
    bool isEmpty() const { return m_Setting.isEmpty(); }
    bool isChatText() const { return !m_Setting.chatText().isEmpty(); }
    bool isUseObject() const { return m_Setting.useObject() != 0; }
    // True for every type other than Use, Equip included, and also when no object is set.
    bool isUseWithObject() const { return m_Setting.useType() != config::EHotkeyUseType::Use; }
    bool isStaticAction() const { return !m_Setting.action().isEmpty(); }
    // Exposes the enumerator's integer; setUseObjectType keeps only 1 to 4 on the way back.
    int useObjectType() const { return static_cast<int>(m_Setting.useType()); }
    // 1 to 4 are kept; anything else is plain use.
    void setUseObjectType(int UseType);
    QString descriptionText() const;
    QColor descriptionColor() const;
    bool sendAutomatically() const { return m_Setting.sendAutomatically(); }
    void setSendAutomatically(bool SendAutomatically);
    QVariant appearanceInstanceSpriteInfo() const;

    // Lets C++ code read back everything the QML edits have changed.
    const config::THotkeyActionSetting& setting() const { return m_Setting; }
    // Emits changed when the setting differs.
    void setSetting(const config::THotkeyActionSetting& Setting);
    const QKeySequence& firstKeySequence() const { return m_FirstKeySequence; }
    // Emits nothing, in line with the CONSTANT hotkey text properties.
    void setFirstKeySequence(const QKeySequence& KeySequence) { m_FirstKeySequence = KeySequence; }
    const QKeySequence& secondKeySequence() const { return m_SecondKeySequence; }
    void setSecondKeySequence(const QKeySequence& KeySequence) { m_SecondKeySequence = KeySequence; }
    const appearances::TSpriteInfoPointer& picture() const { return m_pPicture; }
    // Emits changed when the picture is another one.
    void setPicture(appearances::TSpriteInfoPointer pPicture);

signals:
    void changed();

private:
    config::THotkeyActionSetting m_Setting;
    appearances::TSpriteInfoPointer m_pPicture;
    // Shown through firstHotkeyText; m_SecondKeySequence stays default-constructed until
    // setSecondKeySequence.
    QKeySequence m_FirstKeySequence;
    QKeySequence m_SecondKeySequence;
};

} // namespace quelm::gamewindow
