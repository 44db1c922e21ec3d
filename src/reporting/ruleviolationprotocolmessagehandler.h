#pragma once

#include "protocol/servermessages.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

namespace quelm::reporting
{

// Sends rule-violation reports and tells when the server confirmed one.
class TRuleViolationProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // Throws std::invalid_argument for a report type or reason code outside its range, before sending.
    void reportRuleViolation(int ReportType, int ReasonCode, const QString& CharacterName,
                             const QString& Comment, const QString& Translation, quint32 StatementID);

signals:
    void ruleViolationReportConfirmed();
    void sendRuleViolationReport(
        const quelm::protobuf::protocol::GameclientMessageRuleViolationReport& RuleViolationReportMessage);

public slots:
    void handleMessageMessage(const quelm::protobuf::protocol::GameserverMessageMessage& Message);
};

} // namespace quelm::reporting
