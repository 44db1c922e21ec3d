// The fixed panels of sidebar 0 with their real documents: their order, the hit point and mana
// bars, the button bar with its shop button, and the premium panel.
#include "gamewindow/sidebarpanelsmanager.h"

#include "config/clientoptions.h"
#include "game/playerdata.h"
#include "game/premiumprotocolmessagehandler.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/buttonbarcontroller.h"
#include "gamewindow/hitpointmanabarcontroller.h"
#include "gamewindow/premiummessage.h"
#include "gamewindow/premiumpanelcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/storebuttoncontroller.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"
#include "support/fakeclockservice.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace
{

using quelm::config::ESidebarPanel;
using quelm::gamewindow::EPanelType;
using quelm::gamewindow::TButtonBarController;
using quelm::gamewindow::THitpointManabarController;
using quelm::gamewindow::TPremiumPanelController;
using quelm::gamewindow::TSidebarManager;
using quelm::gamewindow::TSidebarPanelsManager;
using quelm::gamewindow::TStoreButtonController;
using quelm::input::IGameAction;

// panelOrderFrom keeps the saved panels in their saved order, drops repeats and values that are
// none of the four panels, then appends each missing panel in the order Minimap, InventoryStatus,
// HitpointManabar, Buttons. For example, {Minimap, Minimap, HitpointManabar} keeps Minimap once,
// then HitpointManabar, then adds InventoryStatus and Buttons.
TEST(PanelOrder, SavedOrderFirstThenTheMissingPanelsEachOnce)
{
    const struct
    {
        std::vector<EPanelType> saved;
        std::vector<EPanelType> expected;
    } Cases[] = {
        {{},
         {ESidebarPanel::Minimap, ESidebarPanel::InventoryStatus, ESidebarPanel::HitpointManabar,
          ESidebarPanel::Buttons}},
        {{ESidebarPanel::Buttons, ESidebarPanel::Minimap},
         {ESidebarPanel::Buttons, ESidebarPanel::Minimap, ESidebarPanel::InventoryStatus,
          ESidebarPanel::HitpointManabar}},
        {{ESidebarPanel::Minimap, ESidebarPanel::Minimap, ESidebarPanel::HitpointManabar},
         {ESidebarPanel::Minimap, ESidebarPanel::HitpointManabar, ESidebarPanel::InventoryStatus,
          ESidebarPanel::Buttons}},
        {{static_cast<EPanelType>(7), ESidebarPanel::Buttons},
         {ESidebarPanel::Buttons, ESidebarPanel::Minimap, ESidebarPanel::InventoryStatus,
          ESidebarPanel::HitpointManabar}},
    };
    // Each case is checked on its own, so one failing order does not hide the others.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(quelm::gamewindow::panelOrderFrom(Case.saved), Case.expected);
    }
}

// Builds a real QML environment with an 800x600 game window item, client options, a sidebar
// manager and the panels' manager, so each test works on live panel documents.
class SidebarPanelsTest : public ::testing::Test
{
protected:
    SidebarPanelsTest()
    {
        // Registered on the engine before makePanels creates the panel documents, which load
        // through that same engine.
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The game window hangs under the window's content item, so its children show when a test
        // shows the window.
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pGameWindow->setSize(QSizeF(800, 600));
        m_pOptions = m_Environment.makeClientOptions();
        // The cast gives nullptr a pointer type for the constructor's last argument.
        m_pSidebarManager = std::make_shared<TSidebarManager>(
            m_Environment.engine(), new QQuickItem(m_pGameWindow), static_cast<QQuickItem*>(nullptr));
        makePanels();
    }

