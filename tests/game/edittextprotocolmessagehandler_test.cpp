#include "game/edittextprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "protocol/protobufclientmessagetranslator.h"
#include "shared/visibleline.h"
#include "support/fakeclockservice.h"
#include "support/markedbook.h"

#include "support/queueharness.h"

#include <QtCore/QRegularExpression>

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
    // A sent text within the limit: one past it is held whole.
    GameserverMessageEditText Short = editTextRequest(3000000000u, 5);
    Short.set_text("Dear");
    Harness.receive(Short);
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

// A book as the translator keeps it: the server's Latin-1 bytes, here soft hyphens, CR LF, a lone CR,
// a next line, a tab and DEL.
const std::string SentBook = QString::fromLatin1("Book\xAD"
                                                 "one\r\ntwo\rthree\x85"
                                                 "four\tfive\xAD six\x7Fseven")
                                 .toStdString();

// The dialogs get what a text shows; the answers carry every character the player left alone as the
// server sent it, whichever of the three asked.
TEST_F(EditTextProtocolMessageHandlerTest, EachDialogShowsTheTextAndEachAnswerKeepsWhatWasSent)
{
    const QString shown = QStringLiteral("Bookone\ntwo\nthree\nfour five six") +
                          QChar(QChar::ReplacementCharacter) + QStringLiteral("seven");
    GameserverMessageEditText Text = editTextRequest(5, 4000);
    Text.set_text(SentBook);
    Harness.receive(Text);
    GameserverMessageEditList List;
    List.set_list_type(EDIT_LIST_TYPE_1);
    List.set_edit_id(6);
    List.set_text(SentBook);
    Harness.receive(List);
    GameserverMessageEditGuildMessage Guild;
    Guild.set_text(SentBook);
    Harness.receive(Guild);
    ASSERT_EQ(TextRequests.size(), 1u);
    EXPECT_EQ(TextRequests.front().text, shown);
    EXPECT_EQ(GuildRequests, (std::vector<QString>{shown}));

    Handler.answerEditText(5, shown);
    Handler.answerEditList(6, QString(shown).replace(QStringLiteral("two"), QStringLiteral("2")), 1);
    Handler.answerEditGuildMessage(shown + QStringLiteral("!"));
    ASSERT_EQ(Harness.Sent.size(), 3u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditText>(0).text(), SentBook);
    EXPECT_EQ(
        Harness.sent<GameclientMessageEditList>(1).text(),
        QString::fromStdString(SentBook).replace(QStringLiteral("two"), QStringLiteral("2")).toStdString());
    EXPECT_EQ(Harness.sent<GameclientMessageEditGuildMessage>(2).text(), SentBook + "!");
}

// The CRs of a text that no LF follows: a line break typed after one goes back as CR LF.
int loneCrCount(const QString& Text)
{
    return static_cast<int>(Text.count(QRegularExpression(QStringLiteral("\r(?!\n)"))));
}

