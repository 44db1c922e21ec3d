// The login, session and player messages.
#include "protocol/protobufservermessagetranslator.h"

#include "protocol/checkedwireenum.h"
#include "quelmshared/iodevicereader.h"

namespace quelm::protocol
{

namespace pb = quelm::protobuf::protocol;

// The whole message is a single text string.
void TProtobufServerMessageTranslator::readLoginErrorMessage(pb::GameserverMessageLoginError& Message)
{
    readString(EServerString::Text, Message.mutable_error_message());
}

// Same shape as the login error: one text string.
void TProtobufServerMessageTranslator::readLoginAdviceMessage(pb::GameserverMessageLoginAdvice& Message)
{
    readString(EServerString::Text, Message.mutable_advice_message());
}

// The text comes first, then the wait before the next try as a single byte, so at most 255
// seconds.
void TProtobufServerMessageTranslator::readLoginWaitMessage(pb::GameserverMessageLoginWait& Message)
{
    readString(EServerString::Text, Message.mutable_wait_message());
    Message.set_wait_seconds_until_next_try(readU8());
}

// The fields carry no tags on the wire, so the reads must keep exactly this order: id, beat
// duration, three doubles, three flags, the shop image base as a line string, then the trade
// packet size.
void TProtobufServerMessageTranslator::readLoginSuccessMessage(pb::GameserverMessageLoginSuccess& Message)
{
    Message.set_player_creature_id(readU32());
    Message.set_beat_duration(readU16());
    Message.set_speed_a(readDouble());
    Message.set_speed_b(readDouble());
    Message.set_speed_c(readDouble());
    Message.set_can_report_bugs(readBool());
    Message.set_can_change_pvp_frame_setting(readBool());
    Message.set_expert_mode_button_enabled(readBool());
    readString(EServerString::Line, Message.mutable_base_url_for_shop_images());
    Message.set_trade_packet_size(readU16());
}

void TProtobufServerMessageTranslator::readStoreButtonIndicatorsMessage(
    pb::GameserverMessageStoreButtonIndicators& Message)
{
    // Two flags, sale before new.
    Message.set_sale_flag(readBool());
    Message.set_new_flag(readBool());
}

void TProtobufServerMessageTranslator::readLoginChallengeMessage(pb::GameserverMessageLoginChallenge& Message)
{
    // A 32-bit number followed by one byte.
    Message.set_challenge_number(readU32());
    Message.set_challenge_byte(readU8());
}

void TProtobufServerMessageTranslator::readDeadMessage(pb::GameserverMessageDead& Message)
{
    // The raw byte is kept so the test below compares the wire value 0 rather than the converted
    // enum.
    const std::uint8_t deathKind = readU8();
    Message.set_death_kind(checkedWireEnum<pb::DeathKind>(deathKind, pb::DeathKind_IsValid));
    // Only a regular death carries the fair-fight factor.
    if (deathKind == 0)
    {
        Message.set_fair_fight_factor(readU8());
    }
}

void TProtobufServerMessageTranslator::readBlessingsMessage(pb::GameserverMessageBlessings& Message)
{
    const std::uint16_t mask = readU16();
    // The list keeps the bit values; bits 7 to 15 mean nothing and are dropped.
    for (std::uint16_t blessing = 1; blessing <= 64; blessing <<= 1)
    {
        // The tested value doubles each pass, 1, 2, 4 up to 64, so a mask of 0x0085 adds 1 and
        // then 4.
        if ((mask & blessing) == blessing)
        {
            Message.add_blessings(static_cast<pb::Blessing>(blessing));
        }
    }
}

void TProtobufServerMessageTranslator::readSwitchPresetMessage(pb::GameserverMessageSwitchPreset& Message)
{
    // The profession arrives as 32 bits here but as a single byte in the basic player data.
    Message.set_profession(checkedWireEnum<pb::Profession>(readU32(), pb::Profession_IsValid));
}

void TProtobufServerMessageTranslator::readPremiumTriggerMessage(pb::GameserverMessagePremiumTrigger& Message)
{
    // A one-byte count, so at most 255 triggers; it goes through ensureCountFits, with 1 as the
    // byte size of each entry read below, before any room is reserved.
    const std::uint8_t count = readU8();
    ensureCountFits(count, 1);
    Message.mutable_triggers()->Reserve(count);
    for (std::uint8_t index = 0; index < count; ++index)
    {
        // Each byte goes through the trigger enum's validity check before it is stored.
        Message.add_triggers(checkedWireEnum<pb::PremiumTrigger>(readU8(), pb::PremiumTrigger_IsValid));
    }
}

void TProtobufServerMessageTranslator::readPlayerDataBasicMessage(
    pb::GameserverMessagePlayerDataBasic& Message)
{
    Message.set_premium(readBool());
    Message.set_premium_until(readU32());
    Message.set_profession(checkedWireEnum<pb::Profession>(readU8(), pb::Profession_IsValid));
    Message.set_has_reached_main_land(readBool());
    // A 16-bit count of one-byte values, checked the same way as the premium triggers before room
    // is reserved.
    const std::uint16_t count = readU16();
    ensureCountFits(count, 1);
    Message.mutable_values()->Reserve(count);
    for (std::uint16_t index = 0; index < count; ++index)
    {
        Message.add_values(readU8());
    }
}

void TProtobufServerMessageTranslator::readPlayerDataCurrentMessage(
    pb::GameserverMessagePlayerDataCurrent& Message)
{
    // A fixed order with no tags and widths that vary by field: experience is the only 64-bit
    // value, and free and total capacity are 32-bit.
    Message.set_hit_points(readU16());
    Message.set_max_hit_points(readU16());
    Message.set_free_capacity(readU32());
    Message.set_total_capacity(readU32());
    Message.set_experience(readU64());
    Message.set_level(readU16());
    Message.set_level_percent(readU8());
    Message.set_base_experience_gain(readU16());
    Message.set_voucher_experience_gain(readU16());
    Message.set_low_level_experience_gain(readU16());
    Message.set_store_experience_boost(readU16());
    Message.set_hunting_experience_factor(readU16());
    Message.set_mana(readU16());
    Message.set_max_mana(readU16());
    Message.set_magic_level(readU8());
    Message.set_base_magic_level(readU8());
    Message.set_magic_level_percent(readU8());
    Message.set_soul_points(readU8());
    Message.set_stamina_minutes(readU16());
    Message.set_speed(readU16());
    Message.set_regeneration_seconds(readU16());
    Message.set_offline_training_minutes(readU16());
    Message.set_experience_boost_seconds(readU16());
    Message.set_experience_boost_available(readBool());
}

void TProtobufServerMessageTranslator::readPlayerSkillsMessage(pb::GameserverMessagePlayerSkills& Message)
{
    // Seven full skill records come first, then six short ones, in wire order.
    readSkillInfo(*Message.mutable_fist_fighting());
    readSkillInfo(*Message.mutable_club_fighting());
    readSkillInfo(*Message.mutable_sword_fighting());
    readSkillInfo(*Message.mutable_axe_fighting());
    readSkillInfo(*Message.mutable_distance_fighting());
    readSkillInfo(*Message.mutable_shielding());
    readSkillInfo(*Message.mutable_fishing());
    readSkillInfoShort(*Message.mutable_critical_hit_chance());
    readSkillInfoShort(*Message.mutable_critical_extra_damage());
    readSkillInfoShort(*Message.mutable_hit_points_leech_chance());
    readSkillInfoShort(*Message.mutable_hit_points_leech_amount());
    readSkillInfoShort(*Message.mutable_mana_leech_chance());
    readSkillInfoShort(*Message.mutable_mana_leech_amount());
}

void TProtobufServerMessageTranslator::readPlayerStateMessage(pb::GameserverMessagePlayerState& Message)
{
    const std::uint16_t mask = readU16();
    // The list keeps the bit numbers, in ascending order.
    for (int bit = 0; bit < 16; ++bit)
    {
        // Unlike the blessings, the bit number is stored rather than the bit value: a mask of
        // 0x0005 gives statuses 0 and 2.
        if (mask & (1u << bit))
        {
            Message.add_statuses(static_cast<pb::PlayerStatus>(bit));
        }
    }
}

void TProtobufServerMessageTranslator::readClearTargetMessage(pb::GameserverMessageClearTarget& Message)
{
    Message.set_creature_id(readU32());
}

void TProtobufServerMessageTranslator::readSpellDelayMessage(pb::GameserverMessageSpellDelay& Message)
{
    // The spell id is one byte, and the delay in milliseconds is 32 bits.
    Message.set_spell_id(readU8());
    Message.set_delay_ms(readU32());
}

void TProtobufServerMessageTranslator::readSpellGroupDelayMessage(
    pb::GameserverMessageSpellGroupDelay& Message)
{
    // The group goes through its enum check, unlike the plain spell id in the single-spell delay.
    Message.set_spell_group(checkedWireEnum<pb::SpellGroup>(readU8(), pb::SpellGroup_IsValid));
    Message.set_delay_ms(readU32());
}

void TProtobufServerMessageTranslator::readMultiUseDelayMessage(pb::GameserverMessageMultiUseDelay& Message)
{
    Message.set_delay(readU32());
}

void TProtobufServerMessageTranslator::readSetTacticsMessage(pb::GameserverMessageSetTactics& Message)
{
    // Two checked enums around two flags: combat mode, chase, secure mode, then PvP mode.
    Message.set_combat_mode(checkedWireEnum<pb::CombatMode>(readU8(), pb::CombatMode_IsValid));
    Message.set_chase_opponents(readBool());
    Message.set_secure_mode(readBool());
    Message.set_pvp_mode(checkedWireEnum<pb::PvPMode>(readU8(), pb::PvPMode_IsValid));
}

void TProtobufServerMessageTranslator::readSetStoreDeeplinkMessage(
    pb::GameserverMessageSetStoreDeeplink& Message)
{
    Message.set_service_type(checkedWireEnum<pb::StoreServiceType>(readU8(), pb::StoreServiceType_IsValid));
}

void TProtobufServerMessageTranslator::readSnapBackMessage(pb::GameserverMessageSnapBack& Message)
{
    Message.set_direction(checkedWireEnum<pb::Direction>(readU8(), pb::Direction_IsValid));
}

void TProtobufServerMessageTranslator::readWaitMessage(pb::GameserverMessageWait& Message)
{
    Message.set_duration(readU16());
}

void TProtobufServerMessageTranslator::readUnjustifiedPointsInfo(pb::UnjustifiedPointsInfo& Info)
{
    // Two bytes per period, progress before kills.
    Info.set_progress(readU8());
    Info.set_kills_to_next_skull(readU8());
}

void TProtobufServerMessageTranslator::readUnjustifiedPointsMessage(
    pb::GameserverMessageUnjustifiedPoints& Message)
{
    // Day, week and month are read in that order, and the skull duration byte comes last.
    readUnjustifiedPointsInfo(*Message.mutable_day());
    readUnjustifiedPointsInfo(*Message.mutable_week());
    readUnjustifiedPointsInfo(*Message.mutable_month());
    Message.set_skull_duration(readU8());
}

void TProtobufServerMessageTranslator::readPvpSituationsMessage(pb::GameserverMessagePvpSituations& Message)
{
    Message.set_open_situations(readU8());
}

void TProtobufServerMessageTranslator::readTutorialHintMessage(pb::GameserverMessageTutorialHint& Message)
{
    Message.set_hint_id(readU8());
}

} // namespace quelm::protocol
