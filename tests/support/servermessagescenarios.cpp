/*
 * Builds server message envelopes for tests, one make function per message kind, and returns each
 * by value for TServerMessageEncoder to write. Every builder starts from an empty envelope, gets
 * the typed message for its message type through typed or typedAt, and sets only the fields its
 * arguments cover plus a few fixed values. Map area builders take their fields from a
 * TTestWorldMap over a TMapWalkVolume placed around the position passed in, so the caller must
 * pass the position the client will hold once the message applies. The composite builders (login
 * answer, enter world, player step) return TServerMessages whose order the client needs. No
 * builder keeps state between calls.
 */
#include "servermessagescenarios.h"

#include <cstdlib>
#include <stdexcept>

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

namespace
{

// Every builder goes through this to reach the message for Type inside the envelope, so the
// envelope type and the extension filled are always named together at one call site.
template <typename TMessage> TMessage* typed(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type)
{
    return typedServerMessage<TMessage>(Envelope, Type);
}

// Casts each coordinate to the unsigned 32-bit width of the protocol fields. Callers pass the
// coordinates they want written; nothing here checks them against the map.
void setCoordinate(pp::Coordinate* pCoordinate, const TWireCoordinate& Position)
{
    pCoordinate->set_x(static_cast<std::uint32_t>(Position.x));
    pCoordinate->set_y(static_cast<std::uint32_t>(Position.y));
    pCoordinate->set_z(static_cast<std::uint32_t>(Position.z));
}

// A message about the thing at a stack position of a field.
template <typename TMessage>
TMessage* typedAt(pp::GameserverMessage& Envelope, pp::EGameserverMessageType Type,
                  const TWireCoordinate& Position, std::uint8_t StackPosition)
{
    // Used by messages that name a thing by where it lies on the map (field coordinate plus stack
    // position), not by a creature id.
    TMessage* message = typed<TMessage>(Envelope, Type);
    setCoordinate(message->mutable_position(), Position);
    message->set_stack_position(StackPosition);
    return message;
}

// Shared by the full map, row, column and floor builders, which differ only in the message type
// and the volume. The walk order flag comes from NewPosition, the position after the move, because
// that is the position the encoder reads the area at. Fields are appended positionally, so the
// encoder sorts them into walk order and fills gaps itself.
template <typename TMessage>
pp::GameserverMessage makeAreaMessage(pp::EGameserverMessageType Type, const TTestWorldMap& World,
                                      const TMapWalkVolume& Volume, const TWireCoordinate& NewPosition)
{
    pp::GameserverMessage envelope;
    TMessage* message = typed<TMessage>(envelope, Type);
    World.appendFields(Volume, TMapWalkVolume::usesSurfaceOrder(NewPosition), *message->mutable_area());
    return envelope;
}

// Level and base level are set equal and the percent is zero, so every skill reads as unmodified
// and at the start of its level.
void setSkill(pp::SkillInfo* pSkill, std::uint32_t Level)
{
    pSkill->set_level(Level);
    pSkill->set_base_level(Level);
    pSkill->set_percent(0);
}

} // namespace

// Number and Byte are passed through untouched so a test can check that the client echoes them
// back in its login packet.
pp::GameserverMessage makeLoginChallenge(std::uint32_t Number, std::uint8_t Byte)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageLoginChallenge>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_CHALLENGE);
    message->set_challenge_number(Number);
    message->set_challenge_byte(Byte);
    return envelope;
}

// Only the error text is set; the client gets nothing else with a login error.
pp::GameserverMessage makeLoginError(const std::string& Text)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageLoginError>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_ERROR)
        ->set_error_message(Text);
    return envelope;
}

// Seconds is the client's wait before retrying, at most 255 since the argument is one byte.
pp::GameserverMessage makeLoginWait(const std::string& Text, std::uint8_t Seconds)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageLoginWait>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_WAIT);
    message->set_wait_message(Text);
    message->set_wait_seconds_until_next_try(Seconds);
    return envelope;
}

// Only the creature id and beat duration come from the test; the speed constants, flags and trade
// packet size are fixed values that every scenario shares. The shop image URL is set explicitly to
// an empty string rather than left unset.
pp::GameserverMessage makeLoginSuccess(std::uint32_t PlayerCreatureId, std::uint32_t BeatDuration)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageLoginSuccess>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_SUCCESS);
    message->set_player_creature_id(PlayerCreatureId);
    message->set_beat_duration(BeatDuration);
    message->set_speed_a(857.36);
    message->set_speed_b(261.29);
    message->set_speed_c(-4795.01);
    message->set_can_report_bugs(true);
    message->set_can_change_pvp_frame_setting(false);
    message->set_expert_mode_button_enabled(false);
    message->set_base_url_for_shop_images("");
    message->set_trade_packet_size(25);
    return envelope;
}

