// The real client against the local test world: log in by keyboard, choose a character, wait for
// the map, check the drawn ground, take a step and quit through the quit dialog; the sidebar's
// panels as the world feeds them; the chat console; the crash report of an earlier run.

#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "clientinstallation.h"
#include "processmemory.h"
#include "reporting/ruleviolationreasons.h"
#include "support/testhelpers.h"
#include "x11windowhelper.h"

#include "protocol/protobufclientmessagetranslator.h"
#include "quelmprotobuf/appearances.pb.h"
#include "shared/crashdumpformat.h"
#include "shared/crashhandler.h"
#include "shared/visibleline.h"
#include "shared/writtenbacktext.h"
#include "testworld/testworldfloods.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace
{

using quelm::test::TClientInstallation;
using quelm::test::TX11WindowHelper;
using quelm::test::waitUntil;

constexpr int WorldStartTimeoutMilliseconds = 30000;
constexpr int GameTimeoutMilliseconds = 60000;
constexpr uint32_t KeyReturn = 0xff0d;
constexpr uint32_t KeyTab = 0xff09;
constexpr uint32_t KeyUp = 0xff52;
constexpr uint32_t KeyEscape = 0xff1b;
constexpr uint32_t KeyBackSpace = 0xff08;
constexpr uint32_t KeyDown = 0xff54;
constexpr uint32_t KeyRight = 0xff53;
constexpr uint32_t KeyY = 0x79;
constexpr uint32_t KeyV = 0x76;
constexpr uint32_t KeyHome = 0xff50;
constexpr uint32_t KeyEnd = 0xff57;
constexpr uint32_t KeyDelete = 0xffff;
// Where the test world puts every character, and the field north of it.
const char* const EnteredLine = "entered Test Knight at 100 100 7";
const char* const StepNorthLine = "step to 100 99 7";

QString artifactPath(const QString& Name)
{
    return quelm::test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

bool isNearColour(QRgb Pixel, QRgb Colour)
{
    return std::abs(qRed(Pixel) - qRed(Colour)) < 24 && std::abs(qGreen(Pixel) - qGreen(Colour)) < 24 &&
           std::abs(qBlue(Pixel) - qBlue(Colour)) < 24;
}

// Whether the dialog at the place is drawn: a light left border and a dark caption band across its
// top (below the caption's letters), lines that no picture of the map draws.
bool showsDialogFrame(const QImage& Image, const QRect& Dialog)
{
    for (int x = 5; x < Dialog.width() - 5; x += 5)
    {
        if (!isNearColour(Image.pixel(Dialog.topLeft() + QPoint(x, 12)), qRgb(0x1e, 0x1e, 0x1e)))
        {
            return false;
        }
    }
    for (int y = 20; y < Dialog.height() - 2; y += 10)
    {
        if (!isNearColour(Image.pixel(Dialog.topLeft() + QPoint(1, y)), qRgb(0x64, 0x64, 0x64)))
        {
            return false;
        }
    }
    return true;
}

// The login box is centred across the window with its lower edge on the window's middle row; its
// account field (0) and password field (1) lie one above the other at its right, 98 by 18 pixels.
QPoint loginFieldCentre(const QImage& Window, int Field)
{
    return QPoint(Window.width() / 2 + 75, Window.height() / 2 - 140 + 30 * Field);
}

// Whether the login box's field is drawn: its dark fill inside a darker frame.
bool showsLoginField(const QImage& Window, int Field)
{
    const QPoint centre = loginFieldCentre(Window, Field);
    return isNearColour(Window.pixel(centre), qRgb(0x36, 0x36, 0x36)) &&
           isNearColour(Window.pixel(centre - QPoint(0, 10)), qRgb(0x0c, 0x0c, 0x0c));
}

// The masking dots a login field shows: runs of light pixels at least four wide along its middle
// rows (the text cursor is a thinner line), on the row that shows the most.
int maskDotsInLoginField(const QImage& Window, int Field)
{
    const QPoint centre = loginFieldCentre(Window, Field);
    int most = 0;
    for (int y = centre.y() - 3; y <= centre.y() + 3; ++y)
    {
        int dots = 0;
        int run = 0;
        for (int x = centre.x() - 48; x <= centre.x() + 49; ++x)
        {
            run = qGray(Window.pixel(x, y)) > 180 ? run + 1 : 0;
            dots += run == 4 ? 1 : 0;
        }
        most = std::max(most, dots);
    }
    return most;
}

// The character list is centred in the window, one row of 16 pixels per character from its top;
// between the name and the world column only the row's background shows. A chosen row is lighter
// than the list's empty part, which covers the window's middle.
QPoint characterRowPoint(const QImage& Window, int Row)
{
    return QPoint(Window.width() / 2 - 40, Window.height() / 2 - 150 + 16 * Row);
}

bool showsCharacterChosen(const QImage& Window, int Row)
{
    const QRgb empty = Window.pixel(Window.width() / 2 - 40, Window.height() / 2);
    const QRgb other = Window.pixel(characterRowPoint(Window, Row == 0 ? 1 : 0));
    return other == empty && qGray(Window.pixel(characterRowPoint(Window, Row))) >= qGray(empty) + 12;
}

// The colour the asset generator paints the corner of each ground sprite with, by the ground's
// pattern position (x % 4, y % 4).
std::vector<QRgb> groundColoursByPattern()
{
    const quelm::assetgenerator::TAssetGenerator generator;
    std::vector<QRgb> colours;
    for (const auto& object : generator.appearances().object())
    {
        if (object.id() != quelm::assetgenerator::object::Ground)
        {
            continue;
        }
        for (const quint32 spriteId : object.frame_group(0).sprite_info().sprite_id())
        {
            colours.push_back(QColor::fromHsv(int((spriteId * 47) % 360), 150, 240).rgb());
        }
    }
    return colours;
}

// The colours the asset generator paints the sprites of the coins with, one per stack size.
std::vector<QRgb> coinColours()
{
    const quelm::assetgenerator::TAssetGenerator generator;
    std::vector<QRgb> colours;
    for (const auto& object : generator.appearances().object())
    {
        if (object.id() == quelm::assetgenerator::object::Coins)
        {
            for (const quint32 spriteId : object.frame_group(0).sprite_info().sprite_id())
            {
                colours.push_back(QColor::fromHsv(int((spriteId * 47) % 360), 150, 240).rgb());
            }
        }
    }
    return colours;
}

// Whether a drawn pixel shows the colour: the light of the world scales all three channels alike,
// so hue and saturation are compared, not the channels.
bool showsColour(QRgb Pixel, QRgb Colour)
{
    const QColor drawn(Pixel);
    const QColor wanted(Colour);
    return drawn.value() > 150 && std::abs(drawn.hsvHue() - wanted.hsvHue()) <= 3 &&
           std::abs(drawn.hsvSaturation() - wanted.hsvSaturation()) <= 8;
}

// The runs of rows from Top down, first and last row, in which a pixel between Left and Right
// (exclusive) passes the test; runs shorter than MinimumHeight are left out.
std::vector<std::pair<int, int>> rowRunsWithPixelsBetween(const QImage& Image, int Left, int Right, int Top,
                                                          int MinimumHeight,
                                                          const std::function<bool(const QColor&)>& Test)
{
    std::vector<std::pair<int, int>> runs;
    int runTop = -1;
    for (int y = std::max(0, Top); y <= Image.height(); ++y)
    {
        bool found = false;
        for (int x = std::max(0, Left); y < Image.height() && x < std::min(Image.width(), Right) && !found;
             ++x)
        {
            found = Test(QColor(Image.pixel(x, y)));
        }
        if (found && runTop < 0)
        {
            runTop = y;
        }
        else if (!found && runTop >= 0)
        {
            if (y - runTop >= MinimumHeight)
            {
                runs.emplace_back(runTop, y - 1);
            }
            runTop = -1;
        }
    }
    return runs;
}

// The gold of the premium panel's crown and of the shop button.
bool isGold(const QColor& Colour)
{
    return Colour.hsvHue() >= 35 && Colour.hsvHue() <= 55 && Colour.hsvSaturation() > 150 &&
           Colour.value() > 90;
}

// A picture's strong colours, which the sidebar's text and ground never show.
bool isStrongColour(const QColor& Colour)
{
    return Colour.hsvSaturation() > 120 && Colour.value() > 80;
}

// The ground pattern column of each field run along one row of the grab, left to right: the row
// is cut into runs of one ground colour, and each run names the pattern column that colour
// belongs to in the given pattern row. Runs of other colours (creatures, objects, labels) end a run
// and are skipped.
std::vector<int> groundColumnsAlongRow(const QImage& Image, int Y, int PatternRow,
                                       const std::vector<QRgb>& Colours)
{
    std::vector<int> columns;
    for (int x = 0; x < Image.width(); ++x)
    {
        const QRgb pixel = Image.pixel(x, Y);
        for (int column = 0; column < 4; ++column)
        {
            if (showsColour(pixel, Colours.at(static_cast<std::size_t>(PatternRow * 4 + column))))
            {
                if (columns.empty() || columns.back() != column)
                {
                    columns.push_back(column);
                }
                break;
            }
        }
    }
    return columns;
}

// Whether the columns follow each other as neighbouring fields do (0 1 2 3 0 ...), over at least
// `minimum` fields.
bool followsThePattern(const std::vector<int>& Columns, std::size_t Minimum)
{
    if (Columns.size() < Minimum)
    {
        return false;
    }
    for (std::size_t index = 1; index < Columns.size(); ++index)
    {
        if (Columns[index] != (Columns[index - 1] + 1) % 4)
        {
            return false;
        }
    }
    return true;
}

// The pattern row whose colours fill most of the grab's middle row, if any covers a dozen fields.
std::optional<std::pair<int, int>> groundRowAt(const QImage& Image, int Y, const std::vector<QRgb>& Colours)
{
    for (int patternRow = 0; patternRow < 4; ++patternRow)
    {
        const std::vector<int> columns = groundColumnsAlongRow(Image, Y, patternRow, Colours);
        if (followsThePattern(columns, 12))
        {
            return std::make_pair(patternRow, Y);
        }
    }
    return std::nullopt;
}

// The first and last position along one row (or one column) of the grab whose pixel has a ground
// colour: the map's extent where the line runs over ground from edge to edge.
std::pair<int, int> groundExtentAlong(const QImage& Image, int Line, Qt::Orientation Orientation,
                                      const std::vector<QRgb>& Colours)
{
    const bool alongRow = Orientation == Qt::Horizontal;
    int first = -1;
    int last = -1;
    for (int position = 0; position < (alongRow ? Image.width() : Image.height()); ++position)
    {
        const QRgb pixel = alongRow ? Image.pixel(position, Line) : Image.pixel(Line, position);
        if (std::any_of(Colours.begin(), Colours.end(),
                        [pixel](QRgb Colour) { return showsColour(pixel, Colour); }))
        {
            first = first < 0 ? position : first;
            last = position;
        }
    }
    return {first, last};
}

// Where the patch shows in the area of the image, pixel for pixel; a null point when nowhere.
std::optional<QPoint> findPatch(const QImage& Image, const QRect& Area, const QImage& Patch)
{
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    const QImage patch = Patch.convertToFormat(QImage::Format_RGB32);
    const QRect within = Area.intersected(image.rect());
    for (int y = within.top(); y + patch.height() <= within.bottom() + 1; ++y)
    {
        for (int x = within.left(); x + patch.width() <= within.right() + 1; ++x)
        {
            bool same = true;
            for (int row = 0; row < patch.height() && same; ++row)
            {
                same = std::memcmp(image.constScanLine(y + row) + x * 4, patch.constScanLine(row),
                                   static_cast<std::size_t>(patch.width()) * 4) == 0;
            }
            if (same)
            {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

// Where the map shows the player's field and how wide a field is, in window pixels.
struct TMapGeometry
{
    QPoint playerCentre;
    int fieldSize = 0;

    QPoint fieldCentre(int DeltaX, int DeltaY) const
    {
        return playerCentre + QPoint(DeltaX * fieldSize, DeltaY * fieldSize);
    }
};

class TestWorldTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_Client, &m_World})
        {
            if (process->state() != QProcess::NotRunning)
            {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        const QByteArray clientOutput = m_Client.readAll();
        // A warning of the documents is a fault even when the game went on.
        const QStringList qmlWarnings = m_Installation.qmlWarnings(clientOutput);
        EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(QLatin1Char('\n')).toStdString();
        // What both sides said, for a failure in CI.
        if (HasFailure())
        {
            QFile output(artifactPath(QStringLiteral("testworld-output")) + QStringLiteral(".txt"));
            if (output.open(QIODevice::WriteOnly))
            {
                readWorldOutput();
                output.write(m_WorldLines.join(QLatin1Char('\n')).toUtf8() + "\n----\n" + clientOutput);
            }
        }
    }

    // Starts the test world and reads what it prints before "ready".
    bool startWorld()
    {
        m_World.setProgram(
            QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)).filePath(QStringLiteral("quelm-testworld")));
        m_World.setArguments(m_WorldArguments);
        m_World.start();
        if (!m_World.waitForStarted(5000))
        {
            return false;
        }
        const bool ready = waitUntil(
            [this]()
            {
                readWorldOutput();
                return m_WorldLines.contains(QStringLiteral("ready"));
            },
            WorldStartTimeoutMilliseconds);
        for (const QString& line : m_WorldLines)
        {
            const int space = line.indexOf(QLatin1Char(' '));
            if (space > 0)
            {
                m_WorldValues.insert(line.left(space), line.mid(space + 1));
            }
        }
        return ready;
    }

    // A line of the world follows a message to the client, or comes just before one.
    void readWorldOutput()
    {
        const int linesBefore = m_WorldLines.size();
        while (m_World.canReadLine())
        {
            m_WorldLines.append(QString::fromUtf8(m_World.readLine()).trimmed());
        }
        if (m_WorldLines.size() != linesBefore)
        {
            m_X11.noteChange();
        }
    }

    bool waitForWorldLine(const QString& Line)
    {
        return waitUntil(
            [&]()
            {
                readWorldOutput();
                return m_WorldLines.contains(Line);
            },
            GameTimeoutMilliseconds);
    }

    bool writeInstallationFiles()
    {
        if (!QDir(m_Installation.baseDirectory()).mkpath(QStringLiteral("conf")))
        {
            return false;
        }
        QFile config(m_Installation.filePath(QStringLiteral("conf/config.ini")));
        if (!config.open(QIODevice::WriteOnly))
        {
            return false;
        }
        const QString web = m_WorldValues.value(QStringLiteral("web-url"));
        config.write(QStringLiteral(
                         "[URLS]\nloginWebService=%1\nmotdUrl=%2motd.txt\nfpsHistoryRecipient=%2fpshistory\n"
                         "crashReportUrl=%2crashreport\ntutorialProgressWebService=%2tutorialprogress\n\n"
                         "[NETWORK]\ngameserverRsaPublicKeyModulus=%3\n")
                         .arg(m_WorldValues.value(QStringLiteral("login-url")), web,
                              m_WorldValues.value(QStringLiteral("rsa-modulus")))
                         .toUtf8());
        return true;
    }

    // The window as its process has put it on screen after the last input or world line and after
    // the previous grab: two frames since the change, as the first may have been under way when it
    // came, and one since the previous grab, so that grabs in a row are frames in a row. A window
    // that puts nothing on screen for a while has nothing newer to show.
    QImage grab(uint32_t Window)
    {
        const QDeadlineTimer idle(1000);
        while ((m_X11.framesShownSinceChange() < 2 || m_X11.framesShown() <= m_FramesAtLastGrab) &&
               !idle.hasExpired())
        {
            QCoreApplication::processEvents();
            m_X11.waitForReports(10);
        }
        m_FramesAtLastGrab = m_X11.framesShown();
        return QGuiApplication::primaryScreen()->grabWindow(Window).toImage();
    }

    // Waits for the state the test needs, however long a loaded machine takes to reach it: the
    // bound only ends a run whose client never gets there.
    static bool waitFor(const std::function<bool()>& Reached)
    {
        return waitUntil(Reached, GameTimeoutMilliseconds);
    }

    // What the reading finds in the window once it has found the same in several grabs in a row.
    // One grab is no proof: it may show a click still being taken (a button held down before the
    // model's answer shows) or a layout a frame behind. The reading gives nothing while what it
    // looks for is not there, and such a grab starts the count again. Nothing when no reading
    // settles within the game's bound; the last grab is kept where asked.
    template <typename TRead>
    auto steadyReading(uint32_t Window, const TRead& Read, QImage* pLastGrab = nullptr, int Grabs = 3)
        -> decltype(Read(QImage()))
    {
        decltype(Read(QImage())) last;
        decltype(Read(QImage())) steady;
        int same = 0;
        waitFor(
            [&]()
            {
                const QImage image = grab(Window);
                auto reading = Read(image);
                same = !reading ? 0 : reading == last ? same + 1 : 1;
                last = std::move(reading);
                if (pLastGrab != nullptr)
                {
                    *pLastGrab = image;
                }
                if (same >= Grabs)
                {
                    steady = last;
                }
                return same >= Grabs;
            });
        return steady;
    }

    // Starts the client of the installation and returns its window once the game window is built;
    // 0 when it does not come.
    uint32_t startClient()
    {
        m_Installation.start(m_Client);
        if (!m_Client.waitForStarted(5000))
        {
            return 0;
        }
        uint32_t window = 0;
        waitUntil(
            [&]()
            {
                window = m_X11.findViewableWindow(QStringLiteral("Quelm"));
                return window != 0 || m_Client.state() == QProcess::NotRunning;
            },
            WorldStartTimeoutMilliseconds);
        if (window != 0 && !m_X11.watchFrames(window))
        {
            ADD_FAILURE() << "the X server does not report the window's frames";
            return 0;
        }
        m_FramesAtLastGrab = 0;
        const QString logPath = m_Installation.filePath(QStringLiteral("log/client.log"));
        const bool built = waitUntil(
            [&]()
            {
                QFile log(logPath);
                return log.open(QIODevice::ReadOnly) && log.readAll().contains("Game window created");
            },
            WorldStartTimeoutMilliseconds);
        return built ? window : 0;
    }

    // Types the text into the login field as a player does: a click puts the cursor into the field,
    // End and BackSpace empty it, then the keys. Keys that reach the client before its login box is
    // drawn and focused go nowhere, so the field must first be seen empty and drawn, and the text
    // seen arrived as its masking dots; otherwise all again. A field shows at most nine dots.
    bool typeIntoLoginField(uint32_t Window, int Field, const QString& Text)
    {
        const int dots = std::min<int>(Text.size(), 9);
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const QPoint field = loginFieldCentre(grab(Window), Field);
            if (!m_X11.clickAt(Window, field.x(), field.y()) || !m_X11.pressKey(Window, KeyEnd))
            {
                return false;
            }
            for (int press = 0; press < 32; ++press)
            {
                m_X11.pressKey(Window, KeyBackSpace);
            }
            const bool empty = waitUntil(
                [&]()
                {
                    const QImage image = grab(Window);
                    return showsLoginField(image, Field) && maskDotsInLoginField(image, Field) == 0;
                },
                5000);
            // A longer text scrolls the field, which may then show a part of a tenth dot.
            const int most = Text.size() > 9 ? 10 : dots;
            if (empty && m_X11.typeText(Window, Text) &&
                waitUntil([&]() { return maskDotsInLoginField(grab(Window), Field) >= dots; }, 5000) &&
                maskDotsInLoginField(grab(Window), Field) <= most)
            {
                return true;
            }
        }
        return false;
    }

    // Logs in as a player does and enters the game with the character of the given row of the
    // list; true once the world reports the line. Every step waits for the screen it acts on, and
    // no key or click lands on a dialog it was not meant for: a Return on the login's or the
    // connection's waiting dialog would cancel it.
    bool logInAndEnter(uint32_t Window, int CharacterRow = 0, const QString& EnteredWorldLine = EnteredLine)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        const auto entered = [&]()
        {
            readWorldOutput();
            return m_WorldLines.mid(linesBefore).contains(EnteredWorldLine);
        };
        bool listShown = false;
        for (int attempt = 0; attempt < 3 && !listShown; ++attempt)
        {
            if (!waitUntil([&]() { return showsLoginField(grab(Window), 0); }, GameTimeoutMilliseconds) ||
                !typeIntoLoginField(Window, 0, m_WorldValues.value(QStringLiteral("account"))) ||
                !typeIntoLoginField(Window, 1, m_WorldValues.value(QStringLiteral("password"))) ||
                !m_X11.pressKey(Window, KeyReturn))
            {
                continue;
            }
            if (m_AnswerBeforeTheList && !m_AnswerBeforeTheList(Window))
            {
                continue;
            }
            // The list opens with the first character chosen once the login service has answered.
            listShown =
                waitUntil([&]() { return showsCharacterChosen(grab(Window), 0); }, GameTimeoutMilliseconds);
        }
        if (!listShown)
        {
            return false;
        }
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const QImage list = grab(Window);
            const QPoint row = characterRowPoint(list, CharacterRow) - QPoint(60, 0);
            if (!m_X11.clickAt(Window, row.x(), row.y()) ||
                !waitUntil([&]() { return showsCharacterChosen(grab(Window), CharacterRow); }, 5000))
            {
                continue;
            }
            // The list's OK button; the list closes while the client connects. Should it still, or
            // again, show a while later, the click did not arrive or the login came back to it.
            const QPoint ok(list.width() / 2 + 99, list.height() / 2 + 161);
            if (!m_X11.clickAt(Window, ok.x(), ok.y()))
            {
                return false;
            }
            QElapsedTimer sinceClick;
            sinceClick.start();
            if (waitUntil(
                    [&]() {
                        return entered() || (sinceClick.elapsed() > 5000 &&
                                             showsCharacterChosen(grab(Window), CharacterRow));
                    },
                    GameTimeoutMilliseconds) &&
                entered())
            {
                return true;
            }
        }
        return false;
    }

    // Starts the world and the client of a fresh installation, logs in and enters the game with the
    // character of the list's row, until the world reports the line; the client's window, or 0 after
    // a failure has been recorded. Should the client not get there, the player starts it again.
    // PrepareInstallation runs once the installation's files are written, before the client starts.
    uint32_t enterTheGame(const std::function<void()>& PrepareInstallation = {}, int CharacterRow = 0,
                          const QString& EnteredWorldLine = EnteredLine)
    {
        if (!m_Installation.isValid() || !m_X11.isConnected())
        {
            ADD_FAILURE() << "no installation folder or no X display";
            return 0;
        }
        if (!startWorld())
        {
            ADD_FAILURE() << "the world did not start: " << m_WorldLines.join('\n').toStdString();
            return 0;
        }
        if (!writeInstallationFiles())
        {
            ADD_FAILURE() << "the installation's files could not be written";
            return 0;
        }
        if (PrepareInstallation)
        {
            PrepareInstallation();
        }
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            if (attempt > 0)
            {
                m_Client.kill();
                m_Client.waitForFinished(5000);
            }
            const uint32_t window = startClient();
            if (window != 0 && logInAndEnter(window, CharacterRow, EnteredWorldLine))
            {
                return window;
            }
        }
        ADD_FAILURE() << "the client did not enter the game: " << m_Client.readAll().toStdString();
        return 0;
    }

    // Closing the window during the game asks first; E exits. The first grab of the dialog is kept
    // under the given name.
    // Closing the window asks first; Return is the dialog's Logout. True once the world sees the
    // knight leave.
    bool logOutThroughTheQuitDialog(uint32_t Window)
    {
        m_X11.requestClose(Window);
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            if (waitUntil(
                    [&]()
                    {
                        readWorldOutput();
                        return m_WorldLines.contains(QStringLiteral("quit Test Knight"));
                    },
                    1500))
            {
                return true;
            }
            m_X11.pressKey(Window, KeyReturn);
        }
        return false;
    }

    bool quitThroughTheQuitDialog(uint32_t Window, const QString& GrabName)
    {
        m_X11.requestClose(Window);
        bool finished = false;
        for (int attempt = 0; attempt < 20 && !finished; ++attempt)
        {
            finished = waitUntil([&]() { return m_Client.state() == QProcess::NotRunning; }, 1500);
            if (!finished)
            {
                if (attempt == 0)
                {
                    EXPECT_TRUE(grab(Window).save(artifactPath(GrabName)));
                }
                m_X11.pressKey(Window, 'e');
            }
        }
        return finished;
    }

    // Once two grabs in a row show the ground at the same place: the map is centred on the player,
    // fifteen fields wide, with square fields. Any row of fields free of creatures and objects
    // measures it, the top rows too: in a tall window the rows below them may all hold something
    // for as long as the wanderers stand still.
    std::optional<TMapGeometry> settledMapGeometry(uint32_t Window)
    {
        const std::vector<QRgb> colours = groundColoursByPattern();
        std::optional<TMapGeometry> last;
        std::optional<TMapGeometry> settled;
        waitUntil(
            [&]()
            {
                const QImage image = grab(Window);
                std::optional<std::pair<int, int>> row;
                for (int y = 0; y < image.height() && !row; y += 4)
                {
                    row = groundRowAt(image, y, colours);
                }
                if (!row)
                {
                    return false;
                }
                const auto [left, right] = groundExtentAlong(image, row->second, Qt::Horizontal, colours);
                const int fieldSize = (right - left + 1) / 15;
                // Two columns, in case a creature covers the edge of one.
                const auto [topA, bottomA] =
                    groundExtentAlong(image, left + fieldSize / 2, Qt::Vertical, colours);
                const auto [topB, bottomB] =
                    groundExtentAlong(image, right - fieldSize / 2, Qt::Vertical, colours);
                TMapGeometry geometry;
                geometry.fieldSize = fieldSize;
                geometry.playerCentre =
                    QPoint((left + right) / 2, (std::min(topA, topB) + std::max(bottomA, bottomB)) / 2);
                const bool same = last && last->playerCentre == geometry.playerCentre &&
                                  last->fieldSize == geometry.fieldSize && fieldSize >= 16;
                last = geometry;
                if (same)
                {
                    settled = geometry;
                }
                return same;
            },
            GameTimeoutMilliseconds);
        return settled;
    }

    // Starts the world and the client, enters the game and measures the settled map.
    void enterAndMeasureTheMap(uint32_t& Window, std::optional<TMapGeometry>& Map)
    {
        Window = enterTheGame();
        ASSERT_NE(Window, 0u);
        Map = settledMapGeometry(Window);
        ASSERT_TRUE(Map.has_value()) << grab(Window).save(
            artifactPath(QStringLiteral("testworld-map-unsettled")));
    }

    // Right-clicks the field and waits for the menu to open right of the pointer: below it, or
    // above it where the window has no room below. Returns the grab with the menu, or a null image
    // when none opened; Above tells which way it opened. The menu's left edge is one colour from top
    // to bottom where the map beneath crosses fields of different colours: a creature walking by
    // the field changes a pixel there too, but does not draw a straight line.
    QImage openMenuAt(uint32_t Window, const QPoint& Field, bool* pAbove = nullptr)
    {
        const QImage before = grab(Window);
        const std::array<QPoint, 3> edgeBelow{Field + QPoint(1, 20), Field + QPoint(1, 35),
                                              Field + QPoint(1, 50)};
        const std::array<QPoint, 3> edgeAbove{Field + QPoint(1, -20), Field + QPoint(1, -35),
                                              Field + QPoint(1, -50)};
        const auto edgeShown = [&](const QImage& Image, const std::array<QPoint, 3>& Edge)
        {
            const QRgb colour = Image.pixel(Edge[0]);
            return std::all_of(Edge.begin(), Edge.end(),
                               [&](const QPoint& Point) {
                                   return Image.rect().contains(Point) && Image.pixel(Point) == colour &&
                                          before.pixel(Point) != colour;
                               });
        };
        if (!m_X11.clickAt(Window, Field.x(), Field.y(), 3))
        {
            return QImage();
        }
        QImage menu;
        bool above = false;
        const bool opened = waitFor(
            [&]()
            {
                menu = grab(Window);
                above = !edgeShown(menu, edgeBelow) && edgeShown(menu, edgeAbove);
                return above || edgeShown(menu, edgeBelow);
            });
        if (pAbove != nullptr)
        {
            *pAbove = above;
        }
        return opened ? menu : QImage();
    }

    // Drags the 37 coins of the backpack's first slot onto the field east of the player. A wanderer
    // standing on that field just then refuses the drop: the player drops again.
    void dropTheBackpacksCoinsEast(uint32_t Window, const QPoint& Slot, const QPoint& East)
    {
        bool dropped = false;
        for (int attempt = 0; attempt < 3 && !dropped; ++attempt)
        {
            readWorldOutput();
            const int linesBefore = m_WorldLines.size();
            ASSERT_TRUE(m_X11.dragFromTo(Window, Slot.x(), Slot.y(), East.x(), East.y()));
            dropped = worldReportsSince(linesBefore,
                                        QStringLiteral("moved 37 of %1 from container 0 slot 0 to 101 100 7")
                                            .arg(quelm::assetgenerator::object::Coins));
        }
        ASSERT_TRUE(dropped) << m_WorldLines.join('\n').toStdString();
    }

    // What opening the backpack shows: the grab, the window's area in the right-most column, and
    // the middle of its first slot, which holds the 37 coins.
    struct TOpenedBackpack
    {
        QImage picture;
        QRect area;
        QPoint coins;
    };

    // Opens the backpack from the back slot's menu as a player does. The inventory panel sits at
    // the top of the right-most column; the back slot is the first of its right-hand slots. Its
    // right click menu opens left of the pointer, for lack of room on the right: Look, then Open in
    // New Window. The container window opens in the right-most column below the panels, its coins
    // in the first slot below its title bar: it counts as open once several grabs in a row show new
    // coins at the same place. A changed column alone does not tell the window: the panels above
    // change on their own whenever a creature hits the player, and the window may still move while
    // the widgets above make room for it.
    void openTheBackpack(uint32_t Window, TOpenedBackpack& Opened)
    {
        const QImage before = grab(Window);
        const QPoint backSlot(before.width() - 79, 149);
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        ASSERT_TRUE(m_X11.clickAt(Window, backSlot.x(), backSlot.y(), 3));
        // Look, Inspect, Open in New Window: the backpack is carried, so it can be inspected too.
        const QPoint openEntry = backSlot + QPoint(-100, 50);
        ASSERT_TRUE(waitFor([&]() { return grab(Window).pixel(openEntry) != before.pixel(openEntry); }));
        EXPECT_TRUE(grab(Window).save(artifactPath(QStringLiteral("testworld-backpack-menu"))));
        ASSERT_TRUE(m_X11.clickAt(Window, openEntry.x(), openEntry.y()));
        ASSERT_TRUE(worldReportsSince(linesBefore, QStringLiteral("opened backpack as container 0")))
            << grab(Window).save(artifactPath(QStringLiteral("testworld-backpack")))
            << m_WorldLines.join('\n').toStdString();
        const std::vector<QRgb> coins = coinColours();
        // The coins' top left pixel, and what changed from the window's title bar down.
        const auto backpackShown = [&](const QImage& Image) -> std::optional<std::pair<QPoint, QRect>>
        {
            const QRect column(Image.width() - 176, 200, 176, Image.height() - 200);
            const auto changed = [&](int X, int Y) { return Image.pixel(X, Y) != before.pixel(X, Y); };
            std::optional<QPoint> corner;
            for (int y = column.top(); y <= column.bottom() && !corner; ++y)
            {
                for (int x = column.left(); x <= column.right() && !corner; ++x)
                {
                    if (changed(x, y) &&
                        std::find(coins.begin(), coins.end(), Image.pixel(x, y) | 0xff000000u) != coins.end())
                    {
                        corner = QPoint(x, y);
                    }
                }
            }
            if (!corner)
            {
                return std::nullopt;
            }
            QRect area;
            for (int y = corner->y() - 24; y <= column.bottom(); ++y)
            {
                for (int x = column.left(); x <= column.right(); ++x)
                {
                    area |= changed(x, y) ? QRect(x, y, 1, 1) : QRect();
                }
            }
            return std::make_pair(*corner, area);
        };
        const std::optional<std::pair<QPoint, QRect>> shown =
            steadyReading(Window, backpackShown, &Opened.picture);
        ASSERT_TRUE(shown.has_value())
            << Opened.picture.save(artifactPath(QStringLiteral("testworld-backpack")));
        Opened.coins = shown->first + QPoint(12, 12);
        Opened.area = shown->second;
    }

    // The columns of the chat's input line, at the foot of the window left of the column, that show
    // light pixels: a letter fills several, the blinking cursor one or two.
    static std::vector<bool> inputLineColumns(const QImage& Image)
    {
        std::vector<bool> light(static_cast<std::size_t>(std::max(0, Image.width() - 200)), false);
        for (int y = Image.height() - 22; y < Image.height() - 2; ++y)
        {
            for (int x = 0; x < Image.width() - 200; ++x)
            {
                light[static_cast<std::size_t>(x)] =
                    light[static_cast<std::size_t>(x)] || qGray(Image.pixel(x, y)) > 150;
            }
        }
        return light;
    }

    // Clears the chat's input line, types the text and, once the line shows it, says it with Return
    // and waits for the world to report the line. Keys typed while the game screen still comes up
    // may go nowhere, so the text is typed again until the line shows it; the words are said once
    // only, however long a loaded machine's client and world take to pass them on, for a second
    // greeting's answers and bubbles would crowd the map.
    bool sayUntilTheWorldReports(uint32_t Window, const QString& Text, const QString& Line)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            for (int press = 0; press < 24; ++press)
            {
                m_X11.pressKey(Window, KeyBackSpace);
            }
            // The cursor blinks: the columns it lights in some grabs count as empty.
            std::vector<bool> empty = inputLineColumns(grab(Window));
            for (int reading = 0; reading < 3; ++reading)
            {
                const std::vector<bool> Reading = inputLineColumns(grab(Window));
                std::transform(empty.begin(), empty.end(), Reading.begin(), empty.begin(),
                               std::logical_or<>());
            }
            if (!m_X11.typeText(Window, Text))
            {
                return false;
            }
            const auto typedTextShown = [&]()
            {
                const std::vector<bool> Now = inputLineColumns(grab(Window));
                int newColumns = 0;
                for (std::size_t x = 0; x < Now.size() && x < empty.size(); ++x)
                {
                    newColumns += Now[x] && !empty[x] ? 1 : 0;
                }
                return newColumns >= 3;
            };
            if (waitUntil(typedTextShown, 10000))
            {
                return m_X11.pressKey(Window, KeyReturn) && worldReportsSince(linesBefore, Line);
            }
        }
        return false;
    }

    // Whether the pixel shows the blue of a keyword in a shopkeeper's answer.
    static bool isKeywordPixel(QRgb Pixel) { return isNearColour(Pixel, qRgb(0x20, 0xa0, 0xff)); }

    // The console under the map, with its tab row and without its input line, whose cursor blinks.
    static QRect consoleArea(const QImage& Image, const TMapGeometry& Map)
    {
        const int top = Map.fieldCentre(0, 5).y() + Map.fieldSize / 2 + 1;
        return QRect(0, top, Image.width() - 200, Image.height() - 24 - top);
    }

    // Greets the shopkeeper and shows his channel, which the chat then writes into, as a player
    // does: "hi" in the local chat opens his channel with his answer, whose keywords only his
    // channel shows, in blue. A channel opened in the first seconds of a game leaves the player's
    // tab current; then Tab shows the channels one after the other until his shows. Each Tab is
    // pressed once the console stands still after the one before, so that none is lost or doubled
    // on a loaded machine.
    bool greetTheShopkeeperAndShowHisChannel(uint32_t Window, const TMapGeometry& Map)
    {
        if (!sayUntilTheWorldReports(Window, QStringLiteral("hi"), QStringLiteral("said hi")))
        {
            return false;
        }
        QImage shown;
        for (int press = 0; press < 12; ++press)
        {
            const QImage before = shown;
            const std::optional<QImage> console =
                steadyReading(Window,
                              [&](const QImage& Image) -> std::optional<QImage>
                              {
                                  const QImage area = Image.copy(consoleArea(Image, Map));
                                  return area != before ? std::make_optional(area) : std::nullopt;
                              });
            if (!console)
            {
                return false;
            }
            shown = *console;
            for (int y = 0; y < shown.height(); ++y)
            {
                for (int x = 0; x < shown.width(); ++x)
                {
                    if (isKeywordPixel(shown.pixel(x, y)))
                    {
                        return true;
                    }
                }
            }
            if (!m_X11.pressKey(Window, KeyTab))
            {
                return false;
            }
        }
        return false;
    }

    // Clears the chat's input line and types the text with Return; false when a key could not be
    // sent.
    bool retypeLine(uint32_t Window, const QString& Text)
    {
        for (int press = 0; press < 24; ++press)
        {
            m_X11.pressKey(Window, KeyBackSpace);
        }
        return m_X11.typeText(Window, Text) && m_X11.pressKey(Window, KeyReturn);
    }

    // Waits until the world has reported nothing new for a while: a walk has ended, and the map
    // has followed the player's last step.
    bool waitUntilTheWorldIsQuiet()
    {
        int linesSeen = -1;
        QElapsedTimer quiet;
        return waitUntil(
            [&]()
            {
                readWorldOutput();
                if (m_WorldLines.size() != linesSeen)
                {
                    linesSeen = m_WorldLines.size();
                    quiet.start();
                }
                return quiet.elapsed() >= 1500;
            },
            GameTimeoutMilliseconds);
    }

    // Offers the coins of the backpack to Tia, four fields east and two north: the last entry of
    // their menu (below the pointer, or above it when the backpack lies low in the column), then,
    // once the menu has gone, a click on her; done once the world reports the trade and the trade
    // window shows the coins below the backpack's. The pictures are saved under the artifact name
    // with "-menu" and, when the world reports no trade, "-trade". Gives back the grab with the
    // backpack open, the world's line count before the click on Tia and, when asked, the coins'
    // picture in the backpack (24 by 24, their count in the corner).
    void offerTheCoinsToTia(uint32_t Window, const TMapGeometry& Map, const QString& Artifact, QImage& Opened,
                            int& LinesBefore, QImage* pCoinsPicture = nullptr)
    {
        TOpenedBackpack backpack;
        ASSERT_NO_FATAL_FAILURE(openTheBackpack(Window, backpack));
        Opened = backpack.picture;
        const QPoint coins = backpack.coins;
        const QImage coinsPicture = Opened.copy(QRect(coins - QPoint(12, 12), QSize(24, 24)));
        if (pCoinsPicture != nullptr)
        {
            *pCoinsPicture = coinsPicture;
        }
        bool above = false;
        const QImage menu = openMenuAt(Window, coins, &above);
        ASSERT_FALSE(menu.isNull()) << "no menu opened"
                                    << grab(Window).save(artifactPath(Artifact + QStringLiteral("-menu")));
        // The last entry: its lowest row, or the one just above the pointer.
        const QPoint tradeEntry = coins + (above ? QPoint(40, -12) : QPoint(40, 77));
        EXPECT_TRUE(menu.save(artifactPath(Artifact + QStringLiteral("-menu"))));
        ASSERT_TRUE(m_X11.clickAt(Window, tradeEntry.x(), tradeEntry.y()));
        ASSERT_TRUE(waitFor([&]() { return grab(Window).pixel(tradeEntry) != menu.pixel(tradeEntry); }));
        readWorldOutput();
        LinesBefore = m_WorldLines.size();
        const QPoint tia = Map.fieldCentre(4, -2);
        ASSERT_TRUE(m_X11.clickAt(Window, tia.x(), tia.y()));
        ASSERT_TRUE(worldReportsSince(
            LinesBefore, QStringLiteral("trade %1 with 10000301").arg(quelm::assetgenerator::object::Coins)))
            << grab(Window).save(artifactPath(Artifact + QStringLiteral("-trade")))
            << m_WorldLines.join('\n').toStdString();
        ASSERT_TRUE(waitFor([&]() { return offeredCoinsAt(grab(Window), coinsPicture).has_value(); }))
            << grab(Window).save(artifactPath(Artifact + QStringLiteral("-trade")));
    }

    // Where the trade window shows the coins: the second place in the right-most column that
    // shows them as the picture does, the first being the backpack's.
    static std::optional<QPoint> offeredCoinsAt(const QImage& Image, const QImage& CoinsPicture)
    {
        const QRect column(Image.width() - 176, 0, 176, Image.height());
        const std::optional<QPoint> inTheBackpack = findPatch(Image, column, CoinsPicture);
        return inTheBackpack ? findPatch(Image,
                                         QRect(column.left(), inTheBackpack->y() + CoinsPicture.height(), 176,
                                               Image.height()),
                                         CoinsPicture)
                             : std::nullopt;
    }

    void measureFlood(uint32_t Window, const char* pFlood, bool& North);
    // The floods of those names, each a thousand cycles in frames of their own and a Ping, in a game
    // whose column shows the battle list, the VIP list and the skills; with a bound, the window's
    // answers within it too. A flood of dialogs leaves one open, which the player answers with Return
    // before typing; one whose dialog the world closes again has the keys until then, so the player
    // types once the Ping after the world's closes is answered.
    enum class EFloodDialog
    {
        None,
        ClosedByTheWorld,
        LeftToAnswer
    };
    struct TFrameFlood
    {
        const char* name;
        EFloodDialog dialog;
    };
    enum class EAnswerBound
    {
        None,
        // 2 s of the client's main thread's processor time: its own work, whatever the load.
        ClientProcessorTime,
        // 2 s of the wall clock: a measurement on a machine with nothing else to do.
        WallClock
    };
    void checkTheFramePerMessageFloods(std::initializer_list<TFrameFlood> Floods, EAnswerBound Bound);
    // Enters the game and measures the floods of those names one after another.
    void measureFloodsInANewGame(std::initializer_list<const char*> Floods);

    bool worldReportsSince(int FirstLine, const QString& Line,
                           int TimeoutMilliseconds = GameTimeoutMilliseconds)
    {
        return waitUntil(
            [&]()
            {
                readWorldOutput();
                return m_WorldLines.mid(FirstLine).contains(Line);
            },
            TimeoutMilliseconds);
    }

    // The world's time from the end of a flood's burst to the client's answer to the Ping that ended
    // it, once the world reports it after its line numbered FirstLine; nothing when it does not in
    // time. The world tells that answer from the answers to its own Pings, which go on meanwhile:
    // the report says the client has handled all the flood sent.
    std::optional<qint64> floodPingAnswerMilliseconds(int FirstLine)
    {
        static const QRegularExpression Answered(QStringLiteral("^flood ping answered after (\\d+) ms$"));
        std::optional<qint64> milliseconds;
        waitFor(
            [&]()
            {
                readWorldOutput();
                for (const QString& Line : m_WorldLines.mid(FirstLine))
                {
                    const QRegularExpressionMatch Match = Answered.match(Line);
                    if (Match.hasMatch())
                    {
                        milliseconds = Match.captured(1).toLongLong();
                        return true;
                    }
                }
                return false;
            });
        return milliseconds;
    }

    // The client options of a player who had the five optional widgets open in the one sidebar
    // column, in a window of the given size at the top left corner of the screen.
    bool writeOptionsWithTheOptionalWidgetsOpen(int Width, int Height)
    {
        return writeWindowOptions(
            Width, Height, QStringLiteral(R"("battleList", "vip", "unjustifiedPoints", "prey", "skills")"));
    }

    // The client options of a window of the given size at the top left corner of the screen, with
    // the further JSON members, if any.
    bool writeOptions(int Width, int Height, const QString& Members = QString())
    {
        const QString text = QStringLiteral(R"({"clientOptionsVersion": 5,
                      "gameWindowOptions": {"clientWindowPositionX": 0, "clientWindowPositionY": 0,
                                            "clientWindowWidth": %1, "clientWindowHeight": %2}%3})")
                                 .arg(Width)
                                 .arg(Height)
                                 .arg(Members.isEmpty() ? QString() : QStringLiteral(", ") + Members);
        QFile options(m_Installation.filePath(QStringLiteral("conf/clientoptions.json")));
        return options.open(QIODevice::WriteOnly) && options.write(text.toUtf8()) > 0;
    }

    // The client options of a window of the given size at the top left corner of the screen, with
    // the widgets of the list (JSON names) open in the one sidebar column.
    bool writeWindowOptions(int Width, int Height, const QString& Widgets)
    {
        return writeOptions(
            Width, Height,
            QStringLiteral(R"("sidebarWidgetsMangerOptions": {"openWidgetsOrderPerSidebar": [[%1]]})")
                .arg(Widgets));
    }

    // The client options of a window of 800 x 600 at the top left corner of the screen whose one
    // column lays out the sidebar widgets as the JSON members say.
    bool writeColumnOptions(const QString& SidebarMembers)
    {
        return writeOptions(800, 600,
                            QStringLiteral(R"("sidebarWidgetsMangerOptions": {%1})").arg(SidebarMembers));
    }

    // The battle list, the VIP list and the skills open and shown in the one column of a window of
    // 800 x 600.
    bool writeThreeWidgetColumnOptions()
    {
        return writeColumnOptions(QStringLiteral(
            R"("openWidgetsOrderPerSidebar": [["battleList", "vip", "skills"]], "shownWidgetsPerSidebar": [3])"));
    }

    // The client log's lines from the given line on that say a sidebar widget opened or closed,
    // from "Sidebar widget" on.
    QStringList sidebarWidgetLogLines(int FirstLine)
    {
        QStringList widgetLines;
        const QStringList lines = clientLogLines();
        for (int line = FirstLine; line < lines.size(); ++line)
        {
            const int start = lines[line].indexOf(QLatin1String("Sidebar widget "));
            if (start >= 0)
            {
                widgetLines << lines[line].mid(start).trimmed();
            }
        }
        return widgetLines;
    }

    // The widgets those lines leave open, in the order they opened: a widget that opened while the
    // panels above still waited for the world's data and then made way for them is not among them.
    QStringList sidebarWidgetsLeftOpen(int FirstLine)
    {
        QStringList open;
        const QString Prefix = QStringLiteral("Sidebar widget ");
        for (const QString& Line : sidebarWidgetLogLines(FirstLine))
        {
            const QStringList Words = Line.mid(Prefix.size()).split(QLatin1Char(' '));
            if (Words.size() == 2 && Words[1] == QLatin1String("opened"))
            {
                open << Words[0];
            }
            else if (Words.size() == 2 && Words[1] == QLatin1String("closed"))
            {
                open.removeAll(Words[0]);
            }
        }
        return open;
    }

    QStringList clientLogLines()
    {
        QFile log(m_Installation.filePath(QStringLiteral("log/client.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))
                                             : QStringList();
    }

    // The pixels of the colour in the right-most sidebar column, from the top down to Bottom
    // (exclusive; -1 for the whole height).
    static int countInSidebar(const QImage& Image, QRgb Colour, int Bottom = -1)
    {
        int count = 0;
        for (int y = 0; y < (Bottom < 0 ? Image.height() : Bottom); ++y)
        {
            for (int x = std::max(0, Image.width() - 176); x < Image.width(); ++x)
            {
                count += showsColour(Image.pixel(x, y), Colour) ? 1 : 0;
            }
        }
        return count;
    }

    TClientInstallation m_Installation;
    QProcess m_World;
    QStringList m_WorldArguments;
    // Answers what the client shows between the login and the character list (nothing by
    // default); false when that did not come.
    std::function<bool(uint32_t Window)> m_AnswerBeforeTheList;
    QProcess m_Client;
    QStringList m_WorldLines;
    QMap<QString, QString> m_WorldValues;
    TX11WindowHelper m_X11;
    uint64_t m_FramesAtLastGrab = 0;
};

TEST_F(TestWorldTest, LogsInWalksAndQuitsThroughTheQuitDialog)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);

    const std::vector<QRgb> colours = groundColoursByPattern();
    ASSERT_EQ(colours.size(), 16u);
    QImage before;
    std::optional<std::pair<int, int>> rowBefore;
    // The first frames after entering may still be laid out (the map's size and its scroll settle
    // a moment later): the ground row counts once two grabs in a row find it at the same place, so
    // the screen rows probed after the step are the same rows of the map.
    std::optional<std::pair<int, int>> rowOfLastGrab;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            before = grab(window);
            std::optional<std::pair<int, int>> found;
            // Below the top field row, which shows new ground after a step north.
            for (int y = before.height() / 8; y < before.height() && !found; y += 4)
            {
                found = groundRowAt(before, y, colours);
            }
            const bool settled = found.has_value() && found == rowOfLastGrab;
            rowOfLastGrab = found;
            if (settled)
            {
                rowBefore = found;
            }
            return settled;
        },
        GameTimeoutMilliseconds))
        << before.save(artifactPath(QStringLiteral("testworld-entered")));
    EXPECT_TRUE(before.save(artifactPath(QStringLiteral("testworld-entered"))));

    // The screen rows of the found field row, to probe its middle after the step.
    const auto showsRowBefore = [&](int Y)
    { return followsThePattern(groundColumnsAlongRow(before, Y, rowBefore->first, colours), 12); };
    int top = rowBefore->second;
    int bottom = rowBefore->second;
    while (top > 0 && showsRowBefore(top - 1))
    {
        --top;
    }
    while (bottom + 1 < before.height() && showsRowBefore(bottom + 1))
    {
        ++bottom;
    }
    ASSERT_GE(bottom - top, 16);
    const int middle = (top + bottom) / 2;
    const std::vector<int> probes{middle - 6, middle, middle + 6};

    ASSERT_TRUE(m_X11.pressKey(window, KeyUp));
    ASSERT_TRUE(waitForWorldLine(QLatin1String(StepNorthLine))) << m_WorldLines.join('\n').toStdString();
    // One field north, the same screen row shows the ground of the field row above: its pattern
    // row is one less.
    const int expectedRow = (rowBefore->first + 3) % 4;
    QImage after;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            // Across the whole middle of the band, so that a map still scrolling does not count.
            after = grab(window);
            return std::all_of(
                probes.begin(), probes.end(),
                [&](int Y)
                { return followsThePattern(groundColumnsAlongRow(after, Y, expectedRow, colours), 12); });
        },
        GameTimeoutMilliseconds))
        << "pattern row before: " << rowBefore->first
        << after.save(artifactPath(QStringLiteral("testworld-stepped")));
    EXPECT_TRUE(after.save(artifactPath(QStringLiteral("testworld-stepped"))));

    // A left click on the ground three fields west of the character walks there (the default
    // control scheme's smart click on a free field); the world reports the path's steps.
    // Measured along the middle probe, which the wait above saw showing ground: the row the ground
    // was first found on lies near the band's edge and, one pixel off, on the dark outline between
    // two field rows, where no pixel has a ground colour.
    const auto [left, right] = groundExtentAlong(after, middle, Qt::Horizontal, colours);
    ASSERT_GT(right - left, 15 * 16);
    const int fieldWidth = (right - left + 1) / 15;
    readWorldOutput();
    const int linesBeforeClick = m_WorldLines.size();
    // One field row below the probed one: the field under the mouse stays highlighted and would
    // hide the ground there.
    ASSERT_TRUE(m_X11.clickAt(window, left + fieldWidth * 4 + fieldWidth / 2, middle + fieldWidth));
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            readWorldOutput();
            for (int line = linesBeforeClick; line < m_WorldLines.size(); ++line)
            {
                if (m_WorldLines.at(line).startsWith(QLatin1String("step to 99 ")))
                {
                    return true;
                }
            }
            return false;
        },
        GameTimeoutMilliseconds))
        << m_WorldLines.join('\n').toStdString();
    // The walk has ended once the world reports no further step for a while.
    QImage walked;
    ASSERT_TRUE(waitUntilTheWorldIsQuiet());
    // The world's other news (a creature's hit) may come after the last step.
    const auto lastStep =
        std::find_if(m_WorldLines.crbegin(), m_WorldLines.crend(),
                     [](const QString& Line) { return Line.startsWith(QLatin1String("step to ")); });
    ASSERT_NE(lastStep, m_WorldLines.crend()) << m_WorldLines.join('\n').toStdString();
    // The path ends on the clicked column; the map's following the player is checked by the step
    // above, so the grab is kept to be looked at.
    const QStringList arrival = lastStep->split(QLatin1Char(' '));
    ASSERT_EQ(arrival.size(), 5);
    EXPECT_EQ(arrival.at(2), QStringLiteral("97"));
    walked = grab(window);
    EXPECT_TRUE(walked.save(artifactPath(QStringLiteral("testworld-clicked"))));

    // Closing the window during the game asks first; E exits.
    // The options file is dated back an hour, so that only a save at the exit can date it anew.
    const QString optionsPath = m_Installation.filePath(QStringLiteral("conf/clientoptions.json"));
    const QDateTime datedBack = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile options(optionsPath);
        ASSERT_TRUE(options.open(QIODevice::ReadWrite));
        ASSERT_TRUE(options.setFileTime(datedBack, QFileDevice::FileModificationTime));
    }
    readWorldOutput();
    const int linesBeforeQuit = m_WorldLines.size();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-quit")));
    EXPECT_EQ(m_Client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_Client.exitCode(), 0) << m_Client.readAll().toStdString();
    EXPECT_GT(QFileInfo(optionsPath).lastModified(), datedBack.addSecs(60));
    // The world sees the character leave.
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            readWorldOutput();
            return m_WorldLines.contains(QStringLiteral("quit Test Knight")) ||
                   m_WorldLines.contains(QStringLiteral("disconnected Test Knight"));
        },
        GameTimeoutMilliseconds));
    // The E that answered the quit dialog walked nobody north-east.
    for (int line = linesBeforeQuit; line < m_WorldLines.size(); ++line)
    {
        EXPECT_FALSE(m_WorldLines.at(line).startsWith(QLatin1String("step to ")))
            << m_WorldLines.at(line).toStdString();
    }
}

