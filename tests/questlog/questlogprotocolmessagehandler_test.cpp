/*
 * Tests for the quest-log message handler wired to a message-queue harness, plus the QML wrappers
 * for quest lines and their parts. The fixture connects the queue's received-message signals to
 * the handler, and the handler's request signals back to the queue. A message handed to the
 * harness therefore flows from the queue to the handler to storage, and a handler request ends up
 * in the harness's sent list. Storage is shared between the fixture and the handler, so tests can
 * read quest lines and spy on its change signals directly. The last test installs a translator for
 * the completion text and removes it before finishing.
 */
#include "questlog/questlogprotocolmessagehandler.h"

#include "questlog/qmlquestline.h"
#include "questlog/qmlquestlinepart.h"
#include "questlog/questlogstorage.h"

#include "support/queueharness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
using quelm::questlog::TQmlQuestLine;
using quelm::questlog::TQuestLine;
using quelm::questlog::TQuestLogProtocolMessageHandler;
using quelm::questlog::TQuestLogStorage;

namespace
{

class QuestLogTest : public ::testing::Test
{
protected:
    QuestLogTest()
    {
        // Needed so QSignalSpy can hold the TQuestLine argument of questLinePartsChanged in a
        // QVariant, and value<TQuestLine>() can extract it.
        qRegisterMetaType<TQuestLine>();
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedQuestLogMessage, &Handler,
                         &TQuestLogProtocolMessageHandler::handleQuestLogMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedQuestLineMessage, &Handler,
                         &TQuestLogProtocolMessageHandler::handleQuestLineMessage);
        QObject::connect(&Handler, &TQuestLogProtocolMessageHandler::sendGetQuestLog, &Harness.Queue,
                         &TProtocolMessageQueue::sendGetQuestLog);
        QObject::connect(&Handler, &TQuestLogProtocolMessageHandler::sendGetQuestLine, &Harness.Queue,
                         &TProtocolMessageQueue::sendGetQuestLine);
    }

    void receiveQuestLog(const std::vector<std::pair<quint32, std::string>>& Lines)
    {
        GameserverMessageQuestLog Message;
        for (const auto& [ID, Name] : Lines)
        {
            auto* pLine = Message.add_quest_lines();
            pLine->set_quest_id(ID);
            pLine->set_name(Name);
            // Even IDs are marked completed, so 7 is open and 2 is completed, which the order test
            // relies on.
            pLine->set_completed(ID % 2 == 0);
        }
        Harness.receive(Message);
    }

    void receiveMissions(quint32 QuestLineID, const std::vector<std::string>& Names)
    {
        GameserverMessageQuestLine Message;
        Message.set_quest_line_id(QuestLineID);
        for (const auto& Name : Names)
        {
            auto* pMission = Message.add_missions();
            pMission->set_name(Name);
            // The description is derived from the name, so tests can check that both fields
            // reached the right part.
            pMission->set_description(Name + " description");
        }
        Harness.receive(Message);
    }

    quelm::test::TQueueHarness Harness;
    // Declared before Handler so it exists when Handler is constructed with it.
    std::shared_ptr<TQuestLogStorage> Storage = std::make_shared<TQuestLogStorage>();
    TQuestLogProtocolMessageHandler Handler{Storage};
};

TEST_F(QuestLogTest, QuestLogReplacesLinesInMessageOrder)
{
    // The IDs are given out of numeric order to show that storage keeps message order rather than
    // sorting.
    receiveQuestLog({{7, "The Dark Tower"}, {2, "Rats"}});
    ASSERT_EQ(Storage->questLines().size(), 2u);
    EXPECT_EQ(Storage->questLines()[0].id, 7u);
    EXPECT_EQ(Storage->questLines()[0].name, QStringLiteral("The Dark Tower"));
    EXPECT_FALSE(Storage->questLines()[0].completed);
    EXPECT_EQ(Storage->questLines()[1].id, 2u);
    EXPECT_TRUE(Storage->questLines()[1].completed);
    EXPECT_TRUE(Harness.Errors.isEmpty());
}

TEST_F(QuestLogTest, EmptyQuestLogEmptiesStorageAndStillSignals)
{
    receiveQuestLog({{1, "A"}});
    // The spy is created after the first log, so only the emission caused by the empty log is
    // counted.
    QSignalSpy Changed(Storage.get(), &TQuestLogStorage::questLinesChanged);
    receiveQuestLog({});
    EXPECT_TRUE(Storage->questLines().empty());
    EXPECT_EQ(Changed.count(), 1);
}

