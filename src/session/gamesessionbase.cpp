/*
 * Builds and wires the object graph of one game session. The constructor makes the clock,
 * viewport, camera, speed calculator, player data and action router, and initialize makes the
 * protocol message queue. createStorages, createProtocolMessageHandlers, createRenderProviders and
 * createGameActionProvidersAndHandlers make the rest. createStorages must run first, and
 * createGameActionProvidersAndHandlers last, because it takes the render providers and the store
 * and prey message handlers. connectProtocolMessageHandlers routes each queue signal to its
 * handlers and the player's walk requests back to the queue, while connectGameActionHandlers joins
 * handlers and publishers through the internal router. The same storages are handed to message
 * handlers and render providers alike, and each frame onPrepareNextFrameToRender drives
 * advanceFrame, which moves all of them to one predicted timestamp.
 */
#include "session/gamesessionbase.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatgameactionhandler.h"
#include "chat/chatgameactionprovider.h"
#include "chat/chatprotocolmessagehandler.h"
#include "chat/clientchatentryfactory.h"
#include "chat/fontmetricshelper.h"
#include "chat/numericaleffectrenderprovider.h"
#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "container/containergameactionhandler.h"
#include "container/containerprotocolmessagehandler.h"
#include "container/containerrenderprovider.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "container/itemcountstorage.h"
#include "creatures/battlelistgameactionprovider.h"
#include "creatures/creature.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "creatures/creatureprotocolmessagehandler.h"
#include "creatures/creaturesgameactionhandler.h"
#include "creatures/creaturestorage.h"
#include "creatures/inspectplayergameactionprovider.h"
#include "creatures/partygameactionprovider.h"
#include "creatures/unjustifiedpointsprotocolmessagehandler.h"
#include "creatures/unjustifiedpointsstorage.h"
#include "creatures/vipgameactionhandler.h"
#include "creatures/vipprotocolmessagehandler.h"
#include "creatures/vipstorage.h"
#include "creatures/vipwidgetgameactionprovider.h"
#include "effects/effectprotocolmessagehandler.h"
#include "effects/effectstorage.h"
#include "game/edittextprotocolmessagehandler.h"
#include "game/experiencecalculator.h"
#include "game/gameactionrouter.h"
#include "game/playerdata.h"
#include "game/premiumprotocolmessagehandler.h"
#include "game/premiumtimestorage.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "game/spellstorage.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "input/containergameactionprovider.h"
#include "input/genericchatgameactionprovider.h"
#include "input/genericgameactionhandler.h"
#include "input/genericobjectgameactionprovider.h"
#include "input/usewithgameactionhandler.h"
#include "input/worldmapgameactionprovider.h"
#include "market/marketappearancestorage.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapprotocolmessagehandler.h"
#include "minimap/minimaptilestorage.h"
#include "prey/preygameactionhandler.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "protocol/gameactioncontexthelper.h"
#include "protocol/protocolmessagequeue.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "questlog/questlogstorage.h"
#include "renderer/nextframeupdater.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmapcamera.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "session/battlelistgameactionhandler.h"
#include "session/battlelistrenderprovider.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/gamesessionmetainfo.h"
#include "session/highlightedinstanceforwarder.h"
#include "session/lentminimapstorage.h"
#include "session/nextframeupdatablefunction.h"
#include "session/playergameactionhandler.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/temporaryappearanceinstanceholder.h"
#include "shared/clockservice.h"
#include "shared/exceptiontext.h"
#include "store/storegameactionhandler.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/npctradestorage.h"
#include "trade/playertradegameactionhandler.h"
#include "trade/playertradeprotocolmessagehandler.h"
#include "trade/playertradestorage.h"
#include "tutorial/tutorialprotocolmessagehandler.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/creaturehudrenderprovider.h"
#include "worldmap/nextframetimestamppredictor.h"
#include "worldmap/worldmapgameactionhandler.h"
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmapprotocolmessagehandler.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <QtCore/QDebug>

#include <utility>

namespace quelm::game
{

using protocol::TProtocolMessageQueue;

// Builds only the parts that need no meta info. The getters for storages, handlers and providers
// return null until the create steps have run; only the clock, viewport, camera, speed calculator,
// player data and router exist straight after construction.
TGameSessionBase::TGameSessionBase(
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
    std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<shared::TQuelmUrlTools> pUrlTools, std::shared_ptr<::shared::IClockService> pClock)
    : m_pFileSystemHelper(std::move(pFileSystemHelper)), m_pUrlTools(std::move(pUrlTools)),
      m_pAppearancesManager(std::move(pAppearancesManager)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)),
      m_pClientOptions(std::move(pClientOptions)), m_pClock(std::move(pClock)),
      m_pClipboardHelper(std::move(pClipboardHelper))
{
    // A caller that passes no clock gets a TClockService of its own. Passing one puts the whole
    // session on that time base, since every later step reads the clock through getClockService.
    if (!m_pClock)
    {
        m_pClock = std::make_shared<::shared::TClockService>();
    }
    // The viewport is made here rather than in a create step, so it already exists when the create
    // steps hand it to the worldmap message handler, the render volume provider, the creature HUD
    // and the battle list render provider.
    m_pViewport = std::make_shared<worldmap::TWorldMapViewport>();
    m_pSpeedCalculator = std::make_shared<creatures::TCreatureMovementSpeedCalculator>();
    m_pCamera = std::make_shared<renderer::TWorldMapCamera>();
    // Seeds the player data from the saved options: the combat mode as stored, and the chase mode
    // as 1 when enabled and 0 otherwise.
    const config::TPlayerOptions& playerOptions = m_pClientOptions->playerOptions();
    m_pPlayerData = std::make_shared<TPlayerData>(
        playerOptions.combatMode, static_cast<quint8>(playerOptions.chaseModeEnabled ? 1 : 0));
    m_pGameActionRouter = std::make_shared<TGameActionRouter>();
    // The viewport borders are set once, at construction; nothing else in this file changes them.
    m_pViewport->setHorizontalBorders(1, 2);
    m_pViewport->setVerticalBorders(1, 2);
}

TGameSessionBase::~TGameSessionBase() = default;

// Creates only the queue; a null meta info gives the queue a null configuration rather than
// failing. connectProtocolMessageHandlers and setMinimapStorage with a marker storage both use
// this queue, so initialize must come before them.
void TGameSessionBase::initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    m_pProtocolMessageQueue = std::make_shared<TProtocolMessageQueue>(
        pMetaInfo ? pMetaInfo->queueConfiguration : nullptr, getClockService());
}

// Needs the creature and worldmap message handlers and the world map storage to exist. A null tile
// storage clears the lent storage in both handlers, and a null marker storage leaves no minimap
// message handler, so automap flag messages then reach no handler.
void TGameSessionBase::setMinimapStorage(
    std::shared_ptr<minimap::TMinimapTileStorage> pMinimapStorage,
    std::shared_ptr<minimap::TMinimapMarkerStorage> pMinimapMarkerStorage)
{
    // The storage lent by an earlier call is handed back before the pointer moves on, and this
    // also happens when the new tile storage is null.
    if (m_pLentMinimapStorage)
    {
        m_pLentMinimapStorage->handBack();
    }
    // The lent storage's position callback holds the worldmap handler only weakly, so the callback
    // never keeps the handler alive. Once the handler is gone, the callback answers with a
    // default-constructed coordinate.
    const std::weak_ptr<worldmap::TWorldmapProtocolMessageHandler> weakMapHandler =
        m_pWorldmapProtocolMessageHandler;
    m_pLentMinimapStorage =
        pMinimapStorage
            ? std::make_shared<TLentMinimapStorage>(pMinimapStorage,
                                                    [weakMapHandler]
                                                    {
                                                        const auto pHandler = weakMapHandler.lock();
                                                        return pHandler ? pHandler->playerPosition()
                                                                        : worldmap::TWorldMapCoordinate();
                                                    })
            : nullptr;
    // Both handlers get the same lent storage, or null when no tile storage was given.
    m_pCreatureProtocolMessageHandler->setMinimapStorage(m_pLentMinimapStorage);
    m_pWorldmapProtocolMessageHandler->setMinimapStorage(m_pLentMinimapStorage);
    if (pMinimapStorage)
    {
        // The tile storage is pointed at the session's world map storage only after both handlers
        // already hold the lent storage that wraps it.
        pMinimapStorage->setDataSource(m_pWorldMapStorage);
    }
    // The session drops its reference to any earlier minimap handler before making a new one.
    // After a call with a null marker storage, getMinimapProtocolMessageHandler therefore returns
    // null.
    m_pMinimapProtocolMessageHandler.reset();
    if (pMinimapMarkerStorage)
    {
        m_pMinimapProtocolMessageHandler = std::make_shared<minimap::TMinimapProtocolMessageHandler>(
            pMinimapMarkerStorage, getClockService());
        // Unlike the other queue signals, the automap flag message is connected here, and only
        // while a marker storage is set.
        connect(m_pProtocolMessageQueue.get(), &TProtocolMessageQueue::receivedAutomapFlagMessage,
                m_pMinimapProtocolMessageHandler.get(),
                &minimap::TMinimapProtocolMessageHandler::handleAutomapFlagMessage);
    }
}

