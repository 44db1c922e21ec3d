/*
 * Extends the sessiondump session into the tutorial. It runs the replay on a clock of its own,
 * loads hints together with the recording, and wires a hints processor, a tutorial game-action
 * handler with its progress uploader, and an effect handler onto the internal game-action router.
 * Each processPendingMessages advances the player only up to the current hint and hands due hints
 * to the processor. Each basic player data message renames and redresses the player creature.
 * Tutorial mode is published as on at start and as off on disconnect.
 */
#include "session/tutorialsessiondumpgamesession.h"

#include "appearances/outfitappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "effects/effectgameactionhandler.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "protocol/protocolmessagequeue.h"
#include "quelmshared/iodevicereader.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "session/tutorialsessiondumpgamesessionmetainfo.h"
#include "sessiondump/sessiondumpplayer.h"
#include "shared/jsondocumenthttppostsender.h"
#include "shared/timelapseclockservice.h"
#include "tutorial/sessiondumphintbase.h"
#include "tutorial/sessiondumphints.h"
#include "tutorial/sessiondumphintsprocessor.h"
#include "tutorial/tutorialprogressuploader.h"
#include "tutorial/tutorialsessiondumpgameactionhandler.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace quelm::game
{

TTutorialSessiondumpGameSession::TTutorialSessiondumpGameSession(
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
    std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<shared::TQuelmUrlTools> pUrlTools, std::shared_ptr<::shared::IClockService> pClock)
    : TSessiondumpGameSession(std::move(pFileSystemHelper), std::move(pAppearancesManager),
                              std::move(pAppearanceInstanceFactory), std::move(pClientOptions),
                              std::move(pClipboardHelper), std::move(pUrlTools), std::move(pClock))
{
    // This is a second time-lapse clock over the same base clock. Setting it here, before
    // initialize, lets the pipeline build the player on it, and it makes the base start align the
    // session clock with the recording's start time.
    setPlayerClock(std::make_shared<::shared::TTimeLapseClockService>(m_pClock));
}

TTutorialSessiondumpGameSession::~TTutorialSessiondumpGameSession() = default;

void TTutorialSessiondumpGameSession::initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    // The base initialize calls the overridden createGameActionProvidersAndHandlers and, through
    // the pipeline, loadSessiondump, so m_pHints is set by the time the hints processor is built
    // below. m_pTutorialMetaInfo is still null during that call, and none of those overrides read
    // it.
    TSessiondumpGameSession::initialize(pMetaInfo);
    m_pTutorialMetaInfo = std::dynamic_pointer_cast<TTutorialSessiondumpGameSessionMetaInfo>(pMetaInfo);
    if (!m_pTutorialMetaInfo)
    {
        throw std::invalid_argument("wrong type of TGameSessionMetaInfo submitted");
    }
    // The replay clock's factor is set again, this time from the tutorial meta info. The session
    // clock is not touched here.
    getTimeLapseClockService()->setTimeLapseFactor(m_pTutorialMetaInfo->timeLapseFactor);

    // The message's contents are ignored: every basic player data message triggers
    // applyTutorialCharacter, so the name and outfit are applied again each time.
    connect(m_pProtocolMessageQueue.get(), &protocol::TProtocolMessageQueue::receivedPlayerDataBasicMessage,
            this, [this] { applyTutorialCharacter(); });
    // onReplayEnded emits disconnected only once, so tutorial mode is switched off once when the
    // replay ends or fails.
    connect(this, &IGameSession::disconnected, this, &TTutorialSessiondumpGameSession::onDisconnected);

    const auto internal = m_pGameActionRouter->internalRouter().get();
    m_pHintsProcessor = std::make_shared<tutorial::TSessiondumpHintsProcessor>(m_pHints);
    // Like the player, the hints processor is both a handler on the internal router and a
    // publisher into it.
    internal->connectHandler(m_pHintsProcessor.get(),
                             &tutorial::TSessiondumpHintsProcessor::handleGameAction);
    connect(m_pHintsProcessor.get(), &tutorial::TSessiondumpHintsProcessor::publishGameAction, internal,
            &TInternalGameActionRouter::handleGameActionInternal);

    const auto postSender = std::make_shared<::shared::TJsonDocumentHttpPostSender>();
    // The uploader reports to the tutorial progress URL under the meta info's session key and
    // character name. It is shared with the tutorial game-action handler built next.
    m_pProgressUploader = std::make_shared<tutorial::TTutorialProgressUploader>(
        m_pTutorialMetaInfo->tutorialProgressUrl.toString(), m_pTutorialMetaInfo->sessionKey,
        m_pTutorialMetaInfo->characterName, nullptr, postSender);

    m_pTutorialGameActionHandler = std::make_shared<tutorial::TTutorialSessiondumpGameActionHandler>(
        m_pProgressUploader, m_pTutorialMetaInfo->characterName);
    internal->connectHandler(m_pTutorialGameActionHandler.get(),
                             &tutorial::TTutorialSessiondumpGameActionHandler::handleGameAction);
    connect(m_pTutorialGameActionHandler.get(),
            &tutorial::TTutorialSessiondumpGameActionHandler::publishGameAction, internal,
            &TInternalGameActionRouter::handleGameActionInternal);
}

