/*
 * Holds one group's id, name and selected flag for the VIP edit dialog, emitting selectedChanged
 * only when the flag really changes.
 */
#include "gamewindow/vipgroupinfo.h"

#include <utility>

namespace quelm::gamewindow
{

TVipGroupInfo::TVipGroupInfo(qint8 GroupId, QString GroupName, bool Selected)
    : m_GroupId(GroupId), m_GroupName(std::move(GroupName)), m_Selected(Selected)
{
}

TVipGroupInfo::~TVipGroupInfo() = default;

void TVipGroupInfo::setSelected(bool Selected)
{
    if (Selected != m_Selected)
    {
        m_Selected = Selected;
        emit selectedChanged();
    }
}

} // namespace quelm::gamewindow
