/*
 * Drives the game protocol message handler by feeding server messages through a queue harness
 * wired as in a live session. Each handler signal is recorded as a string in Events, so the order
 * and arguments of all signals can be compared in one assertion, and the inspection dialogs also
 * keep their entry list in Inspected. The appearance factory is built once per suite from the
 * generated appearances. The speed calculator and fake clock are shared with the handler. The
 * tests cover login parameters, automatic world entry and its suspension after a death, the choice
 * of death dialog, and the conversion of inspection lists.
 */
#include "session/gameprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "support/fakeclockservice.h"
#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>
#include <vector>

using quelm::game::EDeathType;
using quelm::game::TGameProtocolMessageHandler;
using quelm::gamewindow::TInspectObjectData;
using quelm::protocol::TProtocolMessageQueue;
using namespace quelm::protobuf::protocol;
namespace generated = quelm::assetgenerator;

namespace
{

class GameProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    // gtest runs this before any fixture of the suite is constructed, so s_pFactory is already set
    // when the Handler member is initialized; TearDownTestSuite releases it after the last test.
    static void SetUpTestSuite()
    {
        s_pFactory = std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
            quelm::test::generatedAppearancesManager());
    }
    static void TearDownTestSuite() { s_pFactory.reset(); }

    GameProtocolMessageHandlerTest()
    {
        // Wired as the live session wires it.
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedLoginSuccessMessage, &Handler,
                         &TGameProtocolMessageHandler::handleLoginSuccessMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedInspectionListMessage, &Handler,
                         &TGameProtocolMessageHandler::handleInspectionListMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedPendingStateEnteredMessage, &Handler,
                         &TGameProtocolMessageHandler::handlePendingStateEnteredMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedDeadMessage, &Handler,
                         &TGameProtocolMessageHandler::handleDeadMessage);
        // Enter-world requests from the handler reach the queue and so appear in Harness.Sent.
        QObject::connect(&Handler, &TGameProtocolMessageHandler::sendEnterWorldMessage, &Harness.Queue,
                         &TProtocolMessageQueue::sendEnterWorld);

        // Each lambda appends one line. A death is recorded as "death", the death type as an int,
        // then the fair-fight factor.
        QObject::connect(&Handler, &TGameProtocolMessageHandler::loginSuccess,
                         [this] { Events << "loginSuccess"; });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::settingHintsFromServer,
                         [this](bool Value) { Events << QString("pvpFrameSetting %1").arg(Value); });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::canReportBugsSettingReceived,
                         [this](bool Value) { Events << QString("reportBugs %1").arg(Value); });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::expectDisconnect,
                         [this](bool Value) { Events << QString("expectDisconnect %1").arg(Value); });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::requestOpenDeathDialog,
                         [this](EDeathType Type, quint8 Factor)
                         { Events << QString("death %1 %2").arg(int(Type)).arg(Factor); });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::requestOpenInspectObjectDialog,
                         [this](const std::vector<TInspectObjectData>& List)
                         {
                             Events << "inspectObject";
                             Inspected = List;
                         });
        QObject::connect(&Handler, &TGameProtocolMessageHandler::requestOpenInspectPlayerDialog,
                         [this](const std::vector<TInspectObjectData>& List)
                         {
                             Events << "inspectPlayer";
                             Inspected = List;
                         });
    }

    // A negative factor leaves the field unset. The death cases show the handler treats an absent
    // factor differently from 0.
    void receiveDead(DeathKind Kind, int FairFightFactor)
    {
        GameserverMessageDead Message;
        Message.set_death_kind(Kind);
        if (FairFightFactor >= 0)
        {
            Message.set_fair_fight_factor(quint32(FairFightFactor));
        }
        Harness.receive(Message);
    }

    static std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> s_pFactory;
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    std::shared_ptr<quelm::creatures::TCreatureMovementSpeedCalculator> SpeedCalculator =
        std::make_shared<quelm::creatures::TCreatureMovementSpeedCalculator>();
    quelm::test::TQueueHarness Harness;
    // Declared after Clock and SpeedCalculator so both exist when it is built; on login the
    // handler writes the calculator's parameters.
    TGameProtocolMessageHandler Handler{SpeedCalculator, s_pFactory, Clock};
    QStringList Events;
    std::vector<TInspectObjectData> Inspected;
};

