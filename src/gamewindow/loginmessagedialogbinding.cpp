/*
 * Adapts the login's message dialog interface to the game window's message dialog: button id
 * strings become a button set, and the dialog's accept and discard signals are forwarded as the
 * interface's own signals.
 */
#include "gamewindow/loginmessagedialogbinding.h"

#include "gamewindow/messagedialogcontroller.h"

namespace quelm::gamewindow
{

TLoginMessageDialogBinding::TLoginMessageDialogBinding(std::shared_ptr<TMessageDialogController> pController)
    : m_pController(std::move(pController))
{
    // Signal to signal: a click in the dialog reaches the login as this binding's signal.
    connect(m_pController.get(), &TMessageDialogController::acceptClicked, this,
            &TLoginMessageDialogBinding::acceptClicked);
    connect(m_pController.get(), &TMessageDialogController::discardClicked, this,
            &TLoginMessageDialogBinding::discardClicked);
}

void TLoginMessageDialogBinding::showMessage(const QString& Caption, const QString& Message,
                                             const QStringList& ButtonIds)
{
    // For example {"ok", "cancel"} gives okCancelButtons and {"cancel"} gives cancelButton; a list
    // with neither id, or an empty one, leaves the default-constructed TMessageDialogButtons.
    const bool HasOk = ButtonIds.contains(QStringLiteral("ok"));
    const bool HasCancel = ButtonIds.contains(QStringLiteral("cancel"));
    TMessageDialogButtons Buttons;
    if (HasOk && HasCancel)
    {
        Buttons = okCancelButtons();
    }
    else if (HasOk)
    {
        Buttons = okButton();
    }
    else if (HasCancel)
    {
        Buttons = cancelButton();
    }
    m_pController->showMessage(Caption, Message, Buttons);
}

void TLoginMessageDialogBinding::closeDialog()
{
    m_pController->closeDialog();
}

} // namespace quelm::gamewindow
