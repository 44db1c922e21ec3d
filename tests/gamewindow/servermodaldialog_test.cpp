// The server's own dialogs in their real document: the list and its first choice, the buttons and
// the keys the server names, and answers that go only through the session that asked.
#include "enteredworldreplay.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "servermodaldialogdata.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

using TAnswer = protobuf::protocol::GameclientMessageAnswerModalDialog;

// The answers a session's handler sends: dialog id, button value and choice value.
struct TAnswers
{
    explicit TAnswers(game::TServerModalDialogProtocolMessageHandler& Handler)
    {
        QObject::connect(&Handler, &game::TServerModalDialogProtocolMessageHandler::sendAnswerModalDialog,
                         &Handler,
                         [this](const TAnswer& Answer) {
                             sent.push_back({Answer.dialog_id(), Answer.button(), Answer.choice()});
                         });
    }
    int count() const { return static_cast<int>(sent.size()); }

    std::vector<std::vector<quint32>> sent;
};

using test::serverModalDialogData;

// Items made by repeaters are found through the item tree.
QQuickItem* findItem(QQuickItem* pItem, const QString& Name)
{
    for (QQuickItem* pChild : pItem->childItems())
    {
        if (pChild->objectName() == Name)
        {
            return pChild;
        }
        if (QQuickItem* pFound = findItem(pChild, Name))
        {
            return pFound;
        }
    }
    return nullptr;
}

class ServerModalDialogControllerTest : public ::testing::Test
{
protected:
    ServerModalDialogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        EXPECT_TRUE(m_Environment.showWindow(500, 400));
        m_Dialog.setGameSession(m_Replay.session());
    }
    ~ServerModalDialogControllerTest() override
    {
        m_Dialog.setGameSession(nullptr);
        m_Dialog.closeDialog();
    }

    game::TServerModalDialogProtocolMessageHandler& handler()
    {
        return *m_Replay.session()->getServerModalDialogProtocolMessageHandler();
    }
    // The session's dialog, as the player sees it once the event loop has turned.
    void receive(const game::TServerModalDialogData& Data)
    {
        emit handler().openModalDialog(Data);
        QCoreApplication::processEvents();
    }
    QQuickItem* dialogItem(const char* pName) const
    {
        return findItem(m_Dialog.dialogQuickItem(), QString::fromLatin1(pName));
    }
    void clickButton(int Index)
    {
        QQuickItem* pButton = dialogItem(QStringLiteral("answerButton%1").arg(Index).toLatin1().constData());
        ASSERT_NE(pButton, nullptr) << Index;
        // The row is laid out on the next frame.
        ASSERT_TRUE(test::waitUntil([&] { return pButton->width() > 0 && pButton->mapToScene({}).x() > 0; }));
        QTest::mouseClick(
            m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
            pButton->mapToScene(QPointF(pButton->width() / 2, pButton->height() / 2)).toPoint());
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TServerModalDialogController m_Dialog;
};

TEST_F(ServerModalDialogControllerTest, AButtonAnswersWithTheFirstChoiceChosen)
{
    TAnswers answers(handler());
    receive(serverModalDialogData(2, 3));
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(TDialogControllerBase::isAnyDialogOpen());
    EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(), QStringLiteral("A question"));
    QQuickItem* pTable = dialogItem("selectionTable");
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(pTable->isVisible());
    EXPECT_TRUE(test::waitUntil([&] { return pTable->height() == 50; })) << pTable->height();
    clickButton(1);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.sent.at(0), (std::vector<quint32>{77, 11, 100}));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(ServerModalDialogControllerTest, TheListGrowsToTenRowsAndAChosenRowIsAnswered)
{
    TAnswers answers(handler());
    receive(serverModalDialogData(12, 2));
    QQuickItem* pTable = dialogItem("selectionTable");
    ASSERT_NE(pTable, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return pTable->height() == 162; })) << pTable->height();
    QObject* pSelection = pTable->property("selection").value<QObject*>();
    ASSERT_NE(pSelection, nullptr);
    QMetaObject::invokeMethod(pSelection, "clear");
    QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, 11), Q_ARG(QVariant, 11));
    clickButton(0);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.sent.at(0), (std::vector<quint32>{77, 10, 111}));
}

