/*
 * Takes an item use-with through its steps. A use-with without a target is stored, and a target
 * selection is started. The selected target then either turns it into a use on a creature or
 * completes it. A complete use-with whose target lies in a usable place becomes a protobuf message
 * for the server. Only one use-with waits for a target at a time, and a newer one replaces it.
 */
#include "input/usewithgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "appearances/appearancemarketproperties.h"
#include "appearances/appearancesmanager.h"
#include "appearances/appearancetype.h"

#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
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
    // A missing target location counts as unusable, so the use-with is dropped.
    if (!pLocation)
    {
        return false;
    }
    // Every other context type is rejected.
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
    std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
    std::shared_ptr<appearances::TAppearancesManager> pAppearances)
    : m_pContextHelper(std::move(pContextHelper)), m_pAppearances(std::move(pAppearances))
{
}

void TUseWithGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Any exception from the handlers is logged with the action type and swallowed, so one failing
    // action does not reach the caller.
    try
    {
        switch (pGameAction->getType())
        {
        case GameActionUseWith:
            // The static casts rely on the type tag: an action reporting one of these types must
            // be of the matching class.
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
    // Without a target, the item is kept and target selection starts. The flag tells whether the
    // selection is meant for creatures.
    if (!pUseWith->hasTarget())
    {
        m_pPendingUseWith = pUseWith;
        emit publishGameAction(std::make_shared<TGameActionStartTargetSelection>(
            isMeantForCreatures(pUseWith->getObjectContext())));
        return;
    }
    // A target in an unusable place ends the action without sending any message.
    if (!isUsableTargetLocation(pUseWith->getTargetLocationContext()))
    {
        return;
    }
    // The message holds the item's position and identity, followed by the target's position and
    // identity.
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
    // The pending use-with is taken and cleared first, so each selection consumes it once, even
    // when it leads nowhere. A selection with nothing pending is ignored.
    const std::shared_ptr<TGameActionUseWith> pPending = std::move(m_pPendingUseWith);
    m_pPendingUseWith.reset();
    if (!pPending)
    {
        return;
    }
    const auto& selection = static_cast<const TGameActionTargetSelected&>(GameAction);
    const auto& pSelectedObject = selection.getObjectContext();
    // Picking a creature turns the item into a use on that creature, keeping the item's location
    // and identity. The pending use-with itself is then dropped.
    if (pSelectedObject && pSelectedObject->getType() == GameActionContextCreature)
    {
        emit publishGameAction(std::make_shared<TGameActionUseOnCreature>(
            pPending->getLocationContext(), pPending->getObjectContext(),
            static_cast<const TObjectCreatureGameActionContext&>(*pSelectedObject).getCreatureID()));
        return;
    }
    // Any other selection becomes the target, and the now complete use-with is published again as
    // a new game action.
    pPending->setTarget(selection.getLocationContext(), pSelectedObject);
    emit publishGameAction(pPending);
}

// Runes and potions are used on someone: picked on a field where a creature stands, they go to
// the creature, as from the battle list; tools go to what lies there.
bool TUseWithGameActionHandler::isMeantForCreatures(const std::shared_ptr<IGameActionContext>& pObject) const
{
    // Only contexts that name an appearance type can be checked. Without appearances or such a
    // context, the item counts as not meant for creatures.
    const auto* pType = dynamic_cast<const TObjectApperanceTypeGameActionContext*>(pObject.get());
    if (!m_pAppearances || pType == nullptr)
    {
        return false;
    }
    try
    {
        const auto pMarket =
            m_pAppearances
                ->appearanceType(appearances::EAppearanceCategory::Objects, pType->getAppearanceTypeID())
                .marketProperties();
        // An item with no market properties counts as not meant for creatures.
        return pMarket && (pMarket->m_Category == market::EMarketCategory::Runes ||
                           pMarket->m_Category == market::EMarketCategory::Potions);
    }
    catch (const std::exception&)
    {
        // An object the appearances do not know is no rune.
        return false;
    }
}

} // namespace quelm::input
