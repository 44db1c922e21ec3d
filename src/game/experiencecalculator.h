#pragma once

#include "game/experiencesample.h"

#include <QtCore/QContiguousCache>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::game
{

// The player's average experience gain per minute over the current minute and the fourteen before
// it. The sum is always divided by the full window, so the first minutes of a session rise gradually
// instead of jumping to the first minute's gain.
class TExperienceCalculator
{
public:
    explicit TExperienceCalculator(std::shared_ptr<::shared::IClockService> Clock);
    virtual ~TExperienceCalculator();

    // Records a gain at the present time of the session clock.
    void addExperience(quint64 Gain);
    void dropOldSamples(qint64 Now);
    quint64 getAverageExperiencePerMinute(qint64 Now);
    // Starts the measurement anew, as the player asks from the skills widget.
    void reset();

private:
    std::shared_ptr<::shared::IClockService> m_Clock;
    QContiguousCache<TExperienceSample> m_Samples;
};

} // namespace quelm::game