// Out-of-class definition of the static member; it stays empty until SetUpTestSuite fills it.
std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> GameProtocolMessageHandlerTest::s_pFactory;

} // namespace

TEST_F(GameProtocolMessageHandlerTest, LoginSuccessSetsTheStepFormulaAndTheServerHints)
{
    GameserverMessageLoginSuccess Message;
    // 65536 + 50 is expected to give a tick of 50, so only the part below 65536 counts.
    Message.set_beat_duration(65536 + 50);
    Message.set_speed_a(857.36);
    Message.set_speed_b(261.29);
    Message.set_speed_c(-4795.01);
    Message.set_can_report_bugs(true);
    Message.set_can_change_pvp_frame_setting(false);
    Harness.receive(Message);

    EXPECT_DOUBLE_EQ(SpeedCalculator->getA(), 857.36);
    EXPECT_DOUBLE_EQ(SpeedCalculator->getB(), 261.29);
    EXPECT_DOUBLE_EQ(SpeedCalculator->getC(), -4795.01);
    EXPECT_EQ(SpeedCalculator->getTick(), 50);
    // Both server hints must be emitted before loginSuccess, in this order.
    EXPECT_EQ(Events, QStringList({"pvpFrameSetting 0", "reportBugs 1", "loginSuccess"}));
}

TEST_F(GameProtocolMessageHandlerTest, EntersTheWorldByItselfUntilThePlayerDies)
{
    // A pending state is expected to produce exactly one enter-world message and an
    // expectDisconnect signal with false.
    Harness.receive(GameserverMessagePendingStateEntered());
    ASSERT_EQ(Harness.Sent.size(), 1u);
    EXPECT_EQ(Harness.Sent[0]->type(), GAMECLIENT_MESSAGE_TYPE_ENTER_WORLD);
    EXPECT_EQ(Events, QStringList({"expectDisconnect 0"}));

    // After a death, the next pending state sends nothing, so Sent stays at one.
    receiveDead(DEATH_KIND_REGULAR, -1);
    Harness.receive(GameserverMessagePendingStateEntered());
    EXPECT_EQ(Harness.Sent.size(), 1u);

    // The death dialog's button enters again, and from then on the client enters by itself.
    Handler.emitSendEnterWorldMessage();
    Harness.receive(GameserverMessagePendingStateEntered());
    // Three messages: the one sent through the dialog's path and the automatic answer to the
    // following pending state.
    EXPECT_EQ(Harness.Sent.size(), 3u);
}

TEST_F(GameProtocolMessageHandlerTest, DeathKindAndFairFightFactorChooseTheDialog)
{
    struct TCase
    {
        DeathKind kind;
        int fairFightFactor; // -1: absent
        const char* expected;
    };
    // Trace: a regular death with the factor absent or at 100 opens type 0 with factor 0, while 99
    // or 0 opens type 1 carrying the factor. Blessing and no-penalty deaths open types 2 and 3 and
    // report factor 0, although 50 was sent.
    const TCase Cases[] = {
        {DEATH_KIND_REGULAR, -1, "death 0 0"},
        {DEATH_KIND_REGULAR, 100, "death 0 0"},
        {DEATH_KIND_REGULAR, 99, "death 1 99"},
        {DEATH_KIND_REGULAR, 0, "death 1 0"},
        {DEATH_KIND_ADVENTURERS_BLESSING, 50, "death 2 0"},
        {DEATH_KIND_NO_PENALTY, 50, "death 3 0"},
    };
    for (const TCase& Case : Cases)
    {
        Events.clear();
        receiveDead(Case.kind, Case.fairFightFactor);
        // Each death first emits expectDisconnect true and then the dialog request. Events is
        // cleared per case so every row is checked on its own.
        EXPECT_EQ(Events, QStringList({"expectDisconnect 1", Case.expected}))
            << Case.kind << " " << Case.fairFightFactor;
    }
}

