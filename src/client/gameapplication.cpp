/*
 * Builds and runs the client application. Before the application object exists,
 * prepareProcessBeforeApplication reads the stored renderer option straight from the options file
 * and reserves the environment names set later. The constructor creates the shared helpers,
 * configuration, options, download pool and QML engine, takes the running-client marker, sets the
 * renderer's environment and surface format, reads the command line and installs crash handling
 * and logging. start loads the main window, probes the atlas size, restores the window placement
 * and creates the game client. A timer debounces window changes before the placement is stored,
 * and closing passes through an event filter until the game client is ready to close.
 */
#include "client/gameapplication.h"
#include "shared/exceptiontext.h"

#include "assets/assetmanager.h"
#include "client/atlassizeprobe.h"
#include "client/clientconstants.h"
#include "client/gameclient.h"
#include "client/glyphcachetextures.h"
#include "client/preventcloseeventfilter.h"
#include "client/windowplacement.h"
#include "config/clientoptions.h"
#include "config/quelmconfig.h"
#include "gamewindow/gamewindowqmltypes.h"
#include "gamewindow/sidebarmanager.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "qmlcomponents/refusingnetworkaccessmanagerfactory.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "shared/coordinate.h"
#include "shared/crashhandler.h"
#include "shared/downloadpool.h"
#include "shared/filesystemhelper.h"
#include "shared/filesystemnames.h"
#include "shared/hardwareid.h"
#include "shared/logsetup.h"
#include "shared/networkaccessmanagerwrapper.h"

#include <QtCore/QCommandLineParser>

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QSysInfo>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QScreen>
#include <QtGui/QSurfaceFormat>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <algorithm>

#include <google/protobuf/stubs/common.h>

#include <array>
#include <atomic>
#include <stdexcept>

namespace quelm::client
{

namespace
{

namespace names = ::shared::filesystemnames;

// An options file is a few hundred kilobytes at most.
constexpr qint64 MaximumOptionsFileBytes = 16 * 1024 * 1024;
// Geometry signals come in bursts while the window is dragged or resized; each one restarts a
// single-shot timer of this length, so the placement is stored once, after the burst.
constexpr int GeometryDebounceMilliseconds = 50;

QString text(const char* pLatin1)
{
    return QString::fromLatin1(pLatin1);
}

// What the process writes into its environment once other threads run: the renderer's switches,
// the render loop and the texture atlas size.
constexpr std::array<const char*, 6> LateEnvironmentVariables{"QT_OPENGL_BUGLIST",     "QSG_RENDER_LOOP",
                                                              "LIBGL_ALWAYS_SOFTWARE", "QMLSCENE_DEVICE",
                                                              "QSG_ATLAS_WIDTH",       "QSG_ATLAS_HEIGHT"};

} // namespace

TGameApplication::TGameApplication(int& Argc, char** pArgv) : QApplication(Argc, pArgv)
{
    // The options, logs, crash dumps and configuration folders used below all come from this
    // helper, which is built on the default base directory; the marker takes the same directory.
    m_pFileSystemHelper = std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
        quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory(),
        std::make_shared<::shared::TFileSystemHelper>());
    m_pConfig = std::make_shared<quelm::config::TQuelmConfig>(m_pFileSystemHelper);
    m_pOptions = std::make_shared<quelm::config::TClientOptions>(nullptr, m_pFileSystemHelper);
    m_pTranslationLoader = std::make_unique<TTranslationLoader>(m_pFileSystemHelper);

    // The pool allows at most the configured number of downloads at once, all through one network
    // access manager.
    const int maxConcurrentDownloads = m_pConfig->getMaxConcurrentDownloads();
    m_pDownloadPool = std::make_shared<::shared::TDownloadPool>(
        maxConcurrentDownloads,
        std::make_shared<::shared::QNetworkAccessManagerWrapper>(std::make_shared<QNetworkAccessManager>()));

    m_pCloseFilter = std::make_unique<TPreventCloseEventFilter>(nullptr);
    // The constructor throws when the marker cannot be held, so construction stops before the
    // renderer and the QML engine are set up.
    m_pRunningMarker = std::make_unique<TClientRunningMarker>(
        quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory().absolutePath());

