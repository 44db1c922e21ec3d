#pragma once

#include <cstdint>

namespace quelm::authentication
{

// The account's premium time as the login hands it on; the game's premium time storage, which is
// built after this library, implements it.
class IPremiumTimeStorage
{
public:
    virtual ~IPremiumTimeStorage() = default;

    // Premium end in seconds since 1970-01-01 UTC.
    virtual void setPremiumTime(bool IsPremium, std::uint32_t PremiumEnd) = 0;
    virtual int getPremiumState() = 0;
    virtual std::uint32_t getRemainingPremiumDays() = 0;
};

} // namespace quelm::authentication
