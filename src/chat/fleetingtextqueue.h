#pragma once

#include "chat/timedtext.h"

#include <deque>

namespace quelm::chat
{

// Texts shown one after another: the next waiting text starts when the current one has expired.
class TFleetingTextQueue
{
public:
    virtual ~TFleetingTextQueue() = default;

    virtual void addText(const QString& Text, int64_t Duration, const QColor& Color);
    void update(int64_t Now);
    QString currentText() const;
    // How many of the current text's first lines name its speaker.
    int32_t currentHeaderLineCount() const { return m_CurrentHeaderLineCount; }

    const TTimedText& current() const { return m_Current; }
    TTimedText& current() { return m_Current; }
    size_t waitingCount() const { return m_Waiting.size(); }
    void clearWaiting() { m_Waiting.clear(); }

protected:
    // Drops the oldest waiting text when MaximumWaiting texts wait, so that one more fits.
    void makeRoomForOneMore(int32_t MaximumWaiting);

    struct TWaitingText
    {
        QString text;
        int64_t duration;
        QColor color;
        int32_t headerLineCount = 0;
    };

    std::deque<TWaitingText> m_Waiting;
    TTimedText m_Current;
    int32_t m_CurrentHeaderLineCount = 0;
};

} // namespace quelm::chat
