/*
 * Owns the game window document created inside the container item and switches it between the
 * login screen (an empty state) and the game screen. Each switch sets the background image, the
 * event filter's game shortcuts and keys, and the window colour. The message of the day is
 * downloaded from a web address at construction and on each return to the login screen, with a
 * default text when there is none. Login-document presses become signals or simple game actions,
 * and the event filter manager's focus requests move the keyboard between the chat input and
 * dialogs.
 */
#include "gamewindow/gamewindowcontroller.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "config/graphicsoptions.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/messagedialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "quelmshared/quelmurltools.h"
#include "shared/downloadpool.h"
#include "shared/exceptiontext.h"
#include "shared/networkaccessmanagerwrapper.h"

#include <QtCore/QDebug>
#include <QtGui/QColor>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <stdexcept>

namespace quelm::gamewindow
{

namespace
{

const QUrl GameWindowUrl(QStringLiteral("qrc:/qml/gamewindow.qml"));

} // namespace

TGameWindowController::TGameWindowController(std::shared_ptr<game::TGameActionRouter> pRouter,
                                             QQmlEngine* pEngine,
                                             std::shared_ptr<config::TClientOptions> pOptions,
                                             QQuickItem* pContainerItem,
                                             std::shared_ptr<input::TEventFilterManager> pEventFilterManager,
                                             const QUrl& MessageOfTheDayUrl)
    : m_pRouter(std::move(pRouter)), m_pEngine(pEngine), m_pOptions(std::move(pOptions)),
      m_pContainerItem(pContainerItem), m_pEventFilterManager(std::move(pEventFilterManager)),
      m_MessageOfTheDayUrl(MessageOfTheDayUrl),
      m_pDownloadPool(std::make_shared<::shared::TDownloadPool>(
          1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                 std::make_shared<QNetworkAccessManager>())))
{
    // Results come back per URL and are filtered to the message-of-the-day address in the
    // handlers.
    connect(m_pDownloadPool.get(), &::shared::TDownloadPool::success, this,
            &TGameWindowController::onMessageOfTheDayDownloadSuccess);
    connect(m_pDownloadPool.get(), &::shared::TDownloadPool::failed, this,
            &TGameWindowController::onMessageOfTheDayDownloadFailed);
    // The first fetch starts with construction, before any window exists.
    updateMessageOfTheDay();
    // The manager may be null here; its focus requests then never reach this object.
    if (m_pEventFilterManager)
    {
        connect(m_pEventFilterManager.get(), &input::TEventFilterManager::requestDialogFocus, this,
                &TGameWindowController::onRequestReleaseFocusFromChatInput);
        connect(m_pEventFilterManager.get(), &input::TEventFilterManager::releaseDialogFocus, this,
                &TGameWindowController::onRequestBindFocusToChatInput);
    }
}

TGameWindowController::~TGameWindowController()
{
    if (m_pEventFilterManager)
    {
        // The event filters are rebuilt without the game window before this object goes.
        m_pEventFilterManager->setGameWindowPresent(false);
        m_pEventFilterManager->updateEventFilters();
    }
    if (m_pKeepRendererDialog != nullptr)
    {
        // A keep-renderer question that is still open is deleted later rather than at once.
        m_pKeepRendererDialog->deleteLater();
        m_pKeepRendererDialog = nullptr;
    }
}

void TGameWindowController::createGameWindow()
{
    m_pGameWindowItem =
        qmlcomponents::createQmlItem(GameWindowUrl, m_pEngine, m_pContainerItem, m_pContainerItem);
    // The document reaches this object through its controller property.
    m_pGameWindowItem->setProperty("controller", QVariant::fromValue<QObject*>(this));

    m_pContainerItem->setProperty("backgroundImageVisible", true);
    applyBackgroundSmoothness();
    // Smoothing and, below, the cooldown bar follow option changes from now on, not only at
    // creation.
    connect(m_pOptions.get(), &config::TClientOptions::graphicsOptionsChanged, this,
            &TGameWindowController::applyBackgroundSmoothness);

    // The document's functions have no C++ signature to point at.
    connect(this, SIGNAL(bindFocusToChatInput()), m_pGameWindowItem, SLOT(bindFocusToChatInput()));
    connect(this, SIGNAL(releaseFocusFromChatInput()), m_pGameWindowItem, SLOT(releaseFocusFromChatInput()));

    applyCooldownBarVisibility();
    connect(m_pOptions.get(), &config::TClientOptions::generalOptionsChanged, this,
            &TGameWindowController::applyCooldownBarVisibility);

    m_pEventFilterManager->setGameWindowPresent(true);
    m_pEventFilterManager->updateEventFilters();
}

