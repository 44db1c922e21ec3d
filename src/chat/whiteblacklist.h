#pragma once

#include "chat/chatmessagemode.h"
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

namespace quelm::chat
{

// Whose chat is hidden: ignored names, names never hidden, and switches for yells, private messages
// and VIPs. Outlives sessions; persistent entries live in the client options. GUI thread.
class TWhiteBlacklist : public QObject, public INameBlacklist
{
    Q_OBJECT

public:
    struct TEntry
    {
        QString name;
        bool persistent = false;

        bool operator==(const TEntry& Other) const
        {
            return name == Other.name && persistent == Other.persistent;
        }
    };
    using TEntries = std::vector<TEntry>;
    // Answers whether a lower-case name is on the current session's VIP list; empty between sessions.
    using TVipNameCheck = std::function<bool(const QString& LowerCaseName)>;

    explicit TWhiteBlacklist(const std::shared_ptr<config::TClientOptions>& pOptions);

    virtual void setCurrentGamesessionVipCheck(const TVipNameCheck& IsVip);
    virtual void addBlacklistEntry(const QString& Name, bool Persistent);
    virtual void removeBlacklistEntry(const QString& Name);
    virtual TEntries blacklistEntries() const;
    virtual void addWhitelistEntry(const QString& Name, bool Persistent);
    virtual TEntries whitelistEntries() const;
    virtual void setEntries(const TEntries& WhitelistEntries, const TEntries& BlacklistEntries);
    virtual void loadFromOptions();
    virtual void saveToOptions();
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
    void messageFiltered();

private:
    static void addEntry(TEntries& Entries, const QString& Name, bool Persistent);
    static bool containsName(const TEntries& Entries, const QString& Name);
    bool filtered(bool Filter);

    std::shared_ptr<config::TClientOptions> m_pOptions;
    TVipNameCheck m_IsVip;
    TEntries m_Blacklist;
    TEntries m_Whitelist;
    bool m_BlacklistActive = true;
    bool m_WhitelistActive = true;
    bool m_IgnoreYelling = false;
    bool m_IgnorePrivateMessages = false;
    bool m_AllowVips = false;
};

} // namespace quelm::chat
