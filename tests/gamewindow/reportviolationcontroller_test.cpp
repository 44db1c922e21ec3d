// The rule-violation report in its real document: three steps per kind of report, what reaches the
// server, and the wait for the server's confirmation before the next report.
#include "enteredworldreplay.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionreportstatement.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/reportviolationcontroller.h"
#include "qmldocumentenvironment.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "reporting/ruleviolationreasons.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <functional>

namespace quelm::gamewindow
{
namespace
{

using TViolationReport = protobuf::protocol::GameclientMessageRuleViolationReport;

// A name report for the character, as the game action the controller receives.
std::shared_ptr<input::IGameAction> reportNameAction(const QString& Name)
{
    return std::make_shared<input::TGameActionReportCharacter>(input::GameActionReportName, Name);
}

class ReportViolationControllerTest : public ::testing::Test
{
protected:
    // The fake clock goes to the controller, so tests advance the wait between reports instead of
    // sleeping through it.
    ReportViolationControllerTest()
        : m_pClock(std::make_shared<test::TFakeClockService>()),
          m_Dialog(m_pClock, m_Environment.engine(), m_Environment.dialogParent())
    {
        // A shown window lets key focus be checked and lets clicks at item centres reach their
        // items.
        EXPECT_TRUE(m_Environment.showWindow(800, 600));
        m_Dialog.setGameSession(m_Replay.session());
        // Collects each report the handler would send, in order.
        QObject::connect(handler(), &reporting::TRuleViolationProtocolMessageHandler::sendRuleViolationReport,
                         &m_Dialog, [this](const TViolationReport& Report) { m_Sent.push_back(Report); });
    }
    // Runs before members are destroyed, so the controller drops the session while the replay
    // still holds it.
    ~ReportViolationControllerTest() override { m_Dialog.setGameSession(nullptr); }

