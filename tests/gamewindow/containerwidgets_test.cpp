// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// The container windows on their real documents in a replayed game: one widget per open container,
// updates in place, clicks, menus, drags and drops, also with the mouse through the real window.
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "container/containerprotocolmessagehandler.h"
#include "container/containerslotqmlinformation.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "input/clickrule.h"
#include "input/gameactionruleset.h"
#include "qmldocumentenvironment.h"
#include "session/sessiondumpgamesession.h"
#include "settledcolumns.h"
#include "support/servermessagescenarios.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

namespace containerWire = protobuf::protocol;
namespace containerThing = assetgenerator::object;

// Left click uses, right click asks for the menu, on container slots.
std::shared_ptr<input::TGameActionRuleSet> containerClickRules()
{
    // Table 1 holds two rules for container and inventory slots: button 1 with 0 publishes a use,
    // and button 2 with 0 asks for the menu; the slotClicked calls below pass the button as their
    // second argument and 0 as their third.
    auto pRules = std::make_shared<input::TGameActionRuleSet>();
    pRules->registerTable(1,
                          {{input::ClickAreaContainerOrInventorySlot, 1, 0, {input::GameActionUse}},
                           {input::ClickAreaContainerOrInventorySlot, 2, 0, {input::GameActionContextMenu}}});
    // Registering a table does not put it in effect; only the activated table is consulted.
    pRules->activateTable(1);
    return pRules;
}

// Finds the slot mouse areas of a widget, in layout order; their number can be lower than the
// container's capacity when rows are not laid out.
QList<QQuickItem*> containerSlotItems(QQuickItem* pRoot)
{
    return test::itemsNamed(pRoot, QStringLiteral("containerMouseArea"));
}

