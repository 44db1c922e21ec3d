#include "chat/speechbubble.h"
#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "qmlcomponents/worldmaptutorialmarkeroverlaycontroller.h"
#include "renderer/worldmapcamera.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"
#include "support/testtranslator.h"
#include "worldmap/worldmapviewport.h"

#include "qmltestengine.h"
#include "scriptedtextoverlays.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quelm::worldmap
{
namespace
{

using chat::TTextOverlayRecord;

using test::TScriptedTextOverlays;

TTextOverlayRecord text(int Kind, const QString& Text, const TWorldMapSubfieldCoordinate& At = {})
{
    TTextOverlayRecord Record;
    Record.kind = Kind;
    Record.visible = true;
    Record.text = Text;
    Record.color = Qt::yellow;
    Record.position = At;
    return Record;
}

class SpeechBubbleOverlay : public ::testing::Test
{
protected:
    SpeechBubbleOverlay() : m_pEngine(test::makeQmlTestEngine())
    {
        m_pRoot.reset(test::createItemFromText(*m_pEngine,
                                               "import QtQuick 2.5\n"
                                               "import com.velmora.qmlcomponents 1.0\n"
                                               "SpeechBubbleOvelay { width: 480; height: 352 }\n"));
        m_pOverlay = qobject_cast<TSpeechBubbleOvelayQuickItem*>(m_pRoot.get());
        m_pCamera->setPosition(0, 0);
        m_pOverlay->setSessionServices(m_pCamera, m_pTexts);
        m_pOverlay->createTextItems();
    }

    QQuickItem* fixedItem(int Kind) const { return m_pOverlay->allItems().at(std::size_t(Kind)); }
    std::vector<QQuickItem*> pool() const
    {
        return {m_pOverlay->allItems().begin() + 6, m_pOverlay->allItems().end()};
    }

    // A session's own texts behind the overlay, in place of the scripted ones; frame() moves their
    // clock on and lays them out.
    std::shared_ptr<chat::TTextStorage> useTextStorage()
    {
        m_pStorage = std::make_shared<chat::TTextStorage>(m_pClock);
        m_pOverlay->setSessionServices(m_pCamera,
                                       std::make_shared<chat::TTextOverlayRenderProvider>(m_pStorage));
        return m_pStorage;
    }
    void frame(int64_t Milliseconds)
    {
        m_pClock->advanceMilliseconds(Milliseconds);
        m_pStorage->updateTexts(m_pClock->getElapsedMilliseconds());
        m_pOverlay->updateTextOverlays();
    }

    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickItem> m_pRoot;
    TSpeechBubbleOvelayQuickItem* m_pOverlay = nullptr;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera = std::make_shared<renderer::TWorldMapCamera>();
    std::shared_ptr<TScriptedTextOverlays> m_pTexts = std::make_shared<TScriptedTextOverlays>();
    std::shared_ptr<test::TFakeClockService> m_pClock = std::make_shared<test::TFakeClockService>();
    std::shared_ptr<chat::TTextStorage> m_pStorage;
};

TEST_F(SpeechBubbleOverlay, PoolGrowsAndSurplusBubblesHide)
{
    for (int Index = 0; Index < 12; ++Index)
    {
        m_pTexts->m_Bubbles.push_back(text(4, QStringLiteral("Word %1").arg(Index), {32 * Index, 100, 0}));
    }
    m_pOverlay->updateTextOverlays();
    ASSERT_EQ(pool().size(), 12u);
    m_pTexts->m_Bubbles.resize(3);
    m_pOverlay->updateTextOverlays();
    ASSERT_EQ(pool().size(), 12u);
    int Hidden = 0;
    for (QQuickItem* pItem : pool())
    {
        Hidden += pItem->isVisible() ? 0 : 1;
    }
    EXPECT_EQ(Hidden, 9);
}

TEST_F(SpeechBubbleOverlay, FixedTextsShowAndHideOneByOne)
{
    m_pTexts->m_Fixed = {text(0, QStringLiteral("Status")), text(1, QStringLiteral("Message"))};
    m_pOverlay->updateTextOverlays();
    EXPECT_TRUE(fixedItem(0)->isVisible());
    EXPECT_TRUE(fixedItem(1)->isVisible());
    EXPECT_EQ(fixedItem(0)->property("text").toString(), QStringLiteral("Status"));

    TTextOverlayRecord Hidden = text(0, QString());
    Hidden.visible = false;
    m_pTexts->m_Fixed = {Hidden};
    m_pOverlay->updateTextOverlays();
    EXPECT_FALSE(fixedItem(0)->isVisible());
    EXPECT_TRUE(fixedItem(1)->isVisible());
    // The game-window message sits centred.
    EXPECT_NEAR(fixedItem(1)->x() + fixedItem(1)->width() / 2, 240, 1);
}

TEST_F(SpeechBubbleOverlay, LongTextsAreCutAndEdgeBubblesMovedInside)
{
    const QString Long = QString(QStringLiteral("wide ")).repeated(60);
    m_pTexts->m_Bubbles = {text(4, Long, {470, 200, 0})};
    m_pOverlay->updateTextOverlays();
    QQuickItem* pBubble = pool().at(0);
    EXPECT_EQ(pBubble->width(), 288);
    EXPECT_LE(pBubble->x() + pBubble->width(), 480);

    m_pOverlay->setWidth(200);
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(pBubble->width(), 200);
    EXPECT_GE(pBubble->x(), 0);
}

// Each line of the texts the overlay shows is measured once, when it or the width it may take
// changes: a frame in which nothing changed measures nothing, and however often the size changes
// within a frame, the next frame measures each shown line once.
TEST_F(SpeechBubbleOverlay, TextsAreMeasuredOnlyWhenTheyOrTheirWidthLimitChange)
{
    QQuickItem* pMeasuring = m_pOverlay->allItems().at(5);
    QSignalSpy Measured(pMeasuring, SIGNAL(textChanged(QString)));
    m_pTexts->m_Fixed = {text(0, QStringLiteral("Status"))};
    m_pTexts->m_Bubbles = {text(4, QStringLiteral("Aldo says:\nhello"), {100, 100, 0}),
                           text(4, QStringLiteral("Bert says:\nhi there"), {300, 100, 0})};
    for (TTextOverlayRecord& Bubble : m_pTexts->m_Bubbles)
    {
        Bubble.headerLineCount = 1;
    }
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 5) << "the status, each header and each say";

    Measured.clear();
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        m_pOverlay->updateTextOverlays();
    }
    EXPECT_EQ(Measured.count(), 0) << "frames without a change";
    m_pOverlay->setHeight(340);
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 0) << "a new height wraps nothing anew";

    m_pOverlay->setWidth(260);
    m_pOverlay->setWidth(250);
    m_pOverlay->setWidth(240);
    EXPECT_EQ(Measured.count(), 0) << "size changes wait for the frame";
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 5);
    EXPECT_TRUE(fixedItem(0)->isVisible());
    EXPECT_TRUE(pool().at(1)->isVisible());

    // A bubble of several says is measured say by say, so that the oldest can give way: each say
    // once while it is shown.
    Measured.clear();
    m_pTexts->m_Bubbles[1].text += QStringLiteral("\nhow are you");
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 1) << "only the new say";
    Measured.clear();
    m_pTexts->m_Bubbles[1].text += QStringLiteral("\nfine, thanks");
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 1) << "only the new say";

    // A say too tall for the bubble alone, and a header too wide for a row: each is measured, and
    // what it is cut to once, while it is shown.
    Measured.clear();
    m_pTexts->m_Bubbles[0].text =
        QString(255, QLatin1Char('W')) + QStringLiteral(" says:\n") + QString(255, QLatin1Char('W'));
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 4) << "the header and the say, and what each is cut to";
    Measured.clear();
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        m_pOverlay->updateTextOverlays();
    }
    m_pTexts->m_Bubbles[1].text += QStringLiteral("\nand you?");
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(Measured.count(), 1) << "only the other bubble's new say";
}

