// The chat's line model: how an entry is rendered, the multi-line selection, and following a
// channel whose oldest lines drop out.
#include "chat/chatchannel.h"
#include "chat/chatentry.h"
#include "chat/chattextmarkup.h"
#include "config/clientoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatentryrenderinfo.h"
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace
{

using quelm::chat::TChatChannel;
using quelm::chat::TChatEntry;
using quelm::gamewindow::renderChatEntry;
using quelm::gamewindow::TChatChannelController;

// Tests how a chat entry is rendered to HTML and how TChatChannelController turns a channel into
// rows. The fixture sets the message options, makes a controller and a channel that keeps five
// entries. Lines added to the channel reach the model only when the next turn of the event loop
// delivers queued calls, and then as at most one removal and one insert. Further tests cover the
// multi-line selection and its copy, scrolling, the truncation of long lines, re-rendering after
// format changes, select all, channel properties and the tutorial marker. The fixed time renders
// as "14:05".
const QDateTime At1405(QDate(2026, 3, 1), QTime(14, 5));

// The length counts visible characters with markup dropped. "14:05 Ann [8]: hi &amp; bye" counts
// 23 because the escaped ampersand counts as one.
struct TRenderCase
{
    const char* name;
    TChatEntry entry;
    bool showTimestamp;
    bool showLevel;
    QString body;
    int length;
};

class ChatEntryRenderTest : public ::testing::TestWithParam<TRenderCase>
{
};

TEST_P(ChatEntryRenderTest, RendersPrefixAndEscapedText)
{
    const TRenderCase& data = GetParam();
    // The 7 is the entry ID, which the line must carry back. A freshly rendered line reports a
    // sizeWidth of -1.
    const auto line = renderChatEntry(data.entry, 7, data.showTimestamp, data.showLevel);
    // Every line is one paragraph with a hanging indent, coloured with the entry's own colour
    // name.
    const QString expected =
        QStringLiteral("<p style=\"margin-left:10px; text-indent:-10px\"><font color=\"%1\">%2</font></p>")
            .arg(data.entry.color().name(), data.body);
    EXPECT_EQ(line.html, expected);
    EXPECT_EQ(line.length, data.length);
    EXPECT_EQ(line.entryID, 7u);
    EXPECT_EQ(line.sizeWidth, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ChatEntryRenderTest,
    ::testing::Values(
        TRenderCase{"SpeakerWithLevel",
                    quelm::chat::makeSpeakerWithLevelChatEntry(At1405, Qt::white, "Ann", 8, "hi & bye", 0),
                    true, true, "14:05 Ann [8]: hi &amp; bye", 23},
        TRenderCase{"ServerMessageNeverShowsNameOrLevel",
                    quelm::chat::makePlainChatEntry(At1405, Qt::red, "Saved."), false, true, "Saved.", 6},
        TRenderCase{"LineBreak", quelm::chat::makePlainChatEntry(At1405, Qt::white, "a\nb"), false, false,
                    "a<br>\nb", 3},
        TRenderCase{"SpeakerNameIsEscaped",
                    quelm::chat::makeSpeakerWithLevelChatEntry(At1405, Qt::white, "<b>Eve</b>", 2, "x", 0),
                    false, false, "&lt;b&gt;Eve&lt;/b&gt;: x", 13},
        TRenderCase{
            "NpcKeywordBecomesALink",
            quelm::chat::makeSpeakerChatEntry(At1405, Qt::cyan, "Tom", "Ask about {trade}."), false, false,
            "Tom: Ask about <a href=\"trade\" style=\"color:#20a0ff; text-decoration:none\">trade</a>.", 21}),
    [](const ::testing::TestParamInfo<TRenderCase>& Info) { return Info.param.name; });

class ChatChannelControllerTest : public ::testing::Test
{
protected:
    ChatChannelControllerTest()
    {
        quelm::config::TMessagesOptions* pMessages = m_pOptions->messagesOptions();
        // Timestamps are turned off before the controller is made, so rendered texts start with
        // the body.
        pMessages->setShowTimestampsInConsole(false);
        m_pLines = std::make_unique<TChatChannelController>(m_pOptions);
    }

    // The counter runs on across calls, so texts such as "line7" show the order in which lines
    // were said.
    void addLines(int Count)
    {
        for (int line = 0; line < Count; ++line)
        {
            m_pChannel->addEntry(
                quelm::chat::makePlainChatEntry(At1405, Qt::white, QStringLiteral("line%1").arg(m_Next++)));
        }
    }

    // What the next turn of the event loop does to the model.
    void turnEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < m_pLines->rowCount(); ++row)
        {
            // Strips the HTML so that rows can be compared as plain text.
            result << quelm::chat::htmlToPlainText(m_pLines->line(row).html);
        }
        return result;
    }

    QList<QPair<int, int>> selections() const
    {
        QList<QPair<int, int>> result;
        for (int row = 0; row < m_pLines->rowCount(); ++row)
        {
            result << qMakePair(m_pLines->line(row).selectionStart, m_pLines->line(row).selectionEnd);
        }
        return result;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions = m_Environment.makeClientOptions();
    std::unique_ptr<TChatChannelController> m_pLines;
    std::shared_ptr<TChatChannel> m_pChannel =
        std::make_shared<TChatChannel>(5, std::make_shared<quelm::chat::TLocalChatChannelIdentifier>());
    int m_Next = 0;
};

TEST_F(ChatChannelControllerTest, DraggingUpSelectsPartsWholeLinesAndBackDownClearsThem)
{
    addLines(5);
    m_pLines->setChatChannel(m_pChannel);
    ASSERT_EQ(m_pLines->rowCount(), 5);
    // The anchor is row 3 at offset 2, and dragging up to row 1 at offset 4 selects "1" from
    // line1, all of line2 and "li" from line3.
    m_pLines->startNewSelection(3, 2);
    m_pLines->updateSelection(1, 4);
    EXPECT_EQ(selections(), (QList<QPair<int, int>>{{0, 0}, {4, 5}, {0, 5}, {0, 2}, {0, 0}}));
    EXPECT_EQ(m_pLines->selectedLinesText(), "1\nline2\nli");
    // The anchor stays put, so moving down to row 4 at offset 3 clears the rows above it and
    // selects "ne3" and "lin".
    m_pLines->updateSelection(4, 3);
    EXPECT_EQ(selections(), (QList<QPair<int, int>>{{0, 0}, {0, 0}, {0, 0}, {2, 5}, {0, 3}}));
    EXPECT_TRUE(m_pLines->hasTextSelection());

    QSignalSpy published(m_pLines.get(), &TChatChannelController::publishGameAction);
    m_pLines->copySelectionToClipboard();
    ASSERT_EQ(published.count(), 1);
    const auto pCopy = std::dynamic_pointer_cast<quelm::input::TGameActionCopyTextToClipboard>(
        published.at(0).at(0).value<std::shared_ptr<quelm::input::IGameAction>>());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->getText(), "ne3\nlin");
}

