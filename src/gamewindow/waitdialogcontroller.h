#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "shared/durations.h"

#include <QtCore/QString>
#include <QtCore/QTimer>

#include <cstdint>
#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::gamewindow
{

// A modal countdown with a progress bar and an abort button; it closes itself when the time
// has run out. The ticks only show the time: what remains is read from the clock, so that late
// ticks on a busy machine neither stretch the wait nor show more seconds than are left.
class TWaitDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString dialogText READ dialogText CONSTANT)
    Q_PROPERTY(QString dialogCaption READ dialogCaption CONSTANT)
    Q_PROPERTY(double fillPercentage READ fillPercentage NOTIFY remainingWaitDurationChanged)
    Q_PROPERTY(QString waitTextWithRemainingDuration READ waitTextWithRemainingDuration NOTIFY
                   remainingWaitDurationChanged)

public:
    static constexpr int TickMilliseconds = 100;

    TWaitDialogController(std::shared_ptr<::shared::IClockService> pClock, QQmlEngine* pEngine,
                          QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TWaitDialogController() override;

    // WaitText holds one placeholder for the remaining time. A wait that was broken off before it
    // ran out goes on from where it stood: ElapsedMilliseconds of it have passed already.
    void startWait(const QString& Caption, const QString& Text, ::shared::TSeconds Duration,
                   const QString& WaitText, std::int64_t ElapsedMilliseconds = 0);
    void loadDialogQuickItem() override;
    void closeDialog() override;

    QString dialogText() const { return m_DialogText; }
    QString dialogCaption() const { return m_DialogCaption; }
    // From 0.0 to 1.0.
    double fillPercentage() const;
    QString waitTextWithRemainingDuration() const;
    std::int64_t remainingMilliseconds() const { return m_RemainingMilliseconds; }
    // How much of the last wait has passed by the clock, up to its whole duration.
    std::int64_t elapsedMilliseconds() const;
    bool isCountingDown() const { return m_CountdownTimer.isActive(); }
    // The time the next tick is set for.
    int tickIntervalMilliseconds() const { return m_CountdownTimer.interval(); }

    Q_INVOKABLE void abortWait();

signals:
    void waitTimeElapsed();
    void waitAborted();
    void remainingWaitDurationChanged();

public slots:
    // Reads what remains from the clock, despite the name.
    void reduceRemainingWaitDurationByOneSecond();

private:
    // The next tick: in a tick's time, or when the time is up if that comes sooner.
    void scheduleTick();

    std::shared_ptr<::shared::IClockService> m_pClock;
    QString m_DialogCaption;
    QString m_DialogText;
    QString m_WaitText;
    std::int64_t m_TotalMilliseconds = 0;
    std::int64_t m_RemainingMilliseconds = 0;
    // The clock's reading when the wait started.
    std::int64_t m_StartMilliseconds = 0;
    QTimer m_CountdownTimer;
};

} // namespace quelm::gamewindow
