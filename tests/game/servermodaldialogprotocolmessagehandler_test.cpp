/*
 * Tests TServerModalDialogProtocolMessageHandler through a queue harness. A received
 * show-modal-dialog message leads to one openModalDialog emission with a TServerModalDialogData,
 * which the fixture stores. answerModalDialog emits sendAnswerModalDialog, which the fixture
 * connects to the queue, so the answer appears in Harness.Sent.
 */
#include "game/servermodaldialogprotocolmessagehandler.h"

#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <vector>

using quelm::game::TServerModalDialogData;
using quelm::game::TServerModalDialogProtocolMessageHandler;
using namespace quelm::protobuf::protocol;

namespace
{

class ServerModalDialogTest : public ::testing::Test
{
protected:
    ServerModalDialogTest()
    {
        QObject::connect(&Harness.Queue,
                         &quelm::protocol::TProtocolMessageQueue::receivedShowModalDialogMessage, &Handler,
                         &TServerModalDialogProtocolMessageHandler::handleShowModalDialogMessage);
        // This routes the handler's answer into the queue's send path; without it Harness.Sent
        // would stay empty.
        QObject::connect(&Handler, &TServerModalDialogProtocolMessageHandler::sendAnswerModalDialog,
                         &Harness.Queue, &quelm::protocol::TProtocolMessageQueue::sendAnswerModalDialog);
        QObject::connect(&Handler, &TServerModalDialogProtocolMessageHandler::openModalDialog,
                         [this](const TServerModalDialogData& Dialog) { Opened.push_back(Dialog); });
    }

    quelm::test::TQueueHarness Harness;
    TServerModalDialogProtocolMessageHandler Handler;
    std::vector<TServerModalDialogData> Opened;
};

// Appends one label and value pair to a repeated message field, used for both buttons and choices.
void addPair(google::protobuf::RepeatedPtrField<LabelValuePair>* pPairs, const char* Label, quint32 Value)
{
    LabelValuePair* pPair = pPairs->Add();
    pPair->set_label(Label);
    pPair->set_value(Value);
}

} // namespace

TEST_F(ServerModalDialogTest, BuildsTheDialogInTheServersOrder)
{
    GameserverMessageShowModalDialog Message;
    // 4,000,000,000 is beyond the signed 32-bit range, so the id must be kept unsigned at full
    // width.
    Message.set_dialog_id(4000000000u);
    Message.set_title("Fähre");
    Message.set_text("Where to?");
    addPair(Message.mutable_buttons(), "Ok", 1);
    addPair(Message.mutable_buttons(), "Cancel", 2);
    // Choice values 30, 10 and 20 are deliberately out of order, so any sorting would show in the
    // result.
    addPair(Message.mutable_choices(), "North", 30);
    addPair(Message.mutable_choices(), "East", 10);
    addPair(Message.mutable_choices(), "South", 20);
    Message.set_default_escape_button(2);
    Message.set_default_enter_button(1);
    Message.set_stays_open_without_session(true);
    Harness.receive(Message);

    ASSERT_EQ(Opened.size(), 1u);
    const TServerModalDialogData& Dialog = Opened.front();
    EXPECT_EQ(Dialog.dialogID, 4000000000u);
    EXPECT_EQ(Dialog.title, QString::fromUtf8("Fähre"));
    EXPECT_EQ(Dialog.text, "Where to?");
    using TPairs = std::vector<TServerModalDialogData::TLabelledValue>;
    // TLabelledValue holds the value first and the label second, the reverse of the order passed
    // to addPair.
    EXPECT_EQ(Dialog.buttons, (TPairs{{1, "Ok"}, {2, "Cancel"}}));
    EXPECT_EQ(Dialog.choices, (TPairs{{30, "North"}, {10, "East"}, {20, "South"}}));
    EXPECT_EQ(Dialog.defaultEnterButton, 1u);
    EXPECT_EQ(Dialog.defaultEscapeButton, 2u);
    EXPECT_TRUE(Dialog.staysOpen);
}

TEST_F(ServerModalDialogTest, AbsentFieldsGiveAnEmptyDialog)
{
    GameserverMessageShowModalDialog Message;
    Message.set_dialog_id(7);
    // Only the id is set; empty repeated fields give empty lists, and absent defaults give 0 and
    // false.
    Harness.receive(Message);

    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_TRUE(Opened.front().buttons.empty());
    EXPECT_TRUE(Opened.front().choices.empty());
    EXPECT_EQ(Opened.front().defaultEnterButton, 0u);
    EXPECT_EQ(Opened.front().defaultEscapeButton, 0u);
    EXPECT_FALSE(Opened.front().staysOpen);
}

TEST_F(ServerModalDialogTest, AnAnswerCarriesAllThreeFields)
{
    // The arguments are dialog id, button and choice; 255 is passed as an ordinary choice value.
    Handler.answerModalDialog(7, 1, 255);
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const auto& Answer = Harness.sent<GameclientMessageAnswerModalDialog>(0);
    // Each field must be marked as set in the message, not just hold the expected value.
    EXPECT_TRUE(Answer.has_dialog_id() && Answer.has_button() && Answer.has_choice());
    EXPECT_EQ(Answer.dialog_id(), 7u);
    EXPECT_EQ(Answer.button(), 1u);
    EXPECT_EQ(Answer.choice(), 255u);
}
