/*
 * Handles game actions of the four clipboard copy types and ignores all others. Chat entries and
 * plain text are checked first: if the link-copy warning option is on and the text looks like a
 * URL, a confirmation request is published instead of copying. Creature names and trusted text are
 * copied directly. handleGameAction catches and logs any exception thrown while handling.
 */
#include "input/clipboardgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactiontype.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmurltools.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::input
{

namespace
{

// The static_cast does no type check, so the action must really be a
// TGameActionCopyTextToClipboard. The returned reference points into the action and stays valid
// only while the caller holds the shared_ptr.
const QString& textOf(const std::shared_ptr<IGameAction>& pGameAction)
{
    return static_cast<const TGameActionCopyTextToClipboard&>(*pGameAction).getText();
}

} // namespace

TClipboardGameActionHandler::TClipboardGameActionHandler(
    std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
    std::shared_ptr<config::TClientOptions> pClientOptions, std::shared_ptr<shared::TQuelmUrlTools> pUrlTools)
    : m_pClipboardHelper(std::move(pClipboardHelper)), m_pClientOptions(std::move(pClientOptions)),
      m_pUrlTools(std::move(pUrlTools))
{
}

void TClipboardGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    // A null action is ignored.
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case GameActionCopyChatEntryToClipboard:
        case GameActionCopyTextToClipboard:
            handleCopyTextToClipboardGameAction(pGameAction);
            break;
        case GameActionCopyCreatureNameToClipboard:
        case GameActionCopyTrustedTextToClipboard:
            handleCopyTrustedTextToClipboardGameAction(pGameAction);
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // Logged from inside the catch block, where describeCurrentException can still reach the
        // active exception.
        qWarning().noquote() << "Copying to the clipboard failed:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TClipboardGameActionHandler::handleCopyTextToClipboardGameAction(
    std::shared_ptr<IGameAction> pGameAction)
{
    const QString& text = textOf(pGameAction);
    // Both conditions must hold; with the option off or text that is not a URL, the text is copied
    // at once.
    if (m_pClientOptions->messagesOptions()->showLinkCopyWarning() && m_pUrlTools->looksLikeUrl(text))
    {
        // Nothing is copied here; the request action carries the text so it can be copied after
        // confirmation.
        emit publishGameAction(
            std::make_shared<TGameActionRequestConformationForCopyingTextToClipboard>(text));
        return;
    }
    // Reuses the direct-copy path once the check has passed.
    handleCopyTrustedTextToClipboardGameAction(pGameAction);
}

void TClipboardGameActionHandler::handleCopyTrustedTextToClipboardGameAction(
    std::shared_ptr<IGameAction> pGameAction)
{
    m_pClipboardHelper->copyToClipboard(textOf(pGameAction));
}

} // namespace quelm::input