// Carries no fields; the envelope and type are all this message needs.
pp::GameserverMessage makePendingStateEntered()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessagePendingStateEntered>(envelope,
                                                    pp::GAMESERVER_MESSAGE_TYPE_PENDING_STATE_ENTERED);
    return envelope;
}

// Carries no fields; makeEnterWorld sends it first, before the full map.
pp::GameserverMessage makeWorldEntered()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageWorldEntered>(envelope, pp::GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED);
    return envelope;
}

// Empty message; pairs with makePingBack, which is likewise empty.
pp::GameserverMessage makePing()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessagePing>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PING);
    return envelope;
}

pp::GameserverMessage makePingBack()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessagePingBack>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PING_BACK);
    return envelope;
}

// The profession is cast straight to the protocol enum, so TTestPlayer must hold a value the enum
// defines. has_reached_main_land is always true.
pp::GameserverMessage makePlayerDataBasic(const TTestPlayer& Player)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessagePlayerDataBasic>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_BASIC);
    message->set_premium(Player.premium);
    message->set_premium_until(Player.premiumUntil);
    message->set_profession(static_cast<pp::Profession>(Player.profession));
    message->set_has_reached_main_land(true);
    return envelope;
}

// Delay for a single spell id, in milliseconds.
pp::GameserverMessage makeSpellDelay(std::uint32_t SpellId, std::uint32_t DelayMilliseconds)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageSpellDelay>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SPELL_DELAY);
    message->set_spell_id(SpellId);
    message->set_delay_ms(DelayMilliseconds);
    return envelope;
}

// SpellGroup is cast to the protocol enum without checking; an unknown value is written as given.
pp::GameserverMessage makeSpellGroupDelay(std::uint32_t SpellGroup, std::uint32_t DelayMilliseconds)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageSpellGroupDelay>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SPELL_GROUP_DELAY);
    message->set_spell_group(static_cast<pp::SpellGroup>(SpellGroup));
    message->set_delay_ms(DelayMilliseconds);
    return envelope;
}

// Triggers are added in the order given, each cast to the PremiumTrigger enum; an empty vector
// yields an empty list.
pp::GameserverMessage makePremiumTrigger(const std::vector<std::uint32_t>& Triggers)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessagePremiumTrigger>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PREMIUM_TRIGGER);
    for (const std::uint32_t Trigger : Triggers)
    {
        message->add_triggers(static_cast<pp::PremiumTrigger>(Trigger));
    }
    return envelope;
}

// Both flags are written as given; false, false clears both indicators.
pp::GameserverMessage makeStoreButtonIndicators(bool Sale, bool New)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageStoreButtonIndicators>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_STORE_BUTTON_INDICATORS);
    message->set_sale_flag(Sale);
    message->set_new_flag(New);
    return envelope;
}

// ServiceType is cast to StoreServiceType without checking.
pp::GameserverMessage makeStoreDeeplink(std::uint32_t ServiceType)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageSetStoreDeeplink>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_SET_STORE_DEEPLINK);
    message->set_service_type(static_cast<pp::StoreServiceType>(ServiceType));
    return envelope;
}

// Free and total capacity both take Player.capacity, so the player starts carrying nothing. Fields
// TTestPlayer does not model (level percent, gains, magic level, soul, stamina, boosts) get fixed
// values. Speed comes from the player's creature so the creature and the player data agree.
pp::GameserverMessage makePlayerDataCurrent(const TTestPlayer& Player)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessagePlayerDataCurrent>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_CURRENT);
    message->set_hit_points(Player.hitPoints);
    message->set_max_hit_points(Player.maxHitPoints);
    message->set_free_capacity(Player.capacity);
    message->set_total_capacity(Player.capacity);
    message->set_experience(Player.experience);
    message->set_level(Player.level);
    message->set_level_percent(0);
    message->set_base_experience_gain(100);
    message->set_voucher_experience_gain(0);
    message->set_low_level_experience_gain(0);
    message->set_store_experience_boost(0);
    message->set_hunting_experience_factor(100);
    message->set_mana(Player.mana);
    message->set_max_mana(Player.maxMana);
    message->set_magic_level(0);
    message->set_base_magic_level(0);
    message->set_magic_level_percent(0);
    message->set_soul_points(100);
    message->set_stamina_minutes(2520);
    message->set_speed(Player.creature.speed);
    message->set_regeneration_seconds(0);
    message->set_offline_training_minutes(0);
    message->set_experience_boost_seconds(0);
    message->set_experience_boost_available(false);
    return envelope;
}

