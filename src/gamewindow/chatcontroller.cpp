/*
 * Connects the chat pane's QML item to a line model and a tab model and to the chat storage of the
 * current game session, and turns typed input, clicks and keyboard game actions into game actions
 * emitted through publishGameAction. setGameSession tears down everything of the previous session
 * and rebuilds the connections; a login opens the channels saved in the client options, and
 * storeChatOptions writes the open channels back. Two timers share the timing: one holds new tabs
 * back from becoming current after a session start or world entry, the other ends the flash shown
 * when a message was ignored.
 */
#include "gamewindow/chatcontroller.h"

#include "authentication/gameserverloginprocesscontroller.h"
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatcolors.h"
#include "chat/chatgameactionprovider.h"
#include "chat/chatmodemanager.h"
#include "chat/chatprotocolmessagehandler.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "game/playerdata.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactionexcludeplayerfromchatchannel.h"
#include "gamemodel/gameactiongetchatchannellist.h"
#include "gamemodel/gameactioninviteplayertochatchannel.h"
#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsendchatmessagewithchannelid.h"
#include "gamemodel/gameactionsendchatmessagewithrecipient.h"
#include "gamemodel/gameactionsendchatmessagewithspeechvolume.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamewindow/chatinputparser.h"
#include "gamewindow/messagedialogbutton.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "session/gameservergamesession.h"
#include "session/igamesession.h"
#include "session/playerprotocolmessagehandler.h"
#include "shared/iclockservice.h"

#include <QtCore/QDebug>
#include <QtCore/QLocale>
#include <QtQml/QQmlEngine>

#include <exception>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

// For this long after a session is set or the world is entered, newly opened channels do not take
// the current tab.
constexpr int NewTabSelectionDelayMilliseconds = 2000;
// How long the ignored-message flash stays on after the last filtered message.
constexpr int IgnoreFlashMilliseconds = 1000;
// Passed to the invite and exclude dialogs as the length of their name input.
constexpr unsigned int PlayerNameInputLength = 29;
// A line clicked while this channel id is current is offered its actions with the help-channel
// flag set.
constexpr uint16_t HelpChannelID = 7;
// Channel ids from 10 on are the players' own private channels, which do not outlive a session.
constexpr uint16_t HighestStoredChannelID = 9;
constexpr chat::EChatmessageMode SaveNoticeMessageMode = 30;
// The colour of the status line shown when channel talk is typed without a channel to send it to.
const QColor InvalidChannelStatusColour(0xf0, 0xf0, 0xf0);

// The order handed to buildContextMenuActionList when a tab is clicked; its values are read only
// by that function.
const std::vector<int>& tabMenuOrder()
{
    static const std::vector<int> order{68, 69, 1, 140, 1, 37, 40, 41, 1, 43, 39};
    return order;
}

// The order handed to buildContextMenuActionList when a line of the chat is clicked.
const std::vector<int>& lineMenuOrder()
{
    static const std::vector<int> order{36, 49,  102, 136, 137, 1, 44,  47, 45,
                                        1,  127, 128, 1,   143, 1, 131, 1,  46};
    return order;
}

// Maps the volume button's value: -1 whispers, 1 yells, and any other value, 0 included, says.
int32_t speechVolumeOfChatVolume(int ChatVolume)
{
    switch (ChatVolume)
    {
    case -1:
        return chat::SpeechVolumeWhisper;
    case 1:
        return chat::SpeechVolumeYell;
    default:
        return chat::SpeechVolumeSay;
    }
}

// Checks the kind before casting, so a null identifier or one of another kind gives null instead
// of a failed cast.
std::shared_ptr<chat::TChannelIDChatChannelIdentifier>
asChannelID(const std::shared_ptr<chat::TChatChannelIdentifierBase>& pIdentifier)
{
    if (!pIdentifier || pIdentifier->kind() != chat::TChatChannelIdentifierBase::ChannelIDKind)
    {
        return nullptr;
    }
    return std::dynamic_pointer_cast<chat::TChannelIDChatChannelIdentifier>(pIdentifier);
}

} // namespace

