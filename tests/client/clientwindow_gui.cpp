// Starts the real client in a throw-away installation on the test's X display, looks at its
// window and closes it the way a window manager does.

#include "client/clientrunningmarker.h"
#include "clientinstallation.h"
#include "qtwindowsopengltester/qwindowsopengltester.h"
#include "support/testhelpers.h"
#include "x11windowhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using quelm::test::TClientInstallation;
using quelm::test::TX11WindowHelper;
using quelm::test::waitUntil;

constexpr int StartTimeoutMilliseconds = 30000;
constexpr int CloseTimeoutMilliseconds = 15000;

QString artifactPath()
{
    const QString variant = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    return QDir(QStringLiteral(QUELM_TEST_ARTIFACT_DIR))
        .filePath(QStringLiteral("clientwindow-%1.png").arg(variant));
}

bool fileContains(const QString& Path, const QByteArray& Text)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(Text);
}

// The login mask's frame is filled with one flat colour; once it shows at its place, the
// login screen has been drawn.
bool showsLoginMask(const QImage& Image)
{
    if (Image.width() < 800 || Image.height() < 600)
    {
        return false;
    }
    const QPoint insideMaskBorder(Image.width() / 2 - 140 + 7, Image.height() / 2 - 60);
    return Image.pixelColor(insideMaskBorder) == QColor(QStringLiteral("#2b2b2b"));
}

QString atlasDimensionsLine(const QString& LogPath)
{
    QFile file(LogPath);
    if (!file.open(QIODevice::ReadOnly))
    {
        return {};
    }
    const QString log = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("texture atlas dimensions: \\S+")).match(log);
    return match.hasMatch() ? match.captured(0) : QStringLiteral("none logged");
}

QJsonObject readJson(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

void writeJson(const QString& Path, const QJsonObject& Object)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(Object).toJson());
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
        // A warning of the documents is a fault even when the window looked right.
        const QStringList qmlWarnings = m_Installation.qmlWarnings(m_Process.readAll());
        EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
    }

    QString optionsPath() const { return m_Installation.filePath(QStringLiteral("conf/clientoptions.json")); }

    // Starts the client and waits for its window; 0 when none showed up in time.
    uint32_t startAndFindWindow(const QStringList& Arguments = {}, const QStringList& Environment = {})
    {
        m_Installation.start(m_Process, Arguments, Environment);
        if (!m_Process.waitForStarted(5000))
        {
            return 0;
        }
        uint32_t window = 0;
        waitUntil(
            [&]()
            {
                window = m_X11.findViewableWindow(QStringLiteral("Quelm"));
                return window != 0 || m_Process.state() == QProcess::NotRunning;
            },
            StartTimeoutMilliseconds);
        return window;
    }

    QImage grabLoginScreen(uint32_t Window)
    {
        QImage image;
        waitUntil(
            [&]()
            {
                image = QGuiApplication::primaryScreen()->grabWindow(Window).toImage();
                return showsLoginMask(image);
            },
            StartTimeoutMilliseconds);
        return image;
    }

    // Closes the window the way a window manager does; true when the client then ended with 0.
    ::testing::AssertionResult closeAndWait(uint32_t Window)
    {
        m_X11.requestClose(Window);
        if (!m_Process.waitForFinished(CloseTimeoutMilliseconds))
        {
            return ::testing::AssertionFailure() << "the client did not close";
        }
        if (m_Process.exitStatus() != QProcess::NormalExit || m_Process.exitCode() != 0)
        {
            return ::testing::AssertionFailure()
                   << "exit code " << m_Process.exitCode() << ": " << m_Process.readAll().toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    TClientInstallation m_Installation;
    QProcess m_Process;
    TX11WindowHelper m_X11;
};

TEST_F(ClientWindowTest, ShowsTheLoginScreenHoldsTheMarkerAndClosesCleanly)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    // Qt then logs the size of the atlas it really makes, to set beside the probe's.
    const uint32_t window = startAndFindWindow({}, {QStringLiteral("QSG_INFO=1")});
    ASSERT_NE(window, 0u) << m_Process.readAll().toStdString();

    const QString logPath = m_Installation.filePath(QStringLiteral("log/client.log"));
    EXPECT_TRUE(QFile::exists(optionsPath()));
    EXPECT_TRUE(
        waitUntil([&]() { return fileContains(logPath, "Game window created"); }, StartTimeoutMilliseconds));
    EXPECT_TRUE(quelm::client::TClientRunningMarker::isHeldByAnyClient(m_Installation.baseDirectory()));
    // Without an OpenGL scene graph there is no atlas to probe.
    if (qEnvironmentVariable("QUELM_TEST_RENDERER") == QLatin1String("software"))
    {
        EXPECT_TRUE(waitUntil([&]() { return fileContains(logPath, "Texture atlas probe skipped"); },
                              StartTimeoutMilliseconds));
    }
    else
    {
        // Mesa's software rasteriser keeps the configured 2048, as every texture there is memory
        // cleared by the processor; the sprite texture cache is sized for that atlas, so it must
        // be the one Qt makes.
        EXPECT_TRUE(waitUntil(
            [&]()
            {
                return fileContains(logPath,
                                    "Texture atlas probe skipped under a software OpenGL rasteriser; "
                                    "texture atlas size 2048x2048");
            },
            StartTimeoutMilliseconds));
        EXPECT_TRUE(waitUntil([&]() { return fileContains(logPath, "texture atlas dimensions: 2048x2048"); },
                              StartTimeoutMilliseconds))
            << "the atlas Qt made: " << atlasDimensionsLine(logPath).toStdString();
    }

    const QImage image = grabLoginScreen(window);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(showsLoginMask(image));
    EXPECT_TRUE(image.save(artifactPath()));
    EXPECT_EQ(image.size(), QSize(800, 600));

    EXPECT_TRUE(closeAndWait(window));
    EXPECT_FALSE(quelm::client::TClientRunningMarker::isHeldByAnyClient(m_Installation.baseDirectory()));

    // The placement of the closed window is stored for the next start.
    const QJsonObject windowOptions =
        readJson(optionsPath()).value(QStringLiteral("gameWindowOptions")).toObject();
    EXPECT_EQ(windowOptions.value(QStringLiteral("clientWindowWidth")).toInt(), 800);
    EXPECT_EQ(windowOptions.value(QStringLiteral("clientWindowHeight")).toInt(), 600);
    EXPECT_FALSE(windowOptions.value(QStringLiteral("clientWindowIsMaximized")).toBool(true));
}