class ContainerWidgetsTest : public ::testing::Test
{
protected:
    ContainerWidgetsTest()
    {
        // The window is shown first, so that items created afterwards are laid out at once.
        EXPECT_TRUE(m_Environment.showWindow(900, 700));
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pGameWindow->setSize(QSizeF(900, 700));
        m_pColumns = new QQuickItem(m_pGameWindow);
        m_pColumns->setSize(QSizeF(900, 700));
        m_pOptions = m_Environment.makeClientOptions();
        // The drag-and-drop controller is published under the name "quelmDragAndDropController" in
        // the root context before the storage controller creates any container document.
        m_pDragAndDrop = std::make_unique<TDragAndDropController>(m_pGameWindow, nullptr);
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), m_pDragAndDrop.get());
        m_pDragAndDrop->setGameSession(m_Replay.session());
        m_pSidebarManager = std::make_shared<TSidebarManager>(m_Environment.engine(), m_pColumns,
                                                              static_cast<QQuickItem*>(nullptr));
        // A column as tall as the window, as the game window lays it out: widgets that do not fit
        // are folded away.
        for (const auto& pSidebar : m_pSidebarManager->sidebars())
        {
            // Each sidebar is 176 pixels wide and 700 tall, which the tests below shrink and
            // restore to hide and show containers.
            pSidebar->sidebarItem()->setSize(QSizeF(176, 700));
        }
        TSlotInteractionServices services;
        services.pMouseRules = containerClickRules();
        services.pOptions = m_pOptions;
        // Instead of showing a menu, the host records its click area and the type of each entry;
        // the third argument is ignored.
        services.menuHost.showGameActionMenu =
            [this](const input::TGameActionList& Entries, int ClickArea, std::function<void()>)
        {
            m_MenuArea = ClickArea;
            m_MenuTypes.clear();
            for (const auto& pEntry : Entries)
            {
                m_MenuTypes.push_back(pEntry->getType());
            }
        };
        m_pStorageController =
            std::make_unique<TContainerStorageController>(m_pSidebarManager, services, m_pGameWindow);
        // Every published action is kept in order; the storage controller serves as the
        // connection's context, so the connection ends when the controller is destroyed.
        QObject::connect(m_pStorageController.get(), &TContainerStorageController::publishGameAction,
                         m_pStorageController.get(),
                         [this](std::shared_ptr<input::IGameAction> pAction)
                         { m_Published.push_back(pAction); });
        // The session is set last, once services, columns and the drag controller are in place.
        m_pStorageController->setGameSession(m_Replay.session());
    }

    ~ContainerWidgetsTest() override
    {
        // The storage controller is reset before the sidebar manager, then deferred deletions are
        // flushed; the members, the environment among them, are destroyed only after this body.
        m_pStorageController.reset();
        m_pSidebarManager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    container::TContainerProtocolMessageHandler& handler()
    {
        return *m_Replay.session()->getContainerProtocolMessageHandler();
    }
    // Every opened container uses a chest as its own object; only the id, name, capacity and
    // contents vary.
    void open(std::uint8_t ContainerId, const std::string& Name, std::uint8_t Capacity,
              const std::vector<containerWire::AppearanceInstance>& Objects)
    {
        handler().handleContainerMessage(
            test::makeOpenContainer(ContainerId, containerThing::Chest, Name, Capacity, Objects)
                .GetExtension(containerWire::GameserverMessageContainer::extension));
    }
    void close(std::uint8_t ContainerId)
    {
        handler().handleCloseContainerMessage(
            test::makeCloseContainer(ContainerId)
                .GetExtension(containerWire::GameserverMessageCloseContainer::extension));
    }
    // The backpack of the test world: 37 coins, a ring and 5 magic coins in 8 places.
    void openBackpack(std::uint8_t ContainerId = 0, std::uint8_t Coins = 37)
    {
        // Coins go into slot 0, the ring into slot 1 and the magic coins into slot 2, leaving
        // slots 3 to 7 empty.
        open(ContainerId, "backpack", 8,
             {test::makeCumulativeObject(containerThing::Coins, Coins),
              test::makeObject(containerThing::Ring),
              test::makeCumulativeObject(containerThing::MagicCoins, 5)});
    }
    // Null when the storage has no widget for the id, whether the container was closed or only
    // waits for room.
    QQuickItem* widget(std::uint8_t ContainerId) const
    {
        TContainerController* pController = m_pStorageController->containerWidget(ContainerId);
        return pController != nullptr ? pController->widgetQuickItem() : nullptr;
    }
    // Invokes the document's signal as if its QML had emitted it; a failed ASSERT here returns
    // only from this helper, so the calling test goes on.
    void emitFromDocument(std::uint8_t ContainerId, const char* pSignal, int Slot)
    {
        ASSERT_NE(widget(ContainerId), nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(widget(ContainerId), pSignal, Q_ARG(int, Slot)));
    }
    // A move can be published wrapped in a split-stack dialog action; this unwraps it and returns
    // null when the last published action is neither.
    std::shared_ptr<input::TGameActionMoveObject> publishedMove() const
    {
        if (m_Published.empty())
        {
            return nullptr;
        }
        if (const auto pSplit =
                std::dynamic_pointer_cast<input::TGameActionShowSplitStackDialog>(m_Published.back()))
        {
            return pSplit->getMoveObjectGameAction();
        }
        return std::dynamic_pointer_cast<input::TGameActionMoveObject>(m_Published.back());
    }
    // What the column shows once it stops changing: each container's id and height, top to bottom.
    std::vector<std::pair<int, int>> settledColumn();
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    QQuickItem* m_pGameWindow = nullptr;
    QQuickItem* m_pColumns = nullptr;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::unique_ptr<TDragAndDropController> m_pDragAndDrop;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::unique_ptr<TContainerStorageController> m_pStorageController;
    std::vector<std::shared_ptr<input::IGameAction>> m_Published;
    std::vector<int> m_MenuTypes;
    // Stays -1 until the menu host is asked for a menu.
    int m_MenuArea = -1;
};

