/*
 * Builds a test session that connects world map storage, creature handling, effects, viewport and
 * ambient light to a protocol message queue, all sharing one fake clock. Tests add objects and
 * creatures to a test world, and each addition also records the label the field should then hold,
 * in call order. send() passes an envelope through the test encoder and the client's translator
 * into the queue, while deliver() hands it to the queue directly. The constructor connects the
 * queue's map signals to the world map handler. storedStack() and expectStorageMatchesWorld() then
 * compare the storage with the recorded labels field by field.
 */
#include "mapsession.h"

#include "appearances/appearancesmanager.h"
#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/specialappearancesforprotocolparsing.h"
#include "creatures/creature.h"
#include "gamemodel/worldmapvolumes.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "protocol/servermessages.h"
#include "quelmshared/iodevicereader.h"
#include "support/wireobjectkinds.h"
#include "worldmap/worldmapfield.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace quelm::test
{

namespace
{

namespace pb = protobuf::protocol;

// Built on the first call and then shared by every session in the process, so the translator's
// special appearances and the encoder's wire object kinds come from the same manager.
const std::shared_ptr<appearances::TAppearancesManager>& appearancesManager()
{
    static const auto pManager = generatedAppearancesManager();
    return pManager;
}

// The result is the key type of m_Expected, so expectations can be looked up with the coordinates
// the storage uses.
worldmap::TWorldMapCoordinate toCoordinate(const TWireCoordinate& Position)
{
    return worldmap::TWorldMapCoordinate(Position.x, Position.y, Position.z);
}

} // namespace

// Holds the client side of the wire: a buffer that send() appends bytes to, and a translator that
// reads those bytes back through a little-endian reader over the same buffer.
struct TMapSession::TDecoder
{
    // The reader is handed m_pBuffer, which is already built here only because it is declared, and
    // so initialised, before m_pTranslator. Swapping the two fields would pass an empty pointer.
    TDecoder()
        : m_pBuffer(std::make_shared<QBuffer>()),
          m_pTranslator(std::make_shared<protocol::TProtobufServerMessageTranslator>(
              appearancesManager()->specialAppearancesForProtocolParsing(),
              std::make_shared<protocol::TProtocolReader>(
                  std::make_shared<quelm::shared::TIODeviceReader>(m_pBuffer, QDataStream::LittleEndian))))
    {
        // send() appends to the underlying byte array rather than writing through the device, so
        // read-only mode is enough for the translator to see new bytes.
        m_pBuffer->open(QIODevice::ReadOnly);
    }

    std::shared_ptr<QBuffer> m_pBuffer;
    std::shared_ptr<protocol::TProtobufServerMessageTranslator> m_pTranslator;
};

// One factory for all sessions, shared by the creature handler and the world map handler, both
// built on the same appearances manager.
std::shared_ptr<appearances::TAppearanceInstanceFactory> TMapSession::factory()
{
    static const auto pFactory =
        std::make_shared<appearances::TAppearanceInstanceFactory>(appearancesManager());
    return pFactory;
}

// Members are initialised in header order: the clock comes first because storage, creature handler
// and queue all take it, and the creature handler is built before the world map handler, which
// receives it.
TMapSession::TMapSession()
    : m_pClock(std::make_shared<TFakeClockService>()),
      m_pStorage(std::make_shared<worldmap::TWorldMapStorage>(nullptr, m_pClock)),
      m_pAmbientLight(std::make_shared<worldmap::TAmbientLightStorage>()),
      m_pCreatures(std::make_shared<creatures::TCreatureStorage>()),
      m_pCreatureHandler(std::make_shared<creatures::TCreatureProtocolMessageHandler>(
          m_pStorage, m_pCreatures, factory(), m_pClock)),
      m_pEffects(std::make_shared<effects::TEffectStorage>(200)),
      m_pViewport(std::make_shared<worldmap::TWorldMapViewport>()),
      m_pHandler(std::make_shared<worldmap::TWorldmapProtocolMessageHandler>(
          m_pStorage, m_pAmbientLight, m_pCreatures, m_pEffects, factory(), m_pClock, m_pViewport,
          m_pCreatureHandler)),
      m_pQueue(std::make_shared<protocol::TProtocolMessageQueue>(nullptr, m_pClock)),
      m_pEncoder(std::make_unique<TServerMessageEncoder>(
          wireObjectKindsFrom(appearancesManager()->specialAppearancesForProtocolParsing()))),
      m_pDecoder(std::make_unique<TDecoder>())
{
    using protocol::TProtocolMessageQueue;
    using worldmap::TWorldmapProtocolMessageHandler;
    // Each map message kind the queue emits goes to the handler slot of the same kind, so messages
    // a test sends reach the storage the way a live session's do.
    auto* pQueue = m_pQueue.get();
    auto* pHandler = m_pHandler.get();
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedFullMapMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleFullMapMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedLeftColumnMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleLeftColumnMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedRightColumnMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleRightColumnMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedTopRowMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleTopRowMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedBottomRowMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleBottomRowMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedTopFloorMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleTopFloorMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedBottomFloorMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleBottomFloorMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedFieldDataMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleFieldDataMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedCreateOnMapMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleCreateOnMapMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedChangeOnMapMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleChangeOnMapMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedDeleteOnMapMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleDeleteOnMapMessage);
    QObject::connect(pQueue, &TProtocolMessageQueue::receivedAmbientLightMessage, pHandler,
                     &TWorldmapProtocolMessageHandler::handleAmbientLightMessage);
    // Errors are only collected, never thrown, so a test can check m_ConnectionErrors after
    // sending to see that the stream was read back without complaint.
    QObject::connect(pQueue, &TProtocolMessageQueue::connectionError,
                     [this](const QString& Description) { m_ConnectionErrors.append(Description); });
}

