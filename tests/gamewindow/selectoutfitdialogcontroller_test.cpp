// The outfit dialog in its real document: stepping through outfits and mounts, addons limited to
// what the appearance can show, the colour grid per part, and what OK sends.
#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "game/selectoutfitdialogdata.h"
#include "gamemodel/gameactionsetplayeroutfit.h"
#include "gamewindow/outfitdialogdataqmlwrapper.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "qmldocumentenvironment.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/documentinput.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace quelm::gamewindow
{
namespace
{

namespace outfit = assetgenerator::outfit;

// Citizen with both addons owned, Plain with addons its look cannot show; a horse or no mount.
std::shared_ptr<game::TSelectOutfitDialogData> outfitOffer(quint16 Current, quint8 Addons,
                                                           bool WithMount = true)
{
    // The current look's colours 10, 20, 30 and 40 for head, torso, legs and detail come back
    // unchanged in the sent outfit and in the grid's selected colour per tab, so the tests below
    // compare against these numbers.
    protobuf::protocol::GameserverMessageOutfit message;
    auto* pCurrent = message.mutable_outfit();
    pCurrent->set_outfit_id(Current);
    pCurrent->set_head(10);
    pCurrent->set_torso(20);
    pCurrent->set_legs(30);
    pCurrent->set_detail(40);
    pCurrent->set_addons(Addons);
    // The order Citizen, Plain, Walker is the stepping order the tests rely on: previous from
    // Citizen at index 0 wraps to Walker at index 2, and two nexts from Plain return to Citizen.
    for (const auto& [id, name, addons] :
         {std::tuple<quint16, const char*, quint32>{outfit::Citizen, "Citizen", 3},
          {outfit::Plain, "Plain", 3},
          {outfit::Walker, "Walker", 0}})
    {
        auto* pAvailable = message.add_available_outfits();
        pAvailable->set_outfit_id(id);
        pAvailable->set_name(name);
        pAvailable->set_addons(addons);
    }
    // Without a mount neither a mount id nor an available mount is set, which the dialog shows as
    // the no-mount name and sends as mount id 0.
    if (WithMount)
    {
        message.set_mount_id(outfit::Horse);
        auto* pMount = message.add_available_mounts();
        pMount->set_outfit_id(outfit::Horse);
        pMount->set_name("Horse");
    }
    // Tests edit fields of the returned data (head, outfits, mounts, outfitType) before offering
    // it, so each call builds a fresh object.
    return std::make_shared<game::TSelectOutfitDialogData>(message);
}

class SelectOutfitDialogControllerTest : public ::testing::Test
{
protected:
    // m_Environment is declared before m_Dialog, so it is built first and can supply the engine
    // and dialog parent here; connecting to the replay's session lets the handler's
    // showSelectOutfitDialog signal reach the controller.
    SelectOutfitDialogControllerTest()
        : m_Dialog(test::TSessionServices::factory(), m_Environment.makeClientOptions(),
                   m_Environment.engine(), m_Environment.dialogParent())
    {
        m_Dialog.connectToGameSession(m_Replay.session());
    }
    // Detaches the controller from the session before the fixture's members are destroyed.
    ~SelectOutfitDialogControllerTest() override { m_Dialog.connectToGameSession(nullptr); }

    // The dialog is built only once the event loop turns, as the burst test shows, so events are
    // processed here before any test looks at root().
    void offer(std::shared_ptr<game::TSelectOutfitDialogData> pData)
    {
        emit m_Replay.session()->getPlayerProtocolMessageHandler()->showSelectOutfitDialog(std::move(pData));
        QCoreApplication::processEvents();
    }
    TOutfitDialogDataQmlWrapper& data() { return *m_Dialog.dialogData(); }
    QQuickItem* root() const { return m_Dialog.dialogQuickItem(); }
    // With no dialog open root() is null, and the search returns null instead of calling findChild
    // on it.
    QQuickItem* item(const char* pName) const
    {
        return root() ? root()->findChild<QQuickItem*>(pName) : nullptr;
    }
    // Emits the item's clicked signal by name; invokeMethod fails on a null item or one without
    // that signal, and the assertion then names the item.
    void click(const char* pName) { ASSERT_TRUE(QMetaObject::invokeMethod(item(pName), "clicked")) << pName; }
    // Yields null unless exactly one action was published. The action is kept in m_pLastAction so
    // that the returned raw pointer stays valid after this call.
    const input::TGameActionSetPlayerOutfit* sentOutfit(const QSignalSpy& Published)
    {
        if (Published.count() != 1)
        {
            return nullptr;
        }
        m_pLastAction = Published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>();
        return dynamic_cast<const input::TGameActionSetPlayerOutfit*>(m_pLastAction.get());
    }
    void expectNoWarnings() const
    {
        // The environment collects the document's warnings; they are joined one per line so that a
        // failure shows all of them.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    TSelectOutfitDialogController m_Dialog;
    std::shared_ptr<input::IGameAction> m_pLastAction;
};

TEST(OutfitPaletteTest, FollowsTheRowAndColumnRule)
{
    // 133 entries: the same count the dialog's root exposes as hsvColors.
    const QVariantList colors = outfitPaletteColors();
    ASSERT_EQ(colors.size(), 133);
    const auto rgb = [&](int Index) { return colors.at(Index).value<QColor>().rgb(); };
    struct TCase
    {
        int index;
        double hue, saturation, value;
    };
    // White, a light grey, a pale orange-red, the same darker, and the last: a dark red.
    const TCase Cases[] = {{0, 0, 0, 1},
                           {19, 0, 0, 6.0 / 7},
                           {1, 1.0 / 18, 0.25, 1},
                           {20, 1.0 / 18, 0.25, 0.75},
                           {132, 0, 1, 0.5}};
    // Indices 1 and 20 share hue and saturation and differ only in value, 1 against 0.75; indices
    // 0 and 19 are both unsaturated, at values 1 and 6/7.
    for (const TCase& Case : Cases)
    {
        EXPECT_EQ(rgb(Case.index), QColor::fromHsvF(Case.hue, Case.saturation, Case.value).rgb())
            << Case.index;
    }
}

TEST(OutfitDialogDataQmlWrapperTest, ColourIndicesKeepTheirLowByteAndAlwaysTellOfAWrite)
{
    TOutfitDialogDataQmlWrapper wrapper;
    QSignalSpy changed(&wrapper, &TOutfitDialogDataQmlWrapper::torsoColorIndexChanged);
    wrapper.setProperty("torsoColorIndex", 300);
    // Only the low byte is kept: 300 is 256 + 44, so the stored index is 44.
    EXPECT_EQ(wrapper.torsoColorIndex(), 44);
    wrapper.setProperty("torsoColorIndex", 44);
    // Writing 44 over 44 still emits, so the two writes give two signals.
    EXPECT_EQ(changed.count(), 2);
    QSignalSpy addons(&wrapper, &TOutfitDialogDataQmlWrapper::addonsCheckedChanged);
    wrapper.setProperty("addon3Checked", true);
    wrapper.setProperty("addon1Checked", true);
    wrapper.setProperty("addon3Checked", false);
    // Set 3, set 1, clear 3 leaves only addon 1's bit, value 1, and each of the three writes
    // signalled.
    EXPECT_EQ(wrapper.addonsChecked(), 1);
    EXPECT_EQ(addons.count(), 3);
}

TEST_F(SelectOutfitDialogControllerTest, StepsWrapAroundAndEachOutfitWearsTheAddonsItsLookCanShow)
{
    // Addons 1 ticks the first box only. Citizen was offered with addons 3, so the second box can
    // be ticked, while the third stays disabled.
    offer(outfitOffer(outfit::Citizen, 1));
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->property("hsvColors").toList().size(), 133);
    EXPECT_EQ(item("outfitName")->property("text").toString(), QStringLiteral("Citizen"));
    EXPECT_EQ(item("mountOutfitName")->property("text").toString(), QStringLiteral("Horse"));
    EXPECT_TRUE(item("checkboxAddon1")->property("checked").toBool());
    EXPECT_FALSE(item("checkboxAddon2")->property("checked").toBool());
    EXPECT_TRUE(item("checkboxAddon2")->property("enabled").toBool());
    EXPECT_FALSE(item("checkboxAddon3")->property("enabled").toBool());
    EXPECT_TRUE(item("outfitSpriteViewer")->property("filled").toBool());
    EXPECT_TRUE(item("mountOutfitSpriteViewer")->property("filled").toBool());

    // Previous from the first is the last; the plain look offers no addon whatever the server said.
    click("buttonOutfitPrevious");
    // Previous from index 0 wraps to the last entry, Walker.
    EXPECT_EQ(data().outfitName(), QStringLiteral("Walker"));
    click("buttonOutfitPrevious");
    EXPECT_EQ(data().outfitName(), QStringLiteral("Plain"));
    // Plain was offered with addons 3, yet both boxes are disabled because its look cannot show
    // them.
    EXPECT_FALSE(data().addon1Enabled());
    EXPECT_FALSE(data().addon2Enabled());
    click("buttonOutfitNext");
    click("buttonOutfitNext");
    EXPECT_EQ(data().outfitName(), QStringLiteral("Citizen"));
    // Back on the citizen: every owned addon is worn again.
    EXPECT_TRUE(data().addon1Checked());
    EXPECT_TRUE(data().addon2Checked());

    // Unticking an addon in the document reaches the data and stays bound to it.
    item("checkboxAddon2")->setProperty("checked", false);
    EXPECT_FALSE(data().addon2Checked());
    data().setAddonsChecked(3);
    // Setting the data from C++ after the document's write still updates the box, so the write did
    // not break the checkbox's binding.
    EXPECT_TRUE(item("checkboxAddon2")->property("checked").toBool());

    QSignalSpy published(&m_Dialog, &TSelectOutfitDialogController::publishGameAction);
    // Return both closes the dialog and publishes exactly one outfit action, checked next against
    // the edited addons and the untouched colours and mount.
    test::pressKey(root(), Qt::Key_Return);
    EXPECT_EQ(root(), nullptr);
    const auto* pOutfit = sentOutfit(published);
    ASSERT_NE(pOutfit, nullptr);
    EXPECT_EQ(pOutfit->getOutfitType(), outfit::Citizen);
    EXPECT_EQ(pOutfit->getAddons(), 3);
    EXPECT_EQ(std::vector<int>({pOutfit->getHeadColor(), pOutfit->getTorsoColor(), pOutfit->getLegsColor(),
                                pOutfit->getDetailColor()}),
              (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(pOutfit->getMountID(), outfit::Horse);
    expectNoWarnings();
}

// The keys of the outfit dialog: the dialog has them at opening, after Tab and after a click on the
// colour tabs; Return sends the outfit as OK does and Escape sends nothing.
TEST_F(SelectOutfitDialogControllerTest, ReturnSendsTheOutfitAndEscapeNothingWhereverThePlayerClicked)
{
    // A shown window is needed for real key focus and for the mouse click on the colour tabs.
    ASSERT_TRUE(m_Environment.showWindow(800, 700));
    QQuickWindow* pWindow = m_Environment.window();
    struct TCase
    {
        const char* name;
        bool clickTabs;
        bool tab;
        Qt::Key key;
        bool sends;
    };
    const TCase Cases[] = {
        {"Return", false, false, Qt::Key_Return, true},
        {"Escape", false, false, Qt::Key_Escape, false},
        {"Tab, then keypad Enter", false, true, Qt::Key_Enter, true},
        {"a click on the colour tabs, then Return", true, false, Qt::Key_Return, true},
        {"a click on the colour tabs, then Escape", true, false, Qt::Key_Escape, false},
    };
    for (const TCase& Case : Cases)
    {
        offer(outfitOffer(outfit::Citizen, 1));
        ASSERT_NE(root(), nullptr) << Case.name;
        // The dialog takes the keys as soon as it opens, before any click or Tab.
        EXPECT_TRUE(test::holdsKeys(root())) << Case.name << ": " << test::keyHolder(pWindow);
        if (Case.clickTabs)
        {
            QQuickItem* pTabs = item("colorPickerTabView");
            ASSERT_NE(pTabs, nullptr);
            ASSERT_TRUE(test::waitUntil([pTabs] { return pTabs->width() > 0; }));
            // The click point, three eighths across the tab view and 8 pixels down, is expected to
            // land on the tab with index 1, as the next check asserts; the wait above makes sure
            // the view has been laid out first.
            QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier,
                              pTabs->mapToScene(QPointF(pTabs->width() * 3 / 8, 8)).toPoint());
            QCoreApplication::processEvents();
            EXPECT_EQ(pTabs->property("currentIndex").toInt(), 1) << Case.name;
        }
        if (Case.tab)
        {
            test::pressKey(pWindow, Qt::Key_Tab);
        }
        EXPECT_TRUE(test::holdsKeys(root())) << Case.name << ": " << test::keyHolder(pWindow);
        QSignalSpy published(&m_Dialog, &TSelectOutfitDialogController::publishGameAction);
        // Keypad Enter is sent as Key_Enter with the keypad modifier; Return and Escape carry
        // none.
        test::pressKey(pWindow, Case.key, Case.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(root(), nullptr) << Case.name;
        // Each key closes the dialog, but only Return and Enter publish an outfit.
        EXPECT_EQ(sentOutfit(published) != nullptr, Case.sends) << Case.name;
    }
    expectNoWarnings();
}

TEST_F(SelectOutfitDialogControllerTest, TheGridWritesTheColourOfTheChosenPartOnlyOncePerTurn)
{
    offer(outfitOffer(outfit::Citizen, 0));
    QQuickItem* pGrid = item("colorSelectionGrid");
    QQuickItem* pTabs = item("colorPickerTabView");
    ASSERT_NE(pGrid, nullptr);
    // Tab 0 shows the head colour, 10; switching to tab 1 shows the torso colour, 20.
    EXPECT_EQ(pGrid->property("selectedColor").toInt(), 10);
    pTabs->setProperty("currentIndex", 1);
    EXPECT_EQ(pGrid->property("selectedColor").toInt(), 20);
    QSignalSpy torso(&data(), &TOutfitDialogDataQmlWrapper::torsoColorIndexChanged);
    // Two writes in one turn, 5 and then 7, produce a single torso change carrying the last value;
    // the wait lets it arrive, and the extra processEvents makes sure no second one follows.
    pGrid->setProperty("selectedColor", 5);
    pGrid->setProperty("selectedColor", 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return torso.count() > 0; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(torso.count(), 1);
    EXPECT_EQ(data().torsoColorIndex(), 7);

    // Another tab shows its part's colour and changes no index.
    pTabs->setProperty("currentIndex", 3);
    EXPECT_EQ(pGrid->property("selectedColor").toInt(), 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<int>({data().headColorIndex(), data().torsoColorIndex(), data().legsColorIndex(),
                                data().detailColorIndex()}),
              (std::vector<int>{10, 7, 30, 40}));
    m_Dialog.onCancelClicked();
    EXPECT_EQ(root(), nullptr);
    expectNoWarnings();
}

TEST_F(SelectOutfitDialogControllerTest, NoMountSendsNoneAndTheShopButtonsOpenTheirPages)
{
    offer(outfitOffer(outfit::Citizen, 0, false));
    EXPECT_EQ(data().mountOutfitName(), qtTrId("outfit_no_mount"));
    EXPECT_FALSE(item("mountOutfitSpriteViewer")->property("filled").toBool());
    // With no mounts offered, stepping keeps the no-mount choice.
    click("buttonMountOutfitNext");
    EXPECT_EQ(data().mountOutfitName(), qtTrId("outfit_no_mount"));
    QSignalSpy published(&m_Dialog, &TSelectOutfitDialogController::publishGameAction);
    click("okButton");
    const auto* pOutfit = sentOutfit(published);
    ASSERT_NE(pOutfit, nullptr);
    EXPECT_EQ(pOutfit->getMountID(), 0);

    std::vector<int> pages;
    // Each open-shop message sent through the store handler records its service type, in the order
    // the buttons are clicked.
    QObject::connect(m_Replay.session()->getStoreProtocolMessageHandler().get(),
                     &store::TStoreProtocolMessageHandler::sendOpenIngameShop, &m_Dialog,
                     [&](const protobuf::protocol::GameclientMessageOpenIngameShop& Message)
                     { pages.push_back(Message.service_type()); });
    // Each shop button closes the dialog, so a fresh offer reopens it for the next button.
    for (const char* pButton : {"buttonStoreOutfits", "buttonStoreMounts"})
    {
        offer(outfitOffer(outfit::Citizen, 0));
        click(pButton);
        EXPECT_EQ(root(), nullptr) << pButton;
    }
    EXPECT_EQ(pages, (std::vector<int>{3, 4}));
    expectNoWarnings();
}

// A server that sends a hundred offers at once: the dialog shows only the last, made once the event
// loop turns; an offer not yet shown when the session ends is shown as it came.
TEST_F(SelectOutfitDialogControllerTest, OfABurstOfOffersOnlyTheLastIsShown)
{
    QSignalSpy heads(&data(), &TOutfitDialogDataQmlWrapper::headColorIndexChanged);
    const auto handler = m_Replay.session()->getPlayerProtocolMessageHandler();
    // All hundred offers are emitted without turning the event loop, with heads 1 to 100.
    for (quint8 head = 1; head <= 100; ++head)
    {
        auto pOffer = outfitOffer(outfit::Citizen, 0);
        pOffer->head = head;
        emit handler->showSelectOutfitDialog(pOffer);
    }
    EXPECT_EQ(root(), nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(root(), nullptr);
    // Only one head change reached the data: the last offer's 100, with none from the ninety-nine
    // before it.
    EXPECT_EQ(heads.count(), 1);
    EXPECT_EQ(data().headColorIndex(), 100);
    m_Dialog.onCancelClicked();

    auto pLast = outfitOffer(outfit::Plain, 0);
    emit handler->showSelectOutfitDialog(pLast);
    // Detaching from the session shows the pending offer at once, with no turn of the loop.
    m_Dialog.connectToGameSession(nullptr);
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(data().outfitName(), QStringLiteral("Plain"));
    m_Dialog.onCancelClicked();
    expectNoWarnings();
}

TEST_F(SelectOutfitDialogControllerTest, AnOfferWithoutOutfitsShowsAnEmptyChoiceAndKeepsAValidIndex)
{
    offer(outfitOffer(outfit::Citizen, 0));
    click("buttonOutfitNext");
    click("buttonOutfitNext");
    // Two nexts from Citizen reach Walker, at index 2.
    ASSERT_EQ(m_Dialog.currentOutfitIndex(), 2u);
    m_Dialog.onCancelClicked();

    // An offer that lacks the outfit keeps the index while it lies in the list.
    auto pTwo = outfitOffer(outfit::Citizen, 0);
    pTwo->outfits.resize(2);
    pTwo->outfitType = 999;
    offer(pTwo);
    // The outfit type 999 is not in the list, and index 2 lies outside a list of two, so the index
    // falls to 0.
    EXPECT_EQ(m_Dialog.currentOutfitIndex(), 0u);

    auto pNone = outfitOffer(outfit::Citizen, 0);
    pNone->outfits.clear();
    pNone->mounts.clear();
    offer(pNone);
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(data().outfitName(), QString());
    // With both lists empty, stepping outfits and mounts leaves the name empty and emits no
    // warning.
    click("buttonOutfitNext");
    click("buttonMountOutfitPrevious");
    EXPECT_EQ(data().outfitName(), QString());
    m_Dialog.onCancelClicked();
    expectNoWarnings();
}

} // namespace
} // namespace quelm::gamewindow
