/*
 * Holds one timed text: set stamps its start and expiry from the given time, update recomputes
 * whether it is active, and clear empties it.
 */
#include "chat/timedtext.h"

namespace quelm::chat
{

void TTimedText::set(const QString& Text, int64_t Now, int64_t Duration, const QColor& Color)
{
    m_Text = Text;
    m_Start = Now;
    m_Expiry = Now + Duration;
    m_Active = true;
    m_Color = Color;
}

void TTimedText::update(int64_t Now)
{
    m_Active = Now < m_Expiry;
}

void TTimedText::clear()
{
    m_Text.clear();
    m_Active = false;
    m_Expiry = 0;
    m_Color = Qt::white;
}

} // namespace quelm::chat
