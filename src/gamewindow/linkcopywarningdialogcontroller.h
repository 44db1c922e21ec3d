/*
 * Declares the controller that sits between a copy request and the clipboard: game actions come in
 * through handleGameAction, the owned message dialog asks the question, and a confirmed copy
 * leaves through publishGameAction.
 */
#pragma once

#include "gamewindow/messagedialogbutton.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TMessageDialogController;

// Asks before a text that holds a link goes to the clipboard; only a yes copies it.
class TLinkCopyWarningDialogController : public QObject
{
    Q_OBJECT

public:
    TLinkCopyWarningDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                     QObject* pParent = nullptr);
    ~TLinkCopyWarningDialogController() override;

    // The dialog is shared, so whoever takes it keeps it alive even after this controller goes.
    const std::shared_ptr<TMessageDialogController>& messageDialog() const { return m_pMessageDialog; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onButtonClicked(quelm::gamewindow::EMessageDialogButtonIdentifier ButtonIdentifier);
    void onYesClicked();
    void onNoClicked();

private:
    std::shared_ptr<TMessageDialogController> m_pMessageDialog;
    // The text waiting for an answer; empty when none waits.
    QString m_PendingText;
};

} // namespace quelm::gamewindow
