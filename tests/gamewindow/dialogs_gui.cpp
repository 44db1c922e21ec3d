// Every dialog of the game drawn in a real window with sample data: each is grabbed as a picture,
// must show its frame, text and buttons where it stands, and must close by its keys.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "game/selectoutfitdialogdata.h"
#include "gamemodel/gameactionreportstatement.h"
#include "gamewindow/aboutdialogcontroller.h"
#include "gamewindow/benchmarkcontroller.h"
#include "gamewindow/bugreportdialogcontroller.h"
#include "gamewindow/crashreportdialogcontroller.h"
#include "gamewindow/deathdialogcontroller.h"
#include "gamewindow/editminimapmarkerdialogcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/inspectobjectdialogcontroller.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "gamewindow/questlogcontroller.h"
#include "gamewindow/reportviolationcontroller.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "gamewindow/surveyinvitationdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/performancereport.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/clockservice.h"
#include "shared/crashreportdata.h"
#include "shared/filesystemhelper.h"
#include "support/contrast.h"
#include "support/facemeasures.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace quelm::gamewindow
{
namespace
{

// Shared by every wait for frames in this file, the benchmark test's included.
constexpr int FrameTimeoutMilliseconds = 10000;

// Each picture is saved under the artifact directory with the prefix dialog-. A second grab under
// the same name overwrites the first.
QString everyDialogGrabPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR),
                                     QStringLiteral("dialog-") + Name);
}

// Every entry gets the same two detail rows and the numbers 1 and 2; only the name and the
// category differ. pName is read as Latin-1.
TInspectObjectData inspectedObject(const char* pName, int Slot)
{
    TInspectObjectData entry;
    entry.name = QString::fromLatin1(pName);
    entry.category = Slot;
    entry.details = {{QStringLiteral("Attack"), QStringLiteral("12")},
                     {QStringLiteral("Weight"), QStringLiteral("35 oz")}};
    entry.numbers = {1, 2};
    return entry;
}

class DialogsDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // ASSERT here stops the test before any dialog is created if the window cannot be shown.
        ASSERT_TRUE(m_Environment.showWindow(900, 700));
    }
    void TearDown() override
    {
        // Warnings are gathered over the whole test, so a warning from any dialog in a case fails
        // it here.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Two frames drawn after the dialog showed, then the picture, saved under the dialog's name.
    QImage grab(const QString& Name)
    {
        EXPECT_TRUE(m_Environment.waitForFrames(2, FrameTimeoutMilliseconds));
        QQuickWindow* pWindow = m_Environment.window();
        // The picture is taken only after the frame wait above. A failed save is recorded but the
        // image is still returned for the checks.
        const QImage image = pWindow->grabWindow();
        EXPECT_TRUE(image.save(everyDialogGrabPath(Name))) << Name.toStdString();
        return image;
    }

    // Half the spare space on each axis, rounded down and never below zero. With a parent 900 wide
    // and a dialog 301 wide, 599 / 2 = 299.5 gives 299. A dialog wider than its parent gives 0
    // rather than a negative place. The dialog must have a parent item.
    static QPointF centredPosition(const QQuickItem* pDialog)
    {
        const QQuickItem* pParent = pDialog->parentItem();
        return QPointF(std::max(0.0, std::floor((pParent->width() - pDialog->width()) / 2)),
                       std::max(0.0, std::floor((pParent->height() - pDialog->height()) / 2)));
    }

    // The dialog stands inside the window and differs from the empty window around it: frame,
    // background, text and buttons give it many colours.
    void expectDrawn(TDialogControllerBase& Dialog, const QString& Name)
    {
        QQuickItem* pItem = Dialog.dialogQuickItem();
        ASSERT_NE(pItem, nullptr) << Name.toStdString();
        ASSERT_TRUE(pItem->isVisible()) << Name.toStdString();
        // The dialog's rectangle in scene coordinates, in the same space as the grabbed picture.
        const QRectF area = pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()));
        const QImage image = grab(Name);
        const QRect inside = area.toAlignedRect().intersected(image.rect());
        // If clipping to the image changed the size, part of the dialog lies outside the window.
        EXPECT_EQ(inside.size(), area.toAlignedRect().size()) << Name.toStdString() << " leaves the window";
        EXPECT_GT(area.height(), 60) << Name.toStdString();
        // Centred by the size its content settled on, not by the one it had when shown.
        EXPECT_EQ(pItem->position(), centredPosition(pItem)) << Name.toStdString();
        QSet<QRgb> colours;
        // Every second pixel on both axes, a quarter of the area, is enough to count colours. More
        // than four distinct colours are required.
        for (int y = inside.top(); y <= inside.bottom(); y += 2)
        {
            for (int x = inside.left(); x <= inside.right(); x += 2)
            {
                colours.insert(image.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 4) << Name.toStdString();
        // The pixel at 2,2 stands for the empty window. This holds only while no dialog covers
        // that corner, which centring in a 900 by 700 window keeps true for the dialogs shown
        // here.
        const QRgb outside = image.pixel(2, 2);
        EXPECT_NE(image.pixel(inside.center()), outside) << Name.toStdString();
        // Every text the dialog shows reads: hints and warnings in red, the chosen tab's label.
        EXPECT_EQ(test::textsReadingBelow(image, pItem, 4.5), "") << Name.toStdString();
    }

    // Sent to the window, so the key reaches whichever dialog has focus.
    void pressEscape() { QTest::keyClick(m_Environment.window(), Qt::Key_Escape); }

    test::TQmlDocumentEnvironment m_Environment;
    test::TInstalledDialogStack m_DialogStack;
};

