/*
 * Tests TProtocolMessageQueue, a QObject that turns each server envelope into a generic
 * receivedMessage signal plus at most one typed signal, and turns each message passed to a send
 * slot into a client envelope emitted through clientMessageReadyToProcess. Two tables of names and
 * numbers drive the checks of declaration order, of dispatch for every server extension and of the
 * exact bytes every send slot produces, while TSignalRecorder logs emitted signal names through
 * Qt's meta-object system. Envelopes are built from raw protobuf wire bytes so that one helper
 * covers every extension. Lag tests give the queue a fake clock and call its timer slots directly,
 * because a drain compares the clock with its deadline and waits again if the deadline has not
 * been reached.
 */
#include "protocol/protocolmessagequeue.h"

#include "support/fakeclockservice.h"
#include "support/protobufwirebytes.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quelm::protocol
{
namespace
{

using namespace quelm::protobuf::protocol;

// One table row: a signal or slot name looked up through the meta object, paired with the number
// its message must carry.
struct TNamedNumber
{
    const char* name;
    int number;
};

// Typed signals in declaration order with the extension number of their message class.
const TNamedNumber ServerSignals[] = {
    {"receivedPingMessage", 29},
    {"receivedPingBackMessage", 30},
    {"receivedPendingStateEnteredMessage", 10},
    {"receivedWorldEnteredMessage", 15},
    {"receivedFullMapMessage", 100},
    {"receivedLeftColumnMessage", 104},
    {"receivedRightColumnMessage", 102},
    {"receivedTopRowMessage", 101},
    {"receivedBottomRowMessage", 103},
    {"receivedFieldDataMessage", 105},
    {"receivedAmbientLightMessage", 130},
    {"receivedGraphicalEffectMessage", 131},
    {"receivedMissileEffectMessage", 133},
    {"receivedTopFloorMessage", 190},
    {"receivedBottomFloorMessage", 191},
    {"receivedChangeOnMapMessage", 107},
    {"receivedDeleteOnMapMessage", 108},
    {"receivedCreateOnMapMessage", 106},
    {"receivedTalkMessage", 170},
    {"receivedMoveCreatureMessage", 109},
    {"receivedMessageMessage", 180},
    {"receivedLoginSuccessMessage", 23},
    {"receivedCreatureHealthMessage", 140},
    {"receivedCreatureOutfitMessage", 142},
    {"receivedCreatureSpeedMessage", 143},
    {"receivedCreatureSkullMessage", 144},
    {"receivedCreaturePartyMessage", 145},
    {"receivedCreatureUnpassMessage", 146},
    {"receivedCreatureMarksMessage", 147},
    {"receivedPlayerDataCurrentMessage", 160},
    {"receivedCreatureDataMessage", 3},
    {"receivedLoginChallengeMessage", 31},
    {"receivedLoginErrorMessage", 20},
    {"receivedSetInventoryMessage", 120},
    {"receivedInspectionListMessage", 118},
    {"receivedInspectionStateMessage", 119},
    {"receivedPlayerDataBasicMessage", 159},
    {"receivedCreatureLightMessage", 141},
    {"receivedBlessingsMessage", 156},
    {"receivedPremiumTriggerMessage", 158},
    {"receivedPlayerStateMessage", 162},
    {"receivedPlayerSkillsMessage", 161},
    {"receivedPvpSituationsMessage", 184},
    {"receivedOpenChannelMessage", 172},
    {"receivedSnapBackMessage", 181},
    {"receivedLoginAdviceMessage", 21},
    {"receivedLoginWaitMessage", 22},
    {"receivedStoreButtonIndicatorsMessage", 25},
    {"receivedDeadMessage", 40},
    {"receivedContainerMessage", 110},
    {"receivedCloseContainerMessage", 111},
    {"receivedCreateInContainerMessage", 112},
    {"receivedChangeInContainerMessage", 113},
    {"receivedDeleteInContainerMessage", 114},
    {"receivedDeleteInventoryMessage", 121},
    {"receivedNPCOfferMessage", 122},
    {"receivedPlayerGoodsMessage", 123},
    {"receivedCloseNPCTradeMessage", 124},
    {"receivedOwnOfferMessage", 125},
    {"receivedCounterOfferMessage", 126},
    {"receivedCloseTradeMessage", 127},
    {"receivedCreaturePvPHelpersMessage", 148},
    {"receivedCreatureTypeMessage", 149},
    {"receivedEditTextMessage", 150},
    {"receivedEditListMessage", 151},
    {"receivedSwitchPresetMessage", 157},
    {"receivedClearTargetMessage", 163},
    {"receivedSpellDelayMessage", 164},
    {"receivedSpellGroupDelayMessage", 165},
    {"receivedMultiUseDelayMessage", 166},
    {"receivedSetTacticsMessage", 167},
    {"receivedSetStoreDeeplinkMessage", 168},
    {"receivedChannelsMessage", 171},
    {"receivedPrivateChannelMessage", 173},
    {"receivedEditGuildMessageMessage", 174},
    {"receivedOpenOwnChannelMessage", 178},
    {"receivedCloseChannelMessage", 179},
    {"receivedWaitMessage", 182},
    {"receivedUnjustifiedPointsMessage", 183},
    {"receivedOutfitMessage", 200},
    {"receivedBuddyDataMessage", 210},
    {"receivedBuddyStatusChangeMessage", 211},
    {"receivedBuddyGroupDataMessage", 212},
    {"receivedTutorialHintMessage", 220},
    {"receivedAutomapFlagMessage", 221},
    {"receivedQuestLogMessage", 240},
    {"receivedQuestLineMessage", 241},
    {"receivedChannelEventMessage", 243},
    {"receivedObjectInfoMessage", 244},
    {"receivedPlayerInventoryMessage", 245},
    {"receivedMarketEnterMessage", 246},
    {"receivedMarketLeaveMessage", 247},
    {"receivedMarketDetailMessage", 248},
    {"receivedMarketBrowseMessage", 249},
    {"receivedShowModalDialogMessage", 250},
    {"receivedIngameShopMessage", 251},
    {"receivedIngameShopOffersMessage", 252},
    {"receivedRequestPurchaseDataMessage", 225},
    {"receivedCreditBalanceMessage", 223},
    {"receivedUpdatingShopBalanceMessage", 242},
    {"receivedTransactionHistoryMessage", 253},
    {"receivedIngameShopSuccessMessage", 254},
    {"receivedIngameShopErrorMessage", 224},
    {"receivedPreyFreeListRerollAvailabilityMessage", 230},
    {"receivedPreyTimeLeftMessage", 231},
    {"receivedPreyDataMessage", 232},
    {"receivedPreyListRerollPriceMessage", 233},
    {"receivedImbuingDialogRefreshMessage", 235},
    {"receivedShowMessageDialogMessage", 237},
    {"receivedCloseImbuingDialogMessage", 236},
    {"receivedResourceBalanceMessage", 238},
};

// Send slots in declaration order with their opcode.
const TNamedNumber ClientSlots[] = {
    {"sendLogin", 10},
    {"sendQuitGame", 20},
    {"sendEnterWorld", 15},
    {"sendPingBack", 30},
    {"sendGoNorth", 101},
    {"sendGoEast", 102},
    {"sendGoSouth", 103},
    {"sendGoWest", 104},
    {"sendStop", 105},
    {"sendCancel", 190},
    {"sendGoNorthEast", 106},
    {"sendGoSouthEast", 107},
    {"sendGoSouthWest", 108},
    {"sendGoNorthWest", 109},
    {"sendGoPath", 100},
    {"sendRotateNorth", 111},
    {"sendRotateEast", 112},
    {"sendRotateSouth", 113},
    {"sendRotateWest", 114},
    {"sendMoveObject", 120},
    {"sendEquipObject", 119},
    {"sendToggleWrapState", 139},
    {"sendTurnObject", 133},
    {"sendUseObject", 130},
    {"sendUseTwoObjects", 131},
    {"sendUseOnCreature", 132},
    {"sendLook", 140},
    {"sendLookAtCreature", 141},
    {"sendInspectPlayer", 206},
    {"sendInspectObject", 205},
    {"sendCloseContainer", 135},
    {"sendUpContainer", 136},
    {"sendSetTactics", 160},
    {"sendBrowseField", 203},
    {"sendSeekInContainer", 204},
    {"sendTalkMessage", 150},
    {"sendMarketLeave", 244},
    {"sendMarketBrowse", 245},
    {"sendMarketCancel", 247},
    {"sendMarketAccept", 248},
    {"sendMarketCreate", 246},
    {"sendCloseNPCTrade", 124},
    {"sendLookNPCTrade", 121},
    {"sendBuyObject", 122},
    {"sendSellObject", 123},
    {"sendAttack", 161},
    {"sendFollow", 162},
    {"sendGetChanneList", 151},
    {"sendGuildMessage", 155},
    {"sendJoinChannel", 152},
    {"sendOpenChannel", 170},
    {"sendPrivateChannel", 154},
    {"sendCloseNPCChannel", 158},
    {"sendLeaveChannel", 153},
    {"sendInviteToChannel", 171},
    {"sendExcludeFromChannel", 172},
    {"sendMount", 212},
    {"sendApplyImbuement", 213},
    {"sendApplyClearingCharm", 214},
    {"sendCloseImbuingDialog", 215},
    {"sendGetOutfit", 210},
    {"sendSetOutfit", 211},
    {"sendInviteToParty", 163},
    {"sendJoinParty", 164},
    {"sendRevokeInvitation", 165},
    {"sendPassLeadership", 166},
    {"sendLeaveParty", 167},
    {"sendShareExperience", 168},
    {"sendJoinAggression", 142},
    {"sendAddBuddy", 220},
    {"sendRemoveBuddy", 221},
    {"sendEditBuddy", 222},
    {"sendBuddyGroup", 223},
    {"sendTradeObject", 125},
    {"sendLookTrade", 126},
    {"sendAcceptTrade", 127},
    {"sendRejectTrade", 128},
    {"sendGetQuestLog", 240},
    {"sendGetQuestLine", 241},
    {"sendAnswerModalDialog", 249},
    {"sendRuleViolationReport", 242},
    {"sendThankYou", 231},
    {"sendPing", 29},
    {"sendEditText", 137},
    {"sendEditList", 138},
    {"sendEditGuildMessage", 156},
    {"sendOpenIngameShop", 250},
    {"sendRequestShopOffers", 251},
    {"sendBuyIngameShopOffer", 252},
    {"sendOpenTransactionHistory", 253},
    {"sendGetTransactionHistory", 254},
    {"sendTransferCurrency", 239},
    {"sendBugReport", 230},
    {"sendStoreEvent", 233},
    {"sendPreyAction", 235},
    {"sendRequestResourceBalance", 237},
};

// Records the names of the queue's signals in the order they are emitted.
class TSignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Starting at methodOffset skips the methods inherited from QObject, so only signals declared
    // by the queue's own class are recorded; connecting each one by QMetaMethod to the
    // parameterless record() is allowed because a slot may take fewer arguments than the signal.
    explicit TSignalRecorder(TProtocolMessageQueue& Queue)
    {
        const QMetaObject* metaObject = Queue.metaObject();
        // indexOfSlot needs the normalised signature, hence the empty parentheses.
        const QMetaMethod recordMethod = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        for (int index = metaObject->methodOffset(); index < metaObject->methodCount(); ++index)
        {
            const QMetaMethod method = metaObject->method(index);
            if (method.methodType() == QMetaMethod::Signal)
            {
                QObject::connect(&Queue, method, this, recordMethod);
            }
        }
    }

    // Filled in emission order; tests clear it between cases so each check sees one dispatch only.
    QStringList names;

public slots:
    void record()
    {
        // sender() and senderSignalIndex() are valid here because the connections are direct, so
        // the index refers to the queue's meta object and yields the name of the signal that just
        // fired.
        names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }
};

using quelm::test::varint;

// An envelope that carries the empty message extension `number` (and nothing else), built from its
// encoding so that one helper serves every class.
std::shared_ptr<GameserverMessage> envelopeWithExtensions(const std::vector<int>& Numbers)
{
    // Field 1 as a varint holds the envelope type; its tag is 1 << 3 = 8, the field number shifted
    // past the three wire-type bits, with wire type 0.
    std::string encoding = varint(1 << 3) + varint(GAMESERVER_MESSAGE_TYPE_UNKNOWN);
    for (const int number : Numbers)
    {
        // Each extension is written as an empty length-delimited field: for number 29 the tag is
        // 29 << 3 | 2 = 234, which encodes as the two varint bytes 0xEA 0x01, followed by a single
        // zero length byte.
        encoding += varint((static_cast<std::uint64_t>(number) << 3) | 2) + std::string(1, '\0');
    }
    auto envelope = std::make_shared<GameserverMessage>();
    // The partial parse does not reject an envelope whose required fields are missing; EXPECT
    // rather than ASSERT is used because ASSERT cannot return from a function that returns a
    // value.
    EXPECT_TRUE(envelope->ParsePartialFromString(encoding));
    return envelope;
}

std::shared_ptr<GameserverMessage> envelopeWithExtraData(int Number)
{
    auto envelope = envelopeWithExtensions({Number});
    // Adds a timestamp extension on top of the chosen one, so each envelope also carries extra
    // data the dispatch must not treat as a typed message.
    envelope->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(1234);
    return envelope;
}

// Builds a configuration with the two delays that the lag tests compare against the fake clock in
// milliseconds.
std::shared_ptr<TProtocolMessageQueueConfiguration> lag(std::int64_t Incoming, std::int64_t Outgoing)
{
    auto configuration = std::make_shared<TProtocolMessageQueueConfiguration>();
    configuration->incomingInterval = Incoming;
    configuration->outgoingInterval = Outgoing;
    return configuration;
}

// Stands in for the queue's timer firing: the drain then asks the clock whether the wait is over.
void fireIncomingTimer(TProtocolMessageQueue& Queue)
{
    // DirectConnection runs the slot synchronously on this thread, and the assertion fails if the
    // queue has no invokable method of that name.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&Queue, "fireEmitSignalForNewProtocolMessage", Qt::DirectConnection));
}

void fireOutgoingTimer(TProtocolMessageQueue& Queue)
{
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&Queue, "fireEmitSignalForNewClientProtocolMessage", Qt::DirectConnection));
}

