#pragma once

#include "chat/chatmessagemode.h"
#include "chat/npcspeechbubble.h"
#include "chat/textmessagequeue.h"
#include "chat/timedtext.h"
#include "gamemodel/worldmapcoordinate.h"

#include <QObject>

#include <memory>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::creatures
{
class TCreature;
}

namespace quelm::chat
{

class TSpeechBubble;

// The texts over the map of one session: status line, game-window message, two message queues,
// speech bubbles and the NPC's bubble, each shown for a time computed from its length.
// Times are the session clock's elapsed milliseconds. GUI thread.
//
// Whatever a server sends, a text over the map shows no more than a full speech bubble would and
// stays up only as long as what it shows takes to read: a message shows its first
// TSpeechBubble::MaximumLineCount lines, each cut as a said line is, and a name one such line; an
// NPC's line, a whole answer, as many characters as those lines hold together. At most
// MaximumWaitingMessages texts wait in each queue, the NPC's included. The chat console keeps the
// full texts.
class TTextStorage : public QObject
{
    Q_OBJECT

public:
    static constexpr int32_t MaximumSpeechBubbleCount = 10;
    static constexpr int32_t MaximumWaitingMessages = 9;

    explicit TTextStorage(const std::shared_ptr<::shared::IClockService>& pClock);
    ~TTextStorage() override;

    virtual void updateTexts(int64_t Now);
    virtual int32_t maxSpeechBubbleCount() const;
    virtual void clearOldestMessage();
    virtual bool hasStatusLineMessage() const;
    virtual void setStatusLineMessage(const QString& Text, const QColor& Color);
    virtual QString statusLineMessageText() const;
    virtual QColor statusLineMessageColor() const;
    virtual bool hasGameWindowMessage() const;
    virtual void setGameWindowMessage(const QString& Text, const QColor& Color);
    virtual QString gameWindowMessageText() const;
    virtual QColor gameWindowMessageColor() const;
    virtual bool hasBeneathMiddleWorldmapMessage() const;
    virtual void addBeneathMiddleWorldmapMessage(const QString& Text, const QColor& Color);
    virtual void addBeneathMiddleWorldmapSpeakerMessage(const QString& Speaker, const QString& Text,
                                                        const QColor& Color);
    virtual QString beneathMiddleWorldmapMessageText() const;
    virtual QColor beneathMiddleWorldmapMessageColor() const;
    // How many of the text's first lines name its speaker (one for a speaker's message).
    virtual int32_t beneathMiddleWorldmapMessageHeaderLineCount() const;
    virtual bool hasPrivateGameWindowMessage() const;
    virtual void addPrivateGameWindowMessage(const QString& Speaker, const QString& Text,
                                             const QColor& Color);
    virtual QString privateGameWindowMessageText() const;
    virtual QColor privateGameWindowMessageColor() const;
    virtual int32_t privateGameWindowMessageHeaderLineCount() const;
    virtual bool hasSpeechBubbles() const;
    virtual void addSpeechBubbleText(const QString& Speaker, ESpeechVolume SpeechVolume, const QString& Text,
                                     const QColor& Color, const worldmap::TWorldMapCoordinate& Coordinate);
    virtual int32_t speechBubbleCount() const;
    // Throws std::out_of_range for an index not below the count.
    virtual std::shared_ptr<TSpeechBubble> speechBubble(int32_t Index) const;
    virtual bool hasNpcSpeechBubble() const;
    virtual void setNpcSpeechBubbleSpeaker(const QString& NpcName, const QColor& Color,
                                           const worldmap::TWorldMapCoordinate& Coordinate);
    virtual void addNpcSpeechBubbleText(const QString& Speaker, const QString& Text);
    // Rich text: the escaped header, a line break and the current line.
    virtual QString npcSpeechBubbleText() const;
    virtual QColor npcSpeechBubbleColor() const;
    virtual worldmap::TWorldMapCoordinate npcSpeechBubbleCoordinate() const;
    virtual int32_t npcSpeechBubbleQueuedLineCount() const;
    virtual QString npcSpeechBubbleSpeaker() const;

public slots:
    void
    onPlayerCreatureAddedToGameSession(const std::shared_ptr<quelm::creatures::TCreature>& pPlayerCreature);

private:
    bool isNpcInRange() const;
    int64_t now() const;

    std::shared_ptr<::shared::IClockService> m_pClock;
    std::weak_ptr<creatures::TCreature> m_pPlayerCreature;
    TTimedText m_StatusLine;
    TTimedText m_GameWindowMessage;
    TTextMessageQueue m_BeneathMiddleWorldmapQueue{MaximumWaitingMessages};
    TTextMessageQueue m_PrivateGameWindowQueue{MaximumWaitingMessages};
    TNpcSpeechBubble m_NpcSpeechBubble{MaximumWaitingMessages};
    std::vector<std::shared_ptr<TSpeechBubble>> m_SpeechBubbles;
};

} // namespace quelm::chat
