#pragma once

#include "protocol/servermessages.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::questlog
{

class TQuestLogStorage;

// Stores the server's quest log and quest line answers; the quest log dialog asks for them through
// the two send signals.
class TQuestLogProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    explicit TQuestLogProtocolMessageHandler(std::shared_ptr<TQuestLogStorage> pQuestLogStorage);

signals:
    void sendGetQuestLog(const quelm::protobuf::protocol::GameclientMessageGetQuestLog& GetQuestLogMessage);
    void
    sendGetQuestLine(const quelm::protobuf::protocol::GameclientMessageGetQuestLine& GetQuestLineMessage);

public slots:
    virtual void handleQuestLogMessage(const quelm::protobuf::protocol::GameserverMessageQuestLog& Message);
    virtual void handleQuestLineMessage(const quelm::protobuf::protocol::GameserverMessageQuestLine& Message);

private:
    std::shared_ptr<TQuestLogStorage> m_pQuestLogStorage;
};

} // namespace quelm::questlog
