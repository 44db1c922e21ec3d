/*
 * Builds the premium panel's advertisement objects. Each trigger gets its translated text and
 * image URL once, at construction, while the renew variant recomputes its text from the
 * remaining-days count it is given.
 */
#include "gamewindow/premiummessage.h"

#include <array>

namespace quelm::gamewindow
{

namespace
{

constexpr std::array<const char*, 16> TriggerTextIds{
    "premium_feature_areas",          "premium_feature_offlinetraining", "premium_feature_spells",
    "premium_feature_travel_by_boat", "premium_feature_mounts",          "premium_feature_outfits",
    "premium_feature_xp_boost",       "premium_feature_death_penalty",   "premium_feature_market",
    "premium_feature_house",          "premium_feature_large_vip_list",  "premium_feature_depot",
    "premium_feature_private_chat",   "premium_feature_promotion",       "dummy_unknown",
    "premium_feature_arena"};

// Uses the trigger's enum value as an index into the 16 translation ids; a value outside them
// yields an empty message.
QString textOfTrigger(game::EPremiumTrigger Trigger)
{
    const int Index = static_cast<int>(Trigger);
    if (Index < 0 || Index >= static_cast<int>(TriggerTextIds.size()))
    {
        return QString();
    }
    return qtTrId(TriggerTextIds[static_cast<std::size_t>(Index)]);
}

} // namespace

TPremiumMessage::TPremiumMessage(game::EPremiumTrigger Trigger)
    : m_Trigger(Trigger), m_Message(textOfTrigger(Trigger)),
      m_ImageUrl(
          QStringLiteral("image://%1/%2").arg(QStringLiteral("premium-icons")).arg(static_cast<int>(Trigger)))
{
}

TPremiumMessage::~TPremiumMessage() = default;

game::EPremiumTrigger TPremiumMessage::trigger() const
{
    return m_Trigger;
}

QString TPremiumMessage::message() const
{
    return m_Message;
}

QString TPremiumMessage::imageUrl() const
{
    return m_ImageUrl;
}

TPremiumMessageRenewPremium::TPremiumMessageRenewPremium() : TPremiumMessage(game::PREMIUM_TRIGGER_UNKNOWN) {}

void TPremiumMessageRenewPremium::setRemainingDays(std::uint16_t RemainingDays)
{
    if (RemainingDays == m_RemainingDays)
    {
        return;
    }
    m_RemainingDays = RemainingDays;
    emit messageChanged();
}

QString TPremiumMessageRenewPremium::message() const
{
    // Exactly 1 day picks the singular text, and every other count, 0 included, picks the plural;
    // arg then fills in the number.
    return (m_RemainingDays == 1 ? qtTrId("premium_time_expires") : qtTrId("premium_time_expires_plural"))
        .arg(m_RemainingDays);
}

} // namespace quelm::gamewindow