std::uint32_t timestampOf(const std::shared_ptr<GameserverMessage>& Envelope)
{
    // The lag tests store small millisecond values in this timestamp, so narrowing it to 32 bits
    // keeps them intact.
    return static_cast<std::uint32_t>(
        Envelope->GetExtension(GameserverMessageExtraData::extension).timestamp());
}

TEST(ProtocolMessageQueueTest, DeclaresSignalsAndSlotsInTheirFixedOrder)
{
    TProtocolMessageQueue queue(nullptr);
    const QMetaObject* metaObject = queue.metaObject();
    const int offset = metaObject->methodOffset();
    auto nameAt = [&](int Index) { return QString::fromLatin1(metaObject->method(offset + Index).name()); };

    // The expected count is one generic signal, 111 typed signals, two more signals, three
    // internal methods and 96 send slots; the assertion stops the test before any nameAt call
    // reads past the end.
    ASSERT_EQ(metaObject->methodCount() - offset, 1 + 111 + 2 + 3 + 96);
    EXPECT_EQ(nameAt(0), "receivedMessage");
    for (int row = 0; row < 111; ++row)
    {
        // Rows are printed one-based to match the table when a name is out of place.
        EXPECT_EQ(nameAt(1 + row), ServerSignals[row].name) << "signal row " << row + 1;
    }
    EXPECT_EQ(nameAt(112), "clientMessageReadyToProcess");
    EXPECT_EQ(nameAt(113), "connectionError");
    EXPECT_EQ(nameAt(114), "fireEmitSignalForNewProtocolMessage");
    EXPECT_EQ(nameAt(115), "fireEmitSignalForNewClientProtocolMessage");
    EXPECT_EQ(nameAt(116), "prepareAndEnqueueGameclientMessage");
    for (int row = 0; row < 96; ++row)
    {
        const QMetaMethod slot = metaObject->method(offset + 117 + row);
        EXPECT_EQ(QString::fromLatin1(slot.name()), ClientSlots[row].name) << "slot row " << row + 1;
        // Each send slot must be public and take exactly one argument, the message that
        // invokeSendSlot builds by its registered type.
        EXPECT_EQ(slot.access(), QMetaMethod::Public);
        EXPECT_EQ(slot.parameterCount(), 1);
    }
}

