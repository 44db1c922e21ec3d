// The prey dialog on its real document over a replayed session's prey storage: when it opens, the
// confirmations it asks before a reroll and what each answer publishes.
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionpreysystem.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/numbertexts.h"
#include "gamewindow/preydialogcontroller.h"
#include "gamewindow/preyrenderinfo.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "qmldocumentenvironment.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtGui/QTextDocument>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

using TPublished = std::vector<std::shared_ptr<input::IGameAction>>;

// Fixture around one TPreyDialogController: members are built in declaration order, so the
// environment, the replayed session and the installed dialog stack exist before m_pOptions and
// m_Dialog are made from them. They are torn down in reverse, after the destructor body has
// detached the dialog. Every action the dialog publishes is captured in m_Published, in the order
// it was published.
class PreyDialogControllerTest : public ::testing::Test
{
protected:
    PreyDialogControllerTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_Dialog(m_pOptions, m_Environment.engine(), m_Environment.dialogParent())
    {
        // The dialog is the connection's context object, so the capture ends when the dialog goes.
        // Each published action is kept in order, which lets the tests compare whole sequences and
        // index the first one.
        QObject::connect(&m_Dialog, &TPreyDialogController::publishGameAction, &m_Dialog,
                         [this](std::shared_ptr<input::IGameAction> pAction)
                         { m_Published.push_back(pAction); });
        // The main land counts as reached before the session is connected, so showDialog is not
        // refused with the notice that the first test provokes by clearing this flag.
        playerData().setHasReachedMain(1);
        m_Dialog.connectToGameSession(m_Replay.session());
    }
    ~PreyDialogControllerTest() override
    {
        // Detaching first closes the dialog's documents and empties its slot list while the
        // session still exists. The session-change test shows that connecting to null does both.
        m_Dialog.connectToGameSession(nullptr);
        // Flushing deferred deletions lets the environment's deleted-item scanner look at each
        // closed document before the warnings are checked. Without it, catalogue ids shown by
        // documents the controllers already dropped would go unseen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Any QML warning, or any catalogue id that a document showed untranslated, fails the test
        // that produced it.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    prey::TPreyStorage& storage() { return *m_Replay.session()->getPreyStorage(); }
    game::TPlayerData& playerData() { return *m_Replay.session()->getPlayerData(); }
    // Gives the three slots three different states: slot 0 hunts Rotworm, slot 1 is inactive, and
    // slot 2 is locked. Only slot 1's time until a free list reroll is zero; the other two get 30.
    // The dialog opens only after every slot is marked received, as the first test shows with its
    // information-not-available notice.
    void receiveAllSlots()
    {
        storage().setSlotActive(0, 1, 20, 4, {QStringLiteral("Rotworm"), nullptr});
        storage().setTimeUntilFreeListReroll(0, 30);
        storage().setSlotInactive(1);
        storage().setTimeUntilFreeListReroll(1, 0);
        storage().setSlotLocked(2, 0);
        storage().setTimeUntilFreeListReroll(2, 30);
        // The later tests expect exactly three slot views, preyView0 to preyView2, so SlotCount
        // covers those three indices.
        for (quint8 Slot = 0; Slot < prey::TPreyStorage::SlotCount; ++Slot)
        {
            storage().markSlotReceived(Slot);
        }
    }
    // The dialog's total balance is the sum of the two, so setGold(1500, 250) is shown as 1750.
    void setGold(qint64 Bank, qint64 Inventory)
    {
        playerData().setBankBalance(Bank);
        playerData().setInventoryBalance(Inventory);
    }
    // Returns the getType of each captured action in publishing order, so a test can assert both
    // that exactly one action was published and which kind it was.
    std::vector<std::int32_t> publishedTypes() const
    {
        std::vector<std::int32_t> Types;
        for (const auto& pAction : m_Published)
        {
            Types.push_back(pAction->getType());
        }
        return Types;
    }
    // Items made by repeaters are found through the item tree.
    QQuickItem* documentItem(const char* pName) const
    {
        // The search is depth-first over childItems. value(0) gives the first match, or null when
        // no item has that name, so callers assert before dereferencing.
        return test::itemsNamed(m_Dialog.dialogQuickItem(), QString::fromLatin1(pName)).value(0);
    }
    // Reads the document's "message" property. A dialog without a document, such as one already
    // closed, yields an empty string rather than crashing.
    static QString messageOf(const TMessageDialogController& Dialog)
    {
        return Dialog.dialogQuickItem() ? Dialog.dialogQuickItem()->property("message").toString()
                                        : QString();
    }
    // Lists the controller's button identifiers in their row order, so a notice is told apart from
    // a question by {Ok} against {Yes, No}.
    static std::vector<EMessageDialogButtonIdentifier> buttonsOf(const TMessageDialogController& Dialog)
    {
        std::vector<EMessageDialogButtonIdentifier> Identifiers;
        for (const TMessageDialogButton* pButton : Dialog.buttons())
        {
            Identifiers.push_back(pButton->identifier());
        }
        return Identifiers;
    }

    // Declared first because it owns the engine and the dialog parent that m_Dialog is built with,
    // and its destructor must run last.
    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    // Installs a dialog stack for the dialog base class for as long as the fixture lives. It is
    // declared before m_Dialog, so the stack is in place before the controller exists and is
    // removed after it.
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TPreyDialogController m_Dialog;
    TPublished m_Published;
};

TEST_F(PreyDialogControllerTest, OpensOnlyForItsActionOnceTheMainLandIsReachedAndEverySlotIsKnown)
{
    // An action whose type differs from the open-prey type by one must be ignored completely: no
    // document is made and nothing is published.
    m_Dialog.handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionOpenPreyDialog + 1));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Published.empty());

    // With the main land not reached, the open action shows a notice instead of the dialog.
    playerData().setHasReachedMain(0);
    m_Dialog.handleGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenPreyDialog));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(messageOf(m_Dialog.noticeDialog()), qtTrId("prey_need_to_reach_main_text"));
    m_Dialog.noticeDialog().closeDialog();

    playerData().setHasReachedMain(1);
    // Slots have not been received yet, so showDialog raises an Ok-only notice and publishes
    // nothing.
    m_Dialog.showDialog();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // Slots still unknown are told in a message box, not in the status line behind the shield.
    EXPECT_TRUE(m_Published.empty());
    EXPECT_EQ(messageOf(m_Dialog.noticeDialog()), qtTrId("prey_information_not_available"));
    EXPECT_EQ(buttonsOf(m_Dialog.noticeDialog()),
              std::vector<EMessageDialogButtonIdentifier>{EMessageDialogButtonIdentifier::Ok});
    m_Dialog.noticeDialog().closeDialog();

    receiveAllSlots();
    // Opens and closes twice, which checks that a reopening publishes the same requests as the
    // first opening. Clearing m_Published each round keeps the rounds apart.
    for (int Opening = 0; Opening < 2; ++Opening)
    {
        m_Published.clear();
        m_Dialog.handleGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionOpenPreyDialog));
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        std::vector<std::int32_t> Resources;
        for (const auto& pAction : m_Published)
        {
            // Opening may publish only resource-balance requests; their resource types must come
            // out as 0, 1 and 10, in that order.
            ASSERT_EQ(pAction->getType(), input::GameActionRequestResourceBalance);
            Resources.push_back(std::static_pointer_cast<input::TGameActionRequestResourceBalance>(pAction)
                                    ->getResourceType());
        }
        EXPECT_EQ(Resources, (std::vector<std::int32_t>{0, 1, 10}));
        // The close button removes the document, so the next round starts from a closed dialog.
        m_Dialog.closeButtonClicked();
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    }
}