// Every skill field gets the same Level, so a test can check any one skill with a single number.
pp::GameserverMessage makePlayerSkills(std::uint32_t Level)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessagePlayerSkills>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_SKILLS);
    // The braced list is an std::initializer_list of pointers into message; each mutable_ call
    // creates the sub-message, so all thirteen are present on the wire even at level zero.
    for (pp::SkillInfo* skill :
         {message->mutable_fist_fighting(), message->mutable_club_fighting(),
          message->mutable_sword_fighting(), message->mutable_axe_fighting(),
          message->mutable_distance_fighting(), message->mutable_shielding(), message->mutable_fishing(),
          message->mutable_critical_hit_chance(), message->mutable_critical_extra_damage(),
          message->mutable_hit_points_leech_chance(), message->mutable_hit_points_leech_amount(),
          message->mutable_mana_leech_chance(), message->mutable_mana_leech_amount()})
    {
        setSkill(skill, Level);
    }
    return envelope;
}

// Intensity and color are one byte each, written as given.
pp::GameserverMessage makeAmbientLight(std::uint8_t Intensity, std::uint8_t Color)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageAmbientLight>(envelope, pp::GAMESERVER_MESSAGE_TYPE_AMBIENT_LIGHT);
    message->set_intensity(Intensity);
    message->set_color(Color);
    return envelope;
}

// The two messages the server sends right after accepting a login, in the order a test must feed
// them: success first, then the pending state.
TServerMessages makeLoginAnswer(const TTestPlayer& Player)
{
    return {makeLoginSuccess(Player.creature.id, Player.beatDuration), makePendingStateEntered()};
}

// Works on a copy so the caller's world stays as it was. The player's creature is added only when
// absent, so a world that already places the player is not given a second copy of it.
TServerMessages makeEnterWorld(const TTestPlayer& Player, const TTestWorldMap& World)
{
    TTestWorldMap worldWithPlayer = World;
    if (!worldWithPlayer.containsCreature(Player.creature.id))
    {
        worldWithPlayer.addCreature(Player.creature);
    }
    // The full map is placed at the player creature's position, which also sets the encoder's
    // current position for every area message that follows. makePlayerSkills is called with its
    // default level.
    return {makeWorldEntered(),          makeFullMap(worldWithPlayer, Player.creature.position),
            makePlayerDataBasic(Player), makePlayerDataCurrent(Player),
            makePlayerSkills(),          makeAmbientLight(250, 215)};
}

// Concatenates the login answer and the enter-world messages. The enter-world vector is a
// temporary, so its elements are moved rather than copied.
TServerMessages makeEnterGameSequence(const TTestPlayer& Player, const TTestWorldMap& World)
{
    TServerMessages messages = makeLoginAnswer(Player);
    for (pp::GameserverMessage& message : makeEnterWorld(Player, World))
    {
        messages.push_back(std::move(message));
    }
    return messages;
}

// Covers the whole visible volume around Position. The full map also carries Position itself, set
// through the extension after makeAreaMessage returns, and encoding it moves the encoder's current
// position to that point.
pp::GameserverMessage makeFullMap(const TTestWorldMap& World, const TWireCoordinate& Position)
{
    pp::GameserverMessage envelope = makeAreaMessage<pp::GameserverMessageFullMap>(
        pp::GAMESERVER_MESSAGE_TYPE_FULL_MAP, World, TMapWalkVolume::visible(Position), Position);
    setCoordinate(envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_position(),
                  Position);
    return envelope;
}

// NewPosition is the player's position after the step north; the row is read from the world at
// that position.
pp::GameserverMessage makeTopRow(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageTopRow>(pp::GAMESERVER_MESSAGE_TYPE_TOP_ROW, World,
                                                        TMapWalkVolume::topRow(NewPosition), NewPosition);
}

// Same as makeTopRow with the bottom-row volume; NewPosition is the position after the step south.
pp::GameserverMessage makeBottomRow(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageBottomRow>(
        pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_ROW, World, TMapWalkVolume::bottomRow(NewPosition), NewPosition);
}

// NewPosition is the position after the step west; the column spans the visible height at that
// position.
pp::GameserverMessage makeLeftColumn(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageLeftColumn>(
        pp::GAMESERVER_MESSAGE_TYPE_LEFT_COLUMN, World, TMapWalkVolume::leftColumn(NewPosition), NewPosition);
}

