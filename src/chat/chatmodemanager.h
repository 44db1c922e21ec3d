#pragma once

#include "input/ichatmodesource.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace quelm::input
{
class IGameAction;
class TGameActionSwitchChatMode;
} // namespace quelm::input

namespace quelm::chat
{

// Whether typed keys go to the chat input (on), act as game keys (off), or go to the chat input for
// one message only. Outlives sessions. GUI thread.
class TChatModeManager : public input::IChatModeSource
{
    Q_OBJECT

public:
    static constexpr int32_t ChatModeOff = 0;
    static constexpr int32_t ChatModeOn = 1;
    static constexpr int32_t ChatModeOnForOneMessage = 2;

    virtual int32_t chatMode() const;
    bool isChatModeOn() const override { return m_ChatMode != ChatModeOff; }
    virtual void setChatMode(int32_t ChatMode);
    virtual void toggleChatMode();
    virtual void leaveTemporaryChatMode();
    virtual void switchChatModeOnIfOff();
    virtual void handleSwitchChatModeGameAction(const input::TGameActionSwitchChatMode& Action);

public slots:
    void handleGameAction(const std::shared_ptr<quelm::input::IGameAction>& pGameAction);
    void onCurrentGamesessionDisconnected();

private:
    int32_t m_ChatMode = ChatModeOff;
};

} // namespace quelm::chat