TEST_F(ClientWindowTest, RestoresTheStoredPlacementAndIgnoresOtherArguments)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    const uint32_t first = startAndFindWindow();
    ASSERT_NE(first, 0u) << m_Process.readAll().toStdString();
    ASSERT_TRUE(closeAndWait(first));

    QJsonObject options = readJson(optionsPath());
    QJsonObject windowOptions = options.value(QStringLiteral("gameWindowOptions")).toObject();
    windowOptions.insert(QStringLiteral("clientWindowPositionX"), 40);
    windowOptions.insert(QStringLiteral("clientWindowPositionY"), 30);
    windowOptions.insert(QStringLiteral("clientWindowWidth"), 960);
    windowOptions.insert(QStringLiteral("clientWindowHeight"), 700);
    options.insert(QStringLiteral("gameWindowOptions"), windowOptions);
    writeJson(optionsPath(), options);

    const uint32_t second = startAndFindWindow({QStringLiteral("--disable-fps-transmission"),
                                                QStringLiteral("--no-such-option"), QStringLiteral("stray")});
    ASSERT_NE(second, 0u) << m_Process.readAll().toStdString();
    const QImage image = grabLoginScreen(second);
    EXPECT_EQ(image.size(), QSize(960, 700));
    EXPECT_TRUE(showsLoginMask(image));
    EXPECT_TRUE(closeAndWait(second));
}

// Pixels of the grab that are neither black nor grey: the drawn ground of the map.
int colouredPixels(const QImage& Image)
{
    int count = 0;
    for (int y = 0; y < Image.height(); y += 4)
    {
        for (int x = 0; x < Image.width(); x += 4)
        {
            count += QColor(Image.pixel(x, y)).hsvSaturation() > 60 ? 1 : 0;
        }
    }
    return count;
}

// What scripts run: with nobody to press Exit, the run ends by itself.
TEST_F(ClientWindowTest, TheBenchmarkReplaysTheRecordingShowsItsFiguresAndEndsByItself)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    m_Process.setProcessChannelMode(QProcess::MergedChannels);
    const uint32_t window = startAndFindWindow(
        {QStringLiteral("--benchmark"), QStringLiteral("--benchmark-seconds"), QStringLiteral("10"),
         QStringLiteral("--benchmark-unattended"), QStringLiteral("--disable-fps-transmission")});
    ASSERT_NE(window, 0u) << m_Process.readAll().toStdString();
    // The client's one benchmark path shows the map alone, filled with the recording's ground.
    // The grab with the most map is kept: under load the window may be grabbed only a few times
    // before the run ends and the result window covers it.
    QImage screen;
    const auto mostlyMap = [&]()
    { return !screen.isNull() && colouredPixels(screen) * 16 * 2 > screen.width() * screen.height(); };
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            const QImage grabbed = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
            if (!grabbed.isNull() && (screen.isNull() || colouredPixels(grabbed) > colouredPixels(screen)))
            {
                screen = grabbed;
            }
            return mostlyMap() || m_Process.state() == QProcess::NotRunning;
        },
        StartTimeoutMilliseconds));
    const QString variant = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    EXPECT_TRUE(screen.save(QDir(QStringLiteral(QUELM_TEST_ARTIFACT_DIR))
                                .filePath(QStringLiteral("benchmark-screen-%1.png").arg(variant))));
    EXPECT_TRUE(mostlyMap());
    EXPECT_TRUE(m_Process.state() == QProcess::NotRunning ||
                m_Process.waitForFinished(StartTimeoutMilliseconds))
        << "the run ends by itself";
    EXPECT_EQ(m_Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Process.exitCode(), 0);
    const QString output = QString::fromUtf8(m_Process.readAll());
    const QRegularExpression result(
        QStringLiteral("Benchmark result: (\\d+) samples, average ([0-9.]+) fps"));
    const QRegularExpressionMatch match = result.match(output);
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    EXPECT_GE(match.captured(1).toInt(), 2);
    EXPECT_GT(match.captured(2).toDouble(), 0.0);
}

