/*
 * Builds rule-violation report messages from the dialog's choices and emits them for sending, and
 * turns server messages of the confirmation mode into a confirmation signal. The report type check
 * and the reason conversion both run before the message is built, so a throw from either leaves
 * nothing emitted.
 */
#include "reporting/ruleviolationprotocolmessagehandler.h"

#include "protocol/protocolconversions.h"
#include "reporting/ruleviolationreasons.h"

#include <stdexcept>

namespace quelm::reporting
{

namespace
{

// The message mode by which the server confirms a received report.
constexpr int ReportConfirmationMode = 38;

} // namespace

void TRuleViolationProtocolMessageHandler::reportRuleViolation(int ReportType, int ReasonCode,
                                                               const QString& CharacterName,
                                                               const QString& Comment,
                                                               const QString& Translation,
                                                               quint32 StatementID)
{
    // Types 0 to 2 pass; 3 or -1 throws.
    if (ReportType < ReportTypeName || ReportType > ReportTypeUnofficialSoftware)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    // The dialog's code goes through the protocol helper, and only its result is sent as the
    // reason.
    const int Reason = protocol::ruleViolationReasonToProtobuf(ReasonCode);

    protobuf::protocol::GameclientMessageRuleViolationReport Message;
    Message.set_report_type(static_cast<protobuf::protocol::ReportType>(ReportType));
    Message.set_reason(static_cast<std::uint32_t>(Reason));
    Message.set_character_name(CharacterName.toStdString());
    Message.set_comment(Comment.toStdString());
    Message.set_translation(Translation.toStdString());
    Message.set_statement_id(StatementID);
    emit sendRuleViolationReport(Message);
}

void TRuleViolationProtocolMessageHandler::handleMessageMessage(
    const protobuf::protocol::GameserverMessageMessage& Message)
{
    // Server messages of any other mode pass through this slot without effect.
    if (Message.mode() == ReportConfirmationMode)
    {
        emit ruleViolationReportConfirmed();
    }
}

} // namespace quelm::reporting