    QCoreApplication::setApplicationName(text(ApplicationName));

    m_GeometryTimer.setSingleShot(true);
    m_GeometryTimer.setInterval(GeometryDebounceMilliseconds);
    // When the debounce timer fires, the current placement is stored into the options.
    connect(&m_GeometryTimer, &QTimer::timeout, this, &TGameApplication::onDelayedCliendWindowChanged);
    connect(m_pCloseFilter.get(), &TPreventCloseEventFilter::preventedClose, this,
            &TGameApplication::onRequestClose);

    // Written once at every start, so the file is always in the current format.
    m_pOptions->saveToJsonFileUnlessCurrent();

    // QT_OPENGL_BUGLIST names the GPU blacklist file in the configuration folder. It and the
    // render loop are set here, before the QML engine and any window exist.
    qputenv("QT_OPENGL_BUGLIST",
            m_pFileSystemHelper->getConfFilePath(text(names::GpuBlacklistFileName)).toLocal8Bit());
    setUpRenderer();
    qputenv("QSG_RENDER_LOOP", m_pConfig->getRenderLoopType().toLocal8Bit());

    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // A swap interval of 1 waits for vertical sync and 0 swaps at once; the default format applies
    // to surfaces created after this point.
    format.setSwapInterval(m_pOptions->graphicsOptions().vSync ? 1 : 0);
    QSurfaceFormat::setDefaultFormat(format);

    m_pEngine = std::make_unique<QQmlEngine>();
    // The engine does not own its network access manager factory, so the factory is kept in a
    // member.
    m_pEngineNetworkAccess = std::make_unique<quelm::qmlcomponents::TRefusingNetworkAccessManagerFactory>();
    m_pEngine->setNetworkAccessManagerFactory(m_pEngineNetworkAccess.get());
    // The command line is read here and its settings are stored; createGameClient later passes
    // them to the game client.
    parseCommandLine();
    // The crash handler is installed after the renderer is applied, so the engine field it records
    // is the applied renderer.
    setUpCrashHandler(m_pFileSystemHelper->getCrashdumpDirectory().absolutePath());
    ::shared::configureLogging(
        m_pFileSystemHelper->getLogDirectory().absoluteFilePath(text(names::ClientLogFileName)));
    quelm::shared::registerResourcesBinaryFiles({text(GraphicsResourcesName)});
    // Registration is guarded, so a second call registers nothing twice.
    registerNativeQmlTypes();
}

TGameApplication::TProtobufLibraryShutdown::~TProtobufLibraryShutdown()
{
    // Frees protobuf's global data when this member is destroyed.
    google::protobuf::ShutdownProtobufLibrary();
}

