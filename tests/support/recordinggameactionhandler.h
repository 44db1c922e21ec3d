#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <vector>

namespace quelm::testsupport
{

// A game-action handler for tests: records every action it receives, in order, and can publish
// actions of its own (from inside handleGameAction too, through the reaction).
class TRecordingGameActionHandler : public QObject
{
    Q_OBJECT

public:
    using TReaction =
        std::function<void(TRecordingGameActionHandler&, const std::shared_ptr<quelm::input::IGameAction>&)>;

    std::vector<std::shared_ptr<quelm::input::IGameAction>> received;
    TReaction reaction;

    std::vector<std::int32_t> receivedTypes() const
    {
        std::vector<std::int32_t> types;
        for (const auto& pAction : received)
        {
            types.push_back(pAction->getType());
        }
        return types;
    }

    void publish(std::shared_ptr<quelm::input::IGameAction> pGameAction)
    {
        emit publishGameAction(pGameAction);
    }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
    {
        received.push_back(pGameAction);
        if (reaction)
        {
            reaction(*this, pGameAction);
        }
    }
};

} // namespace quelm::testsupport
