/*
 * Builds the game client on services the application hands in. createMinimapServices makes the
 * minimap storages and, through initialise, the input, chat, asset, clock and frame-rate services;
 * createAssetHandler routes asset data into the sprite and appearance managers. startGameWindow
 * shows the login screen or a benchmark, and the rest of the window is built at the first swapped
 * frame or first input, when buildControllers and connectGameActionRouting tie every controller to
 * the shared action router. Sessions are queued as meta-info, started one at a time and handed to
 * each controller by makeCurrentGameSession. Each frame, onBeforeRenderFrameMainThread paces and
 * drives the session, and clientReadyToClose is the way out.
 */
#include "client/gameclient.h"
#include "client/benchmarkframestatistics.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearanceobjecttypeflagsprovider.h"
#include "appearances/appearancesmanager.h"
#include "appearances/missileeffectinstance.h"
#include "assets/assetfilesystemhelper.h"
#include "assets/assethandler.h"
#include "assets/assetmanager.h"
#include "assets/contentcatalog.h"
#include "authentication/assetcompletionrelay.h"
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/authenticationprocesscontroller.h"
#include "authentication/loginrequestuploader.h"
#include "chat/chatmodemanager.h"
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/clientoptionsmodeswitcher.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "config/quelmconfig.h"
#include "config/standaloneclientconfigconverter.h"
#include "config/statusoptions.h"
#include "creatures/creature.h"
#include "effects/numericaleffect.h"
#include "game/gameactionrouter.h"
#include "game/internalgameactionrouter.h"
#include "game/playermovementintenthandlerconfiguration.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamewindow/aboutdialogcontroller.h"
#include "gamewindow/benchmarkcontroller.h"
#include "gamewindow/bugreportdialogcontroller.h"
#include "gamewindow/buttonbarcontroller.h"
#include "gamewindow/characterselectioncontroller.h"
#include "gamewindow/characterselectionloginbinding.h"
#include "gamewindow/chatcontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/cooldownbarcontroller.h"
#include "gamewindow/crashreportdialogcontroller.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/editminimapmarkerdialogcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/gamesessiondisconnectreactioncontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/genericentertextdialogcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/inspectobjectdialogcontroller.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "gamewindow/linkcopywarningdialogcontroller.h"
#include "gamewindow/loginmessagedialogbinding.h"
#include "gamewindow/logintextentrybinding.h"
#include "gamewindow/mapwindowcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/mousecursorcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "gamewindow/premiumpanelcontroller.h"
#include "gamewindow/preydialogcontroller.h"
#include "gamewindow/questlogcontroller.h"
#include "gamewindow/reportviolationcontroller.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarpanelsmanager.h"
#include "gamewindow/sidebarwidgetkinds.h"
#include "gamewindow/sidebarwidgetsmanager.h"
#include "gamewindow/splitstackdialogcontroller.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/surveyinvitationdialogcontroller.h"
#include "gamewindow/surveyinvitationloginbinding.h"
#include "gamewindow/targetselectioncontroller.h"
#include "gamewindow/textcopycontroller.h"
#include "gamewindow/tutorialhintdialogcontroller.h"
#include "gamewindow/tutorialoverlaycontroller.h"
#include "gamewindow/whiteblacklistdialogcontroller.h"
#include "input/clipboardgameactionhandler.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "input/keyboardinputtogameactionconverter.h"
#include "input/keyboardshortcuthandler.h"
#include "input/keyboardstatusstorage.h"
#include "input/keyeventhandler.h"
#include "input/mouseinputtogameactionmapper.h"
#include "input/openwebsitegameactionhandler.h"
#include "input/playermovementinputinterpreter.h"
#include "input/playermovementintenthandler.h"
#include "input/recordkeyboardshortcuthandler.h"
#include "minimap/minimapdiskioasync.h"
#include "minimap/minimapmarkergameactionhandler.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimaptilestorage.h"
#include "minimap/standaloneclientminimapconverter.h"
#include "protocol/protocolmessagequeueconfiguration.h"
#include "qmlcomponents/lenshelpmanager.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/performancereport.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/quelmurltools.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "session/gameservergamesession.h"
#include "session/gameservergamesessionmetainfo.h"
#include "session/igamesession.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessiondumpgamesessionmetainfo.h"
#include "session/tutorialsessiondumpgamesession.h"
#include "session/tutorialsessiondumpgamesessionmetainfo.h"
#include "shared/clipboardhelper.h"
#include "shared/clockservice.h"
#include "shared/crashhandler.h"
#include "shared/crashreportdata.h"
#include "shared/crashreportsender.h"
#include "shared/downloadpool.h"
#include "shared/drawnframes.h"
#include "shared/exceptiontext.h"
#include "shared/filesystemhelper.h"
#include "shared/filesystemnames.h"
#include "shared/jsondocumenthttppostsender.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "shared/randomnumbergenerator.h"
#include "sprites/createspritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "systemsurvey/fpscounter.h"
#include "systemsurvey/fpshistory.h"
#include "systemsurvey/fpshistorycontroller.h"
#include "systemsurvey/fpshistorytojsonconverter.h"
#include "systemsurvey/fpshistoryuploader.h"
#include "systemsurvey/slidingfpscounter.h"

