#include "servermessagescenarios.h"

#include <cstdlib>
#include <stdexcept>

namespace quelm::test
{

namespace pp = quelm::protobuf::protocol;

namespace
{

template <typename TMessage> TMessage* typed(pp::GameserverMessage& envelope, pp::EGameserverMessageType type)
{
    envelope.set_type(type);
    return envelope.MutableExtension(TMessage::extension);
}

void setCoordinate(pp::Coordinate* coordinate, const TWireCoordinate& position)
{
    coordinate->set_x(static_cast<std::uint32_t>(position.x));
    coordinate->set_y(static_cast<std::uint32_t>(position.y));
    coordinate->set_z(static_cast<std::uint32_t>(position.z));
}

template <typename TMessage>
pp::GameserverMessage makeAreaMessage(pp::EGameserverMessageType type, const TTestWorldMap& world,
                                      const TMapWalkVolume& volume, const TWireCoordinate& newPosition)
{
    pp::GameserverMessage envelope;
    TMessage* message = typed<TMessage>(envelope, type);
    world.appendFields(volume, TMapWalkVolume::usesSurfaceOrder(newPosition), *message->mutable_area());
    return envelope;
}

void setSkill(pp::SkillInfo* skill, std::uint32_t level)
{
    skill->set_level(level);
    skill->set_base_level(level);
    skill->set_percent(0);
}

} // namespace

pp::GameserverMessage makeLoginChallenge(std::uint32_t number, std::uint8_t byte)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageLoginChallenge>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_CHALLENGE);
    message->set_challenge_number(number);
    message->set_challenge_byte(byte);
    return envelope;
}

pp::GameserverMessage makeLoginError(const std::string& text)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageLoginError>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_ERROR)
        ->set_error_message(text);
    return envelope;
}

pp::GameserverMessage makeLoginWait(const std::string& text, std::uint8_t seconds)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageLoginWait>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_WAIT);
    message->set_wait_message(text);
    message->set_wait_seconds_until_next_try(seconds);
    return envelope;
}

pp::GameserverMessage makeLoginSuccess(std::uint32_t playerCreatureId, std::uint32_t beatDuration)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageLoginSuccess>(envelope, pp::GAMESERVER_MESSAGE_TYPE_LOGIN_SUCCESS);
    message->set_player_creature_id(playerCreatureId);
    message->set_beat_duration(beatDuration);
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

pp::GameserverMessage makePendingStateEntered()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessagePendingStateEntered>(envelope,
                                                    pp::GAMESERVER_MESSAGE_TYPE_PENDING_STATE_ENTERED);
    return envelope;
}

pp::GameserverMessage makeWorldEntered()
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageWorldEntered>(envelope, pp::GAMESERVER_MESSAGE_TYPE_WORLD_ENTERED);
    return envelope;
}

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

pp::GameserverMessage makePlayerDataBasic(const TTestPlayer& player)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessagePlayerDataBasic>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_BASIC);
    message->set_premium(player.premium);
    message->set_premium_until(0);
    message->set_profession(static_cast<pp::Profession>(player.profession));
    message->set_has_reached_main_land(true);
    return envelope;
}

pp::GameserverMessage makePlayerDataCurrent(const TTestPlayer& player)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessagePlayerDataCurrent>(
        envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_DATA_CURRENT);
    message->set_hit_points(player.hitPoints);
    message->set_max_hit_points(player.maxHitPoints);
    message->set_free_capacity(player.capacity);
    message->set_total_capacity(player.capacity);
    message->set_experience(player.experience);
    message->set_level(player.level);
    message->set_level_percent(0);
    message->set_base_experience_gain(100);
    message->set_voucher_experience_gain(0);
    message->set_low_level_experience_gain(0);
    message->set_store_experience_boost(0);
    message->set_hunting_experience_factor(100);
    message->set_mana(player.mana);
    message->set_max_mana(player.maxMana);
    message->set_magic_level(0);
    message->set_base_magic_level(0);
    message->set_magic_level_percent(0);
    message->set_soul_points(100);
    message->set_stamina_minutes(2520);
    message->set_speed(player.creature.speed);
    message->set_regeneration_seconds(0);
    message->set_offline_training_minutes(0);
    message->set_experience_boost_seconds(0);
    message->set_experience_boost_available(false);
    return envelope;
}

