// The login, session and player messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

void TProtobufServerMessageTranslator::readLoginErrorMessage(pb::GameserverMessageLoginError& message)
{
    readString(message.mutable_error_message());
}

void TProtobufServerMessageTranslator::readLoginAdviceMessage(pb::GameserverMessageLoginAdvice& message)
{
    readString(message.mutable_advice_message());
}

void TProtobufServerMessageTranslator::readLoginWaitMessage(pb::GameserverMessageLoginWait& message)
{
    readString(message.mutable_wait_message());
    message.set_wait_seconds_until_next_try(readU8());
}

void TProtobufServerMessageTranslator::readLoginSuccessMessage(pb::GameserverMessageLoginSuccess& message)
{
    message.set_player_creature_id(readU32());
    message.set_beat_duration(readU16());
    message.set_speed_a(readDouble());
    message.set_speed_b(readDouble());
    message.set_speed_c(readDouble());
    message.set_can_report_bugs(readBool());
    message.set_can_change_pvp_frame_setting(readBool());
    message.set_expert_mode_button_enabled(readBool());
    readString(message.mutable_base_url_for_shop_images());
    message.set_trade_packet_size(readU16());
}

void TProtobufServerMessageTranslator::readStoreButtonIndicatorsMessage(
    pb::GameserverMessageStoreButtonIndicators& message)
{
    message.set_sale_flag(readBool());
    message.set_new_flag(readBool());
}

void TProtobufServerMessageTranslator::readLoginChallengeMessage(pb::GameserverMessageLoginChallenge& message)
{
    message.set_challenge_number(readU32());
    message.set_challenge_byte(readU8());
}

void TProtobufServerMessageTranslator::readDeadMessage(pb::GameserverMessageDead& message)
{
    const std::uint8_t deathKind = readU8();
    message.set_death_kind(checkedWireEnum<pb::DeathKind>(deathKind, pb::DeathKind_IsValid));
    // Only a regular death carries the fair-fight factor.
    if (deathKind == 0)
    {
        message.set_fair_fight_factor(readU8());
    }
}

void TProtobufServerMessageTranslator::readBlessingsMessage(pb::GameserverMessageBlessings& message)
{
    const std::uint16_t mask = readU16();
    // The list keeps the bit values; bits 7 to 15 mean nothing and are dropped.
    for (std::uint16_t blessing = 1; blessing <= 64; blessing <<= 1)
    {
        if ((mask & blessing) == blessing)
        {
            message.add_blessings(static_cast<pb::Blessing>(blessing));
        }
    }
}

void TProtobufServerMessageTranslator::readSwitchPresetMessage(pb::GameserverMessageSwitchPreset& message)
{
    message.set_profession(checkedWireEnum<pb::Profession>(readU32(), pb::Profession_IsValid));
}

void TProtobufServerMessageTranslator::readPremiumTriggerMessage(pb::GameserverMessagePremiumTrigger& message)
{
    const std::uint8_t count = readU8();
    ensureCountFits(count, 1);
    message.mutable_triggers()->Reserve(count);
    for (std::uint8_t index = 0; index < count; ++index)
    {
        message.add_triggers(checkedWireEnum<pb::PremiumTrigger>(readU8(), pb::PremiumTrigger_IsValid));
    }
}

void TProtobufServerMessageTranslator::readPlayerDataBasicMessage(
    pb::GameserverMessagePlayerDataBasic& message)
{
    message.set_premium(readBool());
    message.set_premium_until(readU32());
    message.set_profession(checkedWireEnum<pb::Profession>(readU8(), pb::Profession_IsValid));
    message.set_has_reached_main_land(readBool());
    const std::uint16_t count = readU16();
    ensureCountFits(count, 1);
    message.mutable_values()->Reserve(count);
    for (std::uint16_t index = 0; index < count; ++index)
    {
        message.add_values(readU8());
    }
}

void TProtobufServerMessageTranslator::readPlayerDataCurrentMessage(
    pb::GameserverMessagePlayerDataCurrent& message)
{
    message.set_hit_points(readU16());
    message.set_max_hit_points(readU16());
    message.set_free_capacity(readU32());
    message.set_total_capacity(readU32());
    message.set_experience(readU64());
    message.set_level(readU16());
    message.set_level_percent(readU8());
    message.set_base_experience_gain(readU16());
    message.set_voucher_experience_gain(readU16());
    message.set_low_level_experience_gain(readU16());
    message.set_store_experience_boost(readU16());
    message.set_hunting_experience_factor(readU16());
    message.set_mana(readU16());
    message.set_max_mana(readU16());
    message.set_magic_level(readU8());
    message.set_base_magic_level(readU8());
    message.set_magic_level_percent(readU8());
    message.set_soul_points(readU8());
    message.set_stamina_minutes(readU16());
    message.set_speed(readU16());
    message.set_regeneration_seconds(readU16());
    message.set_offline_training_minutes(readU16());
    message.set_experience_boost_seconds(readU16());
    message.set_experience_boost_available(readBool());
}