// A history capacity of 0 is raised to 1. The line model is handed the member m_pClientOptions,
// not the parameter it was moved from.
TChatController::TChatController(unsigned int InputHistoryCapacity, QQuickItem* pContentItem,
                                 QObject* pChatItem, QQmlEngine* pEngine,
                                 std::shared_ptr<config::TClientOptions> pClientOptions,
                                 std::shared_ptr<input::TGameActionRuleSet> pMouseInputMapper,
                                 std::shared_ptr<shared::TQuelmFileSystemHelper> pFolderHelper,
                                 std::shared_ptr<::shared::IClockService> pClock,
                                 std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
                                 std::shared_ptr<chat::TChatModeManager> pChatModeManager)
    : m_InputHistory(int32_t(std::max(1u, InputHistoryCapacity))), m_pChatItem(pChatItem),
      m_pClientOptions(std::move(pClientOptions)), m_pMouseInputMapper(std::move(pMouseInputMapper)),
      m_pFolderHelper(std::move(pFolderHelper)), m_pClock(std::move(pClock)),
      m_pUrlTools(std::move(pUrlTools)), m_pChatModeManager(std::move(pChatModeManager)),
      m_LineModel(m_pClientOptions), m_OpenChannelDialog(pEngine, pContentItem),
      m_InviteDialog(qtTrId("chat_invite_player_caption"), qtTrId("chat_enter_character_name"),
                     PlayerNameInputLength, pEngine, pContentItem),
      m_ExcludeDialog(qtTrId("chat_exclude_player_caption"), qtTrId("chat_enter_character_name"),
                      PlayerNameInputLength, pEngine, pContentItem),
      m_MessageDialog(pEngine, pContentItem)
{
    // The QML item reads the controller and both models from these properties; without an item
    // every set is skipped.
    setChatItemProperty("chatController", QVariant::fromValue<QObject*>(this));
    setChatItemProperty("chatChannelModel", QVariant::fromValue<QObject*>(&m_LineModel));
    setChatItemProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(&m_TabModel));
    if (m_pChatItem != nullptr)
    {
        // The QML item's slots are only known at run time, so these connections use the string
        // form.
        connect(&m_LineModel, SIGNAL(scrollViewToEnd()), m_pChatItem, SLOT(onTriggerScrollChatListToEnd()));
        connect(this, SIGNAL(selectAllChatInput()), m_pChatItem, SLOT(onSelectAllChatInput()));
    }
    connect(&m_OpenChannelDialog, &TOpenChatChannelDialogController::requestOpenChanel, this,
            &TChatController::onRequestOpenChanel);
    connect(&m_LineModel, &TChatChannelController::requestCloseChannel, this,
            &TChatController::onRequestCloseChannel);
    connect(&m_LineModel, &TChatChannelController::requestSubscribeToServerLog, this,
            &TChatController::onRequestSubscribeToServerLog);
    connect(&m_LineModel, &TChatChannelController::chatChannelClicked, this,
            &TChatController::onChatChannelClicked);
    connect(&m_TabModel, &TChatChannelTabController::chatChannelTabClicked, this,
            &TChatController::onChatChannelTabClicked);
    connect(&m_InviteDialog, &TGenericEnterTextDialogController::textEntered, this,
            &TChatController::onPlayerNameToInviteToChatChannelReceived);
    connect(&m_ExcludeDialog, &TGenericEnterTextDialogController::textEntered, this,
            &TChatController::onPlayerNameToExcludeFromChatChannelReceived);
    connect(&m_MessageDialog, &TMessageDialogController::acceptClicked, this,
            &TChatController::closeMessageDialog);
    connect(&m_LineModel, &TChatChannelController::publishGameAction, this,
            &TChatController::publishGameAction);
    if (m_pChatModeManager)
    {
        connect(m_pChatModeManager.get(), &chat::TChatModeManager::chatModeChanged, this,
                &TChatController::chatModeChanged);
    }

    // When this timer expires, new tabs may take the current tab again and reopened channels
    // select their tab again.
    m_NewTabTimer.setSingleShot(true);
    m_NewTabTimer.setInterval(NewTabSelectionDelayMilliseconds);
    connect(&m_NewTabTimer, &QTimer::timeout, this,
            [this]()
            {
                m_TabModel.setSelectNewTabs(true);
                m_TabModel.setKeepCurrentTabOnReopen(false);
            });
    m_IgnoreFlashTimer.setSingleShot(true);
    m_IgnoreFlashTimer.setInterval(IgnoreFlashMilliseconds);
    connect(&m_IgnoreFlashTimer, &QTimer::timeout, this,
            [this]()
            {
                if (m_MessageIgnoredFlash)
                {
                    m_MessageIgnoredFlash = false;
                    emit messageIgnoredFlashChanged();
                }
            });

    // The chat mode starts from the stored options, so the mode survives a restart of the client.
    if (m_pChatModeManager && m_pClientOptions)
    {
        m_pChatModeManager->setChatMode(m_pClientOptions->chatOptions().chatModeOn
                                            ? chat::TChatModeManager::ChatModeOn
                                            : chat::TChatModeManager::ChatModeOff);
    }
}