#include "client/clientconstants.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace quelm::client
{

namespace
{

// The message timer drains the current session's pending messages every 50 ms, so incoming data is
// handled up to 20 times a second even while no frame is prepared; playBenchmarkRecording also
// drains once directly so a new replay enters its world at once.
constexpr int MessageTimerIntervalMilliseconds = 50;
// onBeforeRenderFrameMainThread restarts the watchdog on every frame; when nothing has been
// prepared for 500 ms the watchdog runs that method itself, so held refreshes and session work go
// on while the window is hidden.
constexpr int FrameWatchdogIntervalMilliseconds = 500;
// A window for a character change. connectClientToGameserverWithExistingCredentials starts it
// together with the logout request, and onGameSessionDisconnected reconnects only while it is
// still active; a disconnect that comes after the 2.5 s leaves the player without a session.
constexpr int ReconnectTimerIntervalMilliseconds = 2500;
// The sliding frame rate shown by the frame-rate indicator covers the last second.
constexpr std::int64_t SlidingFpsWindowMilliseconds = 1000;
// The text colour of the corrupt sprite-sheet report.
const QColor AssetErrorColour(248, 96, 96, 255);
// The message type passed with the corrupt sprite-sheet text message, which is shown in the colour
// above.
constexpr std::int32_t AssetErrorTextMessageType = 132;

// The benchmark replay and the tutorial session both play this recording; only the session kind
// chosen in autoconnectNextGameSessionInQueue tells them apart.
constexpr const char* TutorialRecordingName = "tutorial-sessiondump.dmp";
// Every 2 s the benchmark frames gathered since the previous sample become one performance report
// entry; a 30 s run therefore gives about 15 entries, plus the partial one finishBenchmark takes
// at the end.
constexpr int BenchmarkSampleIntervalMilliseconds = 2000;
// In an unattended run the result window is closed by a single-shot timer this long after
// finishBenchmark shows it.
constexpr int BenchmarkResultShownMilliseconds = 1000;
// The maximum length handed to the two-factor token text dialog.
constexpr unsigned int TwoFactorTokenMaximumLength = 16;
// The concurrency of the download pool built for the shop images alone, apart from the pool handed
// to the constructor.
constexpr int StoreImageConcurrentDownloads = 6;
// Identifiers of the quit dialog's buttons beyond the message dialog's own four.
constexpr int QuitDialogExitButton = 0;
constexpr int QuitDialogCancelButton = 1;
constexpr int ErrorDialogOkButton = 2;
// The identifiers are cast to EMessageDialogButtonIdentifier as they stand;
// onConfirmOrCancelExitGame acts only on exit (0) and logout (4), so cancel and any other button
// merely close the quit dialog.
constexpr int QuitDialogLogoutButton = 4;

using quelm::gamewindow::EMessageDialogButtonIdentifier;
using quelm::gamewindow::TMessageDialogButton;
using quelm::gamewindow::TMessageDialogButtons;
using quelm::gamewindow::TMessageDialogController;

// Builds one dialog button: the integer becomes the button identifier unchanged, the label id is
// translated through qtTrId, and KeyFlags picks the keys that press it, such as
// TMessageDialogButton::ReturnKeys, EscapeKey, or 0 for none.
TMessageDialogButton dialogButton(int Identifier, const char* pLabelId, int KeyFlags)
{
    return TMessageDialogButton(static_cast<EMessageDialogButtonIdentifier>(Identifier), qtTrId(pLabelId),
                                KeyFlags);
}

// A report that did not reach the receiver stays in the crashdump folder and is offered again at the
// next start; the player is told so instead of believing it sent.
void showCrashReportNotSent(TMessageDialogController* pDialog)
{
    // Callers pass the general message dialog, which exists only once buildControllers has run;
    // before that the failure is not shown to the player.
    if (pDialog != nullptr)
    {
        pDialog->showMessage(qtTrId("crashreport_not_sent_caption"), qtTrId("crashreport_not_sent"),
                             quelm::gamewindow::okButton());
    }
}

// Runs a slot body reached from a signal of another object: an exception is logged as an error
// popup instead of crossing the emission.
template <typename TBody> void guarded(TGameClient& Client, const char* pWhere, TBody&& Body)
{
    try
    {
        // Every exception, of any type, is caught; the popup reads "where: description", for
        // example "onShowOptions: " followed by the text describeCurrentException gives for it.
        Body();
    }
    catch (...)
    {
        Client.showErrorAsPopupAndCriticalLog(
            QStringLiteral("%1: %2").arg(QLatin1String(pWhere), ::shared::describeCurrentException()));
    }
}

// For a step of the start: the client cannot run with half a game window, so a failure is shown
// and ends it.
template <typename TBody> void endClientOnFailure(TGameClient& Client, TBody&& Body)
{
    try
    {
        Body();
    }
    catch (...)
    {
        // The error is logged and shown first; exit(1) then makes the event loop return with code
        // 1 once control gets back to it, so the client ends with a non-zero code instead of
        // running with a half-built window.
        Client.showErrorAsPopupAndCriticalLog(::shared::describeCurrentException());
        QCoreApplication::exit(1);
    }
}

// For a controller that cannot take the session: the others still get it, and the game goes on.
template <typename TBody> void loggedOnFailure(const char* pWhere, TBody&& Body)
{
    try
    {
        Body();
    }
    catch (...)
    {
        // Logs only, without a popup: it wraps per-frame and per-session updates, where
        // showErrorAsPopupAndCriticalLog would open a new dialog for every failing frame.
        qCritical().noquote() << pWhere << ::shared::describeCurrentException();
    }
}

} // namespace

// Only stores its collaborators. The engine and placeholder are borrowed pointers that must
// outlive the client; no Qt parent is set, so its owner deletes it. Nothing is built until
// createMinimapServices runs, and createAssetHandler and startGameWindow rely on what it builds.
TGameClient::TGameClient(QQmlEngine* pEngine, QQuickItem* pPlaceholder,
                         std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> pFileSystemHelper,
                         std::shared_ptr<quelm::config::TQuelmConfig> pConfig,
                         std::shared_ptr<quelm::config::TClientOptions> pOptions,
                         std::shared_ptr<::shared::TDownloadPool> pDownloadPool)
    : QObject(nullptr), m_pEngine(pEngine), m_pPlaceholder(pPlaceholder),
      m_pFileSystemHelper(std::move(pFileSystemHelper)), m_pConfig(std::move(pConfig)),
      m_pOptions(std::move(pOptions)), m_pDownloadPool(std::move(pDownloadPool))
{
}

// Deleting the item first takes the document's QML out of the scene while its controllers still
// exist; a delete of a null pointer does nothing, so this also holds when the game window was
// never built. The member controllers are released after this body.
TGameClient::~TGameClient()
{
    // The document's item belongs to the placeholder's scene; it goes before its controllers.
    delete m_pGameWindowItem.data();
    // The process-wide holders must not keep the controllers past the engine.
    if (quelm::gamewindow::TContextMenuController::current() == m_pContextMenuController)
    {
        // Each process-wide holder is cleared only when it still points at this client's
        // controller, so a holder set by someone else is left alone.
        quelm::gamewindow::TContextMenuController::setCurrent(nullptr);
    }
    if (quelm::gamewindow::TMouseCursorController::current() == m_pMouseCursorController)
    {
        quelm::gamewindow::TMouseCursorController::setCurrent(nullptr);
    }
}

void TGameClient::createMinimapServices()
{
    // The tile and marker storages are shared: the legacy automap converter, the sidebar's minimap
    // panel, the marker dialog and, when no minimap panel exists, the current game session all
    // receive these same instances.
    m_pMinimapTileStorage = std::make_shared<quelm::minimap::TMinimapTileStorage>();
    m_pMinimapMarkerStorage = std::make_shared<quelm::minimap::TMinimapMarkerStorage>();
    // Disk access goes through this asynchronous IO object: the storages only emit requests and
    // the IO object answers with signals, as wired below; flushMinimap later waits for it to
    // finish.
    m_pMinimapDiskIO = std::make_shared<quelm::minimap::TMinimapDiskIOAsync>(m_pFileSystemHelper);
    m_pMinimapMarkerGameActionHandler =
        std::make_shared<quelm::minimap::TMinimapMarkerGameActionHandler>(m_pMinimapMarkerStorage);

    // Saving the markers file waits for the next turn of the event loop, so that changes in a row
    // are written once.
    m_MinimapMarkerTimer.setSingleShot(true);
    // With interval 0 and single shot, each requestDelayedCallback restarts the same pending
    // timer, so three marker edits within one handler lead to one onDelayedCallback on the next
    // loop turn.
    m_MinimapMarkerTimer.setInterval(0);
    connect(m_pMinimapMarkerStorage.get(), &quelm::minimap::TMinimapMarkerStorage::requestDelayedCallback,
            &m_MinimapMarkerTimer, qOverload<>(&QTimer::start));
    connect(&m_MinimapMarkerTimer, &QTimer::timeout, m_pMinimapMarkerStorage.get(),
            &quelm::minimap::TMinimapMarkerStorage::onDelayedCallback);

    using quelm::minimap::TMinimapDiskIO;
    using quelm::minimap::TMinimapDiskIOAsync;
    using quelm::minimap::TMinimapMarkerStorage;
    using quelm::minimap::TMinimapTileStorage;
    connect(m_pMinimapMarkerStorage.get(), &TMinimapMarkerStorage::startSavingMinimapMarkerFileContentToDisk,
            m_pMinimapDiskIO.get(), &TMinimapDiskIOAsync::saveMarkers);
    connect(m_pMinimapTileStorage.get(), &TMinimapTileStorage::startLoadingMinimapTileFromDisk,
            m_pMinimapDiskIO.get(), &TMinimapDiskIOAsync::loadTile);
    connect(m_pMinimapTileStorage.get(), &TMinimapTileStorage::startSavingMinimapTileToDisk,
            m_pMinimapDiskIO.get(), &TMinimapDiskIOAsync::saveTile);
    // Queued: a tile the disk side answers at once must not be merged inside the storage's own
    // request for it.
    connect(m_pMinimapDiskIO.get(), &TMinimapDiskIO::loadingMinimapTileSucceeded, m_pMinimapTileStorage.get(),
            &TMinimapTileStorage::loadingMinimapTileSucceeded, Qt::QueuedConnection);
    connect(m_pMinimapDiskIO.get(), &TMinimapDiskIO::loadingMinimapTileFailed, m_pMinimapTileStorage.get(),
            &TMinimapTileStorage::loadingMinimapTileFailed);
    connect(m_pMinimapDiskIO.get(), &TMinimapDiskIO::loadingMinimapMarkersSucceeded,
            m_pMinimapMarkerStorage.get(), &TMinimapMarkerStorage::setMarkersFromMinimapMarkerFile);
    // Started only after the connections above exist, so markers delivered at once still reach the
    // storage.
    m_pMinimapDiskIO->loadMarkers();

    // The remaining services come from initialise here, so one createMinimapServices call sets up
    // the whole service layer; createAssetHandler, which uses the sprite-sheet manager made there,
    // must come after it.
    initialise();

    // Precise timing keeps the short pacing waits that prepareFrame starts on this timer close to
    // the requested milliseconds.
    m_FrameTimer.setTimerType(Qt::PreciseTimer);
    // Single shot: prepareFrame restarts it each time the pacer asks to wait, and its timeout
    // lands in the same entry point as a real frame.
    m_FrameTimer.setSingleShot(true);
    connect(&m_FrameTimer, &QTimer::timeout, this, &TGameClient::onBeforeRenderFrameMainThread);
    m_FrameWatchdogTimer.setSingleShot(true);
    m_FrameWatchdogTimer.setInterval(FrameWatchdogIntervalMilliseconds);
    // Also single shot: onBeforeRenderFrameMainThread rearms it on each frame, so it fires only
    // after 500 ms without a prepared frame.
    connect(&m_FrameWatchdogTimer, &QTimer::timeout, this, &TGameClient::onBeforeRenderFrameMainThread);
    m_ReconnectTimer.setSingleShot(true);
    // Its timeout is not connected here; the code below reads only isActive, which makes it a 2.5
    // s window rather than a callback.
    m_ReconnectTimer.setInterval(ReconnectTimerIntervalMilliseconds);
}

void TGameClient::initialise()
{
    // Made first: the chat mode manager below and, later, every controller connect to this router
    // as handlers or publishers.
    m_pGameActionRouter = std::make_shared<quelm::game::TGameActionRouter>();

    // The services below read config.ini through the application's reader, which is the one
    // over the default base folder.
    m_pClipboardHelper = std::make_shared<::shared::TClipboardHelper>();
    m_pUrlTools = std::make_shared<quelm::shared::TQuelmUrlTools>();
    // Wraps the plain clipboard helper with the URL tools; the clipboard action handler and every
    // game session receive this one instance.
    m_pQuelmClipboardHelper =
        std::make_shared<quelm::shared::TQuelmClipboardHelper>(m_pClipboardHelper, m_pUrlTools);

    m_pWhiteBlacklist = std::make_shared<quelm::chat::TWhiteBlacklist>(m_pOptions);
    // The white/black list is filled from the stored options before any session can filter chat
    // with it.
    m_pWhiteBlacklist->loadFromOptions();

    m_pMouseMapper = std::make_shared<quelm::input::TMouseInputToGameActionMapper>();
    // The rule set belongs to the mouse mapper; the map window, chat and sidebar slot services
    // below all receive this same object.
    m_pGameActionRuleSet = m_pMouseMapper->ruleSet();

    connect(m_pOptions.get(), &quelm::config::TClientOptions::generalOptionsChanged, this,
            &TGameClient::onGeneralOptionsChanged);
    // Called once by hand because the signal reports only later changes; this applies the stored
    // control scheme before the first click.
    onGeneralOptionsChanged();

    // Applied now and again on every status or general option change: the frame flags live in the
    // status options, highlightMouseTarget in the general options.
    updateProcessWideStatusFlags();
    connect(m_pOptions.get(), &quelm::config::TClientOptions::statusOptionsChanged, this,
            &TGameClient::updateProcessWideStatusFlags);
    connect(m_pOptions.get(), &quelm::config::TClientOptions::generalOptionsChanged, this,
            &TGameClient::updateProcessWideStatusFlags);

    m_pChatModeManager = std::make_shared<quelm::chat::TChatModeManager>();
    m_pGameActionRouter->connectHandler(m_pChatModeManager.get());
    connect(this, &TGameClient::currentGamesessionDisconnected, m_pChatModeManager.get(),
            &quelm::chat::TChatModeManager::onCurrentGamesessionDisconnected);

    // Assets live in the assets directory under the default base folder, with a file system helper
    // of their own rather than the one handed to the constructor.
    m_pAssetFileSystemHelper = std::make_shared<quelm::assets::TAssetFileSystemHelper>(
        quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory(),
        QString::fromLatin1(::shared::filesystemnames::AssetsDirectory),
        std::make_shared<::shared::TFileSystemHelper>());
    m_pAssetManager = std::make_shared<quelm::assets::TAssetManager>(m_pAssetFileSystemHelper);

    // The sprite-sheet cache is built from the configuration; its decompression failures end in
    // onSpritesheetUncompressFailed.
    m_pSpritesheetManager = quelm::sprites::createSpritesheetCache(*m_pConfig);
    connect(m_pSpritesheetManager.get(), &quelm::sprites::TSpritesheetManager::spritesheetUncompressFailed,
            this, &TGameClient::onSpritesheetUncompressFailed);

    m_pClock = std::make_shared<::shared::TClockService>();
    // The swap statistics share the clock with the frame pacing, so prepareFrame reads the average
    // swap time on the same time base it paces with.
    m_pFrameSwapStatistics = std::make_unique<TFrameSwapStatistics>(m_pClock);

    m_pAppearancesManager = std::make_shared<quelm::appearances::TAppearancesManager>();
    m_pAppearanceInstanceFactory =
        std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(m_pAppearancesManager);
    // The tracker asks for a sheet when an appearance instance needs one; calling spritesheet(ID)
    // is how that load is requested, and an exception there becomes a popup instead of escaping
    // the tracker's emission.
    connect(m_pAppearanceInstanceFactory->instanceTracker().get(),
            &quelm::appearances::TAppearanceInstanceTracker::loadSpritesheetWithID, this,
            [this](const quelm::sprites::TSpritesheetID& SpritesheetID) {
                guarded(*this, "loadSpritesheetWithID",
                        [&] { m_pSpritesheetManager->spritesheet(SpritesheetID); });
            });

    // Measures over the last 1000 ms; the option menu and the frame-rate indicator read currentFps
    // from it with or without a session.
    m_pSlidingFpsCounter =
        std::make_shared<::systemsurvey::TSlidingFPSCounter>(SlidingFpsWindowMilliseconds, m_pClock);
    auto pFpsCounter = std::make_shared<::systemsurvey::TFPSCounter>(m_pClock);
    // The plain counter feeds the history: prepareFrame marks each frame on it, and the sample
    // timer of startFpsHistoryTimers moves its figures into the history.
    m_pFpsHistory = std::make_shared<::systemsurvey::TFPSHistory>(pFpsCounter, m_pClock);
    // The renderer in use is read once, when the client is built, and handed to the history
    // controller as it stands then.
    const auto renderer = static_cast<std::int32_t>(quelm::activeRenderer());
    auto pUploader = std::make_shared<::systemsurvey::TFPSHistoryUploader>(
        m_pConfig->getFpsHistoryRecipient(), std::make_shared<::systemsurvey::TFPSHistoryToJsonConverter>(),
        std::make_shared<::shared::TJsonDocumentHttpPostSender>());
    m_pFpsHistoryController =
        std::make_shared<::systemsurvey::TFPSHistoryController>(pUploader, m_pFpsHistory, renderer);

    m_pKeyboardStatusStorage = std::make_shared<quelm::input::TKeyboardStatusStorage>();
    m_pKeyEventHandler = std::make_shared<quelm::input::TKeyEventHandler>(m_pKeyboardStatusStorage);
    // Keys count as released when the application loses focus.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, m_pKeyboardStatusStorage.get(),
            &quelm::input::TKeyboardStatusStorage::onApplicationStateChanged);

    // Shortcut handling depends on the options, the chat mode and the clock; the event filter
    // manager combines it with plain key handling and shortcut recording, and the dialog stack
    // below filters through the same manager.
    m_pKeyboardShortcutHandler =
        std::make_shared<quelm::input::TKeyboardShortcutHandler>(m_pOptions, m_pChatModeManager, m_pClock);
    m_pRecordKeyboardShortcutHandler = std::make_shared<quelm::input::TRecordKeyboardShortcutHandler>();
    m_pEventFilterManager = std::make_shared<quelm::input::TEventFilterManager>(
        m_pKeyboardShortcutHandler, m_pKeyEventHandler, m_pRecordKeyboardShortcutHandler);
    // Movement intents come from the key states, the options and the chat mode; the converter asks
    // the interpreter, and onKeyboardStatusStorageChanged publishes an intent only when the
    // converter reports a change.
    m_pPlayerMovementInputInterpreter = std::make_shared<quelm::input::TPlayerMovementInputInterpreter>(
        m_pKeyboardStatusStorage, m_pOptions, m_pChatModeManager);
    m_pKeyboardConverter = std::make_shared<quelm::input::TKeyboardInputToGameActionConverter>(
        m_pPlayerMovementInputInterpreter);
    // Connected once for the life of the client: every session relies on delayed key checks.
    connect(m_pKeyboardStatusStorage.get(), &quelm::input::TKeyboardStatusStorage::checkForChangeAfterDelay,
            this, &TGameClient::checkKeyboardStatusStorageAfterDelay);

    m_pPremiumTimeStorage = std::make_shared<quelm::game::TPremiumTimeStorage>(m_pClock);
    m_pOpenWebsiteGameActionHandler =
        std::make_shared<quelm::input::TOpenWebsiteGameActionHandler>(m_pConfig);
    m_pClipboardGameActionHandler = std::make_shared<quelm::input::TClipboardGameActionHandler>(
        m_pQuelmClipboardHelper, m_pOptions, m_pUrlTools);

    // Installed process-wide, so every user of the shared generator draws from this one for as
    // long as it is set.
    m_pRandomNumberGenerator = std::make_shared<::shared::TRandomNumberGenerator>();
    ::shared::setRandomNumberGenerator(m_pRandomNumberGenerator);
    // The dialog stack is set on TDialogControllerBase here, before buildControllers creates any
    // dialog controller.
    m_pDialogStack = std::make_shared<quelm::gamewindow::TDialogStackController>(m_pEventFilterManager);
    quelm::gamewindow::TDialogControllerBase::setDialogStack(m_pDialogStack);

    // Timings of the GRAPHICS section, in milliseconds, become class-wide values; a missing key
    // takes the default given, so without an entry missiles fly with a 150 ms delay and numbers
    // show for 1000 ms and merge within 100 ms.
    quelm::appearances::TMissileEffectInstance::setFlyDelay(
        m_pConfig->readInt64(QStringLiteral("GRAPHICS"), QStringLiteral("missileFlyDelayMsec"), 150));
    quelm::effects::TNumericalEffect::setDisplayDuration(m_pConfig->readInt64(
        QStringLiteral("GRAPHICS"), QStringLiteral("numericalEffectDisplayDurationMsec"), 1000));
    quelm::effects::TNumericalEffect::setMergeDuration(m_pConfig->readInt64(
        QStringLiteral("GRAPHICS"), QStringLiteral("numericalEffectMergeDurationMsec"), 100));
    quelm::creatures::TCreature::setTemporaryMarkDuration(m_pConfig->readInt64(
        QStringLiteral("GRAPHICS"), QStringLiteral("temporaryMarkDisplayDurationMsec"), 1000));
    // A DEBUG switch that stays off unless the configuration sets it.
    quelm::worldmap::TSpeechBubbleOvelayQuickItem::setShowBoundingRectOfNewOverlays(
        m_pConfig->readBool(QStringLiteral("DEBUG"), QStringLiteral("showSpeechBubbleBoundingRect"), false));
}

void TGameClient::updateProcessWideStatusFlags()
{
    // Copies the three drawing flags from the options into class-wide creature settings, so all
    // creatures follow the current options at once.
    const quelm::config::TStatusOptions* pStatus = m_pOptions->statusOptions();
    quelm::creatures::TCreature::setShowFramesPvp(pStatus->showFramesPvp());
    quelm::creatures::TCreature::setShowFrames(pStatus->showFrames());
    quelm::creatures::TCreature::setHighlightMouseTarget(
        m_pOptions->generalOptions()->highlightMouseTarget());
}

// Returns false when the force-patch marker file is absent from the default base folder; when
// present, the patch is started and true returned, and onPatchClient queues the client's end
// whether or not the launcher started.
bool TGameClient::checkForcePatchMarker()
{
    const QString marker = quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory().filePath(
        QString::fromLatin1(::shared::filesystemnames::ForcePatchMarkerFileName));
    if (!QFileInfo::exists(marker))
    {
        return false;
    }
    onPatchClient();
    return true;
}

void TGameClient::createAssetHandler()
{
    // Needs both the sprite-sheet and the appearances managers from initialise, which is why this
    // step must follow createMinimapServices.
    m_pAssetHandler =
        std::make_shared<quelm::assets::TAssetHandler>(m_pSpritesheetManager, m_pAppearancesManager);
    using quelm::assets::TAssetManager;
    // The handler refuses data it cannot load by throwing; that is reported here, never thrown
    // back into the asset manager's emission.
    connect(m_pAssetManager.get(), &TAssetManager::spritesheetMetadataComplete, this,
            [this](quelm::sprites::TSpritesMetadataManagerPointer pMetadata)
            {
                // The handler may throw on data it cannot load; guarded turns that into a popup
                // naming this signal instead of letting it into the asset manager's emission.
                guarded(*this, "spritesheetMetadataComplete",
                        [&] { m_pAssetHandler->handleSpritesheetMetadata(std::move(pMetadata)); });
            });
    connect(
        m_pAssetManager.get(), &TAssetManager::assetDataAccessible, this,
        [this](quelm::assets::TAsset Asset, std::shared_ptr<::shared::TReadOnlyMemoryBlob> pData)
        { guarded(*this, "assetDataAccessible", [&] { m_pAssetHandler->handleAssetData(Asset, pData); }); });
    // onAssetsComplete ends the client unless the manager is then in the Complete state.
    connect(m_pAssetManager.get(), &TAssetManager::assetsComplete, this, &TGameClient::onAssetsComplete);
    connect(m_pAssetManager.get(), &TAssetManager::error, this,
            [this](const QString& Reason)
            {
                qCritical().noquote() << "Asset error:" << Reason;
                // After an asset error the client hands over to the launcher's patch, and
                // onPatchClient queues its end either way.
                onPatchClient();
            });
}

void TGameClient::onAssetsComplete()
{
    // A normal completion returns here. Only an assetsComplete that leaves the manager in another
    // state goes on: the manager is stopped, the minimap written and the client asked to close.
    if (m_pAssetManager->state() == quelm::assets::TAssetManager::EState::Complete)
    {
        return;
    }
    m_pAssetManager->setStopFlag(true);
    flushMinimap();
    emit clientReadyToClose();
}

void TGameClient::flushMinimap()
{
    // Both pointers are checked, so a call before the minimap services exist does nothing. Saving
    // is requested first, and waitForDone then blocks until the asynchronous writes, these
    // included, have finished.
    if (m_pMinimapTileStorage)
    {
        m_pMinimapTileStorage->saveAllTilesToDisk();
    }
    if (m_pMinimapDiskIO)
    {
        m_pMinimapDiskIO->waitForDone();
    }
}

