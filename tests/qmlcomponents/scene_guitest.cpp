#include "mapscene.h"
#include "scriptedtextoverlays.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "appearances/worldmapappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "chat/textoverlayrenderprovider.h"
#include "chat/textstorage.h"
#include "creatures/creature.h"
#include "effects/effectstorage.h"
#include "effects/numericaleffect.h"
#include "qmlcomponents/creaturehudcontroller.h"
#include "qmlcomponents/creaturehudoverlaycontroller.h"
#include "qmlcomponents/lightmappainteditem.h"
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "renderer/rendervolumeprovider.h"
#include "support/fakeclockservice.h"
#include "support/testtranslator.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/creaturehudrenderprovider.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmaprenderprovider.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace quelm::test
{
namespace
{

namespace generated = assetgenerator;
using worldmap::TWorldMapCoordinate;

const QByteArray MapDocument =
    "import QtQuick 2.5\n"
    "import com.velmora.qmlcomponents 1.0\n"
    "Item {\n"
    "    width: 480; height: 352\n"
    "    WorldMap { objectName: \"worldmap\"; width: 480; height: 352 }\n"
    "    NumericalEffectOverlay { objectName: \"numbers\"; anchors.fill: parent }\n"
    "    Item { objectName: \"worldmapCreatureHUDOverlay\"; anchors.fill: parent }\n"
    "    SpeechBubbleOvelay { objectName: \"speech\"; anchors.fill: parent }\n"
    "}\n";

bool near(const QColor& Actual, const QColor& Expected, int Tolerance = 6)
{
    return std::abs(Actual.red() - Expected.red()) <= Tolerance &&
           std::abs(Actual.green() - Expected.green()) <= Tolerance &&
           std::abs(Actual.blue() - Expected.blue()) <= Tolerance;
}

std::string describe(const QColor& Color)
{
    return Color.name().toStdString();
}

// The highest row of the region that holds a pixel of the number's colour.
std::optional<int> topRowOfColour(const QImage& Grab, const QRect& Region)
{
    for (int Y = std::max(0, Region.top()); Y <= std::min(Grab.height() - 1, Region.bottom()); ++Y)
    {
        for (int X = std::max(0, Region.left()); X <= std::min(Grab.width() - 1, Region.right()); ++X)
        {
            const QColor Pixel = Grab.pixelColor(X, Y);
            if (Pixel.red() > 200 && Pixel.green() < 80 && Pixel.blue() < 80)
            {
                return Y;
            }
        }
    }
    return std::nullopt;
}

class SceneItems : public ::testing::Test
{
protected:
    void showMap()
    {
        ASSERT_TRUE(m_Scene.show(MapDocument));
        m_pWorldMap = m_Scene.item<worldmap::TWorldMapQuickItem>("worldmap");
        m_pNumbers = m_Scene.item<worldmap::TNumericalEffectOverlayQuickItem>("numbers");
        ASSERT_NE(m_pWorldMap, nullptr);
        ASSERT_NE(m_pNumbers, nullptr);
        m_pWorldMap->setSessionServices(m_Scene.m_pViewport, m_Scene.m_pRenderProvider, m_Scene.m_pCamera);
        m_pNumbers->setSessionServices(m_Scene.m_pNumbers, m_Scene.m_pRenderVolume, m_Scene.m_pCamera,
                                       m_Scene.m_pStorage);
    }

    // The colour of a field's sprite a few pixels inside its top-left corner, clear of the
    // sprite's frame and the number written in its middle.
    QColor colourInside(const QImage& Grab, const TWorldMapCoordinate& Field) const
    {
        const QPoint Corner = m_Scene.viewPixelOf(Field);
        return Grab.pixelColor(Corner + QPoint(4, 4));
    }

    TMapScene m_Scene;
    worldmap::TWorldMapQuickItem* m_pWorldMap = nullptr;
    worldmap::TNumericalEffectOverlayQuickItem* m_pNumbers = nullptr;
};

TEST_F(SceneItems, MapShowsEachFieldsSpriteAndHidesTheFloorsAbove)
{
    m_Scene.fillGround(7);
    // A roof over the player hides floor 6, whose differently patterned ground at (103, 102, 6)
    // would otherwise be drawn over the ground of (102, 101, 7).
    m_Scene.put({101, 101, 6}, generated::object::Ground);
    const auto pUpperGround = m_Scene.put({103, 102, 6}, generated::object::Ground);
    // A highlighted object: tinted by the highlight shader, or by its baked texture under the
    // software scene graph.
    const TWorldMapCoordinate Highlighted(97, 98, 7);
    const QColor Plain = TMapScene::fillColorOf(m_Scene.put(Highlighted, generated::object::Ground));
    m_Scene.m_pRenderProvider->setHighlightedInstance(m_Scene.m_Instances.back().get());
    m_Scene.prepareFrame();
    showMap();

    const TWorldMapCoordinate Fields[] = {
        {94, 96, 7}, {95, 97, 7}, {99, 100, 7}, {102, 101, 7}, {106, 104, 7}};
    std::vector<QColor> Expected;
    for (const TWorldMapCoordinate& Field : Fields)
    {
        const auto pField = m_Scene.m_pStorage->field(Field);
        ASSERT_TRUE(pField);
        Expected.push_back(TMapScene::fillColorOf(pField->instances().front()->currentSpriteInfo()));
        ASSERT_TRUE(Expected.back().isValid());
    }
    QImage Grab;
    const bool Drawn = m_Scene.grabUntil(
        [&](const QImage& Image)
        {
            for (std::size_t Index = 0; Index < Expected.size(); ++Index)
            {
                if (!near(colourInside(Image, Fields[Index]), Expected[Index]))
                {
                    return false;
                }
            }
            return true;
        },
        Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("worldmap"));
    ASSERT_TRUE(Drawn);
    for (std::size_t Index = 0; Index < Expected.size(); ++Index)
    {
        SCOPED_TRACE(Index);
        EXPECT_TRUE(near(colourInside(Grab, Fields[Index]), Expected[Index]))
            << describe(colourInside(Grab, Fields[Index])) << " instead of " << describe(Expected[Index]);
    }
    EXPECT_FALSE(near(TMapScene::fillColorOf(pUpperGround), Expected[3]));
    EXPECT_FALSE(near(colourInside(Grab, Highlighted), Plain, 12))
        << describe(colourInside(Grab, Highlighted));
}

// The map drawn straight into the window, and drawn through a layer the way the map pane scales
// it: the item sits in a hidden clipping container and a live layer shows it.
struct TMapDocumentCase
{
    const char* m_pName;
    QByteArray m_Document;
};

const TMapDocumentCase MapDocuments[] = {
    {"direct", MapDocument},
    {"layer", "import QtQuick 2.5\n"
              "import com.velmora.qmlcomponents 1.0\n"
              "Rectangle {\n"
              "    width: 480; height: 352; color: \"black\"\n"
              "    Item {\n"
              "        id: container; anchors.centerIn: parent; width: 480; height: 352\n"
              "        clip: true; visible: false\n"
              "        WorldMap { id: worldmap; objectName: \"worldmap\"; anchors.centerIn: parent; width: "
              "480; height: 352 }\n"
              "    }\n"
              "    ShaderEffectSource {\n"
              "        anchors.fill: parent; sourceItem: worldmap; live: true; hideSource: true\n"
              "    }\n"
              "}\n"},
};

class MovingObject : public ::testing::TestWithParam<TMapDocumentCase>
{
};

TEST_P(MovingObject, LeavesNoPixelsAtItsOldField)
{
    TMapScene Scene;
    Scene.fillGround(7);
    const TWorldMapCoordinate From(99, 99, 7);
    const TWorldMapCoordinate To(102, 101, 7);
    // The ground's pattern gives each field its own colour.
    const auto groundOf = [&](const TWorldMapCoordinate& Field) {
        return TMapScene::fillColorOf(
            Scene.m_pStorage->field(Field)->instances().front()->currentSpriteInfo());
    };
    const QColor Chest = TMapScene::fillColorOf(Scene.put(From, generated::object::Chest));
    ASSERT_TRUE(Chest.isValid());
    for (const TWorldMapCoordinate& Field : {From, To})
    {
        ASSERT_TRUE(groundOf(Field).isValid());
        ASSERT_FALSE(near(groundOf(Field), Chest, 20));
    }
    Scene.prepareFrame();
    ASSERT_TRUE(Scene.show(GetParam().m_Document));
    auto* pWorldMap = Scene.item<worldmap::TWorldMapQuickItem>("worldmap");
    ASSERT_NE(pWorldMap, nullptr);
    pWorldMap->setSessionServices(Scene.m_pViewport, Scene.m_pRenderProvider, Scene.m_pCamera);
    const auto colourAt = [&](const QImage& Image, const TWorldMapCoordinate& Field)
    { return Image.pixelColor(Scene.viewPixelOf(Field) + QPoint(4, 4)); };
    const auto drawnUntil =
        [&](const std::function<bool(const QImage&)>& Check, QImage& Grab, int Timeout = 20000)
    {
        return Scene.grabUntil(
            [&](const QImage& Image)
            {
                pWorldMap->update();
                return Check(Image);
            },
            Grab, Timeout);
    };

    QImage Before;
    const bool Shown =
        drawnUntil([&](const QImage& Image) { return near(colourAt(Image, From), Chest); }, Before);
    TMapScene::saveArtefact(Before, QStringLiteral("moving-before-%1").arg(GetParam().m_pName));
    // A black pane fails here.
    ASSERT_TRUE(Shown) << describe(colourAt(Before, From));
    EXPECT_TRUE(near(colourAt(Before, To), groundOf(To))) << describe(colourAt(Before, To));

    // The chest moves between two frames.
    auto pField = Scene.m_pStorage->field(From);
    const auto pChest = pField->removeInstanceAt(quint8(pField->instances().size() - 1));
    ASSERT_TRUE(pChest);
    Scene.m_pStorage->fieldOrCreate(To)->addInstance(pChest);
    Scene.prepareFrame();
    QImage After;
    const bool Moved =
        drawnUntil([&](const QImage& Image) { return near(colourAt(Image, To), Chest); }, After);
    // A few more frames: a stale picture would stay, a late one would have gone by now.
    drawnUntil([](const QImage&) { return false; }, After, 300);
    TMapScene::saveArtefact(After, QStringLiteral("moving-after-%1").arg(GetParam().m_pName));
    ASSERT_TRUE(Moved);
    EXPECT_TRUE(near(colourAt(After, To), Chest)) << describe(colourAt(After, To));
    EXPECT_TRUE(near(colourAt(After, From), groundOf(From))) << describe(colourAt(After, From));
}

INSTANTIATE_TEST_SUITE_P(Documents, MovingObject, ::testing::ValuesIn(MapDocuments),
                         [](const ::testing::TestParamInfo<TMapDocumentCase>& Info)
                         { return std::string(Info.param.m_pName); });

TEST_F(SceneItems, PlayersDisplayStandsAboveItsHead)
{
    m_Scene.fillGround(7);
    m_Scene.prepareFrame();
    showMap();
    auto* pOverlay = m_Scene.item<QQuickItem>("worldmapCreatureHUDOverlay");
    ASSERT_NE(pOverlay, nullptr);
    worldmap::TCreatureHUDOverlayController Controller(pOverlay);
    Controller.setUp(std::make_shared<worldmap::TCreatureHUDRenderProvider>(
                         m_Scene.m_pStorage, m_Scene.m_pCreatures, m_Scene.m_pViewport,
                         m_Scene.m_pRenderProvider, nullptr, m_Scene.m_pOptions),
                     m_Scene.m_pViewport, m_Scene.m_pCamera);

    // Shown once the health bar has loaded and its middle has the health colour.
    QQuickItem* pHud = nullptr;
    QColor Health;
    QPoint BarMiddle;
    QImage Grab;
    const bool Shown = m_Scene.grabUntil(
        [&](const QImage& Image)
        {
            Controller.refreshCreatureHUDs();
            pHud =
                Controller.controllers().empty() ? nullptr : Controller.controllers().begin()->second->item();
            auto* pBar =
                pHud != nullptr ? pHud->findChild<QQuickItem*>(QStringLiteral("healthProgressbar")) : nullptr;
            if (pBar == nullptr || !pBar->isVisible())
            {
                return false;
            }
            Health = pHud->property("healthColor").value<QColor>();
            BarMiddle = pBar->mapToScene(QPointF(pBar->width() / 2, pBar->height() / 2)).toPoint();
            return near(Image.pixelColor(BarMiddle), Health, 12);
        },
        Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("creaturehud"));
    ASSERT_NE(pHud, nullptr);
    EXPECT_TRUE(Shown) << describe(Grab.pixelColor(BarMiddle)) << " for " << describe(Health);
    ASSERT_EQ(Controller.controllers().size(), 1u);
    EXPECT_EQ(pHud->z(), 9999);
    const QPoint Square = m_Scene.viewPixelOf(TMapScene::PlayerField);
    EXPECT_EQ(pHud->position(), QPointF(Square));
    // The bar sits just above the square, centred on it; the name above it is written in the
    // health colour with a black outline.
    EXPECT_LT(BarMiddle.y(), Square.y());
    EXPECT_NEAR(BarMiddle.x(), Square.x() + 16, 2);
    auto* pName = pHud->findChild<QQuickItem*>(QStringLiteral("creatureName"));
    ASSERT_NE(pName, nullptr);
    const QRect NameArea = pName->mapRectToScene(QRectF(QPointF(), pName->size())).toAlignedRect();
    EXPECT_LT(NameArea.bottom(), BarMiddle.y());
    int Written = 0;
    int Outline = 0;
    for (int Y = NameArea.top(); Y <= NameArea.bottom(); ++Y)
    {
        for (int X = NameArea.left(); X <= NameArea.right(); ++X)
        {
            const QColor Pixel = Grab.pixelColor(X, Y);
            Written += near(Pixel, Health, 40) ? 1 : 0;
            Outline += near(Pixel, Qt::black, 30) ? 1 : 0;
        }
    }
    EXPECT_GT(Written, 40);
    EXPECT_GT(Outline, 40);
}

TEST_F(SceneItems, SpeechBubbleWritesItsTextAboveTheSpeaker)
{
    m_Scene.fillGround(7);
    m_Scene.prepareFrame();
    showMap();
    auto* pSpeech = m_Scene.item<worldmap::TSpeechBubbleOvelayQuickItem>("speech");
    ASSERT_NE(pSpeech, nullptr);
    auto pTexts = std::make_shared<TScriptedTextOverlays>();
    chat::TTextOverlayRecord Said;
    Said.kind = 4;
    Said.visible = true;
    Said.text = QStringLiteral("Hello from Alpha");
    Said.color = Qt::yellow;
    Said.position = m_Scene.m_pPlayer->getSubfieldPosition();
    pTexts->m_Bubbles = {Said};
    pSpeech->setSessionServices(m_Scene.m_pCamera, pTexts);
    pSpeech->createTextItems();
    pSpeech->updateTextOverlays();
    QQuickItem* pBubble = pSpeech->allItems().back();
    ASSERT_TRUE(pBubble->isVisible());

    const QRect Area = pBubble->mapRectToScene(QRectF(QPointF(), pBubble->size())).toAlignedRect();
    int Written = 0;
    QImage Grab;
    const bool Shown = m_Scene.grabUntil(
        [&](const QImage& Image)
        {
            Written = 0;
            for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            {
                for (int X = Area.left(); X <= Area.right(); ++X)
                {
                    Written += near(Image.pixelColor(X, Y), Qt::yellow, 40) ? 1 : 0;
                }
            }
            return Written > 60;
        },
        Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("speechbubble"));
    EXPECT_TRUE(Shown) << Written;
    // Centred above the speaker's field.
    const QPoint Square = m_Scene.viewPixelOf(TMapScene::PlayerField);
    EXPECT_LE(Area.bottom(), Square.y() + 32);
    EXPECT_NEAR(Area.center().x(), Square.x() + 16, 17);
}

// Speech over the map of an 800 x 600 window (480 x 352 pixels), through the session's own texts.
// A text of the widest letters, as long as the chat input takes.
QString wide()
{
    return QString(255, QLatin1Char('W'));
}

// Four lines of them, the last one starting with a word of its own.
QString fourWideLines()
{
    return QStringList{wide(), wide(), wide(), QStringLiteral("Last ") + wide().left(250)}.join('\n');
}

class SpeechOverTheMap : public SceneItems
{
protected:
    void SetUp() override
    {
        m_Scene.fillGround(7);
        m_Scene.prepareFrame();
        showMap();
        m_pSpeech = m_Scene.item<worldmap::TSpeechBubbleOvelayQuickItem>("speech");
        ASSERT_NE(m_pSpeech, nullptr);
        m_pSpeech->setSessionServices(m_Scene.m_pCamera,
                                      std::make_shared<chat::TTextOverlayRenderProvider>(m_pTexts));
        m_pSpeech->createTextItems();
    }

    // A say as long as the chat input takes, of ordinary words.
    static QString fullSay(int Say)
    {
        return (QStringLiteral("Say %1:").arg(Say) +
                QStringLiteral(" sword and shield for sale").repeated(12))
            .left(255);
    }

    // Ten speakers on fields beside one another across the player's row, each in his own colour
    // saying what Say gives for him, and the overlay laid out; gives back their colours.
    std::vector<QColor> tenSpeakersSideBySide(const std::function<QString(int)>& Say)
    {
        std::vector<QColor> Colours;
        for (int Speaker = 0; Speaker < 10; ++Speaker)
        {
            Colours.push_back(QColor::fromHsv(Speaker * 36, 255, 255));
            const TWorldMapCoordinate Field(TMapScene::PlayerField.x - 5 + Speaker, TMapScene::PlayerField.y,
                                            TMapScene::PlayerField.z);
            m_pTexts->addSpeechBubbleText(QStringLiteral("Speaker %1").arg(Speaker), chat::SpeechVolumeSay,
                                          Say(Speaker), Colours.back(), Field);
        }
        m_pSpeech->updateTextOverlays();
        return Colours;
    }

    QQuickItem* bubble(std::size_t Index) const { return m_pSpeech->allItems().at(6 + Index); }
    static QRect areaOf(const QQuickItem* pItem)
    {
        return pItem->mapRectToScene(QRectF(QPointF(), pItem->size())).toAlignedRect();
    }
    static int countNear(const QImage& Grab, const QRect& Region, const QColor& Colour)
    {
        int Count = 0;
        const QRect Inside = Region.intersected(Grab.rect());
        for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
        {
            for (int X = Inside.left(); X <= Inside.right(); ++X)
            {
                Count += near(Grab.pixelColor(X, Y), Colour, 30) ? 1 : 0;
            }
        }
        return Count;
    }

    static double heightLimit()
    {
        return TMapScene::ViewHeight * worldmap::TSpeechBubbleOvelayQuickItem::MaximumBubbleHeightShare;
    }
    static double rowHeightOf(const QQuickItem* pItem)
    {
        return pItem->height() / std::max(1, pItem->property("lineCount").toInt());
    }
    QQuickItem* fixedItem(int Kind) const { return m_pSpeech->allItems().at(std::size_t(Kind)); }
    // The map before any text is put over it.
    QImage plainMap()
    {
        const QColor Player =
            TMapScene::fillColorOf(m_Scene.m_pPlayer->getOutfitInstance()->currentSpriteInfo());
        QImage Grab;
        EXPECT_TRUE(m_Scene.grabUntil([&](const QImage& Image)
                                      { return near(colourInside(Image, TMapScene::PlayerField), Player); },
                                      Grab));
        return Grab;
    }
    // Waits until the text's last row is drawn in its colour, and saves the grab.
    QImage grabDrawn(QQuickItem* pItem, const QColor& Colour, const QString& Name)
    {
        const QRect Area = areaOf(pItem);
        const int RowHeight = int(std::ceil(rowHeightOf(pItem)));
        const QRect LastRow(Area.left(), Area.bottom() - RowHeight + 1, Area.width(), RowHeight);
        QImage Grab;
        const bool Shown = m_Scene.grabUntil(
            [&](const QImage& Image) { return countNear(Image, LastRow, Colour) > 20; }, Grab);
        TMapScene::saveArtefact(Grab, Name);
        EXPECT_TRUE(Shown) << Name.toStdString() << ": " << countNear(Grab, LastRow, Colour);
        return Grab;
    }
    // The pixels of the map outside the box (and the letters' outline around it) that differ from the
    // plain map's.
    static int changedOutside(const QImage& Grab, const QImage& Plain, const QRect& Box)
    {
        const QRect Kept = Box.adjusted(-2, -2, 2, 2);
        int Count = 0;
        for (int Y = 0; Y < TMapScene::ViewHeight; ++Y)
        {
            for (int X = 0; X < TMapScene::ViewWidth; ++X)
            {
                Count +=
                    !Kept.contains(X, Y) && !near(Grab.pixelColor(X, Y), Plain.pixelColor(X, Y), 8) ? 1 : 0;
            }
        }
        return Count;
    }

    // Headers that name the speaker, as the shipped catalogue's do.
    TTestTranslator m_Headers{{{QStringLiteral("speech_bubble_volume_say"), QStringLiteral("%1 says:")},
                               {QStringLiteral("speech_npc_header"), QStringLiteral("%1 says:")}}};
    std::shared_ptr<chat::TTextStorage> m_pTexts = std::make_shared<chat::TTextStorage>(m_Scene.m_pClock);
    worldmap::TSpeechBubbleOvelayQuickItem* m_pSpeech = nullptr;
};

// Four full says from the player: the bubble keeps within a third of the map, and the newest say's
// last row is drawn whole inside the map, clear of the status line.
TEST_F(SpeechOverTheMap, LongSaysOfOneSpeakerStayWithinTheirShareWithTheNewestWhole)
{
    for (int Say = 1; Say <= 4; ++Say)
    {
        m_pTexts->addSpeechBubbleText(QStringLiteral("Test Knight"), chat::SpeechVolumeSay, fullSay(Say),
                                      Qt::yellow, TMapScene::PlayerField);
    }
    m_pTexts->setStatusLineMessage(QStringLiteral("You are exhausted."), Qt::white);
    m_pSpeech->updateTextOverlays();
    QQuickItem* pBubble = bubble(0);
    ASSERT_TRUE(pBubble->isVisible());
    EXPECT_TRUE(pBubble->property("text").toString().endsWith(QLatin1Char('\n') + fullSay(4)));
    const double Limit =
        TMapScene::ViewHeight * worldmap::TSpeechBubbleOvelayQuickItem::MaximumBubbleHeightShare;
    EXPECT_LE(pBubble->height(), Limit);
    const QRect Area = areaOf(pBubble);
    EXPECT_TRUE(QRect(0, 0, TMapScene::ViewWidth, TMapScene::ViewHeight).contains(Area)) << Area.top();
    const QRect Status = areaOf(m_pSpeech->allItems().at(0));
    EXPECT_FALSE(Area.intersects(Status));

    // The last row: the bottom fifth of a row of the bubble's height holds letters of its colour.
    const int RowHeight = int(std::ceil(pBubble->height() / pBubble->property("lineCount").toInt()));
    const QRect LastRow(Area.left(), Area.bottom() - RowHeight + 1, Area.width(), RowHeight);
    QImage Grab;
    const bool Shown = m_Scene.grabUntil(
        [&](const QImage& Image) { return countNear(Image, LastRow, Qt::yellow) > 100; }, Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("speechbubble-longsays"));
    EXPECT_TRUE(Shown) << countNear(Grab, LastRow, Qt::yellow);
}

// Ten speakers on fields beside one another, each saying as much as he may: where the bubbles cannot
// be moved apart, a newer one stands over an older one whole, and no letter of the older is drawn
// within the newer one's box.
TEST_F(SpeechOverTheMap, BubblesOfTenSpeakersBesideOneAnotherNeverInterleave)
{
    const std::vector<QColor> Colours = tenSpeakersSideBySide(&fullSay);
    const std::size_t Speakers = Colours.size();
    std::vector<QRect> Areas;
    for (std::size_t Speaker = 0; Speaker < Speakers; ++Speaker)
    {
        ASSERT_TRUE(bubble(Speaker)->isVisible()) << Speaker;
        Areas.push_back(areaOf(bubble(Speaker)));
    }
    QImage Grab;
    const bool Shown = m_Scene.grabUntil(
        [&](const QImage& Image) { return countNear(Image, Areas.back(), Colours.back()) > 100; }, Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("speechbubble-tenspeakers"));
    ASSERT_TRUE(Shown);
    int Crossings = 0;
    for (std::size_t Newer = 1; Newer < Speakers; ++Newer)
    {
        for (std::size_t Older = 0; Older < Newer; ++Older)
        {
            const QRect Both = Areas[Newer].intersected(Areas[Older]);
            if (Both.isEmpty())
            {
                continue;
            }
            ++Crossings;
            EXPECT_TRUE(bubble(Newer)->property("coversText").toBool()) << Newer << " over " << Older;
            EXPECT_EQ(countNear(Grab, Both, Colours[Older]), 0) << Newer << " over " << Older;
        }
    }
    // Ten bubbles of a full say do not fit beside one another on this map.
    EXPECT_GT(Crossings, 0);
}

// The map of an 800 x 600 window, and a speaker named with 255 of the widest letters saying as many:
// the header is one row, and the say is cut after the rows that fit, so that the bubble keeps to its
// share of the map (it took 340 of the map's 352 pixels) and leaves the player's field in sight.
TEST_F(SpeechOverTheMap, WideNameAndWideSayKeepToTheBubblesShare)
{
    const QImage Plain = plainMap();
    m_pTexts->addSpeechBubbleText(wide(), chat::SpeechVolumeSay, wide(), Qt::yellow, TMapScene::PlayerField);
    m_pSpeech->updateTextOverlays();
    QQuickItem* pBubble = bubble(0);
    ASSERT_TRUE(pBubble->isVisible());
    const QStringList Lines = pBubble->property("text").toString().split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), 2);
    // The header keeps the start of the name and what follows it, on one row.
    EXPECT_TRUE(Lines.at(0).contains(QChar(0x2026))) << Lines.at(0).left(40).toStdString();
    EXPECT_TRUE(Lines.at(0).startsWith(QStringLiteral("WWWW"))) << Lines.at(0).left(20).toStdString();
    EXPECT_TRUE(Lines.at(0).endsWith(QStringLiteral("W says:"))) << Lines.at(0).right(20).toStdString();
    EXPECT_TRUE(Lines.at(1).startsWith(QStringLiteral("WWWW")));
    EXPECT_TRUE(Lines.at(1).endsWith(QChar(0x2026)));
    EXPECT_LE(pBubble->height(), heightLimit());
    // Cut after as many rows as fit, not sooner.
    EXPECT_GT(pBubble->height(), heightLimit() - rowHeightOf(pBubble));
    const QImage Grab = grabDrawn(pBubble, Qt::yellow, QStringLiteral("speechbubble-widename"));
    EXPECT_EQ(changedOutside(Grab, Plain, areaOf(pBubble)), 0);
    EXPECT_LT(areaOf(pBubble).bottom(), m_Scene.viewPixelOf(TMapScene::PlayerField).y());
}

