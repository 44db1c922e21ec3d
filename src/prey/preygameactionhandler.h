#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class IGameAction;
class TGameActionPreySystem;
class TGameActionSelectPreyMonsterFromList;
} // namespace quelm::input

namespace quelm::prey
{

class TPreyProtocolMessageHandler;

// Turns the prey game actions (list reroll, choice of a monster, bonus reroll) into prey requests.
class TPreyGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TPreyGameActionHandler(std::shared_ptr<TPreyProtocolMessageHandler> pPreyProtocolMessageHandler);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void handleRequestListRerollGameAction(std::shared_ptr<quelm::input::TGameActionPreySystem> pGameAction);
    void handleSelectMonsterFromListGameAction(
        std::shared_ptr<quelm::input::TGameActionSelectPreyMonsterFromList> pGameAction);
    void handleRequestBonusRerollGameAction(std::shared_ptr<quelm::input::TGameActionPreySystem> pGameAction);

private:
    std::shared_ptr<TPreyProtocolMessageHandler> m_pPreyProtocolMessageHandler;
};

} // namespace quelm::prey
