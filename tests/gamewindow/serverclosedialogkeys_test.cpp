// Where the player's keys go when the server closes a dialog it opened over the game: the real game
// window, its chat with chat mode on, the dialog stack and the dialogs' own documents.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"
#include "session/sessionservices.h"

#include "../market/marketentries.h"
#include "assetgenerator/generatedassets.h"
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "enteredworldreplay.h"
#include "gamewindow/chatcontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "store/storestorage.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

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

namespace objects = quelm::assetgenerator::object;
using quelm::gamewindow::TDialogControllerBase;
using quelm::test::TSessionServices;

class ServerClosedDialogKeysTest : public ::testing::Test
{
protected:
    ServerClosedDialogKeysTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        TDialogControllerBase::setDialogStack(m_pStack);
        m_pClientWindow = m_Environment.createClientWindow();
        m_pContainer = quelm::test::TQmlDocumentEnvironment::placeholderOf(m_pClientWindow.get());
        m_pGameWindow = std::make_unique<quelm::gamewindow::TGameWindowController>(
            nullptr, m_Environment.engine(), m_Services.clientOptions, m_pContainer, m_pFilters, QUrl());
        m_pGameWindow->createGameWindow();
        m_pGameWindow->createIngameScreen();
        m_pGameWindow->showIngameScreen();
        m_pChatItem = m_pGameWindow->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("chat"));
        QQuickItem* pDialogParent = m_pClientWindow->contentItem();
        m_pChat = std::make_unique<quelm::gamewindow::TChatController>(
            3, pDialogParent, m_pChatItem, m_Environment.engine(), m_Services.clientOptions,
            std::make_shared<quelm::input::TGameActionRuleSet>(), m_Services.fileSystem, m_Services.clock,
            m_Services.urlTools, m_pChatModeManager);
        m_pChatModeManager->setChatMode(quelm::chat::TChatModeManager::ChatModeOn);
        m_pShrine = std::make_unique<quelm::gamewindow::TImbuingDialogController>(
            TSessionServices::factory(), m_Services.clientOptions, m_Environment.engine(), pDialogParent);
        m_pShrine->connectToGameSession(m_Replay.session());
        m_pMarket = std::make_unique<quelm::market::TMarketController>(m_Environment.engine(), pDialogParent);
        m_pMarketStoreStorage->setTradePacketSize(25);
        m_pMarket->connectToSessionParts({m_pMarketStorage, m_pMarketHandler, m_pMarketStoreStorage,
                                          quelm::test::makeMarketPlayer(100000)});
    }

    ~ServerClosedDialogKeysTest() override
    {
        m_pMarket.reset();
        m_pShrine->connectToGameSession(nullptr);
        m_pShrine.reset();
        m_pChat.reset();
        // The game screen goes before the window that holds it.
        for (QQuickItem* pScreen : m_pContainer->childItems())
        {
            delete pScreen;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TDialogControllerBase::setDialogStack(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The server's shrine: a ring with one empty slot and one imbuement on offer.
    void openShrine()
    {
        quelm::imbuing::TImbuement Imbuement;
        Imbuement.id = 2;
        Imbuement.name = QStringLiteral("Void");
        Imbuement.group = QStringLiteral("Void");
        Imbuement.successRate = 0.5;
        m_Replay.session()->getImbuingStorage()->setImbuingData(
            objects::Ring, {quelm::imbuing::TImbuementSlot{}}, {Imbuement}, {});
        emit m_Replay.session()->getImbuingProtocolMessageHandler()->requestShowOrRefreshImbuingDialog();
    }
    void closeShrine()
    {
        emit m_Replay.session()->getImbuingProtocolMessageHandler()->requestCloseImbuingDialog();
    }
    void openMarket() { emit m_pMarketHandler->requestOpenMarketDialog(); }
    void closeMarket() { emit m_pMarketHandler->requestCloseMarketDialog(); }

    // The game window shown, its chat's input line holding the keys as the game screen gives them.
    void showTheGameWithTheKeysInTheChat()
    {
        ASSERT_NE(m_pChatItem, nullptr);
        m_pClientWindow->resize(1024, 768);
        m_pClientWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pClientWindow.get()));
        QQuickItem* pField = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInput"));
        ASSERT_NE(pField, nullptr);
        ASSERT_TRUE(quelm::test::waitUntil([pField] { return pField->hasActiveFocus(); }))
            << quelm::test::keyHolder(m_pClientWindow.get());
    }

    std::string typedIntoTheChat() const
    {
        return m_pChatItem->property("currentChatInput").toString().toStdString();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TSessionServices m_Services;
    quelm::test::TEnteredWorldReplay m_Replay;
    std::shared_ptr<quelm::input::TEventFilterManager> m_pFilters =
        std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr);
    std::shared_ptr<quelm::gamewindow::TDialogStackController> m_pStack =
        std::make_shared<quelm::gamewindow::TDialogStackController>(m_pFilters);
    std::shared_ptr<quelm::chat::TChatModeManager> m_pChatModeManager =
        std::make_shared<quelm::chat::TChatModeManager>();
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    QQuickItem* m_pContainer = nullptr;
    std::unique_ptr<quelm::gamewindow::TGameWindowController> m_pGameWindow;
    QQuickItem* m_pChatItem = nullptr;
    std::unique_ptr<quelm::gamewindow::TChatController> m_pChat;
    std::unique_ptr<quelm::gamewindow::TImbuingDialogController> m_pShrine;
    std::shared_ptr<quelm::market::TMarketStorage> m_pMarketStorage =
        std::make_shared<quelm::market::TMarketStorage>(
            quelm::test::makeMarketAppearanceStorage({{3031, QStringLiteral("Alpha Ring"), 1}}),
            quelm::test::makeMarketPlayer(100000));
    std::shared_ptr<quelm::market::TMarketProtocolMessageHandler> m_pMarketHandler =
        std::make_shared<quelm::market::TMarketProtocolMessageHandler>(m_pMarketStorage);
    std::shared_ptr<quelm::store::TStoreStorage> m_pMarketStoreStorage =
        std::make_shared<quelm::store::TStoreStorage>();
    std::unique_ptr<quelm::market::TMarketController> m_pMarket;
};

