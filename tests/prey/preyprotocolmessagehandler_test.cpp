/*
 * Tests the prey message handler by pushing server messages through a queue harness into a
 * TPreyStorage and checking the three slots. The fixture connects each queue signal for a
 * prey-related message to the matching handler slot. The handler turns each message into slot
 * state, prices, balances or dialog requests. The handler's sendPreyAction signal goes back to the
 * queue, so game actions sent through a router and the prey action handler show up in
 * Harness.Sent. One appearance factory, built from the generated appearances, serves every test in
 * the suite.
 */
#include "prey/preyprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionselectpreymonsterfromlist.h"
#include "gamemodel/gameactiontype.h"
#include "prey/preygameactionhandler.h"
#include "prey/preystorage.h"
#include "prey/preytextseparator.h"

#include "support/queueharness.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quelm::protobuf::protocol;
using quelm::prey::TPreyData;
using quelm::prey::TPreyProtocolMessageHandler;
using quelm::prey::TPreyStorage;
using quelm::protocol::TProtocolMessageQueue;

namespace
{

class PreyTest : public ::testing::Test
{
protected:
    // gtest runs this before any fixture is constructed, so s_pFactory is already set when the
    // Handler member initializer reads it.
    static void SetUpTestSuite()
    {
        s_pFactory = std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
            quelm::test::generatedAppearancesManager());
    }
    static void TearDownTestSuite() { s_pFactory.reset(); }

    // Only the message types connected here reach the handler. A queue signal left unconnected
    // would leave the storage untouched without raising any harness error.
    PreyTest()
    {
        auto* pHandler = Handler.get();
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPreyDataMessage, pHandler,
                         &TPreyProtocolMessageHandler::handlePreyDataMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPreyTimeLeftMessage, pHandler,
                         &TPreyProtocolMessageHandler::handlePreyTimeLeftMessage);
        QObject::connect(&Harness.Queue,
                         &TProtocolMessageQueue::receivedPreyFreeListRerollAvailabilityMessage, pHandler,
                         &TPreyProtocolMessageHandler::handlePreyFreeListRerollAvailabilityMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPreyListRerollPriceMessage, pHandler,
                         &TPreyProtocolMessageHandler::handlePreyListRerollPriceMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedResourceBalanceMessage, pHandler,
                         &TPreyProtocolMessageHandler::handleResourceBalanceMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedShowMessageDialogMessage, pHandler,
                         &TPreyProtocolMessageHandler::handleShowMessageDialogMessage);
        // This route back to the queue is what makes handler output appear in Harness.Sent for the
        // game action test.
        QObject::connect(pHandler, &TPreyProtocolMessageHandler::sendPreyAction, &Harness.Queue,
                         &TProtocolMessageQueue::sendPreyAction);
    }

    static void addMonster(GameserverMessagePreyData& Message, const std::string& Name)
    {
        auto* pMonster = Message.add_monsters();
        pMonster->set_name(Name);
        // The outfit id comes from the generated assets, so the factory can build an outfit
        // instance; the active-slot test relies on this for a non-null pOutfit.
        pMonster->mutable_outfit()->set_outfit_id(quelm::assetgenerator::outfit::Plain);
    }

    static GameserverMessagePreyData preyData(quint32 Slot, PreyState State)
    {
        GameserverMessagePreyData Message;
        Message.set_prey_slot(Slot);
        Message.set_state(State);
        return Message;
    }

    // at() throws for an index past the storage's slots rather than reading out of range.
    std::shared_ptr<TPreyData> slot(std::size_t Index) const { return Storage->preySlots().at(Index); }

    static std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> s_pFactory;
    quelm::test::TQueueHarness Harness;
    // Storage is declared before Handler, and members are built in declaration order, so Storage
    // is already made when the Handler initializer uses it.
    std::shared_ptr<TPreyStorage> Storage = std::make_shared<TPreyStorage>();
    std::shared_ptr<TPreyProtocolMessageHandler> Handler =
        std::make_shared<TPreyProtocolMessageHandler>(Storage, s_pFactory);
};

std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> PreyTest::s_pFactory;

TEST_F(PreyTest, StartsWithThreeInactiveSlotsWithoutData)
{
    // A fresh storage holds three slots with ids 0 to 2, all inactive, with unlock option 2 and
    // bonus type 4, and it does not yet count them as received.
    const auto Slots = Storage->preySlots();
    ASSERT_EQ(Slots.size(), 3u);
    for (quint8 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Slots[Index]->slotID(), Index);
        EXPECT_EQ(Slots[Index]->state(), TPreyData::StateInactive);
        EXPECT_EQ(Slots[Index]->unlockOption(), 2);
        EXPECT_EQ(Slots[Index]->bonus().type, 4);
    }
    EXPECT_FALSE(Storage->allSlotsReceived());
}