// Hands one list to the chat message handler, the generic chat action provider and the chat action
// handler, so all three work on the same object. Needs createProtocolMessageHandlers and
// createGameActionProvidersAndHandlers to have run, since all three pointers are dereferenced.
void TGameSessionBase::setWhiteBlacklist(std::shared_ptr<chat::TWhiteBlacklist> pWhiteBlacklist)
{
    m_pChatProtocolMessageHandler->setWhiteBlacklist(pWhiteBlacklist);
    m_pGenericChatGameActionProvider->setWhiteBlacklist(pWhiteBlacklist);
    m_pChatGameActionHandler->setWhiteBlacklist(pWhiteBlacklist);
}

// The premium message handler and the VIP widget provider share one storage, which both must
// already exist to receive.
void TGameSessionBase::setPremiumTimeStorage(std::shared_ptr<TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumProtocolMessageHandler->setPremiumTimeStorage(pPremiumTimeStorage);
    m_pVipWidgetGameActionProvider->setPremiumTimeStorage(pPremiumTimeStorage);
}

bool TGameSessionBase::canChangePvPFrameSetting() const
{
    // Returns the flag that onSettingHintsFromServerChanged last stored from the server's setting
    // hints.
    return m_CanChangePvPFrameSetting;
}

std::int64_t TGameSessionBase::getRoundTripTime() const
{
    // The base session has no connection to measure, so it reports zero; the game server session
    // overrides this.
    return 0;
}

bool TGameSessionBase::hasUnhandledServerData() const
{
    // False before initialize has made the queue; after that, it is whatever the queue reports as
    // waiting.
    return m_pProtocolMessageQueue && m_pProtocolMessageQueue->hasIncomingMessagesWaiting();
}

std::weak_ptr<creatures::TCreature> TGameSessionBase::getPlayerCreature() const
{
    // Weak: empty until the creature storage reports the player, and expired once no one else
    // holds that creature.
    return m_pPlayerCreature;
}

::shared::TMilliseconds TGameSessionBase::getCurrentTime() const
{
    // Milliseconds on the session's clock, not wall time, so a clock passed to the constructor
    // decides what this returns.
    return ::shared::TMilliseconds(getClockService()->getElapsedMilliseconds());
}

std::uint32_t TGameSessionBase::getFrameCounter() const
{
    // Counts advanced frames. It is incremented at the start of advanceFrame, so frames that throw
    // later still count.
    return m_FrameCounter;
}

// Hook that advanceFrame calls once per frame, between the render volume update and the world map
// render provider's frame preparation. The base session moves nothing here.
void TGameSessionBase::updatePlayerMovement() {}

std::shared_ptr<::shared::IClockService> TGameSessionBase::getClockService() const
{
    return m_pClock;
}

std::shared_ptr<worldmap::TWorldMapViewport> TGameSessionBase::getWorldMapViewport() const
{
    return m_pViewport;
}

std::shared_ptr<renderer::TRenderVolumeProvider> TGameSessionBase::getRenderVolumeProvider() const
{
    // Null until createRenderProviders has run.
    return m_pRenderVolumeProvider;
}

std::shared_ptr<renderer::TWorldMapCamera> TGameSessionBase::getWorldMapCamera() const
{
    return m_pCamera;
}

std::shared_ptr<worldmap::TWorldMapStorage> TGameSessionBase::getWorldMapStorage() const
{
    // Null until createStorages has run. The creature, worldmap and effect message handlers and
    // several render providers all hold this same object.
    return m_pWorldMapStorage;
}

std::shared_ptr<worldmap::TAmbientLightStorage> TGameSessionBase::getAmbientLightStorage() const
{
    return m_pAmbientLightStorage;
}

std::shared_ptr<worldmap::TWorldMapPicker> TGameSessionBase::getWorldMapPicker() const
{
    return m_pWorldMapPicker;
}

std::shared_ptr<worldmap::TWorldMapRenderProvider> TGameSessionBase::getWorldMapRenderProvider() const
{
    return m_pWorldMapRenderProvider;
}

std::shared_ptr<effects::TNumericalEffectRenderProvider>
TGameSessionBase::getNumericalEffectRenderProvider() const
{
    return m_pNumericalEffectRenderProvider;
}

std::shared_ptr<worldmap::TCreatureHUDRenderProvider> TGameSessionBase::getCreatureHUDRenderProvider() const
{
    return m_pCreatureHUDRenderProvider;
}

std::shared_ptr<chat::TTextOverlayRenderProvider> TGameSessionBase::getTextOverlayRenderProvider() const
{
    return m_pTextOverlayRenderProvider;
}

std::shared_ptr<chat::TTextStorage> TGameSessionBase::getTextStorage() const
{
    return m_pTextStorage;
}

std::shared_ptr<chat::TChatChannelStorage> TGameSessionBase::getChatChannelStorage() const
{
    return m_pChatChannelStorage;
}

std::shared_ptr<TPlayerData> TGameSessionBase::getPlayerData() const
{
    return m_pPlayerData;
}

std::shared_ptr<creatures::TCreatureMovementSpeedCalculator>
TGameSessionBase::getCreatureMovementSpeedCalculator() const
{
    return m_pSpeedCalculator;
}

std::shared_ptr<TPlayerProtocolMessageHandler> TGameSessionBase::getPlayerProtocolMessageHandler() const
{
    return m_pPlayerProtocolMessageHandler;
}

std::shared_ptr<container::TContainerStorage> TGameSessionBase::getContainerStorage() const
{
    return m_pContainerStorage;
}

std::shared_ptr<container::TContainerRenderProvider> TGameSessionBase::getContainerRenderProvider() const
{
    return m_pContainerRenderProvider;
}

std::shared_ptr<input::TGenericGameActionHandler> TGameSessionBase::getGenericGameActionHandler() const
{
    return m_pGenericGameActionHandler;
}

std::shared_ptr<container::TContainerGameActionProvider>
TGameSessionBase::getContainerGameActionProvider() const
{
    return m_pContainerGameActionProvider;
}

std::shared_ptr<worldmap::TWorldMapGameActionProvider> TGameSessionBase::getWorldMapGameActionProvider() const
{
    return m_pWorldMapGameActionProvider;
}

std::shared_ptr<container::TContainerProtocolMessageHandler>
TGameSessionBase::getContainerProtocolMessageHandler() const
{
    return m_pContainerProtocolMessageHandler;
}

std::shared_ptr<chat::TChatProtocolMessageHandler> TGameSessionBase::getChatProtocolMessageHandler() const
{
    return m_pChatProtocolMessageHandler;
}

std::shared_ptr<market::TMarketStorage> TGameSessionBase::getMarketStorage() const
{
    return m_pMarketStorage;
}

std::shared_ptr<market::TMarketProtocolMessageHandler>
TGameSessionBase::getMarketProtocolMessageHandler() const
{
    return m_pMarketProtocolMessageHandler;
}

std::shared_ptr<trade::TNPCTradeStorage> TGameSessionBase::getNPCTradeStorage() const
{
    return m_pNPCTradeStorage;
}

std::shared_ptr<trade::TNPCTradeProtocolMessageHandler>
TGameSessionBase::getNPCTradeProtocolMessageHandler() const
{
    return m_pNPCTradeProtocolMessageHandler;
}

std::shared_ptr<trade::TPlayerTradeStorage> TGameSessionBase::getPlayerTradeStorage() const
{
    return m_pPlayerTradeStorage;
}

std::shared_ptr<trade::TPlayerTradeProtocolMessageHandler>
TGameSessionBase::getPlayerTradeProtocolMessageHandler() const
{
    return m_pPlayerTradeProtocolMessageHandler;
}