// However long a text the server allows, its dialog holds no more than the answer carries in one
// frame with every mark the player left alone going back as it came, so that what the player
// writes is never lost with an answer too large to send: the dialog filled to its limit at both
// ends goes back whole, the sent text between what was typed. A text already longer than an answer
// carries is held as far as one carries it.
TEST_F(EditTextProtocolMessageHandlerTest, ADialogHoldsNoMoreThanItsAnswerCarriesInOneFrame)
{
    constexpr int Longest = quelm::protocol::TProtobufClientMessageTranslator::LongestEditTextAnswer;
    const QString book = quelm::test::markedBook(65000, 10000, 7);
    const QString plain(65535, QLatin1Char('a'));
    struct TCase
    {
        const char* name;
        QString sent;
        quint32 serverMaximum;
        // The dialog's limit, and the sent text between what the player types to fill it.
        int maximum;
        QString kept;
    };
    const QString shownBook = ::shared::visibleText(book);
    const std::vector<TCase> cases = {
        {"the book of marks", book, 65535, Longest - (book.size() - shownBook.size()) - loneCrCount(book),
         book},
        {"the book of marks within a smaller limit of the server's", book,
         static_cast<quint32>(shownBook.size() + 100), shownBook.size() + 100, book},
        {"a plain text longer than an answer carries", plain, 65535, Longest, plain.left(Longest)},
        {"a note", QStringLiteral("Dear diary"), 4000, 4000, QStringLiteral("Dear diary")},
        {"a note longer than the server's own limit", QStringLiteral("Dear diary, today\r\nI left"), 5, 24,
         QStringLiteral("Dear diary, today\r\nI left")},
    };
    TEditIdentifier editIdentifier = 10;
    for (const TCase& testCase : cases)
    {
        TextRequests.clear();
        Harness.Sent.clear();
        GameserverMessageEditText Text = editTextRequest(++editIdentifier, testCase.serverMaximum);
        Text.set_text(testCase.sent.toStdString());
        Harness.receive(Text);
        ASSERT_EQ(TextRequests.size(), 1u) << testCase.name;
        const int maximum = static_cast<int>(TextRequests.front().maximumTextLength);
        EXPECT_EQ(maximum, testCase.maximum) << testCase.name;
        const QString shown = TextRequests.front().text.left(maximum);
        const int room = std::max(0, maximum - shown.size());
        const QString start(room / 2, QLatin1Char('A'));
        const QString end(room - room / 2, QLatin1Char('Z'));

        // A few characters more than the limit, as a dialog that did not hold to it would send.
        Handler.answerEditText(editIdentifier, start + shown + end + QStringLiteral("overflow"));
        ASSERT_EQ(Harness.Sent.size(), 1u) << testCase.name;
        const QString answer = QString::fromStdString(Harness.sent<GameclientMessageEditText>(0).text());
        EXPECT_LE(answer.size(), Longest) << testCase.name;
        EXPECT_TRUE(answer == start + testCase.kept + end) << testCase.name;
    }
}

// A book whose lines end in lone CRs, filled to its dialog's limit by a line break typed after each
// of them and letters at its end: a typed break goes back as CR LF, one byte more than the player
// typed, or before the lone CR (the two breaks the player sees either way), and the answer still
// carries the whole book and every letter, byte for byte to its end.
TEST_F(EditTextProtocolMessageHandlerTest, ABookOfLoneCrsFilledWithTypedBreaksGoesBackWholeToItsEnd)
{
    constexpr int Longest = quelm::protocol::TProtobufClientMessageTranslator::LongestEditTextAnswer;
    QString sent;
    for (int line = 0; sent.size() < 60000; ++line)
    {
        sent += QStringLiteral("line %1 of the book\r").arg(line, 5, 10, QLatin1Char('0'));
    }
    GameserverMessageEditText Text = editTextRequest(40, 65535);
    Text.set_text(sent.toStdString());
    Harness.receive(Text);
    ASSERT_EQ(TextRequests.size(), 1u);
    const int maximum = static_cast<int>(TextRequests.front().maximumTextLength);
    EXPECT_EQ(maximum, Longest - loneCrCount(sent));
    const QString broken =
        QString(TextRequests.front().text).replace(QLatin1Char('\n'), QStringLiteral("\n\n"));
    ASSERT_LT(broken.size(), maximum);
    const QString letters(maximum - broken.size(), QLatin1Char('Z'));

    Handler.answerEditText(40, broken + letters);
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const QString answer = QString::fromStdString(Harness.sent<GameclientMessageEditText>(0).text());
    EXPECT_LE(answer.size(), Longest);
    EXPECT_GT(answer.count(QStringLiteral("\r\r\n")), 0) << "no typed break took a CR";
    const QString expected = QString(sent).replace(QLatin1Char('\r'), QStringLiteral("\r\r\n")) + letters;
    EXPECT_TRUE(QString(answer).replace(QStringLiteral("\n\r"), QStringLiteral("\r\r\n")) == expected)
        << "the answer ends in \"" << answer.right(40).toStdString() << "\"";
}