TEST_F(PreyDialogControllerTest, DocumentShowsTheSlotsAndBalancesAndReachesTheController)
{
    receiveAllSlots();
    setGold(1500, 250);
    storage().setBonusRerollAmount(3);
    storage().setListRerollPrice(2000);
    // A shown, exposed window is needed for the mouse click and the key presses below to reach the
    // document.
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    QSignalSpy Closed(&m_Dialog, &TPreyDialogController::dialogClosed);
    m_Dialog.showDialog();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    // The document reaches the controller through its "controller" property, which must hold this
    // exact object.
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("controller").value<QObject*>(), &m_Dialog);
    // The player data tells of changes once per turn of the event loop.
    ASSERT_TRUE(
        test::waitUntil([this] { return m_Dialog.totalBalance() == formatNumberWithLengthVariants(1750); }));

    // One view per slot is made, and no fourth one: preyView3 must be missing.
    for (const char* pName : {"preyView0", "preyView1", "preyView2"})
    {
        ASSERT_NE(documentItem(pName), nullptr) << pName;
    }
    EXPECT_EQ(documentItem("preyView3"), nullptr);
    EXPECT_EQ(documentItem("goldBalance")->property("balance").toString(), m_Dialog.totalBalance());
    // The tooltip takes the inventory first and the bank second: 250, then 1500.
    EXPECT_EQ(documentItem("goldBalance")->property("tooltipText").toString(),
              qtTrId("gold_balance_tooltip").arg(formatUnsigned64(250)).arg(formatUnsigned64(1500)));
    EXPECT_EQ(documentItem("bonusRerollBalance")->property("balance").toString(), QStringLiteral("3"));
    // The player's 1750 gold do not pay a list reroll of 2000, but the inactive slot's is free.
    QQuickItem* pActive = documentItem("preyView0");
    QQuickItem* pInactive = documentItem("preyView1");
    QQuickItem* pLocked = documentItem("preyView2");
    EXPECT_TRUE(pActive->property("listRerollTooExpensive").toBool());
    EXPECT_FALSE(pActive->property("listRerollButtonEnabled").toBool());
    // Slot 1 is the slot whose time until a free list reroll was set to zero in receiveAllSlots.
    EXPECT_TRUE(pInactive->property("listRerollButtonEnabled").toBool());
    EXPECT_EQ(pActive->property("listRerollPrice").toString(), m_Dialog.listRerollPrice());
    EXPECT_EQ(
        pActive->findChild<QQuickItem*>(QStringLiteral("preyViewFrame"))->property("caption").toString(),
        QStringLiteral("Rotworm"));
    // A locked slot shows its unlock view, and the reroll view stays hidden.
    EXPECT_TRUE(pLocked->findChild<QQuickItem*>(QStringLiteral("unlockView"))->isVisible());
    EXPECT_FALSE(pLocked->findChild<QQuickItem*>(QStringLiteral("rerollPreyView"))->isVisible());

    m_Published.clear();
    QQuickItem* pGetMore = documentItem("getMoreBonusRerollsButton");
    // Waits for layout, so that the click point computed from the button's size lands on the
    // button itself.
    ASSERT_TRUE(test::waitUntil([pGetMore] { return pGetMore->width() > 0; }));
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                      pGetMore->mapToScene(QPointF(pGetMore->width() / 2, pGetMore->height() / 2)).toPoint());
    // The click publishes exactly one action, a store opening; its service type must be 7.
    ASSERT_EQ(publishedTypes(), std::vector<std::int32_t>{input::GameActionOpenStoreWithServiceType});
    EXPECT_EQ(std::static_pointer_cast<input::TGameActionOpenStoreWithServiceType>(m_Published[0])
                  ->getServiceType(),
              7);

    // Return does nothing; Escape closes as the close button does.
    QTest::keyClick(m_Environment.window(), Qt::Key_Return);
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // Escape closed the dialog exactly once, just as the close button would.
    EXPECT_EQ(Closed.size(), 1);
}

