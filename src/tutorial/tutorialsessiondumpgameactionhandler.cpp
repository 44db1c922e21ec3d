/*
 * Listens to the session's game actions and reacts only to tutorial-progress and tutorial-mode
 * actions. It answers by uploading the step and by emitting further actions through
 * publishGameAction, one signal per action, so receivers get them in the order of the emits.
 */
#include "tutorial/tutorialsessiondumpgameactionhandler.h"

#include "tutorial/tutorialprogressuploader.h"

#include "gamemodel/gameactionchangecontextmenuenabled.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionfinishedtutorialforcharacter.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactiontype.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDebug>

#include <utility>

namespace quelm::tutorial
{

namespace
{

// The step the hints script reports when the player has gone through the whole tutorial.
const QString FinalTutorialStep = QStringLiteral("TutorialEnd");

// The values passed to the client-options switch for the tutorial and for the player's own
// settings.
constexpr std::int32_t TutorialClientOptions = 1;
constexpr std::int32_t PlayerClientOptions = 0;

} // namespace

TTutorialSessiondumpGameActionHandler::TTutorialSessiondumpGameActionHandler(
    std::shared_ptr<TTutorialProgressUploader> pProgressUploader, const QString& CharacterName)
    : m_pProgressUploader(std::move(pProgressUploader)), m_CharacterName(CharacterName)
{
}

void TTutorialSessiondumpGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // Every exception from the handlers is caught and logged here, so none escapes into Qt's
    // signal dispatch; the action is then simply dropped.
    try
    {
        if (!pGameAction)
        {
            return;
        }
        // The type tag picks the handler; each handler still checks the concrete class and ignores
        // an action whose class does not match its tag.
        switch (pGameAction->getType())
        {
        case input::GameActionTutorialProgress:
            handleTutorialProgress(pGameAction);
            break;
        case input::GameActionChangeTutorialModeEnabled:
            handleChangeTutorialModeEnabled(pGameAction);
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        qWarning().noquote() << "Tutorial game action not handled:" << ::shared::describeCurrentException();
    }
}

void TTutorialSessiondumpGameActionHandler::handleTutorialProgress(
    const std::shared_ptr<input::IGameAction>& pGameAction)
{
    const auto pProgress = std::dynamic_pointer_cast<input::TGameActionTutorialProgress>(pGameAction);
    if (!pProgress)
    {
        return;
    }
    // Without an uploader the step is not reported, but the final-step check below still runs.
    if (m_pProgressUploader)
    {
        m_pProgressUploader->uploadProgress(pProgress->getProgress());
    }
    // The comparison is exact and case-sensitive, and it happens after the upload has been
    // started.
    if (pProgress->getProgress() == FinalTutorialStep)
    {
        emit publishGameAction(
            std::make_shared<input::TGameActionFinishedTutorialForCharacter>(m_CharacterName));
    }
}

void TTutorialSessiondumpGameActionHandler::handleChangeTutorialModeEnabled(
    const std::shared_ptr<input::IGameAction>& pGameAction)
{
    // Any value of getEnabled other than exactly 1 counts as leaving tutorial mode.
    const auto pChange = std::dynamic_pointer_cast<input::TGameActionChangeTutorialModeEnabled>(pGameAction);
    if (!pChange)
    {
        return;
    }
    // On the way in the tutorial's options come first, on the way out the context menu returns
    // before the player's options do.
    if (pChange->getEnabled() == 1)
    {
        emit publishGameAction(
            std::make_shared<input::TGameActionSwitchClientOptions>(TutorialClientOptions));
        emit publishGameAction(std::make_shared<input::TGameActionChangeContextMenuEnabled>(false));
    }
    else
    {
        emit publishGameAction(std::make_shared<input::TGameActionChangeContextMenuEnabled>(true));
        emit publishGameAction(std::make_shared<input::TGameActionSwitchClientOptions>(PlayerClientOptions));
    }
}

} // namespace quelm::tutorial
