// The split stack dialog on its real document in a replayed game: where the slider starts, the
// preview, and what confirm, cancel and a session change do with the pending move.
#include "gamewindow/splitstackdialogcontroller.h"

#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "qmldocumentenvironment.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

std::shared_ptr<input::TGameActionMoveObject> coinsMove(int Amount)
{
    // Builds a move of the full coin stack from a container slot context (0, 2) to an inventory
    // context (10). The dialog then narrows that amount.
    auto pMove = std::make_shared<input::TGameActionMoveObject>(
        std::make_shared<input::TLocationContainerWithSlotGameActionContext>(0, 2),
        std::make_shared<input::TObjectApperanceTypeGameActionContext>(assetgenerator::object::Coins),
        Amount);
    pMove->setDestinationLocationContext(std::make_shared<input::TLocationInventoryGameActionContext>(10));
    return pMove;
}

class SplitStackDialogTest : public ::testing::Test
{
protected:
    // m_Dialog is built in the initializer list from the environment's engine and dialog parent,
    // which works because m_Environment is declared before it.
    SplitStackDialogTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        // The window is shown so the key presses below reach the dialog.
        EXPECT_TRUE(m_Environment.showWindow(500, 400));
        m_Dialog.setGameSession(m_Replay.session());
        // Every published action is collected. Using the dialog as the connection's context ties
        // the lambda's lifetime to the dialog.
        QObject::connect(&m_Dialog, &TSplitStackDialogController::publishGameAction, &m_Dialog,
                         [this](std::shared_ptr<input::IGameAction> pAction)
                         { m_Published.push_back(pAction); });
    }
    // Closes any dialog still open before the members it uses are destroyed.
    ~SplitStackDialogTest() override { m_Dialog.closeDialog(); }

    QQuickItem* item(const char* pName) const
    {
        // Yields nullptr while no dialog is open, so the helpers below can run after a close.
        return m_Dialog.dialogQuickItem() ? m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName)
                                          : nullptr;
    }
    QVariant slider(const char* pProperty) const
    {
        QQuickItem* pSlider = item("splitStackSlider");
        EXPECT_NE(pSlider, nullptr);
        // A missing slider fails the check but returns an empty QVariant, whose toInt gives 0.
        return pSlider != nullptr ? pSlider->property(pProperty) : QVariant();
    }
    QString previewText() const
    {
        QQuickItem* pSlot = item("cumulativeItemContainerSlot");
        return pSlot != nullptr ? pSlot->property("slotText").toString() : QString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TSplitStackDialogController m_Dialog;
    std::vector<std::shared_ptr<input::IGameAction>> m_Published;
};