// The whole start runs under endClientOnFailure: any exception is shown and ends the client with
// code 1.
void TGameClient::startGameWindow()
{
    endClientOnFailure(
        *this,
        [this]()
        {
            m_pContentCatalog = m_pAssetManager->contentCatalog();
            m_pSpriteResolver =
                std::make_shared<quelm::renderer::TAppearanceInstanceSpriteResolver>(m_pSpritesheetManager);
            // The image strip providers are registered with the engine before any game window QML
            // that asks for them is loaded.
            quelm::shared::registerImagestripImageProviders(*m_pEngine);
            m_pPerformanceReport = std::make_shared<quelm::shared::TPerformanceReport>();
            m_MessageTimer.setInterval(MessageTimerIntervalMilliseconds);
            // Connected and started once here; sessions started later are drained from this timer
            // without further setup.
            connect(&m_MessageTimer, &QTimer::timeout, this, &TGameClient::processPendingSessionMessages);
            m_MessageTimer.start();
            // Legacy data is imported before the login screen, so converted options and minimap
            // data are in place when the window reads them; this runs in benchmark mode as well.
            importStandAloneClientData();
            if (m_BenchmarkMode)
            {
                // The map looks for the provider when it gets its session, which comes at once
                // where the assets were loaded before the window started.
                createTextureProvider();
                startBenchmark();
            }
            else
            {
                // Only the login screen is built now; completeGameWindowAfterFirstFrame builds the
                // rest after the first swapped frame or first input.
                buildLoginScreen();
                completeGameWindowAfterFirstFrame();
            }
        });
}

void TGameClient::createTextureProvider()
{
    // The provider draws through the placeholder's window and is published to QML under the
    // context property name below, which the QML side must use exactly as written.
    m_pTextureProvider = std::make_shared<quelm::renderer::TAppearanceInstanceSpriteInfoTextureProvider>(
        m_pPlaceholder->window(), m_pSpriteResolver);
    m_pEngine->rootContext()->setContextProperty(
        QStringLiteral("AppearanceInstanceSpriteInfoTextureProvider"), m_pTextureProvider.get());
}

// The player sees the login screen before the rest of the game window is built; the build order
// stays the same, only later. A key or click that comes first finds everything built, so a login
// typed at once still reaches the authentication.
void TGameClient::completeGameWindowAfterFirstFrame()
{
    // Without a window no frame will ever swap, so the rest is built at once.
    QQuickWindow* pWindow = m_pPlaceholder->window();
    if (pWindow == nullptr)
    {
        completeGameWindow();
        return;
    }
    // The filter sees the first input before it reaches the scene; eventFilter completes the
    // window then.
    pWindow->installEventFilter(this);
    // From the render thread when the render loop is threaded; the build runs on this thread.
    m_FirstFrameConnection = connect(
        pWindow, &QQuickWindow::frameSwapped, this,
        [this]() { QMetaObject::invokeMethod(this, &TGameClient::completeGameWindow, Qt::QueuedConnection); },
        Qt::DirectConnection);
}

bool TGameClient::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // For the first key, shortcut check, text input, press, double click, wheel or touch,
    // completion runs synchronously before the event goes on; moves and releases leave it pending.
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        completeGameWindow();
        break;
    default:
        break;
    }
    // The base filter returns false, so the event always continues to the now complete window.
    return QObject::eventFilter(pWatched, pEvent);
}

void TGameClient::completeGameWindow()
{
    // The queued first-frame call and the input filter can both arrive; the flag makes the later
    // one a no-op, as it does after buildGameWindow.
    if (m_GameWindowComplete)
    {
        return;
    }
    m_GameWindowComplete = true;
    // Cut before building, so another swapped frame during the build queues nothing more.
    disconnect(m_FirstFrameConnection);
    if (QQuickWindow* pWindow = m_pPlaceholder->window())
    {
        pWindow->removeEventFilter(this);
    }
    endClientOnFailure(*this,
                       [this]()
                       {
                           // The in-game part, then the texture provider; an exception in either
                           // ends the client.
                           buildBehindLoginScreen();
                           createTextureProvider();
                       });
}

void TGameClient::importStandAloneClientData()
{
    // Runs once per options set: the flag is set after the first attempt, whether or not any
    // legacy file or folder was found.
    if (m_pOptions->convertedLegacyConfiguration())
    {
        return;
    }
    const QString legacyConfigFile = m_pFileSystemHelper->locateLegacyConfigFile();
    if (!legacyConfigFile.isEmpty())
    {
        // The converter needs the appearances' object-type flags to translate the legacy settings,
        // and writes its result into the current options.
        quelm::config::TStandAloneClientConfigConverter converter(
            std::make_shared<quelm::appearances::TAppearanceObjectTypeFlagsProvider>(m_pAppearancesManager));
        converter.importFile(legacyConfigFile);
        converter.applyTo(*m_pOptions);
    }
    const QString legacyAutomapDirectory = m_pFileSystemHelper->locateLegacyAutomapDirectory();
    if (!legacyAutomapDirectory.isEmpty())
    {
        // Legacy automap files are converted into the same tile and marker storages the game uses
        // and written through the same disk IO.
        quelm::minimap::TStandAloneClientMinimapConverter converter(
            m_pMinimapTileStorage, m_pMinimapMarkerStorage, m_pMinimapDiskIO);
        converter.importAutomapDirectory(legacyAutomapDirectory);
    }
    m_pOptions->setConvertedLegacyConfiguration(true);
}

// A build without waiting for a first frame: the flag is set before the in-game part, so a later
// completeGameWindow call builds nothing twice. No texture provider is created on this path.
void TGameClient::buildGameWindow()
{
    buildLoginScreen();
    m_GameWindowComplete = true;
    buildBehindLoginScreen();
}

void TGameClient::buildLoginScreen()
{
    // The window controller publishes through the shared router, reads the message-of-the-day URL
    // from the configuration and fills the placeholder.
    m_pGameWindowController = std::make_shared<quelm::gamewindow::TGameWindowController>(
        m_pGameActionRouter, m_pEngine, m_pOptions, m_pPlaceholder, m_pEventFilterManager,
        m_pConfig->getMotdUrl());
    m_pGameWindowController->createGameWindow();
    // Kept so buildControllers can look up its named children and the destructor can delete it.
    m_pGameWindowItem = m_pGameWindowController->gameWindowItem();
    using quelm::gamewindow::TGameWindowController;
    // Frame signals are connected as soon as the login screen exists, so its frames are already
    // prepared, counted and watched.
    connectFrameSignals();
    // Must follow createGameWindow, so the synchronisation it waits for already includes the login
    // items.
    reportLoginScreenDrawn();
    connect(m_pGameWindowController.get(), &TGameWindowController::loginRequested, this,
            &TGameClient::onRequestLoginWithCredentials);
    connect(m_pGameWindowController.get(), &TGameWindowController::gameOptionsDialogRequested, this,
            &TGameClient::onShowOptions);
    connect(m_pGameWindowController.get(), &TGameWindowController::gameExitRequested, this,
            &TGameClient::onExitClientRequested);
    connect(m_pGameWindowController.get(), &TGameWindowController::openLauncherRequested, this,
            &TGameClient::onOpenLauncherRequested);
}

void TGameClient::buildBehindLoginScreen()
{
    // The in-game screen exists before the controllers look up its named items.
    m_pGameWindowController->createIngameScreen();
    if (m_FpsTransmission)
    {
        // The sample rate in milliseconds and the upload rate in seconds, as startFpsHistoryTimers
        // expects them.
        startFpsHistoryTimers(m_pConfig->getFpsHistorySampleRate(), m_pConfig->getFpsHistoryUploadRate());
    }
    buildControllers();
    // Routing follows the controllers because it connects them; finishGameWindowBuild comes last
    // because its messages and the crash report offer use dialogs built by buildControllers.
    connectGameActionRouting();
    finishGameWindowBuild();
    qInfo() << "Game window created";
}

void TGameClient::connectFrameSignals()
{
    if (QQuickWindow* pWindow = m_pPlaceholder->window())
    {
        // The watchdog starts with the frame signals; from then on every prepared frame rearms it.
        m_FrameWatchdogTimer.start();
        // afterAnimating comes on the GUI thread before each frame; the direct connection prepares
        // the frame inside that step, ahead of synchronisation.
        connect(pWindow, &QQuickWindow::afterAnimating, this, &TGameClient::onBeforeRenderFrameMainThread,
                Qt::DirectConnection);
        // frameSwapped may come on the render thread; onRenderThreadFrameSwapped checks the thread
        // and hands work back to the GUI thread when needed.
        connect(pWindow, &QQuickWindow::frameSwapped, this, &TGameClient::onRenderThreadFrameSwapped,
                Qt::DirectConnection);
    }
}

void TGameClient::reportLoginScreenDrawn()
{
    QQuickWindow* pWindow = m_pPlaceholder->window();
    if (pWindow == nullptr)
    {
        return;
    }
    // Only a frame synchronised after this point holds the login screen's items. Both signals
    // come from the render thread when the render loop is threaded.
    struct TReport
    {
        std::atomic<bool> synchronised{false};
        std::atomic<bool> reported{false};
    };
    // The shared state lives on after this call because both lambdas hold it; atomics are used
    // because both signals may come from the render thread, and the reported flag keeps it to one
    // line.
    auto pReport = std::make_shared<TReport>();
    connect(
        pWindow, &QQuickWindow::beforeSynchronizing, this, [pReport]() { pReport->synchronised = true; },
        Qt::DirectConnection);
    connect(
        pWindow, &QQuickWindow::frameSwapped, this,
        [pReport, pWindow]()
        {
            // Logs the first swapped frame of an exposed window that was synchronised after this
            // call; every later frame finds reported already true and returns, so the connections
            // stay but stay silent.
            if (!pReport->synchronised || !pWindow->isExposed() || pReport->reported.exchange(true))
            {
                return;
            }
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            // Processor time of every thread so far: steadier than the wall clock on a busy machine.
            const auto processor = static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
            // The wall time is in microseconds since the epoch; the processor figure is clock()
            // scaled to microseconds, e.g. with CLOCKS_PER_SEC at 1000000 and clock() at 2500000
            // it reads 2500000 us, the cast to long long coming before the multiplication.
            qInfo().noquote() << QStringLiteral(
                                     "Login screen drawn at %1 us (%2x%3 window, %4 us of processor time)")
                                     .arg(now.count())
                                     .arg(pWindow->width())
                                     .arg(pWindow->height())
                                     .arg(processor);
        },
        Qt::DirectConnection);
}

// Stored only: startGameWindow reads the mode, playBenchmarkRecording the run length and
// finishBenchmark whether to close the result by itself. A RunSeconds of 0 or less means no timed
// end.
void TGameClient::setBenchmarkMode(bool Enabled, int RunSeconds, bool Unattended)
{
    m_BenchmarkMode = Enabled;
    m_BenchmarkRunSeconds = RunSeconds;
    m_BenchmarkUnattended = Unattended;
}

void TGameClient::startBenchmark()
{
    using quelm::gamewindow::TBenchmarkController;
    // The benchmark controller shares the performance report that finishBenchmark summarises and
    // fills the placeholder instead of the game window.
    m_pBenchmarkController =
        std::make_shared<TBenchmarkController>(m_pEngine, m_pPerformanceReport, m_pPlaceholder);
    connect(m_pBenchmarkController.get(), &TBenchmarkController::benchmarkClosed, this,
            &TGameClient::onBenchmarkClosed);
    m_pBenchmarkController->startBenchmark(true);
    // The benchmark's map lives in its item's map pane; without that pane no map controller exists
    // and prepareFrame records no benchmark frames.
    if (QQuickItem* pPane =
            m_pBenchmarkController->benchmarkItem()->findChild<QQuickItem*>(QStringLiteral("mapWindowPane")))
    {
        m_pMapWindowController = std::make_shared<quelm::gamewindow::TMapWindowController>(
            m_pEngine, pPane, m_pOptions, m_pGameActionRuleSet);
    }
    // The sample timer is only set up here; playBenchmarkRecording starts it with the first
    // recording.
    connectFrameSignals();
    m_pBenchmarkFrameStatistics = std::make_unique<TBenchmarkFrameStatistics>();
    m_BenchmarkSampleTimer.setInterval(BenchmarkSampleIntervalMilliseconds);
    connect(&m_BenchmarkSampleTimer, &QTimer::timeout, this, &TGameClient::sampleBenchmarkFrameStatistics);
    qInfo() << "Benchmark started";
    // The recording can only be drawn once the appearances are loaded.
    using quelm::assets::TAssetManager;
    // assetsComplete can also come without the Complete state, so the deferred start checks it
    // again, together with the mode and the absence of a session, so a recording is not started
    // twice.
    if (m_pAssetManager->state() == TAssetManager::EState::Complete)
    {
        playBenchmarkRecording();
        return;
    }
    connect(m_pAssetManager.get(), &TAssetManager::assetsComplete, this,
            [this]()
            {
                if (m_BenchmarkMode && !m_pCurrentGameSession &&
                    m_pAssetManager->state() == TAssetManager::EState::Complete)
                {
                    playBenchmarkRecording();
                }
            });
}

// Called for the first play and again from onGameSessionDisconnected whenever the recording ends
// before the run does.
void TGameClient::playBenchmarkRecording()
{
    // A timed run counts from the recording's start, however long the assets took; the samples
    // count from its first frame.
    if (!m_BenchmarkRecordingStarted)
    {
        m_BenchmarkRecordingStarted = true;
        m_BenchmarkSampleTimer.start();
        if (m_BenchmarkRunSeconds > 0)
        {
            // A timed run of 30 s calls finishBenchmark after 30000 ms.
            QTimer::singleShot(m_BenchmarkRunSeconds * 1000, this, &TGameClient::finishBenchmark);
        }
    }
    // Each play gets a fresh meta-info with the configured time-lapse factor and limits and
    // default queue and movement configurations.
    auto pReplay = std::make_shared<quelm::game::TSessiondumpGameSessionMetaInfo>();
    pReplay->fileName = QString::fromLatin1(TutorialRecordingName);
    pReplay->timeLapseFactor = m_pConfig->getTimeLapseFactor();
    pReplay->maximumNumberOfEffects = static_cast<std::int32_t>(m_pConfig->getMaximumNumberOfEffects());
    pReplay->maximumChatBacklogLength = static_cast<std::int32_t>(m_pConfig->getMaxChatBacklogLength());
    pReplay->queueConfiguration = std::make_shared<quelm::protocol::TProtocolMessageQueueConfiguration>();
    pReplay->movementConfiguration =
        std::make_shared<quelm::game::TPlayerMovementIntentHandlerConfiguration>();
    // The queue is cleared so the replay is its only entry, then started through the same path as
    // any other session.
    m_GameSessionQueue.clear();
    m_GameSessionQueue.push_back(pReplay);
    autoconnectNextGameSessionInQueue();
    // The replay enters its world at once, so the frame after the last one of the previous replay
    // shows the map rather than an empty world.
    processPendingSessionMessages();
}

void TGameClient::sampleBenchmarkFrameStatistics()
{
    // No entry when no frame was added since the last take; the timestamp is the wall time of the
    // sample, not of the frames.
    std::optional<quelm::shared::TPerformanceReportEntry> entry = m_pBenchmarkFrameStatistics->takeEntry();
    if (!entry)
    {
        return;
    }
    entry->timeStamp = QDateTime::currentDateTime();
    m_pPerformanceReport->addEntry(*entry);
}

bool TGameClient::benchmarkMeasuredAWholeSecond() const
{
    // True once the report already holds a measured frame rate, or the frames not yet sampled span
    // a whole second.
    return m_pPerformanceReport->summary().frameRateMeasuredMilliseconds > 0 ||
           (m_pBenchmarkFrameStatistics && m_pBenchmarkFrameStatistics->measuredAWholeSecond());
}

