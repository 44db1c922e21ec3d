#include "config/clientoptionsmodeswitcher.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::config
{

TClientOptionsModeSwitcher::TClientOptionsModeSwitcher(std::shared_ptr<TClientOptions> ClientOptions,
                                                       QObject* Parent)
    : QObject(Parent), m_ClientOptions(std::move(ClientOptions))
{
}

void TClientOptionsModeSwitcher::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != quelm::input::GameActionSwitchClientOptions)
    {
        return;
    }
    try
    {
        switchToMode(
            static_cast<const quelm::input::TGameActionSwitchClientOptions&>(*pGameAction).getTargetMode());
    }
    catch (const std::exception& Error)
    {
        qWarning().noquote() << "Switching the client options failed:" << Error.what();
    }
}

void TClientOptionsModeSwitcher::switchToMode(int TargetMode)
{
    if (!m_ClientOptions)
    {
        return;
    }
    const int currentMode = m_ClientOptions->readOnly();
    if (currentMode == UserOptionsMode && TargetMode == TutorialOptionsMode)
    {
        const TGameWindowOptions placement = m_ClientOptions->gameWindowOptions();
        // The player's options reach the disk before the tutorial's replace them in memory.
        m_ClientOptions->saveToJsonFile();
        m_ClientOptions->loadTutorialOptions();
        m_ClientOptions->setReadOnly(true);
        restoreWindowPlacement(placement);
    }
    else if (currentMode == TutorialOptionsMode && TargetMode == UserOptionsMode)
    {
        const TGameWindowOptions placement = m_ClientOptions->gameWindowOptions();
        m_ClientOptions->loadFromJsonFile();
        m_ClientOptions->resetControlSchemeIndex();
        m_ClientOptions->setReadOnly(false);
        restoreWindowPlacement(placement);
    }
    else
    {
        return;
    }
    m_ClientOptions->emitAllOptionsChanged();
    emit configureSidebarFromClientOptions();
}

void TClientOptionsModeSwitcher::restoreWindowPlacement(const TGameWindowOptions& PlacementBeforeSwitch)
{
    // The map height and the minimap zoom follow the options now active; the window stays put.
    TGameWindowOptions options = m_ClientOptions->gameWindowOptions();
    options.clientWindowScreenName = PlacementBeforeSwitch.clientWindowScreenName;
    options.clientWindowGeometry = PlacementBeforeSwitch.clientWindowGeometry;
    options.clientWindowIsMaximized = PlacementBeforeSwitch.clientWindowIsMaximized;
    m_ClientOptions->setGameWindowOptions(options);
}

} // namespace quelm::config
