#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{

class TPlayerMovementIntentHandler;

// Hands the movement intents of the session's router to the intent handler and drops the walk
// target when the player attacks, follows, trades or stops.
class TPlayerMovementGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TPlayerMovementGameActionHandler(std::shared_ptr<TPlayerMovementIntentHandler> pIntentHandler);
    ~TPlayerMovementGameActionHandler() override;

    virtual void clearPath();

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void sendCancel();

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    std::shared_ptr<TPlayerMovementIntentHandler> m_pIntentHandler;
};

} // namespace quelm::input
