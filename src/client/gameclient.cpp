#include "client/gameclient.h"
#include "shared/exceptiontext.h"

#include "client/clientconstants.h"
#include "client/loginscreencontroller.h"
#include "config/clientoptions.h"
#include "config/quelmconfig.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/downloadpool.h"
#include "shared/filesystemnames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <stdexcept>

namespace quelm::client
{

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

TGameClient::~TGameClient()
{
    // The document's item belongs to the placeholder's scene; it goes before its controller.
    delete m_pGameWindowItem.data();
}

// Stand-in (see the header): the login-screen controller is the only service so far.
void TGameClient::createMinimapServices()
{
    initialise();
}

void TGameClient::initialise()
{
    m_pLoginScreenController = new TLoginScreenController(this);
    connect(m_pLoginScreenController, &TLoginScreenController::gameExitRequested, this,
            &TGameClient::onExitClientRequested);
}

bool TGameClient::checkForcePatchMarker()
{
    const QString marker = quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory().filePath(
        QString::fromLatin1(::shared::filesystemnames::ForcePatchMarkerFileName));
    if (!QFileInfo::exists(marker))
    {
        return false;
    }
    QString errorText;
    const QString launcherFileName =
        m_pConfig ? m_pConfig->getLauncherFileName() : quelm::config::TQuelmConfig::defaultLauncherFileName();
    if (!quelm::shared::TQuelmFileSystemHelper::startLauncherProcess(
            quelm::shared::TQuelmFileSystemHelper::getLauncherArguments(
                quelm::shared::ELauncherStartMode::Patch, QCoreApplication::applicationFilePath()),
            quelm::shared::TQuelmFileSystemHelper::getDefaultBaseDirectory(), launcherFileName, &errorText))
    {
        // Without the launcher the patch never happens: the player must learn why the client ends.
        showErrorAsPopupAndCriticalLog(
            QStringLiteral("A patch is pending but the launcher could not be started: %1").arg(errorText));
        QMetaObject::invokeMethod(
            this, []() { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return true;
    }
    QMetaObject::invokeMethod(this, &TGameClient::clientReadyToClose, Qt::QueuedConnection);
    return true;
}

// Stand-in (see the header).
void TGameClient::createAssetHandler() {}

void TGameClient::startGameWindow()
{
    try
    {
        buildGameWindow();
    }
    catch (...)
    {
        showErrorAsPopupAndCriticalLog(::shared::describeCurrentException());
        QCoreApplication::exit(1);
    }
}

void TGameClient::buildGameWindow()
{
    const QUrl url(QString::fromLatin1(GameWindowUrl));
    QQmlComponent component(m_pEngine, url);
    QObject* object = component.isReady() ? component.beginCreate(m_pEngine->rootContext()) : nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr)
    {
        delete object;
        throw std::runtime_error(QStringLiteral("Component creation error for %1\n%2")
                                     .arg(url.toString(), component.errorString())
                                     .toStdString());
    }
    item->setParent(this);
    item->setParentItem(m_pPlaceholder);
    component.completeCreate();
    item->setProperty("controller", QVariant::fromValue<QObject*>(m_pLoginScreenController));
    m_pGameWindowItem = item;
    qInfo() << "Game window created";
}

// Stand-in (see the header): no popup yet.
void TGameClient::showErrorAsPopupAndCriticalLog(QString ErrorMessage)
{
    qCritical().noquote() << ErrorMessage;
}

void TGameClient::onExitClientRequested()
{
    emit clientReadyToClose();
}

} // namespace quelm::client
