// The map window pane and its controller without a game session: render switches, the stored
// height, the pane's states and the drop rule shared with the containers.
// Read before the using-directive below, which would make its unqualified `shared` ambiguous in
// a unity batch that meets the header later.
#include "shared/durations.h"

#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"
#include "config/graphicsoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamewindow/mapwindowcontroller.h"
#include "gamewindow/resolvedroppedmoveaction.h"
#include "input/gameactionruleset.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{

using namespace quelm;
using gamewindow::TMapWindowController;

// Builds a location context for one world map coordinate; every case below moves from (100, 100,
// 7).
std::shared_ptr<input::IGameActionContext> field(int X, int Y, int Z)
{
    return std::make_shared<input::TLocationWorldMapCoordinateContext>(
        worldmap::TWorldMapCoordinate(X, Y, Z));
}

// Which action a dropped move becomes depends on the amount, the destination, the modifiers and
// drag-all. Without drag-all a plain drop of a stack asks for a split, Shift moves one piece and
// Control moves the stack; drag-all swaps the plain and Control outcomes. A single piece, or a
// drop back onto its own field, moves unchanged in either case.
TEST(ResolveDroppedMoveAction, TheModifiersAndTheDragAllDefaultChooseTheAmount)
{
    enum class EResult
    {
        Unchanged,
        OnePiece,
        SplitDialog
    };
    struct TCase
    {
        const char* name;
        int amount;
        bool sameField;
        Qt::KeyboardModifiers modifiers;
        bool dragAll;
        EResult expected;
    };
    const TCase Cases[] = {
        {"plain drop of a stack", 5, false, Qt::NoModifier, false, EResult::SplitDialog},
        {"shift moves one piece", 5, false, Qt::ShiftModifier, false, EResult::OnePiece},
        {"control moves the stack", 5, false, Qt::ControlModifier, false, EResult::Unchanged},
        {"drag-all: plain drop moves the stack", 5, false, Qt::NoModifier, true, EResult::Unchanged},
        {"drag-all: control asks", 5, false, Qt::ControlModifier, true, EResult::SplitDialog},
        {"a single piece moves as it is", 1, false, Qt::NoModifier, false, EResult::Unchanged},
        {"back onto its own field", 5, true, Qt::NoModifier, false, EResult::Unchanged},
    };
    for (const TCase& Case : Cases)
    {
        auto pMove = std::make_shared<input::TGameActionMoveObject>(field(100, 100, 7), nullptr, Case.amount);
        // Either the source field itself or the field one step along x.
        pMove->setDestinationLocationContext(Case.sameField ? field(100, 100, 7) : field(101, 100, 7));
        const auto pResult = gamewindow::resolveDroppedMoveAction(pMove, Case.modifiers, Case.dragAll);
        switch (Case.expected)
        {
        case EResult::Unchanged:
            // Unchanged means the very same shared_ptr is returned, not an equal copy.
            EXPECT_EQ(pResult, pMove) << Case.name;
            break;
        case EResult::OnePiece:
        {
            const auto* pOne = dynamic_cast<const input::TGameActionMoveObject*>(pResult.get());
            ASSERT_NE(pOne, nullptr) << Case.name;
            EXPECT_EQ(pOne->getAmount(), 1) << Case.name;
            // The one-piece move keeps the original destination context object.
            EXPECT_EQ(pOne->getDestinationLocationContext(), pMove->getDestinationLocationContext())
                << Case.name;
            break;
        }
        case EResult::SplitDialog:
        {
            const auto* pSplit = dynamic_cast<const input::TGameActionShowSplitStackDialog*>(pResult.get());
            ASSERT_NE(pSplit, nullptr) << Case.name;
            EXPECT_EQ(pSplit->getType(), 65) << Case.name;
            // The split dialog action wraps the original move, not a copy.
            EXPECT_EQ(pSplit->getMoveObjectGameAction(), pMove) << Case.name;
            break;
        }
        }
    }
}

