#include "qmlcomponents/creaturehudcontroller.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "renderer/worldmapcamera.h"

#include "compileddocuments.h"
#include "scriptedtextoverlays.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMetaEnum>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickImageProvider>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <utility>

namespace quelm::worldmap
{
namespace
{

using chat::TTextOverlayRecord;

TTextOverlayRecord said(const QString& Text, const QColor& Color = Qt::yellow)
{
    TTextOverlayRecord Record;
    Record.kind = 4;
    Record.visible = true;
    Record.text = Text;
    Record.color = Color;
    Record.position = {240, 200, 0};
    return Record;
}

// Remembers every picture a text item asked for.
class TCountingPictures : public QQuickImageProvider
{
public:
    TCountingPictures() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& Id, QSize* pSize, const QSize&) override
    {
        QMutexLocker Lock(&m_Mutex);
        m_Requested.append(Id);
        if (pSize != nullptr)
        {
            *pSize = QSize(4, 4);
        }
        QImage Picture(4, 4, QImage::Format_ARGB32);
        Picture.fill(Qt::red);
        return Picture;
    }
    QStringList requested()
    {
        QMutexLocker Lock(&m_Mutex);
        return m_Requested;
    }

private:
    QMutex m_Mutex;
    QStringList m_Requested;
};

int enumValue(const QObject* pItem, const char* pEnum, const char* pKey)
{
    const QMetaObject* pMeta = pItem->metaObject();
    const int Index = pMeta->indexOfEnumerator(pEnum);
    EXPECT_GE(Index, 0) << pEnum;
    return Index < 0 ? -1 : pMeta->enumerator(Index).keyToValue(pKey);
}

// The overlay on the client's compiled template, as the map pane makes it.
class SpeechBubbleDocument : public ::testing::Test
{
protected:
    void setUpOverlay(bool ShowBoundingRect)
    {
        m_pRoot.reset(m_Documents.createFromText("import QtQuick 2.5\n"
                                                 "import com.velmora.qmlcomponents 1.0\n"
                                                 "SpeechBubbleOvelay { width: 480; height: 352 }\n"));
        m_pOverlay = qobject_cast<TSpeechBubbleOvelayQuickItem*>(m_pRoot.get());
        ASSERT_NE(m_pOverlay, nullptr);
        m_pCamera->setPosition(0, 0);
        m_pOverlay->setSessionServices(m_pCamera, m_pTexts);
        m_pOverlay->setShowBoundingRect(ShowBoundingRect);
        m_pOverlay->createTextItems();
    }

    QQuickItem* bubble(std::size_t Index) const { return m_pOverlay->allItems().at(6 + Index); }
    QQuickItem* measuring() const { return m_pOverlay->allItems().at(5); }

    // The debug frame of an item, if it has one.
    static QQuickItem* frameOf(QQuickItem* pItem)
    {
        for (QQuickItem* pLoader : pItem->childItems())
        {
            if (auto* pFrame = pLoader->property("item").value<QQuickItem*>())
            {
                return pFrame;
            }
        }
        return nullptr;
    }

    static QColor frameColour(QQuickItem* pFrame)
    {
        return pFrame->property("border").value<QObject*>()->property("color").value<QColor>();
    }

