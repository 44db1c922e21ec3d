/*
 * Turns game server chat protocol messages into entries in the chat channel storage, text overlays
 * in the text storage and numerical effects in the effect storage. Each handle method reads a
 * message and converts its mode through modeOf. It then routes the message by mode number,
 * consulting the optional white and black list and the display flags. Those flags are copied from
 * the client options in the constructor and again whenever the messages options change. The
 * lower-cased player name used for spell filtering is taken in the constructor and on each call of
 * onPlayerCreatureAddedToCreatureStorage.
 */
#include "chat/chatprotocolmessagehandler.h"

#include "chat/chatchannelstorage.h"
#include "chat/chatcolors.h"
#include "chat/textstorage.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "creatures/creature.h"
#include "effects/effectstorage.h"
#include "effects/numericaleffect.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/ownprivatechanneltoopenidentifier.h"
#include "protocol/protocolconversions.h"
#include "protocol/servermessages.h"
#include "quelmshared/quelmurltools.h"
#include "shared/colorrules.h"
#include "shared/iclockservice.h"
#include "shared/keptname.h"

#include <algorithm>
#include <limits>

namespace quelm::chat
{

namespace
{

// The server's channel list names the player's own private channel with this id until it is opened.
constexpr uint32_t OwnPrivateChannelToOpenID = 65535;

using namespace quelm::protobuf::protocol;

EChatmessageMode modeOf(int64_t ProtocolMode)
{
    return static_cast<EChatmessageMode>(protocol::chatmessageModeFromProtobuf(ProtocolMode));
}

// Channel ids travel as 16-bit values; a larger one is held at the top id, which no open channel has.
uint16_t channelIDOf(uint32_t ChannelID)
{
    return static_cast<uint16_t>(std::min<uint32_t>(ChannelID, std::numeric_limits<uint16_t>::max()));
}

uint16_t levelOf(uint32_t Level)
{
    // A level above 65535 is clamped rather than wrapped; a level of 70000 is passed on as 65535.
    return static_cast<uint16_t>(std::min<uint32_t>(Level, std::numeric_limits<uint16_t>::max()));
}

// The speaker's name as the creature of that name keeps it.
QString speakerOf(const GameserverMessageTalk& Message)
{
    return ::shared::keptName(QString::fromStdString(Message.speaker_name()));
}

// Finds the player named in an invitation or exclusion text, or returns an empty string when
// neither pattern fits. For "X invites you to ..." it returns everything before the first "
// invites you to ", here "X". For "You have been excluded from the channel X's Channel." it
// returns the text between the prefix and "'s Channel.", again "X". A channel end found at or
// before the name start yields an empty string.
QString invitingOrExcludingPlayer(const QString& Text)
{
    static const QString invites = QStringLiteral(" invites you to ");
    static const QString excluded = QStringLiteral("You have been excluded from the channel ");
    static const QString channelEnd = QStringLiteral("'s Channel.");
    const int invitesAt = Text.indexOf(invites);
    if (invitesAt >= 0)
    {
        return Text.left(invitesAt);
    }
    const int excludedAt = Text.indexOf(excluded);
    const int channelEndAt = Text.indexOf(channelEnd);
    if (excludedAt >= 0 && channelEndAt >= 0)
    {
        const int nameStart = excludedAt + excluded.size();
        return channelEndAt > nameStart ? Text.mid(nameStart, channelEndAt - nameStart) : QString();
    }
    return QString();
}

} // namespace

TChatProtocolMessageHandler::TChatProtocolMessageHandler(
    const std::shared_ptr<effects::TEffectStorage>& pEffectStorage,
    const std::shared_ptr<TTextStorage>& pTextStorage,
    const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
    const std::shared_ptr<::shared::IClockService>& pClock,
    const std::shared_ptr<config::TClientOptions>& pOptions,
    const std::shared_ptr<shared::TQuelmUrlTools>& pUrlTools,
    const std::weak_ptr<creatures::TCreature>& pPlayerCreature)
    : m_pEffectStorage(pEffectStorage), m_pTextStorage(pTextStorage),
      m_pChatChannelStorage(pChatChannelStorage), m_pClock(pClock), m_pOptions(pOptions),
      m_pUrlTools(pUrlTools)
{
    // The flags are read before the connection is made, so the handler starts with the current
    // options. Without an options object they keep their initial values.
    onMessagesOptionsChanged();
    if (m_pOptions)
    {
        connect(m_pOptions.get(), &config::TClientOptions::messagesOptionsChanged, this,
                &TChatProtocolMessageHandler::onMessagesOptionsChanged);
    }
    // Takes the player name at once if the creature already exists. An expired pointer leaves
    // m_PlayerName empty, and isSpellMessageHidden then treats every speaker as another player.
    onPlayerCreatureAddedToCreatureStorage(pPlayerCreature);
}

TChatProtocolMessageHandler::~TChatProtocolMessageHandler() = default;

void TChatProtocolMessageHandler::setWhiteBlacklist(const std::shared_ptr<TWhiteBlacklist>& pWhiteBlacklist)
{
    m_pWhiteBlacklist = pWhiteBlacklist;
}

QString TChatProtocolMessageHandler::sanitizedText(const std::string& Text) const
{
    const QString text = QString::fromStdString(Text);
    return m_pUrlTools ? m_pUrlTools->sanitizeUrlsInText(text) : text;
}

bool TChatProtocolMessageHandler::isFilteredByWhiteBlacklist(const QString& Name, EChatmessageMode Mode) const
{
    // Without a list nothing is filtered, and modes the list exempts pass even when the name is
    // filtered.
    return m_pWhiteBlacklist && !m_pWhiteBlacklist->isChatmessageModeExemptFromFilter(Mode) &&
           m_pWhiteBlacklist->filterMessageFrom(Name);
}

bool TChatProtocolMessageHandler::isSpellMessageHidden(const QString& Speaker) const
{
    // m_PlayerName is stored lower-cased, so the speaker is lowered before the comparison. An
    // empty player name never matches, so every cast is then judged by the flag for others'
    // spells.
    const bool own = !m_PlayerName.isEmpty() && Speaker.toLower() == m_PlayerName;
    return own ? !m_ShowOwnSpellsInGameWindow : !m_ShowOthersSpellsInGameWindow;
}

bool TChatProtocolMessageHandler::isHiddenInConsole(EChatmessageMode Mode) const
{
    // Groups modes by the console option that hides them; any mode not listed is always shown.
    switch (Mode)
    {
    case 17:
    case 19:
        return !m_ShowEventMessagesInConsole;
    case 22:
    case 31:
    case 32:
    case 39:
        return !m_ShowInfoMessagesInConsole;
    case 23:
    case 24:
    case 25:
    case 26:
    case 30:
    case 43:
        return !m_ShowStatusMessagesInConsole;
    case 27:
    case 28:
    case 29:
        return !m_ShowStatusMessagesOfOthersInConsole;
    default:
        return false;
    }
}

void TChatProtocolMessageHandler::addLocalChatEntry(EChatmessageMode Mode, ESpeechVolume Volume,
                                                    const QString& Text, const GameserverMessageTalk& Message)
{
    // Yelled text is upper-cased for the local chat only; the speech bubble gets the text as sent.
    m_pChatChannelStorage->addLocalChatMessage(
        m_pClock->getCurrentDateTime(), chatChannelColorForChatmessageMode(Mode),
        Volume == SpeechVolumeYell ? Text.toUpper() : Text, speakerOf(Message),
        levelOf(Message.speaker_level()), Message.statement_id());
}

void TChatProtocolMessageHandler::addSpeechBubble(EChatmessageMode Mode, ESpeechVolume Volume,
                                                  const QString& Speaker, const QString& Text,
                                                  const Coordinate& Position)
{
    if (m_ShowMessagesInGameWindow)
    {
        m_pTextStorage->addSpeechBubbleText(Speaker, Volume, Text, textOverlayColorForChatmessageMode(Mode),
                                            protocol::worldMapCoordinateFromProtobuf(Position));
    }
}

void TChatProtocolMessageHandler::addNumericalEffect(const Coordinate& Position, uint32_t Value,
                                                     uint32_t ColorIndex)
{
    // A zero value draws nothing. Values above the qint32 maximum are clamped to it, and color
    // indexes above 255 are clamped to 255 (300 becomes 255) before the 8-bit color lookup.
    if (!m_ShowTextualEffects || Value == 0 || !m_pEffectStorage)
    {
        return;
    }
    const qint32 value = static_cast<qint32>(std::min<uint32_t>(Value, std::numeric_limits<qint32>::max()));
    const QColor colour = ::shared::eightBitColor(static_cast<uint8_t>(std::min<uint32_t>(ColorIndex, 255)));
    m_pEffectStorage->addNumericalEffect(
        std::make_shared<effects::TNumericalEffect>(protocol::worldMapCoordinateFromProtobuf(Position), value,
                                                    colour, m_pClock->getElapsedMilliseconds()));
}

void TChatProtocolMessageHandler::handleTalkMessage(const GameserverMessageTalk& Message)
{
    const QString speaker = speakerOf(Message);
    const QString text = sanitizedText(Message.text());
    const EChatmessageMode mode = modeOf(Message.mode());
    // The list is checked before any routing, so a filtered speaker produces nothing at all in any
    // mode the list does not exempt.
    if (isFilteredByWhiteBlacklist(speaker, mode))
    {
        return;
    }
    const QDateTime now = m_pClock->getCurrentDateTime();
    const uint16_t level = levelOf(Message.speaker_level());
    switch (mode)
    {
    // Mode 3 passes an extra yell filter and then falls through to the say and whisper path. That
    // path writes both the local chat entry and a speech bubble at the volume of the mode.
    case 3:
        if (m_pWhiteBlacklist && m_pWhiteBlacklist->filterYellFrom(speaker))
        {
            return;
        }
        [[fallthrough]];
    case 1:
    case 2:
    {
        const ESpeechVolume volume = speechVolumeOfChatmessageMode(mode);
        addLocalChatEntry(mode, volume, text, Message);
        addSpeechBubble(mode, volume, speaker, text, Message.position());
        break;
    }
    // Modes 36 and 37 get only a speech bubble; nothing is written to the chat storage.
    case 36:
    case 37:
        addSpeechBubble(mode, speechVolumeOfChatmessageMode(mode), speaker, text, Message.position());
        break;
    // Mode 4 has its own private message filter. Its game window overlay needs both the general
    // game window flag and the private messages flag.
    case 4:
        if (m_pWhiteBlacklist && m_pWhiteBlacklist->filterPrivateMessageFrom(speaker))
        {
            return;
        }
        m_pChatChannelStorage->addPrivateMessage(now, chatChannelColorForChatmessageMode(mode), speaker, text,
                                                 speaker, level, Message.statement_id());
        if (m_ShowMessagesInGameWindow && m_ShowPrivateMessagesInGameWindow)
        {
            m_pTextStorage->addPrivateGameWindowMessage(speaker, text,
                                                        textOverlayColorForChatmessageMode(mode));
        }
        break;
    // Modes 7, 8 and 14 go to the channel with the message's id, clamped to 16 bits.
    case 7:
    case 8:
    case 14:
        m_pChatChannelStorage->addChannelMessage(now, chatChannelColorForChatmessageMode(mode),
                                                 channelIDOf(Message.channel_id()), text, speaker, level,
                                                 Message.statement_id());
        break;
    case 9:
        // A cast always reaches the local chat. Its bubble depends on whether the caster is the
        // player and on the matching spells flag.
        addLocalChatEntry(mode, SpeechVolumeCast, text, Message);
        if (!isSpellMessageHidden(speaker))
        {
            addSpeechBubble(mode, SpeechVolumeCast, speaker, text, Message.position());
        }
        break;
    case 10:
        // Mode 10 sets the NPC bubble's speaker, color and position before adding text, while mode
        // 11 adds text without setting them. Both always reach the NPC channel, whatever the game
        // window flag.
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->setNpcSpeechBubbleSpeaker(
                speaker, textOverlayColorForChatmessageMode(mode),
                protocol::worldMapCoordinateFromProtobuf(Message.position()));
            m_pTextStorage->addNpcSpeechBubbleText(speaker, text);
        }
        m_pChatChannelStorage->addNpcChannelMessage(now, chatChannelColorForChatmessageMode(mode), text,
                                                    speaker);
        break;
    case 11:
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->addNpcSpeechBubbleText(speaker, text);
        }
        m_pChatChannelStorage->addNpcChannelMessage(now, chatChannelColorForChatmessageMode(mode), text,
                                                    speaker);
        break;
    case 13:
    case 15:
        m_pChatChannelStorage->addServerLogSpeakerMessage(now, chatChannelColorForChatmessageMode(mode), text,
                                                          speaker, level, Message.statement_id());
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->addBeneathMiddleWorldmapSpeakerMessage(speaker, text,
                                                                   textOverlayColorForChatmessageMode(mode));
        }
        break;
    case 19:
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->addBeneathMiddleWorldmapMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        m_pChatChannelStorage->addServerLogMessage(now, chatChannelColorForChatmessageMode(mode), text);
        break;
    // Any other mode is dropped without effect.
    default:
        break;
    }
}

