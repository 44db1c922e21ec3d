#pragma once

#include "chat/chatentry.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/iownprivatechannelsource.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace quelm::chat
{

class TChatChannel;
class TClientChatEntryFactory;

// The chat channels of one session in the order of opening; local chat and the server log are always
// there, the loot channel while it is open. Every added entry of every channel is re-emitted.
//
// Each channel is a tab and keeps its history, so a server that opens channels or conversations
// without end could fill the window and memory: once MaximumOpenChatChannels are open, a new
// numbered or private channel is refused with a warning. The NPC and loot channels, one each, the
// client's own, still open.
class TChatChannelStorage : public QObject, public IOwnPrivateChannelSource
{
    Q_OBJECT

public:
    // Far more tabs than a player keeps open.
    static constexpr uint32_t MaximumOpenChatChannels = 50;

    TChatChannelStorage(uint32_t Capacity, const std::shared_ptr<TClientChatEntryFactory>& pEntryFactory);

    virtual void addServerLogMessage(const QDateTime& Time, const QColor& Color, const QString& Text);
    virtual void addLootMessage(const QDateTime& Time, const QColor& Color, const QString& Text);
    virtual void addLocalChatMessage(const QDateTime& Time, const QColor& Color, const QString& Text,
                                     const QString& Speaker, uint16_t Level, uint32_t StatementID);
    virtual void addNpcChannelMessage(const QDateTime& Time, const QColor& Color, const QString& Text,
                                      const QString& Speaker);
    virtual void addNpcChannelPlayerMessage(const QDateTime& Time, const QColor& Color, const QString& Text,
                                            const QString& Speaker, uint16_t Level);
    virtual void addChannelMessage(const QDateTime& Time, const QColor& Color, uint16_t ChannelID,
                                   const QString& Text, const QString& Speaker, uint16_t Level,
                                   uint32_t StatementID);
    virtual void addServerLogMessageToChannel(const QDateTime& Time, const QColor& Color, uint16_t ChannelID,
                                              const QString& Text);
    virtual void addSystemMessageToChannel(const QDateTime& Time, const QColor& Color, uint16_t ChannelID,
                                           const QString& Text);
    virtual void addPrivateMessage(const QDateTime& Time, const QColor& Color, const QString& PartnerName,
                                   const QString& Text, const QString& Speaker, uint16_t Level,
                                   uint32_t StatementID);
    virtual void addServerLogSpeakerMessage(const QDateTime& Time, const QColor& Color, const QString& Text,
                                            const QString& Speaker, uint16_t Level, uint32_t StatementID);
    // Empty when the channel is new and refused (see above).
    virtual std::shared_ptr<TChatChannel>
    openChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier);
    virtual void openChannelWithParticipants(uint16_t ChannelID, const QString& ChannelName, bool OwnChannel,
                                             const QStringList& ParticipantNames,
                                             const QStringList& SecondNames, const QDateTime& Time);
    virtual void openPrivateMessageChannel(const QString& PlayerName);
    virtual void addChannelClosedMessage(uint16_t ChannelID);
    virtual void removeChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier);
    virtual uint32_t chatChannelCount() const;
    virtual std::shared_ptr<TChatChannel>
    findChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier) const;
    // Skips closed channels.
    virtual std::shared_ptr<TChatChannel> findChatChannelByID(uint16_t ChannelID) const;
    virtual std::shared_ptr<TChatChannel> localChatChannel() const;
    virtual std::shared_ptr<TChatChannel> serverLogChannel() const;
    virtual std::shared_ptr<TChatChannel> lootChannel() const;
    std::shared_ptr<TChannelIDChatChannelIdentifier> ownPrivateChannelIdentifier() const override;
    virtual TChatChannelIdentifierList chatChannelIdentifiers() const;
    virtual void setNpcChannelTutorialMarker(int32_t MarkerID, const QString& Keyword);
    virtual void removeAllTutorialMarkers();

signals:
    void newChatChannelOpened(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void chatChannelReopend(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    void chatChannelRemoved(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);
    // The entry and the identifier of the channel it was added to.
    void entryAddedToChatChannel(const quelm::chat::TChatEntry& Entry,
                                 const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pIdentifier);

private:
    void addToServerLogSubscribers(const TChatEntry& Entry);

    uint32_t m_Capacity;
    std::shared_ptr<TClientChatEntryFactory> m_pEntryFactory;
    std::vector<std::shared_ptr<TChatChannel>> m_Channels;
    std::shared_ptr<TChatChannel> m_pLocalChatChannel;
    std::shared_ptr<TChatChannel> m_pServerLogChannel;
    std::shared_ptr<TChatChannel> m_pLootChannel;
};

} // namespace quelm::chat