// Two logins in one run, the second after a logout through the quit dialog: the minimap folder then
// holds the tile of the meadow the player saw, and nothing of the view before the first login or of
// where the second player stood before the map placed him.
TEST_F(TestWorldTest, TwoLoginsLeaveMinimapFilesOnlyOfTheFieldsThePlayerSaw)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    const auto left = [&]()
    {
        readWorldOutput();
        return m_WorldLines.contains(QStringLiteral("quit Test Knight"));
    };
    // Closing the window asks first; Return is the dialog's Logout.
    m_X11.requestClose(window);
    bool loggedOut = false;
    for (int attempt = 0; attempt < 20 && !loggedOut; ++attempt)
    {
        loggedOut = waitUntil(left, 1500);
        if (!loggedOut)
        {
            if (attempt == 0)
            {
                EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-logout"))));
            }
            m_X11.pressKey(window, KeyReturn);
        }
    }
    ASSERT_TRUE(loggedOut) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(logInAndEnter(window));
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-second-login"))));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-second-quit")));

    EXPECT_EQ(QDir(m_Installation.filePath(QStringLiteral("minimap")))
                  .entryList({QStringLiteral("Minimap_*")}, QDir::Files, QDir::Name)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "Minimap_Color_0_0_7.png Minimap_WaypointCost_0_0_7.png");
}

