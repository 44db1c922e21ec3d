/*
 * Hands each status-line message, text and colour unchanged, to the text storage given at
 * construction.
 */
#include "session/statuslinemessageforwarder.h"

#include "chat/textstorage.h"

#include <utility>

namespace quelm::game
{

TStatusLineMessageForwarder::TStatusLineMessageForwarder(std::shared_ptr<chat::TTextStorage> pTextStorage)
    : m_pTextStorage(std::move(pTextStorage))
{
}

void TStatusLineMessageForwarder::setStatusLineMessage(const QString& Text, const QColor& Color)
{
    m_pTextStorage->setStatusLineMessage(Text, Color);
}

} // namespace quelm::game