TEST_F(SplitStackDialogTest, AStackOpensWithTheWholeAmountChosenAndShown)
{
    // Both amounts open on the same controller, the second while the first dialog is still shown.
    for (const int Amount : {37, 150})
    {
        m_Dialog.handleGameAction(
            std::make_shared<input::TGameActionShowSplitStackDialog>(coinsMove(Amount)));
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        EXPECT_TRUE(m_Dialog.dialogQuickItem()->isVisible());
        EXPECT_EQ(slider("maximumValue").toInt(), Amount);
        // The range comes first, so a stack above the document's first maximum starts whole too.
        EXPECT_EQ(slider("value").toInt(), Amount);
        EXPECT_EQ(previewText(), QString::number(Amount));
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(SplitStackDialogTest, ConfirmPublishesTheMoveWithTheChosenAmountAndCancelNothing)
{
    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    QQuickItem* pSlider = item("splitStackSlider");
    ASSERT_NE(pSlider, nullptr);
    // Moving the slider updates the preview slot's text to the same amount.
    pSlider->setProperty("value", 5);
    EXPECT_EQ(previewText(), QStringLiteral("5"));
    // Return confirms, publishing one move with the chosen 5. The move still has the inventory
    // destination, and the dialog closes.
    test::pressKey(m_Environment.window(), Qt::Key_Return);
    ASSERT_EQ(m_Published.size(), 1u);
    const auto pMove = std::dynamic_pointer_cast<input::TGameActionMoveObject>(m_Published[0]);
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(pMove->getAmount(), 5);
    EXPECT_NE(std::dynamic_pointer_cast<input::TLocationInventoryGameActionContext>(
                  pMove->getDestinationLocationContext()),
              nullptr);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);

    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    // Escape closes the dialog without publishing, so the count stays at the one move from before.
    test::pressKey(m_Environment.window(), Qt::Key_Escape);
    EXPECT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

TEST_F(SplitStackDialogTest, TypedDigitsSetTheAmountTwoAtATime)
{
    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    // Calls the document's digit handler directly, as a typed digit would.
    const auto type = [pDocument](int Digit) {
        QMetaObject::invokeMethod(pDocument, "accumulateNumberInputAndUpdateStackCount",
                                  Q_ARG(QVariant, Digit));
    };
    // A leading 0 leaves the whole stack of 37 chosen. 2 then sets 2, and 5 makes it 25.
    type(0);
    EXPECT_EQ(slider("value").toInt(), 37);
    type(2);
    EXPECT_EQ(slider("value").toInt(), 2);
    type(5);
    EXPECT_EQ(slider("value").toInt(), 25);
    type(9);
    type(9);
    // 99 is more than the stack holds.
    EXPECT_EQ(slider("value").toInt(), 37);
}

// The keys a player presses on the open dialog: the amount they choose, then Return moves that
// amount and Escape moves nothing; the keys stay with the dialog throughout.
TEST_F(SplitStackDialogTest, KeysChooseTheAmountAndReturnMovesItWhileEscapeMovesNothing)
{
    // A key and its modifiers; most keys are pressed without any.
    struct TKey
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct TCase
    {
        const char* name;
        std::vector<TKey> keys;
        int amount;
    };
    // Each case starts from a fresh stack of 37. Page Down takes ten (27), twice gives 17 and Page
    // Up returns to 27. Left after typing 1 stays at 1, and Right never passes 37.
    const TCase Cases[] = {
        {"nothing pressed", {}, 37},
        {"Left takes one", {{Qt::Key_Left}}, 36},
        {"Right stops at the stack", {{Qt::Key_Right}}, 37},
        {"Page Down takes ten", {{Qt::Key_PageDown}}, 27},
        {"Page Down, Page Up", {{Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageUp}}, 27},
        {"Tab leaves the keys with the dialog", {{Qt::Key_Tab}, {Qt::Key_Left}}, 36},
        {"two digits", {{Qt::Key_2}, {Qt::Key_5}}, 25},
        {"a keypad digit", {{Qt::Key_7, Qt::KeypadModifier}}, 7},
        {"a shifted digit is no digit", {{Qt::Key_3, Qt::ShiftModifier}}, 37},
        {"Left stops at one", {{Qt::Key_1}, {Qt::Key_Left}}, 1},
    };
    QQuickWindow* pWindow = m_Environment.window();
    for (const TCase& Case : Cases)
    {
        // Cleared for each case, because each case expects exactly one published move.
        m_Published.clear();
        m_Dialog.onShowSplitStackDialog(coinsMove(37));
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        // The dialog must hold the keyboard as soon as it opens; on failure the item that does
        // hold it is printed.
        EXPECT_TRUE(test::holdsKeys(m_Dialog.dialogQuickItem()))
            << Case.name << ": " << test::keyHolder(pWindow);
        for (const TKey& Key : Case.keys)
        {
            test::pressKey(pWindow, Key.key, Key.modifiers);
        }
        EXPECT_EQ(slider("value").toInt(), Case.amount) << Case.name;
        // The preview must always match the slider.
        EXPECT_EQ(previewText(), QString::number(Case.amount)) << Case.name;
        // Return confirms and closes the dialog, so the next case opens a fresh one.
        test::pressKey(pWindow, Qt::Key_Return);
        ASSERT_EQ(m_Published.size(), 1u) << Case.name;
        const auto pMove = std::dynamic_pointer_cast<input::TGameActionMoveObject>(m_Published[0]);
        ASSERT_NE(pMove, nullptr) << Case.name;
        EXPECT_EQ(pMove->getAmount(), Case.amount) << Case.name;
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
    }

    // Both cancel keys close without publishing, even after Left has changed the amount.
    for (const Qt::Key Cancel : {Qt::Key_Escape, Qt::Key_Cancel})
    {
        m_Published.clear();
        m_Dialog.onShowSplitStackDialog(coinsMove(37));
        test::pressKey(pWindow, Qt::Key_Left);
        test::pressKey(pWindow, Cancel);
        EXPECT_TRUE(m_Published.empty()) << Cancel;
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Cancel;
    }
    m_Published.clear();
    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    // The keypad Enter confirms just as Return does.
    test::pressKey(pWindow, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(m_Published.size(), 1u) << "keypad Enter";
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(SplitStackDialogTest, WithoutASessionNothingOpensAndASessionChangeCloses)
{
    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    // With the session cleared, closeDialog still removes the open dialog.
    m_Dialog.setGameSession(nullptr);
    m_Dialog.closeDialog();
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    // Without a session, opening does nothing and a confirm publishes nothing.
    m_Dialog.onShowSplitStackDialog(coinsMove(37));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    m_Dialog.onSplitStackConfirmed(5);
    EXPECT_TRUE(m_Published.empty());
}

} // namespace
} // namespace quelm::gamewindow
