/*
 * Checks the logging setup that routes Qt messages into the logger. configureLogging installs a Qt
 * message handler, records it in shared::CurrentQtMessageHandler, and writes each message as one
 * time-stamped line to the given file and to standard output. A second configuration throws while
 * a handler is recorded, so each test clears both the Qt handler and that record before logging is
 * set up again. The fixture's temporary folder gives each test its own log file.
 */
#include "shared/logsetup.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTime>

#include <easylogging++.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace
{

class LogSetupTest : public ::testing::Test
{
protected:
    void TearDown() override { removeHandler(); }

    // Both must be cleared, because configureLogging refuses to run while the recorded pointer is
    // set, as the second test shows.
    static void removeHandler()
    {
        qInstallMessageHandler(nullptr);
        shared::CurrentQtMessageHandler = nullptr;
    }

    QString logPath() const { return m_Directory.filePath(QStringLiteral("client.log")); }

    QStringList logLines() const
    {
        // Every logger is flushed first, so that lines still buffered are in the file when it is
        // read; a file that cannot be opened yields no lines.
        el::Loggers::flushAll();
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
        {
            return {};
        }
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_Directory;
};

TEST_F(LogSetupTest, EveryMessageTypeBecomesOneTimeStampedLine)
{
    shared::configureLogging(logPath());
    const QTime before = QTime::currentTime();
    std::ostringstream standardOutput;
    // Standard output is swapped for a string buffer so the terminal copy can be checked, and it
    // is restored before the handler is removed.
    std::streambuf* const previousBuffer = std::cout.rdbuf(standardOutput.rdbuf());
    qDebug("debug text");
    qInfo("info text");
    qWarning("abc");
    // The doubled percent goes through printf-style formatting and reaches the log as a single
    // percent sign, while the brackets pass through unchanged.
    qCritical("critical text with %% and [brackets]");
    const QTime after = QTime::currentTime();
    std::cout.rdbuf(previousBuffer);
    removeHandler();

    // The terminal copy may be coloured; without the colour codes it holds the same lines.
    const QString terminalText = QString::fromStdString(standardOutput.str())
                                     .remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\n)\\[ \\d\\d:\\d\\d:\\d\\d,\\d{3} \\] abc\n"))
                    .match(terminalText)
                    .hasMatch())
        << terminalText.toStdString();

    const QStringList lines = logLines();
    // Exactly four lines are expected: one per message, with none split or merged.
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    const QRegularExpression format(QStringLiteral("^\\[ (\\d\\d:\\d\\d:\\d\\d),(\\d{3}) \\] (.*)$"));
    const QStringList expected = {QStringLiteral("debug text"), QStringLiteral("info text"),
                                  QStringLiteral("abc"),
                                  QStringLiteral("critical text with % and [brackets]")};
    for (int index = 0; index < lines.size(); ++index)
    {
        const QRegularExpressionMatch match = format.match(lines.at(index));
        ASSERT_TRUE(match.hasMatch()) << lines.at(index).toStdString();
        EXPECT_EQ(match.captured(3), expected.at(index));
        const QTime logged = QTime::fromString(match.captured(1) + QLatin1Char(',') + match.captured(2),
                                               QStringLiteral("hh:mm:ss,zzz"));
        ASSERT_TRUE(logged.isValid());
        // Stamped while it was written, however long that took on a loaded machine: between the
        // times of day read before and after. The lines carry the time of day only, so in a run
        // across midnight the later time is the smaller.
        const bool written =
            before <= after ? logged >= before && logged <= after : logged >= before || logged <= after;
        EXPECT_TRUE(written) << lines.at(index).toStdString() << " not between "
                             << before.toString(QStringLiteral("hh:mm:ss,zzz")).toStdString() << " and "
                             << after.toString(QStringLiteral("hh:mm:ss,zzz")).toStdString();
    }
}

TEST_F(LogSetupTest, SecondConfigurationFailsUntilTheHandlerIsRemoved)
{
    shared::configureLogging(logPath());
    try
    {
        shared::configureLogging(logPath());
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "CurrentQtMessageHandler != nullptr");
    }
    removeHandler();
    EXPECT_NO_THROW(shared::configureLogging(logPath()));
    // After the removal, the third configuration records shared::qtMessageHandler as the current
    // handler.
    EXPECT_EQ(shared::CurrentQtMessageHandler, &shared::qtMessageHandler);
}

TEST_F(LogSetupTest, FileStartsAgainPastTheSizeLimit)
{
    shared::configureLogging(logPath());
    // A megabyte of lines on standard output would only bury the test log.
    el::Loggers::reconfigureLogger(shared::EASY_LOGGING_FILE_LOGGER, el::ConfigurationType::ToStandardOutput,
                                   "false");
    // 1200 lines of 1000 characters come to about 1.2 MB, past the 1048576-byte limit, so the file
    // must start again at least once.
    const QByteArray line(1000, 'x');
    for (int index = 0; index < 1200; ++index)
    {
        qWarning("%s", line.constData());
    }
    qWarning("last line");
    removeHandler();

    el::Loggers::flushAll();
    const qint64 size = QFileInfo(logPath()).size();
    EXPECT_GT(size, 0);
    // The bound allows the limit plus one line of about 1100 bytes, which covers the 1000
    // characters together with the stamp and the newline.
    EXPECT_LE(size, 1048576 + 1100);
    // The last line surviving at the end of the file shows that the file started again rather than
    // stopping at the limit.
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral("] last line")));
}

TEST_F(LogSetupTest, FatalMessageIsWrittenBeforeTheProcessAborts)
{
    // Forked, so the child writes into this fixture's folder.
    ::testing::FLAGS_gtest_death_test_style = "fast";
    const QString path = logPath();
    // The empty pattern accepts any output from the dying child; only the file it leaves behind is
    // checked.
    EXPECT_DEATH(
        {
            shared::configureLogging(path);
            qFatal("fatal text");
        },
        "");
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("] fatal text"))) << lines.last().toStdString();
}

} // namespace
