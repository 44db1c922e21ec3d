/*
 * Holds one chat line as a plain value: a kind, a time, text, a statement number, a speaker with
 * level and a colour, all read through const getters. Free factory functions are declared for each
 * of the three kinds.
 */
#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>

namespace quelm::chat
{

// The running number of an entry within its channel; never reused there.
using TChatEntryID = uint32_t;

// One line of a chat channel; copied freely.
class TChatEntry
{
public:
    // The kind decides which fields count. PlainKind lines have no speaker. Only
    // SpeakerWithLevelKind lines get the name, statement-report and thank-you actions in the chat
    // line menu.
    static constexpr int32_t PlainKind = 0;
    static constexpr int32_t SpeakerKind = 1;
    static constexpr int32_t SpeakerWithLevelKind = 2;

    // A default entry is PlainKind with a null time, empty text and speaker, statement number and
    // level zero, and an invalid colour.
    TChatEntry() = default;
    TChatEntry(int32_t Kind, const QDateTime& Time, const QString& Text, uint32_t StatementID,
               const QString& Speaker, uint16_t SpeakerLevel, const QColor& Color);

    int32_t kind() const { return m_Kind; }
    const QDateTime& time() const { return m_Time; }
    QDateTime timestamp() const { return m_Time; }
    const QString& text() const { return m_Text; }
    uint32_t statementID() const { return m_StatementID; }
    const QString& speaker() const { return m_Speaker; }
    uint16_t speakerLevel() const { return m_SpeakerLevel; }
    const QColor& color() const { return m_Color; }

    bool operator==(const TChatEntry& Other) const;
    bool operator!=(const TChatEntry& Other) const { return !(*this == Other); }

private:
    int32_t m_Kind = PlainKind;
    QDateTime m_Time;
    QString m_Text;
    uint32_t m_StatementID = 0;
    QString m_Speaker;
    uint16_t m_SpeakerLevel = 0;
    QColor m_Color;
};

TChatEntry makePlainChatEntry(const QDateTime& Time, const QColor& Color, const QString& Text);
TChatEntry makeSpeakerChatEntry(const QDateTime& Time, const QColor& Color, const QString& Speaker,
                                const QString& Text);
TChatEntry makeSpeakerWithLevelChatEntry(const QDateTime& Time, const QColor& Color, const QString& Speaker,
                                         uint16_t SpeakerLevel, const QString& Text, uint32_t StatementID);

} // namespace quelm::chat

// Registers the type with Qt's meta-type system so entries can be held in a QVariant.
Q_DECLARE_METATYPE(quelm::chat::TChatEntry)
