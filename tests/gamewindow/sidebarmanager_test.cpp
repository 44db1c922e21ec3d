// The sidebar columns and the widgets in them, on the client's real sidebar and widget frame documents.
#include "gamemodel/gameactionsetstatusline.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "qmldocumentenvironment.h"
#include "settledcolumns.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using quelm::gamewindow::TSidebarController;
using quelm::gamewindow::TSidebarManager;
using quelm::gamewindow::TSidebarWidgetControllerBase;
using quelm::qmlcomponents::TTooltipQuickItem;

// Tests drive a TSidebarManager built over the SidebarManager document, with widget controllers
// built from this one widget document. They cover opening and closing columns, reuse of column
// ids, placing widgets by free room, moves and drags between columns, button tooltips, and the
// property and method names the documents must expose. The fixture owns the document environment,
// the manager, its document item and every widget controller. Tests get widgets through makeWidget
// and set column room through setRemainingHeights. Teardown fails any test during which the
// environment collected a warning.
const QUrl WidgetDocument(QStringLiteral("qrc:/qml/sessiondumplist.qml"));

class SidebarManagerTest : public ::testing::Test
{
protected:
    // The manager gets a bare container item and the manager document item, both children of the
    // window's content item. The fixture keeps the document item and deletes it itself in the
    // destructor.
    SidebarManagerTest()
    {
        m_pContainer = new QQuickItem(m_Environment.window()->contentItem());
        m_pManagerItem = quelm::qmlcomponents::createQmlItem(
            QUrl(QStringLiteral("qrc:/qml/SidebarManager.qml")), m_Environment.engine(),
            m_Environment.window()->contentItem(), nullptr);
        m_pManager = std::make_unique<TSidebarManager>(m_Environment.engine(), m_pContainer, m_pManagerItem);
    }

