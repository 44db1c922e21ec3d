// The VIP widget: its rows per entry and group, their filter and order, the one-second highlight,
// the controller's clicks and dialogs on the real documents, and the edit VIP dialog's report.
#include "gamewindow/vipwidgetcontroller.h"

#include "config/clientoptions.h"
#include "creatures/vipwidgetgameactionprovider.h"
#include "gamemodel/gameactionopeneditvipdialog.h"
#include "gamemodel/gameactionrequestvipdataupdate.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsortfilterviplist.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/editvipdialogcontroller.h"
#include "gamewindow/vipgroupinfo.h"
#include "gamewindow/viprenderinfo.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/documentinput.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <memory>
#include <optional>

namespace
{

using quelm::creatures::TVipData;
using quelm::creatures::TVipGroupData;
using quelm::creatures::TVipStorage;
using quelm::gamewindow::TEditVipDialogController;
using quelm::gamewindow::TVipWidgetController;
using quelm::gamewindow::TVipWidgetDataModel;
using quelm::gamewindow::TVipWidgetDataModelSortFilterProxy;

// Builds an entry with only the fields the tests vary. Description and notify keep their defaults,
// and an entry without groups gets an empty list.
TVipData vipEntry(quint32 Id, const char* pName, quint32 State, quint8 Icon, std::vector<quint8> Groups = {})
{
    TVipData Vip;
    Vip.id = Id;
    Vip.name = QString::fromLatin1(pName);
    Vip.state = State;
    Vip.icon = Icon;
    Vip.groupIds = std::move(Groups);
    return Vip;
}

// Every group the tests make is editable.
TVipGroupData vipGroup(quint8 Id, const char* pName)
{
    TVipGroupData Group;
    Group.id = Id;
    Group.name = QString::fromLatin1(pName);
    Group.editable = true;
    return Group;
}

// The names the proxy shows, top to bottom, each with its group when groups are shown.
QStringList shownRows(const TVipWidgetDataModelSortFilterProxy& Proxy)
{
    QStringList Rows;
    for (int Row = 0; Row < Proxy.rowCount(); ++Row)
    {
        const QModelIndex Index = Proxy.index(Row, 0);
        QString Text = Index.data(TVipWidgetDataModel::VipNameRole).toString();
        if (Proxy.showGroups())
        {
            // Groups prefix the name, so a row lists as "Guild/Dora". This is how the expected
            // lists tell an entry's rows under different groups apart.
            Text = Index.data(TVipWidgetDataModel::GroupNameRole).toString() + "/" + Text;
        }
        Rows << Text;
    }
    return Rows;
}

// The fixture builds a storage with four entries whose states, going by the tests, are bob 0
// (offline), Alice 1 (online), carl 2 (pending) and Dora 1. Their icons are 3, 1, 0 and 2. bob is
// in all three groups, Alice in none, carl only in group 9, which no group names, and Dora in
// Guild. That gives the model six rows: three for bob and one each for the others.
class VipListRows : public ::testing::Test
{
protected:
    VipListRows()
    {
        m_pStorage->setVipGroups({vipGroup(1, "friends"), vipGroup(2, "Guild"), vipGroup(3, "hunters")}, 2);
        m_pStorage->addOrUpdateVipData(vipEntry(10, "bob", 0, 3, {1, 2, 3}));
        m_pStorage->addOrUpdateVipData(vipEntry(11, "Alice", 1, 1, {}));
        m_pStorage->addOrUpdateVipData(vipEntry(12, "carl", 2, 0, {9}));
        m_pStorage->addOrUpdateVipData(vipEntry(13, "Dora", 1, 2, {2}));
        m_Model.setVipStorage(m_pStorage);
        m_Proxy.setSourceModel(&m_Model);
        // With dynamic sorting and filtering the proxy follows the model's changes. sort(0) turns
        // sorting on, and the proxy then orders rows by its own sort keys.
        m_Proxy.setDynamicSortFilter(true);
        m_Proxy.sort(0);
    }