TEST_F(PreyTest, ActiveSlotTakesBonusFirstMonsterAndTimes)
{
    // The active state takes the bonus, the times and only the first monster, title-cased. The
    // second monster goes nowhere: the selection list stays empty and the second time value stays
    // 0.
    auto Message = preyData(1, PREY_STATE_ACTIVE);
    Message.set_bonus_type(PREY_BONUS_TYPE_BONUS_XP);
    Message.set_bonus_value(35);
    Message.set_bonus_grade(7);
    Message.set_seconds_left(7200);
    Message.set_minutes_until_free_reroll(90);
    addMonster(Message, "demon skeleton");
    addMonster(Message, "rat");
    Harness.receive(Message);

    ASSERT_TRUE(Harness.Errors.isEmpty()) << Harness.Errors.join("; ").toStdString();
    const auto pSlot = slot(1);
    EXPECT_EQ(pSlot->state(), TPreyData::StateActive);
    EXPECT_EQ(pSlot->bonus().type, 2);
    EXPECT_EQ(pSlot->bonus().value, 35);
    EXPECT_EQ(pSlot->bonus().grade, 7);
    EXPECT_EQ(pSlot->monsterInformation().name, QStringLiteral("Demon Skeleton"));
    ASSERT_NE(pSlot->monsterInformation().pOutfit, nullptr);
    EXPECT_TRUE(pSlot->monsterList().empty());
    EXPECT_EQ(pSlot->timeLeft(), 7200);
    EXPECT_EQ(pSlot->timeLeftSecondValue(), 0);
    EXPECT_EQ(pSlot->timeUntilFreeListReroll(), 90);
}

TEST_F(PreyTest, LockedSlotKeepsUnlockOptionAndDropsEarlierData)
{
    auto Active = preyData(0, PREY_STATE_ACTIVE);
    Active.set_bonus_type(PREY_BONUS_TYPE_DAMAGE_BOOST);
    Active.set_seconds_left(100);
    addMonster(Active, "rat");
    Harness.receive(Active);

    // A locked message replaces the earlier active data. The store unlock option becomes 1, the
    // bonus type goes back to 4, and the monster name and time left are cleared.
    auto Locked = preyData(0, PREY_STATE_LOCKED);
    Locked.set_unlock_option(PREY_UNLOCK_OPTION_STORE);
    Harness.receive(Locked);

    const auto pSlot = slot(0);
    EXPECT_EQ(pSlot->state(), TPreyData::StateLocked);
    EXPECT_EQ(pSlot->unlockOption(), 1);
    EXPECT_EQ(pSlot->bonus().type, 4);
    EXPECT_TRUE(pSlot->monsterInformation().name.isEmpty());
    EXPECT_EQ(pSlot->timeLeft(), 0);
}

TEST_F(PreyTest, SelectionWithEmptyListMakesSlotInactive)
{
    auto Selection = preyData(2, PREY_STATE_SELECTION);
    addMonster(Selection, "rat");
    Harness.receive(Selection);
    ASSERT_EQ(slot(2)->state(), TPreyData::StateSelection);

    // A selection with no monsters counts as inactive and clears the list. So does a
    // change-monster message with no list, even when it carries a bonus type.
    Harness.receive(preyData(2, PREY_STATE_SELECTION));
    EXPECT_EQ(slot(2)->state(), TPreyData::StateInactive);
    EXPECT_TRUE(slot(2)->monsterList().empty());

    auto ChangeMonster = preyData(2, PREY_STATE_SELECTION_CHANGE_MONSTER);
    ChangeMonster.set_bonus_type(PREY_BONUS_TYPE_IMPROVED_LOOT);
    Harness.receive(ChangeMonster);
    EXPECT_EQ(slot(2)->state(), TPreyData::StateInactive);
}

