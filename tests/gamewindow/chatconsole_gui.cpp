// The chat console drawn in a real window: the tab bar over the console, the lines of the current
// channel at the bottom of the view and the input line; every name the controllers use is in the
// document and no QML warning appears.
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/clientchatentryfactory.h"
#include "config/clientoptions.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamewindow/chatchannelcontroller.h"
#include "gamewindow/chatchanneltabcontroller.h"
#include "gamewindow/chatchanneltabrenderinfo.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "shared/clockservice.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>

namespace
{

QString chatArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// Pixels of the colour inside the item's rectangle of the grab.
int countColour(const QImage& Image, const QRectF& Area, const QColor& Colour)
{
    int count = 0;
    const QRect area = Area.toAlignedRect().intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QColor pixel(Image.pixel(x, y));
            count += std::abs(pixel.red() - Colour.red()) < 40 &&
                             std::abs(pixel.green() - Colour.green()) < 40 &&
                             std::abs(pixel.blue() - Colour.blue()) < 40
                         ? 1
                         : 0;
        }
    }
    return count;
}

class ChatConsoleDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pStorage->openChatChannel(
            std::make_shared<quelm::chat::TChannelIDChatChannelIdentifier>(10, "Test Channel"));
        addLine("Hello, is anybody here?", "Test Knight");
        addLine("Yes, over by the pond.", "Helper");
        m_Tabs.setStorage(m_pStorage);
        m_Lines.setChatChannel(m_pStorage->localChatChannel());

        QQuickWindow* pWindow = m_Environment.window();
        pWindow->resize(640, 200);
        m_pChat = quelm::qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/Chat.qml")),
                                                      m_Environment.engine(), m_Environment.dialogParent(),
                                                      nullptr);
        ASSERT_NE(m_pChat, nullptr);
        m_pChat->setSize(QSizeF(640, 200));
        m_pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(&m_Tabs));
        m_pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(&m_Lines));
        QObject::connect(&m_Lines, SIGNAL(scrollViewToEnd()), m_pChat, SLOT(onTriggerScrollChatListToEnd()));
        pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
        m_pList = m_pChat->findChild<QQuickItem*>(QStringLiteral("chatList"));
        ASSERT_NE(m_pList, nullptr);
    }

    void TearDown() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
        if (m_pChat != nullptr)
        {
            m_pChat->setProperty("chatChannelModel", QVariant::fromValue<QObject*>(nullptr));
            m_pChat->setProperty("chatChannelTabModel", QVariant::fromValue<QObject*>(nullptr));
            delete m_pChat;
        }
    }

    void addLine(const char* pText, const char* pSpeaker)
    {
        m_pStorage->addLocalChatMessage(QDateTime::currentDateTime(), QColor(0xf0, 0xf0, 0x00), pText,
                                        pSpeaker, 8, 1);
    }

    // Runs the event loop until the window has drawn Count more frames.
    void waitForFrames(int Count) { ASSERT_TRUE(m_Environment.waitForFrames(Count, 10000)); }

    QList<qreal> bottomGapsOfRowAfter(int Row, const std::function<void()>& Action);

    // The list's rectangle in the window.
    QRectF listArea() const
    {
        return m_pList->mapRectToScene(QRectF(0, 0, m_pList->width(), m_pList->height()));
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::chat::TChatChannelStorage> m_pStorage =
        std::make_shared<quelm::chat::TChatChannelStorage>(
            100, std::make_shared<quelm::chat::TClientChatEntryFactory>(
                     std::make_shared<::shared::TClockService>()));
    quelm::gamewindow::TChatChannelTabController m_Tabs;
    quelm::gamewindow::TChatChannelController m_Lines{m_Environment.makeClientOptions()};
    QQuickItem* m_pChat = nullptr;
    QQuickItem* m_pList = nullptr;
};

TEST_F(ChatConsoleDrawingTest, DrawsTabsOverTheConsoleAndTheChannelsLinesAtTheBottom)
{
    QQuickWindow* pWindow = m_Environment.window();
    auto* pTabs = m_pChat->findChild<QQuickItem*>(QStringLiteral("channelTabList"));
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->property("count").toInt(), m_Tabs.rowCount());
    EXPECT_EQ(m_pList->property("count").toInt(), m_Lines.rowCount());
    EXPECT_EQ(m_pChat->property("tabBarHeight").toInt(), 18);
    const QRectF area = listArea();
    const QRectF lowerHalf(area.left(), area.center().y(), area.width(), area.height() / 2);
    const QRectF upperHalf(area.left(), area.top(), area.width(), area.height() / 2 - 2);
    QImage grab;
    ASSERT_TRUE(quelm::test::waitUntil(
        [&]()
        {
            grab = pWindow->grabWindow();
            return countColour(grab, lowerHalf, QColor(0xf0, 0xf0, 0x00)) > 20;
        },
        10000))
        << grab.save(chatArtifactPath(QStringLiteral("chat-console")));
    EXPECT_TRUE(grab.save(chatArtifactPath(QStringLiteral("chat-console"))));
    // Two lines sit at the bottom of a view that has room for more.
    EXPECT_EQ(countColour(grab, upperHalf, QColor(0xf0, 0xf0, 0x00)), 0);
}

