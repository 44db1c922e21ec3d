#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

// Invite a player to a channel or exclude one from it; the subclass says which.
class TGameActionChatChannelModeration : public IGameAction
{
public:
    TGameActionChatChannelModeration(std::uint16_t ChannelID, const QString& PlayerName)
        : m_ChannelID(ChannelID), m_PlayerName(PlayerName)
    {
    }

    std::uint16_t getChannelID() const { return m_ChannelID; }
    const QString& getPlayerName() const { return m_PlayerName; }

private:
    std::uint16_t m_ChannelID;
    QString m_PlayerName;
};

} // namespace quelm::input