void TProtobufServerMessageTranslator::readPlayerSkillsMessage(pb::GameserverMessagePlayerSkills& message)
{
    readSkillInfo(*message.mutable_fist_fighting());
    readSkillInfo(*message.mutable_club_fighting());
    readSkillInfo(*message.mutable_sword_fighting());
    readSkillInfo(*message.mutable_axe_fighting());
    readSkillInfo(*message.mutable_distance_fighting());
    readSkillInfo(*message.mutable_shielding());
    readSkillInfo(*message.mutable_fishing());
    readSkillInfoShort(*message.mutable_critical_hit_chance());
    readSkillInfoShort(*message.mutable_critical_extra_damage());
    readSkillInfoShort(*message.mutable_hit_points_leech_chance());
    readSkillInfoShort(*message.mutable_hit_points_leech_amount());
    readSkillInfoShort(*message.mutable_mana_leech_chance());
    readSkillInfoShort(*message.mutable_mana_leech_amount());
}

void TProtobufServerMessageTranslator::readPlayerStateMessage(pb::GameserverMessagePlayerState& message)
{
    const std::uint16_t mask = readU16();
    // The list keeps the bit numbers, in ascending order.
    for (int bit = 0; bit < 16; ++bit)
    {
        if (mask & (1u << bit))
        {
            message.add_statuses(static_cast<pb::PlayerStatus>(bit));
        }
    }
}

void TProtobufServerMessageTranslator::readClearTargetMessage(pb::GameserverMessageClearTarget& message)
{
    message.set_creature_id(readU32());
}

void TProtobufServerMessageTranslator::readSpellDelayMessage(pb::GameserverMessageSpellDelay& message)
{
    message.set_spell_id(readU8());
    message.set_delay_ms(readU32());
}

void TProtobufServerMessageTranslator::readSpellGroupDelayMessage(
    pb::GameserverMessageSpellGroupDelay& message)
{
    message.set_spell_group(checkedWireEnum<pb::SpellGroup>(readU8(), pb::SpellGroup_IsValid));
    message.set_delay_ms(readU32());
}

void TProtobufServerMessageTranslator::readMultiUseDelayMessage(pb::GameserverMessageMultiUseDelay& message)
{
    message.set_delay(readU32());
}

void TProtobufServerMessageTranslator::readSetTacticsMessage(pb::GameserverMessageSetTactics& message)
{
    message.set_combat_mode(checkedWireEnum<pb::CombatMode>(readU8(), pb::CombatMode_IsValid));
    message.set_chase_opponents(readBool());
    message.set_secure_mode(readBool());
    message.set_pvp_mode(checkedWireEnum<pb::PvPMode>(readU8(), pb::PvPMode_IsValid));
}

void TProtobufServerMessageTranslator::readSetStoreDeeplinkMessage(
    pb::GameserverMessageSetStoreDeeplink& message)
{
    message.set_service_type(checkedWireEnum<pb::StoreServiceType>(readU8(), pb::StoreServiceType_IsValid));
}

void TProtobufServerMessageTranslator::readSnapBackMessage(pb::GameserverMessageSnapBack& message)
{
    message.set_direction(checkedWireEnum<pb::Direction>(readU8(), pb::Direction_IsValid));
}

void TProtobufServerMessageTranslator::readWaitMessage(pb::GameserverMessageWait& message)
{
    message.set_duration(readU16());
}

void TProtobufServerMessageTranslator::readUnjustifiedPointsInfo(pb::UnjustifiedPointsInfo& info)
{
    info.set_progress(readU8());
    info.set_kills_to_next_skull(readU8());
}

void TProtobufServerMessageTranslator::readUnjustifiedPointsMessage(
    pb::GameserverMessageUnjustifiedPoints& message)
{
    readUnjustifiedPointsInfo(*message.mutable_day());
    readUnjustifiedPointsInfo(*message.mutable_week());
    readUnjustifiedPointsInfo(*message.mutable_month());
    message.set_skull_duration(readU8());
}

void TProtobufServerMessageTranslator::readPvpSituationsMessage(pb::GameserverMessagePvpSituations& message)
{
    message.set_open_situations(readU8());
}

void TProtobufServerMessageTranslator::readTutorialHintMessage(pb::GameserverMessageTutorialHint& message)
{
    message.set_hint_id(readU8());
}

} // namespace quelm::protocol
