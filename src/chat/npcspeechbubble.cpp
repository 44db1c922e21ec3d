/*
 * Implements the NPC speech bubble on top of the fleeting-text queue: lines enter through addLine
 * with a bounded waiting list, and the shown text is the header, a line break and the current
 * line.
 */
#include "chat/npcspeechbubble.h"

namespace quelm::chat
{

TNpcSpeechBubble::TNpcSpeechBubble(int32_t MaximumWaiting) : m_MaximumWaiting(MaximumWaiting) {}

void TNpcSpeechBubble::addLine(const QString& Text, int64_t Duration, const QColor& Color)
{
    // Makes room before adding, so at most m_MaximumWaiting lines ever wait.
    makeRoomForOneMore(m_MaximumWaiting);
    TFleetingTextQueue::addText(Text, Duration, Color);
}

// Deliberately does nothing, so only addLine can queue NPC lines.
void TNpcSpeechBubble::addText(const QString& /*Text*/, int64_t /*Duration*/, const QColor& /*Color*/) {}

QString TNpcSpeechBubble::text() const
{
    // Both a "<br>" and a newline separate the header from the line, since the text is rich text.
    return QStringLiteral("%1<br>\n%2").arg(m_Header, currentText());
}

} // namespace quelm::chat
