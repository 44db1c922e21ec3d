/*
 * Holds one monster's name and icon for QML; only the icon can change later, and each change
 * notifies the document.
 */
#include "gamewindow/listrerollentryinfo.h"

#include <utility>

namespace quelm::gamewindow
{

TListRerollEntryInfo::TListRerollEntryInfo(QString MonsterName, QVariant MonsterIcon)
    : m_MonsterName(std::move(MonsterName)), m_MonsterIcon(std::move(MonsterIcon))
{
}

TListRerollEntryInfo::~TListRerollEntryInfo() = default;

void TListRerollEntryInfo::setMonsterIcon(QVariant MonsterIcon)
{
    m_MonsterIcon = std::move(MonsterIcon);
    // The signal goes out on every call, even when the icon is the same.
    emit monsterIconChanged();
}

} // namespace quelm::gamewindow
