/*
 * Defines the abstract interface each game session implements: a QObject, so it can emit
 * connection, login and dialog signals and take the per-frame slot, with no data members of its
 * own. Callers prepare a session through initialize and the setters, run it with start, stop and
 * processPendingMessages, and advance it through onPrepareNextFrameToRender. They read its parts
 * through const getters. Since every getter returns a smart pointer by value, a holder of a
 * returned object shares its ownership or, for the player creature, merely observes it.
 */
#pragma once

#include "shared/durations.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace shared
{
// The global namespace shared, distinct from quelm::shared; declarations inside quelm::game
// therefore write ::shared:: to reach it.
class IClockService;
}

namespace quelm::creatures
{
// Only smart-pointer uses of these classes appear in this header, so forward declarations suffice.
class TBattleListGameActionProvider;
class TBattleListRenderProvider;
class TCreature;
class TCreatureMovementSpeedCalculator;
class TCreatureStorage;
class TVipStorage;
class TVipWidgetGameActionProvider;
class TUnjustifiedPointsStorage;
} // namespace quelm::creatures

namespace quelm::chat
{
class TChatChannelStorage;
class TChatGameActionProvider;
class TChatProtocolMessageHandler;
class TTextOverlayRenderProvider;
class TTextStorage;
class TWhiteBlacklist;
} // namespace quelm::chat

namespace quelm::container
{
class TContainerGameActionProvider;
class TContainerProtocolMessageHandler;
class TContainerRenderProvider;
class TContainerStorage;
} // namespace quelm::container

namespace quelm::effects
{
class TNumericalEffectRenderProvider;
}

namespace quelm::imbuing
{
class TImbuingProtocolMessageHandler;
class TImbuingStorage;
} // namespace quelm::imbuing

namespace quelm::input
{
class TGameActionMoveObject;
class TGenericGameActionHandler;
} // namespace quelm::input

namespace quelm::market
{
class TMarketProtocolMessageHandler;
class TMarketStorage;
} // namespace quelm::market

namespace quelm::minimap
{
class TMinimapMarkerStorage;
class TMinimapTileStorage;
} // namespace quelm::minimap

namespace quelm::prey
{
class TPreyProtocolMessageHandler;
class TPreyStorage;
} // namespace quelm::prey

namespace quelm::questlog
{
class TQuestLogProtocolMessageHandler;
class TQuestLogStorage;
} // namespace quelm::questlog

namespace quelm::renderer
{
class TRenderVolumeProvider;
class TWorldMapCamera;
} // namespace quelm::renderer

namespace quelm::reporting
{
class TBugReportProtocolMessageHandler;
class TRuleViolationProtocolMessageHandler;
} // namespace quelm::reporting

namespace quelm::store
{
class TStoreProtocolMessageHandler;
class TStoreStorage;
} // namespace quelm::store

namespace quelm::trade
{
class TNPCTradeProtocolMessageHandler;
class TNPCTradeStorage;
class TPlayerTradeProtocolMessageHandler;
class TPlayerTradeStorage;
} // namespace quelm::trade

namespace quelm::tutorial
{
class TTutorialProtocolMessageHandler;
}

namespace quelm::worldmap
{
class TAmbientLightStorage;
class TCreatureHUDRenderProvider;
class TWorldMapGameActionProvider;
class TWorldMapPicker;
class TWorldMapRenderProvider;
class TWorldMapStorage;
class TWorldMapViewport;
} // namespace quelm::worldmap

namespace quelm::game
{

// Declared in quelm::game itself, so used below without qualification.
class TEditTextProtocolMessageHandler;
class TExperienceCalculator;
class TGameActionRouter;
class TGameProtocolMessageHandler;
class TGameSessionMetaInfo;
class TPlayerData;
class TPlayerProtocolMessageHandler;
class TPremiumProtocolMessageHandler;
class TPremiumTimeStorage;
class TServerModalDialogProtocolMessageHandler;
class TSpellStorage;
class TTemporaryAppearanceInstanceHolder;

// The model of one game (live, recorded or tutorial) as the game client and the controllers see
// it: connection and login events as signals, and one getter per object of the session. Sessions
// are always owned by std::shared_ptr<IGameSession>.
class IGameSession : public QObject, public std::enable_shared_from_this<IGameSession>
{
    Q_OBJECT

public:
    // QObject's destructor is virtual, so destroying a session through an IGameSession pointer
    // runs the implementation's destructor and releases its members.
    ~IGameSession() override = default;

