#pragma once

#include "client/framepacer.h"
#include "client/frameswapstatistics.h"
#include "gamemodel/gameactionlist.h"
#include "shared/durations.h"
#include "sprites/spritesheettypes.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace shared
{
class IClockService;
class TClipboardHelper;
class TCrashReportSender;
class TDownloadPool;
class TRandomNumberGenerator;
} // namespace shared
namespace quelm::shared
{
enum class ELauncherStartMode;
class TPerformanceReport;
class TQuelmClipboardHelper;
class TQuelmFileSystemHelper;
class TQuelmUrlTools;
} // namespace quelm::shared
namespace quelm::config
{
class TClientOptions;
class TClientOptionsModeSwitcher;
class TQuelmConfig;
} // namespace quelm::config
namespace quelm::assets
{
class TAssetFileSystemHelper;
class TAssetHandler;
class TAssetManager;
class TContentCatalog;
} // namespace quelm::assets
namespace quelm::sprites
{
class TSpritesheetDecompressor;
class TSpritesheetManager;
} // namespace quelm::sprites
namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TAppearancesManager;
} // namespace quelm::appearances
namespace quelm::renderer
{
class TAppearanceInstanceSpriteInfoTextureProvider;
class TAppearanceInstanceSpriteResolver;
} // namespace quelm::renderer
namespace quelm::input
{
class IGameAction;
class TClipboardGameActionHandler;
class TEventFilterManager;
class TGameActionRuleSet;
class TMouseInputToGameActionMapper;
class TKeyboardInputToGameActionConverter;
class TKeyboardShortcutHandler;
class TKeyboardStatusStorage;
class TKeyEventHandler;
class TOpenWebsiteGameActionHandler;
class TPlayerMovementInputInterpreter;
class TRecordKeyboardShortcutHandler;
} // namespace quelm::input
namespace quelm::minimap
{
class TMinimapDiskIOAsync;
class TMinimapMarkerGameActionHandler;
class TMinimapMarkerStorage;
class TMinimapTileStorage;
} // namespace quelm::minimap
namespace quelm::chat
{
class TChatModeManager;
class TWhiteBlacklist;
} // namespace quelm::chat
namespace quelm::game
{
class IGameSession;
class TGameActionRouter;
class TGameSessionMetaInfo;
class TPremiumTimeStorage;
} // namespace quelm::game
namespace quelm::creatures
{
class TCreature;
}
namespace quelm::gamewindow
{
enum class EMessageDialogButtonIdentifier : int;
class TCharacterSelectionController;
class TContextMenuController;
class TChatController;
class TCooldownBarController;
class TDialogStackController;
class TGameSessionDisconnectReactionController;
class TGameWindowController;
class TMapWindowController;
class TMouseCursorController;
class TEditMinimapMarkerDialogController;
class TServerModalDialogController;
class TDeathDialogController;
class TPreyDialogController;
class TImbuingDialogController;
class TEditTextController;
class TAboutDialogController;
class TCrashReportDialogController;
class TBugReportDialogController;
class TReportViolationController;
class TQuestLogController;
class TInspectObjectDialogController;
class TInspectPlayerDialogController;
class TSelectOutfitDialogController;
class TBenchmarkController;
class TFPSLatencyIndicatorController;
class TTutorialHintDialogController;
class TTutorialOverlayController;
class TTargetSelectionController;
class TDragAndDropController;
class TContainerStorageController;
class TSplitStackDialogController;
class TGenericEnterTextDialogController;
class TLinkCopyWarningDialogController;
class TMessageDialogController;
class TOptionMenuController;
class TSidebarManager;
class TSidebarPanelsManager;
class TSidebarWidgetsManager;
class TStoreDialogController;
class TTextCopyController;
class TWhiteBlacklistDialogController;
} // namespace quelm::gamewindow
namespace quelm::market
{
class TMarketController;
}
namespace quelm::qmlcomponents
{
class TLenshelpManager;
}
namespace quelm::store
{
class TDynamicallyLoadedImageManager;
}
namespace quelm::authentication
{
class TAuthenticationProcessController;
struct TSelectedCharacter;
} // namespace quelm::authentication
namespace systemsurvey
{
class TFPSHistory;
class TFPSHistoryController;
class TSlidingFPSCounter;
} // namespace systemsurvey

