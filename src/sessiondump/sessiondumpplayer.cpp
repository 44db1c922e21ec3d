#include "sessiondump/sessiondumpplayer.h"

#include "sessiondump/sessiondumppacketheader.h"
#include "sessiondump/sessiondumpprocessor.h"
#include "shared/timelapseclockservice.h"

#include <QtCore/QDebug>

#include <exception>
#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

namespace
{

constexpr std::int64_t nanosecondsPerMillisecond = 1000000;

// Replay times come from game actions and hint files; a time whose nanoseconds do not fit is
// held at the largest one that does.
std::int64_t millisecondsToNanoseconds(std::int64_t milliseconds)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / nanosecondsPerMillisecond;
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min() / nanosecondsPerMillisecond;
    if (milliseconds > largest)
    {
        milliseconds = largest;
    }
    else if (milliseconds < smallest)
    {
        milliseconds = smallest;
    }
    return milliseconds * nanosecondsPerMillisecond;
}

} // namespace

TSessiondumpPlayer::TSessiondumpPlayer(std::shared_ptr<TSessiondumpProcessor> processor,
                                       std::shared_ptr<::shared::TTimeLapseClockService> clock)
    : m_processor(std::move(processor)), m_clock(std::move(clock))
{
    if (!m_processor || !m_clock)
    {
        throw std::invalid_argument("TSessiondumpPlayer needs a processor and a clock");
    }
}

TSessiondumpPlayer::~TSessiondumpPlayer() = default;

void TSessiondumpPlayer::start()
{
    try
    {
        m_startTime = m_processor->metadata().startTime;
        m_clock->pause();
        m_clock->setStartDateTime(m_startTime);
        m_clock->setOffset(0);
        m_startMilliseconds = m_clock->getElapsedMilliseconds();
        m_clock->resume();
        m_processor->startProcessingOfSessiondump();
        m_playing = true;
    }
    catch (...)
    {
        stopAfterError();
        throw;
    }
}

void TSessiondumpPlayer::update()
{
    if (!m_playing || m_failed)
    {
        return;
    }
    if (m_finished)
    {
        // Resumed after the end: the replay time stands still again, as at the end, but the
        // end is not announced a second time.
        m_playing = false;
        m_clock->pause();
        return;
    }
    try
    {
        processDuePackets();
    }
    catch (...)
    {
        stopAfterError();
        throw;
    }
}

void TSessiondumpPlayer::stopAfterError()
{
    m_failed = true;
    m_playing = false;
    m_clock->pause();
}

void TSessiondumpPlayer::processDuePackets()
{
    const std::int64_t now = elapsedTime();
    while (m_processor->hasMorePackets())
    {
        const std::int64_t timestamp = static_cast<std::int64_t>(m_processor->nextPacketHeader().timestamp);
        if (m_skipTarget != noSkipTarget && timestamp >= m_skipTarget)
        {
            // The replay jumps to the target without waiting; the packet waits for the resume.
            m_clock->pause();
            m_clock->setOffset(millisecondsToNanoseconds(m_skipTarget));
            pause();
            m_skipTarget = noSkipTarget;
            return;
        }
        if (now < timestamp)
        {
            return;
        }
        m_processor->processPacket();
    }
    if (m_processor->isAtEnd())
    {
        finish();
        return;
    }
    // The whole recording is in memory, so bytes that do not make a packet now never will.
    throw std::runtime_error("Sessiondump ends inside a packet");
}

void TSessiondumpPlayer::finish()
{
    // Once: the end stays the end, and a resume after it (the tutorial resumes on every tick
    // when no hint is due) must not announce it again.
    m_finished = true;
    pause();
    emit finished();
}

void TSessiondumpPlayer::setSkipTarget(std::int64_t skipTarget)
{
    m_skipTarget = skipTarget;
}

std::int64_t TSessiondumpPlayer::skipTarget() const
{
    return m_skipTarget;
}

std::int64_t TSessiondumpPlayer::elapsedTime()
{
    return m_clock->getElapsedMilliseconds() - m_startMilliseconds;
}

void TSessiondumpPlayer::pause()
{
    m_playing = false;
    m_clock->pause();
    emit paused();
}

void TSessiondumpPlayer::resume()
{
    m_playing = true;
    m_clock->resume();
}

void TSessiondumpPlayer::skipTo(std::int64_t time)
{
    m_clock->setOffset(millisecondsToNanoseconds(time));
    resume();
}

void TSessiondumpPlayer::setGameActionDecoder(TGameActionDecoder decoder)
{
    m_gameActionDecoder = std::move(decoder);
}

void TSessiondumpPlayer::handleReplayControl(const TReplayControl& control)
{
    switch (control.type)
    {
    case pauseActionType:
        pause();
        break;
    case resumeActionType:
        resume();
        break;
    case skipToActionType:
        skipTo(control.targetTime);
        break;
    default:
        break;
    }
}

bool TSessiondumpPlayer::isPlaying() const
{
    return m_playing;
}

bool TSessiondumpPlayer::isFinished() const
{
    return m_finished;
}

void TSessiondumpPlayer::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || !m_gameActionDecoder)
    {
        return;
    }
    try
    {
        handleReplayControl(m_gameActionDecoder(*pGameAction));
    }
    catch (const std::exception& error)
    {
        qWarning().noquote() << "Sessiondump player could not handle a game action:" << error.what();
    }
}

} // namespace quelm::sessiondump
