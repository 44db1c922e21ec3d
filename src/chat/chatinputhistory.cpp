/*
 * Keeps a bounded, newest-first deque of sent chat lines and a browse position into it. addEntry
 * puts a line at the front and resets browsing to position 0. olderEntry and newerEntry move the
 * position by one, staying between 0 and the line count, and both return their line through
 * entryAtPosition.
 */
#include "chat/chatinputhistory.h"

#include <algorithm>

namespace quelm::chat
{

// A capacity below 1 is raised to 1, so addEntry always keeps at least the newest line.
TChatInputHistory::TChatInputHistory(int32_t Capacity) : m_Capacity(std::max<int32_t>(Capacity, 1)) {}

void TChatInputHistory::addEntry(const QString& Line)
{
    if (Line.isEmpty())
    {
        return;
    }
    // Repeating the newest line stores nothing, so it must not cost the oldest line either.
    if (m_Lines.empty() || m_Lines.front() != Line)
    {
        if (static_cast<int32_t>(m_Lines.size()) >= m_Capacity)
        {
            m_Lines.pop_back();
        }
        m_Lines.push_front(Line);
    }
    m_BrowsePosition = 0;
}

QString TChatInputHistory::olderEntry()
{
    if (m_BrowsePosition < static_cast<int32_t>(m_Lines.size()))
    {
        // The position stops at the line count, so stepping past the oldest line keeps returning
        // that line.
        ++m_BrowsePosition;
    }
    return entryAtPosition();
}

QString TChatInputHistory::newerEntry()
{
    if (m_BrowsePosition > 0)
    {
        --m_BrowsePosition;
    }
    return entryAtPosition();
}

QString TChatInputHistory::entryAtPosition() const
{
    if (m_BrowsePosition <= 0 || m_BrowsePosition > static_cast<int32_t>(m_Lines.size()))
    {
        return QString();
    }
    // Position 1 maps to index 0, the front of the deque, where the newest line sits.
    return m_Lines[static_cast<size_t>(m_BrowsePosition - 1)];
}

void TChatInputHistory::clear()
{
    m_Lines.clear();
    m_BrowsePosition = 0;
}

} // namespace quelm::chat
