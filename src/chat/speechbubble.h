#pragma once

#include "chat/chatmessagemode.h"
#include "chat/timedtext.h"
#include "gamemodel/worldmapcoordinate.h"

#include <deque>

namespace quelm::chat
{

// The lines one speaker said at one field with one volume and colour; lines leave only from the front.
// Its text is plain text.
class TSpeechBubble
{
public:
    TSpeechBubble(const QString& Speaker, ESpeechVolume SpeechVolume, const QColor& Color,
                  const worldmap::TWorldMapCoordinate& Coordinate);

    void addLine(const QString& Text, int64_t Now, int64_t Duration);
    // Updates every line, then drops expired lines from the front up to the first active one.
    void update(int64_t Now);
    QString text() const;
    const worldmap::TWorldMapCoordinate& coordinate() const { return m_Coordinate; }
    const QString& speaker() const { return m_Speaker; }
    ESpeechVolume speechVolume() const { return m_SpeechVolume; }
    const QColor& color() const { return m_Color; }
    const QString& header() const { return m_Header; }
    size_t lineCount() const { return m_Lines.size(); }
    int64_t latestExpiry() const { return m_LatestExpiry; }
    // The largest signed 64-bit value when the bubble has no lines.
    int64_t frontLineStart() const;
    void clearFrontLine();

    static QString volumeText(ESpeechVolume SpeechVolume, const QString& Speaker);

private:
    QString m_Speaker;
    ESpeechVolume m_SpeechVolume;
    QColor m_Color;
    worldmap::TWorldMapCoordinate m_Coordinate;
    QString m_Header;
    std::deque<TTimedText> m_Lines;
    int64_t m_LatestExpiry = 0;
};

} // namespace quelm::chat