// The options in game: their hotkey opens them over the game screen, and Escape closes them, which
// saves the options file.
TEST_F(TestWorldTest, TheOptionsHotkeyOpensTheOptionsInGameAndEscapeClosesThem)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);

    // The options file is dated back an hour, so that only the save of the closing menu dates it anew.
    const QString optionsPath = m_Installation.filePath(QStringLiteral("conf/clientoptions.json"));
    const QDateTime datedBack = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile options(optionsPath);
        ASSERT_TRUE(options.open(QIODevice::ReadWrite));
        ASSERT_TRUE(options.setFileTime(datedBack, QFileDevice::FileModificationTime));
    }
    const auto saved = [&]() { return QFileInfo(optionsPath).lastModified() > datedBack.addSecs(60); };

    // Ctrl+K shows the hotkeys page, Escape closes it again. The game's keys may be a moment
    // late after entering: a Ctrl+K that found no menu leaves the file as it was, and is repeated.
    // The picture of the open menu is kept to be looked at.
    bool closed = false;
    for (int attempt = 0; attempt < 10 && !closed; ++attempt)
    {
        ASSERT_TRUE(m_X11.pressKey(window, 'k', false, true));
        EXPECT_FALSE(waitUntil(saved, 1500));
        const QImage shown = grab(window);
        ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
        closed = waitUntil(saved, 1500);
        if (closed)
        {
            EXPECT_TRUE(shown.save(artifactPath(QStringLiteral("testworld-options"))));
        }
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-options-quit")));
}

// The sidebar of the game screen with its panels as the world feeds them: the hit point and mana
// bars, the button bar and the premium panel with the world's three benefits; its layout is
// written for the next start.
TEST_F(TestWorldTest, TheSidebarShowsThePanelsAsTheWorldFeedsThemAndKeepsItsLayout)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);

    // The painted bar fills: hit points red, mana blue, both in the right-most column.
    const QRgb HitpointsFill = qRgb(0xc0, 0x20, 0x20);
    const QRgb ManaFill = qRgb(0x20, 0x40, 0xd0);
    const auto countInColumn = [](const QImage& Image, int Left, int Right, QRgb Colour)
    {
        int count = 0;
        for (int y = 0; y < Image.height(); ++y)
        {
            for (int x = std::max(0, Left); x < std::min(Image.width(), Right); ++x)
            {
                count += showsColour(Image.pixel(x, y), Colour) ? 1 : 0;
            }
        }
        return count;
    };
    QImage entered;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            entered = grab(window);
            const int left = entered.width() - 176;
            return countInColumn(entered, left, entered.width(), HitpointsFill) > 50 &&
                   countInColumn(entered, left, entered.width(), ManaFill) > 50;
        },
        GameTimeoutMilliseconds))
        << entered.save(artifactPath(QStringLiteral("testworld-sidebar")));
    EXPECT_TRUE(entered.save(artifactPath(QStringLiteral("testworld-sidebar"))));
    // A creature's hit makes the red fill shorter.
    const int redBefore = countInColumn(entered, entered.width() - 176, entered.width(), HitpointsFill);
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("hit 125")));
    QImage hit;
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            hit = grab(window);
            return countInColumn(hit, hit.width() - 176, hit.width(), HitpointsFill) < redBefore;
        },
        GameTimeoutMilliseconds));

    // The premium panel is the column's last; its header has the crown at the left and the
    // maximise button at the right. Maximised, it lists the benefits the world advertises, each
    // with its picture, and no two alike.
    const int sidebarLeft = hit.width() - 176;
    const std::vector<std::pair<int, int>> goldRuns =
        rowRunsWithPixelsBetween(hit, sidebarLeft + 8, sidebarLeft + 22, 0, 6, isGold);
    ASSERT_FALSE(goldRuns.empty()) << hit.save(artifactPath(QStringLiteral("testworld-premium")));
    const int premiumHeaderY = (goldRuns.back().first + goldRuns.back().second) / 2;
    ASSERT_TRUE(m_X11.clickAt(window, hit.width() - 14, premiumHeaderY));
    QImage premium;
    std::vector<std::pair<int, int>> pictures;
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            premium = grab(window);
            pictures = rowRunsWithPixelsBetween(premium, sidebarLeft + 10, sidebarLeft + 44,
                                                premiumHeaderY + 8, 20, isStrongColour);
            return pictures.size() >= 3;
        },
        GameTimeoutMilliseconds));
    EXPECT_TRUE(premium.save(artifactPath(QStringLiteral("testworld-premium"))));
    ASSERT_EQ(pictures.size(), 3u);
    std::vector<QImage> benefits;
    for (const auto& [top, bottom] : pictures)
    {
        benefits.push_back(premium.copy(QRect(sidebarLeft, top - 4, 176 - 8, bottom - top + 9)));
    }
    for (std::size_t first = 0; first < benefits.size(); ++first)
    {
        for (std::size_t second = first + 1; second < benefits.size(); ++second)
        {
            EXPECT_TRUE(benefits[first] != benefits[second])
                << "benefits " << first + 1 << " and " << second + 1 << " look alike";
        }
    }

    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-sidebar-quit")));

    // The layout of the sidebars is kept for the next start.
    QFile options(m_Installation.filePath(QStringLiteral("conf/clientoptions.json")));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QByteArray saved = options.readAll();
    EXPECT_TRUE(saved.contains("openWidgetsOrderPerSidebar")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("panelsOrder")) << saved.toStdString();
}

// A right click on the map opens the menu of what lies there; its entries reach the world as the
// client messages they stand for.
TEST_F(TestWorldTest, TheMapsContextMenuSendsItsEntriesToTheWorld)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value()) << grab(window).save(artifactPath(QStringLiteral("testworld-menu-map")));

    // The chest lies two fields east and two north of the player; Look is the menu's first row.
    readWorldOutput();
    int linesBefore = m_WorldLines.size();
    const QPoint chest = map->fieldCentre(2, -2);
    const QImage menu = openMenuAt(window, chest);
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu.save(artifactPath(QStringLiteral("testworld-contextmenu"))));
    ASSERT_TRUE(m_X11.clickAt(window, chest.x() + 20, chest.y() + 12));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("look at 102 98 7")))
        << m_WorldLines.join('\n').toStdString();
    // Choosing the entry closed the menu: its left border, away from the pointer, shows the map again.
    const QPoint border(chest.x() + 1, chest.y() + 30);
    EXPECT_TRUE(waitFor([&]() { return grab(window).pixel(border) != menu.pixel(border); }));

    // The creature that stands still, three fields east and one south.
    const QPoint dummy = map->fieldCentre(3, 1);
    const QImage creatureMenu = openMenuAt(window, dummy);
    ASSERT_FALSE(creatureMenu.isNull());
    EXPECT_TRUE(creatureMenu.save(artifactPath(QStringLiteral("testworld-contextmenu-creature"))));
    // Look, Use, Browse Field | Report Coordinate | Attack, Follow | Copy Name: Attack is the row
    // below the second separator. Left of the texts only the separators cross the menu's
    // background, so a column there finds them.
    const int column = dummy.x() + 5;
    const QRgb background = creatureMenu.pixel(column, dummy.y() + 6);
    std::vector<int> separators;
    for (int y = dummy.y() + 6; y < std::min(creatureMenu.height(), dummy.y() + 300); ++y)
    {
        const bool differs = creatureMenu.pixel(column, y) != background;
        if (differs && (separators.empty() || y - separators.back() > 4))
        {
            separators.push_back(y);
        }
    }
    ASSERT_GE(separators.size(), 3u);
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, dummy.x() + 30, separators.at(1) + 12));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("attack 40000010")))
        << m_WorldLines.join('\n').toStdString();

    // The chair, two fields west and one south, is used with the field of the sign's table: its
    // menu's second row starts the choice of a target, the next click on the map makes it. A use
    // with a field addresses its ground-level entry, here the ground below the table.
    const QPoint chair = map->fieldCentre(-2, 1);
    const QImage chairMenu = openMenuAt(window, chair);
    ASSERT_FALSE(chairMenu.isNull());
    EXPECT_TRUE(chairMenu.save(artifactPath(QStringLiteral("testworld-contextmenu-usewith"))));
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, chair.x() + 20, chair.y() + 31));
    const QPoint chairMenuEdge(chair.x() + 1, chair.y() + 35);
    ASSERT_TRUE(
        waitFor([&]() { return grab(window).pixel(chairMenuEdge) != chairMenu.pixel(chairMenuEdge); }));
    const QPoint table = map->fieldCentre(1, 3);
    ASSERT_TRUE(m_X11.clickAt(window, table.x(), table.y()));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("use %1 98 101 7 with %2 101 103 7")
                                                   .arg(quelm::assetgenerator::object::Chair)
                                                   .arg(quelm::assetgenerator::object::Ground)))
        << m_WorldLines.join('\n').toStdString();

    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-minimap"))));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-menu-quit")));
}

// The separators of a context menu opened at the corner, top to bottom, in its picture: lines across
// the menu of one colour over a width no entry's text fills. The first row, under the pointer, may be
// highlighted, so the ground is read in the second one and the search starts there.
std::vector<int> contextMenuSeparators(const QImage& Menu, const QPoint& Corner)
{
    const QRgb background = Menu.pixel(Corner.x() + 150, Corner.y() + 30);
    const auto separatorAt = [&](int Y)
    {
        const QRgb line = Menu.pixel(Corner.x() + 8, Y);
        for (int x = Corner.x() + 8; x <= Corner.x() + 100; ++x)
        {
            if (Menu.pixel(x, Y) != line)
            {
                return false;
            }
        }
        return line != background;
    };
    std::vector<int> separators;
    for (int y = Corner.y() + 30; y < std::min(Menu.height(), Corner.y() + 400); ++y)
    {
        if (separatorAt(y) && (separators.empty() || y - separators.back() > 4))
        {
            separators.push_back(y);
        }
    }
    return separators;
}

// A map bug as the player reports it: "Report Coordinate" in a free field's menu opens the bug
// report with the keys in its comment; the words typed there and Return send it, without a line
// break of Return's own.
TEST_F(TestWorldTest, AMapBugTypedIntoTheReportGoesOutOnReturn)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value()) << grab(window).save(
        artifactPath(QStringLiteral("testworld-bugreport-map")));

    // The dialog will cover this point of the empty chat, which nothing else changes meanwhile.
    const QPoint underDialog(400, 440);
    const QRgb uncovered = grab(window).pixel(underDialog);
    // One field west and two north of the player nothing stands: Look, Use, Browse Field | Report
    // Coordinate.
    const QPoint field = map->fieldCentre(-1, -2);
    const QImage menu = openMenuAt(window, field);
    ASSERT_FALSE(menu.isNull());
    const std::vector<int> separators = contextMenuSeparators(menu, field);
    ASSERT_FALSE(separators.empty()) << menu.save(artifactPath(QStringLiteral("testworld-bugreport-menu")));
    const int separator = separators.front();
    ASSERT_TRUE(m_X11.clickAt(window, field.x() + 30, separator + 12));
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(underDialog) != uncovered; }))
        << grab(window).save(artifactPath(QStringLiteral("testworld-bugreport-notopened")));

    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("a hole")));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-bugreport"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("bug report 0: a hole")))
        << m_WorldLines.join('\n').toStdString();
    // Sent, the dialog has gone and the chat shows again.
    EXPECT_TRUE(waitFor([&]() { return grab(window).pixel(underDialog) == uncovered; }));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-bugreport-quit")));
}

// A name reported as the player reports it, by keys wherever the dialog's steps take them: "Report
// Name" in the menu of the player who stands by; in step 1 Down chooses the first reason and Return
// goes on; the comment takes the typed words; after a click on Next, Return in the summary sends.
TEST_F(TestWorldTest, ANameReportTakesItsKeysInEveryStepAndGoesOutOnReturn)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value()) << grab(window).save(artifactPath(QStringLiteral("testworld-report-map")));

    // Tia stands four fields east and two north. Her menu: Look, Use, Browse Field | Report
    // Coordinate | Attack, Follow | six entries about her | Report Name, Report Bot/Macro | Copy Name.
    // The dialog will cover this point of the empty chat, which nothing else changes meanwhile.
    const QPoint underDialog(400, 440);
    const QRgb uncovered = grab(window).pixel(underDialog);
    const QPoint tia = map->fieldCentre(4, -2);
    const QImage menu = openMenuAt(window, tia);
    ASSERT_FALSE(menu.isNull());
    const std::vector<int> separators = contextMenuSeparators(menu, tia);
    EXPECT_TRUE(menu.save(artifactPath(QStringLiteral("testworld-report-menu"))));
    ASSERT_GE(separators.size(), 5u);
    ASSERT_TRUE(m_X11.clickAt(window, tia.x() + 30, separators.at(3) + 12));
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(underDialog) != uncovered; }))
        << grab(window).save(artifactPath(QStringLiteral("testworld-report-notopened")));

    ASSERT_TRUE(m_X11.pressKey(window, KeyDown));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("bad name")));
    // The dialog, 545 x 455, stands in the middle of the 800 x 600 window; the middle of its button
    // row is 26 pixels above its bottom edge. From its right margin leftwards: Cancel, then Next.
    const QImage details = grab(window);
    EXPECT_TRUE(details.save(artifactPath(QStringLiteral("testworld-report-details"))));
    const int buttonRow = (600 - 455) / 2 + 455 - 26;
    const int rightEdge = (800 + 545) / 2 - 8;
    const QRgb dialogGround = details.pixel(rightEdge, buttonRow);
    std::vector<std::pair<int, int>> faces; // right and left end of each button, from the right
    for (int x = rightEdge; x > rightEdge - 400; --x)
    {
        const bool onFace = details.pixel(x, buttonRow) != dialogGround;
        if (onFace && (faces.empty() || faces.back().second != x + 1))
        {
            faces.push_back({x, x});
        }
        else if (onFace)
        {
            faces.back().second = x;
        }
    }
    ASSERT_GE(faces.size(), 2u);
    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, (faces[1].first + faces[1].second) / 2, buttonRow));
    // Send has the keys in the summary: Return sends.
    const QString line =
        QStringLiteral("rule violation %1 %2 Tia: bad name")
            .arg(quelm::reporting::ReportTypeName)
            .arg(quelm::reporting::ruleViolationReasons(quelm::reporting::ReportTypeName).at(0).reasonCode);
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    const bool sent = worldReportsSince(linesBefore, line);
    EXPECT_TRUE(sent) << m_WorldLines.join('\n').toStdString()
                      << grab(window).save(artifactPath(QStringLiteral("testworld-report-notsent")));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-report-quit")));
}

} // namespace

namespace
{

TEST_F(TestWorldTest, TheOptionalWidgetsShowTheCreaturesVipsSkillsAndPreyOfTheWorld)
{
    // The widgets the player had open last time come back with the game.
    const uint32_t window = enterTheGame(
        [this]()
        {
            // A tall window, so that all five fit into the one column.
            ASSERT_TRUE(writeOptionsWithTheOptionalWidgetsOpen(1000, 1000));
        });
    ASSERT_NE(window, 0u);

    // In the right-most column: the player's hit points (the world has sent its data), the
    // wanderers' full health bars, the friend offline in red, the other VIP online in green, and the
    // week's bar of unjustified points in yellow.
    const QRgb HitpointsFill = qRgb(0xc0, 0x20, 0x20);
    const QRgb FullHealth = qRgb(0, 192, 0);
    const QRgb VipOffline = qRgb(0xFF, 0x8C, 0x8C);
    const QRgb VipOnline = qRgb(0x60, 0xF8, 0x60);
    const QRgb YellowBar = qRgb(0xd0, 0xc0, 0x20);
    // Down to a row of the column only: the battle list stands above the VIP list, and the skills'
    // stamina bar below shows the same green as full health.
    QImage widgets;
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            widgets = grab(window);
            int firstVipRow = -1;
            for (int y = 0; y < widgets.height() && firstVipRow < 0; ++y)
            {
                for (int x = widgets.width() - 176; x < widgets.width() && firstVipRow < 0; ++x)
                {
                    firstVipRow = showsColour(widgets.pixel(x, y), VipOffline) ? y : -1;
                }
            }
            return countInSidebar(widgets, HitpointsFill) > 50 && firstVipRow > 0 &&
                   countInSidebar(widgets, FullHealth, firstVipRow) > 20 &&
                   countInSidebar(widgets, VipOffline) > 10 && countInSidebar(widgets, VipOnline) > 10 &&
                   countInSidebar(widgets, YellowBar) > 5;
        },
        GameTimeoutMilliseconds))
        << "health " << countInSidebar(widgets, FullHealth) << ", offline "
        << countInSidebar(widgets, VipOffline) << ", online " << countInSidebar(widgets, VipOnline)
        << ", yellow " << countInSidebar(widgets, YellowBar);
    EXPECT_TRUE(widgets.save(artifactPath(QStringLiteral("testworld-widgets"))));

    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-widgets-quit")));
}

// The widgets of the saved layout come back before the world has fed the panels above them; when
// the panels then grow, the column takes the room from the lowest widget, shrinking it and closing it
// where that is not enough, so that the top widget stays as it came; a widget closed for the panels
// waits in its place, and the layout the player quits with still names every widget. The VIP list is
// the lowest, and the grown panels leave no room for it: it waits.
TEST_F(TestWorldTest, EveryRestoredWidgetKeepsItsPlaceWhenThePanelsAboveGrowAfterIt)
{
    const struct
    {
        const char* name;
        int windowHeight;
        QStringList layout;
    } Cases[] = {
        {"two widgets", 600, {QStringLiteral("skills"), QStringLiteral("vip")}},
        {"three widgets",
         750,
         {QStringLiteral("battleList"), QStringLiteral("skills"), QStringLiteral("vip")}},
    };
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    ASSERT_TRUE(startWorld()) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(writeInstallationFiles());
    const QRgb HitpointsFill = qRgb(0xc0, 0x20, 0x20);
    const QRgb VipOffline = qRgb(0xFF, 0x8C, 0x8C);
    const QRgb VipOnline = qRgb(0x60, 0xF8, 0x60);
    QFile options(m_Installation.filePath(QStringLiteral("conf/clientoptions.json")));
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        ASSERT_TRUE(writeWindowOptions(1000, Case.windowHeight,
                                       QLatin1Char('"') + Case.layout.join(QStringLiteral("\", \"")) +
                                           QLatin1Char('"')));
        const int logLinesBefore = std::max(0, static_cast<int>(clientLogLines().size()) - 1);
        const uint32_t window = startClient();
        ASSERT_NE(window, 0u) << m_Client.readAll().toStdString();
        ASSERT_TRUE(logInAndEnter(window));
        // The panels hold the world's data and the game screen stands.
        ASSERT_TRUE(waitUntil([&]() { return countInSidebar(grab(window), HitpointsFill) > 50; },
                              GameTimeoutMilliseconds));
        ASSERT_TRUE(settledMapGeometry(window).has_value());
        const QImage entered = grab(window);
        const QString grabName = QStringLiteral("testworld-restored-%1-widgets").arg(Case.layout.size());
        EXPECT_TRUE(entered.save(artifactPath(grabName)));
        const QStringList widgetLines = sidebarWidgetLogLines(logLinesBefore);
        const QString top = QStringLiteral("Sidebar widget %1 ").arg(Case.layout.first());
        EXPECT_TRUE(widgetLines.contains(top + QStringLiteral("opened")))
            << widgetLines.join('\n').toStdString();
        EXPECT_FALSE(widgetLines.contains(top + QStringLiteral("closed")))
            << widgetLines.join('\n').toStdString();
        // Once the panels have grown the column has no room for the VIP list at its smallest: it
        // waits, shown nowhere.
        EXPECT_TRUE(waitUntil(
            [&]()
            {
                const QImage Now = grab(window);
                return countInSidebar(Now, VipOffline) + countInSidebar(Now, VipOnline) <= 10 &&
                       !sidebarWidgetsLeftOpen(logLinesBefore).contains(QStringLiteral("vip"));
            },
            GameTimeoutMilliseconds))
            << sidebarWidgetLogLines(logLinesBefore).join('\n').toStdString();
        ASSERT_TRUE(quitThroughTheQuitDialog(window, grabName + QStringLiteral("-quit")));

        ASSERT_TRUE(options.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(options.readAll()).object();
        options.close();
        const QJsonArray sidebars = saved.value(QStringLiteral("sidebarWidgetsMangerOptions"))
                                        .toObject()
                                        .value(QStringLiteral("openWidgetsOrderPerSidebar"))
                                        .toArray();
        ASSERT_EQ(sidebars.size(), 1);
        QStringList layout;
        for (const QJsonValue& Widget : sidebars.at(0).toArray())
        {
            layout << Widget.toString();
        }
        EXPECT_EQ(layout.join(QLatin1Char(',')).toStdString(),
                  Case.layout.join(QLatin1Char(',')).toStdString());
    }
}

// The saved layout names three widgets, of which the column of an 800 x 600 window shows the first;
// the other two wait for room. A logout closes the first, which frees its room, but nothing opens
// without a session: the client's log, which records every widget opened and closed, has no widget
// opened after the logout, so no button can show one open at the character list. The next login
// shows the first again, and the layout the player quits with still names all three.
TEST_F(TestWorldTest, NoWaitingWidgetOpensAfterALogoutAndTheNextLoginRestoresTheLayout)
{
    const QStringList Layout{QStringLiteral("skills"), QStringLiteral("battleList"), QStringLiteral("vip")};
    const uint32_t window = enterTheGame(
        [&]()
        {
            ASSERT_TRUE(writeOptions(800, 600,
                                     QStringLiteral(R"("skillsWidgetOptions": {"contentHeight": 150},
                      "battleListWidgetOptions": {"contentHeight": 150},
                      "vipWidgetOptions": {"contentHeight": 150},
                      "sidebarWidgetsMangerOptions": {"openWidgetsOrderPerSidebar": [["%1"]]})")
                                         .arg(Layout.join(QStringLiteral("\", \"")))));
        });
    ASSERT_NE(window, 0u);
    const auto widgetLinesFrom = [this](int FirstLine) { return sidebarWidgetLogLines(FirstLine); };
    // The last line is the one being written.
    const auto logLines = [this]() { return std::max(0, static_cast<int>(clientLogLines().size()) - 1); };
    const QString SkillsOpened = QStringLiteral("Sidebar widget skills opened");
    const QRgb HitpointsFill = qRgb(0xc0, 0x20, 0x20);
    ASSERT_TRUE(waitUntil([&]() { return countInSidebar(grab(window), HitpointsFill) > 50; },
                          GameTimeoutMilliseconds));
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-logout-widgets"))));
    // Only the skills open: no waiting widget opens for a moment and closes again.
    EXPECT_TRUE(
        waitUntil([&]() { return widgetLinesFrom(0).contains(SkillsOpened); }, GameTimeoutMilliseconds));
    for (int frame = 0; frame < 10; ++frame)
    {
        grab(window);
    }
    EXPECT_EQ(widgetLinesFrom(0).join(QLatin1Char('\n')).toStdString(), SkillsOpened.toStdString());

    const int linesBeforeLogout = logLines();
    ASSERT_TRUE(logOutThroughTheQuitDialog(window)) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&]() { return showsCharacterChosen(grab(window), 0); }, GameTimeoutMilliseconds));
    const QString SkillsClosed = QStringLiteral("Sidebar widget skills closed");
    ASSERT_TRUE(waitUntil([&]() { return widgetLinesFrom(linesBeforeLogout).contains(SkillsClosed); },
                          GameTimeoutMilliseconds));
    // The column lays out what the logout left a few frames later; a widget waiting for its room
    // would have opened by then.
    for (int frame = 0; frame < 10; ++frame)
    {
        grab(window);
    }
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-logout-widgets-list"))));
    EXPECT_EQ(widgetLinesFrom(linesBeforeLogout).join(QLatin1Char('\n')).toStdString(),
              SkillsClosed.toStdString());

    const int linesBeforeLogin = logLines();
    ASSERT_TRUE(logInAndEnter(window));
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    EXPECT_TRUE(waitUntil([&]() { return widgetLinesFrom(linesBeforeLogin).contains(SkillsOpened); },
                          GameTimeoutMilliseconds))
        << widgetLinesFrom(linesBeforeLogin).join(QLatin1Char('\n')).toStdString();
    for (int frame = 0; frame < 10; ++frame)
    {
        grab(window);
    }
    EXPECT_EQ(widgetLinesFrom(linesBeforeLogin)
                  .filter(QStringLiteral(" opened"))
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              SkillsOpened.toStdString());
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-logout-widgets-again"))));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-logout-widgets-quit")));

    QFile options(m_Installation.filePath(QStringLiteral("conf/clientoptions.json")));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QJsonArray sidebars = QJsonDocument::fromJson(options.readAll())
                                    .object()
                                    .value(QStringLiteral("sidebarWidgetsMangerOptions"))
                                    .toObject()
                                    .value(QStringLiteral("openWidgetsOrderPerSidebar"))
                                    .toArray();
    ASSERT_EQ(sidebars.size(), 1);
    QStringList saved;
    for (const QJsonValue& Widget : sidebars.at(0).toArray())
    {
        saved << Widget.toString();
    }
    EXPECT_EQ(saved.join(QLatin1Char(',')).toStdString(), Layout.join(QLatin1Char(',')).toStdString());
}

