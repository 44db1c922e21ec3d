/*
 * Reacts to the game action that requests a client options mode and swaps the shared options
 * object between the player's own options and the tutorial's. handleGameAction filters and unwraps
 * the action. switchToMode then performs the swap in a fixed order of save, load and read-only
 * flag. Last, restoreWindowPlacement puts back the window position captured before the load. After
 * a real switch all option groups are announced as changed and the sidebar is asked to
 * reconfigure.
 */
#include "config/clientoptionsmodeswitcher.h"
#include "shared/exceptiontext.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::config
{

TClientOptionsModeSwitcher::TClientOptionsModeSwitcher(std::shared_ptr<TClientOptions> pClientOptions,
                                                       QObject* pParent)
    : QObject(pParent), m_pClientOptions(std::move(pClientOptions))
{
}

void TClientOptionsModeSwitcher::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    // The type check is what lets the static_cast below assume the concrete action class.
    if (!pGameAction || pGameAction->getType() != quelm::input::GameActionSwitchClientOptions)
    {
        return;
    }
    try
    {
        switchToMode(
            static_cast<const quelm::input::TGameActionSwitchClientOptions&>(*pGameAction).getTargetMode());
    }
    catch (...)
    {
        // Any exception from the switch, such as from saving or loading, ends here as a warning,
        // so none leaves the slot.
        qWarning().noquote() << "Switching the client options failed:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TClientOptionsModeSwitcher::switchToMode(int TargetMode)
{
    if (!m_pClientOptions)
    {
        return;
    }
    // The read-only state serves as the mode number and is compared with UserOptionsMode and
    // TutorialOptionsMode.
    const int currentMode = m_pClientOptions->readOnly();
    if (currentMode == UserOptionsMode && TargetMode == TutorialOptionsMode)
    {
        // Captured before loading, since the load replaces the window options with the loaded
        // ones.
        const TGameWindowOptions placement = m_pClientOptions->gameWindowOptions();
        // The player's options reach the disk before the tutorial's replace them in memory.
        m_pClientOptions->saveToJsonFile();
        m_pClientOptions->loadTutorialOptions();
        m_pClientOptions->setReadOnly(true);
        restoreWindowPlacement(placement);
    }
    else if (currentMode == TutorialOptionsMode && TargetMode == UserOptionsMode)
    {
        const TGameWindowOptions placement = m_pClientOptions->gameWindowOptions();
        // Tutorial options are not saved; the player's options come back from the file written on
        // entering the tutorial.
        m_pClientOptions->loadFromJsonFile();
        m_pClientOptions->resetControlSchemeIndex();
        m_pClientOptions->setReadOnly(false);
        restoreWindowPlacement(placement);
    }
    else
    {
        return;
    }
    // Reached only after a switch, so listeners are not woken for a request that changes nothing.
    m_pClientOptions->emitAllOptionsChanged();
    emit configureSidebarFromClientOptions();
}

void TClientOptionsModeSwitcher::restoreWindowPlacement(const TGameWindowOptions& PlacementBeforeSwitch)
{
    // The map height and the minimap zoom follow the options now active; the window stays put.
    TGameWindowOptions options = m_pClientOptions->gameWindowOptions();
    options.clientWindowScreenName = PlacementBeforeSwitch.clientWindowScreenName;
    options.clientWindowGeometry = PlacementBeforeSwitch.clientWindowGeometry;
    options.clientWindowIsMaximized = PlacementBeforeSwitch.clientWindowIsMaximized;
    m_pClientOptions->setGameWindowOptions(options);
}

} // namespace quelm::config