// The hint of the disabled confirm button goes once a creature is picked under the pointer: the
// area that shows it hides then, and a hidden area keeps telling that the mouse is inside.
// The prey dialog keeps the keys on itself at opening and on Tab; Return and Enter leave it open,
// Escape and the Cancel key close it as the close button does.
TEST_F(PreyDialogControllerTest, TheDialogKeepsTheKeysAndOnlyEscapeCloses)
{
    receiveAllSlots();
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    QQuickWindow* pWindow = m_Environment.window();
    // Each closing key gets its own opening, and each opening starts with a fresh spy, so the
    // close count is checked per key.
    for (const Qt::Key Close : {Qt::Key_Escape, Qt::Key_Cancel})
    {
        QSignalSpy Closed(&m_Dialog, &TPreyDialogController::dialogClosed);
        m_Dialog.showDialog();
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        // The dialog must hold the keys as soon as it opens. On failure, the current holder is
        // printed.
        EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem())) << test::keyHolder(pWindow);
        // None of these keys may close the dialog or take the keys away from it; Tab in particular
        // must not move focus out.
        for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Enter})
        {
            test::pressKey(pWindow, Key);
            ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Key;
            EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem()))
                << Key << ": " << test::keyHolder(pWindow);
        }
        test::pressKey(pWindow, Close);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Close;
        EXPECT_EQ(Closed.size(), 1) << Close;
    }
}

