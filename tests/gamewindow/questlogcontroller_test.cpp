// The quest log in its real document: the lines sorted by name, a line's missions only from the
// answer for that line, and the two pages the dialog turns between.
#include "enteredworldreplay.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/questlogcontroller.h"
#include "qmldocumentenvironment.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "questlog/questlogstorage.h"
#include "session/sessiondumpgamesession.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

// Only id, name and completion are set; every other field keeps its default.
questlog::TQuestLine questLine(quint32 ID, const char* pName, bool Completed = false)
{
    questlog::TQuestLine line;
    line.id = ID;
    line.name = QString::fromLatin1(pName);
    line.completed = Completed;
    return line;
}

class QuestLogControllerTest : public ::testing::Test
{
protected:
    // The controller is declared after the environment, the replay and the installed stack, so all
    // three exist before it is built and are destroyed after it.
    QuestLogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent())
    {
        m_Dialog.connectToGameSession(m_Replay.session());
        // Counting the handler's outgoing signals shows what the controller asks the server
        // without any connection; the controller as context ends the connections when it goes.
        QObject::connect(handler(), &questlog::TQuestLogProtocolMessageHandler::sendGetQuestLog, &m_Dialog,
                         [this] { ++m_QuestLogRequests; });
        QObject::connect(handler(), &questlog::TQuestLogProtocolMessageHandler::sendGetQuestLine, &m_Dialog,
                         [this](const protobuf::protocol::GameclientMessageGetQuestLine& Message)
                         { m_QuestLineRequests.push_back(Message.quest_line_id()); });
    }
    // The body runs before any member is destroyed, so the controller lets go of the replay's
    // session while both still exist.
    ~QuestLogControllerTest() override { m_Dialog.connectToGameSession(nullptr); }

    questlog::TQuestLogProtocolMessageHandler* handler()
    {
        return m_Replay.session()->getQuestLogProtocolMessageHandler().get();
    }
    questlog::TQuestLogStorage& storage() { return *m_Replay.session()->getQuestLogStorage(); }
    void open()
    {
        m_Dialog.handleGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenQuestLog));
    }
    // Null whenever the dialog is closed; item() then returns null as well.
    QQuickItem* root() const { return m_Dialog.dialogQuickItem(); }
    QQuickItem* item(const char* pName) const
    {
        return root() ? root()->findChild<QQuickItem*>(pName) : nullptr;
    }
    // Reads one property of each object in list order, so a whole list compares as strings.
    QStringList texts(const QList<QObject*>& Objects, const char* pProperty) const
    {
        QStringList result;
        for (const QObject* pObject : Objects)
        {
            result.append(pObject->property(pProperty).toString());
        }
        return result;
    }
    // Clears and then selects the single range Row..Row through the table's selection object,
    // invoked by name because that object lives in the document.
    void selectRow(const char* pTable, int Row)
    {
        QObject* pSelection = item(pTable)->property("selection").value<QObject*>();
        QMetaObject::invokeMethod(pSelection, "clear");
        QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, Row), Q_ARG(QVariant, Row));
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TQuestLogController m_Dialog;
    int m_QuestLogRequests = 0;
    std::vector<quint32> m_QuestLineRequests;
};

