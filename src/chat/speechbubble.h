#pragma once

#include "chat/chatmessagemode.h"
#include "chat/timedtext.h"
#include "gamemodel/worldmapcoordinate.h"
#include "shared/chatinputlimits.h"

#include <deque>

namespace quelm::chat
{

// The lines one speaker said at one field with one volume and colour; lines leave only from the front.
// Its text is plain text.
//
// A bubble shows only the speaker's newest lines, each no longer than a player can type, so that a
// server's flood of says (or a say of any length) neither covers the map nor stays up for an hour;
// the chat console keeps longer lines (see TChatChannel).
class TSpeechBubble
{
public:
    static constexpr std::size_t MaximumLineCount = 4;
    static constexpr int MaximumLineLength = ::shared::ChatInputMaximumLength;

    TSpeechBubble(const QString& Speaker, ESpeechVolume SpeechVolume, const QColor& Color,
                  const worldmap::TWorldMapCoordinate& Coordinate);

    // Appends the text as shownLine makes it; when the bubble already holds MaximumLineCount lines,
    // its oldest line goes first.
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
    // A said text as one line of a bubble: a run of line breaks becomes a space, every character shows
    // (see visibleLine), and a line longer than MaximumLength keeps its beginning, ending in an
    // ellipsis, at that length.
    static QString shownLine(const QString& Text, int MaximumLength = MaximumLineLength);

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