TEST_F(PreyDialogControllerTest, TheHintToPickACreatureGoesOnceOneIsPicked)
{
    receiveAllSlots();
    // Slot 0 is given a choice of two creatures. With none picked yet, the confirm button is shown
    // but disabled.
    storage().setSlotSelection(0, {{QStringLiteral("Rotworm"), nullptr}, {QStringLiteral("Troll"), nullptr}});
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    m_Dialog.showDialog();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    QQuickItem* pConfirm = documentItem("confirmSelection");
    QQuickItem* pHint = documentItem("confirmDisabledDescription");
    ASSERT_NE(pConfirm, nullptr);
    ASSERT_NE(pHint, nullptr);
    ASSERT_TRUE(test::waitUntil([pConfirm] { return pConfirm->width() > 0 && pConfirm->isVisible(); }));
    EXPECT_FALSE(pConfirm->isEnabled());
    // The pointer comes to rest over the disabled button.
    QQuickItem* pHoverArea = documentItem("confirmSelectionHoverArea");
    ASSERT_NE(pHoverArea, nullptr);
    // A hover enter is sent straight to the hover area, at its centre, with an old position
    // outside the item. No real pointer movement is needed.
    QHoverEvent Enter(QEvent::HoverEnter, QPointF(pHoverArea->width() / 2, pHoverArea->height() / 2),
                      QPointF(-1, -1));
    QCoreApplication::sendEvent(pHoverArea, &Enter);
    ASSERT_TRUE(test::waitUntil([pHint] { return pHint->isVisible(); }));
    // The hint's text is compared as literal English.
    EXPECT_EQ(pHint->property("text").toString(), QStringLiteral("Pick a creature from the list first."));

    // Picked while a question over the dialog holds it disabled: the area hides without hearing
    // that the pointer left.
    m_Dialog.dialogQuickItem()->setEnabled(false);
    // Index 1 picks Troll, the second creature of the selection.
    documentItem("preyMonsterGridSelection")->setProperty("currentIndex", 1);
    m_Dialog.dialogQuickItem()->setEnabled(true);
    // Re-enabling shows the pick took effect. The hint must be gone even though the area never
    // received a hover leave.
    EXPECT_TRUE(pConfirm->isEnabled());
    EXPECT_FALSE(pHint->isVisible());
}

