/*
 * Tests the imbuing feature end to end without a server. A fixture wires a queue harness's
 * received-message signals into a handler that fills a shared storage, and wires the handler's
 * apply request back to the queue, so outgoing messages land in the harness's sent list.
 * receiveRefresh builds one refresh message with three slots, three offered imbuements and one
 * stock entry, and two fixture tests replay it before inspecting the storage. The tests without
 * the fixture check the QML-facing data objects: number formatting, duration percentages, change
 * notification and appearance signals driven by animation time.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "imbuing/qmlastralsource.h"
#include "imbuing/qmlexistingimbuement.h"
#include "imbuing/qmlimbuementdata.h"
#include "imbuing/qmlimbuementslots.h"
#include "shared/coordinate.h"
#include "support/queueharness.h"
#include "support/testtranslator.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::imbuing;
using namespace quelm::protobuf::protocol;
using quelm::protocol::TProtocolMessageQueue;
namespace generated = quelm::assetgenerator::object;

class Imbuing : public ::testing::Test
{
protected:
    // All connections are made before any test calls receive, because the harness delivers
    // messages only through these signals; a message whose signal is left unconnected reaches no
    // handler and the test sees nothing.
    Imbuing()
    {
        using H = TImbuingProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        auto& Queue = m_Harness.Queue;
        QObject::connect(&Queue, &Q::receivedImbuingDialogRefreshMessage, &m_Handler,
                         &H::handleImbuingDialogRefreshMessage);
        QObject::connect(&Queue, &Q::receivedShowMessageDialogMessage, &m_Handler,
                         &H::handleShowMessageDialogMessage);
        QObject::connect(&Queue, &Q::receivedCloseImbuingDialogMessage, &m_Handler,
                         &H::handleCloseImbuingDialogMessage);
        QObject::connect(&Queue, &Q::receivedDeadMessage, &m_Handler, &H::handleDeadMessage);
        // applyImbuement reaches the harness's Sent list only through this connection.
        QObject::connect(&m_Handler, &H::sendApplyImbuement, &Queue, &Q::sendApplyImbuement);
    }

    // Every imbuement gets the same name, a 72000-second duration, a success rate of 90 (read back
    // as 0.9) and a gold cost at the quint32 maximum; each Sources pair is (type id, amount).
    static void fillImbuement(ImbuementData& Data, quint32 Id, const char* pGroup,
                              std::initializer_list<std::pair<quint32, quint32>> Sources)
    {
        Data.set_id(Id);
        Data.set_name("name");
        Data.set_group(pGroup);
        Data.set_duration(72000);
        Data.set_success_rate(90);
        Data.set_gold_cost(0xFFFFFFFF);
        Data.set_protection_gold_cost(10);
        for (const auto& [Type, Count] : Sources)
        {
            auto* pSource = Data.add_astral_sources();
            pSource->mutable_object()->set_type_id(Type);
            pSource->mutable_object()->set_amount(Count);
            pSource->set_name("source");
        }
    }

    void receiveRefresh()
    {
        GameserverMessageImbuingDialogRefresh Message;
        // The storage is expected to report 3000 for this value.
        Message.set_item_type(0x10000 + 3000);
        // Slot 0 holds imbuement 1 with 1800 seconds left, slot 1 is added without an imbuement
        // and stays empty, and slot 2 holds imbuement 2.
        fillImbuement(*Message.add_slots()->mutable_imbuement(), 1, "B", {});
        Message.mutable_slots(0)->set_remaining_duration(1800);
        Message.mutable_slots(0)->set_clearing_gold_cost(15000);
        Message.add_slots();
        fillImbuement(*Message.add_slots()->mutable_imbuement(), 2, "A", {});
        // Imbuement 7 (group B) needs 5 of type 500 and 1 of 501, imbuement 8 (group A) needs 3 of
        // 500, and imbuement 9 (group B) needs nothing; the stock below holds 4 of type 500.
        fillImbuement(*Message.add_imbuements(), 7, "B", {{500, 5}, {501, 1}});
        fillImbuement(*Message.add_imbuements(), 8, "A", {{500, 3}});
        fillImbuement(*Message.add_imbuements(), 9, "B", {});
        auto* pStock = Message.add_astral_sources();
        pStock->set_type_id(500);
        pStock->set_amount(4);
        m_Harness.receive(Message);
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<TImbuingStorage> m_pStorage = std::make_shared<TImbuingStorage>();
    TImbuingProtocolMessageHandler m_Handler{m_pStorage};
};

TEST_F(Imbuing, RefreshFillsSlotsImbuementsAndStock)
{
    // The spies are created before receiving so that they record the single emission that one
    // refresh triggers.
    QSignalSpy Changed(m_pStorage.get(), &TImbuingStorage::imbuingDataChanged);
    QSignalSpy Show(&m_Handler, &TImbuingProtocolMessageHandler::requestShowOrRefreshImbuingDialog);
    receiveRefresh();
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(Show.count(), 1);
    EXPECT_EQ(m_pStorage->itemTypeId(), 3000);
    const auto& Slots = m_pStorage->imbuementSlots();
    ASSERT_EQ(Slots.size(), 3u);
    EXPECT_FALSE(Slots[0].empty);
    EXPECT_EQ(Slots[0].imbuement.id, 1u);
    EXPECT_EQ(Slots[0].remainingSeconds, 1800);
    EXPECT_EQ(Slots[0].clearingGoldCost, 15000u);
    EXPECT_TRUE(Slots[1].empty);
    EXPECT_EQ(Slots[1].imbuement.id, 0u);
    EXPECT_FALSE(Slots[2].empty);

    const auto Found = m_pStorage->findImbuement(7);
    ASSERT_TRUE(Found.has_value());
    EXPECT_DOUBLE_EQ(Found->successRate, 0.9);
    EXPECT_EQ(Found->durationSeconds, 72000);
    EXPECT_EQ(Found->astralSourcesNeeded.size(), 2u);
    EXPECT_EQ(Found->astralSourcesNeeded[0].name, "source");
    // Id 1 only sits in a slot and is not offered, so the lookup searches the offered imbuements
    // alone.
    EXPECT_FALSE(m_pStorage->findImbuement(1).has_value());
    // Group names come back as A, B even though B arrives first; within group B, arrival order (7,
    // then 9) is kept.
    EXPECT_EQ(m_pStorage->imbuementGroupNames(), (QStringList{"A", "B"}));
    ASSERT_EQ(m_pStorage->imbuementsOfGroup("B").size(), 2u);
    EXPECT_EQ(m_pStorage->imbuementsOfGroup("B")[1].id, 9u);
}

TEST_F(Imbuing, AstralSourcesTellWhetherTheStockIsEnough)
{
    receiveRefresh();
    // Each case holds an imbuement id, the number of source entries expected and whether the stock
    // suffices; for 7 the stock of 4 falls short of 5 and type 501 is absent, and only one entry
    // comes back, while the unknown id 99 yields no entries and is not enough.
    const std::tuple<const char*, quint32, std::size_t, bool> Cases[] = {
        {"first source short, second missing", 7, 1, false},
        {"enough of the one source", 8, 1, true},
        {"no sources needed", 9, 0, true},
        {"unknown imbuement", 99, 0, false},
    };
    for (const auto& [Name, Id, Entries, Enough] : Cases)
    {
        const auto [Sources, IsEnough] = m_pStorage->astralSourcesOfImbuement(Id);
        EXPECT_EQ(Sources.size(), Entries) << Name;
        EXPECT_EQ(IsEnough, Enough) << Name;
    }
    // The entry reports the stock amount of 4, not the 3 that imbuement 8 needs.
    EXPECT_EQ(m_pStorage->astralSourcesOfImbuement(8).first[0].count, 4u);
}

TEST_F(Imbuing, ResultDialogsOnlyForImbuingTypesAndCloseOnCloseAndDeath)
{
    QSignalSpy Result(&m_Handler, &TImbuingProtocolMessageHandler::requestShowResultDialog);
    QSignalSpy Close(&m_Handler, &TImbuingProtocolMessageHandler::requestCloseImbuingDialog);
    // Both imbuing dialog types raise a result dialog while the prey type does not, which gives a
    // count of 2.
    for (auto Type :
         {MESSAGE_DIALOG_TYPE_IMBUING_0, MESSAGE_DIALOG_TYPE_IMBUING_11, MESSAGE_DIALOG_TYPE_PREY_20})
    {
        GameserverMessageShowMessageDialog Message;
        Message.set_dialog_type(Type);
        Message.set_text("done");
        m_Harness.receive(Message);
    }
    EXPECT_EQ(Result.count(), 2);
    EXPECT_EQ(Result.at(0).at(0).toString(), "done");
    // Closing the dialog and dying each request that the imbuing dialog close.
    m_Harness.receive(GameserverMessageCloseImbuingDialog());
    m_Harness.receive(GameserverMessageDead());
    EXPECT_EQ(Close.count(), 2);
}

TEST_F(Imbuing, ApplyImbuementSendsAllFields)
{
    // A false protection flag must still be set explicitly, which has_use_protection checks; the
    // id at the quint32 maximum has to survive unchanged.
    m_Handler.applyImbuement(2, 0xFFFFFFFF, false);
    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    const auto& Message = m_Harness.sent<GameclientMessageApplyImbuement>(0);
    EXPECT_EQ(Message.slot(), 2u);
    EXPECT_EQ(Message.imbuement_id(), 0xFFFFFFFFu);
    EXPECT_TRUE(Message.has_use_protection());
    EXPECT_FALSE(Message.use_protection());
}

TEST(ImbuingQml, DataObjectsFormatCostsRatesAndDurations)
{
    // With "%1/%2", a source needing 5 with 3 in stock formats as "3/5" and is not enough; one
    // needing 0 formats as empty and counts as enough.
    const quelm::test::TTestTranslator Translator({{"imbuing_resource_count", "%1/%2"}});
    const TQmlAstralSource Short("dust", 5, 3, nullptr);
    EXPECT_EQ(Short.resourceString(), "3/5");
    EXPECT_FALSE(Short.hasEnoughToImbue());
    EXPECT_EQ(TQmlAstralSource("dust", 0, 0, nullptr).resourceString(), "");
    EXPECT_TRUE(TQmlAstralSource("dust", 0, 0, nullptr).hasEnoughToImbue());

    TImbuement Imbuement;
    Imbuement.successRate = 0.9;
    Imbuement.goldCost = 0xFFFFFFFF;
    Imbuement.protectionGoldCost = 0xFFFFFFFF;
    // Each cost is 4,294,967,295, so their sum 8,589,934,590 (0x1FFFFFFFE) only fits if it is
    // computed wider than 32 bits; the passed source ends up with Data as its parent.
    const TQmlImbuementData Data(Imbuement, {new TQmlAstralSource("dust", 1, 1, nullptr)}, true, false);
    EXPECT_EQ(Data.successRateString(), "90%");
    EXPECT_EQ(Data.goldCostString(), "4,294,967,295");
    EXPECT_EQ(Data.goldPlusProtectionGoldCost(), 0x1FFFFFFFEu);
    EXPECT_EQ(Data.goldPlusProtectionGoldCostString(), "8,589,934,590");
    ASSERT_EQ(Data.astralSources().size(), 1);
    EXPECT_EQ(Data.astralSources()[0]->parent(), &Data);

    // 1800 of 72000 seconds is 0.025 of the duration and shows as "0:30"; a total duration of 0
    // gives 0.0 instead of dividing.
    const TQmlExistingImbuement Existing(1800, 72000, 15000);
    EXPECT_DOUBLE_EQ(Existing.remainingDurationPercentage(), 0.025);
    EXPECT_EQ(Existing.clearingGoldCostString(), "15,000");
    EXPECT_EQ(Existing.remainingDuration(), "0:30");
    EXPECT_EQ(TQmlExistingImbuement(100, 0, 0).remainingDurationPercentage(), 0.0);
}

TEST(ImbuingQml, SlotsNotifyOnlyOnChangeAndSourcesFollowAnimation)
{
    TQmlImbuementSlots Slot;
    QSignalSpy Changed(&Slot, &TQmlImbuementSlots::changed);
    // Across these four setter calls two change signals are expected; repeating
    // setIsActiveInUi(true) with the same value adds none.
    Slot.setSlotId(0);
    Slot.setIsActiveInUi(true);
    Slot.setIsActiveInUi(true);
    Slot.setImageSource("image://a");
    EXPECT_EQ(Changed.count(), 2);

    quelm::appearances::TAppearanceInstanceFactory Factory(quelm::test::generatedAppearancesManager());
    TQmlAstralSource Source(
        "torch", 1, 1, Factory.createObjectInstance(generated::Torch, 0, ::shared::TCoordinate(0, 0, 0), 0));
    QSignalSpy Appearance(&Source, &TQmlAstralSource::appearanceChanged);
    // The torch's appearance stays the same at time 0 and changes once by 250 milliseconds.
    Source.updateAnimation(0);
    EXPECT_EQ(Appearance.count(), 0);
    Source.updateAnimation(250);
    EXPECT_EQ(Appearance.count(), 1);
}

} // namespace
