#include "chat/whiteblacklist.h"

#include "config/clientoptions.h"
#include "config/whiteblacklistoptions.h"
#include "creatures/vipstorage.h"

#include <algorithm>

namespace quelm::chat
{

TWhiteBlacklist::TWhiteBlacklist(const std::shared_ptr<config::TClientOptions>& pOptions)
    : m_pOptions(pOptions)
{
}

void TWhiteBlacklist::setCurrentGamesession(std::shared_ptr<creatures::TVipStorage> pVipStorage)
{
    m_pVipStorage = std::move(pVipStorage);
}

bool TWhiteBlacklist::isVip(const QString& Name) const
{
    if (!m_pVipStorage)
    {
        return false;
    }
    const std::vector<creatures::TVipData> Vips = m_pVipStorage->getAllVipData();
    return std::any_of(Vips.begin(), Vips.end(),
                       [&](const creatures::TVipData& Vip)
                       { return Vip.name.compare(Name, Qt::CaseInsensitive) == 0; });
}

void TWhiteBlacklist::addEntry(TEntries& Entries, const QString& Name, bool Persistent)
{
    const auto found =
        std::find_if(Entries.begin(), Entries.end(),
                     [&](const TEntry& Entry) { return Entry.name.compare(Name, Qt::CaseInsensitive) == 0; });
    if (found != Entries.end())
    {
        Entries.erase(found);
    }
    Entries.push_back({Name, Persistent});
    std::sort(Entries.begin(), Entries.end(),
              [](const TEntry& Left, const TEntry& Right)
              { return Left.name.toLower() < Right.name.toLower(); });
}

bool TWhiteBlacklist::containsName(const TEntries& Entries, const QString& Name)
{
    return std::any_of(Entries.begin(), Entries.end(),
                       [&](const TEntry& Entry)
                       { return Entry.name.compare(Name, Qt::CaseInsensitive) == 0; });
}

void TWhiteBlacklist::addBlacklistEntry(const QString& Name, bool Persistent)
{
    addEntry(m_Blacklist, Name, Persistent);
    saveToOptions();
}

void TWhiteBlacklist::removeBlacklistEntry(const QString& Name)
{
    const auto found =
        std::find_if(m_Blacklist.begin(), m_Blacklist.end(),
                     [&](const TEntry& Entry) { return Entry.name.compare(Name, Qt::CaseInsensitive) == 0; });
    if (found == m_Blacklist.end())
    {
        return;
    }
    m_Blacklist.erase(found);
    saveToOptions();
}

TWhiteBlacklist::TEntries TWhiteBlacklist::blacklistEntries() const
{
    return m_Blacklist;
}

void TWhiteBlacklist::addWhitelistEntry(const QString& Name, bool Persistent)
{
    addEntry(m_Whitelist, Name, Persistent);
    saveToOptions();
}

TWhiteBlacklist::TEntries TWhiteBlacklist::whitelistEntries() const
{
    return m_Whitelist;
}

void TWhiteBlacklist::setEntries(const TEntries& WhitelistEntries, const TEntries& BlacklistEntries)
{
    m_Whitelist = WhitelistEntries;
    m_Blacklist = BlacklistEntries;
    saveToOptions();
}

void TWhiteBlacklist::loadFromOptions()
{
    if (!m_pOptions)
    {
        return;
    }
    const config::TWhiteBlacklistOptions options = m_pOptions->whiteBlacklistOptions();
    m_Blacklist.clear();
    for (const QString& name : options.blacklistedNames)
    {
        if (!name.isEmpty())
        {
            addEntry(m_Blacklist, name, true);
        }
    }
    m_Whitelist.clear();
    for (const QString& name : options.whitelistedNames)
    {
        if (!name.isEmpty())
        {
            addEntry(m_Whitelist, name, true);
        }
    }
}

void TWhiteBlacklist::saveToOptions()
{
    if (!m_pOptions)
    {
        return;
    }
    config::TWhiteBlacklistOptions options;
    for (const TEntry& entry : m_Blacklist)
    {
        if (entry.persistent)
        {
            options.blacklistedNames << entry.name;
        }
    }
    for (const TEntry& entry : m_Whitelist)
    {
        if (entry.persistent)
        {
            options.whitelistedNames << entry.name;
        }
    }
    m_pOptions->setWhiteBlacklistOptions(options);
}

bool TWhiteBlacklist::filtered(bool Filter)
{
    if (Filter)
    {
        emit messageFiltered();
    }
    return Filter;
}

bool TWhiteBlacklist::filterMessageFrom(const QString& Name)
{
    return filtered(m_BlacklistActive && !isWhitelisted(Name) && isBlacklisted(Name));
}

bool TWhiteBlacklist::filterYellFrom(const QString& Name)
{
    return filtered(m_BlacklistActive && m_IgnoreYelling && !isWhitelisted(Name));
}

bool TWhiteBlacklist::filterPrivateMessageFrom(const QString& Name)
{
    return filtered(m_BlacklistActive && m_IgnorePrivateMessages && !isWhitelisted(Name));
}

bool TWhiteBlacklist::isBlacklisted(const QString& Name) const
{
    return containsName(m_Blacklist, Name);
}

bool TWhiteBlacklist::isWhitelisted(const QString& Name) const
{
    if (!m_WhitelistActive)
    {
        return false;
    }
    return containsName(m_Whitelist, Name) || (m_AllowVips && isVip(Name));
}

bool TWhiteBlacklist::isChatmessageModeExemptFromFilter(EChatmessageMode Mode) const
{
    switch (Mode)
    {
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 36:
    case 37:
        return true;
    default:
        return false;
    }
}

bool TWhiteBlacklist::blacklistActive() const
{
    return m_BlacklistActive;
}

void TWhiteBlacklist::setBlacklistActive(bool Active)
{
    m_BlacklistActive = Active;
}

bool TWhiteBlacklist::whitelistActive() const
{
    return m_WhitelistActive;
}

void TWhiteBlacklist::setWhitelistActive(bool Active)
{
    m_WhitelistActive = Active;
}

bool TWhiteBlacklist::ignoreYelling() const
{
    return m_IgnoreYelling;
}

void TWhiteBlacklist::setIgnoreYelling(bool Ignore)
{
    m_IgnoreYelling = Ignore;
}

bool TWhiteBlacklist::ignorePrivateMessages() const
{
    return m_IgnorePrivateMessages;
}

void TWhiteBlacklist::setIgnorePrivateMessages(bool Ignore)
{
    m_IgnorePrivateMessages = Ignore;
}

bool TWhiteBlacklist::allowVips() const
{
    return m_AllowVips;
}

void TWhiteBlacklist::setAllowVips(bool Allow)
{
    m_AllowVips = Allow;
}

} // namespace quelm::chat
