#include "chat/textmessagequeue.h"

namespace quelm::chat
{

TTextMessageQueue::TTextMessageQueue(int32_t MaximumWaiting) : m_MaximumWaiting(MaximumWaiting) {}

void TTextMessageQueue::addText(const QString& Text, int64_t Duration, const QColor& Color)
{
    makeRoomForOneMore(m_MaximumWaiting);
    TFleetingTextQueue::addText(Text, m_Current.isActive() ? Duration : 2 * Duration, Color);
}

} // namespace quelm::chat
