#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace shared
{

class TCrashReportData;

// Uploads one crash dump with its report fields as a multipart/form-data POST:
//   part 1: the dump bytes, Content-Type "application/octet-stream",
//           Content-Disposition form-data; name="<dump file name, percent-encoded>"; filename="minidump.dmp"
//   then one part per field in name order: UTF-8 text, "text/plain; charset=utf-8",
//           Content-Disposition form-data; name="<field name, percent-encoded>"
// Only a 2xx answer to a POST is a success. A 307/308 is followed with the same POST (at most
// MaximumRedirects times, only to URLs isUploadUrlAllowed accepts and never from https to http);
// a 301/302/303 fails, as it asks for a GET that would not carry the report. After a successful upload the
// dump file and its field file are deleted; after a failure they stay, so the report can be offered again.
// Only https and loopback URLs are used (isUploadUrlAllowed); any other URL fails without a request. Lives on
// the GUI thread.
class TCrashReportSender : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTransferTimeoutMilliseconds = 60000;
    static constexpr int MaximumRedirects = 5;

    TCrashReportSender(const QString& DumpFilePath, std::shared_ptr<TCrashReportData> pReportData);
    ~TCrashReportSender() override;

    virtual void send(const QByteArray& Dump, const QUrl& Url);
    void setTransferTimeout(int Milliseconds);

    const QString& dumpFilePath() const { return m_DumpFilePath; }

signals:
    // Once per `send`.
    void sendingFinished(bool UploadSuccessful);

public slots:
    void onCrashReportSendingFinished(const QNetworkReply* pServerReply);

private:
    void post(const QByteArray& Dump, const QUrl& Url, int RedirectsLeft);
    void followRedirect(const QNetworkReply* pServerReply, const QByteArray& Dump);
    void deleteDumpFiles() const;

    std::unique_ptr<QNetworkAccessManager> m_pNetworkAccessManager;
    QString m_DumpFilePath;
    std::shared_ptr<TCrashReportData> m_pReportData;
    // The dump of each POST on its way, for sending it again after a redirect.
    std::map<const QNetworkReply*, QByteArray> m_DumpsInFlight;
    int m_TransferTimeoutMilliseconds = DefaultTransferTimeoutMilliseconds;
};

} // namespace shared
