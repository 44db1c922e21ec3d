#pragma once

#include "chat/chatentry.h"
#include "chat/chattutorialmarker.h"
#include "gamemodel/chatchannelidentifierbase.h"

#include <QObject>

#include <deque>
#include <memory>

namespace quelm::chat
{

// One chat channel: a bounded history of entries numbered without reuse, its closed and server-log
// flags, and the tutorial's keyword marker. GUI thread.
class TChatChannel : public QObject
{
    Q_OBJECT

public:
    TChatChannel(uint32_t Capacity, const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier);

    virtual std::shared_ptr<TChatChannelIdentifierBase> identifier() const;
    virtual void addEntry(const TChatEntry& Entry);
    virtual void removeOldestEntry();
    virtual void clearEntries();
    // Throws std::out_of_range for an id outside first to after-last minus one.
    virtual TChatEntry entry(TChatEntryID EntryID) const;
    virtual uint32_t entryCount() const;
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
    void dropMarkerBeforeFirstEntry();

    uint32_t m_Capacity;
    std::shared_ptr<TChatChannelIdentifierBase> m_pIdentifier;
    std::deque<TChatEntry> m_Entries;
    TChatEntryID m_FirstEntryID = 0;
    bool m_Closed = false;
    bool m_ServerLogSubscription;
    bool m_OwnChannel = false;
    std::shared_ptr<TChatTutorialMarker> m_pTutorialMarker;
};

} // namespace quelm::chat