pp::GameserverMessage makePlayerSkills(std::uint32_t level)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessagePlayerSkills>(envelope, pp::GAMESERVER_MESSAGE_TYPE_PLAYER_SKILLS);
    for (pp::SkillInfo* skill :
         {message->mutable_fist_fighting(), message->mutable_club_fighting(),
          message->mutable_sword_fighting(), message->mutable_axe_fighting(),
          message->mutable_distance_fighting(), message->mutable_shielding(), message->mutable_fishing(),
          message->mutable_critical_hit_chance(), message->mutable_critical_extra_damage(),
          message->mutable_hit_points_leech_chance(), message->mutable_hit_points_leech_amount(),
          message->mutable_mana_leech_chance(), message->mutable_mana_leech_amount()})
    {
        setSkill(skill, level);
    }
    return envelope;
}

pp::GameserverMessage makeAmbientLight(std::uint8_t intensity, std::uint8_t color)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageAmbientLight>(envelope, pp::GAMESERVER_MESSAGE_TYPE_AMBIENT_LIGHT);
    message->set_intensity(intensity);
    message->set_color(color);
    return envelope;
}

TServerMessages makeLoginAnswer(const TTestPlayer& player)
{
    return {makeLoginSuccess(player.creature.id, player.beatDuration), makePendingStateEntered()};
}

TServerMessages makeEnterWorld(const TTestPlayer& player, const TTestWorldMap& world)
{
    TTestWorldMap worldWithPlayer = world;
    if (!worldWithPlayer.containsCreature(player.creature.id))
    {
        worldWithPlayer.addCreature(player.creature);
    }
    return {makeWorldEntered(),          makeFullMap(worldWithPlayer, player.creature.position),
            makePlayerDataBasic(player), makePlayerDataCurrent(player),
            makePlayerSkills(),          makeAmbientLight(250, 215)};
}

TServerMessages makeEnterGameSequence(const TTestPlayer& player, const TTestWorldMap& world)
{
    TServerMessages messages = makeLoginAnswer(player);
    for (pp::GameserverMessage& message : makeEnterWorld(player, world))
    {
        messages.push_back(std::move(message));
    }
    return messages;
}

pp::GameserverMessage makeFullMap(const TTestWorldMap& world, const TWireCoordinate& position)
{
    pp::GameserverMessage envelope = makeAreaMessage<pp::GameserverMessageFullMap>(
        pp::GAMESERVER_MESSAGE_TYPE_FULL_MAP, world, TMapWalkVolume::visible(position), position);
    setCoordinate(envelope.MutableExtension(pp::GameserverMessageFullMap::extension)->mutable_position(),
                  position);
    return envelope;
}

pp::GameserverMessage makeTopRow(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageTopRow>(pp::GAMESERVER_MESSAGE_TYPE_TOP_ROW, world,
                                                        TMapWalkVolume::topRow(newPosition), newPosition);
}

pp::GameserverMessage makeBottomRow(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageBottomRow>(
        pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_ROW, world, TMapWalkVolume::bottomRow(newPosition), newPosition);
}

pp::GameserverMessage makeLeftColumn(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageLeftColumn>(
        pp::GAMESERVER_MESSAGE_TYPE_LEFT_COLUMN, world, TMapWalkVolume::leftColumn(newPosition), newPosition);
}

pp::GameserverMessage makeRightColumn(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageRightColumn>(pp::GAMESERVER_MESSAGE_TYPE_RIGHT_COLUMN, world,
                                                             TMapWalkVolume::rightColumn(newPosition),
                                                             newPosition);
}

pp::GameserverMessage makeTopFloor(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageTopFloor>(pp::GAMESERVER_MESSAGE_TYPE_TOP_FLOOR, world,
                                                          TMapWalkVolume::topFloor(newPosition), newPosition);
}

pp::GameserverMessage makeBottomFloor(const TTestWorldMap& world, const TWireCoordinate& newPosition)
{
    return makeAreaMessage<pp::GameserverMessageBottomFloor>(pp::GAMESERVER_MESSAGE_TYPE_BOTTOM_FLOOR, world,
                                                             TMapWalkVolume::bottomFloor(newPosition),
                                                             newPosition);
}

