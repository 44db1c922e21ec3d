#pragma once

#include "chat/fleetingtextqueue.h"

namespace quelm::chat
{

// A bounded queue of game-window messages; a text that starts on an idle queue is shown twice as long.
class TTextMessageQueue : public TFleetingTextQueue
{
public:
    explicit TTextMessageQueue(int32_t MaximumWaiting);

    void addText(const QString& Text, int64_t Duration, const QColor& Color) override;
    // A text whose first line names its speaker.
    void addSpeakerText(const QString& Text, int64_t Duration, const QColor& Color);

private:
    void enqueue(const QString& Text, int32_t HeaderLineCount, int64_t Duration, const QColor& Color);

    int32_t m_MaximumWaiting;
};

} // namespace quelm::chat