TEST_F(DialogsDrawingTest, TheFourEarlierDialogsDrawAndCloseByTheirKeys)
{
    // The about dialog's file system helper is rooted in an empty directory that is removed when
    // the test ends.
    QTemporaryDir base;
    TAboutDialogController about(std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                                     QDir(base.path()), std::make_shared<::shared::TFileSystemHelper>()),
                                 QStringLiteral("11.10"), QStringLiteral("4711"), m_Environment.engine(),
                                 m_Environment.dialogParent());
    about.showDialog();
    expectDrawn(about, QStringLiteral("about"));
    pressEscape();
    // Closing by Escape must also drop the controller's item, not just hide it.
    EXPECT_EQ(about.dialogQuickItem(), nullptr);

    TCrashReportDialogController crash(m_Environment.engine(), m_Environment.dialogParent());
    crash.showDialog(std::make_shared<::shared::TCrashReportData>(R"({"Version":"11.10","Signal":"11"})"));
    expectDrawn(crash, QStringLiteral("crashreport"));
    pressEscape();
    EXPECT_EQ(crash.dialogQuickItem(), nullptr);

    TDeathDialogController death(m_Environment.engine(), m_Environment.dialogParent());
    death.showDeadMessage(1, 25);
    expectDrawn(death, QStringLiteral("death"));
    pressEscape();
    EXPECT_EQ(death.dialogQuickItem(), nullptr);

    TEditTextController editText(m_Environment.engine(), m_Environment.dialogParent());
    editText.showEditGuildMessageDialog(QStringLiteral("Meet at the well at noon."));
    expectDrawn(editText, QStringLiteral("edittext"));
    pressEscape();
    EXPECT_EQ(editText.dialogQuickItem(), nullptr);
}