// The battle list, the VIP list and the skills showed when the player left, each shrunk for the next
// as it came, in a window of 800 x 600. The shopkeeper's trade takes its room from them and closes what
// it must; when the shopkeeper ends the trade at the player's farewell, the column shows again what it
// showed: the same widgets at the same places, so that the frames' left edges down the column are as
// they were. A farewell without a trade open ends nothing.
TEST_F(TestWorldTest, AShopkeepersTradeTheWorldEndsLeavesTheColumnAsItWas)
{
    const uint32_t window = enterTheGame([this]() { ASSERT_TRUE(writeThreeWidgetColumnOptions()); });
    ASSERT_NE(window, 0u);
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const QStringList Shown{QStringLiteral("battleList"), QStringLiteral("vip"), QStringLiteral("skills")};
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    // Typed into the shopkeeper's channel, each word once.
    const auto tellTheShopkeeper = [&](const QString& Words, const QString& Line)
    {
        readWorldOutput();
        const int Before = m_WorldLines.size();
        return m_X11.typeText(window, Words) && m_X11.pressKey(window, KeyReturn) &&
               worldReportsSince(Before, Line);
    };
    ASSERT_TRUE(waitUntil([&]() { return sidebarWidgetsLeftOpen(0) == Shown; }, GameTimeoutMilliseconds))
        << sidebarWidgetLogLines(0).join('\n').toStdString();
    // The frames' left edges down the column: what stands where, whatever the widgets show inside.
    const auto frameEdges = [this, window]()
    {
        const QImage Image = grab(window);
        const int Left = Image.width() - 176;
        QImage edges(3, Image.height(), QImage::Format_RGB32);
        for (int y = 0; y < Image.height(); ++y)
        {
            for (int x = 0; x < 3; ++x)
            {
                edges.setPixel(x, y, Image.pixel(Left + x, y));
            }
        }
        return edges;
    };
    QImage before;
    ASSERT_TRUE(waitFor(
        [&]()
        {
            const QImage Now = frameEdges();
            const bool Still = Now == before;
            before = Now;
            return Still;
        }));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-npctrade-column-before"))));

    const int linesBeforeTrade = std::max(0, static_cast<int>(clientLogLines().size()) - 1);
    ASSERT_TRUE(greetTheShopkeeperAndShowHisChannel(window, *map)) << dump();
    ASSERT_TRUE(tellTheShopkeeper(QStringLiteral("trade"), QStringLiteral("opened npc trade"))) << dump();
    // The trade needs more room than the column has: the lowest widget makes way.
    EXPECT_TRUE(waitUntil([&]() { return sidebarWidgetsLeftOpen(0) != Shown; }, GameTimeoutMilliseconds))
        << sidebarWidgetLogLines(linesBeforeTrade).join('\n').toStdString();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-npctrade-column-trade"))));

    ASSERT_TRUE(tellTheShopkeeper(QStringLiteral("bye"), QStringLiteral("the world closed npc trade")))
        << dump();
    EXPECT_TRUE(waitUntil([&]() { return sidebarWidgetsLeftOpen(0) == Shown && frameEdges() == before; },
                          GameTimeoutMilliseconds))
        << sidebarWidgetLogLines(linesBeforeTrade).join('\n').toStdString()
        << grab(window).save(artifactPath(QStringLiteral("testworld-npctrade-column-after")));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-npctrade-column-after"))));

    ASSERT_TRUE(tellTheShopkeeper(QStringLiteral("bye"), QStringLiteral("no npc trade to close"))) << dump();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-npctrade-column-quit")));
}

// A trade of the coins in the backpack, the lowest widget of a full column at 800 x 600: the trade
// window takes its room from the widgets above, never from the backpack that holds the coins. Each
// widget the player then opens from the button bar opens and stays open (its button stays down),
// or, where no column has room for it, the status line says so at once; and the trade goes through
// when the player accepts it.
TEST_F(TestWorldTest, OpeningEveryWidgetDuringATradeLeavesTheTradeOpen)
{
    const uint32_t window =
        enterTheGame([this]() { ASSERT_TRUE(writeOptionsWithTheOptionalWidgetsOpen(800, 600)); });
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    QImage opened;
    int linesBefore = 0;
    QImage coins;
    ASSERT_NO_FATAL_FAILURE(offerTheCoinsToTia(window, *map, QStringLiteral("testworld-trade-widgets"),
                                               opened, linesBefore, &coins));
    const int width = opened.width();
    const QRect column(width - 176, 0, 176, opened.height());
    QImage trading = grab(window);
    EXPECT_TRUE(trading.save(artifactPath(QStringLiteral("testworld-trade-widgets-trade"))));

    // The status line shows white letters at the foot of the map.
    const QRect statusLine(map->fieldCentre(-7, 0).x() - map->fieldSize / 2,
                           map->fieldCentre(0, 5).y() - map->fieldSize * 3 / 2, map->fieldSize * 15,
                           map->fieldSize * 2);
    const auto whiteIn = [&statusLine](const QImage& Image)
    {
        int white = 0;
        for (int y = statusLine.top(); y <= statusLine.bottom(); ++y)
        {
            for (int x = statusLine.left(); x <= statusLine.right(); ++x)
            {
                const QRgb pixel = Image.pixel(x, y);
                white += std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 230 ? 1 : 0;
            }
        }
        return white;
    };
    constexpr int Letters = 30;

    // The drop-down button beside the shop's shows the button bar: skills, battle list and VIP in
    // its first row, quest log, unjustified points and prey in its second. A button held down
    // (its widget open) shows a darker face than one up.
    ASSERT_TRUE(m_X11.clickAt(window, width - 19, 325));
    const QPoint skillsButton(width - 137, 350);
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(skillsButton) != opened.pixel(skillsButton); }));
    const auto buttonDown = [](const QImage& Image, const QPoint& Button)
    { return qGray(Image.pixel(Button + QPoint(-7, 6))) < 50; };
    const std::array<std::pair<const char*, QPoint>, 5> buttons{{{"skills", skillsButton},
                                                                 {"unjustified points", {width - 114, 372}},
                                                                 {"vip", {width - 91, 350}},
                                                                 {"battle list", {width - 114, 350}},
                                                                 {"prey", {width - 91, 372}}}};
    for (const auto& [Widget, Button] : buttons)
    {
        if (buttonDown(grab(window), Button))
        {
            continue;
        }
        // The last status text has gone: what shows after the click is the answer to it.
        EXPECT_TRUE(waitFor([&]() { return whiteIn(grab(window)) < Letters; })) << Widget;
        ASSERT_TRUE(m_X11.clickAt(window, Button.x(), Button.y())) << Widget;
        // The answer, once it stands: the button down, or the status line's reason. A button the
        // column refuses never looks down, not even while the click is still being taken.
        bool seenDown = false;
        const auto readAnswer = [&](const QImage& Image) -> std::optional<std::pair<bool, bool>>
        {
            const bool down = buttonDown(Image, Button);
            const bool told = whiteIn(Image) >= Letters;
            seenDown = seenDown || down;
            return down || told ? std::make_optional(std::make_pair(down, told)) : std::nullopt;
        };
        const std::optional<std::pair<bool, bool>> answer = steadyReading(window, readAnswer);
        EXPECT_TRUE(answer.has_value()) << Widget << " neither opened nor told why";
        EXPECT_FALSE(answer && !answer->first && seenDown) << Widget << " looked open before it was refused";
        if (answer && answer->first)
        {
            // Still open some frames later: not opened and closed again at once.
            for (int frame = 0; frame < 3; ++frame)
            {
                EXPECT_TRUE(buttonDown(grab(window), Button)) << Widget << " frame " << frame;
            }
        }
    }
    // The backpack still shows the coins, and the trade window below it offers them; Accept lies
    // below and right of them there. The column may still be making room for the last widget.
    const bool bothShown = waitFor(
        [&]()
        {
            trading = grab(window);
            return offeredCoinsAt(trading, coins).has_value();
        });
    EXPECT_TRUE(trading.save(artifactPath(QStringLiteral("testworld-trade-widgets"))));
    ASSERT_TRUE(findPatch(trading, column, coins).has_value()) << "the backpack was closed";
    ASSERT_TRUE(bothShown) << "the trade window is gone";

    // In a smaller window the column cannot hold the backpack beside the trade: the backpack, which
    // may not close while its coins are offered, shows its header only, and the trade its buttons.
    // Grown again, the backpack shows its coins again.
    const auto tradedCoinsAt = [&](const QImage& Image)
    {
        const std::optional<QPoint> belowTheBackpacks = offeredCoinsAt(Image, coins);
        return belowTheBackpacks
                   ? belowTheBackpacks
                   : findPatch(Image, QRect(Image.width() - 176, 0, 176, Image.height()), coins);
    };
    // The window at its new size, once it has shown the coins at the same place in ten grabs in a
    // row: the column checks its bounds a few frames after it is laid out. Where that place is.
    const auto resize = [&](int Width, int Height, const char* pArtifact, QImage& Image)
    {
        m_X11.resize(window, Width, Height);
        const std::optional<QPoint> shown = steadyReading(
            window,
            [&](const QImage& Grab)
            { return Grab.size() == QSize(Width, Height) ? tradedCoinsAt(Grab) : std::nullopt; },
            &Image, 10);
        EXPECT_TRUE(Image.save(artifactPath(QString::fromLatin1(pArtifact))));
        return shown;
    };
    QImage small;
    QImage grown;
    EXPECT_TRUE(resize(700, 540, "testworld-trade-widgets-small", small).has_value());
    m_X11.resize(window, 800, 600);
    EXPECT_TRUE(waitFor(
        [&]()
        {
            grown = grab(window);
            return grown.size() == QSize(800, 600) && offeredCoinsAt(grown, coins).has_value();
        }))
        << "the backpack stayed minimised";
    EXPECT_TRUE(grown.save(artifactPath(QStringLiteral("testworld-trade-widgets-grown"))));
    const std::optional<QPoint> offered = resize(700, 540, "testworld-trade-widgets-small", small);
    ASSERT_TRUE(offered.has_value()) << "the trade window is gone";
    const QPoint accept = *offered + QPoint(90, 44);
    ASSERT_LT(accept.y(), small.height() - 4) << "Accept is cut off";
    readWorldOutput();
    const int linesBeforeAccept = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, accept.x(), accept.y()));
    EXPECT_TRUE(worldReportsSince(linesBeforeAccept, QStringLiteral("traded with Tia")))
        << grab(window).save(artifactPath(QStringLiteral("testworld-trade-widgets-unaccepted")))
        << m_WorldLines.join('\n').toStdString();
    EXPECT_FALSE(m_WorldLines.mid(linesBefore).contains(QStringLiteral("trade rejected")))
        << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-trade-widgets-quit")));
}

// The sidebar column around what the world opens and closes in it, through the real client: what
// the player sees of the column is compared as it stood before with what it shows after, the
// widgets open, their frames in order and their heights, pixel for pixel.
class TestWorldColumnTest : public TestWorldTest
{
protected:
    static constexpr uint32_t KeyLeft = 0xff51;

    // What the column shows: the widgets the client's log leaves open, by name; the frames down the
    // column, each from the light row that starts it to the dark row that ends it; each frame's
    // title bar; and the frames' left edges from the top of the window down, whatever the widgets
    // show inside.
    struct TColumn
    {
        QStringList widgets;
        std::vector<std::pair<int, int>> frames;
        std::vector<QImage> titles;
        QImage edges;

        bool operator==(const TColumn& Other) const
        {
            return widgets == Other.widgets && frames == Other.frames && titles == Other.titles &&
                   edges == Other.edges;
        }

        // The widgets and each frame as "top+height".
        std::string describe() const
        {
            QStringList parts{widgets.join(QLatin1Char(','))};
            for (const auto& [Top, Height] : frames)
            {
                parts << QStringLiteral("%1+%2").arg(Top).arg(Height);
            }
            return parts.join(QLatin1Char(' ')).toStdString();
        }
    };

    static constexpr int ColumnWidth = 176;
    // The rows of a frame's title bar, which names the widget or container.
    static constexpr int TitleRows = 14;

    static bool isFrameEnd(QRgb Pixel) { return qGray(Pixel) <= 20; }
    static bool isFrameStart(QRgb Pixel)
    {
        return qRed(Pixel) == qGreen(Pixel) && qGreen(Pixel) == qBlue(Pixel) && qGray(Pixel) >= 90 &&
               qGray(Pixel) <= 110;
    }

    // The column of the grab, with the widgets the client's log leaves open at that moment.
    TColumn columnOf(const QImage& Image)
    {
        TColumn column;
        QStringList widgets = sidebarWidgetsLeftOpen(0);
        widgets.sort();
        column.widgets = widgets;
        const int Left = Image.width() - ColumnWidth;
        column.edges = QImage(3, Image.height(), QImage::Format_RGB32);
        for (int y = 0; y < Image.height(); ++y)
        {
            for (int x = 0; x < 3; ++x)
            {
                column.edges.setPixel(x, y, Image.pixel(Left + x, y));
            }
        }
        // A frame starts with a light row right below a dark one, across all three columns, and ends
        // with the next dark row.
        const auto rowIs = [&](int Y, bool (*pTest)(QRgb)) {
            return pTest(Image.pixel(Left, Y)) && pTest(Image.pixel(Left + 1, Y)) &&
                   pTest(Image.pixel(Left + 2, Y));
        };
        for (int y = 1; y < Image.height(); ++y)
        {
            if (!rowIs(y - 1, &isFrameEnd) || !rowIs(y, &isFrameStart))
            {
                continue;
            }
            int end = y + 1;
            while (end < Image.height() && !rowIs(end, &isFrameEnd))
            {
                ++end;
            }
            if (end < Image.height())
            {
                column.frames.emplace_back(y, end - y + 1);
                column.titles.push_back(Image.copy(Left, y, ColumnWidth, std::min(TitleRows, end - y)));
            }
            y = end;
        }
        return column;
    }

    // The column once it stands still: the same in several grabs in a row (it checks its bounds a
    // few frames after it is laid out, and offers waiting widgets room a while after a change), and,
    // where asked, not the one given. The last grab is kept.
    std::optional<TColumn> settledColumn(uint32_t Window, QImage& LastGrab,
                                         const std::optional<TColumn>& Unlike = std::nullopt,
                                         const QSize& Size = QSize(800, 600), int Grabs = 5)
    {
        return steadyReading(
            Window,
            [&](const QImage& Image) -> std::optional<TColumn>
            {
                if (Image.size() != Size)
                {
                    return std::nullopt;
                }
                TColumn column = columnOf(Image);
                return Unlike && column == *Unlike ? std::nullopt : std::make_optional(std::move(column));
            },
            &LastGrab, Grabs);
    }

    // The column once the world's answer has come and the column has stood still for ten grabs in a
    // row: whether or not the answer changes what it shows.
    std::optional<TColumn> columnAfterTheWorld(uint32_t Window, QImage& LastGrab)
    {
        return settledColumn(Window, LastGrab, std::nullopt, QSize(800, 600), 10);
    }

    // A logout through the quit dialog and a login, until the login's widgets have opened: the first
    // line of the client log that the login wrote.
    void logOutAndInAgain(uint32_t Window, int& LogLinesBeforeLogin)
    {
        ASSERT_TRUE(logOutThroughTheQuitDialog(Window)) << m_WorldLines.join('\n').toStdString();
        ASSERT_TRUE(waitFor([&]() { return showsCharacterChosen(grab(Window), 0); }));
        LogLinesBeforeLogin = std::max(0, static_cast<int>(clientLogLines().size()) - 1);
        ASSERT_TRUE(logInAndEnter(Window));
        ASSERT_TRUE(settledMapGeometry(Window).has_value());
        ASSERT_TRUE(waitFor([&]() { return !sidebarWidgetLogLines(LogLinesBeforeLogin).isEmpty(); }))
            << sidebarWidgetLogLines(0).join('\n').toStdString();
    }

    // The first line of the world since the given one that starts with the text; empty when none
    // comes.
    QString worldLineStartingWith(int FirstLine, const QString& Start)
    {
        QString found;
        waitUntil(
            [&]()
            {
                readWorldOutput();
                for (const QString& Line : m_WorldLines.mid(FirstLine))
                {
                    if (Line.startsWith(Start))
                    {
                        found = Line;
                        return true;
                    }
                }
                return false;
            },
            GameTimeoutMilliseconds);
        return found;
    }

    // One step of the player by an arrow key, done once the world reports it.
    bool stepByKey(uint32_t Window, uint32_t Key, const QString& To)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        return m_X11.pressKey(Window, Key) && worldReportsSince(linesBefore, QStringLiteral("step to ") + To);
    }

    // Words typed into the shopkeeper's channel once, done once the world reports the line.
    bool tellTheShopkeeper(uint32_t Window, const QString& Words, const QString& Line)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        return m_X11.typeText(Window, Words) && m_X11.pressKey(Window, KeyReturn) &&
               worldReportsSince(linesBefore, Line);
    }

    // The Battle List above its smallest and the Skills at theirs in a window of 800 x 600, the VIP
    // list waiting for room: the column as it then shows, its grab kept under the name; nothing when
    // the game or the widgets did not come.
    std::optional<TColumn> enterWithTheVipListWaiting(uint32_t& Window, QImage& Image,
                                                      const QString& GrabName)
    {
        Window = enterTheGame(
            [this]()
            {
                ASSERT_TRUE(writeColumnOptions(QStringLiteral(
                    R"("openWidgetsOrderPerSidebar": [["battleList", "skills", "vip"]], "shownWidgetsPerSidebar": [2],
                       "shownWidgetHeights": {"battleList": 135, "skills": 57, "vip": 57})")));
            });
        const QStringList Shown{QStringLiteral("battleList"), QStringLiteral("skills")};
        if (Window == 0 || !settledMapGeometry(Window).has_value() ||
            !waitFor([&]() { return sidebarWidgetsLeftOpen(0) == Shown; }))
        {
            ADD_FAILURE() << "the game or its widgets did not come\n"
                          << sidebarWidgetLogLines(0).join('\n').toStdString();
            return std::nullopt;
        }
        std::optional<TColumn> column = settledColumn(Window, Image);
        if (column.has_value())
        {
            EXPECT_TRUE(keep(Image, GrabName));
            EXPECT_EQ(column->widgets.join(QLatin1Char(',')).toStdString(),
                      Shown.join(QLatin1Char(',')).toStdString())
                << column->describe();
        }
        return column;
    }

    void checkAResizeAround(const QString& Name, const std::function<void(uint32_t)>& Ready,
                            const std::function<void(uint32_t, const TMapGeometry&)>& Open,
                            const std::function<void(uint32_t)>& Close);

    // Saves the grab under the name, with the renderer's suffix; true once saved.
    static bool keep(const QImage& Image, const QString& Name) { return Image.save(artifactPath(Name)); }
};

// [Battle List, VIP, Skills] in a window of 800 x 600. The window grows to 1280 x 860, the world
// opens a window of its own in the column at the player's word, the window shrinks back to 800 x 600,
// and the world closes its window at the player's next word: the column shows the widgets it began
// with, in the same frames. Ready readies the player beside what the world opens; Open and Close are
// the player's words, each done once the world has answered, Open in the grown window of the given
// map; the grabs are kept under the name.
void TestWorldColumnTest::checkAResizeAround(const QString& Name, const std::function<void(uint32_t)>& Ready,
                                             const std::function<void(uint32_t, const TMapGeometry&)>& Open,
                                             const std::function<void(uint32_t)>& Close)
{
    m_WorldArguments << QStringLiteral("--still-wanderers");
    const uint32_t window = enterTheGame(
        [this]()
        {
            ASSERT_TRUE(writeColumnOptions(QStringLiteral(
                R"("openWidgetsOrderPerSidebar": [["battleList", "vip", "skills"]], "shownWidgetsPerSidebar": [3])")));
        });
    ASSERT_NE(window, 0u);
    const QString grabs = QStringLiteral("testworld-column-resize-") + Name;
    QStringList shown{QStringLiteral("battleList"), QStringLiteral("vip"), QStringLiteral("skills")};
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    ASSERT_TRUE(waitFor([&]() { return sidebarWidgetsLeftOpen(0) == shown; }))
        << sidebarWidgetLogLines(0).join('\n').toStdString();
    shown.sort();
    Ready(window);
    if (HasFatalFailure())
    {
        return;
    }
    QImage image;
    const std::optional<TColumn> before = settledColumn(window, image);
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(keep(image, grabs + QStringLiteral("-before")));
    EXPECT_EQ(before->widgets.join(QLatin1Char(',')).toStdString(),
              shown.join(QLatin1Char(',')).toStdString())
        << before->describe();
    EXPECT_EQ(before->frames.size(), 3u) << before->describe();

    m_X11.resize(window, 1280, 860);
    const std::optional<TColumn> grown = settledColumn(window, image, std::nullopt, QSize(1280, 860));
    ASSERT_TRUE(grown.has_value());
    EXPECT_TRUE(keep(image, grabs + QStringLiteral("-grown")));
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    Open(window, *map);
    if (HasFatalFailure())
    {
        return;
    }
    const std::optional<TColumn> opened = settledColumn(window, image, grown, QSize(1280, 860));
    ASSERT_TRUE(opened.has_value()) << "the world's window did not show";
    EXPECT_TRUE(keep(image, grabs + QStringLiteral("-opened")));
    EXPECT_EQ(opened->frames.size(), grown->frames.size() + 1) << opened->describe();

    m_X11.resize(window, 800, 600);
    const std::optional<TColumn> shrunk = settledColumn(window, image);
    ASSERT_TRUE(shrunk.has_value());
    EXPECT_TRUE(keep(image, grabs + QStringLiteral("-shrunk")));

    Close(window);
    if (HasFatalFailure())
    {
        return;
    }
    const std::optional<TColumn> after = columnAfterTheWorld(window, image);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(keep(image, grabs + QStringLiteral("-after")));
    EXPECT_TRUE(*after == *before) << "before: " << before->describe() << "\nshrunk: " << shrunk->describe()
                                   << "\nafter:  " << after->describe() << "\n"
                                   << sidebarWidgetLogLines(0).join('\n').toStdString();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, grabs + QStringLiteral("-quit")));
}

// The chest: the player stands beside it, opens it from its menu and steps away from it.
TEST_F(TestWorldColumnTest, AResizeAroundAChestTheWorldOpensAndClosesLeavesTheColumnAsItWas)
{
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    QString containerId;
    checkAResizeAround(
        QStringLiteral("chest"),
        [&](uint32_t Window)
        {
            // A field west and a field south of the chest.
            ASSERT_TRUE(stepByKey(Window, KeyUp, QStringLiteral("100 99 7"))) << dump();
            ASSERT_TRUE(stepByKey(Window, KeyRight, QStringLiteral("101 99 7"))) << dump();
        },
        [&](uint32_t Window, const TMapGeometry& Map)
        {
            // The chest's menu: Look, then Open.
            const QPoint chest = Map.fieldCentre(1, -1);
            bool above = false;
            const QImage menu = openMenuAt(Window, chest, &above);
            ASSERT_FALSE(menu.isNull());
            EXPECT_TRUE(keep(menu, QStringLiteral("testworld-column-resize-chest-menu")));
            readWorldOutput();
            const int linesBefore = m_WorldLines.size();
            const QPoint open = chest + (above ? QPoint(20, -31) : QPoint(20, 31));
            ASSERT_TRUE(m_X11.clickAt(Window, open.x(), open.y()));
            const QString opened =
                worldLineStartingWith(linesBefore, QStringLiteral("opened chest as container "));
            ASSERT_FALSE(opened.isEmpty()) << dump();
            containerId = opened.section(QLatin1Char(' '), -1);
        },
        [&](uint32_t Window)
        {
            readWorldOutput();
            const int linesBefore = m_WorldLines.size();
            ASSERT_TRUE(stepByKey(Window, KeyLeft, QStringLiteral("100 99 7"))) << dump();
            ASSERT_TRUE(worldReportsSince(linesBefore,
                                          QStringLiteral("the world closed chest container ") + containerId))
                << dump();
        });
}

// The shopkeeper's trade: the player greets him, asks him to trade and says farewell.
TEST_F(TestWorldColumnTest, AResizeAroundAShopkeepersTradeLeavesTheColumnAsItWas)
{
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    checkAResizeAround(
        QStringLiteral("trade"), [](uint32_t) {},
        [&](uint32_t Window, const TMapGeometry& Map)
        {
            ASSERT_TRUE(greetTheShopkeeperAndShowHisChannel(Window, Map)) << dump();
            ASSERT_TRUE(
                tellTheShopkeeper(Window, QStringLiteral("trade"), QStringLiteral("opened npc trade")))
                << dump();
        },
        [&](uint32_t Window)
        {
            ASSERT_TRUE(tellTheShopkeeper(Window, QStringLiteral("bye"),
                                          QStringLiteral("the world closed npc trade")))
                << dump();
        });
}

// The Battle List above its smallest and the Skills at theirs in a window of 800 x 600, the VIP list
// waiting for room. Twenty full containers come at once and the world closes them all a while later,
// with no step of the player between: the column shows the widgets it began with, in the same frames,
// and the VIP list still waits.
TEST_F(TestWorldColumnTest, TwentyContainersTheWorldOpensAndClosesLeaveTheColumnAsItWas)
{
    uint32_t window = 0;
    QImage image;
    const std::optional<TColumn> before =
        enterWithTheVipListWaiting(window, image, QStringLiteral("testworld-column-flood-before"));
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->frames.size(), 2u) << before->describe();
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    ASSERT_TRUE(sayUntilTheWorldReports(window, QStringLiteral("flood containers"),
                                        QStringLiteral("flood containers")))
        << dump();
    const std::optional<TColumn> flooded = settledColumn(window, image, before);
    ASSERT_TRUE(flooded.has_value()) << "the containers did not show";
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-flood-containers")));
    ASSERT_TRUE(worldReportsSince(0, QStringLiteral("flood containers over"), 120000)) << dump();
    const std::optional<TColumn> after = columnAfterTheWorld(window, image);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-flood-after")));
    EXPECT_TRUE(*after == *before) << "before: " << before->describe() << "\nflooded: " << flooded->describe()
                                   << "\nafter:  " << after->describe() << "\n"
                                   << sidebarWidgetLogLines(0).join('\n').toStdString();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-column-flood-quit")));
}

// The Battle List above its smallest and the Skills at theirs in a window of 800 x 600, the VIP list
// waiting for room. Twenty containers come at once and take their room from the widgets, and the
// player logs out while they are open: the login shows the column from before them, with the VIP list
// still waiting, and no widget opens and closes at the login.
TEST_F(TestWorldColumnTest, ContainersOpenAtALogoutLeaveTheLoginWithTheColumnFromBeforeThem)
{
    uint32_t window = 0;
    QImage image;
    const std::optional<TColumn> before =
        enterWithTheVipListWaiting(window, image, QStringLiteral("testworld-column-logout-before"));
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->frames.size(), 2u) << before->describe();
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const auto widgetLines = [&]() { return sidebarWidgetLogLines(0).join('\n').toStdString(); };

    ASSERT_TRUE(sayUntilTheWorldReports(window, QStringLiteral("flood containers"),
                                        QStringLiteral("flood containers")))
        << dump();
    const std::optional<TColumn> opened = settledColumn(window, image, before);
    ASSERT_TRUE(opened.has_value()) << "the containers did not show";
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-logout-containers")));
    ASSERT_GT(opened->frames.size(), 2u) << opened->describe();

    int logLinesBeforeLogin = 0;
    ASSERT_NO_FATAL_FAILURE(logOutAndInAgain(window, logLinesBeforeLogin));
    const std::optional<TColumn> again = columnAfterTheWorld(window, image);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-logout-login")));
    EXPECT_TRUE(*again == *before) << "before the containers: " << before->describe()
                                   << "\nwith them:             " << opened->describe()
                                   << "\nafter the login:       " << again->describe() << "\n"
                                   << widgetLines();
    QStringList atTheLogin = sidebarWidgetLogLines(logLinesBeforeLogin);
    atTheLogin.sort();
    EXPECT_EQ(atTheLogin.join(QLatin1Char('\n')).toStdString(),
              QStringLiteral("Sidebar widget battleList opened\nSidebar widget skills opened").toStdString());
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-column-logout-quit")));
}