TEST_F(ChatChannelControllerTest, FollowsTheChannelAndTheSelectionStaysOnItsLinesWhenOldOnesDrop)
{
    addLines(5);
    m_pLines->setChatChannel(m_pChannel);
    // Selects all five characters of row 3, "line3".
    m_pLines->selectTextPassage(3, 0, 5);
    EXPECT_EQ(m_pLines->selectedLinesText(), "line3");
    QSignalSpy scrolled(m_pLines.get(), &TChatChannelController::scrollViewToEnd);
    // The channel keeps five entries, so two new lines drop line0 and line1. "line3" is now on row
    // 1 and is still the selected text.
    addLines(2);
    turnEventLoop();
    ASSERT_EQ(m_pLines->rowCount(), 5);
    EXPECT_EQ(
        m_pLines->data(m_pLines->index(0), TChatChannelController::ChatTextRole).toString().contains("line2"),
        true);
    EXPECT_EQ(m_pLines->selectedLinesText(), "line3");
    EXPECT_EQ(scrolled.count(), 1);
    // While the player has scrolled up, new lines ask for no scrolling.
    m_pLines->setAutoScrollToEnd(false);
    scrolled.clear();
    addLines(1);
    turnEventLoop();
    EXPECT_EQ(scrolled.count(), 0);
    // The same channel again only scrolls.
    m_pLines->setChatChannel(m_pChannel);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(m_pLines->rowCount(), 5);
}

