/*
 * Applies game server messages about the player to the shared player data, spell storage and
 * player creature, and turns movement and rotation calls into client messages emitted as signals.
 * Most incoming handlers copy fields with casts; the vocation, tactics, blessing and path handlers
 * validate enums first and throw std::runtime_error or std::invalid_argument before anything is
 * stored or sent. On entering the world it can publish the initial tactics and inspection choice
 * as game actions, which TPlayerGameActionHandler turns into client messages. Snap-backs go to a
 * movement intent handler once one is set, otherwise straight to the player creature.
 */
#include "session/playerprotocolmessagehandler.h"

#include "config/playeroptions.h"
#include "creatures/creature.h"
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturestorage.h"
#include "game/playerdata.h"
#include "game/selectoutfitdialogdata.h"
#include "game/skill.h"
#include "game/spellstorage.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamemodel/gameactiontype.h"
#include "input/playermovementintenthandler.h"
#include "shared/iclockservice.h"

#include <QtCore/QMetaType>

#include <set>
#include <stdexcept>

namespace quelm::game
{

namespace
{

namespace pb = protobuf::protocol;

// Professions above this bound are rejected as unhandled; 0 through 4 pass.
constexpr quint32 HighestVocation = 4;

// Maps each of the eight move directions to its protocol direction; any other value throws, which
// aborts goPath before its message is emitted.
pb::PathDirection pathDirectionOf(creatures::ECreatureMoveDirection Direction)
{
    using creatures::ECreatureMoveDirection;
    switch (Direction)
    {
    case ECreatureMoveDirection::North:
        return pb::PATH_DIRECTION_NORTH;
    case ECreatureMoveDirection::NorthEast:
        return pb::PATH_DIRECTION_NORTH_EAST;
    case ECreatureMoveDirection::East:
        return pb::PATH_DIRECTION_EAST;
    case ECreatureMoveDirection::SouthEast:
        return pb::PATH_DIRECTION_SOUTH_EAST;
    case ECreatureMoveDirection::South:
        return pb::PATH_DIRECTION_SOUTH;
    case ECreatureMoveDirection::SouthWest:
        return pb::PATH_DIRECTION_SOUTH_WEST;
    case ECreatureMoveDirection::West:
        return pb::PATH_DIRECTION_WEST;
    case ECreatureMoveDirection::NorthWest:
        return pb::PATH_DIRECTION_NORTH_WEST;
    default:
        throw std::invalid_argument("Invalid direction");
    }
}

// Turns a blessing enum value into a dense index in declaration order, e.g. BLESSING_8 becomes 3;
// unknown values throw.
qint32 blessingIndexOf(int Blessing)
{
    switch (Blessing)
    {
    case pb::BLESSING_ADVENTURER:
        return 0;
    case pb::BLESSING_2:
        return 1;
    case pb::BLESSING_4:
        return 2;
    case pb::BLESSING_8:
        return 3;
    case pb::BLESSING_16:
        return 4;
    case pb::BLESSING_32:
        return 5;
    case pb::BLESSING_64:
        return 6;
    default:
        throw std::invalid_argument("Invalid enum value");
    }
}

// Names the hotkey set for the four listed professions and returns null for any other, which
// handleSwitchPresetMessage treats as nothing to switch.
const char* hotkeySetNameOf(int Profession)
{
    switch (Profession)
    {
    case pb::PROFESSION_KNIGHT:
        return "Knight";
    case pb::PROFESSION_PALADIN:
        return "Paladin";
    case pb::PROFESSION_SORCERER:
        return "Sorcerer";
    case pb::PROFESSION_DRUID:
        return "Druid";
    default:
        return nullptr;
    }
}

// The same rule as in TPlayerGameActionHandler::handleSetTacticsAction: each mode must lie between
// its enum's two named bounds, inclusive.
void checkTactics(qint64 CombatMode, qint64 PvpMode)
{
    if (CombatMode < pb::COMBAT_MODE_OFFENSIVE || CombatMode > pb::COMBAT_MODE_DEFENSIVE ||
        PvpMode < pb::PVP_MODE_DOVE || PvpMode > pb::PVP_MODE_RED_FIST)
    {
        throw std::runtime_error("unhandled enum value");
    }
}

} // namespace

TPlayerProtocolMessageHandler::TPlayerProtocolMessageHandler(
    std::shared_ptr<TPlayerData> pPlayerData, std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<TSpellStorage> pSpellStorage, std::shared_ptr<::shared::IClockService> Clock,
    const config::TPlayerOptions& PlayerOptions, bool AllowInspection)
    : m_pPlayerData(std::move(pPlayerData)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pSpellStorage(std::move(pSpellStorage)), m_Clock(std::move(Clock)), m_AllowInspection(AllowInspection)
{
    // The initial tactics come from the player options except secure mode, always 1, and pvp mode,
    // always dove; handleWorldEnteredMessage publishes them.
    m_InitialTactics.combatMode = PlayerOptions.combatMode;
    m_InitialTactics.chaseMode = PlayerOptions.chaseModeEnabled ? 1 : 0;
    m_InitialTactics.secureMode = 1;
    m_InitialTactics.pvpMode = pb::PVP_MODE_DOVE;
    // Registers the shared_ptr type under this name so showSelectOutfitDialog can carry it across
    // queued signal connections.
    qRegisterMetaType<std::shared_ptr<TSelectOutfitDialogData>>(
        "std::shared_ptr<quelm::game::TSelectOutfitDialogData>");
}

TPlayerProtocolMessageHandler::~TPlayerProtocolMessageHandler() = default;

void TPlayerProtocolMessageHandler::handlePlayerDataBasicMessage(
    const pb::GameserverMessagePlayerDataBasic& PlayerDataBasicMessage)
{
    const auto Vocation = quint32(PlayerDataBasicMessage.profession());
    // The unsigned cast also rejects negative professions, e.g. -1 becomes 4294967295, which
    // exceeds the bound.
    if (Vocation > HighestVocation)
    {
        throw std::runtime_error("unhandled enum value");
    }
    m_pPlayerData->setVocation(quint8(Vocation));
    m_pPlayerData->setHasReachedMain(PlayerDataBasicMessage.has_reached_main_land() ? 1 : 0);
}

void TPlayerProtocolMessageHandler::handlePlayerDataCurrentMessage(
    const pb::GameserverMessagePlayerDataCurrent& PlayerDataCurrentMessage)
{
    const auto& Message = PlayerDataCurrentMessage;
    TPlayerData& Data = *m_pPlayerData;
    // Fields are copied one to one, most of them narrowed to the player data's types; nothing here
    // is range-checked.
    Data.setHitPoints(quint16(Message.hit_points()));
    Data.setMaxHitPoints(quint16(Message.max_hit_points()));
    Data.setFreeCapacity(qint32(Message.free_capacity()));
    Data.setTotalCapacity(qint32(Message.total_capacity()));
    Data.setExperience(Message.experience());
    Data.setLevel(quint16(Message.level()));
    Data.setLevelPercent(quint8(Message.level_percent()));
    // The server sends the factors in hundredths.
    Data.setExperienceGainFactors(
        Message.base_experience_gain() / 100.0, Message.voucher_experience_gain() / 100.0,
        Message.low_level_experience_gain() / 100.0, Message.store_experience_boost() / 100.0,
        Message.hunting_experience_factor() / 100.0);
    Data.setMana(quint16(Message.mana()));
    Data.setMaxMana(quint16(Message.max_mana()));
    // Magic level is stored as a skill, with current level, base level and percent, like the
    // entries of handlePlayerSkillsMessage.
    Data.setSkill(SKILL_MAGIC_LEVEL, quint16(Message.magic_level()), quint16(Message.base_magic_level()),
                  quint8(Message.magic_level_percent()));
    Data.setSoulPoints(quint8(Message.soul_points()));
    Data.setBaseSpeed(quint16(Message.speed()));
    // Stamina and offline training stay in minutes and the two times in seconds; no unit
    // conversion happens here.
    Data.setStamina(qint32(Message.stamina_minutes()));
    Data.setFoodTime(qint64(Message.regeneration_seconds()));
    Data.setOfflineTraining(qint32(Message.offline_training_minutes()));
    Data.setStoreXpBoostTime(qint64(Message.experience_boost_seconds()));
    Data.setStoreXpBoostOffered(Message.experience_boost_available() ? 1 : 0);
}

void TPlayerProtocolMessageHandler::handlePlayerStateMessage(
    const pb::GameserverMessagePlayerState& PlayerStateMessage)
{
    // The full repeated status list is copied into a new vector and passed on each time.
    m_pPlayerData->setPlayerStates(
        std::vector<qint32>(PlayerStateMessage.statuses().begin(), PlayerStateMessage.statuses().end()));
}

void TPlayerProtocolMessageHandler::handleCreatureSpeedMessage(
    const pb::GameserverMessageCreatureSpeed& CreatureSpeedMessage)
{
    const auto pPlayer = m_pCreatureStorage->getPlayerCreature();
    // Speed messages about other creatures are ignored, and before the player creature exists
    // every one is ignored.
    if (pPlayer && pPlayer->getID() == CreatureSpeedMessage.creature().id())
    {
        m_pPlayerData->setSpeedAndBaseSpeed(quint16(CreatureSpeedMessage.creature().speed()),
                                            quint16(CreatureSpeedMessage.base_speed()));
    }
}

void TPlayerProtocolMessageHandler::handleSnapBackMessage(
    const pb::GameserverMessageSnapBack& SnapBackMessage)
{
    // Once an intent handler is set it takes over snap-backs entirely and the creature is not
    // touched here.
    if (m_pPlayerMovementIntentHandler)
    {
        m_pPlayerMovementIntentHandler->handleSnapBack(quint8(SnapBackMessage.direction()));
        return;
    }
    if (const auto pPlayer = m_pCreatureStorage->getPlayerCreature())
    {
        // Without an intent handler the player's movement is reset and it faces the sent
        // direction; with no player creature the message is dropped.
        pPlayer->resetMovement();
        pPlayer->setDirection(quint8(SnapBackMessage.direction()));
    }
}

void TPlayerProtocolMessageHandler::setPlayerMovementIntentHandler(
    std::shared_ptr<input::TPlayerMovementIntentHandler> pPlayerMovementIntentHandler)
{
    // Passing null returns snap-backs to the direct creature fallback.
    m_pPlayerMovementIntentHandler = std::move(pPlayerMovementIntentHandler);
}

void TPlayerProtocolMessageHandler::handleSetTacticsMessage(
    const pb::GameserverMessageSetTactics& SetTacticsMessage)
{
    // Validated first, so an out-of-range mode leaves all four stored values unchanged.
    checkTactics(SetTacticsMessage.combat_mode(), SetTacticsMessage.pvp_mode());
    m_pPlayerData->setCombatMode(SetTacticsMessage.combat_mode());
    m_pPlayerData->setChaseMode(SetTacticsMessage.chase_opponents() ? 1 : 0);
    m_pPlayerData->setSecureMode(SetTacticsMessage.secure_mode() ? 1 : 0);
    m_pPlayerData->setPvpMode(SetTacticsMessage.pvp_mode());
}

void TPlayerProtocolMessageHandler::handleWorldEnteredMessage(const pb::GameserverMessageWorldEntered&)
{
    // The initial tactics and inspection choice are published only when m_EntryAnswer.take()
    // returns true; worldEntered is emitted on every call either way.
    if (m_EntryAnswer.take())
    {
        emit publishGameAction(std::make_shared<input::TGameActionSetTactics>(m_InitialTactics));
        // The allow flag picks between the two inspect-player state codes, which
        // TPlayerGameActionHandler maps to allow-all and disallow-all.
        emit publishGameAction(std::make_shared<input::TGameActionSimple>(
            m_AllowInspection ? input::GameActionSendInspectPlayerState6
                              : input::GameActionSendInspectPlayerState7));
    }
    emit worldEntered();
}

void TPlayerProtocolMessageHandler::handleOutfitMessage(const pb::GameserverMessageOutfit& OutfitMessage)
{
    // The dialog data is built from the whole message and handed on by signal; this handler keeps
    // no reference to it.
    emit showSelectOutfitDialog(std::make_shared<TSelectOutfitDialogData>(OutfitMessage));
}

void TPlayerProtocolMessageHandler::handlePlayerSkillsMessage(
    const pb::GameserverMessagePlayerSkills& PlayerSkillsMessage)
{
    using TSkillField = const pb::SkillInfo& (pb::GameserverMessagePlayerSkills::*)() const;
    struct TSkillSource
    {
        qint32 skill;
        TSkillField field;
    };
    using Skills = pb::GameserverMessagePlayerSkills;
    // Pairs each skill id with the getter of its sub-message, built once; a further skill needs
    // only a new row here.
    static const TSkillSource Sources[] = {
        {SKILL_AXE_FIGHTING, &Skills::axe_fighting},
        {SKILL_CLUB_FIGHTING, &Skills::club_fighting},
        {SKILL_DISTANCE_FIGHTING, &Skills::distance_fighting},
        {SKILL_FIST_FIGHTING, &Skills::fist_fighting},
        {SKILL_SHIELDING, &Skills::shielding},
        {SKILL_SWORD_FIGHTING, &Skills::sword_fighting},
        {SKILL_FISHING, &Skills::fishing},
        {SKILL_CRITICAL_HIT_CHANCE, &Skills::critical_hit_chance},
        {SKILL_CRITICAL_HIT_EXTRA_DAMAGE, &Skills::critical_extra_damage},
        {SKILL_HIT_POINTS_LEECH_CHANCE, &Skills::hit_points_leech_chance},
        {SKILL_HIT_POINTS_LEECH_AMOUNT, &Skills::hit_points_leech_amount},
        {SKILL_MANA_LEECH_CHANCE, &Skills::mana_leech_chance},
        {SKILL_MANA_LEECH_AMOUNT, &Skills::mana_leech_amount},
    };
    for (const TSkillSource& Source : Sources)
    {
        // An absent sub-message reads as all zeros.
        const pb::SkillInfo& Info = (PlayerSkillsMessage.*Source.field)();
        // Each skill is stored with its current level, base level and percent, narrowed to the
        // player data's types.
        m_pPlayerData->setSkill(Source.skill, quint16(Info.level()), quint16(Info.base_level()),
                                quint8(Info.percent()));
    }
}

void TPlayerProtocolMessageHandler::handleSpellDelayMessage(
    const pb::GameserverMessageSpellDelay& SpellDelayMessage)
{
    // Cooldowns are stored as absolute clock times: now 10000 and delay_ms 2000 give an end at
    // 12000.
    const qint64 Now = m_Clock->getElapsedMilliseconds();
    m_pSpellStorage->setSpellCooldown(quint8(SpellDelayMessage.spell_id()),
                                      Now + qint64(SpellDelayMessage.delay_ms()));
}

void TPlayerProtocolMessageHandler::handleSpellGroupDelayMessage(
    const pb::GameserverMessageSpellGroupDelay& SpellGroupDelayMessage)
{
    const qint64 Now = m_Clock->getElapsedMilliseconds();
    // Group cooldowns also keep their start, Now, besides the end.
    m_pSpellStorage->setSpellGroupCooldown(quint8(SpellGroupDelayMessage.spell_group()), Now,
                                           Now + qint64(SpellGroupDelayMessage.delay_ms()));
}

void TPlayerProtocolMessageHandler::handleBlessingsMessage(
    const pb::GameserverMessageBlessings& BlessingsMessage)
{
    // A set, so repeated blessings collapse to one index; it is stored only after every value
    // converted, so an unknown blessing stores nothing.
    std::set<qint32> Blessings;
    for (const int Blessing : BlessingsMessage.blessings())
    {
        Blessings.insert(blessingIndexOf(Blessing));
    }
    m_pPlayerData->setBlessings(Blessings);
}

void TPlayerProtocolMessageHandler::handleSwitchPresetMessage(
    const pb::GameserverMessageSwitchPreset& SwitchPresetMessage)
{
    // Professions without a hotkey set name publish nothing.
    if (const char* HotkeySetName = hotkeySetNameOf(SwitchPresetMessage.profession()))
    {
        emit publishGameAction(
            std::make_shared<input::TGameActionTryToSwitchHotkeySet>(QString::fromLatin1(HotkeySetName), 1));
    }
}

void TPlayerProtocolMessageHandler::handleLoginSuccessMessage(
    const pb::GameserverMessageLoginSuccess& LoginSuccessMessage)
{
    // The boolean is stored as 1 or 0.
    m_pPlayerData->setExportModeButtonEnable(LoginSuccessMessage.expert_mode_button_enabled() ? 1 : 0);
}

void TPlayerProtocolMessageHandler::handleResourceBalanceMessage(
    const pb::GameserverMessageResourceBalance& ResourceBalanceMessage)
{
    // Only bank and inventory balances are kept; any other resource type is ignored.
    switch (ResourceBalanceMessage.resource_type())
    {
    case pb::RESOURCE_TYPE_BANK_BALANCE:
        m_pPlayerData->setBankBalance(qint64(ResourceBalanceMessage.amount()));
        break;
    case pb::RESOURCE_TYPE_INVENTORY_BALANCE:
        m_pPlayerData->setInventoryBalance(qint64(ResourceBalanceMessage.amount()));
        break;
    default:
        break;
    }
}

void TPlayerProtocolMessageHandler::goNorth()
{
    // Each step and rotation method emits one empty client message whose type alone carries the
    // meaning; goPath is the only one with content.
    emit sendGoNorth(pb::GameclientMessageGoNorth());
}

void TPlayerProtocolMessageHandler::goEast()
{
    emit sendGoEast(pb::GameclientMessageGoEast());
}

void TPlayerProtocolMessageHandler::goSouth()
{
    emit sendGoSouth(pb::GameclientMessageGoSouth());
}

void TPlayerProtocolMessageHandler::goWest()
{
    emit sendGoWest(pb::GameclientMessageGoWest());
}

void TPlayerProtocolMessageHandler::stop()
{
    emit sendStop(pb::GameclientMessageStop());
}

void TPlayerProtocolMessageHandler::cancel()
{
    emit sendCancel(pb::GameclientMessageCancel());
}

void TPlayerProtocolMessageHandler::goNorthEast()
{
    emit sendGoNorthEast(pb::GameclientMessageGoNorthEast());
}

void TPlayerProtocolMessageHandler::goSouthEast()
{
    emit sendGoSouthEast(pb::GameclientMessageGoSouthEast());
}

void TPlayerProtocolMessageHandler::goSouthWest()
{
    emit sendGoSouthWest(pb::GameclientMessageGoSouthWest());
}

void TPlayerProtocolMessageHandler::goNorthWest()
{
    emit sendGoNorthWest(pb::GameclientMessageGoNorthWest());
}

void TPlayerProtocolMessageHandler::goPath(const std::vector<creatures::ECreatureMoveDirection>& Path)
{
    pb::GameclientMessageGoPath Message;
    // Steps keep their order, e.g. {North, East} becomes PATH_DIRECTION_NORTH then
    // PATH_DIRECTION_EAST; an empty path still emits a message with no steps.
    for (const creatures::ECreatureMoveDirection Step : Path)
    {
        Message.add_steps(pathDirectionOf(Step));
    }
    emit sendGoPath(Message);
}

void TPlayerProtocolMessageHandler::rotateNorth()
{
    emit sendRotateNorth(pb::GameclientMessageRotateNorth());
}

void TPlayerProtocolMessageHandler::rotateEast()
{
    emit sendRotateEast(pb::GameclientMessageRotateEast());
}

void TPlayerProtocolMessageHandler::rotateSouth()
{
    emit sendRotateSouth(pb::GameclientMessageRotateSouth());
}

void TPlayerProtocolMessageHandler::rotateWest()
{
    emit sendRotateWest(pb::GameclientMessageRotateWest());
}

} // namespace quelm::game