    // Widgets are destroyed first, then the manager, then its document item. Posted deferred
    // deletes are flushed afterwards, so any warning raised while objects are deleted is still
    // caught by the check below.
    ~SidebarManagerTest() override
    {
        m_Widgets.clear();
        m_pManager.reset();
        delete m_pManagerItem;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The controller is owned by m_Widgets, and the returned pointer stays valid until m_Widgets
    // is cleared. Setting widgetController on the widget's item lets the widget document reach the
    // controller that built it.
    TSidebarWidgetControllerBase* makeWidget()
    {
        m_Widgets.push_back(std::make_unique<TSidebarWidgetControllerBase>(
            WidgetDocument, m_Environment.window()->contentItem(), m_Environment.engine()));
        m_Widgets.back()->widgetQuickItem()->setProperty(
            "widgetController", QVariant::fromValue<QObject*>(m_Widgets.back().get()));
        return m_Widgets.back().get();
    }

    // Opens columns until there are at least as many as heights, but never closes any. It then
    // writes each height into the matching column's remainingHeight. For example, {40, 300, 10} on
    // a single column opens two more. Columns beyond the list keep their old value, so callers
    // close extras themselves.
    void setRemainingHeights(const std::vector<int>& Heights)
    {
        while (m_pManager->sidebars().size() < Heights.size())
        {
            m_pManager->openAdditionalSidebar();
        }
        for (std::size_t index = 0; index < Heights.size(); ++index)
        {
            m_pManager->sidebars()[index]->sidebarItem()->setProperty("remainingHeight", Heights[index]);
        }
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pContainer = nullptr;
    QQuickItem* m_pManagerItem = nullptr;
    std::unique_ptr<TSidebarManager> m_pManager;
    std::vector<std::unique_ptr<TSidebarWidgetControllerBase>> m_Widgets;
};

TEST_F(SidebarManagerTest, ASidebarCanBeOpenedOnlyWhenTheMapLeavesMoreThanOneColumn)
{
    // The spy counts every change of the manager's options across the five calls below.
    QSignalSpy Changed(m_pManager.get(), &TSidebarManager::sidebarMangerOptionsChanged);
    const struct
    {
        int unusedWidth;
        bool canOpen;
    } Cases[] = {{0, false}, {175, false}, {176, true}, {900, true}};
    for (const auto& Case : Cases)
    {
        m_pManager->onUnusedWidthChanged(Case.unusedWidth);
        EXPECT_EQ(m_pManager->canOpenSidebar(), Case.canOpen) << Case.unusedWidth;
    }
    m_pManager->onUnusedWidthChanged(900);
    // The second call with 900 is expected to add nothing to the count.
    EXPECT_EQ(Changed.count(), 3) << "an unchanged width is not news";
}

TEST_F(SidebarManagerTest, ADisabledButtonSaysWhyAndAnEnabledOneWhatItDoes)
{
    // The window must be shown for mouse moves to reach the buttons. The manager item is moved to
    // x 300 so its buttons lie inside the 400 by 300 window.
    ASSERT_TRUE(m_Environment.showWindow(400, 300));
    m_pManagerItem->setPosition(QPointF(300, 10));
    // Finds the button by object name, requires exactly one match, and takes the first tooltip
    // under it. This is the tooltip that says what the button does.
    const auto tooltipOf = [this](const char* pName)
    {
        const QList<QQuickItem*> Found = quelm::test::itemsNamed(m_pManagerItem, QString::fromLatin1(pName));
        auto* pTooltip = Found.size() == 1 ? Found.first()->findChild<TTooltipQuickItem*>() : nullptr;
        EXPECT_NE(pTooltip, nullptr) << pName;
        return pTooltip;
    };
    // Finds a tooltip by its own object name anywhere under the manager item. This is the one that
    // says why the button is disabled.
    const auto namedTooltip = [this](const char* pName)
    {
        auto* pTooltip = m_pManagerItem->findChild<TTooltipQuickItem*>(QString::fromLatin1(pName));
        EXPECT_NE(pTooltip, nullptr) << pName;
        return pTooltip;
    };
    // Each row names a button, its disabled tooltip, the two translation ids and the step that
    // enables the button. The rows run in order and share state: widening the unused width for the
    // add button leaves one column, so the remove button starts disabled and is enabled by opening
    // a second column.
    const struct
    {
        const char* button;
        const char* whyNot;
        const char* whyNotId;
        const char* whatId;
        std::function<void()> enable;
    } Cases[] = {
        {"addSidebarButton", "addSidebarNotPossibleTooltip", "sidebar_manager_add_not_possible_tooltip",
         "sidebar_manager_add_tooltip", [this] { m_pManager->onUnusedWidthChanged(900); }},
        {"removeSidebarButton", "removeSidebarNotPossibleTooltip",
         "sidebar_manager_remove_not_possible_tooltip", "sidebar_manager_remove_tooltip",
         [this] { m_pManager->openAdditionalSidebar(); }},
    };
    for (const auto& Case : Cases)
    {
        QQuickItem* pButton =
            quelm::test::itemsNamed(m_pManagerItem, QString::fromLatin1(Case.button)).value(0);
        ASSERT_NE(pButton, nullptr) << Case.button;
        TTooltipQuickItem* pWhyNot = namedTooltip(Case.whyNot);
        TTooltipQuickItem* pWhat = tooltipOf(Case.button);
        ASSERT_TRUE(pWhyNot != nullptr && pWhat != nullptr);
        // A zero delay lets a tooltip appear as soon as the pointer enters, so the two-second wait
        // below is enough.
        pWhyNot->setDelayInMs(0);
        pWhat->setDelayInMs(0);
        const QPoint Centre = pButton->mapRectToScene(pButton->boundingRect()).center().toPoint();
        // Moving first to the window's bottom-left corner makes each hover a fresh entry onto the
        // button. The wait result is ignored because the assertions that follow report which
        // tooltip, if any, appeared.
        const auto hoverButton = [&]
        {
            QTest::mouseMove(m_Environment.window(), QPoint(5, 295));
            QTest::mouseMove(m_Environment.window(), Centre);
            static_cast<void>(
                QTest::qWaitFor([&] { return pWhyNot->tooltipVisible() || pWhat->tooltipVisible(); }, 2000));
        };

        ASSERT_FALSE(pButton->isEnabled()) << Case.button;
        EXPECT_EQ(pWhyNot->text(), qtTrId(Case.whyNotId));
        // qtTrId returns the id itself when no translation exists, so text equal to the id means
        // the catalogue lacks the entry.
        EXPECT_NE(pWhyNot->text(), QString::fromLatin1(Case.whyNotId)) << "not in the catalogue";
        hoverButton();
        EXPECT_TRUE(pWhyNot->tooltipVisible()) << Case.button;
        EXPECT_FALSE(pWhat->tooltipVisible()) << Case.button;

        Case.enable();
        ASSERT_TRUE(pButton->isEnabled()) << Case.button;
        hoverButton();
        EXPECT_FALSE(pWhyNot->tooltipVisible()) << Case.button;
        EXPECT_TRUE(pWhat->tooltipVisible()) << Case.button;
        EXPECT_EQ(pWhat->text(), qtTrId(Case.whatId));
    }
}

// Closing is refused while only one column is open, so the close emits nothing and one column
// remains.
TEST_F(SidebarManagerTest, SidebarZeroStaysAndClosedIdsAreGivenAgain)
{
    QSignalSpy Number(m_pManager.get(), &TSidebarManager::numberOfSidebarsChanged);
    EXPECT_FALSE(m_pManager->canCloseSidebar());
    m_pManager->closeLeftMostSidebar();
    EXPECT_EQ(Number.count(), 0);
    ASSERT_EQ(m_pManager->sidebars().size(), 1u);

    m_pManager->openAdditionalSidebar();
    m_pManager->openAdditionalSidebar();
    EXPECT_TRUE(m_pManager->canCloseSidebar());
    EXPECT_EQ(m_pManager->sidebars()[2]->sidebarId(), 2);
    m_pManager->closeLeftMostSidebar();
    m_pManager->openAdditionalSidebar();
    // After a close and an open, the third column carries id 2 again. This holds both on its
    // controller and on its item's sidebarId property.
    EXPECT_EQ(m_pManager->sidebars()[2]->sidebarId(), 2);
    EXPECT_EQ(m_pManager->sidebars()[2]->sidebarItem()->property("sidebarId").toInt(), 2);
    // Four emissions: three opens and one effective close; the refused close adds none.
    EXPECT_EQ(Number.count(), 4);
}

TEST_F(SidebarManagerTest, ANewWidgetGoesToTheFirstSidebarWithRoomButNeverToTheLastByRoom)
{
    const struct
    {
        std::vector<int> remaining;
        int expectedSidebar;
    } Cases[] = {{{40, 300, 10}, 1}, {{40, 50, 10}, 2}, {{57, 300, 10}, 0}, {{0}, 0}};
    for (const auto& Case : Cases)
    {
        setRemainingHeights(Case.remaining);
        // Earlier cases may have left more columns open than this case lists.
        while (m_pManager->sidebars().size() > Case.remaining.size())
        {
            m_pManager->closeLeftMostSidebar();
        }
        TSidebarWidgetControllerBase* pWidget = makeWidget();
        pWidget->setInitialContentHeight(38);
        ASSERT_EQ(pWidget->initialHeight(), 57);
        m_pManager->addWidget(quelm::gamewindow::AnySidebar, pWidget);
        EXPECT_EQ(pWidget->parentSidebarId(), Case.expectedSidebar);
        EXPECT_EQ(pWidget->widgetQuickItem()->parentItem(),
                  m_pManager->sidebars()[Case.expectedSidebar]->lowerPane());
        // Destroying this case's controller keeps it out of the next case's columns.
        m_Widgets.clear();
    }
}

// A column whose widgets cannot give up room for even the header of a widget it is given hands the
// widget on: to another column, one with room first, or, where every column has been tried, back
// to its controller closed, with the player told why in the status line.
TEST_F(SidebarManagerTest, AWidgetNoColumnHasRoomForGoesToAnotherOrClosesAndThePlayerIsTold)
{
    // shownIn is the column expected to show the widget, or -1 when the widget is expected back
    // closed. In the second row the asked column 1 lacks room and the widget goes to column 0, to
    // its left.
    const struct
    {
        const char* name;
        std::vector<int> columnHeights;
        quelm::gamewindow::TSidebarID asked;
        int shownIn;
    } Cases[] = {
        {"the other column has room", {10, 400}, 0, 1},
        {"the first column has room", {400, 10}, 1, 0},
        {"the only column has none", {10}, 0, -1},
        {"no column has any", {10, 10, 10}, 1, -1},
    };
    ASSERT_TRUE(m_Environment.showWindow(600, 500));
    std::vector<QString> told;
    // Records the text of each status-line action. Any other kind of action is recorded as "?" so
    // it still makes the comparison fail. The connection's context is the manager, so it ends when
    // the manager is destroyed.
    QObject::connect(m_pManager.get(), &TSidebarManager::publishGameAction, m_pManager.get(),
                     [&told](std::shared_ptr<quelm::input::IGameAction> pAction)
                     {
                         const auto* pLine =
                             dynamic_cast<quelm::input::TGameActionSetStatusLine*>(pAction.get());
                         told.push_back(pLine != nullptr ? pLine->getText() : QStringLiteral("?"));
                     });
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        told.clear();
        // Each case starts from a single column and opens up to its own count, so column heights
        // from earlier cases do not carry over.
        while (m_pManager->sidebars().size() > 1)
        {
            m_pManager->closeLeftMostSidebar();
        }
        while (m_pManager->sidebars().size() < Case.columnHeights.size())
        {
            m_pManager->openAdditionalSidebar();
        }
        for (std::size_t index = 0; index < Case.columnHeights.size(); ++index)
        {
            // Every column gets width 176 and the case's height. The wait then lets the columns
            // finish laying out before a widget is offered.
            m_pManager->sidebars()[index]->sidebarItem()->setSize(QSizeF(176, Case.columnHeights[index]));
        }
        ASSERT_TRUE(quelm::test::waitUntilColumnsAreAtRest(*m_pManager, m_Environment.window()));
        TSidebarWidgetControllerBase* pWidget = makeWidget();
        pWidget->setInitialContentHeight(38);
        QSignalSpy Closed(pWidget, &TSidebarWidgetControllerBase::widgetClosed);
        m_pManager->addWidget(Case.asked, pWidget);
        // Placement can finish later, so the test waits until the widget is either closed or
        // shown. The event pass that follows lets any pending work after that point run before the
        // checks.
        ASSERT_TRUE(quelm::test::waitUntil(
            [&] { return Closed.count() > 0 || pWidget->widgetQuickItem()->isVisible(); }));
        QCoreApplication::processEvents();
        if (Case.shownIn >= 0)
        {
            EXPECT_EQ(pWidget->parentSidebarId(), Case.shownIn);
            EXPECT_EQ(pWidget->widgetQuickItem()->parentItem(),
                      m_pManager->sidebars()[Case.shownIn]->lowerPane());
            EXPECT_TRUE(pWidget->widgetQuickItem()->isVisible());
            EXPECT_EQ(Closed.count(), 0);
            EXPECT_TRUE(told.empty());
        }
        else
        {
            // A widget with no room anywhere is unparented, hidden, marked closed for lack of
            // room, and closed once. The player gets exactly one status line.
            EXPECT_EQ(pWidget->widgetQuickItem()->parentItem(), nullptr);
            EXPECT_FALSE(pWidget->widgetQuickItem()->isVisible());
            EXPECT_TRUE(pWidget->closedForLackOfRoom());
            EXPECT_EQ(Closed.count(), 1);
            EXPECT_EQ(told, std::vector<QString>{qtTrId("sidebar_no_room_for_widget")});
        }
        m_Widgets.clear();
    }
}

TEST_F(SidebarManagerTest, WidgetsAreNumberedPerSidebarAndAMoveGivesANewHigherNumber)
{
    m_pManager->openAdditionalSidebar();
    TSidebarWidgetControllerBase* pFirst = makeWidget();
    TSidebarWidgetControllerBase* pSecond = makeWidget();
    m_pManager->addWidget(0, pFirst);
    m_pManager->addWidget(0, pSecond);
    // Identifiers count from 1 within a column, in order of adding.
    EXPECT_EQ(pFirst->identifier(), 1);
    EXPECT_EQ(pSecond->identifier(), 2);

    QSignalSpy SidebarChanged(pFirst, &TSidebarWidgetControllerBase::sidebarIdChanged);
    pFirst->onRequestMoveToSidebar(1);
    EXPECT_EQ(pFirst->parentSidebarId(), 1);
    EXPECT_EQ(pFirst->identifier(), 1);
    // The first widget into column 1 gets identifier 1 there.
    EXPECT_EQ(SidebarChanged.count(), 2) << "out through 255, then into sidebar 1";

    pFirst->onRequestMoveToSidebar(0);
    EXPECT_EQ(pFirst->parentSidebarId(), 0);
    // Back in column 0 the widget gets 3, not its old 1: identifiers already handed out in a
    // column are not given again.
    EXPECT_EQ(pFirst->identifier(), 3);
}

TEST_F(SidebarManagerTest, AMoveToASidebarThatDoesNotExistLeavesTheWidgetWhereItIs)
{
    m_pManager->openAdditionalSidebar();
    m_pManager->openAdditionalSidebar();
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    m_pManager->addWidget(1, pWidget);
    QSignalSpy Drag(pWidget, &TSidebarWidgetControllerBase::widgetDragChanged);
    QSignalSpy Move(pWidget, &TSidebarWidgetControllerBase::widgetWantsToMoveToSidebar);
    // Only columns 0 to 2 exist, so 255 and 3 are out of range, and -1 is negative.
    for (const int Target : {255, 3, -1})
    {
        pWidget->onRequestMoveToSidebar(Target);
        EXPECT_EQ(pWidget->parentSidebarId(), 1) << Target;
        EXPECT_EQ(pWidget->identifier(), 1) << Target;
    }
    // Targets 255 and 3 still emit widgetWantsToMoveToSidebar, while -1 emits nothing; the widget
    // stays in column 1 with identifier 1 throughout.
    EXPECT_EQ(Move.count(), 2) << "a negative target asks for nothing";
    EXPECT_EQ(Drag.count(), 2);

    pWidget->onRequestMoveToSidebar(258);
    // 258 is 256 plus 2, so its low byte selects column 2.
    EXPECT_EQ(pWidget->parentSidebarId(), 2) << "only the low byte of the target counts";
}

TEST_F(SidebarManagerTest, WhileAWidgetIsDraggedEveryOtherSidebarAcceptsIt)
{
    m_pManager->openAdditionalSidebar();
    m_pManager->openAdditionalSidebar();
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    m_pManager->addWidget(1, pWidget);
    // Reads, column by column, whether the drop area named widgetDroptArea is enabled. Each
    // column's document must contain that item.
    const auto accepting = [this]()
    {
        std::vector<bool> flags;
        for (const auto& pSidebar : m_pManager->sidebars())
        {
            flags.push_back(pSidebar->sidebarItem()
                                ->findChild<QQuickItem*>(QStringLiteral("widgetDroptArea"))
                                ->isEnabled());
        }
        return flags;
    };
    pWidget->onSetDragActive(true);
    // With the widget in column 1, only its own column refuses it.
    EXPECT_EQ(accepting(), (std::vector<bool>{true, false, true}));
    pWidget->onRequestMoveToSidebar(2);
    EXPECT_EQ(accepting(), (std::vector<bool>{false, false, false})) << "the move ends the drag first";
    EXPECT_EQ(pWidget->parentSidebarId(), 2);
}

TEST_F(SidebarManagerTest, ClosingASidebarClosesItsWidgetsOnce)
{
    m_pManager->openAdditionalSidebar();
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    m_pManager->addWidget(1, pWidget);
    QSignalSpy Closed(pWidget, &TSidebarWidgetControllerBase::widgetClosed);
    m_pManager->closeLeftMostSidebar();
    // The widget's item is left without a parent item.
    EXPECT_EQ(Closed.count(), 2) << "asked to close, then told it is out of its sidebar";
    EXPECT_EQ(pWidget->widgetQuickItem()->parentItem(), nullptr);
}

TEST_F(SidebarManagerTest, AWidgetWhoseItemIsGoneFallsBackToFixedValues)
{
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    QSignalSpy Closed(pWidget, &TSidebarWidgetControllerBase::widgetClosed);
    // Deleting the item under a live controller emits widgetClosed once.
    delete pWidget->widgetQuickItem();
    // With no item, reads fall back to identifier -1, content heights of 0 and an initial height
    // of 57.
    EXPECT_EQ(pWidget->identifier(), -1);
    EXPECT_EQ(pWidget->maximizedContentHeight(), 0);
    EXPECT_EQ(pWidget->keptContentHeight(), 0);
    EXPECT_EQ(pWidget->initialHeight(), 57);
    EXPECT_EQ(Closed.count(), 1);
    // A later notice that the column is gone does not close the widget again.
    pWidget->onSidebarDestroyed();
    EXPECT_EQ(Closed.count(), 1);
}

// Every property of the widget frame that the widget's controller and the managers read or write.
TEST_F(SidebarManagerTest, TheWidgetFrameHasEveryPropertyItsControllersUse)
{
    // indexOfProperty returns -1 for a missing name. The item's meta-object also lists properties
    // declared in the document.
    const QQuickItem* pItem = makeWidget()->widgetQuickItem();
    for (const char* pName : {"identifier", "initialContentHeight", "initialHeight", "keptContentHeight",
                              "maximized", "maximizedContentHeight", "maxContentHeight", "minContentHeight",
                              "minHeight", "widgetController", "widgetHeight", "heightBeforeShrinkingForRoom",
                              "minimisedForRoom", "returnedForRoom", "maximizedHeight"})
    {
        EXPECT_GE(pItem->metaObject()->indexOfProperty(pName), 0) << pName;
    }
}

// Every name of the column document its controller reads, writes or calls; the free room it reports
// is the column's height less what its widgets take, before any layout.
TEST_F(SidebarManagerTest, TheColumnDocumentHasEveryNameItsControllerUses)
{
    // The document's function signatures list untyped parameters as QVariant, as in
    // showsAgainWhatItShowedBeforeGrowing.
    const auto& pSidebar = m_pManager->sidebars().front();
    const QQuickItem* pItem = pSidebar->sidebarItem();
    for (const char* pName : {"controller", "remainingHeight", "checkBoundsEnabled",
                              "triggerCheckBoundsEnabled", "waitingWidgets", "upperPaneHeight"})
    {
        EXPECT_GE(pItem->metaObject()->indexOfProperty(pName), 0) << pName;
    }
    for (const char* pMethod :
         {"onApplyWindowBounds()", "freeHeightNow()", "giveBackRoomNow()",
          "showsAgainWhatItShowedBeforeGrowing(QVariant,int)", "forgetWhatItShowedBeforeGrowing()"})
    {
        EXPECT_GE(pItem->metaObject()->indexOfMethod(pMethod), 0) << pMethod;
    }
    // The column asks a widget's controller whether the server opened the widget.
    EXPECT_GE(TSidebarWidgetControllerBase::staticMetaObject.indexOfProperty("opensAndClosesWithTheServer"),
              0);
    EXPECT_GE(TSidebarWidgetControllerBase::staticMetaObject.indexOfProperty("waitingIdentity"), 0);
    // The widget frame tells its controller of the player's steps in the column.
    EXPECT_GE(TSidebarWidgetControllerBase::staticMetaObject.indexOfMethod("onPlayerChangedColumn()"), 0);
    // A shrink back asks the column's controller which of the widgets it showed wait for room.
    EXPECT_GE(quelm::gamewindow::TSidebarController::staticMetaObject.indexOfMethod("waitsForRoom(QString)"),
              0);
    // The column notes how many runs of server windows its controller had noted when it left a height.
    EXPECT_GE(quelm::gamewindow::TSidebarController::staticMetaObject.indexOfMethod("runsNoted()"), 0);
    // With no widgets, a column of height 300 reports all 300 as free.
    pSidebar->sidebarItem()->setHeight(300);
    EXPECT_EQ(pSidebar->freeHeight(), 300);
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    // The widget is placed directly in column 0, with no search for room.
    m_pManager->addWidgetToSidebar(0, pWidget);
    pWidget->widgetQuickItem()->setProperty("widgetHeight", 120);
    // 300 less the widget's height of 120 leaves 180.
    EXPECT_EQ(pSidebar->freeHeight(), 180);
    EXPECT_EQ(pSidebar->upperPaneHeight(), 0);
    // The waiting count set on the controller appears on the column item's property.
    pSidebar->setWaitingWidgets(3);
    EXPECT_EQ(pItem->property("waitingWidgets").toInt(), 3);
}

TEST_F(SidebarManagerTest, ASidebarIdThatStaysTheSameIsNoNews)
{
    TSidebarWidgetControllerBase* pWidget = makeWidget();
    QSignalSpy Changed(pWidget, &TSidebarWidgetControllerBase::sidebarIdChanged);
    // Resetting a widget that has no column emits nothing.
    pWidget->resetParentSidebarId();
    EXPECT_EQ(Changed.count(), 0);
    pWidget->setParentSidebarId(0);
    pWidget->setParentSidebarId(0);
    // Setting the same id twice emits only once.
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(pWidget->property("parentSidebarId").toUInt(), 0u);
}

TEST_F(SidebarManagerTest, TheManagerButtonsFollowTheManagerAndCallIt)
{
    QObject* pAdd = m_pManagerItem->findChild<QObject*>(QStringLiteral("addSidebarButton"));
    QObject* pRemove = m_pManagerItem->findChild<QObject*>(QStringLiteral("removeSidebarButton"));
    ASSERT_NE(pAdd, nullptr);
    ASSERT_NE(pRemove, nullptr);
    // The manager document's controller property points at the manager, and both buttons start
    // disabled.
    EXPECT_EQ(m_pManagerItem->property("controller").value<QObject*>(), m_pManager.get());
    EXPECT_FALSE(pAdd->property("enabled").toBool());
    EXPECT_FALSE(pRemove->property("enabled").toBool());

    // 176 is the narrowest unused width that enables the add button.
    m_pManager->onUnusedWidthChanged(176);
    EXPECT_TRUE(pAdd->property("enabled").toBool());
    // Emitting the button's clicked signal runs the document's handler, which opens a column on
    // the manager.
    QMetaObject::invokeMethod(pAdd, "clicked");
    EXPECT_EQ(m_pManager->sidebars().size(), 2u);
    EXPECT_TRUE(pRemove->property("enabled").toBool());
    QMetaObject::invokeMethod(pRemove, "clicked");
    EXPECT_EQ(m_pManager->sidebars().size(), 1u);
    // Removing down to one column disables the remove button again.
    EXPECT_FALSE(pRemove->property("enabled").toBool());
    EXPECT_EQ(pAdd->property("sourceUp").toString(), QStringLiteral("/images/button-sidebar-add-up.png"));

    // When the manager is destroyed, the document's controller property reads null and the add
    // button turns disabled.
    m_pManager.reset();
    EXPECT_EQ(m_pManagerItem->property("controller").value<QObject*>(), nullptr);
    EXPECT_FALSE(pAdd->property("enabled").toBool());
}

} // namespace
