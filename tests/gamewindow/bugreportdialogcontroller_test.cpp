// The bug report in its real document: the kind each way of opening preselects, what Send and the
// keys send for each kind, and the server's permission that comes with each login.
#include "chat/chatentry.h"
#include "chat/chatgameactionprovider.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactionreportmapbug.h"
#include "gamemodel/gameactionreporttypo.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/bugreportdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QtCore/QDateTime>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

using TBugReport = protobuf::protocol::GameclientMessageBugReport;

// The report-typo entry that the chat offers for a line, as the context menu of that line hands it on.
std::shared_ptr<input::IGameAction> typoActionOfChatLine(const game::IGameSession& Session,
                                                         const QString& Speaker, const QString& Text)
{
    // Reporting is enabled on the chat's provider before asking for actions. The first typo action
    // among those offered for a speaker line with a default time and colour is then taken. The
    // result is null when no such action is offered.
    const auto pProvider = Session.getChatGameActionProvider();
    pProvider->setCanReportBugs(true);
    const chat::TChatEntry line(chat::TChatEntry::SpeakerKind, QDateTime(), Text, 0, Speaker, 0, QColor());
    const input::TGameActionList offered =
        pProvider->gameActionsForChatEntry(Text, line, false, QStringLiteral("Me"), false);
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [](const std::shared_ptr<input::IGameAction>& pAction)
                                    { return pAction && pAction->getType() == input::GameActionReportTypo; });
    return found == offered.end() ? nullptr : *found;
}

class BugReportDialogControllerTest : public ::testing::Test
{
protected:
    // The session's outgoing reports are caught in m_Sent through a connection whose context is
    // the dialog, so the connection ends when the dialog is destroyed. Permission is granted at
    // once, so each test starts allowed to report.
    BugReportDialogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        m_Dialog.setGameSession(m_Replay.session());
        QObject::connect(m_Replay.session()->getBugReportProtocolMessageHandler().get(),
                         &reporting::TBugReportProtocolMessageHandler::sendBugReport, &m_Dialog,
                         [this](const TBugReport& Report) { m_Sent.push_back(Report); });
        allowReports(true);
    }
    // The session is detached in the destructor's body, before any member is destroyed.
    ~BugReportDialogControllerTest() override { m_Dialog.setGameSession(nullptr); }

    void allowReports(bool Allowed)
    {
        // Emits the session's setting signal as though the server had sent it.
        emit m_Replay.session()->getGameProtocolMessageHandler()->canReportBugsSettingReceived(Allowed);
    }
    QQuickItem* item(const char* pName) const
    {
        // Gives null whenever no dialog is open, so lookups after a close give null instead of
        // touching a destroyed document.
        return m_Dialog.dialogQuickItem() ? m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName)
                                          : nullptr;
    }
    // The one selected row of the table, -1 without one.
    int selectedRow() const
    {
        // Asks the table's selection object, through its invokable contains, about each
        // classification index in turn. The first hit sets the row and any further hit turns it to
        // -2. So rows 1 and 3 both selected give -2, and no selected row gives -1.
        QObject* pSelection = item("classificationTable")->property("selection").value<QObject*>();
        int row = -1;
        for (int candidate = 0; candidate < m_Dialog.classifications().size(); ++candidate)
        {
            QVariant selected;
            QMetaObject::invokeMethod(pSelection, "contains", Q_RETURN_ARG(QVariant, selected),
                                      Q_ARG(QVariant, candidate));
            if (selected.toBool())
            {
                row = row == -1 ? candidate : -2;
            }
        }
        return row;
    }
    // Sets the text property directly, without key events.
    void typeComment(const QString& Comment) { item("commentTextArea")->setProperty("text", Comment); }
    void press(Qt::Key Key) { test::pressKey(m_Dialog.dialogQuickItem(), Key); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TBugReportDialogController m_Dialog;
    std::vector<TBugReport> m_Sent;
};