class MapWindowControllerTest : public ::testing::Test
{
protected:
    // Light effects are switched off and a map height of 528 is stored before the pane is created
    // under the dialog parent with a width of 1000. The fixture owns the raw pane pointer.
    MapWindowControllerTest() : m_pOptions(m_Environment.makeClientOptions())
    {
        // Without OpenGL the light map's blend cannot be drawn.
        config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
        Graphics.lightEffects = false;
        m_pOptions->setGraphicsOptions(Graphics);
        m_pOptions->setMapWindowHeight(528);
        m_pPane = qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/MapWindowPane.qml")),
                                               m_Environment.engine(), m_Environment.dialogParent(), nullptr);
        m_pPane->setWidth(1000);
    }

    // The pane is deleted here, before m_Environment, which as a member is destroyed after this
    // body.
    ~MapWindowControllerTest() override { delete m_pPane; }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TGameActionRuleSet> m_pRuleSet = std::make_shared<input::TGameActionRuleSet>();
    QQuickItem* m_pPane = nullptr;
};

TEST_F(MapWindowControllerTest, FeedsThePaneItsHeightAndRenderSwitches)
{
    // Constructing the controller hands itself to the pane and pushes the stored height to it; the
    // pane ends up 10 taller than that height, 538.
    TMapWindowController Controller(m_Environment.engine(), m_pPane, m_pOptions, m_pRuleSet);
    EXPECT_EQ(m_pPane->property("mapWindowController").value<QObject*>(), &Controller);
    EXPECT_EQ(m_pPane->property("desiredMapWindowHeight").toInt(), 528);
    EXPECT_EQ(m_pPane->height(), 538);
    // With light effects off and a scaleable map, the pane shows the scaled unlit state.
    EXPECT_EQ(m_pPane->property("state").toString(), QStringLiteral("SCALED_UNLIT"));
    EXPECT_EQ(m_pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"))->width(), 720);

    QSignalSpy RenderOptions(&Controller, &TMapWindowController::renderOptionsChanged);
    config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
    Graphics.gameWindowFixedSize = true;
    m_pOptions->setGraphicsOptions(Graphics);
    // Changing the options announces the render switches once by itself. The direct call below
    // announces again although nothing changed since, unlike the messages handler.
    EXPECT_EQ(RenderOptions.count(), 1);
    EXPECT_FALSE(Controller.mapWindowScaleable());
    EXPECT_EQ(m_pPane->property("state").toString(), QStringLiteral("UNSCALED_UNLIT"));
    Controller.onGraphicsOptionsChanged();
    EXPECT_EQ(RenderOptions.count(), 2);

    // The messages switch announces only a change.
    Controller.onGeneralMessagesChanged();
    EXPECT_EQ(RenderOptions.count(), 2);
    m_pOptions->messagesOptions()->setShowTextualEffects(false);
    Controller.onGeneralMessagesChanged();
    EXPECT_EQ(RenderOptions.count(), 3);
    // Turning textual effects off hides the numerical effect overlay.
    EXPECT_FALSE(m_pPane->findChild<QQuickItem*>(QStringLiteral("numericalEffectOverlay"))->isVisible());
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

// The controller reaches the pane by names only: a misspelt one would silently do nothing.
TEST_F(MapWindowControllerTest, ThePaneHoldsEveryNameTheControllerUses)
{
    struct TItemName
    {
        const char* objectName;
        const char* className;
    };
    // findChild searches the pane's whole subtree, and inherits() accepts the named class or any
    // subclass of it.
    for (const TItemName& item :
         {TItemName{"mapWindow", "QQuickItem"}, TItemName{"worldmap", "quelm::worldmap::TWorldMapQuickItem"},
          TItemName{"numericalEffectOverlay", "quelm::worldmap::TNumericalEffectOverlayQuickItem"},
          TItemName{"speechBubbleOvelay", "quelm::worldmap::TSpeechBubbleOvelayQuickItem"},
          TItemName{"lightmap", "quelm::worldmap::TLightmapPaintedItem"},
          TItemName{"worldmapCreatureHUDOverlay", "QQuickItem"},
          TItemName{"tutorialMarkerOverlay", "QQuickItem"}})
    {
        const auto* pItem = m_pPane->findChild<QQuickItem*>(QString::fromLatin1(item.objectName));
        ASSERT_NE(pItem, nullptr) << item.objectName;
        EXPECT_TRUE(pItem->inherits(item.className)) << item.objectName;
    }
    struct TPropertyName
    {
        const char* name;
        int type;
    };
    for (const TPropertyName& property : {TPropertyName{"mapWindowController", QMetaType::QObjectStar},
                                          TPropertyName{"desiredMapWindowHeight", QMetaType::Int},
                                          TPropertyName{"unusedWidth", QMetaType::Int}})
    {
        const int index = m_pPane->metaObject()->indexOfProperty(property.name);
        ASSERT_GE(index, 0) << property.name;
        // The property's declared meta-type must match too, not just its name.
        EXPECT_EQ(m_pPane->metaObject()->property(index).userType(), property.type) << property.name;
    }
    EXPECT_GE(m_pPane->metaObject()->indexOfSignal("unusedWidthChanged()"), 0);
    const QMetaObject* pMapWindow =
        m_pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"))->metaObject();
    // The mapWindow item must declare these signals with exactly these argument lists.
    for (const char* signature : {"mapWindowClicked(int,int,int,int)", "mapWindowStartDrag(int,int)",
                                  "mapWindowDragDropped(int,int)", "mapWindowTargetSelected(int,int)"})
    {
        EXPECT_GE(pMapWindow->indexOfSignal(signature), 0) << signature;
    }
    // Drops reach the map through the one game-object drop area, which the drag controller looks for.
    const auto MapChildren = m_pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"))->childItems();
    // Types defined in QML get generated class names that begin with the type name followed by
    // _QMLTYPE, so a prefix match finds an instance of that drop area.
    EXPECT_TRUE(std::any_of(MapChildren.begin(), MapChildren.end(),
                            [](const QQuickItem* pChild)
                            {
                                return QLatin1String(pChild->metaObject()->className())
                                    .startsWith(QLatin1String("QuelmObjectDropArea_QMLTYPE"));
                            }));
    // What the pane calls and reads on the controller.
    const QMetaObject& controller = TMapWindowController::staticMetaObject;
    for (const char* signature :
         {"mapWindowHeightChanged(int)", "onMapWindowEntered()", "onMapWindowExited()",
          "onMapWindowClicked(int,int,int,int)", "onMapWindowStartDrag(int,int)",
          "onMapWindowDragDropped(int,int)", "onMapWindowTargetSelected(int,int)", "onUnusedWidthChanged()"})
    {
        EXPECT_GE(controller.indexOfMethod(signature), 0) << signature;
    }
    for (const char* property :
         {"useLightMap", "mapWindowScaleable", "antialiasingActive", "showNumericalEffects"})
    {
        EXPECT_GE(controller.indexOfProperty(property), 0) << property;
    }
}

// The height the window's room gives the pane lasts only while the window has its size; the height
// the player drags the map to (the game window hands it to the pane as its desired height) is stored.
TEST_F(MapWindowControllerTest, StoresTheHeightThePlayerChoseNotTheHeightTheRoomGives)
{
    TMapWindowController Controller(m_Environment.engine(), m_pPane, m_pOptions, m_pRuleSet);
    QSignalSpy UnusedWidth(&Controller, &TMapWindowController::unusedWidthChanged);
    QSignalSpy OptionsChanged(m_pOptions.get(), &config::TClientOptions::clientOptionsChanged);
    // The height the room gives: the controller must not store it, and the stored height stays
    // 528.
    m_pPane->setHeight(450);
    // The pane tells the controller of its new height, which keeps what the player chose.
    ASSERT_TRUE(test::waitUntil([&]() { return !OptionsChanged.isEmpty(); }));
    EXPECT_EQ(m_pOptions->gameWindowOptions().mapWindowHeight, 528);
    ASSERT_FALSE(UnusedWidth.isEmpty());
    // With the pane 1000 wide, the expected unused width at height 450 is 1000 − 602 − 10 = 388.
    EXPECT_EQ(UnusedWidth.last().at(0).toInt(), 1000 - 602 - 10);

    // The desired height, which the game window sets when the player drags the map, is the one
    // that ends up stored.
    m_pPane->setProperty("desiredMapWindowHeight", 440);
    ASSERT_TRUE(test::waitUntil([&]() { return m_pOptions->gameWindowOptions().mapWindowHeight == 440; }));
    // Without a session the frame step has nothing to move but must not fail.
    Controller.updateBeforeRendering();
    Controller.onMapWindowTargetSelected(10, 10);
    Controller.onMapWindowClicked(10, 10, Qt::LeftButton, Qt::NoModifier);
    Controller.onMapWindowStartDrag(10, 10);
    Controller.onMapWindowDragDropped(10, 10);
}

} // namespace
