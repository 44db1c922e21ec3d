// The chat's tab bar model over a real chat storage: rows, the current tab, highlights and moves.
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatentry.h"
#include "chat/clientchatentryfactory.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "gamewindow/chatchanneltabrenderinfo.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace
{

using quelm::chat::TChannelIDChatChannelIdentifier;
using quelm::chat::TChatChannelStorage;
using quelm::gamewindow::TChatChannelTabController;
using quelm::gamewindow::TChatChannelTabRenderInfo;

// Every test builds a fresh storage and controller. The storage's entry factory reads the fake
// clock, so message times come from the test and not from the system.
class ChatChannelTabControllerTest : public ::testing::Test
{
protected:
    // The storage is attached before new-tab selection is switched on. The channels the storage
    // already holds are taken as they are, with row 0 current. Every channel a test opens later
    // becomes current, so tests read a new channel's row from currentRowId().
    ChatChannelTabControllerTest()
    {
        m_Tabs.setStorage(m_pStorage);
        m_Tabs.setSelectNewTabs(true);
    }

    // Returns the identifier so that a test can later close the same channel through
    // removeChatChannel.
    std::shared_ptr<TChannelIDChatChannelIdentifier> open(uint16_t ID, const QString& Name)
    {
        auto pIdentifier = std::make_shared<TChannelIDChatChannelIdentifier>(ID, Name);
        m_pStorage->openChatChannel(pIdentifier);
        return pIdentifier;
    }

    // Tests find a channel's row by its name in this list rather than assuming where the
    // controller placed the new row.
    QStringList names() const
    {
        QStringList result;
        for (int row = 0; row < m_Tabs.rowCount(); ++row)
        {
            result << m_Tabs.data(m_Tabs.index(row), TChatChannelTabController::ChannelNameRole).toString();
        }
        return result;
    }

    QList<int> highlights() const
    {
        QList<int> result;
        for (int row = 0; row < m_Tabs.rowCount(); ++row)
        {
            result << m_Tabs.highlightOfRow(row);
        }
        return result;
    }

    // The channel with ChannelID must already be open. The speaker is always "Ann".
    void say(uint16_t ChannelID, const QString& Text)
    {
        m_pStorage->addChannelMessage(m_pClock->getCurrentDateTime(), Qt::white, ChannelID, Text, "Ann", 8,
                                      0);
    }

    void endFlashOfRow(int Row)
    {
        // Runs the tab's flash-timer slot by name through the meta-object. This ends the flash at
        // once instead of waiting for the timer.
        QMetaObject::invokeMethod(m_Tabs.tabOfRow(Row).get(), "onFlashTimerTimeout");
    }

    // Declared before m_pStorage because members are built in declaration order and the storage's
    // factory takes this clock.
    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<TChatChannelStorage> m_pStorage = std::make_shared<TChatChannelStorage>(
        100, std::make_shared<quelm::chat::TClientChatEntryFactory>(m_pClock));
    TChatChannelTabController m_Tabs;
};

TEST_F(ChatChannelTabControllerTest, StartsWithTheStoragesChannelsAndTheFirstCurrent)
{
    EXPECT_EQ(m_Tabs.rowCount(), int(m_pStorage->chatChannelCount()));
    EXPECT_GE(m_Tabs.rowCount(), 2);
    EXPECT_EQ(m_Tabs.currentRowId(), 0);
    EXPECT_EQ(m_Tabs.highlightOfRow(0), TChatChannelTabRenderInfo::HighlightCurrent);
    // Qt::UserRole is 256, so the two named roles are the first two user roles. 259 is no role and
    // yields an invalid QVariant.
    EXPECT_EQ(m_Tabs.roleNames().value(257), "channelName");
    EXPECT_EQ(m_Tabs.roleNames().value(258), "tabHighlight");
    EXPECT_FALSE(m_Tabs.data(m_Tabs.index(0), 259).isValid());
}

TEST_F(ChatChannelTabControllerTest, NewChannelsBecomeCurrentOnlyOnceNewTabsAreSelected)
{
    // With selection off, a newly opened channel leaves the current tab on row 0.
    m_Tabs.setSelectNewTabs(false);
    open(3, "Trade");
    EXPECT_EQ(m_Tabs.currentRowId(), 0);
    // A channel opened again becomes current even then.
    m_pStorage->openChatChannel(std::make_shared<TChannelIDChatChannelIdentifier>(3, "Trade"));
    EXPECT_EQ(names().at(m_Tabs.currentRowId()), "Trade");
    m_Tabs.setSelectNewTabs(true);
    open(4, "Help");
    EXPECT_EQ(names().at(m_Tabs.currentRowId()), "Help");
}

TEST_F(ChatChannelTabControllerTest, ALineElsewhereFlashesThenStaysUnreadUntilTheTabWasCurrent)
{
    open(3, "Trade");
    // Select-new-tabs is on from the fixture, so the row just opened is the current one.
    const int trade = m_Tabs.currentRowId();
    // Moving away first makes Trade a background tab, the only kind of tab a new line highlights.
    m_Tabs.onMakeChannelWithRowIdCurrent(0);
    say(3, "hi");
    EXPECT_EQ(m_Tabs.highlightOfRow(trade), TChatChannelTabRenderInfo::HighlightFlashing);
    EXPECT_TRUE(m_Tabs.tabOfRow(trade)->flashTimer().isActive());
    // Once the flash ends, the tab stays Unread. It becomes Idle only after it has been current
    // and then left again.
    endFlashOfRow(trade);
    EXPECT_EQ(m_Tabs.highlightOfRow(trade), TChatChannelTabRenderInfo::HighlightUnread);
    // A line in the current channel changes nothing.
    m_pStorage->addLocalChatMessage(m_pClock->getCurrentDateTime(), Qt::white, "x", "Ann", 1, 0);
    EXPECT_EQ(m_Tabs.highlightOfRow(0), TChatChannelTabRenderInfo::HighlightCurrent);
    m_Tabs.onMakeChannelWithRowIdCurrent(trade);
    m_Tabs.onMakeChannelWithRowIdCurrent(0);
    EXPECT_EQ(m_Tabs.highlightOfRow(trade), TChatChannelTabRenderInfo::HighlightIdle);
}

TEST_F(ChatChannelTabControllerTest, ScrollButtonsShowTheNewsOfTheHiddenTabs)
{
    open(3, "A");
    open(4, "B");
    open(5, "C");
    // The last row is current, so none of the three rows hidden on the left is the current one.
    m_Tabs.onMakeChannelWithRowIdCurrent(m_Tabs.rowCount() - 1);
    QSignalSpy left(&m_Tabs, &TChatChannelTabController::leftButtonHighlightChanged);
    // Three tabs are hidden on the left and none on the right, and the change is reported once.
    m_Tabs.setNumberOfHiddenTabs(3, 0);
    EXPECT_EQ(left.count(), 1);
    say(3, "news");
    const int rowA = names().indexOf("A");
    // A must be one of the three left-hidden rows for the left button to reflect its line.
    ASSERT_LT(rowA, 3);
    // The left button's value follows A's tab: 2 while it flashes, 3 after the flash has ended.
    EXPECT_EQ(m_Tabs.leftButtonHighlight(), 2u);
    endFlashOfRow(rowA);
    EXPECT_EQ(m_Tabs.leftButtonHighlight(), 3u);
    EXPECT_EQ(m_Tabs.rightButtonHighlight(), 0u);
    // With every row hidden on both sides, A's tab also counts for the right button.
    m_Tabs.setNumberOfHiddenTabs(10, 10);
    EXPECT_EQ(m_Tabs.rightButtonHighlight(), 3u);
    // Limited to the row count: asking for more than there are changes nothing more.
    left.clear();
    m_Tabs.setNumberOfHiddenTabs(20, 20);
    EXPECT_EQ(left.count(), 0);
}

TEST_F(ChatChannelTabControllerTest, MovingATabMakesItCurrentAndClearsTheOldCurrentWhereverItWent)
{
    open(3, "A");
    open(4, "B");
    const QStringList before = names();
    const int rowA = before.indexOf("A");
    const int rowB = before.indexOf("B");
    m_Tabs.onMakeChannelWithRowIdCurrent(rowA);
    // B moves in front of A: A shifts one row right and must lose its highlight there.
    m_Tabs.moveTab(rowB, rowA);
    EXPECT_EQ(names().at(rowA), "B");
    EXPECT_EQ(names().at(rowA + 1), "A");
    // The moved tab B becomes current, although A was current before the move.
    EXPECT_EQ(m_Tabs.currentRowId(), rowA);
    QList<int> expected;
    for (int row = 0; row < m_Tabs.rowCount(); ++row)
    {
        // Exactly one Current row is expected. A, the former current tab, is Idle at its new row.
        expected << (row == rowA ? TChatChannelTabRenderInfo::HighlightCurrent
                                 : TChatChannelTabRenderInfo::HighlightIdle);
    }
    EXPECT_EQ(highlights(), expected);
}

TEST_F(ChatChannelTabControllerTest, ClosingTabsKeepsANeighbourOrTheSameTabCurrent)
{
    const auto pA = open(3, "A");
    const auto pB = open(4, "B");
    const int rows = m_Tabs.rowCount();
    // Closing the current last tab makes its left neighbour current.
    m_pStorage->removeChatChannel(pB);
    EXPECT_EQ(m_Tabs.rowCount(), rows - 1);
    EXPECT_EQ(names().at(m_Tabs.currentRowId()), "A");
    // Closing a tab left of the current one keeps the same tab current.
    open(5, "C");
    m_Tabs.onMakeChannelWithRowIdCurrent(names().indexOf("C"));
    // A lies left of C, so C's row number drops by one and the controller must follow it.
    m_pStorage->removeChatChannel(pA);
    EXPECT_EQ(names().at(m_Tabs.currentRowId()), "C");
    EXPECT_EQ(m_Tabs.highlightOfRow(m_Tabs.currentRowId()), TChatChannelTabRenderInfo::HighlightCurrent);
}

TEST_F(ChatChannelTabControllerTest, NextAndPreviousWrapAroundAndResetLeavesNoCurrentTab)
{
    const int rows = m_Tabs.rowCount();
    // From row 0, previous wraps to the last row, and next wraps back to row 0.
    m_Tabs.onMakePreviousChannelCurrent();
    EXPECT_EQ(m_Tabs.currentRowId(), rows - 1);
    m_Tabs.onMakeNextChannelCurrent();
    EXPECT_EQ(m_Tabs.currentRowId(), 0);
    std::vector<bool> currentGiven;
    // Records, for each change signal, whether it carried an identifier.
    QObject::connect(&m_Tabs, &TChatChannelTabController::currentChatChannelChanged,
                     [&](const auto& pIdentifier) { currentGiven.push_back(pIdentifier != nullptr); });
    // reset empties the model, leaves no current row and announces a null current channel exactly
    // once.
    m_Tabs.reset();
    EXPECT_EQ(m_Tabs.rowCount(), 0);
    EXPECT_EQ(m_Tabs.currentRowId(), -1);
    EXPECT_EQ(currentGiven, std::vector<bool>{false});
    // The storage is let go: new channels add no tabs.
    open(3, "A");
    EXPECT_EQ(m_Tabs.rowCount(), 0);
}

} // namespace