pp::GameserverMessage makeFieldData(const TTestWorldMap& world, const TWireCoordinate& position)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageFieldData>(envelope, pp::GAMESERVER_MESSAGE_TYPE_FIELD_DATA);
    setCoordinate(message->mutable_position(), position);
    // One field has one order; which one does not matter.
    world.appendFields(TMapWalkVolume::singleField(position), true, *message->mutable_area());
    return envelope;
}

TServerMessages makePlayerStep(const TTestWorldMap& world, std::uint32_t playerCreatureId,
                               const TWireCoordinate& from, const TWireCoordinate& to)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (to.z != from.z || std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0))
    {
        throw std::invalid_argument("a player step goes to a neighbouring field of the same floor");
    }
    TServerMessages messages{makeCreatureMove(playerCreatureId, to)};
    // Rows move the position in y first, so the column that follows is read at the final position.
    const TWireCoordinate afterRow{from.x, to.y, from.z};
    if (dy < 0)
    {
        messages.push_back(makeTopRow(world, afterRow));
    }
    else if (dy > 0)
    {
        messages.push_back(makeBottomRow(world, afterRow));
    }
    if (dx > 0)
    {
        messages.push_back(makeRightColumn(world, to));
    }
    else if (dx < 0)
    {
        messages.push_back(makeLeftColumn(world, to));
    }
    return messages;
}

pp::GameserverMessage makeCreatureAppear(const TTestCreature& creature, std::uint8_t stackPosition)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageCreateOnMap>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CREATE_ON_MAP);
    setCoordinate(message->mutable_position(), creature.position);
    message->set_stack_position(stackPosition);
    fillNewCreatureInstance(creature, *message->mutable_appearance_instance());
    return envelope;
}

pp::GameserverMessage makeCreatureMove(std::uint32_t creatureId, const TWireCoordinate& destination)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageMoveCreature>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE);
    message->set_creature_id(creatureId);
    setCoordinate(message->mutable_destination(), destination);
    return envelope;
}

pp::GameserverMessage makeCreatureMoveFrom(const TWireCoordinate& origin, std::uint8_t stackPosition,
                                           const TWireCoordinate& destination)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageMoveCreature>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MOVE_CREATURE);
    setCoordinate(message->mutable_position(), origin);
    message->set_stack_position(stackPosition);
    setCoordinate(message->mutable_destination(), destination);
    return envelope;
}

pp::GameserverMessage makeCreatureDisappear(std::uint32_t creatureId)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageDeleteOnMap>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DELETE_ON_MAP)
        ->set_creature_id(creatureId);
    return envelope;
}

pp::GameserverMessage makeCreatureHealth(std::uint32_t creatureId, std::uint8_t healthPercent)
{
    pp::GameserverMessage envelope;
    auto* creature =
        typed<pp::GameserverMessageCreatureHealth>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CREATURE_HEALTH)
            ->mutable_creature();
    creature->set_known_id(creatureId);
    creature->set_id(creatureId);
    creature->set_health_percent(healthPercent);
    return envelope;
}

pp::GameserverMessage makeGraphicalEffect(const TWireCoordinate& position, std::uint8_t effectId)
{
    pp::GameserverMessage envelope;
    auto* instance =
        typed<pp::GameserverMessageGraphicalEffect>(envelope, pp::GAMESERVER_MESSAGE_TYPE_GRAPHICAL_EFFECT)
            ->mutable_appearance_instance();
    instance->set_id(effectId);
    setCoordinate(
        instance->MutableExtension(pp::GraphicalEffectAppearanceInstance::extension)->mutable_position(),
        position);
    return envelope;
}

pp::GameserverMessage makeMissileEffect(const TWireCoordinate& from, const TWireCoordinate& to,
                                        std::uint8_t missileId)
{
    pp::GameserverMessage envelope;
    auto* instance =
        typed<pp::GameserverMessageMissileEffect>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MISSILE_EFFECT)
            ->mutable_appearance_instance();
    instance->set_id(missileId);
    auto* missile = instance->MutableExtension(pp::MissileEffectAppearanceInstance::extension);
    setCoordinate(missile->mutable_position(), from);
    setCoordinate(missile->mutable_destination(), to);
    return envelope;
}