TEST_F(PreyDialogControllerTest, BonusRerollIsConfirmedByTheRerollsLeft)
{
    const QString NoneLeft = qtTrId("prey_confirm_bonus_reroll_not_possible");
    const QString LastOne = qtTrId("prey_confirm_bonus_reroll_last");
    // The test translation gives the plural id a %1, so two rerolls left reads "2 rerolls left".
    const test::TTestTranslator Translator({{"prey_confirm_bonus_reroll_plural", "%1 rerolls left"}});
    using E = EMessageDialogButtonIdentifier;
    // Each case pairs a bonus-reroll count with the text and the button row that its question must
    // show.
    struct TCase
    {
        qint32 amount;
        QString text;
        std::vector<E> buttons;
    };
    // No reroll left is a notice acknowledged with OK, which rerolls nothing.
    for (const TCase& Case : {TCase{0, qtTrId("prey_confirm_bonus_reroll_not_possible"), {E::Ok}},
                              TCase{1, qtTrId("prey_confirm_bonus_reroll_last"), {E::Yes, E::No}},
                              TCase{2, QStringLiteral("2 rerolls left"), {E::Yes, E::No}}})
    {
        storage().setBonusRerollAmount(Case.amount);
        // Bonus rerolls count as too expensive only when none are left.
        EXPECT_EQ(m_Dialog.bonusRerollsTooExpensive(), Case.amount == 0);
        // Clicks the bonus reroll of slot 1 through its render info, as the slot's view would.
        static_cast<TPreyRenderInfo*>(m_Dialog.preyList().at(1))->rerollPreyBonusClicked();
        // With no reroll left, the answer comes in the notice; otherwise it comes in the
        // bonus-reroll question.
        TMessageDialogController& shown =
            Case.amount == 0 ? m_Dialog.noticeDialog() : m_Dialog.bonusRerollConfirmation();
        EXPECT_EQ(messageOf(shown), Case.text) << Case.amount;
        EXPECT_EQ(buttonsOf(shown), Case.buttons) << Case.amount;
        // Answers with the last button of the row, Ok for the notice and No for a question, and
        // neither may publish anything.
        shown.onDialogButtonClicked(static_cast<int>(Case.buttons.back()));
        EXPECT_TRUE(m_Published.empty()) << Case.amount;
    }
    // Yes publishes a single bonus reroll for slot 1, the slot clicked last, and closes the
    // question's document.
    m_Dialog.bonusRerollConfirmation().onDialogButtonClicked(static_cast<int>(E::Yes));
    ASSERT_EQ(publishedTypes(), std::vector<std::int32_t>{input::GameActionRerollPreyBonus});
    EXPECT_EQ(std::static_pointer_cast<input::TGameActionPreySystem>(m_Published[0])->getPreySlotID(), 1);
    EXPECT_EQ(m_Dialog.bonusRerollConfirmation().dialogQuickItem(), nullptr);
}

TEST_F(PreyDialogControllerTest, ListRerollIsFreePaidOrRefusedAndFillsItsTextsInTheirOrder)
{
    // The two test texts put gold and price in opposite orders. Each message must fill its own
    // placeholders in the order its text gives them, not in the order the code passes values.
    const test::TTestTranslator Translator({{"prey_confirm_list_reroll_not_possible", "gold %1 price %2"},
                                            {"prey_confirm_list_reroll_normal", "price %1 gold %2"}});
    receiveAllSlots();
    storage().setListRerollPrice(5000);
    // 0 in the bank plus 100 in the inventory makes 100 gold, far below the price of 5000.
    setGold(0, 100);
    using E = EMessageDialogButtonIdentifier;

    // The second slot's reroll is free, whatever the gold.
    static_cast<TPreyRenderInfo*>(m_Dialog.preyList().at(1))->listRerollClicked();
    EXPECT_EQ(messageOf(m_Dialog.listRerollConfirmation()), qtTrId("prey_confirm_list_reroll_free"));
    EXPECT_EQ(buttonsOf(m_Dialog.listRerollConfirmation()), (std::vector<E>{E::Yes, E::No}));

    // Slot 0 pays, and 100 gold do not cover 5000, so the refusal comes as an Ok-only notice
    // reading "gold 100 price 5,000". The price is shown with a thousands separator.
    static_cast<TPreyRenderInfo*>(m_Dialog.preyList().at(0))->listRerollClicked();
    // Closes the free-reroll question that slot 1 left open.
    m_Dialog.listRerollConfirmation().closeDialog();
    EXPECT_EQ(messageOf(m_Dialog.noticeDialog()), QStringLiteral("gold 100 price 5,000"));
    EXPECT_EQ(buttonsOf(m_Dialog.noticeDialog()), std::vector<E>{E::Ok});
    m_Dialog.noticeDialog().onDialogButtonClicked(static_cast<int>(E::Ok));
    EXPECT_TRUE(m_Published.empty());

    // Gold beyond 32 bits pays any price.
    setGold(qint64(1) << 32, 0);
    EXPECT_FALSE(m_Dialog.listRerollTooExpensive());
    static_cast<TPreyRenderInfo*>(m_Dialog.preyList().at(2))->listRerollClicked();
    EXPECT_EQ(messageOf(m_Dialog.listRerollConfirmation()),
              QStringLiteral("price 5,000 gold ") + formatUnsigned64(std::uint64_t(1) << 32));
    // No publishes nothing; only a fresh click followed by Yes publishes the list reroll for slot
    // 2.
    m_Dialog.listRerollConfirmation().onDialogButtonClicked(static_cast<int>(E::No));
    EXPECT_TRUE(m_Published.empty());
    static_cast<TPreyRenderInfo*>(m_Dialog.preyList().at(2))->listRerollClicked();
    m_Dialog.listRerollConfirmation().onDialogButtonClicked(static_cast<int>(E::Yes));
    ASSERT_EQ(publishedTypes(), std::vector<std::int32_t>{input::GameActionRerollPreyMonsterList});
    EXPECT_EQ(std::static_pointer_cast<input::TGameActionPreySystem>(m_Published[0])->getPreySlotID(), 2);
}

