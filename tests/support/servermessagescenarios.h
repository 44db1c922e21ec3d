#pragma once

#include "mapwalkvolume.h"
#include "testworldmap.h"

#include "protocol/servermessages.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Ready-made server messages and message sequences for scripting a test game server or a
// recording: each returns envelopes (type and typed extension set) that TServerMessageEncoder
// writes. Map messages take their fields from a TTestWorldMap.
namespace quelm::test
{

// Sets the envelope's type and gives its typed message to fill.
template <typename TMessage>
TMessage* typedServerMessage(protobuf::protocol::GameserverMessage& Envelope,
                             protobuf::protocol::EGameserverMessageType Type)
{
    Envelope.set_type(Type);
    return Envelope.MutableExtension(TMessage::extension);
}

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
    // Seconds since 1970; 0 for none.
    std::uint32_t premiumUntil = 0;
};

protobuf::protocol::GameserverMessage makeLoginChallenge(std::uint32_t Number, std::uint8_t Byte);
protobuf::protocol::GameserverMessage makeLoginError(const std::string& Text);
protobuf::protocol::GameserverMessage makeLoginWait(const std::string& Text, std::uint8_t Seconds);
// With the usual movement constants (857.36, 261.29, -4795.01) and bug reports allowed.
protobuf::protocol::GameserverMessage makeLoginSuccess(std::uint32_t PlayerCreatureId,
                                                       std::uint32_t BeatDuration = 50);
protobuf::protocol::GameserverMessage makePendingStateEntered();
protobuf::protocol::GameserverMessage makeWorldEntered();
protobuf::protocol::GameserverMessage makePing();
protobuf::protocol::GameserverMessage makePingBack();
protobuf::protocol::GameserverMessage makePlayerDataBasic(const TTestPlayer& Player);
protobuf::protocol::GameserverMessage makePlayerDataCurrent(const TTestPlayer& Player);
// Every skill at `level`, base `level`, 0 percent.
protobuf::protocol::GameserverMessage makePlayerSkills(std::uint32_t Level = 10);
protobuf::protocol::GameserverMessage makeAmbientLight(std::uint8_t Intensity, std::uint8_t Color);
protobuf::protocol::GameserverMessage makeSpellDelay(std::uint32_t SpellId, std::uint32_t DelayMilliseconds);
protobuf::protocol::GameserverMessage makeSpellGroupDelay(std::uint32_t SpellGroup,
                                                          std::uint32_t DelayMilliseconds);
protobuf::protocol::GameserverMessage makePremiumTrigger(const std::vector<std::uint32_t>& Triggers);
protobuf::protocol::GameserverMessage makeStoreButtonIndicators(bool Sale, bool New);
protobuf::protocol::GameserverMessage makeStoreDeeplink(std::uint32_t ServiceType);

// The server's answer to a login: LoginSuccess, then PendingStateEntered (the client then
// sends EnterWorld).
TServerMessages makeLoginAnswer(const TTestPlayer& Player);
// After the client's EnterWorld: WorldEntered, the full map around the player (who is put on
// the map when the world does not hold them yet), basic and current data, skills and light.
TServerMessages makeEnterWorld(const TTestPlayer& Player, const TTestWorldMap& World);
// makeLoginAnswer followed by makeEnterWorld.
TServerMessages makeEnterGameSequence(const TTestPlayer& Player, const TTestWorldMap& World);

// Map messages for the player position after the message's own move, which is what the encoder
// then holds: full map and field data take the new position; rows and columns the position one
// step further; the floors the position moved one floor up (x + 1, y + 1, z - 1) or down.
protobuf::protocol::GameserverMessage makeFullMap(const TTestWorldMap& World,
                                                  const TWireCoordinate& Position);