// Each case adds linesBefore lines before connecting and linesInTheTurn lines after. The expected
// ranges are inclusive row numbers as the signals report them.
struct TBurstCase
{
    const char* name;
    int linesBefore;
    int linesInTheTurn;
    // Rows as the view is told of them: {first, last} of the one removal and of the one insert;
    // {-1, -1} when there is none.
    QPair<int, int> removed;
    QPair<int, int> inserted;
    QStringList textsAfter;
};

class ChatChannelControllerBurstTest : public ChatChannelControllerTest,
                                       public ::testing::WithParamInterface<TBurstCase>
{
};

// A flood brings many lines within one frame: the view takes them at the next turn of the event
// loop as one removal at the channel's limit and one insert, in the order they were said, and
// scrolls once.
TEST_P(ChatChannelControllerBurstTest, LinesOfOneTurnReachTheViewAsOneRemovalAndOneInsert)
{
    const TBurstCase& data = GetParam();
    addLines(data.linesBefore);
    m_pLines->setChatChannel(m_pChannel);
    const QStringList textsBefore = texts();
    QSignalSpy removed(m_pLines.get(), &TChatChannelController::rowsRemoved);
    QSignalSpy inserted(m_pLines.get(), &TChatChannelController::rowsInserted);
    QSignalSpy scrolled(m_pLines.get(), &TChatChannelController::scrollViewToEnd);
    addLines(data.linesInTheTurn);
    // Until the turn ends, the model still shows the rows it had.
    EXPECT_EQ(texts(), textsBefore) << "nothing changes before the turn ends";
    EXPECT_EQ(removed.count() + inserted.count(), 0);

    turnEventLoop();
    // Arguments 1 and 2 of rowsRemoved and rowsInserted are the first and last row.
    const auto rangeOf = [](const QSignalSpy& Spy) {
        return Spy.isEmpty() ? qMakePair(-1, -1)
                             : qMakePair(Spy.at(0).at(1).toInt(), Spy.at(0).at(2).toInt());
    };
    EXPECT_LE(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(rangeOf(removed), data.removed);
    EXPECT_EQ(rangeOf(inserted), data.inserted);
    EXPECT_EQ(texts(), data.textsAfter);
    EXPECT_EQ(scrolled.count(), 1);

    turnEventLoop();
    EXPECT_EQ(inserted.count(), 1) << "a turn without new lines changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, ChatChannelControllerBurstTest,
    ::testing::Values(
        TBurstCase{"BelowTheLimit", 1, 3, {-1, -1}, {1, 3}, {"line0", "line1", "line2", "line3"}},
        TBurstCase{"AtTheLimit", 5, 3, {0, 2}, {2, 4}, {"line3", "line4", "line5", "line6", "line7"}},
        // More lines than the channel keeps: only its newest are rendered.
        TBurstCase{"PastTheLimit", 5, 12, {0, 4}, {0, 4}, {"line12", "line13", "line14", "line15", "line16"}},
        TBurstCase{
            "IntoAnEmptyChannel", 0, 7, {-1, -1}, {0, 4}, {"line2", "line3", "line4", "line5", "line6"}}),
    [](const ::testing::TestParamInfo<TBurstCase>& Info) { return Info.param.name; });

// A channel that drops old lines to make room for long ones may drop several for one line: the view
// loses them in the same one removal, and its rows stay the channel's entries in order.
TEST_F(ChatChannelControllerTest, LinesDroppedForTheRoomOfLongOnesLeaveInTheTurnsOneRemoval)
{
    // A limit of 1000 entries, so that only the character budget drops lines here.
    m_pChannel =
        std::make_shared<TChatChannel>(1000, std::make_shared<quelm::chat::TLocalChatChannelIdentifier>());
    constexpr int ShortLength = 1000;
    constexpr int ShortLines = int(TChatChannel::MaximumCharacters / ShortLength);
    for (int line = 0; line < ShortLines; ++line)
    {
        m_pChannel->addEntry(
            quelm::chat::makePlainChatEntry(At1405, Qt::white, QString(ShortLength, QLatin1Char('s'))));
    }
    m_pLines->setChatChannel(m_pChannel);
    ASSERT_EQ(m_pLines->rowCount(), ShortLines);
    QSignalSpy removed(m_pLines.get(), &TChatChannelController::rowsRemoved);
    QSignalSpy inserted(m_pLines.get(), &TChatChannelController::rowsInserted);

    const QString longText(60000, QLatin1Char('L'));
    m_pChannel->addEntry(quelm::chat::makePlainChatEntry(At1405, Qt::white, longText));
    m_pChannel->addEntry(quelm::chat::makePlainChatEntry(At1405, Qt::white, longText));
    turnEventLoop();

    // 288 characters were free; each cut line of 4,096 took the room of four short ones.
    ASSERT_EQ(m_pChannel->firstEntryID(), 8u);
    ASSERT_EQ(removed.count(), 1);
    // Two long lines dropped eight short ones, so the one removal covers rows 0–7 and the channel
    // now starts at entry 8.
    EXPECT_EQ(qMakePair(removed.at(0).at(1).toInt(), removed.at(0).at(2).toInt()), qMakePair(0, 7));
    ASSERT_EQ(inserted.count(), 1);
    // Eight of the ShortLines rows go and two come in, so the new rows are ShortLines−8 and
    // ShortLines−7.
    EXPECT_EQ(qMakePair(inserted.at(0).at(1).toInt(), inserted.at(0).at(2).toInt()),
              qMakePair(ShortLines - 8, ShortLines - 7));
    ASSERT_EQ(m_pLines->rowCount(), int(m_pChannel->entryCount()));
    for (int row = 0; row < m_pLines->rowCount(); ++row)
    {
        // Row r must show entry firstEntryID + r, which means the rows stay contiguous and in the
        // channel's order.
        ASSERT_EQ(m_pLines->line(row).entryID, m_pChannel->firstEntryID() + uint32_t(row)) << "row " << row;
    }
    // The cut line keeps MaximumEntryTextLength − 1 of its characters followed by an ellipsis.
    EXPECT_EQ(texts().last(),
              QString(TChatChannel::MaximumEntryTextLength - 1, QLatin1Char('L')) + QChar(0x2026));
}

// What reads every line from its entry, or hands the whole channel on, takes the lines of the turn
// first: by then the channel may have dropped the entries of the oldest lines.
TEST_F(ChatChannelControllerTest, AFormatChangeOrSelectAllTakesTheLinesOfTheTurnFirst)
{
    addLines(5);
    m_pLines->setChatChannel(m_pChannel);
    // These three lines are still waiting for the turn, and they push line0 to line2 out of the
    // channel.
    addLines(3);
    // Toggling levels renders every line again, so it takes the waiting lines first and shows
    // line3 to line7.
    m_pOptions->messagesOptions()->setShowLevelsInConsole(
        !m_pOptions->messagesOptions()->showLevelsInConsole());
    EXPECT_EQ(texts(), (QStringList{"line3", "line4", "line5", "line6", "line7"}));
    addLines(1);
    // Select all also takes the waiting line8 first, so line3 is gone and the selection runs from
    // line4.
    m_pLines->selectAll();
    EXPECT_EQ(m_pLines->selectedLinesText(), "line4\nline5\nline6\nline7\nline8");
}

TEST_F(ChatChannelControllerTest, SelectAllCoversEveryLineAndNeedsAChannel)
{
    // Without a channel there is nothing to select.
    m_pLines->selectAll();
    EXPECT_FALSE(m_pLines->hasTextSelection());
    addLines(3);
    m_pLines->setChatChannel(m_pChannel);
    m_pLines->selectAll();
    EXPECT_EQ(m_pLines->selectedLinesText(), "line0\nline1\nline2");
    // The whole text ends each line with a newline, while the selected text only puts newlines
    // between lines.
    EXPECT_EQ(m_pLines->wholeText(), "line0\nline1\nline2\n");
}

TEST_F(ChatChannelControllerTest, ChannelPropertiesFollowTheChannelKind)
{
    // Without a channel the controller reports that it writes to local chat and that it cannot be
    // closed.
    EXPECT_TRUE(m_pLines->writesToLocalChat());
    EXPECT_FALSE(m_pLines->canBeClosed());
    m_pLines->setChatChannel(m_pChannel);
    EXPECT_TRUE(m_pLines->writesToLocalChat());
    EXPECT_FALSE(m_pLines->canSubscribeToServerLog());
    QSignalSpy closing(m_pLines.get(), &TChatChannelController::requestCloseChannel);
    // Closing only asks for it, through one signal.
    m_pLines->closeChannel();
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(ChatChannelControllerTest, ChangingTheLineFormatRendersEveryLineAgain)
{
    m_pChannel->addEntry(quelm::chat::makeSpeakerWithLevelChatEntry(At1405, Qt::white, "Ann", 8, "hi", 0));
    m_pLines->setChatChannel(m_pChannel);
    const int role = TChatChannelController::ChatTextRole;
    EXPECT_FALSE(m_pLines->data(m_pLines->index(0), role).toString().contains("14:05"));
    QSignalSpy changed(m_pLines.get(), &TChatChannelController::dataChanged);
    // One dataChanged covers the re-render, and the line then gains the timestamp and level.
    m_pOptions->messagesOptions()->setShowTimestampsInConsole(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m_pLines->data(m_pLines->index(0), role).toString().contains("14:05 Ann [8]: hi"));
}

TEST_F(ChatChannelControllerTest, TheTutorialMarkerIsOneObjectOwnedByTheModel)
{
    m_pChannel->addEntry(quelm::chat::makeSpeakerChatEntry(At1405, Qt::cyan, "Tom", "Ask about {trade}."));
    m_pLines->setChatChannel(m_pChannel);
    // A chat width is set before the marker is added.
    m_pLines->setChatWidth(400);
    // Marker 12 is placed on the keyword "trade".
    ASSERT_TRUE(m_pChannel->addTutorialMarker(12, "trade"));
    const QVariant first = m_pLines->data(m_pLines->index(0), TChatChannelController::TutorialMarkerRole);
    const QVariant again = m_pLines->data(m_pLines->index(0), TChatChannelController::TutorialMarkerRole);
    QObject* pMarker = first.value<QObject*>();
    ASSERT_NE(pMarker, nullptr);
    // Both reads return the same object, so the model keeps one marker rather than making one per
    // read.
    EXPECT_EQ(again.value<QObject*>(), pMarker);
    EXPECT_EQ(pMarker->property("tutorialMarkerID").toInt(), 12);
    // The "trade" link starts at index 15, right after "Tom: Ask about ", and is 5 characters
    // long.
    EXPECT_EQ(pMarker->property("startIndex").toInt(), 15);
    EXPECT_EQ(pMarker->property("length").toInt(), 5);
    QPointer<QObject> pWatched(pMarker);
    m_pChannel->removeTutorialMarker();
    // Removing the marker deletes its object later, so deferred deletes are run here before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pWatched.isNull());
    EXPECT_FALSE(m_pLines->data(m_pLines->index(0), TChatChannelController::TutorialMarkerRole).isValid());
}

} // namespace
