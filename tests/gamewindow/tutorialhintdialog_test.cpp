// The tutorial hint dialog in its real document: which hint shows which caption and picture, the
// numbers that show nothing, and the keys and button that close it.
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/tutorialhintdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "support/documentinput.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

class TutorialHintDialogTest : public ::testing::Test
{
protected:
    // The check runs in the destructor body, before the members are destroyed, so any QML warning
    // gathered during the test, including ones from closing, fails it with the full text.
    ~TutorialHintDialogTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Sends the hint through the controller's game-action entry, the same path a published action
    // takes, instead of setting caption and picture directly.
    void showHint(int Number)
    {
        m_Dialog.onGameActionPublished(std::make_shared<input::TGameActionShowTutorialHint>(Number));
    }
    // Gives null while no dialog is open, so the tests can assert on the picture without
    // dereferencing a missing dialog.
    QQuickItem* contentImage() const
    {
        return m_Dialog.dialogQuickItem()
                   ? m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("contentImage"))
                   : nullptr;
    }

    // The environment installs the client's catalogue the first time one is made in the process; the
    // test's wording comes after it, so that it is asked first whichever test ran before.
    test::TQmlDocumentEnvironment m_Environment;
    // Hints 2 to 5 all expect "Vocation", so they share the vocation-change caption key and differ
    // only in their picture.
    const test::TTestTranslator m_Translator{{{"tutorialhintdialog_caption_alternative_controls", "Controls"},
                                              {"tutorialhintdialog_caption_welcome_to_sunmoor", "Welcome"},
                                              {"tutorialhintdialog_caption_vocation_change", "Vocation"}}};
    // Declared before the controller, so it is constructed first and destroyed after it.
    test::TInstalledDialogStack m_DialogStack;
    TTutorialHintDialogController m_Dialog{m_Environment.engine(), m_Environment.dialogParent()};
};

TEST_F(TutorialHintDialogTest, EachHintNumberShowsItsCaptionAndPicture)
{
    const struct
    {
        int number;
        const char* caption;
        const char* picture;
    } Hints[] = {{0, "Controls", "/images/tutorialhints/hint_01_alternativecontrols.png"},
                 {1, "Welcome", "/images/tutorialhints/hint_02_welcometosunmoor.png"},
                 {2, "Vocation", "/images/tutorialhints/hint_03_vocationknight.png"},
                 {3, "Vocation", "/images/tutorialhints/hint_04_vocationpaladin.png"},
                 {4, "Vocation", "/images/tutorialhints/hint_05_vocationsorcerer.png"},
                 {5, "Vocation", "/images/tutorialhints/hint_06_vocationdruid.png"}};
    // Hints are shown one after another without closing, so each new number must rewrite the open
    // dialog rather than stack a second one.
    for (const auto& Hint : Hints)
    {
        showHint(Hint.number);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Hint.number;
        EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(),
                  QString::fromLatin1(Hint.caption));
        ASSERT_NE(contentImage(), nullptr);
        EXPECT_EQ(contentImage()->property("source").toUrl().path(), QString::fromLatin1(Hint.picture));
        // 1 is Image.Ready in QtQuick, meaning the source loaded; an unknown path would give an
        // error status instead.
        EXPECT_EQ(contentImage()->property("status").toInt(), 1)
            << "the picture is in the graphics resources";
        // The dialog is the picture's width and the dialog's two margins.
        EXPECT_DOUBLE_EQ(m_Dialog.dialogQuickItem()->width(), contentImage()->width() + 32);
        EXPECT_EQ(m_DialogStack.stack()->dialogs().size(), 1u) << "a new hint reuses the open dialog";
    }
}

TEST_F(TutorialHintDialogTest, NumbersOutsideTheTableShowNothingAndLeaveNoCaption)
{
    QSignalSpy changed(&m_Dialog, &TTutorialHintDialogController::displayDataChanged);
    // The table covers 0 to 5, so 6 is one past the end and -1 is one below the start.
    for (int number : {6, -1})
    {
        showHint(number);
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << number;
        EXPECT_TRUE(m_Dialog.caption().isEmpty());
        EXPECT_TRUE(m_Dialog.imagePath().isEmpty());
    }
    // Rejected numbers leave caption and picture empty, so nothing changes and nothing is
    // signalled.
    EXPECT_EQ(changed.count(), 0);
    // An action of another type must be ignored rather than read as a hint.
    m_Dialog.onGameActionPublished(
        std::make_shared<input::TGameActionSimple>(input::GameActionOpenOptionDialog));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << "other actions pass";
    // A valid number still opens the dialog after the rejected ones.
    showHint(1);
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.caption(), QStringLiteral("Welcome"));

    // Writing a property notifies only a change.
    changed.clear();
    // Hint 1 already set "Welcome", so this write emits nothing, while the picture goes from
    // hint_02 to hint_03 and emits once, giving a count of 1.
    m_Dialog.setCaption(QStringLiteral("Welcome"));
    m_Dialog.setImagePath(QStringLiteral("/images/tutorialhints/hint_03_vocationknight.png"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TutorialHintDialogTest, OkReturnEnterAndEscapeCloseAndTheNextHintOpensItAnew)
{
    struct TWay
    {
        const char* name;
        // Qt::Key_unknown marks the way that clicks the OK button instead of pressing a key.
        Qt::Key key; // none: a click on OK
    };
    const TWay Ways[] = {{"okButton", Qt::Key_unknown},
                         {"Return", Qt::Key_Return},
                         {"Enter", Qt::Key_Enter},
                         {"Escape", Qt::Key_Escape}};
    // The window is shown once for all four ways, and each pass opens hint 0 again after the last
    // one closed it.
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    for (const TWay& Way : Ways)
    {
        const char* pWay = Way.name;
        showHint(0);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
        if (Way.key == Qt::Key_unknown)
        {
            test::clickCentre(m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("okButton")));
        }
        else
        {
            test::pressKey(m_Dialog.dialogQuickItem(), Way.key);
        }
        // Closing must drop the dialog item and empty the stack, so the next pass's hint has to
        // build a new dialog.
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << pWay;
        EXPECT_TRUE(m_DialogStack.stack()->dialogs().empty());
    }
}

} // namespace
} // namespace quelm::gamewindow