TEST_F(ContainerWidgetsTest, AnOpenedContainerShowsItsCaptionPagesAndSlotsInItsDocument)
{
    openBackpack();
    QQuickItem* pWidget = widget(0);
    ASSERT_NE(pWidget, nullptr);
    // The caption is shown capitalized: "backpack" becomes "Backpack".
    EXPECT_EQ(pWidget->property("caption").toString(), QStringLiteral("Backpack"));
    EXPECT_EQ(pWidget->property("numberOfPages").toInt(), 0);
    EXPECT_EQ(pWidget->property("numberOfContainerSlots").toInt(), 8);
    // Three of the eight places are filled, as openBackpack puts them.
    EXPECT_EQ(pWidget->property("numberOfFilledContainerSlots").toInt(), 3);
    EXPECT_TRUE(pWidget->property("isUpdatable").toBool());
    EXPECT_FALSE(pWidget->property("levelUpButtonVisible").toBool());
    EXPECT_EQ(pWidget->property("widgetController").value<QObject*>(),
              m_pStorageController->containerWidget(0));
    const auto Slots = test::documentObjectList(pWidget, "containerSlotsObjectsModel");
    ASSERT_EQ(Slots.size(), 8);
    // Slot 0 holds the 37 coins, so its text is the count; slot 5 is empty and has no sprite
    // information.
    EXPECT_EQ(Slots[0]->property("text").toString(), QStringLiteral("37"));
    EXPECT_TRUE(Slots[0]->property("appearanceInstanceSpriteInfo").isValid());
    EXPECT_FALSE(Slots[5]->property("appearanceInstanceSpriteInfo").isValid());
    // Every signal the controller connects to by its signature.
    for (const char* pSignal :
         {"slotClicked(int,int,int)", "slotEntered(int)", "slotExited(int)", "slotStartDrag(int)",
          "slotDragDropped(int)", "slotTargetSelected(int)", "nextPageClicked()", "previousPageClicked()"})
    {
        // indexOfSignal expects the normalized signature and gives -1 when the signal is absent,
        // so a renamed or retyped signal fails here.
        EXPECT_GE(pWidget->metaObject()->indexOfSignal(pSignal), 0) << pSignal;
    }
    EXPECT_GE(pWidget->metaObject()->indexOfMethod("resetScrollView()"), 0);
    // The short wait lets the view create its slot items before they are counted.
    QTest::qWait(20);
    EXPECT_EQ(containerSlotItems(pWidget).size(), 8);
    expectNoWarnings();
}

// A container opens just tall enough for its filled rows (37 pixels a row, 10 of margins, 19 of
// caption and border), never below one row; the empty rows wait below the scroll bar.
TEST_F(ContainerWidgetsTest, AContainerOpensJustTallEnoughForItsFilledRows)
{
    struct TCase
    {
        const char* name;
        std::uint8_t capacity;
        int objects;
        int height;
    };
    // Traced: three objects fill one row, giving 37 + 10 + 19 = 66; five objects take two rows,
    // giving 2 × 37 + 10 + 19 = 103; the empty container is expected at 60.
    const TCase Cases[] = {
        {"three objects in eight places", 8, 3, 66},
        {"five objects in twenty places", 20, 5, 103},
        {"an empty container", 8, 0, 60},
    };
    // Each case opens a new id, 0, 1 and 2, so earlier widgets stay open alongside the later ones.
    std::uint8_t ContainerId = 0;
    for (const TCase& Case : Cases)
    {
        open(ContainerId, "bag", Case.capacity,
             std::vector<containerWire::AppearanceInstance>(Case.objects,
                                                            test::makeObject(containerThing::Ring)));
        ASSERT_NE(widget(ContainerId), nullptr) << Case.name;
        EXPECT_EQ(widget(ContainerId)->height(), Case.height) << Case.name;
        ++ContainerId;
    }
    expectNoWarnings();
}

