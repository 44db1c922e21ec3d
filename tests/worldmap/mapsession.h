#pragma once

#include "appearances/appearanceinstancefactory.h"
#include "creatures/creatureprotocolmessagehandler.h"
#include "creatures/creaturestorage.h"
#include "effects/effectstorage.h"
#include "gamemodel/worldmapcuboid.h"
#include "protocol/protocolmessagequeue.h"
#include "support/fakeclockservice.h"
#include "support/mapwalkvolume.h"
#include "support/servermessageencoder.h"
#include "support/testworldmap.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/iminimapfieldsink.h"
#include "worldmap/worldmapprotocolmessagehandler.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace quelm::protocol
{
class TProtobufServerMessageTranslator;
}

namespace quelm::test
{

class TRecordingMinimap : public worldmap::IMinimapFieldSink
{
public:
    void setCurrentFloor(qint32 Floor) override { m_Floors.push_back(Floor); }
    void pullFieldIfOnCurrentFloor(const worldmap::TWorldMapCoordinate& Coordinate) override
    {
        m_Pulled.push_back(Coordinate);
    }
    std::vector<qint32> m_Floors;
    std::vector<worldmap::TWorldMapCoordinate> m_Pulled;
};

// A session's map model behind a protocol message queue: messages are written by the test
// server's encoder, read back by the client's translator and delivered through the queue, as a
// live session does. A test world records what it holds so that the storage can be compared
// with it field by field.
class TMapSession
{
public:
    TMapSession();
    ~TMapSession();

    // Adds to the test world and to the expectation.
    void addObject(const TWireCoordinate& Position, quint16 TypeID);
    void addCumulativeObject(const TWireCoordinate& Position, quint16 TypeID, quint8 Count);
    void fillGround(const TWireCoordinate& TopLeft, int Width, int Height, quint16 GroundID);
    void addCreature(const TTestCreature& Creature);

    // Encodes, decodes and delivers one envelope.
    void send(const protobuf::protocol::GameserverMessage& Envelope);
    // Delivers the envelope as it stands, without the wire.
    void deliver(const protobuf::protocol::GameserverMessage& Envelope);

    // What a field holds, bottom first: "o<type id>" for objects, "c<creature id>" for creatures.
    QStringList storedStack(const worldmap::TWorldMapCoordinate& Coordinate) const;
    QStringList expectedStack(const worldmap::TWorldMapCoordinate& Coordinate) const;
    // Compares every field of the player's visible volume with the world; returns the number of
    // fields that hold something.
    int expectStorageMatchesWorld(const worldmap::TWorldMapCoordinate& Player) const;

    TTestWorldMap m_World;
    std::map<worldmap::TWorldMapCoordinate, QStringList> m_Expected;
    std::shared_ptr<TFakeClockService> m_pClock;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pStorage;
    std::shared_ptr<worldmap::TAmbientLightStorage> m_pAmbientLight;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures;
    std::shared_ptr<creatures::TCreatureProtocolMessageHandler> m_pCreatureHandler;
    std::shared_ptr<effects::TEffectStorage> m_pEffects;
    std::shared_ptr<worldmap::TWorldMapViewport> m_pViewport;
    std::shared_ptr<worldmap::TWorldmapProtocolMessageHandler> m_pHandler;
    std::shared_ptr<protocol::TProtocolMessageQueue> m_pQueue;
    std::unique_ptr<TServerMessageEncoder> m_pEncoder;
    QStringList m_ConnectionErrors;

    static std::shared_ptr<appearances::TAppearanceInstanceFactory> factory();

private:
    std::shared_ptr<protobuf::protocol::GameserverMessage> decode(const QByteArray& Bytes);

    struct TDecoder;
    std::unique_ptr<TDecoder> m_pDecoder;
};

} // namespace quelm::test