// Options are stored while the tab model still holds the session's tabs; the QML properties are
// cleared so the item keeps no pointer to this object or its models.
TChatController::~TChatController()
{
    storeChatOptions();
    m_SessionConnections.disconnectAll();
    if (m_pChatItem != nullptr)
    {
        setChatItemProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(nullptr));
        setChatItemProperty("chatChannelModel", QVariant::fromValue<QObject*>(nullptr));
        setChatItemProperty("chatController", QVariant::fromValue<QObject*>(nullptr));
    }
}

int TChatController::chatMode() const
{
    return m_pChatModeManager ? m_pChatModeManager->chatMode() : 0;
}

// Does nothing when there is no chat item.
void TChatController::setChatItemProperty(const char* pName, const QVariant& Value)
{
    if (m_pChatItem != nullptr)
    {
        m_pChatItem->setProperty(pName, Value);
    }
}

// The old session's open channels are stored before anything is cleared, since storeChatOptions
// reads them from the tab model. Clearing m_ChannelsRestored afterwards keeps a later store from
// writing the new session's still-empty tab list over the saved channels before
// openChannelsFromConfig has run.
void TChatController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    storeChatOptions();
    m_MessageDialog.closeDialog();
    m_OpenChannelDialog.closeDialog();
    m_InviteDialog.closeDialog();
    // A name typed for the old session's channel has nothing to act on.
    m_ExcludeDialog.closeDialog();
    m_InputHistory.clear();
    setChatItemProperty("currentChatInput", QString());
    m_SessionConnections.disconnectAll();
    m_LineModel.reset();
    m_TabModel.reset();
    m_TabModel.setSelectNewTabs(false);
    m_TabModel.setKeepCurrentTabOnReopen(false);
    m_NewTabTimer.stop();
    m_pChatProtocolHandler.reset();
    m_pGameSession = std::move(pGameSession);
    m_ChannelsRestored = false;
    m_WorldEntered = false;

    // Without a session or a storage the chat stays empty and only the constructor's connections
    // remain.
    const std::shared_ptr<chat::TChatChannelStorage> pStorage =
        m_pGameSession ? m_pGameSession->getChatChannelStorage() : nullptr;
    if (!pStorage)
    {
        return;
    }
    // setStorage makes row 0 current before the connection below exists, so the line model is
    // pointed at that channel by hand here.
    m_TabModel.setStorage(pStorage);
    m_LineModel.setChatChannel(pStorage->findChatChannel(m_TabModel.currentIdentifier()));
    // The lambda holds its own reference to the storage until m_SessionConnections drops the
    // connection.
    m_SessionConnections.add(connect(
        &m_TabModel, &TChatChannelTabController::currentChatChannelChanged, this,
        [this, pStorage](const std::shared_ptr<chat::TChatChannelIdentifierBase>& pIdentifier)
        { m_LineModel.setChatChannel(pIdentifier ? pStorage->findChatChannel(pIdentifier) : nullptr); }));
    m_pChatProtocolHandler = m_pGameSession->getChatProtocolMessageHandler();
    if (m_pChatProtocolHandler)
    {
        // The dialog collects the server's channel lists and shows at most once per turn of the
        // event loop.
        m_SessionConnections.add(connect(
            m_pChatProtocolHandler.get(), &chat::TChatProtocolMessageHandler::currentlyAvailableChannels,
            &m_OpenChannelDialog, &TOpenChatChannelDialogController::showDialogOncePerTurn));
    }
    m_SessionConnections.add(connect(m_pGameSession.get(), &game::IGameSession::gameLoginSuccessful, this,
                                     &TChatController::openChannelsFromConfig));
    // The server opens the login's channels as the world is entered, however long the connection
    // and the login took on a slow machine or line: the seconds in which new channels leave the
    // player's tab alone start again there. After a death the world is entered again within the
    // same session, and the server opens its channels once more: the player's tab stays, as at the
    // first entry.
    if (const auto pPlayerHandler = m_pGameSession->getPlayerProtocolMessageHandler())
    {
        m_SessionConnections.add(connect(pPlayerHandler.get(),
                                         &game::TPlayerProtocolMessageHandler::worldEntered, this,
                                         [this]()
                                         {
                                             // false at the first entry of a session and true for
                                             // every entry after it, such as after a death;
                                             // setGameSession resets it.
                                             const bool enteredAgain = std::exchange(m_WorldEntered, true);
                                             m_TabModel.setSelectNewTabs(false);
                                             m_TabModel.setKeepCurrentTabOnReopen(enteredAgain);
                                             m_NewTabTimer.start();
                                         }));
    }
    // Started here as well, so tabs opened during login do not take the current tab either.
    m_NewTabTimer.start();
}

