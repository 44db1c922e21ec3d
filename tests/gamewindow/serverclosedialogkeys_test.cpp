// Where the player's keys go when the server closes a dialog it opened over the game: the real game
// window, its chat with chat mode on or off, the dialog stack and the dialogs' own documents.
#include "gamescreenwithchat.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

using quelm::gamewindow::TDialogControllerBase;

class ServerClosedDialogKeysTest : public quelm::test::TGameScreenWithChatTest
{
};

// The item's share of the window's keys: the presses that reach it, whether it has the keys or a
// child of it hands them on.
class TKeyPressesReceived : public QObject
{
public:
    explicit TKeyPressesReceived(QQuickItem* pItem) { pItem->installEventFilter(this); }

    int count() const { return m_Count; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress)
        {
            ++m_Count;
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    int m_Count = 0;
};

// The server opens the shrine or the market and closes it again, alone and among the closes of every
// other dialog: the dialog has the keys while it is open, so a key typed meanwhile reaches neither
// the chat's input line nor its row, and once the server has closed it the keys the player types go
// to the chat at once, with no turn of the loop or frame between: with chat mode on the letters to
// the input line; with chat mode off to the row, where the game screen takes them, and the line
// stays as it was.
TEST_F(ServerClosedDialogKeysTest, KeysTypedAfterTheServerClosesItsDialogGoToTheChat)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    QQuickItem* pField = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInput"));
    QQuickItem* pRow = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInputLayout"));
    ASSERT_NE(pRow, nullptr);
    struct TChatMode
    {
        const char* name;
        int mode;
        QQuickItem* keyHolder;
        // The line takes the letters; with chat mode off they reach the row instead.
        bool lettersWritten;
    };
    const TChatMode ChatModes[] = {
        {"chat mode on", quelm::chat::TChatModeManager::ChatModeOn, pField, true},
        {"chat mode off", quelm::chat::TChatModeManager::ChatModeOff, pRow, false},
    };
    struct TCase
    {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        TDialogControllerBase* dialog;
    };
    const TCase Cases[] = {
        {"shrine", [this] { openShrine(); }, [this] { closeShrine(); }, m_pShrine.get()},
        {"market", [this] { openMarket(); }, [this] { closeMarket(); }, m_pMarket.get()},
        // The world's closes come together, each dialog's whether it is open or not.
        {"shrine among every close", [this] { openShrine(); },
         [this]
         {
             closeShrine();
             closeMarket();
         },
         m_pShrine.get()},
        {"market among every close", [this] { openMarket(); },
         [this]
         {
             closeShrine();
             closeMarket();
         },
         m_pMarket.get()},
    };
    const TKeyPressesReceived AtTheRow(pRow);
    std::string expected = typedIntoTheChat();
    for (const TChatMode& ChatMode : ChatModes)
    {
        SCOPED_TRACE(ChatMode.name);
        m_pChatModeManager->setChatMode(ChatMode.mode);
        ASSERT_TRUE(quelm::test::waitUntil([&] { return quelm::test::holdsKeys(ChatMode.keyHolder); }))
            << quelm::test::keyHolder(pWindow);
        for (const TCase& Case : Cases)
        {
            SCOPED_TRACE(Case.name);
            Case.open();
            QCoreApplication::processEvents();
            ASSERT_NE(Case.dialog->dialogQuickItem(), nullptr);
            ASSERT_TRUE(quelm::test::waitUntil([&] { return !quelm::test::holdsKeys(ChatMode.keyHolder); }))
                << quelm::test::keyHolder(pWindow);
            // What the player types meanwhile is the dialog's, not the chat's.
            const int ReachedTheRow = AtTheRow.count();
            quelm::test::typeText(pWindow, QStringLiteral("q"));
            EXPECT_EQ(typedIntoTheChat(), expected);
            EXPECT_EQ(AtTheRow.count(), ReachedTheRow);
            // Typed at once: the keys the player pressed while the world's closes arrived come next
            // in the queue, before any frame is drawn.
            Case.close();
            EXPECT_EQ(Case.dialog->dialogQuickItem(), nullptr);
            quelm::test::typeText(pWindow, QStringLiteral("ab"));
            if (ChatMode.lettersWritten)
            {
                expected += "ab";
            }
            EXPECT_EQ(typedIntoTheChat(), expected) << quelm::test::keyHolder(pWindow);
            EXPECT_EQ(AtTheRow.count(), ReachedTheRow + (ChatMode.lettersWritten ? 0 : 2))
                << quelm::test::keyHolder(pWindow);
            expected = typedIntoTheChat();
        }
    }
}

