/*
 * Owns every channel of a session in a vector in opening order and routes each incoming message to
 * a channel by kind, channel id or partner name, with some kinds falling back to the server log or
 * local chat. openChatChannel is the single place where channels are created or reopened: it
 * applies the channel limit, adds introduction entries, remembers the loot channel and connects
 * each channel's chatEntryAdded to entryAddedToChatChannel. Messages addressed by a numbered id go
 * through findChatChannelByID, which ignores closed channels, so a closed channel receives no more
 * numbered messages. The loot pointer is set in openChatChannel and cleared in removeChatChannel.
 */
#include "chat/chatchannelstorage.h"

#include "chat/chatchannel.h"
#include "chat/chatcolors.h"
#include "chat/clientchatentryfactory.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/messagetochatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace quelm::chat
{

namespace
{

// Null for every identifier that is not a numbered channel, which is how numbered channels are
// told apart below.
const TChannelIDChatChannelIdentifier* asChannelIDIdentifier(const TChatChannelIdentifierBase& Identifier)
{
    return dynamic_cast<const TChannelIDChatChannelIdentifier*>(&Identifier);
}

} // namespace

TChatChannelStorage::TChatChannelStorage(uint32_t Capacity,
                                         const std::shared_ptr<TClientChatEntryFactory>& pEntryFactory)
    : m_Capacity(Capacity), m_pEntryFactory(pEntryFactory)
{
    // Opened while no channel exists, so the limit can never refuse these two and both pointers
    // are set.
    m_pLocalChatChannel = openChatChannel(std::make_shared<TLocalChatChannelIdentifier>());
    m_pServerLogChannel = openChatChannel(std::make_shared<TServerLogChannelIdentifier>());
}

void TChatChannelStorage::addServerLogMessage(const QDateTime& Time, const QColor& Color, const QString& Text)
{
    // Reaches the server log channel itself, which is always subscribed, and each other channel
    // whose flag is set.
    addToServerLogSubscribers(makePlainChatEntry(Time, Color, Text));
}

void TChatChannelStorage::addLootMessage(const QDateTime& Time, const QColor& Color, const QString& Text)
{
    // Without an open loot channel, loot lines go to the server log subscribers instead.
    if (m_pLootChannel)
    {
        m_pLootChannel->addEntry(makePlainChatEntry(Time, Color, Text));
        return;
    }
    addServerLogMessage(Time, Color, Text);
}

void TChatChannelStorage::addLocalChatMessage(const QDateTime& Time, const QColor& Color, const QString& Text,
                                              const QString& Speaker, uint16_t Level, uint32_t StatementID)
{
    // A level of 0 makes a speaker entry without a level, and the StatementID is then dropped.
    if (Level != 0)
    {
        m_pLocalChatChannel->addEntry(
            makeSpeakerWithLevelChatEntry(Time, Color, Speaker, Level, Text, StatementID));
    }
    else
    {
        m_pLocalChatChannel->addEntry(makeSpeakerChatEntry(Time, Color, Speaker, Text));
    }
}

void TChatChannelStorage::addNpcChannelMessage(const QDateTime& Time, const QColor& Color,
                                               const QString& Text, const QString& Speaker)
{
    // The result is used unchecked; openChatChannel only returns empty for kinds other than
    // NpcChatKind and LootKind. An existing NPC channel is reopened and chatChannelReopend is
    // emitted on every message.
    openChatChannel(std::make_shared<TNpcChatChannelIdentifier>())
        ->addEntry(makeSpeakerChatEntry(Time, Color, Speaker, Text));
}

void TChatChannelStorage::addNpcChannelPlayerMessage(const QDateTime& Time, const QColor& Color,
                                                     const QString& Text, const QString& Speaker,
                                                     uint16_t Level)
{
    openChatChannel(std::make_shared<TNpcChatChannelIdentifier>())
        ->addEntry(makeSpeakerWithLevelChatEntry(Time, Color, Speaker, Level, Text, 0));
}

void TChatChannelStorage::addChannelMessage(const QDateTime& Time, const QColor& Color, uint16_t ChannelID,
                                            const QString& Text, const QString& Speaker, uint16_t Level,
                                            uint32_t StatementID)
{
    // A message for an unknown or closed channel is dropped.
    if (const auto pChannel = findChatChannelByID(ChannelID))
    {
        pChannel->addEntry(makeSpeakerWithLevelChatEntry(Time, Color, Speaker, Level, Text, StatementID));
    }
}

void TChatChannelStorage::addServerLogMessageToChannel(const QDateTime& Time, const QColor& Color,
                                                       uint16_t ChannelID, const QString& Text)
{
    // Unlike addSystemMessageToChannel, an unknown or closed channel sends the text to the server
    // log subscribers.
    if (const auto pChannel = findChatChannelByID(ChannelID))
    {
        pChannel->addEntry(makePlainChatEntry(Time, Color, Text));
        return;
    }
    addServerLogMessage(Time, Color, Text);
}

void TChatChannelStorage::addSystemMessageToChannel(const QDateTime& Time, const QColor& Color,
                                                    uint16_t ChannelID, const QString& Text)
{
    if (const auto pChannel = findChatChannelByID(ChannelID))
    {
        pChannel->addEntry(makePlainChatEntry(Time, Color, Text));
    }
}

void TChatChannelStorage::addPrivateMessage(const QDateTime& Time, const QColor& Color,
                                            const QString& PartnerName, const QString& Text,
                                            const QString& Speaker, uint16_t Level, uint32_t StatementID)
{
    // Built once for either destination; findChatChannel also matches a closed conversation, and
    // only when no conversation with the partner exists does the line go to local chat.
    const TChatEntry entry = makeSpeakerWithLevelChatEntry(Time, Color, Speaker, Level, Text, StatementID);
    if (const auto pChannel = findChatChannel(std::make_shared<TMessageToChatChannelIdentifier>(PartnerName)))
    {
        pChannel->addEntry(entry);
        return;
    }
    m_pLocalChatChannel->addEntry(entry);
}

void TChatChannelStorage::addServerLogSpeakerMessage(const QDateTime& Time, const QColor& Color,
                                                     const QString& Text, const QString& Speaker,
                                                     uint16_t Level, uint32_t StatementID)
{
    addToServerLogSubscribers(makeSpeakerWithLevelChatEntry(Time, Color, Speaker, Level, Text, StatementID));
}

std::shared_ptr<TChatChannel>
TChatChannelStorage::openChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier)
{
    // A match by identifier equality is reopened and announced as reopened even when it was not
    // closed, so callers may open repeatedly.
    if (auto pChannel = findChatChannel(pIdentifier))
    {
        pChannel->setClosed(false);
        emit chatChannelReopend(pIdentifier);
        return pChannel;
    }
    const int Kind = pIdentifier->kind();
    // The count includes local chat and the server log. Example: with 50 open, a numbered or
    // private channel is refused, but an NPC or loot channel still opens as the 51st.
    if (chatChannelCount() >= MaximumOpenChatChannels && Kind != TChatChannelIdentifierBase::NpcChatKind &&
        Kind != TChatChannelIdentifierBase::LootKind)
    {
        qWarning().noquote() << QStringLiteral("Chat channel \"%1\" is not opened: %2 channels are open")
                                    .arg(pIdentifier->name())
                                    .arg(chatChannelCount());
        return nullptr;
    }
    auto pChannel = std::make_shared<TChatChannel>(m_Capacity, pIdentifier);
    // The introduction entries are added before the channel is stored and connected, so no
    // entryAddedToChatChannel is emitted for them.
    if (const auto* pChannelIdentifier = asChannelIDIdentifier(*pIdentifier))
    {
        const uint16_t channelID = pChannelIdentifier->channelID();
        if (channelID == 5 || channelID == 6)
        {
            pChannel->addEntry(m_pEntryFactory->advertisingChannelIntroductionEntry());
        }
        else if (channelID == 7)
        {
            pChannel->addEntry(m_pEntryFactory->helpChannelIntroductionEntry());
        }
    }
    else if (pIdentifier->kind() == TChatChannelIdentifierBase::LootKind)
    {
        m_pLootChannel = pChannel;
    }
    m_Channels.push_back(pChannel);
    // The identifier is captured at opening; the connection lives until removeChatChannel
    // disconnects it or the storage is destroyed.
    connect(pChannel.get(), &TChatChannel::chatEntryAdded, this,
            [this, pChannelIdentifier = pChannel->identifier()](const TChatEntry& Entry)
            { emit entryAddedToChatChannel(Entry, pChannelIdentifier); });
    // Emitted after the channel is stored, so a listener can already find it.
    emit newChatChannelOpened(pIdentifier);
    return pChannel;
}

