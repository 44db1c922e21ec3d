#pragma once

#include "game/premiumtrigger.h"
#include "minimap/sidebarpanelcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"
#include "store/storerecords.h"

#include <QtCore/QList>
#include <QtCore/QTimer>

#include <map>
#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game
namespace quelm::input
{
class IGameAction;
}
namespace quelm::store
{
class TStoreProtocolMessageHandler;
}
namespace quelm::game
{
class TPremiumProtocolMessageHandler;
}

namespace quelm::gamewindow
{

class TPremiumMessage;
class TPremiumMessageRenewPremium;

// The last panel of sidebar 0: advertises premium features the server asks for, warns of premium
// running out and highlights its maximise button for a while.
class TPremiumPanelController : public TSidebarPanelControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> premiumMessages READ premiumMessages NOTIFY premiumMessagesChanged)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY maximziedChanged)
    Q_PROPERTY(
        bool highlightMaximizeButton READ highlightMaximizeButton NOTIFY highlightMaximizeButtonChanged)

public:
    explicit TPremiumPanelController(std::shared_ptr<config::TClientOptions> pOptions);
    ~TPremiumPanelController() override;

    void setPanelQuickItem(QQuickItem* pItem) override;
    void releasePanelQuickItem() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // setGameSession with the session's two handlers; both null for no session.
    void
    connectToSessionHandlers(const std::shared_ptr<game::TPremiumProtocolMessageHandler>& pPremiumHandler,
                             const std::shared_ptr<store::TStoreProtocolMessageHandler>& pStoreHandler);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);

    Q_INVOKABLE void maximizePanel();
    Q_INVOKABLE void minimizePanel();

    QList<QObject*> premiumMessages() const { return m_PremiumMessages; }
    bool isMaximized() const { return m_IsMaximized; }
    bool highlightMaximizeButton() const { return m_HighlightMaximizeButton; }
    bool shouldShowPanel() const;
    bool hasPremiumHistory() const;
    // Milliseconds left of the highlight; 0 when it is off.
    int remainingHighlightTime() const;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void premiumMessagesChanged();
    void maximziedChanged();
    void highlightMaximizeButtonChanged();
    void isVisibleChanged(bool Visible);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onNewPremiumFeatureList(std::vector<quelm::game::EPremiumTrigger> Triggers);
    void onStoreDeeplinkChanged(quelm::store::EServiceType ServiceType);
    void stopHighlight();
    void onPremiumTimeChanged();
    void onIsVisibleChanged();

private:
    void setMaximized(bool Maximized);
    void startHighlight(int Milliseconds);
    void showMinimized();
    void showPendingFeatureList();

    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::map<game::EPremiumTrigger, std::shared_ptr<TPremiumMessage>> m_Messages;
    std::shared_ptr<TPremiumMessageRenewPremium> m_pRenewMessage;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    QList<QObject*> m_PremiumMessages;
    bool m_IsMaximized = false;
    bool m_HighlightMaximizeButton = false;
    QTimer m_HighlightTimer;
    // The server's last feature list, which the feature list gate lists.
    std::vector<game::EPremiumTrigger> m_PendingTriggers;
    // The premium time's changes reach the renewal message through this gate, once per drawn frame.
    ::shared::TRefreshGate m_PremiumTimeChanged{[this] { onPremiumTimeChanged(); }};
    // The server's feature lists reach the document through this gate, the last of a burst once per
    // drawn frame.
    ::shared::TRefreshGate m_FeatureListChanged{[this] { showPendingFeatureList(); }};
};

} // namespace quelm::gamewindow