protobuf::protocol::GameserverMessage makeTopRow(const TTestWorldMap& World,
                                                 const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeBottomRow(const TTestWorldMap& World,
                                                    const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeLeftColumn(const TTestWorldMap& World,
                                                     const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeRightColumn(const TTestWorldMap& World,
                                                      const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeTopFloor(const TTestWorldMap& World,
                                                   const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeBottomFloor(const TTestWorldMap& World,
                                                      const TWireCoordinate& NewPosition);
protobuf::protocol::GameserverMessage makeFieldData(const TTestWorldMap& World,
                                                    const TWireCoordinate& Position);

// The player steps to a neighbouring field of the same floor: the move, then the new row and/or
// column the step reveals (row first). std::invalid_argument for anything but such a step.
TServerMessages makePlayerStep(const TTestWorldMap& World, std::uint32_t PlayerCreatureId,
                               const TWireCoordinate& From, const TWireCoordinate& To);

// A creature the client does not know yet steps onto the map at its position.
protobuf::protocol::GameserverMessage makeCreatureAppear(const TTestCreature& Creature,
                                                         std::uint8_t StackPosition);
protobuf::protocol::GameserverMessage makeCreatureMove(std::uint32_t CreatureId,
                                                       const TWireCoordinate& Destination);
protobuf::protocol::GameserverMessage makeCreatureMoveFrom(const TWireCoordinate& Origin,
                                                           std::uint8_t StackPosition,
                                                           const TWireCoordinate& Destination);
protobuf::protocol::GameserverMessage makeCreatureDisappear(std::uint32_t CreatureId);
// Whatever lies at the stack position of the field leaves it (a creature walking out of sight).
protobuf::protocol::GameserverMessage makeDeleteOnMap(const TWireCoordinate& Position,
                                                      std::uint8_t StackPosition);
// The creature at the stack position of its field turns to face the direction (0 north to 3 west).
protobuf::protocol::GameserverMessage makeCreatureTurn(const TTestCreature& Creature,
                                                       std::uint8_t StackPosition);
protobuf::protocol::GameserverMessage makeCreatureHealth(std::uint32_t CreatureId,
                                                         std::uint8_t HealthPercent);
protobuf::protocol::GameserverMessage makeGraphicalEffect(const TWireCoordinate& Position,
                                                          std::uint8_t EffectId);
protobuf::protocol::GameserverMessage makeMissileEffect(const TWireCoordinate& From,
                                                        const TWireCoordinate& To, std::uint8_t MissileId);

// Objects as containers, inventory slots and trades carry them: no extra byte; a count only
// when the encoder's kinds make the type cumulative.
protobuf::protocol::AppearanceInstance makeObject(std::uint16_t TypeId);
protobuf::protocol::AppearanceInstance makeCumulativeObject(std::uint16_t TypeId, std::uint8_t Count);
// A container window showing all of its objects on one page.
protobuf::protocol::GameserverMessage
makeOpenContainer(std::uint8_t ContainerId, std::uint16_t ContainerTypeId, const std::string& Name,
                  std::uint8_t Capacity, const std::vector<protobuf::protocol::AppearanceInstance>& Objects,
                  bool HasParent = false);
protobuf::protocol::GameserverMessage makeCloseContainer(std::uint8_t ContainerId);
// A dialog of the server's design; buttons and choices are (label, value) pairs, the defaults are
// positions in the buttons.
protobuf::protocol::GameserverMessage
makeShowModalDialog(std::uint32_t DialogId, const std::string& Title, const std::string& Text,
                    const std::vector<std::pair<std::string, std::uint32_t>>& Buttons,
                    const std::vector<std::pair<std::string, std::uint32_t>>& Choices,
                    std::uint32_t DefaultEnterButton, std::uint32_t DefaultEscapeButton);
protobuf::protocol::GameserverMessage makeSetInventory(std::uint8_t Slot,
                                                       const protobuf::protocol::AppearanceInstance& Object);
protobuf::protocol::GameserverMessage makeDeleteInventory(std::uint8_t Slot);

// Speech on the map (mode 1, say).
protobuf::protocol::GameserverMessage makeSay(const std::string& Speaker, std::uint32_t SpeakerLevel,
                                              const TWireCoordinate& Position, const std::string& Text,
                                              std::uint32_t StatementId = 0);
// Speech in a channel (mode 7).
protobuf::protocol::GameserverMessage makeChannelTalk(const std::string& Speaker, std::uint32_t SpeakerLevel,
                                                      std::uint32_t ChannelId, const std::string& Text,
                                                      std::uint32_t StatementId = 0);
// A private message to the player (mode 4).
protobuf::protocol::GameserverMessage makePrivateTalk(const std::string& Speaker, std::uint32_t SpeakerLevel,
                                                      const std::string& Text, std::uint32_t StatementId = 0);
// An NPC's words (mode 10), which open the NPC channel; keywords stand in braces. Continued words
// (mode 11) add to what the NPC said before, where he said it: they carry no position.
protobuf::protocol::GameserverMessage makeNpcTalk(const std::string& Speaker, const TWireCoordinate& Position,
                                                  const std::string& Text, bool Continued = false);
// A gamemaster's broadcast (mode 13), shown with his name beneath the middle of the map.
protobuf::protocol::GameserverMessage makeBroadcast(const std::string& Speaker, const std::string& Text);
// The server opens a private channel with the player of that name.
protobuf::protocol::GameserverMessage makePrivateChannel(const std::string& PlayerName);
// A text message of a mode that carries nothing but its text (e.g. 17, 19, 21, 22, 30, 31).
protobuf::protocol::GameserverMessage makeTextMessage(std::uint32_t Mode, const std::string& Text);
// One of the server's illustrated hints, numbered from 1.
protobuf::protocol::GameserverMessage makeTutorialHint(std::uint32_t HintId);
// The server pins a marker with a symbol (0 to 19) and a description on a field of the minimap.
protobuf::protocol::GameserverMessage makeAutomapFlag(const TWireCoordinate& Position, std::uint32_t Symbol,
                                                      const std::string& Description);

// The channels the player may open, as the answer to a request for the channel list.
protobuf::protocol::GameserverMessage
makeChannels(const std::vector<std::pair<std::uint32_t, std::string>>& Channels);
// A channel opened for the player, without participants.
protobuf::protocol::GameserverMessage makeOpenChannel(std::uint32_t ChannelId, const std::string& Name);
// The server refuses the player's last step; the direction is 0 north to 3 west.
protobuf::protocol::GameserverMessage makeSnapBack(std::uint32_t Direction);
// The player died; a regular death (kind 0) carries the fair-fight factor, 100 for a fair fight.
protobuf::protocol::GameserverMessage makeDead(std::uint32_t DeathKind, std::uint32_t FairFightFactor);
// The server asks the player to read or write the text of an object.
protobuf::protocol::GameserverMessage makeEditText(std::uint32_t EditId, std::uint16_t TypeId,
                                                   std::uint32_t MaximumLength, const std::string& Text,
                                                   const std::string& Author, const std::string& Date);

// The quest log: each line with its id, name and whether it is completed.
struct TTestQuestLine
{
    std::uint32_t id = 0;
    std::string name;
    bool completed = false;
    // Mission names and descriptions.
    std::vector<std::pair<std::string, std::string>> missions;
};
protobuf::protocol::GameserverMessage makeQuestLog(const std::vector<TTestQuestLine>& QuestLines);
protobuf::protocol::GameserverMessage makeQuestLine(const TTestQuestLine& QuestLine);
// The outfits and mounts the player may choose from, the current ones first in each list.
struct TTestOutfitOffer
{
    std::uint16_t outfitId = 0;
    std::uint8_t head = 0, torso = 0, legs = 0, detail = 0, addons = 0;
    std::uint16_t mountId = 0;
    // Outfit id, name and the addons owned.
    std::vector<std::tuple<std::uint16_t, std::string, std::uint8_t>> outfits;
    std::vector<std::pair<std::uint16_t, std::string>> mounts;
};
protobuf::protocol::GameserverMessage makeOutfitOffer(const TTestOutfitOffer& Offer);
// One inspected object or piece of equipment: its type, name, slot (players only) and details.
struct TTestInspectedObject
{
    std::uint16_t typeId = 0;
    std::string name;
    std::uint32_t slot = 0;
    std::vector<std::uint16_t> imbuementIcons;
    std::vector<std::pair<std::string, std::string>> details;
};
protobuf::protocol::GameserverMessage makeObjectInspection(const std::vector<TTestInspectedObject>& Objects);
// A player's equipment, then the player with its outfit and details.
protobuf::protocol::GameserverMessage
makePlayerInspection(const std::vector<TTestInspectedObject>& Equipment, const std::string& PlayerName,
                     std::uint16_t OutfitId, const std::vector<std::pair<std::string, std::string>>& Details);

} // namespace quelm::test