    reporting::TRuleViolationProtocolMessageHandler* handler()
    {
        return m_Replay.session()->getRuleViolationProtocolMessageHandler().get();
    }
    QQuickItem* root() const { return m_Dialog.dialogQuickItem(); }
    QQuickItem* item(const char* pName) const
    {
        return root() ? root()->findChild<QQuickItem*>(pName) : nullptr;
    }
    bool visible(const char* pName) const { return item(pName)->property("visible").toBool(); }
    // The page number the document shows: 1 for the reason, 2 for the comment, 3 for the summary.
    int step() const { return root()->property("dialogStep").toInt(); }
    void selectRow(int Row)
    {
        QObject* pSelection = item("ruleViolationTypeTable")->property("selection").value<QObject*>();
        QMetaObject::invokeMethod(pSelection, "clear");
        QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, Row), Q_ARG(QVariant, Row));
    }
    void press(Qt::Key Key) { test::pressKey(root(), Key); }
    void type(const QString& Text) { test::typeText(root(), Text); }
    void click(const char* pName) { test::clickCentre(item(pName)); }
    QString text(const char* pName) const { return item(pName)->property("text").toString(); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<test::TFakeClockService> m_pClock;
    TReportViolationController m_Dialog;
    std::vector<TViolationReport> m_Sent;
};

// Every step's keys, pressed in the document's window, one row after the other through a name report:
// where the keys are after each key and each click, what the step shows and what reaches the server.
TEST_F(ReportViolationControllerTest, EachStepHasTheKeysOfItsOwnItemFromOpeningToSend)
{
    // The dialog opens at step 1 with no reason chosen.
    m_Dialog.handleReportGameAction(reportNameAction("Xx Killer xX"));
    ASSERT_NE(root(), nullptr);
    const auto reasons = reporting::ruleViolationReasons(reporting::ReportTypeName);
    // The walk goes down to a second reason, so at least two must exist.
    ASSERT_GT(reasons.size(), 1u);
    // Each row performs its action, then checks the step, the item holding the keys and, before
    // the summary, whether Next is enabled.
    struct TRow
    {
        const char* input;
        std::function<void()> act;
        int step;
        const char* keysIn;
        bool nextEnabled;
    };
    // The first Down selects reason 0 and enables Next, and the second moves to reason 1. A blank
    // in the empty comment is dropped, so the comment builds as "h" + "e is rude" + " ". Previous
    // and Up return the choice to reason 0, and on step 2 Return and Tab never leave the comment
    // page.
    const TRow Rows[] = {
        {"opened", [] {}, 1, "ruleViolationTypeTable", false},
        {"Return without a reason", [this] { press(Qt::Key_Return); }, 1, "ruleViolationTypeTable", false},
        {"Tab", [this] { press(Qt::Key_Tab); }, 1, "ruleViolationTypeTable", false},
        {"Down", [this] { press(Qt::Key_Down); }, 1, "ruleViolationTypeTable", true},
        {"Down again", [this] { press(Qt::Key_Down); }, 1, "ruleViolationTypeTable", true},
        {"Return with a reason", [this] { press(Qt::Key_Return); }, 2, "commentTextArea", false},
        {"a blank", [this] { type(QStringLiteral(" ")); }, 2, "commentTextArea", false},
        {"Return in the empty comment", [this] { press(Qt::Key_Return); }, 2, "commentTextArea", false},
        {"a letter", [this] { type(QStringLiteral("h")); }, 2, "commentTextArea", true},
        {"Tab to the translation", [this] { press(Qt::Key_Tab); }, 2, "translationTextArea", true},
        {"a translation", [this] { type(QStringLiteral("rude ")); }, 2, "translationTextArea", true},
        {"Tab back", [this] { press(Qt::Key_Tab); }, 2, "commentTextArea", true},
        {"a click on Previous", [this] { click("previousButton"); }, 1, "ruleViolationTypeTable", true},
        {"Up", [this] { press(Qt::Key_Up); }, 1, "ruleViolationTypeTable", true},
        {"a click on Next", [this] { click("nextButton"); }, 2, "commentTextArea", true},
        {"more comment", [this] { type(QStringLiteral("e is rude")); }, 2, "commentTextArea", true},
        {"a click on Next again", [this] { click("nextButton"); }, 3, "sendButton", false},
        {"Tab on Send", [this] { press(Qt::Key_Tab); }, 3, "sendButton", false},
        {"a click on Previous in the summary", [this] { click("previousButton"); }, 2, "commentTextArea",
         true},
        {"a blank after the comment", [this] { type(QStringLiteral(" ")); }, 2, "commentTextArea", true},
        {"a click on Next to the summary", [this] { click("nextButton"); }, 3, "sendButton", false},
    };
    for (const TRow& Row : Rows)
    {
        Row.act();
        ASSERT_NE(root(), nullptr) << Row.input;
        EXPECT_EQ(step(), Row.step) << Row.input;
        EXPECT_TRUE(test::holdsKeys(item(Row.keysIn))) << Row.input << ": the keys are not in " << Row.keysIn;
        // The summary is skipped here because its key item is Send, not Next.
        if (Row.step < 3)
        {
            EXPECT_EQ(item("nextButton")->property("enabled").toBool(), Row.nextEnabled) << Row.input;
        }
    }
    // The rows went down to the second reason and back up to the first.
    EXPECT_EQ(text("reportReasonSummaryText"), reasons[0].caption);
    // The summary shows the texts untrimmed; what is sent is trimmed.
    EXPECT_EQ(text("summaryComment"), QStringLiteral("he is rude "));
    EXPECT_EQ(text("summaryTranslation"), QStringLiteral("rude "));
    EXPECT_TRUE(m_Sent.empty());

    // Return on the summary sends the report and closes the dialog.
    press(Qt::Key_Return);
    ASSERT_EQ(m_Sent.size(), 1u);
    EXPECT_EQ(static_cast<int>(m_Sent[0].reason()), reasons[0].reasonCode);
    EXPECT_EQ(m_Sent[0].character_name(), "Xx Killer xX");
    EXPECT_EQ(m_Sent[0].comment(), "he is rude");
    EXPECT_EQ(m_Sent[0].translation(), "rude");
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, EscapeClosesEveryStepWithoutSendingAndEnterIsReturn)
{
    // How far each row goes before its key, from a freshly opened dialog.
    const std::function<void()> ToStep[] = {
        [] {},
        [this]
        {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        },
        [this]
        {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
            type(QStringLiteral("x"));
            click("nextButton");
        },
    };
    struct TRow
    {
        int step;
        Qt::Key key;
        bool closed;
        bool sent;
        int stepAfter;
    };
    // Escape closes every step without sending. Keypad Enter acts as Return: on a fresh step 1
    // with no reason chosen it does nothing, and on the summary it sends and closes.
    const TRow Rows[] = {
        {1, Qt::Key_Escape, true, false, 0}, {2, Qt::Key_Escape, true, false, 0},
        {3, Qt::Key_Escape, true, false, 0}, {1, Qt::Key_Enter, false, false, 1},
        {3, Qt::Key_Enter, true, true, 0},
    };
    for (const TRow& Row : Rows)
    {
        // Cleared per row, so each row counts only its own report.
        m_Sent.clear();
        m_Dialog.handleReportGameAction(reportNameAction("Someone"));
        ASSERT_NE(root(), nullptr);
        ToStep[Row.step - 1]();
        ASSERT_EQ(step(), Row.step);
        press(Row.key);
        EXPECT_EQ(root() == nullptr, Row.closed) << Row.step << " " << Row.key;
        EXPECT_EQ(m_Sent.size(), Row.sent ? 1u : 0u) << Row.step << " " << Row.key;
        if (!Row.closed)
        {
            EXPECT_EQ(step(), Row.stepAfter);
            // Closes the dialog that was left open, so the next row starts fresh.
            click("cancelButton");
        }
        // Each report waits for its confirmation.
        emit handler()->ruleViolationReportConfirmed();
    }
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, AStatementReportGoesThroughItsThreeStepsAndSendsTrimmedTexts)
{
    // A statement report carries the speaker, the statement's id 4711 and its text.
    m_Dialog.handleReportGameAction(
        std::make_shared<input::TGameActionReportStatement>("Bad Mouth", 4711, "a rude line"));
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->property("dialogType").toString(), QStringLiteral("statement"));
    const auto reasons = reporting::ruleViolationReasons(reporting::ReportTypeStatement);
    ASSERT_GT(reasons.size(), 2u);
    // The table has one row per statement reason.
    EXPECT_EQ(item("ruleViolationTypeTable")->property("rowCount").toInt(), static_cast<int>(reasons.size()));

