#pragma once

#include "chat/fleetingtextqueue.h"
#include "gamemodel/worldmapcoordinate.h"

namespace quelm::chat
{

// The speech bubble of the NPC the player talks to. Its header and lines are rich text: the header
// holds the escaped NPC name, the lines escaped NPC speech with coloured keywords. At most
// MaximumWaiting lines wait, the newest ones, so that a server's flood of NPC speech neither fills
// the memory nor keeps the bubble up for hours; the NPC channel keeps every line.
class TNpcSpeechBubble : public TFleetingTextQueue
{
public:
    explicit TNpcSpeechBubble(int32_t MaximumWaiting);

    // NPC lines are added by the text storage through the base operation; this one ignores its arguments.
    void addText(const QString& Text, int64_t Duration, const QColor& Color) override;
    virtual QString text() const;

    // When MaximumWaiting lines wait, the oldest of them goes first.
    void addLine(const QString& Text, int64_t Duration, const QColor& Color);

    const QString& npcName() const { return m_NpcName; }
    void setNpcName(const QString& NpcName) { m_NpcName = NpcName; }
    const QString& header() const { return m_Header; }
    void setHeader(const QString& Header) { m_Header = Header; }
    const QColor& color() const { return m_Color; }
    void setColor(const QColor& Color) { m_Color = Color; }
    const worldmap::TWorldMapCoordinate& coordinate() const { return m_Coordinate; }
    void setCoordinate(const worldmap::TWorldMapCoordinate& Coordinate) { m_Coordinate = Coordinate; }

private:
    int32_t m_MaximumWaiting;
    QString m_NpcName;
    QString m_Header;
    QColor m_Color{Qt::transparent};
    worldmap::TWorldMapCoordinate m_Coordinate;
};

} // namespace quelm::chat
