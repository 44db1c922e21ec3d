/*
 * A value type for one chat line, built by three factory functions that each fix the kind and set
 * the fields that kind does not use to zero or empty. Equality compares every field, so entries
 * copied through a channel compare equal to the original.
 */
#include "chat/chatentry.h"

namespace quelm::chat
{

TChatEntry::TChatEntry(int32_t Kind, const QDateTime& Time, const QString& Text, uint32_t StatementID,
                       const QString& Speaker, uint16_t SpeakerLevel, const QColor& Color)
    : m_Kind(Kind), m_Time(Time), m_Text(Text), m_StatementID(StatementID), m_Speaker(Speaker),
      m_SpeakerLevel(SpeakerLevel), m_Color(Color)
{
}

bool TChatEntry::operator==(const TChatEntry& Other) const
{
    // Time and colour take part, so the same text at another moment or in another colour is a
    // different entry.
    return m_Kind == Other.m_Kind && m_Time == Other.m_Time && m_Text == Other.m_Text &&
           m_StatementID == Other.m_StatementID && m_Speaker == Other.m_Speaker &&
           m_SpeakerLevel == Other.m_SpeakerLevel && m_Color == Other.m_Color;
}

TChatEntry makePlainChatEntry(const QDateTime& Time, const QColor& Color, const QString& Text)
{
    // Plain lines have no speaker, a level of 0 and a statement id of 0.
    return TChatEntry(TChatEntry::PlainKind, Time, Text, 0, QString(), 0, Color);
}

TChatEntry makeSpeakerChatEntry(const QDateTime& Time, const QColor& Color, const QString& Speaker,
                                const QString& Text)
{
    // Has a speaker but a level of 0 and a statement id of 0.
    return TChatEntry(TChatEntry::SpeakerKind, Time, Text, 0, Speaker, 0, Color);
}

TChatEntry makeSpeakerWithLevelChatEntry(const QDateTime& Time, const QColor& Color, const QString& Speaker,
                                         uint16_t SpeakerLevel, const QString& Text, uint32_t StatementID)
{
    return TChatEntry(TChatEntry::SpeakerWithLevelKind, Time, Text, StatementID, Speaker, SpeakerLevel,
                      Color);
}

} // namespace quelm::chat
