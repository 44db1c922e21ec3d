#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::config
{

class TClientOptions;
struct TGameWindowOptions;

// Switches the shared client options between the player's own options and the tutorial's
// read-only options, keeping the window where it is.
class TClientOptionsModeSwitcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int UserOptionsMode = 0;
    static constexpr int TutorialOptionsMode = 1;

    explicit TClientOptionsModeSwitcher(std::shared_ptr<TClientOptions> pClientOptions,
                                        QObject* pParent = nullptr);

public slots:
    // Switches on the switch-client-options action, which carries the target mode; every other
    // action is ignored. Called by Qt from the game client's router; never throws.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

signals:
    void configureSidebarFromClientOptions();

private:
    // A request for the mode already active does nothing.
    void switchToMode(int TargetMode);
    void restoreWindowPlacement(const TGameWindowOptions& PlacementBeforeSwitch);

    std::shared_ptr<TClientOptions> m_pClientOptions;
};

} // namespace quelm::config
