/*
 * Tests the VIP list end to end: buddy messages go through the protocol queue and handler into the
 * storage. Game actions go through the action handler, which changes the storage and emits
 * messages for the server. TSignalLog records every storage and handler signal by name in one
 * list, so tests can check both what happened and in which order. The fixture helpers each build
 * one server message and enqueue it. A second fixture checks which game actions the widget
 * provider offers for the widget, for a group and for an entry.
 */
#include "creatures/vipgameactionhandler.h"
#include "creatures/vipprotocolmessagehandler.h"
#include "creatures/vipstorage.h"
#include "creatures/vipwidgetgameactionprovider.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionaddnewvip.h"
#include "gamemodel/gameactionaddnewvipgroup.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionremovevip.h"
#include "gamemodel/gameactionremovevipgroup.h"
#include "gamemodel/gameactionrequestvipdataupdate.h"
#include "gamemodel/gameactionrequestvipgroupupdate.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontype.h"
#include "protocol/protocolmessagequeue.h"
#include "shared/keptname.h"
#include "support/fakeclockservice.h"
#include "support/gameactiontypes.h"
#include "support/hidingcharacters.h"

#include <QtTest/QSignalSpy>

#include "support/warningcollector.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using namespace quelm::protobuf::protocol;
using quelm::input::IGameAction;

using quelm::test::typesOf;

// The order in which the storage and the handler spoke, as one list of names.
class TSignalLog : public QObject
{
public:
    // Each connection uses this log as its context, so it ends with the log; the send signals also
    // keep a copy of their message so that its fields can be checked.
    TSignalLog(TVipStorage& Storage, TVipGameActionHandler& Handler)
    {
        connect(&Storage, &TVipStorage::vipDataChangedOrAdded, this, [this] { m_Names << "changed"; });
        connect(&Storage, &TVipStorage::vipStateChanged, this, [this] { m_Names << "state"; });
        connect(&Storage, &TVipStorage::vipDataRemoved, this, [this] { m_Names << "removed"; });
        connect(&Storage, &TVipStorage::publishGameAction, this, [this] { m_Names << "publish"; });
        connect(&Handler, &TVipGameActionHandler::sendRemoveBuddy, this,
                [this](const GameclientMessageRemoveBuddy& Message)
                {
                    m_Names << "sendRemove";
                    m_Removed.push_back(Message);
                });
        connect(&Handler, &TVipGameActionHandler::sendEditBuddy, this,
                [this](const GameclientMessageEditBuddy& Message)
                {
                    m_Names << "sendEdit";
                    m_Edited.push_back(Message);
                });
        connect(&Handler, &TVipGameActionHandler::sendAddBuddy, this,
                [this](const GameclientMessageAddBuddy& Message)
                {
                    m_Names << "sendAdd";
                    m_Added.push_back(Message);
                });
        connect(&Handler, &TVipGameActionHandler::sendBuddyGroup, this,
                [this](const GameclientMessageBuddyGroup& Message)
                {
                    m_Names << "sendGroup";
                    m_Groups.push_back(Message);
                });
    }

    // Names in emission order across both sources, so an interleaving such as removed before
    // sendRemove shows up.
    QStringList m_Names;
    std::vector<GameclientMessageRemoveBuddy> m_Removed;
    std::vector<GameclientMessageEditBuddy> m_Edited;
    std::vector<GameclientMessageAddBuddy> m_Added;
    std::vector<GameclientMessageBuddyGroup> m_Groups;
};

class VipTest : public ::testing::Test
{
protected:
    // Only the three buddy signals are wired; the checks right after each enqueue rely on the
    // message having reached the storage before enqueueIncomingMessage returns.
    void SetUp() override
    {
        using Q = quelm::protocol::TProtocolMessageQueue;
        QObject::connect(&m_Queue, &Q::receivedBuddyDataMessage, &m_ProtocolHandler,
                         &TVipProtocolMessageHandler::handleBuddyData);
        QObject::connect(&m_Queue, &Q::receivedBuddyStatusChangeMessage, &m_ProtocolHandler,
                         &TVipProtocolMessageHandler::handleBuddyStatusChange);
        QObject::connect(&m_Queue, &Q::receivedBuddyGroupDataMessage, &m_ProtocolHandler,
                         &TVipProtocolMessageHandler::handleBuddyGroupData);
    }