TEST(ProtocolMessageQueueTest, EveryServerMessageEmitsReceivedMessageThenItsOneTypedSignal)
{
    TProtocolMessageQueue queue(nullptr);
    TSignalRecorder recorder(queue);
    for (const TNamedNumber& row : ServerSignals)
    {
        recorder.names.clear();
        // The envelope carries only this row's extension besides the extra data, so exactly one
        // typed signal may follow.
        queue.enqueueIncomingMessage(envelopeWithExtraData(row.number));
        // Comparing the whole list checks both that receivedMessage comes first and that no second
        // typed signal fires.
        EXPECT_EQ(recorder.names, QStringList({"receivedMessage", row.name})) << "extension " << row.number;
    }
}

TEST(ProtocolMessageQueueTest, TypedListenersReadTheMessageInsideTheEnvelope)
{
    TProtocolMessageQueue queue(nullptr);
    std::uint32_t seenChannelId = 0;
    // The typed signal hands over the extension message itself, not the envelope, so the listener
    // reads channel_id directly.
    QObject::connect(&queue, &TProtocolMessageQueue::receivedCloseChannelMessage,
                     [&](const GameserverMessageCloseChannel& Message)
                     { seenChannelId = Message.channel_id(); });
    auto envelope = std::make_shared<GameserverMessage>();
    envelope->set_type(GAMESERVER_MESSAGE_TYPE_UNKNOWN);
    envelope->MutableExtension(GameserverMessageCloseChannel::extension)->set_channel_id(77);
    queue.enqueueIncomingMessage(envelope);
    EXPECT_EQ(seenChannelId, 77u);
}

