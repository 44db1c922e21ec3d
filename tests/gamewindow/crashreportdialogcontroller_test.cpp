// The crash report offer in its real document: what would be sent, the comment that joins it, and
// the answer each button and key gives.
#include "gamewindow/crashreportdialogcontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "shared/crashreportdata.h"
#include "support/documentinput.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <ctime>
#include <utility>

namespace quelm::gamewindow
{
namespace
{

class CrashReportDialogControllerTest : public ::testing::Test
{
protected:
    CrashReportDialogControllerTest()
        : m_Dialog(m_Environment.engine(), m_Environment.dialogParent()),
          m_pReport(
              std::make_shared<::shared::TCrashReportData>(R"({"Version":"11.10","Server":"Testworld"})"))
    {
        EXPECT_TRUE(m_Environment.showWindow(800, 600));
    }

    QQuickItem* item(const char* pName) const
    {
        return m_Dialog.dialogQuickItem() ? m_Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName)
                                          : nullptr;
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TInstalledDialogStack m_DialogStack;
    TCrashReportDialogController m_Dialog;
    std::shared_ptr<::shared::TCrashReportData> m_pReport;
};

TEST_F(CrashReportDialogControllerTest, ShowsTheFieldsReadOnlyAndSendsThemWithTheComment)
{
    QSignalSpy answers(&m_Dialog, &TCrashReportDialogController::requestSendCrashReport);
    m_Dialog.showDialog(m_pReport);
    ASSERT_NE(item("reportText"), nullptr);
    EXPECT_EQ(item("reportText")->property("text").toString(),
              QStringLiteral("Server: Testworld\nVersion: 11.10"));
    EXPECT_TRUE(item("reportText")->property("readOnly").toBool());
    ASSERT_NE(item("commentText"), nullptr);
    item("commentText")->setProperty("text", QStringLiteral("I opened the map"));
    ASSERT_TRUE(QMetaObject::invokeMethod(item("sendButton"), "clicked"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_TRUE(answers.at(0).at(0).toBool());
    EXPECT_EQ(m_pReport->fields().at(QStringLiteral("Comment")), QStringLiteral("I opened the map"));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
    EXPECT_EQ(m_Dialog.submittedInformation(),
              QStringLiteral("Comment: I opened the map\nServer: Testworld\nVersion: 11.10"));
    expectNoWarnings();
}

TEST_F(CrashReportDialogControllerTest, EachWayOutAnswersOnce)
{
    struct TCase
    {
        const char* way;
        Qt::Key key; // none: a click on the Cancel button
        bool send;
    };
    // Return sends with the (empty) comment, replacing an earlier one; Escape and Cancel do not send.
    const TCase cases[] = {{"Return", Qt::Key_Return, true},
                           {"Enter", Qt::Key_Enter, true},
                           {"Escape", Qt::Key_Escape, false},
                           {"cancelButton", Qt::Key_unknown, false}};
    m_pReport->setField(QStringLiteral("Comment"), QStringLiteral("old"));
    for (const TCase& c : cases)
    {
        QSignalSpy answers(&m_Dialog, &TCrashReportDialogController::requestSendCrashReport);
        m_Dialog.showDialog(m_pReport);
        ASSERT_NE(m_Dialog.dialogQuickItem(), nullptr) << c.way;
        // The keys start in the comment, and Return and Escape work from there.
        EXPECT_TRUE(test::holdsKeys(item("commentText"))) << c.way;
        if (c.key == Qt::Key_unknown)
        {
            test::clickCentre(item(c.way));
        }
        else
        {
            test::pressKey(m_Dialog.dialogQuickItem(), c.key);
        }
        ASSERT_EQ(answers.count(), 1) << c.way;
        EXPECT_EQ(answers.at(0).at(0).toBool(), c.send) << c.way;
        EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr) << c.way;
    }
    EXPECT_EQ(m_pReport->fields().at(QStringLiteral("Comment")), QString());

    // A report without fields shows nothing to send but the comment.
    m_Dialog.showDialog(std::make_shared<::shared::TCrashReportData>(QByteArray()));
    EXPECT_EQ(item("reportText")->property("text").toString(), QString());
    m_Dialog.closeButtonClicked();
    expectNoWarnings();
}

TEST_F(CrashReportDialogControllerTest, ShowsTheCrashTimeAsLocalDateAndTimeAndSendsItUnchanged)
{
    // A zone of the process's own, three hours east of UTC, that needs no zone database.
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "XST-3");
    tzset();
    const std::pair<QString, QString> cases[] = {
        {"1765708649", "2025-12-14 13:37:29"},
        {"0", "1970-01-01 03:00:00"},
        // Not a time the handler writes: shown as it came.
        {"-5", "-5"},
        {"12abc", "12abc"},
        {" 1765708649", " 1765708649"},
        {"", ""},
        {"999999999999999", "999999999999999"},
        {QString::fromUtf8("\u0661\u0662"), QString::fromUtf8("\u0661\u0662")}};
    for (const auto& [stored, shown] : cases)
    {
        auto pReport = std::make_shared<::shared::TCrashReportData>(QByteArray());
        pReport->setField(QStringLiteral("Timestamp"), stored);
        // Only the crash time is a time.
        pReport->setField(QStringLiteral("Version"), QStringLiteral("1765708649"));
        m_Dialog.showDialog(pReport);
        ASSERT_NE(item("reportText"), nullptr);
        EXPECT_EQ(item("reportText")->property("text").toString(),
                  QStringLiteral("Timestamp: %1\nVersion: 1765708649").arg(shown))
            << stored.toStdString();
        m_Dialog.sendButtonClicked(QString());
        EXPECT_EQ(pReport->fields().at(QStringLiteral("Timestamp")), stored);
    }
    hadZone ? qputenv("TZ", zoneBefore) : qunsetenv("TZ");
    tzset();
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
