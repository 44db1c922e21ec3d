// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// What the handlers keep of a hostile server's strings, sent on the wire of a replayed game: each
// string within the bound of its kind, every character of it visible, a one-line kind on one line.
#include "assetgenerator/generatedassets.h"
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/loginprotocolmessagehandler.h"
#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatprotocolmessagehandler.h"
#include "container/container.h"
#include "container/containerstorage.h"
#include "enteredworldreplay.h"
#include "game/edittextprotocolmessagehandler.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/inspectobjectdata.h"
#include "prey/preydata.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "protocol/serverstring.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "store/storeprotocolmessagehandler.h"
#include "support/hidingcharacters.h"
#include "support/servermessagescenarios.h"
#include "trade/npctradestorage.h"
#include "wiretranslation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;
namespace object = assetgenerator::object;
using K = protocol::EServerString;

// 60,000 characters, a character that would hide what follows it and 40 line breaks, in UTF-8 for the
// test server's encoder, which writes it in Latin-1.
const QString Hostile = QStringLiteral("Label") + QChar(0x9C) + QStringLiteral("HIDDEN") +
                        QString(40, QLatin1Char('\n')) + QString(60000, QLatin1Char('W'));
// Built from the QString so the character that would hide what follows becomes a multi-byte UTF-8
// sequence. Every case below sends exactly this value in whichever field is under test.
const std::string HostileUtf8 = Hostile.toStdString();

// What a handler passed on, and the kind of string it came as.
struct TKeptString
{
    // Label for the place the string was shown, printed with each failed expectation.
    std::string what;
    // The kind whose length bound and one-line rule expectKeptAsItsKind applies to the kept text.
    K kind;
    // The text as the handler passed it on, read back after the replay handled the message.
    QString kept;
};

// What the handlers tell the windows, as they tell it.
struct THandlerOutput
{
    // Each field holds the last value the matching signal carried; a field whose signal never
    // fired stays default and empty.
    game::TServerModalDialogData modalDialog;
    QString messageDialog;
    QString editTextAuthor;
    QString editTextDate;
    QString editText;
    QString editList;
    QString guildMessage;
    QString shopError;
    std::vector<gamewindow::TInspectObjectData> inspectedPlayer;
    // Appended to once per channel on every emission, so two emissions would leave both lists in
    // it.
    QStringList channelList;
};

// The n-th string field of a message, counted from 0 in the order the row's message names them.
using TStringFor = std::function<std::string(int)>;

// One row per server message. `make` builds the envelope, asking its supplier for string field 0,
// 1, 2 and so on, and `kept` reads back every string the client kept from it. `message` also names
// the instantiated test, so it must be unique and usable in a test name.
struct THandlerCase
{
    const char* message;
    std::function<pb::GameserverMessage(const TStringFor&)> make;
    std::function<std::vector<TKeptString>(game::TSessiondumpGameSession&, const THandlerOutput&)> kept;
};

// Stamps the envelope with the given type number and returns its extension to fill. The number is
// cast unchecked, so each row must pass the one matching its message type.
template <typename TMessage> TMessage* typed(pb::GameserverMessage& Envelope, int Type)
{
    Envelope.set_type(static_cast<pb::EGameserverMessageType>(Type));
    return Envelope.MutableExtension(TMessage::extension);
}

