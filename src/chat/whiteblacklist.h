/*
 * Declares the chat name filter. It is a QObject, so it can emit messageFiltered, and an
 * INameBlacklist, so isBlacklisted can be asked through that interface. The filter calls decide
 * whether a message is hidden; the other calls manage the lists, their persistence and the
 * switches.
 */
#pragma once

#include "chat/chatmessagemode.h"
#include "chat/chatnamelist.h"
#include "gamemodel/inameblacklist.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class TVipStorage;
}

namespace quelm::chat
{

// Whose chat is hidden: ignored names, names never hidden, and switches for yells, private messages
// and VIPs. Outlives sessions; persistent entries live in the client options. GUI thread.
class TWhiteBlacklist : public QObject, public INameBlacklist
{
    Q_OBJECT

public:
    using TEntry = TChatNameList::TEntry;
    using TEntries = TChatNameList::TEntries;
    // The options may be null, in which case loading and saving do nothing.
    explicit TWhiteBlacklist(const std::shared_ptr<config::TClientOptions>& pOptions);

    // The current session's VIP list (the session itself is built after this folder); empty
    // between sessions.
    virtual void setCurrentGamesession(std::shared_ptr<creatures::TVipStorage> pVipStorage);
    virtual void addBlacklistEntry(const QString& Name, bool Persistent);
    virtual void removeBlacklistEntry(const QString& Name);
    virtual TEntries blacklistEntries() const;
    virtual void addWhitelistEntry(const QString& Name, bool Persistent);
    virtual TEntries whitelistEntries() const;
    virtual void setEntries(const TEntries& WhitelistEntries, const TEntries& BlacklistEntries);
    virtual void loadFromOptions();
    virtual void saveToOptions();
    // Each filter returns true when the message is to be hidden.
    virtual bool filterMessageFrom(const QString& Name);
    virtual bool filterYellFrom(const QString& Name);
    virtual bool filterPrivateMessageFrom(const QString& Name);
    bool isBlacklisted(const QString& Name) const override;
    virtual bool isWhitelisted(const QString& Name) const;
    virtual bool isChatmessageModeExemptFromFilter(EChatmessageMode Mode) const;
    virtual bool blacklistActive() const;
    virtual void setBlacklistActive(bool Active);
    virtual bool whitelistActive() const;
    virtual void setWhitelistActive(bool Active);
    virtual bool ignoreYelling() const;
    virtual void setIgnoreYelling(bool Ignore);
    virtual bool ignorePrivateMessages() const;
    virtual void setIgnorePrivateMessages(bool Ignore);
    virtual bool allowVips() const;
    virtual void setAllowVips(bool Allow);

signals:
    // Emitted once for each filter call that hides a message.
    void messageFiltered();

private:
    // Hands Filter back unchanged, after emitting messageFiltered when it is true.
    bool filtered(bool Filter);
    bool isVip(const QString& Name) const;

    std::shared_ptr<config::TClientOptions> m_pOptions;
    // Null between sessions, in which case no name counts as a VIP.
    std::shared_ptr<creatures::TVipStorage> m_pVipStorage;
    TChatNameList m_Blacklist;
    TChatNameList m_Whitelist;
    // Blacklisting and whitelisting start switched on; yells and private messages are not
    // filtered, and VIPs are not exempt, until switched.
    bool m_BlacklistActive = true;
    bool m_WhitelistActive = true;
    bool m_IgnoreYelling = false;
    bool m_IgnorePrivateMessages = false;
    bool m_AllowVips = false;
};

} // namespace quelm::chat
