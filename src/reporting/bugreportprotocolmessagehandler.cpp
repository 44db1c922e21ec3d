/*
 * Builds client bug-report protobuf messages and emits them through sendBugReport for whoever
 * transmits them. A shared helper checks the category and sets the comment; each report method
 * then adds its payload, a map position or a wrong text with its correction.
 */
#include "reporting/bugreportprotocolmessagehandler.h"

#include "protocol/protocolconversions.h"

#include <stdexcept>

namespace quelm::reporting
{

void fillBugReportCategoryAndComment(protobuf::protocol::GameclientMessageBugReport& BugReportMessage,
                                     int Category, const QString& Comment)
{
    // Only the four listed categories reach the cast; any other value throws before the message is
    // touched.
    if (Category < BugReportCategoryMap || Category > BugReportCategoryOther)
    {
        throw std::invalid_argument("Invalid enum value");
    }
    BugReportMessage.set_category(static_cast<protobuf::protocol::BugReportCategory>(Category));
    // toStdString encodes UTF-8, so non-ASCII comments arrive as multi-byte strings.
    BugReportMessage.set_comment(Comment.toStdString());
}

void TBugReportProtocolMessageHandler::reportMapBug(const QString& Comment,
                                                    const worldmap::TWorldMapCoordinate& Position)
{
    protobuf::protocol::GameclientMessageBugReport Message;
    fillBugReportCategoryAndComment(Message, BugReportCategoryMap, Comment);
    // The position goes into the message's own position field, filled by the shared conversion
    // helper.
    protocol::setProtobufCoordinate(*Message.mutable_position(), Position);
    emit sendBugReport(Message);
}

void TBugReportProtocolMessageHandler::reportTypo(const QString& Comment, const QString& Typo,
                                                  const QString& Correction)
{
    protobuf::protocol::GameclientMessageBugReport Message;
    fillBugReportCategoryAndComment(Message, BugReportCategoryTypo, Comment);
    auto* pTypoReport = Message.mutable_typo_report();
    pTypoReport->set_wrong_text(Typo.toStdString());
    pTypoReport->set_correction(Correction.toStdString());
    emit sendBugReport(Message);
}

} // namespace quelm::reporting