// What a player runs: the result stays over the map's last frame until its Exit is pressed, and
// its figures count the same whole seconds of frames, so their minimum is a real rate and the
// average lies between the extremes. The result lies inside the client window, so no other window
// of the client exists that the client window could cover.
TEST_F(ClientWindowTest, TheBenchmarkResultStaysUntilThePlayerPressesExit)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    m_Process.setProcessChannelMode(QProcess::MergedChannels);
    const uint32_t window =
        startAndFindWindow({QStringLiteral("--benchmark"), QStringLiteral("--benchmark-seconds"),
                            QStringLiteral("4"), QStringLiteral("--disable-fps-transmission")});
    ASSERT_NE(window, 0u) << m_Process.readAll().toStdString();
    QString output;
    const QRegularExpression result(QStringLiteral("Benchmark result: \\d+ samples, average ([0-9.]+) fps "
                                                   "\\(min ([0-9.]+), max ([0-9.]+)\\)"));
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            output += QString::fromUtf8(m_Process.readAll());
            return result.match(output).hasMatch() || m_Process.state() == QProcess::NotRunning;
        },
        StartTimeoutMilliseconds));
    const QRegularExpressionMatch figures = result.match(output);
    ASSERT_TRUE(figures.hasMatch()) << output.toStdString();
    const double average = figures.captured(1).toDouble();
    const double minimum = figures.captured(2).toDouble();
    const double maximum = figures.captured(3).toDouble();
    EXPECT_GT(minimum, 0.0) << "the minimum frame rate: " << figures.captured(0).toStdString();
    // The figures are printed with one decimal.
    EXPECT_LE(minimum, average + 0.05) << figures.captured(0).toStdString();
    EXPECT_LE(average, maximum + 0.05) << figures.captured(0).toStdString();

    // The result is drawn in the middle of the client window: its slate ground, which the map has
    // nowhere.
    const QString title = QStringLiteral("Quelm");
    const auto isSlate = [](QRgb Colour)
    {
        return Colour == qRgb(0x24, 0x28, 0x2c) || Colour == qRgb(0x2c, 0x30, 0x34) ||
               Colour == qRgb(0x1c, 0x20, 0x24);
    };
    QImage shown;
    QRect panel;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            shown = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
            panel = QRect(QPoint((shown.width() - 500) / 2, (shown.height() - 200) / 2), QSize(500, 200));
            return (!shown.isNull() && isSlate(shown.pixel(panel.topLeft() + QPoint(4, 4))) &&
                    isSlate(shown.pixel(panel.bottomRight() - QPoint(4, 4)))) ||
                   m_Process.state() == QProcess::NotRunning;
        },
        StartTimeoutMilliseconds));
    EXPECT_FALSE(m_Process.waitForFinished(3000)) << "the result closed by itself";
    EXPECT_EQ(m_X11.viewableWindows(title), (std::vector<uint32_t>{window}))
        << "no window of its own that the client window could cover";
    const QString variant = qEnvironmentVariable("QUELM_TEST_RENDERER", QStringLiteral("default"));
    QDir().mkpath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    const QDir artifacts(QStringLiteral(QUELM_TEST_ARTIFACT_DIR));
    EXPECT_TRUE(shown.save(artifacts.filePath(QStringLiteral("benchmark-result-%1.png").arg(variant))));
    // Around the result, over most of its area, the client window still shows the map.
    EXPECT_GT(colouredPixels(shown) * 16 * 2, shown.width() * shown.height() - 500 * 200)
        << "the map's last frame";

    // Exit sits in the result's bottom right corner.
    ASSERT_TRUE(m_X11.clickAt(window, panel.right() - 10 - 12, panel.bottom() - 10 - 8));
    EXPECT_TRUE(m_Process.waitForFinished(CloseTimeoutMilliseconds)) << "Exit ends the run";
    EXPECT_EQ(m_Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Process.exitCode(), 0);
}

// The texture atlas probe of the same start reads the renderer the desktop OpenGL test saw instead
// of setting up a context of its own; that is only sound when the two are the same driver.
TEST(DesktopOpenGLTest, RemembersTheRendererALaterContextGets)
{
    ASSERT_TRUE(QWindowsOpenGLTester::testDesktopGL());
    const QByteArray tested = QWindowsOpenGLTester::testedRendererName();
    ASSERT_FALSE(tested.isEmpty());

    QOpenGLContext context;
    ASSERT_TRUE(context.create());
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    ASSERT_TRUE(context.makeCurrent(&surface));
    EXPECT_EQ(tested,
              QByteArray(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER))));
    context.doneCurrent();
}

} // namespace
