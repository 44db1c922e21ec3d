#pragma once

#include "game/servermodaldialogdata.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

namespace quelm::game
{

// Turns the server's dialog requests into dialog data for the views and the user's answers into
// client messages.
class TServerModalDialogProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TServerModalDialogProtocolMessageHandler();
    ~TServerModalDialogProtocolMessageHandler() override;

    // The dialog controller passes 255 for a button or choice that does not exist.
    void answerModalDialog(quint32 DialogID, quint32 ButtonValue, quint32 ChoiceValue);

signals:
    void openModalDialog(quelm::game::TServerModalDialogData RequestedDialog);
    void sendAnswerModalDialog(
        const quelm::protobuf::protocol::GameclientMessageAnswerModalDialog& AnswerModalDialogMessage);

public slots:
    virtual void handleShowModalDialogMessage(
        const quelm::protobuf::protocol::GameserverMessageShowModalDialog& ShowModalDialogMessage);
};

} // namespace quelm::game
