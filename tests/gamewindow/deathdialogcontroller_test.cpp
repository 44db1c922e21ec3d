// The death dialog in the message box's real document: its text per kind of death, its three
// buttons, and what each answer sends through the session the player died in.
#include "enteredworldreplay.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/documentinput.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

class DeathDialogControllerTest : public ::testing::Test
{
protected:
    DeathDialogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        EXPECT_TRUE(m_Environment.showWindow(600, 400));
        m_Dialog.setGameSession(m_Replay.session());
    }
    ~DeathDialogControllerTest() override { m_Dialog.setGameSession(nullptr); }

    game::TGameProtocolMessageHandler& gameHandler()
    {
        return *m_Replay.session()->getGameProtocolMessageHandler();
    }
    // A death, and the turn of the event loop that shows it.
    void die()
    {
        emit gameHandler().requestOpenDeathDialog(game::DEATH_TYPE_REGULAR, 0);
        QCoreApplication::processEvents();
    }
    void enterWorld() { emit m_Replay.session()->getPlayerProtocolMessageHandler()->worldEntered(); }
    QVariant documentProperty(const char* pName) const { return m_Dialog.dialogQuickItem()->property(pName); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TDeathDialogController m_Dialog;
};

TEST_F(DeathDialogControllerTest, ShowsTheTextOfEachKindOfDeathWithStoreOkAndCancel)
{
    const test::TTestTranslator Translator({{"death_dialog_unfair_death", "Unfair fight: %1 percent"}});
    struct TCase
    {
        int kind;
        quint8 percentage;
        QString text;
    };
    const TCase Cases[] = {
        {0, 0, qtTrId("death_dialog_regular_death")},
        {1, 25, QStringLiteral("Unfair fight: 25 percent")},
        {2, 0, qtTrId("death_dialog_adventurers_blessing")},
        {3, 0, qtTrId("death_dialog_no_penalty")},
    };
    for (const TCase& Case : Cases)
    {
        m_Dialog.showDeadMessage(Case.kind, Case.percentage);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.kind;
        EXPECT_EQ(documentProperty("caption").toString(), qtTrId("death_dialog_caption"));
        EXPECT_EQ(documentProperty("message").toString(), Case.text);
        EXPECT_TRUE(documentProperty("useStyledText").toBool());
        EXPECT_FALSE(documentProperty("textCentered").toBool());
        std::vector<std::pair<int, int>> buttons;
        for (const TMessageDialogButton* pButton : m_Dialog.buttons())
        {
            buttons.emplace_back(static_cast<int>(pButton->identifier()),
                                 static_cast<int>(pButton->keySequences().size()));
        }
        // Store has no key; Return and Enter press OK, Esc cancel.
        EXPECT_EQ(buttons, (std::vector<std::pair<int, int>>{{4, 0}, {0, 2}, {1, 1}}));
        EXPECT_EQ(documentProperty("buttons").toList().size(), 3);
        m_Dialog.closeDialog();
    }
    m_Dialog.showDeadMessage(4, 0);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

TEST_F(DeathDialogControllerTest, OkEntersTheWorldAgainAndCancelLogsOut)
{
    QSignalSpy enterWorldSent(&gameHandler(), &game::TGameProtocolMessageHandler::sendEnterWorldMessage);
    QSignalSpy published(&m_Dialog, &TDeathDialogController::publishGameAction);
    QQuickWindow* pWindow = m_Environment.window();

    // The dialog has the keys as it shows; Tab leaves them there, and Return and keypad Enter are OK.
    for (const Qt::Key Ok : {Qt::Key_Return, Qt::Key_Enter})
    {
        die();
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem())) << test::keyHolder(pWindow);
        test::pressKey(pWindow, Qt::Key_Tab);
        EXPECT_EQ(enterWorldSent.count(), Ok == Qt::Key_Return ? 0 : 1);
        test::pressKey(pWindow, Ok, Ok == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(enterWorldSent.count(), Ok == Qt::Key_Return ? 1 : 2);
        EXPECT_EQ(published.count(), 0);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    }

    die();
    test::pressKey(pWindow, Qt::Key_Escape);
    EXPECT_EQ(enterWorldSent.count(), 2);
    ASSERT_EQ(published.count(), 1);
    const auto pAction = published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>();
    const auto* pQuit = dynamic_cast<const input::TGameActionQuitGame*>(pAction.get());
    ASSERT_NE(pQuit, nullptr);
    EXPECT_EQ(pQuit->getShowCharacterSelection(), 1);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    expectNoWarnings();
}

