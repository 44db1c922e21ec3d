/*
 * Applies the server's map messages to the client's model. Full-map, column, row and floor
 * messages move the stored player position. updateVolumes then resets the stored volume, the
 * effects and the minimap floor around it, and readFieldsOfArea decodes the new block of fields
 * into the storage in the server's order. Single-field messages create, change or delete one stack
 * entry. Creature records go to the creature handler first and come back as that creature's
 * placeholder. Each changed field is offered to the minimap sink when one has been set.
 */
#include "worldmap/worldmapprotocolmessagehandler.h"
#include "worldmap/worldmapgeometry.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creatureprotocolmessagehandler.h"
#include "creatures/creaturestorage.h"
#include "effects/effectstorage.h"
#include "gamemodel/worldmapvolumes.h"
#include "protocol/protocolconversions.h"
#include "protocol/servermessages.h"
#include "shared/colorrules.h"
#include "shared/crashhandler.h"
#include "shared/iclockservice.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/iminimapfieldsink.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace quelm::worldmap
{

namespace
{

namespace pb = protobuf::protocol;

// A create message with this stack position places the entry by its stack priority instead of at
// an index.
constexpr quint8 PlaceByPriority = 255;

TWorldMapCoordinate coordinateOf(const pb::Coordinate& Coordinate)
{
    return TWorldMapCoordinate(protocol::worldMapCoordinateFromProtobuf(Coordinate));
}

// Stack positions are bytes on the wire; the protocol message widens them.
quint8 stackPositionOf(quint32 Value)
{
    // Example: 256 becomes 0, and 511 becomes 255, which then counts as PlaceByPriority.
    return quint8(Value & 0xFF);
}

} // namespace

const TWorldMapCoordinate TWorldmapProtocolMessageHandler::InitialPlayerPosition(10, 8, 7);

TWorldmapProtocolMessageHandler::TWorldmapProtocolMessageHandler(
    std::shared_ptr<TWorldMapStorage> pWorldMapStorage,
    std::shared_ptr<TAmbientLightStorage> pAmbientLightStorage,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<effects::TEffectStorage> pEffectStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
    std::shared_ptr<::shared::IClockService> pClock, std::shared_ptr<TWorldMapViewport> pViewport,
    std::shared_ptr<creatures::TCreatureProtocolMessageHandler> pCreatureProtocolMessageHandler)
    : m_pWorldMapStorage(std::move(pWorldMapStorage)),
      m_pAmbientLightStorage(std::move(pAmbientLightStorage)),
      m_pCreatureStorage(std::move(pCreatureStorage)), m_pEffectStorage(std::move(pEffectStorage)),
      m_pFactory(std::move(pFactory)), m_pClock(std::move(pClock)), m_pViewport(std::move(pViewport)),
      m_pCreatureProtocolMessageHandler(std::move(pCreatureProtocolMessageHandler))
{
}

TWorldmapProtocolMessageHandler::~TWorldmapProtocolMessageHandler() = default;

void TWorldmapProtocolMessageHandler::setMinimapStorage(std::shared_ptr<IMinimapFieldSink> pMinimapStorage)
{
    m_pMinimapStorage = std::move(pMinimapStorage);
}

void TWorldmapProtocolMessageHandler::handleFullMapMessage(const pb::GameserverMessageFullMap& Message)
{
    m_PlayerPosition = coordinateOf(Message.position());
    // Only the full map sets the position outright; the other area messages move it one step from
    // the value kept here.
    m_pViewport->setCentreField(m_PlayerPosition);
    updateVolumes();
    // Every on-map mark is cleared first; placeholders placed by the fields read below mark their
    // creatures again.
    m_pCreatureStorage->clearAllOnMap();
    // The underground flag picks the floor order used by coordinateAt in readFieldsOfArea.
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     fullMapCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleLeftColumnMessage(const pb::GameserverMessageLeftColumn& Message)
{
    // The step comes before the read, so the strip's cuboid and the underground flag are taken
    // from the new position.
    m_PlayerPosition = m_PlayerPosition + TWorldMapExtent(-1, 0, 0);
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     leftColumnCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleRightColumnMessage(
    const pb::GameserverMessageRightColumn& Message)
{
    m_PlayerPosition = m_PlayerPosition + TWorldMapExtent(1, 0, 0);
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     rightColumnCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleTopRowMessage(const pb::GameserverMessageTopRow& Message)
{
    m_PlayerPosition = m_PlayerPosition + TWorldMapExtent(0, -1, 0);
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     topRowCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleBottomRowMessage(const pb::GameserverMessageBottomRow& Message)
{
    m_PlayerPosition = m_PlayerPosition + TWorldMapExtent(0, 1, 0);
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     bottomRowCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleTopFloorMessage(const pb::GameserverMessageTopFloor& Message)
{
    // Moving from floor 8 to 7 makes the flag false, so this read already uses the order for
    // floors above ground.
    m_PlayerPosition.moveUpOneFloor();
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     topFloorCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleBottomFloorMessage(
    const pb::GameserverMessageBottomFloor& Message)
{
    m_PlayerPosition.moveDownOneFloor();
    updateVolumes();
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor,
                     bottomFloorCuboid(m_PlayerPosition));
}

void TWorldmapProtocolMessageHandler::handleFieldDataMessage(const pb::GameserverMessageFieldData& Message)
{
    // With a depth of one, both floor orders give the same coordinate, so the underground flag has
    // no effect here.
    const TWorldMapCuboid Field(coordinateOf(Message.position()), TWorldMapExtent(1, 1, 1));
    readFieldsOfArea(Message.area(), m_PlayerPosition.z >= FirstUndergroundFloor, Field);
}

void TWorldmapProtocolMessageHandler::handleCreateOnMapMessage(
    const pb::GameserverMessageCreateOnMap& Message)
{
    const TWorldMapCoordinate Coordinate = coordinateOf(Message.position());
    const auto pField = m_pWorldMapStorage->fieldOrCreate(Coordinate);
    if (!pField)
    {
        return;
    }
    // A creature record the client cannot resolve gives null; the field stays as it was and the
    // minimap is not pulled.
    const auto pInstance = createInstance(Message.appearance_instance(), Coordinate);
    if (!pInstance)
    {
        return;
    }
    const quint8 StackPosition = stackPositionOf(Message.stack_position());
    // The entry pushed out over the capacity, returned by either call, is dropped here.
    if (StackPosition == PlaceByPriority)
    {
        pField->addInstance(pInstance);
    }
    else
    {
        pField->insertInstanceAt(StackPosition, pInstance);
    }
    pullMinimapField(Coordinate);
}

void TWorldmapProtocolMessageHandler::handleChangeOnMapMessage(
    const pb::GameserverMessageChangeOnMap& Message)
{
    if (!Message.has_position())
    {
        // Only an update of a creature.
        const pb::AppearanceInstance& Instance = Message.appearance_instance();
        // Without a position, anything but creature data is ignored.
        if (Instance.HasExtension(pb::CreatureData::extension))
        {
            m_pCreatureProtocolMessageHandler->updateOrCreateCreatureFromProtobuf(
                Instance.GetExtension(pb::CreatureData::extension));
        }
        return;
    }
    const TWorldMapCoordinate Coordinate = coordinateOf(Message.position());
    const auto pField = m_pWorldMapStorage->fieldOrCreate(Coordinate);
    if (!pField)
    {
        return;
    }
    if (const auto pInstance = createInstance(Message.appearance_instance(), Coordinate))
    {
        // The entry replaced is not used; a null instance leaves the field and the minimap
        // untouched.
        pField->replaceInstanceAt(stackPositionOf(Message.stack_position()), pInstance);
        pullMinimapField(Coordinate);
    }
}

void TWorldmapProtocolMessageHandler::handleDeleteOnMapMessage(
    const pb::GameserverMessageDeleteOnMap& Message)
{
    if (Message.target_case() != pb::GameserverMessageDeleteOnMap::kWorldmapPosition)
    {
        // A creature leaves the map by its id wherever it stands: a placeholder left in its field
        // would still be drawn with its name and block the way.
        const auto pCreature = m_pCreatureStorage->getCreature(Message.creature_id());
        if (!pCreature)
        {
            return;
        }
        // The minimap is pulled only when a field actually lost the placeholder, at the creature's
        // stored position.
        if (m_pWorldMapStorage->removeCreatureFromItsField(pCreature))
        {
            pullMinimapField(pCreature->getPosition());
        }
        // Also a creature pushed out of a full field, which kept its mark.
        pCreature->clearOnMap();
        return;
    }
    const TWorldMapCoordinate Coordinate = coordinateOf(Message.worldmap_position().position());
    // An unknown coordinate gets an empty field. removeInstanceAt then returns null, but the field
    // still signals and the minimap is pulled anyway.
    const auto pField = m_pWorldMapStorage->fieldOrCreate(Coordinate);
    if (!pField)
    {
        return;
    }
    pField->removeInstanceAt(stackPositionOf(Message.worldmap_position().stack_position()));
    pullMinimapField(Coordinate);
}

void TWorldmapProtocolMessageHandler::handleAmbientLightMessage(
    const pb::GameserverMessageAmbientLight& Message)
{
    // Both values are cut to their low byte; the colour byte goes through eightBitColor rather
    // than being used as a channel.
    m_pAmbientLightStorage->setAmbientLight(quint8(Message.intensity() & 0xFF),
                                            ::shared::eightBitColor(std::uint8_t(Message.color() & 0xFF)));
}

void TWorldmapProtocolMessageHandler::updateVolumes()
{
    // The stored volume, the effects kept and the minimap floor follow the new player position;
    // effects outside the visible cuboid are dropped.
    const TWorldMapCuboid Visible = visibleCuboid(m_PlayerPosition);
    m_pWorldMapStorage->setStoredVolume(Visible);
    m_pEffectStorage->removeGraphicalEffectsOutside(Visible);
    if (m_pMinimapStorage)
    {
        m_pMinimapStorage->setCurrentFloor(m_PlayerPosition.z);
    }
    ::shared::TCrashHandler::instance().setReportField(
        QStringLiteral("Position"),
        QStringLiteral("[%1,%2,%3]").arg(m_PlayerPosition.x).arg(m_PlayerPosition.y).arg(m_PlayerPosition.z));
}

void TWorldmapProtocolMessageHandler::readFieldsOfArea(const pb::MapArea& Area, bool Underground,
                                                       const TWorldMapCuboid& Cuboid)
{
    const qint64 NumberOfFields = Cuboid.numberOfFields();
    // The cuboid's fieldCoordinateAt (underground) or fieldCoordinateAtTopDown, worked out here
    // with the cuboid's numbers taken out once: a full map has 2016 fields. Columns of y within
    // x within floors; a floor d below the origin's lies d fields up-left, all wrapping in 32 bits
    // as the coordinates do.
    const TWorldMapCoordinate Origin = Cuboid.origin();
    const qint64 Height = Cuboid.extent().y;
    const qint64 FloorSize = qint64(Cuboid.extent().x) * Height;
    const qint64 Depth = Cuboid.extent().z;
    // Example: extent 2 x 3 x 2, origin (100, 200, 5), not underground. Index 7 is floor 1, so DZ
    // 0, DX 0, DY 1, giving (100, 201, 5). Index 2 is floor 0 with DZ 1, giving (99, 201, 6).
    // Underground, index 2 gives (100, 202, 5).
    const auto coordinateAt = [&](qint64 Index)
    {
        const qint64 Floor = Index / FloorSize;
        const quint32 DZ = quint32(Underground ? Floor : Depth - 1 - Floor);
        const quint32 DX = quint32((Index % FloorSize) / Height);
        const quint32 DY = quint32(Index % Height);
        return TWorldMapCoordinate(qint32(quint32(Origin.x) + DX - DZ), qint32(quint32(Origin.y) + DY - DZ),
                                   qint32(quint32(Origin.z) + DZ));
    };
    // Counts indices of the volume, skipped ones included.
    qint64 Processed = 0;
    TWorldMapField::TInstances Instances;
    for (const pb::MapField& Field : Area.fields())
    {
        // A field past the end of the volume has no place in it: it is counted (and the count
        // check below fails), but not written over a field at the start.
        if (Processed < NumberOfFields)
        {
            const TWorldMapCoordinate Coordinate = coordinateAt(Processed);
            if (const auto pField = m_pWorldMapStorage->fieldOrCreate(Coordinate))
            {
                for (const pb::AppearanceInstance& Instance : Field.appearance_instances())
                {
                    if (auto pInstance = createInstance(Instance, Coordinate))
                    {
                        Instances.push_back(std::move(pInstance));
                    }
                }
                // The field takes the entries over and hands back its old stack, which goes here;
                // the list keeps its room for the next field.
                pField->setInstances(std::move(Instances));
                Instances.clear();
                pullMinimapField(Coordinate);
            }
        }
        // Each record covers itself plus skip_count following fields, which are left as they were.
        // Example: skip counts 0 then 2 write indices 0 and 1, leave 2 and 3, and bring Processed
        // to 4.
        Processed += qint64(Field.skip_count()) + 1;
    }
    // Fields written before the mismatch is found stay written; the exception goes to the caller.
    if (Processed != NumberOfFields)
    {
        throw std::runtime_error(
            QStringLiteral(
                "Number of processed fields (%1) doesn't fit the number of fields in the area to read (%2)")
                .arg(Processed)
                .arg(NumberOfFields)
                .toStdString());
    }
}

std::shared_ptr<appearances::TWorldMapAppearanceInstance>
TWorldmapProtocolMessageHandler::createInstance(const pb::AppearanceInstance& Instance,
                                                const TWorldMapCoordinate& Coordinate)
{
    // The creature handler updates or creates the creature first, so a record about a new creature
    // can be placed too.
    if (Instance.HasExtension(pb::CreatureData::extension))
    {
        const pb::CreatureData& Data = Instance.GetExtension(pb::CreatureData::extension);
        m_pCreatureProtocolMessageHandler->updateOrCreateCreatureFromProtobuf(Data);
        // A record about a creature the client does not know creates nothing and places nothing.
        const auto pCreature = m_pCreatureStorage->getCreature(Data.id());
        if (!pCreature)
        {
            return nullptr;
        }
        // The creature's stored position follows the field it is placed on, and handleDeleteOnMap
        // reads it for the minimap pull.
        pCreature->setPosition(Coordinate);
        return pCreature->getPlaceholderInstance();
    }
    // Other entries are built by the factory, stamped with the clock's current elapsed
    // milliseconds.
    return m_pFactory->createInstanceFromProtobuf(Instance, Coordinate, m_pClock->getElapsedMilliseconds());
}

void TWorldmapProtocolMessageHandler::pullMinimapField(const TWorldMapCoordinate& Coordinate)
{
    // Without a sink set through setMinimapStorage, map changes reach no minimap.
    if (m_pMinimapStorage)
    {
        m_pMinimapStorage->pullFieldIfOnCurrentFloor(Coordinate);
    }
}

} // namespace quelm::worldmap
