#pragma once

#include "shared/highlighttimer.h"
#include "store/storerecords.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}
namespace quelm::store
{
class TStoreProtocolMessageHandler;
}

namespace quelm::gamewindow
{

// The shop button: opens the shop at the page the server last pointed to and shows its sale, new
// and highlight states.
class TStoreButtonController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY changed)
    Q_PROPERTY(bool newFlag READ newFlag NOTIFY changed)
    Q_PROPERTY(bool saleFlag READ saleFlag NOTIFY changed)

public:
    TStoreButtonController();
    ~TStoreButtonController() override;

    bool highlighted() const { return m_HighlightTimer.highlighted(); }
    bool newFlag() const { return m_NewFlag; }
    bool saleFlag() const { return m_SaleFlag; }
    store::EServiceType serviceType() const { return m_ServiceType; }
    // The part of connectToGameSession that follows the session's shop messages.
    void connectToStoreHandler(const std::shared_ptr<store::TStoreProtocolMessageHandler>& pHandler);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void changed();

public slots:
    void onOpenStoreButtonClicked();
    void connectToGameSession(std::shared_ptr<quelm::game::IGameSession> pGameSession);
    void onStoreDeeplinkChanged(quelm::store::EServiceType ServiceType);
    void onStoreButtonIndicatorsChanged(bool SaleFlag, bool NewFlag);
    void onHighlightStoreButtonEnds();

private:
    ::shared::THighlightTimer m_HighlightTimer;
    store::EServiceType m_ServiceType = 0;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    bool m_NewFlag = false;
    bool m_SaleFlag = false;
};

} // namespace quelm::gamewindow