void TChatProtocolMessageHandler::handleMessageMessage(const GameserverMessageMessage& Message)
{
    const QString text = sanitizedText(Message.text());
    const EChatmessageMode mode = modeOf(Message.mode());
    const QDateTime now = m_pClock->getCurrentDateTime();
    // toLog marks modes that also go to the server log after the switch, subject to
    // isHiddenInConsole. Only the cases that need it set it.
    bool toLog = false;
    switch (mode)
    {
    // Mode 6 is filtered by the player named in the invitation or exclusion text. A text naming
    // nobody hands the list an empty name. It then falls through to be written to its channel like
    // modes 33 and 35.
    case 6:
        if (isFilteredByWhiteBlacklist(invitingOrExcludingPlayer(text), mode))
        {
            return;
        }
        [[fallthrough]];
    case 33:
    case 35:
        m_pChatChannelStorage->addServerLogMessageToChannel(now, chatChannelColorForChatmessageMode(mode),
                                                            channelIDOf(Message.channel_id()), text);
        break;
    // Modes 17 and 30 set toLog and then share the status line path of mode 21, which is never
    // logged.
    case 17:
    case 30:
        toLog = true;
        [[fallthrough]];
    case 21:
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->setStatusLineMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        break;
    case 18:
    case 19:
    case 20:
    case 38:
        toLog = true;
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->addBeneathMiddleWorldmapMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        break;
    case 22:
    case 32:
    case 39:
        toLog = true;
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->setGameWindowMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        break;
    // These modes carry up to two values, each drawn as its own numerical effect with its own
    // color index. addNumericalEffect skips a zero value.
    case 23:
    case 24:
    case 27:
        toLog = true;
        addNumericalEffect(Message.position(), Message.value(), Message.value_color());
        addNumericalEffect(Message.position(), Message.secondary_value(), Message.secondary_value_color());
        break;
    case 25:
    case 26:
    case 28:
    case 29:
    case 43:
        toLog = true;
        addNumericalEffect(Message.position(), Message.value(), Message.value_color());
        break;
    case 31:
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->setGameWindowMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        // A loot message reaches storage when a loot channel exists, even if the console option
        // hides mode 31, or otherwise when the option shows it. Mode 31 never sets toLog, so it is
        // not written to the server log below.
        if (m_pChatChannelStorage->lootChannel() || !isHiddenInConsole(mode))
        {
            m_pChatChannelStorage->addLootMessage(now, chatChannelColorForChatmessageMode(mode), text);
        }
        break;
    case 34:
        m_pChatChannelStorage->addServerLogMessageToChannel(now, chatChannelColorForChatmessageMode(mode),
                                                            channelIDOf(Message.channel_id()), text);
        if (m_ShowMessagesInGameWindow)
        {
            m_pTextStorage->addBeneathMiddleWorldmapMessage(text, textOverlayColorForChatmessageMode(mode));
        }
        break;
    default:
        break;
    }
    // Example: mode 23 with textual effects on and status messages in console off draws its
    // numbers but adds nothing to the server log.
    if (toLog && !isHiddenInConsole(mode))
    {
        m_pChatChannelStorage->addServerLogMessage(now, chatChannelColorForChatmessageMode(mode), text);
    }
}

