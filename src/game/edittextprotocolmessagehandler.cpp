#include "game/edittextprotocolmessagehandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/objectappearanceinstance.h"
#include "shared/iclockservice.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <stdexcept>

namespace quelm::game
{

namespace
{

// A server that keeps asking without the user answering must not grow the list without end.
constexpr std::size_t MaximumOpenEditTextRequests = 32;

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
    const QString Text = QString::fromStdString(EditTextMessage.text());
    const TEditIdentifier EditIdentifier = EditTextMessage.edit_id();
    const size_t MaximumTextLength = EditTextMessage.max_length();

    m_OpenEditTextRequests.erase(std::remove_if(m_OpenEditTextRequests.begin(), m_OpenEditTextRequests.end(),
                                                [EditIdentifier](const auto& Request)
                                                { return Request.first == EditIdentifier; }),
                                 m_OpenEditTextRequests.end());
    if (m_OpenEditTextRequests.size() == MaximumOpenEditTextRequests)
    {
        m_OpenEditTextRequests.pop_front();
    }
    m_OpenEditTextRequests.emplace_back(EditIdentifier, MaximumTextLength);

    emit requestEditTextDialog(EditIdentifier, Text, MaximumTextLength, pInstance, Author, Date);
}

void TEditTextProtocolMessageHandler::handleEditListMessage(
    const protobuf::protocol::GameserverMessageEditList& EditListMessage)
{
    const QString Text = QString::fromStdString(EditListMessage.text());
    const EEditListType ListType = checkedEditListType(EditListMessage.list_type());
    emit requestEditListDialog(EditListMessage.edit_id(), Text, ListType);
}

void TEditTextProtocolMessageHandler::handleEditGuildMessageMessage(
    const protobuf::protocol::GameserverMessageEditGuildMessage& EditGuildMessageMessage)
{
    emit requestEditGuildMessageDialog(QString::fromStdString(EditGuildMessageMessage.text()));
}

void TEditTextProtocolMessageHandler::answerEditText(TEditIdentifier EditIdentifier, const QString& Text)
{
    const auto Request = std::find_if(m_OpenEditTextRequests.begin(), m_OpenEditTextRequests.end(),
                                      [EditIdentifier](const auto& OpenRequest)
                                      { return OpenRequest.first == EditIdentifier; });
    if (Request == m_OpenEditTextRequests.end())
    {
        qWarning() << "Edit text answer for" << EditIdentifier << "without an open request not sent";
        return;
    }
    const int MaximumTextLength = int(std::min<size_t>(Request->second, size_t(Text.size())));
    m_OpenEditTextRequests.erase(Request);

    protobuf::protocol::GameclientMessageEditText Answer;
    Answer.set_edit_id(EditIdentifier);
    Answer.set_text(Text.left(MaximumTextLength).toStdString());
    emit sendEditText(Answer);
}

void TEditTextProtocolMessageHandler::answerEditList(TEditIdentifier EditIdentifier, const QString& Text,
                                                     qint32 EditListType)
{
    protobuf::protocol::GameclientMessageEditList Answer;
    Answer.set_edit_id(EditIdentifier);
    Answer.set_text(Text.toStdString());
    Answer.set_list_type(static_cast<protobuf::protocol::EditListType>(checkedEditListType(EditListType)));
    emit sendEditList(Answer);
}

void TEditTextProtocolMessageHandler::answerEditGuildMessage(const QString& Text)
{
    protobuf::protocol::GameclientMessageEditGuildMessage Answer;
    Answer.set_text(Text.toStdString());
    emit sendEditGuildMessage(Answer);
}

} // namespace quelm::game