// NewPosition is the position after the step east.
pp::GameserverMessage makeRightColumn(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageRightColumn>(pp::GAMESERVER_MESSAGE_TYPE_RIGHT_COLUMN, World,
                                                             TMapWalkVolume::rightColumn(NewPosition),
                                                             NewPosition);
}

// NewPosition is the position after the floor change upward; the volume is placed around it.
pp::GameserverMessage makeTopFloor(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageTopFloor>(pp::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR, World,
                                                          TMapWalkVolume::topFloor(NewPosition), NewPosition);
}

// NewPosition is the position after the floor change downward.
pp::GameserverMessage makeBottomFloor(const TTestWorldMap& World, const TWireCoordinate& NewPosition)
{
    return makeAreaMessage<pp::GameserverMessageBottomFloor>(pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_FLOOR, World,
                                                             TMapWalkVolume::bottomFloor(NewPosition),
                                                             NewPosition);
}

// Unlike the area messages, this carries its own coordinate and does not move the player; the area
// holds the one field at Position.
pp::GameserverMessage makeFieldData(const TTestWorldMap& World, const TWireCoordinate& Position)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageFieldData>(envelope, pp::GAMESERVER_MESSAGE_TYPE_FIELD_DATA);
    setCoordinate(message->mutable_position(), Position);
    // One field has one order; which one does not matter.
    World.appendFields(TMapWalkVolume::singleField(Position), true, *message->mutable_area());
    return envelope;
}

// Builds what a server sends for one step of the player: the creature move, then the row and
// column the new view uncovers. For From (10, 8, 7) and To (11, 7, 7), dx is 1 and dy is -1,
// giving the move, a top row read at (10, 7, 7) and a right column at (11, 7, 7). A straight step
// gives two messages and a diagonal one gives three.
TServerMessages makePlayerStep(const TTestWorldMap& World, std::uint32_t PlayerCreatureId,
                               const TWireCoordinate& From, const TWireCoordinate& To)
{
    // Coordinates are signed here, so a step to a lower x or y gives a negative difference instead
    // of wrapping.
    const int dx = To.x - From.x;
    const int dy = To.y - From.y;
    // Rejects a floor change, a jump of more than one field in either axis, and a step that does
    // not move at all.
    if (To.z != From.z || std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0))
    {
        throw std::invalid_argument("a player step goes to a neighbouring field of the same floor");
    }
    // The move comes first so the client has moved the player creature before any new fields
    // arrive.
    TServerMessages messages{makeCreatureMove(PlayerCreatureId, To)};
    // Rows move the position in y first, so the column that follows is read at the final position.
    const TWireCoordinate afterRow{From.x, To.y, From.z};
    // dy < 0 is a step north, which uncovers the top row; dy > 0 uncovers the bottom row.
    if (dy < 0)
    {
        messages.push_back(makeTopRow(World, afterRow));
    }
    else if (dy > 0)
    {
        messages.push_back(makeBottomRow(World, afterRow));
    }
    // The column builders get To, since after the row the position already matches To in y and
    // only x still changes.
    if (dx > 0)
    {
        messages.push_back(makeRightColumn(World, To));
    }
    else if (dx < 0)
    {
        messages.push_back(makeLeftColumn(World, To));
    }
    return messages;
}

// The creature is placed at its own position at StackPosition; fillNewCreatureInstance writes it
// as a new creature with its full data.
pp::GameserverMessage makeCreatureAppear(const TTestCreature& Creature, std::uint8_t StackPosition)
{
    pp::GameserverMessage envelope;
    auto* message = typedAt<pp::GameserverMessageCreateOnMap>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP, Creature.position, StackPosition);
    fillNewCreatureInstance(Creature, *message->mutable_appearance_instance());
    return envelope;
}

// Names the creature by id; makeCreatureMoveFrom names it by origin field and stack position
// instead.
pp::GameserverMessage makeCreatureMove(std::uint32_t CreatureId, const TWireCoordinate& Destination)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageMoveCreature>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE);
    message->set_creature_id(CreatureId);
    setCoordinate(message->mutable_destination(), Destination);
    return envelope;
}

// No creature id is set; the client finds the creature at Origin and StackPosition.
pp::GameserverMessage makeCreatureMoveFrom(const TWireCoordinate& Origin, std::uint8_t StackPosition,
                                           const TWireCoordinate& Destination)
{
    pp::GameserverMessage envelope;
    auto* message = typedAt<pp::GameserverMessageMoveCreature>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE, Origin, StackPosition);
    setCoordinate(message->mutable_destination(), Destination);
    return envelope;
}

