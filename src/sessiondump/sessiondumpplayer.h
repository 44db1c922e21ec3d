#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <cstdint>
#include <limits>
#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace shared
{
class TTimeLapseClockService;
}

namespace quelm::sessiondump
{

class TSessiondumpProcessor;

// Replays a recording against a time-lapse clock: each packet is processed once the replay time
// has reached its timestamp. The clock runs only while the player plays.
//
// Errors of the readers and of the server message processor leave start and update as
// std::runtime_error. The player stops for good before an error leaves either, since the
// recording's read position is no longer known; later updates do nothing, and finished is not
// emitted.
class TSessiondumpPlayer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int64_t noSkipTarget = std::numeric_limits<std::int64_t>::max();

    TSessiondumpPlayer(std::shared_ptr<TSessiondumpProcessor> pProcessor,
                       std::shared_ptr<::shared::TTimeLapseClockService> pClock);
    ~TSessiondumpPlayer() override;

    virtual void start();
    virtual void update();
    virtual void setSkipTarget(std::int64_t SkipTarget);
    virtual std::int64_t skipTarget() const;
    // The replay position in the recording's own time base, in milliseconds.
    virtual std::int64_t elapsedTime();
    virtual void pause();
    virtual void resume();
    virtual void skipTo(std::int64_t Time);

    bool isPlaying() const;
    bool isFinished() const;
    // The date and time the recording began at; invalid before `start`.
    QDateTime startTime() const { return m_StartTime; }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void paused();
    void finished();

public slots:
    // Pauses, resumes or skips the replay on the replay-control actions; any other action is
    // ignored. Called by Qt from the session's router; never throws.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void processDuePackets();
    void finish();
    void stopAfterError();

    std::shared_ptr<TSessiondumpProcessor> m_pProcessor;
    std::shared_ptr<::shared::TTimeLapseClockService> m_pClock;
    bool m_Playing = false;
    std::int64_t m_SkipTarget = noSkipTarget;
    std::int64_t m_StartMilliseconds = 0;
    QDateTime m_StartTime;
    bool m_Finished = false;
    bool m_Failed = false;
};

} // namespace quelm::sessiondump