std::shared_ptr<creatures::TBattleListRenderProvider> TGameSessionBase::getBattleListRenderProvider() const
{
    return m_pBattleListRenderProvider;
}

std::shared_ptr<creatures::TBattleListGameActionProvider>
TGameSessionBase::getBattleListGameActionProvider() const
{
    return m_pBattleListGameActionProvider;
}

std::shared_ptr<chat::TChatGameActionProvider> TGameSessionBase::getChatGameActionProvider() const
{
    return m_pChatGameActionProvider;
}

std::shared_ptr<TTemporaryAppearanceInstanceHolder>
TGameSessionBase::getTemporaryAppearanceInstanceHolder() const
{
    return m_pTemporaryAppearanceInstanceHolder;
}

std::shared_ptr<creatures::TCreatureStorage> TGameSessionBase::getCreatureStorage() const
{
    return m_pCreatureStorage;
}

std::shared_ptr<creatures::TVipStorage> TGameSessionBase::getVipStorage() const
{
    return m_pVipStorage;
}

std::shared_ptr<creatures::TVipWidgetGameActionProvider>
TGameSessionBase::getVipWidgetGameActionProvider() const
{
    return m_pVipWidgetGameActionProvider;
}

std::shared_ptr<TExperienceCalculator> TGameSessionBase::getExperienceCalculator() const
{
    return m_pExperienceCalculator;
}

std::shared_ptr<TSpellStorage> TGameSessionBase::getSpellStorage() const
{
    return m_pSpellStorage;
}

std::shared_ptr<questlog::TQuestLogStorage> TGameSessionBase::getQuestLogStorage() const
{
    return m_pQuestLogStorage;
}

std::shared_ptr<questlog::TQuestLogProtocolMessageHandler>
TGameSessionBase::getQuestLogProtocolMessageHandler() const
{
    return m_pQuestLogProtocolMessageHandler;
}

std::shared_ptr<TServerModalDialogProtocolMessageHandler>
TGameSessionBase::getServerModalDialogProtocolMessageHandler() const
{
    return m_pServerModalDialogProtocolMessageHandler;
}

std::shared_ptr<reporting::TRuleViolationProtocolMessageHandler>
TGameSessionBase::getRuleViolationProtocolMessageHandler() const
{
    return m_pRuleViolationProtocolMessageHandler;
}

std::shared_ptr<reporting::TBugReportProtocolMessageHandler>
TGameSessionBase::getBugReportProtocolMessageHandler() const
{
    return m_pBugReportProtocolMessageHandler;
}

std::shared_ptr<TEditTextProtocolMessageHandler> TGameSessionBase::getEditTextProtocolMessageHandler() const
{
    return m_pEditTextProtocolMessageHandler;
}

std::shared_ptr<TGameProtocolMessageHandler> TGameSessionBase::getGameProtocolMessageHandler() const
{
    return m_pGameProtocolMessageHandler;
}

std::shared_ptr<creatures::TUnjustifiedPointsStorage> TGameSessionBase::getUnjustifiedPointsStorage() const
{
    return m_pUnjustifiedPointsStorage;
}

std::shared_ptr<store::TStoreStorage> TGameSessionBase::getStoreStorage() const
{
    return m_pStoreStorage;
}

std::shared_ptr<store::TStoreProtocolMessageHandler> TGameSessionBase::getStoreProtocolMessageHandler() const
{
    return m_pStoreProtocolMessageHandler;
}

std::shared_ptr<TPremiumProtocolMessageHandler> TGameSessionBase::getPremiumProtocolMessageHandler() const
{
    return m_pPremiumProtocolMessageHandler;
}

std::shared_ptr<tutorial::TTutorialProtocolMessageHandler>
TGameSessionBase::getTutorialProtocolMessageHandler() const
{
    return m_pTutorialProtocolMessageHandler;
}

std::shared_ptr<prey::TPreyStorage> TGameSessionBase::getPreyStorage() const
{
    return m_pPreyStorage;
}

std::shared_ptr<prey::TPreyProtocolMessageHandler> TGameSessionBase::getPreyProtocolMessageHandler() const
{
    return m_pPreyProtocolMessageHandler;
}

std::shared_ptr<imbuing::TImbuingProtocolMessageHandler>
TGameSessionBase::getImbuingProtocolMessageHandler() const
{
    return m_pImbuingProtocolMessageHandler;
}

std::shared_ptr<imbuing::TImbuingStorage> TGameSessionBase::getImbuingStorage() const
{
    return m_pImbuingStorage;
}

std::shared_ptr<TGameActionRouter> TGameSessionBase::getGameActionRouter() const
{
    return m_pGameActionRouter;
}

std::shared_ptr<protocol::TProtocolMessageQueue> TGameSessionBase::getProtocolMessageQueue() const
{
    // Null before initialize.
    return m_pProtocolMessageQueue;
}

std::shared_ptr<minimap::TMinimapProtocolMessageHandler>
TGameSessionBase::getMinimapProtocolMessageHandler() const
{
    // Null unless the last setMinimapStorage call was given a marker storage.
    return m_pMinimapProtocolMessageHandler;
}

std::shared_ptr<TLentMinimapStorage> TGameSessionBase::lentMinimapStorage() const
{
    // Null before the first setMinimapStorage call and after any call with a null tile storage.
    return m_pLentMinimapStorage;
}

void TGameSessionBase::onPrepareNextFrameToRender(
    const ::shared::TMicroseconds& CurrentAverageFramePrepareTime)
{
    // Any exception from a frame is logged and swallowed, so it never escapes into the code that
    // emitted the signal. State the failed frame already changed, such as the frame counter, stays
    // changed; the next frame starts from there.
    try
    {
        advanceFrame(CurrentAverageFramePrepareTime);
    }
    catch (...)
    {
        qWarning().noquote() << "Preparing the next frame failed:" << ::shared::describeCurrentException();
    }
}

void TGameSessionBase::advanceFrame(const ::shared::TMicroseconds& CurrentAverageFramePrepareTime)
{
    // Counted first, so the counter also advances for a frame that throws later.
    ++m_FrameCounter;
    // The average preparation time goes to the predictor's setOffset as a raw microsecond count
    // before the next timestamp is asked for, so the prediction reflects the latest average.
    m_pNextFrameTimestampPredictor->setOffset(CurrentAverageFramePrepareTime.count());
    // This timestamp is read once and drives every update below. The storages, the player's
    // animations, the ambient light and the prey appearances therefore all advance to the same
    // moment.
    const qint64 time = m_pNextFrameTimestampPredictor->nextFrameTimestamp();
    m_pNextFrameUpdater->update(time);
    // While there is no player creature, the viewport keeps its last centre and no player
    // animation runs.
    if (const auto player = m_pPlayerCreature.lock())
    {
        m_pViewport->setCentre(player->getSubfieldPosition());
        player->advanceAnimations(time);
    }
    m_pAmbientLightStorage->advance(time);
    m_pPreyStorage->updateMonsterAppearances(time);
    // The top-left pixel is read only after the centre has moved, so the camera follows the player
    // within the same frame.
    const worldmap::TWorldMapSubfieldCoordinate topLeft = m_pViewport->topLeftPixel();
    // Each floor shifts both axes by 32 times z. For example, a top-left of x 100, y 200, z 7
    // places the camera at 324, 424.
    m_pCamera->setPosition(static_cast<float>(topLeft.x + 32 * topLeft.z),
                           static_cast<float>(topLeft.y + 32 * topLeft.z));
    // The matrices are rebuilt after the position is set, so they match this frame's position.
    m_pCamera->updateMatrices();
    // The render volume was built from the viewport and world map storage in
    // createRenderProviders, and is refreshed here after the viewport has moved.
    m_pRenderVolumeProvider->update();
    updatePlayerMovement();
    // Frame preparation runs last, after the movement hook, so it sees everything this frame
    // changed.
    m_pWorldMapRenderProvider->prepareFrame();
}

void TGameSessionBase::onGameLoginSuccess()
{
    // Re-emits the game handler's login success as the session's own signal, so listeners need to
    // know only the session.
    emit gameLoginSuccessful();
}

void TGameSessionBase::onPlayerCreatureAddedToCreatureStorage(
    std::weak_ptr<quelm::creatures::TCreature> pPlayer)
{
    // Stored before the signal goes out, so a listener that calls getPlayerCreature inside its
    // handler already sees the new player.
    m_pPlayerCreature = pPlayer;
    emit playerCreatureAddedToCreatureStorage(pPlayer);
}

