/*
 * Keeps one channel's history in a deque whose front entry has the id m_FirstEntryID, so the valid
 * ids always run from firstEntryID() to afterLastEntryID() minus one, and dropping from the front
 * only raises the first id, never reusing an id. addEntry first cuts the entry with keptEntry,
 * counts its characters with charactersOf, then evicts from the front until both the line and the
 * character limits allow it, appends it and emits the new range before the entry itself. Every
 * path that raises the first id ends in dropMarkerBeforeFirstEntry, so a tutorial marker never
 * names an id the channel no longer holds.
 */
#include "chat/chatchannel.h"

#include "shared/shortenedtext.h"

#include <stdexcept>

namespace quelm::chat
{

// The server log channel starts subscribed; the null test inside the initializer runs before the
// throw below, so a null identifier is not dereferenced there.
TChatChannel::TChatChannel(uint32_t Capacity, const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier)
    : m_Capacity(Capacity), m_pIdentifier(pIdentifier),
      m_ServerLogSubscription(pIdentifier && pIdentifier->kind() == TChatChannelIdentifierBase::ServerLogKind)
{
    if (!m_pIdentifier)
    {
        throw std::invalid_argument("A chat channel needs an identifier");
    }
}

std::shared_ptr<TChatChannelIdentifierBase> TChatChannel::identifier() const
{
    return m_pIdentifier;
}

void TChatChannel::addEntry(const TChatEntry& Entry)
{
    const TChatEntry kept = keptEntry(Entry);
    const uint32_t characters = charactersOf(kept);
    // One long line may take the room of many short ones; the range reported below covers them all.
    bool dropped = false;
    // Stops on an empty deque, so the new entry is always appended: with a Capacity of 0 every add
    // drops all older entries and keeps one. Example with Capacity 3 and entries 10..12: adding
    // one drops 10, leaving 11..13.
    while (!m_Entries.empty() &&
           (m_Entries.size() >= m_Capacity || m_Characters + characters > MaximumCharacters))
    {
        dropOldestEntry();
        dropped = true;
    }
    if (dropped)
    {
        // Checked once after all evictions and before the append, so a marker on any dropped line
        // is cleared with one signal.
        dropMarkerBeforeFirstEntry();
    }
    m_Entries.push_back(kept);
    m_Characters += characters;
    emit idRangeChanged(m_FirstEntryID, afterLastEntryID());
    emit chatEntryAdded(kept);
}

void TChatChannel::removeOldestEntry()
{
    if (m_Entries.empty())
    {
        return;
    }
    dropOldestEntry();
    emit idRangeChanged(m_FirstEntryID, afterLastEntryID());
    dropMarkerBeforeFirstEntry();
}

void TChatChannel::clearEntries()
{
    // Moving the first id to the old after-last id keeps ids unique after a clear: with first 10
    // and five entries, both ends become 15 and the next entry gets 15.
    m_FirstEntryID = afterLastEntryID();
    m_Entries.clear();
    m_Characters = 0;
    emit idRangeChanged(m_FirstEntryID, afterLastEntryID());
    dropMarkerBeforeFirstEntry();
}

TChatEntry TChatChannel::entry(TChatEntryID EntryID) const
{
    // Example: first id 4 with three entries accepts 4, 5 and 6 and throws for 3 and 7.
    if (EntryID < m_FirstEntryID || EntryID >= afterLastEntryID())
    {
        throw std::out_of_range("Chat entry id outside the channel's range");
    }
    return m_Entries[EntryID - m_FirstEntryID];
}

uint32_t TChatChannel::entryCount() const
{
    return static_cast<uint32_t>(m_Entries.size());
}

uint32_t TChatChannel::characterCount() const
{
    return m_Characters;
}

TChatEntryID TChatChannel::firstEntryID() const
{
    return m_FirstEntryID;
}

TChatEntryID TChatChannel::afterLastEntryID() const
{
    return m_FirstEntryID + static_cast<TChatEntryID>(m_Entries.size());
}

bool TChatChannel::isClosed() const
{
    return m_Closed;
}

void TChatChannel::setClosed(bool Closed)
{
    if (m_Closed != Closed)
    {
        m_Closed = Closed;
        emit isClosedChanged();
    }
}

bool TChatChannel::isSubscribedToServerLog() const
{
    // A server log channel counts as subscribed whatever the flag holds, so unsubscribing it has
    // no effect on delivery.
    return m_ServerLogSubscription || m_pIdentifier->kind() == TChatChannelIdentifierBase::ServerLogKind;
}

void TChatChannel::setServerLogSubscription(bool Subscribed)
{
    if (m_ServerLogSubscription != Subscribed)
    {
        m_ServerLogSubscription = Subscribed;
        emit serverLogSubscriptionChanged();
    }
}

bool TChatChannel::isOwnChannel() const
{
    return m_OwnChannel;
}

void TChatChannel::setOwnChannel(bool OwnChannel)
{
    // No signal, unlike the other setters.
    m_OwnChannel = OwnChannel;
}

bool TChatChannel::addTutorialMarker(int32_t MarkerID, const QString& Keyword)
{
    if (m_Entries.empty())
    {
        return false;
    }
    // The keyword is searched wrapped in braces and case-sensitively; the loop keeps overwriting
    // the marker, so the highest matching id wins.
    const QString searchText = QStringLiteral("{%1}").arg(Keyword);
    // The last matching entry carries the marker: the newest mention is the one the player sees.
    for (TChatEntryID id = m_FirstEntryID; id != afterLastEntryID(); ++id)
    {
        if (m_Entries[id - m_FirstEntryID].text().contains(searchText, Qt::CaseSensitive))
        {
            m_pTutorialMarker =
                std::make_shared<TChatTutorialMarker>(TChatTutorialMarker{MarkerID, Keyword, id});
        }
    }
    if (!m_pTutorialMarker)
    {
        return false;
    }
    emit tutorialMarkerChanged();
    return true;
}

void TChatChannel::removeTutorialMarker()
{
    // Emits even when no marker was set.
    m_pTutorialMarker.reset();
    emit tutorialMarkerChanged();
}

std::shared_ptr<TChatTutorialMarker> TChatChannel::tutorialMarker() const
{
    return m_pTutorialMarker;
}

void TChatChannel::dropOldestEntry()
{
    // Subtracts before the pop because the count is read from the front entry.
    m_Characters -= charactersOf(m_Entries.front());
    m_Entries.pop_front();
    ++m_FirstEntryID;
}

TChatEntry TChatChannel::keptEntry(const TChatEntry& Entry)
{
    // Sizes are QString lengths in UTF-16 units; an entry within both limits is kept as it is,
    // otherwise a copy is built with every other field carried over.
    if (Entry.text().size() <= MaximumEntryTextLength && Entry.speaker().size() <= MaximumSpeakerLength)
    {
        return Entry;
    }
    return TChatEntry(Entry.kind(), Entry.time(),
                      ::shared::shortenedText(Entry.text(), MaximumEntryTextLength), Entry.statementID(),
                      ::shared::shortenedText(Entry.speaker(), MaximumSpeakerLength), Entry.speakerLevel(),
                      Entry.color());
}

uint32_t TChatChannel::charactersOf(const TChatEntry& Entry)
{
    // Uses the same UTF-16 measure as MaximumCharacters, counting both text and speaker.
    return static_cast<uint32_t>(Entry.text().size() + Entry.speaker().size());
}

void TChatChannel::dropMarkerBeforeFirstEntry()
{
    // Strictly less: a marker on the new first entry stays.
    if (m_pTutorialMarker && m_pTutorialMarker->entryID < m_FirstEntryID)
    {
        m_pTutorialMarker.reset();
        emit tutorialMarkerChanged();
    }
}

} // namespace quelm::chat