// Removes a creature by its id. makeDeleteOnMap builds the same message type but targets a map
// field and stack position.
pp::GameserverMessage makeCreatureDisappear(std::uint32_t CreatureId)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageDeleteOnMap>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP)
        ->set_creature_id(CreatureId);
    return envelope;
}

// Targets whatever lies at Position and StackPosition, which may be an object or a creature.
pp::GameserverMessage makeDeleteOnMap(const TWireCoordinate& Position, std::uint8_t StackPosition)
{
    pp::GameserverMessage envelope;
    auto* target =
        typed<pp::GameserverMessageDeleteOnMap>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP)
            ->mutable_worldmap_position();
    setCoordinate(target->mutable_position(), Position);
    target->set_stack_position(StackPosition);
    return envelope;
}

// Sent as a change at the creature's own field and stack position, replacing the thing there with
// a bare creature reference.
pp::GameserverMessage makeCreatureTurn(const TTestCreature& Creature, std::uint8_t StackPosition)
{
    pp::GameserverMessage envelope;
    auto* message = typedAt<pp::GameserverMessageChangeOnMap>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_CHANGE_ON_MAP, Creature.position, StackPosition);
    pp::AppearanceInstance* instance = message->mutable_appearance_instance();
    // 99: a creature the client knows, with nothing but its direction and whether it blocks.
    instance->set_id(99);
    // Only id, direction and unpassable are set; unpassable is always true, whatever the test
    // creature holds.
    pp::CreatureData* data = instance->MutableExtension(pp::CreatureData::extension);
    data->set_id(Creature.id);
    data->set_direction(static_cast<pp::Direction>(Creature.direction));
    data->set_unpassable(true);
    return envelope;
}

// known_id and id are both set to CreatureId, so the creature is referenced as one the client
// already knows.
pp::GameserverMessage makeCreatureHealth(std::uint32_t CreatureId, std::uint8_t HealthPercent)
{
    pp::GameserverMessage envelope;
    auto* creature =
        typed<pp::GameserverMessageCreatureHealth>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CREATURE_HEALTH)
            ->mutable_creature();
    creature->set_known_id(CreatureId);
    creature->set_id(CreatureId);
    creature->set_health_percent(HealthPercent);
    return envelope;
}

// EffectId goes in the appearance id; the position lives in the graphical-effect extension of the
// instance, not on the message.
pp::GameserverMessage makeGraphicalEffect(const TWireCoordinate& Position, std::uint8_t EffectId)
{
    pp::GameserverMessage envelope;
    auto* instance =
        typed<pp::GameserverMessageGraphicalEffect>(envelope, pp::GAMESERVER_MESSAGE_TYPE_GRAPHICAL_EFFECT)
            ->mutable_appearance_instance();
    instance->set_id(EffectId);
    setCoordinate(
        instance->MutableExtension(pp::GraphicalEffectAppearanceInstance::extension)->mutable_position(),
        Position);
    return envelope;
}

// The missile's start and end are both in its extension; MissileId is the appearance id.
pp::GameserverMessage makeMissileEffect(const TWireCoordinate& From, const TWireCoordinate& To,
                                        std::uint8_t MissileId)
{
    pp::GameserverMessage envelope;
    auto* instance =
        typed<pp::GameserverMessageMissileEffect>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MISSILE_EFFECT)
            ->mutable_appearance_instance();
    instance->set_id(MissileId);
    auto* missile = instance->MutableExtension(pp::MissileEffectAppearanceInstance::extension);
    setCoordinate(missile->mutable_position(), From);
    setCoordinate(missile->mutable_destination(), To);
    return envelope;
}

// Only the type id is set, which is enough for an object with no count, charges or other
// extension.
pp::AppearanceInstance makeObject(std::uint16_t TypeId)
{
    pp::AppearanceInstance instance;
    instance.set_id(TypeId);
    return instance;
}

// Adds the stack count through the CumulativeObject extension on top of makeObject.
pp::AppearanceInstance makeCumulativeObject(std::uint16_t TypeId, std::uint8_t Count)
{
    pp::AppearanceInstance instance = makeObject(TypeId);
    instance.MutableExtension(pp::CumulativeObject::extension)->set_count(Count);
    return instance;
}

