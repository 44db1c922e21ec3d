#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QObject>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TWorldMapAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::creatures
{
class TCreatureProtocolMessageHandler;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::effects
{
class TEffectStorage;
}

namespace quelm::protobuf::protocol
{
class AppearanceInstance;
class GameserverMessageAmbientLight;
class GameserverMessageBottomFloor;
class GameserverMessageBottomRow;
class GameserverMessageChangeOnMap;
class GameserverMessageCreateOnMap;
class GameserverMessageDeleteOnMap;
class GameserverMessageFieldData;
class GameserverMessageFullMap;
class GameserverMessageLeftColumn;
class GameserverMessageRightColumn;
class GameserverMessageTopFloor;
class GameserverMessageTopRow;
class MapArea;
} // namespace quelm::protobuf::protocol

namespace quelm::worldmap
{

class IMinimapFieldSink;
class TAmbientLightStorage;
class TWorldMapStorage;
class TWorldMapViewport;

// Applies the server's map messages to the world-map storage. Map messages carry no volume: the
// handler keeps the player position that the messages imply, moves the stored volume with it
// and reads each message's fields in the fixed order of that volume, with skip counts.
class TWorldmapProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // Where the player stands before the first full map, so that every volume is defined.
    static const TWorldMapCoordinate InitialPlayerPosition;

    TWorldmapProtocolMessageHandler(
        std::shared_ptr<TWorldMapStorage> pWorldMapStorage,
        std::shared_ptr<TAmbientLightStorage> pAmbientLightStorage,
        std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
        std::shared_ptr<effects::TEffectStorage> pEffectStorage,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory,
        std::shared_ptr<::shared::IClockService> pClock, std::shared_ptr<TWorldMapViewport> pViewport,
        std::shared_ptr<creatures::TCreatureProtocolMessageHandler> pCreatureProtocolMessageHandler);
    ~TWorldmapProtocolMessageHandler() override;

    // The minimap tile storage lent to the session, or an empty pointer when the loan ends.
    void setMinimapStorage(std::shared_ptr<IMinimapFieldSink> pMinimapStorage);
    TWorldMapCoordinate playerPosition() const { return m_PlayerPosition; }

public Q_SLOTS:
    // A message whose fields do not fill its volume exactly throws std::runtime_error after the
    // fields it held have been applied.
    void handleFullMapMessage(const quelm::protobuf::protocol::GameserverMessageFullMap& Message);
    void handleLeftColumnMessage(const quelm::protobuf::protocol::GameserverMessageLeftColumn& Message);
    void handleRightColumnMessage(const quelm::protobuf::protocol::GameserverMessageRightColumn& Message);
    void handleTopRowMessage(const quelm::protobuf::protocol::GameserverMessageTopRow& Message);
    void handleBottomRowMessage(const quelm::protobuf::protocol::GameserverMessageBottomRow& Message);
    void handleTopFloorMessage(const quelm::protobuf::protocol::GameserverMessageTopFloor& Message);
    void handleBottomFloorMessage(const quelm::protobuf::protocol::GameserverMessageBottomFloor& Message);
    void handleFieldDataMessage(const quelm::protobuf::protocol::GameserverMessageFieldData& Message);
    // The three below ignore a coordinate outside the stored volume.
    void handleCreateOnMapMessage(const quelm::protobuf::protocol::GameserverMessageCreateOnMap& Message);
    void handleChangeOnMapMessage(const quelm::protobuf::protocol::GameserverMessageChangeOnMap& Message);
    void handleDeleteOnMapMessage(const quelm::protobuf::protocol::GameserverMessageDeleteOnMap& Message);
    void handleAmbientLightMessage(const quelm::protobuf::protocol::GameserverMessageAmbientLight& Message);

private:
    void updateVolumes();
    void readFieldsOfArea(const protobuf::protocol::MapArea& Area, bool Underground,
                          const TWorldMapCuboid& Cuboid);
    std::shared_ptr<appearances::TWorldMapAppearanceInstance>
    createInstance(const protobuf::protocol::AppearanceInstance& Instance,
                   const TWorldMapCoordinate& Coordinate);
    void pullMinimapField(const TWorldMapCoordinate& Coordinate);

    std::shared_ptr<TWorldMapStorage> m_pWorldMapStorage;
    std::shared_ptr<TAmbientLightStorage> m_pAmbientLightStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffectStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<creatures::TCreatureProtocolMessageHandler> m_pCreatureProtocolMessageHandler;
    TWorldMapCoordinate m_PlayerPosition = InitialPlayerPosition;
    std::shared_ptr<IMinimapFieldSink> m_pMinimapStorage;
};

} // namespace quelm::worldmap
