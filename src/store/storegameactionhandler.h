#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
class TGameActionOpenStoreWithServiceType;
} // namespace quelm::input

namespace quelm::store
{

class TStoreProtocolMessageHandler;

// Lets any part of the client open the shop by publishing a game action.
class TStoreGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TStoreGameActionHandler(
        std::shared_ptr<TStoreProtocolMessageHandler> pStoreProtocolMessageHandler);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleOpenStoreWithServiceTypeGameAction(
        std::shared_ptr<quelm::input::TGameActionOpenStoreWithServiceType> pGameAction);

private:
    std::shared_ptr<TStoreProtocolMessageHandler> m_pStoreProtocolMessageHandler;
};

} // namespace quelm::store