    // Step 1 waits for a reason.
    press(Qt::Key_Return);
    EXPECT_EQ(step(), 1);
    // Three Downs: the first selects row 0, the next two move to row 2.
    for (int row = 0; row <= 2; ++row)
    {
        press(Qt::Key_Down);
    }
    EXPECT_EQ(m_Dialog.selectedReportReasonName(), reasons[2].caption);
    EXPECT_EQ(text("ruleViolationTypeDescription"), reasons[2].example);
    // The summary's reason follows the selection while still on step 1.
    EXPECT_EQ(text("reportReasonSummaryText"), reasons[2].caption);
    press(Qt::Key_Return);
    ASSERT_EQ(step(), 2);
    EXPECT_TRUE(visible("statementTextArea"));
    EXPECT_TRUE(visible("translationTextArea"));
    EXPECT_EQ(text("statementTextArea"), QStringLiteral("a rude line"));

    // Step 2 waits for a comment; blanks are none.
    type(QStringLiteral(" "));
    // A blank typed into an empty comment is dropped.
    EXPECT_EQ(text("commentTextArea"), QString());
    press(Qt::Key_Return);
    EXPECT_EQ(step(), 2);
    // The counter asks for a comment while there is none.
    EXPECT_EQ(text("commentCounter"), qtTrId("enter_comment"));
    EXPECT_FALSE(item("nextButton")->property("enabled").toBool());
    // Blanks around the comment: the first ones go in front of what is typed already.
    type(QStringLiteral("he insulted me  "));
    press(Qt::Key_Home);
    type(QStringLiteral("  "));
    press(Qt::Key_Tab);
    // Home and a blank give " a rude line, translated " in the translation.
    type(QStringLiteral("a rude line, translated "));
    press(Qt::Key_Home);
    type(QStringLiteral(" "));
    click("nextButton");
    ASSERT_EQ(step(), 3);
    EXPECT_EQ(text("summaryComment"), QStringLiteral("  he insulted me  "));
    EXPECT_EQ(text("summaryTranslation"), QStringLiteral(" a rude line, translated "));