namespace quelm::client
{

class TBenchmarkFrameStatistics;

// The composition root of everything that outlives a single game: it receives the engine, the
// placeholder item and the application's shared services, creates the long-lived services of the
// other subsystems, builds the game window inside the placeholder and, once per run, its
// controllers. It keeps them all until the process exits; members are declared in dependency
// order, so the reverse teardown needs no hand-written deletes.
class TGameClient : public QObject
{
    Q_OBJECT

public:
    TGameClient(QQmlEngine* pEngine, QQuickItem* pPlaceholder,
                std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper,
                std::shared_ptr<quelm::config::TQuelmConfig> pConfig,
                std::shared_ptr<quelm::config::TClientOptions> pOptions,
                std::shared_ptr<::shared::TDownloadPool> pDownloadPool);
    ~TGameClient() override;

    void setFpsTransmission(bool Enabled) { m_FpsTransmission = Enabled; }
    // The benchmark start mode: the benchmark screen replays the built-in recording in place of
    // the game window; a run time above 0 seconds ends the run after that time, once its frames have
    // spanned a whole second, and shows the result window, which stays until the player presses its
    // Exit, or closes by itself in an unattended run.
    void setBenchmarkMode(bool Enabled, int RunSeconds, bool Unattended = false);
    bool fpsTransmission() const { return m_FpsTransmission; }

    // Set-up, in the order the application calls them.
    void createMinimapServices();
    // True when "FORCE_PATCH" lies in the base folder: the launcher has been asked to patch and
    // the client to close; nothing else may start.
    bool checkForcePatchMarker();
    void createAssetHandler();
    std::shared_ptr<quelm::assets::TAssetManager> assetManager() const { return m_pAssetManager; }

    // Creates the game window document inside the placeholder and every controller at once.
    // Throws std::runtime_error when the document cannot be created.
    void buildGameWindow();
    // Builds what the login screen does not need, once; startGameWindow leaves it to the first
    // frame of the login screen or the player's first key or click, whichever comes first.
    void completeGameWindow();
    bool isGameWindowComplete() const { return m_GameWindowComplete; }
    QQuickItem* gameWindowItem() const { return m_pGameWindowItem; }
    std::shared_ptr<quelm::gamewindow::TSidebarManager> sidebarManager() const { return m_pSidebarManager; }
    std::shared_ptr<quelm::gamewindow::TSidebarPanelsManager> sidebarPanelsManager() const
    {
        return m_pSidebarPanelsManager;
    }
    std::shared_ptr<quelm::gamewindow::TSidebarWidgetsManager> sidebarWidgetsManager() const
    {
        return m_pSidebarWidgetsManager;
    }
    std::shared_ptr<quelm::gamewindow::TCooldownBarController> cooldownBarController() const
    {
        return m_pCooldownBarController;
    }
    std::shared_ptr<quelm::gamewindow::TOptionMenuController> optionMenuController() const
    {
        return m_pOptionMenuController;
    }
    std::shared_ptr<quelm::gamewindow::TFPSLatencyIndicatorController> fpsLatencyIndicatorController() const
    {
        return m_pFpsLatencyIndicatorController;
    }
    std::shared_ptr<quelm::gamewindow::TChatController> chatController() const { return m_pChatController; }
    std::shared_ptr<quelm::gamewindow::TWhiteBlacklistDialogController> whiteBlacklistDialogController() const
    {
        return m_pWhiteBlacklistDialogController;
    }

    void startFpsHistoryTimers(std::int64_t SampleRateMilliseconds, std::int64_t UploadRateSeconds);
    bool patchClient();
    void offerPendingCrashReport();