TEST_F(BugReportDialogControllerTest, EachWayOfOpeningPreselectsItsKindAndSendsItsReport)
{
    // Each case pairs a way of opening with the table row it must preselect and the category the
    // sent report must carry. In all three cases the row and the category are the same number.
    struct TCase
    {
        const char* name;
        std::shared_ptr<input::IGameAction> pAction;
        int row;
        int category;
    };
    const TCase Cases[] = {
        {"other", std::make_shared<input::TGameActionSimple>(input::GameActionOpenBugReport), 3, 3},
        {"map bug",
         std::make_shared<input::TGameActionReportMapBug>(worldmap::TWorldMapCoordinate(120, 130, 6)), 0, 0},
        {"typo",
         typoActionOfChatLine(*m_Replay.session(), QStringLiteral("Helpr"), QStringLiteral("Hello thre")), 1,
         1},
    };
    // One controller serves every case. Each successful send closes the dialog, so the next case
    // opens a fresh document, and m_Sent is emptied so that each case sees only its own report.
    for (const TCase& Case : Cases)
    {
        m_Sent.clear();
        m_Dialog.handleBugReportGameAction(Case.pAction);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << Case.name;
        EXPECT_EQ(m_Dialog.dialogQuickItem()->property("caption").toString(), qtTrId("bugreport_caption"));
        EXPECT_EQ(m_Dialog.dialogQuickItem()->property("classifications").toStringList(),
                  m_Dialog.classifications());
        // The document reads the preselection from the controller's property, and selectedRow
        // confirms that the table actually selected that row.
        EXPECT_EQ(m_Dialog.dialogQuickItem()->property("preselectedClassificationIndex").toInt(), Case.row);
        EXPECT_EQ(selectedRow(), Case.row) << Case.name;

        // Send waits for a comment; a lone blank is one, sent as typed.
        EXPECT_FALSE(item("sendButton")->property("enabled").toBool());
        // Return with no comment leaves Send disabled and sends nothing.
        press(Qt::Key_Return);
        EXPECT_TRUE(m_Sent.empty());
        // A single blank typed through the keys enables Send and is sent unchanged, not trimmed
        // away.
        test::typeText(m_Dialog.dialogQuickItem(), QStringLiteral(" "));
        EXPECT_TRUE(item("sendButton")->property("enabled").toBool());
        // The spy is attached after the failed Return, so its one emission belongs to the
        // successful send.
        QSignalSpy published(&m_Dialog, &TBugReportDialogController::publishGameAction);
        press(Qt::Key_Return);
        ASSERT_EQ(m_Sent.size(), 1u) << Case.name;
        // The dialog is gone at once, so the status line tells the player the report went out.
        ASSERT_EQ(published.count(), 1) << Case.name;
        // The first argument of the first emission carries the action as a shared pointer, and
        // that action must be a status-line action.
        const auto* pStatus = dynamic_cast<const input::TGameActionSetStatusLine*>(
            published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>().get());
        ASSERT_NE(pStatus, nullptr);
        EXPECT_EQ(pStatus->getText(), QStringLiteral("Your report has been sent. Thank you."));
        EXPECT_EQ(static_cast<int>(m_Sent[0].category()), Case.category);
        EXPECT_EQ(m_Sent[0].comment(), " ");
        // After a send the controller holds no document any more.
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    }
    // The typo and the map bug carried what their action named.
    m_Sent.clear();
    // The typo case is sent again directly through requestSendBugReport with row 1, bypassing the
    // document's keys.
    m_Dialog.handleBugReportGameAction(Cases[2].pAction);
    m_Dialog.requestSendBugReport(1, QStringLiteral("typo"));
    ASSERT_EQ(m_Sent.size(), 1u);
    // The line is what is reported, never the speaker's name.
    EXPECT_EQ(m_Sent[0].typo_report().wrong_text(), "Hello thre");
    // The correction goes out empty for an action taken from a chat line.
    EXPECT_EQ(m_Sent[0].typo_report().correction(), "");
    m_Dialog.handleBugReportGameAction(Cases[1].pAction);
    // The map bug's coordinate (120, 130, 6) reaches the report's position unchanged.
    m_Dialog.requestSendBugReport(0, QStringLiteral("hole"));
    ASSERT_EQ(m_Sent.size(), 2u);
    EXPECT_EQ(m_Sent[1].position().x(), 120u);
    EXPECT_EQ(m_Sent[1].position().y(), 130u);
    EXPECT_EQ(m_Sent[1].position().z(), 6u);
    expectNoWarnings();
}