TEST_F(PreyDialogControllerTest, SessionChangeClosesEverythingAndRebuildsTheSlots)
{
    receiveAllSlots();
    m_Dialog.showDialog();
    // The message carries markup to check that the info dialog shows it as written.
    emit m_Replay.session()->getPreyProtocolMessageHandler()->requestShowMessageDialog(
        QStringLiteral("<b>not bold</b>"));
    // The info dialog appears only once the event loop turns, so pending events are processed
    // before its text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(messageOf(m_Dialog.infoDialog()), QStringLiteral("<b>not bold</b>"));
    // Styled text is off, so the tags appear as characters and the text is not rendered bold.
    EXPECT_FALSE(m_Dialog.infoDialog().dialogQuickItem()->property("useStyledText").toBool());
    // The old slot object is remembered to prove that reconnecting builds new ones instead of
    // reusing it.
    const QObject* pOldSlot = m_Dialog.preyList().at(0);
    QSignalSpy ListChanges(&m_Dialog, &TPreyDialogController::preyListChanged);

    m_Dialog.connectToGameSession(nullptr);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.infoDialog().dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Dialog.preyList().isEmpty());
    // Without a session, both balances fall back to the unknown text, and neither price counts as
    // too expensive.
    EXPECT_EQ(m_Dialog.totalBalance(), qtTrId("dummy_unknown"));
    EXPECT_EQ(m_Dialog.bonusRerolls(), qtTrId("dummy_unknown"));
    EXPECT_FALSE(m_Dialog.listRerollTooExpensive());
    EXPECT_FALSE(m_Dialog.bonusRerollsTooExpensive());
    // Without a session nothing opens and no reroll is asked.
    m_Dialog.showDialog();
    // Asking a list reroll without a session must raise no question.
    m_Dialog.onRequestListReroll(0);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.listRerollConfirmation().dialogQuickItem(), nullptr);
    m_Dialog.noticeDialog().closeDialog();

    m_Dialog.connectToGameSession(m_Replay.session());
    ASSERT_EQ(m_Dialog.preyList().size(), 3);
    // The slot list is rebuilt with new objects: three again, none of them the old slot 0.
    EXPECT_NE(m_Dialog.preyList().at(0), pOldSlot);
    // Emptied at each change, filled once for the new session.
    EXPECT_EQ(ListChanges.size(), 3);
}

