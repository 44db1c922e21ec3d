// The dialogs that show a server's text, drawn in a window of the smallest size with texts of any
// length: the dialog and every one of its buttons stay inside the window, each button answers a
// click, and a long text scrolls in its bounded view, under a scroll bar whose handle stands out.
#include "enteredworldreplay.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamewindow/loginmessagedialogbinding.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/surveyinvitationdialogcontroller.h"
#include "gamewindow/waitdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "session/sessiondumpgamesession.h"
#include "support/contrast.h"
#include "support/fakeclockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

constexpr int WindowWidth = 800;
constexpr int WindowHeight = 600;
constexpr int DrawnFramesTimeoutMilliseconds = 10000;

// Words of a server's text up to Length characters, or one word as long when Unbroken: a word
// longer than the line must wrap too.
QString serverText(int Length, bool Unbroken = false)
{
    const QString piece = Unbroken ? QStringLiteral("x") : QStringLiteral("The gate is closed today. ");
    QString text;
    text.reserve(Length + piece.size());
    while (text.size() < Length)
    {
        text += piece;
    }
    text.truncate(Length);
    return text;
}

const QString LongLabel = serverText(255, true);
const QString TitleOfLineBreaks = QStringLiteral("L") + QString(60, QLatin1Char('\n'));

QRectF itemSceneRect(const QQuickItem* pItem)
{
    return pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()));
}

// The visible item below the root that draws the picture named, or null.
QQuickItem* itemDrawing(QQuickItem* pRoot, const QString& PictureName)
{
    for (QQuickItem* pChild : pRoot->childItems())
    {
        if (!pChild->isVisible())
        {
            continue;
        }
        if (pChild->property("source").toUrl().path().endsWith(QLatin1Char('/') + PictureName))
        {
            return pChild;
        }
        if (QQuickItem* pFound = itemDrawing(pChild, PictureName))
        {
            return pFound;
        }
    }
    return nullptr;
}

class ServerTextDialogsDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Environment.showWindow(WindowWidth, WindowHeight)); }
    void TearDown() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    QQuickWindow* window() { return m_Environment.window(); }

    QImage grab(const std::string& Name)
    {
        EXPECT_TRUE(m_Environment.waitForFrames(2, DrawnFramesTimeoutMilliseconds)) << Name;
        const QImage image = window()->grabWindow();
        EXPECT_TRUE(image.save(
            test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR),
                                      QStringLiteral("servertext-") + QString::fromStdString(Name))))
            << Name;
        return image;
    }

    // The dialog lies inside the window, and nothing of it (a caption's lines, a text's end) is
    // drawn beside it: the window around it keeps one colour.
    void expectInsideTheWindow(QQuickItem* pDialog, const std::string& Name)
    {
        const QImage image = grab(Name);
        const QRect area = itemSceneRect(pDialog).toAlignedRect();
        EXPECT_TRUE(QRect(0, 0, WindowWidth, WindowHeight).contains(area))
            << Name << ": " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        const QRgb around = image.pixel(1, 1);
        int drawnAround = 0;
        for (int y = 0; y < image.height(); y += 2)
        {
            for (int x = 0; x < image.width(); x += 2)
            {
                if (!area.contains(x, y) && image.pixel(x, y) != around)
                {
                    ++drawnAround;
                }
            }
        }
        EXPECT_EQ(drawnAround, 0) << Name;
    }

    // A long text's view stays within its bound and scrolls under the wheel.
    void expectScrolls(QQuickItem* pView, const std::string& Name)
    {
        ASSERT_NE(pView, nullptr) << Name;
        auto* pFlickable = pView->property("flickableItem").value<QQuickItem*>();
        ASSERT_NE(pFlickable, nullptr) << Name;
        EXPECT_LE(pView->height(), pView->property("maximumHeight").toReal()) << Name;
        EXPECT_GT(pFlickable->property("contentHeight").toReal(), pView->height()) << Name;
        EXPECT_EQ(pFlickable->property("contentY").toReal(), 0) << Name;
        turnWheelOver(pView);
        EXPECT_TRUE(test::waitUntil([&] { return pFlickable->property("contentY").toReal() > 0; })) << Name;
    }

    // The handle of the view's scroll bar stands out from its track as a sign from its button, so
    // that a player sees that a server's text goes on and where in it the view stands. The view is
    // at its start: the handle at the top, the bare track below it.
    void expectHandleStandsOutFromTrack(QQuickItem* pView, const std::string& Name)
    {
        ASSERT_NE(pView, nullptr) << Name;
        const QImage image = grab(Name + "-scrollbar");
        const QQuickItem* pHandle = itemDrawing(pView, QStringLiteral("scrollbar-handle-vertical.png"));
        const QQuickItem* pTrack = itemDrawing(pView, QStringLiteral("scrollbar-texture-vertical.png"));
        ASSERT_NE(pHandle, nullptr) << Name;
        ASSERT_NE(pTrack, nullptr) << Name;
        const QRect handle = itemSceneRect(pHandle).toAlignedRect();
        const QRect track = itemSceneRect(pTrack).toAlignedRect();
        // Within the handle's rim, and the track's length below the handle.
        const QRect face = handle.adjusted(1, 1, -1, -1);
        const QRect bare(track.left(), handle.bottom() + 1, track.width(), track.bottom() - handle.bottom());
        ASSERT_GT(face.width(), 2) << Name;
        ASSERT_GT(face.height(), 2) << Name;
        ASSERT_GT(bare.height(), 2) << Name;
        const QRgb handleColour = test::inkOnGround(image, face).ground;
        const QRgb trackColour = test::inkOnGround(image, bare).ground;
        EXPECT_GE(test::contrastRatio(handleColour, trackColour), 3.0)
            << Name << ": handle " << QColor(handleColour).name().toStdString() << " on track "
            << QColor(trackColour).name().toStdString() << " reads "
            << test::contrastRatio(handleColour, trackColour) << ":1";
    }

    // One notch of the wheel over the item, towards the end of the content or back to its start.
    void turnWheelOver(QQuickItem* pItem, bool Back = false)
    {
        const QPointF centre = itemSceneRect(pItem).center();
        QWheelEvent turn(centre, window()->mapToGlobal(centre.toPoint()), QPoint(),
                         QPoint(0, Back ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QCoreApplication::sendEvent(window(), &turn);
    }

    // Turns the wheel over the view that holds the item, as a player would, until all of the item
    // shows in it.
    void scrollTo(QQuickItem* pItem, QQuickItem* pView)
    {
        for (int turn = 0; turn < 100 && !itemSceneRect(pView).contains(itemSceneRect(pItem)); ++turn)
        {
            turnWheelOver(pView, itemSceneRect(pItem).center().y() < itemSceneRect(pView).center().y());
            QCoreApplication::processEvents();
        }
    }

    // Scrolls the view that holds the button until all of the button shows, then clicks it.
    void click(QQuickItem* pButton, QQuickItem* pView, const std::string& Name)
    {
        ASSERT_NE(pButton, nullptr) << Name;
        ASSERT_TRUE(test::waitUntil([&] { return pButton->width() > 0; })) << Name;
        scrollTo(pButton, pView);
        const QRectF face = itemSceneRect(pButton);
        ASSERT_TRUE(itemSceneRect(pView).contains(face)) << Name << ": the button cannot be scrolled to";
        ASSERT_TRUE(QRectF(0, 0, WindowWidth, WindowHeight).contains(face)) << Name;
        grab(Name + "-clicked");
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, face.center().toPoint());
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TInstalledDialogStack m_DialogStack;
};

struct TModalCase
{
    const char* name;
    QString title;
    QString text;
    int choices;
    int buttons;
    QString buttonLabel;
    // The buttons clicked, the dialog shown anew for each. A short row clicks one that neither the
    // Enter nor the Escape key reaches; a long row its first, one in its middle and its last, each
    // scrolled to as a player would.
    std::vector<int> clicked;
};

// The server's modal dialog with its data, whose answers the handler sends.
class TServerModalDialogShowing
{
public:
    explicit TServerModalDialogShowing(test::TQmlDocumentEnvironment& Environment)
        : m_Dialog(Environment.engine(), Environment.dialogParent())
    {
        QObject::connect(&handler(), &game::TServerModalDialogProtocolMessageHandler::sendAnswerModalDialog,
                         &handler(),
                         [this](const protobuf::protocol::GameclientMessageAnswerModalDialog& Answer) {
                             m_Answers.push_back({Answer.dialog_id(), Answer.button(), Answer.choice()});
                         });
        m_Dialog.setGameSession(m_Replay.session());
    }
    ~TServerModalDialogShowing() { m_Dialog.setGameSession(nullptr); }

    QQuickItem* show(const TModalCase& Case)
    {
        game::TServerModalDialogData data;
        data.dialogID = 77;
        data.title = Case.title;
        data.text = Case.text;
        for (int choice = 0; choice < Case.choices; ++choice)
        {
            data.choices.emplace_back(100 + choice, QStringLiteral("choice %1").arg(choice));
        }
        for (int button = 0; button < Case.buttons; ++button)
        {
            data.buttons.emplace_back(10 + button, Case.buttonLabel.isEmpty()
                                                       ? QStringLiteral("button %1").arg(button)
                                                       : Case.buttonLabel);
        }
        data.defaultEnterButton = 0;
        data.defaultEscapeButton = 1;
        emit handler().openModalDialog(data);
        QCoreApplication::processEvents();
        return m_Dialog.dialogQuickItem();
    }

    TServerModalDialogController& dialog() { return m_Dialog; }
    std::vector<std::vector<quint32>>& answers() { return m_Answers; }

private:
    game::TServerModalDialogProtocolMessageHandler& handler()
    {
        return *m_Replay.session()->getServerModalDialogProtocolMessageHandler();
    }

    test::TEnteredWorldReplay m_Replay;
    TServerModalDialogController m_Dialog;
    std::vector<std::vector<quint32>> m_Answers;
};

TEST_F(ServerTextDialogsDrawingTest, TheServersDialogKeepsEveryButtonInsideTheWindow)
{
    const TModalCase cases[] = {
        {"modal-text3000", QStringLiteral("A question"), serverText(3000), 2, 3, {}, {2}},
        {"modal-text60000", QStringLiteral("A question"), serverText(60000, true), 12, 3, {}, {2}},
        {"modal-title60breaks", TitleOfLineBreaks, serverText(3000), 0, 3, {}, {2}},
        {"modal-longbuttons", QStringLiteral("A question"), serverText(3000), 12, 12, LongLabel, {0, 6, 11}},
    };
    TServerModalDialogShowing showing(m_Environment);
    for (const TModalCase& testCase : cases)
    {
        QQuickItem* pDialog = showing.show(testCase);
        ASSERT_NE(pDialog, nullptr) << testCase.name;
        expectInsideTheWindow(pDialog, testCase.name);
        expectScrolls(test::itemsNamed(pDialog, QStringLiteral("dialogTextView")).value(0), testCase.name);

        // Every button is inside the window once its row is scrolled to it.
        QQuickItem* pButtonView = test::itemsNamed(pDialog, QStringLiteral("answerButtonView")).value(0);
        ASSERT_NE(pButtonView, nullptr) << testCase.name;
        EXPECT_LE(itemSceneRect(pButtonView).bottom(), WindowHeight) << testCase.name;
        for (int button = 0; button < testCase.buttons; ++button)
        {
            QQuickItem* pButton =
                test::itemsNamed(pDialog, QStringLiteral("answerButton%1").arg(button)).value(0);
            ASSERT_NE(pButton, nullptr) << testCase.name << " button " << button;
            ASSERT_TRUE(test::waitUntil([&] { return pButton->width() > 0; }))
                << testCase.name << " button " << button;
            EXPECT_LE(pButton->width(), pButtonView->width()) << testCase.name << " button " << button;
            scrollTo(pButton, pButtonView);
            const QRectF face = itemSceneRect(pButton);
            EXPECT_TRUE(itemSceneRect(pButtonView).contains(face))
                << testCase.name << " button " << button << ": the button cannot be scrolled to";
            EXPECT_TRUE(QRectF(0, 0, WindowWidth, WindowHeight).contains(face))
                << testCase.name << " button " << button << ": " << face.x() << "," << face.y() << " "
                << face.width() << "x" << face.height();
        }

        // A click on a button sends its answer, with the choice selected first, and closes the dialog.
        for (std::size_t index = 0; index < testCase.clicked.size(); ++index)
        {
            const int clicked = testCase.clicked[index];
            const std::string name = testCase.name + std::string("-button") + std::to_string(clicked);
            if (index > 0)
            {
                pDialog = showing.show(testCase);
                ASSERT_NE(pDialog, nullptr) << name;
            }
            showing.answers().clear();
            click(test::itemsNamed(pDialog, QStringLiteral("answerButton%1").arg(clicked)).value(0),
                  test::itemsNamed(pDialog, QStringLiteral("answerButtonView")).value(0), name);
            ASSERT_EQ(showing.answers().size(), 1u) << name;
            const quint32 choice = testCase.choices > 0 ? 100 : TServerModalDialogController::MissingValue;
            EXPECT_EQ(showing.answers().front(), (std::vector<quint32>{77, quint32(10 + clicked), choice}))
                << name;
            EXPECT_EQ(showing.dialog().dialogQuickItem(), nullptr) << name;
        }
    }
}

// Every server dialog's text and button row scroll under the same style's scroll bar.
TEST_F(ServerTextDialogsDrawingTest, TheScrollBarsHandleStandsOutFromItsTrack)
{
    TServerModalDialogShowing showing(m_Environment);
    QQuickItem* pModal = showing.show(
        {"modal-longbuttons", QStringLiteral("A question"), serverText(3000), 12, 12, LongLabel, {}});
    ASSERT_NE(pModal, nullptr);
    expectHandleStandsOutFromTrack(test::itemsNamed(pModal, QStringLiteral("dialogTextView")).value(0),
                                   "modal-text");
    expectHandleStandsOutFromTrack(test::itemsNamed(pModal, QStringLiteral("answerButtonView")).value(0),
                                   "modal-buttons");
    showing.dialog().closeDialog();

    TMessageDialogController message(m_Environment.engine(), m_Environment.dialogParent());
    message.showMessage(QStringLiteral("Info"), serverText(3000), yesNoButtons());
    QQuickItem* pMessage = message.dialogQuickItem();
    ASSERT_NE(pMessage, nullptr);
    expectHandleStandsOutFromTrack(test::itemsNamed(pMessage, QStringLiteral("messageTextView")).value(0),
                                   "message-text");
}

struct TMessageCase
{
    const char* name;
    QString caption;
    QString text;
};

// The message box shows the server's texts too: a message dialog, the login's advice and error,
// the shop's errors. Its button that neither key presses still answers a click.
TEST_F(ServerTextDialogsDrawingTest, TheMessageBoxKeepsEveryButtonInsideTheWindow)
{
    const TMessageCase cases[] = {
        {"message-text3000", QStringLiteral("Info"), serverText(3000)},
        {"message-text60000", QStringLiteral("Info"), serverText(60000)},
        {"message-unbroken60000", QStringLiteral("Info"), serverText(60000, true)},
        {"message-caption60breaks", TitleOfLineBreaks, serverText(3000)},
    };
    constexpr auto Logout = static_cast<EMessageDialogButtonIdentifier>(4);
    TMessageDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    std::vector<EMessageDialogButtonIdentifier> clicked;
    QObject::connect(&dialog, &TMessageDialogController::buttonClicked, &dialog,
                     [&clicked](EMessageDialogButtonIdentifier Identifier)
                     { clicked.push_back(Identifier); });
    for (const TMessageCase& testCase : cases)
    {
        TMessageDialogButtons buttons = yesNoButtons();
        buttons.emplace_back(Logout, QStringLiteral("Logout"), 0);
        dialog.setCloseOnButtonClick(true);
        dialog.showMessage(testCase.caption, testCase.text, buttons);
        QQuickItem* pDialog = dialog.dialogQuickItem();
        ASSERT_NE(pDialog, nullptr) << testCase.name;
        expectInsideTheWindow(pDialog, testCase.name);
        QQuickItem* pView = test::itemsNamed(pDialog, QStringLiteral("messageTextView")).value(0);
        expectScrolls(pView, testCase.name);
        clicked.clear();
        click(test::textItemBelow(pDialog, QStringLiteral("Logout")), pDialog, testCase.name);
        EXPECT_EQ(clicked, std::vector<EMessageDialogButtonIdentifier>{Logout}) << testCase.name;
        EXPECT_EQ(dialog.dialogQuickItem(), nullptr) << testCase.name;
    }

    // The login's advice, through the binding the login process shows it with.
    auto pLoginDialog =
        std::make_shared<TMessageDialogController>(m_Environment.engine(), m_Environment.dialogParent());
    pLoginDialog->setCloseOnButtonClick(true);
    TLoginMessageDialogBinding login(pLoginDialog);
    QSignalSpy discarded(&login, &TLoginMessageDialogBinding::discardClicked);
    login.showMessage(QStringLiteral("Advice"), serverText(60000),
                      {QStringLiteral("ok"), QStringLiteral("cancel")});
    QQuickItem* pDialog = pLoginDialog->dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    expectInsideTheWindow(pDialog, "message-loginadvice60000");
    click(test::textItemBelow(pDialog, qtTrId("cancel")), pDialog, "message-loginadvice60000");
    EXPECT_EQ(discarded.count(), 1);
}

// The game server's word on a login's wait and the login service's invitation to a survey.
TEST_F(ServerTextDialogsDrawingTest, TheWaitAndTheSurveyKeepTheirButtonsInsideTheWindow)
{
    TWaitDialogController wait(std::make_shared<test::TFakeClockService>(), m_Environment.engine(),
                               m_Environment.dialogParent());
    QSignalSpy aborted(&wait, &TWaitDialogController::waitAborted);
    wait.startWait(QStringLiteral("Wait"), serverText(60000), ::shared::TSeconds(30), QStringLiteral("%1"));
    QQuickItem* pWait = wait.dialogQuickItem();
    ASSERT_NE(pWait, nullptr);
    expectInsideTheWindow(pWait, "wait-text60000");
    expectScrolls(test::itemsNamed(pWait, QStringLiteral("waitDialogTextView")).value(0), "wait-text60000");
    click(test::itemsNamed(pWait, QStringLiteral("abortButton")).value(0), pWait, "wait-text60000");
    EXPECT_EQ(aborted.count(), 1);

    TSurveyInvitationDialogController survey(m_Environment.makeClientOptions(), m_Environment.engine(),
                                             m_Environment.dialogParent());
    QSignalSpy closed(&survey, &TSurveyInvitationDialogController::dialogClosed);
    TSurveyInformation information;
    information.id = 5;
    information.invitationText = serverText(60000);
    information.endTimestamp = 1805112000;
    survey.setSurvey(information);
    survey.loadDialogQuickItem();
    survey.show();
    QQuickItem* pSurvey = survey.dialogQuickItem();
    ASSERT_NE(pSurvey, nullptr);
    expectInsideTheWindow(pSurvey, "survey-text60000");
    expectScrolls(test::itemsNamed(pSurvey, QStringLiteral("invitationTextView")).value(0),
                  "survey-text60000");
    click(test::itemsNamed(pSurvey, QStringLiteral("noButton")).value(0), pSurvey, "survey-text60000");
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
} // namespace quelm::gamewindow