// One open action is published per stored channel id and one for the loot channel; the channels
// arrive later from the server. m_ChannelsRestored is set even without options, which lets
// storeChatOptions write from then on.
void TChatController::openChannelsFromConfig()
{
    if (m_pClientOptions)
    {
        const config::TChatOptions options = m_pClientOptions->chatOptions();
        for (const uint16_t channelID : options.openChannels)
        {
            publishChannelAction(input::GameActionOpenChatChannel,
                                 std::make_shared<chat::TChannelIDChatChannelIdentifier>(
                                     channelID, QStringLiteral("Channel to open")));
        }
        if (options.lootChannelOpen)
        {
            publishChannelAction(input::GameActionOpenChatChannel,
                                 std::make_shared<chat::TLootChannelIdentifier>());
        }
    }
    m_ChannelsRestored = true;
}

// Nothing is stored before the session's channels have been restored. The options are built from a
// default TChatOptions, so they carry only what is set here. Example: tabs for channels 5 and 12
// and the loot channel store openChannels {5} and lootChannelOpen true.
void TChatController::storeChatOptions()
{
    if (!m_pGameSession || !m_ChannelsRestored || !m_pClientOptions)
    {
        return;
    }
    config::TChatOptions options;
    for (const auto& pIdentifier : m_TabModel.identifiers())
    {
        if (const auto pChannel = asChannelID(pIdentifier);
            pChannel && pChannel->channelID() <= HighestStoredChannelID)
        {
            options.openChannels.push_back(pChannel->channelID());
        }
        if (pIdentifier->kind() == chat::TChatChannelIdentifierBase::LootKind)
        {
            options.lootChannelOpen = true;
        }
    }
    options.chatModeOn = chatMode() == chat::TChatModeManager::ChatModeOn;
    m_pClientOptions->setChatOptions(options);
}

// Each filtered message restarts the timer, so the flash ends one second after the last one; the
// signal goes out only when the flag turns on.
void TChatController::onMessageFiltered()
{
    if (!m_MessageIgnoredFlash)
    {
        m_MessageIgnoredFlash = true;
        emit messageIgnoredFlashChanged();
    }
    m_IgnoreFlashTimer.start();
}

// The returned text is what the input field keeps after sending.
QString TChatController::sendChatMessage(const QString& ChatMessage, int ChatVolume)
{
    if (m_pChatModeManager)
    {
        m_pChatModeManager->leaveTemporaryChatMode();
    }
    return dispatchChatInput(ChatMessage, ChatVolume);
}

// Publishes the keyword as an input-text action with the value 1 as its second argument;
// handleGameAction routes such actions to setCurrentInputText.
void TChatController::sendKeyword(const QString& Keyword)
{
    emit publishGameAction(std::make_shared<input::TGameActionSetCurrentChatChannelInputText>(Keyword, 1));
}

QString TChatController::getOlderChatInputHistoryEntry()
{
    return m_InputHistory.olderEntry();
}

QString TChatController::getNewerChatInputHistoryEntry()
{
    return m_InputHistory.newerEntry();
}

void TChatController::addEntryToChatInputHistory(const QString& ChatInputText)
{
    m_InputHistory.addEntry(ChatInputText);
}

void TChatController::requestChannelList()
{
    emit publishGameAction(std::make_shared<input::TGameActionGetChatChannelList>());
}

void TChatController::openWhiteBlacklistDialog()
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenWhiteBlacklist));
}

void TChatController::onChatModeButtonClicked()
{
    if (m_pChatModeManager)
    {
        m_pChatModeManager->toggleChatMode();
    }
}

void TChatController::onChatInputClicked()
{
    if (m_pChatModeManager)
    {
        m_pChatModeManager->switchChatModeOnIfOff();
    }
}

void TChatController::closeMessageDialog()
{
    m_MessageDialog.closeDialog();
}

// Every open, close and log-subscription request for a channel goes out as one
// TGameActionChatChannel of the given type.
void TChatController::publishChannelAction(
    int32_t Type, const std::shared_ptr<chat::TChatChannelIdentifierBase>& pIdentifier)
{
    emit publishGameAction(std::make_shared<input::TGameActionChatChannel>(Type, pIdentifier));
}

void TChatController::onRequestOpenChanel(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToOpen)
{
    publishChannelAction(input::GameActionOpenChatChannel, pChannelToOpen);
}