void TChatChannelStorage::openChannelWithParticipants(uint16_t ChannelID, const QString& ChannelName,
                                                      bool OwnChannel, const QStringList& ParticipantNames,
                                                      const QStringList& /*SecondNames*/,
                                                      const QDateTime& Time)
{
    const auto pChannel =
        openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(ChannelID, ChannelName));
    // A refused channel gets neither the own flag nor the participant line.
    if (!pChannel)
    {
        return;
    }
    pChannel->setOwnChannel(OwnChannel);
    // Example: participants A and B give one white line with "A, B" filled into the translated
    // text.
    if (!ParticipantNames.isEmpty())
    {
        pChannel->addEntry(makePlainChatEntry(
            Time, ChatColors::White, qtTrId("chat_channel_participants").arg(ParticipantNames.join(", "))));
    }
}

void TChatChannelStorage::openPrivateMessageChannel(const QString& PlayerName)
{
    openChatChannel(std::make_shared<TMessageToChatChannelIdentifier>(PlayerName));
}

void TChatChannelStorage::addChannelClosedMessage(uint16_t ChannelID)
{
    // After the closing line the channel is closed, so findChatChannelByID skips it: a second
    // close message for the same id finds nothing, and later numbered messages are dropped or go
    // to the server log.
    if (const auto pChannel = findChatChannelByID(ChannelID))
    {
        pChannel->addEntry(m_pEntryFactory->channelClosedEntry());
        pChannel->setClosed(true);
    }
}