// A row must ask for its string indexes without gaps from 0. The field count is the highest index
// plus one, and each field must come back exactly once among the kept strings.
const THandlerCase handlerCases[] = {
    {"Container",
     [](const TStringFor& S)
     { return makeOpenContainer(3, object::Chest, S(0), 8, {makeObject(object::Ring)}); },
     [](game::TSessiondumpGameSession& Session, const THandlerOutput&) -> std::vector<TKeptString> {
         // Container 3 exists only because the message above opened it with that id.
         return {{"container caption", K::Line, Session.getContainerStorage()->getContainer(3)->getName()}};
     }},
    {"OpenChannel", [](const TStringFor& S) { return makeOpenChannel(9, S(0)); },
     [](game::TSessiondumpGameSession& Session, const THandlerOutput&) -> std::vector<TKeptString>
     {
         // Channel 9 is the id the message opened, so the lookup finds the tab made from S(0).
         return {{"channel tab", K::Line,
                  Session.getChatChannelStorage()->findChatChannelByID(9)->identifier()->name()}};
     }},
    {"Channels",
     [](const TStringFor& S) {
         // Two channels so that both string fields land in one list.
         return makeChannels({{5, S(0)}, {6, S(1)}});
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output)
     {
         // Only the first two entries come from the server. The bound on the list's size means a
         // shorter list yields fewer kept strings, and the test then fails on the missing field.
         std::vector<TKeptString> kept;
         // The list ends in the client's own NPC and loot channels.
         for (int index = 0; index < 2 && index < Output.channelList.size(); ++index)
         {
             kept.push_back({"channel list", K::Line, Output.channelList.at(index)});
         }
         return kept;
     }},
    {"ShowModalDialog",
     [](const TStringFor& S) {
         // Five strings, S(0) to S(4). The reader below collects title, text, every button and
         // every choice, so each string must surface in exactly one of them.
         return makeShowModalDialog(1, S(0), S(1), {{S(2), 1}, {S(3), 2}}, {{S(4), 1}}, 0, 1);
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output)
     {
         // Title and every button and choice are one-line kinds; only the body text may keep its
         // line breaks.
         std::vector<TKeptString> kept{{"modal dialog title", K::Line, Output.modalDialog.title},
                                       {"modal dialog text", K::Text, Output.modalDialog.text}};
         for (const auto& button : Output.modalDialog.buttons)
         {
             kept.push_back({"modal dialog button", K::Line, button.second});
         }
         for (const auto& choice : Output.modalDialog.choices)
         {
             kept.push_back({"modal dialog choice", K::Line, choice.second});
         }
         return kept;
     }},
    {"ShowMessageDialog",
     [](const TStringFor& S)
     {
         pb::GameserverMessage envelope;
         // The type number is cast unchecked by typed, so it must match the extension filled here.
         auto* message = typed<pb::GameserverMessageShowMessageDialog>(envelope, 237);
         message->set_dialog_type(pb::MESSAGE_DIALOG_TYPE_PREY_20);
         message->set_text(S(0));
         return envelope;
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output) -> std::vector<TKeptString> {
         // The prey handler's request carries the dialog text, checked as a multi-line text.
         return {{"message dialog", K::Text, Output.messageDialog}};
     }},
    {"NPCOffer",
     [](const TStringFor& S)
     {
         pb::GameserverMessage envelope;
         // One offer with fixed weight and prices; only the trader's name and the good's name are
         // strings.
         auto* message = typed<pb::GameserverMessageNPCOffer>(envelope, 122);
         message->set_npc_name(S(0));
         auto* offer = message->add_offers();
         offer->mutable_object()->set_id(object::Ring);
         offer->set_name(S(1));
         offer->set_weight(10);
         offer->set_buy_price(100);
         offer->set_sell_price(50);
         return envelope;
     },
     [](game::TSessiondumpGameSession& Session, const THandlerOutput&)
     {
         // Read from the NPC trade storage, not from a signal, so the session must still be alive
         // when this runs.
         const auto& offer = Session.getNPCTradeStorage()->traderOffer();
         std::vector<TKeptString> kept{{"trader", K::Name, offer.name}};
         for (const auto& good : offer.goods)
         {
             kept.push_back({"trader's good", K::Name, good.name});
         }
         return kept;
     }},
    {"EditText", [](const TStringFor& S) { return makeEditText(7, object::Book, 4000, S(0), S(1), S(2)); },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output) -> std::vector<TKeptString>
     {
         // The three strings sent as S(0) to S(2) come back as a document, a name and a line, each
         // with its own bound and line rule.
         return {{"book's text", K::Document, Output.editText},
                 {"book's author", K::Name, Output.editTextAuthor},
                 {"book's date", K::Line, Output.editTextDate}};
     }},
    {"EditList",
     [](const TStringFor& S)
     {
         pb::GameserverMessage envelope;
         // Only the list's text is a string here; list type and edit id are fixed.
         auto* message = typed<pb::GameserverMessageEditList>(envelope, 151);
         message->set_list_type(pb::EDIT_LIST_TYPE_1);
         message->set_edit_id(4);
         message->set_text(S(0));
         return envelope;
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output) -> std::vector<TKeptString> {
         // Kept as a document, so its 40 line breaks must survive.
         return {{"list", K::Document, Output.editList}};
     }},
    {"EditGuildMessage",
     [](const TStringFor& S)
     {
         pb::GameserverMessage envelope;
         // The guild message's text is its only field.
         typed<pb::GameserverMessageEditGuildMessage>(envelope, 174)->set_text(S(0));
         return envelope;
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output) -> std::vector<TKeptString> {
         return {{"guild message", K::Document, Output.guildMessage}};
     }},
    {"IngameShopError",
     [](const TStringFor& S)
     {
         pb::GameserverMessage envelope;
         // Only the message is a string; the error type is fixed.
         auto* message = typed<pb::GameserverMessageIngameShopError>(envelope, 224);
         message->set_error_type(pb::SHOP_ERROR_TYPE_PURCHASE_0);
         message->set_message(S(0));
         return envelope;
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output) -> std::vector<TKeptString> {
         // The shop error comes through the store handler's purchase-error request.
         return {{"shop error", K::Text, Output.shopError}};
     }},
    {"InspectionListOfPlayer",
     [](const TStringFor& S)
     {
         // One inspected item with a name and one detail pair. S(3) to S(5) go to the player-level
         // arguments, and the reader must find them among the entries it walks.
         TTestInspectedObject helmet;
         helmet.typeId = object::Ring;
         helmet.name = S(0);
         helmet.slot = 9;
         helmet.details = {{S(1), S(2)}};
         return makePlayerInspection({helmet}, S(3), assetgenerator::outfit::Citizen, {{S(4), S(5)}});
     },
     [](game::TSessiondumpGameSession&, const THandlerOutput& Output)
     {
         // Collects every entry's name and each detail's label and value, so all six fields are
         // looked for in the handler's entries.
         std::vector<TKeptString> kept;
         for (const auto& entry : Output.inspectedPlayer)
         {
             kept.push_back({"inspected name", K::Name, entry.name});
             for (const auto& detail : entry.details)
             {
                 kept.push_back({"inspected detail's label", K::Line, detail.first});
                 kept.push_back({"inspected detail's value", K::Line, detail.second});
             }
         }
         return kept;
     }},
    {"PreyDataSelection",
     [](const TStringFor& S)
     {
         // Slot 0 in the selection state, with two monsters whose names are the row's only
         // strings.
         pb::GameserverMessage envelope;
         auto* message = typed<pb::GameserverMessagePreyData>(envelope, 232);
         message->set_prey_slot(0);
         message->set_state(pb::PREY_STATE_SELECTION);
         for (int index = 0; index < 2; ++index)
         {
             auto* monster = message->add_monsters();
             monster->set_name(S(index));
             monster->mutable_outfit()->set_outfit_id(assetgenerator::outfit::Rat);
         }
         message->set_minutes_until_free_reroll(60);
         return envelope;
     },
     [](game::TSessiondumpGameSession& Session, const THandlerOutput&)
     {
         std::vector<TKeptString> kept;
         // Reads the monster list the prey storage built for slot 0.
         for (const auto& monster : Session.getPreyStorage()->preySlots().at(0)->monsterList())
         {
             kept.push_back({"prey monster", K::Name, monster.name});
         }
         return kept;
     }},
};