void TChatController::onRequestCloseChannel(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose)
{
    publishChannelAction(input::GameActionCloseChatChannel, pChannelToClose);
}

void TChatController::onRequestSubscribeToServerLog(
    bool Subscribe, const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToClose)
{
    publishChannelAction(Subscribe ? input::GameActionShowServerMessagesInChatChannel
                                   : input::GameActionHideServerMessagesInChatChannel,
                         pChannelToClose);
}

// The click mapper chooses one of the offered actions by click area, button and modifiers. Any
// choice other than a context menu is published at once; a context menu is built from the offered
// actions in MenuOrder and shown only when it has entries and a show callback is set.
void TChatController::actOnClick(const input::TGameActionList& Offered, int ClickArea,
                                 Qt::MouseButton MouseButton, Qt::KeyboardModifiers KeyboardModifiers,
                                 const std::vector<int>& MenuOrder)
{
    if (!m_pMouseInputMapper)
    {
        return;
    }
    const std::shared_ptr<input::IGameAction> pAction = m_pMouseInputMapper->chooseClickGameAction(
        ClickArea, int(MouseButton), int(KeyboardModifiers), Offered);
    if (!pAction)
    {
        return;
    }
    if (pAction->getType() != input::GameActionContextMenu)
    {
        emit publishGameAction(pAction);
        return;
    }
    const input::TGameActionList entries = input::buildContextMenuActionList(Offered, MenuOrder);
    if (!entries.empty() && m_ShowContextMenu)
    {
        m_ShowContextMenu(entries, ClickArea);
    }
}

// Nothing happens without a session, its action provider or an identifier.
void TChatController::onChatChannelTabClicked(
    const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier, Qt::MouseButton MouseButton,
    Qt::KeyboardModifiers KeyboardModifiers)
{
    const auto pProvider = m_pGameSession ? m_pGameSession->getChatGameActionProvider() : nullptr;
    if (!pProvider || !pIdentifier)
    {
        return;
    }
    actOnClick(pProvider->gameActionsForChatChannel(pIdentifier), input::ClickAreaChatChannelTab, MouseButton,
               KeyboardModifiers, tabMenuOrder());
}

void TChatController::onChatChannelClicked(const quelm::gamewindow::TChatEntryRenderInfo& EntryRenderInfo,
                                           const quelm::chat::TChatEntry& EntryRaw, bool ChatHasSelection,
                                           Qt::MouseButton MouseButton,
                                           Qt::KeyboardModifiers KeyboardModifiers)
{
    const auto pProvider = m_pGameSession ? m_pGameSession->getChatGameActionProvider() : nullptr;
    if (!pProvider)
    {
        return;
    }
    // The help flag needs the current tab to be a channel-id channel whose id is HelpChannelID.
    const auto pCurrent = asChannelID(m_TabModel.currentIdentifier());
    const bool helpChannel = pCurrent && pCurrent->channelID() == HelpChannelID;
    actOnClick(pProvider->gameActionsForChatEntry(EntryRenderInfo.html, EntryRaw, ChatHasSelection, ownName(),
                                                  helpChannel),
               input::ClickAreaChatChannelText, MouseButton, KeyboardModifiers, lineMenuOrder());
}

// The name goes to the channel of the current tab; when that tab has no channel id no action is
// published.
void TChatController::onPlayerNameToInviteToChatChannelReceived(const QString& PlayerName)
{
    if (const auto pChannel = asChannelID(m_TabModel.currentIdentifier()))
    {
        emit publishGameAction(
            std::make_shared<input::TGameActionInvitePlayerToChatChannel>(pChannel->channelID(), PlayerName));
    }
}

void TChatController::onPlayerNameToExcludeFromChatChannelReceived(const QString& PlayerName)
{
    if (const auto pChannel = asChannelID(m_TabModel.currentIdentifier()))
    {
        emit publishGameAction(std::make_shared<input::TGameActionExcludePlayerFromChatChannel>(
            pChannel->channelID(), PlayerName));
    }
}

// Empty when there is no session or the player's creature no longer exists.
QString TChatController::ownName() const
{
    const auto pPlayer = m_pGameSession ? m_pGameSession->getPlayerCreature().lock() : nullptr;
    return pPlayer ? pPlayer->getDisplayName() : QString();
}

// 0 when there is no session or player data.
uint16_t TChatController::ownLevel() const
{
    const auto pPlayerData = m_pGameSession ? m_pGameSession->getPlayerData() : nullptr;
    return pPlayerData ? pPlayerData->getLevel() : 0;
}