    // Every entry sent this way gets the note "note" and group ids 258 and 1, so tests that check
    // groups see what became of an id above 255.
    void buddy(quint32 ID, const char* Name, quint32 Icon, bool Notify, BuddyState State)
    {
        auto pEnvelope = std::make_shared<GameserverMessage>();
        auto& Buddy = *pEnvelope->MutableExtension(GameserverMessageBuddyData::extension)->mutable_buddy();
        Buddy.set_id(ID);
        Buddy.set_name(Name);
        Buddy.set_description("note");
        Buddy.set_icon(Icon);
        Buddy.set_notify(Notify);
        Buddy.set_state(State);
        Buddy.add_group_ids(258);
        Buddy.add_group_ids(1);
        m_Queue.enqueueIncomingMessage(pEnvelope);
    }
    void status(quint32 ID, BuddyState State)
    {
        auto pEnvelope = std::make_shared<GameserverMessage>();
        auto& Buddy =
            *pEnvelope->MutableExtension(GameserverMessageBuddyStatusChange::extension)->mutable_buddy();
        Buddy.set_id(ID);
        Buddy.set_state(State);
        m_Queue.enqueueIncomingMessage(pEnvelope);
    }
    // Sends the records in the given order, duplicates included, with Left as the remaining-groups
    // count that getRemainingVipGroups later reports.
    void groups(std::vector<TVipGroupData> Records, quint32 Left)
    {
        auto pEnvelope = std::make_shared<GameserverMessage>();
        auto& Message = *pEnvelope->MutableExtension(GameserverMessageBuddyGroupData::extension);
        for (const auto& Record : Records)
        {
            auto& Group = *Message.add_groups();
            Group.set_id(Record.id);
            Group.set_name(Record.name.toStdString());
            Group.set_editable(Record.editable);
        }
        Message.set_remaining_user_groups(Left);
        m_Queue.enqueueIncomingMessage(pEnvelope);
    }

    std::shared_ptr<TVipStorage> m_pStorage = std::make_shared<TVipStorage>();
    TVipProtocolMessageHandler m_ProtocolHandler{m_pStorage};
    TVipGameActionHandler m_ActionHandler{m_pStorage};
    quelm::protocol::TProtocolMessageQueue m_Queue{nullptr};
    // Declared last, so the storage and the action handler it connects to exist when it is built,
    // and it is destroyed before them.
    TSignalLog m_Log{*m_pStorage, m_ActionHandler};
};

