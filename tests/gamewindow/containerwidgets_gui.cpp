// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// A container window and the inventory panel drawn in a real window from a replayed game: the
// stack's count in its slot, empty slots left alike, and no QML warning.
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "container/containerprotocolmessagehandler.h"
#include "creatures/vipstorage.h"
#include "creatures/vipwidgetgameactionprovider.h"
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/skillsrows.h"
#include "gamewindow/skillswidgetcontroller.h"
#include "gamewindow/vipwidgetcontroller.h"
#include "input/gameactionruleset.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"
#include "trade/npctradeprotocolmessagehandler.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <tuple>

namespace
{

namespace slotsWire = quelm::protobuf::protocol;
namespace slotsThing = quelm::assetgenerator::object;

// Builds the path a grab is saved under, inside the directory the build passes as
// QUELM_TEST_ARTIFACT_DIR; both tests save their grab before the checks that could stop them, so
// the picture exists for a failed run too.
QString slotsArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// The slot items of a document, in the order the document lays them out.
QList<QQuickItem*> slotItemsOf(QQuickItem* pRoot)
{
    // The container document and the inventory document name their slot mouse areas alike, so one
    // lookup serves both and the index of an item follows the layout order.
    return quelm::test::itemsNamed(pRoot, QStringLiteral("containerMouseArea"));
}

// Pixels inside two slots' frames that differ clearly between them.
int differingPixels(const QImage& Grab, QQuickItem* pSlot, QQuickItem* pOtherSlot)
{
    // Both squares start 2 pixels inside each slot's top left corner; mapToScene gives window
    // coordinates, which are the coordinates the grab is indexed by, and the 30 by 30 square stays
    // within the slot's frame.
    const QPoint Origin = pSlot->mapToScene(QPointF(2, 2)).toPoint();
    const QPoint OtherOrigin = pOtherSlot->mapToScene(QPointF(2, 2)).toPoint();
    int differing = 0;
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 30; ++x)
        {
            const QColor Here(Grab.pixel(Origin + QPoint(x, y)));
            const QColor There(Grab.pixel(OtherOrigin + QPoint(x, y)));
            // A pixel counts only when the summed red, green and blue differences pass 60:
            // (200,200,200) against (170,180,190) sums 30+20+10 = 60 and is not counted, one more
            // unit in any channel is.
            differing += std::abs(Here.red() - There.red()) + std::abs(Here.green() - There.green()) +
                                     std::abs(Here.blue() - There.blue()) >
                                 60
                             ? 1
                             : 0;
        }
    }
    // Ranges from 0, for two squares that match everywhere, to 900, for 30 times 30 pixels that
    // all differ.
    return differing;
}