// A speaker who floods the field with says of any length shows a bubble of his newest lines, each cut
// to what the chat input takes, and it goes when such a line has been read.
TEST_F(SpeechBubbleOverlay, FloodingSpeakerShowsABoundedBubbleForABoundedTime)
{
    const std::shared_ptr<chat::TTextStorage> pStorage = useTextStorage();
    const TWorldMapCoordinate Field(7, 5, 7);
    for (int Say = 0; Say < 10; ++Say)
    {
        pStorage->addSpeechBubbleText(QStringLiteral("Flooder"), chat::SpeechVolumeSay,
                                      QString(60000, QChar('a' + Say)), Qt::yellow, Field);
    }
    frame(16);
    ASSERT_EQ(pool().size(), 1u);
    QQuickItem* pBubble = pool().at(0);
    const QString Shown = pBubble->property("text").toString();
    EXPECT_GE(Shown.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(Shown.endsWith(QLatin1Char('\n') + QString(254, QChar('j')) + QChar(0x2026)));
    EXPECT_EQ(pBubble->width(), 288);
    // Every line wraps into a few rows within 288 pixels; the header takes one.
    EXPECT_LE(pBubble->property("lineCount").toInt(), 1 + 10 * int(chat::TSpeechBubble::MaximumLineCount));
    EXPECT_LE(pBubble->height(), 352 * TSpeechBubbleOvelayQuickItem::MaximumBubbleHeightShare);
    EXPECT_LE(m_pOverlay->allItems().at(5)->property("text").toString().size(), Shown.size());
    frame(3000 + 50 * 255 - 16 - 1);
    EXPECT_TRUE(pBubble->isVisible());
    frame(1);
    EXPECT_FALSE(pBubble->isVisible());

    // Five thousand short says in five seconds, a frame every 16 ms.
    for (int Say = 1; Say <= 5000; ++Say)
    {
        pStorage->addSpeechBubbleText(QStringLiteral("Flooder"), chat::SpeechVolumeSay,
                                      QStringLiteral("say %1").arg(Say), Qt::yellow, Field);
        if (Say % 16 == 0)
        {
            frame(16);
            ASSERT_LE(pBubble->property("lineCount").toInt(), 1 + int(chat::TSpeechBubble::MaximumLineCount));
        }
    }
    frame(16);
    EXPECT_EQ(pBubble->property("text").toString(),
              QStringLiteral("speech_bubble_volume_say\nsay 4997\nsay 4998\nsay 4999\nsay 5000"));
    EXPECT_EQ(pBubble->property("lineCount").toInt(), 5);
    frame(3000 + 50 * 8);
    EXPECT_FALSE(pBubble->isVisible());
}

// A server's flood of status lines, game-window, beneath-middle and private messages and NPC speech
// of any length lays out texts of a bounded number of rows, which go when what they show has been
// read.
TEST_F(SpeechBubbleOverlay, FloodedFixedTextsAndNpcBubbleLayOutBoundedRowsForABoundedTime)
{
    const std::shared_ptr<chat::TTextStorage> pStorage = useTextStorage();
    // Rows are counted in the height of a line, for the rich NPC bubble counts none.
    pStorage->setStatusLineMessage(QStringLiteral("One row"), Qt::white);
    frame(16);
    const double RowHeight = fixedItem(0)->height();
    ASSERT_GT(RowHeight, 0);

    const QString Long = QStringLiteral("and on ").repeated(60000 / 7);
    const QString Broken = QStringLiteral("line\n").repeated(12000);
    pStorage->setNpcSpeechBubbleSpeaker(QStringLiteral("Ned"), Qt::cyan, TWorldMapCoordinate(7, 5, 7));
    for (int Message = 0; Message < 10; ++Message)
    {
        const QString& Text = Message % 2 == 0 ? Long : Broken;
        pStorage->setStatusLineMessage(Text, Qt::white);
        pStorage->setGameWindowMessage(Text, Qt::white);
        pStorage->addBeneathMiddleWorldmapSpeakerMessage(Broken, Text, Qt::white);
        pStorage->addPrivateGameWindowMessage(Long, Text, Qt::white);
        pStorage->addNpcSpeechBubbleText(QStringLiteral("Ned"), Long + Broken);
    }
    frame(16);
    // A shown line of 255 characters wraps into a few rows within 288 pixels; a name takes one.
    constexpr int RowsOfALine = 10;
    const int LineCount = int(chat::TSpeechBubble::MaximumLineCount);
    QQuickItem* pNpc = m_pOverlay->allItems().at(4);
    const std::pair<QQuickItem*, int> Shown[] = {{fixedItem(0), LineCount * RowsOfALine},
                                                 {fixedItem(1), LineCount * RowsOfALine},
                                                 {fixedItem(2), RowsOfALine + LineCount * RowsOfALine},
                                                 {fixedItem(3), RowsOfALine + LineCount * RowsOfALine},
                                                 {pNpc, 1 + LineCount * RowsOfALine}};
    for (const auto& [pItem, Rows] : Shown)
    {
        const std::string Start = pItem->property("text").toString().left(20).toStdString();
        EXPECT_TRUE(pItem->isVisible()) << Start;
        EXPECT_LE(pItem->height(), Rows * RowHeight) << Start;
        EXPECT_LE(pItem->width(), 288) << Start;
    }

    // The longest to go: the NPC's ten lines, one after another, each of a full bubble's characters.
    const int64_t NpcLines = 10 * (4000 + ((4000 * 1020) >> 8));
    for (int64_t Passed = 0; Passed < NpcLines; Passed += 1000)
    {
        frame(1000);
    }
    for (const auto& [pItem, Rows] : Shown)
    {
        EXPECT_FALSE(pItem->isVisible()) << pItem->property("text").toString().left(20).toStdString();
    }
}

// A creature's bubble is never taller than its share of the map's height, whatever the map's height:
// its oldest lines give way, its header stays, and its newest line is shown whole, or, on a map too
// short for even that, alone with the header and cut after the rows that fit, inside the map.
TEST_F(SpeechBubbleOverlay, TallBubbleGivesUpItsOldestLinesAndCutsANewestLineTooTallAlone)
{
    const QString Header = QStringLiteral("Flooder says:");
    QStringList Says;
    for (int Say = 1; Say <= 4; ++Say)
    {
        // As long as the chat input takes.
        Says << (QStringLiteral("say %1").arg(Say) + QStringLiteral(" and on").repeated(40)).left(255);
    }
    const struct
    {
        const char* name;
        double mapHeight;
        int headerLineCount;
        bool allSaysFit;
        bool newestCut;
    } Cases[] = {
        {"the map of an 800 x 600 window", 352, 1, false, false},
        {"a creature without a header", 352, 0, false, false},
        {"a tall map", 1400, 1, true, false},
        {"a map too short for the newest say", 200, 1, false, true},
        {"a map too short for a row of the newest say", 20, 1, false, true},
    };
    for (const auto& Case : Cases)
    {
        const QString Shown = (Case.headerLineCount > 0 ? QStringList{Header} + Says : Says).join('\n');
        TTextOverlayRecord Said = text(4, Shown, {240, 300, 0});
        Said.headerLineCount = Case.headerLineCount;
        m_pTexts->m_Bubbles = {Said};
        m_pOverlay->setHeight(Case.mapHeight);
        m_pOverlay->updateTextOverlays();
        QQuickItem* pBubble = pool().at(0);
        const QStringList Lines = pBubble->property("text").toString().split('\n');
        QStringList Kept = Lines.mid(Case.headerLineCount);
        ASSERT_FALSE(Kept.isEmpty()) << Case.name;
        EXPECT_EQ(Lines.mid(0, Case.headerLineCount), QStringList{Header}.mid(0, Case.headerLineCount))
            << Case.name;
        // The newest lines, in their order, the newest one cut to its start and an ellipsis.
        const QString Newest = Kept.takeLast();
        EXPECT_EQ(Kept, Says.mid(Says.size() - 1 - Kept.size(), Kept.size())) << Case.name;
        EXPECT_EQ(Kept.size() + 1 == Says.size(), Case.allSaysFit) << Case.name;
        EXPECT_EQ(Newest != Says.back(), Case.newestCut) << Case.name;
        if (Case.newestCut)
        {
            EXPECT_TRUE(Newest.endsWith(QChar(0x2026))) << Case.name;
            EXPECT_TRUE(Says.back().startsWith(Newest.chopped(1))) << Case.name;
        }
        const double Limit = Case.mapHeight * TSpeechBubbleOvelayQuickItem::MaximumBubbleHeightShare;
        // But for the one row that a header and a row of its say take.
        EXPECT_LE(pBubble->height(),
                  std::max(Limit, 2 * pBubble->height() / pBubble->property("lineCount").toInt()))
            << Case.name;
        EXPECT_GE(pBubble->y(), 0) << Case.name;
        EXPECT_LE(pBubble->y() + pBubble->height(), std::max(Case.mapHeight, pBubble->height())) << Case.name;
    }
}

// Every text that names a speaker does so on one row, however long the name: the bubbles, the
// speaker's messages beneath the middle of the map, the private messages and the NPC's bubble.
TEST_F(SpeechBubbleOverlay, HeaderNamingTheSpeakerTakesOneRow)
{
    m_pTexts->m_Fixed = {text(0, QStringLiteral("One row"))};
    m_pOverlay->updateTextOverlays();
    const double RowHeight = fixedItem(0)->height();
    const QString Name = QString(255, QLatin1Char('W'));
    const QString Escaped = QStringLiteral("&lt;b&gt;") + Name;
    const struct
    {
        const char* name;
        int kind;
        QString text;
        int headerLineCount;
        QString shownStart;
        QString shownEnd;
    } Cases[] = {
        {"a creature's bubble", 4, Name + QStringLiteral(" says:\nhi"), 1, QStringLiteral("WWW"),
         QStringLiteral("W says:\nhi")},
        {"a message beneath the middle", 2, Name + QStringLiteral(":\nhi"), 1, QStringLiteral("WWW"),
         QStringLiteral("W:\nhi")},
        {"a private message", 3, QStringLiteral("<b>") + Name + QStringLiteral(":\nhi"), 1,
         QStringLiteral("<b>WW"), QStringLiteral("W:\nhi")},
        {"the NPC's bubble", 5,
         Escaped + QStringLiteral(" says:<br>\nhi <font color=\"#20a0ff\">trade</font>"), 1,
         QStringLiteral("&lt;b&gt;WW"),
         QStringLiteral("W says:<br>\nhi <font color=\"#20a0ff\">trade</font>")},
    };
    for (const auto& Case : Cases)
    {
        TTextOverlayRecord Record = text(Case.kind == 5 ? 4 : Case.kind, Case.text, {240, 300, 0});
        Record.headerLineCount = Case.headerLineCount;
        if (Case.kind == 5)
        {
            m_pTexts->m_Npc = Record;
        }
        else if (Case.kind == 4)
        {
            m_pTexts->m_Bubbles = {Record};
        }
        else
        {
            m_pTexts->m_Fixed = {Record};
        }
        m_pOverlay->updateTextOverlays();
        QQuickItem* pItem = Case.kind == 5   ? m_pOverlay->allItems().at(4)
                            : Case.kind == 4 ? pool().at(0)
                                             : fixedItem(Case.kind);
        ASSERT_TRUE(pItem->isVisible()) << Case.name;
        const QString Shown = pItem->property("text").toString();
        EXPECT_TRUE(Shown.startsWith(Case.shownStart)) << Case.name << ": " << Shown.left(30).toStdString();
        EXPECT_TRUE(Shown.endsWith(Case.shownEnd)) << Case.name << ": " << Shown.right(30).toStdString();
        EXPECT_TRUE(Shown.contains(QChar(0x2026))) << Case.name;
        // Two rows: the header's and the say's (a rich text counts no rows: its height does).
        EXPECT_NEAR(pItem->height(), 2 * RowHeight, 1) << Case.name;
    }
}

// A player's private word is drawn over every other text, and gets the backing where it lies over
// one: a creature's bubble, however late it was said, does not hide it.
TEST_F(SpeechBubbleOverlay, PrivateMessageIsDrawnOverTheBubbles)
{
    // Both as tall as a text may be, a quarter down the map, where the moving apart cannot part them.
    TTextOverlayRecord Private =
        text(3, QStringLiteral("Gm:\n") + QStringLiteral("listen to me ").repeated(60));
    Private.headerLineCount = 1;
    m_pTexts->m_Fixed = {Private};
    m_pTexts->m_Bubbles = {text(4, QStringLiteral("no, listen to me ").repeated(60), {224, 150, 0})};
    m_pOverlay->updateTextOverlays();
    QQuickItem* pPrivate = fixedItem(3);
    QQuickItem* pBubble = pool().at(0);
    ASSERT_TRUE(pPrivate->isVisible());
    ASSERT_TRUE(pBubble->isVisible());
    ASSERT_TRUE(QRectF(pPrivate->position(), pPrivate->size())
                    .intersects(QRectF(pBubble->position(), pBubble->size())));
    EXPECT_GT(pPrivate->z(), pBubble->z());
    EXPECT_TRUE(pPrivate->property("coversText").toBool());
    EXPECT_FALSE(pBubble->property("coversText").toBool());
}

// The NPC's bubble is as wide as its header or its line, up to 288 pixels, within which a longer
// line wraps: never as narrow as its longest word.
TEST_F(SpeechBubbleOverlay, NpcBubbleIsAsWideAsItsWidestLineUpTo288)
{
    const QString Header = QStringLiteral("Tom says:<br>\n");
    m_pTexts->m_Fixed = {text(0, QStringLiteral("One row"))};
    m_pOverlay->updateTextOverlays();
    const double RowHeight = fixedItem(0)->height();
    QQuickItem* pNpc = m_pOverlay->allItems().at(4);
    const struct
    {
        const char* name;
        QString line;
        bool wraps;
    } Cases[] = {
        {"a greeting", QStringLiteral("Welcome! Ask me about <font color=\"#20a0ff\">trade</font>."), false},
        {"an answer of a few rows",
         QStringLiteral("I sell swords, shields, helmets and armours. ").repeated(4), true},
        {"an answer of a full bubble", QStringLiteral("and on ").repeated(145), true},
    };
    for (const auto& Case : Cases)
    {
        m_pTexts->m_Npc = text(4, Header + Case.line, {240, 300, 0});
        m_pOverlay->updateTextOverlays();
        ASSERT_TRUE(pNpc->isVisible()) << Case.name;
        const double Rows = pNpc->height() / RowHeight;
        if (Case.wraps)
        {
            EXPECT_EQ(pNpc->width(), 288) << Case.name;
            // About 40 characters a row.
            EXPECT_LE(Rows, 1 + Case.line.size() / 30) << Case.name;
        }
        else
        {
            EXPECT_LT(pNpc->width(), 288) << Case.name;
            EXPECT_GT(pNpc->width(), 100) << Case.name << ": wider than its longest word";
            EXPECT_LE(Rows, 2.5) << Case.name;
        }
    }
}

// What the text items over the map are given holds every character of a server's or a player's
// text, and they draw it: a control character (U+009C would end what the item draws) or a separator
// hides nothing that follows it, in a bubble, its header, the fixed texts and the NPC's bubble.
TEST_F(SpeechBubbleOverlay, TextsOverTheMapShowWhatFollowsAHidingCharacter)
{
    const test::TTestTranslator Headers{
        {{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")},
         {QStringLiteral("speech_npc_header"), QStringLiteral("%1 says:")}}};
    const TWorldMapCoordinate Field(7, 5, 7);
    for (const char16_t Code : test::hidingCharacters())
    {
        const std::string Name = test::codeName(Code);
        const QString Text = test::textAround(Code);
        const std::shared_ptr<chat::TTextStorage> pStorage = useTextStorage();
        pStorage->addSpeechBubbleText(Text, chat::SpeechVolumeSay, Text, Qt::yellow, Field);
        pStorage->setStatusLineMessage(Text, Qt::white);
        pStorage->setGameWindowMessage(Text, Qt::white);
        pStorage->addBeneathMiddleWorldmapSpeakerMessage(Text, Text, Qt::white);
        pStorage->addPrivateGameWindowMessage(Text, Text, Qt::white);
        pStorage->setNpcSpeechBubbleSpeaker(Text, Qt::cyan, Field);
        pStorage->addNpcSpeechBubbleText(Text, Text);
        frame(16);
        ASSERT_EQ(pool().size(), 1u) << Name;
        // The status line, the game-window, beneath-middle and private messages, the NPC's bubble and
        // the bubble, with how many times each shows the text.
        const std::pair<QQuickItem*, int> Shown[] = {{fixedItem(0), 1}, {fixedItem(1), 1}, {fixedItem(2), 2},
                                                     {fixedItem(3), 2}, {fixedItem(4), 2}, {pool().at(0), 2}};
        // A line break still breaks the fixed texts' lines, as it always did.
        const bool Breaks = test::isLineBreakCode(Code);
        for (const auto& [pItem, Times] : Shown)
        {
            const QString Given = pItem->property("text").toString();
            EXPECT_TRUE(pItem->isVisible()) << Name << ": " << Given.toStdString();
            EXPECT_FALSE(test::holdsHidingCharacter(Given, false)) << Name << ": " << Given.toStdString();
            EXPECT_EQ(Given.count(QStringLiteral("hidden part")), Times)
                << Name << ": " << Given.toStdString();
            if (!Breaks)
            {
                const QFontMetricsF Metrics(pItem->property("font").value<QFont>());
                const double BothParts = Metrics.horizontalAdvance(QStringLiteral("shown part")) +
                                         Metrics.horizontalAdvance(QStringLiteral("hidden part"));
                EXPECT_GE(pItem->property("contentWidth").toDouble(), BothParts)
                    << Name << ": " << Given.toStdString();
            }
        }
    }
}

TEST(TutorialMarkerOverlay, MarkersFollowTheirFieldsUntilAllAreRemoved)
{
    auto pEngine = test::makeQmlTestEngine();
    std::unique_ptr<QQuickItem> pOverlay(test::createItemFromText(*pEngine, "import QtQuick 2.5\nItem {}\n"));
    ASSERT_TRUE(pOverlay);
    auto pViewport = std::make_shared<TWorldMapViewport>();
    auto pCamera = std::make_shared<renderer::TWorldMapCamera>();
    pCamera->setPosition(3200, 3200);
    pCamera->setScaleFactor(2.0f);
    TWorldMapTutorialMarkerOverlayController Controller(pOverlay.get());
    Controller.setSessionServices(pViewport, pCamera);

    const auto mark = [&](const TWorldMapCoordinate& At)
    {
        auto pAction = std::make_shared<input::TGameActionAddGUITutorialMarker>(
            std::make_shared<input::TLocationWorldMapCoordinateContext>(At), nullptr);
        Controller.handleGameAction(pAction);
        return pAction->getMarkerID();
    };
    const qint32 First = mark({100, 100, 0});
    ASSERT_EQ(Controller.markerItems().size(), 1u);
    auto* pMarker = Controller.markerItems().at(First).data();
    ASSERT_NE(pMarker, nullptr);
    EXPECT_EQ(pMarker->markerID(), First);
    EXPECT_EQ(pMarker->parentItem(), pOverlay.get());
    EXPECT_EQ(pMarker->position(), QPointF(0, 0));
    EXPECT_EQ(pMarker->size(), QSizeF(64, 64));

    // The view moves; the marker follows on the next frame.
    pCamera->setPosition(3168, 3200);
    Controller.update();
    EXPECT_EQ(pMarker->position(), QPointF(64, 0));

    // A location the map does not own is ignored.
    Controller.handleGameAction(std::make_shared<input::TGameActionAddGUITutorialMarker>(
        std::make_shared<input::TLocationBattleListGameActionContext>(), nullptr));
    EXPECT_EQ(Controller.markerItems().size(), 1u);

    Controller.handleGameAction(std::make_shared<input::TGameActionRemoveAllTutorialMarkers>());
    EXPECT_TRUE(Controller.markerItems().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pOverlay->childItems().isEmpty());
}

} // namespace
} // namespace quelm::worldmap