void TGameWindowController::createIngameScreen()
{
    if (m_pGameWindowItem.isNull())
    {
        return;
    }
    // The screen object is switched on through its "active" property and must then expose a
    // non-null "item"; if either is missing, this throws.
    QObject* pScreen = m_pGameWindowItem->findChild<QObject*>(QStringLiteral("ingameScreen"));
    if (pScreen == nullptr)
    {
        throw std::runtime_error("The game window document has no game screen");
    }
    pScreen->setProperty("active", true);
    if (pScreen->property("item").value<QObject*>() == nullptr)
    {
        throw std::runtime_error("The game screen could not be created");
    }
    // findChild runs again, so a cooldown bar created with the game screen gets the option too.
    applyCooldownBarVisibility();
}

void TGameWindowController::showLoginScreen()
{
    // The message of the day is fetched again on every return to the login screen, even when that
    // screen is already shown.
    updateMessageOfTheDay();
    // An empty state is already the login screen, so only the fetch happens.
    if (m_GameWindowState.isEmpty())
    {
        return;
    }
    setScreenState(QString(), true, false, "#041020");
}

void TGameWindowController::showIngameScreen()
{
    // When already on the game screen, the filters and colour are left as they are.
    if (m_GameWindowState == QLatin1String(IngameState))
    {
        return;
    }
    setScreenState(QString::fromLatin1(IngameState), false, true, "black");
}

void TGameWindowController::askKeepRenderer(int Renderer)
{
    // The dialog is parented to this controller and shown over the game window item; the member
    // tracks only the latest question.
    auto* pDialog = new TMessageDialogController(m_pEngine, m_pGameWindowItem, this);
    m_pKeepRendererDialog = pDialog;
    connect(pDialog, &TMessageDialogController::buttonClicked, this,
            [this, pDialog, Renderer](EMessageDialogButtonIdentifier ButtonIdentifier)
            {
                // Yes stores the renderer, drops the confirmation requirement, then saves; a
                // failed save is only logged, and the changed options stay in memory.
                if (ButtonIdentifier == EMessageDialogButtonIdentifier::Yes)
                {
                    config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
                    Graphics.renderer = Renderer;
                    Graphics.rendererChangeConfirmationRequired = false;
                    m_pOptions->setGraphicsOptions(Graphics);
                    try
                    {
                        m_pOptions->saveToJsonFile();
                    }
                    catch (...)
                    {
                        qWarning().noquote()
                            << "The options could not be saved:" << ::shared::describeCurrentException();
                    }
                }
                // Every button closes and deletes the dialog; the member is cleared only if no
                // newer question has replaced it.
                pDialog->closeDialog();
                pDialog->deleteLater();
                if (m_pKeepRendererDialog == pDialog)
                {
                    m_pKeepRendererDialog = nullptr;
                }
            });
    pDialog->showMessage(qtTrId("info"),
                         qtTrId("keep_renderer_after_restart").arg(rendererDisplayName(Renderer)),
                         yesNoButtons());
}

void TGameWindowController::setMessageOfTheDay(const QString& MessageOfTheDay)
{
    // An empty input becomes the default text, and an unchanged text emits no change.
    const QString Text = MessageOfTheDay.isEmpty() ? qtTrId("default_motd") : MessageOfTheDay;
    if (Text == m_MessageOfTheDay)
    {
        return;
    }
    m_MessageOfTheDay = Text;
    emit messageOfTheDayChanged();
}

void TGameWindowController::loginPressed(const QString& AccountName, const QString& Password)
{
    emit loginRequested(AccountName, Password);
}

void TGameWindowController::optionsPressed()
{
    emit gameOptionsDialogRequested();
}

void TGameWindowController::manageAccountPressed()
{
    // These presses publish a simple action that carries only its type, for whatever handles that
    // type.
    publishSimpleAction(input::GameActionOpenAccessAccountUrl);
}

void TGameWindowController::quitPressed()
{
    emit gameExitRequested();
}

void TGameWindowController::mangeClientsPressed()
{
    emit openLauncherRequested();
}

void TGameWindowController::forgotAccountNameOrPasswordPressed()
{
    publishSimpleAction(input::GameActionOpenLostAccountUrl);
}

void TGameWindowController::createNewAccountPressed()
{
    publishSimpleAction(input::GameActionOpenCreateAccountUrl);
}