void TGameClient::finishBenchmark()
{
    // A run whose time is up before its frames spanned a whole second (a late first frame, a busy
    // machine) goes on until they have, so that its result is a frame rate rather than none.
    m_BenchmarkTimeUp = true;
    // Only the first call that finds a whole second measured gets past here; prepareFrame can
    // queue several calls after the time is up, and the later ones end at this check.
    if (m_BenchmarkFinished || !benchmarkMeasuredAWholeSecond())
    {
        return;
    }
    m_BenchmarkFinished = true;
    m_BenchmarkSampleTimer.stop();
    // The frames since the last sample belong to the run too: a run that ends just before its
    // next sample would otherwise report only what it drew up to the previous one.
    if (m_pBenchmarkFrameStatistics && m_pBenchmarkFrameStatistics->frameCount() > 0)
    {
        sampleBenchmarkFrameStatistics();
    }
    // The fixed format is meant for scripts; frame rates get one decimal, e.g. "average 59.8 fps
    // (min 41.2, max 60.0)", and the frame figures follow as the summary holds them.
    const quelm::shared::TPerformanceReportEntry summary = m_pPerformanceReport->summary();
    // One line a script can read: the average frame rate and the frame figures in microseconds.
    qInfo().noquote() << QStringLiteral(
                             "Benchmark result: %1 samples, average %2 fps (min %3, max %4); world-map frame "
                             "avg %5 us (min %6, max %7); draw commands avg %8")
                             .arg(m_pPerformanceReport->entryCount())
                             .arg(summary.frameRateAverage, 0, 'f', 1)
                             .arg(summary.frameRateMinimum, 0, 'f', 1)
                             .arg(summary.frameRateMaximum, 0, 'f', 1)
                             .arg(summary.worldMapFrameDurationAverage)
                             .arg(summary.worldMapFrameDurationMinimum)
                             .arg(summary.worldMapFrameDurationMaximum)
                             .arg(summary.drawCommandsAverage);
    // The controller shows the result; from here on onBeforeRenderFrameMainThread returns early
    // and the map keeps its last frame.
    m_pBenchmarkController->onBenchmarkFinished();
    // The player reads the result and ends the run with Exit; a script has nobody to press it.
    if (m_BenchmarkUnattended)
    {
        QTimer::singleShot(BenchmarkResultShownMilliseconds, m_pBenchmarkController.get(),
                           &quelm::gamewindow::TBenchmarkController::closeBenchmarkResults);
    }
}

void TGameClient::onBenchmarkClosed()
{
    // Only the first close counts: the mode goes off, sampling stops, every controller is told
    // there is no session and the client closes.
    if (!m_BenchmarkMode)
    {
        return;
    }
    m_BenchmarkMode = false;
    m_BenchmarkSampleTimer.stop();
    makeCurrentGameSession(nullptr);
    emit clientReadyToClose();
}

// The controllers of the game window, once per run, in their build order. Each later controller
// is one more step here.
void TGameClient::buildControllers()
{
    // Dialogs go on the window's content item so they cover the whole window; without a window the
    // placeholder itself is their parent.
    QQuickItem* pDialogParent =
        m_pPlaceholder->window() ? m_pPlaceholder->window()->contentItem() : m_pPlaceholder;

    QQuickItem* pMainFrame =
        m_pGameWindowItem ? m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("mainFrame")) : nullptr;
    // Lens help attaches to the "mainFrame" child, or to the dialog parent when the game window
    // has none.
    m_pLenshelpManager = std::make_shared<quelm::qmlcomponents::TLenshelpManager>(
        m_pEngine, pMainFrame != nullptr ? pMainFrame : pDialogParent);

    using quelm::gamewindow::TContextMenuController;
    m_pContextMenuController =
        std::make_shared<TContextMenuController>(m_pEngine, pDialogParent, m_pEventFilterManager);
    // Published process-wide and to the dialog base; the closer holds only a weak reference, so
    // once the controller is released dialogs close no menu.
    TContextMenuController::setCurrent(m_pContextMenuController);
    quelm::gamewindow::TDialogControllerBase::setCloseContextMenu(
        [pMenu = std::weak_ptr<TContextMenuController>(m_pContextMenuController)]
        {
            if (const auto pController = pMenu.lock())
            {
                pController->onRequestClose();
            }
        });

    using quelm::gamewindow::TMouseCursorController;
    m_pMouseCursorController = std::make_shared<TMouseCursorController>(m_pEngine, m_pOptions, m_pClock);
    // Lens help switches the cursor mode through a weak reference as well, so it does nothing once
    // the cursor controller is gone.
    TMouseCursorController::setCurrent(m_pMouseCursorController);
    m_pLenshelpManager->setCursorModeSetter(
        [pCursor = std::weak_ptr<TMouseCursorController>(m_pMouseCursorController)](bool Active)
        {
            if (const auto pController = pCursor.lock())
            {
                pController->setLensHelpActive(Active);
            }
        });
    if (m_pGameWindowItem)
    {
        // The target selection controller is parented to the game window item and goes with it;
        // QML reaches it and drag and drop through the context property names below.
        m_pTargetSelectionController =
            new quelm::gamewindow::TTargetSelectionController(m_pGameWindowItem, m_pGameWindowItem);
        m_pEngine->rootContext()->setContextProperty(QStringLiteral("quelmTargetSelectionController"),
                                                     m_pTargetSelectionController);
        // Owned here, not by the item: the map window and the widgets hold it past the window.
        m_pDragAndDropController =
            std::make_shared<quelm::gamewindow::TDragAndDropController>(m_pGameWindowItem, nullptr);
        m_pEngine->rootContext()->setContextProperty(QStringLiteral("quelmDragAndDropController"),
                                                     m_pDragAndDropController.get());
    }

    QQuickItem* pMapWindowPane =
        m_pGameWindowItem ? m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("mapWindowPane"))
                          : nullptr;
    if (pMapWindowPane != nullptr)
    {
        // The map window is tied to lens help, cursor regions, the context menu and drag and drop;
        // its first width update runs before the sidebars exist, and buildSidebars repeats it once
        // the sidebar manager listens.
        m_pMapWindowController = std::make_shared<quelm::gamewindow::TMapWindowController>(
            m_pEngine, pMapWindowPane, m_pOptions, m_pGameActionRuleSet);
        m_pMapWindowController->onUnusedWidthChanged();
        m_pMapWindowController->setLenshelpModeQuery(
            &quelm::qmlcomponents::TLenshelpManager::isLenshelpActive);
        m_pMapWindowController->setMouseCursorRegions(m_pMouseCursorController);
        m_pMapWindowController->setShowContextMenu(contextMenuShower());
        m_pMapWindowController->setDragAndDrop(m_pDragAndDropController);
    }
    m_pTextCopyController = quelm::gamewindow::TTextCopyController::create(m_pEngine);
    // Chat and sidebars come before the remaining dialogs because the option menu below connects
    // to the sidebar panels and the mode switcher to both sidebar managers.
    buildChat(pDialogParent);
    buildSidebars();

    // Login must come before the disconnect reaction, which receives the authentication controller
    // built there.
    buildLogin(pDialogParent);

    m_pMarketController = std::make_shared<quelm::market::TMarketController>(m_pEngine, pDialogParent);

    // One connecting dialog is reused for every attempt; its cancel runs
    // onAbortConnectClientToGameserver, which ends the attempt and resets the credentials.
    m_pConnectingDialog = std::make_unique<TMessageDialogController>(m_pEngine, pDialogParent);
    // Connected once: every connection attempt shows the same dialog again.
    connect(m_pConnectingDialog.get(), &TMessageDialogController::discardClicked, this,
            &TGameClient::onAbortConnectClientToGameserver);

    m_pCharacterSelectionPromptDialog = std::make_unique<TMessageDialogController>(m_pEngine, pDialogParent);
    m_pCharacterSelectionPromptDialog->setCloseOnButtonClick(true);
    // The prompt closes on any click; accepting opens character selection only while still
    // authenticated.
    connect(m_pCharacterSelectionPromptDialog.get(), &TMessageDialogController::acceptClicked, this,
            &TGameClient::onShowCharacterSelectionDialogRequested);

    // Not set to close on click: onConfirmOrCancelExitGame closes it itself before acting on the
    // button.
    m_pQuitDialog = std::make_unique<TMessageDialogController>(m_pEngine, pDialogParent);
    connect(m_pQuitDialog.get(), &TMessageDialogController::buttonClicked, this,
            &TGameClient::onConfirmOrCancelExitGame);

    m_pDisconnectReactionController =
        std::make_shared<quelm::gamewindow::TGameSessionDisconnectReactionController>(
            m_pAuthenticationProcessController, m_pGameWindowController, m_pClock, m_pEngine, pDialogParent);
    using quelm::gamewindow::TGameSessionDisconnectReactionController;
    // Queued, so the reconnect starts only after the reaction's own handling has returned.
    connect(m_pDisconnectReactionController.get(),
            &TGameSessionDisconnectReactionController::loginAgainAfterLoginWaitElapsed, this,
            &TGameClient::connectClientToGameserverWithExistingCredentials, Qt::QueuedConnection);
    connect(m_pDisconnectReactionController.get(),
            &TGameSessionDisconnectReactionController::quitAndPatchClient, this,
            &TGameClient::onTryToPatchClient);

    // Two general dialogs: the first carries login advice and crash-report notices, the second the
    // invalid-configuration message, so one does not replace the other.
    m_pGeneralMessageDialog = std::make_unique<TMessageDialogController>(m_pEngine, pDialogParent);
    m_pGeneralMessageDialog->setCloseOnButtonClick(true);
    m_pSecondGeneralMessageDialog = std::make_unique<TMessageDialogController>(m_pEngine, pDialogParent);
    m_pSecondGeneralMessageDialog->setCloseOnButtonClick(true);

    m_pLinkCopyWarningDialogController =
        std::make_shared<quelm::gamewindow::TLinkCopyWarningDialogController>(m_pEngine, pDialogParent);

    m_pFpsLatencyIndicatorController = std::make_shared<quelm::gamewindow::TFPSLatencyIndicatorController>();
    m_pOptionMenuController = std::make_shared<quelm::gamewindow::TOptionMenuController>(
        m_pEngine, pDialogParent, nullptr, m_pOptions, m_pChatModeManager, m_pAppearancesManager,
        m_pAppearanceInstanceFactory, m_pFpsLatencyIndicatorController, m_pEventFilterManager);
    // Only when the sidebars were built: the option menu then follows whether the premium panel is
    // visible.
    if (m_pSidebarPanelsManager)
    {
        connect(m_pSidebarPanelsManager.get(),
                &quelm::gamewindow::TSidebarPanelsManager::premiumPanelIsVisibleChanged,
                m_pOptionMenuController.get(),
                &quelm::gamewindow::TOptionMenuController::onPremiumPanelIsVisibleChanged);
    }
    // The same premium time storage goes to the imbuing dialog, the sidebar widgets and panels and
    // each session.
    m_pOptionMenuController->setPremiumTimeStorage(m_pPremiumTimeStorage);
    // The version texts belong to the application; the option menu shows the dialog.
    m_pAboutDialogController = std::make_shared<quelm::gamewindow::TAboutDialogController>(
        m_pFileSystemHelper, QString::fromLatin1(ClientVersion), QString::fromLatin1(ClientBuildNumber),
        m_pEngine, pDialogParent);
    m_pOptionMenuController->setAboutDialog(m_pAboutDialogController);

    m_pEditMinimapMarkerDialogController =
        std::make_shared<quelm::gamewindow::TEditMinimapMarkerDialogController>(m_pMinimapMarkerStorage,
                                                                                m_pEngine, pDialogParent);
    m_pServerModalDialogController =
        std::make_shared<quelm::gamewindow::TServerModalDialogController>(m_pEngine, pDialogParent);
    m_pEditTextController =
        std::make_shared<quelm::gamewindow::TEditTextController>(m_pEngine, pDialogParent);
    m_pDeathDialogController =
        std::make_shared<quelm::gamewindow::TDeathDialogController>(m_pEngine, pDialogParent);
    m_pSplitStackDialogController =
        std::make_shared<quelm::gamewindow::TSplitStackDialogController>(m_pEngine, pDialogParent);
    m_pCrashReportDialogController =
        std::make_shared<quelm::gamewindow::TCrashReportDialogController>(m_pEngine, pDialogParent);
    // The crash dialog's answer arrives as the bool of onSendCrashReportRequested.
    connect(m_pCrashReportDialogController.get(),
            &quelm::gamewindow::TCrashReportDialogController::requestSendCrashReport, this,
            &TGameClient::onSendCrashReportRequested);
    m_pPreyDialogController =
        std::make_shared<quelm::gamewindow::TPreyDialogController>(m_pOptions, m_pEngine, pDialogParent);
    m_pImbuingDialogController = std::make_shared<quelm::gamewindow::TImbuingDialogController>(
        m_pAppearanceInstanceFactory, m_pOptions, m_pEngine, pDialogParent);
    m_pImbuingDialogController->setPremiumTimeStorage(m_pPremiumTimeStorage);
    m_pSelectOutfitDialogController = std::make_shared<quelm::gamewindow::TSelectOutfitDialogController>(
        m_pAppearanceInstanceFactory, m_pOptions, m_pEngine, pDialogParent);
    m_pQuestLogController =
        std::make_shared<quelm::gamewindow::TQuestLogController>(m_pEngine, pDialogParent);
    m_pInspectObjectDialogController = std::make_shared<quelm::gamewindow::TInspectObjectDialogController>(
        m_pOptions, m_pEngine, pDialogParent);
    m_pInspectPlayerDialogController = std::make_shared<quelm::gamewindow::TInspectPlayerDialogController>(
        m_pOptions, m_pEngine, pDialogParent);
    m_pReportViolationController =
        std::make_shared<quelm::gamewindow::TReportViolationController>(m_pClock, m_pEngine, pDialogParent);
    m_pBugReportDialogController =
        std::make_shared<quelm::gamewindow::TBugReportDialogController>(m_pEngine, pDialogParent);
    m_pTutorialHintDialogController =
        std::make_shared<quelm::gamewindow::TTutorialHintDialogController>(m_pEngine, pDialogParent);
    if (m_pGameWindowItem)
    {
        // The frame-rate indicator gets its named item, null when the window lacks it; the
        // tutorial overlay exists only where its item does.
        m_pFpsLatencyIndicatorController->attachItem(
            m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("quelmFpsLatencyIndicator")));
        if (QQuickItem* pOverlay =
                m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("tutorialOverlay")))
        {
            m_pTutorialOverlayController = std::make_shared<quelm::gamewindow::TTutorialOverlayController>(
                m_pEngine, pOverlay, m_pGameWindowItem, m_pEventFilterManager);
        }
    }

    // Shop images decode under the image manager's limits and download through their own pool and
    // network access manager, cached in the store-images directory.
    m_pStoreImageDecompressor = std::make_shared<quelm::sprites::TSpritesheetDecompressorSynchronous>(
        quelm::store::TDynamicallyLoadedImageManager::imageDecodeLimits());
    m_pStoreImageDownloadPool = std::make_shared<::shared::TDownloadPool>(
        StoreImageConcurrentDownloads,
        std::make_shared<::shared::QNetworkAccessManagerWrapper>(std::make_shared<QNetworkAccessManager>()));
    m_pDynamicallyLoadedImageManager = std::make_shared<quelm::store::TDynamicallyLoadedImageManager>(
        m_pStoreImageDownloadPool, m_pStoreImageDecompressor);
    m_pDynamicallyLoadedImageManager->setCacheDirectory(m_pFileSystemHelper->getStoreImagesDirectory());

    m_pStoreDialogController = std::make_shared<quelm::gamewindow::TStoreDialogController>(
        m_pDynamicallyLoadedImageManager, m_pOptions, m_pEngine, pDialogParent);

    // Switching option modes makes the widgets and panels restore themselves from the options;
    // each connection exists only when its sidebar manager was built.
    m_pOptionsModeSwitcher = std::make_shared<quelm::config::TClientOptionsModeSwitcher>(m_pOptions);
    if (m_pSidebarWidgetsManager)
    {
        connect(m_pOptionsModeSwitcher.get(),
                &quelm::config::TClientOptionsModeSwitcher::configureSidebarFromClientOptions,
                m_pSidebarWidgetsManager.get(),
                &quelm::gamewindow::TSidebarWidgetsManager::restoreRecentlyOpenedWidgets);
    }
    if (m_pSidebarPanelsManager)
    {
        connect(m_pOptionsModeSwitcher.get(),
                &quelm::config::TClientOptionsModeSwitcher::configureSidebarFromClientOptions,
                m_pSidebarPanelsManager.get(),
                &quelm::gamewindow::TSidebarPanelsManager::reorderPanelsFromClientOptions);
    }
}