// [Battle List, VIP, Skills] in a window of 800 x 600. The player closes the VIP list, asks the
// shopkeeper to trade, opens the VIP list from the button bar while the trade takes the room, and
// says farewell, at which the shopkeeper ends the trade: every widget shows again, none as its title
// bar alone, and the frames fill the column as they did. A logout and login then shows that column
// again, and no widget opens and closes at the login.
TEST_F(TestWorldColumnTest, AShopkeepersTradeWithAWidgetOpenedMeanwhileAndALoginLeaveTheColumnAsItWas)
{
    const uint32_t window = enterTheGame(
        [this]()
        {
            ASSERT_TRUE(writeColumnOptions(QStringLiteral(
                R"("openWidgetsOrderPerSidebar": [["battleList", "vip", "skills"]], "shownWidgetsPerSidebar": [3])")));
        });
    ASSERT_NE(window, 0u);
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const auto widgetLines = [&]() { return sidebarWidgetLogLines(0).join('\n').toStdString(); };
    QStringList shown{QStringLiteral("battleList"), QStringLiteral("vip"), QStringLiteral("skills")};
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    ASSERT_TRUE(waitFor([&]() { return sidebarWidgetsLeftOpen(0) == shown; })) << widgetLines();
    shown.sort();
    QImage image;
    const std::optional<TColumn> began = settledColumn(window, image);
    ASSERT_TRUE(began.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-began")));
    ASSERT_EQ(began->frames.size(), 3u) << began->describe();
    const int width = image.width();

    // The VIP list's close button, at the right of its title bar.
    const QPoint vipClose(width - 10, began->frames[1].first + 7);
    ASSERT_TRUE(m_X11.clickAt(window, vipClose.x(), vipClose.y()));
    ASSERT_TRUE(waitFor([&]() { return !sidebarWidgetsLeftOpen(0).contains(QStringLiteral("vip")); }))
        << widgetLines();
    const std::optional<TColumn> withoutVip = settledColumn(window, image, began);
    ASSERT_TRUE(withoutVip.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-novip")));

    ASSERT_TRUE(greetTheShopkeeperAndShowHisChannel(window, *map)) << dump();
    ASSERT_TRUE(tellTheShopkeeper(window, QStringLiteral("trade"), QStringLiteral("opened npc trade")))
        << dump();
    const std::optional<TColumn> trading = settledColumn(window, image, withoutVip);
    ASSERT_TRUE(trading.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-trade")));

    // The drop-down button beside the shop's shows the button bar; the VIP button is the third of
    // its first row.
    const QImage beforeBar = grab(window);
    ASSERT_TRUE(m_X11.clickAt(window, width - 19, 325));
    const QPoint vipButton(width - 91, 350);
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(vipButton) != beforeBar.pixel(vipButton); }));
    EXPECT_TRUE(keep(grab(window), QStringLiteral("testworld-column-shop-bar")));
    ASSERT_TRUE(m_X11.clickAt(window, vipButton.x(), vipButton.y()));
    ASSERT_TRUE(waitFor([&]() { return sidebarWidgetsLeftOpen(0).contains(QStringLiteral("vip")); }))
        << widgetLines();
    const std::optional<TColumn> vipOpened = settledColumn(window, image, trading);
    ASSERT_TRUE(vipOpened.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-vip")));
    // The button bar goes again, and gives the column back the room it took.
    ASSERT_TRUE(m_X11.clickAt(window, width - 19, 325));
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(vipButton) == beforeBar.pixel(vipButton); }));

    ASSERT_TRUE(
        tellTheShopkeeper(window, QStringLiteral("bye"), QStringLiteral("the world closed npc trade")))
        << dump();
    const std::optional<TColumn> after = columnAfterTheWorld(window, image);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-after")));
    EXPECT_EQ(after->widgets.join(QLatin1Char(',')).toStdString(), shown.join(QLatin1Char(',')).toStdString())
        << after->describe() << "\n"
        << widgetLines();
    EXPECT_EQ(after->frames.size(), 3u) << after->describe();
    for (const auto& [Top, Height] : after->frames)
    {
        EXPECT_GT(Height, 2 * TitleRows) << "a widget shows its title bar alone: " << after->describe();
    }
    ASSERT_FALSE(after->frames.empty());
    EXPECT_EQ(after->frames.front().first, began->frames.front().first) << after->describe();
    EXPECT_EQ(after->frames.back().first + after->frames.back().second,
              began->frames.back().first + began->frames.back().second)
        << "the frames leave room free: " << after->describe();

    // A logout, as the quit dialog's Logout, and a login.
    int logLinesBeforeLogin = 0;
    ASSERT_NO_FATAL_FAILURE(logOutAndInAgain(window, logLinesBeforeLogin));
    const std::optional<TColumn> again = columnAfterTheWorld(window, image);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(keep(image, QStringLiteral("testworld-column-shop-login")));
    EXPECT_TRUE(*again == *after) << "before the logout: " << after->describe()
                                  << "\nafter the login:   " << again->describe() << "\n"
                                  << widgetLines();
    // At the login each widget opens once, and none closes.
    QStringList opened;
    for (const QString& Name : after->widgets)
    {
        opened << QStringLiteral("Sidebar widget %1 opened").arg(Name);
    }
    QStringList atTheLogin = sidebarWidgetLogLines(logLinesBeforeLogin);
    atTheLogin.sort();
    EXPECT_EQ(atTheLogin.join(QLatin1Char('\n')).toStdString(), opened.join(QLatin1Char('\n')).toStdString());
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-column-shop-quit")));
}

// The prey dialog as a player uses it: its hotkey opens it (asking the world for the balances), a
// monster picked in the second slot's list is hunted, and the first slot's bonus is rerolled after
// the confirmation; Escape closes it.
TEST_F(TestWorldTest, ThePreyDialogSendsThePlayersChoicesToTheWorld)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    ASSERT_TRUE(m_X11.pressKey(window, KeyY, false, true));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("balance 10 asked")))
        << m_WorldLines.join('\n').toStdString();

    // The locked third slot's unlock button is the first long run of button blue the dialog shows:
    // from it, the three slot views' places (213 pixels wide, 5 apart; the unlock section 180
    // below a view's top).
    const QRgb ButtonBlue = qRgb(0x1e, 0x4a, 0x7a);
    const auto firstLongBlueRun = [&](const QImage& Image)
    {
        for (int y = 0; y < Image.height(); ++y)
        {
            int run = 0;
            for (int x = 0; x < Image.width(); ++x)
            {
                run = (Image.pixel(x, y) & 0xFFFFFF) == (ButtonBlue & 0xFFFFFF) ? run + 1 : 0;
                if (run == 150)
                {
                    return QPoint(x - 149, y);
                }
            }
        }
        return QPoint(-1, -1);
    };
    QImage dialog;
    QPoint unlock(-1, -1);
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            dialog = grab(window);
            unlock = firstLongBlueRun(dialog);
            return unlock.y() > 180;
        },
        GameTimeoutMilliseconds));
    EXPECT_TRUE(dialog.save(artifactPath(QStringLiteral("testworld-prey"))));
    // The button's frame is one pixel in from the section's edge, which is four in from the view's.
    const int thirdLeft = unlock.x() - 5;
    const int top = unlock.y() - 181;
    const auto viewLeft = [&](int Slot) { return thirdLeft - (2 - Slot) * 218; };

    // The second slot offers its list: the first monster, then the confirm button beside the
    // list reroll button under the list.
    readWorldOutput();
    ASSERT_TRUE(m_X11.clickAt(window, viewLeft(1) + 40, top + 55));
    ASSERT_TRUE(m_X11.clickAt(window, viewLeft(1) + 176, top + 180));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("prey slot 1 hunts Rat")))
        << m_WorldLines.join('\n').toStdString();

    // The first slot's bonus reroll asks first; Return confirms, once the confirmation stands.
    ASSERT_TRUE(m_X11.clickAt(window, viewLeft(0) + 176, top + 213));
    bool rerolled = false;
    for (int attempt = 0; attempt < 10 && !rerolled; ++attempt)
    {
        if (attempt == 1)
        {
            EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-prey-confirmation"))));
        }
        m_X11.pressKey(window, KeyReturn);
        rerolled = waitUntil(
            [&]()
            {
                readWorldOutput();
                return m_WorldLines.contains(QStringLiteral("prey bonus reroll slot 0 grade 7"));
            },
            1000);
    }
    ASSERT_TRUE(rerolled) << m_WorldLines.join('\n').toStdString();
    // The world's answers reach the dialog: the second slot hunts, so its green confirm button
    // has gone.
    const auto isGreen = [](QRgb Pixel) { return qGreen(Pixel) > 120 && qGreen(Pixel) > qRed(Pixel) + 50; };
    QImage answered;
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            answered = grab(window);
            return !isGreen(answered.pixel(viewLeft(1) + 176, top + 180));
        },
        GameTimeoutMilliseconds));
    EXPECT_TRUE(answered.save(artifactPath(QStringLiteral("testworld-prey-rerolled"))));

    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-prey-quit")));
}

// The chat console under the map: typed lines reach the world, its answers show in the console, a
// private message to nobody is refused, a line with the password is never sent, and a clicked NPC
// keyword is sent as a line.
TEST_F(TestWorldTest, TheChatConsoleSendsTypedLinesAndShowsTheWorldsAnswers)
{
    ASSERT_TRUE(m_Installation.isValid());
    ASSERT_TRUE(m_X11.isConnected());
    ASSERT_TRUE(startWorld()) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(writeInstallationFiles());
    const uint32_t window = startClient();
    ASSERT_NE(window, 0u) << m_Client.readAll().toStdString();
    ASSERT_TRUE(logInAndEnter(window));
    // Keys go to the chat only once the game screen stands: before, the character list takes them.
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    const auto sendLine = [&](const QString& Line)
    { return m_X11.typeText(window, Line) && m_X11.pressKey(window, KeyReturn); };
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    const auto pressKeys = [&](uint32_t Key, int Count)
    {
        bool pressed = true;
        for (int press = 0; press < Count; ++press)
        {
            pressed = m_X11.pressKey(window, Key) && pressed;
        }
        return pressed;
    };
    // Clears the input line, types the line with Return and waits for the world to report it;
    // again up to the given number of tries, each first pressing the given key once (or none).
    const auto sendUntilTheWorldSays =
        [&](const QString& Line, const QString& WorldLine, int Tries, uint32_t FirstKey)
    {
        for (int attempt = 0; attempt < Tries; ++attempt)
        {
            if ((FirstKey != 0 && !m_X11.pressKey(window, FirstKey)) || !pressKeys(KeyBackSpace, 24) ||
                !sendLine(Line))
            {
                return false;
            }
            if (waitUntil(
                    [&]()
                    {
                        readWorldOutput();
                        return m_WorldLines.contains(WorldLine);
                    },
                    3000))
            {
                return true;
            }
        }
        return false;
    };

    // The chat is on from the start: keys become text, Return sends the line. Keys typed while the
    // game screen still comes up may go nowhere, so the first line is typed until it arrives.
    ASSERT_TRUE(
        sendUntilTheWorldSays(QStringLiteral("hello world"), QStringLiteral("said hello world"), 10, 0))
        << dump();

    // The server refuses a private message to a player who is not there; the name stays in the
    // input line for the next message.
    ASSERT_TRUE(sendLine(QStringLiteral("*Nobody* are you there")));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("refused private to Nobody"))) << dump();
    ASSERT_TRUE(pressKeys(KeyBackSpace, 9));

    // A line holding the password is not sent; the warning's Return closes it. The warning may take
    // a moment to come up: Return until a further line gets through.
    const QString password = m_WorldValues.value(QStringLiteral("password"));
    ASSERT_TRUE(sendLine(QStringLiteral("my word is ") + password));
    ASSERT_TRUE(sendUntilTheWorldSays(QStringLiteral("after the warning"),
                                      QStringLiteral("said after the warning"), 5, KeyReturn))
        << dump();
    for (const QString& line : m_WorldLines)
    {
        EXPECT_FALSE(line.contains(password) && line.startsWith(QLatin1String("said"))) << line.toStdString();
    }

    // A greeting opens the shopkeeper's channel; a click on a keyword of his answer sends it.
    ASSERT_TRUE(greetTheShopkeeperAndShowHisChannel(window, *map)) << dump();
    // The middle of the lowest keyword in the console, which fills the lower part of the window
    // left of the sidebar: up from its lowest blue pixel while its glyphs stay blue.
    const auto keywordPoint = [&](const QImage& Image) -> std::optional<QPoint>
    {
        for (int y = Image.height() - 1; y > Image.height() / 2; --y)
        {
            for (int x = 0; x < Image.width() - 200; ++x)
            {
                if (!isKeywordPixel(Image.pixel(x, y)))
                {
                    continue;
                }
                int top = y;
                for (int up = y; up > y - 16; --up)
                {
                    for (int across = x; across < std::min(Image.width(), x + 12); ++across)
                    {
                        top = isKeywordPixel(Image.pixel(across, up)) ? up : top;
                    }
                }
                return QPoint(x + 2, (top + y) / 2);
            }
        }
        return std::nullopt;
    };
    QImage console;
    std::optional<QPoint> keyword;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            console = grab(window);
            keyword = keywordPoint(console);
            return keyword.has_value();
        },
        GameTimeoutMilliseconds))
        << console.save(artifactPath(QStringLiteral("testworld-chat")));
    EXPECT_TRUE(console.save(artifactPath(QStringLiteral("testworld-chat"))));
    readWorldOutput();
    const int linesBeforeClick = m_WorldLines.size();
    const auto keywordSent = [&]()
    {
        readWorldOutput();
        return std::any_of(m_WorldLines.begin() + linesBeforeClick, m_WorldLines.end(),
                           [](const QString& Line) { return Line.startsWith(QLatin1String("npc ")); });
    };
    // A click while the view still settles may miss the word: the player clicks again.
    bool sent = false;
    for (int attempt = 0; attempt < 5 && !sent && keyword; ++attempt)
    {
        ASSERT_TRUE(m_X11.clickAt(window, keyword->x(), keyword->y()));
        sent = waitUntil(keywordSent, 3000);
        keyword = keywordPoint(grab(window));
    }
    ASSERT_TRUE(sent) << dump();
    // Typed into the shopkeeper's tab, a line goes to him.
    ASSERT_TRUE(sendLine(QStringLiteral("apples")));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("npc apples"))) << dump();
    // The console scrolls with the shopkeeper's answer.
    QImage answered;
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            answered = grab(window);
            return answered != console;
        },
        GameTimeoutMilliseconds));
    EXPECT_TRUE(answered.save(artifactPath(QStringLiteral("testworld-chat-npc"))));

    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-chat-quit")));
}

// After a death the client enters the world again in the same game, and the world opens its
// chat channel once more: the player's tab stays, so the next line still goes to the local chat.
TEST_F(TestWorldTest, AfterADeathTheChatKeepsThePlayersTab)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    // Types the line with Return until the world reports one of the lines; the one it reported.
    const auto sendUntilTheWorldSaysOneOf = [&](const QString& Line, const QStringList& WorldLines)
    {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            const int linesBefore = m_WorldLines.size();
            if (!retypeLine(window, Line))
            {
                return QString();
            }
            QString said;
            waitUntil(
                [&]()
                {
                    readWorldOutput();
                    for (const QString& WorldLine : WorldLines)
                    {
                        said = m_WorldLines.mid(linesBefore).contains(WorldLine) ? WorldLine : said;
                    }
                    return !said.isEmpty();
                },
                3000);
            if (!said.isEmpty())
            {
                return said;
            }
        }
        return QString();
    };

    ASSERT_EQ(sendUntilTheWorldSaysOneOf(QStringLiteral("hello"), {QStringLiteral("said hello")}),
              QStringLiteral("said hello"))
        << dump();
    ASSERT_EQ(sendUntilTheWorldSaysOneOf(QStringLiteral("die"), {QStringLiteral("died")}),
              QStringLiteral("died"))
        << dump();
    // OK of the death dialog enters the world again.
    const int linesBeforeEntering = m_WorldLines.size();
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            m_X11.pressKey(window, KeyReturn);
            return waitUntil(
                [&]()
                {
                    readWorldOutput();
                    return m_WorldLines.mid(linesBeforeEntering).contains(QLatin1String(EnteredLine));
                },
                1000);
        },
        GameTimeoutMilliseconds))
        << dump();
    // What the world reports for a line in its chat channel (id 10), the tab the new login opened.
    const QString channelLine = QStringLiteral("channel 10 again");
    EXPECT_EQ(
        sendUntilTheWorldSaysOneOf(QStringLiteral("again"), {QStringLiteral("said again"), channelLine}),
        QStringLiteral("said again"))
        << dump();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-after-death"))));
    EXPECT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-after-death-quit")));
}

// Looking at the sign brings the server's question; the keys answer it, the server refuses the way
// it has closed and asks again, and takes the open one.
TEST_F(TestWorldTest, TheSignsDialogIsAnsweredByKeysAndTheServerRefusesTheClosedWay)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    ASSERT_NO_FATAL_FAILURE(enterAndMeasureTheMap(window, map));
    const QPoint sign = map->fieldCentre(1, 3);

    // The dialog is centred in the window. Its lower left part is plain background, one colour over
    // three points that lie on two different fields of the map when no dialog covers them: a
    // creature walking over one point does not look like the dialog.
    const QImage start = grab(window);
    const QPoint probe(start.width() / 2 - 100, start.height() / 2 + 65);
    const std::array<QPoint, 3> background{probe, probe - QPoint(0, 20), probe + QPoint(80, 0)};
    const auto dialogShown = [&](const QImage& Image)
    {
        const QRgb colour = Image.pixel(background[0]);
        return std::all_of(background.begin(), background.end(),
                           [&](const QPoint& Point)
                           { return Image.pixel(Point) == colour && start.pixel(Point) != colour; });
    };
    const auto lookAtTheSignAndWaitForTheDialog = [&](int DialogId)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        // The last dialog must be gone from the screen first, or its picture would count.
        if (!waitFor([&]() { return !dialogShown(grab(window)); }))
        {
            return false;
        }
        const QImage menu = openMenuAt(window, sign);
        return !menu.isNull() && m_X11.clickAt(window, sign.x() + 20, sign.y() + 12) &&
               worldReportsSince(linesBefore, QStringLiteral("dialog %1 asked").arg(DialogId)) &&
               waitFor([&]() { return dialogShown(grab(window)); });
    };
    ASSERT_TRUE(lookAtTheSignAndWaitForTheDialog(1)) << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-servermodal"))));

    // Down chooses South, Return answers with Go: the way is closed, the sign refuses and asks again.
    readWorldOutput();
    int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.pressKey(window, KeyDown));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("dialog 1 refused 1 2")))
        << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(worldReportsSince(linesBefore, QStringLiteral("dialog 2 asked")));
    // The new dialog comes with North chosen. A Return that comes before it is shown goes to the
    // game, which leaves it alone, so Return is pressed until the answer arrives.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            return m_X11.pressKey(window, KeyReturn) &&
                   waitUntil(
                       [&]()
                       {
                           readWorldOutput();
                           return m_WorldLines.mid(linesBefore)
                               .contains(QStringLiteral("dialog 2 answered north"));
                       },
                       3000);
        },
        GameTimeoutMilliseconds))
        << m_WorldLines.join('\n').toStdString();
    readWorldOutput();
    EXPECT_FALSE(m_WorldLines.mid(linesBefore).contains(QStringLiteral("refused answer to dialog 2")));

    // Escape cancels the third question.
    ASSERT_TRUE(lookAtTheSignAndWaitForTheDialog(3)) << m_WorldLines.join('\n').toStdString();
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("dialog 3 cancelled")))
        << m_WorldLines.join('\n').toStdString();
    // No key of the dialogs walked the player.
    for (const QString& line : m_WorldLines)
    {
        EXPECT_FALSE(line.startsWith(QLatin1String("step to "))) << line.toStdString();
    }
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-servermodal-quit")));
}

// The backpack on the player's back opens by a right click on its inventory slot; its coins are
// dragged onto the map with the button held.
TEST_F(TestWorldTest, TheBackpackOpensFromTheInventoryAndItsCoinsAreDraggedOntoTheMap)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    enterAndMeasureTheMap(window, map);
    ASSERT_FALSE(HasFatalFailure());

    TOpenedBackpack opened;
    ASSERT_NO_FATAL_FAILURE(openTheBackpack(window, opened));
    EXPECT_TRUE(opened.picture.save(artifactPath(QStringLiteral("testworld-backpack"))));

    // The coins fill the first slot, below the window's title bar.
    const QPoint coins = opened.coins;
    const QPoint east = map->fieldCentre(1, 0);
    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.dragFromTo(window, coins.x(), coins.y(), east.x(), east.y()));
    // The whole stack goes by default, without the dialog that asks how many.
    EXPECT_TRUE(
        worldReportsSince(linesBefore, QStringLiteral("moved 37 of %1 from container 0 slot 0 to 101 100 7")
                                           .arg(quelm::assetgenerator::object::Coins)))
        << m_WorldLines.join('\n').toStdString();
    // The world sends the backpack again: the ring moves up into the first slot.
    EXPECT_TRUE(waitFor([&]() { return grab(window).pixel(coins) != opened.picture.pixel(coins); }));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-backpack-moved"))));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-backpack-quit")));
}

// Pixels of a caption drawn in a light colour: its letters, as against the button beneath.
int letterPixels(const QImage& Image, const QRect& Area)
{
    int letters = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
    {
        for (int x = Area.left(); x <= Area.right(); ++x)
        {
            letters += qGray(Image.pixel(x, y)) > 150 ? 1 : 0;
        }
    }
    return letters;
}

// Captions drawn in the small button font keep their letters when later texts bring new letters of
// that font: a player trade adds the names of both sides, the hotkey page its own captions and those
// of the other pages. Each caption must look as it did in the first frame of the game (or of the
// page), not as the solid blocks its letters once became under OpenGL.
TEST_F(TestWorldTest, CaptionsKeepTheirLettersThroughAPlayerTradeAndTheHotkeyPage)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    enterAndMeasureTheMap(window, map);
    ASSERT_FALSE(HasFatalFailure());

    // "Centre" below the minimap, "Stop" beside the inventory's bars and "Chat On" at the chat's
    // right end, each within its button.
    const QImage first = grab(window);
    EXPECT_TRUE(first.save(artifactPath(QStringLiteral("testworld-captions-first"))));
    const int width = first.width();
    const std::array<std::pair<const char*, QRect>, 3> captions{
        {{"Centre", QRect(width - 60, 101, 52, 15)},
         {"Stop", QRect(width - 51, 262, 42, 14)},
         {"Chat On", QRect(width - 244, first.height() - 20, 64, 16)}}};
    for (const auto& [Caption, Area] : captions)
    {
        ASSERT_GT(letterPixels(first, Area), 10) << Caption;
    }

    QImage opened;
    int linesBefore = 0;
    ASSERT_NO_FATAL_FAILURE(
        offerTheCoinsToTia(window, *map, QStringLiteral("testworld-captions"), opened, linesBefore));
    const QImage trading = grab(window);
    EXPECT_TRUE(trading.save(artifactPath(QStringLiteral("testworld-captions-trade"))));
    for (const auto& [Caption, Area] : captions)
    {
        EXPECT_TRUE(trading.copy(Area) == first.copy(Area)) << Caption;
    }

    // Ctrl+K shows the hotkey page; its tab captions run across the top of the centred dialog.
    const QRect tabs(width / 2 - 254, 35, 352, 14);
    const QPoint hotkeysTab(width / 2 + 11, 41);
    const QPoint messagesTab(width / 2 - 48, 41);
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt)
    {
        ASSERT_TRUE(m_X11.pressKey(window, 'k', false, true));
        shown = waitUntil([&]() { return letterPixels(grab(window), tabs) > 100; }, 1500);
    }
    ASSERT_TRUE(shown);
    // The pointer rests on the hotkeys tab in both pictures.
    ASSERT_TRUE(m_X11.clickAt(window, hotkeysTab.x(), hotkeysTab.y()));
    // Taken once several grabs in a row agree: on a loaded machine the first may still show the
    // click being taken, which no later picture would match.
    QImage hotkeys;
    int unchangedGrabs = 0;
    ASSERT_TRUE(waitFor(
        [&]()
        {
            const QImage previous = hotkeys;
            hotkeys = grab(window);
            unchangedGrabs =
                !previous.isNull() && previous.copy(tabs) == hotkeys.copy(tabs) ? unchangedGrabs + 1 : 0;
            return unchangedGrabs >= 5;
        }));
    EXPECT_TRUE(hotkeys.save(artifactPath(QStringLiteral("testworld-captions-hotkeys"))));
    ASSERT_TRUE(m_X11.clickAt(window, messagesTab.x(), messagesTab.y()));
    ASSERT_TRUE(waitFor([&]() { return grab(window).copy(tabs) != hotkeys.copy(tabs); }));
    ASSERT_TRUE(m_X11.clickAt(window, hotkeysTab.x(), hotkeysTab.y()));
    QImage again;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            again = grab(window);
            return again.copy(tabs) == hotkeys.copy(tabs);
        }));
    EXPECT_TRUE(again.save(artifactPath(QStringLiteral("testworld-captions-hotkeys-again"))));
    for (const auto& [Caption, Area] : captions)
    {
        if (!Area.intersects(QRect(width / 2 - 270, 0, 540, first.height())))
        {
            EXPECT_TRUE(again.copy(Area) == first.copy(Area)) << Caption;
        }
    }
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-captions-quit")));
}