TEST(ProtocolMessageQueueTest, UnknownMessageReachesOnlyTheGenericListeners)
{
    TProtocolMessageQueue queue(nullptr);
    TSignalRecorder recorder(queue);
    auto envelope = std::make_shared<GameserverMessage>();
    envelope->set_type(GAMESERVER_MESSAGE_TYPE_UNKNOWN);
    // An unknown extension has no typed signal of its own, so the recorder must see the generic
    // signal alone.
    envelope->MutableExtension(GameserverMessageUnknown::extension)->set_message_type(0x33);
    envelope->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(5);
    queue.enqueueIncomingMessage(envelope);
    EXPECT_EQ(recorder.names, QStringList({"receivedMessage"}));
}

TEST(ProtocolMessageQueueTest, SeveralExtensionsSelectTheFirstInDispatchOrder)
{
    struct TCase
    {
        std::vector<int> extensions;
        const char* signal;
    };
    // The chosen signal does not follow the order of the extensions on the wire: {29, 30} picks
    // the first listed while {225, 223} picks the second, so the queue's own checking order
    // decides.
    const TCase cases[] = {
        {{29, 30}, "receivedPingMessage"},
        // The shop balances are tested before the purchase data, the resource balance before the
        // imbuing dialog's closing, unlike their order of declaration.
        {{225, 223}, "receivedCreditBalanceMessage"},
        {{225, 242}, "receivedUpdatingShopBalanceMessage"},
        {{252, 223}, "receivedIngameShopOffersMessage"},
        {{236, 238}, "receivedResourceBalanceMessage"},
        {{238, 235}, "receivedImbuingDialogRefreshMessage"},
    };
    TProtocolMessageQueue queue(nullptr);
    TSignalRecorder recorder(queue);
    for (const TCase& testCase : cases)
    {
        recorder.names.clear();
        queue.enqueueIncomingMessage(envelopeWithExtensions(testCase.extensions));
        EXPECT_EQ(recorder.names, QStringList({"receivedMessage", testCase.signal}));
    }
}

