/*
 * Implements the speech bubble of one speaker. The constructor builds a one-line header naming the
 * speaker by volume, except for monsters. addLine appends lines cut to bubble length, keeping at
 * most four and tracking the latest expiry. update ages every line and drops expired ones from the
 * front. text joins the header and lines with newlines. The render provider reads text, header and
 * coordinate to place the bubble on the map.
 */
#include "chat/speechbubble.h"

#include "shared/visibleline.h"

#include <limits>

namespace quelm::chat
{

TSpeechBubble::TSpeechBubble(const QString& Speaker, ESpeechVolume SpeechVolume, const QColor& Color,
                             const worldmap::TWorldMapCoordinate& Coordinate)
    : m_Speaker(Speaker), m_SpeechVolume(SpeechVolume), m_Color(Color), m_Coordinate(Coordinate)
{
    // Monster bubbles keep an empty header, so their text starts with their first line.
    if (SpeechVolume != SpeechVolumeMonster)
    {
        // A name is one line as long as a said line at most, or the header alone would cover the map.
        m_Header = volumeText(SpeechVolume, shownLine(Speaker));
    }
}

QString TSpeechBubble::volumeText(ESpeechVolume SpeechVolume, const QString& Speaker)
{
    // Any volume other than the four listed, monsters included, gives an empty header.
    switch (SpeechVolume)
    {
    case SpeechVolumeWhisper:
        return qtTrId("speech_bubble_volume_whisper").arg(Speaker);
    case SpeechVolumeSay:
        return qtTrId("speech_bubble_volume_say").arg(Speaker);
    case SpeechVolumeYell:
        return qtTrId("speech_bubble_volume_yell").arg(Speaker);
    case SpeechVolumeCast:
        return qtTrId("speech_bubble_volume_cast").arg(Speaker);
    default:
        return QString();
    }
}

QString TSpeechBubble::shownLine(const QString& Text, int MaximumLength)
{
    return ::shared::visibleLine(Text, MaximumLength);
}

void TSpeechBubble::addLine(const QString& Text, int64_t Now, int64_t Duration)
{
    // Checked before adding, so a fifth line pushes out the oldest and four remain.
    if (m_Lines.size() >= MaximumLineCount)
    {
        m_Lines.pop_front();
    }
    QString shown = shownLine(Text);
    // The line is cut once, upper-cased, then cut again, because upper-casing can lengthen it past
    // the limit.
    if (m_SpeechVolume == SpeechVolumeYell)
    {
        // Upper case may be longer (ß becomes SS).
        shown = shownLine(shown.toUpper());
    }
    TTimedText line;
    line.set(shown, Now, Duration, m_Color);
    m_Lines.push_back(line);
    // Only raised, never lowered: update and the dropping of lines leave it as it is.
    m_LatestExpiry = std::max(m_LatestExpiry, Now + Duration);
}

void TSpeechBubble::update(int64_t Now)
{
    for (TTimedText& line : m_Lines)
    {
        line.update(Now);
    }
    // Pruning stops at the first active line, so an expired line behind a longer-lived earlier
    // line stays until everything before it has gone.
    while (!m_Lines.empty() && !m_Lines.front().isActive())
    {
        m_Lines.pop_front();
    }
}

QString TSpeechBubble::text() const
{
    QStringList parts;
    if (!m_Header.isEmpty())
    {
        parts << m_Header;
    }
    for (const TTimedText& line : m_Lines)
    {
        parts << line.text();
    }
    // The header, when present, is always the first line, which is why the render provider counts
    // one header line for a non-empty header.
    return parts.join('\n');
}

int64_t TSpeechBubble::frontLineStart() const
{
    // Makes an empty bubble compare after every bubble that still has lines when ordered by this
    // value.
    return m_Lines.empty() ? std::numeric_limits<int64_t>::max() : m_Lines.front().start();
}

void TSpeechBubble::clearFrontLine()
{
    if (!m_Lines.empty())
    {
        // The line stays in the deque; only update and addLine remove lines.
        m_Lines.front().clear();
    }
}

} // namespace quelm::chat