// Whether a dialog of the width is drawn centred across the window: its light left border runs
// down at least 60 pixels.
bool showsCentredDialogOfWidth(const QImage& Image, int Width)
{
    const int left = (Image.width() - Width) / 2;
    int longest = 0;
    for (int x = left - 1; x <= left + 2; ++x)
    {
        int run = 0;
        for (int y = 0; y < Image.height(); ++y)
        {
            run = isNearColour(Image.pixel(x, y), qRgb(0x64, 0x64, 0x64)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest >= 60;
}

// A crash of an earlier run as the client's crash handler leaves it in the crashdump folder: the
// dump, a header and a few stack words, and beside it the field file that the handler writes.
bool writeCrashDump(const QString& Folder, const QString& DumpId, QByteArray& Dump)
{
    ::shared::TCrashDumpHeader header{};
    std::memcpy(header.magic, ::shared::CrashDumpMagic, sizeof(header.magic));
    header.version = ::shared::CrashDumpFormatVersion;
    header.headerSize = sizeof(header);
    header.signal = SIGSEGV;
    header.timestampSeconds = static_cast<std::uint64_t>(QDateTime::currentSecsSinceEpoch());
    header.stackBytes = 32;
    Dump = QByteArray(reinterpret_cast<const char*>(&header), sizeof(header)) + QByteArray(32, '\x5a');
    QFile file(QDir(Folder).filePath(DumpId + QStringLiteral(".dmp")));
    if (!QDir().mkpath(Folder) || !file.open(QIODevice::WriteOnly) || file.write(Dump) != Dump.size())
    {
        return false;
    }
    ::shared::TCrashHandler& handler = ::shared::TCrashHandler::instance();
    handler.setReportField(QStringLiteral("Character"), QStringLiteral("Test Knight"));
    handler.writeReportFields(Folder, DumpId);
    handler.removeField(QStringLiteral("Character"));
    return true;
}

// The next start after a crash offers its report; the player adds a comment and sends it. The test
// world's receiver takes it, the dump is gone, and the start after that offers nothing.
TEST_F(TestWorldTest, ACrashReportIsSentToTheWorldAndNotOfferedAgain)
{
    ASSERT_TRUE(m_Installation.isValid() && m_X11.isConnected());
    ASSERT_TRUE(startWorld()) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(writeInstallationFiles());
    const QString dumps = m_Installation.filePath(QStringLiteral("crashdump"));
    const QString dumpId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QByteArray dump;
    ASSERT_TRUE(writeCrashDump(dumps, dumpId, dump));
    const QStringList dumpFiles{QStringLiteral("*.dmp"), QStringLiteral("*.dmp.json")};
    ASSERT_EQ(QDir(dumps).entryList(dumpFiles, QDir::Files).size(), 2);

    uint32_t window = startClient();
    ASSERT_NE(window, 0u);
    QImage offer;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            offer = grab(window);
            return showsCentredDialogOfWidth(offer, 450);
        },
        GameTimeoutMilliseconds))
        << offer.save(artifactPath(QStringLiteral("testworld-crashreport-missing")));
    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    // The comment field has the focus; Return sends.
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("it closed")));
    EXPECT_TRUE(waitFor([&]() { return grab(window) != offer; }));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-crashreport"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(worldReportsSince(
        linesBefore, QStringLiteral("crash report %1.dmp %2 bytes").arg(dumpId).arg(dump.size())))
        << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("crash report field Comment: it closed")));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("crash report field Character: Test Knight")));
    EXPECT_FALSE(m_WorldLines.join('\n').contains(QStringLiteral("crash report refused")));
    // Taken, so gone; the dialog is closed and no notice of a failure follows.
    EXPECT_TRUE(waitFor([&]() { return QDir(dumps).entryList(dumpFiles, QDir::Files).isEmpty(); }));
    const QImage after = grab(window);
    EXPECT_TRUE(after.save(artifactPath(QStringLiteral("testworld-crashreport-sent"))));
    EXPECT_FALSE(showsCentredDialogOfWidth(after, 450));
    QFile log(m_Installation.filePath(QStringLiteral("log/client.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("Uploading crash report failed"));
    log.close();

    m_X11.requestClose(window);
    if (!waitUntil([&]() { return m_Client.state() == QProcess::NotRunning; }, 10000))
    {
        m_Client.kill();
        m_Client.waitForFinished(5000);
    }
    m_Client.readAll();
    ASSERT_TRUE(QFile::remove(log.fileName()));
    // Every line of the first report is read before the count that the second start must keep, so
    // that a field line still in the pipe is not taken for a report sent again.
    readWorldOutput();
    window = startClient();
    ASSERT_NE(window, 0u);
    // The offer comes before the game window is reported built; a few frames later still nothing.
    for (int frame = 0; frame < 5; ++frame)
    {
        const QImage image = grab(window);
        ASSERT_FALSE(showsCentredDialogOfWidth(image, 450))
            << image.save(artifactPath(QStringLiteral("testworld-crashreport-again")));
    }
    const int reports = static_cast<int>(
        std::count_if(m_WorldLines.begin(), m_WorldLines.end(),
                      [](const QString& Line) { return Line.startsWith(QStringLiteral("crash report ")); }));
    readWorldOutput();
    EXPECT_EQ(std::count_if(m_WorldLines.begin(), m_WorldLines.end(),
                            [](const QString& Line)
                            { return Line.startsWith(QStringLiteral("crash report ")); }),
              reports);
}

// Coins dragged onto the map lie there: the map's menu looks at them and the world names them, a
// tree's field refuses them (they stay), and they go back into the backpack.
TEST_F(TestWorldTest, CoinsDroppedOnTheMapAreLookedAtRefusedOnATreeAndPickedUpAgain)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    ASSERT_NO_FATAL_FAILURE(enterAndMeasureTheMap(window, map));
    TOpenedBackpack opened;
    ASSERT_NO_FATAL_FAILURE(openTheBackpack(window, opened));
    const int coins = quelm::assetgenerator::object::Coins;
    const QPoint slot = opened.coins;
    const QPoint east = map->fieldCentre(1, 0);
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    ASSERT_NO_FATAL_FAILURE(dropTheBackpacksCoinsEast(window, slot, east));

    // Look is the first row of the field's menu; the world names the stack.
    readWorldOutput();
    int linesBefore = m_WorldLines.size();
    const QImage menu = openMenuAt(window, east);
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu.save(artifactPath(QStringLiteral("testworld-dropped-menu"))));
    ASSERT_TRUE(m_X11.clickAt(window, east.x() + 20, east.y() + 12));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("looked: You see 37 gold coins."))) << dump();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-dropped-look"))));

    // The tree six fields east and four south takes nothing.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    const QPoint tree = map->fieldCentre(6, 4);
    ASSERT_TRUE(m_X11.dragFromTo(window, east.x(), east.y(), tree.x(), tree.y()));
    EXPECT_TRUE(worldReportsSince(
        linesBefore, QStringLiteral("refused move of %1 to 106 104 7: There is not enough room.").arg(coins)))
        << dump();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-dropped-refused"))));

    // Back into the backpack's window.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.dragFromTo(window, east.x(), east.y(), slot.x() + 40, slot.y()));
    EXPECT_TRUE(waitUntil(
        [&]()
        {
            readWorldOutput();
            return std::any_of(
                m_WorldLines.begin() + linesBefore, m_WorldLines.end(),
                [&](const QString& Line) {
                    return Line.startsWith(
                        QStringLiteral("moved 37 of %1 from 101 100 7 to container 0").arg(coins));
                });
        },
        GameTimeoutMilliseconds))
        << dump();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-dropped-quit")));
}

// The shopkeeper's answer to a greeting shows over his own field, three west and two north of the
// player; two steps east the player stands too far from him to be heard.
TEST_F(TestWorldTest, TheShopkeeperAnswersFromHisFieldAndOnlyWhenNear)
{
    // The answer is found as the new pixels of his colour, which a wanderer of a like colour would
    // bring too, walking near the player while a loaded machine passes the greeting on.
    m_WorldArguments = QStringList{QStringLiteral("--still-wanderers")};
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    ASSERT_NO_FATAL_FAILURE(enterAndMeasureTheMap(window, map));
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const QRgb npcText = qRgb(96, 248, 248);
    const QRect mapArea(map->fieldCentre(-7, -5) - QPoint(map->fieldSize / 2, map->fieldSize / 2),
                        QSize(15 * map->fieldSize, 11 * map->fieldSize));

    const QImage before = grab(window);
    ASSERT_TRUE(sayUntilTheWorldReports(window, QStringLiteral("hi"), QStringLiteral("said hi"))) << dump();
    // The new pixels of the shopkeeper's colour on the map: their middle lies nearer to his field
    // than to the player's.
    QImage answered;
    double middleX = 0;
    const bool shown = waitUntil(
        [&]()
        {
            answered = grab(window);
            int count = 0;
            qint64 sumX = 0;
            for (int y = mapArea.top(); y <= mapArea.bottom(); ++y)
            {
                for (int x = mapArea.left(); x <= mapArea.right(); ++x)
                {
                    if (isNearColour(answered.pixel(x, y), npcText) &&
                        !isNearColour(before.pixel(x, y), npcText))
                    {
                        ++count;
                        sumX += x;
                    }
                }
            }
            middleX = count > 0 ? double(sumX) / count : 0;
            return count > 40;
        },
        GameTimeoutMilliseconds);
    EXPECT_TRUE(answered.save(artifactPath(QStringLiteral("testworld-npc-answer"))));
    ASSERT_TRUE(shown) << dump();
    EXPECT_LT(std::abs(middleX - map->fieldCentre(-3, -2).x()), std::abs(middleX - map->playerCentre.x()))
        << middleX;

    // Five fields away he does not hear the greeting.
    ASSERT_TRUE(m_X11.pressKey(window, KeyRight));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("step to 101 100 7"))) << dump();
    ASSERT_TRUE(m_X11.pressKey(window, KeyRight));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("step to 102 100 7"))) << dump();
    ASSERT_TRUE(sayUntilTheWorldReports(window, QStringLiteral("hi"), QStringLiteral("npc did not hear hi")))
        << dump();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-npc-quit")));
}

// The minimap shows the wall north of the start in its own dark colour, and the chest blocks
// the way in the client as in the world: a click on the field beyond it, straight ahead, walks
// around it, and no step is ever refused on the chest's field.
TEST_F(TestWorldTest, TheMinimapShowsTheWallAndAWalkGoesAroundTheChest)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    ASSERT_NO_FATAL_FAILURE(enterAndMeasureTheMap(window, map));
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    // The minimap, in the top right corner, shows the fields seen one pixel each: the meadow in its
    // green, and the wall as the row along its top edge (the sixteen fields left and right of the
    // gap), in the wall's own dark grey.
    const QImage screen = grab(window);
    EXPECT_TRUE(screen.save(artifactPath(QStringLiteral("testworld-minimap-wall"))));
    QRect meadow;
    for (int y = 0; y < 140; ++y)
    {
        for (int x = screen.width() - 180; x < screen.width(); ++x)
        {
            meadow |= isNearColour(screen.pixel(x, y), qRgb(0, 204, 0)) ? QRect(x, y, 1, 1) : QRect();
        }
    }
    ASSERT_FALSE(meadow.isEmpty());
    int wallPixels = 0;
    for (int y = meadow.top() - 2; y <= meadow.top() + 2; ++y)
    {
        for (int x = meadow.left(); x <= meadow.right(); ++x)
        {
            wallPixels += isNearColour(screen.pixel(x, y), qRgb(102, 102, 102)) ? 1 : 0;
        }
    }
    EXPECT_GE(wallPixels, 12);

    // Two fields east the chest stands two fields north of the player: the straight way four fields
    // north leads through it.
    ASSERT_TRUE(m_X11.pressKey(window, KeyRight));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("step to 101 100 7"))) << dump();
    ASSERT_TRUE(m_X11.pressKey(window, KeyRight));
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("step to 102 100 7"))) << dump();
    // A click goes to the field under the pointer as the client shows it, so only once the map has
    // followed the player's last step: when the world has been quiet for a while.
    ASSERT_TRUE(waitUntilTheWorldIsQuiet());
    const int linesBefore = m_WorldLines.size();
    const QPoint beyond = map->fieldCentre(0, -4);
    ASSERT_TRUE(m_X11.clickAt(window, beyond.x(), beyond.y()));
    const bool arrived = worldReportsSince(linesBefore, QStringLiteral("step to 102 96 7"));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-around-the-chest"))));
    EXPECT_TRUE(arrived) << dump();
    EXPECT_FALSE(m_WorldLines.mid(linesBefore).contains(QStringLiteral("refused step to 102 98 7")))
        << dump();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-chest-quit")));
}

// The pond south-east of the start is water lying on the grass. A click on it looks at the
// water, not at the grass under it: the world answers the look with the text of what it names.
TEST_F(TestWorldTest, AClickOnThePondLooksAtTheWater)
{
    uint32_t window = 0;
    std::optional<TMapGeometry> map;
    ASSERT_NO_FATAL_FAILURE(enterAndMeasureTheMap(window, map));
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    // Three steps east bring the pond's west corner into view.
    for (int x = 101; x <= 103; ++x)
    {
        ASSERT_TRUE(m_X11.pressKey(window, KeyRight));
        ASSERT_TRUE(waitForWorldLine(QStringLiteral("step to %1 100 7").arg(x))) << dump();
    }
    ASSERT_TRUE(waitUntilTheWorldIsQuiet());
    for (const QPoint& field : {QPoint(108, 104), QPoint(109, 105)})
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        const QPoint point = map->fieldCentre(field.x() - 103, field.y() - 100);
        ASSERT_TRUE(m_X11.clickAt(window, point.x(), point.y()));
        ASSERT_TRUE(
            worldReportsSince(linesBefore, QStringLiteral("look at %1 %2 7").arg(field.x()).arg(field.y())))
            << dump();
        EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("looked: You see water."))) << dump();
    }
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-pond-look"))));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-pond-quit")));
}

// The frame-rate history names the renderer that draws: under the software scene graph that one,
// although the automatic choice applied desktop OpenGL, which the machine offers.
TEST_F(TestWorldTest, TheFrameRateHistoryNamesTheRendererThatDraws)
{
    const bool software = qEnvironmentVariable("QUELM_TEST_RENDERER") == QLatin1String("software");
    ASSERT_TRUE(m_Installation.isValid() && m_X11.isConnected());
    ASSERT_TRUE(startWorld()) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(writeInstallationFiles());
    {
        // A history every second, sampled ten times in it, instead of once a minute.
        QFile config(m_Installation.filePath(QStringLiteral("conf/config.ini")));
        ASSERT_TRUE(config.open(QIODevice::Append));
        config.write("\n[FPSHISTORY]\nsampleRateMsec=100\nuploadRateSec=1\n");
    }
    const uint32_t window = startClient();
    ASSERT_NE(window, 0u) << m_Client.readAll().toStdString();
    const int drawing = software ? 3 : 1;
    EXPECT_TRUE(waitForWorldLine(QStringLiteral("frame rates drawn by renderer %1").arg(drawing)))
        << m_WorldLines.join('\n').toStdString();
    // The log, and with it the crash reports, name the same one.
    QFile log(m_Installation.filePath(QStringLiteral("log/client.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("Renderer in use: %1\n").arg(drawing).toUtf8()));
}

// The invited account is asked to the survey between the login and the character list; Escape
// asks later, which the options keep for that survey.
TEST_F(TestWorldTest, TheInvitedAccountIsAskedToTheSurveyBeforeTheCharacterList)
{
    bool surveyShown = false;
    m_AnswerBeforeTheList = [&](uint32_t Window)
    {
        QImage dialog;
        surveyShown = waitUntil(
            [&]()
            {
                dialog = grab(Window);
                return showsCentredDialogOfWidth(dialog, 410);
            },
            GameTimeoutMilliseconds);
        EXPECT_TRUE(dialog.save(artifactPath(QStringLiteral("testworld-survey"))));
        return surveyShown && m_X11.pressKey(Window, KeyEscape);
    };
    const uint32_t window = enterTheGame(
        [this]() {
            m_WorldValues.insert(QStringLiteral("account"),
                                 m_WorldValues.value(QStringLiteral("invited-account")));
        });
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(surveyShown);
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-survey-quit")));

    QFile options(m_Installation.filePath(QStringLiteral("conf/clientoptions.json")));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QJsonObject survey =
        QJsonDocument::fromJson(options.readAll()).object().value(QStringLiteral("survey")).toObject();
    EXPECT_EQ(survey.value(QStringLiteral("id")).toInt(), 7);
    EXPECT_EQ(survey.value(QStringLiteral("status")).toInt(), 1) << "asked later";
}

// The lapsing character's premium time ends a few seconds into the game; the game goes on.
TEST_F(TestWorldTest, TheLapsingCharactersPremiumEndsWhileItPlays)
{
    m_WorldArguments = QStringList{QStringLiteral("--premium-end-seconds"), QStringLiteral("5")};
    const uint32_t window = enterTheGame({}, 5, QStringLiteral("entered Test Lapsing at 100 100 7"));
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitForWorldLine(QStringLiteral("premium ended for Test Lapsing")))
        << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-premium-ended"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyUp));
    EXPECT_TRUE(waitForWorldLine(QLatin1String(StepNorthLine))) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-premium-quit")));
}

// The shopkeeper opens the depot's market. As a player: search an item by name, browse it, buy
// from a sell offer, put up a buy offer, look at the own offers and the history, leave.
TEST_F(TestWorldTest, TheShopkeeperOpensTheMarketWhereThePlayerTradesAnItem)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value());
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };

    // Typed into the shopkeeper's channel, the keyword opens the market. It is typed once: a
    // second one would open the market again in the middle of the trade.
    ASSERT_TRUE(greetTheShopkeeperAndShowHisChannel(window, *map))
        << grab(window).save(artifactPath(QStringLiteral("testworld-market-greeting"))) << dump();
    readWorldOutput();
    const int linesBeforeKeyword = m_WorldLines.size();
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("market")) && m_X11.pressKey(window, KeyReturn));
    ASSERT_TRUE(worldReportsSince(linesBeforeKeyword, QStringLiteral("market opened"))) << dump();
    // The market dialog is 750 by 452 pixels, in the middle of the window; places count from its
    // top left corner.
    const QImage start = grab(window);
    const QPoint corner((start.width() - 750) / 2, (start.height() - 452) / 2);
    ASSERT_TRUE(waitFor([&]() { return showsDialogFrame(grab(window), QRect(corner, QSize(750, 452))); }))
        << grab(window).save(artifactPath(QStringLiteral("testworld-market-notshown")));
    const auto clickInMarket = [&](int X, int Y)
    { return m_X11.clickAt(window, corner.x() + X, corner.y() + Y); };
    // Clicks the place until the world reports the line, as a player clicks again when the first
    // click came before the dialog was ready. A row to choose first is chosen again before every
    // click: a choice made before the world's answer was drawn chose nothing.
    const auto clickUntilTheWorldSays = [&](int X, int Y, const QString& Line, QPoint ChooseFirst = QPoint())
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if ((!ChooseFirst.isNull() && !clickInMarket(ChooseFirst.x(), ChooseFirst.y())) ||
                !clickInMarket(X, Y))
            {
                return false;
            }
            if (worldReportsSince(linesBefore, Line, 10000))
            {
                return true;
            }
        }
        return false;
    };

    // The dialog's upper part once three grabs in a row agree (below it the text fields' cursors
    // blink), and saving the whole dialog once that part differs from an earlier picture: the
    // screen follows the world's answer a few frames later.
    const auto settledMarket = [&]()
    {
        return steadyReading(window, [&](const QImage& Image)
                             { return std::make_optional(Image.copy(QRect(corner, QSize(750, 330)))); })
            .value_or(QImage());
    };
    const auto saveTheChangedMarket = [&](const QImage& Before, const QString& Name)
    {
        const bool changed = waitFor([&]() { return settledMarket() != Before; });
        return changed && grab(window).copy(QRect(corner, QSize(750, 452))).save(artifactPath(Name));
    };

    // The search field lists the matching items; the first one is browsed.
    ASSERT_TRUE(clickInMarket(140, 350));
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("ring")));
    const QString ring = QString::number(quelm::assetgenerator::object::Ring);
    QImage before = settledMarket();
    ASSERT_TRUE(clickUntilTheWorldSays(85, 195, QStringLiteral("market browse %1").arg(ring))) << dump();
    EXPECT_TRUE(saveTheChangedMarket(before, QStringLiteral("testworld-market")));

    // The cheapest sell offer, one ring of it.
    ASSERT_TRUE(
        clickUntilTheWorldSays(712, 38, QStringLiteral("market accept 1893456000 1 1"), QPoint(275, 90)))
        << dump();

    // A buy offer of one ring at 900 gold.
    ASSERT_TRUE(clickInMarket(246, 367));
    ASSERT_TRUE(clickInMarket(397, 367));
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("900")));
    ASSERT_TRUE(
        clickUntilTheWorldSays(712, 341, QStringLiteral("market create buy %1 1 900 named").arg(ring)))
        << dump();

    // The own offers, then the history. (Cancelling an own offer, and the world's refusal to
    // cancel another, are tried in the document's and the session's tests.)
    before = settledMarket();
    ASSERT_TRUE(clickUntilTheWorldSays(616, 427, QStringLiteral("market browse 65534"))) << dump();
    EXPECT_TRUE(saveTheChangedMarket(before, QStringLiteral("testworld-market-own")));

    before = settledMarket();
    ASSERT_TRUE(clickUntilTheWorldSays(616, 427, QStringLiteral("market browse 65535"))) << dump();
    // The view changes first, then its lists arrive.
    QImage history;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            history = settledMarket();
            return history != before;
        }));
    waitUntil([&]() { return settledMarket() != history; }, 3000);
    EXPECT_TRUE(grab(window)
                    .copy(QRect(corner, QSize(750, 452)))
                    .save(artifactPath(QStringLiteral("testworld-market-history"))));

    // Escape goes back to the offers, a second one leaves the market.
    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("market left"))) << dump();
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-market-quit")));
}

} // namespace

namespace
{

// Where a point of the shop dialog lies in the window: the dialog is 550 by 465 pixels, centred.
QPoint shopPoint(const QImage& Window, int X, int Y)
{
    return QPoint((Window.width() - 550) / 2 + X, Window.height() / 2 - 232 + Y);
}

int countNear(const QImage& Image, const QRect& Area, QRgb Colour)
{
    int count = 0;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            count += isNearColour(Image.pixel(x, y), Colour) ? 1 : 0;
        }
    }
    return count;
}

// The shop as a player uses it: opened from the store button, with the category picture from the
// world's image service; an offer bought and confirmed, one refused for want of coins, coins given
// to the world's player and the coin history paged; each request reaches the world.
TEST_F(TestWorldTest, TheShopBuysGivesCoinsAwayAndPagesTheHistoryInTheWorld)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);

    // The store button in the sidebar: the row of the sidebar with the most pixels of its picture's
    // colour, between the first and the last of them.
    const QRgb StoreButtonFill = qRgb(0x6a, 0x4a, 0x08);
    QPoint button;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            const QImage image = grab(window);
            int bestCount = 0;
            for (int y = 0; y < image.height(); ++y)
            {
                int count = 0;
                int first = -1;
                int last = -1;
                for (int x = image.width() - 176; x < image.width(); ++x)
                {
                    if (isNearColour(image.pixel(x, y), StoreButtonFill))
                    {
                        ++count;
                        first = first < 0 ? x : first;
                        last = x;
                    }
                }
                if (count > bestCount)
                {
                    bestCount = count;
                    button = QPoint((first + last) / 2, y);
                }
            }
            return bestCount > 20;
        },
        GameTimeoutMilliseconds))
        << grab(window).save(artifactPath(QStringLiteral("testworld-shop-nobutton")));
    readWorldOutput();
    int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, button.x(), button.y()));
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            readWorldOutput();
            const QStringList lines = m_WorldLines.mid(linesBefore);
            return std::any_of(lines.begin(), lines.end(),
                               [](const QString& Line)
                               { return Line.startsWith(QLatin1String("opened shop")); });
        },
        GameTimeoutMilliseconds))
        << m_WorldLines.join('\n').toStdString();

    // The first category's picture, from the world's image service, in the category header.
    const QRgb HomePicture = qRgb(0xf7, 0xaf, 0x48);
    const auto pictureShown = [&](const QImage& Image)
    { return countNear(Image, QRect(shopPoint(Image, 180, 28), QSize(84, 84)), HomePicture) > 500; };
    const auto dialogArea = [&](const QImage& Image)
    { return Image.copy(QRect(shopPoint(Image, 0, 0), QSize(550, 465))); };
    // Until the shop shows with its picture, which only a dialog over it hides.
    const auto waitForShop = [&]() { return waitFor([&]() { return pictureShown(grab(window)); }); };
    // Until the shop, or a dialog over it (which hides the shop), has stood still for three frames
    // in a row; its picture then.
    const auto waitForStill = [&](bool DialogOverShop)
    {
        QImage last;
        int still = 0;
        waitFor(
            [&]()
            {
                const QImage now = grab(window);
                const QImage area = dialogArea(now);
                const bool shopShown = showsDialogFrame(now, QRect(shopPoint(now, 0, 0), QSize(550, 465)));
                still = shopShown != DialogOverShop && area == dialogArea(last) ? still + 1 : 0;
                last = now;
                return still >= 2;
            });
        return last;
    };
    const auto waitForStillDialog = [&]() { return waitForStill(true); };
    ASSERT_TRUE(waitUntil([&]() { return pictureShown(grab(window)); }, GameTimeoutMilliseconds))
        << grab(window).save(artifactPath(QStringLiteral("testworld-shop-nopicture")));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-shop"))));

    const auto clickShop = [&](int X, int Y)
    {
        const QPoint at = shopPoint(grab(window), X, Y);
        return m_X11.clickAt(window, at.x(), at.y());
    };
    const auto reported = [&](const QString& Line) { return worldReportsSince(linesBefore, Line); };
    // The offer's buttons show once the client has chosen it, right-aligned: Buy, green, at the
    // right end. A click before that lands on the details button, which then stands there.
    const QRgb BuyButtonFill = qRgb(0x2f, 0x6a, 0x1e);
    const auto clickBuy = [&]()
    {
        return waitFor(
                   [&]()
                   {
                       const QImage image = grab(window);
                       return countNear(image, QRect(shopPoint(image, 475, 390), QSize(50, 14)),
                                        BuyButtonFill) > 300;
                   }) &&
               clickShop(501, 397);
    };

    // A main category with sub-categories, then one of those.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(clickShop(35, 167));
    EXPECT_TRUE(reported(QStringLiteral("offers of Outfits"))) << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(waitForStill(false).save(artifactPath(QStringLiteral("testworld-shop-outfits"))));
    ASSERT_TRUE(clickShop(62, 319));
    EXPECT_TRUE(reported(QStringLiteral("offers of Knight Outfits")))
        << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(clickShop(35, 151));
    EXPECT_TRUE(reported(QStringLiteral("offers of Home"))) << m_WorldLines.join('\n').toStdString();
    waitForStill(false);

    // The crown, the first offer: looked at, bought and confirmed by Return; the animated success
    // dialog goes with Escape.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(clickShop(200, 151));
    EXPECT_TRUE(reported(QStringLiteral("viewed offer 1001"))) << m_WorldLines.join('\n').toStdString();
    ASSERT_TRUE(clickBuy()) << grab(window).save(artifactPath(QStringLiteral("testworld-shop-nobuy")));
    EXPECT_TRUE(waitForStillDialog().save(artifactPath(QStringLiteral("testworld-shop-confirmation"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(reported(QStringLiteral("bought 1001"))) << m_WorldLines.join('\n').toStdString();
    QImage success;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            const QImage before = grab(window);
            success = grab(window);
            return !pictureShown(success) && dialogArea(success) != dialogArea(before);
        }));
    EXPECT_TRUE(success.save(artifactPath(QStringLiteral("testworld-shop-success"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    EXPECT_TRUE(waitForShop()) << grab(window).save(artifactPath(QStringLiteral("testworld-shop-again")));

    // The chest costs transferable coins the character does not have: the world refuses it.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(clickShop(200, 167));
    EXPECT_TRUE(reported(QStringLiteral("viewed offer 1002")));
    ASSERT_TRUE(clickBuy()) << grab(window).save(artifactPath(QStringLiteral("testworld-shop-nobuy")));
    waitForStillDialog();
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(reported(QStringLiteral("refused purchase of 1002: not enough coins")))
        << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(waitForStillDialog().save(artifactPath(QStringLiteral("testworld-shop-refused"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(waitForShop());

    // Coins for the world's player, one packet; the world's answer goes with Return.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    ASSERT_TRUE(clickShop(93, 397));
    EXPECT_TRUE(waitFor([&]() { return !pictureShown(grab(window)); }));
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("Helper")));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-shop-transfer"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(reported(QStringLiteral("transfer of 25 coins to Helper")))
        << m_WorldLines.join('\n').toStdString();
    EXPECT_TRUE(waitForStillDialog().save(artifactPath(QStringLiteral("testworld-shop-transferred"))));
    ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
    EXPECT_TRUE(waitForShop());

    // The coin history, and its second page once the first has come.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    const QImage products = grab(window);
    const QPoint nextPage = shopPoint(products, 483, 397);
    ASSERT_TRUE(clickShop(51, 98));
    EXPECT_TRUE(reported(QStringLiteral("opened coin history"))) << m_WorldLines.join('\n').toStdString();
    QImage history;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            history = waitForStill(false);
            return history.pixel(nextPage) != products.pixel(nextPage);
        }));
    EXPECT_TRUE(history.save(artifactPath(QStringLiteral("testworld-shop-history"))));
    ASSERT_TRUE(clickShop(483, 397));
    EXPECT_TRUE(reported(QStringLiteral("coin history page 1"))) << m_WorldLines.join('\n').toStdString();

    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-shop-quit")));
}

} // namespace

namespace
{

// The bytes of one decoded sprite sheet, 384 x 384 pixels of four bytes.
constexpr qint64 SpritesheetBytes = 384 * 384 * 4;

struct TSettledMemory
{
    quelm::test::TProcessMemory memory;
    bool settled = false;
};

// The process's memory once its resident size has stopped growing (within 1% over a second), or
// the last reading when it still grows after half a minute; nothing when it cannot be read.
std::optional<TSettledMemory> settledMemory(qint64 ProcessId)
{
    std::optional<TSettledMemory> last;
    std::vector<std::pair<qint64, qint64>> residentByTime;
    QElapsedTimer clock;
    clock.start();
    const bool settled = waitUntil(
        [&]()
        {
            // Reading smaps walks the process's page tables; four readings a second are enough.
            if (!residentByTime.empty() && clock.elapsed() - residentByTime.back().first < 250)
            {
                return false;
            }
            const std::optional<quelm::test::TProcessMemory> memory =
                quelm::test::readProcessMemory(ProcessId);
            if (!memory)
            {
                return false;
            }
            last = TSettledMemory{*memory, false};
            const qint64 now = clock.elapsed();
            residentByTime.emplace_back(now, memory->residentBytes);
            const auto secondAgo =
                std::find_if(residentByTime.rbegin(), residentByTime.rend(),
                             [now](const auto& Sample) { return now - Sample.first >= 1000; });
            return secondAgo != residentByTime.rend() &&
                   std::abs(memory->residentBytes - secondAgo->second) * 100 <= memory->residentBytes;
        },
        30000);
    if (last)
    {
        last->settled = settled;
    }
    return last;
}

QString megabytesText(qint64 Bytes)
{
    return QString::number(double(Bytes) / 1048576.0, 'f', 1);
}

// Not a check but a measurement, run by scripts/measure-memory: the client's memory in the game
// with the map, its creatures and the sidebar's widgets shown, beside a bare Qt Quick window of
// the same size on the same display and renderer.
TEST_F(TestWorldTest, DISABLED_MeasuresTheMemoryInTheGameBesideABareWindow)
{
    // The automatic size grows with the machine's memory; the 4 GiB machine's size keeps the
    // figure alike everywhere.
    constexpr int SpritesheetCacheSize = 350;
    const uint32_t window = enterTheGame(
        [this]()
        {
            QFile config(m_Installation.filePath(QStringLiteral("conf/config.ini")));
            ASSERT_TRUE(config.open(QIODevice::Append));
            config.write(
                QStringLiteral("\n[GRAPHICS]\nspritesheetCacheSize=%1\n").arg(SpritesheetCacheSize).toUtf8());
            ASSERT_TRUE(writeOptionsWithTheOptionalWidgetsOpen(1200, 1000));
        });
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value())
        << grab(window).save(artifactPath(QStringLiteral("memory-map-unsettled")));
    // The player's hit points and the wanderers' full health bars in the battle list.
    const QRgb HitpointsFill = qRgb(0xc0, 0x20, 0x20);
    const QRgb FullHealth = qRgb(0, 192, 0);
    QImage shown;
    ASSERT_TRUE(waitUntil(
        [&]()
        {
            shown = grab(window);
            return countInSidebar(shown, HitpointsFill) > 50 && countInSidebar(shown, FullHealth) > 20;
        },
        GameTimeoutMilliseconds))
        << shown.save(artifactPath(QStringLiteral("memory-client")));

    const std::optional<TSettledMemory> client = settledMemory(m_Client.processId());
    ASSERT_TRUE(client.has_value());
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("memory-client"))));

    QProcess bare;
    bare.start(QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)).filePath(QStringLiteral("quelm-barewindow")),
               {QStringLiteral("--width"), QString::number(shown.width()), QStringLiteral("--height"),
                QString::number(shown.height())});
    ASSERT_TRUE(bare.waitForStarted(5000));
    const bool drawn = waitUntil([&]() { return bare.canReadLine() && bare.readLine().trimmed() == "drawn"; },
                                 WorldStartTimeoutMilliseconds);
    const std::optional<TSettledMemory> baseline = drawn ? settledMemory(bare.processId()) : std::nullopt;
    bare.kill();
    bare.waitForFinished(5000);
    ASSERT_TRUE(baseline.has_value());

    const qint64 clientBytes = client->memory.residentBytes;
    const qint64 bareBytes = baseline->memory.residentBytes;
    const qint64 budgetBytes = SpritesheetCacheSize * SpritesheetBytes;
    const auto note = [](const TSettledMemory& Memory)
    { return Memory.settled ? QString() : QStringLiteral(" (still growing)"); };
    std::printf("client in the game, %dx%d: %s%s\n", shown.width(), shown.height(),
                qUtf8Printable(client->memory.describe()), qUtf8Printable(note(*client)));
    std::printf("bare Qt Quick window: %s%s\n", qUtf8Printable(baseline->memory.describe()),
                qUtf8Printable(note(*baseline)));
    std::printf("Memory: the client in the game holds %s MB resident against a bare Qt Quick window's %s MB: "
                "%.2fx (goal at most 2x plus the sprite cache's budget of %d sheets, %s MB: %s MB)\n",
                qUtf8Printable(megabytesText(clientBytes)), qUtf8Printable(megabytesText(bareBytes)),
                double(clientBytes) / double(bareBytes), SpritesheetCacheSize,
                qUtf8Printable(megabytesText(budgetBytes)),
                qUtf8Printable(megabytesText(2 * bareBytes + budgetBytes)));
    std::fflush(stdout);
}

