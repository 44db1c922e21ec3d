/*
 * Keeps the values one VIP list row shows and reports each real change through
 * vipRenderInfoChanged, carrying the character id. show and setState pass state changes to
 * takeLastChange, which starts the single-shot highlight timer when the entry comes online. The
 * timer's timeout clears the highlight and reports the change again.
 */
#include "gamewindow/viprenderinfo.h"

#include <utility>

namespace quelm::gamewindow
{

TVipRenderInfo::TVipRenderInfo(const creatures::TVipData& VipData, QString GroupName, bool FirstRow)
    : m_CharacterId(VipData.id), m_Name(VipData.name), m_IconId(VipData.icon), m_State(VipData.state),
      m_GroupIds(VipData.groupIds), m_GroupName(std::move(GroupName)), m_FirstRow(FirstRow)
{
    // Single shot, so each highlight ends once, HighlightMilliseconds after the timer was last
    // started.
    m_HighlightTimer.setSingleShot(true);
    m_HighlightTimer.setInterval(HighlightMilliseconds);
    connect(&m_HighlightTimer, &QTimer::timeout, this, &TVipRenderInfo::onHighlightedTimerTimeout);
}

TVipRenderInfo::~TVipRenderInfo() = default;

bool TVipRenderInfo::setState(creatures::EVipState State)
{
    // Only offline to online counts as coming online; staying online or any other transition into
    // online does not highlight.
    return takeLastChange(State, m_State == creatures::VipStateOffline && State == creatures::VipStateOnline);
}

bool TVipRenderInfo::takeLastChange(creatures::EVipState State, bool CameOnline)
{
    if (State == m_State && !CameOnline)
    {
        return false;
    }
    // A highlight cut short by another change ends with its timer; it would never end otherwise.
    m_HighlightTimer.stop();
    // Any change that is not a coming online also ends a running highlight at once.
    m_Highlighted = CameOnline;
    if (m_Highlighted)
    {
        m_HighlightTimer.start();
    }
    m_State = State;
    emit vipRenderInfoChanged(m_CharacterId);
    return true;
}

bool TVipRenderInfo::show(const creatures::TVipData& VipData, const QString& GroupName, bool FirstRow)
{
    // Compares everything but the state, which setState decides on its own.
    const bool Changed = VipData.name != m_Name || VipData.icon != m_IconId ||
                         VipData.groupIds != m_GroupIds || GroupName != m_GroupName || FirstRow != m_FirstRow;
    if (Changed)
    {
        m_Name = VipData.name;
        m_IconId = VipData.icon;
        m_GroupIds = VipData.groupIds;
        m_GroupName = GroupName;
        m_FirstRow = FirstRow;
    }
    // The state tells the document itself; the rest once, where the state stays.
    if (setState(VipData.state))
    {
        return true;
    }
    if (Changed)
    {
        emit vipRenderInfoChanged(m_CharacterId);
    }
    return Changed;
}

void TVipRenderInfo::onHighlightedTimerTimeout()
{
    m_Highlighted = false;
    emit vipRenderInfoChanged(m_CharacterId);
}

} // namespace quelm::gamewindow