    std::shared_ptr<TVipStorage> m_pStorage = std::make_shared<TVipStorage>();
    TVipWidgetDataModel m_Model;
    TVipWidgetDataModelSortFilterProxy m_Proxy;
};

TEST_F(VipListRows, ListAnEntryOnceOrUnderEachOfItsGroups)
{
    // One row per entry and known group, and one for an entry with none: 3 for bob plus Alice,
    // carl and Dora.
    EXPECT_EQ(m_Model.rowCount(), 6);
    m_Proxy.setSortOrders({0});
    // The tests call invalidate after setSortOrders so the new keys reorder the rows the proxy
    // already holds.
    m_Proxy.invalidate();
    // Without groups each entry lists once, even though bob has three model rows.
    EXPECT_EQ(shownRows(m_Proxy), (QStringList{"Alice", "bob", "carl", "Dora"}));
    m_Proxy.setShowGroups(true);
    // Entries without a known group stand under the ungrouped header, after every named group.
    const QString Ungrouped = qtTrId("vip_ungrouped_group_name");
    // The groups come in name order ignoring case (friends, Guild, hunters), each with its names
    // sorted. carl's unknown group 9 puts him with Alice under the ungrouped header.
    EXPECT_EQ(shownRows(m_Proxy), (QStringList{"friends/bob", "Guild/bob", "Guild/Dora", "hunters/bob",
                                               Ungrouped + "/Alice", Ungrouped + "/carl"}));
}

// One sort case. pName becomes the test's name through the lambda below, so it may hold only
// letters, digits and underscores. orders is the key list passed to setSortOrders.
struct TVipOrderCase
{
    const char* pName;
    std::vector<int> orders;
    QStringList expected;
};

class VipListOrder : public VipListRows, public ::testing::WithParamInterface<TVipOrderCase>
{
};

TEST_P(VipListOrder, SortsByTheOrdersInTurn)
{
    m_Proxy.setSortOrders(GetParam().orders);
    m_Proxy.invalidate();
    EXPECT_EQ(shownRows(m_Proxy), GetParam().expected);
}

// With no keys, rows keep the storage's insertion order. Key 1 sorts by icon ascending: carl 0,
// Alice 1, Dora 2, bob 3. For {2, 0}, bob and carl tie on the state key, so the name key puts bob
// before carl.
INSTANTIATE_TEST_SUITE_P(
    Orders, VipListOrder,
    ::testing::Values(TVipOrderCase{"StorageOrder", {}, {"bob", "Alice", "carl", "Dora"}},
                      TVipOrderCase{"NameIgnoresCase", {0}, {"Alice", "bob", "carl", "Dora"}},
                      TVipOrderCase{"Icon", {1}, {"carl", "Alice", "Dora", "bob"}},
                      // Online first; offline and pending have no order between them.
                      TVipOrderCase{"StateThenName", {2, 0}, {"Alice", "Dora", "bob", "carl"}}),
    [](const ::testing::TestParamInfo<TVipOrderCase>& Info) { return std::string(Info.param.pName); });

// setSortOrder puts the chosen key first and keeps the other keys in their order. {0, 1} plus 2
// gives {2, 0, 1}, choosing the front key again changes nothing, and then choosing 1 gives {1, 2,
// 0}.
TEST_F(VipListRows, ChoosingAnOrderMovesItToTheFront)
{
    m_Proxy.setSortOrders({0, 1});
    m_Proxy.setSortOrder(2);
    EXPECT_EQ(m_Proxy.sortOrders(), (std::vector<int>{2, 0, 1}));
    m_Proxy.setSortOrder(2);
    EXPECT_EQ(m_Proxy.sortOrders(), (std::vector<int>{2, 0, 1}));
    m_Proxy.setSortOrder(1);
    EXPECT_EQ(m_Proxy.sortOrders(), (std::vector<int>{1, 2, 0}));
}

TEST_F(VipListRows, HidingOfflineKeepsPendingEntries)
{
    m_Proxy.setSortOrders({0});
    m_Proxy.setHideOffline(true);
    // Only bob, at state 0, goes; carl's pending state 2 keeps his row.
    EXPECT_EQ(shownRows(m_Proxy), (QStringList{"Alice", "carl", "Dora"}));
}

TEST_F(VipListRows, FollowTheStorageInPlaceAndOnRemoval)
{
    m_Proxy.setSortOrders({0});
    m_Proxy.invalidate();
    // bob goes from offline to online. In name order he is proxy row 1, after Alice.
    m_pStorage->setVipState(10, 1);
    // A state reaches the rows when the loop turns.
    QCoreApplication::processEvents();
    // A state change reaches the rows only after the loop turns, so the check must come after
    // processEvents.
    EXPECT_EQ(m_Proxy.index(1, 0).data(TVipWidgetDataModel::VipStateRole).toInt(), 1);
    EXPECT_TRUE(m_Proxy.index(1, 0).data(TVipWidgetDataModel::VipHighlightedRole).toBool());
    m_pStorage->removeVip(10);
    // Removing bob takes his three rows out of the model at once, leaving three, with no event
    // loop turn needed.
    EXPECT_EQ(m_Model.rowCount(), 3);
    EXPECT_EQ(shownRows(m_Proxy), (QStringList{"Alice", "carl", "Dora"}));
}

// The list the server sends at login, or any burst of new entries, lists the rows once when the
// event loop turns, not once per entry over all entries.
TEST_F(VipListRows, ABurstOfNewEntriesListsTheRowsOnce)
{
    QSignalSpy Removals(&m_Model, &QAbstractItemModel::rowsAboutToBeRemoved);
    for (quint32 Id = 100; Id < 600; ++Id)
    {
        m_pStorage->addOrUpdateVipData(vipEntry(Id, "friend", 0, 0, {}));
    }
    m_pStorage->removeVip(11);
    // The model still shows its six rows while the burst waits for the loop, even after Alice's
    // removal.
    EXPECT_EQ(m_Model.rowCount(), 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(Removals.size(), 1);
    // 6 - 1 + 500 = 505 rows after one turn, with a single removal signal.
    EXPECT_EQ(m_Model.rowCount(), 505);

    // A coming online right after new entries still highlights its row.
    m_pStorage->addOrUpdateVipData(vipEntry(600, "newcomer", 0, 0, {}));
    m_pStorage->setVipState(600, 1);
    QCoreApplication::processEvents();
    m_Proxy.setSortOrders({0});
    m_Proxy.invalidate();
    bool Highlighted = false;
    for (int Row = 0; Row < m_Proxy.rowCount(); ++Row)
    {
        const QModelIndex Index = m_Proxy.index(Row, 0);
        Highlighted = Highlighted || (Index.data(TVipWidgetDataModel::VipNameRole).toString() == "newcomer" &&
                                      Index.data(TVipWidgetDataModel::VipHighlightedRole).toBool());
    }
    EXPECT_TRUE(Highlighted);
}

// Entries that come and come online in turn, as a busy server sends them: the rows are listed
// once when the loop turns, not for every state change; the new entries' rows come in one
// insertion while the rows already listed stay and take their changes in place; and those that
// came online from offline are highlighted as on any row.
TEST_F(VipListRows, NewEntriesComingOnlineInTurnListTheRowsOnce)
{
    // Removal and insertion signals are counted to show that the pending burst does not remove and
    // reinsert the rows already listed.
    QSignalSpy Removals(&m_Model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy Insertions(&m_Model, &QAbstractItemModel::rowsAboutToBeInserted);
    for (quint32 Id = 100; Id < 300; ++Id)
    {
        // Entry 299 starts pending (2); every other new entry starts offline. All 200 are then set
        // online before the loop turns.
        m_pStorage->addOrUpdateVipData(vipEntry(Id, "friend", Id == 299 ? 2 : 0, 0, {}));
        m_pStorage->setVipState(Id, 1);
    }
    // bob, listed offline, comes online and goes again; Alice, online, goes offline.
    m_pStorage->setVipState(10, 1);
    m_pStorage->setVipState(10, 0);
    m_pStorage->setVipState(11, 0);
    QCoreApplication::processEvents();
    // No row leaves, and all 200 new rows arrive in one insertion: 6 + 200 = 206.
    EXPECT_EQ(Removals.size(), 0);
    EXPECT_EQ(Insertions.size(), 1);
    ASSERT_EQ(m_Model.rowCount(), 206);
    int Highlighted = 0;
    for (int Row = 0; Row < m_Model.rowCount(); ++Row)
    {
        const QModelIndex Index = m_Model.index(Row, 0);
        const QString Name = Index.data(TVipWidgetDataModel::VipNameRole).toString();
        // Each row is checked against its entry's final state. bob went online and back, and Alice
        // went offline, so both end at 0. Dora stays online, carl stays pending, and every new
        // entry ends online.
        const int Expected = Name == "friend" || Name == "Dora" ? 1 : Name == "carl" ? 2 : 0;
        EXPECT_EQ(Index.data(TVipWidgetDataModel::VipStateRole).toInt(), Expected) << Row;
        Highlighted += Index.data(TVipWidgetDataModel::VipHighlightedRole).toBool() ? 1 : 0;
    }
    // The one that was pending is not highlighted.
    EXPECT_EQ(Highlighted, 199);

    // Later changes reach the rows of their entry in place when the loop turns (each of bob's three
    // rows tells of all three).
    QSignalSpy Changes(&m_Model, &QAbstractItemModel::dataChanged);
    m_pStorage->setVipState(10, 1);
    QCoreApplication::processEvents();
    // bob's change is reported for each of his three rows, and each report names all three rows: 3
    // * 3 = 9.
    ASSERT_EQ(Changes.size(), 9);
    for (const QList<QVariant>& Change : Changes)
    {
        EXPECT_EQ(Change.at(0).toModelIndex().data(TVipWidgetDataModel::VipNameRole).toString(), "bob");
    }
    m_pStorage->removeVip(10);
    m_pStorage->setVipState(13, 0);
    QCoreApplication::processEvents();
    // 206 - 3 bob rows = 203. Dora going offline adds one change, the tenth, and the three removal
    // signals match bob's three rows.
    EXPECT_EQ(m_Model.rowCount(), 203);
    EXPECT_EQ(Changes.size(), 10);
    EXPECT_EQ(Changes.back().at(0).toModelIndex().data(TVipWidgetDataModel::VipNameRole).toString(), "Dora");
    EXPECT_EQ(Removals.size(), 3);
}

TEST(VipRenderInfo, HighlightsAComingOnlineForOneSecondOnly)
{
    // The registration lets the spy record vipRenderInfoChanged, whose arguments include this
    // type.
    qRegisterMetaType<quelm::creatures::TCharacterID>("quelm::creatures::TCharacterID");
    quelm::gamewindow::TVipRenderInfo Row(vipEntry(1, "bob", 0, 0), QString(), true);
    QSignalSpy Changes(&Row, &quelm::gamewindow::TVipRenderInfo::vipRenderInfoChanged);
    // From offline (0) to online (1) the state changes, so setState reports true and starts the
    // highlight.
    EXPECT_TRUE(Row.setState(1));
    EXPECT_TRUE(Row.highlighted());
    EXPECT_TRUE(Row.highlightTimer().isActive());
    EXPECT_TRUE(Row.highlightTimer().isSingleShot());
    EXPECT_EQ(Row.highlightTimer().interval(), 1000);
    // The timeout slot is invoked by name instead of waiting the second. The two changes counted
    // are the highlight going on and going off.
    QMetaObject::invokeMethod(&Row, "onHighlightedTimerTimeout");
    EXPECT_FALSE(Row.highlighted());
    EXPECT_EQ(Changes.size(), 2);
    // Setting the state the row already has reports no change.
    EXPECT_FALSE(Row.setState(1));

    // From pending it is no coming online; a change cuts a running highlight short.
    quelm::gamewindow::TVipRenderInfo Pending(vipEntry(2, "carl", 2, 0), QString(), true);
    Pending.setState(1);
    EXPECT_FALSE(Pending.highlighted());
    // Row goes offline, comes online (highlight and timer start), then turns pending. That last
    // change clears the highlight and stops the timer.
    Row.setState(0);
    Row.setState(1);
    Row.setState(2);
    EXPECT_FALSE(Row.highlighted());
    EXPECT_FALSE(Row.highlightTimer().isActive());
}

class EditVipDialogTest : public ::testing::Test
{
protected:
    // All dialog controllers share one stack through a static setter. It is set here and cleared
    // in the destructor, so no later test sees this one.
    EditVipDialogTest()
        : m_pDialogStack(std::make_shared<quelm::gamewindow::TDialogStackController>(
              std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr)))
    {
        quelm::gamewindow::TDialogControllerBase::setDialogStack(m_pDialogStack);
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The window is shown before the dialog controller is made, so each dialog opens into a
        // visible window.
        EXPECT_TRUE(m_Environment.showWindow(600, 500));
        m_pDialog =
            std::make_unique<TEditVipDialogController>(m_Environment.engine(), m_Environment.dialogParent());
    }

    ~EditVipDialogTest() override
    {
        m_pDialog.reset();
        // Delivering the deferred deletions destroys objects queued with deleteLater while the
        // stack still exists and before the warnings are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // What confirming reports: the updated entry, or nothing when it was an abort. Without values
    // the player presses Return on what the document shows.
    std::optional<TVipData> ok(std::optional<int> Icon = std::nullopt, const QString& Description = QString(),
                               bool Notify = false)
    {
        QSignalSpy Updated(m_pDialog.get(), &TEditVipDialogController::vipDataUpdated);
        QSignalSpy Aborted(m_pDialog.get(), &TEditVipDialogController::abort);
        // With an icon, the controller's OK handler is called with these values. Without one,
        // Return is pressed in the window, so the document gathers the values itself.
        if (Icon)
        {
            m_pDialog->onOkClicked(*Icon, Description, Notify);
        }
        else
        {
            quelm::test::pressKey(m_Environment.window(), Qt::Key_Return);
        }
        // Each confirmation ends in exactly one of the two signals: a report or an abort.
        EXPECT_EQ(Updated.size() + Aborted.size(), 1);
        if (Updated.isEmpty())
        {
            return std::nullopt;
        }
        // The updated entry is the first argument of the first report.
        return Updated.first().first().value<TVipData>();
    }

    void show(const TVipData& Vip)
    {
        // The groups arrive keyed by id in the order zebras 1, apes 2, Moles 3. Sorted by name
        // ignoring case they become apes, Moles, zebras; a case-sensitive order would put Moles
        // first.
        m_pDialog->showDialog(
            Vip, {{1, vipGroup(1, "zebras")}, {2, vipGroup(2, "apes")}, {3, vipGroup(3, "Moles")}});
    }

    quelm::gamewindow::TVipGroupInfo* groupRow(int Index) const
    {
        // The cast relies on every group row being a group info object.
        return static_cast<quelm::gamewindow::TVipGroupInfo*>(m_pDialog->groupRows().at(Index));
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::gamewindow::TDialogStackController> m_pDialogStack;
    std::unique_ptr<TEditVipDialogController> m_pDialog;
};

TEST_F(EditVipDialogTest, FillsTheDocumentAndSortsTheGroupsByName)
{
    // The markup in the name must show literally; the plain text format check below covers it.
    TVipData Vip = vipEntry(7, "<b>bob</b>", 1, 10, {1});
    Vip.description = QStringLiteral("met at the docks");
    Vip.notify = true;
    show(Vip);
    QQuickItem* pItem = m_pDialog->dialogQuickItem();
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->property("controller").value<QObject*>(), m_pDialog.get());
    EXPECT_EQ(pItem->property("vipName").toString(), Vip.name);
    EXPECT_EQ(pItem->property("vipIconID").toInt(), 10);
    EXPECT_TRUE(pItem->findChild<QObject*>(QStringLiteral("notifyCheckBox"))->property("checked").toBool());
    EXPECT_EQ(pItem->findChild<QObject*>(QStringLiteral("descriptionTextArea"))->property("text").toString(),
              Vip.description);
    EXPECT_EQ(pItem->findChild<QObject*>(QStringLiteral("vipNameText"))->property("textFormat").toInt(),
              static_cast<int>(Qt::PlainText));
    EXPECT_EQ(pItem->findChild<QObject*>(QStringLiteral("vipGroupsList"))->property("count").toInt(), 3);
    ASSERT_EQ(m_pDialog->groupRows().size(), 3);
    EXPECT_EQ(groupRow(0)->groupName(), QStringLiteral("apes"));
    EXPECT_EQ(groupRow(1)->groupName(), QStringLiteral("Moles"));
    EXPECT_EQ(groupRow(2)->groupName(), QStringLiteral("zebras"));
    // bob's only group, 1, is zebras, the last row in name order.
    EXPECT_TRUE(groupRow(2)->selected());
    // Confirming from the document without touching anything reports no change.
    EXPECT_FALSE(ok().has_value());
}

TEST_F(EditVipDialogTest, ReportsOnlyAChangeAndComparesGroupsAsASet)
{
    TVipData Vip = vipEntry(7, "bob", 1, 4, {1, 2});
    Vip.description = QStringLiteral("note");
    show(Vip);
    // The rows come out in name order, [2, 1]; the same set is no change.
    EXPECT_FALSE(ok(4, QStringLiteral("note"), false).has_value());

    show(Vip);
    // Changing only notify reports the whole entry, with id, state, icon and description carried
    // over.
    const std::optional<TVipData> NotifyOnly = ok(4, QStringLiteral("note"), true);
    ASSERT_TRUE(NotifyOnly.has_value());
    EXPECT_TRUE(NotifyOnly->notify);
    EXPECT_EQ(NotifyOnly->icon, 4);
    EXPECT_EQ(NotifyOnly->description, QStringLiteral("note"));
    EXPECT_EQ(NotifyOnly->id, 7U);
    EXPECT_EQ(NotifyOnly->state, 1U);

    show(Vip);
    // Row 1 is Moles, id 3. The reported list follows row order: apes 2, Moles 3, zebras 1.
    groupRow(1)->setSelected(true);
    const std::optional<TVipData> Grouped = ok(4, QStringLiteral("note"), false);
    ASSERT_TRUE(Grouped.has_value());
    EXPECT_EQ(Grouped->groupIds, (std::vector<quint8>{2, 3, 1}));
}

TEST_F(EditVipDialogTest, AnEntryWithoutGroupsStaysUnchanged)
{
    m_pDialog->showDialog(vipEntry(7, "bob", 1, 0, {}), {});
    EXPECT_TRUE(m_pDialog->groupRows().isEmpty());
    // No groups and unchanged values give an abort, not an empty-group report.
    EXPECT_FALSE(ok(0, QString(), false).has_value());
}

// The edit dialog's keys: the description has them at opening and keeps them on Tab; typed letters
// land after the description, Return confirms from the description as the OK button does, and
// Escape confirms nothing.
TEST_F(EditVipDialogTest, TheDescriptionTakesTheKeysAndReturnConfirmsWhileEscapeDoesNot)
{
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        const char* typed;
        Qt::Key answer;
        const char* description; // null: nothing reported
    };
    const TCase Cases[] = {
        {"Return", "s", Qt::Key_Return, "notes"},
        {"keypad Enter", "s", Qt::Key_Enter, "notes"},
        {"Tab between letters", "!\t?", Qt::Key_Return, "note!?"},
        {"Escape", "s", Qt::Key_Escape, nullptr},
    };
    for (const TCase& Case : Cases)
    {
        TVipData Vip = vipEntry(7, "bob", 1, 4, {});
        Vip.description = QStringLiteral("note");
        show(Vip);
        ASSERT_NE(m_pDialog->dialogQuickItem(), nullptr) << Case.name;
        EXPECT_TRUE(quelm::test::holdsKeys(
            quelm::test::itemWithId(m_pDialog->dialogQuickItem(), "descriptionTextArea")))
            << Case.name << ": " << quelm::test::keyHolder(pWindow);
        QSignalSpy Updated(m_pDialog.get(), &TEditVipDialogController::vipDataUpdated);
        QSignalSpy Aborted(m_pDialog.get(), &TEditVipDialogController::abort);
        quelm::test::typeText(pWindow, QString::fromLatin1(Case.typed));
        // Keypad Enter is sent with the keypad modifier, as a keypad would send it.
        quelm::test::pressKey(pWindow, Case.answer,
                              Case.answer == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (Case.description != nullptr)
        {
            ASSERT_EQ(Updated.size(), 1) << Case.name;
            EXPECT_EQ(Updated.first().first().value<TVipData>().description,
                      QString::fromLatin1(Case.description))
                << Case.name;
        }
        else
        {
            EXPECT_EQ(Updated.size(), 0) << Case.name;
            EXPECT_EQ(Aborted.size(), 1) << Case.name;
        }
        // Every answer, including Escape, closes the dialog. The next case opens it again with
        // show.
        EXPECT_EQ(m_pDialog->dialogQuickItem(), nullptr) << Case.name;
    }
}

std::shared_ptr<quelm::input::TGameActionRuleSet> vipClickRules()
{
    auto pRules = std::make_shared<quelm::input::TGameActionRuleSet>();
    // Two rules for the VIP list area with the same value 2: without a modifier it opens the
    // context menu, and with Shift it opens the edit dialog. The tests click with 2 and these
    // modifiers.
    pRules->registerTable(1, {{quelm::input::ClickAreaVipList, 2, 0, {quelm::input::GameActionContextMenu}},
                              {quelm::input::ClickAreaVipList,
                               2,
                               Qt::ShiftModifier,
                               {quelm::input::GameActionOpenEditVipDialog}}});
    return pRules;
}

class VipWidgetControllerTest : public ::testing::Test
{
protected:
    VipWidgetControllerTest()
        : m_pDialogStack(std::make_shared<quelm::gamewindow::TDialogStackController>(
              std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr)))
    {
        quelm::gamewindow::TDialogControllerBase::setDialogStack(m_pDialogStack);
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // A plain 800 by 600 item stands in as the game window parent. The widget is sized 180 by
        // 300 inside it.
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pGameWindow->setSize(QSizeF(800, 600));
        m_pOptions = m_Environment.makeClientOptions();
        m_pController = std::make_unique<TVipWidgetController>(m_pOptions, vipClickRules(),
                                                               m_Environment.engine(), m_pGameWindow);
        m_pController->widgetQuickItem()->setParentItem(m_pGameWindow);
        m_pController->widgetQuickItem()->setSize(QSizeF(180, 300));
        // bob is offline in friends and Alice is online without a group. Adding a group is refused
        // here; the add group test later raises the free count to 3.
        m_pStorage->setVipGroups({vipGroup(1, "friends")}, 0);
        m_pStorage->addOrUpdateVipData(vipEntry(10, "bob", 0, 3, {1}));
        m_pStorage->addOrUpdateVipData(vipEntry(11, "Alice", 1, 1));
        m_pController->setSessionParts(
            m_pStorage, std::make_shared<quelm::creatures::TVipWidgetGameActionProvider>(m_pStorage));
        quelm::gamewindow::TWidgetMenuHost Host;
        // The host keeps the menu entries instead of showing a menu, so tests can see whether a
        // click asked for one.
        Host.showGameActionMenu = [this](const quelm::input::TGameActionList& Entries, int,
                                         std::function<void()>) { m_Menu = Entries; };
        m_pController->setMenuHost(Host);
    }

    ~VipWidgetControllerTest() override
    {
        m_pController.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quelm::gamewindow::TDialogControllerBase::setDialogStack(nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Runs Step and returns the type of each action the controller published during it, in
    // publishing order.
    std::vector<std::int32_t> published(const std::function<void()>& Step)
    {
        QSignalSpy Spy(m_pController.get(), &TVipWidgetController::publishGameAction);
        Step();
        std::vector<std::int32_t> Types;
        for (const QList<QVariant>& Arguments : Spy)
        {
            Types.push_back(Arguments.first().value<std::shared_ptr<quelm::input::IGameAction>>()->getType());
        }
        return Types;
    }

    // The caption's %1 is filled by the controller. The add group test looks for the free count in
    // the result.
    quelm::test::TTestTranslator m_Texts{{{"add_new_vip_group_caption", "New group (%1 left)"}}};
    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::gamewindow::TDialogStackController> m_pDialogStack;
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<TVipStorage> m_pStorage = std::make_shared<TVipStorage>();
    std::unique_ptr<TVipWidgetController> m_pController;
    quelm::input::TGameActionList m_Menu;
};

TEST_F(VipWidgetControllerTest, DocumentShowsTheProxyRows)
{
    QQuickItem* pItem = m_pController->widgetQuickItem();
    EXPECT_EQ(pItem->property("widgetController").value<QObject*>(), m_pController.get());
    EXPECT_EQ(pItem->property("vipModel").value<QObject*>(), &m_pController->proxy());
    QObject* pList = pItem->findChild<QObject*>(QStringLiteral("vipListView"));
    ASSERT_NE(pList, nullptr);
    // Two entries and no groups: each lists once.
    EXPECT_EQ(pList->property("count").toInt(), 2);
    m_pController->handleGameAction(
        std::make_shared<quelm::input::TGameActionSortFilterVipList>(quelm::input::GameActionShowVipGroups));
    EXPECT_TRUE(m_pController->proxy().showGroups());
    EXPECT_EQ(pList->property("section").value<QObject*>()->property("property").toString(),
              QStringLiteral("groupName"));
}

TEST_F(VipWidgetControllerTest, ClicksOnStaleRowsAreIgnored)
{
    // A plain click on a listed name publishes nothing and opens the menu. A Shift click publishes
    // the edit dialog action.
    EXPECT_TRUE(published([this] { m_pController->onVipOrGroupClicked("bob", "", 2, 0); }).empty());
    EXPECT_FALSE(m_Menu.empty());
    EXPECT_EQ(published([this] { m_pController->onVipOrGroupClicked("bob", "", 2, Qt::ShiftModifier); }),
              std::vector<std::int32_t>{quelm::input::GameActionOpenEditVipDialog});
    m_Menu.clear();
    m_pStorage->removeVip(10);
    // Once bob is removed, a click on his name is stale and publishes nothing.
    EXPECT_TRUE(
        published([this] { m_pController->onVipOrGroupClicked("bob", "", 2, Qt::ShiftModifier); }).empty());
    // A click on no name does not open the menu. A click on the widget background, the next step,
    // does.
    m_pController->onVipOrGroupClicked("", "", 2, 0);
    EXPECT_TRUE(m_Menu.empty());
    m_pController->onWidgetClicked(2, 0);
    EXPECT_FALSE(m_Menu.empty());
    // A double click opens a chat only for a listed, online entry. bob is gone and the empty name
    // matches nothing, while Alice is online.
    EXPECT_TRUE(published([this] { m_pController->onVipDoubleClicked("bob"); }).empty());
    EXPECT_TRUE(published([this] { m_pController->onVipDoubleClicked(""); }).empty());
    EXPECT_EQ(published([this] { m_pController->onVipDoubleClicked("Alice"); }),
              std::vector<std::int32_t>{quelm::input::GameActionOpenMessageToChatChannel});
}

TEST_F(VipWidgetControllerTest, EditingAnEntryPublishesTheChangedEntry)
{
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionOpenEditVipDialog>("bob"));
    ASSERT_NE(m_pController->editVipDialog().dialogQuickItem(), nullptr);
    QSignalSpy Spy(m_pController.get(), &TVipWidgetController::publishGameAction);
    // Confirming publishes one update request carrying the edited icon and the entry's name.
    m_pController->editVipDialog().onOkClicked(5, QStringLiteral("new note"), false);
    ASSERT_EQ(Spy.size(), 1);
    const auto pAction = std::dynamic_pointer_cast<quelm::input::TGameActionRequestVipDataUpdate>(
        Spy.first().first().value<std::shared_ptr<quelm::input::IGameAction>>());
    ASSERT_TRUE(pAction);
    EXPECT_EQ(pAction->getVipData().icon, 5);
    EXPECT_EQ(pAction->getVipData().name, QStringLiteral("bob"));
    // An unknown name opens nothing.
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionOpenEditVipDialog>("nobody"));
    EXPECT_EQ(m_pController->editVipDialog().dialogQuickItem(), nullptr);
}

TEST_F(VipWidgetControllerTest, AddingAGroupNeedsAFreeGroup)
{
    m_pController->handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionOpenAddVipGroupDialog));
    // With no free group, the message dialog opens instead of the add group dialog.
    EXPECT_NE(m_pController->messageDialog().dialogQuickItem(), nullptr);
    EXPECT_EQ(m_pController->addGroupDialog().dialogQuickItem(), nullptr);
    m_pController->messageDialog().closeDialog();
    m_pStorage->setVipGroups({vipGroup(1, "friends")}, 3);
    m_pController->handleGameAction(
        std::make_shared<quelm::input::TGameActionSimple>(quelm::input::GameActionOpenAddVipGroupDialog));
    ASSERT_NE(m_pController->addGroupDialog().dialogQuickItem(), nullptr);
    // The caption carries the 3 given to setVipGroups, through the translated text's %1.
    EXPECT_TRUE(
        m_pController->addGroupDialog().dialogQuickItem()->property("caption").toString().contains("3"));
    // Confirming a name publishes the add group action.
    EXPECT_EQ(published([this] { m_pController->addGroupDialog().onOkClicked(QStringLiteral("mates")); }),
              std::vector<std::int32_t>{quelm::input::GameActionAddNewVipGroup});
}

TEST_F(VipWidgetControllerTest, SavesTheProxysChoices)
{
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSortFilterVipList>(
        quelm::input::GameActionSortVipByStatus));
    m_pController->handleGameAction(std::make_shared<quelm::input::TGameActionSortFilterVipList>(
        quelm::input::GameActionHideOfflineVips));
    // Saving writes the proxy's current choices into the client options. Hiding offline is on,
    // grouping was never turned on, and sorting by status put the state key first.
    m_pController->saveWidgetOptions();
    const quelm::config::TVipWidgetOptions& Options = m_pOptions->vipWidgetOptions();
    EXPECT_TRUE(Options.hideOfflineVips);
    EXPECT_FALSE(Options.showGrouped);
    ASSERT_FALSE(Options.vipSortOrder.empty());
    EXPECT_EQ(Options.vipSortOrder.front(), quelm::config::EVipSortKey::ByState);
}

} // namespace
