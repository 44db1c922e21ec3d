#pragma once

#include "config/optionenumerations.h"
#include "shared/chatinputlimits.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::config
{

// What one hotkey binding does: put a chat text into the input, trigger a named action, or use
// an object. Only one kind is meant to be in use at a time.
class THotkeyActionSetting
{
public:
    static constexpr int MaximumChatTextLength = ::shared::ChatInputMaximumLength;

    const QString& chatText() const { return m_ChatText; }
    // A chat text replaces an object use; the action name stays.
    void setChatText(const QString& ChatText);
    bool sendAutomatically() const { return m_SendAutomatically; }
    void setSendAutomatically(bool SendAutomatically) { m_SendAutomatically = SendAutomatically; }
    const QString& action() const { return m_Action; }
    void setAction(const QString& Action) { m_Action = Action; }
    EHotkeyUseType useType() const { return m_UseType; }
    void setUseType(EHotkeyUseType UseType) { m_UseType = UseType; }
    uint16_t useObject() const { return m_UseObject; }
    void setUseObject(uint16_t UseObject) { m_UseObject = UseObject; }
    bool hasLiquidType() const { return m_HasLiquidType; }
    uint8_t liquidType() const { return m_LiquidType; }
    void setLiquidType(uint8_t LiquidType);
    void clearLiquidType();

    bool isEmpty() const { return m_ChatText.isEmpty() && m_Action.isEmpty() && m_UseObject == 0; }

    bool operator==(const THotkeyActionSetting& Other) const;
    bool operator!=(const THotkeyActionSetting& Other) const { return !(*this == Other); }

private:
    QString m_ChatText;
    bool m_SendAutomatically = false;
    QString m_Action;
    EHotkeyUseType m_UseType = EHotkeyUseType::Use;
    uint16_t m_UseObject = 0;
    bool m_HasLiquidType = false;
    uint8_t m_LiquidType = 0;
};

} // namespace quelm::config
