#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
class IGameActionContext;
class TGameActionUseWith;
} // namespace quelm::input

namespace quelm::protobuf::protocol
{
class GameclientMessageUseOnCreature;
class GameclientMessageUseTwoObjects;
} // namespace quelm::protobuf::protocol

namespace quelm::protocol
{
class TGameActionContextHelper;
}

namespace quelm::appearances
{
class TAppearancesManager;
}

namespace quelm::input
{

// Uses an object with a target: without a target it keeps the action and asks for target
// selection; the selected target completes it.
class TUseWithGameActionHandler : public QObject
{
    Q_OBJECT

public:
    // The appearances tell which objects are meant for creatures; without them no target selection
    // asks for a creature.
    explicit TUseWithGameActionHandler(
        std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
        std::shared_ptr<appearances::TAppearancesManager> pAppearances = nullptr);

signals:
    void startTargetSelection();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void sendUseTwoObjects(const quelm::protobuf::protocol::GameclientMessageUseTwoObjects& Message);
    void sendUseOnCreature(const quelm::protobuf::protocol::GameclientMessageUseOnCreature& Message);

public slots:
    // Connected to the session's router; a failure is logged and sends nothing.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void handleUseWith(const std::shared_ptr<TGameActionUseWith>& pUseWith);
    void handleUseOnCreature(const IGameAction& GameAction);
    void handleTargetSelected(const IGameAction& GameAction);
    bool isMeantForCreatures(const std::shared_ptr<IGameActionContext>& pObject) const;

    std::shared_ptr<protocol::TGameActionContextHelper> m_pContextHelper;
    std::shared_ptr<appearances::TAppearancesManager> m_pAppearances;
    std::shared_ptr<TGameActionUseWith> m_pPendingUseWith;
};

} // namespace quelm::input
