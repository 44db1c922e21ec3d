/*
 * Tests the marker overlay by writing markers into a shared marker storage and building an overlay
 * controller over a render provider, a visible area and a small QML marker document. After each
 * refresh the tests read back the controller, QML item and render info for a field. They check
 * where items sit, that items go and come back as the view scrolls, and which markers the provider
 * keeps when the view holds more than its bound. They also check that a missing document throws,
 * and that the render info signals only the properties that changed.
 */
#include "minimap/minimapmarkercontroller.h"
#include "minimap/minimapmarkeroverlaycontroller.h"
#include "minimap/minimapmarkerqmlrenderinfo.h"
#include "minimap/minimapmarkerrenderprovider.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapvisiblearea.h"

#include "settlemarkeritems.h"
#include "support/temporaryfiletree.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using quelm::minimap::TMinimapMarker;
using quelm::minimap::TMinimapMarkerOverlayController;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

class MinimapMarkerOverlayTest : public ::testing::Test
{
protected:
    MinimapMarkerOverlayTest()
    {
        // Each marker item is an 11 by 11 Item with a minimapMarkerInfo property; the tests read
        // the render info back through that property.
        m_DocumentUrl = QUrl::fromLocalFile(m_Files.put(
            "MinimapMarker.qml",
            "import QtQuick 2.0\nItem { property QtObject minimapMarkerInfo; width: 11; height: 11 }\n"));
        // A bare Item from inline QML is the parent of every marker item the overlay creates.
        QQmlComponent Overlay(&m_Engine);
        Overlay.setData("import QtQuick 2.0\nItem {}\n", QUrl());
        m_pOverlayItem.reset(qobject_cast<QQuickItem*>(Overlay.create()));
        // A 100 by 100 pixel view centred on (150, 150) on floor 7, the floor setMarker uses.
        m_pArea->setSizeInPixels(100, 100);
        m_pArea->centreOn(TWorldMapCoordinate(150, 150, 7));
    }

    // The render provider and the controller share the fixture's area and storage, so later
    // setMarker or scroll calls reach an overlay already built; the document URL is read at call
    // time, which lets a test swap it first.
    std::unique_ptr<TMinimapMarkerOverlayController> makeOverlay()
    {
        return std::make_unique<TMinimapMarkerOverlayController>(
            m_pOverlayItem.get(),
            std::make_shared<quelm::minimap::TMinimapMarkerRenderProvider>(m_pArea, m_pMarkers), m_pArea,
            m_DocumentUrl);
    }
    void setMarker(qint32 X, qint32 Y, const QString& Text)
    {
        // Symbol 1 and an invalid time; the player-marker test below stores its own marker with an
        // epoch time instead.
        m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(X, Y, 7), 1, Text, QDateTime()));
    }

    quelm::test::TTemporaryFileTree m_Files;
    QUrl m_DocumentUrl;
    // Declared before the overlay item, so the item is destroyed before the engine.
    QQmlEngine m_Engine;
    std::unique_ptr<QQuickItem> m_pOverlayItem;
    std::shared_ptr<quelm::minimap::TMinimapVisibleArea> m_pArea =
        std::make_shared<quelm::minimap::TMinimapVisibleArea>(nullptr);
    std::shared_ptr<quelm::minimap::TMinimapMarkerStorage> m_pMarkers =
        std::make_shared<quelm::minimap::TMinimapMarkerStorage>();
};

} // namespace

