#pragma once

#include "authentication/ipremiumtimestorage.h"

#include <QtCore/QObject>

#include <cstdint>
#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::game
{

// The account's premium status and its end, one for the whole program run. Every query compares
// against the time the values were last set, not the present: the remaining days shrink only
// when the server (or the web login) sends the values again.
class TPremiumTimeStorage : public QObject, public authentication::IPremiumTimeStorage
{
    Q_OBJECT

public:
    explicit TPremiumTimeStorage(std::shared_ptr<::shared::IClockService> pClock);
    ~TPremiumTimeStorage() override;

    virtual bool isPremium();
    virtual bool hasRemainingPremiumTime();
    virtual bool hasPremiumData();
    virtual bool isFreeAccount();
    std::uint32_t getRemainingPremiumDays() override;
    int getPremiumState() override;
    // Premium end in seconds since 1970-01-01 UTC.
    void setPremiumTime(bool IsPremium, std::uint32_t PremiumEnd) override;

signals:
    void premiumTimeChanged();

private:
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::uint32_t m_PremiumEnd = 0;
    bool m_IsPremium = false;
    std::uint32_t m_UpdateTime = 0;
};

} // namespace quelm::game
