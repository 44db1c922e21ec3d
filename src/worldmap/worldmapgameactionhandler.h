#pragma once

#include "gamemodel/igameaction.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{
class TGameActionMoveObject;
}

namespace quelm::protocol
{
class TGameActionContextHelper;
}

namespace quelm::worldmap
{

// Sends the moves of objects onto a field of the map; moves onto slots belong to other handlers.
class TWorldMapGameActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit TWorldMapGameActionHandler(
        std::shared_ptr<protocol::TGameActionContextHelper> pGameActionContextHelper);
    ~TWorldMapGameActionHandler() override;

signals:
    void sendMoveObject(const quelm::protobuf::protocol::GameclientMessageMoveObject& MoveObjectMessage);

public slots:
    // A failure is logged and sends nothing.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void
    handleMoveObjectGameAction(std::shared_ptr<quelm::input::TGameActionMoveObject> pGameActionMoveObject);

private:
    std::shared_ptr<protocol::TGameActionContextHelper> m_pGameActionContextHelper;
};

} // namespace quelm::worldmap
