#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::shared
{
class TQuelmClipboardHelper;
class TQuelmUrlTools;
} // namespace quelm::shared

namespace quelm::input
{

class IGameAction;

// Copies texts to the clipboard. A text that looks like a link is first confirmed by the player
// while the message options ask for it.
class TClipboardGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TClipboardGameActionHandler(std::shared_ptr<shared::TQuelmClipboardHelper> pClipboardHelper,
                                std::shared_ptr<config::TClientOptions> pClientOptions,
                                std::shared_ptr<shared::TQuelmUrlTools> pUrlTools);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Connected to the game client's router; a failure is logged, never thrown out of the slot.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleCopyTextToClipboardGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void
    handleCopyTrustedTextToClipboardGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    std::shared_ptr<shared::TQuelmClipboardHelper> m_pClipboardHelper;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<shared::TQuelmUrlTools> m_pUrlTools;
};

} // namespace quelm::input
