#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::authentication
{

// A message dialog of the game window as the login uses it.
class IMessageDialogController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMessageDialogController() override = default;

    // Caption and message are translated texts; the buttons are the ids "ok" (accept) and
    // "cancel" (discard).
    virtual void showMessage(const QString& Caption, const QString& Message,
                             const QStringList& ButtonIds) = 0;
    virtual void closeDialog() = 0;

signals:
    void acceptClicked();
    void discardClicked();
};

} // namespace quelm::authentication