void TChatProtocolMessageHandler::handleOpenChannelMessage(const GameserverMessageOpenChannel& Message)
{
    // The flag is false here and true for the own channel message below; both pass the participant
    // fields as two separate string lists.
    m_pChatChannelStorage->openChannelWithParticipants(
        channelIDOf(Message.channel_id()), QString::fromStdString(Message.name()), false,
        protocol::participantsField1ToStringList(Message.participants()),
        protocol::participantsField2ToStringList(Message.participants()), m_pClock->getCurrentDateTime());
}

void TChatProtocolMessageHandler::handleOpenOwnChannelMessage(const GameserverMessageOpenOwnChannel& Message)
{
    m_pChatChannelStorage->openChannelWithParticipants(
        channelIDOf(Message.channel_id()), QString::fromStdString(Message.name()), true,
        protocol::participantsField1ToStringList(Message.participants()),
        protocol::participantsField2ToStringList(Message.participants()), m_pClock->getCurrentDateTime());
}

void TChatProtocolMessageHandler::handleCloseChannelMessage(const GameserverMessageCloseChannel& Message)
{
    m_pChatChannelStorage->addChannelClosedMessage(channelIDOf(Message.channel_id()));
}

void TChatProtocolMessageHandler::handleChannelsMessage(const GameserverMessageChannels& Message)
{
    TChatChannelIdentifierList channels;
    // The two extra slots hold the NPC and loot identifiers, which are always appended after the
    // server's channels.
    channels.reserve(static_cast<size_t>(Message.channels_size()) + 2);
    for (const auto& channel : Message.channels())
    {
        const QString name = QString::fromStdString(channel.name());
        // The own private channel id is also the value channelIDOf clamps to, so it is checked on
        // the raw id before any clamping.
        if (channel.id() == OwnPrivateChannelToOpenID)
        {
            channels.push_back(std::make_shared<TOwnPrivateChannelToOpenIdentifier>(name));
        }
        else
        {
            channels.push_back(
                std::make_shared<TChannelIDChatChannelIdentifier>(channelIDOf(channel.id()), name));
        }
    }
    channels.push_back(std::make_shared<TNpcChatChannelIdentifier>());
    channels.push_back(std::make_shared<TLootChannelIdentifier>());
    emit currentlyAvailableChannels(channels);
}