TEST_F(VipTest, BuddyDataFillsTheListWithCheckedIcons)
{
    buddy(20, "Beta", 300, false, BUDDY_STATE_ONLINE);
    buddy(10, "Alpha", 7, true, BUDDY_STATE_OFFLINE);
    buddy(30, "Gamma", 10, false, BUDDY_STATE_PENDING);
    buddy(40, "Delta", 11, false, BUDDY_STATE_OFFLINE);
    ASSERT_EQ(m_pStorage->getVipCount(), 4u);
    // 300 reaches the storage as its low byte 44, which is no icon.
    EXPECT_EQ(m_pStorage->getVipData(20).icon, 0);
    EXPECT_EQ(m_pStorage->getVipData(10).icon, 7);
    EXPECT_EQ(m_pStorage->getVipData(30).icon, 10);
    // 11 is dropped to 0 while 10 is kept, so the accepted icons end at 10 here.
    EXPECT_EQ(m_pStorage->getVipData(40).icon, 0);
    const TVipData Alpha = m_pStorage->getVipData(10);
    EXPECT_EQ(Alpha.name, QString("Alpha"));
    EXPECT_EQ(Alpha.description, QString("note"));
    EXPECT_TRUE(Alpha.notify);
    // States are stored as numbers: offline reads 0 here, pending reads 2 below, and online reads
    // 1 in later tests.
    EXPECT_EQ(Alpha.state, 0u);
    // Group id 258 comes back as 2 (258 less 256), next to the 1, in the order sent.
    EXPECT_EQ(Alpha.groupIds, (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(m_pStorage->getVipData(30).state, 2u);
    std::vector<quint32> IDs;
    for (const TVipData& VipData : m_pStorage->getAllVipData())
    {
        IDs.push_back(VipData.id);
    }
    // The entries were sent as 20, 10, 30, 40 but are listed by ascending id.
    EXPECT_EQ(IDs, (std::vector<quint32>{10, 20, 30, 40}));
    // One changed signal per new entry.
    EXPECT_EQ(m_Log.m_Names.count("changed"), 4);
}

// A VIP's name is kept as the creature of that player keeps its name, so that the list shows it
// and the chat's and the map's names find the entry.
TEST_F(VipTest, BuddyNamesAreKeptAsCreaturesKeepTheirs)
{
    // 60005 characters, far above the name limit, so keptName has to cut it.
    const std::string Long = "Alpha" + std::string(60000, 'W');
    buddy(10, Long.c_str(), 0, false, BUDDY_STATE_ONLINE);
    const QString Kept = ::shared::keptName(QString::fromStdString(Long));
    EXPECT_EQ(m_pStorage->getVipData(10).name, Kept);
    EXPECT_EQ(Kept.size(), ::shared::MaximumNameLength);
    EXPECT_EQ(m_pStorage->getVipDataByName(Kept).id, 10u);

    // The bytes the helper puts between the two parts show up as a single replacement character.
    const std::string Hiding = quelm::test::textAroundUtf8(0x9C);
    buddy(11, Hiding.c_str(), 0, false, BUDDY_STATE_ONLINE);
    EXPECT_EQ(m_pStorage->getVipData(11).name, QStringLiteral("shown part") +
                                                   QChar(QChar::ReplacementCharacter) +
                                                   QStringLiteral("hidden part"));
}

TEST_F(VipTest, LookupsFallBackToTheDefaults)
{
    buddy(20, "Twin", 1, false, BUDDY_STATE_OFFLINE);
    buddy(10, "Twin", 2, false, BUDDY_STATE_OFFLINE);
    // Both entries are named Twin; the lookup returns 10, the lower id, even though 20 was sent
    // first.
    EXPECT_EQ(m_pStorage->getVipDataByName("Twin").id, 10u);
    // Names are matched with case, so twin finds nothing and yields the empty default.
    EXPECT_TRUE(m_pStorage->getVipDataByName("twin").isEmpty());
    EXPECT_TRUE(m_pStorage->getVipData(99).isEmpty());
    const TVipGroupData Unknown = m_pStorage->getVipGroupByName("Friends");
    EXPECT_EQ(Unknown.id, 255);
    EXPECT_FALSE(Unknown.editable);
}

TEST_F(VipTest, OnlyANotifiedVipComingOnlineFromOfflineIsAnnounced)
{
    buddy(1, "Watched", 0, true, BUDDY_STATE_OFFLINE);
    buddy(2, "Pending", 0, true, BUDDY_STATE_PENDING);
    buddy(3, "Quiet", 0, false, BUDDY_STATE_OFFLINE);
    // Connected after the buddies were added, so only actions published by the status changes
    // below are collected.
    std::vector<std::shared_ptr<IGameAction>> Published;
    QObject::connect(m_pStorage.get(), &TVipStorage::publishGameAction,
                     [&Published](const std::shared_ptr<IGameAction>& pAction)
                     { Published.push_back(pAction); });
    m_Log.m_Names.clear();
    // Pending to online with notify set, offline to online without notify, and an unknown id: the
    // first two only signal a state change, and the unknown id signals nothing.
    status(2, BUDDY_STATE_ONLINE);
    status(3, BUDDY_STATE_ONLINE);
    status(99, BUDDY_STATE_ONLINE);
    EXPECT_EQ(m_Log.m_Names, QStringList({"state", "state"}));
    EXPECT_TRUE(Published.empty());

    m_Log.m_Names.clear();
    status(1, BUDDY_STATE_ONLINE);
    // The announcement is published as two actions before the state signal is emitted, so
    // receivers see the publish first.
    EXPECT_EQ(m_Log.m_Names, QStringList({"publish", "publish", "state"}));
    // First a status-line action, then a system chat message that carries the text.
    ASSERT_EQ(typesOf(Published), (std::vector<std::int32_t>{quelm::input::GameActionSetStatusLine,
                                                             quelm::input::GameActionAddSystemChatMessage}));
    const auto pText = std::dynamic_pointer_cast<quelm::input::TGameActionAddTextMessage>(Published[1]);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->getColor(), QColor(240, 240, 240, 255));
    EXPECT_EQ(m_pStorage->getVipData(1).state, 1u);
    // Already online: no second notice.
    status(1, BUDDY_STATE_ONLINE);
    EXPECT_EQ(Published.size(), 2u);
}

// A receiver of the announcement may drop the entry (the list is refreshed from inside a handler);
// the storage must not write through a reference to it afterwards.
TEST_F(VipTest, AReceiverMayRemoveTheVipWhileItsComingOnlineIsAnnounced)
{
    buddy(1, "Watched", 0, true, BUDDY_STATE_OFFLINE);
    // Ids 2 to 39 add 38 more entries, 39 in all, so removing id 1 leaves 38.
    for (int Other = 2; Other < 40; ++Other)
    {
        buddy(quint32(Other), QStringLiteral("Other %1").arg(Other).toUtf8().constData(), 0, false,
              BUDDY_STATE_OFFLINE);
    }
    QObject::connect(m_pStorage.get(), &TVipStorage::publishGameAction,
                     [this](const std::shared_ptr<IGameAction>&) { m_pStorage->removeVip(1); });
    std::vector<quint32> StateChanges;
    QObject::connect(m_pStorage.get(), &TVipStorage::vipStateChanged,
                     [&StateChanges](quint32 ID, quint32) { StateChanges.push_back(ID); });
    status(1, BUDDY_STATE_ONLINE);
    EXPECT_EQ(m_pStorage->getVipCount(), 38u);
    EXPECT_EQ(m_pStorage->getVipData(1).name, QString());
    // The state change for id 1 is still reported once, after the entry itself is gone.
    EXPECT_EQ(StateChanges, std::vector<quint32>{1});
}

TEST_F(VipTest, GroupsAreReplacedAsAWhole)
{
    QSignalSpy Changed(m_pStorage.get(), &TVipStorage::vipGroupDataChanged);
    // Id 3 appears twice; the later record, Allies, replaces Friends.
    groups({{3, "Friends", true}, {1, "Enemies", false}, {3, "Allies", true}}, 5);
    EXPECT_EQ(m_pStorage->getRemainingVipGroups(), 5u);
    const auto Groups = m_pStorage->getVipGroups();
    ASSERT_EQ(Groups.size(), 2u);
    // The groups come back ordered by id, 1 before 3, not in the order they were sent.
    EXPECT_EQ(Groups[0], (TVipGroupData{1, "Enemies", false}));
    EXPECT_EQ(Groups[1], (TVipGroupData{3, "Allies", true}));
    // An empty message clears the map; each of the two messages emits one change signal.
    groups({}, 0);
    EXPECT_TRUE(m_pStorage->getVipGroupMap().empty());
    EXPECT_EQ(Changed.count(), 2);
}

// A server that adds entries without end: beyond the bound new ones are refused with a warning
// and no signal, while the listed ones still change; a removal makes room again.
TEST_F(VipTest, BeyondItsBoundNewEntriesAreRefusedAndListedOnesStillChange)
{
    // Filled through setVipData directly, bypassing the queue, up to the storage's bound.
    for (quint32 ID = 1; ID <= TVipStorage::MaximumVipEntries; ++ID)
    {
        m_pStorage->setVipData(ID, QStringLiteral("friend %1").arg(ID), {}, 0, false, 0, {});
    }
    m_Log.m_Names.clear();
    quelm::test::TWarningCollector Warnings;
    buddy(5000, "Stranger", 0, false, BUDDY_STATE_ONLINE);
    EXPECT_TRUE(m_pStorage->getVipData(5000).isEmpty());
    EXPECT_TRUE(m_Log.m_Names.isEmpty());
    EXPECT_EQ(quelm::test::TWarningCollector::s_warnings,
              QStringList{QStringLiteral("VIP entry 5000 is refused: the list holds %1 entries already")
                              .arg(TVipStorage::MaximumVipEntries)});
    EXPECT_EQ(m_pStorage->getVipCount(), TVipStorage::MaximumVipEntries);

    // Id 7 is already listed, so its update goes through even though the list is full.
    buddy(7, "Seventh", 3, false, BUDDY_STATE_ONLINE);
    EXPECT_EQ(m_pStorage->getVipData(7).name, QString("Seventh"));
    // Dropping one entry leaves room for exactly one new id, which the stranger then takes.
    m_pStorage->removeVip(8);
    buddy(5000, "Stranger", 0, false, BUDDY_STATE_ONLINE);
    EXPECT_EQ(m_pStorage->getVipData(5000).name, QString("Stranger"));
}

// Every group id of an entry is a row of the list: each is kept once, and a bounded number of them.
TEST_F(VipTest, AnEntryKeepsEachGroupOnceAndABoundedNumberOfGroups)
{
    // Duplicates are dropped and each id keeps its first position: 3, 1, 3, 1, 2 becomes 3, 1, 2.
    m_pStorage->setVipData(1, "Twice", {}, 0, false, 0, {3, 1, 3, 1, 2});
    EXPECT_EQ(m_pStorage->getVipData(1).groupIds, (std::vector<quint8>{3, 1, 2}));
    std::vector<quint8> Many;
    for (int Group = 0; Group < 255; ++Group)
    {
        Many.push_back(static_cast<quint8>(Group));
    }
    m_pStorage->setVipData(2, "Everywhere", {}, 0, false, 0, Many);
    const std::vector<quint8> Kept = m_pStorage->getVipData(2).groupIds;
    // Ids 0 to 254 are offered; only the first MaximumGroupsPerVip of them, in the order given,
    // are kept.
    EXPECT_EQ(Kept, std::vector<quint8>(Many.begin(), Many.begin() + TVipStorage::MaximumGroupsPerVip));
}

TEST_F(VipTest, RemovingAVipChangesTheStorageBeforeTellingTheServer)
{
    buddy(7, "Listed", 0, false, BUDDY_STATE_ONLINE);
    m_Log.m_Names.clear();
    // An unknown name finds no entry, so nothing is removed and nothing is sent.
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRemoveVip>("Nobody"));
    EXPECT_TRUE(m_Log.m_Names.isEmpty());
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRemoveVip>("Listed"));
    // The storage drops the entry before the server message goes out, and the message carries the
    // id that the name resolved to.
    EXPECT_EQ(m_Log.m_Names, QStringList({"removed", "sendRemove"}));
    ASSERT_EQ(m_Log.m_Removed.size(), 1u);
    EXPECT_EQ(m_Log.m_Removed[0].buddy_id(), 7u);
    EXPECT_TRUE(m_pStorage->getVipData(7).isEmpty());
    // Removing an id that is gone signals nothing.
    m_Log.m_Names.clear();
    m_pStorage->removeVip(7);
    EXPECT_TRUE(m_Log.m_Names.isEmpty());
}

