#pragma once

#include "gamemodel/igameaction.h"
#include "protocol/servermessages.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::tutorial
{

// Turns the server's tutorial hint message, which the live game sends too, into the action that
// shows one of the tutorial hint dialogs.
class TTutorialProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TTutorialProtocolMessageHandler() = default;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void
    handleTutorialHintMessage(quelm::protobuf::protocol::GameserverMessageTutorialHint TutorialHintMessage);
};

} // namespace quelm::tutorial
