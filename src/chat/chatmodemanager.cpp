/*
 * Holds the chat mode as one of three integers and emits chatModeChanged only when setChatMode
 * actually changes it. Every other method changes the mode through setChatMode, so each change
 * signals once. handleGameAction filters incoming game actions to switch-chat-mode actions and
 * applies them through handleSwitchChatModeGameAction. A session disconnect drops only the
 * one-message mode.
 */
#include "chat/chatmodemanager.h"

#include "gamemodel/gameactionswitchchatmode.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::chat
{

int32_t TChatModeManager::chatMode() const
{
    return m_ChatMode;
}

void TChatModeManager::setChatMode(int32_t ChatMode)
{
    if (m_ChatMode != ChatMode)
    {
        m_ChatMode = ChatMode;
        emit chatModeChanged();
    }
}

void TChatModeManager::toggleChatMode()
{
    // Only the off mode toggles on, so toggling from the one-message mode turns chat off.
    setChatMode(m_ChatMode == ChatModeOff ? ChatModeOn : ChatModeOff);
}

void TChatModeManager::leaveTemporaryChatMode()
{
    if (m_ChatMode == ChatModeOnForOneMessage)
    {
        setChatMode(ChatModeOff);
    }
}

void TChatModeManager::switchChatModeOnIfOff()
{
    if (m_ChatMode == ChatModeOff)
    {
        setChatMode(ChatModeOn);
    }
}

void TChatModeManager::handleSwitchChatModeGameAction(const input::TGameActionSwitchChatMode& Action)
{
    switch (Action.getChatMode())
    {
    case ChatModeOff:
        setChatMode(ChatModeOff);
        break;
    case ChatModeOn:
        setChatMode(ChatModeOn);
        break;
    case ChatModeOnForOneMessage:
        // A one-message request applies only while chat is off, so it never downgrades the
        // permanent on mode.
        if (m_ChatMode == ChatModeOff)
        {
            setChatMode(ChatModeOnForOneMessage);
        }
        break;
    default:
        break;
    }
}

void TChatModeManager::handleGameAction(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    if (!pGameAction || pGameAction->getType() != input::GameActionSwitchChatMode)
    {
        return;
    }
    if (const auto* pAction = dynamic_cast<const input::TGameActionSwitchChatMode*>(pGameAction.get()))
    {
        handleSwitchChatModeGameAction(*pAction);
    }
}

void TChatModeManager::onCurrentGamesessionDisconnected()
{
    leaveTemporaryChatMode();
}

} // namespace quelm::chat