// A container of 255 full slots lays out the rows the widget shows and a few around them, not every
// slot: twenty such containers would otherwise hold hundreds of megabytes of slot items.
TEST_F(ContainerWidgetsTest, AContainerOfManySlotsLaysOutOnlyTheRowsInView)
{
    open(0, "bag", 255,
         std::vector<containerWire::AppearanceInstance>(255, test::makeObject(containerThing::Ring)));
    ASSERT_NE(widget(0), nullptr);
    QTest::qWait(20);
    // One row more than the widget's height holds whole; a widget 300 pixels tall gives 300 / 37 +
    // 1 = 9 rows and at least 9 × 4 - 8 = 28 slot items.
    const int Rows = static_cast<int>(widget(0)->height()) / 37 + 1;
    const int Items = containerSlotItems(widget(0)).size();
    EXPECT_GE(Items, Rows * 4 - 8);
    // Fewer than 120 items are laid out although the model still holds an object for each of the
    // 255 slots.
    EXPECT_LT(Items, 120) << "of 255 slots in a widget " << widget(0)->height() << " pixels tall";
    EXPECT_EQ(test::documentObjectList(widget(0), "containerSlotsObjectsModel").size(), 255);
    expectNoWarnings();
}

TEST_F(ContainerWidgetsTest, AnUpdateWithTheSameSlotCountChangesTheSlotsInPlace)
{
    openBackpack(0, 37);
    const auto Before = test::documentObjectList(widget(0), "containerSlotsObjectsModel");
    openBackpack(0, 12);
    const auto After = test::documentObjectList(widget(0), "containerSlotsObjectsModel");
    // With the same capacity the model keeps the very same slot objects, and only their properties
    // change.
    EXPECT_EQ(Before, After);
    EXPECT_EQ(After[0]->property("text").toString(), QStringLiteral("12"));

    // A capacity that changes from 8 to 4 replaces the slot objects, so the first one differs from
    // before.
    open(0, "pouch", 4, {test::makeObject(containerThing::Ring)});
    const auto Smaller = test::documentObjectList(widget(0), "containerSlotsObjectsModel");
    ASSERT_EQ(Smaller.size(), 4);
    EXPECT_NE(Smaller[0], Before[0]);
    EXPECT_EQ(widget(0)->property("caption").toString(), QStringLiteral("Pouch"));
    QTest::qWait(20);
    EXPECT_EQ(containerSlotItems(widget(0)).size(), 4);
    expectNoWarnings();
}