// Calls the send slot of the row with an empty message of its registered type.
void invokeSendSlot(TProtocolMessageQueue& Queue, const TNamedNumber& Row)
{
    const QMetaObject* metaObject = Queue.metaObject();
    // The scan keeps the last index whose name matches, and stays -1 if none does, which the
    // assertion below then reports.
    int slotIndex = -1;
    for (int index = metaObject->methodOffset(); index < metaObject->methodCount(); ++index)
    {
        if (metaObject->method(index).name() == Row.name)
        {
            slotIndex = index;
        }
    }
    ASSERT_NE(slotIndex, -1) << Row.name;
    const QMetaMethod method = metaObject->method(slotIndex);
    // parameterType gives UnknownType for a type that Qt's meta-type system doesn't know, and then
    // the message could not be created or passed generically below.
    const int typeId = method.parameterType(0);
    ASSERT_NE(typeId, QMetaType::UnknownType) << Row.name << " has an unregistered parameter type";
    // QMetaType::create default-constructs the message, giving the empty message the byte check
    // expects; it can be destroyed right after the call because a direct invoke has finished by
    // then.
    void* argument = QMetaType::create(typeId);
    ASSERT_TRUE(
        method.invoke(&Queue, Qt::DirectConnection, QGenericArgument(QMetaType::typeName(typeId), argument)));
    QMetaType::destroy(typeId, argument);
}

// Field 1 holds the opcode, then the one empty extension of the same number.
std::string emptyClientEnvelopeBytes(int Number)
{
    // For sendPing, number 29, this yields the bytes 08 1D EA 01 00: tag 8, opcode 29, extension
    // tag 234 as two bytes, then a zero length.
    return varint(1 << 3) + varint(static_cast<std::uint64_t>(Number)) +
           varint((static_cast<std::uint64_t>(Number) << 3) | 2) + std::string(1, '\0');
}

TEST(ProtocolMessageQueueTest, EverySendSlotEmitsOneEnvelopeWithItsOpcodeAndOnlyItsExtension)
{
    TProtocolMessageQueue queue(nullptr);
    std::vector<std::shared_ptr<GameclientMessage>> sent;
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                     [&](const std::shared_ptr<GameclientMessage>& Message) { sent.push_back(Message); });
    for (const TNamedNumber& row : ClientSlots)
    {
        sent.clear();
        invokeSendSlot(queue, row);
        ASSERT_EQ(sent.size(), 1u) << row.name;
        // The envelope type must equal the opcode in the row, which is also the extension number.
        EXPECT_EQ(static_cast<int>(sent.front()->type()), row.number) << row.name;
        // Whole-byte equality proves there is no other extension and no stray field in the
        // envelope.
        EXPECT_EQ(sent.front()->SerializePartialAsString(), emptyClientEnvelopeBytes(row.number)) << row.name;
    }
}

// A listener that keeps nothing lets the queue fill the same envelope again: nothing of the
// message before (its type, its extension, a field) may show in the next one.
TEST(ProtocolMessageQueueTest, EnvelopesThatNoListenerKeepsCarryOnlyTheirOwnMessage)
{
    TProtocolMessageQueue queue(nullptr);
    std::vector<std::string> sent;
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                     [&](const std::shared_ptr<GameclientMessage>& Message)
                     { sent.push_back(Message->SerializePartialAsString()); });
    // The second round makes each slot run again after every other slot has sent once, so any
    // leftover from an earlier envelope would surface in the byte comparison.
    for (int round = 0; round < 2; ++round)
    {
        for (const TNamedNumber& row : ClientSlots)
        {
            sent.clear();
            invokeSendSlot(queue, row);
            ASSERT_EQ(sent.size(), 1u) << row.name;
            EXPECT_EQ(sent.front(), emptyClientEnvelopeBytes(row.number)) << row.name << " round " << round;
        }
    }
    GameclientMessageTalk talk;
    talk.set_channel_id(5);
    talk.set_text("hello");
    queue.sendTalkMessage(talk);
    // sent still holds the last slot's bytes from the loop plus these two talks, hence three; the
    // empty talk must drop the channel and text set by the one before it.
    queue.sendTalkMessage(GameclientMessageTalk());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), emptyClientEnvelopeBytes(GAMECLIENT_MESSAGE_TYPE_TALK));
}

// A kept envelope, and the envelope of a message whose listener sends another, stay as they were
// sent; the message sent from inside the listener goes out with its own content.
TEST(ProtocolMessageQueueTest, KeptAndStillDeliveredEnvelopesAreNotFilledAgain)
{
    TProtocolMessageQueue queue(nullptr);
    std::shared_ptr<GameclientMessage> kept;
    std::vector<std::string> texts;
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                     [&](const std::shared_ptr<GameclientMessage>& Message)
                     {
                         // The text chooses the listener's action: "keep" holds on to the
                         // envelope, "outer" sends another message from inside delivery.
                         const std::string text =
                             Message->GetExtension(GameclientMessageTalk::extension).text();
                         if (text == "keep")
                         {
                             kept = Message;
                         }
                         if (text == "outer")
                         {
                             GameclientMessageTalk inner;
                             inner.set_text("inner");
                             // This send runs while the outer envelope is still being delivered.
                             queue.sendTalkMessage(inner);
                         }
                         texts.push_back(Message->GetExtension(GameclientMessageTalk::extension).text());
                     });
    GameclientMessageTalk talk;
    for (const char* text : {"first", "keep", "outer", "last"})
    {
        talk.set_text(text);
        queue.sendTalkMessage(talk);
    }
    // "inner" comes before "outer" because the nested send is delivered in full before the outer
    // listener reaches its own push_back.
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "keep", "inner", "outer", "last"}));
    ASSERT_TRUE(kept);
    // The held envelope still reads "keep" after the later sends, so it was not refilled while a
    // listener held it.
    EXPECT_EQ(kept->GetExtension(GameclientMessageTalk::extension).text(), "keep");
}