    // For tests: the services as they were made.
    std::shared_ptr<quelm::game::TGameActionRouter> gameActionRouter() const { return m_pGameActionRouter; }
    std::shared_ptr<quelm::input::TKeyboardStatusStorage> keyboardStatusStorage() const
    {
        return m_pKeyboardStatusStorage;
    }
    std::shared_ptr<quelm::input::TGameActionRuleSet> gameActionRuleSet() const
    {
        return m_pGameActionRuleSet;
    }
    std::shared_ptr<quelm::chat::TChatModeManager> chatModeManager() const { return m_pChatModeManager; }
    std::shared_ptr<quelm::chat::TWhiteBlacklist> whiteBlacklist() const { return m_pWhiteBlacklist; }
    std::shared_ptr<quelm::store::TDynamicallyLoadedImageManager> shopImageManager() const
    {
        return m_pDynamicallyLoadedImageManager;
    }
    const TFramePacer& framePacer() const { return m_FramePacer; }
    const TFrameSwapStatistics& frameSwapStatistics() const { return *m_pFrameSwapStatistics; }
    const QTimer& messageTimer() const { return m_MessageTimer; }
    const QTimer& frameWatchdogTimer() const { return m_FrameWatchdogTimer; }
    const QTimer& fpsSampleTimer() const { return m_FpsSampleTimer; }
    const QTimer& fpsUploadTimer() const { return m_FpsUploadTimer; }

    std::shared_ptr<quelm::game::IGameSession> currentGameSession() const { return m_pCurrentGameSession; }
    // Lends the session what the client keeps across games and links the routers; an empty
    // pointer ends the current game and takes everything back. Public for tests that bring a
    // session of their own.
    void makeCurrentGameSession(std::shared_ptr<quelm::game::IGameSession> pGameSession);
    std::size_t queuedGameSessionCount() const { return m_GameSessionQueue.size(); }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void clientReadyToClose();
    void numberOfSidebarsChanged(size_t NewNumber);
    void currentGamesessionDisconnected(std::shared_ptr<quelm::game::IGameSession> pCurrentGameSession);

public slots:
    void autoconnectNextGameSessionInQueue();
    void onAssetsComplete();
    // Reached from the event loop: failures are logged and end the client, never thrown.
    void startGameWindow();
    void onBeforeRenderFrameMainThread();
    void connectClientToGameserverWithExistingCredentials();
    void showErrorAsPopupAndCriticalLog(QString ErrorMessage);
    void onRequestLoginWithCredentials(QString AccountName, QString Password);
    void onConnectClientToGameserver();
    void onAbortConnectClientToGameserver();
    void onExitClientRequested();
    // Any thread: with a threaded render loop it runs on the scene-graph render thread, which
    // must not touch the game state; it only closes the frame-time measurement there.
    void onRenderThreadFrameSwapped();
    void checkKeyboardStatusStorageAfterDelay(::shared::TMilliseconds Delay);
    void onKeyboardStatusStorageChanged();
    void onGeneralOptionsChanged();
    void onGameSessionConnected();
    void onGameSessionLoginSuccessful();
    void onPlayerCreatureAddedToCreatureStorage(std::weak_ptr<quelm::creatures::TCreature> pPlayer);
    void onGameSessionLoginAdvice(QString LoginAdvice);
    void onGameSessionLoginError(QString LoginError);
    void onGameSessionDisconnected();
    void onGameSessionDisconnectExpected(bool DisconnectWasExpected);
    void onPatchClient();
    void onTryToPatchClient();
    void onOpenLauncherRequested();
    void onShowCharacterSelectionDialogRequested();
    void onStartTargetSelection();
    void onShowOptions();
    void onConfirmOrCancelExitGame(quelm::gamewindow::EMessageDialogButtonIdentifier ButtonIdentifier);
    void onSendCrashReportRequested(bool SendReport);
    void onSpritesheetUncompressFailed(quelm::sprites::TSpritesheetID SpritesheetID);
    void wakeUpPlayerMovementIntentHandler();
    void onBenchmarkClosed();

private:
    void startBenchmark();
    void playBenchmarkRecording();
    void sampleBenchmarkFrameStatistics();
    void finishBenchmark();
    bool benchmarkMeasuredAWholeSecond() const;
    void connectFrameSignals();
    // The game window controller and its document: the login screen.
    void buildLoginScreen();
    // The controllers and the routing of the game window, in their build order.
    void buildBehindLoginScreen();
    void createTextureProvider();
    void completeGameWindowAfterFirstFrame();
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Logs one line when the first frame that shows the login screen has been swapped, with the
    // wall-clock time, so a script can measure the start from outside.
    void reportLoginScreenDrawn();
    void initialise();
    bool startLauncher(quelm::shared::ELauncherStartMode Mode, const QString& ClientPath);
    void flushMinimap();
    void importStandAloneClientData();
    void updateProcessWideStatusFlags();
    void processPendingSessionMessages();
    void prepareFrame();
    void prepareFrameWithoutSession();
    void buildControllers();
    void buildLogin(QQuickItem* pDialogParent);
    void buildChat(QQuickItem* pDialogParent);
    // Shows the one context menu with the entries for a click area.
    std::function<void(const quelm::input::TGameActionList&, int)> contextMenuShower() const;
    void buildSidebars();
    void finishGameWindowBuild();
    void connectGameActionRouting();
    void setWindowTitleExtension();
    void updateCrashReportSessionFields();
    void appendGameSessionsFor(const quelm::authentication::TSelectedCharacter& Character);

