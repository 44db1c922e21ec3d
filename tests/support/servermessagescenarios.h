#pragma once

#include "mapwalkvolume.h"
#include "testworldmap.h"

#include "quelmprotobuf/server-messages.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// Ready-made server messages and message sequences for scripting a test game server or a
// recording: each returns envelopes (type and typed extension set) that TServerMessageEncoder
// writes. Map messages take their fields from a TTestWorldMap.
namespace quelm::test
{

using TServerMessages = std::vector<protobuf::protocol::GameserverMessage>;

// The character a scenario logs in with.
struct TTestPlayer
{
    TTestCreature creature;
    std::uint32_t beatDuration = 50;
    std::uint32_t hitPoints = 150;
    std::uint32_t maxHitPoints = 150;
    std::uint32_t mana = 50;
    std::uint32_t maxMana = 50;
    std::uint32_t level = 8;
    std::uint64_t experience = 4200;
    std::uint32_t capacity = 40000;
    std::uint32_t profession = 1; // knight
    bool premium = false;
};

protobuf::protocol::GameserverMessage makeLoginChallenge(std::uint32_t number, std::uint8_t byte);
protobuf::protocol::GameserverMessage makeLoginError(const std::string& text);
protobuf::protocol::GameserverMessage makeLoginWait(const std::string& text, std::uint8_t seconds);
// With the usual movement constants (857.36, 261.29, -4795.01) and bug reports allowed.
protobuf::protocol::GameserverMessage makeLoginSuccess(std::uint32_t playerCreatureId,
                                                       std::uint32_t beatDuration = 50);
protobuf::protocol::GameserverMessage makePendingStateEntered();
protobuf::protocol::GameserverMessage makeWorldEntered();
protobuf::protocol::GameserverMessage makePing();
protobuf::protocol::GameserverMessage makePingBack();
protobuf::protocol::GameserverMessage makePlayerDataBasic(const TTestPlayer& player);
protobuf::protocol::GameserverMessage makePlayerDataCurrent(const TTestPlayer& player);
// Every skill at `level`, base `level`, 0 percent.
protobuf::protocol::GameserverMessage makePlayerSkills(std::uint32_t level = 10);
protobuf::protocol::GameserverMessage makeAmbientLight(std::uint8_t intensity, std::uint8_t color);

// The server's answer to a login: LoginSuccess, then PendingStateEntered (the client then
// sends EnterWorld).
TServerMessages makeLoginAnswer(const TTestPlayer& player);
// After the client's EnterWorld: WorldEntered, the full map around the player (who is put on
// the map when the world does not hold them yet), basic and current data, skills and light.
TServerMessages makeEnterWorld(const TTestPlayer& player, const TTestWorldMap& world);
// makeLoginAnswer followed by makeEnterWorld.
TServerMessages makeEnterGameSequence(const TTestPlayer& player, const TTestWorldMap& world);

// Map messages for the player position after the message's own move, which is what the encoder
// then holds: full map and field data take the new position; rows and columns the position one
// step further; the floors the position moved one floor up (x + 1, y + 1, z - 1) or down.
protobuf::protocol::GameserverMessage makeFullMap(const TTestWorldMap& world,
                                                  const TWireCoordinate& position);
protobuf::protocol::GameserverMessage makeTopRow(const TTestWorldMap& world,
                                                 const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeBottomRow(const TTestWorldMap& world,
                                                    const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeLeftColumn(const TTestWorldMap& world,
                                                     const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeRightColumn(const TTestWorldMap& world,
                                                      const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeTopFloor(const TTestWorldMap& world,
                                                   const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeBottomFloor(const TTestWorldMap& world,
                                                      const TWireCoordinate& newPosition);
protobuf::protocol::GameserverMessage makeFieldData(const TTestWorldMap& world,
                                                    const TWireCoordinate& position);

// The player steps to a neighbouring field of the same floor: the move, then the new row and/or
// column the step reveals (row first). std::invalid_argument for anything but such a step.
TServerMessages makePlayerStep(const TTestWorldMap& world, std::uint32_t playerCreatureId,
                               const TWireCoordinate& from, const TWireCoordinate& to);

// A creature the client does not know yet steps onto the map at its position.
protobuf::protocol::GameserverMessage makeCreatureAppear(const TTestCreature& creature,
                                                         std::uint8_t stackPosition);
protobuf::protocol::GameserverMessage makeCreatureMove(std::uint32_t creatureId,
                                                       const TWireCoordinate& destination);
protobuf::protocol::GameserverMessage makeCreatureMoveFrom(const TWireCoordinate& origin,
                                                           std::uint8_t stackPosition,
                                                           const TWireCoordinate& destination);
protobuf::protocol::GameserverMessage makeCreatureDisappear(std::uint32_t creatureId);
protobuf::protocol::GameserverMessage makeCreatureHealth(std::uint32_t creatureId,
                                                         std::uint8_t healthPercent);
protobuf::protocol::GameserverMessage makeGraphicalEffect(const TWireCoordinate& position,
                                                          std::uint8_t effectId);
protobuf::protocol::GameserverMessage makeMissileEffect(const TWireCoordinate& from,
                                                        const TWireCoordinate& to, std::uint8_t missileId);

// Objects as containers, inventory slots and trades carry them: no extra byte; a count only
// when the encoder's kinds make the type cumulative.
protobuf::protocol::AppearanceInstance makeObject(std::uint16_t typeId);
protobuf::protocol::AppearanceInstance makeCumulativeObject(std::uint16_t typeId, std::uint8_t count);
// A container window showing all of its objects on one page.
protobuf::protocol::GameserverMessage
makeOpenContainer(std::uint8_t containerId, std::uint16_t containerTypeId, const std::string& name,
                  std::uint8_t capacity, const std::vector<protobuf::protocol::AppearanceInstance>& objects,
                  bool hasParent = false);
protobuf::protocol::GameserverMessage makeCloseContainer(std::uint8_t containerId);
protobuf::protocol::GameserverMessage makeSetInventory(std::uint8_t slot,
                                                       const protobuf::protocol::AppearanceInstance& object);
protobuf::protocol::GameserverMessage makeDeleteInventory(std::uint8_t slot);

// Speech on the map (mode 1, say).
protobuf::protocol::GameserverMessage makeSay(const std::string& speaker, std::uint32_t speakerLevel,
                                              const TWireCoordinate& position, const std::string& text,
                                              std::uint32_t statementId = 0);
// Speech in a channel (mode 7).
protobuf::protocol::GameserverMessage makeChannelTalk(const std::string& speaker, std::uint32_t speakerLevel,
                                                      std::uint32_t channelId, const std::string& text,
                                                      std::uint32_t statementId = 0);
// A private message to the player (mode 4).
protobuf::protocol::GameserverMessage makePrivateTalk(const std::string& speaker, std::uint32_t speakerLevel,
                                                      const std::string& text, std::uint32_t statementId = 0);
// A text message of a mode that carries nothing but its text (e.g. 17, 19, 21, 22, 30, 31).
protobuf::protocol::GameserverMessage makeTextMessage(std::uint32_t mode, const std::string& text);

} // namespace quelm::test
