#include "game/edittextprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "support/fakeclockservice.h"

#include "support/queueharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using quelm::game::EEditListType;
using quelm::game::TEditIdentifier;
using quelm::game::TEditTextProtocolMessageHandler;
using namespace quelm::protobuf::protocol;

namespace
{

struct TEditTextRequest
{
    TEditIdentifier editIdentifier;
    QString text;
    size_t maximumTextLength;
    std::shared_ptr<quelm::appearances::TObjectAppearanceInstance> pInstance;
    QString author;
    QString date;
};

class EditTextProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFactory = std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
            quelm::test::generatedAppearancesManager());
    }
    static void TearDownTestSuite() { s_pFactory.reset(); }

    EditTextProtocolMessageHandlerTest()
    {
        using quelm::protocol::TProtocolMessageQueue;
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedEditTextMessage, &Handler,
                         &TEditTextProtocolMessageHandler::handleEditTextMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedEditListMessage, &Handler,
                         &TEditTextProtocolMessageHandler::handleEditListMessage);
        QObject::connect(&Harness.Queue, &TProtocolMessageQueue::receivedEditGuildMessageMessage, &Handler,
                         &TEditTextProtocolMessageHandler::handleEditGuildMessageMessage);
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::sendEditText, &Harness.Queue,
                         &TProtocolMessageQueue::sendEditText);
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::sendEditList, &Harness.Queue,
                         &TProtocolMessageQueue::sendEditList);
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::sendEditGuildMessage, &Harness.Queue,
                         &TProtocolMessageQueue::sendEditGuildMessage);
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::requestEditTextDialog,
                         [this](TEditIdentifier EditIdentifier, const QString& Text, size_t MaximumTextLength,
                                const auto& pInstance, const QString& Author, const QString& Date)
                         {
                             TextRequests.push_back(TEditTextRequest{EditIdentifier, Text, MaximumTextLength,
                                                                     pInstance, Author, Date});
                         });
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::requestEditListDialog,
                         [this](TEditIdentifier, const QString&, EEditListType ListType)
                         { ListRequests.push_back(ListType); });
        QObject::connect(&Handler, &TEditTextProtocolMessageHandler::requestEditGuildMessageDialog,
                         [this](const QString& Text) { GuildRequests.push_back(Text); });
        Clock->advanceMilliseconds(5000);
    }

    static GameserverMessageEditText editTextRequest(TEditIdentifier EditIdentifier, quint32 MaximumLength)
    {
        GameserverMessageEditText Message;
        Message.set_edit_id(EditIdentifier);
        Message.set_max_length(MaximumLength);
        Message.set_text("Dear diary");
        return Message;
    }

    static std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory> s_pFactory;
    std::shared_ptr<quelm::test::TFakeClockService> Clock =
        std::make_shared<quelm::test::TFakeClockService>();
    quelm::test::TQueueHarness Harness;
    TEditTextProtocolMessageHandler Handler{s_pFactory, Clock};
    std::vector<TEditTextRequest> TextRequests;
    std::vector<EEditListType> ListRequests;
    std::vector<QString> GuildRequests;
};

std::shared_ptr<quelm::appearances::TAppearanceInstanceFactory>
    EditTextProtocolMessageHandlerTest::s_pFactory;

} // namespace

TEST_F(EditTextProtocolMessageHandlerTest, RequestOpensTheDialogWithTheObject)
{
    GameserverMessageEditText Message = editTextRequest(3000000000u, 512);
    Message.mutable_appearance_instance()->set_id(quelm::assetgenerator::object::Coins);
    Message.mutable_appearance_instance()->MutableExtension(CumulativeObject::extension)->set_count(7);
    Message.set_text("Grüße");
    Message.set_author("Anna");
    Message.set_date("2026-12-12");
    Harness.receive(Message);

    ASSERT_EQ(TextRequests.size(), 1u);
    const TEditTextRequest& Request = TextRequests.front();
    EXPECT_EQ(Request.editIdentifier, 3000000000u);
    EXPECT_EQ(Request.text, QString::fromUtf8("Grüße"));
    EXPECT_EQ(Request.maximumTextLength, 512u);
    EXPECT_EQ(Request.author, "Anna");
    EXPECT_EQ(Request.date, "2026-12-12");
    const auto pCoins =
        std::dynamic_pointer_cast<quelm::appearances::TCumulativeObjectAppearanceInstance>(Request.pInstance);
    ASSERT_TRUE(pCoins);
    EXPECT_EQ(pCoins->count(), 7);
}