TEST_F(ServerModalDialogControllerTest, TheKeysAnswerWithTheServersButtonsOrTheMissingValueAndClose)
{
    TAnswers answers(handler());
    receive(serverModalDialogData(0, 2));
    ASSERT_NE(dialogItem("selectionTable"), nullptr);
    EXPECT_FALSE(dialogItem("selectionTable")->isVisible());
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    ASSERT_EQ(answers.count(), 1);
    // Without choices the choice is the missing value.
    EXPECT_EQ(answers.sent.at(0), (std::vector<quint32>{77, 11, 255}));

    // Key defaults that name no button, and a dialog without any buttons, still answer and let
    // the player go: otherwise the shield and the keys stay taken for good.
    struct TCase
    {
        const char* name;
        int buttons;
        Qt::Key key;
        std::vector<quint32> answer;
    };
    const TCase cases[] = {
        {"enter default past the buttons", 2, Qt::Key_Return, {77, 255, 255}},
        {"no buttons, Escape", 0, Qt::Key_Escape, {77, 255, 255}},
        {"no buttons, Return", 0, Qt::Key_Return, {77, 255, 255}},
    };
    for (const TCase& testCase : cases)
    {
        game::TServerModalDialogData data = serverModalDialogData(0, testCase.buttons);
        data.defaultEnterButton = 7;
        receive(data);
        ASSERT_TRUE(TDialogControllerBase::isAnyDialogOpen()) << testCase.name;
        answers.sent.clear();
        QTest::keyClick(m_Environment.window(), testCase.key);
        ASSERT_EQ(answers.count(), 1) << testCase.name;
        EXPECT_EQ(answers.sent.at(0), testCase.answer) << testCase.name;
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << testCase.name;
        EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen()) << testCase.name;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The choices with the keys alone: the list has them at opening, the arrows pick a choice, and
// Return or Escape answer with the server's buttons and the picked choice.
TEST_F(ServerModalDialogControllerTest, TheArrowsPickAChoiceThatTheKeysAnswerWith)
{
    TAnswers answers(handler());
    struct TCase
    {
        const char* name;
        std::vector<Qt::Key> keys;
        Qt::Key answer;
        std::vector<quint32> sent;
    };
    const TCase Cases[] = {
        {"Return at once", {}, Qt::Key_Return, {77, 10, 100}},
        {"Down, Return", {Qt::Key_Down}, Qt::Key_Return, {77, 10, 101}},
        {"Down, Down, Up, keypad Enter",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         Qt::Key_Enter,
         {77, 10, 101}},
        {"Down, Escape", {Qt::Key_Down}, Qt::Key_Escape, {77, 11, 101}},
    };
    for (const TCase& Case : Cases)
    {
        answers.sent.clear();
        receive(serverModalDialogData(3, 2));
        QQuickItem* pTable = dialogItem("selectionTable");
        ASSERT_NE(pTable, nullptr) << Case.name;
        EXPECT_TRUE(test::holdsKeys(pTable)) << Case.name << ": " << test::keyHolder(m_Environment.window());
        for (const Qt::Key Key : Case.keys)
        {
            test::pressKey(m_Environment.window(), Key);
        }
        test::pressKey(m_Environment.window(), Case.answer);
        ASSERT_EQ(answers.count(), 1) << Case.name;
        EXPECT_EQ(answers.sent.at(0), Case.sent) << Case.name;
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// A server that sends a hundred dialogs at once, each replacing the one before: the window makes
// only the last, once the event loop turns, and that one answers.
TEST_F(ServerModalDialogControllerTest, OfABurstOfDialogsOnlyTheLastIsMade)
{
    TAnswers answers(handler());
    for (quint32 dialog = 1; dialog <= 100; ++dialog)
    {
        game::TServerModalDialogData data = serverModalDialogData(0, 1);
        data.dialogID = dialog;
        data.title = QStringLiteral("question %1").arg(dialog);
        emit handler().openModalDialog(data);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(test::itemsNamed(m_Environment.window()->contentItem(), QStringLiteral("dialogText")).size(),
              1);
    EXPECT_EQ(m_Dialog.dialogTitle(), QStringLiteral("question 100"));
    QTest::keyClick(m_Environment.window(), Qt::Key_Return);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.sent.at(0).at(0), 100u);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(ServerModalDialogControllerTest, ADialogKeptOpenOutlivesItsSessionUntilTheNextBegins)
{
    TAnswers answers(handler());
    emit handler().openModalDialog(serverModalDialogData(0, 1));
    m_Dialog.setGameSession(nullptr);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);

    emit handler().openModalDialog(serverModalDialogData(0, 1, true));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << "no session, no new dialog";
    m_Dialog.setGameSession(m_Replay.session());
    emit handler().openModalDialog(serverModalDialogData(0, 0, true));
    m_Dialog.setGameSession(nullptr);
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);

    // Without a session a key only closes it.
    QTest::keyClick(m_Environment.window(), Qt::Key_Escape);
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
    EXPECT_EQ(answers.count(), 0);

    // One left on screen is gone when the next session begins, and never answers through it.
    m_Dialog.setGameSession(m_Replay.session());
    emit handler().openModalDialog(serverModalDialogData(0, 0, true));
    m_Dialog.setGameSession(nullptr);
    ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr);
    test::TEnteredWorldReplay next;
    TAnswers nextAnswers(*next.session()->getServerModalDialogProtocolMessageHandler());
    m_Dialog.setGameSession(next.session());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_FALSE(TDialogControllerBase::isAnyDialogOpen());
    EXPECT_EQ(answers.count(), 0);
    EXPECT_EQ(nextAnswers.count(), 0);

    // The same session given again keeps its dialog.
    emit next.session()->getServerModalDialogProtocolMessageHandler()->openModalDialog(
        serverModalDialogData(0, 1, true));
    m_Dialog.setGameSession(next.session());
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
    m_Dialog.setGameSession(nullptr);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