// What a frame shows is the items' state after polishing, just before the scene is synchronised.
// Runs Action and returns, for each of the next frames that holds the row, how far the row's bottom
// is above the list's bottom.
QList<qreal> ChatConsoleDrawingTest::bottomGapsOfRowAfter(int Row, const std::function<void()>& Action)
{
    QList<qreal> gaps;
    QObject context;
    QObject::connect(
        m_Environment.window(), &QQuickWindow::afterAnimating, &context,
        [&]()
        {
            QQuickItem* pLine = nullptr;
            QMetaObject::invokeMethod(m_pList, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, pLine),
                                      Q_ARG(int, Row));
            if (pLine != nullptr && pLine->isVisible())
            {
                const QRectF line = pLine->mapRectToScene(QRectF(0, 0, pLine->width(), pLine->height()));
                gaps.append(listArea().bottom() - line.bottom());
            }
        },
        Qt::DirectConnection);
    Action();
    waitForFrames(3);
    return gaps;
}

// The first frame that holds a new line already shows it as the last line at the bottom, and it
// stays there: in a short channel too, where the lines sit above a margin the scroll bar does not know.
// Every tab's caption reads on its tab: the current one, an idle one and one with unread lines.
TEST_F(ChatConsoleDrawingTest, EveryTabCaptionReadsOnItsTab)
{
    using Highlight = quelm::gamewindow::TChatChannelTabRenderInfo;
    m_pStorage->addChannelMessage(QDateTime::currentDateTime(), QColor(0xf0, 0xf0, 0x00), 10,
                                  QStringLiteral("Anyone for the caves?"), QStringLiteral("Helper"), 8, 2);
    const auto highlights = [this]()
    {
        QList<int> Highlights;
        for (int Row = 0; Row < m_Tabs.rowCount(); ++Row)
        {
            Highlights.append(m_Tabs.highlightOfRow(Row));
        }
        return Highlights;
    };
    ASSERT_TRUE(
        quelm::test::waitUntil([&] { return highlights().contains(Highlight::HighlightUnread); }, 10000));
    EXPECT_TRUE(highlights().contains(Highlight::HighlightCurrent));
    EXPECT_TRUE(highlights().contains(Highlight::HighlightIdle));
    waitForFrames(2);
    const QImage grab = m_Environment.window()->grabWindow();
    EXPECT_TRUE(grab.save(chatArtifactPath(QStringLiteral("chat-tabs"))));
    auto* pTabs = m_pChat->findChild<QQuickItem*>(QStringLiteral("channelTabList"));
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(quelm::test::textsReadingBelow(grab, pTabs, 4.5), "");
}

TEST_F(ChatConsoleDrawingTest, ANewLineIsAtTheBottomFromTheFirstFrameThatShowsIt)
{
    // Each row: how many lines the current channel already has when a new one arrives.
    for (const int linesBefore : {2, 3, 12})
    {
        for (int line = m_Lines.rowCount(); line < linesBefore; ++line)
        {
            addLine("An earlier line.", "Helper");
        }
        waitForFrames(3);
        ASSERT_EQ(m_Lines.rowCount(), linesBefore);
        const QList<qreal> gaps = bottomGapsOfRowAfter(
            m_Lines.rowCount(), [this]() { addLine("What brings you here, traveller?", "Tom the Tanner"); });
        ASSERT_FALSE(gaps.isEmpty()) << "lines before: " << linesBefore;
        for (const qreal gap : gaps)
        {
            EXPECT_NEAR(gap, 0, 1) << "lines before: " << linesBefore;
        }
    }

    // A conversation opens the NPC channel, which is shown with its first line, then gets a second.
    const auto addNpcLine = [this](const char* pText) {
        m_pStorage->addNpcChannelMessage(QDateTime::currentDateTime(), QColor(0x60, 0xf0, 0xf0), pText,
                                         "Tom");
    };
    const QList<qreal> firstGaps =
        bottomGapsOfRowAfter(0,
                             [&]()
                             {
                                 addNpcLine("Hello, what brings you here?");
                                 m_Lines.setChatChannel(m_pStorage->findChatChannel(
                                     std::make_shared<quelm::chat::TNpcChatChannelIdentifier>()));
                             });
    const QList<qreal> secondGaps = bottomGapsOfRowAfter(1, [&]() { addNpcLine("I sell leather."); });
    ASSERT_FALSE(firstGaps.isEmpty());
    ASSERT_FALSE(secondGaps.isEmpty());
    for (const qreal gap : firstGaps + secondGaps)
    {
        EXPECT_NEAR(gap, 0, 1);
    }
}

// A flood of three times the channel's limit within one frame reaches the list as one insert, and
// the newest line is at the bottom from the first frame that holds it.
TEST_F(ChatConsoleDrawingTest, AFloodWithinOneFrameReachesTheListAsOneInsertWithTheNewestLineAtTheBottom)
{
    waitForFrames(3);
    QSignalSpy inserted(&m_Lines, &quelm::gamewindow::TChatChannelController::rowsInserted);
    QSignalSpy removed(&m_Lines, &quelm::gamewindow::TChatChannelController::rowsRemoved);
    const QList<qreal> gaps = bottomGapsOfRowAfter(99,
                                                   [this]()
                                                   {
                                                       for (int line = 0; line < 300; ++line)
                                                       {
                                                           addLine("Buying a shovel!", "Crier");
                                                       }
                                                       addLine("The last word.", "Crier");
                                                   });
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(m_pList->property("count").toInt(), 100);
    EXPECT_TRUE(m_Lines.line(99).html.contains(QStringLiteral("The last word.")));
    ASSERT_FALSE(gaps.isEmpty());
    for (const qreal gap : gaps)
    {
        EXPECT_NEAR(gap, 0, 1);
    }
}

} // namespace
