/*
 * Runs a countdown dialog from the clock service. startWait records the clock reading the wait
 * counts from, loads and shows the document, and schedules a tick. Each tick recomputes the
 * remaining time from the clock: it either schedules the next tick and notifies the bound
 * properties, or closes the dialog and emits waitTimeElapsed. Aborting or closing stops the timer,
 * so no tick fires on a closed dialog.
 */
#include "gamewindow/waitdialogcontroller.h"

#include "gamewindow/numbertexts.h"
#include "shared/iclockservice.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

const QUrl WaitDialogUrl(QStringLiteral("qrc:/qml/WaitDialog.qml"));

} // namespace

TWaitDialogController::TWaitDialogController(std::shared_ptr<::shared::IClockService> pClock,
                                             QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pClock(std::move(pClock))
{
    // A null clock is refused at construction, so every later clock read can go unchecked.
    if (!m_pClock)
    {
        throw std::invalid_argument("TWaitDialogController needs a clock");
    }
    // Single shot: each tick starts the next one with a length fitted to the time left.
    m_CountdownTimer.setSingleShot(true);
    m_CountdownTimer.setInterval(TickMilliseconds);
    connect(&m_CountdownTimer, &QTimer::timeout, this,
            &TWaitDialogController::reduceRemainingWaitDurationByOneSecond);
}

TWaitDialogController::~TWaitDialogController()
{
    m_CountdownTimer.stop();
}

void TWaitDialogController::startWait(const QString& Caption, const QString& Text,
                                      ::shared::TSeconds Duration, const QString& WaitText,
                                      std::int64_t ElapsedMilliseconds)
{
    m_DialogCaption = Caption;
    m_DialogText = Text;
    // A negative duration ends at the first tick, like a duration of 0.
    m_TotalMilliseconds = std::max<std::int64_t>(0, Duration.count()) * 1000;
    // Example: 30 s with 12500 ms already passed gives 17500 ms remaining; 40000 ms passed is
    // clamped to 30000, leaving 0.
    const std::int64_t elapsed = std::clamp<std::int64_t>(ElapsedMilliseconds, 0, m_TotalMilliseconds);
    m_RemainingMilliseconds = m_TotalMilliseconds - elapsed;
    // Moved back by the time already passed, so elapsedMilliseconds counts that time too.
    m_StartMilliseconds = m_pClock->getElapsedMilliseconds() - elapsed;
    m_WaitText = WaitText;
    loadDialogQuickItem();
    show();
    scheduleTick();
}

void TWaitDialogController::scheduleTick()
{
    // The last tick comes when the time is up, not up to a tick later; a wait with no time left
    // ends at the first tick.
    m_CountdownTimer.start(m_RemainingMilliseconds > 0 ? static_cast<int>(std::min<std::int64_t>(
                                                             m_RemainingMilliseconds, TickMilliseconds))
                                                       : TickMilliseconds);
}

std::int64_t TWaitDialogController::elapsedMilliseconds() const
{
    // The upper bound keeps the remaining time at zero or above.
    return std::clamp<std::int64_t>(m_pClock->getElapsedMilliseconds() - m_StartMilliseconds, 0,
                                    m_TotalMilliseconds);
}

void TWaitDialogController::loadDialogQuickItem()
{
    createDialogDocument(WaitDialogUrl);
}

void TWaitDialogController::closeDialog()
{
    TDialogControllerBase::closeDialog();
    m_CountdownTimer.stop();
}

double TWaitDialogController::fillPercentage() const
{
    if (m_TotalMilliseconds == 0)
    {
        return 0.0;
    }
    // Example: 30000 total and 17500 remaining gives about 0.4167.
    return static_cast<double>(m_TotalMilliseconds - m_RemainingMilliseconds) /
           static_cast<double>(m_TotalMilliseconds);
}

QString TWaitDialogController::waitTextWithRemainingDuration() const
{
    return m_WaitText.arg(formatWaitDuration(m_RemainingMilliseconds));
}

void TWaitDialogController::abortWait()
{
    m_CountdownTimer.stop();
    closeDialog();
    emit waitAborted();
}

void TWaitDialogController::reduceRemainingWaitDurationByOneSecond()
{
    // A clock that went back counts as no time passed.
    m_RemainingMilliseconds = m_TotalMilliseconds - elapsedMilliseconds();
    // With 17500 ms left the next tick is set for 100 ms; with 50 ms left it is set for 50 ms, and
    // when that tick fires the clock shows the whole duration, so the code below closes.
    if (m_RemainingMilliseconds > 0)
    {
        scheduleTick();
        emit remainingWaitDurationChanged();
        return;
    }
    m_RemainingMilliseconds = 0;
    closeDialog();
    // Emitted after closeDialog, so handlers see the dialog closed and the timer stopped.
    emit waitTimeElapsed();
}

} // namespace quelm::gamewindow