// A list reroll brings nine creatures to pick from; the row of the next reroll and the confirm button
// beneath them keeps the size it had beside the current prey, inside the slot's frame.
TEST_F(PreyDialogControllerTest, TheRerollRowKeepsItsHeightBelowTheNineCreatures)
{
    receiveAllSlots();
    ASSERT_TRUE(m_Environment.showWindow(800, 700));
    m_Dialog.showDialog();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    QQuickItem* pView = documentItem("preyView0");
    // Looks a part up by name among the view's QObject descendants. A missing name is reported,
    // but the result is still returned.
    const auto part = [pView](const char* pName)
    {
        QQuickItem* pPart = pView->findChild<QQuickItem*>(QString::fromLatin1(pName));
        EXPECT_NE(pPart, nullptr) << pName;
        return pPart;
    };
    // Maps an item's own rectangle into scene coordinates, so items under different parents can be
    // compared.
    const auto onScene = [](const QQuickItem* pItem)
    { return pItem->mapRectToScene(QRectF(QPointF(), pItem->size())); };
    QQuickItem* pButton = part("listRerollButton");
    QQuickItem* pPrice = part("listRerollPrice");
    ASSERT_TRUE(test::waitUntil([pButton] { return pButton->height() > 0; }));
    // The heights before any selection are the reference that the row beside the nine creatures
    // must match.
    const double ButtonHeight = pButton->height();
    const double PriceHeight = pPrice->height();

    std::vector<prey::TPreyMonsterInformation> Nine;
    for (int Index = 0; Index < 9; ++Index)
    {
        Nine.push_back({QStringLiteral("Creature %1").arg(Index), nullptr});
    }
    storage().setSlotSelection(0, Nine);
    QQuickItem* pButtonBeside = part("listRerollButtonSelection");
    QQuickItem* pPriceBeside = part("listRerollPriceSelection");
    QQuickItem* pConfirm = part("confirmSelection");
    QQuickItem* pLastCreature = nullptr;
    // Waits until the repeater has made monsterCell8, the last of nine cells indexed 0 to 8.
    ASSERT_TRUE(test::waitUntil(
        [&]
        {
            pLastCreature = test::itemsNamed(pView, QStringLiteral("monsterCell8")).value(0);
            return pLastCreature != nullptr;
        }));
    // The result of this wait is not asserted; the two checks right after it report any height
    // that never settled.
    test::waitUntil([&] { return pButtonBeside->isVisible() && pButtonBeside->height() == ButtonHeight; });
    EXPECT_EQ(pButtonBeside->height(), ButtonHeight);
    EXPECT_EQ(pPriceBeside->height(), PriceHeight);
    // Below the grid, and inside the frame.
    const QRectF Frame = onScene(part("preyViewFrame"));
    // The reroll button and the confirm button must both start at or below the bottom edge of the
    // last creature.
    for (const QQuickItem* pBelow : {pButtonBeside, pConfirm})
    {
        EXPECT_GE(onScene(pBelow).top(), onScene(pLastCreature).bottom())
            << pBelow->objectName().toStdString();
    }
    // The price and the confirm button must both end within the bottom of the slot's frame.
    for (const QQuickItem* pBelow : {pPriceBeside, pConfirm})
    {
        EXPECT_LE(onScene(pBelow).bottom(), Frame.bottom()) << pBelow->objectName().toStdString();
    }
}

// The hover texts are our catalogue's markup around the server's names and our own times: a name
// that holds a placeholder or a tag is shown as written, and takes no value meant for another part.
TEST_F(PreyDialogControllerTest, HoverTextsShowNamesAndTimesAsWrittenInTheirPlaces)
{
    // The name holds placeholders and escaped markup. If it is shown as written, the plain text of
    // the rendered HTML gives back exactly this string.
    const QString Hostile = QStringLiteral("Rat %1 <b>&amp;</b> %4");
    receiveAllSlots();
    storage().setSlotActive(0, 1, 20, 4, {Hostile, nullptr});
    storage().setTimeLeft(0, 5400, 0);
    storage().setTimeUntilFreeListReroll(0, 1);
    storage().setSlotSelectionChangeMonster(2, 1, 20, 4,
                                            {{Hostile, nullptr}, {QStringLiteral("Troll"), nullptr}});
    m_Dialog.showDialog();
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    // Parses the item's text as HTML and returns its plain text. Markup from the catalogue
    // disappears, while an escaped name comes back unchanged.
    const auto shown = [this](const char* pView, const char* pText)
    {
        const QQuickItem* pItem = documentItem(pView)->findChild<QQuickItem*>(QString::fromLatin1(pText));
        EXPECT_NE(pItem, nullptr) << pText;
        QTextDocument Document;
        Document.setHtml(pItem ? pItem->property("text").toString() : QString());
        return Document.toPlainText();
    };
    const auto property = [this](const char* pView, const char* pName)
    { return documentItem(pView)->property(pName).toString(); };

    const QString Hunting = shown("preyView0", "currentPreyDescription");
    // The multi-argument arg replaces in one pass, so the %1 and %4 inside the name stay as they
    // are in the expected text.
    EXPECT_TRUE(Hunting.startsWith(
        QStringLiteral("Hunting %1 for %2.").arg(Hostile, property("preyView0", "timeLeft"))))
        << Hunting.toStdString();
    EXPECT_TRUE(Hunting.contains(
        QStringLiteral("Bonus grade %1, %2.")
            .arg(property("preyView0", "bonusGradeText"), property("preyView0", "bonusTypeText"))))
        << Hunting.toStdString();

    // One minute left: the full wording, and the line after it whole.
    const QString FreeReroll = shown("preyView0", "freeListRerollDescription");
    const QString Expected =
        qtTrId("prey_hover_time_free_list_reroll_wait").arg(qtTrId("time_less_than_one_minute")) +
        QLatin1Char('\n') + qtTrId("prey_hover_time_free_list_reroll_recharge");
    EXPECT_EQ(FreeReroll.toStdString(), Expected.toStdString());

    // The picked name is set directly on the slot 2 view, which puts the hostile name into the
    // confirm hover text.
    documentItem("preyView2")->setProperty("selectedPreymonsterName", Hostile);
    const QString Confirm = shown("preyView2", "confirmDescription");
    EXPECT_EQ(Confirm.toStdString(), QStringLiteral("Hunt %1 instead, keeping the bonus %2 %3.")
                                         .arg(Hostile, property("preyView2", "bonusValueText"),
                                              property("preyView2", "bonusTypeText"))
                                         .toStdString());
}

