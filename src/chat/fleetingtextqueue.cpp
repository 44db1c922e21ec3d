/*
 * Implements the fleeting-text queue: added texts wait in a deque, and update moves the oldest
 * waiting text into the current slot once the current text has expired, carrying its header line
 * count along.
 */
#include "chat/fleetingtextqueue.h"

namespace quelm::chat
{

void TFleetingTextQueue::addText(const QString& Text, int64_t Duration, const QColor& Color)
{
    // Texts added here carry a header line count of 0.
    m_Waiting.push_back({Text, Duration, Color});
}

void TFleetingTextQueue::makeRoomForOneMore(int32_t MaximumWaiting)
{
    // Removes only one text, so with MaximumWaiting 3 and 3 waiting the count drops to 2 and the
    // next add brings it back to 3. With nothing waiting, nothing is removed whatever the limit.
    if (!m_Waiting.empty() && static_cast<int64_t>(m_Waiting.size()) >= MaximumWaiting)
    {
        m_Waiting.pop_front();
    }
}

void TFleetingTextQueue::update(int64_t Now)
{
    // The current text is updated first, so one that expires at Now frees the slot in this same
    // call.
    m_Current.update(Now);
    if (!m_Current.isActive() && !m_Waiting.empty())
    {
        // Copied before pop_front, which would invalidate a reference to the front.
        const TWaitingText next = m_Waiting.front();
        m_Waiting.pop_front();
        m_Current.set(next.text, Now, next.duration, next.color);
        m_CurrentHeaderLineCount = next.headerLineCount;
    }
}

QString TFleetingTextQueue::currentText() const
{
    return m_Current.text();
}

} // namespace quelm::chat
