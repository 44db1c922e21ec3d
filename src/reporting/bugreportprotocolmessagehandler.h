#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

namespace quelm::reporting
{

// Bug report categories.
constexpr int BugReportCategoryMap = 0;
constexpr int BugReportCategoryTypo = 1;
constexpr int BugReportCategoryTechnical = 2;
constexpr int BugReportCategoryOther = 3;

// Category 0 to 3 (else std::invalid_argument "Invalid enum value") and the comment.
void fillBugReportCategoryAndComment(protobuf::protocol::GameclientMessageBugReport& BugReportMessage,
                                     int Category, const QString& Comment);

// Sends bug reports: a map bug at a position or a typo with its correction.
class TBugReportProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    void reportMapBug(const QString& Comment, const worldmap::TWorldMapCoordinate& Position);
    void reportTypo(const QString& Comment, const QString& Typo, const QString& Correction);

signals:
    void sendBugReport(const quelm::protobuf::protocol::GameclientMessageBugReport& BugReportMessage);
};

} // namespace quelm::reporting
