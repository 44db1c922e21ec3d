#include "sessiondump/sessiondumpplayer.h"
#include "shared/exceptiontext.h"

#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactiontype.h"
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
std::int64_t millisecondsToNanoseconds(std::int64_t Milliseconds)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / nanosecondsPerMillisecond;
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min() / nanosecondsPerMillisecond;
    if (Milliseconds > largest)
    {
        Milliseconds = largest;
    }
    else if (Milliseconds < smallest)
    {
        Milliseconds = smallest;
    }
    return Milliseconds * nanosecondsPerMillisecond;
}

} // namespace

TSessiondumpPlayer::TSessiondumpPlayer(std::shared_ptr<TSessiondumpProcessor> pProcessor,
                                       std::shared_ptr<::shared::TTimeLapseClockService> pClock)
    : m_pProcessor(std::move(pProcessor)), m_pClock(std::move(pClock))
{
    if (!m_pProcessor || !m_pClock)
    {
        throw std::invalid_argument("TSessiondumpPlayer needs a processor and a clock");
    }
}

TSessiondumpPlayer::~TSessiondumpPlayer() = default;

void TSessiondumpPlayer::start()
{
    try
    {
        m_StartTime = m_pProcessor->metadata().startTime;
        m_pClock->pause();
        m_pClock->setStartDateTime(m_StartTime);
        m_pClock->setOffset(0);
        m_StartMilliseconds = m_pClock->getElapsedMilliseconds();
        m_pClock->resume();
        m_pProcessor->startProcessingOfSessiondump();
        m_Playing = true;
    }
    catch (...)
    {
        stopAfterError();
        throw;
    }
}

void TSessiondumpPlayer::update()
{
    if (!m_Playing || m_Failed)
    {
        return;
    }
    if (m_Finished)
    {
        // Resumed after the end: the replay time stands still again, as at the end, but the
        // end is not announced a second time.
        m_Playing = false;
        m_pClock->pause();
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
    m_Failed = true;
    m_Playing = false;
    m_pClock->pause();
}

void TSessiondumpPlayer::processDuePackets()
{
    const std::int64_t now = elapsedTime();
    while (m_pProcessor->hasMorePackets())
    {
        const std::int64_t timestamp = static_cast<std::int64_t>(m_pProcessor->nextPacketHeader().timestamp);
        if (m_SkipTarget != noSkipTarget && timestamp >= m_SkipTarget)
        {
            // The replay jumps to the target without waiting; the packet waits for the resume.
            m_pClock->pause();
            m_pClock->setOffset(millisecondsToNanoseconds(m_SkipTarget));
            pause();
            m_SkipTarget = noSkipTarget;
            return;
        }
        if (now < timestamp)
        {
            return;
        }
        m_pProcessor->processPacket();
    }
    if (m_pProcessor->isAtEnd())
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
    m_Finished = true;
    pause();
    emit finished();
}

void TSessiondumpPlayer::setSkipTarget(std::int64_t SkipTarget)
{
    m_SkipTarget = SkipTarget;
}

std::int64_t TSessiondumpPlayer::skipTarget() const
{
    return m_SkipTarget;
}

std::int64_t TSessiondumpPlayer::elapsedTime()
{
    return m_pClock->getElapsedMilliseconds() - m_StartMilliseconds;
}

void TSessiondumpPlayer::pause()
{
    m_Playing = false;
    m_pClock->pause();
    emit paused();
}

void TSessiondumpPlayer::resume()
{
    m_Playing = true;
    m_pClock->resume();
}

void TSessiondumpPlayer::skipTo(std::int64_t Time)
{
    m_pClock->setOffset(millisecondsToNanoseconds(Time));
    resume();
}

bool TSessiondumpPlayer::isPlaying() const
{
    return m_Playing;
}

bool TSessiondumpPlayer::isFinished() const
{
    return m_Finished;
}

void TSessiondumpPlayer::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case quelm::input::GameActionPauseSessiondump:
            pause();
            break;
        case quelm::input::GameActionResumeSessiondump:
            resume();
            break;
        case quelm::input::GameActionSessiondumpSkipTo:
            skipTo(
                static_cast<const quelm::input::TGameActionSessiondumpSkipTo&>(*pGameAction).getTargetTime());
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        qWarning().noquote() << "Sessiondump player could not handle a game action:"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

} // namespace quelm::sessiondump
