/*
 * Declares the shared base of the concrete game sessions: it overrides the IGameSession getters
 * and setters but not start, stop or processPendingMessages, so only a subclass that supplies
 * those three can be instantiated. Setup goes through initialize and six protected virtual steps
 * that a subclass may extend. Per-frame work goes through the onPrepareNextFrameToRender slot and
 * the non-virtual advanceFrame. Collaborators live in std::shared_ptr members, and the player
 * creature is held only weakly. Because each getter returns a std::shared_ptr by value, a caller
 * holding the result keeps that object alive even after the session is destroyed.
 */
#pragma once

#include "session/igamesession.h"

#include <cstdint>
#include <memory>

namespace quelm::appearances
{
// Forward declarations are enough for the types in these blocks because the header names them only
// as std::shared_ptr template arguments, which may be incomplete both in members and in return
// types; code that makes or calls the objects needs their full definitions.
class TAppearanceInstanceFactory;
class TAppearancesManager;
} // namespace quelm::appearances

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class TCreatureProtocolMessageHandler;
class TCreaturesGameActionHandler;
class TInspectPlayerGameActionProvider;
class TPartyGameActionProvider;
class TUnjustifiedPointsProtocolMessageHandler;
class TVipGameActionHandler;
class TVipProtocolMessageHandler;
} // namespace quelm::creatures

namespace quelm::chat
{
class TChatGameActionHandler;
}

namespace quelm::container
{
class TContainerGameActionHandler;
class TItemCountStorage;
} // namespace quelm::container

namespace quelm::effects
{
class TEffectProtocolMessageHandler;
class TEffectStorage;
} // namespace quelm::effects

namespace quelm::gamewindow
{
class TBattleListGameActionHandler;
}

namespace quelm::input
{
class TGenericChatGameActionProvider;
class TGenericObjectGameActionProvider;
class TUseWithGameActionHandler;
} // namespace quelm::input

namespace quelm::minimap
{
class TMinimapProtocolMessageHandler;
}

namespace quelm::prey
{
class TPreyGameActionHandler;
}

namespace quelm::protocol
{
class TProtocolMessageQueue;
}

namespace quelm::renderer
{
class TNextFrameUpdater;
}

namespace quelm::shared
{
class TQuelmClipboardHelper;
class TQuelmFileSystemHelper;
class TQuelmUrlTools;
} // namespace quelm::shared

namespace quelm::store
{
class TStoreGameActionHandler;
}

namespace quelm::trade
{
class TPlayerTradeGameActionHandler;
}

namespace quelm::worldmap
{
class TNextFrameTimestampPredictor;
class TWorldMapGameActionHandler;
class TWorldmapProtocolMessageHandler;
} // namespace quelm::worldmap

namespace quelm::game
{

// Declared in quelm::game itself, unlike the blocks above, so the members below name them without
// a namespace prefix.
class TLentMinimapStorage;
class TPlayerGameActionHandler;

// The composition root of one game: it takes six long-lived services of the game client, makes
// every per-game object in fixed steps that the live, replay and tutorial sessions order as they
// need, wires them with direct connections and advances the model once per frame. Members are
// released in the reverse of their declaration order, the router first.
class TGameSessionBase : public IGameSession
{
    Q_OBJECT

public:
    // The six services arrive in this order, yet C++ initializes members in their declaration
    // order, where the URL tools precede the appearances manager and the clipboard helper comes
    // after all per-game objects; any initializer that reads another member must respect that
    // order. The clock may be left out, and it is then an empty pointer on entry.
    TGameSessionBase(std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper,
                     std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
                     std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
                     std::shared_ptr<config::TClientOptions> pClientOptions,
                     std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
                     std::shared_ptr<shared::TQuelmUrlTools> pUrlTools,
                     std::shared_ptr<::shared::IClockService> pClock = nullptr);
    // Overrides the virtual destructor that IGameSession inherits from QObject, so releasing a
    // session through an IGameSession pointer still runs this destructor and then the members'
    // destructors.
    ~TGameSessionBase() override;

