#pragma once

#include <QtCore/QObject>

#include <memory>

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

    explicit TClientOptionsModeSwitcher(std::shared_ptr<TClientOptions> ClientOptions,
                                        QObject* Parent = nullptr);

public slots:
    // The target mode of a switch request (the switch-client-options game action carries it).
    // A request for the mode already active does nothing.
    void switchToMode(int TargetMode);

signals:
    void configureSidebarFromClientOptions();

private:
    void restoreWindowPlacement(const TGameWindowOptions& PlacementBeforeSwitch);

    std::shared_ptr<TClientOptions> m_ClientOptions;
};

} // namespace quelm::config