// Not a check but a measurement: after the player orders the test world's flood of that name, the
// longest the window took to answer a step key (the key pressed until the world reports the step)
// until ten seconds later, and the client's resident memory before, at its highest in those ten
// seconds, and once settled afterwards. The goal: answering within 2 s, memory within 150 MB of where
// it began. North tells which way the next step goes, and is left for the step after.
void TestWorldTest::measureFlood(uint32_t Window, const char* pFlood, bool& North)
{
    const QString flood = QString::fromLatin1(pFlood);
    const std::optional<TSettledMemory> before = settledMemory(m_Client.processId());
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(
        sayUntilTheWorldReports(Window, QStringLiteral("flood ") + flood, QStringLiteral("flood ") + flood));
    QElapsedTimer clock;
    clock.start();
    qint64 longestAnswer = 0;
    qint64 highest = before->memory.residentBytes;
    while (clock.elapsed() < 10000)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        const QString step = North ? QStringLiteral("100 99 7") : QStringLiteral("100 100 7");
        QElapsedTimer answer;
        answer.start();
        ASSERT_TRUE(m_X11.pressKey(Window, North ? KeyUp : KeyDown));
        const bool answered = waitUntil(
            [&]()
            {
                readWorldOutput();
                const QStringList since = m_WorldLines.mid(linesBefore);
                return since.contains(QStringLiteral("step to ") + step) ||
                       since.contains(QStringLiteral("refused step to ") + step);
            },
            GameTimeoutMilliseconds);
        ASSERT_TRUE(answered) << m_WorldLines.join('\n').toStdString();
        longestAnswer = std::max(longestAnswer, answer.elapsed());
        North = !North;
        if (const auto memory = quelm::test::readProcessMemory(m_Client.processId()))
        {
            highest = std::max(highest, memory->residentBytes);
        }
        // A step takes a while; the next key waits for it to end.
        QElapsedTimer pause;
        pause.start();
        waitUntil([&]() { return pause.elapsed() >= 400; }, 1000);
    }
    const std::optional<TSettledMemory> after = settledMemory(m_Client.processId());
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(grab(Window).save(artifactPath(QStringLiteral("flood-") + flood)));
    std::printf("Flood %s: the window answered a step key within %lld ms at the longest; resident %s MB "
                "before, %s MB at the highest, %s MB after%s (goal: within 2000 ms and 150 MB)\n",
                pFlood, longestAnswer, qUtf8Printable(megabytesText(before->memory.residentBytes)),
                qUtf8Printable(megabytesText(highest)),
                qUtf8Printable(megabytesText(after->memory.residentBytes)),
                after->settled ? "" : " (still changing)");
    std::fflush(stdout);
}

void TestWorldTest::measureFloodsInANewGame(std::initializer_list<const char*> Floods)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    bool north = true;
    for (const char* pFlood : Floods)
    {
        measureFlood(window, pFlood, north);
        if (HasFatalFailure())
        {
            return;
        }
    }
}

// The floods of speech and chat: long and many said lines, and channel messages.
TEST_F(TestWorldTest, DISABLED_MeasuresTheSpeechFloods)
{
    measureFloodsInANewGame({"longsays", "says", "chat"});
}

// The floods of the other texts over the map, in a game of their own, for the world's monster wears
// the player down while he waits for the floods to pass. The NPC's comes last: his talk shows his
// channel, and words said there go to him.
TEST_F(TestWorldTest, DISABLED_MeasuresTheTextFloods)
{
    measureFloodsInANewGame({"statuslines", "speakers", "npc"});
}

// Long lines said in several channels the world opens, each channel past what it keeps.
TEST_F(TestWorldTest, DISABLED_MeasuresTheChannelFlood)
{
    measureFloodsInANewGame({"channels"});
}

// 10,000 server markers on the fields around the player in one burst.
TEST_F(TestWorldTest, DISABLED_MeasuresTheMarkerFlood)
{
    measureFloodsInANewGame({"markers"});
}

// A window for every container id in one burst, and, once the world closes them all, the memory
// that is left.
TEST_F(TestWorldTest, DISABLED_MeasuresTheContainerFlood)
{
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    const std::optional<TSettledMemory> before = settledMemory(m_Client.processId());
    ASSERT_TRUE(before.has_value());
    bool north = true;
    measureFlood(window, "manycontainers", north);
    ASSERT_TRUE(worldReportsSince(0, QStringLiteral("flood manycontainers over"), 60000));
    const std::optional<TSettledMemory> closed = settledMemory(m_Client.processId());
    ASSERT_TRUE(closed.has_value());
    std::printf(
        "Flood manycontainers closed: resident %s MB before the flood, %s MB once closed%s (goal: within "
        "20 MB)\n",
        qUtf8Printable(megabytesText(before->memory.residentBytes)),
        qUtf8Printable(megabytesText(closed->memory.residentBytes)),
        closed->settled ? "" : " (still changing)");
    std::fflush(stdout);
}

// The world's floods of a thousand cycles, each message in a frame of its own, in a window of 800 x 600
// whose column shows the battle list, the VIP list and the skills: after each, the client answers the
// world's Ping, shows a typed letter (once the player has answered the dialog a flood of dialogs left,
// or the world has closed the dialogs it opened), and keeps at most 50 MB more than before the floods once
// its memory settles; the column shows what it showed, the same widgets at the same places, none of them
// closed for a trade.
void TestWorldTest::checkTheFramePerMessageFloods(std::initializer_list<TFrameFlood> Floods,
                                                  EAnswerBound Bound)
{
    const uint32_t window = enterTheGame([this]() { ASSERT_TRUE(writeThreeWidgetColumnOptions()); });
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    const QStringList Shown{QStringLiteral("battleList"), QStringLiteral("vip"), QStringLiteral("skills")};
    ASSERT_TRUE(waitFor([&]() { return sidebarWidgetsLeftOpen(0) == Shown; }))
        << sidebarWidgetLogLines(0).join('\n').toStdString();
    // The frames' left edges down the column: what stands where, whatever the widgets show inside.
    const auto frameEdges = [this, window]()
    {
        const QImage Image = grab(window);
        return Image.copy(Image.width() - 176, 0, 3, Image.height());
    };
    QImage before;
    ASSERT_TRUE(waitFor(
        [&]()
        {
            const QImage Now = frameEdges();
            const bool Still = Now == before;
            before = Now;
            return Still;
        }));
    // The light pixels of the chat's input line, at the foot of the window left of the column.
    const auto inputLetters = [this, window]()
    {
        const QImage Image = grab(window);
        int light = 0;
        for (int y = Image.height() - 22; y < Image.height() - 2; ++y)
        {
            for (int x = 0; x < Image.width() - 200; ++x)
            {
                light += qGray(Image.pixel(x, y)) > 150 ? 1 : 0;
            }
        }
        return light;
    };
    const std::optional<TSettledMemory> first = settledMemory(m_Client.processId());
    ASSERT_TRUE(first.has_value());
    const int linesBefore = static_cast<int>(clientLogLines().size());
    for (const TFrameFlood& FrameFlood : Floods)
    {
        const char* pFlood = FrameFlood.name;
        const QString Flood = QString::fromLatin1(pFlood);
        SCOPED_TRACE(pFlood);
        readWorldOutput();
        const int worldLinesBefore = m_WorldLines.size();
        const int floodLogLines = static_cast<int>(clientLogLines().size());
        // The cursor blinks: the line's lightest without a letter, read before the flood covers the
        // window with its dialog, and the middle of the window the dialog would cover.
        int empty = 0;
        for (int reading = 0; reading < 4; ++reading)
        {
            empty = std::max(empty, inputLetters());
        }
        const auto middle = [this, window]()
        {
            const QImage Image = grab(window);
            return Image.copy(Image.width() / 2 - 70, Image.height() / 2 - 30, 140, 60);
        };
        const QImage middleBefore = middle();
        const std::optional<qint64> processorBefore =
            quelm::test::readMainThreadProcessorMilliseconds(m_Client.processId());
        ASSERT_TRUE(processorBefore.has_value());
        // The client's main thread's processor time since the order, when the test sees what it waits
        // for.
        const auto processorMs = [&]()
        {
            const std::optional<qint64> Now =
                quelm::test::readMainThreadProcessorMilliseconds(m_Client.processId());
            return Now ? *Now - *processorBefore : -1;
        };
        ASSERT_TRUE(sayUntilTheWorldReports(window, QStringLiteral("flood ") + Flood,
                                            QStringLiteral("flood ") + Flood));
        QElapsedTimer typed;
        typed.start();
        qint64 pingProcessorMs = -1;
        qint64 pingMs = -1;
        const auto pingAnswered = [&]()
        {
            if (pingMs < 0)
            {
                const std::optional<qint64> Answered = floodPingAnswerMilliseconds(worldLinesBefore);
                pingMs = Answered.value_or(-1);
                pingProcessorMs = Answered ? processorMs() : -1;
            }
            return pingMs >= 0;
        };
        // Whether most of the middle of the window differs from the picture.
        const auto middleDiffersFrom = [&middle](const QImage& Picture)
        {
            const QImage Now = middle();
            int changed = 0;
            for (int y = 0; y < Now.height(); ++y)
            {
                for (int x = 0; x < Now.width(); ++x)
                {
                    changed += Now.pixel(x, y) != Picture.pixel(x, y) ? 1 : 0;
                }
            }
            return changed * 2 > Now.width() * Now.height();
        };
        if (FrameFlood.dialog == EFloodDialog::ClosedByTheWorld)
        {
            // Letters typed while the world's dialog is open are the dialog's: the world's closes come
            // before the flood's own Ping, and an answer to one of the world's other Pings says
            // nothing of them.
            EXPECT_TRUE(pingAnswered()) << m_WorldLines.join('\n').toStdString();
        }
        if (FrameFlood.dialog == EFloodDialog::LeftToAnswer)
        {
            // The one dialog the flood left, over the middle of the window, answered; once it has gone
            // the letters go to the chat again.
            EXPECT_TRUE(pingAnswered()) << m_WorldLines.join('\n').toStdString();
            EXPECT_TRUE(waitFor([&]() { return middleDiffersFrom(middleBefore); }));
            const QImage middleWithTheDialog = middle();
            EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-dialog-flood-") + Flood)));
            m_X11.pressKey(window, KeyReturn);
            EXPECT_TRUE(waitFor([&]() { return middleDiffersFrom(middleWithTheDialog); }));
        }
        // Four letters typed.
        ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("WWWW")));
        const bool LettersShown = waitFor([&]() { return inputLetters() > empty + 40; });
        const qint64 letterMs = typed.elapsed();
        const qint64 letterProcessorMs = processorMs();
        EXPECT_TRUE(LettersShown) << grab(window).save(
            artifactPath(QStringLiteral("testworld-flood-letters-") + Flood));
        EXPECT_TRUE(pingMs >= 0 || pingAnswered()) << m_WorldLines.join('\n').toStdString();
        for (int press = 0; press < 4; ++press)
        {
            m_X11.pressKey(window, KeyBackSpace);
        }
        const std::optional<TSettledMemory> after = settledMemory(m_Client.processId());
        ASSERT_TRUE(after.has_value());
        const qint64 keptBytes = after->memory.residentBytes - first->memory.residentBytes;
        // A read that ended with a trade open shows it, and the column makes room for it.
        const int closedForTrades =
            sidebarWidgetLogLines(floodLogLines).filter(QStringLiteral(" closed")).size();
        std::printf(
            "Flood %s: the world's Ping answered %lld ms after the burst (%lld ms of the client's main "
            "thread), a typed letter shown after %lld ms (%lld ms of the main thread); widgets closed for "
            "room %d times; resident %s MB before the floods, %s MB after%s (goal: within 2000 ms, 2000 ms "
            "and +50 MB)\n",
            pFlood, pingMs, pingProcessorMs, letterMs, letterProcessorMs, closedForTrades,
            qUtf8Printable(megabytesText(first->memory.residentBytes)),
            qUtf8Printable(megabytesText(after->memory.residentBytes)),
            after->settled ? "" : " (still changing)");
        std::fflush(stdout);
        EXPECT_LE(keptBytes, 50 * 1048576LL);
        if (Bound == EAnswerBound::ClientProcessorTime)
        {
            EXPECT_LE(pingProcessorMs, 2000);
            EXPECT_LE(letterProcessorMs, 2000);
        }
        if (Bound == EAnswerBound::WallClock)
        {
            EXPECT_LE(pingMs, 2000);
            EXPECT_LE(letterMs, 2000);
        }
        EXPECT_TRUE(waitFor([&]() { return sidebarWidgetsLeftOpen(0) == Shown && frameEdges() == before; }))
            << sidebarWidgetLogLines(linesBefore).join('\n').toStdString()
            << grab(window).save(artifactPath(QStringLiteral("testworld-flood-column-") + Flood));
    }
    // Named after the first flood: the trades, or the dialogs.
    const QString Name = QStringLiteral("testworld-flood-after-") + QString::fromLatin1(Floods.begin()->name);
    EXPECT_TRUE(grab(window).save(artifactPath(Name)));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, Name + QStringLiteral("-quit")));
}

TEST_F(TestWorldTest, AThousandTradesTheWorldOpensAndClosesLeaveTheColumnAndTheMemoryAsTheyWere)
{
    checkTheFramePerMessageFloods({{"trades", EFloodDialog::None}, {"npctrades", EFloodDialog::None}},
                                  EAnswerBound::None);
}

// The same, as a measurement of the window's answers: the world's Ping and a typed letter each within
// 2 s of the burst.
TEST_F(TestWorldTest, DISABLED_MeasuresTheTradeFloods)
{
    checkTheFramePerMessageFloods({{"trades", EFloodDialog::None}, {"npctrades", EFloodDialog::None}},
                                  EAnswerBound::WallClock);
}

// A thousand deaths, deaths each with the world's entry, and message dialogs: each flood leaves one
// dialog to answer, and memory settles within 50 MB of where it began. The client answers the world's
// Ping, and shows a letter typed once the dialog is answered, each within 2 s of its main thread's
// processor time after the order.
TEST_F(TestWorldTest, AThousandDialogsTheWorldSendsLeaveOneToAnswerAndTheMemoryAsItWas)
{
    checkTheFramePerMessageFloods({{"deaths", EFloodDialog::LeftToAnswer},
                                   {"deathentries", EFloodDialog::LeftToAnswer},
                                   {"messagedialogs", EFloodDialog::LeftToAnswer}},
                                  EAnswerBound::ClientProcessorTime);
}

// The same, as a measurement of the window's answers on the wall clock: the world's Ping, and a letter
// typed once the dialog is answered, each within 2 s of the burst.
TEST_F(TestWorldTest, DISABLED_MeasuresTheDialogFloods)
{
    checkTheFramePerMessageFloods({{"deaths", EFloodDialog::LeftToAnswer},
                                   {"deathentries", EFloodDialog::LeftToAnswer},
                                   {"messagedialogs", EFloodDialog::LeftToAnswer}},
                                  EAnswerBound::WallClock);
}

// A thousand changes to windows the world keeps open: the shrine's refreshes in one read and a read
// each, the market's browse answers, the trade windows alternating, and every kind of window with a
// message dialog left to answer; the world closes its windows at the end. Each leaves the column and
// the memory as they were, and the letters typed once the world has closed its windows reach the
// chat's input line.
TEST_F(TestWorldTest, AThousandChangesToOpenWindowsLeaveTheColumnAndTheMemoryAsTheyWere)
{
    checkTheFramePerMessageFloods({{"shrinerefreshes", EFloodDialog::ClosedByTheWorld},
                                   {"shrineframes", EFloodDialog::ClosedByTheWorld},
                                   {"marketbrowse", EFloodDialog::ClosedByTheWorld},
                                   {"tradewindows", EFloodDialog::ClosedByTheWorld},
                                   {"allwindows", EFloodDialog::LeftToAnswer}},
                                  EAnswerBound::ClientProcessorTime);
}

// The same, as a measurement of the window's answers: the world's Ping and a typed letter each within
// 2 s of the burst.
TEST_F(TestWorldTest, DISABLED_MeasuresTheRefreshFloods)
{
    checkTheFramePerMessageFloods({{"shrinerefreshes", EFloodDialog::ClosedByTheWorld},
                                   {"shrineframes", EFloodDialog::ClosedByTheWorld},
                                   {"marketbrowse", EFloodDialog::ClosedByTheWorld},
                                   {"tradewindows", EFloodDialog::ClosedByTheWorld},
                                   {"allwindows", EFloodDialog::LeftToAnswer}},
                                  EAnswerBound::WallClock);
}

// A text on the clipboard that tells whether another program has fetched it.
class TFetchedClipboardText : public QMimeData
{
public:
    explicit TFetchedClipboardText(const QString& Text) { setText(Text); }
    bool fetched() const { return m_Fetched; }

protected:
    QVariant retrieveData(const QString& MimeType, QVariant::Type Type) const override
    {
        m_Fetched = true;
        return QMimeData::retrieveData(MimeType, Type);
    }

private:
    mutable bool m_Fetched = false;
};

