// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// Names and texts from the server or other players reach the screen as written: every label and
// caption component and every path from a protocol handler shows a hostile string literally, and
// nothing the string names is fetched.
#include "../market/marketentries.h"
#include "assetgenerator/generatedassets.h"
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatgameactionprovider.h"
#include "chat/chatprotocolmessagehandler.h"
#include "creatures/vipstorage.h"
#include "enteredworldreplay.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamemodel/gameactionopeneditvipdialog.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/battlelistcontroller.h"
#include "gamewindow/bugreportdialogcontroller.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/contextmenucontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/inspectplayerdialogcontroller.h"
#include "gamewindow/mapwindowcontroller.h"
#include "gamewindow/marketcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/preywidgetcontroller.h"
#include "gamewindow/questlogcontroller.h"
#include "gamewindow/reportviolationcontroller.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/storedialogcontroller.h"
#include "gamewindow/storepurchaseconfirmationdialogcontroller.h"
#include "gamewindow/storepurchasesuccessdialogcontroller.h"
#include "gamewindow/vipwidgetcontroller.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "input/clickrule.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "input/mouseinputtogameactionmapper.h"
#include "literaltext.h"
#include "market/marketcategory.h"
#include "market/marketprotocolmessagehandler.h"
#include "market/marketstorage.h"
#include "prey/preystorage.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/refusingnetworkaccessmanagerfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "shared/capitalizewords.h"
#include "shared/downloadpool.h"
#include "shared/durations.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"
#include "store/storeprotocolmessagehandler.h"
#include "store/storestorage.h"
#include "support/documentinput.h"
#include "support/fakeclockservice.h"
#include "support/servermessagescenarios.h"
#include "support/sidebarwidgetmessages.h"
#include "support/storemessages.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QTextDocument>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

// One row per component that shows a label: a document in which the component shows `hostile`.
struct TLabelComponent
{
    const char* pName;
    const char* pDocument;
};

const TLabelComponent LabelComponents[] = {
    {"text label", "QuelmText { text: hostile }"},
    {"button", "QuelmButton { text: hostile }"},
    {"combo box", "QuelmComboBox { width: 300; model: [hostile, hostile + \"2\"] }"},
    {"tab caption", "QuelmTabCaption { text: hostile }"},
    {"dialog caption", "QuelmDialogFrameWithCaption { width: 400; height: 100; caption: hostile }"},
    {"frame caption", "QuelmFrame2PixelUpFilledWithCaption { width: 400; height: 100; caption: hostile }"},
    {"check box", "QuelmCheckBox { text: hostile }"},
    {"radio button", "QuelmRadioButton { text: hostile }"},
    {"tooltip", "TooltipTemplate { text: hostile }"},
    {"lens help caption", "LenshelpTemplate { controller: QtObject { property string caption: hostile; "
                          "property string content: \"\"; property bool lenshelpVisible: true } }"},
    {"table cell",
     "QuelmTableView { width: 300; height: 100; TableViewColumn { role: \"name\"; width: 280 }\n"
     "  model: ListModel { id: rows }\n"
     "  Component.onCompleted: rows.append({ name: hostile }) }"},
};

int reportedFailures()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

class ServerStringsTest : public ::testing::Test
{
protected:
    ServerStringsTest() { EXPECT_TRUE(m_Environment.showWindow(600, 400)); }
    ~ServerStringsTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The component's document in the window, showing the string.
    std::unique_ptr<QQuickItem> showComponent(const TLabelComponent& Component, const QString& Hostile)
    {
        QQmlComponent document(m_Environment.engine());
        document.setData(QByteArray("import QtQuick 2.5\nimport QtQuick.Controls 1.4\n"
                                    "import \"qrc:/qmlcomponents\"\n"
                                    "Item { property string hostile\n") +
                             Component.pDocument + "\n}",
                         QUrl(QStringLiteral("qrc:/qml/serverstrings.qml")));
        std::unique_ptr<QQuickItem> pItem(qobject_cast<QQuickItem*>(
            document.createWithInitialProperties({{QStringLiteral("hostile"), Hostile}})));
        EXPECT_NE(pItem, nullptr) << Component.pName << ": " << document.errorString().toStdString();
        if (pItem)
        {
            pItem->setParentItem(m_Environment.window()->contentItem());
        }
        return pItem;
    }