TEST_F(VipTest, EditingAVipStoresItAndSendsNeitherNameNorState)
{
    TVipData Edited;
    Edited.id = 7;
    Edited.name = "Listed";
    Edited.description = "new note";
    Edited.icon = 4;
    Edited.notify = true;
    Edited.state = 1;
    Edited.groupIds = {1, 3};
    // Id 7 was not listed before; the update stores it (changed) and then sends the edit.
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRequestVipDataUpdate>(Edited));
    EXPECT_EQ(m_Log.m_Names, QStringList({"changed", "sendEdit"}));
    ASSERT_EQ(m_Log.m_Edited.size(), 1u);
    const BuddyInfo& Sent = m_Log.m_Edited[0].buddy();
    EXPECT_EQ(Sent.id(), 7u);
    EXPECT_EQ(Sent.description(), "new note");
    EXPECT_EQ(Sent.icon(), 4u);
    EXPECT_TRUE(Sent.notify());
    EXPECT_EQ(std::vector<quint32>(Sent.group_ids().begin(), Sent.group_ids().end()),
              (std::vector<quint32>{1, 3}));
    // The edit carries only the editable fields; name and state are left unset in the message.
    EXPECT_FALSE(Sent.has_name());
    EXPECT_FALSE(Sent.has_state());
    EXPECT_EQ(m_pStorage->getVipData(7).description, QString("new note"));
}

