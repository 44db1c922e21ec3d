#include "game/internalgameactionrouter.h"
#include "shared/exceptiontext.h"

#include "gamemodel/igameaction.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::game
{

namespace
{

// Routers are made on the GUI thread only; the first one gets 1.
std::size_t nextRouterID()
{
    static std::size_t lastRouterID = 0;
    return ++lastRouterID;
}

} // namespace

TInternalGameActionRouter::TInternalGameActionRouter() : m_RouterID(nextRouterID()) {}

void TInternalGameActionRouter::handleGameActionInternal(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    // Handlers are connected through connectHandler, which keeps their failures to themselves.
    emit publishGameActionInternal(pGameAction);
    std::set<std::size_t> idsOfRouters{m_RouterID};
    emit publishGameActionBetweenRouters(pGameAction, idsOfRouters);
}

void TInternalGameActionRouter::deliverIsolated(const std::function<void()>& Delivery)
{
    // Publications start from signals and QML calls; a handler's failure must not reach them nor
    // keep the action from the handlers after it.
    try
    {
        Delivery();
    }
    catch (...)
    {
        qWarning().noquote() << "A game action handler failed:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TInternalGameActionRouter::handleGameActionFromOtherRouter(
    std::shared_ptr<quelm::input::IGameAction> pGameAction, std::set<std::size_t>& IDsOfRouters)
{
    if (!IDsOfRouters.insert(m_RouterID).second)
    {
        return;
    }
    emit publishGameActionInternal(pGameAction);
    emit publishGameActionBetweenRouters(pGameAction, IDsOfRouters);
}

void connectInternalRouters(TInternalGameActionRouter* pFrom, TInternalGameActionRouter* pTo)
{
    QObject::connect(pFrom, &TInternalGameActionRouter::publishGameActionBetweenRouters, pTo,
                     &TInternalGameActionRouter::handleGameActionFromOtherRouter, Qt::DirectConnection);
}

void unlinkInternalRouters(TInternalGameActionRouter* pFrom, TInternalGameActionRouter* pTo)
{
    QObject::disconnect(pFrom, &TInternalGameActionRouter::publishGameActionBetweenRouters, pTo,
                        &TInternalGameActionRouter::handleGameActionFromOtherRouter);
}

} // namespace quelm::game
