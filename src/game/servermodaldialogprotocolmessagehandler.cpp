/*
 * Converts in both directions between protobuf dialog messages and TServerModalDialogData. A show
 * message is copied field by field into dialog data emitted through openModalDialog. The button
 * and choice the user picks are packed into an answer message emitted through
 * sendAnswerModalDialog. No dialog is remembered between calls.
 */
#include "game/servermodaldialogprotocolmessagehandler.h"

namespace quelm::game
{

namespace
{

// Keeps the server's order; each pair becomes value first and label second, and an empty field
// gives an empty vector.
std::vector<TServerModalDialogData::TLabelledValue>
labelledValues(const google::protobuf::RepeatedPtrField<protobuf::protocol::LabelValuePair>& Pairs)
{
    std::vector<TServerModalDialogData::TLabelledValue> Values;
    Values.reserve(std::size_t(Pairs.size()));
    for (const auto& Pair : Pairs)
    {
        Values.emplace_back(Pair.value(), QString::fromStdString(Pair.label()));
    }
    return Values;
}

} // namespace

TServerModalDialogProtocolMessageHandler::TServerModalDialogProtocolMessageHandler()
{
    // Registered under its fully qualified name, the spelling the openModalDialog signal uses, so
    // the struct can pass through queued connections.
    qRegisterMetaType<TServerModalDialogData>("quelm::game::TServerModalDialogData");
}

TServerModalDialogProtocolMessageHandler::~TServerModalDialogProtocolMessageHandler() = default;

void TServerModalDialogProtocolMessageHandler::answerModalDialog(quint32 DialogID, quint32 ButtonValue,
                                                                 quint32 ChoiceValue)
{
    protobuf::protocol::GameclientMessageAnswerModalDialog Answer;
    Answer.set_dialog_id(DialogID);
    Answer.set_button(ButtonValue);
    Answer.set_choice(ChoiceValue);
    emit sendAnswerModalDialog(Answer);
}

void TServerModalDialogProtocolMessageHandler::handleShowModalDialogMessage(
    const protobuf::protocol::GameserverMessageShowModalDialog& ShowModalDialogMessage)
{
    TServerModalDialogData Dialog;
    Dialog.dialogID = ShowModalDialogMessage.dialog_id();
    Dialog.title = QString::fromStdString(ShowModalDialogMessage.title());
    Dialog.text = QString::fromStdString(ShowModalDialogMessage.text());
    Dialog.choices = labelledValues(ShowModalDialogMessage.choices());
    Dialog.buttons = labelledValues(ShowModalDialogMessage.buttons());
    Dialog.defaultEnterButton = ShowModalDialogMessage.default_enter_button();
    Dialog.defaultEscapeButton = ShowModalDialogMessage.default_escape_button();
    Dialog.staysOpen = ShowModalDialogMessage.stays_open_without_session();
    emit openModalDialog(Dialog);
}

} // namespace quelm::game