    // Until at least Least text elements below the root show the text as written: table cells, list
    // rows and combo box labels are made by delegates after the next polish. An element that shows
    // it otherwise ends the wait with its failure.
    static void expectShownInAtLeast(QQuickItem* pRoot, const QString& Text, int Least)
    {
        int shown = 0;
        EXPECT_TRUE(test::waitUntil(
            [&]()
            {
                const int FailuresBefore = reportedFailures();
                shown = test::expectShownAsWritten(pRoot, Text);
                return shown >= Least || reportedFailures() > FailuresBefore;
            }))
            << Text.toStdString() << " shows in " << shown << " elements, not " << Least;
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::THostileTexts m_Hostile;
};

TEST_F(ServerStringsTest, EveryLabelComponentShowsAServerStringAsWrittenAndFetchesNothing)
{
    std::vector<std::unique_ptr<QQuickItem>> shown;
    for (const TLabelComponent& Component : LabelComponents)
    {
        SCOPED_TRACE(Component.pName);
        for (const QString& Hostile : m_Hostile.texts())
        {
            shown.push_back(showComponent(Component, Hostile));
            ASSERT_NE(shown.back(), nullptr);
            expectShownInAtLeast(shown.back().get(), Hostile, 1);
            shown.back()->setVisible(false);
        }
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
}

// A server dialog from its handler: title, message, button labels and choices.
TEST_F(ServerStringsTest, TheServersDialogShowsItsTitleMessageButtonsAndChoicesAsWritten)
{
    test::TEnteredWorldReplay replay;
    test::TInstalledDialogStack dialogStack;
    TServerModalDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    dialog.setGameSession(replay.session());
    for (const QString& Hostile : m_Hostile.texts())
    {
        game::TServerModalDialogData data;
        data.dialogID = 7;
        data.title = Hostile;
        data.text = Hostile;
        data.choices.emplace_back(1, Hostile);
        data.buttons.emplace_back(2, Hostile);
        emit replay.session()->getServerModalDialogProtocolMessageHandler()->openModalDialog(data);
        QCoreApplication::processEvents();
        QQuickItem* pDialog = dialog.dialogQuickItem();
        ASSERT_NE(pDialog, nullptr);
        // Caption, message and its measure, the button and the choice's cell.
        expectShownInAtLeast(pDialog, Hostile, 4);
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
    dialog.setGameSession(nullptr);
}

// A window opened on a replayed session before the server's strings arrive.
struct TOpenedWindow
{
    // The controller and what it needs, let go of before the session ends.
    std::shared_ptr<void> pKept;
    // Brings the window up to date with the packet of the string with that index and gives the
    // items that show it.
    std::function<QQuickItem*(std::uint32_t Index)> shown;
};

// For windows the player opens once for each string: none opened yet.
constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

struct TWindowPlace
{
    test::TQmlDocumentEnvironment& environment;
    std::shared_ptr<game::IGameSession> pSession;
    QQuickItem* pGameWindow;
};

template <typename TController>
void connectSession(TController& Controller, std::shared_ptr<game::IGameSession> pSession)
{
    Controller.setGameSession(std::move(pSession));
}

void connectSession(TSelectOutfitDialogController& Dialog, std::shared_ptr<game::IGameSession> pSession)
{
    Dialog.connectToGameSession(std::move(pSession));
}

// The controller on the session, which it leaves before it goes.
template <typename TController>
std::shared_ptr<TController> onSession(std::unique_ptr<TController> pController, const TWindowPlace& Place)
{
    connectSession(*pController, Place.pSession);
    return std::shared_ptr<TController>(pController.release(),
                                        [](TController* pGone)
                                        {
                                            connectSession(*pGone, nullptr);
                                            delete pGone;
                                        });
}

// A sidebar widget in the game window, big enough for a few rows.
template <typename TController>
std::shared_ptr<TController> placed(std::shared_ptr<TController> pWidget, const TWindowPlace& Place)
{
    pWidget->widgetQuickItem()->setParentItem(Place.pGameWindow);
    pWidget->widgetQuickItem()->setSize(QSizeF(180, 400));
    return pWidget;
}

template <typename TMessage>
TMessage* addMessage(test::TServerMessages& Messages, protobuf::protocol::EGameserverMessageType Type)
{
    Messages.emplace_back();
    Messages.back().set_type(Type);
    return Messages.back().MutableExtension(TMessage::extension);
}

// Creatures of the types (0 player, 1 monster, 2 NPC) step onto the row south of the player, one
// row further for each string.
test::TServerMessages creaturesNamed(const std::string& Hostile, std::uint32_t Index,
                                     std::initializer_list<std::uint32_t> Types)
{
    test::TServerMessages messages;
    const std::uint32_t FirstIds[] = {0x10000100, 0x40000100, 0x80000100};
    for (const std::uint32_t Type : Types)
    {
        test::TTestCreature creature;
        creature.id = FirstIds[Type] + Index;
        creature.name = Hostile;
        creature.type = Type;
        creature.position = {test::TEnteredWorldReplay::PlayerX - 2 + 2 * static_cast<int>(Type),
                             test::TEnteredWorldReplay::PlayerY + 1 + static_cast<int>(Index),
                             test::TEnteredWorldReplay::PlayerZ};
        messages.push_back(test::makeCreatureAppear(creature, 255));
    }
    return messages;
}

test::TServerMessages playerNamed(const std::string& Hostile, std::uint32_t Index)
{
    return creaturesNamed(Hostile, Index, {0});
}

test::TServerMessages monsterAndNpcNamed(const std::string& Hostile, std::uint32_t Index)
{
    return creaturesNamed(Hostile, Index, {1, 2});
}

constexpr std::uint32_t PartyMemberIds = 0x10000300;

// The player leads a party, and a member of that name steps next to them.
test::TServerMessages partyMemberNamed(const std::string& Hostile, std::uint32_t Index)
{
    test::TServerMessages messages;
    auto* pLeader = addMessage<protobuf::protocol::GameserverMessageCreatureParty>(
                        messages, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_CREATURE_PARTY)
                        ->mutable_creature();
    pLeader->set_id(test::TTestCreature().id);
    pLeader->set_party_flag(protobuf::protocol::PARTY_FLAG_4);
    test::TTestCreature member;
    member.id = PartyMemberIds + Index;
    member.name = Hostile;
    member.position = {test::TEnteredWorldReplay::PlayerX + 1,
                       test::TEnteredWorldReplay::PlayerY - 1 - static_cast<int>(Index),
                       test::TEnteredWorldReplay::PlayerZ};
    messages.push_back(test::makeCreatureAppear(member, 255));
    messages.back()
        .MutableExtension(protobuf::protocol::GameserverMessageCreateOnMap::extension)
        ->mutable_appearance_instance()
        ->MutableExtension(protobuf::protocol::CreatureData::extension)
        ->set_party_flag(protobuf::protocol::PARTY_FLAG_3);
    return messages;
}

constexpr std::uint32_t VipIds = 0x10000200;

// A VIP entry of that name and description, in a group of that name.
test::TServerMessages vipNamed(const std::string& Hostile, std::uint32_t Index)
{
    test::TTestVipGroup group;
    group.id = 1 + Index;
    group.name = Hostile;
    test::TTestVip vip;
    vip.id = VipIds + Index;
    vip.name = Hostile;
    vip.description = Hostile;
    vip.state = 1;
    vip.groupIds = {group.id};
    return {test::makeVipGroups({group}, 5), test::makeVipEntry(vip)};
}

test::TServerMessages containerNamed(const std::string& Hostile, std::uint32_t Index)
{
    return {test::makeOpenContainer(static_cast<std::uint8_t>(Index), assetgenerator::object::Chest, Hostile,
                                    8, {test::makeObject(assetgenerator::object::Ring)})};
}

test::TServerMessages npcGoodsNamed(const std::string& Hostile, std::uint32_t)
{
    test::TServerMessages messages;
    auto* pOffer = addMessage<protobuf::protocol::GameserverMessageNPCOffer>(
        messages, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_NPC_OFFER);
    pOffer->set_npc_name(Hostile);
    protobuf::protocol::NPCOffer* pGood = pOffer->add_offers();
    *pGood->mutable_object() = test::makeObject(assetgenerator::object::Ring);
    pGood->set_name(Hostile);
    pGood->set_weight(100);
    pGood->set_sell_price(10);
    pGood->set_buy_price(20);
    return messages;
}

// Both sides of the trade carry the name, as the server fills them.
test::TServerMessages tradeWith(const std::string& Hostile, std::uint32_t)
{
    test::TServerMessages messages;
    auto* pOwn = addMessage<protobuf::protocol::GameserverMessageOwnOffer>(
        messages, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_OWN_OFFER);
    pOwn->set_player_name(Hostile);
    *pOwn->add_objects() = test::makeObject(assetgenerator::object::Ring);
    auto* pCounter = addMessage<protobuf::protocol::GameserverMessageCounterOffer>(
        messages, protobuf::protocol::GAMESERVER_MESSAGE_TYPE_COUNTER_OFFER);
    pCounter->set_player_name(Hostile);
    *pCounter->add_objects() = test::makeObject(assetgenerator::object::Letter);
    return messages;
}

test::TServerMessages inspectedPlayerNamed(const std::string& Hostile, std::uint32_t)
{
    test::TTestInspectedObject ring;
    ring.typeId = assetgenerator::object::Ring;
    ring.name = Hostile;
    ring.slot = 9;
    ring.details = {{Hostile, Hostile}};
    return {
        test::makePlayerInspection({ring}, Hostile, assetgenerator::outfit::Citizen, {{Hostile, Hostile}})};
}

test::TServerMessages outfitAndMountNamed(const std::string& Hostile, std::uint32_t)
{
    test::TTestOutfitOffer offer;
    offer.outfitId = assetgenerator::outfit::Citizen;
    offer.outfits = {{assetgenerator::outfit::Citizen, Hostile, 0}};
    offer.mountId = assetgenerator::outfit::Horse;
    offer.mounts = {{assetgenerator::outfit::Horse, Hostile}};
    return {test::makeOutfitOffer(offer)};
}

test::TServerMessages textWrittenBy(const std::string& Hostile, std::uint32_t Index)
{
    return {
        test::makeEditText(9 + Index, assetgenerator::object::Letter, 1000, Hostile, Hostile, "2026-01-01")};
}

TOpenedWindow openBattleList(const TWindowPlace& Place)
{
    auto pList = placed(
        onSession(std::make_unique<TBattleListController>(Place.environment.makeClientOptions(),
                                                          std::make_shared<input::TGameActionRuleSet>(),
                                                          Place.pGameWindow, Place.environment.engine()),
                  Place),
        Place);
    return {pList, [pList](std::uint32_t)
            {
                pList->triggerUpdate();
                return pList->widgetQuickItem();
            }};
}

std::shared_ptr<TVipWidgetController> vipList(const TWindowPlace& Place)
{
    return placed(
        onSession(std::make_unique<TVipWidgetController>(Place.environment.makeClientOptions(),
                                                         std::make_shared<input::TGameActionRuleSet>(),
                                                         Place.environment.engine(), Place.pGameWindow),
                  Place),
        Place);
}

TOpenedWindow openVipList(const TWindowPlace& Place)
{
    auto pList = vipList(Place);
    return {pList, [pList](std::uint32_t) { return pList->widgetQuickItem(); }};
}

// The player's own dialog for the entry, opened from the list's menu.
TOpenedWindow openEditVipDialog(const TWindowPlace& Place)
{
    auto pList = vipList(Place);
    return {pList, [pList, pStorage = Place.pSession->getVipStorage(),
                    openedFor = NoIndex](std::uint32_t Index) mutable
            {
                if (openedFor != Index)
                {
                    pList->handleGameAction(std::make_shared<input::TGameActionOpenEditVipDialog>(
                        pStorage->getVipData(VipIds + Index).name));
                    openedFor = Index;
                }
                return pList->editVipDialog().dialogQuickItem();
            }};
}

// The battle list's menu of a creature, opened with the right button as the game window shows it.
struct TCreatureMenu
{
    std::shared_ptr<TContextMenuController> pMenu;
    std::unique_ptr<TBattleListController> pList;
    input::TMouseInputToGameActionMapper mapper;
    ~TCreatureMenu() { pList->setGameSession(nullptr); }
};

TOpenedWindow openPartyMemberMenu(const TWindowPlace& Place)
{
    auto pRules = std::make_shared<input::TGameActionRuleSet>();
    pRules->registerTable(1, {{input::ClickAreaBattleList, 2, 0, {input::GameActionContextMenu}}});
    auto pCreatureMenu = std::make_shared<TCreatureMenu>();
    pCreatureMenu->pMenu = std::make_shared<TContextMenuController>(
        Place.environment.engine(), Place.pGameWindow,
        std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr));
    pCreatureMenu->pList = std::make_unique<TBattleListController>(
        Place.environment.makeClientOptions(), pRules, Place.pGameWindow, Place.environment.engine());
    pCreatureMenu->pList->widgetQuickItem()->setParentItem(Place.pGameWindow);
    pCreatureMenu->pList->widgetQuickItem()->setSize(QSizeF(180, 400));
    TCreatureMenu* pShown = pCreatureMenu.get();
    TWidgetMenuHost host;
    host.showGameActionMenu =
        [pShown](const input::TGameActionList& Entries, int ClickArea, std::function<void()> Closed)
    { pShown->pMenu->showGameActionMenu(Entries, ClickArea, pShown->mapper, std::move(Closed)); };
    pCreatureMenu->pList->setMenuHost(host);
    pCreatureMenu->pList->setGameSession(Place.pSession);
    return {pCreatureMenu, [pShown, openedFor = NoIndex](std::uint32_t Index) mutable
            {
                if (openedFor != Index)
                {
                    pShown->pList->triggerUpdate();
                    QMetaObject::invokeMethod(pShown->pList->widgetQuickItem(), "creatureClicked",
                                              Q_ARG(int, static_cast<int>(PartyMemberIds + Index)),
                                              Q_ARG(int, Qt::RightButton), Q_ARG(int, Qt::NoModifier));
                    openedFor = Index;
                }
                return pShown->pMenu->menuItem();
            }};
}

// The containers open in the sidebars as the game window has them.
struct TContainerWindows
{
    std::shared_ptr<TSidebarManager> pSidebars;
    std::unique_ptr<TContainerStorageController> pContainers;
};

TOpenedWindow openContainers(const TWindowPlace& Place)
{
    auto* pColumns = new QQuickItem(Place.pGameWindow);
    pColumns->setSize(Place.pGameWindow->size());
    auto pWindows = std::make_shared<TContainerWindows>();
    pWindows->pSidebars = std::make_shared<TSidebarManager>(Place.environment.engine(), pColumns,
                                                            static_cast<QQuickItem*>(nullptr));
    for (const auto& pSidebar : pWindows->pSidebars->sidebars())
    {
        pSidebar->sidebarItem()->setSize(QSizeF(176, Place.pGameWindow->height()));
    }
    TSlotInteractionServices services;
    services.pMouseRules = std::make_shared<input::TGameActionRuleSet>();
    services.pOptions = Place.environment.makeClientOptions();
    pWindows->pContainers =
        std::make_unique<TContainerStorageController>(pWindows->pSidebars, services, Place.pGameWindow);
    pWindows->pContainers->setGameSession(Place.pSession);
    return {pWindows, [pColumns](std::uint32_t) { return pColumns; }};
}

TOpenedWindow openNpcTrade(const TWindowPlace& Place)
{
    auto pTrade =
        placed(onSession(std::make_unique<TNPCTradeController>(Place.pGameWindow, Place.environment.engine()),
                         Place),
               Place);
    return {pTrade, [pTrade](std::uint32_t) { return pTrade->widgetQuickItem(); }};
}

TOpenedWindow openPlayerTrade(const TWindowPlace& Place)
{
    auto pTrade = placed(
        onSession(std::make_unique<TPlayerTradeController>(Place.pGameWindow, Place.environment.engine()),
                  Place),
        Place);
    return {pTrade, [pTrade](std::uint32_t) { return pTrade->widgetQuickItem(); }};
}

TOpenedWindow openInspectPlayer(const TWindowPlace& Place)
{
    auto pDialog = onSession(std::make_unique<TInspectPlayerDialogController>(
                                 Place.environment.makeClientOptions(), Place.environment.engine(),
                                 Place.environment.dialogParent()),
                             Place);
    return {pDialog, [pDialog](std::uint32_t) { return pDialog->dialogQuickItem(); }};
}

TOpenedWindow openOutfitDialog(const TWindowPlace& Place)
{
    auto pDialog = onSession(std::make_unique<TSelectOutfitDialogController>(
                                 test::TSessionServices::factory(), Place.environment.makeClientOptions(),
                                 Place.environment.engine(), Place.environment.dialogParent()),
                             Place);
    return {pDialog, [pDialog](std::uint32_t) { return pDialog->dialogQuickItem(); }};
}

TOpenedWindow openEditText(const TWindowPlace& Place)
{
    auto pDialog = onSession(
        std::make_unique<TEditTextController>(Place.environment.engine(), Place.environment.dialogParent()),
        Place);
    return {pDialog, [pDialog](std::uint32_t) { return pDialog->dialogQuickItem(); }};
}

// The map window with the names above the creatures.
struct TMapWindow
{
    std::unique_ptr<QQuickItem> pPane;
    std::unique_ptr<TMapWindowController> pController;
    ~TMapWindow() { pController->setGameSession(nullptr); }
};

TOpenedWindow openMapWindow(const TWindowPlace& Place)
{
    auto pMap = std::make_shared<TMapWindow>();
    pMap->pPane.reset(qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/MapWindowPane.qml")),
                                                   Place.environment.engine(), Place.pGameWindow, nullptr));
    pMap->pPane->setWidth(Place.pGameWindow->width());
    pMap->pController = std::make_unique<TMapWindowController>(Place.environment.engine(), pMap->pPane.get(),
                                                               Place.environment.makeClientOptions(),
                                                               std::make_shared<input::TGameActionRuleSet>());
    pMap->pController->setGameSession(Place.pSession);
    return {pMap, [pMap, pSession = Place.pSession](std::uint32_t)
            {
                pSession->onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
                pMap->pController->updateBeforeRendering();
                return pMap->pPane.get();
            }};
}

// One row per way a name or a text of the server reaches a window: the messages that carry it
// (the index tells apart what each string names) and the window, with the least number of text
// elements that show it there.
struct TServerStringPath
{
    const char* pName;
    test::TServerMessages (*messages)(const std::string& Hostile, std::uint32_t Index);
    TOpenedWindow (*open)(const TWindowPlace& Place);
    int shownAtLeast;
    // How the client writes the string, when it changes it on purpose.
    QString (*written)(const QString& Hostile) = nullptr;
};

const TServerStringPath ServerStringPaths[] = {
    {"battle list: player names", playerNamed, openBattleList, 1},
    {"battle list: monster and NPC names", monsterAndNpcNamed, openBattleList, 2, ::shared::capitalizeWords},
    {"map window: player names", playerNamed, openMapWindow, 1},
    {"map window: monster and NPC names", monsterAndNpcNamed, openMapWindow, 2, ::shared::capitalizeWords},
    {"party: a member's menu", partyMemberNamed, openPartyMemberMenu, 2},
    {"VIP list: player names", vipNamed, openVipList, 1},
    {"edit VIP dialog: name, description and group", vipNamed, openEditVipDialog, 3},
    {"container caption", containerNamed, openContainers, 1, ::shared::capitalizeWords},
    {"NPC trade: goods", npcGoodsNamed, openNpcTrade, 1},
    {"player trade: both names", tradeWith, openPlayerTrade, 2},
    {"inspect player: name, equipment and details", inspectedPlayerNamed, openInspectPlayer, 3},
    {"outfit dialog: outfit and mount names", outfitAndMountNamed, openOutfitDialog, 2},
    {"edit text: text and author", textWrittenBy, openEditText, 2},
};

// Each string goes through the session's own translator and handlers from a replayed recording.
TEST_F(ServerStringsTest, EveryWindowShowsTheNamesAndTextsOfTheServersMessagesAsWritten)
{
    test::TInstalledDialogStack dialogStack;
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    auto* pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
    pGameWindow->setSize(QSizeF(600, 400));
    for (const TServerStringPath& Path : ServerStringPaths)
    {
        SCOPED_TRACE(Path.pName);
        std::vector<test::TServerMessages> packets;
        for (const QString& Hostile : m_Hostile.texts())
        {
            packets.push_back(
                Path.messages(Hostile.toStdString(), static_cast<std::uint32_t>(packets.size())));
        }
        test::TEnteredWorldReplay replay(packets);
        const TOpenedWindow Window = Path.open({m_Environment, replay.session(), pGameWindow});
        for (std::uint32_t index = 0; index < packets.size(); ++index)
        {
            ASSERT_TRUE(replay.deliverNextPacket());
            // Windows show what a turn of the event loop brought once it turns.
            QCoreApplication::processEvents();
            const QString& Sent = m_Hostile.texts().at(static_cast<int>(index));
            const QString Hostile = Path.written ? Path.written(Sent) : Sent;
            expectShownInAtLeast(Window.shown(index), Hostile, Path.shownAtLeast);
        }
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
}

// The widget's tooltip is a catalogue text with line breaks around the server's monster name.
TEST_F(ServerStringsTest, ThePreyTooltipBreaksItsLinesAndShowsTheMonsterNameAsWritten)
{
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    auto* pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
    pGameWindow->setSize(QSizeF(600, 400));
    TPreyWidgetController prey(m_Environment.makeClientOptions(), pGameWindow, m_Environment.engine());
    prey.widgetQuickItem()->setParentItem(pGameWindow);
    prey.widgetQuickItem()->setSize(QSizeF(180, 200));
    const QString Name = QStringLiteral("Rat & <b>Co</b> <img src=\"x.png\">");
    auto pStorage = std::make_shared<prey::TPreyStorage>();
    pStorage->setSlotActive(0, 0, 30, 4, {Name, nullptr});
    pStorage->setTimeLeft(0, 3600, 0);
    prey.setSessionParts(pStorage);

    QList<QQuickItem*> tooltips = test::itemsNamed(prey.widgetQuickItem(), QStringLiteral("preySlotTooltip"));
    ASSERT_TRUE(test::waitUntil(
        [&]()
        {
            tooltips = test::itemsNamed(prey.widgetQuickItem(), QStringLiteral("preySlotTooltip"));
            return !tooltips.isEmpty();
        }));
    QMetaObject::invokeMethod(tooltips.first(), "showTooltip");
    auto* pPopupText = tooltips.first()->findChild<QQuickItem*>(QStringLiteral("tooltipText"));
    ASSERT_NE(pPopupText, nullptr);
    constexpr int StyledTextFormat = 4;
    EXPECT_EQ(pPopupText->property("textFormat").toInt(), StyledTextFormat);
    // Hunting and bonus, the description, a blank line and the hint: the tags are read, not shown.
    EXPECT_GE(pPopupText->property("lineCount").toInt(), 5)
        << pPopupText->property("text").toString().toStdString();
    QTextDocument shown;
    shown.setHtml(pPopupText->property("text").toString());
    EXPECT_TRUE(shown.toPlainText().contains(Name)) << shown.toPlainText().toStdString();
    EXPECT_FALSE(shown.toPlainText().contains(QStringLiteral("<br>")));
    QMetaObject::invokeMethod(tooltips.first(), "hideTooltip");
    prey.setSessionParts(nullptr);
}

namespace pb = protobuf::protocol;

// The market, the shop, the quest log, the imbuing shrine and the two reports in their real
// documents, each fed by the handler that reads the server's message; the market reads its item
// names from appearance data that names one item after each hostile text.
class ServerStringPathsTest : public ServerStringsTest
{
public:
    // The document that shows the string, and the string as it reaches the screen.
    struct TShownString
    {
        QQuickItem* pRoot;
        QString text;
    };

    ServerStringPathsTest()
    {
        EXPECT_TRUE(m_Environment.showWindow(800, 600));
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_Market.connectToSessionParts(
            {m_pMarketStorage, m_pMarketHandler, std::make_shared<store::TStoreStorage>(), m_pMarketPlayer});
        m_Store.connectToGameSession(m_Replay.session());
        m_QuestLog.connectToGameSession(m_Replay.session());
        m_Imbuing.connectToGameSession(m_Replay.session());
        m_ReportViolation.setGameSession(m_Replay.session());
        m_BugReport.setGameSession(m_Replay.session());
        emit m_Replay.session()->getGameProtocolMessageHandler()->canReportBugsSettingReceived(true);
        m_Replay.session()->getChatGameActionProvider()->setCanReportBugs(true);
    }
    ~ServerStringPathsTest() override
    {
        m_BugReport.setGameSession(nullptr);
        m_ReportViolation.setGameSession(nullptr);
        m_Imbuing.connectToGameSession(nullptr);
        m_QuestLog.connectToGameSession(nullptr);
        m_Store.connectToGameSession(nullptr);
        m_Market.connectToSessionParts({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each path starts with no window open, so that nothing of another path covers what it shows.
    void closeEveryDialog()
    {
        for (TDialogControllerBase* pDialog : std::initializer_list<TDialogControllerBase*>{
                 &m_Market.messageDialog(), &m_Market, &m_Store.messageDialog(),
                 &m_Store.purchaseConfirmation(), &m_Store.purchaseSuccessDialog(), &m_Store, &m_QuestLog,
                 &m_Imbuing.resultDialog(), &m_Imbuing, &m_ReportViolation, &m_BugReport})
        {
            pDialog->closeDialog();
        }
    }

    // The market: names in the item list and the history, bidders, the details and its message.
    TShownString showMarketItemNames(const QString& Hostile)
    {
        const quint16 TypeId = openMarketAt(Hostile);
        pb::GameserverMessageMarketBrowse History;
        History.set_browse_target(market::MarketBrowseOwnHistory);
        addMarketOffer(*History.add_sell_offers(), TypeId, QString());
        m_pMarketHandler->handleMarketBrowseMessage(History);
        m_Market.onMarketHistoryOpened();
        pb::GameserverMessageMarketBrowse Own;
        Own.set_browse_target(market::MarketBrowseOwnOffers);
        addMarketOffer(*Own.add_buy_offers(), TypeId, QString());
        m_pMarketHandler->handleMarketBrowseMessage(Own);
        return {m_Market.dialogQuickItem(), Hostile};
    }
    TShownString showMarketBidders(const QString& Hostile)
    {
        const quint16 TypeId = openMarketAt(Hostile);
        pb::GameserverMessageMarketBrowse Offers;
        Offers.set_browse_target(TypeId);
        addMarketOffer(*Offers.add_buy_offers(), TypeId, Hostile);
        addMarketOffer(*Offers.add_sell_offers(), TypeId, Hostile);
        m_pMarketHandler->handleMarketBrowseMessage(Offers);
        return {m_Market.dialogQuickItem(), Hostile};
    }
    TShownString showMarketDetails(const QString& Hostile)
    {
        pb::GameserverMessageMarketDetail Details;
        Details.set_item_type(openMarketAt(Hostile));
        Details.mutable_asset_info()->set_description(Hostile.toStdString());
        Details.mutable_asset_info()->set_weight(Hostile.toStdString());
        m_pMarketHandler->handleMarketDetailMessage(Details);
        return {m_Market.dialogQuickItem(), Hostile};
    }
    TShownString showMarketMessage(const QString& Hostile)
    {
        openMarketAt(Hostile);
        pb::GameserverMessageMessage Message;
        Message.set_mode(pb::MESSAGE_MODE_MARKET);
        Message.set_text(Hostile.toStdString());
        m_pMarketHandler->handleMessageMessage(Message);
        // Shown once the messages of the turn are handled.
        QCoreApplication::processEvents();
        return {m_Market.messageDialog().dialogQuickItem(), Hostile};
    }

    // The shop: a category tree, a category's offers with a bundle, the coin history and the answers.
    TShownString showShopCategories(const QString& Hostile)
    {
        const std::string Name = Hostile.toStdString();
        openShop({{Name, Name, "", 0, {}}, {"Sub", Name, Name, 0, {}}});
        // The server's offers for a category are what selects it in the dialog.
        sendShopOffers(Name, {});
        return {m_Store.dialogQuickItem(), Hostile};
    }
    TShownString showShopOffers(const QString& Hostile)
    {
        const std::string Text = Hostile.toStdString();
        openShop({{"Home", "What is new", "", 0, {}}});
        sendShopOffers("Home", {{11, Text, Text, 100, 0, "", {}, {{Text, Text, {}}}},
                                {12, Text, Text, 50, 0, Text, {}, {}}});
        // A double click on the bundle's row shows its details and contents, once the open dialog
        // lists these offers in place of the last text's.
        QList<QQuickItem*> rows;
        test::waitUntil(
            [&]
            {
                rows = test::itemsNamed(m_Store.dialogQuickItem(), QStringLiteral("offerRowText"));
                return !rows.isEmpty() && rows.first()->height() > 0 &&
                       rows.first()->property("text").toString().startsWith(Hostile + QStringLiteral(" | "));
            });
        if (!rows.isEmpty())
        {
            QTest::mouseDClick(m_Environment.window(), Qt::LeftButton, Qt::NoModifier,
                               rows.first()->mapToScene(QPointF(10, rows.first()->height() / 2)).toPoint());
        }
        return {m_Store.dialogQuickItem(), Hostile};
    }
    TShownString showShopPurchaseConfirmation(const QString& Hostile)
    {
        openShop({{"Home", "What is new", "", 0, {}}});
        sendShopOffers("Home", {{11, Hostile.toStdString(), "A cape.", 100, 0, "", {}, {}}});
        m_Store.buyOffer(11);
        return {m_Store.purchaseConfirmation().dialogQuickItem(), Hostile};
    }
    TShownString showShopHistory(const QString& Hostile)
    {
        openShop({{"Home", "What is new", "", 0, {}}});
        m_Store.openTransactionHistory();
        m_Replay.session()->getStoreProtocolMessageHandler()->handleTransactionHistoryMessage(
            test::makeTransactionHistory(0, 1, {{1700000000, 0, 250, Hostile.toStdString()}})
                .GetExtension(pb::GameserverMessageTransactionHistory::extension));
        return {m_Store.dialogQuickItem(), Hostile};
    }
    TShownString showShopPurchaseSuccess(const QString& Hostile)
    {
        openShop({{"Home", "What is new", "", 0, {}}});
        m_Replay.session()->getStoreProtocolMessageHandler()->handleIngameShopSuccessMessage(
            test::makeIngameShopSuccess(true, Hostile.toStdString(), 1000, 250)
                .GetExtension(pb::GameserverMessageIngameShopSuccess::extension));
        // Shown once the messages of the turn are handled.
        QCoreApplication::processEvents();
        return {m_Store.purchaseSuccessDialog().dialogQuickItem(), Hostile};
    }
    TShownString showShopError(const QString& Hostile)
    {
        openShop({{"Home", "What is new", "", 0, {}}});
        m_Replay.session()->getStoreProtocolMessageHandler()->handleIngameShopErrorMessage(
            test::makeIngameShopError(pb::SHOP_ERROR_TYPE_PURCHASE_0, Hostile.toStdString())
                .GetExtension(pb::GameserverMessageIngameShopError::extension));
        // Shown once the messages of the turn are handled.
        QCoreApplication::processEvents();
        return {m_Store.messageDialog().dialogQuickItem(), Hostile};
    }

    // The quest log: the lines, then one line's page with its missions.
    TShownString showQuestLines(const QString& Hostile)
    {
        openQuestLog(Hostile);
        return {m_QuestLog.dialogQuickItem(), Hostile};
    }
    TShownString showQuestMissions(const QString& Hostile)
    {
        openQuestLog(Hostile);
        QQuickItem* pDialog = m_QuestLog.dialogQuickItem();
        QMetaObject::invokeMethod(pDialog, "requestQuestLineDetails", Q_ARG(QVariant, 0));
        pb::GameserverMessageQuestLine Line;
        Line.set_quest_line_id(QuestLineId);
        pb::QuestFlag* pMission = Line.add_missions();
        pMission->set_name(Hostile.toStdString());
        pMission->set_description(Hostile.toStdString());
        m_Replay.session()->getQuestLogProtocolMessageHandler()->handleQuestLineMessage(Line);
        // The open log lists the answer once the loop turns.
        QCoreApplication::processEvents();
        QObject* pSelection = pDialog->findChild<QQuickItem*>(QStringLiteral("questFlagsTable"))
                                  ->property("selection")
                                  .value<QObject*>();
        QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0));
        return {pDialog, Hostile};
    }

    // The shrine: an imbued slot and an imbuement on offer, named, grouped and described by the
    // server, and the server's word on the result.
    TShownString showImbuements(const QString& Hostile)
    {
        const std::string Text = Hostile.toStdString();
        pb::GameserverMessageImbuingDialogRefresh Refresh;
        Refresh.set_item_type(assetgenerator::object::Ring);
        Refresh.add_slots();
        pb::ImbuementSlotData* pImbued = Refresh.add_slots();
        pImbued->set_imbued(true);
        fillImbuement(*pImbued->mutable_imbuement(), 9, Text);
        pImbued->set_remaining_duration(36000);
        pImbued->set_clearing_gold_cost(15000);
        fillImbuement(*Refresh.add_imbuements(), 1, Text);
        pb::InventoryTypeInfo* pStock = Refresh.add_astral_sources();
        pStock->set_type_id(assetgenerator::object::Crystal);
        pStock->set_amount(5);
        m_Replay.session()->getImbuingProtocolMessageHandler()->handleImbuingDialogRefreshMessage(Refresh);
        QCoreApplication::processEvents();
        // The pointer on the astral source explains it with its name.
        QQuickItem* pSources =
            test::itemsNamed(m_Imbuing.dialogQuickItem(), QStringLiteral("astralSources")).value(0);
        QQuickItem* pSource = nullptr;
        if (pSources != nullptr)
        {
            QMetaObject::invokeMethod(pSources, "itemAt", Q_RETURN_ARG(QQuickItem*, pSource), Q_ARG(int, 0));
        }
        if (pSource != nullptr)
        {
            // From outside the source, so that each new dialog sees the pointer enter.
            QTest::mouseMove(m_Environment.window(), QPoint(1, 1));
            QCoreApplication::processEvents();
            QTest::mouseMove(m_Environment.window(),
                             pSource->mapToScene(QPointF(pSource->width() / 2, 10)).toPoint());
            QCoreApplication::processEvents();
        }
        return {m_Imbuing.dialogQuickItem(), Hostile};
    }
    TShownString showExistingImbuement(const QString& Hostile)
    {
        showImbuements(Hostile);
        m_Imbuing.requestSelectImbuementSlot(1);
        return {m_Imbuing.dialogQuickItem(), Hostile};
    }
    TShownString showImbuingResult(const QString& Hostile)
    {
        pb::GameserverMessageShowMessageDialog Result;
        Result.set_dialog_type(pb::MESSAGE_DIALOG_TYPE_IMBUING_0);
        Result.set_text(Hostile.toStdString());
        m_Replay.session()->getImbuingProtocolMessageHandler()->handleShowMessageDialogMessage(Result);
        // Shown once the messages of the turn are handled.
        QCoreApplication::processEvents();
        return {m_Imbuing.resultDialog().dialogQuickItem(), Hostile};
    }

    // The reports start from a line another player said: its speaker and the line come back in the
    // report's steps; the bug report keeps the line for the server and shows none of it.
    TShownString showReportedStatement(const QString& Hostile)
    {
        const chat::TChatEntry Line = sayInLocalChat(Hostile, 20);
        m_ReportViolation.handleReportGameAction(chatLineAction(Line, input::GameActionReportStatement));
        return {m_ReportViolation.dialogQuickItem(), Line.text()};
    }
    TShownString showReportedName(const QString& Hostile)
    {
        m_ReportViolation.handleReportGameAction(
            chatLineAction(sayInLocalChat(Hostile, 20), input::GameActionReportName));
        // A reason chosen and Return lead to the details step, whose header names the character.
        QQuickItem* pDialog = m_ReportViolation.dialogQuickItem();
        QQuickItem* pReasons =
            pDialog ? pDialog->findChild<QQuickItem*>(QStringLiteral("ruleViolationTypeTable")) : nullptr;
        if (pReasons != nullptr)
        {
            test::pressKey(pDialog, Qt::Key_Down);
            test::pressKey(pDialog, Qt::Key_Return);
        }
        return {pDialog, Hostile};
    }
    TShownString showReportedTypo(const QString& Hostile)
    {
        const chat::TChatEntry Line = sayInLocalChat(Hostile, 0);
        m_BugReport.handleBugReportGameAction(chatLineAction(Line, input::GameActionReportTypo));
        return {m_BugReport.dialogQuickItem(), Line.text()};
    }

private:
    static constexpr quint32 QuestLineId = 5;
    static constexpr quint16 FirstMarketTypeId = 3031;

    // One market item per hostile text, named by it, in the first category of the list.
    static std::vector<test::TMarketEntrySpec> hostileMarketEntries(const QStringList& Names)
    {
        std::vector<test::TMarketEntrySpec> Entries;
        for (int Index = 0; Index < Names.size(); ++Index)
        {
            Entries.push_back({static_cast<quint16>(FirstMarketTypeId + Index), Names[Index], 1});
        }
        return Entries;
    }

    // Enters the market with the item named by the text chosen; returns its type id.
    quint16 openMarketAt(const QString& Hostile)
    {
        const auto TypeId = static_cast<quint16>(FirstMarketTypeId + m_Hostile.texts().indexOf(Hostile));
        pb::GameserverMessageMarketEnter Enter;
        pb::InventoryTypeInfo* pDepot = Enter.add_depot_items();
        pDepot->set_type_id(TypeId);
        pDepot->set_amount(3);
        m_pMarketHandler->handleMarketEnterMessage(Enter);
        QCoreApplication::processEvents();
        m_Market.onMarketCategorySelected(1, false, false, false, false);
        m_Market.onMarketCategoryItemSelected(TypeId);
        return TypeId;
    }
    void addMarketOffer(pb::MarketOffer& Offer, quint16 TypeId, const QString& Bidder)
    {
        Offer.mutable_offer_id()->set_timestamp(1700000000);
        Offer.mutable_offer_id()->set_counter(++m_MarketOfferCounter);
        Offer.set_type_id(TypeId);
        Offer.set_amount(2);
        Offer.set_piece_price(150);
        Offer.set_character_name(Bidder.toStdString());
    }

    void openShop(const std::vector<test::TTestStoreCategory>& Categories)
    {
        m_Replay.session()->getStoreProtocolMessageHandler()->handleIngameShopMessage(
            test::makeIngameShop(1250, 500, Categories)
                .GetExtension(pb::GameserverMessageIngameShop::extension));
    }

    void sendShopOffers(const std::string& Category, const std::vector<test::TTestStoreOffer>& Offers)
    {
        m_Replay.session()->getStoreProtocolMessageHandler()->handleIngameShopOffersMessage(
            test::makeIngameShopOffers(Category, Offers)
                .GetExtension(pb::GameserverMessageIngameShopOffers::extension));
    }

    void openQuestLog(const QString& LineName)
    {
        m_QuestLog.handleGameAction(
            std::make_shared<input::TGameActionSimple>(input::GameActionOpenQuestLog));
        pb::GameserverMessageQuestLog Log;
        pb::QuestLine* pLine = Log.add_quest_lines();
        pLine->set_quest_id(QuestLineId);
        pLine->set_name(LineName.toStdString());
        m_Replay.session()->getQuestLogProtocolMessageHandler()->handleQuestLogMessage(Log);
        QCoreApplication::processEvents();
    }

    static void fillImbuement(pb::ImbuementData& Imbuement, quint32 Id, const std::string& Text)
    {
        Imbuement.set_id(Id);
        Imbuement.set_name(Text);
        Imbuement.set_description(Text);
        Imbuement.set_group(Text);
        Imbuement.set_icon_id(Id);
        Imbuement.set_duration(72000);
        Imbuement.set_gold_cost(3000);
        Imbuement.set_success_rate(90);
        Imbuement.set_protection_gold_cost(10000);
        pb::ImbuementAstralSource* pSource = Imbuement.add_astral_sources();
        pSource->mutable_object()->set_type_id(assetgenerator::object::Crystal);
        pSource->mutable_object()->set_amount(5);
        pSource->set_name(Text);
    }

    // The line as the local chat keeps it after the server's talk message (a level marks a player).
    chat::TChatEntry sayInLocalChat(const QString& Speaker, quint32 Level)
    {
        pb::GameserverMessageTalk Talk;
        Talk.set_statement_id(77);
        Talk.set_speaker_name(Speaker.toStdString());
        Talk.set_speaker_level(Level);
        Talk.set_mode(pb::MESSAGE_MODE_SAY);
        Talk.mutable_position()->set_x(test::TEnteredWorldReplay::PlayerX + 1);
        Talk.mutable_position()->set_y(test::TEnteredWorldReplay::PlayerY);
        Talk.mutable_position()->set_z(test::TEnteredWorldReplay::PlayerZ);
        Talk.set_text(Speaker.toStdString());
        m_Replay.session()->getChatProtocolMessageHandler()->handleTalkMessage(Talk);
        const auto pLocal = m_Replay.session()->getChatChannelStorage()->localChatChannel();
        return pLocal->entry(pLocal->afterLastEntryID() - 1);
    }
    // The entry of that kind in the line's context menu, or null.
    std::shared_ptr<input::IGameAction> chatLineAction(const chat::TChatEntry& Line, int Type) const
    {
        const input::TGameActionList Offered =
            m_Replay.session()->getChatGameActionProvider()->gameActionsForChatEntry(
                Line.text(), Line, false, QStringLiteral("Me"), false);
        const auto Found = std::find_if(Offered.begin(), Offered.end(),
                                        [Type](const std::shared_ptr<input::IGameAction>& pAction)
                                        { return pAction && pAction->getType() == Type; });
        return Found == Offered.end() ? nullptr : *Found;
    }

    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<game::TPlayerData> m_pMarketPlayer = test::makeMarketPlayer(100000);
    std::shared_ptr<market::TMarketStorage> m_pMarketStorage = std::make_shared<market::TMarketStorage>(
        test::makeMarketAppearanceStorage(hostileMarketEntries(m_Hostile.texts())), m_pMarketPlayer);
    std::shared_ptr<market::TMarketProtocolMessageHandler> m_pMarketHandler =
        std::make_shared<market::TMarketProtocolMessageHandler>(m_pMarketStorage);
    quint32 m_MarketOfferCounter = 0;
    market::TMarketController m_Market{m_Environment.engine(), m_Environment.dialogParent()};
    TStoreDialogController m_Store{std::make_shared<store::TDynamicallyLoadedImageManager>(
                                       std::make_shared<::shared::TDownloadPool>(
                                           1, std::make_shared<::shared::QNetworkAccessManagerWrapper>(
                                                  std::make_shared<QNetworkAccessManager>())),
                                       std::make_shared<sprites::TSpritesheetDecompressorSynchronous>()),
                                   m_Environment.makeClientOptions(), m_Environment.engine(),
                                   m_Environment.dialogParent()};
    TQuestLogController m_QuestLog{m_Environment.engine(), m_Environment.dialogParent()};
    TImbuingDialogController m_Imbuing{test::TSessionServices::factory(), m_Environment.makeClientOptions(),
                                       m_Environment.engine(), m_Environment.dialogParent()};
    TReportViolationController m_ReportViolation{std::make_shared<test::TFakeClockService>(),
                                                 m_Environment.engine(), m_Environment.dialogParent()};
    TBugReportDialogController m_BugReport{m_Environment.engine(), m_Environment.dialogParent()};
};

// One row per path: how the server's string reaches its window, and how many text elements of the
// window must show it.
struct TWindowStringPath
{
    const char* pName;
    ServerStringPathsTest::TShownString (ServerStringPathsTest::*pShow)(const QString&);
    int minimumShown;
};

const TWindowStringPath WindowStringPaths[] = {
    // The item's row in the list, in the history and among the player's own offers.
    {"market item names", &ServerStringPathsTest::showMarketItemNames, 3},
    // The item's row and the bidder cells of both tables.
    {"market offer bidders", &ServerStringPathsTest::showMarketBidders, 3},
    // The item's row and the details.
    {"market item details", &ServerStringPathsTest::showMarketDetails, 2},
    // The message and its measure.
    {"market message", &ServerStringPathsTest::showMarketMessage, 2},
    // The main category's cell, its name over the offers and the sub-category's description.
    {"shop categories", &ServerStringPathsTest::showShopCategories, 3},
    // The offers' rows, the chosen offer's header and details, and the bundle's product.
    {"shop offers and bundle", &ServerStringPathsTest::showShopOffers, 6},
    {"shop purchase confirmation", &ServerStringPathsTest::showShopPurchaseConfirmation, 1},
    {"shop coin history", &ServerStringPathsTest::showShopHistory, 2},
    {"shop purchase success", &ServerStringPathsTest::showShopPurchaseSuccess, 1},
    {"shop error", &ServerStringPathsTest::showShopError, 2},
    {"quest lines", &ServerStringPathsTest::showQuestLines, 1},
    // The line's cell and name, the mission's cell and its description.
    {"quest missions", &ServerStringPathsTest::showQuestMissions, 4},
    // Both combo boxes, the description and the astral source's explanation.
    {"imbuement names and categories", &ServerStringPathsTest::showImbuements, 4},
    // The imbued slot's caption, both combo boxes and the description.
    {"existing imbuement", &ServerStringPathsTest::showExistingImbuement, 4},
    {"imbuing result", &ServerStringPathsTest::showImbuingResult, 2},
    // The statement in the details step and in the summary.
    {"reported statement", &ServerStringPathsTest::showReportedStatement, 2},
    // The header of the details step.
    {"reported name", &ServerStringPathsTest::showReportedName, 1},
    // The bug report has no field for the line: it opens and shows none of it.
    {"reported typo", &ServerStringPathsTest::showReportedTypo, 0},
};

TEST_F(ServerStringPathsTest, EveryPathFromTheServerShowsItsStringAsWrittenAndFetchesNothing)
{
    for (const TWindowStringPath& Path : WindowStringPaths)
    {
        SCOPED_TRACE(Path.pName);
        // The window opens for the first text; the others reach it while it is open, as a server's
        // next message does, so each path creates its documents once.
        closeEveryDialog();
        for (const QString& Hostile : m_Hostile.texts())
        {
            const TShownString Shown = (this->*Path.pShow)(Hostile);
            ASSERT_NE(Shown.pRoot, nullptr) << Path.pName << " shows no window for " << Hostile.toStdString();
            expectShownInAtLeast(Shown.pRoot, Shown.text, Path.minimumShown);
        }
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
}

} // namespace
} // namespace quelm::gamewindow