void TTutorialSessiondumpGameSession::start()
{
    const std::shared_ptr<IGameSession> keepAlive = shared_from_this();
    TSessiondumpGameSession::start();
    // A recording that cannot start has ended the tutorial, and said so, already.
    if (!replayEnded())
    {
        // Tutorial mode goes on only after the base start has emitted connected.
        publishTutorialModeEnabled(true);
    }
}

void TTutorialSessiondumpGameSession::processPendingMessages()
{
    runReplayStep(
        [this]
        {
            const std::shared_ptr<sessiondump::TSessiondumpPlayer> player = getSessiondumpPlayer();
            const std::shared_ptr<tutorial::TSessiondumpHintBase> hint = m_pHintsProcessor->currentHint();
            // With a hint left, the player gets that hint's timestamp as its skip target; with
            // none left, it gets the largest int64 value, which no replay time reaches.
            player->setSkipTarget(hint ? hint->timestamp() : std::numeric_limits<std::int64_t>::max());
            player->update();
            const std::int64_t replayTime = player->elapsedTime();
            // Example: for a hint at 5000 and an elapsed time of 5200 after update, the hint is
            // due, so paused is emitted on the player and the processor handles the hint. If the
            // next current hint, say one at 9000, is then not due, the check below resumes the
            // player.
            if (m_pHintsProcessor->isCurrentHintDue(replayTime))
            {
                emit player->paused();
                m_pHintsProcessor->processDueHints(replayTime);
            }
            // A hint that waits for the player's action holds the replay until the action comes.
            if (!m_pHintsProcessor->isCurrentHintDue(replayTime))
            {
                // resume is called on every step that ends with no due hint, whether or not the
                // player was paused.
                player->resume();
            }
        });
}

std::shared_ptr<shared::TIODeviceReader> TTutorialSessiondumpGameSession::loadSessiondump()
{
    return loadSessiondumpAndHints();
}

std::shared_ptr<shared::TIODeviceReader> TTutorialSessiondumpGameSession::loadSessiondumpAndHints()
{
    // Each call replaces m_pHints with the hints from this load, before the bytes are wrapped in a
    // reader.
    const auto [bytes, hintsDocument] = m_pFileSystemHelper->loadTutorialSessiondump();
    m_pHints = std::make_shared<tutorial::TSessiondumpHints>(hintsDocument);
    return readerOfRecording(bytes);
}

void TTutorialSessiondumpGameSession::applyTutorialCharacter()
{
    const std::shared_ptr<creatures::TCreature> player = m_pCreatureStorage->getPlayerCreature();
    // Before the player creature exists nothing happens; the next basic player data message tries
    // again.
    if (!player)
    {
        return;
    }
    player->setName(m_pTutorialMetaInfo->characterName);
    std::shared_ptr<appearances::TOutfitAppearanceInstance> outfit;
    // The hints build the outfit from the meta info's isMale flag and the appearance factory, and
    // the result is set on the creature.
    m_pHints->createPlayerOutfitAppearance(outfit, m_pTutorialMetaInfo->isMale, m_pAppearanceInstanceFactory);
    player->setOutfitInstance(outfit);
}

std::shared_ptr<tutorial::TSessiondumpHintsProcessor>
TTutorialSessiondumpGameSession::getSessiondumpHintsProcessor() const
{
    return m_pHintsProcessor;
}

void TTutorialSessiondumpGameSession::onDisconnected()
{
    publishTutorialModeEnabled(false);
}

void TTutorialSessiondumpGameSession::createGameActionProvidersAndHandlers()
{
    // The base steps run first. Only the tutorial adds an effect handler, and it is connected as a
    // handler only, not as a publisher.
    TSessiondumpGameSession::createGameActionProvidersAndHandlers();
    m_pEffectGameActionHandler =
        std::make_shared<effects::TEffectGameActionHandler>(m_pEffectStorage, m_pAppearanceInstanceFactory);
    m_pGameActionRouter->internalRouter()->connectHandler(
        m_pEffectGameActionHandler.get(), &effects::TEffectGameActionHandler::handleGameAction);
}

void TTutorialSessiondumpGameSession::publishTutorialModeEnabled(bool Enabled)
{
    // The action goes through the router's public publishGameAction, with the flag passed as 1 or
    // 0.
    m_pGameActionRouter->publishGameAction(
        std::make_shared<input::TGameActionChangeTutorialModeEnabled>(Enabled ? 1 : 0));
}

} // namespace quelm::game