TEST_F(VipTest, AddsAndGroupChangesOnlyGoToTheServer)
{
    // Friends gets id 3 and is editable, with two groups left to add.
    groups({{3, "Friends", true}}, 2);
    m_Log.m_Names.clear();
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionAddNewVip>("Newcomer"));
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionAddNewVipGroup>("Guild"));
    // Removing Friends resolves its name to id 3 through the stored groups; Strangers is unknown
    // and sends nothing.
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRemoveVipGroup>("Friends"));
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRemoveVipGroup>("Strangers"));
    m_ActionHandler.handleGameAction(std::make_shared<quelm::input::TGameActionRequestVipGroupUpdate>(
        TVipGroupData{3, "Best friends", true}));
    // A null action is ignored.
    m_ActionHandler.handleGameAction(nullptr);
    // Four sends in all: one add and three group messages (add, remove, edit), none of which
    // touches the storage.
    EXPECT_EQ(m_Log.m_Names, QStringList({"sendAdd", "sendGroup", "sendGroup", "sendGroup"}));
    EXPECT_EQ(m_Log.m_Added[0].name(), "Newcomer");
    ASSERT_EQ(m_Log.m_Groups.size(), 3u);
    EXPECT_EQ(m_Log.m_Groups[0].add().name(), "Guild");
    EXPECT_EQ(m_Log.m_Groups[1].remove().group_id(), 3u);
    EXPECT_EQ(m_Log.m_Groups[2].edit().group_id(), 3u);
    EXPECT_EQ(m_Log.m_Groups[2].edit().name(), "Best friends");
    // The add and the group changes only reach the server, so the storage still has no entries,
    // and Friends keeps id 3 and its name.
    EXPECT_EQ(m_pStorage->getVipCount(), 0u);
    EXPECT_EQ(m_pStorage->getVipGroupByName("Friends").id, 3);
}