// Ten speakers side by side saying 255 of the widest letters each (which any player can type): the
// bubbles keep to the top of the map and leave the player's field and the row of his name in sight
// (they made one block 183 pixels high over it).
TEST_F(SpeechOverTheMap, TenSpeakersOfWideSaysLeaveThePlayersFieldInSight)
{
    const QImage Plain = plainMap();
    const std::vector<QColor> Colours = tenSpeakersSideBySide([](int) { return wide(); });
    const std::size_t Speakers = Colours.size();
    QRect Bubbles;
    for (std::size_t Speaker = 0; Speaker < Speakers; ++Speaker)
    {
        ASSERT_TRUE(bubble(Speaker)->isVisible()) << Speaker;
        EXPECT_LE(bubble(Speaker)->height(), heightLimit()) << Speaker;
        Bubbles |= areaOf(bubble(Speaker));
    }
    const QImage Grab =
        grabDrawn(bubble(Speakers - 1), Colours.back(), QStringLiteral("speechbubble-tenwidesays"));
    // Nothing changed below the bubbles: the player's field, his name's row above it and the rest.
    EXPECT_EQ(changedOutside(Grab, Plain, Bubbles), 0);
    const QPoint Corner = m_Scene.viewPixelOf(TMapScene::PlayerField);
    EXPECT_LT(Bubbles.bottom(), Corner.y() - 16);
}