    test::TCompiledDocuments m_Documents;
    std::unique_ptr<QQuickItem> m_pRoot;
    TSpeechBubbleOvelayQuickItem* m_pOverlay = nullptr;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera = std::make_shared<renderer::TWorldMapCamera>();
    std::shared_ptr<test::TScriptedTextOverlays> m_pTexts = std::make_shared<test::TScriptedTextOverlays>();
};

TEST_F(SpeechBubbleDocument, ItemsCarryWhatTheOverlayWritesAndStartHidden)
{
    setUpOverlay(false);
    ASSERT_EQ(m_pOverlay->allItems().size(), 6u);
    for (QQuickItem* pItem : m_pOverlay->allItems())
    {
        EXPECT_FALSE(pItem->isVisible());
        EXPECT_EQ(pItem->parentItem(), m_pOverlay);
        const QFont Font = pItem->property("font").value<QFont>();
        EXPECT_EQ(Font.family(), QStringLiteral("Verdana"));
        EXPECT_TRUE(Font.bold());
        EXPECT_EQ(pItem->property("styleColor").value<QColor>(), QColor(Qt::black));
        // Outlined, centred and never cut short.
        EXPECT_EQ(pItem->property("style").toInt(), enumValue(pItem, "TextStyle", "Outline"));
        EXPECT_EQ(pItem->property("horizontalAlignment").toInt(),
                  enumValue(pItem, "HAlignment", "AlignHCenter"));
        EXPECT_EQ(pItem->property("elide").toInt(), enumValue(pItem, "TextElideMode", "ElideNone"));
        for (const char* pName :
             {"preferredX", "preferredY", "showBoundingRect", "useWrapping", "useHtmlText"})
        {
            EXPECT_TRUE(pItem->property(pName).isValid()) << pName;
        }
        EXPECT_EQ(frameOf(pItem), nullptr);
    }
    // Rich text only where the overlay escapes its input itself; the measuring item wraps as the
    // shown items do, so that no text is ever laid out on one line of any length.
    using TFormatAndWrap = std::pair<const char*, const char*>;
    const TFormatAndWrap Plain{"PlainText", "Wrap"};
    const std::vector<TFormatAndWrap> Expected = {Plain, Plain, Plain, Plain, {"RichText", "Wrap"}, Plain};
    for (std::size_t Index = 0; Index < Expected.size(); ++Index)
    {
        QQuickItem* pItem = m_pOverlay->allItems()[Index];
        EXPECT_EQ(pItem->property("textFormat").toInt(),
                  enumValue(pItem, "TextFormat", Expected[Index].first))
            << Index;
        EXPECT_EQ(pItem->property("wrapMode").toInt(), enumValue(pItem, "WrapMode", Expected[Index].second))
            << Index;
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(SpeechBubbleDocument, ShortTextsKeepTheirWidthAndLongOnesWrapWithin288)
{
    setUpOverlay(false);
    const QString Long = QStringLiteral("a long line of speech that goes on ").repeated(6);
    m_pTexts->m_Bubbles = {said(QStringLiteral("Hello")), said(QStringLiteral("Aldo says:\nhello there")),
                           said(Long)};
    m_pOverlay->updateTextOverlays();
    QQuickItem* pShort = bubble(0);
    QQuickItem* pTwoLines = bubble(1);
    QQuickItem* pWrapped = bubble(2);
    EXPECT_TRUE(pShort->isVisible());
    EXPECT_EQ(pShort->width(), pShort->implicitWidth());
    EXPECT_EQ(pShort->property("lineCount").toInt(), 1);
    // As wide as its wider line, which it does not wrap.
    EXPECT_EQ(pTwoLines->width(), pTwoLines->property("contentWidth").toDouble());
    EXPECT_LT(pTwoLines->width(), 100);
    EXPECT_EQ(pTwoLines->property("lineCount").toInt(), 2);
    EXPECT_EQ(pWrapped->width(), 288);
    EXPECT_GT(pWrapped->property("lineCount").toInt(), 1);
    // The measuring item lays the long text out within 288 pixels too, never on one long line.
    EXPECT_EQ(measuring()->width(), 288);
    EXPECT_EQ(measuring()->property("lineCount").toInt(), pWrapped->property("lineCount").toInt());
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(SpeechBubbleDocument, MarkupIsDrawnLiterallyInSpeechButRenderedInTheRichItem)
{
    setUpOverlay(false);
    const QString Marked = QStringLiteral("<b>Alpha</b> <font color=\"red\">Beta</font>");
    m_pTexts->m_Bubbles = {said(Marked)};
    m_pTexts->m_Npc = said(Marked);
    m_pOverlay->updateTextOverlays();
    QQuickItem* pSpeech = bubble(0);
    QQuickItem* pRich = m_pOverlay->allItems().at(4);
    ASSERT_TRUE(pRich->isVisible());
    // Drawn literally, the tags take room; rendered, only the two words do.
    EXPECT_GT(pSpeech->implicitWidth(), pRich->implicitWidth() + 60);
    EXPECT_EQ(pSpeech->property("text").toString(), Marked);
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

// The measuring item measures a player's say, a status text and the NPC's marked-up bubble in turn;
// a picture tag in what someone said must never reach the picture loader, neither in the next
// frame nor when a resize measures every shown item again.
TEST_F(SpeechBubbleDocument, MeasuringTheNpcBubbleNeverLaysOutOtherTextsAsMarkup)
{
    auto* pPictures = new TCountingPictures;
    m_Documents.engine().addImageProvider(QStringLiteral("counting"), pPictures);
    setUpOverlay(false);
    TTextOverlayRecord Status = said(QStringLiteral("<img src=\"image://counting/status\">"), Qt::white);
    Status.kind = 0;
    Status.position = {};
    m_pTexts->m_Fixed = {Status};
    m_pTexts->m_Bubbles = {said(QStringLiteral("Hello")),
                           said(QStringLiteral("<img src=\"image://counting/say\" width=\"90\">"))};
    m_pTexts->m_Npc = said(QStringLiteral("Welcome, <font color=\"#1f9ffe\">traveller</font>."));
    m_pTexts->m_Npc.position = {400, 300, 0};
    m_pOverlay->updateTextOverlays();
    m_pOverlay->updateTextOverlays();
    m_pOverlay->setWidth(470);
    m_pOverlay->setHeight(340);
    EXPECT_TRUE(pPictures->requested().isEmpty()) << pPictures->requested().join(' ').toStdString();
    // The texts themselves are still shown and measured in their own formats.
    EXPECT_EQ(m_pOverlay->allItems().at(0)->property("text").toString(), Status.text);
    EXPECT_GT(bubble(1)->width(), 90);
    EXPECT_LT(m_pOverlay->allItems().at(4)->width(), 200);
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

// A speaker's name and bars hang above the top edge of his field, where his bubble is anchored; the
// speaker's HUD is made as the HUD overlay makes it, for the field whose top edge is the anchor.
TEST_F(SpeechBubbleDocument, BubblesGrowUpwardsClearOfTheSpeakersNameAndBars)
{
    setUpOverlay(false);
    // In the shown window, both at its top-left corner, so that the HUD's bars are laid out.
    m_pOverlay->setParentItem(m_Documents.overlay());
    QQmlComponent HudDocument(&m_Documents.engine(),
                              QUrl(QStringLiteral("qrc:/qmlcomponents/CreatureHUD.qml")));
    auto pIncubator = std::make_shared<QQmlIncubator>(QQmlIncubator::Asynchronous);
    HudDocument.create(*pIncubator, m_Documents.engine().rootContext());
    ASSERT_TRUE(test::TCompiledDocuments::settle([&] { return pIncubator->isReady(); }));
    TCreatureHUDController Hud(pIncubator, m_Documents.overlay());
    TCreatureHUDRecord Knight;
    Knight.m_CreatureID = 7;
    Knight.m_Name = QStringLiteral("Test Knight");
    Knight.m_HealthPercent = 100;
    Knight.m_ManaPercent = 40;
    Knight.m_ShowHealthBar = true;
    Knight.m_ShowManaBar = true;
    Knight.m_IsPlayer = true;
    const TTextOverlayRecord Anchored = said(QString());
    Hud.setRecord(Knight, QRectF(Anchored.position.x - 16, Anchored.position.y, 32, 32));
    Hud.update();
    QQuickItem* pBars = Hud.item()->findChild<QQuickItem*>(QStringLiteral("bars"));
    ASSERT_TRUE(test::TCompiledDocuments::settle([&] { return pBars->height() == 9; }));
    const auto onOverlay = [&](const char* pName)
    {
        const QQuickItem* pPart = Hud.item()->findChild<QQuickItem*>(QString::fromLatin1(pName));
        return QRectF(Hud.item()->position() + pPart->position(), pPart->size());
    };
    const QRectF Name = onOverlay("creatureName");
    const QRectF Bars = onOverlay("bars");
    ASSERT_FALSE(Name.isEmpty());

    double Bottom = -1;
    for (const QString& Text : {QStringLiteral("Hi"), QStringLiteral("Test Knight says:\nhello"),
                                QStringLiteral("Test Knight says:\nhello\nand once more")})
    {
        m_pTexts->m_Bubbles = {said(Text)};
        m_pOverlay->updateTextOverlays();
        QQuickItem* pBubble = bubble(0);
        const QRectF Drawn = pBubble->boundingRect().translated(pBubble->position());
        EXPECT_FALSE(Drawn.intersects(Name)) << Text.toStdString();
        EXPECT_FALSE(Drawn.intersects(Bars)) << Text.toStdString();
        // Further lines push the top up; the bottom stays where it was.
        if (Bottom >= 0)
        {
            EXPECT_EQ(Drawn.bottom(), Bottom) << Text.toStdString();
        }
        Bottom = Drawn.bottom();
        EXPECT_GT(Bottom, Name.top() - 8) << Text.toStdString();
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(SpeechBubbleDocument, DebugFrameTakesTheTextColourAndFollowsIt)
{
    setUpOverlay(true);
    m_pTexts->m_Bubbles = {said(QStringLiteral("Hello"), Qt::cyan)};
    m_pOverlay->updateTextOverlays();
    QQuickItem* pBubble = bubble(0);
    QQuickItem* pFrame = frameOf(pBubble);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->size(), pBubble->size());
    EXPECT_EQ(frameColour(pFrame), QColor(Qt::cyan));
    EXPECT_EQ(pFrame->property("color").value<QColor>(), QColor(Qt::transparent));
    m_pTexts->m_Bubbles = {said(QStringLiteral("Hello"), Qt::magenta)};
    m_pOverlay->updateTextOverlays();
    EXPECT_EQ(frameColour(pFrame), QColor(Qt::magenta));
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::worldmap
