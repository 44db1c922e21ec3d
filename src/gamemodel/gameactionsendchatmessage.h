/*
 * Base of the chat-message actions: it holds the text and takes the type code from the caller, so
 * each subclass passes its own fixed code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionSendChatMessage : public TGameActionSimple
{
public:
    TGameActionSendChatMessage(std::int32_t Type, const QString& Text) : TGameActionSimple(Type), m_Text(Text)
    {
    }

    const QString& getText() const { return m_Text; }

private:
    QString m_Text;
};

} // namespace quelm::input
