#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <memory>

namespace quelm::config
{
class TQuelmConfig;
}

namespace quelm::input
{

class IGameAction;

// Opens the operator's web pages named in config.ini in the desktop browser. Only absolute
// http(s) addresses are opened; whatever the action adds is encoded into the address.
class TOpenWebsiteGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TOpenWebsiteGameActionHandler(std::shared_ptr<config::TQuelmConfig> pConfig);

public slots:
    // Connected to the game client's router; a failure is logged, never thrown out of the slot.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleOpenGetPremiumUrlGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleOpenSurveyUrlGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

protected:
    // Hands an allowed address to the desktop's browser.
    virtual bool openInBrowser(const QUrl& Url);

private:
    // Opens only absolute http(s) addresses; an empty or other address is refused and logged.
    bool openUrl(const QUrl& Url);

    std::shared_ptr<config::TQuelmConfig> m_pConfig;
};

} // namespace quelm::input