TGameApplication::~TGameApplication()
{
    // A failed save logs itself; nothing may leave a destructor.
    try
    {
        // The options are saved once more at exit, so changes made during the session reach the
        // file.
        m_pOptions->saveToJsonFile();
    }
    catch (...)
    {
        qCritical() << "Failed to save client options to disk:"
                    << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TGameApplication::prepareProcessBeforeApplication()
{
    // No application object yet, so its folder helpers cannot be asked where the options are.
    const QFileInfo executable(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    QDir baseDirectory = executable.absoluteDir();
    baseDirectory.cdUp();
    const QString optionsPath = baseDirectory.filePath(text(names::ConfDirectory) + QLatin1Char('/') +
                                                       text(names::ClientOptionsFileName));
    // The renderer attributes are applied from the stored option while no application object
    // exists yet.
    quelm::applyRendererAttributes(readStoredRendererOption(optionsPath));
    reserveLateEnvironmentVariables();
}

void TGameApplication::reserveLateEnvironmentVariables()
{
    // Adding a name to the environment may move its table, and a thread of a library that reads
    // the environment at that moment (the image decoder, the OpenGL driver, D-Bus) then reads freed
    // memory; changing a name that is there only swaps its value. So each name the process sets
    // later is added now, while this is its only thread. Empty counts as unset to every reader, and
    // a value the player set stays.
    for (const char* pName : LateEnvironmentVariables)
    {
        if (!qEnvironmentVariableIsSet(pName))
        {
            qputenv(pName, QByteArray(""));
        }
    }
}

int TGameApplication::readStoredRendererOption(const QString& ClientOptionsPath)
{
    QFile file(ClientOptionsPath);
    // A missing, unreadable or too large file gives renderer option 0.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumOptionsFileBytes)
    {
        return 0;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonValue renderer = document.object()
                                    .value(QStringLiteral("graphicsOptions"))
                                    .toObject()
                                    .value(QStringLiteral("renderer"));
    const int value = renderer.toInt(-1);
    if (!renderer.isDouble() || renderer.toDouble() != value || value < 0 ||
        value > static_cast<int>(EQtRenderer::AngleCurrentVersion))
    {
        return 0;
    }
    return value;
}

void TGameApplication::setUpRenderer()
{
    const int option = m_pOptions->graphicsOptions().renderer;
    // The support check is passed to resolveRenderer as a callback. The log records both the
    // option and the renderer it became, so any difference between them shows.
    const EQtRenderer renderer =
        quelm::resolveRenderer(option, [](int Renderer) { return quelm::isRendererSupported(Renderer); });
    quelm::applyRenderer(renderer);
    qInfo() << "Renderer option" << option << "applied as" << static_cast<int>(renderer);
}

void TGameApplication::parseCommandLine()
{
    QCommandLineParser parser;
    const QCommandLineOption disableFpsTransmission(text(DisableFpsTransmissionOption));
    parser.addOption(disableFpsTransmission);
    const QCommandLineOption benchmark(text(BenchmarkOption));
    parser.addOption(benchmark);
    const QCommandLineOption benchmarkSeconds(text(BenchmarkSecondsOption), QString(),
                                              QStringLiteral("seconds"));
    parser.addOption(benchmarkSeconds);
    const QCommandLineOption benchmarkUnattended(text(BenchmarkUnattendedOption));
    parser.addOption(benchmarkUnattended);
    // Other arguments do no harm; the parse result only tells whether our options are there.
    parser.parse(QCoreApplication::arguments());
    // Options absent from the command line keep FPS transmission on and benchmark mode off.
    m_FpsTransmission = !parser.isSet(disableFpsTransmission);
    m_BenchmarkMode = parser.isSet(benchmark);
    // A run time that is no number or not above 0 leaves the run to the player's Exit.
    m_BenchmarkSeconds = std::max(0, parser.value(benchmarkSeconds).toInt());
    m_BenchmarkUnattended = parser.isSet(benchmarkUnattended);
}

void TGameApplication::setUpCrashHandler(const QString& CrashdumpDirectory)
{
    // With the constants here the version field reads "11.10.4472".
    const QString version = QStringLiteral("%1.%2").arg(text(ClientVersion), text(ClientBuildNumber));
    ::shared::TCrashHandler& handler = ::shared::TCrashHandler::instance();
    handler.install(CrashdumpDirectory);
    handler.setReportField(text(CrashReportFieldProductName), text(ProductName));
    handler.setReportField(text(CrashReportFieldVersion), version);
    handler.setReportField(text(CrashReportFieldHardwareId), ::shared::hardwareId());
    handler.setReportField(text(CrashReportFieldOperatingSystem), QSysInfo::prettyProductName());
    // The engine field starts as the renderer applied; reportRendererInUse overwrites it once the
    // window exists.
    handler.setReportField(text(CrashReportFieldEngineId),
                           QString::number(static_cast<int>(quelm::activeRenderer())));
}

void TGameApplication::reportRendererInUse()
{
    // The environment may have given the scene graph another back end than the renderer applied.
    const QString renderer = QString::number(static_cast<int>(quelm::activeRenderer()));
    qInfo().noquote() << "Renderer in use:" << renderer;
    ::shared::TCrashHandler::instance().setReportField(text(CrashReportFieldEngineId), renderer);
}

void TGameApplication::start()
{
    // The default locale is fixed to US English, so formatting does not follow the system's
    // locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!m_pTranslationLoader->loadTranslations())
    {
        qWarning() << "Loading of translations failed!";
    }
    // The substitution is set before any QML document loads, so documents asking for Verdana get
    // DejaVu Sans when Verdana is not installed.
    substituteMissingFonts();

    const QUrl url(text(ClientWindowUrl));
    m_pMainWindowComponent = std::make_unique<QQmlComponent>(m_pEngine.get());
    m_pMainWindowComponent->loadUrl(url);
    // A failure throws here, so start ends before the atlas probe and before the game client
    // exists.
    m_pMainWindow.reset(createMainWindowFromComponent(*m_pMainWindowComponent, url));
    reportRendererInUse();
    // The property is set after the main window is created, so only documents created later can
    // use it.
    m_pEngine->rootContext()->setContextProperty(text(ClientRootQmlObjectPropertyName),
                                                 m_pMainWindow->contentItem());

    const int atlasHeight = m_pConfig->getQsgAtlasHeight();
    const int atlasWidth = m_pConfig->getQsgAtlasWidth();
    // The probe must run before the window is first exposed, so it comes before
    // initialiseClientWindow places the window.
    probeTextureAtlasSize(*m_pMainWindow, atlasWidth, atlasHeight);
    keepGlyphCacheTexturesInStep(*m_pMainWindow);

    m_pMainWindow->setColor(QColor(text(ClientWindowColor)));
    initialiseClientWindow();
}

QQuickWindow* TGameApplication::createMainWindowFromComponent(QQmlComponent& Component, const QUrl& Url)
{
    // Both a load error and a component that is not ready throw, because start needs the window at
    // once.
    if (Component.isError())
    {
        qCritical().noquote() << "Component creation error for " + Url.toString() + "\n" +
                                     Component.errorString();
        throw std::runtime_error(Component.errorString().toStdString());
    }
    if (!Component.isReady())
    {
        qCritical().noquote() << "Component creation error: the main window document is not ready"
                              << Component.errorString();
        throw std::runtime_error("The main window document " + Url.toString().toStdString() +
                                 " is not ready");
    }
    QObject* object = Component.create();
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (window == nullptr)
    {
        // Without a window nothing would ever be shown, and a client nobody sees must not run on.
        qCritical().noquote()
            << "Component creation error: " + Component.errorString() +
                   (object != nullptr ? QStringLiteral("the root of %1 is not a window").arg(Url.toString())
                                      : QString());
        // The created object is no window and nothing else holds it, so it is deleted before the
        // throw.
        delete object;
        throw std::runtime_error("The main window document " + Url.toString().toStdString() +
                                 " has no window at its root");
    }
    return window;
}

void TGameApplication::registerNativeQmlTypes()
{
    // exchange returns the previous value, so only the first caller sees false and registers the
    // types.
    static std::atomic<bool> registered{false};
    if (registered.exchange(true))
    {
        return;
    }
    qmlcomponents::registerQmlModuleTypes();
    gamewindow::registerGameWindowQmlTypes();
}

void TGameApplication::substituteMissingFonts()
{
    const QString styleFamily = QStringLiteral("Verdana");
    if (!QFontDatabase().families().contains(styleFamily, Qt::CaseInsensitive))
    {
        QFont::insertSubstitution(styleFamily, QStringLiteral("DejaVu Sans"));
    }
}

void TGameApplication::initialiseClientWindow()
{
    // The placement is restored before the geometry signals are connected, so the moves made here
    // do not start the store timer.
    restoreWindowPlacement();
    // Changed graphics options may switch the borderless window, which restoreWindowPlacement
    // applies. A failure is logged rather than thrown out of the signal.
    connect(m_pOptions.get(), &quelm::config::TClientOptions::graphicsOptionsChanged, this,
            [this]()
            {
                try
                {
                    restoreWindowPlacement();
                }
                catch (...)
                {
                    qCritical() << "Restoring the window placement failed:"
                                << qUtf8Printable(::shared::describeCurrentException());
                }
            });
    connect(m_pMainWindow.get(), &QWindow::xChanged, this,
            &TGameApplication::startClientWindowChangedReactionTimer);
    connect(m_pMainWindow.get(), &QWindow::yChanged, this,
            &TGameApplication::startClientWindowChangedReactionTimer);
    connect(m_pMainWindow.get(), &QWindow::widthChanged, this,
            &TGameApplication::startClientWindowChangedReactionTimer);
    connect(m_pMainWindow.get(), &QWindow::heightChanged, this,
            &TGameApplication::startClientWindowChangedReactionTimer);
    connect(m_pMainWindow.get(), &QWindow::windowStateChanged, this,
            &TGameApplication::startClientWindowChangedReactionTimer);
    // The game client is placed into this item, so a main window without it stops start with an
    // exception.
    m_pPlaceholder = m_pMainWindow->findChild<QQuickItem*>(QStringLiteral("placeholder"));
    if (m_pPlaceholder == nullptr)
    {
        qCritical() << "The main window has no item named \"placeholder\"";
        throw std::runtime_error("The main window has no item named placeholder");
    }
    // From here on, a close request is held back and passed on to onRequestClose, which asks the
    // game client to exit.
    m_pMainWindow->installEventFilter(m_pCloseFilter.get());
    createGameClient();
}

void TGameApplication::restoreWindowPlacement()
{
    if (m_pMainWindow == nullptr)
    {
        return;
    }
    // While the window changes its state, size or screen, no column may close widgets to fit.
    const std::shared_ptr<quelm::gamewindow::TSidebarManager> pSidebarManager =
        m_pGameClient ? m_pGameClient->sidebarManager() : nullptr;
    if (pSidebarManager)
    {
        pSidebarManager->setTriggerCheckBoundsEnabled(false);
    }
    const quelm::config::TGameWindowOptions windowOptions = m_pOptions->gameWindowOptions();
    const quelm::config::TGraphicsOptions graphicsOptions = m_pOptions->graphicsOptions();
    if (QScreen* screen = findScreenByName(windowOptions.clientWindowScreenName))
    {
        m_pMainWindow->setScreen(screen);
    }
    // Resetting to the normal state lets the stored geometry apply to a normal window. Maximised
    // and full screen are set afterwards, and full screen replaces maximised when both are stored.
    m_pMainWindow->setWindowState(Qt::WindowNoState);
    if (isRestorableGeometry(windowOptions.clientWindowGeometry))
    {
        m_pMainWindow->setGeometry(windowOptions.clientWindowGeometry);
    }
    if (windowOptions.clientWindowIsMaximized)
    {
        m_pMainWindow->setWindowState(Qt::WindowMaximized);
    }
    if (graphicsOptions.borderlessWindow)
    {
        m_pMainWindow->setWindowState(Qt::WindowFullScreen);
    }
    if (pSidebarManager)
    {
        pSidebarManager->setTriggerCheckBoundsEnabled(true);
    }
}

QScreen* TGameApplication::findScreenByName(const QString& Name) const
{
    if (m_pMainWindow == nullptr || m_pMainWindow->screen() == nullptr)
    {
        return nullptr;
    }
    // Only the screens of the same virtual desktop as the window's current screen are searched;
    // when no name matches, the window keeps its screen.
    const QList<QScreen*> screens = m_pMainWindow->screen()->virtualSiblings();
    for (QScreen* screen : screens)
    {
        if (screen->name() == Name)
        {
            return screen;
        }
    }
    return nullptr;
}

void TGameApplication::createGameClient()
{
    // The game client shares the engine, configuration, options and download pool, and is placed
    // into the placeholder item.
    m_pGameClient = std::make_unique<TGameClient>(m_pEngine.get(), m_pPlaceholder, m_pFileSystemHelper,
                                                  m_pConfig, m_pOptions, m_pDownloadPool);
    connect(m_pGameClient.get(), &TGameClient::clientReadyToClose, this,
            &TGameApplication::onClientPluginReadyToClose);
    connect(m_pOptions.get(), &quelm::config::TClientOptions::failedToSaveClientOptions, m_pGameClient.get(),
            &TGameClient::showErrorAsPopupAndCriticalLog);
    // The start-up save ran before anyone could show its failure.
    if (!m_pOptions->lastSaveErrorMessage().isEmpty())
    {
        m_pGameClient->showErrorAsPopupAndCriticalLog(m_pOptions->lastSaveErrorMessage());
    }
    connect(m_pGameClient.get(), &TGameClient::numberOfSidebarsChanged, this,
            &TGameApplication::onNumberOfSidebarsChanged);
    m_pGameClient->setFpsTransmission(m_FpsTransmission);
    m_pGameClient->setBenchmarkMode(m_BenchmarkMode, m_BenchmarkSeconds, m_BenchmarkUnattended);
    m_pGameClient->createMinimapServices();
    // When this check returns true, no asset handler is created and the game window never starts.
    if (m_pGameClient->checkForcePatchMarker())
    {
        return;
    }
    m_pGameClient->createAssetHandler();
    m_pGameClient->assetManager()->start();
    // The 1 ms single-shot timer starts the game window from the event loop, after start has
    // returned.
    QTimer::singleShot(1, m_pGameClient.get(), &TGameClient::startGameWindow);
}

void TGameApplication::onClientPluginReadyToClose()
{
    // Disarming the filter lets the coming close through. Disconnecting the options signal stops a
    // later save failure from reaching the closing client.
    m_pCloseFilter->setArmed(false);
    if (m_pGameClient != nullptr)
    {
        disconnect(m_pOptions.get(), &quelm::config::TClientOptions::failedToSaveClientOptions,
                   m_pGameClient.get(), &TGameClient::showErrorAsPopupAndCriticalLog);
    }
    // With the handler reset, messages logged during shutdown go to Qt's default handler instead
    // of the client's.
    qInstallMessageHandler(nullptr);
    ::shared::CurrentQtMessageHandler = nullptr;
    if (m_pMainWindow != nullptr)
    {
        m_pMainWindow->removeEventFilter(m_pCloseFilter.get());
        // The placement is stored at once rather than through the debounce timer, so the last
        // moves before closing are not lost.
        onDelayedCliendWindowChanged();
        m_pMainWindow->close();
    }
    else
    {
        // Without a window there is nothing to close, so the event loop is ended directly.
        QCoreApplication::quit();
    }
}

void TGameApplication::onRequestClose()
{
    if (m_pGameClient != nullptr)
    {
        m_pGameClient->onExitClientRequested();
    }
}

void TGameApplication::startClientWindowChangedReactionTimer()
{
    // Each change restarts the timer, so the placement is stored 50 ms after the last change.
    m_GeometryTimer.start();
}

void TGameApplication::onDelayedCliendWindowChanged()
{
    if (m_pMainWindow == nullptr)
    {
        return;
    }
    const QString screenName =
        m_pMainWindow->screen() != nullptr ? m_pMainWindow->screen()->name() : QString();
    // placementToStore compares the stored options with the window's state, geometry and screen;
    // an empty result leaves the options as they are.
    const std::optional<quelm::config::TGameWindowOptions> placement = placementToStore(
        m_pOptions->gameWindowOptions(), m_pMainWindow->windowState(), m_pMainWindow->geometry(), screenName);
    if (placement)
    {
        m_pOptions->setGameWindowOptions(*placement);
    }
}

void TGameApplication::onNumberOfSidebarsChanged(size_t NewNumber)
{
    if (m_pMainWindow != nullptr)
    {
        // The count is passed to the main window's QML as an int property.
        m_pMainWindow->setProperty("numberOfSidebars", static_cast<int>(NewNumber));
    }
}

void updateCrashReportPosition(const ::shared::TCoordinate& Position)
{
    ::shared::TCrashHandler::instance().setReportField(
        text(CrashReportFieldPosition),
        QStringLiteral("[%1,%2,%3]").arg(Position.x).arg(Position.y).arg(Position.z));
}

} // namespace quelm::client
