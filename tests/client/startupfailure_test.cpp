// The real client in a throw-away installation, on the offscreen platform: a start that cannot
// succeed ends at once with a clear reason and a non-zero exit code.

#include "client/clientrunningmarker.h"
#include "clientinstallation.h"

#include "support/testhelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace
{

using quelm::test::TClientInstallation;

// 30 s bound for a client run; each failing start here is expected to end long before.
constexpr int FinishTimeoutMilliseconds = 30000;

// The defaults stand for a run that never finished: exit code -1 and a crash status until the real
// values are read.
struct TOutcome
{
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray output;
};

TOutcome runToEnd(const TClientInstallation& Installation)
{
    QProcess process;
    // The offscreen platform and the software Qt Quick back end let the client start without a
    // display or a GPU.
    Installation.start(
        process, {},
        {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("QT_QUICK_BACKEND=software")});
    TOutcome outcome;
    outcome.finished = process.waitForFinished(FinishTimeoutMilliseconds);
    // On timeout the client is killed and waited for, so QProcess isn't destroyed while its child
    // still runs; the exit fields then describe the kill.
    if (!outcome.finished)
    {
        process.kill();
        process.waitForFinished(5000);
    }
    outcome.exitCode = process.exitCode();
    outcome.exitStatus = process.exitStatus();
    outcome.output = process.readAll();
    return outcome;
}

TEST(StartupFailureTest, MissingResourceFileEndsTheStartWithItsName)
{
    // The file named here is the one the test expects the client to miss, as the resource message
    // checked below shows.
    TClientInstallation installation({QStringLiteral("graphics_resources.rcc")});
    ASSERT_TRUE(installation.isValid());
    const TOutcome outcome = runToEnd(installation);
    ASSERT_TRUE(outcome.finished) << "the client ran on without its resources";
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    // A normal exit with code 1 is a controlled failure, not a crash, which is also why no dump
    // may appear.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains("Could not register resource 'graphics'"))
        << outcome.output.toStdString();
    // Dumps are for crashes, and this was none.
    EXPECT_TRUE(QDir(installation.filePath(QStringLiteral("crashdump")))
                    .entryList({QStringLiteral("*.dmp")})
                    .isEmpty());
}

TEST(StartupFailureTest, UnusableRunningMarkerEndsTheStartBeforeAnythingElse)
{
    TClientInstallation installation;
    ASSERT_TRUE(installation.isValid());
    // A folder is made at the marker's path, so the client can't create or use its marker file
    // there.
    ASSERT_TRUE(
        QDir(installation.baseDirectory())
            .mkdir(QFileInfo(quelm::client::TClientRunningMarker::markerPath(installation.baseDirectory()))
                       .fileName()));
    const TOutcome outcome = runToEnd(installation);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains("running-client marker")) << outcome.output.toStdString();
    // No log file means the marker check ended the start before logging had begun.
    EXPECT_FALSE(QFile::exists(installation.filePath(QStringLiteral("log/client.log"))));
}

TEST(StartupFailureTest, MissingCatalogueOnlyWarns)
{
    TClientInstallation installation({QStringLiteral("client.en")});
    ASSERT_TRUE(installation.isValid());
    QProcess process;
    installation.start(
        process, {},
        {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("QT_QUICK_BACKEND=software")});
    const QString logPath = installation.filePath(QStringLiteral("log/client.log"));
    bool created = false;
    // Up to 300 rounds of 100 ms each (about 30 s), ending early once the log line appears or the
    // client has exited.
    for (int attempt = 0; attempt < 300 && !created && process.state() != QProcess::NotRunning; ++attempt)
    {
        process.waitForReadyRead(100);
        QFile log(logPath);
        created = log.open(QIODevice::ReadOnly) && log.readAll().contains("Game window created");
    }
    // This client would keep running, so it is killed once the window line is seen.
    process.kill();
    process.waitForFinished(5000);
    EXPECT_TRUE(created) << process.readAll().toStdString();
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Loading of translations failed!"));
}

// The marker the launcher leaves when a patch is waiting.
bool placePatchMarker(const TClientInstallation& installation)
{
    QFile marker(installation.filePath(QStringLiteral("FORCE_PATCH")));
    // Opening the file for writing creates it empty; the QFile closes it when the function
    // returns.
    return marker.open(QIODevice::WriteOnly);
}

// A pending patch needs the launcher; without one the player is told and the exit is no success.
TEST(StartupFailureTest, PendingPatchWithoutLauncherIsReportedWithAFailureExit)
{
    TClientInstallation installation;
    ASSERT_TRUE(installation.isValid());
    ASSERT_TRUE(placePatchMarker(installation));
    const TOutcome outcome = runToEnd(installation);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    // Any non-zero code passes; the exact value isn't fixed.
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.output.contains("launcher could not be started")) << outcome.output.toStdString();
}

TEST(StartupFailureTest, PendingPatchStartsTheLauncherNamedInConfigIni)
{
    TClientInstallation installation;
    ASSERT_TRUE(installation.isValid());
    ASSERT_TRUE(placePatchMarker(installation));
    const QString started = installation.filePath(QStringLiteral("launcher-started"));
    QFile launcher(installation.filePath(QStringLiteral("patcher.sh")));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The script writes its arguments into the file the test waits for, which proves it ran.
    launcher.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(started).toUtf8());
    launcher.close();
    ASSERT_TRUE(
        launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(QDir(installation.baseDirectory()).mkpath(QStringLiteral("conf")));
    QFile config(installation.filePath(QStringLiteral("conf/config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // launcherFileName names the script written above into the installation's base folder.
    config.write("[LAUNCHER]\nlauncherFileName=patcher.sh\n");
    config.close();

    const TOutcome outcome = runToEnd(installation);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    // Handing over to the launcher counts as success, so the exit code must be 0.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    // The file is polled for up to 10 s, since the script's write may land after the client has
    // exited.
    EXPECT_TRUE(quelm::test::waitUntil([&started]() { return QFile::exists(started); }, 10000))
        << outcome.output.toStdString();
}

} // namespace
