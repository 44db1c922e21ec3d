#include "game/edittextprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/objectappearanceinstance.h"
#include "protocol/protobufclientmessagetranslator.h"
#include "shared/iclockservice.h"
#include "shared/visibleline.h"
#include "shared/writtenbacktext.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <stdexcept>

namespace quelm::game
{

namespace
{

// A server that keeps asking without the user answering must not grow the lists without end.
constexpr std::size_t MaximumOpenEditTextRequests = 32;

using Translator = protocol::TProtobufClientMessageTranslator;

// The user's answer with what the user left alone as the server sent it, within what its frame
// carries: a longer message would never leave the client. What does not fit is what the user typed
// last, never the server's text around it.
std::string writtenBack(const QString& Sent, const QString& Edited, int LongestAnswer)
{
    return ::shared::writtenBackText(Sent, Edited, LongestAnswer).toStdString();
}

// Drops an earlier request of the same dialog and, at the bound, the oldest one, before Request is added.
template <class TRequests, class TSame> void makeRoomFor(TRequests& Requests, TSame Same)
{
    Requests.erase(std::remove_if(Requests.begin(), Requests.end(), Same), Requests.end());
    if (Requests.size() == MaximumOpenEditTextRequests)
    {
        Requests.pop_front();
    }
}

// How many characters the dialog may hold so that its answer still fits one frame. Every shown
// character the player leaves alone goes back as the bytes it was sent as (a CR LF, a soft hyphen
// before it), and a line break the player types after a lone CR as CR LF, so the most the answer
// holds beyond the dialog's characters is kept free for them.
std::size_t roomForTheAnswer(const QString& SentText)
{
    const int keptForTheMarks = ::shared::longestWrittenBackBeyondEdited(SentText);
    return static_cast<std::size_t>(std::max(0, Translator::LongestEditTextAnswer - keptForTheMarks));
}

EEditListType checkedEditListType(qint64 Value)
{
    if (Value < EDIT_LIST_TYPE_0 || Value > EDIT_LIST_TYPE_3)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    return static_cast<EEditListType>(Value);
}

} // namespace

TEditTextProtocolMessageHandler::TEditTextProtocolMessageHandler(
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
    std::shared_ptr<::shared::IClockService> Clock)
    : m_pAppearanceInstanceFactory(std::move(pAppearanceInstanceFactory)), m_Clock(std::move(Clock))
{
}

TEditTextProtocolMessageHandler::~TEditTextProtocolMessageHandler() = default;

void TEditTextProtocolMessageHandler::handleEditTextMessage(
    const protobuf::protocol::GameserverMessageEditText& EditTextMessage)
{
    const QString Date = QString::fromStdString(EditTextMessage.date());
    const QString Author = QString::fromStdString(EditTextMessage.author());
    auto pInstance = m_pAppearanceInstanceFactory->createInstanceFromProtobuf(
        EditTextMessage.appearance_instance(), ::shared::TCoordinate(0, 0, 0),
        m_Clock->getElapsedMilliseconds());
    const QString SentText = QString::fromStdString(EditTextMessage.text());
    const TEditIdentifier EditIdentifier = EditTextMessage.edit_id();
    const QString ShownText = ::shared::visibleText(SentText);
    // A longer answer could not be sent, and what the player wrote would be lost without a word.
    // A text the server sent longer than its own limit is held whole: the dialog never cuts what
    // the player did not touch.
    const size_t Room = roomForTheAnswer(SentText);
    const size_t MaximumTextLength = std::max(std::min<size_t>(EditTextMessage.max_length(), Room),
                                              std::min<size_t>(size_t(ShownText.size()), Room));

    makeRoomFor(m_OpenEditTextRequests, [EditIdentifier](const TOpenEditText& Request)
                { return Request.editIdentifier == EditIdentifier; });
    m_OpenEditTextRequests.push_back({EditIdentifier, MaximumTextLength, SentText});

    emit requestEditTextDialog(EditIdentifier, ShownText, MaximumTextLength, pInstance, Author, Date);
}

void TEditTextProtocolMessageHandler::handleEditListMessage(
    const protobuf::protocol::GameserverMessageEditList& EditListMessage)
{
    const QString SentText = QString::fromStdString(EditListMessage.text());
    const EEditListType ListType = checkedEditListType(EditListMessage.list_type());
    const TEditIdentifier EditIdentifier = EditListMessage.edit_id();
    makeRoomFor(m_OpenEditListRequests, [EditIdentifier, ListType](const TOpenEditList& Request)
                { return Request.editIdentifier == EditIdentifier && Request.editListType == ListType; });
    m_OpenEditListRequests.push_back({EditIdentifier, ListType, SentText});
    emit requestEditListDialog(EditIdentifier, ::shared::visibleText(SentText), ListType);
}

void TEditTextProtocolMessageHandler::handleEditGuildMessageMessage(
    const protobuf::protocol::GameserverMessageEditGuildMessage& EditGuildMessageMessage)
{
    m_SentGuildMessage = QString::fromStdString(EditGuildMessageMessage.text());
    emit requestEditGuildMessageDialog(::shared::visibleText(m_SentGuildMessage));
}

void TEditTextProtocolMessageHandler::answerEditText(TEditIdentifier EditIdentifier, const QString& Text)
{
    const auto Request = std::find_if(m_OpenEditTextRequests.begin(), m_OpenEditTextRequests.end(),
                                      [EditIdentifier](const TOpenEditText& OpenRequest)
                                      { return OpenRequest.editIdentifier == EditIdentifier; });
    if (Request == m_OpenEditTextRequests.end())
    {
        qWarning() << "Edit text answer for" << EditIdentifier << "without an open request not sent";
        return;
    }
    const int MaximumTextLength = int(std::min<size_t>(Request->maximumTextLength, size_t(Text.size())));
    const QString SentText = std::move(Request->sentText);
    m_OpenEditTextRequests.erase(Request);

    protobuf::protocol::GameclientMessageEditText Answer;
    Answer.set_edit_id(EditIdentifier);
    Answer.set_text(writtenBack(SentText, Text.left(MaximumTextLength), Translator::LongestEditTextAnswer));
    emit sendEditText(Answer);
}

void TEditTextProtocolMessageHandler::answerEditList(TEditIdentifier EditIdentifier, const QString& Text,
                                                     qint32 EditListType)
{
    const EEditListType ListType = checkedEditListType(EditListType);
    QString SentText;
    const auto Request = std::find_if(m_OpenEditListRequests.begin(), m_OpenEditListRequests.end(),
                                      [EditIdentifier, ListType](const TOpenEditList& OpenRequest) {
                                          return OpenRequest.editIdentifier == EditIdentifier &&
                                                 OpenRequest.editListType == ListType;
                                      });
    if (Request != m_OpenEditListRequests.end())
    {
        SentText = std::move(Request->sentText);
        m_OpenEditListRequests.erase(Request);
    }

    protobuf::protocol::GameclientMessageEditList Answer;
    Answer.set_edit_id(EditIdentifier);
    Answer.set_text(writtenBack(SentText, Text, Translator::LongestEditListAnswer));
    Answer.set_list_type(static_cast<protobuf::protocol::EditListType>(ListType));
    emit sendEditList(Answer);
}

void TEditTextProtocolMessageHandler::answerEditGuildMessage(const QString& Text)
{
    protobuf::protocol::GameclientMessageEditGuildMessage Answer;
    Answer.set_text(writtenBack(m_SentGuildMessage, Text, Translator::LongestEditGuildMessageAnswer));
    emit sendEditGuildMessage(Answer);
}

} // namespace quelm::game
