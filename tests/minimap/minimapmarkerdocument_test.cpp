// The marker document as the client compiles it, driven by the marker overlay controller.

#include "client/compiledqmlunits.h"
#include "minimap/minimapmarkercontroller.h"
#include "minimap/minimapmarkeroverlaycontroller.h"
#include "minimap/minimapmarkerqmlrenderinfo.h"
#include "minimap/minimapmarkerrenderprovider.h"
#include "minimap/minimapmarkerstorage.h"
#include "minimap/minimapquickitem.h"
#include "minimap/minimapvisiblearea.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "settlemarkeritems.h"
#include "support/warningcollector.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QtQml>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using quelm::minimap::TMinimapMarker;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// The overlay of the minimap panel, with the two properties the marker items use.
const char* const overlayDocument = "import QtQuick 2.5\n"
                                    "Item {\n"
                                    "    objectName: \"minimapMarkerOverlay\"\n"
                                    "    width: 105; height: 105\n"
                                    "    property var infoOfCurrentlyHoveredMinimapMarker: null\n"
                                    "    property bool highlightsVisible: false\n"
                                    "}\n";

// The field the visible area is centred on and where every marker in these tests is placed, so
// each test has one marker item to look up.
const TWorldMapCoordinate markerField(150, 150, 7);

class MinimapMarkerDocumentTest : public ::testing::Test
{
protected:
    // Runs once for the suite; the static flag keeps the graphics files from being registered a
    // second time in the same process.
    static void SetUpTestSuite()
    {
        quelm::client::registerCompiledQmlUnits();
        quelm::client::registerQmlComponentsDirectory();
        quelm::qmlcomponents::registerQmlModuleTypes();
        static const bool graphics = []
        {
            quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                        QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
            return true;
        }();
        (void)graphics;
    }

    // Image providers are registered before any document loads images, and QML warnings are
    // collected from the start. The overlay item comes from the inline document, and the visible
    // area matches its 105 × 105 size and is centred on the marker field so the marker is shown.
    MinimapMarkerDocumentTest()
    {
        quelm::shared::registerImagestripImageProviders(m_Engine);
        QObject::connect(&m_Engine, &QQmlEngine::warnings,
                         [this](const QList<QQmlError>& Warnings)
                         {
                             for (const QQmlError& warning : Warnings)
                             {
                                 m_QmlWarnings << warning.toString();
                             }
                         });
        QQmlComponent overlay(&m_Engine);
        overlay.setData(overlayDocument, QUrl());
        m_pOverlayItem.reset(qobject_cast<QQuickItem*>(overlay.create()));
        m_pArea->setSizeInPixels(105, 105);
        m_pArea->centreOn(markerField);
    }

    // The overlay controller is released first and its items are settled, so warnings raised while
    // they are torn down still reach the checks below.
    void TearDown() override
    {
        m_pOverlay.reset();
        quelm::test::settleMarkerItems();
        EXPECT_TRUE(m_QmlWarnings.isEmpty()) << m_QmlWarnings.join('\n').toStdString();
        EXPECT_TRUE(quelm::test::TWarningCollector::s_warnings.isEmpty())
            << quelm::test::TWarningCollector::s_warnings.join('\n').toStdString();
    }

    // The marker's item, made by the overlay controller from the compiled document.
    QQuickItem* showMarker(const QDateTime& LastModified, int Symbol = 3, const QString& Text = "Alpha")
    {
        m_pMarkers->setMarker(TMinimapMarker(markerField, Symbol, Text, LastModified));
        // The controller is made once and reused, so a later call updates the same marker item
        // rather than making a new one.
        if (!m_pOverlay)
        {
            m_pOverlay = std::make_unique<quelm::minimap::TMinimapMarkerOverlayController>(
                m_pOverlayItem.get(),
                std::make_shared<quelm::minimap::TMinimapMarkerRenderProvider>(m_pArea, m_pMarkers), m_pArea);
        }
        m_pOverlay->refreshMinimapMarkers();
        // Lets pending item work finish before the controller is asked for the marker's item.
        quelm::test::settleMarkerItems();
        const auto pController = m_pOverlay->markerController(markerField);
        return pController ? pController->item() : nullptr;
    }
    template <typename T> static T* child(QQuickItem* pItem, const char* pName)
    {
        return pItem ? pItem->findChild<T*>(QLatin1String(pName)) : nullptr;
    }
    // Also fails the test if the item has no highlight child.
    static bool highlightShown(QQuickItem* pItem)
    {
        const auto* pHighlight = child<QQuickItem>(pItem, "highlight");
        EXPECT_NE(pHighlight, nullptr);
        return pHighlight && pHighlight->isVisible();
    }
    // Drives the overlay's shared blink phase, which the highlight follows.
    void setHighlightPhase(bool Visible) { m_pOverlayItem->setProperty("highlightsVisible", Visible); }