TEST_F(PreyTest, SelectionChangeMonsterKeepsBonusAndListInOrder)
{
    // The change-monster state keeps its bonus, with damage reduction mapped to type 1, and keeps
    // its list in message order with each name title-cased.
    auto Message = preyData(0, PREY_STATE_SELECTION_CHANGE_MONSTER);
    Message.set_bonus_type(PREY_BONUS_TYPE_DAMAGE_REDUCTION);
    Message.set_bonus_value(12);
    addMonster(Message, "cave rat");
    addMonster(Message, "orc");
    Harness.receive(Message);

    const auto pSlot = slot(0);
    EXPECT_EQ(pSlot->state(), TPreyData::StateSelectionChangeMonster);
    EXPECT_EQ(pSlot->bonus().type, 1);
    ASSERT_EQ(pSlot->monsterList().size(), 2u);
    EXPECT_EQ(pSlot->monsterList()[0].name, QStringLiteral("Cave Rat"));
    EXPECT_EQ(pSlot->monsterList()[1].name, QStringLiteral("Orc"));
}

TEST_F(PreyTest, SameMonsterListTwiceSignalsOnce)
{
    const auto pSlot = slot(0);
    QSignalSpy ListChanged(pSlot.get(), &TPreyData::monsterListChanged);
    std::vector<quelm::prey::TPreyMonsterInformation> List{{QStringLiteral("Rat"), nullptr},
                                                           {QStringLiteral("Orc"), nullptr}};
    // The second call with an equal list emits no monsterListChanged. Changing one name at 822
    // makes the lists differ, so the third call emits again.
    Storage->setSlotSelection(0, List);
    Storage->setSlotSelection(0, List);
    EXPECT_EQ(ListChanged.count(), 1);

    List[1].name = QStringLiteral("Troll");
    Storage->setSlotSelection(0, List);
    EXPECT_EQ(ListChanged.count(), 2);
}

TEST_F(PreyTest, AllSlotsReceivedOnlyAfterEverySlotHadData)
{
    // allSlotsReceived turns true only once slots 0, 1 and 2 have each had a data message.
    Harness.receive(preyData(0, PREY_STATE_INACTIVE));
    Harness.receive(preyData(1, PREY_STATE_INACTIVE));
    EXPECT_FALSE(Storage->allSlotsReceived());
    // A slot id the storage does not have counts for nothing, also when it would wrap onto slot 2.
    Harness.receive(preyData(3, PREY_STATE_INACTIVE));
    // 258 is 256 plus 2.
    Harness.receive(preyData(258, PREY_STATE_INACTIVE));
    EXPECT_FALSE(Storage->allSlotsReceived());
    Harness.receive(preyData(2, PREY_STATE_INACTIVE));
    EXPECT_TRUE(Storage->allSlotsReceived());
}

TEST_F(PreyTest, SlotIdsPastTheThirdAreIgnored)
{
    // Neither out-of-range id changes any slot, and neither raises a harness error.
    GameserverMessagePreyTimeLeft TimeLeft;
    TimeLeft.set_prey_slot(3);
    TimeLeft.set_seconds_left(50);
    Harness.receive(TimeLeft);
    GameserverMessagePreyFreeListRerollAvailability Reroll;
    Reroll.set_prey_slot(256);
    Reroll.set_minutes_until_free_reroll(10);
    Harness.receive(Reroll);

    EXPECT_TRUE(Harness.Errors.isEmpty());
    for (const auto& pSlot : Storage->preySlots())
    {
        EXPECT_EQ(pSlot->timeLeft(), 0);
        EXPECT_EQ(pSlot->timeUntilFreeListReroll(), 0);
    }
}

TEST_F(PreyTest, TimesAndPricesComeFromTheirMessages)
{
    GameserverMessagePreyTimeLeft TimeLeft;
    TimeLeft.set_prey_slot(2);
    // 4000000000 is past 2147483647, the largest 32-bit signed value.
    TimeLeft.set_seconds_left(4000000000u);
    Harness.receive(TimeLeft);
    GameserverMessagePreyFreeListRerollAvailability Reroll;
    Reroll.set_prey_slot(1);
    Reroll.set_minutes_until_free_reroll(15);
    Harness.receive(Reroll);
    // The spy is made before the first price, so a count of 1 shows that the repeated price of
    // 1200 emits nothing.
    QSignalSpy PriceChanged(Storage.get(), &TPreyStorage::listRerollPriceChanged);
    GameserverMessagePreyListRerollPrice Price;
    Price.set_price(1200);
    Harness.receive(Price);
    Harness.receive(Price);

    EXPECT_EQ(slot(2)->timeLeft(), 2147483647) << "a time past the 32-bit range is held at its largest value";
    EXPECT_EQ(slot(1)->timeUntilFreeListReroll(), 15);
    EXPECT_EQ(Storage->listRerollPrice(), 1200);
    EXPECT_EQ(PriceChanged.count(), 1);
}

