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
        m_DocumentUrl = QUrl::fromLocalFile(m_Files.put(
            "MinimapMarker.qml",
            "import QtQuick 2.0\nItem { property QtObject minimapMarkerInfo; width: 11; height: 11 }\n"));
        QQmlComponent Overlay(&m_Engine);
        Overlay.setData("import QtQuick 2.0\nItem {}\n", QUrl());
        m_pOverlayItem.reset(qobject_cast<QQuickItem*>(Overlay.create()));
        m_pArea->setSizeInPixels(100, 100);
        m_pArea->centreOn(TWorldMapCoordinate(150, 150, 7));
    }

    std::unique_ptr<TMinimapMarkerOverlayController> makeOverlay()
    {
        return std::make_unique<TMinimapMarkerOverlayController>(
            m_pOverlayItem.get(),
            std::make_shared<quelm::minimap::TMinimapMarkerRenderProvider>(m_pArea, m_pMarkers), m_pArea,
            m_DocumentUrl);
    }
    void setMarker(qint32 X, qint32 Y, const QString& Text)
    {
        m_pMarkers->setMarker(TMinimapMarker(TWorldMapCoordinate(X, Y, 7), 1, Text, QDateTime()));
    }

    quelm::test::TTemporaryFileTree m_Files;
    QUrl m_DocumentUrl;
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
    EXPECT_EQ(pItem->position(), QPointF(Pixel.x() - 6, Pixel.y() - 6));
    auto* pInfo = qvariant_cast<QObject*>(pItem->property("minimapMarkerInfo"));
    ASSERT_TRUE(pInfo);
    EXPECT_EQ(pInfo->property("tooltiptext").toString(), "Temple");
    EXPECT_EQ(pInfo->property("symbol").toString(), "image://minimap-markers/1");

    // Refreshing at the same place leaves the item where it is.
    QSignalSpy Moves(pItem, &QQuickItem::xChanged);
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
    QPointer<QQuickItem> pFirst = pOverlay->markerController(TWorldMapCoordinate(110, 120, 7))->item();
    ASSERT_TRUE(pFirst);

    m_pArea->scrollX(500);
    pOverlay->refreshMinimapMarkers();
    EXPECT_FALSE(pOverlay->markerController(TWorldMapCoordinate(110, 120, 7)));
    EXPECT_FALSE(pFirst && pFirst->isVisible());
    quelm::test::settleMarkerItems();
    EXPECT_FALSE(pFirst);

    m_pArea->scrollX(-500);
    pOverlay->refreshMinimapMarkers();
    quelm::test::settleMarkerItems();
    const auto pBack = pOverlay->markerController(TWorldMapCoordinate(110, 120, 7));
    ASSERT_TRUE(pBack);
    EXPECT_TRUE(pBack->item());
}

TEST_F(MinimapMarkerOverlayTest, MissingDocumentIsAnError)
{
    m_DocumentUrl = QUrl::fromLocalFile(m_Files.path("Missing.qml"));
    EXPECT_THROW(makeOverlay(), std::runtime_error);
}

TEST(MinimapMarkerQmlRenderInfoTest, OnlyChangedPropertiesSignal)
{
    quelm::minimap::TMinimapMarkerQmlRenderInfo Info;
    QSignalSpy Text(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::tooltiptextChanged);
    QSignalSpy Symbol(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::symbolChanged);
    QSignalSpy Time(&Info, &quelm::minimap::TMinimapMarkerQmlRenderInfo::lastModifiedTimestampChanged);
    const TMinimapMarker Marker;

    Info.setMarker(Marker);
    EXPECT_EQ(Text.count() + Symbol.count() + Time.count(), 0);
    TMinimapMarker Changed = Marker;
    Changed.text = "Depot";
    Info.setMarker(Changed);
    EXPECT_EQ(Text.count(), 1);
    EXPECT_EQ(Symbol.count() + Time.count(), 0);
    Changed.symbol = 4;
    Changed.lastModified = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
    Info.setMarker(Changed);
    EXPECT_EQ(Symbol.count(), 1);
    EXPECT_EQ(Time.count(), 1);
    EXPECT_EQ(Info.symbol(), "image://minimap-markers/4");
}
