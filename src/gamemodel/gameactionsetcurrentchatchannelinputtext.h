/*
 * Carries a text and a byte flag for the current chat channel's input line; it implements
 * IGameAction directly, with the fixed code GameActionSetCurrentChatChannelInputText.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionSetCurrentChatChannelInputText : public IGameAction
{
public:
    TGameActionSetCurrentChatChannelInputText(const QString& Text, std::uint8_t SendAutomatically)
        : m_Text(Text), m_SendAutomatically(SendAutomatically)
    {
    }

    std::int32_t getType() const override { return GameActionSetCurrentChatChannelInputText; }

    const QString& getText() const { return m_Text; }
    std::uint8_t getSendAutomatically() const { return m_SendAutomatically; }

private:
    QString m_Text;
    // A byte rather than a bool; whatever value the caller gives reaches the handler unchanged.
    std::uint8_t m_SendAutomatically;
};

} // namespace quelm::input
