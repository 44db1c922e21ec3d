/*
 * Maintains the map from set name to hotkey set and the name of the current set. setHotkey and
 * replaceHotkeySet keep both chat modes present in every set they store, while readers get copies.
 * The current set is tracked by name, and the index accessors map that name to its position in the
 * sorted name list.
 */
#include "config/hotkeyoptions.h"

namespace quelm::config
{

THotkeySet THotkeyOptions::emptyHotkeySet()
{
    return THotkeySet{{ChatModeOff, {}}, {ChatModeOn, {}}};
}

void THotkeyOptions::setHotkey(const QString& SetName, bool ChatMode, const QKeySequence& KeySequence,
                               const THotkeyActionSetting& Setting)
{
    // An unknown set name first creates the set with both chat modes empty, then the binding is
    // stored in it.
    auto set = m_HotkeySets.find(SetName);
    if (set == m_HotkeySets.end())
    {
        set = m_HotkeySets.emplace(SetName, emptyHotkeySet()).first;
    }
    THotkeyBindings& bindings = set->second[ChatMode];
    // emplace leaves an existing entry untouched, so erasing first lets a repeated key sequence
    // replace its old binding.
    bindings.erase(KeySequence);
    bindings.emplace(KeySequence, Setting);
}

void THotkeyOptions::replaceHotkeySet(const QString& SetName, const THotkeySet& Set)
{
    THotkeySet copy = Set;
    // Writers rely on both chat modes being present.
    copy[ChatModeOff];
    copy[ChatModeOn];
    m_HotkeySets[SetName] = std::move(copy);
}

THotkeySet THotkeyOptions::hotkeySet(const QString& SetName) const
{
    const auto set = m_HotkeySets.find(SetName);
    if (set == m_HotkeySets.end())
    {
        return emptyHotkeySet();
    }
    return set->second;
}

void THotkeyOptions::removeHotkeySet(const QString& SetName)
{
    m_HotkeySets.erase(SetName);
}

std::set<QString> THotkeyOptions::hotkeySetNameSet() const
{
    std::set<QString> names;
    for (const auto& set : m_HotkeySets)
    {
        names.insert(set.first);
    }
    return names;
}

QStringList THotkeyOptions::hotkeySetNames() const
{
    QStringList names;
    for (const auto& set : m_HotkeySets)
    {
        names.append(set.first);
    }
    return names;
}

int THotkeyOptions::currentHotkeySetIndex() const
{
    // Gives -1 when the current name matches no stored set, an empty name included.
    return hotkeySetNames().indexOf(m_CurrentHotkeySetName);
}

void THotkeyOptions::setCurrentHotkeySetIndex(int Index)
{
    const QStringList names = hotkeySetNames();
    // An index out of range, such as -1 on an empty list, leaves the current name unchanged.
    if (Index >= 0 && Index < names.size())
    {
        m_CurrentHotkeySetName = names.at(Index);
    }
}

bool THotkeyOptions::operator==(const THotkeyOptions& Other) const
{
    return m_HotkeySets == Other.m_HotkeySets && m_CurrentHotkeySetName == Other.m_CurrentHotkeySetName &&
           m_AutoSwitchHotkeyPreset == Other.m_AutoSwitchHotkeyPreset &&
           m_ShowStaticHotkeysFirst == Other.m_ShowStaticHotkeysFirst;
}

} // namespace quelm::config