// The NPC's bubble and the fixed texts in the widest letters: a header is one row and the newest line
// is cut after the rows that fit, older lines giving way, so that none takes more than a bubble's share
// of the map (the status line and the private message covered all of it, the NPC's bubble 300 pixels).
struct TWideTextCase
{
    const char* m_pName;
    int m_Item;
    std::function<void(chat::TTextStorage&)> m_Put;
    bool m_Header;
    // How the newest line shown starts.
    const char* m_pNewest;
};

void PrintTo(const TWideTextCase& Case, std::ostream* pStream)
{
    *pStream << Case.m_pName;
}

class WideTextOverTheMap : public SpeechOverTheMap, public ::testing::WithParamInterface<TWideTextCase>
{
};

const TWideTextCase WideTexts[] = {
    {"npc", 4,
     [](chat::TTextStorage& Texts)
     {
         const QString Name = QString(255, QLatin1Char('N'));
         Texts.setNpcSpeechBubbleSpeaker(Name, Qt::cyan, TMapScene::PlayerField);
         // Keywords inside what is cut and after it; markup of the NPC's own shown as it is.
         Texts.addNpcSpeechBubbleText(
             Name, QStringLiteral("WWWWWWWWWWWW {WWWWWW} WWWWWWWWWWW <b>&amp; ").repeated(30).left(1020));
     },
     true, "WWWWWWWWWWWW <font"},
    {"status", 0, [](chat::TTextStorage& Texts) { Texts.setStatusLineMessage(fourWideLines(), Qt::cyan); },
     false, "Last WWW"},
    {"private", 3,
     [](chat::TTextStorage& Texts) { Texts.addPrivateGameWindowMessage(wide(), fourWideLines(), Qt::cyan); },
     true, "Last WWW"},
};

