#pragma once

#include "game/internalgameactionrouter.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::game
{

// Delivers every published game action synchronously to each handler connected to its internal
// router, then to each linked router once. The whole publication has finished when
// handleGameAction returns.
class TGameActionRouter : public QObject
{
    Q_OBJECT

public:
    TGameActionRouter();

    const std::shared_ptr<TInternalGameActionRouter>& internalRouter() const { return m_pInternalRouter; }

    // Links both directions; unlinking takes unlinkInternalRouters once per direction.
    void linkRouter(const TGameActionRouter& OtherRouter);

    // For publishers that hold the router rather than a signal to connect.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

    // Connects a handler's handleGameAction slot and its publishGameAction signal, when it has one.
    template <typename THandler> void connectHandler(THandler* pHandler)
    {
        m_pInternalRouter->connectHandler(pHandler, &THandler::handleGameAction);
        if constexpr (hasPublishSignal<THandler>(0))
        {
            QObject::connect(pHandler, &THandler::publishGameAction, m_pInternalRouter.get(),
                             &TInternalGameActionRouter::handleGameActionInternal);
        }
    }

private slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    template <typename THandler>
    static constexpr auto hasPublishSignal(int) -> decltype(&THandler::publishGameAction, bool())
    {
        return true;
    }
    template <typename THandler> static constexpr bool hasPublishSignal(...) { return false; }

    std::shared_ptr<TInternalGameActionRouter> m_pInternalRouter;
};

} // namespace quelm::game
