// Starts the real client in a throw-away installation on the test's X display, looks at its
// window and closes it the way a window manager does.

#include "clientinstallation.h"
#include "client/clientrunningmarker.h"
#include "support/testhelpers.h"
#include "x11windowhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

namespace {

using quelm::test::TClientInstallation;
using quelm::test::TX11WindowHelper;
using quelm::test::waitUntil;

constexpr int StartTimeoutMilliseconds = 30000;
constexpr int CloseTimeoutMilliseconds = 15000;

QString artifactPath()
{
    const QString variant = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    return QDir(QStringLiteral(QUELM_TEST_ARTIFACT_DIR)).filePath(QStringLiteral("clientwindow-%1.png").arg(variant));
}

bool fileContains(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// The login mask's frame is filled with one flat colour; once it shows at its place, the
// login screen has been drawn.
bool showsLoginMask(const QImage& image)
{
    if (image.width() < 800 || image.height() < 600)
    {
        return false;
    }
    const QPoint insideMaskBorder(image.width() / 2 - 140 + 7, image.height() / 2 - 60);
    return image.pixelColor(insideMaskBorder) == QColor(QStringLiteral("#2b2b2b"));
}

class ClientWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_Process.state() != QProcess::NotRunning)
        {
            m_Process.kill();
            m_Process.waitForFinished(5000);
        }
    }

    TClientInstallation m_Installation;
    QProcess m_Process;
    TX11WindowHelper m_X11;
};

TEST_F(ClientWindowTest, ShowsTheLoginScreenHoldsTheMarkerAndClosesCleanly)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    m_Installation.start(m_Process);
    ASSERT_TRUE(m_Process.waitForStarted(5000));

    uint32_t window = 0;
    ASSERT_TRUE(waitUntil([&]() {
        window = m_X11.findViewableWindow(QStringLiteral("Quelm"));
        return window != 0 || m_Process.state() == QProcess::NotRunning;
    }, StartTimeoutMilliseconds)) << m_Process.readAll().toStdString();
    ASSERT_NE(window, 0u) << m_Process.readAll().toStdString();

    const QString optionsPath = m_Installation.filePath(QStringLiteral("conf/clientoptions.json"));
    const QString logPath = m_Installation.filePath(QStringLiteral("log/client.log"));
    EXPECT_TRUE(QFile::exists(optionsPath));
    EXPECT_TRUE(waitUntil([&]() { return fileContains(logPath, "Game window created"); }, StartTimeoutMilliseconds));
    EXPECT_TRUE(quelm::client::TClientRunningMarker::isHeldByAnyClient(m_Installation.baseDirectory()));

    QImage image;
    EXPECT_TRUE(waitUntil([&]() {
        image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        return showsLoginMask(image);
    }, StartTimeoutMilliseconds));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(artifactPath()));
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 600);

    m_X11.requestClose(window);
    ASSERT_TRUE(m_Process.waitForFinished(CloseTimeoutMilliseconds)) << "the client did not close";
    EXPECT_EQ(m_Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Process.exitCode(), 0) << m_Process.readAll().toStdString();
    EXPECT_FALSE(quelm::client::TClientRunningMarker::isHeldByAnyClient(m_Installation.baseDirectory()));

    // The placement of the closed window is what the next start restores.
    QFile options(optionsPath);
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(options.readAll()).object();
    EXPECT_FALSE(document.isEmpty());
}

}  // namespace