    // The meta info comes in a shared_ptr, so the caller and the session may both hold it; it
    // carries the queue and movement configurations and the effect and chat backlog limits.
    void initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo) override;
    void setMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pMinimapStorage,
                           std::shared_ptr<minimap::TMinimapMarkerStorage> pMinimapMarkerStorage) override;
    void setWhiteBlacklist(std::shared_ptr<chat::TWhiteBlacklist> pWhiteBlacklist) override;
    void setPremiumTimeStorage(std::shared_ptr<TPremiumTimeStorage> pPremiumTimeStorage) override;
    bool canChangePvPFrameSetting() const override;
    std::int64_t getRoundTripTime() const override;
    // The envelopes the queue holds back.
    bool hasUnhandledServerData() const override;
    // A weak reference: callers must lock() it and handle an empty result, which they get once no
    // shared_ptr owns the creature any more.
    std::weak_ptr<creatures::TCreature> getPlayerCreature() const override;
    ::shared::TMilliseconds getCurrentTime() const override;
    // An unsigned 32-bit count; code comparing two readings should subtract them as unsigned
    // values, so that a wrap from 4294967295 to 0 still yields the right difference.
    std::uint32_t getFrameCounter() const override;
    void updatePlayerMovement() override;
    std::shared_ptr<::shared::IClockService> getClockService() const override;
    std::shared_ptr<worldmap::TWorldMapViewport> getWorldMapViewport() const override;
    std::shared_ptr<renderer::TRenderVolumeProvider> getRenderVolumeProvider() const override;
    std::shared_ptr<renderer::TWorldMapCamera> getWorldMapCamera() const override;
    std::shared_ptr<worldmap::TWorldMapStorage> getWorldMapStorage() const override;
    std::shared_ptr<worldmap::TAmbientLightStorage> getAmbientLightStorage() const override;
    std::shared_ptr<worldmap::TWorldMapPicker> getWorldMapPicker() const override;
    std::shared_ptr<worldmap::TWorldMapRenderProvider> getWorldMapRenderProvider() const override;
    std::shared_ptr<effects::TNumericalEffectRenderProvider>
    getNumericalEffectRenderProvider() const override;
    std::shared_ptr<worldmap::TCreatureHUDRenderProvider> getCreatureHUDRenderProvider() const override;
    std::shared_ptr<chat::TTextOverlayRenderProvider> getTextOverlayRenderProvider() const override;
    std::shared_ptr<chat::TTextStorage> getTextStorage() const override;
    std::shared_ptr<chat::TChatChannelStorage> getChatChannelStorage() const override;
    std::shared_ptr<TPlayerData> getPlayerData() const override;
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator>
    getCreatureMovementSpeedCalculator() const override;
    std::shared_ptr<TPlayerProtocolMessageHandler> getPlayerProtocolMessageHandler() const override;
    std::shared_ptr<container::TContainerStorage> getContainerStorage() const override;
    std::shared_ptr<container::TContainerRenderProvider> getContainerRenderProvider() const override;
    std::shared_ptr<input::TGenericGameActionHandler> getGenericGameActionHandler() const override;
    std::shared_ptr<container::TContainerGameActionProvider> getContainerGameActionProvider() const override;
    std::shared_ptr<worldmap::TWorldMapGameActionProvider> getWorldMapGameActionProvider() const override;
    std::shared_ptr<container::TContainerProtocolMessageHandler>
    getContainerProtocolMessageHandler() const override;
    std::shared_ptr<chat::TChatProtocolMessageHandler> getChatProtocolMessageHandler() const override;
    std::shared_ptr<market::TMarketStorage> getMarketStorage() const override;
    std::shared_ptr<market::TMarketProtocolMessageHandler> getMarketProtocolMessageHandler() const override;
    std::shared_ptr<trade::TNPCTradeStorage> getNPCTradeStorage() const override;
    std::shared_ptr<trade::TNPCTradeProtocolMessageHandler>
    getNPCTradeProtocolMessageHandler() const override;
    std::shared_ptr<trade::TPlayerTradeStorage> getPlayerTradeStorage() const override;
    std::shared_ptr<trade::TPlayerTradeProtocolMessageHandler>
    getPlayerTradeProtocolMessageHandler() const override;
    std::shared_ptr<creatures::TBattleListRenderProvider> getBattleListRenderProvider() const override;
    std::shared_ptr<creatures::TBattleListGameActionProvider>
    getBattleListGameActionProvider() const override;
    std::shared_ptr<chat::TChatGameActionProvider> getChatGameActionProvider() const override;
    std::shared_ptr<TTemporaryAppearanceInstanceHolder> getTemporaryAppearanceInstanceHolder() const override;
    std::shared_ptr<creatures::TCreatureStorage> getCreatureStorage() const override;
    std::shared_ptr<creatures::TVipStorage> getVipStorage() const override;
    std::shared_ptr<creatures::TVipWidgetGameActionProvider> getVipWidgetGameActionProvider() const override;
    std::shared_ptr<TExperienceCalculator> getExperienceCalculator() const override;
    std::shared_ptr<TSpellStorage> getSpellStorage() const override;
    std::shared_ptr<questlog::TQuestLogStorage> getQuestLogStorage() const override;
    std::shared_ptr<questlog::TQuestLogProtocolMessageHandler>
    getQuestLogProtocolMessageHandler() const override;
    std::shared_ptr<TServerModalDialogProtocolMessageHandler>
    getServerModalDialogProtocolMessageHandler() const override;
    std::shared_ptr<reporting::TRuleViolationProtocolMessageHandler>
    getRuleViolationProtocolMessageHandler() const override;
    std::shared_ptr<reporting::TBugReportProtocolMessageHandler>
    getBugReportProtocolMessageHandler() const override;
    std::shared_ptr<TEditTextProtocolMessageHandler> getEditTextProtocolMessageHandler() const override;
    std::shared_ptr<TGameProtocolMessageHandler> getGameProtocolMessageHandler() const override;
    std::shared_ptr<creatures::TUnjustifiedPointsStorage> getUnjustifiedPointsStorage() const override;
    std::shared_ptr<store::TStoreStorage> getStoreStorage() const override;
    std::shared_ptr<store::TStoreProtocolMessageHandler> getStoreProtocolMessageHandler() const override;
    std::shared_ptr<TPremiumProtocolMessageHandler> getPremiumProtocolMessageHandler() const override;
    std::shared_ptr<tutorial::TTutorialProtocolMessageHandler>
    getTutorialProtocolMessageHandler() const override;
    std::shared_ptr<prey::TPreyStorage> getPreyStorage() const override;
    std::shared_ptr<prey::TPreyProtocolMessageHandler> getPreyProtocolMessageHandler() const override;
    std::shared_ptr<imbuing::TImbuingProtocolMessageHandler>
    getImbuingProtocolMessageHandler() const override;
    std::shared_ptr<imbuing::TImbuingStorage> getImbuingStorage() const override;
    std::shared_ptr<TGameActionRouter> getGameActionRouter() const override;
    // Not part of IGameSession, so only code holding a TGameSessionBase or a subclass reaches the
    // protocol message queue and the minimap handler through these two getters.
    std::shared_ptr<protocol::TProtocolMessageQueue> getProtocolMessageQueue() const;
    std::shared_ptr<minimap::TMinimapProtocolMessageHandler> getMinimapProtocolMessageHandler() const;

