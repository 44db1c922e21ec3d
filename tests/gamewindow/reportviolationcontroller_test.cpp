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
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

using TViolationReport = protobuf::protocol::GameclientMessageRuleViolationReport;

std::shared_ptr<input::IGameAction> reportNameAction(const QString& Name)
{
    return std::make_shared<input::TGameActionReportCharacter>(input::GameActionReportName, Name);
}

class ReportViolationControllerTest : public ::testing::Test
{
protected:
    ReportViolationControllerTest()
        : m_pClock(std::make_shared<test::TFakeClockService>()),
          m_Dialog(m_pClock, m_Environment.engine(), m_Environment.dialogParent())
    {
        m_Dialog.setGameSession(m_Replay.session());
        QObject::connect(handler(), &reporting::TRuleViolationProtocolMessageHandler::sendRuleViolationReport,
                         &m_Dialog, [this](const TViolationReport& Report) { m_Sent.push_back(Report); });
    }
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
    int step() const { return root()->property("dialogStep").toInt(); }
    void selectRow(int Row)
    {
        QObject* pSelection = item("ruleViolationTypeTable")->property("selection").value<QObject*>();
        QMetaObject::invokeMethod(pSelection, "clear");
        QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, Row), Q_ARG(QVariant, Row));
    }
    void pressReturn() { ASSERT_TRUE(QMetaObject::invokeMethod(root(), "defaultReturnAction")); }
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

TEST_F(ReportViolationControllerTest, AStatementReportGoesThroughItsThreeStepsAndSendsTrimmedTexts)
{
    m_Dialog.handleReportGameAction(
        std::make_shared<input::TGameActionReportStatement>("Bad Mouth", 4711, "a rude line"));
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->property("dialogType").toString(), QStringLiteral("statement"));
    const auto reasons = reporting::ruleViolationReasons(reporting::ReportTypeStatement);
    ASSERT_GT(reasons.size(), 2u);
    EXPECT_EQ(item("ruleViolationTypeTable")->property("rowCount").toInt(), static_cast<int>(reasons.size()));

    // Step 1 waits for a reason.
    pressReturn();
    EXPECT_EQ(step(), 1);
    selectRow(2);
    EXPECT_EQ(m_Dialog.selectedReportReasonName(), reasons[2].caption);
    EXPECT_EQ(item("ruleViolationTypeDescription")->property("text").toString(), reasons[2].example);
    EXPECT_EQ(item("reportReasonSummaryText")->property("text").toString(), reasons[2].caption);
    pressReturn();
    ASSERT_EQ(step(), 2);
    EXPECT_TRUE(visible("statementTextArea"));
    EXPECT_TRUE(visible("translationTextArea"));
    EXPECT_EQ(item("statementTextArea")->property("text").toString(), QStringLiteral("a rude line"));

    // Step 2 waits for a comment; blanks are none.
    item("commentTextArea")->setProperty("text", QStringLiteral(" "));
    EXPECT_EQ(item("commentTextArea")->property("text").toString(), QString());
    item("commentTextArea")->setProperty("text", QStringLiteral("   \n "));
    pressReturn();
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(item("commentCounter")->property("text").toString(), qtTrId("enter_comment"));
    item("commentTextArea")->setProperty("text", QStringLiteral("  he insulted me  "));
    item("translationTextArea")->setProperty("text", QStringLiteral(" a rude line, translated "));
    pressReturn();
    ASSERT_EQ(step(), 3);
    EXPECT_EQ(item("summaryComment")->property("text").toString(), QStringLiteral("  he insulted me  "));

    // Back to the first step, another reason, and the summary follows at once.
    QMetaObject::invokeMethod(item("previousButton"), "clicked");
    QMetaObject::invokeMethod(item("previousButton"), "clicked");
    ASSERT_EQ(step(), 1);
    selectRow(1);
    EXPECT_EQ(item("reportReasonSummaryText")->property("text").toString(), reasons[1].caption);
    pressReturn();
    pressReturn();
    ASSERT_EQ(step(), 3);
    pressReturn();
    ASSERT_EQ(m_Sent.size(), 1u);
    EXPECT_EQ(static_cast<int>(m_Sent[0].report_type()), reporting::ReportTypeStatement);
    EXPECT_EQ(m_Sent[0].character_name(), "Bad Mouth");
    EXPECT_EQ(m_Sent[0].comment(), "he insulted me");
    EXPECT_EQ(m_Sent[0].translation(), "a rude line, translated");
    EXPECT_EQ(m_Sent[0].statement_id(), 4711u);
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

TEST_F(ReportViolationControllerTest, EachKindShowsItsFieldsAndSendsItsOwnTranslationAndStatement)
{
    struct TCase
    {
        std::shared_ptr<input::IGameAction> pAction;
        const char* type;
        bool translationShown;
        const char* sentTranslation;
        quint32 statementID;
    };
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
        selectRow(0);
        pressReturn();
        EXPECT_FALSE(visible("statementTextArea")) << Case.type;
        EXPECT_EQ(visible("translationTextArea"), Case.translationShown) << Case.type;
        const QString name = m_Dialog.reportedCharacterName();
        EXPECT_EQ(item("headerText")->property("additionalText").toString(),
                  qtTrId("add_details_character").arg(name));
        item("commentTextArea")->setProperty("text", QStringLiteral("comment"));
        // Even a translation the page hid reaches the controller; only a bot report drops it.
        item("translationTextArea")->setProperty("text", QStringLiteral("translated"));
        pressReturn();
        EXPECT_FALSE(visible("summaryStatement"));
        EXPECT_EQ(visible("summaryTranslation"), Case.translationShown);
        pressReturn();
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
    QSignalSpy published(&m_Dialog, &TReportViolationController::publishGameAction);
    const auto reportOnce = [this]
    {
        m_Dialog.handleReportGameAction(reportNameAction("Someone"));
        ASSERT_NE(root(), nullptr);
        m_Dialog.selectReportReason(0);
        m_Dialog.submitReport(QStringLiteral("c"), QString());
    };
    reportOnce();
    ASSERT_EQ(m_Sent.size(), 1u);

    m_pClock->advanceMilliseconds(599 * 1000);
    m_Dialog.handleReportGameAction(reportNameAction("Other"));
    EXPECT_EQ(root(), nullptr);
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

    m_pClock->advanceMilliseconds(1000);
    reportOnce();
    EXPECT_EQ(m_Sent.size(), 2u);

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
    EXPECT_EQ(published.count(), 4);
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
    m_Dialog.selectReportReason(99);
    m_Dialog.selectReportReason(-1);
    const QString chosen = m_Dialog.selectedReportReasonName();
    EXPECT_FALSE(chosen.isEmpty());

    m_Dialog.handleReportGameAction(
        std::make_shared<input::TGameActionReportStatement>("Second", 5, QStringLiteral("said")));
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(m_Dialog.reportedCharacterName(), QStringLiteral("Second"));
    EXPECT_TRUE(m_Dialog.selectedReportReasonName().isEmpty());
    m_Dialog.submitReport(QStringLiteral("no reason"), QString());
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_NE(root(), nullptr);
    EXPECT_FALSE(m_Dialog.isReportPending());

    // Cancel closes without sending; without a session a report is not sent and nothing waits.
    QMetaObject::invokeMethod(item("cancelButton"), "clicked");
    EXPECT_EQ(root(), nullptr);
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