    // Collects warnings for the whole test; TearDown checks that the static list is empty.
    quelm::test::TWarningCollector m_Warnings;
    QStringList m_QmlWarnings;
    QQmlEngine m_Engine;
    std::unique_ptr<QQuickItem> m_pOverlayItem;
    std::shared_ptr<quelm::minimap::TMinimapVisibleArea> m_pArea =
        std::make_shared<quelm::minimap::TMinimapVisibleArea>(nullptr);
    std::shared_ptr<quelm::minimap::TMinimapMarkerStorage> m_pMarkers =
        std::make_shared<quelm::minimap::TMinimapMarkerStorage>();
    // Declared last, so it is destroyed before the marker storage, visible area, overlay item and
    // engine it uses.
    std::unique_ptr<quelm::minimap::TMinimapMarkerOverlayController> m_pOverlay;
};

} // namespace

// Changed a day ago, so no highlight runs; the item reads its symbol and text through its render
// info. Showing the marker again with symbol 5 and "Beta" updates the same item and tooltip.
TEST_F(MinimapMarkerDocumentTest, ShowsTheSymbolAndTooltipOfItsRenderInfo)
{
    QQuickItem* pItem = showMarker(QDateTime::currentDateTimeUtc().addDays(-1), 3, "Alpha");
    ASSERT_NE(pItem, nullptr);

    auto* pInfo = qvariant_cast<QObject*>(pItem->property("minimapMarkerInfo"));
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo, &m_pOverlay->markerController(markerField)->renderInfo());
    EXPECT_EQ(pItem->property("minimapMarkerInfoSymbol").toString(), "image://minimap-markers/3");
    EXPECT_EQ(pItem->property("highlightShowDurationMillis").toInt(), 15000);
    auto* pSymbol = child<QQuickItem>(pItem, "symbol");
    ASSERT_NE(pSymbol, nullptr);
    EXPECT_EQ(pSymbol->property("status").toInt(), 1); // Image.Ready: the strip's cell was found
    EXPECT_EQ(QSizeF(pSymbol->width(), pSymbol->height()), QSizeF(11, 11));
    EXPECT_EQ(child<QQuickItem>(pItem, "highlight")->property("status").toInt(), 1);
    auto* pTooltip = child<quelm::qmlcomponents::TTooltipQuickItem>(pItem, "tooltip");
    ASSERT_NE(pTooltip, nullptr);
    EXPECT_EQ(pTooltip->text(), "Alpha");

    showMarker(QDateTime::currentDateTimeUtc().addDays(-1), 5, "Beta");
    EXPECT_EQ(pItem->property("minimapMarkerInfoSymbol").toString(), "image://minimap-markers/5");
    EXPECT_EQ(pTooltip->text(), "Beta");
}

// Hover enter puts this marker's render info on the overlay property, and hover leave clears it to
// null.
TEST_F(MinimapMarkerDocumentTest, HoveringAMarkerTellsTheOverlayWhichOneIsUnderThePointer)
{
    QQuickItem* pItem = showMarker(QDateTime::currentDateTimeUtc().addDays(-1));
    auto* pTooltip = child<quelm::qmlcomponents::TTooltipQuickItem>(pItem, "tooltip");
    ASSERT_NE(pTooltip, nullptr);
    auto* pInfo = &m_pOverlay->markerController(markerField)->renderInfo();

    emit pTooltip->hoverEnter();
    EXPECT_EQ(qvariant_cast<QObject*>(m_pOverlayItem->property("infoOfCurrentlyHoveredMinimapMarker")),
              pInfo);
    emit pTooltip->hoverLeave();
    EXPECT_EQ(qvariant_cast<QObject*>(m_pOverlayItem->property("infoOfCurrentlyHoveredMinimapMarker")),
              nullptr);
}