// Only live game-server sessions have a login to compare against; any other session gives false.
bool TChatController::containsLoginPassword(const QString& Text) const
{
    const auto pLive = std::dynamic_pointer_cast<game::TGameserverGameSession>(m_pGameSession);
    const auto pLogin = pLive ? pLive->getGameserverLoginProcessController() : nullptr;
    return pLogin && pLogin->isLoginPasswordContainedIn(Text);
}

// Typed input is read with its prefixes, unlike text sent automatically by setCurrentInputText.
QString TChatController::dispatchChatInput(const QString& Text, int ChatVolume)
{
    return dispatch(Text, ChatVolume, true);
}

QString TChatController::dispatch(const QString& Text, int ChatVolume, bool ReadPrefixes)
{
    const std::shared_ptr<chat::TChatChannelIdentifierBase> pCurrent = m_TabModel.currentIdentifier();
    const std::shared_ptr<chat::TChatChannelStorage> pStorage =
        m_pGameSession ? m_pGameSession->getChatChannelStorage() : nullptr;
    // Checked before the line is kept: a line that holds the password never reaches the history.
    if (!Text.isEmpty() && containsLoginPassword(Text))
    {
        m_MessageDialog.showMessage(qtTrId("chat_account_warning_caption"),
                                    qtTrId("chat_account_warning_description"), okButton());
        return {};
    }
    // Every line that passed the password check is kept, also an empty one and one sent without a
    // session or channel.
    m_InputHistory.addEntry(Text);
    QString result;
    // An empty result clears the input field.
    if (Text.isEmpty() || !m_pGameSession || !pCurrent || !m_pChatProtocolHandler || !pStorage)
    {
        return result;
    }
    // The volume button's choice, which a whisper, yell or say prefix overrides below.
    int32_t volume = speechVolumeOfChatVolume(ChatVolume);
    const auto pOwnChannel = pStorage->ownPrivateChannelIdentifier();
    QString text = Text;
    QString recipient;
    // parseChatInput receives the text and recipient and returns the kind that picks both switches
    // below; without prefixes the kind stays Default and the text is only trimmed.
    const EChatInputKind kind = ReadPrefixes ? parseChatInput(text, recipient) : EChatInputKind::Default;
    if (!ReadPrefixes)
    {
        text = text.trimmed();
    }
    // Links are sanitized after parsing, so only the message body is rewritten.
    if (m_pUrlTools)
    {
        text = m_pUrlTools->sanitizeUrlsInText(text);
    }
    switch (kind)
    {
    // Invite and exclude act on the player's own private channel and always clear the input;
    // nothing is published without that channel or a name.
    case EChatInputKind::ExcludeFromOwnChannel:
    case EChatInputKind::InviteToOwnChannel:
        if (pOwnChannel && !text.isEmpty())
        {
            if (kind == EChatInputKind::InviteToOwnChannel)
            {
                emit publishGameAction(std::make_shared<input::TGameActionInvitePlayerToChatChannel>(
                    pOwnChannel->channelID(), text));
            }
            else
            {
                emit publishGameAction(std::make_shared<input::TGameActionExcludePlayerFromChatChannel>(
                    pOwnChannel->channelID(), text));
            }
        }
        return {};
    case EChatInputKind::PrivateMessageAt:
        // The prefix is kept in the input for the next message: with recipient "Bob", "%2%1%2 "
        // becomes "@Bob@ ", and the case below gives "*Bob* ".
        result = QStringLiteral("%2%1%2 ").arg(recipient, QStringLiteral("@"));
        break;
    case EChatInputKind::PrivateMessage:
        result = QStringLiteral("%2%1%2 ").arg(recipient, QStringLiteral("*"));
        break;
    case EChatInputKind::Whisper:
        volume = chat::SpeechVolumeWhisper;
        break;
    case EChatInputKind::Yell:
        volume = chat::SpeechVolumeYell;
        break;
    case EChatInputKind::Say:
        volume = chat::SpeechVolumeSay;
        break;
    default:
        break;
    }
    const auto pChannelID = asChannelID(pCurrent);
    const uint16_t channelID = pChannelID ? pChannelID->channelID() : 0;
    const QString name = ownName();
    const int16_t level = int16_t(ownLevel());
    // A prefix with no message sends nothing but keeps the prefix: "*Bob*" alone leaves "*Bob* "
    // in the input.
    if (text.isEmpty())
    {
        return result;
    }
    using namespace input;
    switch (kind)
    {
    case EChatInputKind::Invalid:
        return {};
    // The current tab picks the route in this order: local chat, an NPC conversation, a channel
    // id, a private conversation; a tab of any other kind sends nothing.
    case EChatInputKind::Default:
        if (m_LineModel.writesToLocalChat())
        {
            emit publishGameAction(
                std::make_shared<TGameActionSendChatMessageWithSpeechVolume>(text, volume));
        }
        else if (pCurrent->kind() == chat::TChatChannelIdentifierBase::NpcChatKind)
        {
            emit publishGameAction(std::make_shared<TGameActionSendChatMessageToNpc>(text, name, level));
        }
        else if (pChannelID)
        {
            emit publishGameAction(
                std::make_shared<TGameActionSendChatMessageWithChannelID>(text, channelID, 0));
        }
        else if (pCurrent->kind() == chat::TChatChannelIdentifierBase::MessageToKind)
        {
            emit publishGameAction(std::make_shared<TGameActionSendChatMessageWithRecipient>(
                text, pCurrent->name(), name, level, 0));
        }
        break;
    case EChatInputKind::Say:
    case EChatInputKind::Yell:
    case EChatInputKind::Whisper:
        emit publishGameAction(std::make_shared<TGameActionSendChatMessageWithSpeechVolume>(text, volume));
        break;
    case EChatInputKind::Broadcast:
        emit publishGameAction(
            std::make_shared<TGameActionSendChatMessage>(GameActionBroadcastChatMessage, text));
        break;
    // Channel talk needs a channel-id tab that does not write to local chat; otherwise the player
    // only sees a status line.
    case EChatInputKind::ChannelTalk:
        if (pChannelID && !m_LineModel.writesToLocalChat())
        {
            emit publishGameAction(
                std::make_shared<TGameActionSendChatMessageWithChannelID>(text, channelID, 1));
        }
        else
        {
            emit publishGameAction(std::make_shared<TGameActionSetStatusLine>(qtTrId("chat_invalid_channel"),
                                                                              InvalidChannelStatusColour));
        }
        break;
    case EChatInputKind::PrivateMessage:
        // When the current tab already is the conversation with this recipient, the input is
        // cleared instead of keeping the prefix.
        if (pCurrent->kind() == chat::TChatChannelIdentifierBase::MessageToKind &&
            pCurrent->name() == recipient)
        {
            result.clear();
        }
        emit publishGameAction(
            std::make_shared<TGameActionSendChatMessageWithRecipient>(text, recipient, name, level, 0));
        break;
    case EChatInputKind::PrivateMessageAt:
        emit publishGameAction(
            std::make_shared<TGameActionSendChatMessageWithRecipient>(text, recipient, name, level, 1));
        break;
    default:
        break;
    }
    return result;
}

