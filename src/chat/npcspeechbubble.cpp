#include "chat/npcspeechbubble.h"

namespace quelm::chat
{

void TNpcSpeechBubble::addText(const QString& /*Text*/, int64_t /*Duration*/, const QColor& /*Color*/) {}

QString TNpcSpeechBubble::text() const
{
    return QStringLiteral("%1<br>\n%2").arg(m_Header, currentText());
}

} // namespace quelm::chat