TEST_P(WideTextOverTheMap, KeepsToABubblesShareWithItsHeaderAndNewestLine)
{
    const QImage Plain = plainMap();
    GetParam().m_Put(*m_pTexts);
    m_pSpeech->updateTextOverlays();
    QQuickItem* pItem = m_pSpeech->allItems().at(std::size_t(GetParam().m_Item));
    ASSERT_TRUE(pItem->isVisible());
    EXPECT_LE(pItem->height(), heightLimit());
    const QStringList Lines = pItem->property("text").toString().split(QLatin1Char('\n'));
    ASSERT_EQ(Lines.size(), GetParam().m_Header ? 2 : 1);
    if (GetParam().m_Header)
    {
        EXPECT_TRUE(Lines.front().contains(QChar(0x2026))) << Lines.front().left(40).toStdString();
    }
    EXPECT_TRUE(Lines.back().startsWith(QLatin1String(GetParam().m_pNewest)))
        << Lines.back().left(40).toStdString();
    EXPECT_TRUE(Lines.back().endsWith(QChar(0x2026))) << Lines.back().right(30).toStdString();
    const QImage Grab =
        grabDrawn(pItem, Qt::cyan, QStringLiteral("speechbubble-wide-%1").arg(GetParam().m_pName));
    EXPECT_EQ(changedOutside(Grab, Plain, areaOf(pItem)), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, WideTextOverTheMap, ::testing::ValuesIn(WideTexts),
                         [](const ::testing::TestParamInfo<TWideTextCase>& Info)
                         { return std::string(Info.param.m_pName); });

// A player's private word lies over a creature's bubble said before it, whole: no letter of the bubble
// is drawn within the private word's box.
TEST_F(SpeechOverTheMap, PrivateWordIsDrawnOverAnOlderBubble)
{
    const QColor Bubble = Qt::yellow;
    const QColor Private = Qt::cyan;
    m_pTexts->addSpeechBubbleText(
        QStringLiteral("Chatterbox"), chat::SpeechVolumeSay, wide(), Bubble,
        {TMapScene::PlayerField.x, TMapScene::PlayerField.y - 2, TMapScene::PlayerField.z});
    m_pTexts->addPrivateGameWindowMessage(wide(), fourWideLines(), Private);
    m_pSpeech->updateTextOverlays();
    QQuickItem* pPrivate = fixedItem(3);
    ASSERT_TRUE(pPrivate->isVisible());
    ASSERT_TRUE(bubble(0)->isVisible());
    const QRect Both = areaOf(pPrivate).intersected(areaOf(bubble(0)));
    ASSERT_GT(Both.height(), 20);
    EXPECT_TRUE(pPrivate->property("coversText").toBool());
    const QImage Grab = grabDrawn(pPrivate, Private, QStringLiteral("speechbubble-privateoverbubble"));
    EXPECT_GT(countNear(Grab, Both, Private), 100);
    EXPECT_EQ(countNear(Grab, Both, Bubble), 0);
}

TEST_F(SceneItems, NumberRisesAsTheClockAdvances)
{
    m_Scene.fillGround(7);
    const TWorldMapCoordinate Field(98, 100, 7);
    m_Scene.m_pEffects->addNumericalEffect(std::make_shared<effects::TNumericalEffect>(
        Field, 42, QColor(255, 0, 0), m_Scene.m_pClock->getElapsedMilliseconds()));
    m_Scene.prepareFrame();
    showMap();

    const QPoint Corner = m_Scene.viewPixelOf(Field);
    const QRect Region(Corner - QPoint(32, 40), QSize(96, 64));
    QImage Start;
    ASSERT_TRUE(m_Scene.grabUntil(
        [&](const QImage& Image) { return topRowOfColour(Image, Region).has_value(); }, Start));
    TMapScene::saveArtefact(Start, QStringLiteral("number-start"));
    const int StartTop = *topRowOfColour(Start, Region);

    m_Scene.m_pClock->advance(std::chrono::milliseconds(500));
    m_Scene.prepareFrame();
    QImage Later;
    ASSERT_TRUE(m_Scene.grabUntil(
        [&](const QImage& Image)
        {
            const auto Top = topRowOfColour(Image, Region);
            return Top && *Top <= StartTop - 8;
        },
        Later));
    TMapScene::saveArtefact(Later, QStringLiteral("number-later"));
    const int LaterTop = *topRowOfColour(Later, Region);
    // 20 pixels over the 1000 ms the number shows: 10 pixels at half time.
    EXPECT_NEAR(StartTop - LaterTop, 10, 2);
}

// The plate the mouse puts on the field it hovers is drawn over the creature standing there
// (effects come after creatures), so it must be translucent: in every phase of its pulse, most of
// the creature's pixels under it keep their colour, whether the creature is highlighted as well
// (as when a player points at it) or not.
TEST_F(SceneItems, HoverPlateLeavesTheHoveredCreatureVisible)
{
    m_Scene.fillGround(7);
    qint64 Now = 0;
    m_Scene.m_pRenderProvider->setEpochMillisecondsSource([&Now] { return Now; });
    m_Scene.prepareFrame();
    showMap();
    // A steady highlight colour: only the plate changes between the frames compared.
    m_pWorldMap->setEpochMillisecondsSource([] { return qint64(0); });
    const QColor Creature =
        TMapScene::fillColorOf(m_Scene.m_pPlayer->getOutfitInstance()->currentSpriteInfo());
    ASSERT_TRUE(Creature.isValid());
    const QPoint Corner = m_Scene.viewPixelOf(TMapScene::PlayerField);
    const auto differing = [&](const QImage& A, const QImage& B, int Tolerance)
    {
        int Count = 0;
        for (int Y = 0; Y < 32; ++Y)
        {
            for (int X = 0; X < 32; ++X)
            {
                const QColor P = A.pixelColor(Corner + QPoint(X, Y));
                const QColor Q = B.pixelColor(Corner + QPoint(X, Y));
                Count += near(P, Q, Tolerance) ? 0 : 1;
            }
        }
        return Count;
    };

    // The creature's own pixels in the lower half of its field, where the plate lies: its colour,
    // without the frame and the number painted on it.
    QImage Plain;
    ASSERT_TRUE(m_Scene.grabUntil([&](const QImage& Image)
                                  { return near(Image.pixelColor(Corner + QPoint(4, 20)), Creature); },
                                  Plain));
    std::vector<QPoint> CreaturePixels;
    for (int Y = 16; Y < 32; ++Y)
    {
        for (int X = 0; X < 32; ++X)
        {
            if (near(Plain.pixelColor(Corner + QPoint(X, Y)), Creature))
            {
                CreaturePixels.push_back(Corner + QPoint(X, Y));
            }
        }
    }
    ASSERT_GT(CreaturePixels.size(), 300u);

    for (const bool Highlighted : {false, true})
    {
        SCOPED_TRACE(Highlighted ? "highlighted creature" : "plate alone");
        m_Scene.m_pRenderProvider->setHighlightedInstance(
            Highlighted ? m_Scene.m_pPlayer->getPlaceholderInstance().get() : nullptr);
        m_Scene.m_pRenderProvider->clearHighlightCoordinate();
        m_Scene.prepareFrame();
        QImage Unhovered = Plain;
        if (Highlighted)
        {
            ASSERT_TRUE(m_Scene.grabUntil(
                [&](const QImage& Image) { return differing(Image, Plain, 12) > 600; }, Unhovered));
        }
        m_Scene.m_pRenderProvider->setHighlightCoordinate(TMapScene::PlayerField);
        for (int Phase = 0; Phase < 8; ++Phase)
        {
            SCOPED_TRACE(Phase);
            // Sixteen phases a second.
            Now = Phase * 1000 / 16 + 1;
            m_Scene.prepareFrame();
            QImage Hovered;
            // The plate shows at all: the mouse's target is marked.
            ASSERT_TRUE(m_Scene.grabUntil(
                [&](const QImage& Image) { return differing(Image, Unhovered, 8) >= 20; }, Hovered));
            if (Phase == 2)
            {
                TMapScene::saveArtefact(Hovered, Highlighted ? QStringLiteral("hover-plate-highlighted")
                                                             : QStringLiteral("hover-plate"));
            }
            std::size_t Kept = 0;
            for (const QPoint& Pixel : CreaturePixels)
            {
                Kept += near(Hovered.pixelColor(Pixel), Unhovered.pixelColor(Pixel), 64) ? 1 : 0;
            }
            // The plate's rim may cover a band of the creature; an opaque plate covers all of it.
            EXPECT_GE(Kept * 3, CreaturePixels.size() * 2) << Kept << " of " << CreaturePixels.size();
        }
    }
}

TEST_F(SceneItems, LightMapFallsOffAroundItsSource)
{
    m_Scene.fillGround(7);
    const TWorldMapCoordinate Torch(102, 100, 7);
    m_Scene.put(Torch, generated::object::Torch);
    m_Scene.m_pAmbientLight->setAmbientLight(0, Qt::white);
    m_Scene.m_pAmbientLight->advance(0);
    m_Scene.prepareFrame();
    ASSERT_TRUE(m_Scene.show("import QtQuick 2.5\n"
                             "import com.velmora.qmlcomponents 1.0\n"
                             "Item {\n"
                             "    width: 480; height: 352\n"
                             "    Rectangle { anchors.fill: parent; color: \"white\" }\n"
                             "    LightMap { objectName: \"lightmap\"; scale: 32 }\n"
                             "}\n"));
    auto* pLightMap = m_Scene.item<worldmap::TLightmapPaintedItem>("lightmap");
    ASSERT_NE(pLightMap, nullptr);
    pLightMap->setSessionServices(m_Scene.m_pViewport, m_Scene.m_pRenderProvider);
    pLightMap->updatePosition();
    ASSERT_TRUE(m_Scene.m_pRenderProvider->lightMap());

    // The centres of the torch's field and of the fields west of it: full light near the torch,
    // then falling off to the dark ambient light.
    const auto brightnessAt = [&](const QImage& Image, int FieldsWest)
    {
        const QPoint Centre = m_Scene.viewPixelOf({Torch.x - FieldsWest, Torch.y, Torch.z}) + QPoint(16, 16);
        return qGray(Image.pixel(Centre));
    };
    QImage Grab;
    const bool Lit = m_Scene.grabUntil(
        [&](const QImage& Image) { return brightnessAt(Image, 0) > brightnessAt(Image, 7); }, Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("lightmap"));
    ASSERT_TRUE(Lit);
    for (int FieldsWest = 0; FieldsWest < 7; ++FieldsWest)
    {
        SCOPED_TRACE(FieldsWest);
        EXPECT_GE(brightnessAt(Grab, FieldsWest), brightnessAt(Grab, FieldsWest + 1));
    }
    EXPECT_GT(brightnessAt(Grab, 0), brightnessAt(Grab, 4) + 20);
    EXPECT_GT(brightnessAt(Grab, 4), brightnessAt(Grab, 7) + 20);
    EXPECT_LT(brightnessAt(Grab, 7), 60);
    EXPECT_EQ(pLightMap->size(), QSizeF(m_Scene.m_pRenderProvider->lightMap()->width(),
                                        m_Scene.m_pRenderProvider->lightMap()->height()));
}

} // namespace
} // namespace quelm::test