// Nothing is saved without a current tab, a folder helper or a clock. The date is written in a
// fixed English format, whatever the player's locale.
void TChatController::saveCurrentChannelToFile()
{
    const auto pCurrent = m_TabModel.currentIdentifier();
    if (!pCurrent || !m_pFolderHelper || !m_pClock)
    {
        return;
    }
    const QString name = pCurrent->name();
    const QDateTime now = m_pClock->getCurrentDateTime();
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates)
                             .toString(now, QStringLiteral("ddd MMM dd hh:mm:ss yyyy"));
    const QString header = QStringLiteral("\n") + qtTrId("chat_save_contents").arg(name, date);
    const QString fileName = logFileNameForChatChannel(name);
    QString notice;
    // The file holds every line the channel has, also those that arrived this frame.
    m_LineModel.applyPendingLines();
    try
    {
        m_pFolderHelper->appendToLogTextFile(fileName,
                                             QStringLiteral("%1\n%2").arg(header, m_LineModel.wholeText()));
        notice = qtTrId("chat_append_contents").arg(name, m_pFolderHelper->getLogTextFilePath(fileName));
    }
    catch (const std::exception& error)
    {
        // The player must not be told of a file that does not hold the channel.
        qWarning().noquote() << "Could not save the chat channel" << name << ":" << error.what();
        notice = qtTrId("chat_append_contents_failed").arg(name, QString::fromUtf8(error.what()));
    }
    // The notice, success or failure, appears as a server log line in the chat storage.
    if (m_pGameSession)
    {
        if (const auto pStorage = m_pGameSession->getChatChannelStorage())
        {
            pStorage->addServerLogMessage(
                now, chat::textOverlayColorForChatmessageMode(SaveNoticeMessageMode), notice);
        }
    }
}

