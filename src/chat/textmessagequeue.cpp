/*
 * Implements the bounded game-window message queue: every add first makes room for one more text,
 * then queues it with a header line count of 0 or 1. The display time is doubled when no text is
 * active at that moment.
 */
#include "chat/textmessagequeue.h"

namespace quelm::chat
{

TTextMessageQueue::TTextMessageQueue(int32_t MaximumWaiting) : m_MaximumWaiting(MaximumWaiting) {}

void TTextMessageQueue::addText(const QString& Text, int64_t Duration, const QColor& Color)
{
    // Plain messages have no header line.
    enqueue(Text, 0, Duration, Color);
}

void TTextMessageQueue::addSpeakerText(const QString& Text, int64_t Duration, const QColor& Color)
{
    // One header line, the speaker's name, which the overlay keeps when the text is too tall.
    enqueue(Text, 1, Duration, Color);
}

void TTextMessageQueue::enqueue(const QString& Text, int32_t HeaderLineCount, int64_t Duration,
                                const QColor& Color)
{
    makeRoomForOneMore(m_MaximumWaiting);
    // Whether to double the time is decided when the text is queued, not when it starts showing: a
    // Duration of 3000 queued while nothing is active waits in the queue as 6000.
    m_Waiting.push_back({Text, m_Current.isActive() ? Duration : 2 * Duration, Color, HeaderLineCount});
}

} // namespace quelm::chat
