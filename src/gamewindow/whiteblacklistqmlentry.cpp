/*
 * Setters of a dialog row: each stores the new value and emits its notify signal only when the
 * value differs, so QML bindings are not refreshed for an unchanged value.
 */
#include "gamewindow/whiteblacklistqmlentry.h"

namespace quelm::gamewindow
{

TWhiteBlacklistQmlEntry::TWhiteBlacklistQmlEntry(const QString& Name, bool Permanently, QObject* pParent)
    : QObject(pParent), m_Name(Name), m_Permanently(Permanently)
{
}

void TWhiteBlacklistQmlEntry::setName(const QString& Name)
{
    if (Name != m_Name)
    {
        m_Name = Name;
        emit changed();
    }
}

void TWhiteBlacklistQmlEntry::setPermanently(bool Permanently)
{
    if (Permanently != m_Permanently)
    {
        m_Permanently = Permanently;
        emit changed();
    }
}

void TWhiteBlacklistQmlEntry::setEditmodeEnabled(bool EditmodeEnabled)
{
    if (EditmodeEnabled != m_EditmodeEnabled)
    {
        m_EditmodeEnabled = EditmodeEnabled;
        // Kept apart from changed, so toggling edit mode does not refresh name or permanently
        // bindings.
        emit edditmodeEnabledChanged();
    }
}

} // namespace quelm::gamewindow