class VipWidgetProviderTest : public ::testing::Test
{
protected:
    // The sixth argument, 1 or 0, makes entry 1 online and entry 2 offline; Friends is editable
    // and Fixed is not, with one group left.
    void SetUp() override
    {
        m_pStorage->setVipData(1, "Online", "", 0, false, 1, {});
        m_pStorage->setVipData(2, "Offline", "", 0, false, 0, {});
        m_pStorage->setVipGroups({{3, "Friends", true}, {4, "Fixed", false}}, 1);
        // Premium until 2033, seen from the fake clock's 2026.
        m_pPremium->setPremiumTime(true, 2000000000u);
    }

    std::shared_ptr<TVipStorage> m_pStorage = std::make_shared<TVipStorage>();
    // Built on a fake clock; it is handed to the provider only in the tests that call
    // setPremiumTimeStorage.
    std::shared_ptr<quelm::game::TPremiumTimeStorage> m_pPremium =
        std::make_shared<quelm::game::TPremiumTimeStorage>(
            std::make_shared<quelm::test::TFakeClockService>());
    TVipWidgetGameActionProvider m_Provider{m_pStorage};
};

TEST_F(VipWidgetProviderTest, WidgetActionsFollowTheViewOptions)
{
    using namespace quelm::input;
    EXPECT_EQ(
        typesOf(m_Provider.gameActionsForWidget(false, false)),
        (std::vector<std::int32_t>{GameActionContextMenu, GameActionOpenAddVipDialog, GameActionSortVipByName,
                                   GameActionSortVipByIcon, GameActionSortVipByStatus,
                                   GameActionHideOfflineVips, GameActionHideVipGroups}));
    // With both flags set, the last two actions change from hide to show; the rest of the list is
    // not checked.
    const auto Hidden = typesOf(m_Provider.gameActionsForWidget(true, true));
    EXPECT_EQ(std::vector<std::int32_t>(Hidden.end() - 2, Hidden.end()),
              (std::vector<std::int32_t>{GameActionShowOfflineVips, GameActionShowVipGroups}));
}

