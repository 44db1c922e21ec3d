/*
 * Turns the server's graphical-effect and missile messages into effect instances in the effect
 * storage. For each message it reads positions from the appearance instance's extension and asks
 * the world-map storage for each field's stacked elevation. It stamps the clock's elapsed
 * milliseconds as the start time and passes the factory's instance to the storage, which drops it
 * when full. An exception from the elevation lookup, the factory or the storage is caught per
 * message and logged with the appearance id; that effect is lost and later messages are
 * unaffected.
 */
#include "effects/effectprotocolmessagehandler.h"
#include "shared/exceptiontext.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/missileeffectinstance.h"
#include "effects/effectstorage.h"
#include "effects/ifieldelevationprovider.h"
#include "shared/iclockservice.h"

// The protocol schema has fields named like Qt's keyword macros, which are lifted around it.
#pragma push_macro("slots")
#pragma push_macro("signals")
#undef slots
#undef signals
#include "quelmprotobuf/messages-common.pb.h"
#include "quelmprotobuf/server-messages.pb.h"
#pragma pop_macro("signals")
#pragma pop_macro("slots")

#include <QDebug>

namespace quelm::effects
{

namespace
{
// Each axis is converted to qint32 with a plain cast.
worldmap::TWorldMapCoordinate coordinateOf(const protobuf::protocol::Coordinate& Coordinate)
{
    return worldmap::TWorldMapCoordinate(qint32(Coordinate.x()), qint32(Coordinate.y()),
                                         qint32(Coordinate.z()));
}
} // namespace

TEffectProtocolMessageHandler::TEffectProtocolMessageHandler(
    std::shared_ptr<TEffectStorage> pEffectStorage, std::shared_ptr<IFieldElevationProvider> pWorldMapStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pEffectStorage(std::move(pEffectStorage)), m_pWorldMapStorage(std::move(pWorldMapStorage)),
      m_pFactory(std::move(pFactory)), m_pClock(std::move(pClock))
{
}

void TEffectProtocolMessageHandler::handleGraphicalEffectMessage(
    const quelm::protobuf::protocol::GameserverMessageGraphicalEffect& GraphicalEffectMessage)
{
    // The extension and positions are read before the try block. Only the elevation lookup, the
    // creation and the storing are guarded.
    const auto& Instance = GraphicalEffectMessage.appearance_instance();
    const auto& Effect =
        Instance.GetExtension(protobuf::protocol::GraphicalEffectAppearanceInstance::extension);
    const worldmap::TWorldMapCoordinate Field = coordinateOf(Effect.position());
    try
    {
        // The appearance id is passed as quint16. The elevation is looked up on the effect's own
        // field.
        m_pEffectStorage->addGraphicalEffect(m_pFactory->createFieldEffectInstance(
            quint16(Instance.id()), Field, m_pWorldMapStorage->fieldElevation(Field),
            m_pClock->getElapsedMilliseconds()));
    }
    catch (...)
    {
        qWarning() << "Graphical effect" << Instance.id()
                   << "dropped:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TEffectProtocolMessageHandler::handleMissileEffectMessage(
    const quelm::protobuf::protocol::GameserverMessageMissileEffect& MissileEffectMessage)
{
    const auto& Instance = MissileEffectMessage.appearance_instance();
    const auto& Missile =
        Instance.GetExtension(protobuf::protocol::MissileEffectAppearanceInstance::extension);
    const worldmap::TWorldMapCoordinate Start = coordinateOf(Missile.position());
    // The start and target each get their own elevation, so a missile can begin and end at
    // different heights.
    const worldmap::TWorldMapCoordinate Target = coordinateOf(Missile.destination());
    try
    {
        m_pEffectStorage->addGraphicalEffect(m_pFactory->createMissileInstance(
            quint16(Instance.id()), Start, m_pWorldMapStorage->fieldElevation(Start), Target,
            m_pWorldMapStorage->fieldElevation(Target), m_pClock->getElapsedMilliseconds()));
    }
    catch (...)
    {
        // Logged with the appearance id, as with graphical effects; the message is not retried.
        qWarning() << "Missile" << Instance.id()
                   << "dropped:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

} // namespace quelm::effects