// A burst of changes to one container, as a busy server sends them, refreshes its widget once, with
// the last of them, when the event loop turns again.
TEST_F(ContainerWidgetsTest, ABurstOfChangesRefreshesTheWidgetOnce)
{
    openBackpack();
    QObject* pFirstSlot = test::documentObjectList(widget(0), "containerSlotsObjectsModel").at(0);
    QSignalSpy TextChanged(pFirstSlot, SIGNAL(textChanged()));
    // The last change is number 1000, which sets 1000 % 100 + 2 = 2 coins; every count lies
    // between 2 and 101, so the cast to uint8 keeps it.
    for (int Change = 1; Change <= 1000; ++Change)
    {
        containerWire::GameserverMessageChangeInContainer Message;
        Message.set_container_id(0);
        Message.set_slot(0);
        *Message.mutable_appearance_instance() =
            test::makeCumulativeObject(containerThing::Coins, static_cast<std::uint8_t>(Change % 100 + 2));
        handler().handleChangeInContainerMessage(Message);
    }
    // No change signal while the burst is handled; one turn of the event loop brings a single
    // refresh carrying the last value.
    EXPECT_EQ(TextChanged.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(TextChanged.count(), 1);
    EXPECT_EQ(pFirstSlot->property("text").toString(), QStringLiteral("2"));
    expectNoWarnings();
}

TEST_F(ContainerWidgetsTest, TheWidgetLivesAsLongAsItsContainerAndItsSession)
{
    openBackpack(0);
    openBackpack(3);
    EXPECT_EQ(m_pStorageController->numberOfContainerWidgets(), 2u);
    // Closing container 0 removes only its widget; dropping the session removes the rest.
    close(0);
    EXPECT_EQ(m_pStorageController->containerWidget(0), nullptr);
    EXPECT_NE(m_pStorageController->containerWidget(3), nullptr);
    m_pStorageController->setGameSession(nullptr);
    EXPECT_EQ(m_pStorageController->numberOfContainerWidgets(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectNoWarnings();
}

// What the column shows of the containers, top to bottom: each one's id and height.
std::vector<std::pair<int, int>> shownContainers(TSidebarManager& Sidebars)
{
    std::vector<std::tuple<int, int, int>> numbered;
    // Only the first sidebar's lower pane is read, and only its visible items whose controller is
    // a container controller count.
    for (QQuickItem* pItem : Sidebars.sidebars().front()->lowerPane()->childItems())
    {
        auto* pController =
            qobject_cast<TContainerController*>(pItem->property("widgetController").value<QObject*>());
        if (pItem->isVisible() && pController != nullptr)
        {
            numbered.emplace_back(pItem->property("identifier").toInt(), pController->containerId(),
                                  pItem->property("widgetHeight").toInt());
        }
    }
    // Tuples sort by their first field, the identifier, so the order is by identifier; the
    // identifier itself is left out of the result.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::pair<int, int>> shown;
    for (const auto& [Identifier, Id, Height] : numbered)
    {
        shown.emplace_back(Id, Height);
    }
    return shown;
}

std::vector<std::pair<int, int>> ContainerWidgetsTest::settledColumn()
{
    // The result is read even when the wait fails; the failed expectation marks it.
    EXPECT_TRUE(test::waitUntilColumnsAreAtRest(*m_pSidebarManager, m_Environment.window()));
    return shownContainers(*m_pSidebarManager);
}

// A lower window hides containers for room, bottom first, and a taller one shows them again where
// they stood: only the player and the server close a container.
TEST_F(ContainerWidgetsTest, AColumnThatShrinksAndGrowsBackHidesContainersForRoomButNeverClosesThem)
{
    // The spy counts every close request sent to the server; it must stay at 0, because making
    // room never closes a container.
    QSignalSpy CloseRequests(&handler(),
                             &container::TContainerProtocolMessageHandler::sendCloseContainerMessage);
    const auto settle = [this] { return settledColumn(); };
    // Each backpack is given time to settle before the next opens, so the four stand in the order
    // they were opened.
    for (std::uint8_t id = 0; id < 4; ++id)
    {
        openBackpack(id);
        settle();
    }
    const auto Began = settle();
    ASSERT_EQ(Began.size(), 4u);
    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // Room for the upper two and 20 pixels to spare: with two backpacks 66 tall each the
        // column becomes 66 + 66 + 20 = 152.
        m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(Began[0].second + Began[1].second +
                                                                        20);
        const auto Low = settle();
        EXPECT_EQ(Low, std::vector(Began.begin(), Began.begin() + 2)) << "the upper two as they stood";
        EXPECT_EQ(m_pStorageController->numberOfContainerWidgets(), 2u);
        // The two hidden containers lose their widgets and wait in the storage.
        EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), 2u);
        m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(700);
        // Back at 700 pixels, the same ids come back with the same heights in the same order, over
        // two cycles.
        EXPECT_EQ(settle(), Began);
    }
    EXPECT_EQ(CloseRequests.count(), 0);

    // The server closes one that waits: it does not come back.
    m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(Began[0].second + 20);
    settle();
    close(Began[3].first);
    // Two still wait after the close, and growing the column shows the upper three with nothing
    // left waiting.
    EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), 2u);
    m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(700);
    EXPECT_EQ(settle(), std::vector(Began.begin(), Began.begin() + 3));
    EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), 0u);
    EXPECT_EQ(CloseRequests.count(), 0);
    expectNoWarnings();
}