TEST_F(VipWidgetProviderTest, GroupActionsNeedPremiumAndAnEditableGroup)
{
    using namespace quelm::input;
    // Without a premium time storage the provider offers no group actions at all.
    EXPECT_TRUE(m_Provider.gameActionsForGroup("Friends").empty());
    m_Provider.setPremiumTimeStorage(m_pPremium);
    EXPECT_EQ(typesOf(m_Provider.gameActionsForGroup("Friends")),
              (std::vector<std::int32_t>{GameActionOpenAddVipGroupDialog, GameActionRemoveVipGroup,
                                         GameActionOpenEditVipGroupDialog}));
    // Fixed is not editable, so only the add dialog is left; an empty group name gives the same
    // result.
    EXPECT_EQ(typesOf(m_Provider.gameActionsForGroup("Fixed")),
              std::vector<std::int32_t>{GameActionOpenAddVipGroupDialog});
    EXPECT_EQ(typesOf(m_Provider.gameActionsForGroup("")),
              std::vector<std::int32_t>{GameActionOpenAddVipGroupDialog});
    // The provider sees this change through the shared storage, so premium is checked at each call
    // and not when the storage was attached.
    m_pPremium->setPremiumTime(false, 0);
    EXPECT_TRUE(m_Provider.gameActionsForGroup("Friends").empty());
}

TEST_F(VipWidgetProviderTest, EntryMenuOffersAMessageOnlyToOnlineVips)
{
    using namespace quelm::input;
    const std::vector<std::int32_t> Widget = typesOf(m_Provider.gameActionsForWidget(false, false));
    // Every entry menu is the widget's own actions followed by the entry's, so the expectations
    // are built by appending to that list.
    const auto withWidget = [&Widget](std::vector<std::int32_t> Tail)
    {
        std::vector<std::int32_t> All = Widget;
        All.insert(All.end(), Tail.begin(), Tail.end());
        return All;
    };
    // Before premium is attached, naming the group Friends adds no group actions to the offline
    // entry's menu.
    EXPECT_EQ(typesOf(m_Provider.gameActionsForVip("Offline", "Friends", false, false)),
              withWidget({GameActionCopyCreatureNameToClipboard, GameActionRemoveVip,
                          GameActionOpenEditVipDialog, GameActionReportName}));
    // Only the online entry gets the message action, placed just before the report action.
    EXPECT_EQ(
        typesOf(m_Provider.gameActionsForVip("Online", "", false, false)),
        withWidget({GameActionCopyCreatureNameToClipboard, GameActionRemoveVip, GameActionOpenEditVipDialog,
                    GameActionOpenMessageToChatChannel, GameActionReportName}));
    m_Provider.setPremiumTimeStorage(m_pPremium);
    // An empty entry name, with premium and the non-editable group Fixed, leaves only the
    // add-group dialog after the widget part.
    EXPECT_EQ(typesOf(m_Provider.gameActionsForVip("", "Fixed", false, false)),
              withWidget({GameActionOpenAddVipGroupDialog}));
}

} // namespace