// A kept string: the beginning of what was sent with every character shown, its breaks as spaces on
// one line or as breaks in a text, within the kind's bound.
void expectKeptAsItsKind(const TKeptString& Kept)
{
    // One-line kinds get the stricter checks: no hiding character in one-line form and no line
    // breaks.
    const bool oneLine = protocol::isOneLineServerString(Kept.kind);
    EXPECT_LE(Kept.kept.size(), protocol::maximumServerStringLength(Kept.kind)) << Kept.what;
    // The hostile string has 5 + 1 + 6 + 40 + 60000 = 60052 characters. Keeping at least 60 rules
    // out a string dropped or cut down to its label.
    EXPECT_GE(Kept.kept.size(), 60) << Kept.what;
    // The hiding character must arrive as the replacement character, so that "HIDDEN" after it
    // stays visible.
    EXPECT_TRUE(Kept.kept.startsWith(QStringLiteral("Label") + QChar(QChar::ReplacementCharacter) +
                                     QStringLiteral("HIDDEN")))
        << Kept.what << ": " << Kept.kept.left(20).toStdString();
    EXPECT_FALSE(holdsHidingCharacter(Kept.kept, oneLine)) << Kept.what;
    // One-line kinds must have turned all 40 breaks into something else; text kinds must keep all
    // 40.
    EXPECT_EQ(Kept.kept.count(QLatin1Char('\n')), oneLine ? 0 : 40) << Kept.what;
}

