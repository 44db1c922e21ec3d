/*
 * Applies the server's creature messages to the creature storage, the world map and an optional
 * minimap. Record-carrying messages go through updateOrCreateCreatureFromProtobuf, which finds or
 * makes the creature and copies each present field with applyCreatureData. Marks, PvP helpers,
 * target clearing and login success touch single values directly. A move first changes the map
 * through moveOnMap, which turns a map error into a dropped message, then begins the creature's
 * step and pulls both fields into the minimap. The minimap pointer may be empty and is checked
 * before each use.
 */
#include "creatures/creatureprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "creatures/icreatureworldmapstorage.h"
#include "creatures/iminimapfieldrefresher.h"
#include "protocol/protocolconversions.h"
#include "protocol/servermessages.h"
#include "shared/colorrules.h"
#include "shared/iclockservice.h"
#include "shared/keptname.h"

#include <QtCore/QDebug>

#include <stdexcept>

namespace quelm::creatures
{

namespace
{

// A mark colour of 255 takes the mark away.
constexpr quint32 NoMarkColour = 255;
// These are the mark kinds handleCreatureMarksMessage acts on; every other kind is ignored.
constexpr quint32 TemporaryMarkKind = 1;
constexpr quint32 PvpMarkKind = 2;

} // namespace

// The minimap is not a constructor argument; it is set later by setMinimapStorage and may stay
// empty.
TCreatureProtocolMessageHandler::TCreatureProtocolMessageHandler(
    std::shared_ptr<ICreatureWorldMapStorage> pWorldMapStorage,
    std::shared_ptr<TCreatureStorage> pCreatureStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pWorldMapStorage(std::move(pWorldMapStorage)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)), m_pClock(std::move(pClock))
{
}

TCreatureProtocolMessageHandler::~TCreatureProtocolMessageHandler() = default;

// Every use checks this pointer, so clearing it simply stops minimap refreshes.
void TCreatureProtocolMessageHandler::setMinimapStorage(
    std::shared_ptr<IMinimapFieldRefresher> pMinimapStorage)
{
    m_pMinimapStorage = std::move(pMinimapStorage);
}

void TCreatureProtocolMessageHandler::applyCreatureData(const std::shared_ptr<TCreature>& pCreature,
                                                        const protobuf::protocol::CreatureData& Data)
{
    // Only the fields the record carries are applied, so a partial record leaves every other value
    // of the creature as it was.
    if (Data.has_name())
    {
        // Kept as it arrives: a name of any length would otherwise fill memory and be laid out whole
        // over the creature.
        pCreature->setName(::shared::keptName(QString::fromStdString(Data.name())));
    }
    if (Data.has_health_percent())
    {
        pCreature->setHealthPercent(static_cast<quint8>(Data.health_percent()));
    }
    if (Data.has_direction())
    {
        pCreature->setDirection(static_cast<quint8>(Data.direction()));
    }
    // The light colour is read together with the intensity whenever the intensity is present.
    if (Data.has_light_intensity())
    {
        TCreature::TLight Light;
        Light.intensity = static_cast<quint8>(Data.light_intensity());
        Light.colour = ::shared::eightBitColor(static_cast<quint8>(Data.light_color()));
        pCreature->setLight(Light);
    }
    if (Data.has_speed())
    {
        pCreature->setSpeed(static_cast<quint16>(Data.speed()));
    }
    if (Data.has_player_killer_mark())
    {
        pCreature->setSkull(static_cast<quint8>(Data.player_killer_mark()));
    }
    if (Data.has_party_flag())
    {
        pCreature->setPartyFlag(static_cast<quint8>(Data.party_flag()));
    }
    if (Data.has_inspection_state())
    {
        pCreature->setInspectionState(static_cast<quint8>(Data.inspection_state()));
    }
    if (Data.has_guild_flag())
    {
        pCreature->setGuildFlag(static_cast<quint8>(Data.guild_flag()));
    }
    if (Data.has_type())
    {
        pCreature->setType(static_cast<quint8>(Data.type()));
    }
    if (Data.has_npc_speech_category())
    {
        pCreature->setNpcIcon(static_cast<quint8>(Data.npc_speech_category()));
    }
    if (Data.has_pvp_helpers())
    {
        pCreature->setPvpHelpers(static_cast<quint16>(Data.pvp_helpers()));
    }
    if (Data.has_unpassable())
    {
        pCreature->setUnpassable(Data.unpassable());
    }
    if (Data.has_mark_color())
    {
        // Any other value, 0 included, is taken as an eight-bit colour index.
        if (Data.mark_color() == NoMarkColour)
        {
            pCreature->clearPvpMark();
        }
        else
        {
            pCreature->setPvpMark(::shared::eightBitColor(static_cast<quint8>(Data.mark_color())));
        }
    }
    // Outfit and mount come last because both instances are built with getDirection(), so a
    // direction in the same record must already be set.
    applyOutfit(Data, pCreature);
    applyMount(Data, pCreature);
}

void TCreatureProtocolMessageHandler::applyOutfit(const protobuf::protocol::CreatureData& Data,
                                                  const std::shared_ptr<TCreature>& pCreature)
{
    if (Data.has_outfit())
    {
        pCreature->setOutfitInstance(
            m_pAppearanceInstanceFactory->createOutfitInstance(Data.outfit(), pCreature->getDirection()));
    }
}

void TCreatureProtocolMessageHandler::applyMount(const protobuf::protocol::CreatureData& Data,
                                                 const std::shared_ptr<TCreature>& pCreature)
{
    // An absent mount id leaves the mount state unchanged.
    if (!Data.has_mount_outfit_id())
    {
        return;
    }
    if (Data.mount_outfit_id() == 0)
    {
        // The mount is only hidden; its instance stays for the next time the creature mounts.
        pCreature->setMounted(false);
        return;
    }
    // A nonzero id always builds a fresh instance facing the creature's current direction, and
    // then shows it.
    pCreature->setMountInstance(m_pAppearanceInstanceFactory->createPlainOutfitInstance(
        static_cast<quint16>(Data.mount_outfit_id()), pCreature->getDirection(), 0, 0));
    pCreature->setMounted(true);
}

namespace
{

// A move that names a field the map does not hold, or a stack position without a creature, is
// the server's mistake about a part of the world this client does not show: it is dropped with a
// warning instead of ending the connection. The map checks before it changes anything.
template <typename TMove> bool moveOnMap(const TMove& Move)
{
    // Only std::runtime_error is caught; any other exception leaves both this function and the
    // handler.
    try
    {
        // A return of true means the map accepted the move; callers return early on false.
        Move();
        return true;
    }
    catch (const std::runtime_error& Error)
    {
        qWarning().noquote() << QStringLiteral("handleMoveCreatureMessage: move dropped: %1")
                                    .arg(QString::fromUtf8(Error.what()));
        return false;
    }
}

} // namespace

void TCreatureProtocolMessageHandler::handleMoveCreatureMessage(
    const protobuf::protocol::GameserverMessageMoveCreature& Message)
{
    const worldmap::TWorldMapCoordinate Destination =
        protocol::worldMapCoordinateFromProtobuf(Message.destination());
    // Without a creature id, the thing to move is found by its field and its stack position, which
    // is narrowed to quint8.
    if (!Message.has_creature_id())
    {
        const worldmap::TWorldMapCoordinate Origin =
            protocol::worldMapCoordinateFromProtobuf(Message.position());
        if (!moveOnMap(
                [&]
                { m_pWorldMapStorage->moveCreature(Origin, quint8(Message.stack_position()), Destination); }))
        {
            // A dropped move returns before any minimap refresh.
            return;
        }
        if (m_pMinimapStorage)
        {
            // Both the emptied origin and the filled destination are refreshed.
            m_pMinimapStorage->pullFieldIfOnCurrentFloor(Origin);
            m_pMinimapStorage->pullFieldIfOnCurrentFloor(Destination);
        }
        return;
    }

    const auto pCreature = m_pCreatureStorage->getCreature(Message.creature_id());
    if (!pCreature)
    {
        qWarning().noquote() << QStringLiteral("handleMoveCreatureMessage: no creature with id %1 found")
                                    .arg(Message.creature_id());
        return;
    }
    // The placeholder instance is what gets placed on the map, so a creature without one cannot be
    // moved.
    const auto pPlaceholder = pCreature->getPlaceholderInstance();
    if (!pPlaceholder)
    {
        qWarning().noquote()
            << QStringLiteral(
                   "handleMoveCreatureMessage: creature %1 has no CreaturePlaceholderAppearanceInstance")
                   .arg(Message.creature_id());
        return;
    }
    // Origin is read before the placement changes the map. The step begins only if the placement
    // succeeded, and both elevations are then read from the map.
    const worldmap::TWorldMapCoordinate Origin = pCreature->getPosition();
    if (!moveOnMap([&] { m_pWorldMapStorage->placeCreatureInstance(pPlaceholder, Destination); }))
    {
        return;
    }
    m_pWorldMapStorage->beginCreatureStep(pCreature, Origin, Destination,
                                          m_pWorldMapStorage->fieldElevation(Origin),
                                          m_pWorldMapStorage->fieldElevation(Destination));
    // The field left behind is free again: unrefreshed, the path search would still walk around it.
    if (m_pMinimapStorage)
    {
        m_pMinimapStorage->pullFieldIfOnCurrentFloor(Origin);
        m_pMinimapStorage->pullFieldIfOnCurrentFloor(Destination);
    }
}

void TCreatureProtocolMessageHandler::handleLoginSuccessMessage(
    const protobuf::protocol::GameserverMessageLoginSuccess& Message)
{
    // Only the player's creature id is taken from this message.
    m_pCreatureStorage->setPlayerID(Message.player_creature_id());
}

// Outfit, health, speed, skull, party, inspection, unpass, data and light messages each carry a
// creature record and go through updateOrCreateCreatureFromProtobuf. Which values change depends
// only on the fields that record carries, not on the message type.
void TCreatureProtocolMessageHandler::handleCreatureOutfitMessage(
    const protobuf::protocol::GameserverMessageCreatureOutfit& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureHealthMessage(
    const protobuf::protocol::GameserverMessageCreatureHealth& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureSpeedMessage(
    const protobuf::protocol::GameserverMessageCreatureSpeed& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureSkullMessage(
    const protobuf::protocol::GameserverMessageCreatureSkull& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreaturePartyMessage(
    const protobuf::protocol::GameserverMessageCreatureParty& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleInspectionStateMessage(
    const protobuf::protocol::GameserverMessageInspectionState& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureUnpassMessage(
    const protobuf::protocol::GameserverMessageCreatureUnpass& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureMarksMessage(
    const protobuf::protocol::GameserverMessageCreatureMarks& Message)
{
    const auto pCreature = m_pCreatureStorage->getCreature(Message.creature_id());
    if (!pCreature)
    {
        qWarning().noquote() << QStringLiteral("handleCreatureMarksMessage: no creature with id %1 found")
                                    .arg(Message.creature_id());
        return;
    }
    // The colour is converted before the kind is checked. A temporary mark uses it as it is, with
    // no check for 255, and is stamped with the clock's elapsed milliseconds.
    const quint8 ColourIndex = static_cast<quint8>(Message.mark_color());
    const QColor Colour = ::shared::eightBitColor(ColourIndex);
    switch (Message.mark_kind())
    {
    case PvpMarkKind:
        if (ColourIndex == NoMarkColour)
        {
            pCreature->clearPvpMark();
        }
        else
        {
            pCreature->setPvpMark(Colour);
        }
        break;
    case TemporaryMarkKind:
        pCreature->setTemporaryMark(Colour, m_pClock->getElapsedMilliseconds());
        break;
    // Unknown kinds change nothing.
    default:
        break;
    }
}

void TCreatureProtocolMessageHandler::handleCreatureDataMessage(
    const protobuf::protocol::GameserverMessageCreatureData& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleCreatureLightMessage(
    const protobuf::protocol::GameserverMessageCreatureLight& Message)
{
    updateOrCreateCreatureFromProtobuf(Message.creature());
}

void TCreatureProtocolMessageHandler::handleClearTargetMessage(
    const protobuf::protocol::GameserverMessageClearTarget& Message)
{
    const quint32 ID = Message.creature_id();
    // Only one target is cleared: when the id is both the attack and the follow target, the follow
    // target stays.
    if (m_pCreatureStorage->getAttackTargetID() == ID)
    {
        m_pCreatureStorage->setAttackTarget(0);
    }
    else if (m_pCreatureStorage->getFollowTargetID() == ID)
    {
        m_pCreatureStorage->setFollowTarget(0);
    }
}

void TCreatureProtocolMessageHandler::handleCreaturePvPHelpersMessage(
    const protobuf::protocol::GameserverMessageCreaturePvPHelpers& Message)
{
    // Unlike the other handlers, an unknown creature id is ignored here without a warning.
    if (const auto pCreature = m_pCreatureStorage->getCreature(Message.creature_id()))
    {
        pCreature->setPvpHelpers(static_cast<quint16>(Message.pvp_helpers()));
    }
}

void TCreatureProtocolMessageHandler::updateOrCreateCreatureFromProtobuf(
    const protobuf::protocol::CreatureData& Data)
{
    std::shared_ptr<TCreature> pCreature;
    // Known 42 with id 42 updates creature 42, and known 0 with id 42 creates creature 42. Known
    // 17 with id 42 removes creature 17 and then creates 42.
    const bool Known = Data.known_id() == Data.id();
    if (Known)
    {
        pCreature = m_pCreatureStorage->getCreature(Data.id());
        // A record that claims a creature is known when the storage lacks it is logged and
        // dropped, and nothing is created.
        if (!pCreature)
        {
            qWarning().noquote() << QStringLiteral(
                                        "updateOrCreateCreatureFromProtobuf: no creature with id %1 found")
                                        .arg(Data.id());
            return;
        }
    }
    else
    {
        if (Data.known_id() != 0)
        {
            // Removal comes before creation, so the storage never holds both creatures at once.
            m_pCreatureStorage->removeCreature(Data.known_id());
        }
        pCreature = m_pCreatureStorage->createCreature(Data.id());
        if (!pCreature)
        {
            // Refused by a full storage, which said so.
            return;
        }
    }
    applyCreatureData(pCreature, Data);
    // renewSerial and announcePlayer run only for new creatures and only after the record is
    // applied, so whatever receives the announcement sees the record's values.
    if (!Known)
    {
        pCreature->renewSerial();
        if (pCreature->isPlayerCreature())
        {
            m_pCreatureStorage->announcePlayer(pCreature);
        }
    }
}

} // namespace quelm::creatures
