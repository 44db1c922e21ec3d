#include "systemsurvey/fpshistory.h"

#include "shared/iclockservice.h"
#include "systemsurvey/fpscounter.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSHistory::TFPSHistory(std::shared_ptr<TFPSCounter> fpsCounter,
                         std::shared_ptr<shared::IClockService> clock, QObject* parent)
    : QObject(parent), m_fpsCounter(std::move(fpsCounter)), m_clock(std::move(clock))
{
    if (!m_fpsCounter || !m_clock)
    {
        throw std::invalid_argument("TFPSHistory needs a frame counter and a clock");
    }
}

void TFPSHistory::addSample(const QDateTime& timeStamp)
{
    m_samples.push_back(
        TFPSSample{m_fpsCounter->maxFps(), m_fpsCounter->minFps(), m_fpsCounter->averageFps(), timeStamp});
}

void TFPSHistory::clear()
{
    m_samples.clear();
}

int TFPSHistory::count() const
{
    return static_cast<int>(m_samples.size());
}

const std::vector<TFPSSample>& TFPSHistory::samples() const
{
    return m_samples;
}

std::shared_ptr<TFPSCounter> TFPSHistory::fpsCounter() const
{
    return m_fpsCounter;
}

void TFPSHistory::sampleCurrentFPSInformationAndClearFPSCounter()
{
    addSample(m_clock->getCurrentDateTime());
    m_fpsCounter->reset();
}

} // namespace systemsurvey