// A thousand of the server's message dialogs, each with its own text, in what the client reads at
// once: none is made while they are handled, one shows the last once the event loop turns, and a
// second burst over it changes its text once and keeps its button row. Answered, it leaves nothing.
TEST_F(PreyDialogControllerTest, AThousandMessageDialogsInOneReadShowOneWithTheLast)
{
    // Every message of both bursts is sent with this one dialog type.
    constexpr auto PreyResultDialog = static_cast<protobuf::protocol::MessageDialogType>(20);
    prey::TPreyProtocolMessageHandler& handler = *m_Replay.session()->getPreyProtocolMessageHandler();
    TMessageDialogController& info = m_Dialog.infoDialog();
    QQuickItem* pParent = m_Environment.dialogParent();
    // The parent's children are recorded so that, once answered, the dialog can be shown to leave
    // no item behind.
    const QList<QQuickItem*> itemsBefore = pParent->childItems();
    // Hands the handler 1000 messages, numbered 1 to 1000, within one call, as one read of the
    // client would.
    const auto burst = [&handler](const char* pWord)
    {
        for (int dialog = 1; dialog <= 1000; ++dialog)
        {
            protobuf::protocol::GameserverMessageShowMessageDialog message;
            message.set_dialog_type(PreyResultDialog);
            message.set_text(QStringLiteral("%1 %2").arg(QLatin1String(pWord)).arg(dialog).toStdString());
            handler.handleShowMessageDialogMessage(message);
        }
    };
    burst("first");
    // Handling the messages alone makes no document; one turn of the event loop then shows exactly
    // one document, holding message 1000.
    EXPECT_EQ(info.dialogQuickItem(), nullptr);
    QCoreApplication::processEvents();
    QQuickItem* pDocument = info.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(messageOf(info), QStringLiteral("first 1000"));

    // The spies are attached to the existing document, so they count only what the second burst
    // changes.
    const test::TMessageDialogChanges changes(pDocument);
    burst("second");
    QCoreApplication::processEvents();
    // The second burst reuses the same document. Its message changes once, and neither its button
    // list nor its row buttons are rebuilt.
    EXPECT_EQ(info.dialogQuickItem(), pDocument);
    EXPECT_EQ(messageOf(info), QStringLiteral("second 1000"));
    EXPECT_EQ(changes.texts(), 1);
    EXPECT_EQ(changes.buttonLists(), 0);
    EXPECT_EQ(changes.rowButtonsMade(), 0);

    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    // Return answers the dialog. Flushing deferred deletions then lets the test see that the
    // document and its buttons are gone.
    test::pressKey(m_Environment.window(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(info.dialogQuickItem(), nullptr);
    EXPECT_TRUE(info.buttons().empty());
    EXPECT_EQ(pParent->childItems(), itemsBefore);
}

} // namespace
} // namespace quelm::gamewindow