pp::AppearanceInstance makeObject(std::uint16_t typeId)
{
    pp::AppearanceInstance instance;
    instance.set_id(typeId);
    return instance;
}

pp::AppearanceInstance makeCumulativeObject(std::uint16_t typeId, std::uint8_t count)
{
    pp::AppearanceInstance instance = makeObject(typeId);
    instance.MutableExtension(pp::CumulativeObject::extension)->set_count(count);
    return instance;
}

pp::GameserverMessage makeOpenContainer(std::uint8_t containerId, std::uint16_t containerTypeId,
                                        const std::string& name, std::uint8_t capacity,
                                        const std::vector<pp::AppearanceInstance>& objects, bool hasParent)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageContainer>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CONTAINER);
    message->set_container_id(containerId);
    *message->mutable_appearance_instance() = makeObject(containerTypeId);
    message->set_name(name);
    message->set_capacity(capacity);
    message->set_has_parent(hasParent);
    message->set_is_updatable(true);
    message->set_has_pages(false);
    message->set_total_objects(static_cast<std::uint32_t>(objects.size()));
    message->set_first_index(0);
    for (const pp::AppearanceInstance& object : objects)
    {
        *message->add_objects() = object;
    }
    return envelope;
}

pp::GameserverMessage makeCloseContainer(std::uint8_t containerId)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageCloseContainer>(envelope, pp::GAMESERVER_MESSAGE_TYPE_CLOSE_CONTAINER)
        ->set_container_id(containerId);
    return envelope;
}

pp::GameserverMessage makeSetInventory(std::uint8_t slot, const pp::AppearanceInstance& object)
{
    pp::GameserverMessage envelope;
    auto* message =
        typed<pp::GameserverMessageSetInventory>(envelope, pp::GAMESERVER_MESSAGE_TYPE_SET_INVENTORY);
    message->set_slot(static_cast<pp::InventorySlot>(slot));
    *message->mutable_appearance_instance() = object;
    return envelope;
}

pp::GameserverMessage makeDeleteInventory(std::uint8_t slot)
{
    pp::GameserverMessage envelope;
    typed<pp::GameserverMessageDeleteInventory>(envelope, pp::GAMESERVER_MESSAGE_TYPE_DELETE_INVENTORY)
        ->set_slot(static_cast<pp::InventorySlot>(slot));
    return envelope;
}

pp::GameserverMessage makeSay(const std::string& speaker, std::uint32_t speakerLevel,
                              const TWireCoordinate& position, const std::string& text,
                              std::uint32_t statementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(statementId);
    message->set_speaker_name(speaker);
    message->set_speaker_level(speakerLevel);
    message->set_mode(pp::MESSAGE_MODE_SAY);
    setCoordinate(message->mutable_position(), position);
    message->set_text(text);
    return envelope;
}

pp::GameserverMessage makeChannelTalk(const std::string& speaker, std::uint32_t speakerLevel,
                                      std::uint32_t channelId, const std::string& text,
                                      std::uint32_t statementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(statementId);
    message->set_speaker_name(speaker);
    message->set_speaker_level(speakerLevel);
    message->set_mode(pp::MESSAGE_MODE_CHANNEL);
    message->set_channel_id(channelId);
    message->set_text(text);
    return envelope;
}

pp::GameserverMessage makePrivateTalk(const std::string& speaker, std::uint32_t speakerLevel,
                                      const std::string& text, std::uint32_t statementId)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageTalk>(envelope, pp::GAMESERVER_MESSAGE_TYPE_TALK);
    message->set_statement_id(statementId);
    message->set_speaker_name(speaker);
    message->set_speaker_level(speakerLevel);
    message->set_mode(pp::MESSAGE_MODE_PRIVATE_FROM);
    message->set_text(text);
    return envelope;
}

pp::GameserverMessage makeTextMessage(std::uint32_t mode, const std::string& text)
{
    pp::GameserverMessage envelope;
    auto* message = typed<pp::GameserverMessageMessage>(envelope, pp::GAMESERVER_MESSAGE_TYPE_MESSAGE);
    message->set_mode(static_cast<pp::MessageMode>(mode));
    message->set_text(text);
    return envelope;
}

} // namespace quelm::test
