#pragma once

#include "client/clientrunningmarker.h"
#include "client/translationloader.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtWidgets/QApplication>

#include <cstddef>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QScreen;
class QQmlNetworkAccessManagerFactory;

namespace shared
{
class TCoordinate;
class TDownloadPool;
} // namespace shared
namespace quelm::shared
{
class TQuelmFileSystemHelper;
}
namespace quelm::config
{
class TQuelmConfig;
class TClientOptions;
} // namespace quelm::config

namespace quelm::client
{

class TGameClient;
class TPreventCloseEventFilter;

// The application object: it builds the long-lived services, fixes the process-wide settings
// that must precede the first window, opens the main window, creates the game client, keeps the
// window placement, and tears everything down in a fixed order at exit.
class TGameApplication : public QApplication
{
    Q_OBJECT

public:
    // Throws std::runtime_error when a service cannot be built (the marker, the log, the
    // external resource file); the caller ends the process with a non-zero code.
    TGameApplication(int& Argc, char** pArgv);
    ~TGameApplication() override;

    // Locale, translations, main window, atlas probe, window placement and the game client.
    // Throws std::runtime_error when the main window cannot be created.
    void start();

    // Sets what Qt reads only while the application object is built (the OpenGL attribute of
    // the stored renderer choice). Runs before the application object exists.
    static void prepareProcessBeforeApplication();
    // Adds every environment variable the client sets after its start, empty, unless it is set.
    static void reserveLateEnvironmentVariables();
    // The stored graphics option `renderer` of the options file; 0 when the file is missing or
    // unreadable or holds no valid value.
    static int readStoredRendererOption(const QString& ClientOptionsPath);
    // The main window from a component that has finished loading. Throws std::runtime_error when
    // the component is in error or its root is not a window.
    static QQuickWindow* createMainWindowFromComponent(QQmlComponent& Component, const QUrl& Url);
    // Makes the document's native module importable.
    static void registerNativeQmlTypes();
    // The style's font family is not free software; an installed free family stands in for it.
    static void substituteMissingFonts();

    TGameClient* gameClient() const { return m_pGameClient.get(); }
    QQuickWindow* mainWindow() const { return m_pMainWindow.get(); }
    bool fpsTransmission() const { return m_FpsTransmission; }
    bool benchmarkMode() const { return m_BenchmarkMode; }
    int benchmarkSeconds() const { return m_BenchmarkSeconds; }
    bool benchmarkUnattended() const { return m_BenchmarkUnattended; }

public slots:
    void onClientPluginReadyToClose();
    void onRequestClose();
    void startClientWindowChangedReactionTimer();
    void onDelayedCliendWindowChanged();
    void onNumberOfSidebarsChanged(size_t NewNumber);

private:
    void setUpRenderer();
    void parseCommandLine();
    void setUpCrashHandler(const QString& CrashdumpDirectory);
    // Logs the renderer that draws and puts it into the crash reports, once the first window has
    // settled the scene graph's back end.
    void reportRendererInUse();
    void initialiseClientWindow();
    void restoreWindowPlacement();
    QScreen* findScreenByName(const QString& Name) const;
    void createGameClient();

    // Declared in the order they are made, so each goes before what it was made from: the game
    // client before the window it fills, the window and its component before the engine, the
    // engine before the services, and the protobuf library last of all.
    struct TProtobufLibraryShutdown
    {
        ~TProtobufLibraryShutdown();
    };
    TProtobufLibraryShutdown m_ProtobufLibraryShutdown;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::shared_ptr<quelm::config::TQuelmConfig> m_pConfig;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<TTranslationLoader> m_pTranslationLoader;
    std::shared_ptr<::shared::TDownloadPool> m_pDownloadPool;
    std::unique_ptr<TPreventCloseEventFilter> m_pCloseFilter;
    std::unique_ptr<TClientRunningMarker> m_pRunningMarker;
    bool m_FpsTransmission = true;
    bool m_BenchmarkMode = false;
    int m_BenchmarkSeconds = 0;
    bool m_BenchmarkUnattended = false;
    QTimer m_GeometryTimer;
    // Outlives the engine, which asks it for its network access until it is gone.
    std::unique_ptr<QQmlNetworkAccessManagerFactory> m_pEngineNetworkAccess;
    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQmlComponent> m_pMainWindowComponent;
    std::unique_ptr<QQuickWindow> m_pMainWindow;
    // The main window's content item, owned by the window.
    QQuickItem* m_pPlaceholder = nullptr;
    std::unique_ptr<TGameClient> m_pGameClient;
};

// Sets the crash-report field "Position" to "[x,y,z]".
void updateCrashReportPosition(const ::shared::TCoordinate& Position);

} // namespace quelm::client