// A server that opens a window for every container id gets widgets for the newest ones the column
// can show; the others wait with their data in the storage, not as widgets, and all go with the
// server's close.
TEST_F(ContainerWidgetsTest, ContainersTheColumnCannotShowWaitWithoutAWidget)
{
    for (int id = 0; id < 255; ++id)
    {
        // Each container gets its own name, from "flood box 1000" to "flood box 1254".
        open(static_cast<std::uint8_t>(id), "flood box " + std::to_string(1000 + id), 8,
             {test::makeCumulativeObject(containerThing::Coins, 7), test::makeObject(containerThing::Ring)});
    }
    QCoreApplication::processEvents();
    const std::size_t Widgets = m_pStorageController->numberOfContainerWidgets();
    EXPECT_GE(Widgets, 1u);
    // 700 / 57 is 12 in integer division, so at most 13 widgets.
    EXPECT_LE(Widgets, 700u / 57 + 1) << "no more widgets than the column could show at their smallest";
    // Every container is either shown as a widget or waits; none is dropped.
    EXPECT_EQ(Widgets + m_pStorageController->numberOfWaitingContainers(), 255u);
    const auto Shown = settledColumn();
    ASSERT_FALSE(Shown.empty());
    // The newest, id 254, stands at the bottom, while id 0 waits without a widget.
    EXPECT_EQ(Shown.back().first, 254) << "the newest shows";
    EXPECT_EQ(m_pStorageController->containerWidget(0), nullptr);

    for (int id = 0; id < 255; ++id)
    {
        close(static_cast<std::uint8_t>(id));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pStorageController->numberOfContainerWidgets(), 0u);
    EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), 0u);
    // Closing every id empties the waiting lists of both the storage and the sidebar manager.
    EXPECT_EQ(m_pSidebarManager->numberOfWaitingWidgets(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectNoWarnings();
}

// A container the server closes within the burst that opened it leaves no gap in the order the
// others came in: the newest the column can show get widgets, the older ones wait in the order
// they came, and a column with room shows them in that order top to bottom.
TEST_F(ContainerWidgetsTest, AContainerClosedWithinABurstKeepsTheOrderTheOthersCameIn)
{
    struct TCase
    {
        const char* name;
        int columnHeight;
        // By id, right after the burst's refresh.
        std::vector<int> widgets;
        std::vector<int> waiting;
        // Top to bottom, once the column is as tall as the window again.
        std::vector<int> shownAfterwards;
    };
    // Before its first widget the column counts a container at the frame's smallest, 57 pixels.
    const TCase Cases[] = {
        {"a column that shows one container at its smallest", 56, {3}, {8}, {3, 8}},
        {"a column with room for both", 700, {3, 8}, {}, {8, 3}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.name);
        // The session is dropped and set again, with deferred deletions flushed in between, so
        // each case starts with no widgets and nothing waiting.
        m_pStorageController->setGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pStorageController->setGameSession(m_Replay.session());
        // 56 pixels is one below the 57 a container counts at its smallest.
        m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(Case.columnHeight);
        // Container 9 opens and is closed by the server within the same burst, before the event
        // loop turns; it must show up neither as a widget nor as waiting.
        openBackpack(9);
        openBackpack(8);
        close(9);
        openBackpack(3);
        QCoreApplication::processEvents();
        std::vector<int> widgets;
        // The ids are checked in ascending order, matching how each case lists them.
        for (const int Id : {3, 8, 9})
        {
            if (m_pStorageController->containerWidget(static_cast<container::TContainerID>(Id)) != nullptr)
            {
                widgets.push_back(Id);
            }
        }
        EXPECT_EQ(widgets, Case.widgets);
        EXPECT_EQ(m_pStorageController->numberOfContainerWidgets(), Case.widgets.size());
        // The waiting ids are read from the sidebar manager, for the storage controller and column
        // 0, and compared in order.
        EXPECT_EQ(m_pSidebarManager->waitingKeys(m_pStorageController.get(), 0), Case.waiting);
        EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), Case.waiting.size());

        m_pSidebarManager->sidebars().front()->sidebarItem()->setHeight(700);
        std::vector<int> shown;
        // With 56 pixels, 3 stood first and 8 joins below it; with room, 8 and 3 stand in the
        // order they came, 8 on top.
        for (const auto& [Id, Height] : settledColumn())
        {
            shown.push_back(Id);
        }
        EXPECT_EQ(shown, Case.shownAfterwards);
        EXPECT_EQ(m_pStorageController->numberOfWaitingContainers(), 0u);
        // Closing what is shown leaves the next case an empty column.
        for (const int Id : Case.shownAfterwards)
        {
            close(static_cast<std::uint8_t>(Id));
        }
        QCoreApplication::processEvents();
    }
    expectNoWarnings();
}