// Changed ten seconds ago with a highlight lasting 15000 ms, so the highlight follows the overlay
// phase. The timer has roughly 5000 ms left, which puts its interval between 4000 and 5000.
TEST_F(MinimapMarkerDocumentTest, ARecentChangeBlinksWithTheOverlayUntilItsTimeIsUp)
{
    QQuickItem* pItem = showMarker(QDateTime::currentDateTimeUtc().addSecs(-10));
    ASSERT_NE(pItem, nullptr);
    EXPECT_FALSE(highlightShown(pItem));
    setHighlightPhase(true);
    EXPECT_TRUE(highlightShown(pItem));
    setHighlightPhase(false);
    EXPECT_FALSE(highlightShown(pItem));

    // About five seconds are left of the fifteen.
    auto* pTimer = child<QObject>(pItem, "hideHighlightTimer");
    ASSERT_NE(pTimer, nullptr);
    EXPECT_TRUE(pTimer->property("running").toBool());
    EXPECT_GT(pTimer->property("interval").toInt(), 4000);
    EXPECT_LE(pTimer->property("interval").toInt(), 5000);

    // Firing the timer by hand ends the highlight, so the phase no longer shows it.
    QMetaObject::invokeMethod(pTimer, "triggered");
    setHighlightPhase(true);
    EXPECT_FALSE(highlightShown(pItem));

    // A new change starts it again.
    showMarker(QDateTime::currentDateTimeUtc());
    // A change made now shows the highlight at once, since the phase is still on from before, and
    // restarts the timer with nearly the full 15000 ms.
    EXPECT_TRUE(highlightShown(pItem));
    EXPECT_GT(pTimer->property("interval").toInt(), 14000);
}

// A change 15 seconds old has no time left, so it behaves like an old marker or one with no time:
// no highlight while the phase is on and no running timer.
TEST_F(MinimapMarkerDocumentTest, OldMarkersAndMarkersWithoutATimeNeverBlink)
{
    struct TRow
    {
        const char* name;
        QDateTime lastModified;
    };
    const TRow rows[] = {
        {"changed 15 s ago", QDateTime::currentDateTimeUtc().addSecs(-15)},
        {"changed a day ago", QDateTime::currentDateTimeUtc().addDays(-1)},
        {"no time", QDateTime()},
    };
    for (const auto& row : rows)
    {
        // Each row starts from a new overlay controller, so its marker gets a new item with its
        // own timer.
        m_pOverlay.reset();
        quelm::test::settleMarkerItems();
        setHighlightPhase(true);
        QQuickItem* pItem = showMarker(row.lastModified);
        ASSERT_NE(pItem, nullptr) << row.name;
        EXPECT_FALSE(highlightShown(pItem)) << row.name;
        EXPECT_FALSE(child<QObject>(pItem, "hideHighlightTimer")->property("running").toBool()) << row.name;
    }
}

// The document is created directly, with no controller to give it render info. It falls back to
// symbol 0, an empty tooltip and no highlight, and hovering does not set the overlay property.
TEST_F(MinimapMarkerDocumentTest, WithoutRenderInfoShowsTheFirstSymbolAndNoTooltip)
{
    QQmlComponent component(
        &m_Engine,
        QUrl(QString::fromLatin1(quelm::minimap::TMinimapMarkerOverlayController::MarkerDocumentUrl)));
    std::unique_ptr<QQuickItem> pItem(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(pItem, nullptr) << component.errorString().toStdString();
    pItem->setParentItem(m_pOverlayItem.get());
    setHighlightPhase(true);

    EXPECT_EQ(pItem->property("minimapMarkerInfoSymbol").toString(), "image://minimap-markers/0");
    EXPECT_EQ(child<quelm::qmlcomponents::TTooltipQuickItem>(pItem.get(), "tooltip")->text(), "");
    EXPECT_FALSE(highlightShown(pItem.get()));
    emit child<quelm::qmlcomponents::TTooltipQuickItem>(pItem.get(), "tooltip")->hoverEnter();
    EXPECT_EQ(qvariant_cast<QObject*>(m_pOverlayItem->property("infoOfCurrentlyHoveredMinimapMarker")),
              nullptr);
}