std::function<void(const quelm::input::TGameActionList&, int)> TGameClient::contextMenuShower() const
{
    // Holds weak references, so the map and chat that keep this function do not keep the menu or
    // the mapper alive; once either is gone the call does nothing.
    return [pMenu = std::weak_ptr<quelm::gamewindow::TContextMenuController>(m_pContextMenuController),
            pMapper = std::weak_ptr<quelm::input::TMouseInputToGameActionMapper>(m_pMouseMapper)](
               const quelm::input::TGameActionList& Entries, int ClickArea)
    {
        const auto pController = pMenu.lock();
        const auto pMouseMapper = pMapper.lock();
        if (pController && pMouseMapper)
        {
            pController->showContextMenuForGameActions(Entries, ClickArea, *pMouseMapper);
        }
    };
}

void TGameClient::buildChat(QQuickItem* pDialogParent)
{
    // The chat controller exists only when the window has a "chat" item; the white/black list
    // dialog is built in any case.
    QObject* pChatItem =
        m_pGameWindowItem ? m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("chat")) : nullptr;
    if (pChatItem != nullptr)
    {
        m_pChatController = std::make_shared<quelm::gamewindow::TChatController>(
            m_pConfig->getMaxChatInputHistoryLength(), pDialogParent, pChatItem, m_pEngine, m_pOptions,
            m_pGameActionRuleSet, m_pFileSystemHelper, m_pClock, m_pUrlTools, m_pChatModeManager);
        // Messages the list filters out are reported to the chat.
        connect(m_pWhiteBlacklist.get(), &quelm::chat::TWhiteBlacklist::messageFiltered,
                m_pChatController.get(), &quelm::gamewindow::TChatController::onMessageFiltered);
        m_pChatController->setShowContextMenu(contextMenuShower());
    }
    m_pWhiteBlacklistDialogController = std::make_shared<quelm::gamewindow::TWhiteBlacklistDialogController>(
        m_pEngine, pDialogParent, m_pWhiteBlacklist);
}

void TGameClient::buildSidebars()
{
    if (!m_pGameWindowItem)
    {
        return;
    }
    const auto findItem = [this](const char* pName)
    { return m_pGameWindowItem->findChild<QQuickItem*>(QString::fromLatin1(pName)); };
    // The cooldown bar is built from its item, which may be null, before the sidebar container is
    // checked.
    m_pCooldownBarController =
        std::make_shared<quelm::gamewindow::TCooldownBarController>(findItem("cooldownBar"));

    QQuickItem* pSidebarContainer = findItem("gamewindowSidebar");
    if (pSidebarContainer == nullptr)
    {
        // Without the sidebar container there is no sidebar manager, no panels, widgets or
        // containers, and every later use checks for them.
        return;
    }
    using quelm::gamewindow::TSidebarManager;
    m_pSidebarManager =
        std::make_shared<TSidebarManager>(m_pEngine, pSidebarContainer, findItem("sidebarManager"));
    if (m_pMapWindowController)
    {
        connect(m_pMapWindowController.get(), &quelm::gamewindow::TMapWindowController::unusedWidthChanged,
                m_pSidebarManager.get(), &TSidebarManager::onUnusedWidthChanged);
    }
    // The sidebar count leaves through the client's own signal.
    connect(m_pSidebarManager.get(), &TSidebarManager::numberOfSidebarsChanged, this,
            &TGameClient::numberOfSidebarsChanged);
    if (m_pMapWindowController)
    {
        // Repeated now that the sidebar manager receives width changes, so it starts from the
        // current width.
        m_pMapWindowController->onUnusedWidthChanged();
    }

    using quelm::gamewindow::TContextMenuController;
    const std::weak_ptr<TContextMenuController> pMenu = m_pContextMenuController;
    const std::weak_ptr<quelm::input::TMouseInputToGameActionMapper> pMapper = m_pMouseMapper;
    // The menu host holds weak references in the same way as contextMenuShower.
    quelm::gamewindow::TWidgetMenuHost menuHost;
    menuHost.showMenu = [pMenu](std::vector<quelm::gamewindow::TCheckableMenuEntry> Entries)
    {
        if (const auto pController = pMenu.lock())
        {
            pController->showCheckableMenu(std::move(Entries));
        }
    };
    menuHost.showGameActionMenu = [pMenu, pMapper](const quelm::input::TGameActionList& Entries,
                                                   int ClickArea, std::function<void()> Closed)
    {
        const auto pController = pMenu.lock();
        const auto pMouseMapper = pMapper.lock();
        if (pController && pMouseMapper)
        {
            pController->showGameActionMenu(Entries, ClickArea, *pMouseMapper, std::move(Closed));
        }
        else if (Closed)
        {
            // When the menu or mapper is gone, the caller's Closed callback still runs at once, so
            // code waiting for the menu to close is not left waiting.
            Closed();
        }
    };
    // The inventory's and the containers' slots click, show menus and set the cursor alike.
    const quelm::gamewindow::TSlotInteractionServices slotServices{m_pGameActionRuleSet, menuHost,
                                                                   m_pMouseCursorController, m_pOptions};
    // The panels get the minimap storages and mouse mapper for the minimap panel, and share the
    // slot services with the containers below.
    m_pSidebarPanelsManager = std::make_shared<quelm::gamewindow::TSidebarPanelsManager>(
        m_pSidebarManager, m_pOptions, m_pGameActionRuleSet, m_pGameWindowItem, m_pEngine,
        quelm::gamewindow::TMinimapPanelServices{m_pMinimapTileStorage, m_pMinimapMarkerStorage,
                                                 m_pMouseMapper},
        slotServices);

    using quelm::gamewindow::TSidebarWidgetsManager;
    m_pSidebarWidgetsManager = std::make_shared<TSidebarWidgetsManager>(
        m_pSidebarManager, m_pGameActionRuleSet, m_pOptions, m_pFileSystemHelper, m_pGameWindowItem);
    m_pSidebarWidgetsManager->setPremiumTimeStorage(m_pPremiumTimeStorage);
    m_pSidebarWidgetsManager->setMouseCursorRegions(m_pMouseCursorController);
    m_pSidebarWidgetsManager->setMenuHost(menuHost);
    m_pContainerStorageController = std::make_shared<quelm::gamewindow::TContainerStorageController>(
        m_pSidebarManager, slotServices, m_pGameWindowItem);
    // Set after both managers exist; the widgets manager gets the panels manager as a plain
    // pointer, and this client owns both.
    m_pSidebarWidgetsManager->setPanelsManager(m_pSidebarPanelsManager.get());
    using quelm::gamewindow::EWidgetType;
    m_pSidebarWidgetsManager->setWidgetKind(EWidgetType::BattleList,
                                            quelm::gamewindow::battleListWidgetKind());
    m_pSidebarWidgetsManager->setWidgetKind(EWidgetType::Skills, quelm::gamewindow::skillsWidgetKind());
    m_pSidebarWidgetsManager->setWidgetKind(EWidgetType::Vip, quelm::gamewindow::vipWidgetKind());
    m_pSidebarWidgetsManager->setWidgetKind(EWidgetType::UnjustifiedPoints,
                                            quelm::gamewindow::unjustifiedPointsWidgetKind());
    m_pSidebarWidgetsManager->setWidgetKind(EWidgetType::Prey, quelm::gamewindow::preyWidgetKind());
    // The panels' button bar follows each widget's visibility.
    quelm::gamewindow::TButtonBarController* pButtonBar = m_pSidebarPanelsManager->buttonBar();
    connect(m_pSidebarWidgetsManager.get(), &TSidebarWidgetsManager::widgetVisible, pButtonBar,
            &quelm::gamewindow::TButtonBarController::onWidgetVisible);
    connect(m_pSidebarWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden, pButtonBar,
            &quelm::gamewindow::TButtonBarController::onWidgetHidden);
    // Leaving from the game ends no session before the options are written for the last time; the
    // widgets open now are stored first, or the next start would find the layout of the last logout.
    connect(this, &TGameClient::clientReadyToClose, m_pSidebarWidgetsManager.get(),
            [this]
            {
                if (m_pCurrentGameSession)
                {
                    m_pSidebarWidgetsManager->saveOpenWidgets();
                }
            });
    connect(m_pSidebarPanelsManager.get(), &quelm::gamewindow::TSidebarPanelsManager::requestOptionsDisplay,
            this, &TGameClient::onShowOptions);
    m_pSidebarPanelsManager->setPremiumTimeStorage(m_pPremiumTimeStorage);
}

void TGameClient::buildLogin(QQuickItem* pDialogParent)
{
    m_pCharacterSelectionController = std::make_shared<quelm::gamewindow::TCharacterSelectionController>(
        m_pOptions, m_pEngine, pDialogParent);
    m_pLoginMessageDialog = std::make_shared<TMessageDialogController>(m_pEngine, pDialogParent);
    m_pTwoFactorTokenDialog = std::make_shared<quelm::gamewindow::TGenericEnterTextDialogController>(
        qtTrId("request_two_factor_token_caption"), qtTrId("request_two_factor_token_text"),
        TwoFactorTokenMaximumLength, m_pEngine, pDialogParent);
    // Login requests go as JSON documents posted to the configured login web service.
    auto pUploader = std::make_shared<quelm::authentication::TLoginRequestUploader>(
        m_pConfig->getLoginWebService().toString(), std::make_shared<::shared::TJsonDocumentHttpPostSender>(),
        std::make_shared<quelm::authentication::TAuthenticationJsonDocumentHelper>());
    std::weak_ptr<quelm::assets::TAssetManager> pAssetManager = m_pAssetManager;
    // The relay reports the assets complete only while the asset manager still exists and is in
    // the Complete state, and forwards its completion signal; the weak reference keeps the relay
    // from holding the manager alive.
    auto pAssetCompletion = std::make_shared<quelm::authentication::TAssetCompletionRelay>(
        [pAssetManager]()
        {
            const auto pManager = pAssetManager.lock();
            return pManager && pManager->state() == quelm::assets::TAssetManager::EState::Complete;
        });
    connect(m_pAssetManager.get(), &quelm::assets::TAssetManager::assetsComplete, pAssetCompletion.get(),
            &quelm::authentication::TAssetCompletionRelay::relayAssetsComplete);

    // The authentication controller reaches the interface only through bindings: character
    // selection, two-factor text entry, login messages and the survey invitation.
    m_pAuthenticationProcessController =
        std::make_shared<quelm::authentication::TAuthenticationProcessController>(
            m_pOptions, m_pPremiumTimeStorage,
            std::make_shared<quelm::gamewindow::TCharacterSelectionLoginBinding>(
                m_pCharacterSelectionController),
            pUploader, pAssetCompletion,
            std::make_shared<quelm::gamewindow::TLoginTextEntryBinding>(m_pTwoFactorTokenDialog),
            std::make_shared<quelm::gamewindow::TLoginMessageDialogBinding>(m_pLoginMessageDialog),
            std::make_shared<quelm::gamewindow::TSurveyInvitationLoginBinding>(
                std::make_shared<quelm::gamewindow::TSurveyInvitationDialogController>(m_pOptions, m_pEngine,
                                                                                       pDialogParent)));
    using quelm::authentication::TAuthenticationProcessController;
    // Choosing a character leads to connectClientToGameserverWithExistingCredentials; changes of
    // the authenticated state reach the window controller.
    connect(m_pAuthenticationProcessController.get(),
            &TAuthenticationProcessController::requestCharacterGameserverLogin, this,
            &TGameClient::connectClientToGameserverWithExistingCredentials);
    connect(m_pAuthenticationProcessController.get(), &TAuthenticationProcessController::authenticatedChanged,
            m_pGameWindowController.get(), &quelm::gamewindow::TGameWindowController::onAuthenticatedChanged);
}

void TGameClient::finishGameWindowBuild()
{
    if (m_pOptions->loadingFailed())
    {
        // The reason comes first, then a blank line, then the translated notice: "bad value"
        // becomes "bad value\n\n" followed by the configuration_invalid text; without a reason
        // only the notice is shown.
        QString text = m_pOptions->loadErrorMessage();
        if (!text.isEmpty())
        {
            text += QStringLiteral("\n\n");
        }
        text += qtTrId("configuration_invalid");
        m_pSecondGeneralMessageDialog->showMessage(qtTrId("configuration_invalid_caption"), text,
                                                   quelm::gamewindow::okButton());
    }
    else if (m_pOptions->graphicsOptions().rendererChangeConfirmationRequired)
    {
        // A renderer that crashes the client is used for one start only: until the player
        // confirms it, the stored renderer is the automatic one.
        quelm::config::TGraphicsOptions graphics = m_pOptions->graphicsOptions();
        // The stored renderer is reset to 0 and saved before the question, so if the renderer
        // crashes again the next start uses the automatic one; askKeepRenderer receives the number
        // that was stored.
        const int renderer = graphics.renderer;
        graphics.renderer = 0;
        graphics.rendererChangeConfirmationRequired = false;
        m_pOptions->setGraphicsOptions(graphics);
        m_pOptions->saveToJsonFile();
        m_pGameWindowController->askKeepRenderer(renderer);
    }
    // A pending crash report is offered after either message, or when neither applies.
    offerPendingCrashReport();
}