TEST(ProtocolMessageQueueTest, OutgoingLagKeepsTheOrderAndContentOfEveryMessage)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    // Outgoing messages wait 50 ms on the fake clock; incoming ones are not delayed.
    TProtocolMessageQueue queue(lag(0, 50), clock);
    std::vector<std::string> texts;
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                     [&](const std::shared_ptr<GameclientMessage>& Message)
                     {
                         // Talk messages are logged by their text, others by their type number, so
                         // the log shows both order and content.
                         texts.push_back(Message->HasExtension(GameclientMessageTalk::extension)
                                             ? Message->GetExtension(GameclientMessageTalk::extension).text()
                                             : std::to_string(Message->type()));
                         if (texts.size() == 1)
                         {
                             GameclientMessageTalk late;
                             late.set_text("sent while delivering");
                             // Sent during the first delivery, this message must join the end of
                             // the running batch rather than wait for another timer.
                             queue.sendTalkMessage(late);
                         }
                     });
    GameclientMessageTalk talk;
    talk.set_text("one");
    queue.sendTalkMessage(talk);
    queue.sendGoNorth(GameclientMessageGoNorth());
    talk.set_text("two");
    queue.sendTalkMessage(talk);
    // Nothing may leave before the clock reaches the 50 ms deadline and the timer fires.
    EXPECT_TRUE(texts.empty());

    clock->advanceMilliseconds(50);
    fireOutgoingTimer(queue);
    // The three queued messages keep their order and content, and the one sent during delivery
    // follows them in the same drain.
    EXPECT_EQ(texts, (std::vector<std::string>{"one", std::to_string(GAMECLIENT_MESSAGE_TYPE_GO_NORTH), "two",
                                               "sent while delivering"}));
}

TEST(ProtocolMessageQueueTest, SendSlotCopiesTheMessageAndIsDeliveredBeforeItReturns)
{
    TProtocolMessageQueue queue(std::make_shared<TProtocolMessageQueueConfiguration>());
    std::shared_ptr<GameclientMessage> sent;
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                     [&](const std::shared_ptr<GameclientMessage>& Message) { sent = Message; });
    GameclientMessageTalk talk;
    talk.set_mode(static_cast<MessageMode>(1));
    talk.set_text("hello");
    queue.sendTalkMessage(talk);
    // Changing the local message after the call must not reach the envelope, so the slot copies
    // the message.
    talk.set_text("changed afterwards");

    // The default configuration delivers at once, so sent is set before sendTalkMessage returns.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type(), GAMECLIENT_MESSAGE_TYPE_TALK);
    EXPECT_EQ(sent->GetExtension(GameclientMessageTalk::extension).text(), "hello");
}

TEST(ProtocolMessageQueueTest, SentEnvelopeOutlivesTheQueueWhateverItsSize)
{
    // Envelopes are built in memory they own: a listener may keep one after the queue is gone,
    // also one far larger than an ordinary message.
    std::vector<std::shared_ptr<GameclientMessage>> sent;
    // A 5000-character text makes the second envelope much larger than the first.
    const std::string longText(5000, 'w');
    {
        TProtocolMessageQueue queue(nullptr);
        QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess,
                         [&](const std::shared_ptr<GameclientMessage>& Message) { sent.push_back(Message); });
        GameclientMessageTalk talk;
        talk.set_text("short");
        queue.sendTalkMessage(talk);
        talk.set_text(longText);
        queue.sendTalkMessage(talk);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->GetExtension(GameclientMessageTalk::extension).text(), "short");
    EXPECT_EQ(sent[1]->GetExtension(GameclientMessageTalk::extension).text(), longText);
    // The copy is taken before clearing, so after sent.clear() drops the shared pointers the text
    // is still read from memory the copy owns.
    const GameclientMessage copy = *sent[1];
    sent.clear();
    EXPECT_EQ(copy.GetExtension(GameclientMessageTalk::extension).text(), longText);
}

TEST(ProtocolMessageQueueTest, IncomingLagDeliversEachBatchWhenTheClockReachesItsDeadline)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    // Incoming envelopes wait 100 ms; outgoing ones are not delayed.
    TProtocolMessageQueue queue(lag(100, 0), clock);
    std::vector<std::uint32_t> delivered;
    QObject::connect(&queue, &TProtocolMessageQueue::receivedMessage,
                     [&](const std::shared_ptr<GameserverMessage>& Message)
                     { delivered.push_back(timestampOf(Message)); });

    for (const int at : {0, 30, 90})
    {
        // Milliseconds are turned into nanoseconds, so 30 becomes 30,000,000.
        clock->setElapsedNanoseconds(at * 1000000LL);
        auto envelope = envelopeWithExtraData(29);
        envelope->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(at);
        queue.enqueueIncomingMessage(envelope);
    }
    // The first envelope at 0 set a deadline of 0 + 100 = 100; the ones at 30 and 90 join that
    // same batch without starting waits of their own.
    EXPECT_TRUE(delivered.empty());

    clock->setElapsedNanoseconds(99 * 1000000LL);
    fireIncomingTimer(queue);
    EXPECT_TRUE(delivered.empty()) << "a timer that fires before the clock reaches the deadline waits again";

    clock->setElapsedNanoseconds(100 * 1000000LL);
    fireIncomingTimer(queue);
    // At 100 the whole batch is delivered in arrival order, including the envelope that arrived
    // only 10 ms earlier.
    EXPECT_EQ(delivered, (std::vector<std::uint32_t>{0, 30, 90}));

    // The next envelope finds the direction idle and starts a wait of its own.
    clock->setElapsedNanoseconds(120 * 1000000LL);
    auto late = envelopeWithExtraData(29);
    late->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(120);
    // Arriving at 120 on an idle queue, this envelope gets a deadline of 220, so 219 is still too
    // early.
    queue.enqueueIncomingMessage(late);
    clock->setElapsedNanoseconds(219 * 1000000LL);
    fireIncomingTimer(queue);
    EXPECT_EQ(delivered.size(), 3u);
    clock->setElapsedNanoseconds(220 * 1000000LL);
    fireIncomingTimer(queue);
    EXPECT_EQ(delivered, (std::vector<std::uint32_t>{0, 30, 90, 120}));
}