void TGameSessionBase::onNPCTradeOptionsModified()
{
    // Whenever the NPC trade storage reports a change, its current options are written back into
    // the client options, keeping the saved options in step.
    m_pClientOptions->setNpcTradeOptions(m_pNPCTradeStorage->tradeOptions());
}

void TGameSessionBase::onSettingHintsFromServerChanged(bool CanChangePvPFrameSetting)
{
    // Cached for canChangePvPFrameSetting.
    m_CanChangePvPFrameSetting = CanChangePvPFrameSetting;
}

void TGameSessionBase::onCanReportBugsSettingReceived(bool CanReportBugs)
{
    // The server's answer goes to both the chat and the world map action providers.
    m_pChatGameActionProvider->setCanReportBugs(CanReportBugs);
    m_pWorldMapGameActionProvider->setCanReportBugs(CanReportBugs);
}

void TGameSessionBase::createStorages(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo)
{
    // One clock serves every storage made here. pMetaInfo must not be null: its effect limit and
    // chat backlog length are read directly.
    const std::shared_ptr<::shared::IClockService> clock = getClockService();
    // On the session's clock, which a replay runs at its own pace: the readers ask on that clock.
    m_pExperienceCalculator = std::make_shared<TExperienceCalculator>(clock);
    // The calculator is captured weakly. The connection, whose context object is the player data,
    // lives as long as the player data but never keeps the calculator alive; once the calculator
    // is gone, gains are dropped.
    const std::weak_ptr<TExperienceCalculator> weakCalculator = m_pExperienceCalculator;
    connect(m_pPlayerData.get(), &TPlayerData::experienceGained, m_pPlayerData.get(),
            [weakCalculator](const TPlayerData::ExperiencePoints& Gain)
            {
                if (const auto calculator = weakCalculator.lock())
                {
                    calculator->addExperience(Gain);
                }
            });
    // The world map storage takes the speed calculator from the constructor, which the game
    // message handler is also given.
    m_pWorldMapStorage = std::make_shared<worldmap::TWorldMapStorage>(m_pSpeedCalculator, clock);
    m_pWorldMapStorage->setHorizontalMargins(0, 0);
    m_pWorldMapStorage->setVerticalMargins(0, 0);
    m_pAmbientLightStorage = std::make_shared<worldmap::TAmbientLightStorage>();
    m_pCreatureStorage = std::make_shared<creatures::TCreatureStorage>();
    // The meta info caps how many effects the storage holds.
    m_pEffectStorage = std::make_shared<effects::TEffectStorage>(pMetaInfo->maximumNumberOfEffects);
    m_pTextStorage = std::make_shared<chat::TTextStorage>(clock);
    // The entry factory is held only by the chat channel storage below. Its backlog length is
    // clamped at zero: -5 becomes 0, and 300 stays 300.
    const auto chatEntryFactory = std::make_shared<chat::TClientChatEntryFactory>(clock);
    // A negative backlog length from config.ini keeps no backlog rather than a huge one.
    m_pChatChannelStorage = std::make_shared<chat::TChatChannelStorage>(
        static_cast<uint32_t>(std::max<std::int32_t>(pMetaInfo->maximumChatBacklogLength, 0)),
        chatEntryFactory);
    m_pContainerStorage = std::make_shared<container::TContainerStorage>();
    m_pItemCountStorage = std::make_shared<container::TItemCountStorage>();
    m_pVipStorage = std::make_shared<creatures::TVipStorage>();
    m_pSpellStorage = std::make_shared<TSpellStorage>();
    m_pUnjustifiedPointsStorage = std::make_shared<creatures::TUnjustifiedPointsStorage>();
    m_pPreyStorage = std::make_shared<prey::TPreyStorage>();
    // The market's appearance list is filled once, here, from the appearances manager's market
    // appearance types.
    const auto marketAppearanceStorage =
        std::make_shared<market::TMarketAppearanceStorage>(m_pAppearanceInstanceFactory);
    marketAppearanceStorage->setEntries(m_pAppearancesManager->marketAppearanceTypes());
    m_pMarketStorage = std::make_shared<market::TMarketStorage>(marketAppearanceStorage, m_pPlayerData);
    // The NPC trade storage starts from the saved trade options and the player's inventory
    // container. Later option changes flow back through onNPCTradeOptionsModified.
    m_pNPCTradeStorage = std::make_shared<trade::TNPCTradeStorage>(
        m_pPlayerData, m_pContainerStorage->getInventoryContainer(), m_pClientOptions->npcTradeOptions());
    m_pPlayerTradeStorage = std::make_shared<trade::TPlayerTradeStorage>();
    m_pQuestLogStorage = std::make_shared<questlog::TQuestLogStorage>();
    m_pStoreStorage = std::make_shared<store::TStoreStorage>();
    m_pImbuingStorage = std::make_shared<imbuing::TImbuingStorage>();

    // Each player the creature storage reports sets m_pPlayerCreature and is re-emitted as the
    // session signal that the text storage and chat handler listen to.
    connect(m_pCreatureStorage.get(), &creatures::TCreatureStorage::playerAdded, this,
            &TGameSessionBase::onPlayerCreatureAddedToCreatureStorage);
    // Weak capture with the text storage as context object: the connection ends when the text
    // storage is destroyed and never keeps it alive.
    const std::weak_ptr<chat::TTextStorage> weakTextStorage = m_pTextStorage;
    connect(this, &IGameSession::playerCreatureAddedToCreatureStorage, m_pTextStorage.get(),
            [weakTextStorage](std::weak_ptr<quelm::creatures::TCreature> pPlayer)
            {
                if (const auto textStorage = weakTextStorage.lock())
                {
                    textStorage->onPlayerCreatureAddedToGameSession(pPlayer.lock());
                }
            });
    connect(m_pNPCTradeStorage.get(), &trade::TNPCTradeStorage::tradeOptionsModified, this,
            &TGameSessionBase::onNPCTradeOptionsModified);
    // The trade's buy limit and sellable counts follow the player's capacity and equipment.
    connect(m_pPlayerData.get(), &TPlayerData::playerDataChanged, m_pNPCTradeStorage.get(),
            &trade::TNPCTradeStorage::onPlayerDataChanged);
    // Inventory changes reach the NPC trade storage straight from the inventory container that the
    // container storage owns.
    connect(m_pContainerStorage->getInventoryContainer().get(),
            &container::TInventoryContainer::inventoryChanged, m_pNPCTradeStorage.get(),
            &trade::TNPCTradeStorage::onEquippedItemsHaveChanged);

    // Made last; it depends only on the appearance instance factory.
    m_pTemporaryAppearanceInstanceHolder =
        std::make_shared<TTemporaryAppearanceInstanceHolder>(m_pAppearanceInstanceFactory);
}