// The input is replaced by what the send returns, and the volume button goes back to its default
// state.
void TChatController::pressEnterInChat()
{
    if (m_pChatItem == nullptr)
    {
        return;
    }
    const QString result = sendChatMessage(m_pChatItem->property("currentChatInput").toString(),
                                           m_pChatItem->property("currentSpeechVolume").toInt());
    setChatItemProperty("currentChatInput", result);
    setChatItemProperty("currentSpeechVolumeButtonState", QString());
}

// Any other action type is ignored.
void TChatController::setCurrentInputText(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    const auto pAction =
        std::dynamic_pointer_cast<input::TGameActionSetCurrentChatChannelInputText>(pGameAction);
    if (!pAction)
    {
        return;
    }
    // Sending uses volume 0, which speechVolumeOfChatVolume reads as say.
    if (pAction->getSendAutomatically() != 0)
    {
        // A keyword is sent as it stands: it is never read as a command or a private message.
        dispatch(pAction->getText(), 0, false);
        setChatItemProperty("currentChatInput", QString());
    }
    else
    {
        setChatItemProperty("currentChatInput", pAction->getText());
    }
}

// An empty input field or no item selects all chat lines; otherwise the line selection is
// restarted with startNewSelection(0, 0) and the QML item selects the whole input.
void TChatController::selectAllText()
{
    if (m_pChatItem == nullptr || m_pChatItem->property("currentChatInput").toString().isEmpty())
    {
        m_LineModel.selectAll();
        return;
    }
    m_LineModel.startNewSelection(0, 0);
    emit selectAllChatInput();
}

// Text selected in the input field takes precedence; only without it are the selected chat lines
// copied.
void TChatController::copySelectedText()
{
    const QString selected =
        m_pChatItem != nullptr ? m_pChatItem->property("currentChatInputselectedText").toString() : QString();
    if (selected.isEmpty())
    {
        if (m_LineModel.hasTextSelection())
        {
            m_LineModel.copySelectionToClipboard();
        }
        return;
    }
    emit publishGameAction(std::make_shared<input::TGameActionCopyTextToClipboard>(
        input::GameActionCopyTextToClipboard, selected));
}

// Actions of any type not listed here are ignored.
void TChatController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionCloseCurrentChatChannel:
        // Only a closable current tab produces a close request.
        if (const auto pCurrent = m_TabModel.currentIdentifier(); pCurrent && chat::isClosable(*pCurrent))
        {
            publishChannelAction(input::GameActionCloseChatChannel, pCurrent);
        }
        break;
    case input::GameActionToggleServerLogSubscriptionInCurrentChatChannel:
    {
        // The toggle reads the channel's present subscription from the storage and asks for the
        // opposite; a channel the storage does not hold produces nothing.
        const auto pCurrent = m_TabModel.currentIdentifier();
        const auto pStorage = m_pGameSession ? m_pGameSession->getChatChannelStorage() : nullptr;
        if (!pCurrent || !chat::isClosable(*pCurrent) || !pStorage)
        {
            break;
        }
        if (const auto pChannel = pStorage->findChatChannel(pCurrent))
        {
            publishChannelAction(pChannel->isSubscribedToServerLog()
                                     ? input::GameActionHideServerMessagesInChatChannel
                                     : input::GameActionShowServerMessagesInChatChannel,
                                 pCurrent);
        }
        break;
    }
    case input::GameActionSaveCurrentChatChannelToFile:
        saveCurrentChannelToFile();
        break;
    case input::GameActionSelectWholeCurrentChatChannel:
        m_LineModel.selectAll();
        break;
    case input::GameActionCopyCurrentChatChannelSelectionToClipboard:
        if (m_LineModel.hasTextSelection())
        {
            m_LineModel.copySelectionToClipboard();
        }
        break;
    case input::GameActionPressEnterInChat:
        pressEnterInChat();
        break;
    case input::GameActionSetCurrentChatChannelInputText:
        setCurrentInputText(pGameAction);
        break;
    case input::GameActionOpenInviteToChatChannelDialog:
        m_InviteDialog.showDialog(QString());
        break;
    case input::GameActionOpenExcludeFromChatChannelDialog:
        m_ExcludeDialog.showDialog(QString());
        break;
    case input::GameActionDisplayNextChatChannelTab:
        m_TabModel.onMakeNextChannelCurrent();
        break;
    case input::GameActionDisplayPreviousChatChannelTab:
        m_TabModel.onMakePreviousChannelCurrent();
        break;
    case input::GameActionSelectAllText:
        selectAllText();
        break;
    case input::GameActionRequestCopySelectedTextToClipboard:
        copySelectedText();
        break;
    default:
        break;
    }
}

} // namespace quelm::gamewindow