public slots:
    // Virtual through IGameSession, so a connection made against the interface dispatches to a
    // subclass's override; a subclass that overrides it can call advanceFrame for the shared
    // per-frame work.
    void onPrepareNextFrameToRender(const ::shared::TMicroseconds& CurrentAverageFramePrepareTime) override;

protected slots:
    // Protected slots: only this class and its subclasses can call them directly, yet a Qt
    // connection made inside the class still delivers signals to them.
    void onGameLoginSuccess();
    // The parameter is spelled with full namespace qualification, as in the IGameSession signal of
    // the same type, so the normalized signatures match for string-based SIGNAL/SLOT connections.
    void onPlayerCreatureAddedToCreatureStorage(std::weak_ptr<quelm::creatures::TCreature> pPlayer);
    void onNPCTradeOptionsModified();
    void onSettingHintsFromServerChanged(bool CanChangePvPFrameSetting);
    void onCanReportBugsSettingReceived(bool CanReportBugs);

protected:
    // The creation and wiring steps are protected and virtual: a subclass may override any of them
    // and call the base version before or after its own work. createStorages is the only step
    // handed the meta info; the others take nothing.
    virtual void createStorages(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo);
    virtual void createProtocolMessageHandlers();
    virtual void createRenderProviders();
    virtual void createGameActionProvidersAndHandlers();
    // Having no parameters, these two steps can only wire objects already stored in members.
    virtual void connectProtocolMessageHandlers();
    virtual void connectGameActionHandlers();

    // The per-frame advance of the model, without what a derived session adds around it.
    void advanceFrame(const ::shared::TMicroseconds& CurrentAverageFramePrepareTime);
    // Returned by value, so a subclass holding the result keeps that object alive even if the
    // member is later reset or replaced.
    std::shared_ptr<TLentMinimapStorage> lentMinimapStorage() const;

    // Apart from the clipboard helper, declared near the end, the constructor's services sit at
    // the top. They are therefore constructed before, and destroyed after, every per-game object
    // declared further down, which can still reach them while being destroyed.
    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::shared_ptr<shared::TQuelmUrlTools> m_pUrlTools;
    std::shared_ptr<appearances::TAppearancesManager> m_pAppearancesManager;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    // Not a constructor argument, yet declared among the services, so it is destroyed after all
    // handlers, storages and providers below.
    std::shared_ptr<protocol::TProtocolMessageQueue> m_pProtocolMessageQueue;
    // The leading :: selects the global shared namespace; a plain shared here would find
    // quelm::shared, the namespace of the helpers declared above.
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<worldmap::TWorldMapViewport> m_pViewport;
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> m_pSpeedCalculator;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    std::shared_ptr<TPlayerData> m_pPlayerData;
    std::shared_ptr<TExperienceCalculator> m_pExperienceCalculator;
    std::shared_ptr<TSpellStorage> m_pSpellStorage;
    std::shared_ptr<store::TStoreStorage> m_pStoreStorage;
    // Starts true, so the setting counts as changeable until something sets this to false.
    bool m_CanChangePvPFrameSetting = true;

    // Action handlers are declared before the storages and protocol handlers, so they are
    // destroyed after them.
    std::shared_ptr<input::TGenericGameActionHandler> m_pGenericGameActionHandler;
    std::shared_ptr<creatures::TCreaturesGameActionHandler> m_pCreaturesGameActionHandler;
    std::shared_ptr<container::TContainerGameActionHandler> m_pContainerGameActionHandler;
    std::shared_ptr<worldmap::TWorldMapGameActionHandler> m_pWorldMapGameActionHandler;
    std::shared_ptr<input::TUseWithGameActionHandler> m_pUseWithGameActionHandler;
    std::shared_ptr<chat::TChatGameActionHandler> m_pChatGameActionHandler;
    std::shared_ptr<TPlayerGameActionHandler> m_pPlayerGameActionHandler;
    std::shared_ptr<creatures::TVipGameActionHandler> m_pVipGameActionHandler;
    std::shared_ptr<trade::TPlayerTradeGameActionHandler> m_pPlayerTradeGameActionHandler;
    std::shared_ptr<store::TStoreGameActionHandler> m_pStoreGameActionHandler;
    std::shared_ptr<prey::TPreyGameActionHandler> m_pPreyGameActionHandler;
    std::shared_ptr<gamewindow::TBattleListGameActionHandler> m_pBattleListGameActionHandler;

    // Storages are destroyed after the protocol handlers, render providers and action providers
    // declared below them, and before the action handlers above.
    std::shared_ptr<worldmap::TWorldMapStorage> m_pWorldMapStorage;
    std::shared_ptr<worldmap::TAmbientLightStorage> m_pAmbientLightStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffectStorage;
    std::shared_ptr<chat::TTextStorage> m_pTextStorage;
    std::shared_ptr<chat::TChatChannelStorage> m_pChatChannelStorage;
    std::shared_ptr<container::TContainerStorage> m_pContainerStorage;
    std::shared_ptr<container::TItemCountStorage> m_pItemCountStorage;
    std::shared_ptr<market::TMarketStorage> m_pMarketStorage;
    std::shared_ptr<trade::TNPCTradeStorage> m_pNPCTradeStorage;
    std::shared_ptr<trade::TPlayerTradeStorage> m_pPlayerTradeStorage;
    std::shared_ptr<creatures::TVipStorage> m_pVipStorage;
    std::shared_ptr<questlog::TQuestLogStorage> m_pQuestLogStorage;
    std::shared_ptr<creatures::TUnjustifiedPointsStorage> m_pUnjustifiedPointsStorage;
    std::shared_ptr<prey::TPreyStorage> m_pPreyStorage;
    std::shared_ptr<imbuing::TImbuingStorage> m_pImbuingStorage;

    // Owns nothing: lock() yields the creature only while some shared_ptr still owns it, and
    // yields an empty pointer before assignment and after that owner lets go.
    std::weak_ptr<creatures::TCreature> m_pPlayerCreature;

    // Protocol message handlers, released before the storages declared above them.
    std::shared_ptr<effects::TEffectProtocolMessageHandler> m_pEffectProtocolMessageHandler;
    std::shared_ptr<chat::TChatProtocolMessageHandler> m_pChatProtocolMessageHandler;
    std::shared_ptr<creatures::TCreatureProtocolMessageHandler> m_pCreatureProtocolMessageHandler;
    std::shared_ptr<creatures::TVipProtocolMessageHandler> m_pVipProtocolMessageHandler;
    std::shared_ptr<TGameProtocolMessageHandler> m_pGameProtocolMessageHandler;
    std::shared_ptr<TPlayerProtocolMessageHandler> m_pPlayerProtocolMessageHandler;
    std::shared_ptr<worldmap::TWorldmapProtocolMessageHandler> m_pWorldmapProtocolMessageHandler;
    std::shared_ptr<container::TContainerProtocolMessageHandler> m_pContainerProtocolMessageHandler;
    std::shared_ptr<market::TMarketProtocolMessageHandler> m_pMarketProtocolMessageHandler;
    std::shared_ptr<trade::TNPCTradeProtocolMessageHandler> m_pNPCTradeProtocolMessageHandler;
    std::shared_ptr<trade::TPlayerTradeProtocolMessageHandler> m_pPlayerTradeProtocolMessageHandler;
    std::shared_ptr<questlog::TQuestLogProtocolMessageHandler> m_pQuestLogProtocolMessageHandler;
    std::shared_ptr<minimap::TMinimapProtocolMessageHandler> m_pMinimapProtocolMessageHandler;
    // The tile storage as the creature and movement handlers take it, while the client lends it.
    std::shared_ptr<TLentMinimapStorage> m_pLentMinimapStorage;
    std::shared_ptr<TServerModalDialogProtocolMessageHandler> m_pServerModalDialogProtocolMessageHandler;
    std::shared_ptr<reporting::TRuleViolationProtocolMessageHandler> m_pRuleViolationProtocolMessageHandler;
    std::shared_ptr<reporting::TBugReportProtocolMessageHandler> m_pBugReportProtocolMessageHandler;
    std::shared_ptr<TEditTextProtocolMessageHandler> m_pEditTextProtocolMessageHandler;
    std::shared_ptr<creatures::TUnjustifiedPointsProtocolMessageHandler>
        m_pUnjustifiedPointsProtocolMessageHandler;
    std::shared_ptr<store::TStoreProtocolMessageHandler> m_pStoreProtocolMessageHandler;
    std::shared_ptr<TPremiumProtocolMessageHandler> m_pPremiumProtocolMessageHandler;
    std::shared_ptr<tutorial::TTutorialProtocolMessageHandler> m_pTutorialProtocolMessageHandler;
    std::shared_ptr<prey::TPreyProtocolMessageHandler> m_pPreyProtocolMessageHandler;
    std::shared_ptr<imbuing::TImbuingProtocolMessageHandler> m_pImbuingProtocolMessageHandler;

    // Render providers and the two frame helpers, released after the action providers declared
    // below and before the protocol handlers.
    std::shared_ptr<worldmap::TWorldMapRenderProvider> m_pWorldMapRenderProvider;
    std::shared_ptr<worldmap::TWorldMapPicker> m_pWorldMapPicker;
    std::shared_ptr<worldmap::TCreatureHUDRenderProvider> m_pCreatureHUDRenderProvider;
    std::shared_ptr<chat::TTextOverlayRenderProvider> m_pTextOverlayRenderProvider;
    std::shared_ptr<renderer::TRenderVolumeProvider> m_pRenderVolumeProvider;
    std::shared_ptr<effects::TNumericalEffectRenderProvider> m_pNumericalEffectRenderProvider;
    std::shared_ptr<container::TContainerRenderProvider> m_pContainerRenderProvider;
    std::shared_ptr<creatures::TBattleListRenderProvider> m_pBattleListRenderProvider;
    std::shared_ptr<worldmap::TNextFrameTimestampPredictor> m_pNextFrameTimestampPredictor;
    std::shared_ptr<renderer::TNextFrameUpdater> m_pNextFrameUpdater;

    // Unsigned 32 bits starting at zero; incrementing past 4294967295 wraps to 0, which the
    // language defines for unsigned types.
    std::uint32_t m_FrameCounter = 0;

    // Action providers, released before every other group except the clipboard helper, the holder
    // and the router.
    std::shared_ptr<input::TGenericObjectGameActionProvider> m_pGenericObjectGameActionProvider;
    std::shared_ptr<input::TGenericChatGameActionProvider> m_pGenericChatGameActionProvider;
    std::shared_ptr<container::TContainerGameActionProvider> m_pContainerGameActionProvider;
    std::shared_ptr<worldmap::TWorldMapGameActionProvider> m_pWorldMapGameActionProvider;
    std::shared_ptr<creatures::TBattleListGameActionProvider> m_pBattleListGameActionProvider;
    std::shared_ptr<chat::TChatGameActionProvider> m_pChatGameActionProvider;
    std::shared_ptr<creatures::TPartyGameActionProvider> m_pPartyGameActionProvider;
    std::shared_ptr<creatures::TInspectPlayerGameActionProvider> m_pInspectPlayerGameActionProvider;
    std::shared_ptr<creatures::TVipWidgetGameActionProvider> m_pVipWidgetGameActionProvider;

    // Though a constructor argument, it is declared here, so it is constructed after, and
    // destroyed before, every per-game object above it.
    std::shared_ptr<shared::TQuelmClipboardHelper> m_pClipboardHelper;
    std::shared_ptr<TTemporaryAppearanceInstanceHolder> m_pTemporaryAppearanceInstanceHolder;
    // Because this is the last declaration, every other member is still intact while the router is
    // being destroyed.
    std::shared_ptr<TGameActionRouter> m_pGameActionRouter;
};

} // namespace quelm::game
