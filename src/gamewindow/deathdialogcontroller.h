#pragma once

#include "game/deathtype.h"
#include "gamewindow/messagedialogcontroller.h"
#include "shared/ovconnectionmanager.h"

#include <memory>

namespace quelm::game
{
class IGameSession;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// After the character died: enter the world again, enter it and open the shop, or log out.
class TDeathDialogController : public TMessageDialogController
{
    Q_OBJECT

public:
    static constexpr int StoreButtonIdentifier = 4;

    TDeathDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TDeathDialogController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void onWorldEntered();
    bool opensStoreAfterWorldEntered() const { return m_OpenStoreAfterWorldEntered; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Kinds outside the four known ones show nothing. The session's deaths come once per turn.
    void showDeadMessage(int DeathKind, quint8 Percentage);
    void onLogoutRequested();
    void onButtonClicked(quelm::gamewindow::EMessageDialogButtonIdentifier ButtonIdentifier);

private:
    using TShowMessage = void (TMessageDialogController::*)(const QString&, const QString&,
                                                            const TMessageDialogButtons&);
    void showDeadMessageBy(int DeathKind, quint8 Percentage, TShowMessage pShow);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    bool m_OpenStoreAfterWorldEntered = false;
};

} // namespace quelm::gamewindow