TEST(ProtocolMessageQueueTest, LagInOneDirectionDoesNotDelayTheOther)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    TProtocolMessageQueue queue(lag(0, 50), clock);
    int incoming = 0;
    int outgoing = 0;
    // The lambdas ignore the signal arguments; counting is all they need.
    QObject::connect(&queue, &TProtocolMessageQueue::receivedMessage, [&] { ++incoming; });
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess, [&] { ++outgoing; });

    queue.sendGoNorth(GameclientMessageGoNorth());
    queue.enqueueIncomingMessage(envelopeWithExtraData(29));
    // With zero incoming lag the envelope is delivered before enqueueIncomingMessage returns,
    // although an outgoing message is still waiting.
    EXPECT_EQ(incoming, 1);
    EXPECT_EQ(outgoing, 0);

    clock->advanceMilliseconds(50);
    fireOutgoingTimer(queue);
    EXPECT_EQ(outgoing, 1);
}

TEST(ProtocolMessageQueueTest, EnvelopeEnqueuedByAListenerJoinsTheRunningDrain)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    // Only incoming envelopes wait, 10 ms each batch.
    TProtocolMessageQueue queue(lag(10, 0), clock);
    std::vector<std::uint32_t> delivered;
    QObject::connect(
        &queue, &TProtocolMessageQueue::receivedMessage,
        [&](const std::shared_ptr<GameserverMessage>& Message)
        {
            delivered.push_back(timestampOf(Message));
            if (delivered.size() == 1)
            {
                auto followUp = envelopeWithExtraData(29);
                followUp->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(2);
                // Enqueued from inside the first delivery, this follow-up must be appended to the
                // drain that is running.
                queue.enqueueIncomingMessage(followUp);
            }
        });
    auto first = envelopeWithExtraData(29);
    first->MutableExtension(GameserverMessageExtraData::extension)->set_timestamp(1);
    queue.enqueueIncomingMessage(first);
    clock->advanceMilliseconds(10);
    fireIncomingTimer(queue);
    // Both timestamps arrive after one timer, so the follow-up did not wait the extra 10 ms.
    EXPECT_EQ(delivered, (std::vector<std::uint32_t>{1, 2}));

    // The timer that the follow-up started finds nothing left.
    clock->advanceMilliseconds(10);
    // A second firing after the next 10 ms finds the queue empty and delivers nothing more.
    fireIncomingTimer(queue);
    EXPECT_EQ(delivered.size(), 2u);
}

TEST(ProtocolMessageQueueTest, DestroyingAQueueWithWaitingEnvelopesEmitsNothing)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    int emitted = 0;
    {
        // Both directions wait 1 ms; the clock passes both deadlines but no timer slot is called
        // before the queue is destroyed.
        TProtocolMessageQueue queue(lag(1, 1), clock);
        QObject::connect(&queue, &TProtocolMessageQueue::receivedMessage, [&] { ++emitted; });
        QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess, [&] { ++emitted; });
        queue.enqueueIncomingMessage(envelopeWithExtraData(29));
        queue.sendPing(GameclientMessagePing());
        clock->advanceMilliseconds(5);
    }
    // The condition never holds, so waitUntil uses its whole limit of 20; any emission during that
    // time would show in emitted.
    test::waitUntil([] { return false; }, 20);
    EXPECT_EQ(emitted, 0);
}

TEST(ProtocolMessageQueueTest, RealTimerDeliversALaggedBatch)
{
    // The wall clock and the queue's own timer, without any help from the test.
    TProtocolMessageQueue queue(lag(5, 5));
    int incoming = 0;
    int outgoing = 0;
    QObject::connect(&queue, &TProtocolMessageQueue::receivedPingMessage, [&] { ++incoming; });
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess, [&] { ++outgoing; });
    queue.enqueueIncomingMessage(envelopeWithExtraData(29));
    queue.sendPing(GameclientMessagePing());
    EXPECT_EQ(incoming + outgoing, 0);
    // The queue's own timers and the real clock must deliver both messages within waitUntil's
    // default limit.
    EXPECT_TRUE(test::waitUntil([&] { return incoming == 1 && outgoing == 1; }));
}

