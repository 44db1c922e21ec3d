/*
 * Exercises the reporting handlers through a protocol message queue harness. Rule-violation
 * reports, their server confirmation and bug reports all pass through the harness's queue.
 * Outgoing messages are read back from its Sent list by index and message type. The free functions
 * that list report reasons, fill a bug report's category and comment, and make an empty report
 * subject are checked on their own, without the queue. Invalid type, reason or category numbers
 * are expected to throw std::invalid_argument before anything reaches the queue.
 */
#include "reporting/bugreportprotocolmessagehandler.h"
#include "reporting/reportsubject.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "reporting/ruleviolationreasons.h"

#include "support/queueharness.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
using quelm::reporting::TBugReportProtocolMessageHandler;
using quelm::reporting::TRuleViolationProtocolMessageHandler;

namespace
{

// Each TEST_F gets fresh handlers and an empty Sent list, because the wiring is done per fixture
// in the constructor.
class ReportingTest : public ::testing::Test
{
protected:
    ReportingTest()
    {
        // Only the rule-violation handler listens to incoming messages, which is what the
        // confirmation test depends on; without this connection it would see no signal.
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedMessageMessage, &RuleViolation,
                         &TRuleViolationProtocolMessageHandler::handleMessageMessage);
        // Forwarding the handlers' send signals into the queue is what fills Harness.Sent; the
        // bug-report handler is wired the same way below.
        QObject::connect(&RuleViolation, &TRuleViolationProtocolMessageHandler::sendRuleViolationReport,
                         &Harness.Queue, &TProtocolMessageQueue::sendRuleViolationReport);
        QObject::connect(&BugReport, &TBugReportProtocolMessageHandler::sendBugReport, &Harness.Queue,
                         &TProtocolMessageQueue::sendBugReport);
    }

    quelm::test::TQueueHarness Harness;
    TRuleViolationProtocolMessageHandler RuleViolation;
    TBugReportProtocolMessageHandler BugReport;
};

TEST(RuleViolationReasonsTest, ListsReasonsOfEachTypeInOrder)
{
    // Type 0 yields 15 rows and the last carries reason code 4, so a row's reason code is not its
    // position in the list; callers must send reasonCode, not the index.
    const auto Names = quelm::reporting::ruleViolationReasons(0);
    ASSERT_EQ(Names.size(), 15u);
    EXPECT_EQ(Names.front().caption, QStringLiteral("insulting_reason_caption"));
    EXPECT_EQ(Names.front().example, QStringLiteral("insulting_name_example"));
    EXPECT_EQ(Names.front().reasonCode, 0);
    EXPECT_EQ(Names.back().caption, QStringLiteral("supporting_rule_violation_reason_caption"));
    EXPECT_EQ(Names.back().reasonCode, 4);

    // For statements (type 1) the last row has code 20, the highest code listed here; the
    // invalid-input test below uses 21 as an out-of-range reason.
    const auto Statements = quelm::reporting::ruleViolationReasons(1);
    ASSERT_EQ(Statements.size(), 28u);
    EXPECT_EQ(Statements[3].caption, QStringLiteral("drug_related_reason_caption"));
    EXPECT_EQ(Statements[3].example, QStringLiteral("drug_related_statement_example"));
    EXPECT_EQ(Statements[3].reasonCode, 5);
    EXPECT_EQ(Statements[18].caption, QStringLiteral("pretending_to_be_velmora_reason_caption"));
    EXPECT_EQ(Statements[18].reasonCode, 14);
    EXPECT_EQ(Statements.back().reasonCode, 20);

    // Type 2 lists a single row with code 13, so reason codes are not numbered from zero within
    // each type.
    const auto Software = quelm::reporting::ruleViolationReasons(2);
    ASSERT_EQ(Software.size(), 1u);
    EXPECT_EQ(Software[0].example, QStringLiteral("using_unofficial_software_to_play_bot_example"));
    EXPECT_EQ(Software[0].reasonCode, 13);

    // Types outside 0 to 2 give an empty list instead of throwing, unlike reportRuleViolation and
    // fillBugReportCategoryAndComment below.
    EXPECT_TRUE(quelm::reporting::ruleViolationReasons(3).empty());
    EXPECT_TRUE(quelm::reporting::ruleViolationReasons(-1).empty());
}

TEST_F(ReportingTest, RuleViolationReportCarriesEveryField)
{
    // The arguments are report type, reason, character name, comment, translation and statement
    // id; type 1 goes out as REPORT_TYPE_STATEMENT.
    RuleViolation.reportRuleViolation(1, 12, QStringLiteral("Zoë"), QStringLiteral("spam"),
                                      QStringLiteral("hi"), 77);
    // The message is already in Sent without an event loop, because the queue and handler share
    // the test thread, so the connections call the slots directly.
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const auto& Report = Harness.sent<GameclientMessageRuleViolationReport>(0);
    EXPECT_EQ(Report.report_type(), REPORT_TYPE_STATEMENT);
    EXPECT_EQ(Report.reason(), 12u);
    // The name leaves as UTF-8: the one non-ASCII letter becomes the two escaped bytes in the
    // expected string.
    EXPECT_EQ(Report.character_name(), "Zo\xC3\xAB");
    EXPECT_EQ(Report.comment(), "spam");
    EXPECT_EQ(Report.translation(), "hi");
    EXPECT_EQ(Report.statement_id(), 77u);
}

