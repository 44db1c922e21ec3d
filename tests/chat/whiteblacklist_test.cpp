/*
 * Tests the white and black lists: names held without regard to case, only persistent entries
 * written to the client options, reloading from the options, the filter decisions for messages,
 * yells and private messages, and which chat modes bypass the filter. The fixture builds options
 * in a temporary directory and counts the option-change and messageFiltered signals, so each test
 * can check how often the list wrote its options or reported a filtered message.
 */
#include "chat/whiteblacklist.h"
#include "config/clientoptions.h"
#include "config/whiteblacklistoptions.h"
#include "creatures/vipstorage.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include "chattestsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using quelm::chat::TWhiteBlacklist;

namespace
{

class WhiteBlacklistTest : public ::testing::Test
{
protected:
    WhiteBlacklistTest()
    {
        // Counts each options write, so a test can show that a call wrote nothing.
        QObject::connect(Options.get(), &quelm::config::TClientOptions::whiteBlacklistOptionsChanged,
                         [this] { ++OptionWrites; });
        QObject::connect(&List, &TWhiteBlacklist::messageFiltered, [this] { ++Filtered; });
    }

    // Returns the entry names in the list's own order.
    static QStringList names(const TWhiteBlacklist::TEntries& Entries)
    {
        QStringList result;
        for (const auto& entry : Entries)
        {
            result << entry.name;
        }
        return result;
    }

    // Members are built in declaration order: the options need Base, and the list needs the
    // options.
    QTemporaryDir Base;
    std::shared_ptr<quelm::config::TClientOptions> Options = quelm::test::makeChatTestClientOptions(Base);
    TWhiteBlacklist List{Options};
    int OptionWrites = 0;
    int Filtered = 0;
};

// Names match without regard to case: each re-add of Aldo replaces the entry, so the last spelling
// and flag win and only two entries remain.
TEST_F(WhiteBlacklistTest, AddingANameAgainReplacesItsCaseAndFlag)
{
    List.addBlacklistEntry("Zed", true);
    List.addBlacklistEntry("aldo", false);
    List.addBlacklistEntry("Aldo", true);
    List.addBlacklistEntry("ALDO", false);
    const auto entries = List.blacklistEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "ALDO");
    EXPECT_FALSE(entries[0].persistent);
    EXPECT_EQ(entries[1].name, "Zed");
}

TEST_F(WhiteBlacklistTest, OnlyPersistentEntriesAreStored)
{
    List.addBlacklistEntry("Bert", true);
    // Carl is not persistent, so he is listed but never written to the options.
    List.addBlacklistEntry("Carl", false);
    List.addWhitelistEntry("Dora", true);
    EXPECT_EQ(Options->whiteBlacklistOptions().blacklistedNames, QStringList{"Bert"});
    EXPECT_EQ(Options->whiteBlacklistOptions().whitelistedNames, QStringList{"Dora"});
    EXPECT_EQ(names(List.blacklistEntries()), QStringList({"Bert", "Carl"}));

    const int writes = OptionWrites;
    List.removeBlacklistEntry("nobody");
    EXPECT_EQ(OptionWrites, writes) << "removing an unknown name writes nothing";
    // Removal matches without regard to case, so "bert" removes the stored "Bert".
    List.removeBlacklistEntry("bert");
    EXPECT_TRUE(Options->whiteBlacklistOptions().blacklistedNames.isEmpty());
}

TEST_F(WhiteBlacklistTest, LoadsSortedPersistentEntriesSkippingEmptyNames)
{
    // Loading from the options drops this non-persistent entry, skips the empty name and sorts
    // "Aldo" before "zed".
    List.addBlacklistEntry("temporary", false);
    quelm::config::TWhiteBlacklistOptions stored;
    stored.blacklistedNames = QStringList{"zed", "", "Aldo"};
    stored.whitelistedNames = QStringList{"Bert"};
    Options->setWhiteBlacklistOptions(stored);
    List.loadFromOptions();
    EXPECT_EQ(names(List.blacklistEntries()), QStringList({"Aldo", "zed"}));
    EXPECT_TRUE(List.blacklistEntries()[0].persistent);
    EXPECT_EQ(names(List.whitelistEntries()), QStringList{"Bert"});
}

TEST_F(WhiteBlacklistTest, FilterDecisions)
{
    List.addBlacklistEntry("Both", true);
    List.addWhitelistEntry("Both", true);
    List.addBlacklistEntry("Black", true);

    EXPECT_TRUE(List.filterMessageFrom("black"));
    EXPECT_FALSE(List.filterMessageFrom("Both")) << "the white list wins";
    EXPECT_FALSE(List.filterMessageFrom("Other"));
    EXPECT_FALSE(List.filterYellFrom("Black")) << "yells pass unless ignored";
    // Only the one call that returned true for a message raised messageFiltered.
    EXPECT_EQ(Filtered, 1);

    List.setIgnoreYelling(true);
    EXPECT_TRUE(List.filterYellFrom("Other")) << "ignoring yells hides everyone not white-listed";
    EXPECT_FALSE(List.filterYellFrom("both"));

    // With the white list off, "Both" falls back to its black-list entry.
    List.setWhitelistActive(false);
    EXPECT_TRUE(List.filterMessageFrom("Both"));

    // With the black list off, nothing is filtered, and yells pass too although ignoring yells is
    // still on.
    List.setBlacklistActive(false);
    EXPECT_FALSE(List.filterMessageFrom("Black"));
    EXPECT_FALSE(List.filterYellFrom("Other"));
}

TEST_F(WhiteBlacklistTest, VipsPassOnlyWithAllowVipsAndASession)
{
    List.setIgnorePrivateMessages(true);
    List.setAllowVips(true);
    // The VIP exemption needs a game session, and none is set yet.
    EXPECT_TRUE(List.filterPrivateMessageFrom("Friend")) << "no session, no VIPs";
    const auto Vips = std::make_shared<quelm::creatures::TVipStorage>();
    // The VIP is stored as "friend" and "Friend" passes, so the lookup ignores case.
    Vips->setVipData(7, "friend", QString(), 0, false, 0, {});
    List.setCurrentGamesession(Vips);
    EXPECT_FALSE(List.filterPrivateMessageFrom("Friend"));
    EXPECT_TRUE(List.filterPrivateMessageFrom("Stranger"));
    List.setAllowVips(false);
    EXPECT_TRUE(List.filterPrivateMessageFrom("Friend"));
    List.setAllowVips(true);
    List.setCurrentGamesession(nullptr);
    EXPECT_TRUE(List.filterPrivateMessageFrom("Friend")) << "the session ended";
}

TEST_F(WhiteBlacklistTest, ExemptModes)
{
    // Of the modes 0 to 43, exactly the seven listed are exempt.
    for (int mode = 0; mode <= 43; ++mode)
    {
        const bool exempt =
            mode == 10 || mode == 11 || mode == 13 || mode == 14 || mode == 15 || mode == 36 || mode == 37;
        EXPECT_EQ(List.isChatmessageModeExemptFromFilter(mode), exempt) << mode;
    }
}

} // namespace