// A dialog stays centred while its size changes, until the player drags it by its caption: from
// then on it stays where the player put it.
TEST_F(DialogsDrawingTest, ADialogKeepsCentredUntilThePlayerDragsIt)
{
    TDeathDialogController death(m_Environment.engine(), m_Environment.dialogParent());
    death.showDeadMessage(1, 25);
    QQuickItem* pDialog = death.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    // The grab also waits two frames, so the dialog has its settled size and place before it is
    // widened.
    grab(QStringLiteral("death-centred"));
    // Widening by 60 must move the dialog 30 to the left at once. A dialog 400 wide in the 900
    // window goes from 250 to 220.
    pDialog->setWidth(pDialog->width() + 60);
    EXPECT_EQ(pDialog->position(), centredPosition(pDialog));

    QQuickWindow* pWindow = m_Environment.window();
    // Eight pixels below the dialog's top edge, at its horizontal middle, is where the caption is
    // pressed.
    const QPoint caption = pDialog->mapToScene(QPointF(pDialog->width() / 2, 8)).toPoint();
    QTest::mousePress(pWindow, Qt::LeftButton, {}, caption);
    // Ten moves of -8,-5 each end at -80,-50, the point where the button is then released.
    for (int step = 1; step <= 10; ++step)
    {
        QTest::mouseMove(pWindow, caption + QPoint(-8 * step, -5 * step));
    }
    QTest::mouseRelease(pWindow, Qt::LeftButton, {}, caption + QPoint(-80, -50));
    const QPointF dropped = pDialog->position();
    EXPECT_NE(dropped, centredPosition(pDialog));
    // After the drag, shrinking the dialog must leave it where it was dropped.
    pDialog->setWidth(pDialog->width() - 30);
    EXPECT_EQ(pDialog->position(), dropped);
    grab(QStringLiteral("death-dragged"));
    pressEscape();
}

TEST_F(DialogsDrawingTest, TheReportsQuestLogAndSurveyDrawAndCloseByTheirKeys)
{
    TBugReportDialogController bugReport(m_Environment.engine(), m_Environment.dialogParent());
    bugReport.showReportTypoDialog(QStringLiteral("Helpr"), QStringLiteral("Helper"));
    expectDrawn(bugReport, QStringLiteral("bugreport"));
    pressEscape();
    EXPECT_EQ(bugReport.dialogQuickItem(), nullptr);

    // This controller takes a real clock service rather than a fake one.
    TReportViolationController report(std::make_shared<::shared::TClockService>(), m_Environment.engine(),
                                      m_Environment.dialogParent());
    report.handleReportGameAction(std::make_shared<input::TGameActionReportStatement>(
        QStringLiteral("Bad Mouth"), 4711, QStringLiteral("You all play like snails.")));
    expectDrawn(report, QStringLiteral("reportviolation"));
    pressEscape();
    EXPECT_EQ(report.dialogQuickItem(), nullptr);

    TQuestLogController questLog(m_Environment.engine(), m_Environment.dialogParent());
    questLog.showDialog();
    expectDrawn(questLog, QStringLiteral("questlog"));
    pressEscape();
    EXPECT_EQ(questLog.dialogQuickItem(), nullptr);

    TSurveyInvitationDialogController survey(m_Environment.makeClientOptions(), m_Environment.engine(),
                                             m_Environment.dialogParent());
    TSurveyInformation information;
    information.id = 5;
    information.invitationText = QStringLiteral("We would like to know what you think of the game.");
    information.endTimestamp = 1805112000;
    survey.setSurvey(information);
    // The survey dialog is built in three calls: setSurvey, then loadDialogQuickItem, then show.
    // The other dialogs use a single show call.
    survey.loadDialogQuickItem();
    survey.show();
    expectDrawn(survey, QStringLiteral("survey"));
    pressEscape();
    EXPECT_EQ(survey.dialogQuickItem(), nullptr);
}