    // Through std::enable_shared_from_this a session can hand out shared_ptrs to itself, but
    // shared_from_this works only once a shared_ptr owns the object. Called in a constructor it
    // throws std::bad_weak_ptr since C++17, while a method like this one, called on an owned
    // session, can use it.
    virtual void initialize(std::shared_ptr<TGameSessionMetaInfo> pMetaInfo) = 0;
    // The client's explored map: the tile storage feeds the creature and map handlers and the
    // movement, the marker storage takes the server's automap flags. Empty pointers end the loan.
    virtual void setMinimapStorage(std::shared_ptr<minimap::TMinimapTileStorage> pMinimapStorage,
                                   std::shared_ptr<minimap::TMinimapMarkerStorage> pMinimapMarkerStorage) = 0;
    virtual void setWhiteBlacklist(std::shared_ptr<chat::TWhiteBlacklist> pWhiteBlacklist) = 0;
    virtual void setPremiumTimeStorage(std::shared_ptr<TPremiumTimeStorage> pPremiumTimeStorage) = 0;
    // TGameSessionBase overrides neither start nor stop nor processPendingMessages, so only a
    // subclass defining all three is concrete.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool canChangePvPFrameSetting() const = 0;
    virtual std::int64_t getRoundTripTime() const = 0;
    // Whether something the server sent has reached the client and waits to be handled.
    virtual bool hasUnhandledServerData() const = 0;
    // Each getter is const and returns a std::shared_ptr by value, so the caller gains shared
    // ownership and the object stays alive while the caller holds it.
    virtual std::shared_ptr<worldmap::TWorldMapViewport> getWorldMapViewport() const = 0;
    virtual std::shared_ptr<renderer::TRenderVolumeProvider> getRenderVolumeProvider() const = 0;
    virtual std::shared_ptr<renderer::TWorldMapCamera> getWorldMapCamera() const = 0;
    virtual std::shared_ptr<worldmap::TWorldMapStorage> getWorldMapStorage() const = 0;
    virtual std::shared_ptr<worldmap::TAmbientLightStorage> getAmbientLightStorage() const = 0;
    virtual std::shared_ptr<worldmap::TWorldMapPicker> getWorldMapPicker() const = 0;
    virtual std::shared_ptr<worldmap::TWorldMapRenderProvider> getWorldMapRenderProvider() const = 0;
    virtual std::shared_ptr<effects::TNumericalEffectRenderProvider>
    getNumericalEffectRenderProvider() const = 0;
    virtual std::shared_ptr<worldmap::TCreatureHUDRenderProvider> getCreatureHUDRenderProvider() const = 0;
    virtual std::shared_ptr<chat::TTextOverlayRenderProvider> getTextOverlayRenderProvider() const = 0;
    virtual std::shared_ptr<chat::TTextStorage> getTextStorage() const = 0;
    virtual std::shared_ptr<chat::TChatChannelStorage> getChatChannelStorage() const = 0;
    // The only getter returning a weak_ptr: callers lock() it and must handle an empty result.
    virtual std::weak_ptr<creatures::TCreature> getPlayerCreature() const = 0;
    virtual std::shared_ptr<TPlayerData> getPlayerData() const = 0;
    virtual std::shared_ptr<creatures::TCreatureMovementSpeedCalculator>
    getCreatureMovementSpeedCalculator() const = 0;
    virtual std::shared_ptr<TPlayerProtocolMessageHandler> getPlayerProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<container::TContainerStorage> getContainerStorage() const = 0;
    virtual std::shared_ptr<container::TContainerRenderProvider> getContainerRenderProvider() const = 0;
    virtual std::shared_ptr<input::TGenericGameActionHandler> getGenericGameActionHandler() const = 0;
    virtual std::shared_ptr<container::TContainerGameActionProvider>
    getContainerGameActionProvider() const = 0;
    virtual std::shared_ptr<worldmap::TWorldMapGameActionProvider> getWorldMapGameActionProvider() const = 0;
    virtual void processPendingMessages() = 0;
    virtual std::shared_ptr<container::TContainerProtocolMessageHandler>
    getContainerProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<chat::TChatProtocolMessageHandler> getChatProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<market::TMarketStorage> getMarketStorage() const = 0;
    virtual std::shared_ptr<market::TMarketProtocolMessageHandler>
    getMarketProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<trade::TNPCTradeStorage> getNPCTradeStorage() const = 0;
    virtual std::shared_ptr<trade::TNPCTradeProtocolMessageHandler>
    getNPCTradeProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<trade::TPlayerTradeStorage> getPlayerTradeStorage() const = 0;
    virtual std::shared_ptr<trade::TPlayerTradeProtocolMessageHandler>
    getPlayerTradeProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<creatures::TBattleListRenderProvider> getBattleListRenderProvider() const = 0;
    virtual std::shared_ptr<creatures::TBattleListGameActionProvider>
    getBattleListGameActionProvider() const = 0;
    virtual std::shared_ptr<chat::TChatGameActionProvider> getChatGameActionProvider() const = 0;
    virtual std::shared_ptr<TTemporaryAppearanceInstanceHolder>
    getTemporaryAppearanceInstanceHolder() const = 0;
    virtual std::shared_ptr<creatures::TCreatureStorage> getCreatureStorage() const = 0;
    virtual std::shared_ptr<creatures::TVipStorage> getVipStorage() const = 0;
    virtual std::shared_ptr<creatures::TVipWidgetGameActionProvider>
    getVipWidgetGameActionProvider() const = 0;
    virtual std::shared_ptr<TExperienceCalculator> getExperienceCalculator() const = 0;
    // Milliseconds here, whereas the frame slot receives its duration in microseconds; converting
    // between them must keep the factor of 1000.
    virtual ::shared::TMilliseconds getCurrentTime() const = 0;
    virtual std::shared_ptr<TSpellStorage> getSpellStorage() const = 0;
    virtual std::shared_ptr<questlog::TQuestLogStorage> getQuestLogStorage() const = 0;
    virtual std::shared_ptr<questlog::TQuestLogProtocolMessageHandler>
    getQuestLogProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<TServerModalDialogProtocolMessageHandler>
    getServerModalDialogProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<reporting::TRuleViolationProtocolMessageHandler>
    getRuleViolationProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<reporting::TBugReportProtocolMessageHandler>
    getBugReportProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<TEditTextProtocolMessageHandler> getEditTextProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<TGameProtocolMessageHandler> getGameProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<creatures::TUnjustifiedPointsStorage> getUnjustifiedPointsStorage() const = 0;
    virtual std::shared_ptr<store::TStoreStorage> getStoreStorage() const = 0;
    virtual std::shared_ptr<store::TStoreProtocolMessageHandler> getStoreProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<TPremiumProtocolMessageHandler> getPremiumProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<tutorial::TTutorialProtocolMessageHandler>
    getTutorialProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<prey::TPreyStorage> getPreyStorage() const = 0;
    virtual std::shared_ptr<prey::TPreyProtocolMessageHandler> getPreyProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<imbuing::TImbuingProtocolMessageHandler>
    getImbuingProtocolMessageHandler() const = 0;
    virtual std::shared_ptr<imbuing::TImbuingStorage> getImbuingStorage() const = 0;
    // Unsigned 32-bit, so any increment beyond 4294967295 wraps to 0.
    virtual std::uint32_t getFrameCounter() const = 0;
    virtual std::shared_ptr<TGameActionRouter> getGameActionRouter() const = 0;
    virtual void updatePlayerMovement() = 0;
    virtual std::shared_ptr<::shared::IClockService> getClockService() const = 0;

signals:
    // Carries a weak_ptr that receivers must lock. It is fully qualified so that its normalized
    // signature matches TGameSessionBase's slot with the same parameter type.
    void playerCreatureAddedToCreatureStorage(std::weak_ptr<quelm::creatures::TCreature> pPlayer);
    void connected();
    void disconnected();
    // The signals carry QString by value; Qt's implicit sharing makes such copies cheap.
    void connectionError(QString ErrorDescription);
    void gameLoginSuccessful();
    void gameLoginChallengeMessage();
    void gameLoginErrorMessage(QString ErrorMessage);
    void gameLoginAdviceMessage(QString AdviceMessage);
    // Besides the text, the wait is given as ::shared::TSeconds.
    void gameLoginWaitMessage(QString WaitMessage, ::shared::TSeconds WaitSeconds);
    void pingTimeout();
    void pingTimeoutRecovered();
    void expectDisconnect(bool DisconnectWasExpected);
    // The move action travels in a shared_ptr, so a receiver may keep it beyond the emission.
    void showSplitStackDialog(std::shared_ptr<quelm::input::TGameActionMoveObject> pMoveObjectGameAction);
    void showCharacterSelectionDialog();
    void startTargetSelection();
    // The server answered a ping of the client's: a not-responding countdown may start afresh.
    void pingAnswered();

public slots:
    // A pure virtual public slot: a signal connected to it dispatches to the implementation's
    // override.
    virtual void
    onPrepareNextFrameToRender(const ::shared::TMicroseconds& CurrentAverageFramePrepareTime) = 0;
};

} // namespace quelm::game