// The fixture adds nothing; each instance gets one row of handlerCases through GetParam.
class ServerStringHandlerTest : public testing::TestWithParam<THandlerCase>
{
};

// What the session's handlers passed on after the replay handled the message.
THandlerOutput handledOutput(const pb::GameserverMessage& Message,
                             const std::function<void(game::TSessiondumpGameSession&, THandlerOutput&)>& Read)
{
    // The replay is given the one message as its only packet.
    TEnteredWorldReplay replay({{Message}});
    game::TSessiondumpGameSession& session = *replay.session();
    THandlerOutput output;
    // The receiver context for every connection below. Declared after `output`, it is destroyed
    // first, so no signal emitted while the replay is torn down reaches a dead `output`.
    QObject context;
    QObject::connect(session.getServerModalDialogProtocolMessageHandler().get(),
                     &game::TServerModalDialogProtocolMessageHandler::openModalDialog, &context,
                     [&output](const game::TServerModalDialogData& Dialog) { output.modalDialog = Dialog; });
    QObject::connect(session.getPreyProtocolMessageHandler().get(),
                     &prey::TPreyProtocolMessageHandler::requestShowMessageDialog, &context,
                     [&output](const QString& Text) { output.messageDialog = Text; });
    // The edit-text request also carries an id, a length and an appearance, which are ignored;
    // only its three strings are kept.
    QObject::connect(session.getEditTextProtocolMessageHandler().get(),
                     &game::TEditTextProtocolMessageHandler::requestEditTextDialog, &context,
                     [&output](game::TEditIdentifier, const QString& Text, std::size_t,
                               const std::shared_ptr<appearances::TObjectAppearanceInstance>&,
                               const QString& Author, const QString& Date)
                     {
                         output.editText = Text;
                         output.editTextAuthor = Author;
                         output.editTextDate = Date;
                     });
    QObject::connect(session.getEditTextProtocolMessageHandler().get(),
                     &game::TEditTextProtocolMessageHandler::requestEditListDialog, &context,
                     [&output](game::TEditIdentifier, const QString& Text, game::EEditListType)
                     { output.editList = Text; });
    QObject::connect(session.getEditTextProtocolMessageHandler().get(),
                     &game::TEditTextProtocolMessageHandler::requestEditGuildMessageDialog, &context,
                     [&output](const QString& Text) { output.guildMessage = Text; });
    QObject::connect(session.getStoreProtocolMessageHandler().get(),
                     &store::TStoreProtocolMessageHandler::requestPurchaseErrorNotification, &context,
                     [&output](const QString& Text) { output.shopError = Text; });
    QObject::connect(session.getGameProtocolMessageHandler().get(),
                     &game::TGameProtocolMessageHandler::requestOpenInspectPlayerDialog, &context,
                     [&output](const std::vector<gamewindow::TInspectObjectData>& Entries)
                     { output.inspectedPlayer = Entries; });
    // Channel names are taken from the identifiers, in the order the handler lists them.
    QObject::connect(session.getChatProtocolMessageHandler().get(),
                     &chat::TChatProtocolMessageHandler::currentlyAvailableChannels, &context,
                     [&output](const chat::TChatChannelIdentifierList& Channels)
                     {
                         for (const auto& pChannel : Channels)
                         {
                             output.channelList.append(pChannel->name());
                         }
                     });
    // The message is handled here, so every connection above must exist before this call.
    EXPECT_TRUE(replay.deliverNextPacket());
    // Runs while the session is alive, because some rows read storages rather than signals.
    Read(session, output);
    return output;
}