TEST_F(MinimapMarkerOverlayTest, VisibleMarkersGetItemsCentredOnTheirFields)
{
    setMarker(110, 120, "Temple");
    auto pOverlay = makeOverlay();
    pOverlay->refreshMinimapMarkers();
    quelm::test::settleMarkerItems();

    const auto pController = pOverlay->markerController(TWorldMapCoordinate(110, 120, 7));
    ASSERT_TRUE(pController);
    QQuickItem* pItem = pController->item();
    ASSERT_TRUE(pItem);
    EXPECT_EQ(pItem->parentItem(), m_pOverlayItem.get());
    const QPoint Pixel = m_pArea->coordinateToPixel(110, 120);
    // With an 11-pixel item, the expected position is six pixels left of and above the field's
    // pixel.
    EXPECT_EQ(pItem->position(), QPointF(Pixel.x() - 6, Pixel.y() - 6));
    auto* pInfo = qvariant_cast<QObject*>(pItem->property("minimapMarkerInfo"));
    ASSERT_TRUE(pInfo);
    EXPECT_EQ(pInfo->property("tooltiptext").toString(), "Temple");
    // The symbol becomes an image provider URL ending in the symbol number, here 1.
    EXPECT_EQ(pInfo->property("symbol").toString(), "image://minimap-markers/1");

    // Refreshing at the same place leaves the item where it is.
    QSignalSpy Moves(pItem, &QQuickItem::xChanged);
    // update() with an unchanged view must keep both the item and its controller.
    pOverlay->update();
    EXPECT_EQ(Moves.count(), 0);
    EXPECT_EQ(pOverlay->markerController(TWorldMapCoordinate(110, 120, 7)), pController);
}

TEST_F(MinimapMarkerOverlayTest, MarkerLeavingTheAreaLosesItsItemAndGetsANewOneBack)
{
    setMarker(110, 120, "Temple");
    auto pOverlay = makeOverlay();
    pOverlay->refreshMinimapMarkers();
    quelm::test::settleMarkerItems();
    // A QPointer turns null once the item is deleted, so the test can see its removal later
    // without touching freed memory.
    QPointer<QQuickItem> pFirst = pOverlay->markerController(TWorldMapCoordinate(110, 120, 7))->item();
    ASSERT_TRUE(pFirst);

    // Scrolling by 500 puts field (110, 120) outside the view and its margin.
    m_pArea->scrollX(500);
    pOverlay->refreshMinimapMarkers();
    EXPECT_FALSE(pOverlay->markerController(TWorldMapCoordinate(110, 120, 7)));
    // Right after the refresh the old item may still exist, but it must already be hidden; it is
    // gone only after settling.
    EXPECT_FALSE(pFirst && pFirst->isVisible());
    quelm::test::settleMarkerItems();
    EXPECT_FALSE(pFirst);

    // Scrolling back must give the field a controller with an item again; it cannot reuse the
    // deleted one.
    m_pArea->scrollX(-500);
    pOverlay->refreshMinimapMarkers();
    quelm::test::settleMarkerItems();
    const auto pBack = pOverlay->markerController(TWorldMapCoordinate(110, 120, 7));
    ASSERT_TRUE(pBack);
    EXPECT_TRUE(pBack->item());
}

