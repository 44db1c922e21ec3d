/*
 * Keeps every text shown over the map and times each one from its length on the injected clock.
 * Setters and adders first cut a text to what the map shows, then time it from that shown text.
 * The queues and the NPC bubble are updated at once with the clock's time after an addition.
 * updateTexts, given a time, expires everything, drops speech bubbles left without lines and drops
 * the NPC's waiting lines once the player has walked away. clearOldestMessage frees the overlay of
 * whichever shown text started first.
 */
#include "chat/textstorage.h"

#include "chat/chatcolors.h"
#include "chat/chattextmarkup.h"
#include "chat/speechbubble.h"
#include "creatures/creature.h"
#include "shared/iclockservice.h"
#include "shared/markupescape.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quelm::chat
{

namespace
{

// A status line stays up for five seconds, whatever its length.
constexpr int64_t StatusLineDuration = 5000;
// The NPC must stay this close (in x and in y) for its waiting lines to be shown.
constexpr int32_t NpcSpeechRange = 3;
// An NPC line may fill every line of a bubble: the line count times the characters of one line.
constexpr int NpcLineMaximumLength = int(TSpeechBubble::MaximumLineCount) * TSpeechBubble::MaximumLineLength;

// 3 s plus 50 ms per character: a 40-character text is up for 3000 + 2000 = 5000 ms.
int64_t readingDuration(const QString& Text)
{
    return 3000 + 50 * static_cast<int64_t>(Text.size());
}

// Half the reading time: 1.5 s plus 25 ms per character, so 2500 ms for 40 characters.
int64_t privateMessageDuration(const QString& Text)
{
    return 1500 + 25 * static_cast<int64_t>(Text.size());
}

// 4 s plus 4000/256 ms per character, rounded down: 64 characters give 4000 + (256000 >> 8) = 5000
// ms. The product is taken unsigned in 64 bits, so no QString size can overflow it.
int64_t npcLineDuration(const QString& Text)
{
    return 4000 + static_cast<int64_t>((4000u * static_cast<uint64_t>(Text.size())) >> 8);
}

// An NPC's answer in parts no longer than a said line, shown one after another, so that the NPC's
// bubble is never taller than a creature's. A part ends at a space where one is in reach, and never
// inside a keyword's braces (it would colour the rest of the bubble) or a surrogate pair.
QStringList npcAnswerParts(const QString& Answer)
{
    // With parts of 10 characters, "hello there friend" is cut at the space at 5 into "hello",
    // then at the space at 11 into "there", and the 6 characters left make "friend".
    constexpr int PartLength = TSpeechBubble::MaximumLineLength;
    const QChar Space(QLatin1Char(' '));
    QStringList parts;
    int start = 0;
    // Only a remainder longer than a part is cut; a shorter one is appended whole below.
    while (Answer.size() - start > PartLength)
    {
        int end = start + PartLength;
        // Searches back from end itself, so a space just past the part's last character also
        // counts and the part keeps its full length.
        const int space = Answer.lastIndexOf(Space, end);
        // When there is no space, or only one at start, the part is cut hard at PartLength.
        if (space > start)
        {
            end = space;
        }
        // An opening brace with no closing brace after it is an unclosed keyword, and cutting
        // before it moves the whole keyword into the next part. A brace standing at start is kept,
        // because cutting there would leave the part empty.
        const int open = Answer.lastIndexOf(QLatin1Char('{'), end - 1);
        if (open > start && open > Answer.lastIndexOf(QLatin1Char('}'), end - 1))
        {
            end = open;
        }
        if (end - start > 1 && Answer.at(end - 1).isHighSurrogate())
        {
            --end;
        }
        // Trailing spaces go, but at least one character stays, so end always lies beyond start
        // and the loop always moves on.
        while (end - start > 1 && Answer.at(end - 1) == Space)
        {
            --end;
        }
        parts.append(Answer.mid(start, end - start));
        start = end;
        // Spaces between parts are dropped, so no later part begins with one.
        while (start < Answer.size() && Answer.at(start) == Space)
        {
            ++start;
        }
    }
    // An empty answer still yields one empty part.
    if (start < Answer.size() || parts.isEmpty())
    {
        parts.append(Answer.mid(start));
    }
    return parts;
}

// A message as the map shows it: its first lines, each cut as a said line is; when more lines
// follow, the last shown one ends in an ellipsis.
QString shownOverlayMessage(const QString& Text)
{
    // A CRLF counts as one break; so does a single LF, CR, line separator or paragraph separator.
    static const QRegularExpression LineBreak(QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}]"));
    const QChar Ellipsis(0x2026);
    QStringList lines;
    int start = 0;
    // start becomes -1 once the last line has been taken; at most MaximumLineCount lines are kept.
    while (start >= 0 && lines.size() < int(TSpeechBubble::MaximumLineCount))
    {
        const QRegularExpressionMatch lineBreak = LineBreak.match(Text, start);
        const int end = lineBreak.hasMatch() ? lineBreak.capturedStart() : Text.size();
        // The whole line: the soft hyphens that the shown line leaves out may stand anywhere in it.
        lines.append(TSpeechBubble::shownLine(Text.mid(start, end - start)));
        start = lineBreak.hasMatch() ? lineBreak.capturedEnd() : -1;
    }
    // Text is left out only when a break was found and something follows it, so a trailing break
    // alone adds no ellipsis. A line that already ends in one gets no second. The line with the
    // added ellipsis is cut again, because it is now one character longer.
    if (start >= 0 && start < Text.size() && !lines.back().endsWith(Ellipsis))
    {
        lines.back() = TSpeechBubble::shownLine(lines.back() + Ellipsis);
    }
    return lines.join(QLatin1Char('\n'));
}

// A speaker's name and his message as the map shows them.
QString speakerMessage(const QString& Speaker, const QString& ShownText)
{
    // The name is cut to one said line and followed by a line break and the already shortened
    // message.
    return QStringLiteral("%1:\n%2").arg(TSpeechBubble::shownLine(Speaker), ShownText);
}

} // namespace

