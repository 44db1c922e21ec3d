#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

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
// Only a 2xx answer to the POST itself is a success (redirects are followed unless they lead to a
// less safe scheme). After a successful upload the dump file and its field file are deleted; after a failure
// they stay, so the report can be offered again. Only https and loopback URLs are used (isUploadUrlAllowed);
// any other URL fails without a request. Lives on the GUI thread.
class TCrashReportSender : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTransferTimeoutMilliseconds = 60000;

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
    void deleteDumpFiles() const;

    std::unique_ptr<QNetworkAccessManager> m_pNetworkAccessManager;
    QString m_DumpFilePath;
    std::shared_ptr<TCrashReportData> m_pReportData;
    int m_TransferTimeoutMilliseconds = DefaultTransferTimeoutMilliseconds;
};

} // namespace shared
