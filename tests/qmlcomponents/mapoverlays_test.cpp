#include "chat/textoverlayrenderprovider.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "qmlcomponents/worldmaptutorialmarkeroverlaycontroller.h"
#include "renderer/worldmapcamera.h"
#include "worldmap/worldmapviewport.h"

#include "qmltestengine.h"
#include "scriptedtextoverlays.h"

#include <QCoreApplication>
#include <QQuickItem>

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

    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickItem> m_pRoot;
    TSpeechBubbleOvelayQuickItem* m_pOverlay = nullptr;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera = std::make_shared<renderer::TWorldMapCamera>();
    std::shared_ptr<TScriptedTextOverlays> m_pTexts = std::make_shared<TScriptedTextOverlays>();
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