// Return, Enter, Escape and Tab pressed in the document's window, in whichever field has the keys.
TEST_F(BugReportDialogControllerTest, ReturnSendsFromEitherFieldOnlyWithACommentAndARow)
{
    // Each row opens a new "other" dialog, whose preselected row is 3. It types its comment, plays
    // its moves, may clear the table's selection and presses its key. It then checks what was
    // sent, whether the dialog closed and where the keys ended up.
    struct TRow
    {
        const char* name;
        const char* comment;
        // Keys pressed after the comment, before the key of the row.
        std::vector<Qt::Key> moves;
        bool clearSelection;
        Qt::Key key;
        const char* keysIn;
        int sentCategory; // -1: nothing sent
        bool closed;
    };
    // Tab moves the keys between the comment and the table in both directions. Up from the
    // preselected row 3 selects row 2, so that report carries category 2. An empty comment or a
    // cleared selection sends nothing with either key. Escape closes without sending from either
    // field.
    const TRow Rows[] = {
        {"Return, empty comment", "", {}, false, Qt::Key_Return, "commentTextArea", -1, false},
        {"Enter, empty comment", "", {}, false, Qt::Key_Enter, "commentTextArea", -1, false},
        {"Return in the comment", "hole", {}, false, Qt::Key_Return, "commentTextArea", 3, true},
        {"Enter in the comment", "hole", {}, false, Qt::Key_Enter, "commentTextArea", 3, true},
        {"Tab to the table", "hole", {}, false, Qt::Key_Tab, "classificationTable", -1, false},
        {"Tab and back", "hole", {Qt::Key_Tab}, false, Qt::Key_Tab, "commentTextArea", -1, false},
        {"Return in the table", "hole", {Qt::Key_Tab}, false, Qt::Key_Return, "classificationTable", 3, true},
        {"Return on the row above the preselected one",
         "hole",
         {Qt::Key_Tab, Qt::Key_Up},
         false,
         Qt::Key_Return,
         "classificationTable",
         2,
         true},
        {"Return in the table, empty comment",
         "",
         {Qt::Key_Tab},
         false,
         Qt::Key_Return,
         "classificationTable",
         -1,
         false},
        {"Return without a row", "hole", {}, true, Qt::Key_Return, "commentTextArea", -1, false},
        {"Escape in the comment", "hole", {}, false, Qt::Key_Escape, "commentTextArea", -1, true},
        {"Escape in the table",
         "hole",
         {Qt::Key_Tab},
         false,
         Qt::Key_Escape,
         "classificationTable",
         -1,
         true},
    };
    for (const TRow& Row : Rows)
    {
        m_Sent.clear();
        m_Dialog.showReportOtherDialog();
        QQuickItem* pDocument = m_Dialog.dialogQuickItem();
        ASSERT_NE(pDocument, nullptr) << Row.name;
        // Each new document must open with the keys in the comment field, so that typing goes
        // there.
        ASSERT_TRUE(test::holdsKeys(item("commentTextArea"))) << Row.name;
        test::typeText(pDocument, QString::fromLatin1(Row.comment));
        for (const Qt::Key Move : Row.moves)
        {
            test::pressKey(pDocument, Move);
        }
        if (Row.clearSelection)
        {
            // Clearing through the selection's invokable clear leaves no row at all, which is the
            // case in which Return must send nothing.
            QObject* pSelection = item("classificationTable")->property("selection").value<QObject*>();
            QMetaObject::invokeMethod(pSelection, "clear");
        }
        test::pressKey(pDocument, Row.key);
        EXPECT_EQ(m_Dialog.dialogQuickItem() == nullptr, Row.closed) << Row.name;
        if (Row.sentCategory < 0)
        {
            EXPECT_TRUE(m_Sent.empty()) << Row.name;
        }
        else
        {
            ASSERT_EQ(m_Sent.size(), 1u) << Row.name;
            EXPECT_EQ(static_cast<int>(m_Sent[0].category()), Row.sentCategory) << Row.name;
            // Return sent the comment as typed, without a line break of its own.
            EXPECT_EQ(m_Sent[0].comment(), Row.comment) << Row.name;
        }
        // A dialog left open must keep the comment exactly as typed, so no Return, Enter or Tab
        // was inserted into it. It is then closed by hand so that the next row opens a fresh one.
        if (!Row.closed)
        {
            EXPECT_EQ(item("commentTextArea")->property("text").toString(), QString::fromLatin1(Row.comment))
                << Row.name;
            EXPECT_TRUE(test::holdsKeys(item(Row.keysIn)))
                << Row.name << ": the keys are not in " << Row.keysIn;
            m_Dialog.requestClose();
        }
    }
    expectNoWarnings();
}