TEST_F(DialogsDrawingTest, TheInspectionsAndTheOutfitDialogDrawAndCloseByTheirKeys)
{
    TInspectObjectDialogController inspectObject(nullptr, m_Environment.engine(),
                                                 m_Environment.dialogParent());
    inspectObject.showDialog({inspectedObject("sword", 0), inspectedObject("shield", 0)});
    expectDrawn(inspectObject, QStringLiteral("inspectobject"));
    pressEscape();
    EXPECT_EQ(inspectObject.dialogQuickItem(), nullptr);

    TInspectPlayerDialogController inspectPlayer(nullptr, m_Environment.engine(),
                                                 m_Environment.dialogParent());
    // Three entries with categories 1, 9 and 99, where the object inspection above used 0 for both
    // of its entries.
    inspectPlayer.showDialog(
        {inspectedObject("helmet", 1), inspectedObject("ring", 9), inspectedObject("Tester", 99)});
    expectDrawn(inspectPlayer, QStringLiteral("inspectplayer"));
    pressEscape();
    EXPECT_EQ(inspectPlayer.dialogQuickItem(), nullptr);

    protobuf::protocol::GameserverMessageOutfit message;
    message.mutable_outfit()->set_outfit_id(128);
    message.mutable_outfit()->set_head(78);
    // The one available outfit has the same id, 128, as the outfit worn, with addons set to 3.
    auto* pOutfit = message.add_available_outfits();
    pOutfit->set_outfit_id(128);
    pOutfit->set_name("Citizen");
    pOutfit->set_addons(3);
    TSelectOutfitDialogController outfit(nullptr, m_Environment.makeClientOptions(), m_Environment.engine(),
                                         m_Environment.dialogParent());
    outfit.showDialog(std::make_shared<game::TSelectOutfitDialogData>(message));
    expectDrawn(outfit, QStringLiteral("selectoutfit"));
    // The shop's carts over the outfit and the mount stand out from their buttons.
    const QImage image = grab(QStringLiteral("selectoutfit"));
    for (const char* pCart : {"buttonStoreOutfits", "buttonStoreMounts"})
    {
        // value(0) yields null when no item has that name, which the ASSERT then reports.
        QQuickItem* pButton = test::itemsNamed(outfit.dialogQuickItem(), QString::fromLatin1(pCart)).value(0);
        ASSERT_NE(pButton, nullptr) << pCart;
        const QRect Face =
            pButton->mapRectToScene(QRectF(0, 0, pButton->width(), pButton->height())).toAlignedRect();
        // The whole face of each cart button is cut from the picture, and its sign must reach a
        // contrast of 3.
        EXPECT_GE(test::signContrast(image.copy(Face), 1), 3.0) << pCart;
    }
    pressEscape();
    EXPECT_EQ(outfit.dialogQuickItem(), nullptr);
}

