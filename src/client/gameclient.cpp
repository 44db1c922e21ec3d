#include "client/gameclient.h"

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

TGameClient::TGameClient(QQmlEngine* Engine, QQuickItem* Placeholder,
                         std::shared_ptr<quelm::shared::TQuelmFileSystemHelper> FileSystemHelper,
                         std::shared_ptr<quelm::config::TQuelmConfig> Config,
                         std::shared_ptr<quelm::config::TClientOptions> Options,
                         std::shared_ptr<::shared::TDownloadPool> DownloadPool)
    : QObject(nullptr), m_Engine(Engine), m_Placeholder(Placeholder),
      m_FileSystemHelper(std::move(FileSystemHelper)), m_Config(std::move(Config)),
      m_Options(std::move(Options)), m_DownloadPool(std::move(DownloadPool))
{
}

TGameClient::~TGameClient()
{
    // The document's item belongs to the placeholder's scene; it goes before its controller.
    delete m_GameWindowItem.data();
}

void TGameClient::createMinimapServices()
{
    initialise();
}

void TGameClient::initialise()
{
    m_LoginScreenController = new TLoginScreenController(this);
    connect(m_LoginScreenController, &TLoginScreenController::gameExitRequested, this,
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
        m_Config ? m_Config->getLauncherFileName() : quelm::config::TQuelmConfig::defaultLauncherFileName();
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

void TGameClient::createAssetHandler() {}

void TGameClient::startGameWindow()
{
    try
    {
        buildGameWindow();
    }
    catch (const std::exception& error)
    {
        showErrorAsPopupAndCriticalLog(QString::fromLocal8Bit(error.what()));
        QCoreApplication::exit(1);
    }
}

void TGameClient::buildGameWindow()
{
    const QUrl url(QString::fromLatin1(GameWindowUrl));
    QQmlComponent component(m_Engine, url);
    QObject* object = component.isReady() ? component.beginCreate(m_Engine->rootContext()) : nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr)
    {
        delete object;
        throw std::runtime_error(QStringLiteral("Component creation error for %1\n%2")
                                     .arg(url.toString(), component.errorString())
                                     .toStdString());
    }
    item->setParent(this);
    item->setParentItem(m_Placeholder);
    component.completeCreate();
    item->setProperty("controller", QVariant::fromValue<QObject*>(m_LoginScreenController));
    m_GameWindowItem = item;
    qInfo() << "Game window created";
}

void TGameClient::showErrorAsPopupAndCriticalLog(QString ErrorMessage)
{
    qCritical().noquote() << ErrorMessage;
}

void TGameClient::onExitClientRequested()
{
    emit clientReadyToClose();
}

} // namespace quelm::client
