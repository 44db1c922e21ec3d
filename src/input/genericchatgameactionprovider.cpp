/*
 * Appends the actions offered on another player's name in a fixed order. The invite depends on
 * there being an own private channel, ignore or unignore on a blacklist being set, and the VIP
 * action on the name having no VIP data. The channel source and the VIP lookup are dereferenced
 * without a check, so both must be non-null.
 */
#include "input/genericchatgameactionprovider.h"

#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionaddnewvip.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactioninviteplayertoprivatechatchannel.h"
#include "gamemodel/gameactionopenmessagetochatchannel.h"
#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunignorename.h"
#include "gamemodel/inameblacklist.h"
#include "gamemodel/iownprivatechannelsource.h"
#include "gamemodel/ivipnamelookup.h"

namespace quelm::input
{

TGenericChatGameActionProvider::TGenericChatGameActionProvider(
    std::shared_ptr<chat::IOwnPrivateChannelSource> pChatChannelStorage,
    std::shared_ptr<creatures::IVipNameLookup> pVipStorage)
    : m_pChatChannelStorage(std::move(pChatChannelStorage)), m_pVipStorage(std::move(pVipStorage))
{
}

void TGenericChatGameActionProvider::setWhiteBlacklist(std::shared_ptr<chat::INameBlacklist> pWhiteBlacklist)
{
    m_pWhiteBlacklist = std::move(pWhiteBlacklist);
}

void TGenericChatGameActionProvider::appendNameGameActions(TGameActionList& GameActions,
                                                           const QString& PlayerName)
{
    GameActions.push_back(std::make_shared<TGameActionOpenMessageToChatChannel>(PlayerName));
    // An empty identifier means there is no own private channel, so no invite is offered.
    if (const auto pOwnChannel = m_pChatChannelStorage->ownPrivateChannelIdentifier())
    {
        GameActions.push_back(std::make_shared<TGameActionInvitePlayerToPrivateChatChannel>(
            pOwnChannel->channelID(), PlayerName));
    }
    GameActions.push_back(std::make_shared<TGameActionReportCharacter>(GameActionReportName, PlayerName));
    if (m_pWhiteBlacklist)
    {
        // Only one of the pair is offered: unignore for a name on the list, ignore otherwise.
        if (m_pWhiteBlacklist->isBlacklisted(PlayerName))
        {
            GameActions.push_back(std::make_shared<TGameActionUnignoreName>(PlayerName));
        }
        else
        {
            GameActions.push_back(std::make_shared<TGameActionIgnoreName>(PlayerName));
        }
    }
    // A name already on the VIP list gets no add action.
    if (m_pVipStorage->getVipDataByName(PlayerName).isEmpty())
    {
        GameActions.push_back(std::make_shared<TGameActionAddNewVip>(PlayerName));
    }
}

} // namespace quelm::input