// Reads of the world, each any mix of opens and closes of the shrine and the market in any order: once
// a read has left no dialog open, the next letter goes to the chat's input line at once; while one is
// open the keys stay with the dialog on top, shown, and the chat gets nothing; either way they stay
// there over the next frames. Every read is checked, and the chat's line holds exactly the letters
// meant for it over the whole run.
TEST_F(ServerClosedDialogKeysTest, AnyMixOfOpensAndClosesLeavesTheKeysWithTheDialogOnTopOrTheChat)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    const std::pair<TDialogControllerBase*, std::function<void(bool)>> Dialogs[] = {
        {m_pShrine.get(), [this](bool Open) { Open ? openShrine() : closeShrine(); }},
        {m_pMarket.get(), [this](bool Open) { Open ? openMarket() : closeMarket(); }},
    };
    // Whether as many dialogs as are open stand on the stack, and the item that holds the keys is
    // shown in the one on top. The world's opens show at the next turn or frame.
    const auto keysWithTheDialogOnTop = [&](std::size_t Open)
    {
        const std::vector<TDialogControllerBase*>& Stack = m_pStack->dialogs();
        return Stack.size() == Open && keysInside(*Stack.back());
    };
    // Once a read is shown, the keys stay where they are frame after frame: nothing hands them to
    // and fro, which would keep the main thread busy on a screen that does not change. A frame is a
    // step of the window's frame loop, which the client's own frame work follows; a threaded render
    // loop swaps no buffers for a scene that did not change, so a swap is not waited for.
    int focusChanges = 0;
    // The count ends with the test: the window's teardown moves the keys too.
    QObject counting;
    QObject::connect(pWindow, &QQuickWindow::activeFocusItemChanged, &counting,
                     [&focusChanges] { ++focusChanges; });
    const auto keysStayOverFrames = [&]()
    {
        focusChanges = 0;
        QSignalSpy Frames(pWindow, &QQuickWindow::afterAnimating);
        for (int frame = 0; frame < 3; ++frame)
        {
            pWindow->update();
            ASSERT_TRUE(Frames.wait(2000));
        }
        EXPECT_EQ(focusChanges, 0) << quelm::test::keyHolder(pWindow);
    };
    for (const unsigned Seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(Seed);
        std::mt19937 random(Seed);
        bool open[2] = {false, false};
        std::string expected = typedIntoTheChat();
        for (int read = 0; read < 24; ++read)
        {
            std::string steps;
            const int Count = std::uniform_int_distribution<int>(1, 5)(random);
            for (int step = 0; step < Count; ++step)
            {
                const int Which = std::uniform_int_distribution<int>(0, 1)(random);
                const bool Open = std::uniform_int_distribution<int>(0, 1)(random) == 1;
                Dialogs[Which].second(Open);
                open[Which] = Open;
                steps += (Open ? " open " : " close ") + std::to_string(Which);
            }
            SCOPED_TRACE("read " + std::to_string(read) + ":" + steps);
            if (!open[0] && !open[1])
            {
                quelm::test::typeText(pWindow, QStringLiteral("a"));
                expected += "a";
                ASSERT_EQ(typedIntoTheChat(), expected) << quelm::test::keyHolder(pWindow);
                EXPECT_EQ(m_pStack->dialogs().size(), 0u);
                ASSERT_NO_FATAL_FAILURE(keysStayOverFrames());
                continue;
            }
            const std::size_t Open = static_cast<std::size_t>(open[0]) + static_cast<std::size_t>(open[1]);
            ASSERT_TRUE(quelm::test::waitUntil([&] { return keysWithTheDialogOnTop(Open); }))
                << quelm::test::keyHolder(pWindow) << ", " << m_pStack->dialogs().size() << " dialogs";
            quelm::test::typeText(pWindow, QStringLiteral("q"));
            ASSERT_EQ(typedIntoTheChat(), expected) << quelm::test::keyHolder(pWindow);
            ASSERT_NO_FATAL_FAILURE(keysStayOverFrames());
        }
        closeShrine();
        closeMarket();
        QCoreApplication::processEvents();
    }
}

} // namespace