void TGameSessionBase::createProtocolMessageHandlers()
{
    // Needs createStorages first, because every handler here takes storages by pointer. Several
    // handlers share one storage; for example, the creature, worldmap and effect handlers all hold
    // the world map storage.
    const std::shared_ptr<::shared::IClockService> clock = getClockService();
    m_pCreatureProtocolMessageHandler = std::make_shared<creatures::TCreatureProtocolMessageHandler>(
        m_pWorldMapStorage, m_pCreatureStorage, m_pAppearanceInstanceFactory, clock);
    // The worldmap handler also holds the creature handler, so the creature handler must be
    // created first.
    m_pWorldmapProtocolMessageHandler = std::make_shared<worldmap::TWorldmapProtocolMessageHandler>(
        m_pWorldMapStorage, m_pAmbientLightStorage, m_pCreatureStorage, m_pEffectStorage,
        m_pAppearanceInstanceFactory, clock, m_pViewport, m_pCreatureProtocolMessageHandler);
    m_pEffectProtocolMessageHandler = std::make_shared<effects::TEffectProtocolMessageHandler>(
        m_pEffectStorage, m_pWorldMapStorage, m_pAppearanceInstanceFactory, clock);
    // The player creature passed here is whatever m_pPlayerCreature holds at this moment; the
    // connection below tells the handler about each player added later.
    m_pChatProtocolMessageHandler = std::make_shared<chat::TChatProtocolMessageHandler>(
        m_pEffectStorage, m_pTextStorage, m_pChatChannelStorage, clock, m_pClientOptions, m_pUrlTools,
        m_pPlayerCreature);
    connect(this, &IGameSession::playerCreatureAddedToCreatureStorage, m_pChatProtocolMessageHandler.get(),
            &chat::TChatProtocolMessageHandler::onPlayerCreatureAddedToCreatureStorage);
    m_pPlayerProtocolMessageHandler = std::make_shared<TPlayerProtocolMessageHandler>(
        m_pPlayerData, m_pCreatureStorage, m_pSpellStorage, clock, m_pClientOptions->playerOptions(),
        m_pClientOptions->generalOptions()->allowAllToInspectPlayer());
    m_pGameProtocolMessageHandler = std::make_shared<TGameProtocolMessageHandler>(
        m_pSpeedCalculator, m_pAppearanceInstanceFactory, clock);
    // The game handler's login success, setting hints and bug-report flag all come back to this
    // session's slots, which pass them on to listeners and providers.
    connect(m_pGameProtocolMessageHandler.get(), &TGameProtocolMessageHandler::loginSuccess, this,
            &TGameSessionBase::onGameLoginSuccess);
    connect(m_pGameProtocolMessageHandler.get(), &TGameProtocolMessageHandler::settingHintsFromServer, this,
            &TGameSessionBase::onSettingHintsFromServerChanged);
    connect(m_pGameProtocolMessageHandler.get(), &TGameProtocolMessageHandler::canReportBugsSettingReceived,
            this, &TGameSessionBase::onCanReportBugsSettingReceived);
    m_pContainerProtocolMessageHandler = std::make_shared<container::TContainerProtocolMessageHandler>(
        m_pContainerStorage, m_pItemCountStorage, m_pAppearanceInstanceFactory, clock);
    m_pMarketProtocolMessageHandler =
        std::make_shared<market::TMarketProtocolMessageHandler>(m_pMarketStorage);
    m_pNPCTradeProtocolMessageHandler = std::make_shared<trade::TNPCTradeProtocolMessageHandler>(
        m_pNPCTradeStorage, m_pAppearanceInstanceFactory, clock);
    m_pPlayerTradeProtocolMessageHandler = std::make_shared<trade::TPlayerTradeProtocolMessageHandler>(
        m_pPlayerTradeStorage, m_pAppearanceInstanceFactory, clock);
    m_pVipProtocolMessageHandler = std::make_shared<creatures::TVipProtocolMessageHandler>(m_pVipStorage);
    m_pQuestLogProtocolMessageHandler =
        std::make_shared<questlog::TQuestLogProtocolMessageHandler>(m_pQuestLogStorage);
    m_pServerModalDialogProtocolMessageHandler = std::make_shared<TServerModalDialogProtocolMessageHandler>();
    m_pRuleViolationProtocolMessageHandler =
        std::make_shared<reporting::TRuleViolationProtocolMessageHandler>();
    m_pBugReportProtocolMessageHandler = std::make_shared<reporting::TBugReportProtocolMessageHandler>();
    m_pEditTextProtocolMessageHandler =
        std::make_shared<TEditTextProtocolMessageHandler>(m_pAppearanceInstanceFactory, clock);
    m_pUnjustifiedPointsProtocolMessageHandler =
        std::make_shared<creatures::TUnjustifiedPointsProtocolMessageHandler>(m_pUnjustifiedPointsStorage);
    // The store handler is given the market storage as well as its own.
    m_pStoreProtocolMessageHandler =
        std::make_shared<store::TStoreProtocolMessageHandler>(m_pStoreStorage, m_pMarketStorage);
    m_pPremiumProtocolMessageHandler = std::make_shared<TPremiumProtocolMessageHandler>();
    m_pTutorialProtocolMessageHandler = std::make_shared<tutorial::TTutorialProtocolMessageHandler>();
    m_pPreyProtocolMessageHandler =
        std::make_shared<prey::TPreyProtocolMessageHandler>(m_pPreyStorage, m_pAppearanceInstanceFactory);
    m_pImbuingProtocolMessageHandler =
        std::make_shared<imbuing::TImbuingProtocolMessageHandler>(m_pImbuingStorage);
}

void TGameSessionBase::createRenderProviders()
{
    // The predictor and the updater are made here, and advanceFrame uses both, so no frame may be
    // prepared before this step.
    m_pNextFrameTimestampPredictor =
        std::make_shared<worldmap::TNextFrameTimestampPredictor>(getClockService());
    m_pRenderVolumeProvider =
        std::make_shared<renderer::TRenderVolumeProvider>(m_pViewport, m_pWorldMapStorage);
    // Local copies are captured by value, so each updatable function owns its storage and calls it
    // without going through the session.
    const std::shared_ptr<chat::TTextStorage> textStorage = m_pTextStorage;
    const std::shared_ptr<market::TMarketStorage> marketStorage = m_pMarketStorage;
    const std::shared_ptr<trade::TNPCTradeStorage> npcTradeStorage = m_pNPCTradeStorage;
    const std::shared_ptr<trade::TPlayerTradeStorage> playerTradeStorage = m_pPlayerTradeStorage;
    // The updater gets the world map, effect and container storages directly, and the text,
    // market, NPC trade and player trade storages wrapped in functions. Each is called with the
    // frame timestamp that advanceFrame passes to update.
    m_pNextFrameUpdater = std::make_shared<renderer::TNextFrameUpdater>(
        m_pWorldMapStorage, m_pEffectStorage,
        std::make_shared<TNextFrameUpdatableFunction>([textStorage](qint64 Time)
                                                      { textStorage->updateTexts(Time); }),
        m_pContainerStorage,
        std::make_shared<TNextFrameUpdatableFunction>(
            [marketStorage](qint64 Time) { marketStorage->advanceCategoryItemAnimations(Time); }),
        std::make_shared<TNextFrameUpdatableFunction>([npcTradeStorage](qint64 Time)
                                                      { npcTradeStorage->updateTraderItemSprites(Time); }),
        std::make_shared<TNextFrameUpdatableFunction>(
            [playerTradeStorage](qint64 Time) { playerTradeStorage->updateOfferAppearanceInstances(Time); }));
    // Besides the storages it draws, the provider takes the appearance instance factory's instance
    // tracker.
    m_pWorldMapRenderProvider = std::make_shared<worldmap::TWorldMapRenderProvider>(
        m_pRenderVolumeProvider, m_pWorldMapStorage, m_pAmbientLightStorage, m_pEffectStorage,
        m_pClientOptions, m_pAppearanceInstanceFactory->instanceTracker());
    // The picker needs the render volume and the world map render provider, so it comes after
    // both.
    m_pWorldMapPicker = std::make_shared<worldmap::TWorldMapPicker>(
        m_pRenderVolumeProvider, m_pWorldMapRenderProvider, m_pWorldMapStorage);
    // The helper is built from the numerical effect font and is held only by the provider made
    // next.
    const auto fontMetricsHelper = std::make_shared<chat::TFontMetricsHelper>(effects::numericalEffectFont());
    m_pNumericalEffectRenderProvider = std::make_shared<effects::TNumericalEffectRenderProvider>(
        m_pEffectStorage, fontMetricsHelper, m_pWorldMapStorage);
    m_pCreatureHUDRenderProvider = std::make_shared<worldmap::TCreatureHUDRenderProvider>(
        m_pWorldMapStorage, m_pCreatureStorage, m_pViewport, m_pWorldMapRenderProvider, m_pPlayerData,
        m_pClientOptions);
    m_pTextOverlayRenderProvider = std::make_shared<chat::TTextOverlayRenderProvider>(m_pTextStorage);
    m_pContainerRenderProvider = std::make_shared<container::TContainerRenderProvider>(m_pContainerStorage);
    m_pBattleListRenderProvider =
        std::make_shared<creatures::TBattleListRenderProvider>(m_pCreatureStorage, m_pViewport);
}

