#include "shared/highlighttimer.h"

namespace shared
{

THighlightTimer::THighlightTimer(int intervalMilliseconds, QObject* parent) : QObject(parent), m_timer(this)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMilliseconds);
    // Connected in this order so listeners see `highlighted` false before `timeout`.
    connect(&m_timer, &QTimer::timeout, this, &THighlightTimer::changed);
    connect(&m_timer, &QTimer::timeout, this, &THighlightTimer::timeout);
}

THighlightTimer::~THighlightTimer() = default;

bool THighlightTimer::highlighted() const
{
    return m_timer.isActive();
}

void THighlightTimer::start()
{
    m_timer.start();
    emit changed();
}

void THighlightTimer::stop()
{
    m_timer.stop();
    emit changed();
}

} // namespace shared