// The container is sent as a single unpaged view: total_objects equals the number of objects given
// and the first index is 0. The container itself is a plain object of ContainerTypeId.
pp::GameserverMessage makeOpenContainer(std::uint8_t ContainerId, std::uint16_t ContainerTypeId,
                                        const std::string& Name, std::uint8_t Capacity,
                                        const std::vector<pp::AppearanceInstance>& Objects, bool HasParent)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageContainer>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CONTAINER);
    message->set_container_id(ContainerId);
    *message->mutable_appearance_instance() = makeObject(ContainerTypeId);
    message->set_name(Name);
    message->set_capacity(Capacity);
    message->set_has_parent(HasParent);
    message->set_is_updatable(true);
    message->set_has_pages(false);
    message->set_total_objects(static_cast<std::uint32_t>(Objects.size()));
    message->set_first_index(0);
    // Objects are copied into the message in the given order, which is the order the client lists
    // them.
    for (const pp::AppearanceInstance& object : Objects)
    {
        *message->add_objects() = object;
    }
    return envelope;
}

pp::GameserverMessage makeCloseContainer(std::uint8_t ContainerId)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageCloseContainer>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER)
        ->set_container_id(ContainerId);
    return envelope;
}

// Buttons and choices are label and value pairs kept in the given order; either list may be empty.
pp::GameserverMessage makeShowModalDialog(std::uint32_t DialogId, const std::string& Title,
                                          const std::string& Text,
                                          const std::vector<std::pair<std::string, std::uint32_t>>& Buttons,
                                          const std::vector<std::pair<std::string, std::uint32_t>>& Choices,
                                          std::uint32_t DefaultEnterButton, std::uint32_t DefaultEscapeButton)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageShowModalDialog>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SHOW_MODAL_DIALOG);
    message->set_dialog_id(DialogId);
    message->set_title(Title);
    message->set_text(Text);
    for (const auto& [label, value] : Buttons)
    {
        pp::LabelValuePair* pButton = message->add_buttons();
        pButton->set_label(label);
        pButton->set_value(value);
    }
    for (const auto& [label, value] : Choices)
    {
        pp::LabelValuePair* pChoice = message->add_choices();
        pChoice->set_label(label);
        pChoice->set_value(value);
    }
    // The default enter and escape values are written as given and are not checked against the
    // button values.
    message->set_default_enter_button(DefaultEnterButton);
    message->set_default_escape_button(DefaultEscapeButton);
    message->set_stays_open_without_session(false);
    return envelope;
}

// Slot is cast to InventorySlot without checking; Object is copied into the message.
pp::GameserverMessage makeSetInventory(std::uint8_t Slot, const pp::AppearanceInstance& Object)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageSetInventory>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SET_INVENTORY);
    message->set_slot(static_cast<pp::InventorySlot>(Slot));
    *message->mutable_appearance_instance() = Object;
    return envelope;
}

// Clears one inventory slot; no object is sent.
pp::GameserverMessage makeDeleteInventory(std::uint8_t Slot)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageDeleteInventory>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DELETE_INVENTORY)
        ->set_slot(static_cast<pp::InventorySlot>(Slot));
    return envelope;
}

// Say mode carries the speaker's position, so the text shows above that field.
pp::GameserverMessage makeSay(const std::string& Speaker, std::uint32_t SpeakerLevel,
                              const TWireCoordinate& Position, const std::string& Text,
                              std::uint32_t StatementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(StatementId);
    message->set_speaker_name(Speaker);
    message->set_speaker_level(SpeakerLevel);
    message->set_mode(pp::MESSAGE_MODE_SAY);
    setCoordinate(message->mutable_position(), Position);
    message->set_text(Text);
    return envelope;
}

// Channel mode carries the channel id instead of a position.
pp::GameserverMessage makeChannelTalk(const std::string& Speaker, std::uint32_t SpeakerLevel,
                                      std::uint32_t ChannelId, const std::string& Text,
                                      std::uint32_t StatementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(StatementId);
    message->set_speaker_name(Speaker);
    message->set_speaker_level(SpeakerLevel);
    message->set_mode(pp::MESSAGE_MODE_CHANNEL);
    message->set_channel_id(ChannelId);
    message->set_text(Text);
    return envelope;
}

// NPC speech has no statement id and no speaker level. A continued line is sent in the
// continuation mode without a position, while the first line carries where the NPC stands.
pp::GameserverMessage makeNpcTalk(const std::string& Speaker, const TWireCoordinate& Position,
                                  const std::string& Text, bool Continued)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(0);
    message->set_speaker_name(Speaker);
    message->set_speaker_level(0);
    message->set_mode(Continued ? pp::MESSAGE_MODE_NPC_CONTINUATION : pp::MESSAGE_MODE_NPC_FROM);
    if (!Continued)
    {
        setCoordinate(message->mutable_position(), Position);
    }
    message->set_text(Text);
    return envelope;
}

