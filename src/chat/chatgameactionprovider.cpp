/*
 * Builds the context-menu action lists for a chat tab and for a single chat line. Each list starts
 * with fixed items and grows by conditions read from the channel storage, the entry's kind and the
 * flags passed in. The order of the push_back calls is the order of the list. Name actions for
 * other players come from the generic chat provider when one is given.
 */
#include "chat/chatgameactionprovider.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chattextmarkup.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactioncopychatentrytoclipboard.h"
#include "gamemodel/gameactioncopycreaturenametoclipboard.h"
#include "gamemodel/gameactioncopycurrentchatchannelselectiontoclipboard.h"
#include "gamemodel/gameactiongetguildmessage.h"
#include "gamemodel/gameactionopenexcludefromchatchanneldialog.h"
#include "gamemodel/gameactionopeninvitetochatchanneldialog.h"
#include "gamemodel/gameactionreportstatement.h"
#include "gamemodel/gameactionreporttypo.h"
#include "gamemodel/gameactionsavecurrentchatchanneltofile.h"
#include "gamemodel/gameactionselectwholecurrentchatchannel.h"
#include "gamemodel/gameactionthankyou.h"
#include "gamemodel/gameactiontype.h"
#include "input/genericchatgameactionprovider.h"

namespace quelm::chat
{

TChatGameActionProvider::TChatGameActionProvider(
    const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
    const std::shared_ptr<input::TGenericChatGameActionProvider>& pGenericChatProvider)
    : m_pChatChannelStorage(pChatChannelStorage), m_pGenericChatProvider(pGenericChatProvider)
{
}

// Affects only later calls to gameActionsForChatEntry. It is false by default, which leaves out
// the typo report.
void TChatGameActionProvider::setCanReportBugs(bool CanReportBugs)
{
    m_CanReportBugs = CanReportBugs;
}

input::TGameActionList TChatGameActionProvider::gameActionsForChatChannel(
    const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier) const
{
    using namespace input;
    TGameActionList actions;
    actions.push_back(std::make_shared<TGameActionContextMenu>());
    actions.push_back(std::make_shared<TGameActionChatChannel>(GameActionClearChatChannel, pIdentifier));
    actions.push_back(std::make_shared<TGameActionSaveCurrentChatChannelToFile>());
    // Without an identifier the list stops at its three fixed items.
    if (!pIdentifier)
    {
        return actions;
    }
    const bool closable = isClosable(*pIdentifier);
    if (closable)
    {
        actions.push_back(std::make_shared<TGameActionChatChannel>(GameActionCloseChatChannel, pIdentifier));
    }
    // A closable identifier not found in storage gets the close item but no server-log toggle and
    // no owner items.
    const auto pChannel = m_pChatChannelStorage->findChatChannel(pIdentifier);
    if (!pChannel)
    {
        return actions;
    }
    if (closable)
    {
        // The toggle offers the opposite of the current state: a subscribed channel shows Hide, an
        // unsubscribed one Show.
        actions.push_back(std::make_shared<TGameActionChatChannel>(
            pChannel->isSubscribedToServerLog() ? GameActionHideServerMessagesInChatChannel
                                                : GameActionShowServerMessagesInChatChannel,
            pIdentifier));
    }
    if (pChannel->isOwnChannel())
    {
        actions.push_back(std::make_shared<TGameActionOpenInviteToChatChannelDialog>());
        actions.push_back(std::make_shared<TGameActionOpenExcludeFromChatChannelDialog>());
        const auto* pChannelIdentifier =
            dynamic_cast<const TChannelIDChatChannelIdentifier*>(pIdentifier.get());
        // Only own channels whose ID lies in 10000 to 19999, both ends included, get the guild
        // message item. For example, an own, closable, subscribed channel with ID 10005 yields
        // eight items: context menu, clear, save, close, hide, invite, exclude and guild message.
        if (pChannelIdentifier != nullptr && pChannelIdentifier->channelID() >= 10000 &&
            pChannelIdentifier->channelID() <= 19999)
        {
            actions.push_back(std::make_shared<TGameActionGetGuildMessage>());
        }
    }
    return actions;
}

input::TGameActionList TChatGameActionProvider::gameActionsForChatEntry(const QString& DisplayedText,
                                                                        const TChatEntry& Entry,
                                                                        bool ChannelHasSelection,
                                                                        const QString& OwnName,
                                                                        bool ShownInHelpChannel) const
{
    using namespace input;
    TGameActionList actions;
    actions.push_back(std::make_shared<TGameActionContextMenu>());
    actions.push_back(std::make_shared<TGameActionSelectWholeCurrentChatChannel>());
    // The clipboard gets the displayed text stripped of HTML, not the raw entry text.
    actions.push_back(std::make_shared<TGameActionCopyChatEntryToClipboard>(htmlToPlainText(DisplayedText)));
    const bool hasSpeaker = Entry.kind() != TChatEntry::PlainKind;
    if (hasSpeaker)
    {
        actions.push_back(std::make_shared<TGameActionCopyCreatureNameToClipboard>(Entry.speaker()));
    }
    if (ChannelHasSelection)
    {
        actions.push_back(std::make_shared<TGameActionCopyCurrentChatChannelSelectionToClipboard>());
    }
    // Typo reports need bug reporting switched on and leave out SpeakerWithLevelKind lines, which
    // get a statement report instead.
    if (m_CanReportBugs && (Entry.kind() == TChatEntry::PlainKind || Entry.kind() == TChatEntry::SpeakerKind))
    {
        actions.push_back(std::make_shared<TGameActionReportTypo>(Entry.speaker(), Entry.text()));
    }
    // Player actions appear only for levelled speakers other than the own name, so the player's
    // own lines get none.
    if (Entry.kind() == TChatEntry::SpeakerWithLevelKind && Entry.speaker() != OwnName)
    {
        if (m_pGenericChatProvider)
        {
            m_pGenericChatProvider->appendNameGameActions(actions, Entry.speaker());
        }
        // The unsigned statement number is cast to int32_t for the report and thank-you actions.
        const auto statementID = static_cast<int32_t>(Entry.statementID());
        actions.push_back(
            std::make_shared<TGameActionReportStatement>(Entry.speaker(), statementID, Entry.text()));
        // Thank you is offered only when the line is shown in the help channel.
        if (ShownInHelpChannel)
        {
            actions.push_back(std::make_shared<TGameActionThankYou>(statementID));
        }
    }
    return actions;
}

} // namespace quelm::chat