TEST(ProtocolMessageQueueTest, NegativeLagMeansNone)
{
    // Negative intervals make both directions deliver synchronously, so the count is 2 right after
    // the two calls.
    TProtocolMessageQueue queue(lag(-5, -1));
    int delivered = 0;
    QObject::connect(&queue, &TProtocolMessageQueue::receivedMessage, [&] { ++delivered; });
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess, [&] { ++delivered; });
    queue.enqueueIncomingMessage(envelopeWithExtraData(29));
    queue.sendStop(GameclientMessageStop());
    EXPECT_EQ(delivered, 2);
}

TEST(ProtocolMessageQueueTest, TypedSignalsCrossQueuedConnections)
{
    TProtocolMessageQueue queue(nullptr);
    QObject context;
    std::uint32_t seenChannelId = 0;
    // A queued connection delivers the typed message later through the event loop, which needs its
    // type known to Qt's meta-type system.
    QObject::connect(
        &queue, &TProtocolMessageQueue::receivedCloseChannelMessage, &context,
        [&](const GameserverMessageCloseChannel& Message) { seenChannelId = Message.channel_id(); },
        Qt::QueuedConnection);
    auto envelope = std::make_shared<GameserverMessage>();
    envelope->set_type(GAMESERVER_MESSAGE_TYPE_UNKNOWN);
    envelope->MutableExtension(GameserverMessageCloseChannel::extension)->set_channel_id(9);
    queue.enqueueIncomingMessage(envelope);
    // The test drops its pointer before the queued lambda runs, and the lambda must still read
    // channel id 9.
    envelope.reset();
    EXPECT_TRUE(test::waitUntil([&] { return seenChannelId == 9; }));
}

TEST(ProtocolMessageQueueTest, EnvelopesCrossQueuedConnections)
{
    TProtocolMessageQueue queue(nullptr);
    QObject context;
    std::shared_ptr<GameclientMessage> sent;
    std::shared_ptr<GameserverMessage> received;
    QObject::connect(
        &queue, &TProtocolMessageQueue::clientMessageReadyToProcess, &context,
        [&](const std::shared_ptr<GameclientMessage>& Message) { sent = Message; }, Qt::QueuedConnection);
    // Both shared_ptr envelope types must cross queued connections, in each direction.
    QObject::connect(
        &queue, &TProtocolMessageQueue::receivedMessage, &context,
        [&](const std::shared_ptr<GameserverMessage>& Message) { received = Message; }, Qt::QueuedConnection);
    queue.sendCancel(GameclientMessageCancel());
    queue.enqueueIncomingMessage(envelopeWithExtraData(30));
    EXPECT_TRUE(test::waitUntil([&] { return sent && received; }));
    ASSERT_TRUE(sent);
    // The queued client envelope keeps the opcode of the cancel message.
    EXPECT_EQ(sent->type(), GAMECLIENT_MESSAGE_TYPE_CANCEL);
}

TEST(ProtocolMessageQueueTest, ListenerExceptionBecomesAConnectionErrorAndTheDrainGoesOn)
{
    auto clock = std::make_shared<test::TFakeClockService>();
    // The two envelopes are delivered together in one 10 ms batch.
    TProtocolMessageQueue queue(lag(10, 0), clock);
    QStringList errors;
    QObject::connect(&queue, &TProtocolMessageQueue::connectionError,
                     [&](const QString& Description) { errors << Description; });
    int pings = 0;
    QObject::connect(&queue, &TProtocolMessageQueue::receivedPingMessage,
                     [&]
                     {
                         if (++pings == 1)
                         {
                             // Only the first ping's handler throws; the second must still be
                             // delivered.
                             throw std::runtime_error("handler broke");
                         }
                     });
    queue.enqueueIncomingMessage(envelopeWithExtraData(29));
    queue.enqueueIncomingMessage(envelopeWithExtraData(29));
    clock->advanceMilliseconds(10);

    // The exception is caught inside the drain, so nothing escapes the timer slot, and its what()
    // text is passed on through connectionError.
    EXPECT_NO_THROW(fireIncomingTimer(queue));
    EXPECT_EQ(pings, 2) << "the envelope behind the failed one is still delivered";
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains("handler broke"));
}

TEST(ProtocolMessageQueueTest, ClientListenerExceptionBecomesAConnectionError)
{
    TProtocolMessageQueue queue(nullptr);
    int errors = 0;
    QObject::connect(&queue, &TProtocolMessageQueue::connectionError,
                     [&]
                     {
                         ++errors;
                         // The error listener itself throws as well; the queue must swallow this
                         // too, and errors reaching 2 shows one report for each of the two sends.
                         throw std::logic_error("the error listener fails as well");
                     });
    // A thrown int, not derived from std::exception, must also become a connection error rather
    // than leave the send slot.
    QObject::connect(&queue, &TProtocolMessageQueue::clientMessageReadyToProcess, [] { throw 42; });
    EXPECT_NO_THROW(queue.sendQuitGame(GameclientMessageQuitGame()));
    EXPECT_NO_THROW(queue.sendQuitGame(GameclientMessageQuitGame()));
    EXPECT_EQ(errors, 2);
}

} // namespace
} // namespace quelm::protocol

#include "protocolmessagequeue_test.moc"
