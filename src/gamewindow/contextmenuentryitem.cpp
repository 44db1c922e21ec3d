/*
 * Copies the row's text, modifier hint and three flags into the fields that the read-only
 * properties return.
 */
#include "gamewindow/contextmenuentryitem.h"

namespace quelm::gamewindow
{

TContextMenuEntryItem::TContextMenuEntryItem(const QString& Text, const QString& ShortcutString,
                                             bool IsSeparator, bool Checkable, bool Checked)
    : m_Text(Text), m_ShortcutString(ShortcutString), m_IsSeparator(IsSeparator), m_Checkable(Checkable),
      m_Checked(Checked)
{
}

} // namespace quelm::gamewindow
