/*
 * Forwards the login's text prompt calls to the generic text entry dialog and relays its
 * textEntered and abort signals; the entered text is read back from that dialog.
 */
#include "gamewindow/logintextentrybinding.h"

#include "gamewindow/genericentertextdialogcontroller.h"

namespace quelm::gamewindow
{

TLoginTextEntryBinding::TLoginTextEntryBinding(std::shared_ptr<TGenericEnterTextDialogController> pController)
    : m_pController(std::move(pController))
{
    connect(m_pController.get(), &TGenericEnterTextDialogController::textEntered, this,
            [this]() { emit textEntered(); });
    connect(m_pController.get(), &TGenericEnterTextDialogController::abort, this,
            &TLoginTextEntryBinding::abort);
}

void TLoginTextEntryBinding::showDialog(const QString& PresetText)
{
    m_pController->showDialog(PresetText);
}

void TLoginTextEntryBinding::closeDialog()
{
    m_pController->closeDialog();
}

QString TLoginTextEntryBinding::enteredText() const
{
    return m_pController->enteredText();
}

} // namespace quelm::gamewindow
