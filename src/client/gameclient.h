#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <cstddef>
#include <memory>

class QQmlEngine;

namespace shared
{
class TDownloadPool;
}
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

class TLoginScreenController;

// The composition root below the application: it receives the engine, the placeholder item and
// the shared services, and builds the game window inside the placeholder. This build holds the
// start of it: the login screen's game window document with a login-screen controller, and the
// quit path without its dialog.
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
    bool fpsTransmission() const { return m_FpsTransmission; }

    // STAND-INS. The application calls the game client's full start-up sequence, but this build
    // holds only the login screen. Until the game client is built these three keep their
    // established names and do less than the names say:
    //  - createMinimapServices only creates the login-screen controller (through initialise);
    //  - createAssetHandler does nothing;
    //  - showErrorAsPopupAndCriticalLog (a slot, below) only writes the critical log line.
    void createMinimapServices();
    void createAssetHandler();

    void initialise();
    // True when "FORCE_PATCH" lies in the base folder: the launcher has been asked to patch and
    // the client to close; nothing else may start.
    bool checkForcePatchMarker();
    // Creates the game window document inside the placeholder. Throws std::runtime_error when
    // the document cannot be created.
    void buildGameWindow();

    QQuickItem* gameWindowItem() const { return m_pGameWindowItem; }

signals:
    void clientReadyToClose();
    void numberOfSidebarsChanged(size_t NewNumber);

public slots:
    // Reached from the event loop: failures are logged and end the client, never thrown.
    void startGameWindow();
    // Stand-in: logs only (see STAND-INS above).
    void showErrorAsPopupAndCriticalLog(QString ErrorMessage);
    void onExitClientRequested();

private:
    QQmlEngine* m_pEngine;
    QQuickItem* m_pPlaceholder;
    std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> m_pFileSystemHelper;
    std::shared_ptr<quelm::config::TQuelmConfig> m_pConfig;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<::shared::TDownloadPool> m_pDownloadPool;
    TLoginScreenController* m_pLoginScreenController = nullptr;
    QPointer<QQuickItem> m_pGameWindowItem;
    bool m_FpsTransmission = true;
};

} // namespace quelm::client