// Gamemaster broadcast carries neither position nor channel, and its statement id and level are
// zero.
pp::GameserverMessage makeBroadcast(const std::string& Speaker, const std::string& Text)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(0);
    message->set_speaker_name(Speaker);
    message->set_speaker_level(0);
    message->set_mode(pp::MESSAGE_MODE_GAMEMASTER_BROADCAST);
    message->set_text(Text);
    return envelope;
}

// Names the other player of a private conversation; the text itself comes with makePrivateTalk.
pp::GameserverMessage makePrivateChannel(const std::string& PlayerName)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessagePrivateChannel>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PRIVATE_CHANNEL)
        ->set_player_name(PlayerName);
    return envelope;
}

// A private message has neither position nor channel; only the speaker and the text identify it.
pp::GameserverMessage makePrivateTalk(const std::string& Speaker, std::uint32_t SpeakerLevel,
                                      const std::string& Text, std::uint32_t StatementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(StatementId);
    message->set_speaker_name(Speaker);
    message->set_speaker_level(SpeakerLevel);
    message->set_mode(pp::MESSAGE_MODE_PRIVATE_FROM);
    message->set_text(Text);
    return envelope;
}

// Mode is cast to MessageMode without checking, so any mode the test names is written as given.
pp::GameserverMessage makeTextMessage(std::uint32_t Mode, const std::string& Text)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageMessage>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MESSAGE);
    message->set_mode(static_cast<pp::MessageMode>(Mode));
    message->set_text(Text);
    return envelope;
}

// Only the hint id is sent.
pp::GameserverMessage makeTutorialHint(std::uint32_t HintId)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageTutorialHint>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TUTORIAL_HINT)
        ->set_hint_id(HintId);
    return envelope;
}

// Symbol is written into the icon field; Description is the text shown with the flag.
pp::GameserverMessage makeAutomapFlag(const TWireCoordinate& Position, std::uint32_t Symbol,
                                      const std::string& Description)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageAutomapFlag>(envelope, pp::GAMESERVER_MESSAGE_TYPE_AUTOMAP_FLAG);
    setCoordinate(message->mutable_position(), Position);
    message->set_icon(Symbol);
    message->set_description(Description);
    return envelope;
}

// Channels are listed in the given order; an empty vector sends an empty list.
pp::GameserverMessage makeChannels(const std::vector<std::pair<std::uint32_t, std::string>>& Channels)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageChannels>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CHANNELS);
    for (const auto& [id, name] : Channels)
    {
        pp::Channel* channel = message->add_channels();
        channel->set_id(id);
        channel->set_name(name);
    }
    return envelope;
}

// mutable_participants() is called without adding any entry, so the channel opens with no
// participants listed.
pp::GameserverMessage makeOpenChannel(std::uint32_t ChannelId, const std::string& Name)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageOpenChannel>(envelope, pp::GAMESERVER_MESSAGE_TYPE_OPEN_CHANNEL);
    message->set_channel_id(ChannelId);
    message->set_name(Name);
    message->mutable_participants();
    return envelope;
}

// Direction is cast to the protocol enum; the client steps the player back in that direction.
pp::GameserverMessage makeSnapBack(std::uint32_t Direction)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageSnapBack>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SNAP_BACK)
        ->set_direction(static_cast<pp::Direction>(Direction));
    return envelope;
}

// The fair fight factor is set only for death kind 0; every other kind leaves it unset, so the
// encoder writes nothing for it.
pp::GameserverMessage makeDead(std::uint32_t DeathKind, std::uint32_t FairFightFactor)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageDead>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DEAD);
    message->set_death_kind(static_cast<pp::DeathKind>(DeathKind));
    if (DeathKind == 0)
    {
        message->set_fair_fight_factor(FairFightFactor);
    }
    return envelope;
}

// The text-bearing object is a plain object of TypeId. Author and Date are written as given
// strings.
pp::GameserverMessage makeEditText(std::uint32_t EditId, std::uint16_t TypeId, std::uint32_t MaximumLength,
                                   const std::string& Text, const std::string& Author,
                                   const std::string& Date)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageEditText>(envelope, pp::GAMESERVER_MESSAGE_TYPE_EDIT_TEXT);
    message->set_edit_id(EditId);
    *message->mutable_appearance_instance() = makeObject(TypeId);
    message->set_max_length(MaximumLength);
    message->set_text(Text);
    message->set_author(Author);
    message->set_date(Date);
    return envelope;
}