    QQmlEngine* m_pEngine;
    QQuickItem* m_pPlaceholder;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::shared_ptr<quelm::config::TQuelmConfig> m_pConfig;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<quelm::config::TClientOptionsModeSwitcher> m_pOptionsModeSwitcher;
    std::shared_ptr<::shared::TDownloadPool> m_pDownloadPool;
    std::shared_ptr<quelm::assets::TAssetManager> m_pAssetManager;
    std::shared_ptr<quelm::assets::TAssetFileSystemHelper> m_pAssetFileSystemHelper;
    std::shared_ptr<quelm::assets::TAssetHandler> m_pAssetHandler;
    std::shared_ptr<quelm::assets::TContentCatalog> m_pContentCatalog;
    std::shared_ptr<quelm::sprites::TSpritesheetManager> m_pSpritesheetManager;
    std::shared_ptr<quelm::appearances::TAppearancesManager> m_pAppearancesManager;
    std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<quelm::input::TKeyEventHandler> m_pKeyEventHandler;
    std::shared_ptr<quelm::input::TKeyboardStatusStorage> m_pKeyboardStatusStorage;
    std::shared_ptr<quelm::input::TPlayerMovementInputInterpreter> m_pPlayerMovementInputInterpreter;
    std::shared_ptr<quelm::input::TKeyboardInputToGameActionConverter> m_pKeyboardConverter;
    std::shared_ptr<quelm::minimap::TMinimapDiskIOAsync> m_pMinimapDiskIO;
    std::shared_ptr<quelm::minimap::TMinimapTileStorage> m_pMinimapTileStorage;
    std::shared_ptr<quelm::minimap::TMinimapMarkerStorage> m_pMinimapMarkerStorage;
    std::shared_ptr<quelm::minimap::TMinimapMarkerGameActionHandler> m_pMinimapMarkerGameActionHandler;
    QTimer m_MinimapMarkerTimer;
    std::shared_ptr<quelm::chat::TWhiteBlacklist> m_pWhiteBlacklist;
    // The click rules of every control scheme, the chosen one active; read by the click handlers.
    std::shared_ptr<quelm::input::TMouseInputToGameActionMapper> m_pMouseMapper;
    std::shared_ptr<quelm::input::TGameActionRuleSet> m_pGameActionRuleSet;
    std::shared_ptr<quelm::game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    std::shared_ptr<quelm::chat::TChatModeManager> m_pChatModeManager;
    std::shared_ptr<quelm::input::TOpenWebsiteGameActionHandler> m_pOpenWebsiteGameActionHandler;
    std::shared_ptr<quelm::input::TClipboardGameActionHandler> m_pClipboardGameActionHandler;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<::systemsurvey::TSlidingFPSCounter> m_pSlidingFpsCounter;
    std::shared_ptr<::systemsurvey::TFPSHistory> m_pFpsHistory;
    std::shared_ptr<::systemsurvey::TFPSHistoryController> m_pFpsHistoryController;
    std::shared_ptr<quelm::renderer::TAppearanceInstanceSpriteResolver> m_pSpriteResolver;
    std::shared_ptr<quelm::renderer::TAppearanceInstanceSpriteInfoTextureProvider> m_pTextureProvider;
    std::shared_ptr<::shared::TClipboardHelper> m_pClipboardHelper;
    std::shared_ptr<quelm::shared::TQuelmClipboardHelper> m_pQuelmClipboardHelper;
    std::shared_ptr<quelm::shared::TQuelmUrlTools> m_pUrlTools;
    std::shared_ptr<quelm::input::TKeyboardShortcutHandler> m_pKeyboardShortcutHandler;
    std::shared_ptr<quelm::input::TRecordKeyboardShortcutHandler> m_pRecordKeyboardShortcutHandler;
    std::shared_ptr<quelm::input::TEventFilterManager> m_pEventFilterManager;
    QTimer m_FpsSampleTimer;
    QTimer m_FpsUploadTimer;
    QTimer m_MessageTimer;
    QTimer m_FrameTimer;
    QTimer m_FrameWatchdogTimer;
    QTimer m_ReconnectTimer;
    TFramePacer m_FramePacer;
    std::shared_ptr<quelm::shared::TPerformanceReport> m_pPerformanceReport;
    std::shared_ptr<::shared::TRandomNumberGenerator> m_pRandomNumberGenerator;
    // Guards the frame stopwatch that the render thread shares with the frame step.
    std::unique_ptr<TFrameSwapStatistics> m_pFrameSwapStatistics;
    std::shared_ptr<quelm::authentication::TAuthenticationProcessController>
        m_pAuthenticationProcessController;
    std::shared_ptr<quelm::game::TGameActionRouter> m_pGameActionRouter;
    std::shared_ptr<::shared::TCrashReportSender> m_pCrashReportSender;
    QString m_PendingCrashDumpPath;
    bool m_FpsTransmission = true;
    std::shared_ptr<quelm::game::IGameSession> m_pCurrentGameSession;
    std::deque<std::shared_ptr<quelm::game::TGameSessionMetaInfo>> m_GameSessionQueue;
    // A live session's connection to the keyboard: made per live session, cut at its end.
    QMetaObject::Connection m_KeyboardChangedConnection;