void TChatChannelStorage::removeChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier)
{
    // Null identifiers and those isClosable rejects are ignored.
    if (!pIdentifier || !isClosable(*pIdentifier))
    {
        return;
    }
    const auto found =
        std::find_if(m_Channels.begin(), m_Channels.end(),
                     [&](const auto& pChannel) { return *pChannel->identifier() == *pIdentifier; });
    if (found == m_Channels.end())
    {
        return;
    }
    // Keeps the channel alive through the signal, whoever holds the other references.
    const std::shared_ptr<TChatChannel> pChannel = *found;
    // Emitted while the channel is still listed, so listeners still see it in the storage.
    emit chatChannelRemoved(pChannel->identifier());
    if (pIdentifier->kind() == TChatChannelIdentifierBase::LootKind)
    {
        m_pLootChannel.reset();
    }
    // Searched again instead of reusing found: a listener of the signal may open or remove
    // channels and invalidate that iterator.
    m_Channels.erase(std::find(m_Channels.begin(), m_Channels.end(), pChannel));
    // Removes the connection made in openChatChannel, whose context is this storage.
    pChannel->disconnect(this);
}

uint32_t TChatChannelStorage::chatChannelCount() const
{
    return static_cast<uint32_t>(m_Channels.size());
}

std::shared_ptr<TChatChannel>
TChatChannelStorage::findChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier) const
{
    if (!pIdentifier)
    {
        return nullptr;
    }
    for (const auto& pChannel : m_Channels)
    {
        // Compares by identifier value, not by pointer, and includes closed channels.
        if (*pChannel->identifier() == *pIdentifier)
        {
            return pChannel;
        }
    }
    return nullptr;
}

std::shared_ptr<TChatChannel> TChatChannelStorage::findChatChannelByID(uint16_t ChannelID) const
{
    for (const auto& pChannel : m_Channels)
    {
        const auto* pIdentifier = asChannelIDIdentifier(*pChannel->identifier());
        // The first open channel with the id, in opening order.
        if (pIdentifier != nullptr && pIdentifier->channelID() == ChannelID && !pChannel->isClosed())
        {
            return pChannel;
        }
    }
    return nullptr;
}

std::shared_ptr<TChatChannel> TChatChannelStorage::localChatChannel() const
{
    return m_pLocalChatChannel;
}

std::shared_ptr<TChatChannel> TChatChannelStorage::serverLogChannel() const
{
    return m_pServerLogChannel;
}

std::shared_ptr<TChatChannel> TChatChannelStorage::lootChannel() const
{
    return m_pLootChannel;
}

std::shared_ptr<TChannelIDChatChannelIdentifier> TChatChannelStorage::ownPrivateChannelIdentifier() const
{
    for (const auto& pChannel : m_Channels)
    {
        auto pIdentifier = std::dynamic_pointer_cast<TChannelIDChatChannelIdentifier>(pChannel->identifier());
        // The first channel flagged as own whose id is a private one, in opening order.
        if (pIdentifier && pChannel->isOwnChannel() &&
            TChannelIDChatChannelIdentifier::isPrivateChannelID(pIdentifier->channelID()))
        {
            return pIdentifier;
        }
    }
    return nullptr;
}

TChatChannelIdentifierList TChatChannelStorage::chatChannelIdentifiers() const
{
    TChatChannelIdentifierList identifiers;
    identifiers.reserve(m_Channels.size());
    for (const auto& pChannel : m_Channels)
    {
        identifiers.push_back(pChannel->identifier());
    }
    return identifiers;
}

void TChatChannelStorage::setNpcChannelTutorialMarker(int32_t MarkerID, const QString& Keyword)
{
    // Only marks an NPC channel that is already open; none is opened here.
    if (const auto pChannel = findChatChannel(std::make_shared<TNpcChatChannelIdentifier>()))
    {
        pChannel->addTutorialMarker(MarkerID, Keyword);
    }
}

void TChatChannelStorage::removeAllTutorialMarkers()
{
    for (const auto& pChannel : m_Channels)
    {
        // Each channel emits tutorialMarkerChanged, even one without a marker.
        pChannel->removeTutorialMarker();
    }
}

void TChatChannelStorage::addToServerLogSubscribers(const TChatEntry& Entry)
{
    // A copy: a listener of the added entry may open or close channels.
    const auto channels = m_Channels;
    for (const auto& pChannel : channels)
    {
        // Checked per channel at delivery time, so the flag decides at each message.
        if (pChannel->isSubscribedToServerLog())
        {
            pChannel->addEntry(Entry);
        }
    }
}

} // namespace quelm::chat
