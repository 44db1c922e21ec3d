#include "input/usewithgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::input
{

namespace pb = quelm::protobuf::protocol;

namespace
{

// The places a use-with target may lie: a container slot, an inventory slot or a map field with
// its stack position.
bool isUsableTargetLocation(const std::shared_ptr<IGameActionContext>& pLocation)
{
    if (!pLocation)
    {
        return false;
    }
    switch (pLocation->getType())
    {
    case GameActionContextContainerWithSlot:
    case GameActionContextInventory:
    case GameActionContextWorldMapCoordinateWithStackPosition:
        return true;
    default:
        return false;
    }
}

} // namespace

TUseWithGameActionHandler::TUseWithGameActionHandler(
    std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper)
    : m_pContextHelper(std::move(pContextHelper))
{
}

void TUseWithGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case GameActionUseWith:
            handleUseWith(std::static_pointer_cast<TGameActionUseWith>(pGameAction));
            break;
        case GameActionUseOnCreature:
            handleUseOnCreature(*pGameAction);
            break;
        case GameActionTargetSelected:
            handleTargetSelected(*pGameAction);
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        qWarning().noquote() << "Game action" << pGameAction->getType()
                             << "failed:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TUseWithGameActionHandler::handleUseWith(const std::shared_ptr<TGameActionUseWith>& pUseWith)
{
    if (!pUseWith->hasTarget())
    {
        m_pPendingUseWith = pUseWith;
        emit publishGameAction(std::make_shared<TGameActionStartTargetSelection>());
        return;
    }
    if (!isUsableTargetLocation(pUseWith->getTargetLocationContext()))
    {
        return;
    }
    pb::GameclientMessageUseTwoObjects message;
    m_pContextHelper->fillObjectPosition(pUseWith->getLocationContext(), *message.mutable_position());
    m_pContextHelper->fillObjectIdentifier(pUseWith->getObjectContext(), *message.mutable_object());
    m_pContextHelper->fillObjectPosition(pUseWith->getTargetLocationContext(),
                                         *message.mutable_target_position());
    m_pContextHelper->fillObjectIdentifier(pUseWith->getTargetObjectContext(),
                                           *message.mutable_target_object());
    emit sendUseTwoObjects(message);
}

void TUseWithGameActionHandler::handleUseOnCreature(const IGameAction& GameAction)
{
    const auto& useOnCreature = static_cast<const TGameActionUseOnCreature&>(GameAction);
    pb::GameclientMessageUseOnCreature message;
    m_pContextHelper->fillObjectPosition(useOnCreature.getLocationContext(), *message.mutable_position());
    m_pContextHelper->fillObjectIdentifier(useOnCreature.getObjectContext(), *message.mutable_object());
    message.set_creature_id(useOnCreature.getCreatureID());
    emit sendUseOnCreature(message);
}

void TUseWithGameActionHandler::handleTargetSelected(const IGameAction& GameAction)
{
    const std::shared_ptr<TGameActionUseWith> pPending = std::move(m_pPendingUseWith);
    m_pPendingUseWith.reset();
    if (!pPending)
    {
        return;
    }
    const auto& selection = static_cast<const TGameActionTargetSelected&>(GameAction);
    const auto& pSelectedObject = selection.getObjectContext();
    if (pSelectedObject && pSelectedObject->getType() == GameActionContextCreature)
    {
        emit publishGameAction(std::make_shared<TGameActionUseOnCreature>(
            pPending->getLocationContext(), pPending->getObjectContext(),
            static_cast<const TObjectCreatureGameActionContext&>(*pSelectedObject).getCreatureID()));
        return;
    }
    pPending->setTarget(selection.getLocationContext(), pSelectedObject);
    emit publishGameAction(pPending);
}

} // namespace quelm::input