TTextStorage::TTextStorage(const std::shared_ptr<::shared::IClockService>& pClock) : m_pClock(pClock)
{
    // addSpeechBubbleText removes a bubble before adding one once the count is reached, so the
    // vector never outgrows this reservation.
    m_SpeechBubbles.reserve(MaximumSpeechBubbleCount);
}

TTextStorage::~TTextStorage() = default;

int64_t TTextStorage::now() const
{
    return m_pClock->getElapsedMilliseconds();
}

void TTextStorage::updateTexts(int64_t Now)
{
    // Now should come from the same clock as now(), because set and addText stamped the texts with
    // that clock's times.
    m_StatusLine.update(Now);
    m_GameWindowMessage.update(Now);
    m_BeneathMiddleWorldmapQueue.update(Now);
    m_PrivateGameWindowQueue.update(Now);
    for (const auto& pBubble : m_SpeechBubbles)
    {
        pBubble->update(Now);
    }
    // A bubble whose every line has expired is dropped, so each bubble left here still has a line.
    m_SpeechBubbles.erase(std::remove_if(m_SpeechBubbles.begin(), m_SpeechBubbles.end(),
                                         [](const auto& pBubble) { return pBubble->lineCount() == 0; }),
                          m_SpeechBubbles.end());
    // Checked only while a line is showing. Once the player is more than NpcSpeechRange away, the
    // waiting lines are dropped and the current one runs out its time.
    if (m_NpcSpeechBubble.current().isActive() && !isNpcInRange())
    {
        m_NpcSpeechBubble.clearWaiting();
    }
    m_NpcSpeechBubble.update(Now);
}

bool TTextStorage::isNpcInRange() const
{
    // No player creature, or one already destroyed, counts as in range, so nothing is dropped.
    const auto pPlayer = m_pPlayerCreature.lock();
    if (!pPlayer)
    {
        return true;
    }
    const worldmap::TWorldMapCoordinate player = pPlayer->getPosition();
    const worldmap::TWorldMapCoordinate npc = m_NpcSpeechBubble.coordinate();
    // A square, not a circle: with the player at (10,10), an NPC at (13,7) is in range and one at
    // (14,10) is not.
    return std::abs(player.x - npc.x) <= NpcSpeechRange && std::abs(player.y - npc.y) <= NpcSpeechRange;
}

int32_t TTextStorage::maxSpeechBubbleCount() const
{
    return MaximumSpeechBubbleCount;
}

void TTextStorage::clearOldestMessage()
{
    // The fixed texts in their order of precedence; a later candidate wins only when strictly older.
    TTimedText* const fixedTexts[] = {&m_GameWindowMessage, &m_BeneathMiddleWorldmapQueue.current(),
                                      &m_PrivateGameWindowQueue.current(), &m_NpcSpeechBubble.current()};
    TTimedText* pOldestText = nullptr;
    TSpeechBubble* pOldestBubble = nullptr;
    int64_t oldestStart = 0;
    bool found = false;
    for (TTimedText* pText : fixedTexts)
    {
        if (pText->isActive() && (!found || pText->start() < oldestStart))
        {
            pOldestText = pText;
            oldestStart = pText->start();
            found = true;
        }
    }
    // Bubbles are not checked for activity, because updateTexts leaves only bubbles with lines. A
    // bubble wins over a fixed text only when its front line started strictly earlier.
    for (const auto& pBubble : m_SpeechBubbles)
    {
        if (!found || pBubble->frontLineStart() < oldestStart)
        {
            pOldestText = nullptr;
            pOldestBubble = pBubble.get();
            oldestStart = pBubble->frontLineStart();
            found = true;
        }
    }
    // Only one text is cleared. A bubble loses just its front line, and updateTexts drops it once
    // it is empty. When nothing is shown, nothing happens; the status line is never a candidate.
    if (pOldestText != nullptr)
    {
        pOldestText->clear();
    }
    else if (pOldestBubble != nullptr)
    {
        pOldestBubble->clearFrontLine();
    }
}

