#pragma once

#include "chat/chatentry.h"
#include "chat/chattutorialmarker.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "shared/keptname.h"

#include <QObject>

#include <deque>
#include <memory>

namespace quelm::chat
{

// One chat channel: a bounded history of entries numbered without reuse, its closed and server-log
// flags, and the tutorial's keyword marker. GUI thread.
//
// A server decides how long a line is, and the client keeps up to MaximumOpenChatChannels channels
// of up to the configured backlog of lines each: the line count alone would let a flood of long
// lines fill gigabytes. So a channel keeps each line's text cut to MaximumEntryTextLength and its
// speaker to MaximumSpeakerLength (both ending in an ellipsis when cut), and holds at most
// MaximumCharacters of text and speaker names in all, dropping its oldest lines to make room. What it
// keeps is what it shows, announces and saves.
class TChatChannel : public QObject
{
    Q_OBJECT

public:
    // Sixteen times the longest line a player can type, so the server's own long lines stay whole.
    static constexpr int MaximumEntryTextLength = 4096;
    // Names are far shorter; a longer one is cut as a speech bubble's header is.
    static constexpr int MaximumSpeakerLength = ::shared::MaximumNameLength;
    // 1 MiB of UTF-16 per channel, 50 MiB over every channel the client opens; a backlog of 1,000 of
    // the longest lines a player can type, each with a name of the longest kept length, fits.
    static constexpr uint32_t MaximumCharacters = 512 * 1024;

    TChatChannel(uint32_t Capacity, const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier);

    virtual std::shared_ptr<TChatChannelIdentifierBase> identifier() const;
    virtual void addEntry(const TChatEntry& Entry);
    virtual void removeOldestEntry();
    virtual void clearEntries();
    // Throws std::out_of_range for an id outside first to after-last minus one.
    virtual TChatEntry entry(TChatEntryID EntryID) const;
    virtual uint32_t entryCount() const;
    // The characters of the kept texts and speaker names, at most MaximumCharacters.
    uint32_t characterCount() const;
    virtual TChatEntryID firstEntryID() const;
    virtual TChatEntryID afterLastEntryID() const;
    virtual bool isClosed() const;
    virtual void setClosed(bool Closed);
    virtual bool isSubscribedToServerLog() const;
    virtual void setServerLogSubscription(bool Subscribed);
    virtual bool isOwnChannel() const;
    virtual void setOwnChannel(bool OwnChannel);
    virtual bool addTutorialMarker(int32_t MarkerID, const QString& Keyword);
    virtual void removeTutorialMarker();
    virtual std::shared_ptr<TChatTutorialMarker> tutorialMarker() const;

signals:
    void idRangeChanged(quelm::chat::TChatEntryID FirstEntryID, quelm::chat::TChatEntryID AfterLastEntryID);
    void serverLogSubscriptionChanged();
    void isClosedChanged();
    void chatEntryAdded(const quelm::chat::TChatEntry& Entry);
    void tutorialMarkerChanged();

private:
    void dropOldestEntry();
    static TChatEntry keptEntry(const TChatEntry& Entry);
    static uint32_t charactersOf(const TChatEntry& Entry);
    void dropMarkerBeforeFirstEntry();

    uint32_t m_Capacity;
    std::shared_ptr<TChatChannelIdentifierBase> m_pIdentifier;
    std::deque<TChatEntry> m_Entries;
    TChatEntryID m_FirstEntryID = 0;
    uint32_t m_Characters = 0;
    bool m_Closed = false;
    bool m_ServerLogSubscription;
    bool m_OwnChannel = false;
    std::shared_ptr<TChatTutorialMarker> m_pTutorialMarker;
};

} // namespace quelm::chat
