/*
 * Turns a player's data into the rows of the skills widget. skillsRowValues picks, by row kind,
 * the value text, bar fill, colours and tooltip. The anonymous-namespace helpers build the
 * experience, stamina and experience-gain parts. A skill's colour and bonus text come from
 * comparing its current value with its base value. The experience-gain rate sums four server
 * factors and scales the sum by the hunting multiplier. Every bar fill is clamped to 0..1 before
 * the row is returned.
 */
#include "gamewindow/skillsrows.h"

#include "game/playerdata.h"
#include "gamewindow/numbertexts.h"
#include "shared/gamerules.h"

#include <algorithm>
#include <cmath>

namespace quelm::gamewindow
{

namespace
{

using TFactors = std::array<double, 5>;
// Indices into the five factors that getExperienceGainFactors returns; experienceGainRate and
// buildXpGainTooltip read them by these names.
enum EExperienceFactor
{
    FactorBase = 0,
    FactorVoucher = 1,
    FactorLowLevel = 2,
    FactorStoreBoost = 3,
    FactorHuntingMultiplier = 4
};

// Stamina thresholds as fillStamina uses them: the bar is full at 2520 minutes, 840 and below gets
// the malus tooltip, and above 2400 gets the premium tooltip.
constexpr int StaminaFullBarMinutes = 2520;
constexpr int OfflineTrainingFullBarMinutes = 720;
constexpr int StaminaMalusMinutes = 840;
constexpr int StaminaPremiumMinutes = 2400;
const QColor SkillProgressColour(0, 192, 0);

// Rounds half up for non-negative factors, e.g. 0.5 becomes 50.5 and is truncated to 50.
int percentOf(double Factor)
{
    return static_cast<int>(Factor * 100 + 0.5);
}

QString number(std::int64_t Value)
{
    return formatNumberEnglishLocale(static_cast<double>(Value));
}

// Puts the bonus text on its own line above the tooltip; an empty bonus text leaves the tooltip
// unchanged.
QString withBonusText(const QString& BonusText, const QString& Tooltip)
{
    return BonusText.isEmpty() ? Tooltip : QStringLiteral("%1\n%2").arg(BonusText, Tooltip);
}

// Remaining stops at 0 once experience reaches the next level's threshold, so the unsigned
// subtraction cannot wrap. Example: 9000 remaining at 150 per minute gives 9000 per hour and 60
// minutes.
QString experienceTooltip(const game::TPlayerData& PlayerData, const TSkillsRowContext& Context)
{
    const std::uint64_t Next =
        ::shared::experienceForLevel(static_cast<std::uint16_t>(PlayerData.getLevel() + 1));
    const std::uint64_t Experience = PlayerData.getExperience();
    const std::uint64_t Remaining = Next > Experience ? Next - Experience : 0;
    // Without a measured rate, the plain tooltip is shown with 0 and not with the remaining
    // experience.
    if (!Context.experiencePerMinute)
    {
        return qtTrId("exp_to_levelup_tooltip").arg(formatUnsigned64(0));
    }
    const std::uint64_t PerMinute = *Context.experiencePerMinute;
    const std::uint64_t PerHour = PerMinute * 60;
    const std::uint64_t Minutes = PerMinute == 0 ? 0 : Remaining / PerMinute;
    // A rate of 0 per minute makes PerHour 0, so the estimate is skipped and only the remaining
    // experience is shown.
    if (PerHour != 0)
    {
        return qtTrId("exp_to_levelup_progress_tooltip")
            .arg(formatUnsigned64(Remaining), formatUnsigned64(PerHour),
                 formatHoursAndMinutes(static_cast<int>(std::min<std::uint64_t>(Minutes, INT32_MAX))));
    }
    return qtTrId("exp_to_levelup_tooltip").arg(formatUnsigned64(Remaining));
}

// The text uses minutes clamped at 0, but the bar uses the raw value, which the caller clamps.
// Example: 2460 minutes gives about 0.976 of the bar, a green bar and the premium tooltip. Exactly
// 840 gets the malus tooltip and keeps the row's default colour.
void fillStamina(int Minutes, TSkillsRowValues& Row)
{
    Row.value = formatMinutesAsClockTime(std::max(Minutes, 0));
    Row.progress = static_cast<double>(Minutes) / StaminaFullBarMinutes;
    const QString Time = formatHoursAndMinutes(std::max(Minutes, 0));
    if (Minutes <= 0)
    {
        Row.tooltip = qtTrId("no_stamina_left_tooltip");
        Row.progressColour = QColor(255, 0, 0);
    }
    else if (Minutes <= StaminaMalusMinutes)
    {
        Row.tooltip = qtTrId("stamina_left_malus_tooltip").arg(Time);
    }
    else if (Minutes <= StaminaPremiumMinutes)
    {
        Row.tooltip = qtTrId("stamina_left_tooltip").arg(Time);
        Row.progressColour = QColor(192, 96, 0);
    }
    else
    {
        Row.tooltip = qtTrId("stamina_left_premium_tooltip").arg(Time);
        Row.progressColour = QColor(0, 255, 0);
    }
}

} // namespace

// A value reduced to exactly 0 gets its own colour. Value 0 with base 10 gives MODIFIER_ZERO,
// while value 0 with base 0 gives DEFAULT.
TSkillsWidgetEntryData::EValueColorType skillValueColour(std::int64_t Value, std::int64_t Base)
{
    if (Base < Value)
    {
        return TSkillsWidgetEntryData::MODIFIER_POSITIVE;
    }
    if (Value < Base)
    {
        return Value == 0 ? TSkillsWidgetEntryData::MODIFIER_ZERO : TSkillsWidgetEntryData::MODIFIER_NEGATIVE;
    }
    return TSkillsWidgetEntryData::DEFAULT;
}

// Builds text such as "35 = 30 +5" for value 35 and base 30, or "25 = 30 -5" for 25. Equal values
// give an empty string, so withBonusText shows the tooltip alone.
QString skillBonusText(std::int64_t Value, std::int64_t Base)
{
    if (Value == Base)
    {
        return QString();
    }
    const std::int64_t Difference = Value - Base;
    return QStringLiteral("%1 = %2 %3%4")
        .arg(number(Value), number(Base), Difference > 0 ? QStringLiteral("+") : QStringLiteral("-"),
             number(Difference > 0 ? Difference : -Difference));
}

// Example: base 1.0, voucher 0.5, low level 0, store boost 0 and hunting 1.5 give 1.5 * 1.5 * 100
// + 0.5 = 225.5, cast to 225.
std::uint16_t experienceGainRate(const TFactors& Factors)
{
    const double Sum =
        Factors[FactorBase] + Factors[FactorVoucher] + Factors[FactorLowLevel] + Factors[FactorStoreBoost];
    const double Rate = Sum * Factors[FactorHuntingMultiplier] * 100 + 0.5;
    // Server factors are bounded here so the cast stays defined.
    return static_cast<std::uint16_t>(std::clamp(Rate, 0.0, 65535.0));
}

// One line per factor that applies is appended to the default line. The store-boost line appears
// only while boost time is left.
QString buildXpGainTooltip(std::uint16_t Rate, const TFactors& Factors, int StaminaMinutes, bool Premium,
                           std::int64_t BoostSeconds)
{
    QString Text = qtTrId("xp_gain_default_tooltip").arg(Rate).arg(percentOf(Factors[FactorBase]));
    if (Factors[FactorLowLevel] > 0)
    {
        Text += qtTrId("xp_gain_lowlevel_tooltip").arg(percentOf(Factors[FactorLowLevel]));
    }
    if (BoostSeconds > 0)
    {
        // Boost time left with a zero factor means the boost is paused.
        if (Factors[FactorStoreBoost] == 0.0)
        {
            Text += qtTrId("xp_gain_storeboost_paused_tooltip").arg(percentOf(Factors[FactorStoreBoost]));
        }
        else
        {
            Text += qtTrId("xp_gain_storeboost_running_tooltip")
                        .arg(percentOf(Factors[FactorStoreBoost]))
                        .arg(formatMinutesAsClockTime(static_cast<int>((BoostSeconds + 59) / 60)));
        }
    }
    if (Factors[FactorVoucher] > 0)
    {
        Text += qtTrId("xp_gain_voucher_tooltip").arg(percentOf(Factors[FactorVoucher]));
    }
    const double Hunting = Factors[FactorHuntingMultiplier];
    // The bonus time is the premium stamina above 2400 minutes; 2460 minutes shows as 60.
    if (Hunting > 1.0)
    {
        // The bonus time left is never below zero, also for a player without premium.
        const int Stamina = Premium ? StaminaMinutes : 0;
        Text += qtTrId("xp_gain_hunting_bonus_tooltip")
                    .arg(QString::number(Hunting, 'g', 2),
                         formatMinutesAsClockTime(std::max(Stamina - StaminaPremiumMinutes, 0)));
    }
    else if (Hunting < 1.0)
    {
        Text += qtTrId("xp_gain_hunting_malus_tooltip").arg(QString::number(Hunting, 'g', 2));
    }
    return Text;
}

// Both members of the pair fill the tooltip, whichever of them was asked for. The bonus text, when
// wanted, comes from the asked kind alone.
QString skillPairTooltip(int Kind, const game::TPlayerData& PlayerData, bool WithBonusText)
{
    // Each pair starts at the odd kind: 21 and 22, 23 and 24, 25 and 26.
    const int First = Kind - ((Kind - SkillsRowCriticalHitChance) % 2);
    const char* pTextId = First == SkillsRowCriticalHitChance       ? "crit_damage_tooltip"
                          : First == SkillsRowCriticalHitChance + 2 ? "hit_points_leech_tooltip"
                                                                    : "mana_leech_tooltip";
    const QString Tooltip = qtTrId(pTextId)
                                .arg(number(PlayerData.getSkill(First).value))
                                .arg(number(PlayerData.getSkill(First + 1).value));
    if (!WithBonusText)
    {
        return Tooltip;
    }
    const game::TSkillValue Own = PlayerData.getSkill(Kind);
    return withBonusText(skillBonusText(Own.value, Own.baseValue), Tooltip);
}

// Unknown kinds fall through the default branch and return the row as default-constructed, apart
// from the clamped progress.
TSkillsRowValues skillsRowValues(int Kind, const game::TPlayerData& PlayerData,
                                 const TSkillsRowContext& Context)
{
    TSkillsRowValues Row;
    switch (Kind)
    {
    case SkillsRowExperience:
        Row.value = formatUnsigned64(PlayerData.getExperience());
        Row.progress = PlayerData.getLevelPercent() / 100.0;
        Row.tooltip = experienceTooltip(PlayerData, Context);
        break;
    case SkillsRowLevel:
        Row.value = number(PlayerData.getLevel());
        Row.progress = PlayerData.getLevelPercent() / 100.0;
        // The tooltip shows the percent still needed: at 37 percent it shows 63.
        Row.tooltip = qtTrId("skill_progress_tooltip").arg(100 - PlayerData.getLevelPercent());
        break;
    case SkillsRowExperienceGain:
    {
        const std::uint16_t Rate = experienceGainRate(PlayerData.getExperienceGainFactors());
        Row.value = QStringLiteral("%1%").arg(Rate);
        // The rate is coloured against 100 percent, so a boosted rate shows as positive and a
        // reduced one as negative.
        Row.valueColour = skillValueColour(Rate, 100);
        Row.tooltip = buildXpGainTooltip(Rate, PlayerData.getExperienceGainFactors(), PlayerData.getStamina(),
                                         Context.premium, PlayerData.getStoreXpBoostTime());
        break;
    }
    case SkillsRowHitPoints:
        Row.value = number(PlayerData.getHitPoints());
        Row.tooltip = qtTrId("x_of_y_foos_left_tooltips")
                          .arg(number(PlayerData.getHitPoints()), number(PlayerData.getMaxHitPoints()),
                               qtTrId("hit_points"));
        break;
    case SkillsRowMana:
        Row.value = number(PlayerData.getMana());
        Row.tooltip = qtTrId("x_of_y_foos_left_tooltips")
                          .arg(number(PlayerData.getMana()), number(PlayerData.getMaxMana()), qtTrId("mana"));
        break;
    case SkillsRowSpeed:
    {
        game::TSkillValue Speed = PlayerData.getSpeed();
        // The context's current speed replaces only the value. The base stays the server's, so
        // colour and bonus text compare against it.
        Speed.value = Context.currentSpeed.value_or(Speed.value);
        Row.value = number(Speed.value);
        Row.valueColour = skillValueColour(Speed.value, Speed.baseValue);
        Row.tooltip = skillBonusText(Speed.value, Speed.baseValue);
        break;
    }
    case SkillsRowCapacity:
    {
        // Capacities are kept in hundredths; a negative value from the server shows as 0.
        const auto Free = static_cast<std::uint32_t>(std::max(PlayerData.getFreeCapacity(), 0)) / 100;
        const auto Total = static_cast<std::uint32_t>(std::max(PlayerData.getTotalCapacity(), 0)) / 100;
        // Example: 12345 hundredths of free capacity shows as 123.
        Row.value = formatUnsigned32(Free);
        Row.tooltip = qtTrId("x_of_y_foos_left_tooltips")
                          .arg(formatUnsigned32(Free), formatUnsigned32(Total), qtTrId("capacity"));
        break;
    }
    case SkillsRowFood:
    {
        const std::int64_t Seconds = PlayerData.getFoodTime();
        Row.value = formatSecondsAsClockTime(std::max<std::int64_t>(Seconds, 0));
        // Zero or negative food time shows the hungry tooltip, and the clock shows 0.
        Row.tooltip = Seconds <= 0 ? qtTrId("food_hungry_tooltip")
                                   : qtTrId("food_tooltip").arg(formatMinutesAndSeconds(Seconds));
        break;
    }
    case SkillsRowSoulPoints:
        Row.value = number(PlayerData.getSoulPoints());
        break;
    case SkillsRowStamina:
        fillStamina(PlayerData.getStamina(), Row);
        break;
    case SkillsRowOfflineTraining:
    {
        const int Minutes = std::max(PlayerData.getOfflineTraining(), 0);
        Row.value = formatMinutesAsClockTime(Minutes);
        // The offline-training bar is full at 720 minutes.
        Row.progress = static_cast<double>(Minutes) / OfflineTrainingFullBarMinutes;
        Row.tooltip = qtTrId("offline_training_left_tooltip").arg(formatHoursAndMinutes(Minutes));
        break;
    }
    default:
        if (Kind == SkillsRowMagicLevel || (Kind >= SkillsRowShielding && Kind <= SkillsRowFishing))
        {
            const game::TSkillValue Skill = PlayerData.getSkill(Kind);
            Row.value = number(Skill.value);
            Row.valueColour = skillValueColour(Skill.value, Skill.baseValue);
            // The skill's percent is turned into the 0..1 fill that the bar expects.
            Row.progress = Skill.percent / 100.0;
            // Magic level keeps the default red bar; only the fighting skills fill in green.
            if (Kind != SkillsRowMagicLevel)
            {
                Row.progressColour = SkillProgressColour;
            }
            Row.tooltip = withBonusText(skillBonusText(Skill.value, Skill.baseValue),
                                        qtTrId("skill_progress_tooltip").arg(100 - Skill.percent));
        }
        else if (Kind >= SkillsRowCriticalHitChance && Kind <= SkillsRowManaLeechAmount)
        {
            const game::TSkillValue Skill = PlayerData.getSkill(Kind);
            // These rows show their value as a percentage.
            Row.value = number(Skill.value) + QStringLiteral("%");
            Row.valueColour = skillValueColour(Skill.value, Skill.baseValue);
            Row.tooltip = skillPairTooltip(Kind, PlayerData, true);
        }
        break;
    }
    // A bar never draws beyond its ends, whatever the server sends.
    Row.progress = std::clamp(Row.progress, 0.0, 1.0);
    return Row;
}

} // namespace quelm::gamewindow
