#pragma once

#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/gameactiontrytoequip.h"
#include "gamemodel/igameaction.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::protocol
{
class TGameActionContextHelper;
}

namespace quelm::container
{

class TContainerStorage;
class TItemCountStorage;

// Turns the game actions that concern containers and the inventory into client messages (moves
// into a slot, equipping) or storage changes (tutorial markers on slots). Other actions are left to
// the session's other handlers.
class TContainerGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TContainerGameActionHandler(std::shared_ptr<TContainerStorage> pContainerStorage,
                                std::shared_ptr<TItemCountStorage> pItemCountStorage,
                                std::shared_ptr<protocol::TGameActionContextHelper> pGameActionContextHelper);
    ~TContainerGameActionHandler() override;

signals:
    void sendMoveObject(const quelm::protobuf::protocol::GameclientMessageMoveObject& Message);
    void sendEquipObject(const quelm::protobuf::protocol::GameclientMessageEquipObject& Message);

public slots:
    // Never throws: a failure is logged and the action dropped.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleMoveObjectGameAction(std::shared_ptr<quelm::input::TGameActionMoveObject> pGameAction);
    virtual void handleTryToEquipGameAction(std::shared_ptr<quelm::input::TGameActionTryToEquip> pGameAction);
    virtual void handleRemoveAllTutorialMarkersGameAction(
        std::shared_ptr<quelm::input::TGameActionRemoveAllTutorialMarkers> pGameAction);
    virtual void handleAddGUITutorialMarkerGameAction(
        std::shared_ptr<quelm::input::TGameActionAddGUITutorialMarker> pGameAction);

private:
    std::shared_ptr<TContainerStorage> m_pContainerStorage;
    std::shared_ptr<TItemCountStorage> m_pItemCountStorage;
    std::shared_ptr<protocol::TGameActionContextHelper> m_pGameActionContextHelper;
};

} // namespace quelm::container
