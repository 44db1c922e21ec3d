#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace shared
{

class IClockService;
class TDrawnFrames;

// The gate through which a window that is open takes the server's changes: a burst of requests
// runs the refresh once, at the next turn of the event loop, and where frames are drawn at most once
// per frame, so that messages coming one read each faster than the window is drawn still cost one
// refresh per frame, with the last state. Without frames it is once per turn.
class TRefreshGate : public QObject
{
public:
    explicit TRefreshGate(std::function<void()> Action, TDrawnFrames* pFrames = nullptr,
                          QObject* pParent = nullptr);
    ~TRefreshGate() override;

    // The frames to hold a second refresh for; none runs once per turn.
    void setDrawnFrames(TDrawnFrames* pFrames);
    // While frames are drawn, a refresh runs at most once in that time: for a window whose every
    // refresh costs the frame a layout of its own, so that a flood of changes leaves frames for the
    // rest of the client. The last state still shows once the time is over. The time is read from
    // pClock, or from the wall clock when none is given.
    void setMinimumInterval(int Milliseconds, std::shared_ptr<IClockService> pClock = nullptr);
    // Asks for a refresh; more requests before it runs add nothing. An exception of a run at a turn
    // or a frame is logged there; one of runIfRequested reaches its caller.
    void request();
    // Runs a requested refresh at once (for a reader that needs it done now); nothing when none is.
    void runIfRequested();
    // Runs a requested refresh now as its turn would: at once, unless one ran for the frame being
    // drawn, when the next frame runs it. For a refresh that another gate's run asks for, which
    // then costs no second refresh in a frame.
    void runUnlessHeldForFrame();
    bool isRequested() const;
    // Forgets a request, for a state the refresh has been made pointless for.
    void cancel();

private:
    void queueTurn();
    void runAtFrame();
    bool ranForThisFrame() const;
    // Holds a refresh the interval does not allow yet, and has it run when it does.
    bool heldByInterval();

    std::function<void()> m_Action;
    QPointer<TDrawnFrames> m_pFrames;
    QMetaObject::Connection m_FrameConnection;
    std::optional<std::uint64_t> m_FrameOfLastRun;
    bool m_Requested = false;
    bool m_TurnQueued = false;
    int m_MinimumInterval = 0;
    // Only a gate with an interval reads a clock.
    std::shared_ptr<IClockService> m_pClock;
    std::optional<std::int64_t> m_MillisecondsOfLastRun;
    QTimer m_IntervalOver;
};

} // namespace shared