// An answer that would pass its frame, here to a list whose dialog holds more than the frame
// carries, leaves out what the player typed last, never a byte of the list the server sent: the
// line typed at the top and the letters typed first go back, and the list to its very end.
TEST_F(EditTextProtocolMessageHandlerTest,
       AnAnswerPastItsFrameLeavesOutWhatThePlayerTypedLastNeverTheSentText)
{
    constexpr int Longest = quelm::protocol::TProtobufClientMessageTranslator::LongestEditListAnswer;
    QStringList entries;
    for (int entry = 0; entry < 5400; ++entry)
    {
        entries += QStringLiteral("entry %1\r").arg(entry, 5, 10, QLatin1Char('0'));
    }
    const QString sent = entries.join(QString());
    GameserverMessageEditList List;
    List.set_list_type(EDIT_LIST_TYPE_2);
    List.set_edit_id(41);
    List.set_text(sent.toStdString());
    Harness.receive(List);
    const QString top = QStringLiteral("Top\n");
    Handler.answerEditList(
        41, top + QString(sent).replace(QLatin1Char('\r'), QStringLiteral("X\n")) + QStringLiteral("End"), 2);

    const int lettersKept = Longest - top.size() - sent.size();
    ASSERT_GT(lettersKept, 0);
    ASSERT_LT(lettersKept, entries.size());
    QString expected = top;
    for (int entry = 0; entry < entries.size(); ++entry)
    {
        expected += entry < lettersKept
                        ? QString(entries[entry]).insert(entries[entry].size() - 1, QLatin1Char('X'))
                        : entries[entry];
    }
    ASSERT_EQ(Harness.Sent.size(), 1u);
    const QString answer = QString::fromStdString(Harness.sent<GameclientMessageEditList>(0).text());
    EXPECT_TRUE(answer == expected) << "the answer ends in \"" << answer.right(40).toStdString() << "\"";
}

// A list answered under another type or edit id than the server sent has nothing to keep: it goes
// as written. However much the player wrote, each answer fits one frame.
TEST_F(EditTextProtocolMessageHandlerTest, AnAnswerToNoSentListGoesAsWrittenWithinOneFrame)
{
    GameserverMessageEditList List;
    List.set_list_type(EDIT_LIST_TYPE_1);
    List.set_edit_id(6);
    List.set_text("Ann\tBob");
    Harness.receive(List);
    Handler.answerEditList(7, QStringLiteral("Ann Bob"), 1);
    Handler.answerEditList(6, QStringLiteral("Ann Bob"), 2);
    Handler.answerEditList(6, QStringLiteral("Ann Bob"), 1);
    Handler.answerEditGuildMessage(QString(70000, QLatin1Char('g')));
    ASSERT_EQ(Harness.Sent.size(), 4u);
    EXPECT_EQ(Harness.sent<GameclientMessageEditList>(0).text(), "Ann Bob");
    EXPECT_EQ(Harness.sent<GameclientMessageEditList>(1).text(), "Ann Bob");
    EXPECT_EQ(Harness.sent<GameclientMessageEditList>(2).text(), "Ann\tBob");
    Handler.answerEditList(8, QString(70000, QLatin1Char('l')), 1);
    ASSERT_EQ(Harness.Sent.size(), 5u);
    using quelm::protocol::TProtobufClientMessageTranslator;
    const std::string& guildMessage = Harness.sent<GameclientMessageEditGuildMessage>(3).text();
    EXPECT_EQ(guildMessage.size(),
              std::size_t{TProtobufClientMessageTranslator::LongestEditGuildMessageAnswer});
    EXPECT_EQ(guildMessage.find_first_not_of('g'), std::string::npos);
    const std::string& list = Harness.sent<GameclientMessageEditList>(4).text();
    EXPECT_EQ(list.size(), std::size_t{TProtobufClientMessageTranslator::LongestEditListAnswer});
    EXPECT_EQ(list.find_first_not_of('l'), std::string::npos);
}