    std::shared_ptr<quelm::gamewindow::TDialogStackController> m_pDialogStack;
    std::shared_ptr<quelm::gamewindow::TGameWindowController> m_pGameWindowController;
    std::shared_ptr<quelm::qmlcomponents::TLenshelpManager> m_pLenshelpManager;
    std::shared_ptr<quelm::gamewindow::TContextMenuController> m_pContextMenuController;
    std::shared_ptr<quelm::gamewindow::TMouseCursorController> m_pMouseCursorController;
    // A child of the game window item, which goes first at the end.
    QPointer<quelm::gamewindow::TTargetSelectionController> m_pTargetSelectionController;
    std::shared_ptr<quelm::gamewindow::TDragAndDropController> m_pDragAndDropController;
    std::shared_ptr<quelm::gamewindow::TMapWindowController> m_pMapWindowController;
    std::shared_ptr<quelm::gamewindow::TEditMinimapMarkerDialogController>
        m_pEditMinimapMarkerDialogController;
    std::shared_ptr<quelm::gamewindow::TServerModalDialogController> m_pServerModalDialogController;
    std::shared_ptr<quelm::gamewindow::TTextCopyController> m_pTextCopyController;
    std::shared_ptr<quelm::gamewindow::TChatController> m_pChatController;
    std::shared_ptr<quelm::gamewindow::TWhiteBlacklistDialogController> m_pWhiteBlacklistDialogController;
    std::shared_ptr<quelm::gamewindow::TDeathDialogController> m_pDeathDialogController;
    std::shared_ptr<quelm::gamewindow::TSplitStackDialogController> m_pSplitStackDialogController;
    std::shared_ptr<quelm::gamewindow::TEditTextController> m_pEditTextController;
    std::shared_ptr<quelm::gamewindow::TAboutDialogController> m_pAboutDialogController;
    std::shared_ptr<quelm::gamewindow::TCrashReportDialogController> m_pCrashReportDialogController;
    std::shared_ptr<quelm::gamewindow::TPreyDialogController> m_pPreyDialogController;
    std::shared_ptr<quelm::gamewindow::TImbuingDialogController> m_pImbuingDialogController;
    std::shared_ptr<quelm::gamewindow::TBugReportDialogController> m_pBugReportDialogController;
    std::shared_ptr<quelm::gamewindow::TReportViolationController> m_pReportViolationController;
    std::shared_ptr<quelm::gamewindow::TQuestLogController> m_pQuestLogController;
    std::shared_ptr<quelm::gamewindow::TInspectObjectDialogController> m_pInspectObjectDialogController;
    std::shared_ptr<quelm::gamewindow::TInspectPlayerDialogController> m_pInspectPlayerDialogController;
    std::shared_ptr<quelm::gamewindow::TSelectOutfitDialogController> m_pSelectOutfitDialogController;
    std::shared_ptr<quelm::gamewindow::TTutorialHintDialogController> m_pTutorialHintDialogController;
    std::shared_ptr<quelm::gamewindow::TFPSLatencyIndicatorController> m_pFpsLatencyIndicatorController;
    std::shared_ptr<quelm::gamewindow::TTutorialOverlayController> m_pTutorialOverlayController;
    std::shared_ptr<quelm::gamewindow::TCooldownBarController> m_pCooldownBarController;
    // Declared before the managers, so that they save the layout while the sidebars still exist.
    std::shared_ptr<quelm::gamewindow::TSidebarManager> m_pSidebarManager;
    std::shared_ptr<quelm::gamewindow::TSidebarPanelsManager> m_pSidebarPanelsManager;
    std::shared_ptr<quelm::gamewindow::TSidebarWidgetsManager> m_pSidebarWidgetsManager;
    std::shared_ptr<quelm::gamewindow::TContainerStorageController> m_pContainerStorageController;
    std::shared_ptr<quelm::gamewindow::TGameSessionDisconnectReactionController>
        m_pDisconnectReactionController;
    std::shared_ptr<quelm::gamewindow::TCharacterSelectionController> m_pCharacterSelectionController;
    std::shared_ptr<quelm::gamewindow::TMessageDialogController> m_pLoginMessageDialog;
    std::shared_ptr<quelm::gamewindow::TGenericEnterTextDialogController> m_pTwoFactorTokenDialog;
    // The five message dialogs: connecting, character-selection prompt, quit and two general ones.
    std::unique_ptr<quelm::gamewindow::TMessageDialogController> m_pConnectingDialog;
    std::unique_ptr<quelm::gamewindow::TMessageDialogController> m_pCharacterSelectionPromptDialog;
    std::unique_ptr<quelm::gamewindow::TMessageDialogController> m_pQuitDialog;
    std::unique_ptr<quelm::gamewindow::TMessageDialogController> m_pGeneralMessageDialog;
    std::unique_ptr<quelm::gamewindow::TMessageDialogController> m_pSecondGeneralMessageDialog;
    std::shared_ptr<quelm::market::TMarketController> m_pMarketController;
    std::shared_ptr<quelm::gamewindow::TLinkCopyWarningDialogController> m_pLinkCopyWarningDialogController;
    std::shared_ptr<quelm::gamewindow::TOptionMenuController> m_pOptionMenuController;
    // The shop images have a download pool of their own, so they never wait behind other downloads.
    std::shared_ptr<quelm::sprites::TSpritesheetDecompressor> m_pStoreImageDecompressor;
    std::shared_ptr<::shared::TDownloadPool> m_pStoreImageDownloadPool;
    std::shared_ptr<quelm::store::TDynamicallyLoadedImageManager> m_pDynamicallyLoadedImageManager;
    std::shared_ptr<quelm::gamewindow::TStoreDialogController> m_pStoreDialogController;
    QPointer<QQuickItem> m_pGameWindowItem;
    bool m_BenchmarkMode = false;
    bool m_GameWindowComplete = false;
    QMetaObject::Connection m_FirstFrameConnection;
    int m_BenchmarkRunSeconds = 0;
    bool m_BenchmarkUnattended = false;
    bool m_BenchmarkFinished = false;
    // The run's seconds have passed, and it ends with the first frame that completes a whole second.
    bool m_BenchmarkTimeUp = false;
    bool m_BenchmarkRecordingStarted = false;
    std::shared_ptr<quelm::gamewindow::TBenchmarkController> m_pBenchmarkController;
    std::unique_ptr<TBenchmarkFrameStatistics> m_pBenchmarkFrameStatistics;
    QTimer m_BenchmarkSampleTimer;
};

} // namespace quelm::client
