/*
 * Decides whether chat from a name is hidden, using two name lists and a set of switches, and
 * emits messageFiltered for each message a filter hides. A whitelisted name is never hidden; with
 * allowVips on, this also covers names on the current session's VIP list, compared without regard
 * to case. Adding, removing or replacing entries writes the persistent ones to the client options,
 * and loadFromOptions reads them back.
 */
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
    // Without a current session there are no VIPs.
    if (!m_pVipStorage)
    {
        return false;
    }
    // The list is copied anew on each call, and names match regardless of case.
    const std::vector<creatures::TVipData> Vips = m_pVipStorage->getAllVipData();
    return std::any_of(Vips.begin(), Vips.end(),
                       [&](const creatures::TVipData& Vip)
                       { return Vip.name.compare(Name, Qt::CaseInsensitive) == 0; });
}

void TWhiteBlacklist::addBlacklistEntry(const QString& Name, bool Persistent)
{
    m_Blacklist.add(Name, Persistent);
    saveToOptions();
}

void TWhiteBlacklist::removeBlacklistEntry(const QString& Name)
{
    // The options are written only when the name was actually on the list.
    if (m_Blacklist.remove(Name))
    {
        saveToOptions();
    }
}

TWhiteBlacklist::TEntries TWhiteBlacklist::blacklistEntries() const
{
    return m_Blacklist.entries();
}

void TWhiteBlacklist::addWhitelistEntry(const QString& Name, bool Persistent)
{
    m_Whitelist.add(Name, Persistent);
    saveToOptions();
}

TWhiteBlacklist::TEntries TWhiteBlacklist::whitelistEntries() const
{
    return m_Whitelist.entries();
}

void TWhiteBlacklist::setEntries(const TEntries& WhitelistEntries, const TEntries& BlacklistEntries)
{
    m_Whitelist.replace(WhitelistEntries);
    m_Blacklist.replace(BlacklistEntries);
    saveToOptions();
}

void TWhiteBlacklist::loadFromOptions()
{
    // With no client options, the lists stay as they were.
    if (!m_pOptions)
    {
        return;
    }
    const config::TWhiteBlacklistOptions options = m_pOptions->whiteBlacklistOptions();
    m_Blacklist.load(options.blacklistedNames);
    m_Whitelist.load(options.whitelistedNames);
}

void TWhiteBlacklist::saveToOptions()
{
    if (!m_pOptions)
    {
        return;
    }
    // Built from scratch, so a removed name leaves the options too; non-persistent entries stay in
    // memory only.
    config::TWhiteBlacklistOptions options;
    for (const TEntry& entry : m_Blacklist.entries())
    {
        if (entry.persistent)
        {
            options.blacklistedNames << entry.name;
        }
    }
    for (const TEntry& entry : m_Whitelist.entries())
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
    // Hidden only when blacklisting is on, the name is blacklisted and the name is not
    // whitelisted, so a name on both lists is shown while the whitelist is on.
    return filtered(m_BlacklistActive && !isWhitelisted(Name) && isBlacklisted(Name));
}

bool TWhiteBlacklist::filterYellFrom(const QString& Name)
{
    // Blacklist membership plays no part here: with both switches on, every yell from a name that
    // is not whitelisted is hidden.
    return filtered(m_BlacklistActive && m_IgnoreYelling && !isWhitelisted(Name));
}

bool TWhiteBlacklist::filterPrivateMessageFrom(const QString& Name)
{
    // As with yells, every private message from a name that is not whitelisted is hidden when both
    // switches are on.
    return filtered(m_BlacklistActive && m_IgnorePrivateMessages && !isWhitelisted(Name));
}

bool TWhiteBlacklist::isBlacklisted(const QString& Name) const
{
    return m_Blacklist.contains(Name);
}

bool TWhiteBlacklist::isWhitelisted(const QString& Name) const
{
    // With the whitelist off, no name is exempt, whether listed or a VIP.
    if (!m_WhitelistActive)
    {
        return false;
    }
    return m_Whitelist.contains(Name) || (m_AllowVips && isVip(Name));
}

bool TWhiteBlacklist::isChatmessageModeExemptFromFilter(EChatmessageMode Mode) const
{
    // Only the seven listed mode values report true; every other value reports false.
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