TEST_F(ContainerWidgetsTest, AContainerHiddenByACloseRequestShowsAgainWhenTheServerKeepsIt)
{
    openBackpack(0);
    TContainerController* pController = m_pStorageController->containerWidget(0);
    ASSERT_NE(pController, nullptr);
    QQuickItem* pWidget = widget(0);
    ASSERT_TRUE(pWidget->isVisible());
    // A close request from the player hides the widget, but the controller stays registered until
    // the server closes the container.
    pController->onRequestClose();
    EXPECT_FALSE(pWidget->isVisible());
    EXPECT_EQ(m_pStorageController->containerWidget(0), pController) << "only the server closes it";

    // The server's next word about it, an update or a new opening, brings it back.
    openBackpack(0, 12);
    EXPECT_TRUE(widget(0)->isVisible());
    pController->onRequestClose();
    // A new opening of the same id reuses the same widget item and shows it again.
    open(0, "pouch", 4, {test::makeObject(containerThing::Ring)});
    EXPECT_EQ(widget(0), pWidget);
    EXPECT_TRUE(pWidget->isVisible());

    // The server's close removes it for good.
    pController->onRequestClose();
    close(0);
    EXPECT_EQ(m_pStorageController->containerWidget(0), nullptr);
    expectNoWarnings();
}

TEST_F(ContainerWidgetsTest, ClicksOnASlotBecomeTheRulesActionOrItsMenu)
{
    openBackpack();
    QQuickItem* pWidget = widget(0);
    // Slot 1 holds the ring; button 1 publishes a use according to the rules.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(pWidget, "slotClicked", Q_ARG(int, 1), Q_ARG(int, 1), Q_ARG(int, 0)));
    ASSERT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_Published[0]->getType(), input::GameActionUse);

    ASSERT_TRUE(
        QMetaObject::invokeMethod(pWidget, "slotClicked", Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 0)));
    // Button 2 publishes nothing; the menu host gets the slot's click area and a menu that starts
    // with Look and does not end with a separator.
    EXPECT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_MenuArea, input::ClickAreaContainerOrInventorySlot);
    ASSERT_FALSE(m_MenuTypes.empty());
    EXPECT_EQ(m_MenuTypes.front(), input::GameActionLook);
    EXPECT_NE(m_MenuTypes.back(), input::GameActionContextMenuSeparator);

    // An empty slot offers nothing to click.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(pWidget, "slotClicked", Q_ARG(int, 6), Q_ARG(int, 1), Q_ARG(int, 0)));
    EXPECT_EQ(m_Published.size(), 1u);
}

TEST_F(ContainerWidgetsTest, ADropOnTheFreeAreaMovesIntoTheWholeContainer)
{
    openBackpack(0);
    openBackpack(1);
    // The ring in slot 1 is dragged from container 0.
    emitFromDocument(0, "slotStartDrag", 1);
    EXPECT_TRUE(m_pDragAndDrop->isDragging());
    // -1 stands for the free area outside any slot; the move then names container 1 and slot 255.
    emitFromDocument(1, "slotDragDropped", -1);
    const auto pMove = publishedMove();
    ASSERT_NE(pMove, nullptr);
    const auto pDestination = std::dynamic_pointer_cast<input::TLocationContainerWithSlotGameActionContext>(
        pMove->getDestinationLocationContext());
    ASSERT_NE(pDestination, nullptr);
    EXPECT_EQ(pDestination->getContainerID(), 1);
    EXPECT_EQ(pDestination->getSlot(), 255);
}