TEST(ContainerWidgetsDrawingTest, AStacksCountShowsInItsSlotAndEmptySlotsLookAlike)
{
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::test::TEnteredWorldReplay replay;
    QQuickWindow* pWindow = environment.window();
    // Window and game window are 420 by 360; the columns take the left 200 pixels, and the
    // inventory is placed at x 220 so the two never overlap in the grab.
    pWindow->resize(420, 360);
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(420, 360));
    auto* pColumns = new QQuickItem(pGameWindow);
    pColumns->setSize(QSizeF(200, 360));
    const auto pOptions = environment.makeClientOptions();
    auto pSidebars = std::make_shared<quelm::gamewindow::TSidebarManager>(environment.engine(), pColumns,
                                                                          static_cast<QQuickItem*>(nullptr));
    for (const auto& pSidebar : pSidebars->sidebars())
    {
        // Each sidebar gets the full height, so the opened container has room and is shown rather
        // than left waiting.
        pSidebar->sidebarItem()->setSize(QSizeF(176, 360));
    }
    // The image providers are registered before the controllers below create their documents.
    quelm::shared::registerImagestripImageProviders(*environment.engine());
    // The container controller gets empty services, because this test only draws and never clicks.
    quelm::gamewindow::TContainerStorageController containers(pSidebars, {}, pGameWindow);
    containers.setGameSession(replay.session());
    // The inventory document is handed to its controller before the session, and the session only
    // once both are in place.
    quelm::gamewindow::TPlayerInventoryAndStatusController inventory(pOptions);
    QQuickItem* pInventory = quelm::qmlcomponents::createQmlItem(
        QUrl(QStringLiteral("qrc:/qml/inventory.qml")), environment.engine(), pGameWindow, nullptr);
    pInventory->setPosition(QPointF(220, 10));
    pInventory->setWidth(180);
    inventory.setPanelQuickItem(pInventory);
    inventory.setGameSession(replay.session());

    auto& handler = *replay.session()->getContainerProtocolMessageHandler();
    // Opens container 0 with eight places: a stack of 37 coins in slot 0, a ring in slot 1 and six
    // empty slots.
    handler.handleContainerMessage(
        quelm::test::makeOpenContainer(0, slotsThing::Chest, "backpack", 8,
                                       {quelm::test::makeCumulativeObject(slotsThing::Coins, 37),
                                        quelm::test::makeObject(slotsThing::Ring)})
            .GetExtension(slotsWire::GameserverMessageContainer::extension));
    // Puts a ring in inventory slot 9, which the checks below find as the finger slot.
    handler.handleSetInventoryMessage(
        quelm::test::makeSetInventory(9, quelm::test::makeObject(slotsThing::Ring))
            .GetExtension(slotsWire::GameserverMessageSetInventory::extension));
    // The window is shown only after the data arrived; the wait allows up to 10 seconds for it to
    // be exposed.
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));

    QQuickItem* pContainer = containers.containerWidget(0)->widgetQuickItem();
    const QList<QQuickItem*> ContainerSlots = slotItemsOf(pContainer);
    // One slot item for each of the eight places, filled or not.
    ASSERT_EQ(ContainerSlots.size(), 8);
    const QList<QQuickItem*> InventorySlots = slotItemsOf(pInventory);
    ASSERT_EQ(InventorySlots.size(), 10);
    // Left column: neck, left hand, finger; the ring sits on the finger.
    QQuickItem* pFinger = InventorySlots[2]->parentItem();
    QQuickItem* pNeck = InventorySlots[0]->parentItem();
    ASSERT_EQ(pFinger->property("slotID").toInt(), 9);
    ASSERT_EQ(pNeck->property("slotID").toInt(), 2);

    // The viewer's "filled" property tells whether the slot has something to draw, which can be
    // checked without sprite sheets.
    QQuickItem* pRingViewer = pFinger->findChild<QQuickItem*>(QStringLiteral("slotSpriteViewer"));
    ASSERT_NE(pRingViewer, nullptr);
    // The pictures themselves need the client's sprite sheets, which this window does not load:
    // the count is drawn, and the slots know what to draw.
    QImage grab;
    // Polls up to 10 seconds: slot 0 with its count "37" has to differ from the empty slot 2 in
    // more than 10 pixels, and the finger slot has to know its ring.
    const bool Drawn = quelm::test::waitUntil(
        [&]()
        {
            grab = pWindow->grabWindow();
            // Slot 2 is empty, so the pixels that differ from slot 0 come from the drawn count.
            return differingPixels(grab, ContainerSlots[0], ContainerSlots[2]) > 10 &&
                   pRingViewer->property("filled").toBool();
        },
        10000);
    // Saved before the assertion so the picture is kept when the drawing check fails.
    EXPECT_TRUE(grab.save(slotsArtifactPath(QStringLiteral("containers-and-inventory"))));
    ASSERT_TRUE(Drawn);
    // Two empty slots of the container look alike.
    EXPECT_LT(differingPixels(grab, ContainerSlots[2], ContainerSlots[3]), 5);
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    // The sessions are detached first, then deferred deletions are flushed, so objects scheduled
    // with deleteLater are destroyed while the environment and the replay, which are destroyed
    // only at the end of this body, still exist.
    inventory.setGameSession(nullptr);
    containers.setGameSession(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The skills' values in the colours of their modifiers, a raised one, a lowered one and one
// lowered to nothing, the VIP names in the colours of their states, and a trader's goods, the
// chosen one and one beyond the player's gold, read on the widgets' ground.
TEST(SidebarWidgetsDrawingTest, SkillModifiersVipStatesAndGoodsRead)
{
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::test::TInstalledDialogStack dialogStack;
    quelm::test::TEnteredWorldReplay replay;
    quelm::shared::registerImagestripImageProviders(*environment.engine());
    QQuickWindow* pWindow = environment.window();
    pWindow->resize(420, 700);
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(420, 700));
    const auto pOptions = environment.makeClientOptions();

    const auto pPlayer = replay.session()->getPlayerData();
    // The three rows differ only in their first number, 45, 35 and 0 against the same 40 and 30,
    // which gives the raised, lowered and lowered-to-nothing values whose styles are checked
    // below.
    pPlayer->setSkill(quelm::gamewindow::SkillsRowMagicLevel, 45, 40, 30);
    pPlayer->setSkill(quelm::gamewindow::SkillsRowFishing, 35, 40, 30);
    pPlayer->setSkill(quelm::gamewindow::SkillsRowShielding, 0, 40, 30);
    quelm::gamewindow::TSkillsWidgetController skills(pOptions, pGameWindow, environment.engine());
    QQuickItem* pSkills = skills.widgetQuickItem();
    // Each widget is created by its controller and then moved into the game window and given a
    // width of 180 pixels, so all three fit beside one another in the 420 pixel window.
    pSkills->setParentItem(pGameWindow);
    pSkills->setWidth(180);
    // Tall enough for every row, as a column with room shows it.
    pSkills->setProperty("widgetHeight", 660);
    skills.setGameSession(replay.session());

    auto pVips = std::make_shared<quelm::creatures::TVipStorage>();
    // Builds one VIP entry; its icon alternates with the parity of the id: 10 gives 0, 11 gives 1,
    // 12 gives 0.
    const auto vip = [](quint32 Id, const char* pName, quint32 State)
    {
        quelm::creatures::TVipData Vip;
        Vip.id = Id;
        Vip.name = QString::fromLatin1(pName);
        Vip.state = State;
        Vip.icon = Id % 2;
        return Vip;
    };
    // States 0, 1 and 2 give three names, one for each state whose colour the grab shows.
    pVips->addOrUpdateVipData(vip(10, "Offline Olga", 0));
    pVips->addOrUpdateVipData(vip(11, "Online Otto", 1));
    pVips->addOrUpdateVipData(vip(12, "Pending Paul", 2));
    // The VIP controller gets an empty rule set, because this test never clicks.
    quelm::gamewindow::TVipWidgetController vips(
        pOptions, std::make_shared<quelm::input::TGameActionRuleSet>(), environment.engine(), pGameWindow);
    QQuickItem* pVipList = vips.widgetQuickItem();
    pVipList->setParentItem(pGameWindow);
    pVipList->setPosition(QPointF(200, 0));
    pVipList->setWidth(180);
    pVipList->setProperty("widgetHeight", 120);
    vips.setSessionParts(pVips, std::make_shared<quelm::creatures::TVipWidgetGameActionProvider>(pVips));

    // With 30 in the bank and none carried, the ring at 50 costs more than the player has, while
    // the letter at 5 and the chest at 20 do not; this is why a "no" is expected below.
    pPlayer->setBankBalance(30);
    pPlayer->setInventoryBalance(0);
    quelm::gamewindow::TNPCTradeController trade(pGameWindow, environment.engine());
    QQuickItem* pTrade = trade.widgetQuickItem();
    pTrade->setParentItem(pGameWindow);
    pTrade->setPosition(QPointF(200, 140));
    pTrade->setWidth(180);
    pTrade->setProperty("widgetHeight", 300);
    trade.setGameSession(replay.session());
    slotsWire::GameserverMessageNPCOffer offer;
    offer.set_npc_name("Tom");
    // Each offer carries the object, the name shown in the list and the price to buy it.
    for (const auto& [Thing, pName, Price] :
         {std::make_tuple(slotsThing::Letter, "letter", 5u), std::make_tuple(slotsThing::Ring, "ring", 50u),
          std::make_tuple(slotsThing::Chest, "chest", 20u)})
    {
        slotsWire::NPCOffer* pEntry = offer.add_offers();
        *pEntry->mutable_object() = quelm::test::makeObject(Thing);
        pEntry->set_name(pName);
        pEntry->set_buy_price(Price);
    }
    // The offer reaches the trade controller through the session's NPC trade handler, just as a
    // server message would.
    replay.session()->getNPCTradeProtocolMessageHandler()->handleNPCOfferMessage(offer);
    QObject* pGoods = pTrade->findChild<QObject*>(QStringLiteral("itemsTableView"));
    ASSERT_NE(pGoods, nullptr);
    // The table view's selection model is taken from its "selection" property, which must be set
    // for the selection below to happen.
    QObject* pSelection = pGoods->property("selection").value<QObject*>();
    ASSERT_NE(pSelection, nullptr);

    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));
    // Selects row 0, column 0, the letter, once the window is exposed; the two frames awaited
    // after it let the selection be drawn before the grab.
    ASSERT_TRUE(QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0)));
    ASSERT_TRUE(environment.waitForFrames(2, 10000));
    // A count of 1 confirms that exactly one row became selected before anything is read from the
    // grab.
    ASSERT_EQ(pSelection->property("count").toInt(), 1);
    const QImage grab = pWindow->grabWindow();
    EXPECT_TRUE(grab.save(slotsArtifactPath(QStringLiteral("sidebar-widgets"))));
    QStringList Styles;
    // Gathers the style of every value in the skills widget; all three modifier styles have to
    // appear among them.
    for (QQuickItem* pValue : quelm::test::itemsNamed(pSkills, QStringLiteral("valueString")))
    {
        Styles.append(pValue->property("styleType").toString());
    }
    for (const char* pStyle : {"ModifierPositive", "ModifierNegative", "ModifierZero"})
    {
        EXPECT_TRUE(Styles.contains(QLatin1String(pStyle))) << pStyle;
    }
    // One name text for each of the three stored VIPs.
    EXPECT_EQ(quelm::test::itemsNamed(pVipList, QStringLiteral("vipNameText")).size(), 3);
    // The skills widget, the VIP list and the trader's goods are each checked on the same grab
    // with the same 4.5 argument, and none of them may report a text.
    EXPECT_EQ(quelm::test::textsReadingBelow(grab, pSkills, 4.5), "");
    EXPECT_EQ(quelm::test::textsReadingBelow(grab, pVipList, 4.5), "");
    QStringList Tradable;
    // Turns each good's "canBeTraded" flag into "yes" or "no"; at least one good has to be marked
    // as beyond the player's gold.
    for (QObject* pGood : trade.traderInventory())
    {
        Tradable.append(pGood->property("canBeTraded").toBool() ? QStringLiteral("yes")
                                                                : QStringLiteral("no"));
    }
    EXPECT_TRUE(Tradable.contains(QStringLiteral("no")));
    EXPECT_EQ(quelm::test::textsReadingBelow(grab, pTrade, 4.5), "");
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    // The controllers are detached from the session before the flush of deferred deletions, as in
    // the first test.
    skills.setGameSession(nullptr);
    trade.setGameSession(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