void TGameSessionBase::createGameActionProvidersAndHandlers()
{
    // The generic chat provider is shared: the object provider and the chat provider both wrap the
    // same instance.
    m_pGenericChatGameActionProvider =
        std::make_shared<input::TGenericChatGameActionProvider>(m_pChatChannelStorage, m_pVipStorage);
    m_pPartyGameActionProvider =
        std::make_shared<creatures::TPartyGameActionProvider>(m_pCreatureStorage, m_pPlayerData);
    m_pInspectPlayerGameActionProvider =
        std::make_shared<creatures::TInspectPlayerGameActionProvider>(m_pCreatureStorage, m_pClientOptions);
    // The object provider is shared in turn by the battle list, world map and container providers.
    m_pGenericObjectGameActionProvider = std::make_shared<input::TGenericObjectGameActionProvider>(
        m_pCreatureStorage, m_pGenericChatGameActionProvider, m_pPartyGameActionProvider,
        m_pInspectPlayerGameActionProvider);
    m_pBattleListGameActionProvider =
        std::make_shared<creatures::TBattleListGameActionProvider>(m_pGenericObjectGameActionProvider);
    // The world map provider needs the picker, so createRenderProviders must have run.
    m_pWorldMapGameActionProvider = std::make_shared<worldmap::TWorldMapGameActionProvider>(
        m_pWorldMapPicker, m_pGenericObjectGameActionProvider);
    m_pContainerGameActionProvider = std::make_shared<container::TContainerGameActionProvider>(
        m_pContainerStorage, m_pGenericObjectGameActionProvider);
    m_pChatGameActionProvider = std::make_shared<chat::TChatGameActionProvider>(
        m_pChatChannelStorage, m_pGenericChatGameActionProvider);
    m_pVipWidgetGameActionProvider = std::make_shared<creatures::TVipWidgetGameActionProvider>(m_pVipStorage);

    // One context helper is shared by the generic, container, world map, use-with and player trade
    // handlers.
    const auto contextHelper = std::make_shared<protocol::TGameActionContextHelper>();
    m_pGenericGameActionHandler = std::make_shared<input::TGenericGameActionHandler>(
        m_pContainerStorage, contextHelper, m_pClientOptions);
    // The creatures handler reaches the world map render provider through a highlighted instance
    // forwarder rather than holding it directly.
    m_pCreaturesGameActionHandler = std::make_shared<creatures::TCreaturesGameActionHandler>(
        m_pCreatureStorage, m_pClipboardHelper,
        std::make_shared<THighlightedInstanceForwarder>(m_pWorldMapRenderProvider), m_pClientOptions);
    m_pPlayerGameActionHandler =
        std::make_shared<TPlayerGameActionHandler>(m_pCreatureStorage, m_pPlayerData);
    m_pContainerGameActionHandler = std::make_shared<container::TContainerGameActionHandler>(
        m_pContainerStorage, m_pItemCountStorage, contextHelper);
    m_pWorldMapGameActionHandler = std::make_shared<worldmap::TWorldMapGameActionHandler>(contextHelper);
    m_pUseWithGameActionHandler =
        std::make_shared<input::TUseWithGameActionHandler>(contextHelper, m_pAppearancesManager);
    m_pChatGameActionHandler = std::make_shared<chat::TChatGameActionHandler>(
        m_pChatChannelStorage, m_pTextStorage, m_pClientOptions, getClockService());
    m_pVipGameActionHandler = std::make_shared<creatures::TVipGameActionHandler>(m_pVipStorage);
    m_pPlayerTradeGameActionHandler = std::make_shared<trade::TPlayerTradeGameActionHandler>(
        m_pCreatureStorage, contextHelper, m_pPlayerTradeStorage);
    // The store and prey handlers take their protocol message handlers, so
    // createProtocolMessageHandlers must come first.
    m_pStoreGameActionHandler =
        std::make_shared<store::TStoreGameActionHandler>(m_pStoreProtocolMessageHandler);
    m_pPreyGameActionHandler = std::make_shared<prey::TPreyGameActionHandler>(m_pPreyProtocolMessageHandler);
    // Needs the battle list render provider, so createRenderProviders must have run.
    m_pBattleListGameActionHandler = std::make_shared<gamewindow::TBattleListGameActionHandler>(
        m_pClientOptions, m_pCreatureStorage, m_pBattleListRenderProvider);
}