TEST_F(ReportingTest, InvalidReportTypeOrReasonSendsNothing)
{
    const struct
    {
        int type;
        int reason;
    } Cases[] = {{3, 0}, {-1, 0}, {0, 21}, {0, -1}};
    for (const auto& Case : Cases)
    {
        // The streamed type and reason name the failing case, since all cases share one test.
        EXPECT_THROW(RuleViolation.reportRuleViolation(Case.type, Case.reason, QStringLiteral("A"), QString(),
                                                       QString(), 0),
                     std::invalid_argument)
            << Case.type << " " << Case.reason;
    }
    // This is checked once after all cases: each throw must happen before the send signal, or the
    // queue would have recorded a message.
    EXPECT_TRUE(Harness.Sent.empty());
}

TEST_F(ReportingTest, OnlyMessageMode38ConfirmsReport)
{
    QSignalSpy Confirmed(&RuleViolation, &TRuleViolationProtocolMessageHandler::ruleViolationReportConfirmed);
    GameserverMessageMessage Message;
    // Mode 37 goes first to show that a neighbouring mode does not confirm; the same message
    // object is reused with only its mode changed.
    Message.set_mode(static_cast<MessageMode>(37));
    Message.set_text("x");
    Harness.receive(Message);
    EXPECT_EQ(Confirmed.count(), 0);
    Message.set_mode(static_cast<MessageMode>(38));
    Harness.receive(Message);
    // The spy counts every emission since it was created, so exactly one confirmation came from
    // the mode-38 message.
    EXPECT_EQ(Confirmed.count(), 1);
}

TEST_F(ReportingTest, MapBugCarriesPositionAndTypoCarriesBothStrings)
{
    // The coordinate's three values must land unchanged in the message's x, y and z.
    BugReport.reportMapBug(QStringLiteral("hole"), quelm::worldmap::TWorldMapCoordinate(32000, 31000, 7));
    BugReport.reportTypo(QStringLiteral("sign"), QStringLiteral("teh"), QStringLiteral("the"));
    // Both reports reach the queue in call order, so index 0 is the map bug and index 1 the typo.
    ASSERT_EQ(Harness.Sent.size(), 2u);

    const auto& MapBug = Harness.sent<GameclientMessageBugReport>(0);
    EXPECT_EQ(MapBug.category(), BUG_REPORT_CATEGORY_MAP);
    EXPECT_EQ(MapBug.comment(), "hole");
    // details is a protobuf oneof: a map bug fills position and a typo fills typo_report, so the
    // case is asserted before its fields are read.
    ASSERT_EQ(MapBug.details_case(), GameclientMessageBugReport::kPosition);
    EXPECT_EQ(MapBug.position().x(), 32000u);
    EXPECT_EQ(MapBug.position().y(), 31000u);
    EXPECT_EQ(MapBug.position().z(), 7u);

    const auto& Typo = Harness.sent<GameclientMessageBugReport>(1);
    // wrong_text and correction take the second and third arguments of reportTypo.
    EXPECT_EQ(Typo.category(), BUG_REPORT_CATEGORY_TYPO);
    ASSERT_EQ(Typo.details_case(), GameclientMessageBugReport::kTypoReport);
    EXPECT_EQ(Typo.typo_report().wrong_text(), "teh");
    EXPECT_EQ(Typo.typo_report().correction(), "the");
}

TEST(BugReportCategoryTest, FillsCategoryAndCommentOrRefusesUnknownCategory)
{
    GameclientMessageBugReport Message;
    // Category 3 maps to BUG_REPORT_CATEGORY_OTHER, while 4 and -1 throw, on the same message
    // object.
    quelm::reporting::fillBugReportCategoryAndComment(Message, 3, QStringLiteral("crash"));
    EXPECT_EQ(Message.category(), BUG_REPORT_CATEGORY_OTHER);
    EXPECT_EQ(Message.comment(), "crash");
    EXPECT_THROW(quelm::reporting::fillBugReportCategoryAndComment(Message, 4, QString()),
                 std::invalid_argument);
    EXPECT_THROW(quelm::reporting::fillBugReportCategoryAndComment(Message, -1, QString()),
                 std::invalid_argument);
}

TEST(ReportSubjectTest, StartsWithoutStatement)
{
    // A fresh subject holds only the name: statement id 0 and empty text stand for no attached
    // statement.
    const auto Subject = quelm::reporting::makeReportSubject(QStringLiteral("Knight"));
    EXPECT_EQ(Subject.name, QStringLiteral("Knight"));
    EXPECT_EQ(Subject.statementID, 0);
    EXPECT_TRUE(Subject.statementText.isEmpty());
}

} // namespace
