/*
 * Carries a signed chat-mode value under the fixed code GameActionSwitchChatMode; the value is
 * stored as given and its meaning is left to the handler.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSwitchChatMode : public TGameActionSimple
{
public:
    explicit TGameActionSwitchChatMode(std::int32_t ChatMode)
        : TGameActionSimple(GameActionSwitchChatMode), m_ChatMode(ChatMode)
    {
    }

    std::int32_t getChatMode() const { return m_ChatMode; }

private:
    std::int32_t m_ChatMode;
};

} // namespace quelm::input
