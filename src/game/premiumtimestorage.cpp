#include "game/premiumtimestorage.h"

#include "shared/iclockservice.h"

#include <QtCore/QDateTime>

namespace quelm::game
{

namespace
{

constexpr std::uint32_t SecondsPerDay = 86400;

} // namespace

TPremiumTimeStorage::TPremiumTimeStorage(std::shared_ptr<::shared::IClockService> pClock)
    : m_pClock(std::move(pClock))
{
}

TPremiumTimeStorage::~TPremiumTimeStorage() = default;

bool TPremiumTimeStorage::isPremium()
{
    return m_IsPremium;
}

bool TPremiumTimeStorage::hasRemainingPremiumTime()
{
    // Time remains while the end still lies after the moment the server reported it.
    return m_IsPremium && m_PremiumEnd > m_UpdateTime;
}

bool TPremiumTimeStorage::hasPremiumData()
{
    return m_IsPremium || m_PremiumEnd != 0;
}

bool TPremiumTimeStorage::isFreeAccount()
{
    return getPremiumState() == 0;
}

std::uint32_t TPremiumTimeStorage::getRemainingPremiumDays()
{
    return m_PremiumEnd > m_UpdateTime ? (m_PremiumEnd - m_UpdateTime) / SecondsPerDay : 0;
}

int TPremiumTimeStorage::getPremiumState()
{
    if (!m_IsPremium)
    {
        return 0;
    }
    // 1 while the premium period runs (the character list shows its days), 2 for the flag without
    // a running period (shown as free premium).
    return m_PremiumEnd >= m_UpdateTime ? 1 : 2;
}

void TPremiumTimeStorage::setPremiumTime(bool IsPremium, std::uint32_t PremiumEnd)
{
    m_IsPremium = IsPremium;
    m_PremiumEnd = PremiumEnd;
    m_UpdateTime = static_cast<std::uint32_t>(m_pClock->getCurrentDateTime().toMSecsSinceEpoch() / 1000);
    emit premiumTimeChanged();
}

} // namespace quelm::game
