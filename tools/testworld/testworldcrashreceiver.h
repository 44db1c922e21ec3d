#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>

namespace quelm::test
{
class TTestHttpServer;
struct TRecordedHttpRequest;
} // namespace quelm::test

namespace quelm::testworld
{

// The test world's crash report receiver at Path of its web service. It takes a report as the
// operator's receiver would: a POST of multipart/form-data whose first part is the crash dump file
// (its part name the dump's file name), followed by one text part per report field. It answers 200
// and reports what arrived, one line each:
//   "crash report <dump file name> <size> bytes"
//   "crash report field <name>: <value>"        one per field, in the order they came
// Anything else is answered with 400 and reported as "crash report refused: <reason>". Names and
// values are shown on one line each and cut at MaximumShownCharacters.
class TTestWorldCrashReceiver
{
public:
    using TReport = std::function<void(const QString& Line)>;

    static constexpr const char* Path = "/crashreport";
    static constexpr int MaximumShownCharacters = 200;
    static constexpr int MaximumShownFields = 64;

    TTestWorldCrashReceiver(TReport Report, test::TTestHttpServer& Server);
    ~TTestWorldCrashReceiver();
    TTestWorldCrashReceiver(const TTestWorldCrashReceiver&) = delete;
    TTestWorldCrashReceiver& operator=(const TTestWorldCrashReceiver&) = delete;

private:
    void onRequest(const QByteArray& RequestPath);
    // Why the request is no crash report, or an empty text when it is one.
    static QString refusalOf(const test::TRecordedHttpRequest& Request);

    TReport m_Report;
    test::TTestHttpServer& m_Server;
    QMetaObject::Connection m_Connection;
};

} // namespace quelm::testworld