TEST_F(GameProtocolMessageHandlerTest, InspectionListBuildsOneEntryPerObject)
{
    GameserverMessageInspectionList Message;
    Message.set_inspection_type(INSPECTION_TYPE_PLAYER);
    // Entry 0 sets every field the dialog reads. Entry 1 has only an object with count 1, entry 2
    // has object id 0 plus an outfit, and entry 3 has nothing at all.
    InspectObjectInformation* pCoins = Message.add_entries();
    pCoins->set_name("Münzen");
    pCoins->set_slot(INVENTORY_SLOT_13);
    pCoins->add_imbuement_icon_ids(7);
    pCoins->add_imbuement_icon_ids(3);
    KeyValuePair* pDetail = pCoins->add_details();
    pDetail->set_key("Weight");
    pDetail->set_value("0.10 oz");
    pCoins->mutable_object()->set_id(generated::object::Coins);
    pCoins->mutable_object()->MutableExtension(CumulativeObject::extension)->set_count(25);
    InspectObjectInformation* pOneCoin = Message.add_entries();
    pOneCoin->mutable_object()->set_id(generated::object::Coins);
    pOneCoin->mutable_object()->MutableExtension(CumulativeObject::extension)->set_count(1);
    InspectObjectInformation* pPlayer = Message.add_entries();
    pPlayer->mutable_object()->set_id(0);
    pPlayer->mutable_outfit()->set_outfit_id(generated::outfit::Citizen);
    // Even this empty entry must give one dialog entry, with no appearance instance.
    Message.add_entries();
    Harness.receive(Message);

    // INSPECTION_TYPE_PLAYER selects the player dialog, and the whole list arrives in one signal.
    ASSERT_EQ(Events, QStringList({"inspectPlayer"}));
    ASSERT_EQ(Inspected.size(), 4u);
    EXPECT_EQ(Inspected[0].name, QString::fromUtf8("Münzen"));
    // The slot's number becomes the category: slot 13 gives 13.
    EXPECT_EQ(Inspected[0].category, 13);
    EXPECT_EQ(Inspected[0].details, (std::vector<std::pair<QString, QString>>{{"Weight", "0.10 oz"}}));
    // A count of 25 is shown as text, while a count of 1 gives an empty countText.
    EXPECT_EQ(Inspected[0].countText, "25");
    // The imbuement icon ids keep their order in numbers.
    EXPECT_EQ(Inspected[0].numbers, (std::vector<quint32>{7, 3}));
    // An entry without a slot is expected to get category 99.
    EXPECT_EQ(Inspected[1].category, 99);
    EXPECT_EQ(Inspected[1].countText, "");
    ASSERT_TRUE(Inspected[1].pAppearanceInstance);
    // An object id of 0 falls back to the outfit, shown facing south.
    const auto pOutfit = std::dynamic_pointer_cast<quelm::appearances::TOutfitAppearanceInstance>(
        Inspected[2].pAppearanceInstance);
    ASSERT_TRUE(pOutfit);
    EXPECT_FALSE(Inspected[3].pAppearanceInstance);
}

TEST_F(GameProtocolMessageHandlerTest, ObjectInspectionAndEmptyLists)
{
    GameserverMessageInspectionList Message;
    Message.set_inspection_type(INSPECTION_TYPE_OBJECT);
    // An object inspection with no entries opens no dialog.
    Harness.receive(Message);
    EXPECT_TRUE(Events.isEmpty());

    Message.add_entries()->set_name("Torch");
    Harness.receive(Message);
    EXPECT_EQ(Events, QStringList({"inspectObject"}));
}

TEST_F(GameProtocolMessageHandlerTest, CategoryOutsideTheSlotsDropsTheWholeList)
{
    GameserverMessageInspectionList Message;
    Message.add_entries()->set_name("Torch");
    // The slot-0 entry makes the handler drop the whole message: the valid first entry is not
    // delivered either, and the harness records one error.
    Message.add_entries()->set_slot(INVENTORY_SLOT_0);
    Harness.receive(Message);
    EXPECT_TRUE(Events.isEmpty());
    ASSERT_EQ(Harness.Errors.size(), 1);
    EXPECT_TRUE(Harness.Errors.front().contains("unhandled enum value"));
}