// Each symbol of the mark editor and each type icon of the VIP editor stands out from the face of
// its button by 3:1 or more, chosen or not: the player picks them by their pictures alone.
TEST_F(DialogsDrawingTest, TheMarkAndVipSymbolsStandOutFromTheirButtons)
{
    // For each choice the dialog is redrawn and two buttons are checked: the chosen one and the
    // next one, wrapping around. With 20 symbols, choice 19 checks 19 and 0. Over the loop every
    // symbol is thus checked once chosen and once not, at the cost of one grab per symbol.
    const auto expectSymbolsStandOut = [this](QQuickItem* pDialog, const char* pChoice,
                                              const char* pButtonName, int Symbols, const QString& Name)
    {
        for (int Chosen = 0; Chosen < Symbols; ++Chosen)
        {
            pDialog->setProperty(pChoice, Chosen);
            const QImage Image = grab(Name);
            for (int Symbol = 0; Symbol < Symbols; ++Symbol)
            {
                // Once chosen and once not.
                if (Symbol != Chosen && Symbol != (Chosen + 1) % Symbols)
                {
                    continue;
                }
                QQuickItem* pButton =
                    test::itemsNamed(pDialog, QString::fromLatin1(pButtonName) + QString::number(Symbol))
                        .value(0);
                ASSERT_NE(pButton, nullptr) << pButtonName << Symbol;
                // This confirms that setting the dialog's property really moved the checked state
                // before contrast is judged.
                ASSERT_EQ(pButton->property("checked").toBool(), Symbol == Chosen) << pButtonName << Symbol;
                const QRect Face = pButton->mapRectToScene(QRectF(0, 0, pButton->width(), pButton->height()))
                                       .toAlignedRect();
                EXPECT_GE(test::signContrast(Image.copy(Face), 1), 3.0)
                    << pButtonName << Symbol << (Symbol == Chosen ? " chosen" : "");
            }
        }
    };
    // The marker editor gets a null storage here. It opens with symbol 3 chosen.
    TEditMinimapMarkerDialogController mark(nullptr, m_Environment.engine(), m_Environment.dialogParent());
    mark.showDialog(QStringLiteral("Depot"), 3);
    expectDrawn(mark, QStringLiteral("editmark"));
    expectSymbolsStandOut(mark.dialogQuickItem(), "symbolID", "symbolButton", 20, QStringLiteral("editmark"));
    pressEscape();
    EXPECT_EQ(mark.dialogQuickItem(), nullptr);

    TEditVipDialogController vip(m_Environment.engine(), m_Environment.dialogParent());
    creatures::TVipData Vip;
    Vip.id = 7;
    Vip.name = QStringLiteral("Bob");
    Vip.icon = 2;
    // No groups are passed, unlike the buttons test, which passes one.
    vip.showDialog(Vip, {});
    expectDrawn(vip, QStringLiteral("editvip"));
    expectSymbolsStandOut(vip.dialogQuickItem(), "vipIconID", "vipIconButton", 11, QStringLiteral("editvip"));
    pressEscape();
    EXPECT_EQ(vip.dialogQuickItem(), nullptr);
}

// The benchmark's result over the map's last frame: its texts read on its ground, and its Exit is
// the interface's own button, one even face without the seams of a repeated skin.
TEST(BenchmarkResultDrawingTest, TheResultReadsAndItsExitIsTheInterfacesButton)
{
    // No fixture here: the result item sits on the window's content item, not in the dialog
    // parent.
    test::TQmlDocumentEnvironment environment;
    ASSERT_TRUE(environment.showWindow(800, 600));
    auto pReport = std::make_shared<shared::TPerformanceReport>();
    TBenchmarkController controller(environment.engine(), pReport, environment.window()->contentItem());
    // The finish handler is called straight after the start, so the result item exists when it is
    // read below.
    controller.startBenchmark(true);
    controller.onBenchmarkFinished();
    QQuickItem* pResult = controller.resultItem();
    ASSERT_NE(pResult, nullptr);
    ASSERT_TRUE(environment.waitForFrames(2, FrameTimeoutMilliseconds));
    const QImage image = environment.window()->grabWindow();
    EXPECT_TRUE(image.save(everyDialogGrabPath(QStringLiteral("benchmark-result"))));
    // findChild searches every descendant by object name. A missing item is reported and an empty
    // rectangle is returned, so the checks below fail instead of reading a null item.
    const auto sceneRectOf = [pResult](const char* pName)
    {
        const QQuickItem* pItem = pResult->findChild<QQuickItem*>(QString::fromLatin1(pName));
        EXPECT_NE(pItem, nullptr) << pName;
        return pItem == nullptr ? QRectF()
                                : pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()));
    };
    for (const char* pText : {"thanksText", "framerateCaption", "fpsResult"})
    {
        // Each text's ink must reach a contrast of 4.5 against the ground behind it.
        EXPECT_GE(test::inkOnGround(image, sceneRectOf(pText).toAlignedRect()).contrast, 4.5) << pText;
    }
    const QRectF Exit = sceneRectOf("exitButton");
    EXPECT_EQ(test::faceSeamPixels(image, Exit), 0);
    // Three pixels come off each side, so the button's border stays out of the label's contrast
    // measure.
    EXPECT_GE(test::inkOnGround(image, Exit.toAlignedRect().adjusted(3, 3, -3, -3)).contrast, 4.5);
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