// One entry per quest line, with its id, name and completed flag, in the given order.
pp::GameserverMessage makeQuestLog(const std::vector<TTestQuestLine>& QuestLines)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageQuestLog>(envelope, pp::GAMESERVER_MESSAGE_TYPE_QUEST_LOG);
    for (const TTestQuestLine& line : QuestLines)
    {
        auto* pLine = message->add_quest_lines();
        pLine->set_quest_id(line.id);
        pLine->set_name(line.name);
        pLine->set_completed(line.completed);
    }
    return envelope;
}

// Missions are name and description pairs, kept in the given order.
pp::GameserverMessage makeQuestLine(const TTestQuestLine& QuestLine)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageQuestLine>(envelope, pp::GAMESERVER_MESSAGE_TYPE_QUEST_LINE);
    message->set_quest_line_id(QuestLine.id);
    for (const auto& [name, description] : QuestLine.missions)
    {
        auto* pMission = message->add_missions();
        pMission->set_name(name);
        pMission->set_description(description);
    }
    return envelope;
}

// The current outfit and the mount id describe what the player wears now. The lists that follow
// are what the dialog offers.
pp::GameserverMessage makeOutfitOffer(const TTestOutfitOffer& Offer)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageOutfit>(envelope, pp::GAMESERVER_MESSAGE_TYPE_OUTFIT);
    auto* pOutfit = message->mutable_outfit();
    pOutfit->set_outfit_id(Offer.outfitId);
    pOutfit->set_head(Offer.head);
    pOutfit->set_torso(Offer.torso);
    pOutfit->set_legs(Offer.legs);
    pOutfit->set_detail(Offer.detail);
    pOutfit->set_addons(Offer.addons);
    message->set_mount_id(Offer.mountId);
    for (const auto& [id, name, addons] : Offer.outfits)
    {
        auto* pAvailable = message->add_available_outfits();
        pAvailable->set_outfit_id(id);
        pAvailable->set_name(name);
        pAvailable->set_addons(addons);
    }
    // Mounts reuse the outfit_id field for their id, and carry no addons.
    for (const auto& [id, name] : Offer.mounts)
    {
        auto* pMount = message->add_available_mounts();
        pMount->set_outfit_id(id);
        pMount->set_name(name);
    }
    return envelope;
}

namespace
{

// Fills one inspected object: its type id, name, slot, imbuement icons and key-value details, each
// list in the given order.
void fillInspectedObject(pp::InspectObjectInformation& Entry, const TTestInspectedObject& Object)
{
    Entry.mutable_object()->set_id(Object.typeId);
    Entry.set_name(Object.name);
    Entry.set_slot(static_cast<pp::InventorySlot>(Object.slot));
    for (const std::uint16_t icon : Object.imbuementIcons)
    {
        Entry.add_imbuement_icon_ids(icon);
    }
    for (const auto& [key, value] : Object.details)
    {
        auto* pDetail = Entry.add_details();
        pDetail->set_key(key);
        pDetail->set_value(value);
    }
}

} // namespace

// Inspection type 0 with one entry per object; makePlayerInspection builds on this and changes the
// type.
pp::GameserverMessage makeObjectInspection(const std::vector<TTestInspectedObject>& Objects)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageInspectionList>(envelope, pp::GAMESERVER_MESSAGE_TYPE_INSPECTION_LIST);
    message->set_inspection_type(static_cast<pp::InspectionType>(0));
    for (const TTestInspectedObject& object : Objects)
    {
        fillInspectedObject(*message->add_entries(), object);
    }
    return envelope;
}

// Starts from the equipment inspection, switches the type to 1 and appends the player as the last
// entry, after every equipment entry. The player entry has a name, outfit id and details but no
// object.
pp::GameserverMessage makePlayerInspection(const std::vector<TTestInspectedObject>& Equipment,
                                           const std::string& PlayerName, std::uint16_t OutfitId,
                                           const std::vector<std::pair<std::string, std::string>>& Details)
{
    pp::GameserverMessage envelope = makeObjectInspection(Equipment);
    // The envelope returned by makeObjectInspection already holds the inspection list, so its
    // extension is reached again here instead of being created.
    auto* message = envelope.MutableExtension(pp::GameserverMessageInspectionList::extension);
    message->set_inspection_type(static_cast<pp::InspectionType>(1));
    auto* pPlayer = message->add_entries();
    pPlayer->set_name(PlayerName);
    pPlayer->mutable_outfit()->set_outfit_id(OutfitId);
    for (const auto& [key, value] : Details)
    {
        auto* pDetail = pPlayer->add_details();
        pDetail->set_key(key);
        pDetail->set_value(value);
    }
    return envelope;
}

} // namespace quelm::test