TEST_F(QuestLogControllerTest, OpeningAsksTheServerAndListsTheAnswerSortedByName)
{
    // A completed line's display text is its name put into "%1 (done)".
    const test::TTestTranslator Translator({{"quest_line_completed", "%1 (done)"}});
    // A list stored before opening; the dialog must not show it.
    storage().setQuestLines({questLine(1, "old")});
    open();
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(m_QuestLogRequests, 1);
    // The stale list goes at once.
    EXPECT_TRUE(m_Dialog.questLines().isEmpty());
    // The answer arrives after opening; processEvents lets the controller take it in.
    storage().setQuestLines({questLine(3, "beetles"), questLine(1, "Zao", true), questLine(2, "Beetles")});
    QCoreApplication::processEvents();
    // Capitalised names come before lower-case ones, as in a case-sensitive comparison: "Beetles",
    // "Zao", then "beetles".
    EXPECT_EQ(texts(m_Dialog.questLines(), "questLineName"), (QStringList{"Beetles", "Zao", "beetles"}));
    EXPECT_EQ(texts(m_Dialog.questLines(), "displayText"), (QStringList{"Beetles", "Zao (done)", "beetles"}));
    EXPECT_EQ(item("questLinesTable")->property("rowCount").toInt(), 3);

    // Each opening asks again and drops the list it held.
    open();
    EXPECT_EQ(m_QuestLogRequests, 2);
    EXPECT_TRUE(m_Dialog.questLines().isEmpty());
    expectNoWarnings();
}

