/*
 * Implements the setters of a hotkey binding that keep a chat text from mixing with an object use,
 * and its field-by-field equality.
 */
#include "config/hotkeyactionsetting.h"

#include <tuple>

namespace quelm::config
{

void THotkeyActionSetting::setChatText(const QString& ChatText)
{
    m_ChatText = ChatText;
    // A non-empty chat text clears the used object and the liquid type, so the binding then writes
    // and reads back as a chat text; an empty text changes nothing else.
    if (!m_ChatText.isEmpty())
    {
        m_UseObject = 0;
        clearLiquidType();
    }
}

void THotkeyActionSetting::setLiquidType(uint8_t LiquidType)
{
    m_HasLiquidType = true;
    m_LiquidType = LiquidType;
}

void THotkeyActionSetting::clearLiquidType()
{
    m_HasLiquidType = false;
    m_LiquidType = 0;
}

bool THotkeyActionSetting::operator==(const THotkeyActionSetting& Other) const
{
    return std::tie(m_ChatText, m_SendAutomatically, m_Action, m_UseType, m_UseObject, m_HasLiquidType,
                    m_LiquidType) == std::tie(Other.m_ChatText, Other.m_SendAutomatically, Other.m_Action,
                                              Other.m_UseType, Other.m_UseObject, Other.m_HasLiquidType,
                                              Other.m_LiquidType);
}

} // namespace quelm::config