bool TTextStorage::hasStatusLineMessage() const
{
    return m_StatusLine.isActive();
}

void TTextStorage::setStatusLineMessage(const QString& Text, const QColor& Color)
{
    // The duration is fixed, but the text is still cut to the shown lines.
    m_StatusLine.set(shownOverlayMessage(Text), now(), StatusLineDuration, Color);
}

QString TTextStorage::statusLineMessageText() const
{
    return m_StatusLine.text();
}

QColor TTextStorage::statusLineMessageColor() const
{
    return m_StatusLine.color();
}

bool TTextStorage::hasGameWindowMessage() const
{
    return m_GameWindowMessage.isActive();
}

void TTextStorage::setGameWindowMessage(const QString& Text, const QColor& Color)
{
    const QString shown = shownOverlayMessage(Text);
    // Timed by what is shown, so a long message cut to its first lines stays up only as long as
    // those lines take to read.
    m_GameWindowMessage.set(shown, now(), readingDuration(shown), Color);
}

QString TTextStorage::gameWindowMessageText() const
{
    return m_GameWindowMessage.text();
}

QColor TTextStorage::gameWindowMessageColor() const
{
    return m_GameWindowMessage.color();
}

bool TTextStorage::hasBeneathMiddleWorldmapMessage() const
{
    return m_BeneathMiddleWorldmapQueue.current().isActive();
}

void TTextStorage::addBeneathMiddleWorldmapMessage(const QString& Text, const QColor& Color)
{
    const QString shown = shownOverlayMessage(Text);
    m_BeneathMiddleWorldmapQueue.addText(shown, readingDuration(shown), Color);
    // Updated at once with the clock's time, because addText is given none.
    m_BeneathMiddleWorldmapQueue.update(now());
}

void TTextStorage::addBeneathMiddleWorldmapSpeakerMessage(const QString& Speaker, const QString& Text,
                                                          const QColor& Color)
{
    const QString shown = shownOverlayMessage(Text);
    // Timed on the message alone; the speaker's header line adds no reading time.
    m_BeneathMiddleWorldmapQueue.addSpeakerText(speakerMessage(Speaker, shown), readingDuration(shown),
                                                Color);
    m_BeneathMiddleWorldmapQueue.update(now());
}

QString TTextStorage::beneathMiddleWorldmapMessageText() const
{
    return m_BeneathMiddleWorldmapQueue.currentText();
}

QColor TTextStorage::beneathMiddleWorldmapMessageColor() const
{
    return m_BeneathMiddleWorldmapQueue.current().color();
}

int32_t TTextStorage::beneathMiddleWorldmapMessageHeaderLineCount() const
{
    return m_BeneathMiddleWorldmapQueue.currentHeaderLineCount();
}

bool TTextStorage::hasPrivateGameWindowMessage() const
{
    return m_PrivateGameWindowQueue.current().isActive();
}

void TTextStorage::addPrivateGameWindowMessage(const QString& Speaker, const QString& Text,
                                               const QColor& Color)
{
    const QString shown = shownOverlayMessage(Text);
    // Private messages use the shorter duration, again counted on the message without the name.
    m_PrivateGameWindowQueue.addSpeakerText(speakerMessage(Speaker, shown), privateMessageDuration(shown),
                                            Color);
    m_PrivateGameWindowQueue.update(now());
}

QString TTextStorage::privateGameWindowMessageText() const
{
    return m_PrivateGameWindowQueue.currentText();
}

QColor TTextStorage::privateGameWindowMessageColor() const
{
    return m_PrivateGameWindowQueue.current().color();
}

int32_t TTextStorage::privateGameWindowMessageHeaderLineCount() const
{
    return m_PrivateGameWindowQueue.currentHeaderLineCount();
}

bool TTextStorage::hasSpeechBubbles() const
{
    return !m_SpeechBubbles.empty();
}

