#pragma once

// The real game window over which the player meets every dialog: its chat with chat mode on, the
// dialog stack, the event filters, and the server's shrine and market ready to open.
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
#include "input/recordkeyboardshortcuthandler.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "store/storestorage.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <string>

namespace quelm::test
{

class TGameScreenWithChatTest : public ::testing::Test
{
protected:
    TGameScreenWithChatTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        gamewindow::TDialogControllerBase::setDialogStack(m_pStack);
        m_pClientWindow = m_Environment.createClientWindow();
        m_pContainer = TQmlDocumentEnvironment::placeholderOf(m_pClientWindow.get());
        m_pGameWindow = std::make_unique<gamewindow::TGameWindowController>(
            nullptr, m_Environment.engine(), m_Services.clientOptions, m_pContainer, m_pFilters, QUrl());
        m_pGameWindow->createGameWindow();
        m_pGameWindow->createIngameScreen();
        m_pGameWindow->showIngameScreen();
        m_pChatItem = m_pGameWindow->gameWindowItem()->findChild<QQuickItem*>(QStringLiteral("chat"));
        m_pChat = std::make_unique<gamewindow::TChatController>(
            3, dialogParent(), m_pChatItem, m_Environment.engine(), m_Services.clientOptions,
            std::make_shared<input::TGameActionRuleSet>(), m_Services.fileSystem, m_Services.clock,
            m_Services.urlTools, m_pChatModeManager);
        m_pChatModeManager->setChatMode(chat::TChatModeManager::ChatModeOn);
        m_pShrine = std::make_unique<gamewindow::TImbuingDialogController>(
            TSessionServices::factory(), m_Services.clientOptions, m_Environment.engine(), dialogParent());
        m_pShrine->connectToGameSession(m_Replay.session());
        m_pMarket = std::make_unique<market::TMarketController>(m_Environment.engine(), dialogParent());
        m_pMarketStoreStorage->setTradePacketSize(25);
        m_pMarket->connectToSessionParts(
            {m_pMarketStorage, m_pMarketHandler, m_pMarketStoreStorage, makeMarketPlayer(100000)});
    }

    ~TGameScreenWithChatTest() override
    {
        // Closed first, as the client closes its window before it goes: a render thread then has no
        // frame to draw while the screen is taken down, and stops at the window's end. Qt's threaded
        // software loop waits for ever on a render thread that is still drawing when its window goes.
        m_pClientWindow->close();
        waitUntil([this] { return !m_pClientWindow->isExposed(); });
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
        QCoreApplication::processEvents();
        gamewindow::TDialogControllerBase::setDialogStack(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The item the game's dialogs cover.
    QQuickItem* dialogParent() const { return m_pClientWindow->contentItem(); }

    // The server's shrine: a ring with one empty slot and one imbuement on offer.
    void openShrine()
    {
        imbuing::TImbuement Imbuement;
        Imbuement.id = 2;
        Imbuement.name = QStringLiteral("Void");
        Imbuement.group = QStringLiteral("Void");
        Imbuement.successRate = 0.5;
        m_Replay.session()->getImbuingStorage()->setImbuingData(assetgenerator::object::Ring,
                                                                {imbuing::TImbuementSlot{}}, {Imbuement}, {});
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
        ASSERT_TRUE(waitUntil([pField] { return pField->hasActiveFocus(); }))
            << keyHolder(m_pClientWindow.get());
    }

    // Whether the item that holds the keys is shown and inside the dialog's document.
    bool keysInside(const gamewindow::TDialogControllerBase& Dialog) const
    {
        QQuickItem* pDialog = Dialog.dialogQuickItem();
        QQuickItem* pHolder = m_pClientWindow->activeFocusItem();
        if (pDialog == nullptr || pHolder == nullptr || !pHolder->isVisible())
        {
            return false;
        }
        for (QQuickItem* pItem = pHolder; pItem != nullptr; pItem = pItem->parentItem())
        {
            if (pItem == pDialog)
            {
                return true;
            }
        }
        return false;
    }

    std::string typedIntoTheChat() const
    {
        return m_pChatItem->property("currentChatInput").toString().toStdString();
    }

    TQmlDocumentEnvironment m_Environment;
    TSessionServices m_Services;
    TEnteredWorldReplay m_Replay;
    // The game records a hotkey through its filters: a recorder shown over the game takes every key.
    std::shared_ptr<input::TEventFilterManager> m_pFilters = std::make_shared<input::TEventFilterManager>(
        nullptr, nullptr, std::make_shared<input::TRecordKeyboardShortcutHandler>());
    std::shared_ptr<gamewindow::TDialogStackController> m_pStack =
        std::make_shared<gamewindow::TDialogStackController>(m_pFilters);
    std::shared_ptr<chat::TChatModeManager> m_pChatModeManager = std::make_shared<chat::TChatModeManager>();
    std::unique_ptr<QQuickWindow> m_pClientWindow;
    QQuickItem* m_pContainer = nullptr;
    std::unique_ptr<gamewindow::TGameWindowController> m_pGameWindow;
    QQuickItem* m_pChatItem = nullptr;
    std::unique_ptr<gamewindow::TChatController> m_pChat;
    std::unique_ptr<gamewindow::TImbuingDialogController> m_pShrine;
    std::shared_ptr<market::TMarketStorage> m_pMarketStorage = std::make_shared<market::TMarketStorage>(
        makeMarketAppearanceStorage({{3031, QStringLiteral("Alpha Ring"), 1}}), makeMarketPlayer(100000));
    std::shared_ptr<market::TMarketProtocolMessageHandler> m_pMarketHandler =
        std::make_shared<market::TMarketProtocolMessageHandler>(m_pMarketStorage);
    std::shared_ptr<store::TStoreStorage> m_pMarketStoreStorage = std::make_shared<store::TStoreStorage>();
    std::unique_ptr<market::TMarketController> m_pMarket;
};

} // namespace quelm::test