void TChatProtocolMessageHandler::handlePrivateChannelMessage(const GameserverMessagePrivateChannel& Message)
{
    // Named as the speakers of its messages are, so that they find it.
    m_pChatChannelStorage->openPrivateMessageChannel(
        ::shared::keptName(QString::fromStdString(Message.player_name())));
}

void TChatProtocolMessageHandler::handleChannelEventMessage(const GameserverMessageChannelEvent& Message)
{
    // Events 0 and 1 append a translated entered or left text to the player's name; any other
    // event adds nothing.
    const int event = protocol::channelEventFromProtobuf(Message.event_type());
    QString text = ::shared::keptName(QString::fromStdString(Message.player_name()));
    if (event == 0)
    {
        text += qtTrId("chat_user_entered_channel");
    }
    else if (event == 1)
    {
        text += qtTrId("chat_user_left_channel");
    }
    else
    {
        return;
    }
    m_pChatChannelStorage->addSystemMessageToChannel(m_pClock->getCurrentDateTime(), ChatColors::White,
                                                     channelIDOf(Message.channel_id()), text);
}

void TChatProtocolMessageHandler::onMessagesOptionsChanged()
{
    // Without options, or without messages options, the flags keep their previous values.
    if (!m_pOptions || m_pOptions->messagesOptions() == nullptr)
    {
        return;
    }
    const config::TMessagesOptions& options = *m_pOptions->messagesOptions();
    m_ShowTextualEffects = options.showTextualEffects();
    m_ShowOwnSpellsInGameWindow = options.showOwnSpellsInGameWindow();
    m_ShowOthersSpellsInGameWindow = options.showOthersSpellsInGameWindow();
    m_ShowMessagesInGameWindow = options.showMessagesInGameWindow();
    m_ShowPrivateMessagesInGameWindow = options.showPrivateMessagesInGameWindow();
    m_ShowInfoMessagesInConsole = options.showInfoMessagesInConsole();
    m_ShowEventMessagesInConsole = options.showEventMessagesInConsole();
    m_ShowStatusMessagesInConsole = options.showStatusMessagesInConsole();
    m_ShowStatusMessagesOfOthersInConsole = options.showStatusMessagesOfOthersInConsole();
}

void TChatProtocolMessageHandler::onPlayerCreatureAddedToCreatureStorage(
    const std::weak_ptr<creatures::TCreature>& pPlayerCreature)
{
    if (const auto pCreature = pPlayerCreature.lock())
    {
        // Stored lower-cased for the comparison in isSpellMessageHidden. A creature that no longer
        // exists leaves the previous name in place.
        m_PlayerName = pCreature->getDisplayName().toLower();
    }
}

} // namespace quelm::chat