TEST_F(EditTextProtocolMessageHandlerTest, RequestWithoutObjectStillOpensTheDialog)
{
    Harness.receive(editTextRequest(1, 100));
    ASSERT_EQ(TextRequests.size(), 1u);
    EXPECT_TRUE(TextRequests.front().pInstance);
}

TEST_F(EditTextProtocolMessageHandlerTest, AnswerKeepsTheEditIdAndIsCutToTheMaximumLength)
{
    Harness.receive(editTextRequest(3000000000u, 5));
    Harness.receive(editTextRequest(2, 100));
    Handler.answerEditText(3000000000u, QString::fromUtf8("Grüße aus Wien"));
    Handler.answerEditText(2, "short");

    ASSERT_EQ(Harness.Sent.size(), 2u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(0).edit_id(), 3000000000u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(0).text(), "Grüße");
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(1).edit_id(), 2u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(1).text(), "short");
}

TEST_F(EditTextProtocolMessageHandlerTest, AnswerWithoutOpenRequestSendsNothing)
{
    Handler.answerEditText(9, "never asked");
    Harness.receive(editTextRequest(9, 100));
    Handler.answerEditText(9, "first");
    Handler.answerEditText(9, "second");
    ASSERT_EQ(Harness.Sent.size(), 1u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(0).text(), "first");
}

TEST_F(EditTextProtocolMessageHandlerTest, ManyUnansweredRequestsForgetTheOldest)
{
    for (TEditIdentifier EditIdentifier = 1; EditIdentifier <= 100; ++EditIdentifier)
    {
        Harness.receive(editTextRequest(EditIdentifier, 10));
    }
    Handler.answerEditText(1, "too old");
    Handler.answerEditText(100, "newest");
    ASSERT_EQ(Harness.Sent.size(), 1u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(0).edit_id(), 100u);
}

TEST_F(EditTextProtocolMessageHandlerTest, ListRequestsAndAnswersCarryTheListType)
{
    GameserverMessageEditList Message;
    Message.set_list_type(EDIT_LIST_TYPE_3);
    Message.set_edit_id(12);
    Message.set_text("Anna\nBert");
    Harness.receive(Message);
    EXPECT_EQ(ListRequests, (std::vector<EEditListType>{quelm::game::EDIT_LIST_TYPE_3}));

    Handler.answerEditList(12, "Anna", 2);
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const auto& Answer = Harness.sent<GameclientMessageEditList>(0);
    EXPECT_EQ(Answer.list_type(), EDIT_LIST_TYPE_2);
    EXPECT_EQ(Answer.edit_id(), 12u);
    EXPECT_EQ(Answer.text(), "Anna");
}

TEST_F(EditTextProtocolMessageHandlerTest, AnswerWithUnknownListTypeSendsNothing)
{
    for (const qint32 ListType : {-1, 4})
    {
        try
        {
            Handler.answerEditList(12, "Anna", ListType);
            ADD_FAILURE() << "no exception for " << ListType;
        }
        catch (const std::invalid_argument& Error)
        {
            EXPECT_STREQ(Error.what(), "Invalid enum value");
        }
    }
    EXPECT_TRUE(Harness.Sent.empty());
}

TEST_F(EditTextProtocolMessageHandlerTest, GuildMessageRoundTrip)
{
    GameserverMessageEditGuildMessage Message;
    Message.set_text("Meet at the depot");
    Harness.receive(Message);
    EXPECT_EQ(GuildRequests, (std::vector<QString>{"Meet at the depot"}));
    Handler.answerEditGuildMessage(QString::fromUtf8("Treffen am Depot ü"));
    ASSERT_EQ(Harness.Sent.size(), 1u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditGuildMessage>(0).text(), "Treffen am Depot ü");
}