TEST_F(ContainerWidgetsTest, ADragWhoseObjectChangedOrWentDropsNothing)
{
    struct TCase
    {
        const char* name;
        std::function<void()> change;
    };
    // Each case changes or removes what was dragged after the drag began: the coins in slot 0
    // change to 30, container 0 closes, or the drag controller loses its session.
    const TCase cases[] = {
        {"stack changed", [this] { openBackpack(0, 30); }},
        {"container closed", [this] { close(0); }},
        {"session ended", [this] { m_pDragAndDrop->setGameSession(nullptr); }},
    };
    for (const TCase& Case : cases)
    {
        // Each case reopens both containers with 37 coins and restores the session, so it starts
        // from the same state.
        openBackpack(0, 37);
        openBackpack(1);
        m_pDragAndDrop->setGameSession(m_Replay.session());
        m_Published.clear();
        emitFromDocument(0, "slotStartDrag", 0);
        Case.change();
        emitFromDocument(1, "slotDragDropped", 2);
        EXPECT_TRUE(m_Published.empty()) << Case.name;
    }
}

TEST_F(ContainerWidgetsTest, DraggingWithTheMouseMovesAnObjectOntoAnotherContainersSlot)
{
    openBackpack(0);
    open(1, "chest", 8, {test::makeObject(containerThing::Letter)});
    QTest::qWait(50);
    // The short wait lets both widgets lay out all eight slot items before the mouse uses their
    // positions.
    const QList<QQuickItem*> From = containerSlotItems(widget(0));
    const QList<QQuickItem*> To = containerSlotItems(widget(1));
    ASSERT_EQ(From.size(), 8);
    ASSERT_EQ(To.size(), 8);
    QQuickWindow* pWindow = m_Environment.window();
    // Onto the letter's slot, which takes the drop itself; then onto an empty slot, which leaves
    // the drop to the container as a whole.
    for (const auto& [Target, ExpectedSlot] : {std::make_pair(To[0], 0), std::make_pair(To[2], 255)})
    {
        m_Published.clear();
        // The press is 17 pixels into the slot's item; two small moves follow it, and the drag has
        // to have started before the move to the midpoint.
        const QPoint Start = From[1]->mapToScene(QPointF(17, 17)).toPoint();
        const QPoint End = Target->mapToScene(QPointF(17, 17)).toPoint();
        QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, Start);
        QTest::mouseMove(pWindow, Start + QPoint(3, 3));
        QTest::mouseMove(pWindow, Start + QPoint(8, 8));
        ASSERT_TRUE(m_pDragAndDrop->isDragging());
        QTest::mouseMove(pWindow, (Start + End) / 2);
        QTest::mouseMove(pWindow, End);
        QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, End);
        // Two passes of the event loop let the release and whatever it queues be handled before
        // the results are checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_pDragAndDrop->isDragging());
        // The slot the drag started on reports no click for the release.
        ASSERT_EQ(m_Published.size(), 1u);
        const auto pMove = publishedMove();
        ASSERT_NE(pMove, nullptr);
        const auto pSource = std::dynamic_pointer_cast<input::TLocationContainerWithSlotGameActionContext>(
            pMove->getSourceLocationContext());
        const auto pDestination =
            std::dynamic_pointer_cast<input::TLocationContainerWithSlotGameActionContext>(
                pMove->getDestinationLocationContext());
        ASSERT_NE(pSource, nullptr);
        ASSERT_NE(pDestination, nullptr);
        // The move starts at container 0, slot 1, the ring, for both targets.
        EXPECT_EQ(pSource->getContainerID(), 0);
        EXPECT_EQ(pSource->getSlot(), 1);
        EXPECT_EQ(pDestination->getContainerID(), 1);
        EXPECT_EQ(pDestination->getSlot(), ExpectedSlot);
    }
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