// The world's book of marks, 65,000 characters with 10,000 control bytes and every other mark, as a
// book to read, a house list, a guild message and a book to write, each opened in its dialog in a
// game: the client answers the world's Ping within 2 s of its main thread's processor time after each
// and keeps at most 50 MB more with the dialog open. The player closes the book to read with Escape
// and confirms the list and the guild message as they came, which go back byte for byte, longer as
// they are than the client lets the player make them. In the book to write the player deletes 300
// characters and types 300 at its start, and at its end types a word and pastes 1,000 characters
// above U+00FF, more than 512 changes in all. The dialog takes of the paste only as many as the answer
// has room for in one frame beside every mark of the book: Ok sends every byte of the book the player
// left alone as it came, and the paste as that many "?". A letter of lone CRs filled to its limit
// with line breaks typed after them goes back whole to its end. A paste of 4,000 such characters into
// the chat's input line says as many "?" as the line holds, and so does one of characters above U+FFFF.
TEST_F(TestWorldTest, TheBookOfMarksOpensInEveryDialogAndGoesBackByteForByteAroundWhatWasTyped)
{
    using quelm::testworld::TTestWorldFloods;
    const uint32_t window = enterTheGame();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(settledMapGeometry(window).has_value());
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const std::optional<TSettledMemory> first = settledMemory(m_Client.processId());
    ASSERT_TRUE(first.has_value());
    // Where each shown character of the book comes from.
    std::vector<::shared::TShownCharacterSource> sources;
    ::shared::visibleText(TTestWorldFloods::floodBookText(), sources);
    // Orders the flood, waits for the Ping's answer and the dialog, and checks the client's own
    // time (its main thread's processor time from the order to the answer) and memory.
    const auto openFlood = [&](const char* pFlood)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        const QString flood = QStringLiteral("flood ") + QLatin1String(pFlood);
        const std::optional<qint64> processorBefore =
            quelm::test::readMainThreadProcessorMilliseconds(m_Client.processId());
        ASSERT_TRUE(processorBefore.has_value());
        ASSERT_TRUE(sayUntilTheWorldReports(window, flood, flood)) << dump();
        const qint64 pingMs = floodPingAnswerMilliseconds(linesBefore).value_or(-1);
        EXPECT_GE(pingMs, 0) << dump();
        const std::optional<qint64> processorAfter =
            quelm::test::readMainThreadProcessorMilliseconds(m_Client.processId());
        ASSERT_TRUE(processorAfter.has_value());
        const qint64 processorMs = *processorAfter - *processorBefore;
        EXPECT_LE(processorMs, 2000);
        const std::optional<TSettledMemory> open = settledMemory(m_Client.processId());
        ASSERT_TRUE(open.has_value());
        std::printf(
            "Flood %s: the world's Ping answered %lld ms after the text, %lld ms of the client's main "
            "thread; resident %s MB before, %s MB with the dialog open%s (goal: within 2000 ms of the "
            "main thread and +50 MB)\n",
            pFlood, pingMs, processorMs, qUtf8Printable(megabytesText(first->memory.residentBytes)),
            qUtf8Printable(megabytesText(open->memory.residentBytes)),
            open->settled ? "" : " (still changing)");
        std::fflush(stdout);
        EXPECT_LE(open->memory.residentBytes - first->memory.residentBytes, 50 * 1048576LL);
        EXPECT_TRUE(
            grab(window).save(artifactPath(QStringLiteral("testworld-book-") + QLatin1String(pFlood))));
    };
    // The dialog stands in the middle of the window; a text to write has Ok left of Cancel at the
    // right of its foot.
    const auto pressOk = [&]()
    {
        const QImage Image = grab(window);
        return m_X11.clickAt(window, Image.width() / 2 + 70, Image.height() / 2 + 128);
    };
    // Ctrl+V in the client with the text on this process's clipboard, until the client has fetched it:
    // this process answers the client's request only while it handles its events.
    const auto pasteFromThisProcess = [&](const QString& Text)
    {
        auto* pText = new TFetchedClipboardText(Text);
        QGuiApplication::clipboard()->setMimeData(pText);
        return m_X11.pressKey(window, KeyV, false, true) && waitFor([pText]() { return pText->fetched(); });
    };
    const auto answered = [&](const QString& Line)
    {
        readWorldOutput();
        return worldReportsSince(0, Line);
    };

    openFlood("readbook");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_X11.pressKey(window, KeyEscape));

    openFlood("houselist");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(
        answered(QStringLiteral("flood houselist answered: the book byte for byte between \"\" and \"\"")))
        << dump();

    openFlood("guildmessage");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(
        answered(QStringLiteral("flood guildmessage answered: the book byte for byte between \"\" and \"\"")))
        << dump();

    openFlood("book");
    ASSERT_FALSE(HasFatalFailure());
    // More changes than a bound on the matched changes would take: 300 characters deleted and 300
    // capitals typed at the start, a word and characters above U+00FF pasted at the end, more than
    // the answer has room for. None of the typed characters shows like one of the book's.
    constexpr int Deleted = 300;
    constexpr int Pasted = 1000;
    const QString start = QStringLiteral("HELLO").repeated(60);
    const QString word = QStringLiteral(" Bye ");
    // The shown book, 300 characters shorter, and what was typed before the paste take this much of
    // what the dialog holds: the answer's room less what the book's marks take beyond their shown
    // characters and a CR for each lone CR, within the 65,000 the world allows.
    constexpr int Longest = quelm::protocol::TProtobufClientMessageTranslator::LongestEditTextAnswer;
    const int shownSize = static_cast<int>(sources.size());
    const int held =
        std::min(TTestWorldFloods::FloodBookLength,
                 Longest - ::shared::longestWrittenBackBeyondEdited(TTestWorldFloods::floodBookText()));
    const int pastedKept = held - (shownSize - Deleted + start.size() + word.size());
    ASSERT_GT(pastedKept, 0);
    ASSERT_LT(pastedKept, Pasted);
    const QString end = word + QString(pastedKept, QLatin1Char('?'));
    ASSERT_TRUE(m_X11.pressKey(window, KeyHome, false, true));
    for (int press = 0; press < Deleted; ++press)
    {
        ASSERT_TRUE(m_X11.pressKey(window, KeyDelete));
    }
    ASSERT_TRUE(m_X11.typeText(window, start));
    ASSERT_TRUE(m_X11.pressKey(window, KeyEnd, false, true));
    ASSERT_TRUE(m_X11.typeText(window, word));
    ASSERT_TRUE(pasteFromThisProcess(QString(Pasted, QChar(0x4E00))));
    EXPECT_TRUE(grab(window).save(artifactPath(QStringLiteral("testworld-book-written"))));
    ASSERT_TRUE(pressOk());
    // What a soft hyphen before the first character left stays with it.
    const QString written = start + TTestWorldFloods::floodBookText().mid(sources[Deleted - 1].end) + end;
    ASSERT_LE(written.size(), Longest);
    EXPECT_TRUE(
        answered(QStringLiteral("flood book answer of %1 bytes with SHA-256 %2")
                     .arg(written.size())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(written.toLatin1(), QCryptographicHash::Sha256).toHex()))))
        << dump();

    // A letter whose lines end in lone CRs, its whole text replaced by a paste of it with a line break
    // typed after each line and letters after them, as many as the dialog holds, a byte kept free for
    // each lone CR: each break goes back with its CR, and the answer still carries every line and
    // every letter to its end.
    openFlood("lonecrbook");
    ASSERT_FALSE(HasFatalFailure());
    const QString loneCrBook = TTestWorldFloods::loneCrBookText();
    const QString broken =
        ::shared::visibleText(loneCrBook).replace(QLatin1Char('\n'), QStringLiteral("\n\n"));
    const QString letters(Longest - static_cast<int>(loneCrBook.count(QLatin1Char('\r'))) - broken.size(),
                          QLatin1Char('Z'));
    ASSERT_FALSE(letters.isEmpty());
    ASSERT_TRUE(m_X11.pressKey(window, KeyHome, false, true));
    ASSERT_TRUE(m_X11.pressKey(window, KeyEnd, true, true));
    ASSERT_TRUE(pasteFromThisProcess(broken + letters));
    // The dialog is full: what the player types at its start is not taken.
    ASSERT_TRUE(m_X11.pressKey(window, KeyHome, false, true));
    ASSERT_TRUE(m_X11.typeText(window, QStringLiteral("AB")));
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(answered(QStringLiteral("flood lonecrbook answered: every line byte for byte with a typed "
                                        "break after it, then \"%1\"")
                             .arg(letters)))
        << dump();

    // The chat's input line holds 255 characters, one "?" for each character above U+FFFF too.
    const QString saidFull = QStringLiteral("said ") + QString(255, QLatin1Char('?'));
    for (const QString& ChatPaste :
         {QString(4000, QChar(0x4E00)), QStringLiteral("\U0001F600").repeated(4000)})
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        ASSERT_TRUE(pasteFromThisProcess(ChatPaste));
        ASSERT_TRUE(m_X11.pressKey(window, KeyReturn));
        EXPECT_TRUE(worldReportsSince(linesBefore, saidFull)) << dump();
    }
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-book-quit")));
}

} // namespace

namespace
{

// The tutorial's marks are green frames ten pixels outside the marked control, fading out and in
// again every second: a pixel of one, shown strongly, is clearly green with little red and blue.
bool isMarkGreen(QRgb Pixel)
{
    return qRed(Pixel) < 80 && qBlue(Pixel) < 80 && qGreen(Pixel) >= qRed(Pixel) + 70 &&
           qGreen(Pixel) >= qBlue(Pixel) + 70;
}

// Whether a frame of the mark's green surrounds the control: on each side, along most of its
// middle, a green pixel 5 to 13 pixels out, while the control itself is hardly green. The hint's
// box, a filled green, covers a control rather than surrounding it, and a green name or bar
// reaches one side at most.
bool showsMarkAround(const QImage& Image, const QRect& Control)
{
    const auto greenOutward = [&](const QPoint& Edge, const QPoint& Outward)
    {
        for (int distance = 5; distance <= 13; ++distance)
        {
            const QPoint point = Edge + Outward * distance;
            if (Image.rect().contains(point) && isMarkGreen(Image.pixel(point)))
            {
                return true;
            }
        }
        return false;
    };
    const auto sideFramed = [&](const QPoint& From, const QPoint& Along, int Length, const QPoint& Outward)
    {
        int framed = 0;
        const int margin = Length / 5;
        for (int step = margin; step < Length - margin; ++step)
        {
            framed += greenOutward(From + Along * step, Outward) ? 1 : 0;
        }
        return 2 * framed >= Length - 2 * margin;
    };
    int greenInside = 0;
    for (int y = Control.top(); y <= Control.bottom(); ++y)
    {
        for (int x = Control.left(); x <= Control.right(); ++x)
        {
            greenInside += Image.rect().contains(x, y) && isMarkGreen(Image.pixel(x, y)) ? 1 : 0;
        }
    }
    return 10 * greenInside < Control.width() * Control.height() &&
           sideFramed(Control.topLeft(), QPoint(1, 0), Control.width(), QPoint(0, -1)) &&
           sideFramed(Control.bottomLeft(), QPoint(1, 0), Control.width(), QPoint(0, 1)) &&
           sideFramed(Control.topLeft(), QPoint(0, 1), Control.height(), QPoint(-1, 0)) &&
           sideFramed(Control.topRight(), QPoint(0, 1), Control.height(), QPoint(1, 0));
}

// Pixels of a colour within the area.
QRect boundsOfColour(const QImage& Image, const QRect& Area, QRgb Colour)
{
    QRect bounds;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            if (isNearColour(Image.pixel(x, y), Colour))
            {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// A new character plays the tutorial before the live game, as a player follows it: the welcome
// hint comes in the hint dialog, closed by mouse (the tutorial takes no keys); every step marks the
// control it talks about, and the mark moves on once the player has used it: the field to walk to,
// the guide to greet, the keyword to say, the chest to open, the ring to drag (the mouse trail shows
// where to drop it) and the target to attack. The world's web service follows the progress, and the
// end of the tutorial enters the live game.
TEST_F(TestWorldTest, TheNovicePlaysTheTutorialIntoTheLiveGame)
{
    const QString novice = QString::fromLatin1("Test Novice");
    const uint32_t window = enterTheGame({}, 1, QStringLiteral("tutorial %1 TutorialStart").arg(novice));
    ASSERT_NE(window, 0u);
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const auto save = [&](const char* pName)
    {
        return grab(window).save(
            artifactPath(QStringLiteral("testworld-tutorial-%1").arg(QLatin1String(pName))));
    };

    // The welcome picture in the hint dialog, which is centred in the window: the dark sky at the top
    // of the picture and, left of the window's middle, the warm disc behind the town.
    const auto welcomeShown = [&](const QImage& Image)
    {
        const QPoint centre(Image.width() / 2, Image.height() / 2);
        return isNearColour(Image.pixel(centre + QPoint(0, -125)), qRgb(62, 37, 19)) &&
               isNearColour(Image.pixel(centre + QPoint(-176, -15)), qRgb(209, 159, 110));
    };
    ASSERT_TRUE(waitUntil([&]() { return welcomeShown(grab(window)); }, GameTimeoutMilliseconds))
        << save("nowelcome");
    EXPECT_TRUE(save("welcome"));
    // Clicked again only once the dialog has clearly stayed: a second click after it has gone
    // would land on the map.
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt)
    {
        const QImage image = grab(window);
        ASSERT_TRUE(m_X11.clickAt(window, image.width() / 2 + 177, image.height() / 2 + 136));
        closed = waitFor([&]() { return !welcomeShown(grab(window)); });
    }
    ASSERT_TRUE(closed) << save("welcomestays");

    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value()) << save("nomap");
    const auto fieldRect = [&](int DeltaX, int DeltaY)
    {
        const QPoint centre = map->fieldCentre(DeltaX, DeltaY);
        return QRect(centre - QPoint(map->fieldSize / 2, map->fieldSize / 2),
                     QSize(map->fieldSize, map->fieldSize));
    };
    const auto markShown = [&](const QRect& Control)
    { return waitFor([&]() { return showsMarkAround(grab(window), Control); }); };
    // The mark pulses: it is gone once no grab has shown it for a while.
    const auto markGone = [&](const QRect& Control)
    {
        QElapsedTimer unseen;
        unseen.start();
        return waitFor(
            [&]()
            {
                if (showsMarkAround(grab(window), Control))
                {
                    unseen.restart();
                }
                return unseen.elapsed() > 1500;
            });
    };
    // Clicks the control until the next step shows, as a player clicks again when the first click
    // went nowhere. Not before: a second click on the chest would close it again.
    const auto clickUntil = [&](const QPoint& Click, const std::function<bool()>& NextShown)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (!m_X11.clickAt(window, Click.x(), Click.y()))
            {
                return false;
            }
            if (NextShown())
            {
                return true;
            }
        }
        return false;
    };

    // Two fields east, where the player walks (the character stands still, the map follows).
    const QRect walkField = fieldRect(2, 0);
    ASSERT_TRUE(markShown(walkField)) << save("nowalkmark");
    EXPECT_TRUE(save("walk"));
    // The guide, a field north-east of the player once there.
    const QRect guide = fieldRect(2, -1);
    ASSERT_TRUE(clickUntil(walkField.center(), [&]() { return markShown(guide); })) << save("nogreetmark");
    EXPECT_TRUE(markGone(walkField));
    EXPECT_TRUE(save("greet"));

    // The guide's answer names the chest: the keyword's blue in the console is marked.
    const QRgb KeywordBlue = qRgb(0x20, 0xa0, 0xff);
    QRect keyword;
    // The console may lay its lines out anew a frame after a line arrives: the keyword counts once
    // two grabs in a row show it marked at the same place.
    const auto keywordMarked = [&]()
    {
        QRect last;
        return waitFor(
            [&]()
            {
                const QImage image = grab(window);
                keyword = boundsOfColour(
                    image, QRect(0, image.height() / 2, image.width() - 180, image.height() / 2),
                    KeywordBlue);
                const bool steady = !keyword.isEmpty() && keyword == last && showsMarkAround(image, keyword);
                last = keyword;
                return steady;
            });
    };
    ASSERT_TRUE(clickUntil(guide.center(), keywordMarked)) << save("nokeywordmark");
    EXPECT_TRUE(save("talk"));
    const QRect chest = fieldRect(1, 1);
    bool talked = false;
    for (int attempt = 0; attempt < 3 && !talked; ++attempt)
    {
        ASSERT_TRUE(keywordMarked()) << save("nokeywordmark");
        ASSERT_TRUE(m_X11.clickAt(window, keyword.center().x(), keyword.center().y()));
        talked = markShown(chest);
    }
    ASSERT_TRUE(talked) << save("nochestmark");
    EXPECT_TRUE(save("open"));

    // The chest opens in the right-most column with the ring in its first slot, which is marked; the
    // mouse trail then shows the way to the ring slot of the inventory, at the left of its third row.
    const QRgb RingPurple = qRgb(202, 99, 240);
    const QPoint ringSlot(grab(window).width() - 151, 221);
    QRect ring;
    const auto ringMarked = [&]()
    {
        return waitFor(
            [&]()
            {
                const QImage image = grab(window);
                ring = boundsOfColour(image, QRect(image.width() - 176, 260, 176, image.height() - 260),
                                      RingPurple);
                return ring.width() >= 16 && showsMarkAround(image, ring);
            });
    };
    ASSERT_TRUE(clickUntil(chest.center(), ringMarked)) << save("noringmark");
    // The trail's pointer, white, comes to the ring slot, and nothing else there is white.
    const auto whiteAt = [](const QImage& Image, const QPoint& Point)
    {
        int count = 0;
        for (int y = Point.y() - 16; y <= Point.y() + 16; ++y)
        {
            for (int x = Point.x() - 16; x <= Point.x() + 16; ++x)
            {
                count += qGray(Image.pixel(x, y)) > 230 ? 1 : 0;
            }
        }
        return count;
    };
    QImage trail;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            trail = grab(window);
            return whiteAt(trail, ringSlot) > 20;
        }));
    EXPECT_TRUE(trail.save(artifactPath(QStringLiteral("testworld-tutorial-trail"))));
    // The drop hint's green box lies whole inside the window: none of it reaches the right edge.
    int greenAtEdge = 0;
    for (int y = 0; y < trail.height(); ++y)
    {
        const QRgb pixel = trail.pixel(trail.width() - 1, y);
        greenAtEdge += qGreen(pixel) > qRed(pixel) + 50 && qGreen(pixel) > qBlue(pixel) + 50 ? 1 : 0;
    }
    EXPECT_EQ(greenAtEdge, 0);
    // Dragged onto the slot, the ring leaves the chest; the target appears east of the player and
    // is marked.
    const QRect target = fieldRect(2, 0);
    bool dropped = false;
    for (int attempt = 0; attempt < 3 && !dropped; ++attempt)
    {
        ASSERT_TRUE(
            m_X11.dragFromTo(window, ring.center().x(), ring.center().y(), ringSlot.x(), ringSlot.y()));
        dropped = markShown(target);
    }
    ASSERT_TRUE(dropped) << save("noattackmark");
    EXPECT_TRUE(waitFor([&]() { return isNearColour(grab(window).pixel(ringSlot), RingPurple); }));
    EXPECT_TRUE(save("attack"));

    // The attack ends the tutorial; the world sees its end and the character enter.
    readWorldOutput();
    const int linesBefore = m_WorldLines.size();
    ASSERT_TRUE(m_X11.clickAt(window, target.center().x(), target.center().y()));
    EXPECT_TRUE(worldReportsSince(linesBefore, QStringLiteral("tutorial %1 TutorialEnd").arg(novice)))
        << dump();
    ASSERT_TRUE(worldReportsSince(linesBefore, QStringLiteral("entered %1 at 100 100 7").arg(novice)))
        << dump();
    EXPECT_TRUE(markGone(target));
    EXPECT_TRUE(save("live"));
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-tutorial-quit")));
}

} // namespace

namespace
{

// The left border of the centred dialog of the width, where it runs down furthest; an empty
// rectangle when no dialog of that width shows.
QRect centredDialogArea(const QImage& Image, int Width)
{
    const int left = (Image.width() - Width) / 2;
    QRect longest;
    for (int x = left - 1; x <= left + 2; ++x)
    {
        int top = -1;
        for (int y = 0; y <= Image.height(); ++y)
        {
            const bool border = y < Image.height() && isNearColour(Image.pixel(x, y), qRgb(0x64, 0x64, 0x64));
            if (border && top < 0)
            {
                top = y;
            }
            else if (!border && top >= 0)
            {
                if (y - top > longest.height())
                {
                    longest = QRect(x, top, Width, y - top);
                }
                top = -1;
            }
        }
    }
    return longest.height() >= 60 ? longest : QRect();
}

// The bars in the area filled part of the way in the colour, in hundredths: between a bar's black
// left and right borders the filled part runs from the left, and the widget's background shows
// through the rest. A full bar has no rest. Rows of one bar count once.
std::vector<int> partlyFilledBars(const QImage& Image, const QRect& Area, QRgb Fill)
{
    const QRgb Border = qRgb(0, 0, 0);
    std::vector<int> filled;
    int lastRow = -10;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
    {
        for (int x = Area.left() + 1; x <= Area.right(); ++x)
        {
            if (!isNearColour(Image.pixel(x, y), Fill) || !isNearColour(Image.pixel(x - 1, y), Border))
            {
                continue;
            }
            int fill = 0;
            while (x + fill <= Area.right() && isNearColour(Image.pixel(x + fill, y), Fill))
            {
                ++fill;
            }
            const int restStart = x + fill;
            int rest = 0;
            while (restStart + rest <= Area.right() &&
                   Image.pixel(restStart + rest, y) == Image.pixel(restStart, y) &&
                   !isNearColour(Image.pixel(restStart + rest, y), Border))
            {
                ++rest;
            }
            const bool closed =
                restStart + rest <= Area.right() && isNearColour(Image.pixel(restStart + rest, y), Border);
            if (rest > 0 && closed)
            {
                if (y - lastRow > 1)
                {
                    filled.push_back(100 * fill / (fill + rest));
                }
                lastRow = y;
            }
            x = restStart + rest;
        }
    }
    return filled;
}

// In one game, what the world answers about the things it holds shows as it is: an inspection of
// the coins thrown next to the player shows them, not what was inspected before; the stack offered
// to Tia from the map shows its count in the trade window, and once she has it the field shows only
// its ground; the skills' bars are filled part of the way.
TEST_F(TestWorldTest, InspectionTradeFromTheMapAndSkillBarsShowWhatTheWorldHolds)
{
    // The field east of the player must look again as it did before the coins came. A wanderer
    // beside it spills its name and health bar over it, and caught in one picture but not the other
    // would keep the two apart for good; standing where they start, the wanderers are far from it.
    m_WorldArguments = QStringList{QStringLiteral("--still-wanderers")};
    // A window tall enough that the skills' widget shows the fighting skills below the backpack.
    const uint32_t window = enterTheGame([this]() { ASSERT_TRUE(writeOptions(900, 1000)); });
    ASSERT_NE(window, 0u);
    const std::optional<TMapGeometry> map = settledMapGeometry(window);
    ASSERT_TRUE(map.has_value()) << grab(window).save(
        artifactPath(QStringLiteral("testworld-held-unsettled")));
    TOpenedBackpack backpack;
    ASSERT_NO_FATAL_FAILURE(openTheBackpack(window, backpack));
    const QImage& opened = backpack.picture;
    const QRect& backpackArea = backpack.area;
    const int width = opened.width();
    const int coins = quelm::assetgenerator::object::Coins;
    const QPoint slot = backpack.coins;
    // The 37 coins as the backpack shows them, their count in the corner.
    const QImage coinsPicture = opened.copy(QRect(slot - QPoint(12, 12), QSize(24, 24)));
    const QPoint east = map->fieldCentre(1, 0);
    const QRect eastField(east - QPoint(map->fieldSize / 2, map->fieldSize / 2),
                          QSize(map->fieldSize, map->fieldSize));
    const auto dump = [&]() { return m_WorldLines.join('\n').toStdString(); };
    const auto save = [&](const char* pName) {
        return grab(window).save(artifactPath(QStringLiteral("testworld-held-%1").arg(QLatin1String(pName))));
    };
    constexpr int InspectionWidth = 450 + 2 * 16;

    ASSERT_NO_FATAL_FAILURE(dropTheBackpacksCoinsEast(window, slot, east));

    // Inspect is the second row of a takeable object's menu, on the map and on the back alike. The
    // window's picture and heading (name) differ between the coins and the backpack.
    const auto inspect = [&](const QPoint& Where, const QPoint& Entry, const QString& Line, const char* pName)
    {
        readWorldOutput();
        const int linesBefore = m_WorldLines.size();
        const QImage before = grab(window);
        EXPECT_TRUE(m_X11.clickAt(window, Where.x(), Where.y(), 3));
        EXPECT_TRUE(waitFor([&]() { return grab(window).pixel(Entry) != before.pixel(Entry); }));
        save((QByteArray(pName) + "-menu").constData());
        EXPECT_TRUE(m_X11.clickAt(window, Entry.x(), Entry.y()));
        EXPECT_TRUE(worldReportsSince(linesBefore, Line)) << dump();
        QImage shown;
        QRect area;
        EXPECT_TRUE(waitFor(
            [&]()
            {
                shown = grab(window);
                area = centredDialogArea(shown, InspectionWidth);
                return !area.isEmpty();
            }))
            << save(pName);
        EXPECT_TRUE(shown.save(artifactPath(QStringLiteral("testworld-held-%1").arg(QLatin1String(pName)))));
        // Escape closes the window again.
        EXPECT_TRUE(m_X11.pressKey(window, KeyEscape));
        EXPECT_TRUE(waitFor([&]() { return centredDialogArea(grab(window), InspectionWidth).isEmpty(); }));
        return area.isEmpty() ? QImage() : shown.copy(area.adjusted(0, 0, 0, 110 - area.height()));
    };
    const QImage coinsInspected = inspect(
        east, east + QPoint(20, 31), QStringLiteral("inspect %1 at 101 100 7").arg(coins), "inspect-coins");
    const QPoint backSlot(width - 79, 149);
    const QImage backpackInspected =
        inspect(backSlot, backSlot + QPoint(-100, 31),
                QStringLiteral("inspect %1 at 65535 3 0").arg(quelm::assetgenerator::object::Backpack),
                "inspect-backpack");
    ASSERT_FALSE(coinsInspected.isNull());
    ASSERT_FALSE(backpackInspected.isNull());
    EXPECT_NE(coinsInspected, backpackInspected);

    // Trade with ... is the last entry of the menu; then a click on Tia, four fields east and two
    // north. The whole stack is offered: the trade window shows the coins as the backpack did, 37
    // of them.
    readWorldOutput();
    int linesBefore = m_WorldLines.size();
    const QImage menu = openMenuAt(window, east);
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu.save(artifactPath(QStringLiteral("testworld-held-trade-menu"))));
    // The entry is the menu's last row: where the menu's left edge ends.
    const QPoint edge = east + QPoint(1, 20);
    int menuBottom = edge.y();
    while (menuBottom + 1 < menu.height() && menu.pixel(edge.x(), menuBottom + 1) == menu.pixel(edge))
    {
        ++menuBottom;
    }
    const QPoint tradeEntry(east.x() + 40, menuBottom - 10);
    ASSERT_TRUE(m_X11.clickAt(window, tradeEntry.x(), tradeEntry.y()));
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(tradeEntry) != menu.pixel(tradeEntry); }));
    const QPoint tia = map->fieldCentre(4, -2);
    ASSERT_TRUE(m_X11.clickAt(window, tia.x(), tia.y()));
    ASSERT_TRUE(worldReportsSince(linesBefore, QStringLiteral("trade %1 with 10000301").arg(coins)))
        << save("trade-refused") << dump();
    const QRect column(width - 176, backpackArea.bottom(), 176, opened.height() - backpackArea.bottom());
    QImage trading;
    std::optional<QPoint> offered;
    EXPECT_TRUE(waitFor(
        [&]()
        {
            trading = grab(window);
            offered = findPatch(trading, column, coinsPicture);
            return offered.has_value();
        }));
    EXPECT_TRUE(trading.save(artifactPath(QStringLiteral("testworld-held-trade"))));
    ASSERT_TRUE(offered.has_value()) << coinsPicture.save(
        artifactPath(QStringLiteral("testworld-held-coins")));

    // Tia accepts once the player does (Accept lies below and right of the offered coins): the
    // coins leave the field, which shows its ground as before they were dropped.
    readWorldOutput();
    linesBefore = m_WorldLines.size();
    const QPoint accept = *offered + QPoint(90, 44);
    ASSERT_TRUE(m_X11.clickAt(window, accept.x(), accept.y()));
    ASSERT_TRUE(worldReportsSince(linesBefore, QStringLiteral("traded with Tia")))
        << save("unaccepted") << dump();
    EXPECT_TRUE(waitFor([&]() { return grab(window).copy(eastField) == opened.copy(eastField); }))
        << save("traded");
    EXPECT_EQ(m_WorldLines.mid(linesBefore).filter(QStringLiteral("traded")).size(), 1) << dump();

    // The drop-down button beside the shop's shows the button bar, the skills' button first. The
    // fighting skills fill their bars in green, each part of the way to its next level; at least
    // three of them show, with different fillings.
    ASSERT_TRUE(m_X11.clickAt(window, width - 19, 325));
    const QPoint skillsButton(width - 137, 350);
    ASSERT_TRUE(waitFor([&]() { return grab(window).pixel(skillsButton) != opened.pixel(skillsButton); }));
    const QImage withoutSkills = grab(window);
    ASSERT_TRUE(m_X11.clickAt(window, skillsButton.x(), skillsButton.y()));
    // The widget opens below the backpack: where the column's lower part changes, once settled.
    QRect skillsArea;
    ASSERT_TRUE(waitFor(
        [&]()
        {
            const QImage image = grab(window);
            QRect changed;
            for (int y = 400; y < image.height(); ++y)
            {
                for (int x = width - 176; x < width; ++x)
                {
                    if (image.pixel(x, y) != withoutSkills.pixel(x, y))
                    {
                        changed |= QRect(x, y, 1, 1);
                    }
                }
            }
            const bool settled = !changed.isEmpty() && changed == skillsArea;
            skillsArea = changed;
            return settled;
        }));
    const QRgb SkillGreen = qRgb(0, 192, 0);
    QImage skills;
    std::vector<int> bars;
    const auto barsShown = [&]()
    {
        skills = grab(window);
        bars = partlyFilledBars(skills, skillsArea, SkillGreen);
        return std::set<int>(bars.begin(), bars.end()).size() >= 3;
    };
    // It opens at its top, the fighting skills below: a click on its scroll bar's track, above the
    // arrow at the bottom, pages down.
    const QPoint track(skillsArea.right() - 8, skillsArea.bottom() - 24);
    bool shown = waitUntil(barsShown, 1000);
    for (int turn = 0; turn < 10 && !shown; ++turn)
    {
        ASSERT_TRUE(m_X11.clickAt(window, track.x(), track.y()));
        shown = waitUntil(barsShown, 1000);
    }
    EXPECT_TRUE(shown) << bars.size();
    EXPECT_TRUE(skills.save(artifactPath(QStringLiteral("testworld-held-skills"))));
    for (const int Filled : bars)
    {
        EXPECT_GT(Filled, 0);
        EXPECT_LT(Filled, 100);
    }
    ASSERT_TRUE(quitThroughTheQuitDialog(window, QStringLiteral("testworld-held-quit")));
}

} // namespace
