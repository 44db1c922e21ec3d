#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtQuick/QQuickItem>

#include <memory>

class QQmlEngine;

namespace shared
{
class TDownloadPool;
}
namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class TGameActionRouter;
}
namespace quelm::input
{
class IGameAction;
class TEventFilterManager;
} // namespace quelm::input

namespace quelm::gamewindow
{

class TMessageDialogController;

// Owns the game screen: the login screen (empty state) and the in-game layout ("INGAME"). It
// switches between them, keeps the message of the day, and turns the login screen's requests into
// signals and game actions.
class TGameWindowController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString gameWindowState READ gameWindowState NOTIFY gameWindowStateChanged)
    Q_PROPERTY(QString messageOfTheDay READ messageOfTheDay NOTIFY messageOfTheDayChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY authenticatedStateChanged)

public:
    static constexpr const char* IngameState = "INGAME";

    TGameWindowController(std::shared_ptr<game::TGameActionRouter> pRouter, QQmlEngine* pEngine,
                          std::shared_ptr<config::TClientOptions> pOptions, QQuickItem* pContainerItem,
                          std::shared_ptr<input::TEventFilterManager> pEventFilterManager,
                          const QUrl& MessageOfTheDayUrl);
    ~TGameWindowController() override;

    // Creates the document with its login screen. Throws std::runtime_error when it cannot be
    // created.
    void createGameWindow();
    // Makes the document's game screen (the place of the map, the chat and the sidebars), which
    // the login screen does not need; once. Throws std::runtime_error when it cannot be made.
    void createIngameScreen();
    void showLoginScreen();
    void showIngameScreen();
    // Asks whether to keep the renderer chosen before the restart.
    void askKeepRenderer(int Renderer);
    void setMessageOfTheDay(const QString& MessageOfTheDay);

    QString gameWindowState() const { return m_GameWindowState; }
    QString messageOfTheDay() const { return m_MessageOfTheDay; }
    bool isAuthenticated() const { return m_IsAuthenticated; }
    QQuickItem* gameWindowItem() const { return m_pGameWindowItem; }
    TMessageDialogController* keepRendererDialog() const { return m_pKeepRendererDialog; }

    Q_INVOKABLE void loginPressed(const QString& AccountName, const QString& Password);
    Q_INVOKABLE void optionsPressed();
    Q_INVOKABLE void manageAccountPressed();
    Q_INVOKABLE void quitPressed();
    // "mange" (sic): the login screen calls it by this name.
    Q_INVOKABLE void mangeClientsPressed();
    Q_INVOKABLE void forgotAccountNameOrPasswordPressed();
    Q_INVOKABLE void createNewAccountPressed();
    Q_INVOKABLE void velmoraLogoPressed();
    Q_INVOKABLE void quelmLogoPressed();

signals:
    void gameWindowClosed();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void bindFocusToChatInput();
    void releaseFocusFromChatInput();
    void gameWindowStateChanged();
    void messageOfTheDayChanged();
    void authenticatedStateChanged();
    void loginRequested(QString AccountName, QString Password);
    void gameOptionsDialogRequested();
    void gameExitRequested();
    void openLauncherRequested();

public slots:
    void onGameWindowClosed();
    void onRequestBindFocusToChatInput();
    void onRequestReleaseFocusFromChatInput();
    void updateMessageOfTheDay();
    void onMessageOfTheDayDownloadFailed(QUrl Url, QNetworkReply::NetworkError Code, QString ErrorString);
    void onMessageOfTheDayDownloadSuccess(QUrl Url, QByteArray Data);
    void onAuthenticatedChanged(bool HasAuthenticated);

private:
    void setScreenState(const QString& State, bool BackgroundVisible, bool GameKeysEnabled,
                        const char* pColor);
    void applyBackgroundSmoothness();
    void applyCooldownBarVisibility();
    void setDialogHoldsKeyboard(bool Holds);
    void publishSimpleAction(int Type);

    std::shared_ptr<game::TGameActionRouter> m_pRouter;
    QQmlEngine* m_pEngine;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    QQuickItem* m_pContainerItem;
    std::shared_ptr<input::TEventFilterManager> m_pEventFilterManager;
    QString m_GameWindowState;
    TMessageDialogController* m_pKeepRendererDialog = nullptr;
    bool m_IsAuthenticated = false;
    QPointer<QQuickItem> m_pGameWindowItem;
    QString m_MessageOfTheDay;
    QUrl m_MessageOfTheDayUrl;
    std::shared_ptr<::shared::TDownloadPool> m_pDownloadPool;
};

} // namespace quelm::gamewindow