TEST_F(QuestLogTest, MissionsGoToFirstLineOfTheirIdAndAreLostWithANewQuestLog)
{
    // Two lines share ID 4, and missions must attach only to the first of them.
    receiveQuestLog({{4, "First"}, {4, "Second"}});
    QSignalSpy PartsChanged(Storage.get(), &TQuestLogStorage::questLinePartsChanged);
    receiveMissions(4, {"Find the key", "Open the door"});

    ASSERT_EQ(PartsChanged.count(), 1);
    // The signal carries the updated line, so its name shows which of the duplicates received the
    // parts.
    const auto Changed = PartsChanged.at(0).at(0).value<TQuestLine>();
    EXPECT_EQ(Changed.name, QStringLiteral("First"));
    ASSERT_EQ(Storage->questLines()[0].parts.size(), 2u);
    EXPECT_EQ(Storage->questLines()[0].parts[1].name, QStringLiteral("Open the door"));
    EXPECT_EQ(Storage->questLines()[0].parts[1].description, QStringLiteral("Open the door description"));
    EXPECT_TRUE(Storage->questLines()[1].parts.empty());

    // A new quest log replaces the lines, so previously received parts are gone.
    receiveQuestLog({{4, "First"}});
    EXPECT_TRUE(Storage->questLines()[0].parts.empty());
}

TEST_F(QuestLogTest, MissionsForUnknownLineAreDroppedSilently)
{
    receiveQuestLog({{1, "A"}});
    QSignalSpy PartsChanged(Storage.get(), &TQuestLogStorage::questLinePartsChanged);
    receiveMissions(99, {"Lost"});
    EXPECT_EQ(PartsChanged.count(), 0);
    EXPECT_TRUE(Storage->questLines()[0].parts.empty());
    EXPECT_TRUE(Harness.Errors.isEmpty());
}

TEST_F(QuestLogTest, RequestsReachTheQueue)
{
    emit Handler.sendGetQuestLog(GameclientMessageGetQuestLog{});
    GameclientMessageGetQuestLine GetLine;
    GetLine.set_quest_line_id(12);
    emit Handler.sendGetQuestLine(GetLine);

    ASSERT_EQ(Harness.Sent.size(), 2u);
    // Sent keeps emission order. The first entry is identified by its extension, and the second is
    // decoded through the harness.
    EXPECT_TRUE(Harness.Sent[0]->HasExtension(GameclientMessageGetQuestLog::extension));
    EXPECT_EQ(Harness.sent<GameclientMessageGetQuestLine>(1).quest_line_id(), 12u);
}

// Stands in for the compiled catalogue.
class TCompletionTextTranslator : public QTranslator
{
public:
    // Returns the format string for the completion key and an empty string otherwise, which
    // QTranslator treats as no translation, so other texts fall back to their source.
    QString translate(const char*, const char* pSourceText, const char*, int) const override
    {
        return QByteArray(pSourceText) == "quest_line_completed" ? QStringLiteral("%1 (completed)")
                                                                 : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(QmlQuestLineTest, CompletedLineShowsTranslatedTextWithItsName)
{
    TCompletionTextTranslator Translator;
    QCoreApplication::installTranslator(&Translator);
    const struct
    {
        const char* name;
        bool completed;
        const char* expected;
    } Cases[] = {{"Rats", true, "Rats (completed)"},
                 {"Rats", false, "Rats"},
                 {"100%1 sure", true, "100%1 sure (completed)"},
                 {"", true, " (completed)"}};
    for (const auto& Case : Cases)
    {
        // The ID 3 comes first in the aggregate, as questLineID confirms.
        TQmlQuestLine Line(TQuestLine{3, QString::fromUtf8(Case.name), Case.completed, {}});
        EXPECT_EQ(Line.displayText(), QString::fromUtf8(Case.expected)) << Case.name;
        EXPECT_EQ(Line.questLineName(), QString::fromUtf8(Case.name));
        EXPECT_EQ(Line.questLineID(), 3);
    }
    // Removed so that later tests in the process see untranslated text.
    QCoreApplication::removeTranslator(&Translator);

    // A part is built from a name and description pair.
    quelm::questlog::TQmlQuestLinePart Part({QStringLiteral("Mission"), QStringLiteral("Do it")});
    EXPECT_EQ(Part.name(), QStringLiteral("Mission"));
    EXPECT_EQ(Part.description(), QStringLiteral("Do it"));
}

} // namespace
