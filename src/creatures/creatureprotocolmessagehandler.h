#pragma once

#include <QtCore/QObject>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::protobuf::protocol
{
class CreatureData;
class GameserverMessageClearTarget;
class GameserverMessageCreatureData;
class GameserverMessageCreatureHealth;
class GameserverMessageCreatureLight;
class GameserverMessageCreatureMarks;
class GameserverMessageCreatureOutfit;
class GameserverMessageCreatureParty;
class GameserverMessageCreaturePvPHelpers;
class GameserverMessageCreatureSkull;
class GameserverMessageCreatureSpeed;
class GameserverMessageCreatureUnpass;
class GameserverMessageInspectionState;
class GameserverMessageLoginSuccess;
class GameserverMessageMoveCreature;
} // namespace quelm::protobuf::protocol

namespace quelm::creatures
{

class ICreatureWorldMapStorage;
class IMinimapFieldRefresher;
class TCreature;
class TCreatureStorage;

// Turns the server's creature messages into creatures in the storage, their data and their steps
// on the world map. A message about a creature the storage does not know is logged and dropped.
class TCreatureProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TCreatureProtocolMessageHandler(
        std::shared_ptr<ICreatureWorldMapStorage> pWorldMapStorage,
        std::shared_ptr<TCreatureStorage> pCreatureStorage,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<::shared::IClockService> pClock);
    ~TCreatureProtocolMessageHandler() override;

    // The minimap lent by the game client, or an empty pointer when the loan ends.
    virtual void setMinimapStorage(std::shared_ptr<IMinimapFieldRefresher> pMinimapStorage);

    // Copies every field the record carries into the creature.
    virtual void applyCreatureData(const std::shared_ptr<TCreature>& pCreature,
                                   const quelm::protobuf::protocol::CreatureData& Data);
    virtual void applyOutfit(const quelm::protobuf::protocol::CreatureData& Data,
                             const std::shared_ptr<TCreature>& pCreature);
    virtual void applyMount(const quelm::protobuf::protocol::CreatureData& Data,
                            const std::shared_ptr<TCreature>& pCreature);
    virtual void
    handleMoveCreatureMessage(const quelm::protobuf::protocol::GameserverMessageMoveCreature& Message);
    virtual void
    handleLoginSuccessMessage(const quelm::protobuf::protocol::GameserverMessageLoginSuccess& Message);
    virtual void
    handleCreatureOutfitMessage(const quelm::protobuf::protocol::GameserverMessageCreatureOutfit& Message);
    virtual void
    handleCreatureHealthMessage(const quelm::protobuf::protocol::GameserverMessageCreatureHealth& Message);
    virtual void
    handleCreatureSpeedMessage(const quelm::protobuf::protocol::GameserverMessageCreatureSpeed& Message);
    virtual void
    handleCreatureSkullMessage(const quelm::protobuf::protocol::GameserverMessageCreatureSkull& Message);
    virtual void
    handleCreaturePartyMessage(const quelm::protobuf::protocol::GameserverMessageCreatureParty& Message);
    virtual void
    handleInspectionStateMessage(const quelm::protobuf::protocol::GameserverMessageInspectionState& Message);
    virtual void
    handleCreatureUnpassMessage(const quelm::protobuf::protocol::GameserverMessageCreatureUnpass& Message);
    virtual void
    handleCreatureMarksMessage(const quelm::protobuf::protocol::GameserverMessageCreatureMarks& Message);
    virtual void
    handleCreatureDataMessage(const quelm::protobuf::protocol::GameserverMessageCreatureData& Message);
    virtual void
    handleCreatureLightMessage(const quelm::protobuf::protocol::GameserverMessageCreatureLight& Message);
    virtual void
    handleClearTargetMessage(const quelm::protobuf::protocol::GameserverMessageClearTarget& Message);
    virtual void handleCreaturePvPHelpersMessage(
        const quelm::protobuf::protocol::GameserverMessageCreaturePvPHelpers& Message);
    // A record whose known id equals its id updates that creature; any other record makes a new
    // creature, after dropping the creature whose id the known id names (0 names none).
    virtual void updateOrCreateCreatureFromProtobuf(const quelm::protobuf::protocol::CreatureData& Data);

private:
    std::shared_ptr<ICreatureWorldMapStorage> m_pWorldMapStorage;
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<IMinimapFieldRefresher> m_pMinimapStorage;
};

} // namespace quelm::creatures