TEST_F(BugReportDialogControllerTest,
       AMapBugChosenInTheListIsReportedWhereThePlayerStandsAndAnIndexOutsideIsOther)
{
    // A map bug chosen as row 0 in the "other" dialog has no coordinate from an action, so the
    // report carries the player creature's position instead.
    m_Dialog.showReportOtherDialog();
    m_Dialog.requestSendBugReport(0, QStringLiteral("here"));
    // The typo dialog preselects row 1. Sending index 7, outside the list, goes out as category 3
    // with no typo part, and afterwards the preselection is back to 3.
    m_Dialog.showReportTypoDialog(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(m_Dialog.preselectedClassificationIndex(), 1);
    m_Dialog.requestSendBugReport(7, QStringLiteral("far"));
    EXPECT_EQ(m_Dialog.preselectedClassificationIndex(), 3);
    ASSERT_EQ(m_Sent.size(), 2u);
    const auto player = m_Replay.session()->getCreatureStorage()->getPlayerCreature()->getPosition();
    EXPECT_EQ(m_Sent[0].position().x(), static_cast<quint32>(player.x));
    EXPECT_EQ(m_Sent[0].position().y(), static_cast<quint32>(player.y));
    EXPECT_EQ(static_cast<int>(m_Sent[1].category()), 3);
    EXPECT_FALSE(m_Sent[1].has_typo_report());

    // Cancel and Escape close without sending.
    for (const char* pWay : {"cancel", "escape"})
    {
        // Cancel is pressed by invoking the button's clicked signal, and Escape through the keys.
        // Either way the dialog is gone and m_Sent keeps its two reports.
        m_Dialog.showReportOtherDialog();
        typeComment(QStringLiteral("never sent"));
        if (QByteArray(pWay) == "cancel")
        {
            ASSERT_TRUE(QMetaObject::invokeMethod(item("cancelButton"), "clicked"));
        }
        else
        {
            press(Qt::Key_Escape);
        }
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << pWay;
    }
    EXPECT_EQ(m_Sent.size(), 2u);
    expectNoWarnings();
}

TEST_F(BugReportDialogControllerTest, WithoutTheServersPermissionEveryWayOfOpeningOnlySaysSo)
{
    // The spy is attached first, so it counts every status line that the refusals publish.
    QSignalSpy published(&m_Dialog, &TBugReportDialogController::publishGameAction);
    // A new login starts without the permission until the server grants it again.
    m_Dialog.setGameSession(m_Replay.session());
    EXPECT_FALSE(m_Dialog.canReportBugs());
    // With the permission gone, both the plain opening and the typo action publish a status line
    // instead of opening a document. The first line carries the text of bugreport_not_authorised.
    m_Dialog.handleBugReportGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionOpenBugReport));
    m_Dialog.handleBugReportGameAction(std::make_shared<input::TGameActionReportTypo>("a", "b"));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    ASSERT_EQ(published.count(), 2);
    const auto pAction = published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>();
    const auto* pStatus = dynamic_cast<const input::TGameActionSetStatusLine*>(pAction.get());
    ASSERT_NE(pStatus, nullptr);
    EXPECT_EQ(pStatus->getText(), qtTrId("bugreport_not_authorised"));

    // Other actions are not the dialog's.
    m_Dialog.handleBugReportGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionOpenQuestLog));
    // The count staying at 2 shows that the quest log action published nothing.
    EXPECT_EQ(published.count(), 2);

    // Without a session a report only closes the dialog.
    allowReports(true);
    // The session is detached between two openings. The send then leaves no dialog and nothing in
    // m_Sent.
    m_Dialog.showReportOtherDialog();
    m_Dialog.setGameSession(nullptr);
    m_Dialog.showReportOtherDialog();
    m_Dialog.requestSendBugReport(3, QStringLiteral("lost"));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(m_Sent.empty());
    // Nothing went out, so nothing claims it did.
    EXPECT_EQ(published.count(), 2);
    expectNoWarnings();
}

// The player types "xy", goes back one letter, pastes 4,000 characters above U+00FF, far more than
// the 1,024 the comment holds, and types "K" at the limit: the paste is kept as far as it fits, the
// "y" after the cursor stays, and Send sends it so.
TEST_F(BugReportDialogControllerTest, APastePastTheLimitKeepsTheCommentAfterTheCursor)
{
    // The window is shown so that clicks and typed keys reach the document through the real input
    // path.
    ASSERT_TRUE(m_Environment.showWindow(500, 400));
    m_Dialog.showReportOtherDialog();
    QQuickItem* pComment = item("commentTextArea");
    ASSERT_NE(pComment, nullptr);
    const auto click = [this](QQuickItem* pItem)
    {
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                          pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2)).toPoint());
    };
    // Clicking the centre of the comment field must give it active focus before any key is typed.
    click(pComment);
    ASSERT_TRUE(pComment->hasActiveFocus());
    QTest::keyClick(m_Environment.window(), 'x');
    QTest::keyClick(m_Environment.window(), 'y');
    // Moving one place left puts the cursor between "x" and "y", so the paste goes in before "y".
    QTest::keyClick(m_Environment.window(), Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QString(4000, QChar(0x4E00)));
    QTest::keyClick(m_Environment.window(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_Environment.window(), 'K');
    // The comment holds 1024 characters. "x" and "y" leave room for 1022 of the 4,000 pasted ones,
    // each expected as "?". The final "K", typed at the limit, adds nothing.
    const QString expected = QLatin1Char('x') + QString(1022, QLatin1Char('?')) + QLatin1Char('y');
    EXPECT_EQ(pComment->property("text").toString(), expected);
    // The cursor sits after the kept paste, at 1 + 1022 = 1023, just before "y".
    EXPECT_EQ(pComment->property("cursorPosition").toInt(), 1023);
    click(item("sendButton"));
    ASSERT_EQ(m_Sent.size(), 1u);
    // The report's comment, read back as a QString, matches the field exactly, so the send kept
    // all 1024 characters.
    EXPECT_EQ(QString::fromStdString(m_Sent[0].comment()), expected);
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
