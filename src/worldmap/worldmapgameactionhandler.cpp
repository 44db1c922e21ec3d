/*
 * Turns a world-map move action into a move-object message for the server. handleGameAction lets
 * only move actions through and keeps exceptions from reaching its caller.
 * handleMoveObjectGameAction keeps only moves whose destination is a map coordinate. It fills
 * destination, source and object through the context helper, then emits sendMoveObject unless
 * source and destination are the same field.
 */
#include "worldmap/worldmapgameactionhandler.h"

#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactiontype.h"
#include "protocol/gameactioncontexthelper.h"
#include "protocol/protocolconversions.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace quelm::worldmap
{

TWorldMapGameActionHandler::TWorldMapGameActionHandler(
    std::shared_ptr<protocol::TGameActionContextHelper> pGameActionContextHelper)
    : m_pGameActionContextHelper(std::move(pGameActionContextHelper))
{
}

TWorldMapGameActionHandler::~TWorldMapGameActionHandler() = default;

void TWorldMapGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // A null action or one of any other type returns without logging anything.
    if (!pGameAction || pGameAction->getType() != input::GameActionMoveObject)
    {
        return;
    }
    // Actions arrive inside the router's emission; nothing may escape into it.
    try
    {
        // The cast gives null when the object is not a move action despite its type; the callee's
        // null check then returns quietly.
        handleMoveObjectGameAction(std::dynamic_pointer_cast<input::TGameActionMoveObject>(pGameAction));
    }
    catch (...)
    {
        qWarning() << "World-map game action" << pGameAction->getType()
                   << "dropped:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TWorldMapGameActionHandler::handleMoveObjectGameAction(
    std::shared_ptr<input::TGameActionMoveObject> pGameActionMoveObject)
{
    if (!pGameActionMoveObject || !pGameActionMoveObject->getDestinationLocationContext() ||
        pGameActionMoveObject->getDestinationLocationContext()->getType() !=
            input::GameActionContextWorldMapCoordinate)
    {
        return;
    }
    protobuf::protocol::GameclientMessageMoveObject Message;
    // The count is one byte on the wire; a larger amount moves the most it can say.
    Message.set_count(quint32(std::clamp(pGameActionMoveObject->getAmount(), 0, 255)));
    // The helper writes into the message's sub-messages in place. An exception from it propagates:
    // handleGameAction catches it, but a direct call of this slot sees it.
    m_pGameActionContextHelper->fillObjectPosition(pGameActionMoveObject->getDestinationLocationContext(),
                                                   *Message.mutable_destination());
    m_pGameActionContextHelper->fillObjectPosition(pGameActionMoveObject->getSourceLocationContext(),
                                                   *Message.mutable_position());
    m_pGameActionContextHelper->fillObjectIdentifier(pGameActionMoveObject->getObjectContext(),
                                                     *Message.mutable_object());
    const auto& Source = Message.position();
    const auto& Destination = Message.destination();
    // A move onto the field it comes from changes nothing.
    if (Source.has_worldmap_position() && Destination.has_worldmap_position() &&
        protocol::isSameProtobufMessage(Source.worldmap_position().position(),
                                        Destination.worldmap_position().position()))
    {
        return;
    }
    emit sendMoveObject(Message);
}

} // namespace quelm::worldmap