void TGameClient::connectGameActionRouting()
{
    // Producers first, in the routing table's order (those without a handler slot publish only),
    // then the handlers; connectHandler ties a handler's publish signal to the router as well.
    quelm::game::TGameActionRouter& router = *m_pGameActionRouter;
    router.connectHandler(m_pOpenWebsiteGameActionHandler.get());
    router.connectHandler(m_pClipboardGameActionHandler.get());
    router.connectHandler(m_pMinimapMarkerGameActionHandler.get());
    router.connectHandler(m_pKeyboardShortcutHandler.get());
    router.connectHandler(m_pLenshelpManager.get());
    router.connectHandler(m_pContextMenuController.get());
    // Target selection exists only when the game window item existed.
    if (m_pTargetSelectionController != nullptr)
    {
        router.connectHandler(m_pTargetSelectionController.data());
    }
    if (m_pMapWindowController)
    {
        router.connectHandler(m_pMapWindowController.get());
    }
    connect(m_pTextCopyController.get(), &quelm::gamewindow::TTextCopyController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    if (m_pChatController)
    {
        router.connectHandler(m_pChatController.get());
    }
    router.connectHandler(m_pWhiteBlacklistDialogController.get());
    router.connectHandler(m_pDisconnectReactionController.get());
    if (m_pSidebarWidgetsManager)
    {
        router.connectHandler(m_pSidebarWidgetsManager.get());
        router.connectHandler(m_pSidebarPanelsManager.get());
        connect(m_pContainerStorageController.get(),
                &quelm::gamewindow::TContainerStorageController::publishGameAction,
                router.internalRouter().get(),
                &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
        connect(m_pSidebarManager.get(), &quelm::gamewindow::TSidebarManager::publishGameAction,
                router.internalRouter().get(),
                &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    }
    connect(m_pGameWindowController.get(), &quelm::gamewindow::TGameWindowController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    connect(m_pMarketController.get(), &quelm::market::TMarketController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    if (m_pAuthenticationProcessController)
    {
        router.connectHandler(m_pAuthenticationProcessController.get());
    }
    router.connectHandler(m_pLinkCopyWarningDialogController.get());
    router.connectHandler(m_pOptionMenuController.get());
    if (m_pMinimapMarkerStorage)
    {
        router.connectHandler(m_pEditMinimapMarkerDialogController.get());
    }
    connect(m_pDeathDialogController.get(), &quelm::gamewindow::TDeathDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    connect(m_pStoreDialogController.get(), &quelm::gamewindow::TStoreDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    router.connectHandler(m_pSplitStackDialogController.get());
    router.connectHandler(m_pPreyDialogController.get());
    connect(m_pImbuingDialogController.get(), &quelm::gamewindow::TImbuingDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    connect(m_pSelectOutfitDialogController.get(),
            &quelm::gamewindow::TSelectOutfitDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    router.connectHandler(m_pQuestLogController.get());
    connect(m_pInspectObjectDialogController.get(),
            &quelm::gamewindow::TInspectObjectDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    connect(m_pInspectPlayerDialogController.get(),
            &quelm::gamewindow::TInspectPlayerDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    using quelm::gamewindow::TReportViolationController;
    // The report and bug dialogs receive only their own report action through the named methods,
    // and publish back into the internal router.
    router.internalRouter()->connectHandler(m_pReportViolationController.get(),
                                            &TReportViolationController::handleReportGameAction);
    connect(m_pReportViolationController.get(), &TReportViolationController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    using quelm::gamewindow::TBugReportDialogController;
    router.internalRouter()->connectHandler(m_pBugReportDialogController.get(),
                                            &TBugReportDialogController::handleBugReportGameAction);
    connect(m_pBugReportDialogController.get(), &TBugReportDialogController::publishGameAction,
            router.internalRouter().get(), &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
    // The tutorial hint dialog receives published actions but publishes none.
    router.internalRouter()->connectHandler(
        m_pTutorialHintDialogController.get(),
        &quelm::gamewindow::TTutorialHintDialogController::onGameActionPublished);
    router.connectHandler(m_pFpsLatencyIndicatorController.get());
    if (m_pTutorialOverlayController)
    {
        router.connectHandler(m_pTutorialOverlayController.get());
    }
    router.connectHandler(m_pOptionsModeSwitcher.get());
    // The client's own actions, such as quit, hotkey switch, movement intent, status line and text
    // message, enter the internal router through this last connection.
    connect(this, &TGameClient::publishGameAction, router.internalRouter().get(),
            &quelm::game::TInternalGameActionRouter::handleGameActionInternal);
}

void TGameClient::startFpsHistoryTimers(std::int64_t SampleRateMilliseconds, std::int64_t UploadRateSeconds)
{
    // The sample rate is used as given in milliseconds, the upload rate converted from seconds:
    // 300 becomes 300000 ms.
    m_FpsSampleTimer.setInterval(static_cast<int>(SampleRateMilliseconds));
    m_FpsUploadTimer.setInterval(static_cast<int>(UploadRateSeconds * 1000));
    connect(&m_FpsSampleTimer, &QTimer::timeout, m_pFpsHistory.get(),
            &::systemsurvey::TFPSHistory::sampleCurrentFPSInformationAndClearFPSCounter);
    connect(&m_FpsUploadTimer, &QTimer::timeout, m_pFpsHistoryController.get(),
            &::systemsurvey::TFPSHistoryController::uploadHistoryAndClearIt);
    // Besides the periodic upload, the history goes up when a session disconnects and when the
    // client closes.
    connect(this, &TGameClient::currentGamesessionDisconnected, m_pFpsHistoryController.get(),
            &::systemsurvey::TFPSHistoryController::uploadHistoryAndClearIt);
    connect(this, &TGameClient::clientReadyToClose, m_pFpsHistoryController.get(),
            &::systemsurvey::TFPSHistoryController::uploadHistoryAndClearIt);
    m_FpsSampleTimer.start();
    m_FpsUploadTimer.start();
}

void TGameClient::onBeforeRenderFrameMainThread()
{
    // The windows' refreshes held for this frame run before it is synchronised. The watchdog brings
    // this here also while nothing is drawn, so a held refresh never waits long for a hidden window.
    ::shared::TDrawnFrames* pFrames = ::shared::TDrawnFrames::of(m_pEngine);
    const QQuickWindow* pWindow = m_pPlaceholder ? m_pPlaceholder->window() : nullptr;
    // Drawing is marked only for an exposed window, so held refreshes know whether a frame will
    // actually be drawn.
    pFrames->setDrawing(pWindow != nullptr && pWindow->isExposed());
    pFrames->frameStarting();
    // The map holds the frame the benchmark ended with behind its result.
    if (m_BenchmarkFinished)
    {
        // Once the benchmark has finished, the watchdog is no longer rearmed and nothing is
        // prepared, so the last frame stays.
        return;
    }
    // Rearmed before the work, so the 500 ms count from this frame's start.
    m_FrameWatchdogTimer.start();
    if (!m_pCurrentGameSession)
    {
        guarded(*this, "onBeforeRenderFrameMainThread", [this] { prepareFrameWithoutSession(); });
        return;
    }
    guarded(*this, "onBeforeRenderFrameMainThread", [this] { prepareFrame(); });
}

void TGameClient::prepareFrameWithoutSession()
{
    // The options can be opened at the login screen too; their frame rate must count those frames
    // rather than read 0 until a game begins. The menu reads the rate before it is renewed, as in
    // a game.
    m_pSlidingFpsCounter->startNewFrame();
    if (m_pOptionMenuController)
    {
        // The same menu update as in a game: it reads the rate before the counter is renewed
        // again.
        loggedOnFailure(
            "The option menu cannot update:",
            [this] { m_pOptionMenuController->updateWithTimestamp(m_pClock->getElapsedMilliseconds()); });
    }
    if (m_pFpsLatencyIndicatorController)
    {
        // With no session there is no frame counter or round-trip time; both are shown as 0.
        m_pFpsLatencyIndicatorController->updateFrameStatistics(0, 0, m_pSlidingFpsCounter->currentFps());
    }
}

void TGameClient::prepareFrame()
{
    const quelm::config::TGraphicsOptions& graphics = m_pOptions->graphicsOptions();
    if (graphics.frameRateLimitEnabled)
    {
        // The pacer decides from the limit and the current time: wait on the frame timer and skip
        // this call, sleep briefly and prepare, or prepare at once; snapToGrid then aligns the
        // pacing to the moment of preparation.
        const TFramePacer::TDecision decision =
            m_FramePacer.decide(graphics.frameRateLimit, m_pClock->getElapsedMicroseconds());
        if (decision.action == TFramePacer::EAction::WaitWithTimer)
        {
            // The frame is skipped; the frame timer's timeout returns to
            // onBeforeRenderFrameMainThread after decision.timerMilliseconds.
            m_FrameTimer.start(decision.timerMilliseconds);
            return;
        }
        if (decision.action == TFramePacer::EAction::SleepThenPrepare)
        {
            // Blocks the GUI thread for the given microseconds; used only when the pacer chooses
            // it.
            QThread::usleep(static_cast<unsigned long>(decision.sleepMicroseconds));
        }
        m_FramePacer.snapToGrid(m_pClock->getElapsedMicroseconds());
    }
    // Read before startFrame, so the average covers frames already swapped and not the one being
    // prepared.
    const ::shared::TMicroseconds averageSwapTime(m_pFrameSwapStatistics->averageMicroseconds());
    m_pFrameSwapStatistics->startFrame();
    m_pFpsHistory->fpsCounter()->startNewFrame();
    m_pSlidingFpsCounter->startNewFrame();
    // Preparing the frame may end the game (a lost connection read now); the session stays alive
    // until this frame is done.
    const std::shared_ptr<quelm::game::IGameSession> pSession = m_pCurrentGameSession;
    // The storage time covers the session's own frame preparation; the benchmark's world-map time
    // is what follows it up to the map update.
    const std::int64_t storageStart = m_pClock->getElapsedMicroseconds();
    pSession->onPrepareNextFrameToRender(averageSwapTime);
    const std::int64_t storageEnd = m_pClock->getElapsedMicroseconds();
    // Movement is woken right after the session update and again at the end, so an intent can go
    // out before and after the controllers' work.
    wakeUpPlayerMovementIntentHandler();
    if (m_pMapWindowController)
    {
        loggedOnFailure("The map window cannot update:",
                        [this] { m_pMapWindowController->updateBeforeRendering(); });
    }
    // A benchmark frame needs the map controller; once the time is up and a whole second is
    // measured, finishBenchmark is queued to run after this frame.
    if (m_BenchmarkMode && m_pBenchmarkFrameStatistics && m_pMapWindowController)
    {
        TBenchmarkFrame frame;
        frame.drawCommands = m_pMapWindowController->drawRecordCount();
        frame.storageUpdateMicroseconds = storageEnd - storageStart;
        frame.worldMapFrameMicroseconds = m_pClock->getElapsedMicroseconds() - storageEnd;
        frame.creatureHudUpdateMicroseconds = m_pMapWindowController->lastCreatureHudUpdateMicroseconds();
        m_pBenchmarkFrameStatistics->addFrame(frame, m_pClock->getElapsedMilliseconds());
        // The result window replaces the screen once the frame is done.
        if (m_BenchmarkTimeUp && m_pBenchmarkFrameStatistics->measuredAWholeSecond())
        {
            QMetaObject::invokeMethod(this, &TGameClient::finishBenchmark, Qt::QueuedConnection);
        }
    }
    if (m_pCooldownBarController)
    {
        loggedOnFailure("The cooldown bar cannot update:",
                        [this] { m_pCooldownBarController->updateCooldowns(); });
    }
    if (m_pEditTextController)
    {
        loggedOnFailure("The edit text dialog cannot update:", [this]
                        { m_pEditTextController->updateDisplaySprite(m_pClock->getElapsedMilliseconds()); });
    }
    if (m_pImbuingDialogController)
    {
        loggedOnFailure(
            "The imbuing dialog cannot update:",
            [this] { m_pImbuingDialogController->advanceAnimations(m_pClock->getElapsedMilliseconds()); });
    }
    if (m_pSelectOutfitDialogController)
    {
        loggedOnFailure(
            "The outfit previews cannot update:", [this]
            { m_pSelectOutfitDialogController->advanceAnimations(m_pClock->getElapsedMilliseconds()); });
    }
    if (m_pInspectObjectDialogController)
    {
        loggedOnFailure("The inspected objects cannot update:",
                        [this]
                        {
                            const qint64 now = m_pClock->getElapsedMilliseconds();
                            m_pInspectObjectDialogController->updateSprites(now);
                            // Both inspection dialogs are built together in buildControllers, so
                            // the one check covers both.
                            m_pInspectPlayerDialogController->updateSprites(now);
                        });
    }
    if (m_pSidebarWidgetsManager)
    {
        loggedOnFailure("The battle list cannot update:",
                        [this] { m_pSidebarWidgetsManager->triggerUpdate(); });
    }
    if (m_pOptionMenuController)
    {
        loggedOnFailure(
            "The option menu cannot update:",
            [this] { m_pOptionMenuController->updateWithTimestamp(m_pClock->getElapsedMilliseconds()); });
    }
    if (m_pMouseCursorController)
    {
        m_pMouseCursorController->updateCursor();
    }
    if (m_pFpsLatencyIndicatorController)
    {
        // The session's frame counter is narrowed to int for the indicator.
        m_pFpsLatencyIndicatorController->updateFrameStatistics(static_cast<int>(pSession->getFrameCounter()),
                                                                pSession->getRoundTripTime(),
                                                                m_pSlidingFpsCounter->currentFps());
    }
    if (m_pTutorialOverlayController)
    {
        loggedOnFailure("The tutorial overlay cannot update:",
                        [this] { m_pTutorialOverlayController->rebuildOverlay(); });
    }
    wakeUpPlayerMovementIntentHandler();
}

void TGameClient::onRenderThreadFrameSwapped()
{
    m_pFrameSwapStatistics->frameSwapped();
    // On the GUI thread, as with a non-threaded render loop, the wake-up runs at once.
    if (QThread::currentThread() == thread())
    {
        wakeUpPlayerMovementIntentHandler();
        return;
    }
    // The render thread never calls into the game state: the wake-up runs on the GUI thread.
    QMetaObject::invokeMethod(this, &TGameClient::wakeUpPlayerMovementIntentHandler, Qt::QueuedConnection);
}

// Does nothing without a session; an exception becomes a popup.
void TGameClient::wakeUpPlayerMovementIntentHandler()
{
    if (m_pCurrentGameSession)
    {
        guarded(*this, "updatePlayerMovement", [this] { m_pCurrentGameSession->updatePlayerMovement(); });
    }
}

void TGameClient::processPendingSessionMessages()
{
    if (m_pCurrentGameSession)
    {
        guarded(*this, "processPendingMessages", [this] { m_pCurrentGameSession->processPendingMessages(); });
    }
}

// The login is dropped while the authentication controller does not exist, which is the case until
// buildLogin has run.
void TGameClient::onRequestLoginWithCredentials(QString AccountName, QString Password)
{
    if (m_pAuthenticationProcessController)
    {
        m_pAuthenticationProcessController->loginWithCredentials(AccountName, Password);
    }
}

void TGameClient::connectClientToGameserverWithExistingCredentials()
{
    if (!m_pCurrentGameSession)
    {
        m_ReconnectTimer.stop();
        if (m_pConnectingDialog)
        {
            // The dialog offers cancel, which reaches onAbortConnectClientToGameserver.
            m_pConnectingDialog->showMessage(qtTrId("connecting_caption"), qtTrId("connecting_description"),
                                             quelm::gamewindow::cancelButton());
        }
        // The connecting dialog is on screen before the connection starts.
        QTimer::singleShot(1, this, &TGameClient::onConnectClientToGameserver);
        return;
    }
    // A character change while in game: the running game logs out first, once.
    if (!m_ReconnectTimer.isActive())
    {
        // The quit action is published once; the running timer marks the change, so
        // onGameSessionDisconnected reconnects, and a second request inside the window sends
        // nothing more.
        emit publishGameAction(std::make_shared<quelm::input::TGameActionQuitGame>(0));
        m_ReconnectTimer.start();
    }
}

void TGameClient::onConnectClientToGameserver()
{
    // Starts from an empty queue; sessions are queued only when exactly one character is selected,
    // otherwise nothing starts.
    m_GameSessionQueue.clear();
    if (!m_pAuthenticationProcessController)
    {
        return;
    }
    const quelm::authentication::TSelectedCharacterList characters =
        m_pAuthenticationProcessController->selectedCharacters();
    if (characters.size() == 1)
    {
        appendGameSessionsFor(characters.front());
    }
    autoconnectNextGameSessionInQueue();
}

void TGameClient::appendGameSessionsFor(const quelm::authentication::TSelectedCharacter& Character)
{
    const quelm::authentication::TLoginCredentials credentials =
        m_pAuthenticationProcessController->credentials();
    auto pQueueConfiguration = std::make_shared<quelm::protocol::TProtocolMessageQueueConfiguration>();
    // The simulated lags from the configuration set the message queue of the live session, and of
    // the tutorial through its copy.
    pQueueConfiguration->outgoingInterval = m_pConfig->getSimulatedGameclientLag().count();
    pQueueConfiguration->incomingInterval = m_pConfig->getSimulatedGameserverLag().count();
    auto pMovement = std::make_shared<quelm::game::TPlayerMovementIntentHandlerConfiguration>();
    pMovement->minPercentageOfCurrentMovementBeforeSendNext = m_pConfig->readDouble(
        QStringLiteral("MOVEMENT"), QStringLiteral("minPercentageOfCurrentMovementBeforeSendNext"), 1.0);
    pMovement->maxMillisecondsToFinishCurrentMovementBeforeSendNext =
        static_cast<std::int64_t>(m_pConfig->getMaxMillisecondsToFinishCurrentMovementBeforeSendNext());

    // The password stays with the login; the session asks for it when it logs in.
    auto pLive = std::make_shared<quelm::game::TGameserverGameSessionMetaInfo>();
    pLive->maximumNumberOfEffects = static_cast<std::int32_t>(m_pConfig->getMaximumNumberOfEffects());
    pLive->maximumChatBacklogLength = static_cast<std::int32_t>(m_pConfig->getMaxChatBacklogLength());
    pLive->movementConfiguration = pMovement;
    pLive->queueConfiguration = pQueueConfiguration;
    pLive->accountName = credentials.accountName;
    pLive->token = credentials.token;
    pLive->stayLoggedIn = credentials.stayLoggedIn;
    pLive->sessionKey = credentials.sessionKey;
    pLive->character = Character;
    // The appearances version of the loaded content goes with the login, 0 when there is no
    // catalog.
    pLive->loginValue = m_pContentCatalog ? m_pContentCatalog->appearancesVersion() : 0;

    // A tutorial character gets the tutorial queued ahead of the live session; when the tutorial
    // disconnects, onGameSessionDisconnected takes the live session from the queue.
    if (Character.tutorial)
    {
        auto pTutorial = std::make_shared<quelm::game::TTutorialSessiondumpGameSessionMetaInfo>();
        pTutorial->fileName = QString::fromLatin1(TutorialRecordingName);
        pTutorial->maximumNumberOfEffects = pLive->maximumNumberOfEffects;
        pTutorial->maximumChatBacklogLength = pLive->maximumChatBacklogLength;
        pTutorial->timeLapseFactor = m_pConfig->getTimeLapseFactor();
        // The tutorial gets a copy of the queue configuration, so the two sessions do not share
        // one object.
        pTutorial->queueConfiguration =
            std::make_shared<quelm::protocol::TProtocolMessageQueueConfiguration>(*pQueueConfiguration);
        pTutorial->characterName = Character.characterName;
        pTutorial->isMale = Character.isMale;
        pTutorial->tutorialProgressUrl = m_pConfig->getTutorialProgressWebService();
        pTutorial->sessionKey = credentials.sessionKey;
        m_GameSessionQueue.push_back(pTutorial);
    }
    m_GameSessionQueue.push_back(pLive);
}

void TGameClient::autoconnectNextGameSessionInQueue()
{
    if (m_GameSessionQueue.empty())
    {
        return;
    }
    // Popped before the session is built, so an entry whose start throws is dropped and not
    // retried.
    const std::shared_ptr<quelm::game::TGameSessionMetaInfo> pMetaInfo = m_GameSessionQueue.front();
    m_GameSessionQueue.pop_front();
    guarded(*this, "autoconnectNextGameSessionInQueue",
            [this, pMetaInfo]
            {
                if (auto pReplay =
                        std::dynamic_pointer_cast<quelm::game::TSessiondumpGameSessionMetaInfo>(pMetaInfo))
                {
                    qDebug().noquote() << "Start playing sessiondump:" << pReplay->fileName;
                    // The tutorial is a replay of its own kind: held at its hints, dressed as the character.
                    std::shared_ptr<quelm::game::TSessiondumpGameSession> pSession;
                    // Inside the sessiondump branch the session kind picks between the tutorial
                    // session and a plain replay; both get the same services.
                    if (pMetaInfo->getSessionKind() == quelm::game::TGameSessionMetaInfo::TutorialSessionKind)
                    {
                        pSession = std::make_shared<quelm::game::TTutorialSessiondumpGameSession>(
                            m_pFileSystemHelper, m_pAppearancesManager, m_pAppearanceInstanceFactory,
                            m_pOptions, m_pQuelmClipboardHelper, m_pUrlTools);
                    }
                    else
                    {
                        pSession = std::make_shared<quelm::game::TSessiondumpGameSession>(
                            m_pFileSystemHelper, m_pAppearancesManager, m_pAppearanceInstanceFactory,
                            m_pOptions, m_pQuelmClipboardHelper, m_pUrlTools);
                    }
                    pSession->initialize(pMetaInfo);
                    // Made current before start, so every controller holds the session before it
                    // produces anything.
                    makeCurrentGameSession(pSession);
                    pSession->start();
                    return;
                }
                if (std::dynamic_pointer_cast<quelm::game::TGameserverGameSessionMetaInfo>(pMetaInfo))
                {
                    auto pSession = std::make_shared<quelm::game::TGameserverGameSession>(
                        m_pFileSystemHelper, m_pAppearancesManager, m_pAppearanceInstanceFactory, m_pOptions,
                        m_pQuelmClipboardHelper, m_pUrlTools);
                    std::weak_ptr<quelm::authentication::TAuthenticationProcessController> pLogin =
                        m_pAuthenticationProcessController;
                    // The password is asked for when the session logs in, through a weak reference
                    // that yields an empty string once the authentication controller is gone.
                    pSession->setLoginPasswordSource(
                        [pLogin]()
                        {
                            const auto pController = pLogin.lock();
                            return pController ? pController->credentials().password : QString();
                        });
                    pSession->initialize(pMetaInfo);
                    makeCurrentGameSession(pSession);
                    using quelm::game::IGameSession;
                    connect(pSession.get(), &IGameSession::startTargetSelection, this,
                            &TGameClient::onStartTargetSelection);
                    connect(pSession.get(), &IGameSession::showCharacterSelectionDialog, this,
                            &TGameClient::onShowCharacterSelectionDialogRequested);
                    connect(pSession.get(), &IGameSession::gameLoginAdviceMessage, this,
                            &TGameClient::onGameSessionLoginAdvice);
                    connect(pSession.get(), &IGameSession::gameLoginErrorMessage, this,
                            &TGameClient::onGameSessionLoginError);
                    // UniqueConnection keeps at most one such keyboard connection;
                    // onGameSessionDisconnected cuts it through the stored handle.
                    m_KeyboardChangedConnection = connect(
                        m_pKeyboardStatusStorage.get(), &quelm::input::TKeyboardStatusStorage::changed, this,
                        &TGameClient::onKeyboardStatusStorageChanged, Qt::UniqueConnection);
                    // The game server login is started before start(), the same order for every
                    // live session.
                    pSession->startGameserverLogin();
                    pSession->start();
                    return;
                }
                // An entry of neither kind is logged and dropped.
                qWarning() << "A queued game session of an unknown kind was dropped";
            });
}

void TGameClient::makeCurrentGameSession(std::shared_ptr<quelm::game::IGameSession> pGameSession)
{
    // The old session is taken apart before any controller hears of the new one: routers unlinked
    // both ways, its connections to the client cut, then it is stopped and the borrowed storages,
    // list and premium time taken back.
    if (m_pCurrentGameSession)
    {
        const std::shared_ptr<quelm::game::IGameSession> pOld = m_pCurrentGameSession;
        const auto pOldRouter = pOld->getGameActionRouter();
        quelm::game::unlinkInternalRouters(m_pGameActionRouter->internalRouter().get(),
                                           pOldRouter->internalRouter().get());
        quelm::game::unlinkInternalRouters(pOldRouter->internalRouter().get(),
                                           m_pGameActionRouter->internalRouter().get());
        // Cuts every connection from the old session to the client, both disconnect handlers
        // included.
        disconnect(pOld.get(), nullptr, this, nullptr);
        pOld->stop();
        pOld->setMinimapStorage(nullptr, nullptr);
        pOld->setWhiteBlacklist(nullptr);
        m_pWhiteBlacklist->setCurrentGamesession(nullptr);
        pOld->setPremiumTimeStorage(nullptr);
        m_pCurrentGameSession.reset();
    }
    // The controllers learn of the new session (or of none) here, in the build table's order.
    if (m_pMapWindowController)
    {
        loggedOnFailure("The map window cannot show the game session:",
                        [&] { m_pMapWindowController->setGameSession(pGameSession); });
    }
    if (m_pChatController)
    {
        loggedOnFailure("The chat cannot follow the game session:",
                        [&] { m_pChatController->setGameSession(pGameSession); });
    }
    if (m_pCooldownBarController)
    {
        loggedOnFailure("The cooldown bar cannot follow the game session:",
                        [&] { m_pCooldownBarController->setGameSession(pGameSession); });
    }
    if (m_pSidebarPanelsManager)
    {
        loggedOnFailure("The sidebar panels cannot follow the game session:",
                        [&] { m_pSidebarPanelsManager->setGameSession(pGameSession); });
    }
    if (m_pSidebarWidgetsManager)
    {
        loggedOnFailure("The sidebar widgets cannot follow the game session:",
                        [&] { m_pSidebarWidgetsManager->setGameSession(pGameSession); });
    }
    if (m_pContainerStorageController)
    {
        loggedOnFailure("The containers cannot follow the game session:",
                        [&] { m_pContainerStorageController->setGameSession(pGameSession); });
    }
    if (m_pDragAndDropController)
    {
        // Drag and drop is told without loggedOnFailure.
        m_pDragAndDropController->setGameSession(pGameSession);
    }
    if (m_pMarketController)
    {
        loggedOnFailure("The market cannot follow the game session:",
                        [&] { m_pMarketController->connectToGameSession(pGameSession); });
    }
    if (m_pDisconnectReactionController)
    {
        loggedOnFailure("The connection-loss reaction cannot follow the game session:",
                        [&] { m_pDisconnectReactionController->setGameSession(pGameSession); });
    }
    if (m_pOptionMenuController)
    {
        loggedOnFailure("The option menu cannot follow the game session:",
                        [&] { m_pOptionMenuController->setGameSession(pGameSession); });
    }
    if (m_pServerModalDialogController)
    {
        loggedOnFailure("The server's dialogs cannot follow the game session:",
                        [&] { m_pServerModalDialogController->setGameSession(pGameSession); });
    }
    if (m_pEditTextController)
    {
        loggedOnFailure("The edit text dialog cannot follow the game session:",
                        [&] { m_pEditTextController->setGameSession(pGameSession); });
    }
    if (m_pDeathDialogController)
    {
        loggedOnFailure("The death dialog cannot follow the game session:",
                        [&] { m_pDeathDialogController->setGameSession(pGameSession); });
    }
    if (m_pStoreDialogController)
    {
        loggedOnFailure("The shop cannot follow the game session:",
                        [&] { m_pStoreDialogController->connectToGameSession(pGameSession); });
    }
    if (m_pSplitStackDialogController)
    {
        m_pSplitStackDialogController->setGameSession(pGameSession);
        // The split dialog closes on every switch; the new session's requests to show it are
        // connected afresh.
        m_pSplitStackDialogController->closeDialog();
        if (pGameSession)
        {
            connect(pGameSession.get(), &quelm::game::IGameSession::showSplitStackDialog,
                    m_pSplitStackDialogController.get(),
                    &quelm::gamewindow::TSplitStackDialogController::onShowSplitStackDialog);
        }
    }
    if (m_pPreyDialogController)
    {
        loggedOnFailure("The prey dialog cannot follow the game session:",
                        [&] { m_pPreyDialogController->connectToGameSession(pGameSession); });
    }
    if (m_pImbuingDialogController)
    {
        loggedOnFailure("The imbuing dialog cannot follow the game session:",
                        [&] { m_pImbuingDialogController->connectToGameSession(pGameSession); });
    }
    if (m_pSelectOutfitDialogController)
    {
        loggedOnFailure("The outfit dialog cannot follow the game session:",
                        [&] { m_pSelectOutfitDialogController->connectToGameSession(pGameSession); });
    }
    if (m_pQuestLogController)
    {
        loggedOnFailure("The quest log cannot follow the game session:",
                        [&] { m_pQuestLogController->connectToGameSession(pGameSession); });
    }
    if (m_pInspectObjectDialogController)
    {
        loggedOnFailure("The inspection dialog cannot follow the game session:",
                        [&] { m_pInspectObjectDialogController->setGameSession(pGameSession); });
    }
    if (m_pInspectPlayerDialogController)
    {
        loggedOnFailure("The player inspection dialog cannot follow the game session:",
                        [&] { m_pInspectPlayerDialogController->setGameSession(pGameSession); });
    }
    if (m_pReportViolationController)
    {
        loggedOnFailure("The rule-violation report cannot follow the game session:",
                        [&] { m_pReportViolationController->setGameSession(pGameSession); });
    }
    if (m_pBugReportDialogController)
    {
        loggedOnFailure("The bug report cannot follow the game session:",
                        [&] { m_pBugReportDialogController->setGameSession(pGameSession); });
    }
    // The minimap panel lends the session the minimap storages; without it the game client lends
    // them itself.
    if (pGameSession && !(m_pSidebarPanelsManager && m_pSidebarPanelsManager->minimapPanel()))
    {
        pGameSession->setMinimapStorage(m_pMinimapTileStorage, m_pMinimapMarkerStorage);
    }

    // Set only after the controllers, so during their calls the client still has no current
    // session.
    m_pCurrentGameSession = pGameSession;
    if (!pGameSession)
    {
        return;
    }
    // Joins the session's router to the client's; the two unlinks above undo this when the session
    // is replaced.
    m_pGameActionRouter->linkRouter(*pGameSession->getGameActionRouter());
    pGameSession->setWhiteBlacklist(m_pWhiteBlacklist);
    m_pWhiteBlacklist->setCurrentGamesession(pGameSession->getVipStorage());
    pGameSession->setPremiumTimeStorage(m_pPremiumTimeStorage);
    using quelm::game::IGameSession;
    // Forwards the session as currentGamesessionDisconnected while it still exists, which the chat
    // mode and the FPS upload listen to; the queued handler below ends the session.
    connect(pGameSession.get(), &IGameSession::disconnected, this,
            [this, pSession = std::weak_ptr<IGameSession>(pGameSession)]()
            {
                if (auto pLocked = pSession.lock())
                {
                    emit currentGamesessionDisconnected(pLocked);
                }
            });
    // After the disconnect reaction has taken the session above, which forgets an earlier expectation.
    connect(pGameSession.get(), &IGameSession::expectDisconnect, this,
            &TGameClient::onGameSessionDisconnectExpected);
    // Connected, login success and disconnect handlers are queued, so they run after the session's
    // own emission has returned.
    connect(pGameSession.get(), &IGameSession::connected, this, &TGameClient::onGameSessionConnected,
            Qt::QueuedConnection);
    connect(pGameSession.get(), &IGameSession::playerCreatureAddedToCreatureStorage, this,
            &TGameClient::onPlayerCreatureAddedToCreatureStorage);
    connect(pGameSession.get(), &IGameSession::gameLoginSuccessful, this,
            &TGameClient::onGameSessionLoginSuccessful, Qt::QueuedConnection);
    // A connection error takes the same path as a disconnect.
    connect(pGameSession.get(), &IGameSession::disconnected, this, &TGameClient::onGameSessionDisconnected,
            Qt::QueuedConnection);
    connect(pGameSession.get(), &IGameSession::connectionError, this, &TGameClient::onGameSessionDisconnected,
            Qt::QueuedConnection);
}

void TGameClient::onGameSessionConnected()
{
    if (m_pAuthenticationProcessController)
    {
        // Once connected to the game server, the account login process is stopped.
        m_pAuthenticationProcessController->stop();
    }
}

void TGameClient::onGameSessionLoginSuccessful()
{
    // Title and crash fields now name the selected character and world.
    setWindowTitleExtension();
    updateCrashReportSessionFields();
}

void TGameClient::onPlayerCreatureAddedToCreatureStorage(std::weak_ptr<quelm::creatures::TCreature> pPlayer)
{
    if (m_pConnectingDialog)
    {
        // The player's creature marks the start of play: the connecting dialog closes, the hotkey
        // set named after the character is tried, the in-game screen shows and every sidebar
        // checks its bounds.
        m_pConnectingDialog->closeDialog();
    }
    const auto pCreature = pPlayer.lock();
    if (pCreature)
    {
        emit publishGameAction(
            std::make_shared<quelm::input::TGameActionTryToSwitchHotkeySet>(pCreature->getDisplayName(), 0));
    }
    if (m_pGameWindowController)
    {
        m_pGameWindowController->showIngameScreen();
    }
    if (m_pSidebarManager)
    {
        for (const auto& pSidebar : m_pSidebarManager->sidebars())
        {
            emit pSidebar->checkBounds();
        }
    }
}

void TGameClient::onGameSessionLoginAdvice(QString LoginAdvice)
{
    if (m_pGeneralMessageDialog)
    {
        m_pGeneralMessageDialog->showMessageOncePerTurn(qtTrId("login_advice_dialog_caption"), LoginAdvice,
                                                        quelm::gamewindow::okButton());
    }
}

void TGameClient::onGameSessionLoginError(QString LoginError)
{
    qWarning().noquote() << "Game server login failed:" << LoginError;
    if (m_pConnectingDialog)
    {
        m_pConnectingDialog->closeDialog();
    }
}

void TGameClient::onGameSessionDisconnectExpected(bool DisconnectWasExpected)
{
    if (m_pDisconnectReactionController)
    {
        m_pDisconnectReactionController->setDisconnectExpected(DisconnectWasExpected);
    }
}

void TGameClient::onGameSessionDisconnected()
{
    // Also reached from onAbortConnectClientToGameserver; without a session there is nothing to
    // end.
    if (!m_pCurrentGameSession)
    {
        return;
    }
    // In benchmark mode the ended replay is replaced at once rather than cleared.
    if (m_BenchmarkMode)
    {
        // The benchmark draws the recording again until its run ends; after that the last frame
        // stays behind the result window.
        if (!m_BenchmarkFinished)
        {
            playBenchmarkRecording();
        }
        return;
    }
    for (TMessageDialogController* pDialog : {m_pConnectingDialog.get(), m_pGeneralMessageDialog.get()})
    {
        if (pDialog != nullptr)
        {
            pDialog->closeDialog();
        }
    }
    // The keyboard connection of the ended live session goes; the next live session makes it
    // again.
    disconnect(m_KeyboardChangedConnection);
    // A queued session takes over, e.g. the live session after the tutorial; the current one is
    // replaced inside autoconnectNextGameSessionInQueue.
    if (!m_GameSessionQueue.empty())
    {
        autoconnectNextGameSessionInQueue();
        return;
    }
    // Otherwise every controller is told there is no session, and the title and crash fields are
    // cleared.
    makeCurrentGameSession(nullptr);
    setWindowTitleExtension();
    updateCrashReportSessionFields();

    // A disconnect inside the reconnect window, after a character change, connects the newly
    // selected character.
    if (m_ReconnectTimer.isActive())
    {
        m_ReconnectTimer.stop();
        connectClientToGameserverWithExistingCredentials();
    }
}

void TGameClient::onAbortConnectClientToGameserver()
{
    // Ends the attempt as a disconnect would, then resets the credentials so a later reconnect
    // cannot use them.
    onGameSessionDisconnected();
    if (m_pAuthenticationProcessController)
    {
        m_pAuthenticationProcessController->resetCredentials();
    }
}

void TGameClient::onShowCharacterSelectionDialogRequested()
{
    // Does nothing unless the authentication controller exists and reports itself authenticated.
    if (m_pAuthenticationProcessController && m_pAuthenticationProcessController->isAuthenticated())
    {
        m_pAuthenticationProcessController->showCharacterSelection(false);
    }
}

void TGameClient::onStartTargetSelection()
{
    // Target selection is found through the QML root context, where buildControllers published it;
    // nothing happens without it.
    if (auto* pTargetSelection =
            quelm::gamewindow::TTargetSelectionController::fromQmlContext(m_pEngine->rootContext()))
    {
        pTargetSelection->beginTargetSelection();
    }
}

void TGameClient::setWindowTitleExtension()
{
    QString extension;
    // The title names the first selected character while a session runs and is empty otherwise;
    // the placeholder receives it as the windowTitleExtension property.
    if (m_pCurrentGameSession && m_pAuthenticationProcessController &&
        !m_pAuthenticationProcessController->selectedCharacters().empty())
    {
        extension = m_pAuthenticationProcessController->selectedCharacters().front().characterName;
    }
    m_pPlaceholder->setProperty("windowTitleExtension", extension);
}

void TGameClient::updateCrashReportSessionFields()
{
    // With a session the character and world go into crash reports; without one the character,
    // server and position fields are removed, so a crash after logout names no earlier character.
    if (m_pCurrentGameSession && m_pAuthenticationProcessController &&
        !m_pAuthenticationProcessController->selectedCharacters().empty())
    {
        const quelm::authentication::TSelectedCharacter character =
            m_pAuthenticationProcessController->selectedCharacters().front();
        ::shared::TCrashHandler::instance().setReportField(QString::fromLatin1(CrashReportFieldCharacter),
                                                           character.characterName);
        ::shared::TCrashHandler::instance().setReportField(QString::fromLatin1(CrashReportFieldServer),
                                                           character.worldName);
        return;
    }
    for (const char* pField : {CrashReportFieldCharacter, CrashReportFieldServer, CrashReportFieldPosition})
    {
        ::shared::TCrashHandler::instance().removeField(QString::fromLatin1(pField));
    }
}

void TGameClient::checkKeyboardStatusStorageAfterDelay(::shared::TMilliseconds Delay)
{
    // timedCallbackDelay turns the storage's delay into the timer's milliseconds before the
    // storage is checked again.
    QTimer::singleShot(quelm::input::timedCallbackDelay(Delay, 0), this,
                       &TGameClient::onKeyboardStatusStorageChanged);
}

void TGameClient::onKeyboardStatusStorageChanged()
{
    guarded(*this, "onKeyboardStatusStorageChanged",
            [this]
            {
                // Only a change is published: the release of a key held for a single step must
                // still reach the movement handler as its own stop.
                if (auto pIntent = m_pKeyboardConverter->getMovementIntentIfChanged())
                {
                    emit publishGameAction(
                        std::make_shared<quelm::input::TGameActionPlayerMovementIntent>(std::move(pIntent)));
                }
            });
}

void TGameClient::onGeneralOptionsChanged()
{
    // Options that name no scheme leave the clicks as they were.
    try
    {
        // The scheme is passed as an integer; a false return and an exception both only log a
        // warning.
        const int scheme = static_cast<int>(m_pOptions->generalOptions()->getControlScheme());
        if (!m_pMouseMapper->setControlScheme(scheme))
        {
            qWarning() << "The control scheme cannot be applied:" << scheme;
        }
    }
    catch (...)
    {
        qWarning().noquote() << "The control scheme cannot be applied:"
                             << ::shared::describeCurrentException();
    }
}

void TGameClient::showErrorAsPopupAndCriticalLog(QString ErrorMessage)
{
    qCritical().noquote() << ErrorMessage;
    // Always logged; a popup appears only when the game window controller and a window exist.
    if (!m_pGameWindowController || m_pPlaceholder->window() == nullptr)
    {
        return;
    }
    // One dialog per error; each goes when its button is clicked.
    auto* pDialog = new TMessageDialogController(m_pEngine, m_pPlaceholder->window()->contentItem(), this);
    pDialog->setCloseOnButtonClick(true);
    connect(pDialog, &TMessageDialogController::buttonClicked, pDialog, &QObject::deleteLater);
    pDialog->showMessage(qtTrId("error"), ErrorMessage,
                         {dialogButton(ErrorDialogOkButton, "ok", TMessageDialogButton::ReturnKeys)});
}

void TGameClient::onExitClientRequested()
{
    // The tutorial replay gets a two-button warning, any other session the exit, logout and cancel
    // choice; without a session the minimap is written and the client closes at once.
    const bool tutorial = std::dynamic_pointer_cast<quelm::game::TTutorialSessiondumpGameSession>(
                              m_pCurrentGameSession) != nullptr;
    if (m_pCurrentGameSession && m_pQuitDialog && tutorial)
    {
        m_pQuitDialog->showMessage(
            qtTrId("warning"), qtTrId("quit_game_end_tutorial_warning"),
            {dialogButton(QuitDialogExitButton, "quit_game_exit_button", 0),
             dialogButton(QuitDialogCancelButton, "cancel", TMessageDialogButton::EscapeKey)});
        return;
    }
    if (m_pCurrentGameSession && m_pQuitDialog)
    {
        TMessageDialogButtons buttons;
        // The exit button answers to E and is built directly rather than through dialogButton.
        buttons.emplace_back(qtTrId("quit_game_exit_button"), QKeySequence(QStringLiteral("E")), nullptr);
        buttons.push_back(dialogButton(QuitDialogLogoutButton, "quit_game_logout_button",
                                       TMessageDialogButton::ReturnKeys));
        buttons.push_back(dialogButton(QuitDialogCancelButton, "cancel", TMessageDialogButton::EscapeKey));
        m_pQuitDialog->showMessage(qtTrId("warning"), qtTrId("quit_game_logout_warning"), buttons);
        return;
    }
    flushMinimap();
    emit clientReadyToClose();
}

void TGameClient::onConfirmOrCancelExitGame(EMessageDialogButtonIdentifier ButtonIdentifier)
{
    // Closed first in every case, since this dialog does not close itself on a click.
    m_pQuitDialog->closeDialog();
    switch (static_cast<int>(ButtonIdentifier))
    {
    case QuitDialogExitButton:
        flushMinimap();
        emit clientReadyToClose();
        break;
    case QuitDialogLogoutButton:
        // Logout publishes the quit action to the router; the client stays open.
        emit publishGameAction(std::make_shared<quelm::input::TGameActionQuitGame>(1));
        break;
    default:
        break;
    }
}

void TGameClient::onShowOptions()
{
    guarded(*this, "onShowOptions", [this] { m_pOptionMenuController->showOptions(0); });
}

bool TGameClient::patchClient()
{
    // Patching gives the launcher this executable's path.
    return startLauncher(quelm::shared::ELauncherStartMode::Patch, QCoreApplication::applicationFilePath());
}

bool TGameClient::startLauncher(quelm::shared::ELauncherStartMode Mode, const QString& ClientPath)
{
    QString errorText;
    // The launcher is started from the default base folder under the configured file name; on
    // failure the reason is logged and a translated popup shown.
    const bool started = quelm::shared::TQuelmFileSystemHelper::startLauncherProcess(
        quelm::shared::TQuelmFileSystemHelper::getLauncherArguments(Mode, ClientPath),
        quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory(), m_pConfig->getLauncherFileName(),
        &errorText);
    if (!started)
    {
        qCritical().noquote() << "The launcher could not be started:" << errorText;
        showErrorAsPopupAndCriticalLog(qtTrId("launcher_start_failed"));
    }
    return started;
}

void TGameClient::onPatchClient()
{
    // The client closes whether or not the launcher started: its asset files cannot be trusted.
    // Without the launcher the patch never happens, so that exit is no success.
    if (patchClient())
    {
        // Queued, so the close happens after the current handler returns, e.g. after the asset
        // manager's error emission.
        QMetaObject::invokeMethod(this, &TGameClient::clientReadyToClose, Qt::QueuedConnection);
        return;
    }
    // Without the launcher the client exits with code 1 on a later loop turn.
    QMetaObject::invokeMethod(
        this, []() { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

void TGameClient::onTryToPatchClient()
{
    // The minimap is written before the launcher starts; if it fails to start, the client stays
    // open with the popup.
    flushMinimap();
    if (patchClient())
    {
        emit clientReadyToClose();
    }
}

void TGameClient::onOpenLauncherRequested()
{
    flushMinimap();
    // Like patching, but showing the launcher's own window and with no client path.
    if (startLauncher(quelm::shared::ELauncherStartMode::ShowUserInterface, QString()))
    {
        emit clientReadyToClose();
    }
}

void TGameClient::onSpritesheetUncompressFailed(quelm::sprites::TSpritesheetID SpritesheetID)
{
    qWarning().noquote() << "Sprite sheet could not be decompressed:" << SpritesheetID;
    const QString text = qtTrId("asset_file_corrupted_please_restart");
    // The notice appears both on the status line and as a text message, in the error colour.
    emit publishGameAction(std::make_shared<quelm::input::TGameActionSetStatusLine>(text, AssetErrorColour));
    emit publishGameAction(std::make_shared<quelm::input::TGameActionAddTextMessage>(
        AssetErrorTextMessageType, text, AssetErrorColour));
    // The next start lets the launcher repair the asset files; this game goes on.
    quelm::shared::TQuelmFileSystemHelper::createForcePatchMarker();
}

void TGameClient::offerPendingCrashReport()
{
    // Only the first dump is offered per start, together with its stored report fields.
    const QString dumpPath = m_pFileSystemHelper->getFirstCrashDumpFile();
    if (dumpPath.isEmpty())
    {
        return;
    }
    auto pReportData =
        std::make_shared<::shared::TCrashReportData>(m_pFileSystemHelper->readCrashReportFields(dumpPath));
    m_pCrashReportSender = std::make_shared<::shared::TCrashReportSender>(dumpPath, pReportData);
    connect(m_pCrashReportSender.get(), &::shared::TCrashReportSender::sendingFinished, this,
            [this](bool UploadSuccessful)
            {
                // A failed upload is reported to the player through the first general message
                // dialog.
                if (!UploadSuccessful)
                {
                    showCrashReportNotSent(m_pGeneralMessageDialog.get());
                }
            });
    // Remembered for onSendCrashReportRequested, which reads the file only when the player agrees.
    m_PendingCrashDumpPath = dumpPath;
    if (!m_pCrashReportDialogController)
    {
        // Without a window to ask in, the offer counts as declined: a dump kept unasked would stay
        // start after start.
        onSendCrashReportRequested(false);
        return;
    }
    // The player's answer comes back through requestSendCrashReport.
    m_pCrashReportDialogController->showDialog(pReportData);
}

void TGameClient::onSendCrashReportRequested(bool SendReport)
{
    // Nothing to do unless a report was offered.
    if (!m_pCrashReportSender)
    {
        return;
    }
    if (SendReport)
    {
        // The sender deletes the dump and its fields only after the receiver took them; a failed
        // upload keeps them, so the report is offered again at the next start.
        QFile dump(m_PendingCrashDumpPath);
        // The whole dump is read into memory and posted to the configured crash-report URL; an
        // unreadable file is logged and the player told.
        if (dump.open(QIODevice::ReadOnly))
        {
            m_pCrashReportSender->send(dump.readAll(), m_pConfig->getCrashReportUrl());
        }
        else
        {
            qCritical().noquote() << "Uploading crash report failed:" << dump.errorString();
            showCrashReportNotSent(m_pGeneralMessageDialog.get());
        }
        return;
    }
    // Declining deletes the crash dumps, so they are not offered again.
    m_pFileSystemHelper->deleteCrashDumps();
}

} // namespace quelm::client