TEST_F(QuestLogControllerTest, MissionsComeOnlyFromTheAnswerForTheLastRequestedLine)
{
    open();
    storage().setQuestLines({questLine(5, "Second"), questLine(4, "First", true)});
    QCoreApplication::processEvents();
    // Show stays disabled until a line is selected.
    EXPECT_FALSE(item("showButton")->property("enabled").toBool());
    // After sorting, row 0 is "First" (id 4) and row 1 is "Second" (id 5), so the request carries
    // 5.
    selectRow("questLinesTable", 1);
    ASSERT_TRUE(item("showButton")->property("enabled").toBool());
    QMetaObject::invokeMethod(item("showButton"), "clicked");
    EXPECT_EQ(m_QuestLineRequests, std::vector<quint32>{5});
    EXPECT_EQ(root()->property("state").toString(), QStringLiteral("QUESTLINE"));
    EXPECT_EQ(root()->property("caption").toString(), qtTrId("quest_line_caption"));
    EXPECT_EQ(item("questLineName")->property("text").toString(), QStringLiteral("Second"));

    QSignalSpy partsChanged(&m_Dialog, &TQuestLogController::selectedQuestLinePartsChanged);
    storage().setQuestLineParts(4, {{QStringLiteral("wrong line"), QStringLiteral("-")}});
    EXPECT_EQ(partsChanged.count(), 0);
    storage().setQuestLineParts(5, {{QStringLiteral("b"), QStringLiteral("second step")},
                                    {QStringLiteral("a"), QStringLiteral("first step")}});
    QCoreApplication::processEvents();
    // Missions are sorted by name, so "a" comes before "b".
    EXPECT_EQ(texts(m_Dialog.selectedQuestLineParts(), "name"), (QStringList{"a", "b"}));
    // Row 1 is "b", whose description is "second step".
    selectRow("questFlagsTable", 1);
    EXPECT_EQ(item("questFlagDescription")->property("text").toString(), QStringLiteral("second step"));

    // Asking again empties the missions until the answer comes.
    m_Dialog.questLineDetailsRequest(5);
    EXPECT_EQ(partsChanged.count(), 2);
    EXPECT_TRUE(m_Dialog.selectedQuestLineParts().isEmpty());
    EXPECT_EQ(m_QuestLineRequests, (std::vector<quint32>{5, 5}));

    // Escape goes back to the list first, then closes.
    test::pressKey(root(), Qt::Key_Escape);
    // An empty state is the list page.
    EXPECT_EQ(root()->property("state").toString(), QString());
    EXPECT_EQ(item("closeButton")->property("text").toString(), qtTrId("close"));
    // Return on the list page leaves the dialog open; only the Escape after it closes.
    test::pressKey(root(), Qt::Key_Return);
    ASSERT_NE(root(), nullptr);
    test::pressKey(root(), Qt::Key_Escape);
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

// The two pages driven by keys alone, one step after the other: the table of each page has the
// keys once the page shows, Return on a line opens its missions, Escape goes back and then closes.
TEST_F(QuestLogControllerTest, KeysTurnThePagesAndEachPageTableHasThem)
{
    // The window must be shown so that keys go to whichever item holds them.
    ASSERT_TRUE(m_Environment.showWindow(600, 600));
    QQuickWindow* pWindow = m_Environment.window();
    open();
    storage().setQuestLines({questLine(5, "Second"), questLine(4, "First", true)});
    QCoreApplication::processEvents();
    struct TStep
    {
        const char* name;
        Qt::Key key;
        const char* page;      // the state, or null once the dialog is closed
        const char* keyHolder; // the table that has the keys
        std::vector<quint32> requests;
    };
    // The steps run in order, each from where the last left off: two Downs select "Second" (id 5),
    // and the later Up selects "First", so the second Return asks for 4.
    const TStep Steps[] = {
        {"Down selects the first line", Qt::Key_Down, "", "questLinesTable", {}},
        {"Down selects the second line", Qt::Key_Down, "", "questLinesTable", {}},
        {"Return opens its missions", Qt::Key_Return, "QUESTLINE", "questFlagsTable", {5}},
        {"Return on the missions does nothing", Qt::Key_Return, "QUESTLINE", "questFlagsTable", {5}},
        {"Escape goes back", Qt::Key_Escape, "", "questLinesTable", {5}},
        {"Up selects the first line", Qt::Key_Up, "", "questLinesTable", {5}},
        {"keypad Enter is no activation", Qt::Key_Enter, "", "questLinesTable", {5}},
        {"Return opens its missions", Qt::Key_Return, "QUESTLINE", "questFlagsTable", {5, 4}},
        {"Escape goes back again", Qt::Key_Escape, "", "questLinesTable", {5, 4}},
        {"Escape closes", Qt::Key_Escape, nullptr, nullptr, {5, 4}},
    };
    ASSERT_NE(root(), nullptr);
    // Before any key is pressed, the list's table already holds the keys.
    EXPECT_TRUE(test::holdsKeys(test::itemWithId(root(), "questLinesTable"))) << test::keyHolder(pWindow);
    for (const TStep& Step : Steps)
    {
        test::pressKey(pWindow, Step.key);
        // A line opens a turn after its activation.
        if (Step.page != nullptr)
        {
            // Waits because a line opens a turn after its activation; an empty page is the list.
            ASSERT_TRUE(test::waitUntil([&] { return root()->property("state").toString() == Step.page; }))
                << Step.name;
            EXPECT_TRUE(test::holdsKeys(test::itemWithId(root(), Step.keyHolder)))
                << Step.name << ": " << test::keyHolder(pWindow);
        }
        else
        {
            // A null page means the step's key closed the dialog.
            EXPECT_EQ(root(), nullptr) << Step.name;
        }
        EXPECT_EQ(m_QuestLineRequests, Step.requests) << Step.name;
    }
    expectNoWarnings();
}

TEST_F(QuestLogControllerTest, RowsOutsideTheListAndASessionChangeAskNothing)
{
    open();
    storage().setQuestLines({questLine(9, "Only")});
    QCoreApplication::processEvents();
    // With one line, only row 0 exists; -1 and 1 both lie outside it.
    for (int row : {-1, 1})
    {
        QMetaObject::invokeMethod(root(), "requestQuestLineDetails", Q_ARG(QVariant, row));
    }
    EXPECT_TRUE(m_QuestLineRequests.empty());
    EXPECT_EQ(root()->property("state").toString(), QString());

    // Dropping the session closes the dialog; after that, neither a details request nor showDialog
    // reaches the server, and the log request count stays at the single one from the opening.
    m_Dialog.connectToGameSession(nullptr);
    EXPECT_EQ(root(), nullptr);
    m_Dialog.questLineDetailsRequest(9);
    m_Dialog.showDialog();
    EXPECT_TRUE(m_QuestLineRequests.empty());
    EXPECT_EQ(m_QuestLogRequests, 1);
    // Pressing close with the dialog already gone must not bring one back.
    m_Dialog.closeButtonPressed();
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
