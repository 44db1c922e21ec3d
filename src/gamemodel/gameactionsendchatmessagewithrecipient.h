/*
 * A chat message with a named recipient: the base keeps the text under
 * GameActionSendChatMessageWithRecipient, and this class adds the recipient name, the sender name
 * and level, and one extra integer value, all copied at construction and read back through
 * getters.
 */
#pragma once

#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionSendChatMessageWithRecipient : public TGameActionSendChatMessage
{
public:
    TGameActionSendChatMessageWithRecipient(const QString& Text, const QString& RecipientName,
                                            const QString& SenderName, std::int16_t SenderLevel,
                                            std::int32_t Value)
        : TGameActionSendChatMessage(GameActionSendChatMessageWithRecipient, Text),
          m_RecipientName(RecipientName), m_SenderName(SenderName), m_SenderLevel(SenderLevel), m_Value(Value)
    {
    }

    const QString& getRecipientName() const { return m_RecipientName; }
    const QString& getSenderName() const { return m_SenderName; }
    std::int16_t getSenderLevel() const { return m_SenderLevel; }
    std::int32_t getValue() const { return m_Value; }

private:
    QString m_RecipientName;
    QString m_SenderName;
    std::int16_t m_SenderLevel;
    // Carried unchanged; nothing in this class gives it a meaning or a range.
    std::int32_t m_Value;
};

} // namespace quelm::input
