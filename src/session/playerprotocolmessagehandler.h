#pragma once

#include "creatures/creaturemovedirection.h"
#include "gamemodel/tacticsdata.h"
#include "protocol/servermessages.h"
#include "shared/firstofturn.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::config
{
struct TPlayerOptions;
}

namespace quelm::creatures
{
class TCreatureStorage;
}

namespace quelm::input
{
class IGameAction;
class TPlayerMovementIntentHandler;
} // namespace quelm::input

namespace quelm::game
{

class TPlayerData;
class TSpellStorage;
struct TSelectOutfitDialogData;

// Writes the player data and the spell cooldowns from the server's messages about the player
// character, answers the world entry with the user's tactics and inspection permission (published
// as game actions for the player game-action handler), hands the outfit offer to the outfit dialog and
// builds the client messages of the player's basic movement.
//
// Every operation that can fail checks its input before it stores or sends anything.
class TPlayerProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // Combat and chase mode come from the player options; secure mode starts on and PvP mode dove,
    // whatever the options hold.
    TPlayerProtocolMessageHandler(std::shared_ptr<TPlayerData> pPlayerData,
                                  std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
                                  std::shared_ptr<TSpellStorage> pSpellStorage,
                                  std::shared_ptr<::shared::IClockService> Clock,
                                  const config::TPlayerOptions& PlayerOptions, bool AllowInspection);
    ~TPlayerProtocolMessageHandler() override;

    // Snap-backs go to the handler once it is set; before, the player only stops and turns.
    virtual void setPlayerMovementIntentHandler(
        std::shared_ptr<input::TPlayerMovementIntentHandler> pPlayerMovementIntentHandler);
    virtual void goNorth();
    virtual void goEast();
    virtual void goSouth();
    virtual void goWest();
    virtual void stop();
    virtual void cancel();
    virtual void goNorthEast();
    virtual void goSouthEast();
    virtual void goSouthWest();
    virtual void goNorthWest();
    // A step outside the eight neighbours throws std::invalid_argument "Invalid direction" and nothing
    // is sent.
    virtual void goPath(const std::vector<creatures::ECreatureMoveDirection>& Path);
    virtual void rotateNorth();
    virtual void rotateEast();
    virtual void rotateSouth();
    virtual void rotateWest();

signals:
    void sendEnterWorld(const quelm::protobuf::protocol::GameclientMessageEnterWorld& EnterWorldMessage);
    void sendGoNorth(const quelm::protobuf::protocol::GameclientMessageGoNorth& GoNorthMessage);
    void sendGoEast(const quelm::protobuf::protocol::GameclientMessageGoEast& GoEastMessage);
    void sendGoSouth(const quelm::protobuf::protocol::GameclientMessageGoSouth& GoSouthMessage);
    void sendGoWest(const quelm::protobuf::protocol::GameclientMessageGoWest& GoWestMessage);
    void sendStop(const quelm::protobuf::protocol::GameclientMessageStop& StopMessage);
    void sendCancel(const quelm::protobuf::protocol::GameclientMessageCancel& CancelMessage);
    void sendGoNorthEast(const quelm::protobuf::protocol::GameclientMessageGoNorthEast& GoNorthEastMessage);
    void sendGoSouthEast(const quelm::protobuf::protocol::GameclientMessageGoSouthEast& GoSouthEastMessage);
    void sendGoSouthWest(const quelm::protobuf::protocol::GameclientMessageGoSouthWest& GoSouthWestMessage);
    void sendGoNorthWest(const quelm::protobuf::protocol::GameclientMessageGoNorthWest& GoNorthWestMessage);
    void sendGoPath(const quelm::protobuf::protocol::GameclientMessageGoPath& GoPathMessage);
    void sendRotateNorth(const quelm::protobuf::protocol::GameclientMessageRotateNorth& RotateNorthMessage);
    void sendRotateEast(const quelm::protobuf::protocol::GameclientMessageRotateEast& RotateEastMessage);
    void sendRotateSouth(const quelm::protobuf::protocol::GameclientMessageRotateSouth& RotateSouthMessage);
    void sendRotateWest(const quelm::protobuf::protocol::GameclientMessageRotateWest& RotateWestMessage);
    void sendSetTactics(const quelm::protobuf::protocol::GameclientMessageSetTactics& SetTacticsMessage);
    void worldEntered();
    void
    showSelectOutfitDialog(std::shared_ptr<quelm::game::TSelectOutfitDialogData> pSelectOutfitDialogData);
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    virtual void handlePlayerDataBasicMessage(
        const quelm::protobuf::protocol::GameserverMessagePlayerDataBasic& PlayerDataBasicMessage);
    virtual void handlePlayerDataCurrentMessage(
        const quelm::protobuf::protocol::GameserverMessagePlayerDataCurrent& PlayerDataCurrentMessage);
    virtual void handlePlayerStateMessage(
        const quelm::protobuf::protocol::GameserverMessagePlayerState& PlayerStateMessage);
    virtual void handleCreatureSpeedMessage(
        const quelm::protobuf::protocol::GameserverMessageCreatureSpeed& CreatureSpeedMessage);
    virtual void
    handleSnapBackMessage(const quelm::protobuf::protocol::GameserverMessageSnapBack& SnapBackMessage);
    virtual void
    handleSetTacticsMessage(const quelm::protobuf::protocol::GameserverMessageSetTactics& SetTacticsMessage);
    virtual void handleWorldEnteredMessage(
        const quelm::protobuf::protocol::GameserverMessageWorldEntered& WorldEnteredMessage);
    virtual void handleOutfitMessage(const quelm::protobuf::protocol::GameserverMessageOutfit& OutfitMessage);
    virtual void handlePlayerSkillsMessage(
        const quelm::protobuf::protocol::GameserverMessagePlayerSkills& PlayerSkillsMessage);
    virtual void
    handleSpellDelayMessage(const quelm::protobuf::protocol::GameserverMessageSpellDelay& SpellDelayMessage);
    virtual void handleSpellGroupDelayMessage(
        const quelm::protobuf::protocol::GameserverMessageSpellGroupDelay& SpellGroupDelayMessage);
    virtual void
    handleBlessingsMessage(const quelm::protobuf::protocol::GameserverMessageBlessings& BlessingsMessage);
    virtual void handleSwitchPresetMessage(
        const quelm::protobuf::protocol::GameserverMessageSwitchPreset& SwitchPresetMessage);
    virtual void handleLoginSuccessMessage(
        const quelm::protobuf::protocol::GameserverMessageLoginSuccess& LoginSuccessMessage);
    virtual void handleResourceBalanceMessage(
        const quelm::protobuf::protocol::GameserverMessageResourceBalance& ResourceBalanceMessage);

private:
    std::shared_ptr<TPlayerData> m_pPlayerData;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<TSpellStorage> m_pSpellStorage;
    std::shared_ptr<::shared::IClockService> m_Clock;
    input::TTacticsData m_InitialTactics;
    bool m_AllowInspection;
    // A burst of world entries is answered once per turn.
    ::shared::TFirstOfTurn m_EntryAnswer;
    std::shared_ptr<input::TPlayerMovementIntentHandler> m_pPlayerMovementIntentHandler;
};

} // namespace quelm::game
