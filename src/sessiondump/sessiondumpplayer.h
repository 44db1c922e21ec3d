#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <cstdint>
#include <functional>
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

    // The replay controls a game action asks for. The game-action classes belong to a library
    // built after this one, so the session that connects the player to its router also tells it
    // how to read an action (setGameActionDecoder); without a decoder every action is ignored.
    struct TReplayControl
    {
        std::int32_t type = 0;
        std::int64_t targetTime = 0;
    };
    using TGameActionDecoder = std::function<TReplayControl(const quelm::input::IGameAction& GameAction)>;

    static constexpr std::int32_t pauseActionType = 177;
    static constexpr std::int32_t resumeActionType = 178;
    static constexpr std::int32_t skipToActionType = 179;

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

    void setGameActionDecoder(TGameActionDecoder Decoder);
    // The table of replay controls by type code: pause, resume, skip to the target time; any
    // other code does nothing.
    void handleReplayControl(const TReplayControl& Control);

    bool isPlaying() const;
    bool isFinished() const;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void paused();
    void finished();

public slots:
    // Called by Qt from the session's router; never throws.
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
    TGameActionDecoder m_GameActionDecoder;
};

} // namespace quelm::sessiondump
