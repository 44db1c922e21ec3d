/*
 * Turns the player's chat game actions into changes to the chat channel storage, the text storage
 * and the white/black list, and into protocol messages emitted as signals. handleGameAction is the
 * single entry point: it switches on the action's type code, casts the action to the class that
 * code expects and calls one handler, so each handler receives an already typed action. All
 * outgoing talk lines pass through emitTalk, which cuts the text to MaximumChatTextLength and
 * fills channel or receiver only for the modes that use them. Lines the player sends to a
 * recipient or an NPC are also echoed into local storage before the message is emitted.
 */
#include "chat/chatgameactionhandler.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatcolors.h"
#include "chat/chatmessagemode.h"
#include "chat/textstorage.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionchatchannelmoderation.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsendchatmessagewithchannelid.h"
#include "gamemodel/gameactionsendchatmessagewithrecipient.h"
#include "gamemodel/gameactionsendchatmessagewithspeechvolume.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunignorename.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "shared/iclockservice.h"

#include <QDebug>

namespace quelm::chat
{

namespace
{

// Yields null when the action is not of class TAction, and handleGameAction treats that as nothing
// to do.
template <typename TAction> const TAction* actionAs(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    return dynamic_cast<const TAction*>(pGameAction.get());
}

// QString::left returns the whole string when it is no longer than the limit, so only over-long
// text changes. For a limit of N, a text of N+10 characters keeps its first N.
QString boundedChatText(const QString& Text)
{
    return Text.left(TChatGameActionHandler::MaximumChatTextLength);
}

} // namespace

// The handlers dereference the channel storage, the text storage and the clock without a null
// check, so these must be given. Only the options are checked before use.
TChatGameActionHandler::TChatGameActionHandler(
    const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
    const std::shared_ptr<TTextStorage>& pTextStorage,
    const std::shared_ptr<config::TClientOptions>& pOptions,
    const std::shared_ptr<::shared::IClockService>& pClock)
    : m_pChatChannelStorage(pChatChannelStorage), m_pTextStorage(pTextStorage), m_pOptions(pOptions),
      m_pClock(pClock)
{
}

TChatGameActionHandler::~TChatGameActionHandler() = default;

// Set after construction. Until it is, ignore and unignore actions are dropped without a log line.
void TChatGameActionHandler::setWhiteBlacklist(const std::shared_ptr<TWhiteBlacklist>& pWhiteBlacklist)
{
    m_pWhiteBlacklist = pWhiteBlacklist;
}

void TChatGameActionHandler::handleGameAction(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    // A null action is dropped before the type switch.
    if (!pGameAction)
    {
        return;
    }
    using namespace input;
    // An action whose class does not match its code is ignored like an unknown code.
    auto with = [&](auto* pAction, auto Handle)
    {
        if (pAction != nullptr)
        {
            Handle(*pAction);
        }
    };
    // Codes not listed fall to the default branch and are ignored. Several codes share one
    // handler; for example, both open codes go to handleOpenChatChannelGameAction.
    switch (pGameAction->getType())
    {
    case GameActionGetChatChannelList:
        handleGetChanneListGameAction();
        break;
    case GameActionOpenChatChannel:
    case GameActionOpenMessageToChatChannel:
        with(actionAs<TGameActionChatChannel>(pGameAction),
             [this](const auto& Action) { handleOpenChatChannelGameAction(Action); });
        break;
    case GameActionCloseChatChannel:
        with(actionAs<TGameActionChatChannel>(pGameAction),
             [this](const auto& Action) { handleCloseChatChannelGameAction(Action); });
        break;
    case GameActionClearChatChannel:
        with(actionAs<TGameActionChatChannel>(pGameAction),
             [this](const auto& Action) { handleClearChatChannelGameAction(Action); });
        break;
    case GameActionShowServerMessagesInChatChannel:
        with(actionAs<TGameActionChatChannel>(pGameAction),
             [this](const auto& Action) { handleSubscripeToServerLogGameAction(Action); });
        break;
    case GameActionHideServerMessagesInChatChannel:
        with(actionAs<TGameActionChatChannel>(pGameAction),
             [this](const auto& Action) { handleUnsubscripeServerLogGameAction(Action); });
        break;
    case GameActionInvitePlayerToChatChannel:
    case GameActionInvitePlayerToPrivateChatChannel:
        with(actionAs<TGameActionChatChannelModeration>(pGameAction),
             [this](const auto& Action) { handleInvitePlayerToChannelGameAction(Action); });
        break;
    case GameActionExcludePlayerFromChatChannel:
        with(actionAs<TGameActionChatChannelModeration>(pGameAction),
             [this](const auto& Action) { handleExcludePlayerFromChannelGameAction(Action); });
        break;
    case GameActionSetStatusLine:
        with(actionAs<TGameActionSetStatusLine>(pGameAction),
             [this](const auto& Action) { handleSetStatusLineGameAction(Action); });
        break;
    case GameActionClearOldestMessageFromMapwindow:
        handleClearOldestMessageFromMapwindowGameAction();
        break;
    case GameActionAddSystemChatMessage:
        with(actionAs<TGameActionAddTextMessage>(pGameAction),
             [this](const auto& Action) { handleAddSystemChatMessageGameAction(Action); });
        break;
    case GameActionShowMessageBeneathMapCentre:
        with(actionAs<TGameActionAddTextMessage>(pGameAction),
             [this](const auto& Action) { handleAddBeneathMiddleWorldmapMessageGameAction(Action); });
        break;
    case GameActionIgnoreName:
        with(actionAs<TGameActionIgnoreName>(pGameAction),
             [this](const auto& Action) { handleIgnoreNameGameAction(Action); });
        break;
    case GameActionUnignoreName:
        with(actionAs<TGameActionUnignoreName>(pGameAction),
             [this](const auto& Action) { handleUnignoreNameGameAction(Action); });
        break;
    case GameActionGetGuildMessage:
        handleGetGuildMessage();
        break;
    case GameActionSendChatMessageWithSpeechVolume:
        with(actionAs<TGameActionSendChatMessageWithSpeechVolume>(pGameAction),
             [this](const auto& Action) { handleSendTalkChatMessageWithSpeechVolumeGameAction(Action); });
        break;
    case GameActionBroadcastChatMessage:
        with(actionAs<TGameActionSendChatMessage>(pGameAction), [this](const auto& Action)
             { handleSendTalkChatMessageAsGamemeasterBroadcastGameAction(Action); });
        break;
    case GameActionSendChatMessageWithChannelID:
        with(actionAs<TGameActionSendChatMessageWithChannelID>(pGameAction),
             [this](const auto& Action) { handleSendTalkChatMessageWithChannelIDGameAction(Action); });
        break;
    case GameActionSendChatMessageWithRecipient:
        with(actionAs<TGameActionSendChatMessageWithRecipient>(pGameAction),
             [this](const auto& Action) { handleSendTalkChatMessageWidthRecipientGameAction(Action); });
        break;
    case GameActionSendChatMessageToNpc:
        with(actionAs<TGameActionSendChatMessageToNpc>(pGameAction),
             [this](const auto& Action) { handleSendTalkChatMessageToNpcGameAction(Action); });
        break;
    case GameActionAddGUITutorialMarker:
        with(actionAs<TGameActionAddGUITutorialMarker>(pGameAction),
             [this](const auto& Action) { handleAddGUITutorialMarkerGameAction(Action); });
        break;
    case GameActionRemoveAllTutorialMarkers:
        handleRemoveAllTutorialMarkersGameAction();
        break;
    default:
        break;
    }
}

void TChatGameActionHandler::handleGetChanneListGameAction()
{
    // Sends a channel-list request with no fields set.
    emit sendGetChanneList(protobuf::protocol::GameclientMessageGetChannels());
}

void TChatGameActionHandler::handleOpenChatChannelGameAction(const input::TGameActionChatChannel& Action)
{
    const auto& pIdentifier = Action.getChannelIdentifier();
    if (!pIdentifier)
    {
        return;
    }
    // Local, server-log, NPC and loot channels are opened only in local storage. Channel-ID,
    // message-to and own-private kinds instead emit a request and leave the storage unchanged
    // here. Unknown kinds do nothing.
    switch (pIdentifier->kind())
    {
    case TChatChannelIdentifierBase::LocalChatKind:
    case TChatChannelIdentifierBase::ServerLogKind:
    case TChatChannelIdentifierBase::NpcChatKind:
    case TChatChannelIdentifierBase::LootKind:
        m_pChatChannelStorage->openChatChannel(pIdentifier);
        break;
    case TChatChannelIdentifierBase::ChannelIDKind:
        // An identifier whose kind says channel ID but whose class is not
        // TChannelIDChatChannelIdentifier emits nothing.
        if (const auto* pChannel = dynamic_cast<const TChannelIDChatChannelIdentifier*>(pIdentifier.get()))
        {
            protobuf::protocol::GameclientMessageJoinChannel message;
            message.set_channel_id(pChannel->channelID());
            emit sendJoinChannel(message);
        }
        break;
    case TChatChannelIdentifierBase::MessageToKind:
    {
        const QString name = pIdentifier->name();
        // The check uses >, so a name of exactly 255 characters still passes, while 256 is logged
        // and refused.
        if (name.size() > MaximumReceiverNameLength)
        {
            qWarning() << "A private channel to a name of" << name.size() << "characters is not requested";
            break;
        }
        protobuf::protocol::GameclientMessagePrivateChannel message;
        message.set_name(name.toStdString());
        emit sendPrivateChannel(message);
        break;
    }
    case TChatChannelIdentifierBase::OwnPrivateChannelToOpenKind:
        emit sendOpenChannel(protobuf::protocol::GameclientMessageOpenChannel());
        break;
    default:
        break;
    }
}

void TChatGameActionHandler::handleCloseChatChannelGameAction(const input::TGameActionChatChannel& Action)
{
    const auto& pIdentifier = Action.getChannelIdentifier();
    if (!pIdentifier)
    {
        return;
    }
    // An NPC channel is closed with a field-less close message. Other kinds that are not
    // channel-ID identifiers, such as local or loot, emit nothing and are only removed locally.
    if (pIdentifier->kind() == TChatChannelIdentifierBase::NpcChatKind)
    {
        emit sendCloseNPCChannel(protobuf::protocol::GameclientMessageCloseNPCChannel());
    }
    else if (const auto* pChannel = dynamic_cast<const TChannelIDChatChannelIdentifier*>(pIdentifier.get()))
    {
        // A private channel the server already closed must not be left a second time.
        bool leave = true;
        // For a private ID, leave is sent only when the channel is still in storage and not marked
        // closed. A non-private ID is always left.
        if (TChannelIDChatChannelIdentifier::isPrivateChannelID(pChannel->channelID()))
        {
            const auto pOpenChannel = m_pChatChannelStorage->findChatChannel(pIdentifier);
            leave = pOpenChannel && !pOpenChannel->isClosed();
        }
        if (leave)
        {
            protobuf::protocol::GameclientMessageLeaveChannel message;
            message.set_channel_id(pChannel->channelID());
            emit sendLeaveChannel(message);
        }
    }
    // Removal runs for every kind, after any message, so the storage forgets the channel even when
    // nothing was sent.
    m_pChatChannelStorage->removeChatChannel(pIdentifier);
}

void TChatGameActionHandler::handleClearChatChannelGameAction(const input::TGameActionChatChannel& Action)
{
    // A channel not found in storage is ignored, as in the two subscription handlers below.
    if (const auto pChannel = m_pChatChannelStorage->findChatChannel(Action.getChannelIdentifier()))
    {
        pChannel->clearEntries();
    }
}

void TChatGameActionHandler::handleSubscripeToServerLogGameAction(const input::TGameActionChatChannel& Action)
{
    if (const auto pChannel = m_pChatChannelStorage->findChatChannel(Action.getChannelIdentifier()))
    {
        pChannel->setServerLogSubscription(true);
    }
}

void TChatGameActionHandler::handleUnsubscripeServerLogGameAction(const input::TGameActionChatChannel& Action)
{
    if (const auto pChannel = m_pChatChannelStorage->findChatChannel(Action.getChannelIdentifier()))
    {
        pChannel->setServerLogSubscription(false);
    }
}

void TChatGameActionHandler::handleInvitePlayerToChannelGameAction(
    const input::TGameActionChatChannelModeration& Action)
{
    // The name length is checked before any message is built. An over-long name is dropped
    // silently here, whereas the open and private-message paths log a warning.
    if (Action.getPlayerName().size() > MaximumReceiverNameLength)
    {
        return;
    }
    protobuf::protocol::GameclientMessageInviteToChannel message;
    message.set_name(Action.getPlayerName().toStdString());
    message.set_channel_id(Action.getChannelID());
    emit sendInviteToChannel(message);
}

void TChatGameActionHandler::handleExcludePlayerFromChannelGameAction(
    const input::TGameActionChatChannelModeration& Action)
{
    if (Action.getPlayerName().size() > MaximumReceiverNameLength)
    {
        return;
    }
    protobuf::protocol::GameclientMessageExcludeFromChannel message;
    message.set_name(Action.getPlayerName().toStdString());
    message.set_channel_id(Action.getChannelID());
    emit sendExcludeFromChannel(message);
}

void TChatGameActionHandler::handleSetStatusLineGameAction(const input::TGameActionSetStatusLine& Action)
{
    // With no options object, or with in-game-window messages switched off, the status line text
    // is discarded.
    if (m_pOptions && m_pOptions->messagesOptions()->showMessagesInGameWindow())
    {
        m_pTextStorage->setStatusLineMessage(Action.getText(), Action.getColor());
    }
}

void TChatGameActionHandler::handleAddSystemChatMessageGameAction(
    const input::TGameActionAddTextMessage& Action)
{
    // System messages go to the server log whatever the options say. They use the clock's current
    // time, not a time from the action.
    m_pChatChannelStorage->addServerLogMessage(m_pClock->getCurrentDateTime(), Action.getColor(),
                                               Action.getText());
}

void TChatGameActionHandler::handleAddBeneathMiddleWorldmapMessageGameAction(
    const input::TGameActionAddTextMessage& Action)
{
    if (m_pOptions && m_pOptions->messagesOptions()->showMessagesInGameWindow())
    {
        m_pTextStorage->addBeneathMiddleWorldmapMessage(Action.getText(), Action.getColor());
    }
}

void TChatGameActionHandler::handleClearOldestMessageFromMapwindowGameAction()
{
    // Runs with no options check, unlike the two add paths above.
    m_pTextStorage->clearOldestMessage();
}

void TChatGameActionHandler::handleIgnoreNameGameAction(const input::TGameActionIgnoreName& Action)
{
    if (!m_pWhiteBlacklist)
    {
        return;
    }
    m_pWhiteBlacklist->addBlacklistEntry(Action.getPlayerName(), false);
    // The translated text has every %1 replaced by the name. For example, a translation holding
    // '%1' once, with name Bob, logs that text with Bob in its place.
    m_pChatChannelStorage->addServerLogMessage(
        m_pClock->getCurrentDateTime(), ChatColors::White,
        qtTrId("ignoring_player_log_message").replace(QStringLiteral("%1"), Action.getPlayerName()));
}

void TChatGameActionHandler::handleUnignoreNameGameAction(const input::TGameActionUnignoreName& Action)
{
    if (!m_pWhiteBlacklist)
    {
        return;
    }
    m_pWhiteBlacklist->removeBlacklistEntry(Action.getPlayerName());
    m_pChatChannelStorage->addServerLogMessage(
        m_pClock->getCurrentDateTime(), ChatColors::White,
        qtTrId("unignoring_player_log_message").replace(QStringLiteral("%1"), Action.getPlayerName()));
}

void TChatGameActionHandler::handleGetGuildMessage()
{
    emit sendGuildMessage(protobuf::protocol::GameclientMessageGuildMessage());
}

// Mode is cast straight to the protocol enum without a range check. Only modes 7 and 14 set
// channel_id and only 5 and 16 set receiver, so emitTalk(12, text) sends mode and text alone. Text
// is bounded here in every case, even when the caller already bounded it.
void TChatGameActionHandler::emitTalk(int Mode, const QString& Text, uint32_t ChannelID,
                                      const QString& Receiver)
{
    protobuf::protocol::GameclientMessageTalk message;
    message.set_mode(static_cast<protobuf::protocol::MessageMode>(Mode));
    if (Mode == 7 || Mode == 14)
    {
        message.set_channel_id(ChannelID);
    }
    if (Mode == 5 || Mode == 16)
    {
        message.set_receiver(Receiver.toStdString());
    }
    message.set_text(boundedChatText(Text).toStdString());
    emit sendTalkMessage(message);
}

void TChatGameActionHandler::handleSendTalkChatMessageWithSpeechVolumeGameAction(
    const input::TGameActionSendChatMessageWithSpeechVolume& Action)
{
    // chatmessageModeOfSpeechVolume maps the speech volume to a mode. No channel or receiver is
    // sent.
    emitTalk(chatmessageModeOfSpeechVolume(static_cast<ESpeechVolume>(Action.getSpeechVolume())),
             Action.getText());
}

void TChatGameActionHandler::handleSendTalkChatMessageAsGamemeasterBroadcastGameAction(
    const input::TGameActionSendChatMessage& Action)
{
    // Mode 13 carries only the text.
    emitTalk(13, Action.getText());
}

void TChatGameActionHandler::handleSendTalkChatMessageWithChannelIDGameAction(
    const input::TGameActionSendChatMessageWithChannelID& Action)
{
    // Any non-zero talk mode flag selects 14 and zero selects 7; both carry the channel ID.
    emitTalk(Action.getTalkModeFlag() != 0 ? 14 : 7, Action.getText(), Action.getChannelID());
}

void TChatGameActionHandler::handleSendTalkChatMessageWidthRecipientGameAction(
    const input::TGameActionSendChatMessageWithRecipient& Action)
{
    const QString& recipient = Action.getRecipientName();
    // Checked before any echo, so a refused line is neither stored locally nor sent.
    if (recipient.size() > MaximumReceiverNameLength)
    {
        qWarning() << "A private message to a name of" << recipient.size() << "characters is not sent";
        return;
    }
    // Bounded once here so the stored echo and the sent text are identical.
    const QString text = boundedChatText(Action.getText());
    // One timestamp is taken so the echo shows the time the line was handled.
    const QDateTime now = m_pClock->getCurrentDateTime();
    const uint16_t level = static_cast<uint16_t>(Action.getSenderLevel());
    int mode = 5;
    // A value of 1 echoes the line into local chat and sends mode 16. Any other value echoes it
    // into the recipient's private channel and sends mode 5. Both modes set the receiver, and both
    // echoes use statement number 0.
    if (Action.getValue() == 1)
    {
        m_pChatChannelStorage->addLocalChatMessage(now, ChatColors::Lavender, text, Action.getSenderName(),
                                                   level, 0);
        mode = 16;
    }
    else
    {
        m_pChatChannelStorage->addPrivateMessage(now, ChatColors::Lavender, recipient, text,
                                                 Action.getSenderName(), level, 0);
    }
    // The talk message is emitted after the echo. ChannelID is 0 since neither mode uses it.
    emitTalk(mode, text, 0, recipient);
}

void TChatGameActionHandler::handleSendTalkChatMessageToNpcGameAction(
    const input::TGameActionSendChatMessageToNpc& Action)
{
    const QString text = boundedChatText(Action.getText());
    // The player's own line is echoed into the NPC channel before mode 12 is sent with the same
    // bounded text.
    m_pChatChannelStorage->addNpcChannelPlayerMessage(m_pClock->getCurrentDateTime(), ChatColors::Lavender,
                                                      text, Action.getSpeakerName(),
                                                      static_cast<uint16_t>(Action.getSpeakerLevel()));
    emitTalk(12, text);
}

void TChatGameActionHandler::handleAddGUITutorialMarkerGameAction(
    const input::TGameActionAddGUITutorialMarker& Action)
{
    // Markers tied to an object context are not handled here. Only a location context that is an
    // NPC chat keyword sets a marker; other contexts are ignored.
    if (Action.getObjectContext())
    {
        return;
    }
    const auto* pKeyword = dynamic_cast<const input::TLocationNPCChatKeywordGameActionContext*>(
        Action.getLocationContext().get());
    if (pKeyword != nullptr)
    {
        m_pChatChannelStorage->setNpcChannelTutorialMarker(Action.getMarkerID(), pKeyword->getKeyword());
    }
}

void TChatGameActionHandler::handleRemoveAllTutorialMarkersGameAction()
{
    m_pChatChannelStorage->removeAllTutorialMarkers();
}

} // namespace quelm::chat