void TGameSessionBase::connectProtocolMessageHandlers()
{
    // The queue is used through a raw pointer: initialize must have made it, and every handler
    // below must exist. When several handlers take one signal, Qt calls them in the order
    // connected here.
    TProtocolMessageQueue* const q = m_pProtocolMessageQueue.get();

    const auto effects = m_pEffectProtocolMessageHandler.get();
    using TEffects = effects::TEffectProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedGraphicalEffectMessage, effects,
            &TEffects::handleGraphicalEffectMessage);
    connect(q, &TProtocolMessageQueue::receivedMissileEffectMessage, effects,
            &TEffects::handleMissileEffectMessage);

    const auto chat = m_pChatProtocolMessageHandler.get();
    using TChat = chat::TChatProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedTalkMessage, chat, &TChat::handleTalkMessage);
    connect(q, &TProtocolMessageQueue::receivedMessageMessage, chat, &TChat::handleMessageMessage);
    connect(q, &TProtocolMessageQueue::receivedOpenChannelMessage, chat, &TChat::handleOpenChannelMessage);
    connect(q, &TProtocolMessageQueue::receivedOpenOwnChannelMessage, chat,
            &TChat::handleOpenOwnChannelMessage);
    connect(q, &TProtocolMessageQueue::receivedCloseChannelMessage, chat, &TChat::handleCloseChannelMessage);
    connect(q, &TProtocolMessageQueue::receivedChannelsMessage, chat, &TChat::handleChannelsMessage);
    connect(q, &TProtocolMessageQueue::receivedPrivateChannelMessage, chat,
            &TChat::handlePrivateChannelMessage);
    connect(q, &TProtocolMessageQueue::receivedChannelEventMessage, chat, &TChat::handleChannelEventMessage);

    const auto map = m_pWorldmapProtocolMessageHandler.get();
    using TMap = worldmap::TWorldmapProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedCreateOnMapMessage, map, &TMap::handleCreateOnMapMessage);
    connect(q, &TProtocolMessageQueue::receivedChangeOnMapMessage, map, &TMap::handleChangeOnMapMessage);
    connect(q, &TProtocolMessageQueue::receivedDeleteOnMapMessage, map, &TMap::handleDeleteOnMapMessage);
    connect(q, &TProtocolMessageQueue::receivedFullMapMessage, map, &TMap::handleFullMapMessage);
    connect(q, &TProtocolMessageQueue::receivedLeftColumnMessage, map, &TMap::handleLeftColumnMessage);
    connect(q, &TProtocolMessageQueue::receivedRightColumnMessage, map, &TMap::handleRightColumnMessage);
    connect(q, &TProtocolMessageQueue::receivedTopRowMessage, map, &TMap::handleTopRowMessage);
    connect(q, &TProtocolMessageQueue::receivedBottomRowMessage, map, &TMap::handleBottomRowMessage);
    connect(q, &TProtocolMessageQueue::receivedTopFloorMessage, map, &TMap::handleTopFloorMessage);
    connect(q, &TProtocolMessageQueue::receivedBottomFloorMessage, map, &TMap::handleBottomFloorMessage);
    connect(q, &TProtocolMessageQueue::receivedFieldDataMessage, map, &TMap::handleFieldDataMessage);
    connect(q, &TProtocolMessageQueue::receivedAmbientLightMessage, map, &TMap::handleAmbientLightMessage);

    const auto creatures = m_pCreatureProtocolMessageHandler.get();
    using TCreatures = creatures::TCreatureProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedMoveCreatureMessage, creatures,
            &TCreatures::handleMoveCreatureMessage);
    // Login success fans out to four handlers, called in connection order: creature, then player,
    // then game, then store.
    connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, creatures,
            &TCreatures::handleLoginSuccessMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureOutfitMessage, creatures,
            &TCreatures::handleCreatureOutfitMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureHealthMessage, creatures,
            &TCreatures::handleCreatureHealthMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureSpeedMessage, creatures,
            &TCreatures::handleCreatureSpeedMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureSkullMessage, creatures,
            &TCreatures::handleCreatureSkullMessage);
    connect(q, &TProtocolMessageQueue::receivedCreaturePartyMessage, creatures,
            &TCreatures::handleCreaturePartyMessage);
    connect(q, &TProtocolMessageQueue::receivedInspectionStateMessage, creatures,
            &TCreatures::handleInspectionStateMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureUnpassMessage, creatures,
            &TCreatures::handleCreatureUnpassMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureMarksMessage, creatures,
            &TCreatures::handleCreatureMarksMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureDataMessage, creatures,
            &TCreatures::handleCreatureDataMessage);
    connect(q, &TProtocolMessageQueue::receivedCreatureLightMessage, creatures,
            &TCreatures::handleCreatureLightMessage);
    connect(q, &TProtocolMessageQueue::receivedClearTargetMessage, creatures,
            &TCreatures::handleClearTargetMessage);
    connect(q, &TProtocolMessageQueue::receivedCreaturePvPHelpersMessage, creatures,
            &TCreatures::handleCreaturePvPHelpersMessage);

    const auto vip = m_pVipProtocolMessageHandler.get();
    using TVip = creatures::TVipProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedBuddyDataMessage, vip, &TVip::handleBuddyData);
    connect(q, &TProtocolMessageQueue::receivedBuddyStatusChangeMessage, vip, &TVip::handleBuddyStatusChange);
    connect(q, &TProtocolMessageQueue::receivedBuddyGroupDataMessage, vip, &TVip::handleBuddyGroupData);

    const auto unjustified = m_pUnjustifiedPointsProtocolMessageHandler.get();
    using TUnjustified = creatures::TUnjustifiedPointsProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedUnjustifiedPointsMessage, unjustified,
            &TUnjustified::handleUnjustifiedPoints);
    connect(q, &TProtocolMessageQueue::receivedPvpSituationsMessage, unjustified,
            &TUnjustified::handlePvpSituations);

    const auto player = m_pPlayerProtocolMessageHandler.get();
    using TPlayer = TPlayerProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedPlayerDataBasicMessage, player,
            &TPlayer::handlePlayerDataBasicMessage);
    connect(q, &TProtocolMessageQueue::receivedPlayerDataCurrentMessage, player,
            &TPlayer::handlePlayerDataCurrentMessage);
    connect(q, &TProtocolMessageQueue::receivedPlayerSkillsMessage, player,
            &TPlayer::handlePlayerSkillsMessage);
    connect(q, &TProtocolMessageQueue::receivedPlayerStateMessage, player,
            &TPlayer::handlePlayerStateMessage);
    // Creature speed reaches the creature handler, connected above, first and the player handler
    // second.
    connect(q, &TProtocolMessageQueue::receivedCreatureSpeedMessage, player,
            &TPlayer::handleCreatureSpeedMessage);
    connect(q, &TProtocolMessageQueue::receivedSnapBackMessage, player, &TPlayer::handleSnapBackMessage);
    connect(q, &TProtocolMessageQueue::receivedSetTacticsMessage, player, &TPlayer::handleSetTacticsMessage);
    connect(q, &TProtocolMessageQueue::receivedOutfitMessage, player, &TPlayer::handleOutfitMessage);
    connect(q, &TProtocolMessageQueue::receivedSpellDelayMessage, player, &TPlayer::handleSpellDelayMessage);
    connect(q, &TProtocolMessageQueue::receivedSpellGroupDelayMessage, player,
            &TPlayer::handleSpellGroupDelayMessage);
    connect(q, &TProtocolMessageQueue::receivedBlessingsMessage, player, &TPlayer::handleBlessingsMessage);
    connect(q, &TProtocolMessageQueue::receivedSwitchPresetMessage, player,
            &TPlayer::handleSwitchPresetMessage);
    connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, player,
            &TPlayer::handleLoginSuccessMessage);
    connect(q, &TProtocolMessageQueue::receivedResourceBalanceMessage, player,
            &TPlayer::handleResourceBalanceMessage);

    // In the other direction, the player handler's walk, path, turn, stop and cancel requests go
    // out through the queue's send slots.
    connect(player, &TPlayer::sendGoNorth, q, &TProtocolMessageQueue::sendGoNorth);
    connect(player, &TPlayer::sendGoEast, q, &TProtocolMessageQueue::sendGoEast);
    connect(player, &TPlayer::sendGoSouth, q, &TProtocolMessageQueue::sendGoSouth);
    connect(player, &TPlayer::sendGoWest, q, &TProtocolMessageQueue::sendGoWest);
    connect(player, &TPlayer::sendStop, q, &TProtocolMessageQueue::sendStop);
    connect(player, &TPlayer::sendCancel, q, &TProtocolMessageQueue::sendCancel);
    connect(player, &TPlayer::sendGoNorthEast, q, &TProtocolMessageQueue::sendGoNorthEast);
    connect(player, &TPlayer::sendGoSouthEast, q, &TProtocolMessageQueue::sendGoSouthEast);
    connect(player, &TPlayer::sendGoSouthWest, q, &TProtocolMessageQueue::sendGoSouthWest);
    connect(player, &TPlayer::sendGoNorthWest, q, &TProtocolMessageQueue::sendGoNorthWest);
    connect(player, &TPlayer::sendGoPath, q, &TProtocolMessageQueue::sendGoPath);
    connect(player, &TPlayer::sendRotateNorth, q, &TProtocolMessageQueue::sendRotateNorth);
    connect(player, &TPlayer::sendRotateEast, q, &TProtocolMessageQueue::sendRotateEast);
    connect(player, &TPlayer::sendRotateSouth, q, &TProtocolMessageQueue::sendRotateSouth);
    connect(player, &TPlayer::sendRotateWest, q, &TProtocolMessageQueue::sendRotateWest);

    const auto game = m_pGameProtocolMessageHandler.get();
    using TGame = TGameProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, game, &TGame::handleLoginSuccessMessage);
    connect(q, &TProtocolMessageQueue::receivedInspectionListMessage, game,
            &TGame::handleInspectionListMessage);

    const auto container = m_pContainerProtocolMessageHandler.get();
    using TContainer = container::TContainerProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedSetInventoryMessage, container,
            &TContainer::handleSetInventoryMessage);
    connect(q, &TProtocolMessageQueue::receivedDeleteInventoryMessage, container,
            &TContainer::handleDeleteInventoryMessage);
    connect(q, &TProtocolMessageQueue::receivedPlayerInventoryMessage, container,
            &TContainer::handlePlayerInventoryMessage);
    connect(q, &TProtocolMessageQueue::receivedContainerMessage, container,
            &TContainer::handleContainerMessage);
    connect(q, &TProtocolMessageQueue::receivedCloseContainerMessage, container,
            &TContainer::handleCloseContainerMessage);
    connect(q, &TProtocolMessageQueue::receivedChangeInContainerMessage, container,
            &TContainer::handleChangeInContainerMessage);
    connect(q, &TProtocolMessageQueue::receivedDeleteInContainerMessage, container,
            &TContainer::handleDeleteInContainerMessage);
    connect(q, &TProtocolMessageQueue::receivedCreateInContainerMessage, container,
            &TContainer::handleCreateInContainerMessage);

    const auto market = m_pMarketProtocolMessageHandler.get();
    using TMarket = market::TMarketProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedMarketEnterMessage, market,
            &TMarket::handleMarketEnterMessage);
    connect(q, &TProtocolMessageQueue::receivedMarketLeaveMessage, market,
            &TMarket::handleMarketLeaveMessage);
    connect(q, &TProtocolMessageQueue::receivedMarketDetailMessage, market,
            &TMarket::handleMarketDetailMessage);
    connect(q, &TProtocolMessageQueue::receivedMarketBrowseMessage, market,
            &TMarket::handleMarketBrowseMessage);
    // Message messages go to chat first, then market, then rule violation.
    connect(q, &TProtocolMessageQueue::receivedMessageMessage, market, &TMarket::handleMessageMessage);

    const auto npcTrade = m_pNPCTradeProtocolMessageHandler.get();
    using TNpcTrade = trade::TNPCTradeProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedNPCOfferMessage, npcTrade, &TNpcTrade::handleNPCOfferMessage);
    connect(q, &TProtocolMessageQueue::receivedPlayerGoodsMessage, npcTrade,
            &TNpcTrade::handlePlayerGoodsMessage);
    connect(q, &TProtocolMessageQueue::receivedCloseNPCTradeMessage, npcTrade,
            &TNpcTrade::handleCloseNPCTradeMessage);
    // Dead messages reach the NPC trade handler first and the imbuing handler second.
    connect(q, &TProtocolMessageQueue::receivedDeadMessage, npcTrade, &TNpcTrade::handleDeadMessage);

    const auto playerTrade = m_pPlayerTradeProtocolMessageHandler.get();
    using TPlayerTrade = trade::TPlayerTradeProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedOwnOfferMessage, playerTrade,
            &TPlayerTrade::handleOwnOfferMessage);
    connect(q, &TProtocolMessageQueue::receivedCounterOfferMessage, playerTrade,
            &TPlayerTrade::handleCounterOfferMessage);
    connect(q, &TProtocolMessageQueue::receivedCloseTradeMessage, playerTrade,
            &TPlayerTrade::handleCloseTradeMessage);

    const auto questLog = m_pQuestLogProtocolMessageHandler.get();
    using TQuestLog = questlog::TQuestLogProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedQuestLogMessage, questLog, &TQuestLog::handleQuestLogMessage);
    connect(q, &TProtocolMessageQueue::receivedQuestLineMessage, questLog,
            &TQuestLog::handleQuestLineMessage);

    connect(q, &TProtocolMessageQueue::receivedShowModalDialogMessage,
            m_pServerModalDialogProtocolMessageHandler.get(),
            &TServerModalDialogProtocolMessageHandler::handleShowModalDialogMessage);
    connect(q, &TProtocolMessageQueue::receivedMessageMessage, m_pRuleViolationProtocolMessageHandler.get(),
            &reporting::TRuleViolationProtocolMessageHandler::handleMessageMessage);

    const auto editText = m_pEditTextProtocolMessageHandler.get();
    using TEditText = TEditTextProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedEditTextMessage, editText, &TEditText::handleEditTextMessage);
    connect(q, &TProtocolMessageQueue::receivedEditListMessage, editText, &TEditText::handleEditListMessage);
    connect(q, &TProtocolMessageQueue::receivedEditGuildMessageMessage, editText,
            &TEditText::handleEditGuildMessageMessage);

    const auto store = m_pStoreProtocolMessageHandler.get();
    using TStore = store::TStoreProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedLoginSuccessMessage, store,
            &TStore::handleLoginSuccessMessage);
    connect(q, &TProtocolMessageQueue::receivedIngameShopMessage, store, &TStore::handleIngameShopMessage);
    connect(q, &TProtocolMessageQueue::receivedIngameShopOffersMessage, store,
            &TStore::handleIngameShopOffersMessage);
    connect(q, &TProtocolMessageQueue::receivedRequestPurchaseDataMessage, store,
            &TStore::handleRequestPurchaseDataMessage);
    connect(q, &TProtocolMessageQueue::receivedCreditBalanceMessage, store,
            &TStore::handleCreditBalanceMessage);
    connect(q, &TProtocolMessageQueue::receivedUpdatingShopBalanceMessage, store,
            &TStore::handleUpdatingShopBalanceMessage);
    connect(q, &TProtocolMessageQueue::receivedTransactionHistoryMessage, store,
            &TStore::handleTransactionHistoryMessage);
    connect(q, &TProtocolMessageQueue::receivedIngameShopSuccessMessage, store,
            &TStore::handleIngameShopSuccessMessage);
    connect(q, &TProtocolMessageQueue::receivedIngameShopErrorMessage, store,
            &TStore::handleIngameShopErrorMessage);
    connect(q, &TProtocolMessageQueue::receivedSetStoreDeeplinkMessage, store,
            &TStore::handleSetStoreDeeplinkMessage);
    connect(q, &TProtocolMessageQueue::receivedStoreButtonIndicatorsMessage, store,
            &TStore::handleStoreButtonIndicatorsMessage);

    const auto premium = m_pPremiumProtocolMessageHandler.get();
    // Basic player data reaches the player handler first and the premium handler second.
    connect(q, &TProtocolMessageQueue::receivedPlayerDataBasicMessage, premium,
            &TPremiumProtocolMessageHandler::handlePlayerDataBasicMessage);
    connect(q, &TProtocolMessageQueue::receivedPremiumTriggerMessage, premium,
            &TPremiumProtocolMessageHandler::handlePremiumTriggerMessage);

    connect(q, &TProtocolMessageQueue::receivedTutorialHintMessage, m_pTutorialProtocolMessageHandler.get(),
            &tutorial::TTutorialProtocolMessageHandler::handleTutorialHintMessage);

    const auto prey = m_pPreyProtocolMessageHandler.get();
    using TPrey = prey::TPreyProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedPreyFreeListRerollAvailabilityMessage, prey,
            &TPrey::handlePreyFreeListRerollAvailabilityMessage);
    connect(q, &TProtocolMessageQueue::receivedPreyTimeLeftMessage, prey, &TPrey::handlePreyTimeLeftMessage);
    connect(q, &TProtocolMessageQueue::receivedPreyDataMessage, prey, &TPrey::handlePreyDataMessage);
    connect(q, &TProtocolMessageQueue::receivedPreyListRerollPriceMessage, prey,
            &TPrey::handlePreyListRerollPriceMessage);
    // Resource balance reaches the player handler first and the prey handler second.
    connect(q, &TProtocolMessageQueue::receivedResourceBalanceMessage, prey,
            &TPrey::handleResourceBalanceMessage);
    // Show message dialog reaches the prey handler first and the imbuing handler second.
    connect(q, &TProtocolMessageQueue::receivedShowMessageDialogMessage, prey,
            &TPrey::handleShowMessageDialogMessage);

    const auto imbuing = m_pImbuingProtocolMessageHandler.get();
    using TImbuing = imbuing::TImbuingProtocolMessageHandler;
    connect(q, &TProtocolMessageQueue::receivedImbuingDialogRefreshMessage, imbuing,
            &TImbuing::handleImbuingDialogRefreshMessage);
    connect(q, &TProtocolMessageQueue::receivedShowMessageDialogMessage, imbuing,
            &TImbuing::handleShowMessageDialogMessage);
    connect(q, &TProtocolMessageQueue::receivedCloseImbuingDialogMessage, imbuing,
            &TImbuing::handleCloseImbuingDialogMessage);
    connect(q, &TProtocolMessageQueue::receivedDeadMessage, imbuing, &TImbuing::handleDeadMessage);
}