TEST_F(MinimapMarkerOverlayTest, AViewFullOfMarkersShowsTheBoundThePlayersOwnFirstThenTheNearest)
{
    using quelm::minimap::TMinimapMarkerRenderProvider;
    constexpr int Bound = int(TMinimapMarkerRenderProvider::MaximumShownMarkers);
    const QDateTime Arrival(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    const TMinimapMarkerRenderProvider Provider(m_pArea, m_pMarkers);
    const TWorldMapCoordinate Centre(150, 150, 7);
    const auto Shown = [&Provider]
    {
        std::set<TWorldMapCoordinate> Fields;
        for (const auto& pMarker : Provider.visibleMarkers())
        {
            Fields.insert(pMarker->coordinate);
        }
        return Fields;
    };
    // As many server markers as shown, on a block of 25 by 20 fields around the centre.
    for (int Index = 0; Index < Bound; ++Index)
    {
        m_pMarkers->setMarker(
            TMinimapMarker(TWorldMapCoordinate(Centre.x - 12 + Index % 25, Centre.y - 10 + Index / 25, 7), 1,
                           "server", Arrival));
    }
    EXPECT_EQ(Shown().size(), std::size_t(Bound)) << "at the bound every marker shows";

    // Field (100, 100) has a squared distance of 50² + 50² = 5000 from the centre, farther than
    // any field of the block, so it is the one dropped.
    m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(100, 100, 7), 1, "far", Arrival));
    EXPECT_EQ(Shown().count(TWorldMapCoordinate(100, 100, 7)), 0u) << "one over: the farthest goes";
    EXPECT_EQ(Shown().size(), std::size_t(Bound));

    // A view full of markers: the player's own in its far corner still shows.
    for (qint32 Y = 95; Y <= 205; ++Y)
    {
        for (qint32 X = 95; X <= 205; ++X)
        {
            m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(X, Y, 7), 1, "server", Arrival));
        }
    }
    // An epoch timestamp is how the handler tests mark a player's own marker; this one replaces
    // the server marker on corner field (96, 204).
    m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(96, 204, 7), 3, "mine",
                                         QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)));
    const auto Markers = Provider.visibleMarkers();
    ASSERT_EQ(Markers.size(), std::size_t(Bound));
    // The provider returns its selection ordered by coordinate, whatever order it chose them in.
    EXPECT_TRUE(std::is_sorted(Markers.begin(), Markers.end(),
                               [](const auto& pLeft, const auto& pRight)
                               { return pLeft->coordinate < pRight->coordinate; }));
    const auto Fields = Shown();
    EXPECT_EQ(Fields.count(TWorldMapCoordinate(96, 204, 7)), 1u);
    EXPECT_EQ(Fields.count(Centre), 1u);
    // The server's markers shown lie nearer the centre than any left out.
    const auto Distance = [&Centre](const TWorldMapCoordinate& Field)
    { return (Field.x - Centre.x) * (Field.x - Centre.x) + (Field.y - Centre.y) * (Field.y - Centre.y); };
    // The player's marker is left out of this maximum because it is shown for being the player's,
    // not for being near.
    int FarthestShown = 0;
    for (const auto& Field : Fields)
    {
        if (Field != TWorldMapCoordinate(96, 204, 7))
        {
            FarthestShown = std::max(FarthestShown, Distance(Field));
        }
    }
    for (qint32 Y = 95; Y <= 205; ++Y)
    {
        for (qint32 X = 95; X <= 205; ++X)
        {
            if (Fields.count(TWorldMapCoordinate(X, Y, 7)) == 0)
            {
                // Uses GE, not GT: fields at the same distance as the farthest shown may fall on
                // either side of the bound.
                ASSERT_GE(Distance(TWorldMapCoordinate(X, Y, 7)), FarthestShown) << X << "," << Y;
            }
        }
    }
    // The same markers from one refresh to the next.
    EXPECT_EQ(Shown(), Fields);
}

TEST_F(MinimapMarkerOverlayTest, MissingDocumentIsAnError)
{
    m_DocumentUrl = QUrl::fromLocalFile(m_Files.path("Missing.qml"));
    // The component for a missing file fails at construction, and this shows up as
    // std::runtime_error.
    EXPECT_THROW(makeOverlay(), std::runtime_error);
}

TEST(MinimapMarkerQmlRenderInfoTest, OnlyChangedPropertiesSignal)
{
    quelm::minimap::TMinimapMarkerQmlRenderInfo Info;
    QSignalSpy Text(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::tooltiptextChanged);
    QSignalSpy Symbol(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::symbolChanged);
    QSignalSpy Time(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::lastModifiedTimestampChanged);
    const TMinimapMarker Marker;

    // A fresh info given a default marker must emit nothing.
    Info.setMarker(Marker);
    EXPECT_EQ(Text.count() + Symbol.count() + Time.count(), 0);
    TMinimapMarker Changed = Marker;
    Changed.text = "Depot";
    Info.setMarker(Changed);
    EXPECT_EQ(Text.count(), 1);
    EXPECT_EQ(Symbol.count() + Time.count(), 0);
    // Symbol and time change together and each signals exactly once.
    Changed.symbol = 4;
    Changed.lastModified = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
    Info.setMarker(Changed);
    EXPECT_EQ(Symbol.count(), 1);
    EXPECT_EQ(Time.count(), 1);
    EXPECT_EQ(Info.symbol(), "image://minimap-markers/4");
}
