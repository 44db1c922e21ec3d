#pragma once

#include "game/editidentifier.h"
#include "game/editlisttype.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TObjectAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::game
{

// Turns the server's requests to write a text, a list or the guild message into dialog requests, and
// the user's answers into client messages.
class TEditTextProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TEditTextProtocolMessageHandler(
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<::shared::IClockService> Clock);
    ~TEditTextProtocolMessageHandler() override;

    // The text is cut to the maximum length of its request. An answer to no open request (never
    // received, already answered, or pushed out by many newer requests) sends nothing.
    void answerEditText(TEditIdentifier EditIdentifier, const QString& Text);
    // A list type outside 0 to 3 throws std::invalid_argument "Invalid enum value"; nothing is sent.
    void answerEditList(TEditIdentifier EditIdentifier, const QString& Text, qint32 EditListType);
    void answerEditGuildMessage(const QString& Text);

signals:
    void sendEditText(const quelm::protobuf::protocol::GameclientMessageEditText& EditTextMessage);
    void sendEditList(const quelm::protobuf::protocol::GameclientMessageEditList& EditListMessage);
    void sendEditGuildMessage(
        const quelm::protobuf::protocol::GameclientMessageEditGuildMessage& EditGuildMessageMessage);
    void
    requestEditTextDialog(quelm::game::TEditIdentifier EditIdentifier, QString Text, size_t MaximumTextLength,
                          std::shared_ptr<quelm::appearances::TObjectAppearanceInstance> pAppearanceInstance,
                          QString TextAuthor, QString TextDate);
    void requestEditListDialog(quelm::game::TEditIdentifier EditIdentifier, QString Text,
                               quelm::game::EEditListType EditListType);
    void requestEditGuildMessageDialog(QString Text);

public slots:
    void handleEditTextMessage(const quelm::protobuf::protocol::GameserverMessageEditText& EditTextMessage);
    void handleEditListMessage(const quelm::protobuf::protocol::GameserverMessageEditList& EditListMessage);
    void handleEditGuildMessageMessage(
        const quelm::protobuf::protocol::GameserverMessageEditGuildMessage& EditGuildMessageMessage);

private:
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<::shared::IClockService> m_Clock;
    // The maximum text length of each open edit-text request, oldest first.
    std::deque<std::pair<TEditIdentifier, size_t>> m_OpenEditTextRequests;
};

} // namespace quelm::game
