/*
 * Turns the frame counter's current state into timestamped samples, kept in order of arrival. The
 * slot reads the rates first and then resets the counter, so each sample covers only the frames
 * since the previous one. clear empties the list once it has been handed on.
 */
#include "systemsurvey/fpshistory.h"

#include "shared/iclockservice.h"
#include "systemsurvey/fpscounter.h"

#include <stdexcept>

namespace systemsurvey
{

TFPSHistory::TFPSHistory(std::shared_ptr<TFPSCounter> pFpsCounter,
                         std::shared_ptr<shared::IClockService> pClock, QObject* pParent)
    : QObject(pParent), m_pFpsCounter(std::move(pFpsCounter)), m_pClock(std::move(pClock))
{
    if (!m_pFpsCounter || !m_pClock)
    {
        throw std::invalid_argument("TFPSHistory needs a frame counter and a clock");
    }
}

void TFPSHistory::addSample(const QDateTime& TimeStamp)
{
    m_Samples.push_back(
        TFPSSample{m_pFpsCounter->maxFps(), m_pFpsCounter->minFps(), m_pFpsCounter->averageFps(), TimeStamp});
}

void TFPSHistory::clear()
{
    m_Samples.clear();
}

int TFPSHistory::count() const
{
    return static_cast<int>(m_Samples.size());
}

const std::vector<TFPSSample>& TFPSHistory::samples() const
{
    return m_Samples;
}

std::shared_ptr<TFPSCounter> TFPSHistory::fpsCounter() const
{
    return m_pFpsCounter;
}

void TFPSHistory::sampleCurrentFPSInformationAndClearFPSCounter()
{
    addSample(m_pClock->getCurrentDateTime());
    // Resetting after the sample, not before it, keeps this window's frames in the sample.
    m_pFpsCounter->reset();
}

} // namespace systemsurvey
