/*
 * Declares the hotkey options: key sequence bindings grouped by chat mode into named sets, plus
 * the name of the active set and two display flags. Sets are kept in a std::map by name, so name
 * lists come out sorted and an index counts positions in that order.
 */
#pragma once

#include "config/hotkeyactionsetting.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>

#include <map>
#include <set>

namespace quelm::config
{

using THotkeyBindings = std::map<QKeySequence, THotkeyActionSetting>;
// Chat mode (false: chat off, true: chat on) to its bindings. Every set holds both modes.
using THotkeySet = std::map<bool, THotkeyBindings>;

// The player's named hotkey sets and which one is active.
class THotkeyOptions
{
public:
    static constexpr bool ChatModeOff = false;
    static constexpr bool ChatModeOn = true;

    // A set with both chat modes present and no bindings in either.
    static THotkeySet emptyHotkeySet();

    const QString& currentHotkeySetName() const { return m_CurrentHotkeySetName; }
    void setCurrentHotkeySetName(const QString& Name) { m_CurrentHotkeySetName = Name; }
    bool autoSwitchHotkeyPreset() const { return m_AutoSwitchHotkeyPreset; }
    void setAutoSwitchHotkeyPreset(bool Value) { m_AutoSwitchHotkeyPreset = Value; }
    bool showStaticHotkeysFirst() const { return m_ShowStaticHotkeysFirst; }
    void setShowStaticHotkeysFirst(bool Value) { m_ShowStaticHotkeysFirst = Value; }
    // Direct read access to the stored sets; every set added through the setters holds both chat
    // modes.
    const std::map<QString, THotkeySet>& hotkeySets() const { return m_HotkeySets; }

    void setHotkey(const QString& SetName, bool ChatMode, const QKeySequence& KeySequence,
                   const THotkeyActionSetting& Setting);
    void replaceHotkeySet(const QString& SetName, const THotkeySet& Set);
    // Returns a copy, and an unknown name yields an empty set rather than failing.
    THotkeySet hotkeySet(const QString& SetName) const;
    void removeHotkeySet(const QString& SetName);
    std::set<QString> hotkeySetNameSet() const;
    QStringList hotkeySetNames() const;
    int currentHotkeySetIndex() const;
    void setCurrentHotkeySetIndex(int Index);

    bool operator==(const THotkeyOptions& Other) const;
    bool operator!=(const THotkeyOptions& Other) const { return !(*this == Other); }

private:
    // The setter does not check this against the stored sets; the JSON reader only picks a name
    // that exists.
    QString m_CurrentHotkeySetName;
    bool m_AutoSwitchHotkeyPreset = true;
    bool m_ShowStaticHotkeysFirst = true;
    std::map<QString, THotkeySet> m_HotkeySets;
};

} // namespace quelm::config
