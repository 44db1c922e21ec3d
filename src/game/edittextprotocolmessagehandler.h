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
// the user's answers into client messages. A dialog gets the text as it is shown
// (shared::visibleText); the answer goes back with every character the user left alone as the
// server sent it (shared::writtenBackText), at most as long as its frame can carry. A text dialog is
// asked to hold no more than its answer can carry, whatever the server allows, so that nothing the
// player writes there is cut.
class TEditTextProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TEditTextProtocolMessageHandler(
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<::shared::IClockService> Clock);
    ~TEditTextProtocolMessageHandler() override;

    // The text is cut to the maximum length its dialog was asked to hold. An answer to no open
    // request (never received, already answered, or pushed out by many newer requests) sends nothing.
    void answerEditText(TEditIdentifier EditIdentifier, const QString& Text);
    // A list type outside 0 to 3 throws std::invalid_argument "Invalid enum value"; nothing is sent.
    // An answer to a list the server did not send (or that many newer lists pushed out) goes back as
    // the user wrote it.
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
    struct TOpenEditText
    {
        TEditIdentifier editIdentifier;
        size_t maximumTextLength;
        QString sentText;
    };
    struct TOpenEditList
    {
        TEditIdentifier editIdentifier;
        qint32 editListType;
        QString sentText;
    };

    // Each open edit-text request, oldest first.
    std::deque<TOpenEditText> m_OpenEditTextRequests;
    // Each list the server sent and that is not answered yet, oldest first.
    std::deque<TOpenEditList> m_OpenEditListRequests;
    // The guild message as the server sent it last.
    QString m_SentGuildMessage;
};

} // namespace quelm::game