// Defined here and not in the header because TDecoder is complete only in this file, and
// destroying the unique_ptr needs the complete type.
TMapSession::~TMapSession() = default;

void TMapSession::addObject(const TWireCoordinate& Position, quint16 TypeID)
{
    m_World.addObject(Position, TypeID);
    // Labels are appended in call order, so the expected stack is bottom first only if the test
    // adds items in stacking order.
    m_Expected[toCoordinate(Position)].append(QStringLiteral("o%1").arg(TypeID));
}

void TMapSession::addCumulativeObject(const TWireCoordinate& Position, quint16 TypeID, quint8 Count)
{
    m_World.addCumulativeObject(Position, TypeID, Count);
    // The count goes to the world only; the expectation holds the same "o<id>" label as a single
    // object.
    m_Expected[toCoordinate(Position)].append(QStringLiteral("o%1").arg(TypeID));
}

// Adds one ground object per field of a Width x Height rectangle on TopLeft's floor. For example,
// 2 x 3 from (10, 20, 7) covers x 10..11 and y 20..22, six fields. A width or height of zero or
// less adds nothing.
void TMapSession::fillGround(const TWireCoordinate& TopLeft, int Width, int Height, quint16 GroundID)
{
    for (int DX = 0; DX < Width; ++DX)
    {
        for (int DY = 0; DY < Height; ++DY)
        {
            addObject({TopLeft.x + DX, TopLeft.y + DY, TopLeft.z}, GroundID);
        }
    }
}

void TMapSession::addCreature(const TTestCreature& Creature)
{
    m_World.addCreature(Creature);
    m_Expected[toCoordinate(Creature.position)].append(QStringLiteral("c%1").arg(Creature.id));
}

void TMapSession::send(const pb::GameserverMessage& Envelope)
{
    // The encoded bytes go after any already in the buffer, and the loop reads until none are
    // left. One envelope can therefore become several queued messages, each enqueued in the order
    // it was read.
    m_pDecoder->m_pBuffer->buffer().append(m_pEncoder->encode(Envelope));
    while (m_pDecoder->m_pTranslator->hasUnreadBytes())
    {
        m_pQueue->enqueueIncomingMessage(m_pDecoder->m_pTranslator->translateNextMessage());
    }
}

void TMapSession::deliver(const pb::GameserverMessage& Envelope)
{
    // Copies the envelope into the queue as it stands, skipping encoder and translator, to
    // exercise the handlers apart from the wire format.
    m_pQueue->enqueueIncomingMessage(std::make_shared<pb::GameserverMessage>(Envelope));
}

// An unstored field gives an empty list, the same as a stored empty field. Labels follow the order
// of the field's instances.
QStringList TMapSession::storedStack(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    QStringList Stack;
    const auto pField = m_pStorage->field(Coordinate);
    if (!pField)
    {
        return Stack;
    }
    for (const auto& pInstance : pField->instances())
    {
        const auto* pPlaceholder =
            dynamic_cast<const appearances::TCreaturePlaceholderAppearanceInstance*>(pInstance.get());
        if (pPlaceholder != nullptr)
        {
            // A placeholder whose creature is null or is not a TCreature is listed as "c0".
            const auto pCreature = std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature());
            Stack.append(QStringLiteral("c%1").arg(pCreature ? pCreature->getID() : 0));
        }
        else
        {
            Stack.append(QStringLiteral("o%1").arg(pInstance->appearanceType()->m_ID));
        }
    }
    return Stack;
}

QStringList TMapSession::expectedStack(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const auto Found = m_Expected.find(Coordinate);
    // A coordinate that was never added to expects an empty stack.
    return Found != m_Expected.end() ? Found->second : QStringList();
}

int TMapSession::expectStorageMatchesWorld(const worldmap::TWorldMapCoordinate& Player) const
{
    // Besides checking each field, this requires the stored volume to equal exactly the cuboid
    // visible from Player.
    const worldmap::TWorldMapCuboid Visible = worldmap::visibleCuboid(Player);
    EXPECT_EQ(m_pStorage->storedVolume(), Visible);
    int Filled = 0;
    for (qint64 Index = 0; Index < Visible.numberOfFields(); ++Index)
    {
        // Index stays below numberOfFields(), so the cast to quint32 keeps every index these
        // volumes reach.
        const worldmap::TWorldMapCoordinate Coordinate = Visible.fieldCoordinateAt(quint32(Index));
        const QStringList Expected = expectedStack(Coordinate);
        EXPECT_EQ(storedStack(Coordinate), Expected) << "at " << Coordinate;
        Filled += Expected.isEmpty() ? 0 : 1;
    }
    // Nothing is stored outside the volume.
    for (const auto& Entry : m_pStorage->fieldsInCuboid(worldmap::TWorldMapCuboid(
             worldmap::TWorldMapCoordinate(0, 0, 0), worldmap::TWorldMapExtent(100000, 100000, 16))))
    {
        // The search cuboid spans floors 0..15 over a very large area, so any field stored outside
        // the visible cuboid is reported with its coordinate.
        EXPECT_TRUE(Visible.contains(Entry.first)) << Entry.first;
    }
    // Counts only fields inside the volume with a non-empty expectation. If a test filled three
    // visible fields it gets 3, which lets it assert that its world actually lay in view.
    return Filled;
}

} // namespace quelm::test
