/*
 * Declares the handler whose slots take each parsed game-server chat message (talk, message,
 * channel open, own-channel open, close, channel list, private channel, channel event) and pass
 * what remains after filtering to the effect, text and channel storages. The constructor takes
 * shared ownership of the storages, clock, options and URL tools, while the player creature
 * arrives only as a weak pointer. The white/black list is not a constructor argument: it is handed
 * over later through setWhiteBlacklist. The private helpers split the work into filtering checks
 * (list, spells, console) and output steps (chat entry, speech bubble, number over a field), with
 * text sanitizing shared by them.
 */
#pragma once

#include "chat/chatmessagemode.h"
#include "gamemodel/chatchannelidentifierbase.h"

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

namespace quelm::creatures
{
class TCreature;
}

namespace quelm::effects
{
class TEffectStorage;
}

namespace quelm::shared
{
class TQuelmUrlTools;
}

namespace quelm::protobuf::protocol
{
class Coordinate;
class GameserverMessageTalk;
class GameserverMessageMessage;
class GameserverMessageOpenChannel;
class GameserverMessageOpenOwnChannel;
class GameserverMessageCloseChannel;
class GameserverMessageChannels;
class GameserverMessagePrivateChannel;
class GameserverMessageChannelEvent;
} // namespace quelm::protobuf::protocol

namespace quelm::chat
{

class TChatChannelStorage;
class TTextStorage;
class TWhiteBlacklist;

// The road of every chat text the server sends: by message mode into chat channels, texts and
// numbers over the map, unless the message options, the white/black list or the spell settings
// hide it. One per session; its slots run inside the protocol message queue's emission.
class TChatProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TChatProtocolMessageHandler(const std::shared_ptr<effects::TEffectStorage>& pEffectStorage,
                                const std::shared_ptr<TTextStorage>& pTextStorage,
                                const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
                                const std::shared_ptr<::shared::IClockService>& pClock,
                                const std::shared_ptr<config::TClientOptions>& pOptions,
                                const std::shared_ptr<shared::TQuelmUrlTools>& pUrlTools,
                                const std::weak_ptr<creatures::TCreature>& pPlayerCreature);
    ~TChatProtocolMessageHandler() override;

    // Until this is called, m_pWhiteBlacklist holds no list, so filtering in the slots runs
    // without one.
    void setWhiteBlacklist(const std::shared_ptr<TWhiteBlacklist>& pWhiteBlacklist);

signals:
    void currentlyAvailableChannels(const quelm::chat::TChatChannelIdentifierList& Channels);

public slots:
    void handleTalkMessage(const quelm::protobuf::protocol::GameserverMessageTalk& Message);
    void handleMessageMessage(const quelm::protobuf::protocol::GameserverMessageMessage& Message);
    void handleOpenChannelMessage(const quelm::protobuf::protocol::GameserverMessageOpenChannel& Message);
    void
    handleOpenOwnChannelMessage(const quelm::protobuf::protocol::GameserverMessageOpenOwnChannel& Message);
    void handleCloseChannelMessage(const quelm::protobuf::protocol::GameserverMessageCloseChannel& Message);
    void handleChannelsMessage(const quelm::protobuf::protocol::GameserverMessageChannels& Message);
    void
    handlePrivateChannelMessage(const quelm::protobuf::protocol::GameserverMessagePrivateChannel& Message);
    void handleChannelEventMessage(const quelm::protobuf::protocol::GameserverMessageChannelEvent& Message);
    void onMessagesOptionsChanged();
    void
    onPlayerCreatureAddedToCreatureStorage(const std::weak_ptr<quelm::creatures::TCreature>& pPlayerCreature);

private:
    // Filtering depends on both the speaker's name and the message mode, not on the name alone.
    bool isFilteredByWhiteBlacklist(const QString& Name, EChatmessageMode Mode) const;
    // Spell visibility has two flags, one for the player's own spells and one for others', so the
    // speaker decides which flag applies.
    bool isSpellMessageHidden(const QString& Speaker) const;
    bool isHiddenInConsole(EChatmessageMode Mode) const;
    void addLocalChatEntry(EChatmessageMode Mode, ESpeechVolume Volume, const QString& Text,
                           const protobuf::protocol::GameserverMessageTalk& Message);
    void addSpeechBubble(EChatmessageMode Mode, ESpeechVolume Volume, const QString& Speaker,
                         const QString& Text, const protobuf::protocol::Coordinate& Position);
    // The colour comes as an index number, not as a colour.
    void addNumericalEffect(const protobuf::protocol::Coordinate& Position, uint32_t Value,
                            uint32_t ColorIndex);
    // Turns the protobuf's std::string into the QString every output step uses.
    QString sanitizedText(const std::string& Text) const;

    std::shared_ptr<effects::TEffectStorage> m_pEffectStorage;
    std::shared_ptr<TTextStorage> m_pTextStorage;
    std::shared_ptr<TChatChannelStorage> m_pChatChannelStorage;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<shared::TQuelmUrlTools> m_pUrlTools;
    std::shared_ptr<TWhiteBlacklist> m_pWhiteBlacklist;
    QString m_PlayerName;

    // All nine display flags start true, so everything shows until options say otherwise.
    bool m_ShowTextualEffects = true;
    bool m_ShowOwnSpellsInGameWindow = true;
    bool m_ShowOthersSpellsInGameWindow = true;
    bool m_ShowMessagesInGameWindow = true;
    bool m_ShowPrivateMessagesInGameWindow = true;
    bool m_ShowInfoMessagesInConsole = true;
    bool m_ShowEventMessagesInConsole = true;
    bool m_ShowStatusMessagesInConsole = true;
    bool m_ShowStatusMessagesOfOthersInConsole = true;
};

} // namespace quelm::chat
