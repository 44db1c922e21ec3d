#pragma once

#include <QtCore/QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <set>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::game
{

// One router's hub: hands each action to the handlers connected here and passes it on to the
// linked routers. Each publication carries the ids of the routers it has reached, so links may
// form any graph, cycles included, and every router sees an action once.
class TInternalGameActionRouter : public QObject
{
    Q_OBJECT

public:
    TInternalGameActionRouter();

    std::size_t routerID() const { return m_RouterID; }

    // Connects a handler's slot, for as long as the handler lives. A handler that throws is
    // logged and the publication goes on to the next handler and the linked routers.
    template <typename THandler, typename TSlot> void connectHandler(THandler* pHandler, TSlot Slot)
    {
        QObject::connect(this, &TInternalGameActionRouter::publishGameActionInternal, pHandler,
                         [pHandler, Slot](std::shared_ptr<quelm::input::IGameAction> pGameAction)
                         { deliverIsolated([&] { std::invoke(Slot, pHandler, std::move(pGameAction)); }); });
    }

signals:
    void publishGameActionInternal(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void publishGameActionBetweenRouters(std::shared_ptr<quelm::input::IGameAction> pGameAction,
                                         std::set<std::size_t>& IDsOfRouters);

public slots:
    void handleGameActionInternal(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleGameActionFromOtherRouter(std::shared_ptr<quelm::input::IGameAction> pGameAction,
                                         std::set<std::size_t>& IDsOfRouters);

private:
    static void deliverIsolated(const std::function<void()>& Delivery);

    std::size_t m_RouterID;
};

// Connects the first router's forwarding signal to the second one (one direction).
void connectInternalRouters(TInternalGameActionRouter* pFrom, TInternalGameActionRouter* pTo);
// Removes the one-way link from the first router to the second.
void unlinkInternalRouters(TInternalGameActionRouter* pFrom, TInternalGameActionRouter* pTo);

} // namespace quelm::game
