#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::client
{

// The controller of the game window document while the client has no login yet: it keeps the
// login screen in its start state and reports what the player asks for. The game window
// controller takes its place once the login and the game screens exist.
class TLoginScreenController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString gameWindowState READ gameWindowState CONSTANT)
    Q_PROPERTY(QString messageOfTheDay READ messageOfTheDay CONSTANT)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated CONSTANT)

public:
    explicit TLoginScreenController(QObject* pParent = nullptr);

    QString gameWindowState() const { return QString(); }
    QString messageOfTheDay() const { return QString(); }
    bool isAuthenticated() const { return false; }

    // Never logs what was typed: the credentials are not ours to keep.
    Q_INVOKABLE void loginPressed(const QString& AccountName, const QString& Password);
    Q_INVOKABLE void manageAccountPressed();
    // "mange" (sic): the login document calls it by this established name.
    Q_INVOKABLE void mangeClientsPressed();
    Q_INVOKABLE void optionsPressed();
    Q_INVOKABLE void quitPressed();
    Q_INVOKABLE void forgotAccountNameOrPasswordPressed();
    Q_INVOKABLE void createNewAccountPressed();
    Q_INVOKABLE void velmoraLogoPressed();
    Q_INVOKABLE void quelmLogoPressed();

signals:
    void loginRequested(QString AccountName, QString Password);
    void gameExitRequested();

private:
    void reportNotAvailable(const char* pRequest);
};

} // namespace quelm::client
