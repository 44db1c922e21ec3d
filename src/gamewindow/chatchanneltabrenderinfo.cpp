/*
 * Implements the highlight of one chat tab: setHighlight decides which requested state the tab may
 * take, and a one-shot timer turns a flash into the unread state one second later.
 */
#include "gamewindow/chatchanneltabrenderinfo.h"

namespace quelm::gamewindow
{

namespace
{
constexpr int TabFlashMilliseconds = 1000;
}

TChatChannelTabRenderInfo::TChatChannelTabRenderInfo(
    std::shared_ptr<chat::TChatChannelIdentifierBase> pIdentifier)
    : m_pIdentifier(std::move(pIdentifier))
{
    m_FlashTimer.setSingleShot(true);
    m_FlashTimer.setInterval(TabFlashMilliseconds);
    connect(&m_FlashTimer, &QTimer::timeout, this, &TChatChannelTabRenderInfo::onFlashTimerTimeout);
}

// Only a Current request, or an Idle request on the current tab, leaves Current; an Idle request
// on any other tab changes nothing, so an unread tab stays unread.
void TChatChannelTabRenderInfo::setHighlight(int32_t Requested)
{
    int32_t next = m_Highlight;
    if (Requested == HighlightCurrent)
    {
        next = HighlightCurrent;
    }
    else if (m_Highlight == HighlightCurrent)
    {
        next = Requested == HighlightIdle ? HighlightIdle : m_Highlight;
    }
    else if (Requested == HighlightFlashing || Requested == HighlightUnread)
    {
        next = Requested;
    }
    if (next != m_Highlight)
    {
        m_Highlight = next;
        m_FlashTimer.stop();
        emit tabHighlightChanged(m_pIdentifier);
    }
    // Every flash request restarts the timer, so the tab turns unread one second after its last
    // line.
    if (Requested == HighlightFlashing)
    {
        m_FlashTimer.start();
    }
}

void TChatChannelTabRenderInfo::onFlashTimerTimeout()
{
    setHighlight(HighlightUnread);
}

} // namespace quelm::gamewindow
