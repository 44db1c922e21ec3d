#pragma once

#include "qmlcomponents/skillswidgetentrydata.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <cstdint>
#include <optional>

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::gamewindow
{

// The row kinds of the skills widget; the skill kinds are also the player data's skill ids.
enum ESkillsRowKind : int
{
    SkillsRowNone = 0,
    SkillsRowExperience = 1,
    SkillsRowLevel = 2,
    SkillsRowExperienceGain = 3,
    SkillsRowMagicLevel = 4,
    SkillsRowHitPoints = 6,
    SkillsRowMana = 7,
    SkillsRowSpeed = 8,
    SkillsRowCapacity = 9,
    SkillsRowShielding = 10,
    SkillsRowFishing = 16,
    SkillsRowFood = 17,
    SkillsRowSoulPoints = 18,
    SkillsRowStamina = 19,
    SkillsRowOfflineTraining = 20,
    SkillsRowCriticalHitChance = 21,
    SkillsRowManaLeechAmount = 26
};

// What one value row shows.
struct TSkillsRowValues
{
    QString value;
    TSkillsWidgetEntryData::EValueColorType valueColour = TSkillsWidgetEntryData::DEFAULT;
    double progress = 0.0;
    QColor progressColour = QColor(192, 0, 0);
    QString tooltip;
};

// What the rows read besides the player data.
struct TSkillsRowContext
{
    // Experience per minute of the session's calculator; empty without a calculator.
    std::optional<std::uint64_t> experiencePerMinute;
    // The speed of the player's creature, which replaces the player data's current speed.
    std::optional<std::uint16_t> currentSpeed;
    bool premium = false;
};

TSkillsWidgetEntryData::EValueColorType skillValueColour(std::int64_t Value, std::int64_t Base);
// "45 = 40 +5"; empty when the value equals its base.
QString skillBonusText(std::int64_t Value, std::int64_t Base);
std::uint16_t experienceGainRate(const std::array<double, 5>& Factors);
QString buildXpGainTooltip(std::uint16_t Rate, const std::array<double, 5>& Factors, int StaminaMinutes,
                           bool Premium, std::int64_t BoostSeconds);
// The tooltip of a critical-hit, hit-point-leech or mana-leech pair, with the row's own bonus text
// first when it has one.
QString skillPairTooltip(int Kind, const game::TPlayerData& PlayerData, bool WithBonusText);
TSkillsRowValues skillsRowValues(int Kind, const game::TPlayerData& PlayerData,
                                 const TSkillsRowContext& Context);

} // namespace quelm::gamewindow
