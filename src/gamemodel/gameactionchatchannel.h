#pragma once

#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/igameaction.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace quelm::input
{

// Open, join, close or clear a chat channel, or show or hide its server messages; the code says
// which.
class TGameActionChatChannel : public IGameAction
{
public:
    TGameActionChatChannel(std::int32_t Type,
                           std::shared_ptr<chat::TChatChannelIdentifierBase> pChannelIdentifier)
        : m_Type(Type), m_pChannelIdentifier(std::move(pChannelIdentifier))
    {
    }

    std::int32_t getType() const override { return m_Type; }
    const std::shared_ptr<chat::TChatChannelIdentifierBase>& getChannelIdentifier() const
    {
        return m_pChannelIdentifier;
    }

private:
    std::int32_t m_Type;
    std::shared_ptr<chat::TChatChannelIdentifierBase> m_pChannelIdentifier;
};

} // namespace quelm::input
