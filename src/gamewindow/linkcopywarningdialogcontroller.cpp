/*
 * Holds back a copy request for text with a link until the user answers: it keeps the text, asks
 * yes or no in a message dialog it owns, and on yes publishes the text as a trusted copy action.
 * Only one text waits at a time; a new request replaces it.
 */
#include "gamewindow/linkcopywarningdialogcontroller.h"

#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/messagedialogcontroller.h"

namespace quelm::gamewindow
{

TLinkCopyWarningDialogController::TLinkCopyWarningDialogController(QQmlEngine* pEngine,
                                                                   QQuickItem* pParentItem, QObject* pParent)
    : QObject(pParent), m_pMessageDialog(std::make_shared<TMessageDialogController>(pEngine, pParentItem))
{
    // The dialog closes itself on any button, so this controller only has to react to the choice.
    m_pMessageDialog->setCloseOnButtonClick(true);
    connect(m_pMessageDialog.get(), &TMessageDialogController::buttonClicked, this,
            &TLinkCopyWarningDialogController::onButtonClicked);
}

TLinkCopyWarningDialogController::~TLinkCopyWarningDialogController() = default;

void TLinkCopyWarningDialogController::handleGameAction(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    // Every game action may arrive here; any other type is ignored.
    if (!pGameAction ||
        pGameAction->getType() != input::GameActionRequestConformationForCopyingTextToClipboard)
    {
        return;
    }
    const auto* pRequest =
        dynamic_cast<const input::TGameActionRequestConformationForCopyingTextToClipboard*>(
            pGameAction.get());
    // The type code and the class could disagree; a request that is not of the expected class is
    // ignored.
    if (pRequest == nullptr)
    {
        return;
    }
    // A second request before the answer overwrites the first text, so the answer applies to the
    // latest one.
    m_PendingText = pRequest->getText();
    m_pMessageDialog->showMessage(qtTrId("link_copy_warning_caption"), qtTrId("link_copy_warning_body"),
                                  yesNoButtons());
}

void TLinkCopyWarningDialogController::onButtonClicked(EMessageDialogButtonIdentifier ButtonIdentifier)
{
    // Buttons other than yes and no leave the text waiting.
    if (ButtonIdentifier == EMessageDialogButtonIdentifier::Yes)
    {
        onYesClicked();
    }
    else if (ButtonIdentifier == EMessageDialogButtonIdentifier::No)
    {
        onNoClicked();
    }
}

void TLinkCopyWarningDialogController::onYesClicked()
{
    emit publishGameAction(std::make_shared<input::TGameActionCopyTrustedTextToClipboard>(m_PendingText));
    // The text is dropped after the answer, so it does not stay held once handled.
    m_PendingText.clear();
}

void TLinkCopyWarningDialogController::onNoClicked()
{
    m_PendingText.clear();
}

} // namespace quelm::gamewindow