void TGameSessionBase::connectGameActionHandlers()
{
    // Handlers and publishers meet at the router's internal router, never at each other.
    TGameActionRouter& router = *m_pGameActionRouter;
    const auto internal = router.internalRouter().get();
    // Generic over the handler type: it connects any handler's handleGameAction to the internal
    // router, so each handler type only needs that member.
    const auto toHandler = [internal](auto* pHandler)
    {
        using THandler = std::remove_pointer_t<decltype(pHandler)>;
        internal->connectHandler(pHandler, &THandler::handleGameAction);
    };
    // Connects any object's publishGameAction signal to the internal router's entry point,
    // whatever the object's type.
    const auto fromPublisher = [internal](auto* pPublisher)
    {
        using TPublisher = std::remove_pointer_t<decltype(pPublisher)>;
        QObject::connect(pPublisher, &TPublisher::publishGameAction, internal,
                         &TInternalGameActionRouter::handleGameActionInternal);
    };

    // Needs createGameActionProvidersAndHandlers first. Some objects, such as the generic, player,
    // creatures, chat and battle list handlers, both handle and publish, and so appear in both
    // lists.
    toHandler(m_pCreaturesGameActionHandler.get());
    toHandler(m_pPlayerGameActionHandler.get());
    toHandler(m_pGenericGameActionHandler.get());
    toHandler(m_pContainerGameActionHandler.get());
    toHandler(m_pWorldMapGameActionHandler.get());
    toHandler(m_pUseWithGameActionHandler.get());
    toHandler(m_pChatGameActionHandler.get());
    toHandler(m_pVipGameActionHandler.get());
    toHandler(m_pPlayerTradeGameActionHandler.get());
    toHandler(m_pStoreGameActionHandler.get());
    toHandler(m_pPreyGameActionHandler.get());
    toHandler(m_pBattleListGameActionHandler.get());

    fromPublisher(m_pGenericGameActionHandler.get());
    fromPublisher(m_pUseWithGameActionHandler.get());
    fromPublisher(m_pPlayerGameActionHandler.get());
    fromPublisher(m_pCreaturesGameActionHandler.get());
    // Not only handlers publish: the VIP storage and the player and tutorial message handlers also
    // send game actions into the router.
    fromPublisher(m_pVipStorage.get());
    fromPublisher(m_pPlayerTradeGameActionHandler.get());
    fromPublisher(m_pPlayerProtocolMessageHandler.get());
    fromPublisher(m_pTutorialProtocolMessageHandler.get());
    fromPublisher(m_pChatGameActionHandler.get());
    fromPublisher(m_pBattleListGameActionHandler.get());
}

} // namespace quelm::game
