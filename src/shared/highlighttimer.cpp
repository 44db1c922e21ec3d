/*
 * Wraps a single-shot QTimer whose running state is the highlight. start and stop emit changed at
 * once, and when the interval runs out the timer emits changed and then timeout.
 */
#include "shared/highlighttimer.h"

namespace shared
{

THighlightTimer::THighlightTimer(int IntervalMilliseconds, QObject* pParent) : QObject(pParent), m_Timer(this)
{
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(IntervalMilliseconds);
    // Connected in this order so listeners see `highlighted` false before `timeout`.
    connect(&m_Timer, &QTimer::timeout, this, &THighlightTimer::changed);
    connect(&m_Timer, &QTimer::timeout, this, &THighlightTimer::timeout);
}

THighlightTimer::~THighlightTimer() = default;

bool THighlightTimer::highlighted() const
{
    // isActive is already false when the timer signals timeout, so listeners of changed read
    // false.
    return m_Timer.isActive();
}

void THighlightTimer::start()
{
    m_Timer.start();
    emit changed();
}

void THighlightTimer::stop()
{
    m_Timer.stop();
    emit changed();
}

} // namespace shared