    // Teardown order matters: resetting the panels first lets their manager write the order of
    // panels still in the sidebar, and flushing deferred deletes lets teardown warnings arrive
    // before the check that none were logged.
    ~SidebarPanelsTest() override
    {
        m_pPanels.reset();
        m_pSidebarManager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Tests call this again to simulate a restart: the old manager's destruction saves the order,
    // and the new one reads it back from the same options.
    void makePanels()
    {
        // Resetting first is needed because make_unique runs before the assignment; without it,
        // the new manager would read the options before the old one had written its order.
        m_pPanels.reset();
        m_pPanels = std::make_unique<TSidebarPanelsManager>(m_pSidebarManager, m_pOptions, nullptr,
                                                            m_pGameWindow, m_Environment.engine());
        // Actions from an earlier manager are dropped; the old connection goes away with the old
        // object.
        m_Published.clear();
        QObject::connect(m_pPanels.get(), &TSidebarPanelsManager::publishGameAction,
                         [this](std::shared_ptr<IGameAction> pAction) { m_Published.push_back(pAction); });
    }

    // findChild searches all descendants by objectName; a missing child is recorded as a failure
    // but still returns null, so the caller must be able to handle that.
    QObject* child(QObject* pRoot, const char* pName) const
    {
        QObject* pChild = pRoot->findChild<QObject*>(QString::fromLatin1(pName));
        EXPECT_NE(pChild, nullptr) << pName;
        return pChild;
    }

    // Reads the identifier through the base controller, as the sidebar sees every panel.
    static int identifierOf(const quelm::gamewindow::TSidebarPanelControllerBase* pPanel)
    {
        return pPanel->identifier();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::unique_ptr<TSidebarPanelsManager> m_pPanels;
    // Every action the manager publishes, in the order published.
    std::vector<std::shared_ptr<IGameAction>> m_Published;
};

// The panels are parented to the upper pane of the first sidebar, the only one the fixture
// creates.
TEST_F(SidebarPanelsTest, PanelsStandInTheUpperPaneInTheSavedOrderWithThePremiumPanelLast)
{
    QQuickItem* pUpperPane = m_pSidebarManager->sidebars().front()->upperPane();
    for (QQuickItem* pItem :
         {m_pPanels->hitpointManabar()->panelQuickItem(), m_pPanels->buttonBar()->panelQuickItem(),
          m_pPanels->premiumPanel()->panelQuickItem()})
    {
        EXPECT_EQ(pItem->parentItem(), pUpperPane);
    }
    // The minimap and the inventory keep numbers 1 and 2 for when they come.
    EXPECT_EQ(identifierOf(m_pPanels->hitpointManabar()), 3);
    EXPECT_EQ(identifierOf(m_pPanels->buttonBar()), 4);
    EXPECT_EQ(identifierOf(m_pPanels->premiumPanel()), 5);

    // Reordering hands out new numbers after the highest one used: 6 and 7 go to the minimap and
    // inventory slots, so hit points gets 8, the button bar 9 and premium 10.
    m_pPanels->reorderPanelsFromClientOptions();
    EXPECT_EQ(identifierOf(m_pPanels->hitpointManabar()), 8);
    EXPECT_EQ(identifierOf(m_pPanels->buttonBar()), 9);
    EXPECT_EQ(identifierOf(m_pPanels->premiumPanel()), 10);
}

// The order is written when the manager is destroyed and is taken from the identifiers the
// documents hold, not from the controllers' starting order.
TEST_F(SidebarPanelsTest, TheOrderTheSidebarShowsAtExitIsTheOneSaved)
{
    // The player swaps the button bar above the hit points.
    m_pPanels->buttonBar()->panelQuickItem()->setProperty("identifier", 3);
    m_pPanels->hitpointManabar()->panelQuickItem()->setProperty("identifier", 4);
    // Destroying the manager writes the order sorted by identifier: the button bar's 3 now comes
    // before the hit point bar's 4.
    m_pPanels.reset();
    EXPECT_EQ(m_pOptions->sidebarPanelsManagerOptions().panelsOrder,
              (std::vector<EPanelType>{ESidebarPanel::Minimap, ESidebarPanel::InventoryStatus,
                                       ESidebarPanel::Buttons, ESidebarPanel::HitpointManabar}));

    // The rebuilt manager reads that saved order back, so the button bar gets the smaller
    // identifier.
    makePanels();
    EXPECT_LT(identifierOf(m_pPanels->buttonBar()), identifierOf(m_pPanels->hitpointManabar()));
}

// Once a panel's document is gone, the manager must not overwrite a good saved order with a
// partial one.
TEST_F(SidebarPanelsTest, AnOrderIsNotSavedFromPanelsAlreadyTornDown)
{
    quelm::config::TSidebarPanelsManagerOptions Saved;
    Saved.panelsOrder = {ESidebarPanel::Buttons, ESidebarPanel::HitpointManabar, ESidebarPanel::Minimap,
                         ESidebarPanel::InventoryStatus};
    m_pPanels.reset();
    m_pOptions->setSidebarPanelsManagerOptions(Saved);
    makePanels();
    // The button bar's document goes first, as it does when the sidebar is torn down before the
    // panels' manager.
    delete m_pPanels->buttonBar()->panelQuickItem();
    // A controller whose document is deleted reports -1 as its identifier.
    EXPECT_EQ(m_pPanels->buttonBar()->identifier(), -1);
    m_pPanels.reset();
    // The options still hold exactly the order set before the panels were rebuilt.
    EXPECT_EQ(m_pOptions->sidebarPanelsManagerOptions(), Saved);
}

// The fill is current over maximum: 120 of 150 gives 0.8, and a maximum of 0 gives an empty bar
// rather than a division by zero.
TEST_F(SidebarPanelsTest, HitPointAndManaBarsFollowThePlayerData)
{
    THitpointManabarController* pPanel = m_pPanels->hitpointManabar();
    auto pPlayerData = std::make_shared<quelm::game::TPlayerData>(0, 0);
    pPlayerData->setHitPoints(120);
    pPlayerData->setMaxHitPoints(150);
    pPlayerData->setMana(20);
    pPlayerData->setMaxMana(0);
    // Connecting pushes the current values at once, so the bars show 120 before any change
    // arrives.
    pPanel->connectToPlayerData(pPlayerData);
    QQuickItem* pItem = pPanel->panelQuickItem();
    QObject* pHitpoints = child(pItem, "hitpointsBar");
    QObject* pMana = child(pItem, "manaBar");
    EXPECT_EQ(pHitpoints->property("currentValue").toInt(), 120);
    const auto fillOf = [this](QObject* pBar)
    { return child(pBar, "energyBarFill")->property("fillPercent").toDouble(); };
    EXPECT_DOUBLE_EQ(fillOf(pHitpoints), 0.8);
    EXPECT_DOUBLE_EQ(fillOf(pMana), 0.0) << "a maximum of 0 is an empty bar";

    // The spies start after the first values, so they count only the changes below.
    QSignalSpy Current(pPanel, &THitpointManabarController::currentHitpointsChanged);
    QSignalSpy Maximum(pPanel, &THitpointManabarController::maxHitpointsChanged);
    QSignalSpy Mana(pPanel, &THitpointManabarController::currentManaChanged);
    // 200 over a maximum of 150 is clamped to a full bar of 1.0.
    pPlayerData->setHitPoints(200);
    // Mana is set to the 20 it already holds, so no mana signal may follow.
    pPlayerData->setMana(20);
    // The player data tells of its changes at the next turn, the bars take them at the one after.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Current.count(), 1);
    EXPECT_EQ(Maximum.count(), 0);
    EXPECT_EQ(Mana.count(), 0) << "an unchanged value is no news";
    EXPECT_DOUBLE_EQ(fillOf(pHitpoints), 1.0) << "above the maximum is a full bar";

    // Disconnecting with null leaves the bars on their last values; the later change to 5 is
    // ignored.
    pPanel->connectToPlayerData(nullptr);
    pPlayerData->setHitPoints(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(pPanel->currentHitpoints(), 200) << "between sessions the last values stay";
}

// Each button's clicked signal is invoked directly and must publish exactly one action of the
// expected type.
TEST_F(SidebarPanelsTest, TheButtonBarPublishesWhatItsButtonsAskFor)
{
    QQuickItem* pItem = m_pPanels->buttonBar()->panelQuickItem();
    const struct
    {
        const char* button;
        int type;
        int widget;
    } Cases[] = {{"skillsButton", quelm::input::GameActionToggleWidget, 0},
                 {"battleListButton", quelm::input::GameActionToggleWidget, 1},
                 {"vipButton", quelm::input::GameActionToggleWidget, 2},
                 {"unjustifiedPointsButton", quelm::input::GameActionToggleWidget, 3},
                 {"preyButton", quelm::input::GameActionToggleWidget, 4},
                 {"questLogButton", quelm::input::GameActionOpenQuestLog, -1},
                 {"optionsButton", quelm::input::GameActionOpenOptionDialog, -1}};
    for (const auto& Case : Cases)
    {
        m_Published.clear();
        QMetaObject::invokeMethod(child(pItem, Case.button), "clicked");
        ASSERT_EQ(m_Published.size(), 1u) << Case.button;
        EXPECT_EQ(m_Published[0]->getType(), Case.type) << Case.button;
        if (Case.widget >= 0)
        {
            const auto* pToggle =
                static_cast<const quelm::input::TGameActionToggleWidget*>(m_Published[0].get());
            EXPECT_EQ(pToggle->getWidgetKind(), Case.widget);
            // Every toggle from the button bar is expected to carry sidebar index 255.
            EXPECT_EQ(pToggle->getSidebarIndex(), 255);
        }
    }
    // After the loop the only published action is the one from the last case, the options button,
    // which asks for page 0.
    const auto* pOptions =
        static_cast<const quelm::input::TGameActionOpenOptionDialog*>(m_Published[0].get());
    EXPECT_EQ(pOptions->getOptionPage(), 0);
}

// The controller's visibility calls set both its own property and the checked state of the button
// in the document.
TEST_F(SidebarPanelsTest, TheWidgetTogglesShowWhichWidgetsAreOpen)
{
    TButtonBarController* pBar = m_pPanels->buttonBar();
    QObject* pVip = child(pBar->panelQuickItem(), "vipButton");
    pBar->onWidgetVisible(quelm::gamewindow::EWidgetType::Vip);
    EXPECT_TRUE(pBar->vipWidgetVisible());
    EXPECT_TRUE(pVip->property("checked").toBool());
    pBar->onWidgetHidden(quelm::gamewindow::EWidgetType::Vip);
    EXPECT_FALSE(pVip->property("checked").toBool());
}

// With no sidebar room for the widget, its opening is refused: nothing answers the request, and
// the button keeps showing the closed widget.
TEST_F(SidebarPanelsTest, ARefusedWidgetButtonStaysUnpressedWithItsOpenTooltip)
{
    // A shown window is needed here because the clicks below go through real mouse events rather
    // than invoked signals.
    ASSERT_TRUE(m_Environment.showWindow(800, 600));
    TButtonBarController* pBar = m_pPanels->buttonBar();
    pBar->setControllButtonsVisible(true);
    // Two frames let the newly shown control buttons get their positions before the clicks are
    // aimed at them.
    ASSERT_TRUE(m_Environment.waitForFrames(2, 5000));
    const struct
    {
        const char* button;
        const char* openTooltip;
    } Cases[] = {{"skillsButton", "buttonbar_skillswidget_open_tooltip"},
                 {"battleListButton", "buttonbar_battlewidget_open_tooltip"},
                 {"vipButton", "buttonbar_vipwidget_open_tooltip"},
                 {"unjustifiedPointsButton", "buttonbar_unjustwidget_open_tooltip"},
                 {"preyButton", "buttonbar_preywidget_open_tooltip"}};
    for (const auto& Case : Cases)
    {
        auto* pButton = qobject_cast<QQuickItem*>(child(pBar->panelQuickItem(), Case.button));
        ASSERT_NE(pButton, nullptr);
        const auto* pTooltip = pButton->findChild<quelm::qmlcomponents::TTooltipQuickItem*>();
        ASSERT_NE(pTooltip, nullptr) << Case.button;
        m_Published.clear();
        // The click goes to the button's centre mapped into scene coordinates, which is where the
        // window delivers mouse events.
        QTest::mouseClick(
            m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
            pButton->mapToScene(QPointF(pButton->width() / 2, pButton->height() / 2)).toPoint());
        // Exactly one published action shows that the click reached this button; nothing answers
        // it, so the widget stays closed.
        ASSERT_EQ(m_Published.size(), 1u) << Case.button << ": the click missed the button";
        // With no answer, the button must not show itself as pressed.
        EXPECT_FALSE(pButton->property("checked").toBool()) << Case.button;
        // The tooltip still offers to open the widget, since it never opened.
        EXPECT_EQ(pTooltip->text().toStdString(), qtTrId(Case.openTooltip).toStdString()) << Case.button;
    }
}

// The control buttons start hidden; the drop-down toggles them and stores the state in the panel
// options.
TEST_F(SidebarPanelsTest, TheDropDownButtonShowsTheControlButtonsAndTheOptionsKeepIt)
{
    TButtonBarController* pBar = m_pPanels->buttonBar();
    QObject* pButtonBar = child(pBar->panelQuickItem(), "buttonBar");
    QSignalSpy Written(m_pOptions.get(), &quelm::config::TClientOptions::panelOptionsChanged);
    EXPECT_FALSE(pButtonBar->property("visible").toBool());
    QMetaObject::invokeMethod(child(pBar->panelQuickItem(), "dropDownButton"), "clicked");
    EXPECT_TRUE(pBar->controllButtonsVisible());
    EXPECT_TRUE(m_pOptions->panelOptions().controllButtonsVisible);
    // Setting the value the bar already has writes nothing, so only the click and the following
    // toggle count as writes.
    pBar->setControllButtonsVisible(true);
    // The toggle turns the buttons off again, and the options follow.
    pBar->onDropdownButtonClicked();
    EXPECT_FALSE(m_pOptions->panelOptions().controllButtonsVisible);
    EXPECT_EQ(Written.count(), 2) << "setting the value it has writes nothing";

    // This toggle turns them back on, so the rebuilt manager must read true from the stored
    // options.
    pBar->onDropdownButtonClicked();
    makePanels();
    EXPECT_TRUE(m_pPanels->buttonBar()->controllButtonsVisible()) << "a new start reads the stored value";
}

// The logout button only opens a warning; the game is left only when the dialog answers Yes.
TEST_F(SidebarPanelsTest, TheLogoutWarningLeavesTheGameOnlyOnYes)
{
    TButtonBarController* pBar = m_pPanels->buttonBar();
    QObject* pLogout = child(pBar->panelQuickItem(), "logoutButton");
    QMetaObject::invokeMethod(pLogout, "clicked");
    // The answer slot is invoked by name, as the dialog would call it; No publishes nothing.
    QMetaObject::invokeMethod(pBar, "onLogoutRequestConfirmedOrCanceled",
                              Q_ARG(quelm::gamewindow::EMessageDialogButtonIdentifier,
                                    quelm::gamewindow::EMessageDialogButtonIdentifier::No));
    EXPECT_TRUE(m_Published.empty());
    QMetaObject::invokeMethod(pBar, "onLogoutRequestConfirmedOrCanceled",
                              Q_ARG(quelm::gamewindow::EMessageDialogButtonIdentifier,
                                    quelm::gamewindow::EMessageDialogButtonIdentifier::Yes));
    ASSERT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_Published[0]->getType(), quelm::input::GameActionQuitGame);
    // The quit action asks to show the character selection, value 1.
    EXPECT_EQ(static_cast<const quelm::input::TGameActionQuitGame*>(m_Published[0].get())
                  ->getShowCharacterSelection(),
              1);
    // Closes the dialog the logout click opened, before the fixture tears the panels down.
    pBar->closeLogoutDialog();
}

// Without a deep link, the shop button asks for service type 0.
TEST_F(SidebarPanelsTest, TheShopButtonOpensTheShopWhereTheServerPointedAndShowsItsBadges)
{
    TStoreButtonController& Store = m_pPanels->buttonBar()->storeButton();
    QQuickItem* pItem = m_pPanels->buttonBar()->panelQuickItem();
    QObject* pButton = child(pItem, "storeButton");
    auto pHandler = std::make_shared<quelm::store::TStoreProtocolMessageHandler>(
        std::make_shared<quelm::store::TStoreStorage>(), nullptr);
    Store.connectToStoreHandler(pHandler);

    QMetaObject::invokeMethod(pButton, "clicked");
    ASSERT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(static_cast<const quelm::input::TGameActionOpenStoreWithServiceType*>(m_Published[0].get())
                  ->getServiceType(),
              0);

    // A deep link from the server highlights the button and makes the next click open service type
    // 3.
    emit pHandler->storeDeeplinkChanged(3);
    EXPECT_TRUE(Store.highlighted());
    EXPECT_TRUE(child(pItem, "storeButtonHighlight")->property("visible").toBool());
    QMetaObject::invokeMethod(pButton, "clicked");
    EXPECT_EQ(static_cast<const quelm::input::TGameActionOpenStoreWithServiceType*>(m_Published[1].get())
                  ->getServiceType(),
              3);
    // Opening the shop dialog clears the highlight and resets the service type to 0.
    emit pHandler->requestOpenStoreDialog();
    EXPECT_FALSE(Store.highlighted());
    EXPECT_EQ(Store.serviceType(), 0);

    QSignalSpy Changed(&Store, &TStoreButtonController::changed);
    // Both badges turning on emits changed twice; the same values again emit nothing.
    emit pHandler->storeButtonIndicatorsChanged(true, true);
    EXPECT_EQ(Changed.count(), 2);
    emit pHandler->storeButtonIndicatorsChanged(true, true);
    EXPECT_EQ(Changed.count(), 2);
    EXPECT_TRUE(child(pItem, "storeButtonNewBadge")->property("visible").toBool());
    EXPECT_TRUE(child(pItem, "storeButtonSaleBadge")->property("visible").toBool());
}

// Adds a premium time store on a fake clock and both session handlers, so premium state and time
// are under the test's control.
class PremiumPanelTest : public SidebarPanelsTest
{
protected:
    PremiumPanelTest()
    {
        m_pPanel = m_pPanels->premiumPanel();
        m_pPanel->setPremiumTimeStorage(m_pStorage);
    }

    // A negative day count stores an expiry of 0; otherwise the expiry is now plus whole days plus
    // 60 seconds, for example 3 days gives now + 259260, so the time left is a little over the
    // given number of days.
    void setPremiumDaysLeft(bool Premium, int Days)
    {
        const auto Now = static_cast<std::uint32_t>(m_pClock->getCurrentDateTime().toSecsSinceEpoch());
        m_pStorage->setPremiumTime(Premium,
                                   Days < 0 ? 0 : Now + static_cast<std::uint32_t>(Days) * 86400u + 60u);
    }

    // Connecting the handlers starts a session, which is when the panel decides whether to show.
    void startSession() { m_pPanel->connectToSessionHandlers(m_pPremiumHandler, m_pStoreHandler); }

    bool panelVisible() const { return m_pPanel->panelQuickItem()->isVisible(); }

    std::shared_ptr<quelm::test::TFakeClockService> m_pClock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<quelm::game::TPremiumTimeStorage> m_pStorage =
        std::make_shared<quelm::game::TPremiumTimeStorage>(m_pClock);
    std::shared_ptr<quelm::game::TPremiumProtocolMessageHandler> m_pPremiumHandler =
        std::make_shared<quelm::game::TPremiumProtocolMessageHandler>();
    std::shared_ptr<quelm::store::TStoreProtocolMessageHandler> m_pStoreHandler =
        std::make_shared<quelm::store::TStoreProtocolMessageHandler>(
            std::make_shared<quelm::store::TStoreStorage>(), nullptr);
    TPremiumPanelController* m_pPanel = nullptr;
};

// A free account shows the panel, premium with 3 days left shows it, premium with 4 days shows it
// only if the option asks for it, and a free account with a 10-day expiry does not show it.
TEST_F(PremiumPanelTest, ThePanelShowsForFreeAccountsAndRunningOutPremium)
{
    const struct
    {
        bool premium;
        int days;
        bool desired;
        bool shown;
    } Cases[] = {{false, -1, false, true},
                 {true, 3, false, true},
                 {true, 4, false, false},
                 {true, 4, true, true},
                 {false, 10, false, false}};
    for (const auto& Case : Cases)
    {
        setPremiumDaysLeft(Case.premium, Case.days);
        m_pOptions->generalOptions()->setDesiredIsPremiumPanelVisible(Case.desired);
        // Disconnecting both handlers ends any earlier session and hides the panel before the next
        // case starts one.
        m_pPanel->connectToSessionHandlers(nullptr, nullptr);
        EXPECT_FALSE(panelVisible());
        startSession();
        EXPECT_EQ(panelVisible(), Case.shown) << Case.premium << " " << Case.days << " " << Case.desired;
    }
}

// Exactly 1 day uses the singular text; 0 and 2 use the plural, each with the number filled in.
TEST_F(PremiumPanelTest, TheRenewMessageCountsDays)
{
    quelm::gamewindow::TPremiumMessageRenewPremium Renew;
    const struct
    {
        std::uint16_t days;
        const char* id;
    } Cases[] = {
        {1, "premium_time_expires"}, {0, "premium_time_expires_plural"}, {2, "premium_time_expires_plural"}};
    for (const auto& Case : Cases)
    {
        Renew.setRemainingDays(Case.days);
        EXPECT_EQ(Renew.message(), qtTrId(Case.id).arg(Case.days));
    }
    EXPECT_EQ(Renew.imageUrl(), QStringLiteral("image://premium-icons/14"));
}

// A repeated trigger reuses the same message object, yet each repetition keeps its own row, in the
// server's order.
TEST_F(PremiumPanelTest, FeatureListsShowInTheServersOrderWithRepetitions)
{
    startSession();
    emit m_pPremiumHandler->newPremiumFeatureList({quelm::game::PREMIUM_TRIGGER_XP_BOOST,
                                                   quelm::game::PREMIUM_TRIGGER_XP_BOOST,
                                                   quelm::game::PREMIUM_TRIGGER_ARENA});
    // The list shows when the loop turns.
    QCoreApplication::processEvents();
    const QList<QObject*> Messages = m_pPanel->premiumMessages();
    ASSERT_EQ(Messages.size(), 3);
    EXPECT_EQ(Messages[0], Messages[1]);
    EXPECT_EQ(Messages[2]->property("message").toString(), qtTrId("premium_feature_arena"));
    // Maximizing the panel opens the list, so the repeater and the feature list become visible.
    m_pPanel->maximizePanel();
    QObject* pRepeater = child(m_pPanel->panelQuickItem(), "premiumMessageRepeater");
    EXPECT_EQ(pRepeater->property("count").toInt(), 3);
    EXPECT_TRUE(child(m_pPanel->panelQuickItem(), "premiumFeatureList")->property("visible").toBool());
}

// A burst of the server's lists shows the last one once, when the loop turns; the same list again
// leaves the document's rows as they are.
TEST_F(PremiumPanelTest, ABurstOfListsShowsTheLastOnceAndTheSameListAgainChangesNothing)
{
    // Lists that arrive in one turn of the loop are merged: only the last list is applied, with
    // one change signal.
    startSession();
    QSignalSpy Changed(m_pPanel, &TPremiumPanelController::premiumMessagesChanged);
    for (const auto Trigger : {quelm::game::PREMIUM_TRIGGER_MARKET, quelm::game::PREMIUM_TRIGGER_HOUSE,
                               quelm::game::PREMIUM_TRIGGER_ARENA})
    {
        emit m_pPremiumHandler->newPremiumFeatureList({Trigger});
    }
    // Nothing changes until the event loop turns.
    EXPECT_EQ(Changed.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(Changed.count(), 1);
    ASSERT_EQ(m_pPanel->premiumMessages().size(), 1);
    EXPECT_EQ(m_pPanel->premiumMessages()[0]->property("message").toString(),
              qtTrId("premium_feature_arena"));
    // A list equal to the one shown causes no change signal and leaves the rows as they are.
    emit m_pPremiumHandler->newPremiumFeatureList({quelm::game::PREMIUM_TRIGGER_ARENA});
    QCoreApplication::processEvents();
    EXPECT_EQ(Changed.count(), 1);
}

// Deep links to service types 0 and 6 do not highlight the maximize button.
TEST_F(PremiumPanelTest, AShortHighlightNeverCutsALongOneAndMaximisingEndsIt)
{
    startSession();
    for (const int ServiceType : {0, 6})
    {
        emit m_pStoreHandler->storeDeeplinkChanged(ServiceType);
        EXPECT_FALSE(m_pPanel->highlightMaximizeButton()) << ServiceType;
    }
    // A deep link to type 2 gives a long highlight of more than 5000 ms, and a feature list
    // arriving afterwards does not cut it short.
    emit m_pStoreHandler->storeDeeplinkChanged(2);
    emit m_pPremiumHandler->newPremiumFeatureList({quelm::game::PREMIUM_TRIGGER_MARKET});
    EXPECT_GT(m_pPanel->remainingHighlightTime(), 5000);

    m_pPanel->stopHighlight();
    // After a stop, a feature list alone gives a short highlight of at most 5000 ms.
    emit m_pPremiumHandler->newPremiumFeatureList({quelm::game::PREMIUM_TRIGGER_MARKET});
    EXPECT_LE(m_pPanel->remainingHighlightTime(), 5000);
    emit m_pStoreHandler->storeDeeplinkChanged(2);
    EXPECT_GT(m_pPanel->remainingHighlightTime(), 5000) << "a deep link extends a short highlight";

    // Maximizing ends the highlight, and while the panel is open neither a deep link nor a feature
    // list brings it back.
    m_pPanel->maximizePanel();
    EXPECT_FALSE(m_pPanel->highlightMaximizeButton());
    emit m_pStoreHandler->storeDeeplinkChanged(2);
    emit m_pPremiumHandler->newPremiumFeatureList({quelm::game::PREMIUM_TRIGGER_MARKET});
    EXPECT_FALSE(m_pPanel->highlightMaximizeButton()) << "an open panel is not highlighted";
}

// Premium with 30 days left starts hidden; each reevaluate action switches the panel's visibility,
// and the manager reports the new state.
TEST_F(PremiumPanelTest, TheOptionAndTheTutorialShowAndHideThePanel)
{
    setPremiumDaysLeft(true, 30);
    startSession();
    ASSERT_FALSE(panelVisible());
    QSignalSpy Visible(m_pPanels.get(), &TSidebarPanelsManager::premiumPanelIsVisibleChanged);
    const auto Reevaluate =
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionReevaluatePremiumPanel);
    m_pPanels->handleGameAction(Reevaluate);
    EXPECT_TRUE(panelVisible());
    ASSERT_EQ(Visible.count(), 1);
    EXPECT_TRUE(Visible.at(0).at(0).toBool());
    // A second reevaluate hides the panel again.
    m_pPanels->handleGameAction(Reevaluate);
    EXPECT_FALSE(panelVisible());

    setPremiumDaysLeft(false, -1);
    // For a free account, tutorial mode 0 shows the panel and tutorial mode 1 hides it.
    m_pPanels->handleGameAction(std::make_shared<quelm::input::TGameActionChangeTutorialModeEnabled>(0));
    EXPECT_TRUE(panelVisible());
    m_pPanels->handleGameAction(std::make_shared<quelm::input::TGameActionChangeTutorialModeEnabled>(1));
    EXPECT_FALSE(panelVisible());
}

} // namespace