// The server opens the shrine or the market and closes it again, alone and among the closes of every
// other dialog: the dialog has the keys while it is open, so a letter typed meanwhile writes nothing
// in the chat, and once the server has closed it the letters the player types go to the chat's
// input line at once, with no turn of the loop or frame between.
TEST_F(ServerClosedDialogKeysTest, LettersTypedAfterTheServerClosesItsDialogGoToTheChat)
{
    QQuickWindow* pWindow = m_pClientWindow.get();
    ASSERT_NO_FATAL_FAILURE(showTheGameWithTheKeysInTheChat());
    QQuickItem* pField = m_pChatItem->findChild<QQuickItem*>(QStringLiteral("chatInput"));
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
    std::string expected = typedIntoTheChat();
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        Case.open();
        QCoreApplication::processEvents();
        ASSERT_NE(Case.dialog->dialogQuickItem(), nullptr);
        ASSERT_TRUE(quelm::test::waitUntil([pField] { return !pField->hasActiveFocus(); }))
            << quelm::test::keyHolder(pWindow);
        // What the player types meanwhile is the dialog's, not the chat's.
        quelm::test::typeText(pWindow, QStringLiteral("q"));
        EXPECT_EQ(typedIntoTheChat(), expected);
        // Typed at once: the keys the player pressed while the world's closes arrived come next in
        // the queue, before any frame is drawn.
        Case.close();
        EXPECT_EQ(Case.dialog->dialogQuickItem(), nullptr);
        quelm::test::typeText(pWindow, QStringLiteral("ab"));
        expected += "ab";
        EXPECT_EQ(typedIntoTheChat(), expected) << quelm::test::keyHolder(pWindow);
        expected = typedIntoTheChat();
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
        QQuickItem* pHolder = pWindow->activeFocusItem();
        if (Stack.size() != Open || pHolder == nullptr || !pHolder->isVisible())
        {
            return false;
        }
        QQuickItem* pTop = Stack.back()->dialogQuickItem();
        QQuickItem* pItem = pHolder;
        while (pItem != nullptr && pItem != pTop)
        {
            pItem = pItem->parentItem();
        }
        return pTop != nullptr && pItem == pTop;
    };
    // Once a read is shown, the keys stay where they are frame after frame: nothing hands them to
    // and fro, which would keep the main thread busy on a screen that does not change.
    int focusChanges = 0;
    // The count ends with the test: the window's teardown moves the keys too.
    QObject counting;
    QObject::connect(pWindow, &QQuickWindow::activeFocusItemChanged, &counting,
                     [&focusChanges] { ++focusChanges; });
    const auto keysStayOverFrames = [&]()
    {
        focusChanges = 0;
        QSignalSpy Frames(pWindow, &QQuickWindow::frameSwapped);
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
