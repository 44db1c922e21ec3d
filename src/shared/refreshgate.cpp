#include "shared/refreshgate.h"

#include "shared/clockservice.h"
#include "shared/drawnframes.h"
#include "shared/exceptiontext.h"

#include <QtCore/QDebug>

#include <utility>

namespace shared
{

namespace
{

// The event loop and the frame signal run these, which no exception may reach: a failed refresh is
// logged and the next request runs again.
template <class TRun> void loggedRun(TRun&& Run)
{
    try
    {
        Run();
    }
    catch (...)
    {
        qWarning().noquote() << "A refresh held for the next turn or frame failed:"
                             << describeCurrentException();
    }
}

} // namespace

TRefreshGate::TRefreshGate(std::function<void()> Action, TDrawnFrames* pFrames, QObject* pParent)
    : QObject(pParent), m_Action(std::move(Action))
{
    setDrawnFrames(pFrames);
    m_IntervalOver.setSingleShot(true);
    connect(&m_IntervalOver, &QTimer::timeout, this, [this] { queueTurn(); });
}

TRefreshGate::~TRefreshGate() = default;

void TRefreshGate::setDrawnFrames(TDrawnFrames* pFrames)
{
    QObject::disconnect(m_FrameConnection);
    m_pFrames = pFrames;
    m_FrameOfLastRun.reset();
    if (pFrames != nullptr)
    {
        m_FrameConnection = connect(pFrames, &TDrawnFrames::frameStarted, this,
                                    [this] { loggedRun([this] { runAtFrame(); }); });
    }
}

void TRefreshGate::setMinimumInterval(int Milliseconds, std::shared_ptr<IClockService> pClock)
{
    m_MinimumInterval = Milliseconds;
    m_pClock = pClock ? std::move(pClock) : std::make_shared<TClockService>();
    // A run measured on another clock says nothing about this one.
    m_MillisecondsOfLastRun.reset();
}

bool TRefreshGate::heldByInterval()
{
    if (m_MinimumInterval <= 0 || !m_pFrames || !m_pFrames->isDrawing() || !m_MillisecondsOfLastRun)
    {
        return false;
    }
    const std::int64_t left =
        m_MinimumInterval - (m_pClock->getElapsedMilliseconds() - *m_MillisecondsOfLastRun);
    if (left <= 0)
    {
        return false;
    }
    // The timer only wakes the gate; whether the interval is over is asked of the clock again then.
    if (!m_IntervalOver.isActive())
    {
        m_IntervalOver.start(static_cast<int>(left));
    }
    return true;
}

void TRefreshGate::request()
{
    if (m_Requested)
    {
        return;
    }
    m_Requested = true;
    queueTurn();
}

void TRefreshGate::queueTurn()
{
    if (m_TurnQueued)
    {
        return;
    }
    m_TurnQueued = true;
    // Queued on this object: a turn that comes after the gate went runs nothing.
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            m_TurnQueued = false;
            loggedRun([this] { runUnlessHeldForFrame(); });
        },
        Qt::QueuedConnection);
}

void TRefreshGate::runUnlessHeldForFrame()
{
    // One that ran for the frame being drawn waits for the next frame, which runs it.
    if (m_Requested && !ranForThisFrame() && !heldByInterval())
    {
        runIfRequested();
    }
}

void TRefreshGate::runAtFrame()
{
    if (m_Requested && !heldByInterval())
    {
        runIfRequested();
    }
}

bool TRefreshGate::ranForThisFrame() const
{
    return m_pFrames && m_pFrames->isDrawing() && m_FrameOfLastRun == m_pFrames->frameNumber();
}

void TRefreshGate::runIfRequested()
{
    if (!m_Requested)
    {
        return;
    }
    m_Requested = false;
    if (m_pFrames)
    {
        m_FrameOfLastRun = m_pFrames->frameNumber();
    }
    if (m_pClock)
    {
        m_MillisecondsOfLastRun = m_pClock->getElapsedMilliseconds();
    }
    m_IntervalOver.stop();
    m_Action();
}

bool TRefreshGate::isRequested() const
{
    return m_Requested;
}

void TRefreshGate::cancel()
{
    m_Requested = false;
    m_IntervalOver.stop();
}

} // namespace shared