TEST_F(DeathDialogControllerTest, StoreEntersTheWorldOnceAndOpensTheShopWhenTheWorldIsEntered)
{
    QSignalSpy enterWorldSent(&gameHandler(), &game::TGameProtocolMessageHandler::sendEnterWorldMessage);
    std::vector<int> openShop;
    QObject::connect(m_Replay.session()->getStoreProtocolMessageHandler().get(),
                     &store::TStoreProtocolMessageHandler::sendOpenIngameShop, &m_Dialog,
                     [&](const protobuf::protocol::GameclientMessageOpenIngameShop& Message)
                     { openShop.push_back(Message.service_type()); });

    // Entering the world without the store button opens nothing.
    enterWorld();
    EXPECT_TRUE(openShop.empty());

    die();
    m_Dialog.onDialogButtonClicked(TDeathDialogController::StoreButtonIdentifier);
    EXPECT_EQ(enterWorldSent.count(), 1);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(openShop.empty());
    enterWorld();
    EXPECT_EQ(openShop, std::vector<int>{5});
    enterWorld();
    EXPECT_EQ(openShop, std::vector<int>{5});
    expectNoWarnings();
}

TEST_F(DeathDialogControllerTest, ASessionChangeClosesTheDialogAndEndsTheShopWish)
{
    die();
    m_Dialog.onDialogButtonClicked(TDeathDialogController::StoreButtonIdentifier);
    die();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    ASSERT_TRUE(m_Dialog.opensStoreAfterWorldEntered());

    test::TEnteredWorldReplay next;
    m_Dialog.setGameSession(next.session());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_FALSE(m_Dialog.opensStoreAfterWorldEntered());
    int openShop = 0;
    QObject::connect(next.session()->getStoreProtocolMessageHandler().get(),
                     &store::TStoreProtocolMessageHandler::sendOpenIngameShop, &m_Dialog,
                     [&] { ++openShop; });
    emit next.session()->getPlayerProtocolMessageHandler()->worldEntered();
    EXPECT_EQ(openShop, 0);

    // The old session no longer reaches the dialog.
    die();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    m_Dialog.setGameSession(nullptr);
}

// A thousand deaths, alone or each followed by the world's entry as after the player's OK, in what
// the client reads at once: nothing is made while they are handled, and one dialog shows the last
// once the event loop turns. A second such burst over the open dialog changes its text once and
// keeps its button row. Answered, the dialog leaves nothing of the bursts behind.
TEST_F(DeathDialogControllerTest, AThousandDeathsInOneReadShowOneDialogWithTheLast)
{
    const test::TTestTranslator Translator({{"death_dialog_unfair_death", "Unfair fight: %1 percent"}});
    QQuickItem* pParent = m_Environment.dialogParent();
    struct TRow
    {
        const char* name;
        bool entersTheWorld;
    };
    for (const TRow row : {TRow{"deaths", false}, TRow{"deaths and entries", true}})
    {
        SCOPED_TRACE(row.name);
        const QList<QQuickItem*> itemsBefore = pParent->childItems();
        // Regular and unfair deaths in turn, the last an unfair one of the given percentage.
        const auto burst = [&](quint8 LastPercentage)
        {
            for (int death = 1; death <= 1000; ++death)
            {
                const bool unfair = death % 2 == 0;
                emit gameHandler().requestOpenDeathDialog(
                    unfair ? game::DEATH_TYPE_UNFAIR : game::DEATH_TYPE_REGULAR,
                    death == 1000 ? LastPercentage : quint8(death % 100));
                if (row.entersTheWorld)
                {
                    enterWorld();
                }
            }
        };
        burst(42);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
        EXPECT_EQ(pParent->childItems(), itemsBefore);
        QCoreApplication::processEvents();
        QQuickItem* pDocument = m_Dialog.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr);
        EXPECT_EQ(documentProperty("message").toString(), QStringLiteral("Unfair fight: 42 percent"));
        EXPECT_EQ(m_Dialog.buttons().size(), 3u);

        const test::TMessageDialogChanges changes(pDocument);
        burst(7);
        EXPECT_EQ(changes.texts(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
        EXPECT_EQ(documentProperty("message").toString(), QStringLiteral("Unfair fight: 7 percent"));
        EXPECT_EQ(changes.texts(), 1);
        EXPECT_EQ(changes.buttonLists(), 0);
        EXPECT_EQ(changes.rowButtonsMade(), 0);
        EXPECT_EQ(test::documentObjectList(pDocument, "buttons").size(), 3);

        test::pressKey(m_Environment.window(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
        EXPECT_TRUE(m_Dialog.buttons().empty());
        EXPECT_FALSE(m_Dialog.isMessageWaitingForTurn());
        EXPECT_EQ(pParent->childItems(), itemsBefore);
    }
    expectNoWarnings();
}

// A death the server sends and the dialog closed in the same turn (the session ends) shows nothing.
TEST_F(DeathDialogControllerTest, ADeathClosedInTheTurnItCameShowsNothing)
{
    emit gameHandler().requestOpenDeathDialog(game::DEATH_TYPE_REGULAR, 0);
    m_Dialog.closeDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

} // namespace
} // namespace quelm::gamewindow