TEST_F(PreyTest, OnlyBonusRerollResourceSetsBonusRerollAmount)
{
    GameserverMessageResourceBalance Balance;
    Balance.set_resource_type(RESOURCE_TYPE_BANK_BALANCE);
    Balance.set_amount(99);
    // A bank balance leaves the bonus reroll amount at 0, because only the prey bonus reroll
    // resource type sets it.
    Harness.receive(Balance);
    EXPECT_EQ(Storage->bonusRerollAmount(), 0);

    Balance.set_resource_type(RESOURCE_TYPE_PREY_BONUS_REROLLS);
    // 0x100000005 comes out as 5, its low 32 bits, so this amount is cut down to size, not held at
    // a largest value as the time left is.
    Balance.set_amount(0x100000005ull);
    Harness.receive(Balance);
    EXPECT_EQ(Storage->bonusRerollAmount(), 5);
}

TEST_F(PreyTest, OnlyPreyDialogTypesArePassedOn)
{
    // The first argument of each requestShowMessageDialog emission is the dialog text.
    QSignalSpy Dialogs(Handler.get(), &TPreyProtocolMessageHandler::requestShowMessageDialog);
    const struct
    {
        MessageDialogType type;
        bool passedOn;
    } Cases[] = {{MESSAGE_DIALOG_TYPE_IMBUING_11, false},
                 {MESSAGE_DIALOG_TYPE_PREY_20, true},
                 {MESSAGE_DIALOG_TYPE_PREY_21, true},
                 {MESSAGE_DIALOG_TYPE_IMBUING_0, false}};
    for (const auto& Case : Cases)
    {
        // The spy is cleared for each case, so every count covers one message only.
        Dialogs.clear();
        GameserverMessageShowMessageDialog Message;
        Message.set_dialog_type(Case.type);
        Message.set_text("Not enough gold");
        Harness.receive(Message);
        // Only the two prey dialog types are passed on; both imbuing types are dropped.
        ASSERT_EQ(Dialogs.count(), Case.passedOn ? 1 : 0) << Case.type;
        if (Case.passedOn)
        {
            EXPECT_EQ(Dialogs.at(0).at(0).toString(), QStringLiteral("Not enough gold"));
        }
    }
}

TEST_F(PreyTest, SeparatorIsTheSingleCodePoint9C)
{
    ASSERT_EQ(quelm::prey::preyTextSeparator().size(), 1);
    EXPECT_EQ(quelm::prey::preyTextSeparator().at(0).unicode(), 0x9C);
}

TEST_F(PreyTest, GameActionsBecomePreyActionMessages)
{
    // The router hands each published action to the connected prey action handler. That handler
    // calls into Handler, whose sendPreyAction reaches Harness.Sent through the fixture's
    // connection.
    quelm::game::TGameActionRouter Router;
    quelm::prey::TPreyGameActionHandler ActionHandler(Handler);
    Router.connectHandler(&ActionHandler);

    Router.publishGameAction(std::make_shared<quelm::input::TGameActionPreySystem>(
        quelm::input::GameActionRerollPreyMonsterList, 2));
    Router.publishGameAction(std::make_shared<quelm::input::TGameActionSelectPreyMonsterFromList>(1, 6));
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionPreySystem>(quelm::input::GameActionRerollPreyBonus, 0));
    // Another action of the same class but another code is not the prey handler's.
    Router.publishGameAction(
        std::make_shared<quelm::input::TGameActionPreySystem>(quelm::input::GameActionOpenPreyDialog, 0));

    // Three messages, not four: the open-dialog action produces none.
    ASSERT_EQ(Harness.Sent.size(), 3u);
    const auto& ListReroll = Harness.sent<GameclientMessagePreyAction>(0);
    EXPECT_EQ(ListReroll.slot(), 2u);
    EXPECT_EQ(ListReroll.action(), PREY_ACTION_TYPE_LIST_REROLL);
    // A list reroll leaves list_index unset, while a monster selection carries the index given to
    // its action, here 6.
    EXPECT_FALSE(ListReroll.has_list_index());
    const auto& Select = Harness.sent<GameclientMessagePreyAction>(1);
    EXPECT_EQ(Select.slot(), 1u);
    EXPECT_EQ(Select.action(), PREY_ACTION_TYPE_SELECT_MONSTER);
    EXPECT_EQ(Select.list_index(), 6u);
    const auto& BonusReroll = Harness.sent<GameclientMessagePreyAction>(2);
    EXPECT_EQ(BonusReroll.slot(), 0u);
    EXPECT_EQ(BonusReroll.action(), PREY_ACTION_TYPE_BONUS_REROLL);
}

} // namespace
