#include "chat/textmessagequeue.h"

namespace quelm::chat
{

TTextMessageQueue::TTextMessageQueue(int32_t MaximumWaiting) : m_MaximumWaiting(MaximumWaiting) {}

void TTextMessageQueue::addText(const QString& Text, int64_t Duration, const QColor& Color)
{
    if (!m_Waiting.empty() && static_cast<int64_t>(m_Waiting.size()) >= m_MaximumWaiting)
    {
        m_Waiting.pop_front();
    }
    TFleetingTextQueue::addText(Text, m_Current.isActive() ? Duration : 2 * Duration, Color);
}

} // namespace quelm::chat
