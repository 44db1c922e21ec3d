#pragma once

#include "gamemodel/gameactionlist.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::chat
{
class INameBlacklist;
class IOwnPrivateChannelSource;
} // namespace quelm::chat

namespace quelm::creatures
{
class IVipNameLookup;
}

namespace quelm::input
{

// Offers the actions on another player's name: message, invite to the own channel, report,
// ignore or unignore, add to the VIP list.
class TGenericChatGameActionProvider
{
public:
    TGenericChatGameActionProvider(std::shared_ptr<chat::IOwnPrivateChannelSource> pChatChannelStorage,
                                   std::shared_ptr<creatures::IVipNameLookup> pVipStorage);
    virtual ~TGenericChatGameActionProvider() = default;

    // The list the game client lends the session; without one no ignore actions are offered.
    virtual void setWhiteBlacklist(std::shared_ptr<chat::INameBlacklist> pWhiteBlacklist);
    virtual void appendNameGameActions(TGameActionList& GameActions, const QString& PlayerName);

private:
    std::shared_ptr<chat::IOwnPrivateChannelSource> m_pChatChannelStorage;
    std::shared_ptr<creatures::IVipNameLookup> m_pVipStorage;
    std::shared_ptr<chat::INameBlacklist> m_pWhiteBlacklist;
};

} // namespace quelm::input