// A message is at most 65,535 bytes on the wire, so each string field is sent hostile in a message of
// its own, the other fields short.
TEST_P(ServerStringHandlerTest, KeepsEveryStringAsItsKind)
{
    // A first pass with empty strings only counts the fields the row asks for; its envelope is
    // thrown away.
    int fieldCount = 0;
    GetParam().make(
        [&fieldCount](int Field)
        {
            fieldCount = std::max(fieldCount, Field + 1);
            return std::string();
        });
    // A row that asks for no string would test nothing.
    ASSERT_GT(fieldCount, 0);
    // One round per field: that field carries the hostile string and every other field a short "X"
    // marker.
    for (int hostileField = 0; hostileField < fieldCount; ++hostileField)
    {
        SCOPED_TRACE("string field " + std::to_string(hostileField));
        const pb::GameserverMessage message =
            GetParam().make([hostileField](int Field)
                            { return Field == hostileField ? HostileUtf8 : "X" + std::to_string(Field); });
        std::vector<TKeptString> kept;
        handledOutput(message, [&kept](game::TSessiondumpGameSession& Session, THandlerOutput& Output)
                      { kept = GetParam().kept(Session, Output); });
        // An empty result means the row's reader found nothing the handler kept.
        ASSERT_FALSE(kept.empty());
        int hostileKept = 0;
        for (const TKeptString& string : kept)
        {
            // Any kept string not starting with "Label" must be one of the short markers, left
            // unchecked beyond its prefix.
            if (!string.kept.startsWith(QStringLiteral("Label")))
            {
                EXPECT_TRUE(string.kept.startsWith(QLatin1Char('X'))) << string.what;
                continue;
            }
            ++hostileKept;
            expectKeptAsItsKind(string);
        }
        // Exactly one: the hostile string must be neither dropped nor copied into a second place.
        EXPECT_EQ(hostileKept, 1);
    }
}

// Each row becomes its own test, named after its message.
INSTANTIATE_TEST_SUITE_P(EveryPlaceThatShowsIt, ServerStringHandlerTest, testing::ValuesIn(handlerCases),
                         [](const testing::TestParamInfo<THandlerCase>& info)
                         { return std::string(info.param.message); });

// The login's advice comes before any world, from the live session's login handler.
TEST(ServerStringHandler, TheLoginAdviceIsKeptAsAText)
{
    pb::GameserverMessage envelope;
    // The login advice is a single string field, filled with the hostile value.
    typed<pb::GameserverMessageLoginAdvice>(envelope, 21)->set_advice_message(HostileUtf8);
    // Sent through the wire translation, so the handler gets the message as the replayed cases do
    // rather than the envelope built here.
    const auto pMessage = translatedFromWire(envelope);

    // A login handler alone is enough: no replay or world is needed before the advice arrives.
    authentication::TLoginProtocolMessageHandler handler(
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>());
    QString advice;
    QObject::connect(&handler, &authentication::TLoginProtocolMessageHandler::gameLoginAdviceMessage,
                     [&advice](const QString& Text) { advice = Text; });
    // Called directly; the connected lambda runs at once, so `advice` is filled before the check.
    handler.handleLoginAdviceMessage(pMessage->GetExtension(pb::GameserverMessageLoginAdvice::extension));
    // Login advice is held to the multi-line text rules, so its 40 breaks must remain.
    expectKeptAsItsKind({"login advice", K::Text, advice});
}

} // namespace
} // namespace quelm::test
