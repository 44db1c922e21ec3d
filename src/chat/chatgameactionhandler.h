/*
 * Declares the chat action handler. Game actions come in through the handleGameAction slot and
 * leave as one signal per client protocol message type, each carrying a filled protobuf message.
 * The storages, options and clock are fixed at construction, while the white/black list is
 * attached later with setWhiteBlacklist. The name and text limits below apply to every handler in
 * the implementation that checks or bounds names and texts.
 */
#pragma once

#include "quelmprotobuf/client-messages.pb.h"
#include "shared/chatinputlimits.h"

#include <QObject>
#include <QString>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{
class IGameAction;
class TGameActionAddGUITutorialMarker;
class TGameActionAddTextMessage;
class TGameActionChatChannel;
class TGameActionChatChannelModeration;
class TGameActionIgnoreName;
class TGameActionSendChatMessage;
class TGameActionSendChatMessageToNpc;
class TGameActionSendChatMessageWithChannelID;
class TGameActionSendChatMessageWithRecipient;
class TGameActionSendChatMessageWithSpeechVolume;
class TGameActionSetStatusLine;
class TGameActionUnignoreName;
} // namespace quelm::input

namespace quelm::chat
{

class TChatChannelStorage;
class TTextStorage;
class TWhiteBlacklist;

// The player's chat intents: changes the chat storages and the white/black list and emits the client
// messages the protocol message queue sends. Runs inside the router's emission.
class TChatGameActionHandler : public QObject
{
    Q_OBJECT

public:
    // The chat input's own limit; longer texts (from hotkeys or other producers) are cut to it, so a
    // line can never be too long for the message writer.
    static constexpr int MaximumChatTextLength = ::shared::ChatInputMaximumLength;
    // A receiver name longer than any text the player can type names no player; such a line is refused.
    static constexpr int MaximumReceiverNameLength = 255;

    // The options may be null. The channel storage, text storage and clock are used unchecked.
    TChatGameActionHandler(const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
                           const std::shared_ptr<TTextStorage>& pTextStorage,
                           const std::shared_ptr<config::TClientOptions>& pOptions,
                           const std::shared_ptr<::shared::IClockService>& pClock);
    ~TChatGameActionHandler() override;

    void setWhiteBlacklist(const std::shared_ptr<TWhiteBlacklist>& pWhiteBlacklist);

signals:
    // Each signal carries a message that its handler builds on the stack. Every send-talk handler
    // reaches sendTalkMessage through emitTalk.
    void sendGetChanneList(const quelm::protobuf::protocol::GameclientMessageGetChannels& Message);
    void sendJoinChannel(const quelm::protobuf::protocol::GameclientMessageJoinChannel& Message);
    void sendOpenChannel(const quelm::protobuf::protocol::GameclientMessageOpenChannel& Message);
    void sendPrivateChannel(const quelm::protobuf::protocol::GameclientMessagePrivateChannel& Message);
    void sendCloseNPCChannel(const quelm::protobuf::protocol::GameclientMessageCloseNPCChannel& Message);
    void sendLeaveChannel(const quelm::protobuf::protocol::GameclientMessageLeaveChannel& Message);
    void sendInviteToChannel(const quelm::protobuf::protocol::GameclientMessageInviteToChannel& Message);
    void
    sendExcludeFromChannel(const quelm::protobuf::protocol::GameclientMessageExcludeFromChannel& Message);
    void sendGuildMessage(const quelm::protobuf::protocol::GameclientMessageGuildMessage& Message);
    void sendTalkMessage(const quelm::protobuf::protocol::GameclientMessageTalk& Message);
    void publishGameAction(const std::shared_ptr<quelm::input::IGameAction>& pGameAction);

public slots:
    // Entry point for all action codes. The handlers below are public slots too, so they can be
    // called directly with a typed action, bypassing the code switch and its type check.
    void handleGameAction(const std::shared_ptr<quelm::input::IGameAction>& pGameAction);
    void handleGetChanneListGameAction();
    void handleOpenChatChannelGameAction(const quelm::input::TGameActionChatChannel& Action);
    void handleCloseChatChannelGameAction(const quelm::input::TGameActionChatChannel& Action);
    void handleClearChatChannelGameAction(const quelm::input::TGameActionChatChannel& Action);
    void handleSubscripeToServerLogGameAction(const quelm::input::TGameActionChatChannel& Action);
    void handleUnsubscripeServerLogGameAction(const quelm::input::TGameActionChatChannel& Action);
    void handleInvitePlayerToChannelGameAction(const quelm::input::TGameActionChatChannelModeration& Action);
    void
    handleExcludePlayerFromChannelGameAction(const quelm::input::TGameActionChatChannelModeration& Action);
    void handleSetStatusLineGameAction(const quelm::input::TGameActionSetStatusLine& Action);
    void handleAddSystemChatMessageGameAction(const quelm::input::TGameActionAddTextMessage& Action);
    void
    handleAddBeneathMiddleWorldmapMessageGameAction(const quelm::input::TGameActionAddTextMessage& Action);
    void handleClearOldestMessageFromMapwindowGameAction();
    void handleIgnoreNameGameAction(const quelm::input::TGameActionIgnoreName& Action);
    void handleUnignoreNameGameAction(const quelm::input::TGameActionUnignoreName& Action);
    void handleGetGuildMessage();
    void handleSendTalkChatMessageWithSpeechVolumeGameAction(
        const quelm::input::TGameActionSendChatMessageWithSpeechVolume& Action);
    void handleSendTalkChatMessageAsGamemeasterBroadcastGameAction(
        const quelm::input::TGameActionSendChatMessage& Action);
    void handleSendTalkChatMessageWithChannelIDGameAction(
        const quelm::input::TGameActionSendChatMessageWithChannelID& Action);
    void handleSendTalkChatMessageWidthRecipientGameAction(
        const quelm::input::TGameActionSendChatMessageWithRecipient& Action);
    void
    handleSendTalkChatMessageToNpcGameAction(const quelm::input::TGameActionSendChatMessageToNpc& Action);
    void handleAddGUITutorialMarkerGameAction(const quelm::input::TGameActionAddGUITutorialMarker& Action);
    void handleRemoveAllTutorialMarkersGameAction();

private:
    // The defaults fit modes that need neither channel nor receiver. A receiver passed for a mode
    // other than 5 or 16 is not written.
    void emitTalk(int Mode, const QString& Text, uint32_t ChannelID = 0, const QString& Receiver = QString());

    // Dereferenced without checks in the handlers, so it must not be null.
    std::shared_ptr<TChatChannelStorage> m_pChatChannelStorage;
    std::shared_ptr<TTextStorage> m_pTextStorage;
    // May be null; then status line and beneath-map messages are not shown.
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<::shared::IClockService> m_pClock;
    // Null until setWhiteBlacklist is called; ignore and unignore actions do nothing while it is.
    std::shared_ptr<TWhiteBlacklist> m_pWhiteBlacklist;
};

} // namespace quelm::chat
