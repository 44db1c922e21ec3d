#pragma once

#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QList>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}
namespace quelm::prey
{
class TPreyStorage;
}

namespace quelm::gamewindow
{

// The prey widget: the player's prey slots in short, and the way into the prey dialog.
class TPreyWidgetController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> preyList READ preyList NOTIFY preyListChanged)

public:
    TPreyWidgetController(std::shared_ptr<config::TClientOptions> pClientOptions,
                          QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TPreyWidgetController() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);
    // The session's parts the widget uses; empty pointers when there is no session.
    void setSessionParts(std::shared_ptr<prey::TPreyStorage> pPreyStorage);
    QList<QObject*> preyList() const { return m_PreyList; }

signals:
    void preyListChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void requestOpenPreyDialog();

private slots:
    void onPreyWidgetOptionsChanged();

private:
    void clearPreyList();

    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<prey::TPreyStorage> m_pPreyStorage;
    QList<QObject*> m_PreyList;
};

} // namespace quelm::gamewindow