void TTextStorage::addSpeechBubbleText(const QString& Speaker, ESpeechVolume SpeechVolume,
                                       const QString& Text, const QColor& Color,
                                       const worldmap::TWorldMapCoordinate& Coordinate)
{
    // A line is up as long as what the bubble shows of it takes to read, never longer.
    const int64_t duration = readingDuration(TSpeechBubble::shownLine(Text));
    const int64_t currentTime = now();
    for (const auto& pBubble : m_SpeechBubbles)
    {
        // Another line from the same speaker, at the same volume, colour and place, joins that
        // bubble instead of opening a new one.
        if (pBubble->speaker() == Speaker && pBubble->speechVolume() == SpeechVolume &&
            pBubble->color() == Color && pBubble->coordinate() == Coordinate)
        {
            pBubble->addLine(Text, currentTime, duration);
            return;
        }
    }
    // At the limit, the bubble whose latest line expires soonest gives way to the new one.
    if (static_cast<int32_t>(m_SpeechBubbles.size()) >= MaximumSpeechBubbleCount)
    {
        // min_element keeps the first of equals.
        m_SpeechBubbles.erase(std::min_element(m_SpeechBubbles.begin(), m_SpeechBubbles.end(),
                                               [](const auto& pLeft, const auto& pRight)
                                               { return pLeft->latestExpiry() < pRight->latestExpiry(); }));
    }
    auto pBubble = std::make_shared<TSpeechBubble>(Speaker, SpeechVolume, Color, Coordinate);
    // The raw text goes in; only its duration is taken from the shown line.
    pBubble->addLine(Text, currentTime, duration);
    m_SpeechBubbles.push_back(pBubble);
}

int32_t TTextStorage::speechBubbleCount() const
{
    return static_cast<int32_t>(m_SpeechBubbles.size());
}

std::shared_ptr<TSpeechBubble> TTextStorage::speechBubble(int32_t Index) const
{
    if (Index < 0 || Index >= speechBubbleCount())
    {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return m_SpeechBubbles[static_cast<size_t>(Index)];
}

bool TTextStorage::hasNpcSpeechBubble() const
{
    return m_NpcSpeechBubble.current().isActive();
}

void TTextStorage::setNpcSpeechBubbleSpeaker(const QString& NpcName, const QColor& Color,
                                             const worldmap::TWorldMapCoordinate& Coordinate)
{
    m_NpcSpeechBubble.setNpcName(NpcName);
    m_NpcSpeechBubble.setColor(Color);
    m_NpcSpeechBubble.setCoordinate(Coordinate);
    // The bubble is rich text: the NPC's name must not be read as markup.
    m_NpcSpeechBubble.setHeader(
        qtTrId("speech_npc_header")
            .replace(QStringLiteral("%1"), ::shared::escapedForMarkup(TSpeechBubble::shownLine(NpcName))));
    // A new speaker starts with an empty bubble, so no line of the previous NPC waits or stays
    // shown.
    m_NpcSpeechBubble.clearWaiting();
    m_NpcSpeechBubble.current().clear();
}

void TTextStorage::addNpcSpeechBubbleText(const QString& Speaker, const QString& Text)
{
    // Text from any other speaker is dropped, but the bubble is still updated below.
    if (Speaker == m_NpcSpeechBubble.npcName())
    {
        // An NPC's answer is worth reading whole, so it may be as long as a bubble's lines
        // together, no longer.
        const QString said = TSpeechBubble::shownLine(Text, NpcLineMaximumLength);
        // Split after the length cut and before markup, so npcAnswerParts sees the plain braces
        // and keeps each keyword within one part.
        for (const QString& part : npcAnswerParts(said))
        {
            // The duration counts the marked-up line before escaping, so escaping never changes how
            // long a line is shown.
            QString markedUp = part;
            colourKeywordMarkup(markedUp, ChatColors::KeywordBlue);
            // Escaped first, so only the keyword braces become markup.
            QString line = ::shared::escapedForMarkup(part);
            colourKeywordMarkup(line, ChatColors::KeywordBlue);
            // Each part is added in order, in the bubble's colour.
            m_NpcSpeechBubble.addLine(line, npcLineDuration(markedUp), m_NpcSpeechBubble.color());
        }
    }
    m_NpcSpeechBubble.update(now());
}

QString TTextStorage::npcSpeechBubbleText() const
{
    return m_NpcSpeechBubble.text();
}

QColor TTextStorage::npcSpeechBubbleColor() const
{
    return m_NpcSpeechBubble.current().color();
}

worldmap::TWorldMapCoordinate TTextStorage::npcSpeechBubbleCoordinate() const
{
    return m_NpcSpeechBubble.coordinate();
}

int32_t TTextStorage::npcSpeechBubbleQueuedLineCount() const
{
    return static_cast<int32_t>(m_NpcSpeechBubble.waitingCount());
}

QString TTextStorage::npcSpeechBubbleSpeaker() const
{
    return m_NpcSpeechBubble.npcName();
}

void TTextStorage::onPlayerCreatureAddedToGameSession(
    const std::shared_ptr<creatures::TCreature>& pPlayerCreature)
{
    // Held weakly, so the storage never keeps the creature alive; isNpcInRange treats a destroyed
    // creature as absent.
    m_pPlayerCreature = pPlayerCreature;
}

} // namespace quelm::chat