    // Back to the first step, another reason, and the summary follows at once.
    click("previousButton");
    click("previousButton");
    ASSERT_EQ(step(), 1);
    // Up moves from reason 2 to reason 1, and the summary follows at once.
    press(Qt::Key_Up);
    EXPECT_EQ(text("reportReasonSummaryText"), reasons[1].caption);
    press(Qt::Key_Return);
    // The comment is kept from before, so Next goes straight to the summary.
    click("nextButton");
    ASSERT_EQ(step(), 3);
    press(Qt::Key_Return);
    ASSERT_EQ(m_Sent.size(), 1u);
    EXPECT_EQ(static_cast<int>(m_Sent[0].report_type()), reporting::ReportTypeStatement);
    EXPECT_EQ(static_cast<int>(m_Sent[0].reason()), reasons[1].reasonCode);
    EXPECT_EQ(m_Sent[0].character_name(), "Bad Mouth");
    // Both texts reach the server trimmed at both ends.
    EXPECT_EQ(m_Sent[0].comment(), "he insulted me");
    EXPECT_EQ(m_Sent[0].translation(), "a rude line, translated");
    EXPECT_EQ(m_Sent[0].statement_id(), 4711u);
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, EachKindShowsItsFieldsAndSendsItsOwnTranslationAndStatement)
{
    // Each case names the action, its dialog type, whether the translation shows, what translation
    // is sent and which statement id goes with it.
    struct TCase
    {
        std::shared_ptr<input::IGameAction> pAction;
        const char* type;
        bool translationShown;
        const char* sentTranslation;
        quint32 statementID;
    };
    // A name report shows its translation and sends it; a bot report hides it and sends an empty
    // one; neither has a statement.
    const TCase Cases[] = {
        {reportNameAction("Xx Killer xX"), "name", true, "translated", 0},
        {std::make_shared<input::TGameActionReportCharacter>(input::GameActionReportBot, "Auto Walker"),
         "bot", false, "", 0},
    };
    for (const TCase& Case : Cases)
    {
        m_Sent.clear();
        m_Dialog.handleReportGameAction(Case.pAction);
        ASSERT_NE(root(), nullptr) << Case.type;
        EXPECT_EQ(root()->property("dialogType").toString(), QString::fromLatin1(Case.type));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_FALSE(visible("statementTextArea")) << Case.type;
        EXPECT_EQ(visible("translationTextArea"), Case.translationShown) << Case.type;
        const QString name = m_Dialog.reportedCharacterName();
        // The header names the character being reported.
        EXPECT_EQ(item("headerText")->property("additionalText").toString(),
                  qtTrId("add_details_character").arg(name));
        type(QStringLiteral("comment"));
        // Even a translation the page hid reaches the controller; only a bot report drops it.
        item("translationTextArea")->setProperty("text", QStringLiteral("translated"));
        click("nextButton");
        EXPECT_FALSE(visible("summaryStatement"));
        EXPECT_EQ(visible("summaryTranslation"), Case.translationShown);
        press(Qt::Key_Return);
        ASSERT_EQ(m_Sent.size(), 1u) << Case.type;
        EXPECT_EQ(m_Sent[0].translation(), Case.sentTranslation);
        EXPECT_EQ(m_Sent[0].statement_id(), Case.statementID);
        // Each report waits for its confirmation.
        emit handler()->ruleViolationReportConfirmed();
    }
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, ANewReportWaitsForTheConfirmationOrTenMinutesEvenAcrossSessions)
{
    // Every refusal publishes text messages through this signal.
    QSignalSpy published(&m_Dialog, &TReportViolationController::publishGameAction);
    const auto reportOnce = [this]
    {
        m_Dialog.handleReportGameAction(reportNameAction("Someone"));
        ASSERT_NE(root(), nullptr);
        // Chooses the reason and submits through the controller, without keys.
        m_Dialog.selectReportReason(0);
        m_Dialog.submitReport(QStringLiteral("c"), QString());
    };
    reportOnce();
    ASSERT_EQ(m_Sent.size(), 1u);

    // 599 seconds is one short of the 600 after which the wait ends.
    m_pClock->advanceMilliseconds(599 * 1000);
    m_Dialog.handleReportGameAction(reportNameAction("Other"));
    EXPECT_EQ(root(), nullptr);
    // One refused opening publishes two messages, both with the too-soon text, differing only in
    // type.
    ASSERT_EQ(published.count(), 2);
    std::vector<int> types;
    for (const QList<QVariant>& arguments : published)
    {
        const auto pAction = arguments.at(0).value<std::shared_ptr<input::IGameAction>>();
        const auto* pMessage = dynamic_cast<const input::TGameActionAddTextMessage*>(pAction.get());
        ASSERT_NE(pMessage, nullptr);
        EXPECT_EQ(pMessage->getText(), qtTrId("new_report_too_soon_error"));
        types.push_back(pMessage->getType());
    }
    EXPECT_EQ(types, (std::vector<int>{132, 133}));

    // The extra second reaches 600 seconds, which ends the wait even without a confirmation.
    m_pClock->advanceMilliseconds(1000);
    reportOnce();
    EXPECT_EQ(m_Sent.size(), 2u);

    // A confirmation ends the wait at once, with no time passing.
    emit handler()->ruleViolationReportConfirmed();
    reportOnce();
    EXPECT_EQ(m_Sent.size(), 3u);

    // A relog does not lift the wait of an unconfirmed report; its end does.
    for (const bool withSession : {false, true})
    {
        m_Dialog.setGameSession(withSession ? m_Replay.session() : nullptr);
    }
    m_Dialog.handleReportGameAction(reportNameAction("Third"));
    EXPECT_EQ(root(), nullptr);
    // The refusal adds two more messages, making four.
    EXPECT_EQ(published.count(), 4);
    // 600 seconds after the third report, the wait is over, and opening publishes nothing.
    m_pClock->advanceMilliseconds(600 * 1000);
    m_Dialog.handleReportGameAction(reportNameAction("Third"));
    EXPECT_NE(root(), nullptr);
    EXPECT_EQ(published.count(), 4);
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, NoReasonNoReportAndAnotherReportReplacesTheOpenOne)
{
    m_Dialog.handleReportGameAction(reportNameAction("First"));
    m_Dialog.selectReportReason(1);
    // The name stays set after 99 and -1, so out-of-range rows leave the earlier choice of row 1
    // in place.
    m_Dialog.selectReportReason(99);
    m_Dialog.selectReportReason(-1);
    const QString chosen = m_Dialog.selectedReportReasonName();
    EXPECT_FALSE(chosen.isEmpty());

    // A new report while one is open replaces it, with the new character and no reason chosen.
    m_Dialog.handleReportGameAction(
        std::make_shared<input::TGameActionReportStatement>("Second", 5, QStringLiteral("said")));
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(m_Dialog.reportedCharacterName(), QStringLiteral("Second"));
    EXPECT_TRUE(m_Dialog.selectedReportReasonName().isEmpty());
    // Without a reason, submitting sends nothing, keeps the dialog open and starts no wait.
    m_Dialog.submitReport(QStringLiteral("no reason"), QString());
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_NE(root(), nullptr);
    EXPECT_FALSE(m_Dialog.isReportPending());

    // Cancel closes without sending; without a session a report is not sent and nothing waits.
    click("cancelButton");
    EXPECT_EQ(root(), nullptr);
    // Without a session, submitting closes the dialog but sends nothing and starts no wait.
    m_Dialog.setGameSession(nullptr);
    m_Dialog.handleReportGameAction(reportNameAction("Third"));
    m_Dialog.selectReportReason(0);
    m_Dialog.submitReport(QStringLiteral("c"), QString());
    EXPECT_EQ(root(), nullptr);
    EXPECT_FALSE(m_Dialog.isReportPending());
    EXPECT_TRUE(m_Sent.empty());
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