void TGameWindowController::velmoraLogoPressed()
{
    publishSimpleAction(input::GameActionOpenMakerPageUrl);
}

void TGameWindowController::quelmLogoPressed()
{
    publishSimpleAction(input::GameActionOpenHomePageUrl);
}

void TGameWindowController::onGameWindowClosed()
{
    emit gameWindowClosed();
}

void TGameWindowController::onRequestBindFocusToChatInput()
{
    // The flag drops before the document's function moves focus to the chat input, handing the
    // keyboard back from the released dialog.
    setDialogHoldsKeyboard(false);
    emit bindFocusToChatInput();
}

void TGameWindowController::onRequestReleaseFocusFromChatInput()
{
    // The flag is raised before focus leaves the chat input, so the screen's own focus changes
    // leave the dialog's keyboard alone.
    setDialogHoldsKeyboard(true);
    emit releaseFocusFromChatInput();
}

void TGameWindowController::setDialogHoldsKeyboard(bool Holds)
{
    // The screen's own state changes give the keyboard to the chat input or the account field; a
    // dialog shown meanwhile (the quit question while the game screen comes up) must keep it.
    if (!m_pGameWindowItem.isNull())
    {
        m_pGameWindowItem->setProperty("dialogHoldsKeyboard", Holds);
    }
}

void TGameWindowController::updateMessageOfTheDay()
{
    if (!quelm::shared::TQuelmUrlTools::isOpenableWebUrl(m_MessageOfTheDayUrl))
    {
        // Nothing fetched from anything but an absolute web address: the default text stands.
        setMessageOfTheDay(QString());
        return;
    }
    m_pDownloadPool->download(m_MessageOfTheDayUrl);
}

void TGameWindowController::onMessageOfTheDayDownloadFailed(QUrl Url, QNetworkReply::NetworkError, QString)
{
    // Only the message-of-the-day address counts; a failure shows the default text.
    if (Url == m_MessageOfTheDayUrl)
    {
        setMessageOfTheDay(QString());
    }
}

void TGameWindowController::onMessageOfTheDayDownloadSuccess(QUrl Url, QByteArray Data)
{
    if (Url == m_MessageOfTheDayUrl)
    {
        // Decoded as Latin-1 and trimmed, so a body of only whitespace ends as the default text.
        setMessageOfTheDay(QString::fromLatin1(Data).trimmed());
    }
}

void TGameWindowController::onAuthenticatedChanged(bool HasAuthenticated)
{
    // Stored and announced even when the value is unchanged.
    m_IsAuthenticated = HasAuthenticated;
    emit authenticatedStateChanged();
}

void TGameWindowController::setScreenState(const QString& State, bool BackgroundVisible, bool GameKeysEnabled,
                                           const char* pColor)
{
    m_pContainerItem->setProperty("backgroundImageVisible", BackgroundVisible);
    // Shortcuts and keys are switched together, with the filters rebuilt after each: on the login
    // screen both are off, in game both are on.
    m_pEventFilterManager->setGameShortcutsEnabled(GameKeysEnabled);
    m_pEventFilterManager->updateEventFilters();
    m_pEventFilterManager->setGameKeysEnabled(GameKeysEnabled);
    m_pEventFilterManager->updateEventFilters();
    m_GameWindowState = State;
    // The colour applies only once the item sits in a window: "#041020" for login, "black" in
    // game.
    if (m_pGameWindowItem != nullptr && m_pGameWindowItem->window() != nullptr)
    {
        m_pGameWindowItem->window()->setColor(QColor(QLatin1String(pColor)));
    }
    // Announced last, after the background, filters and colour have settled.
    emit gameWindowStateChanged();
}

void TGameWindowController::applyBackgroundSmoothness()
{
    // The background is smoothed when antialiasing is on.
    m_pContainerItem->setProperty("backgroundImageSmooth", m_pOptions->graphicsOptions().antialiasing);
}

void TGameWindowController::applyCooldownBarVisibility()
{
    if (m_pGameWindowItem.isNull())
    {
        return;
    }
    // A document without a "cooldownBar" child is left as it is.
    if (QQuickItem* pCooldownBar = m_pGameWindowItem->findChild<QQuickItem*>(QStringLiteral("cooldownBar")))
    {
        pCooldownBar->setVisible(m_pOptions->generalOptions()->showCooldownBar());
    }
}

void TGameWindowController::publishSimpleAction(int Type)
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(Type));
}

} // namespace quelm::gamewindow
