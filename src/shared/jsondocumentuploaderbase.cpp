/*
 * Turns the sender's finished callback into a finished(bool, answer) signal and records the last
 * error message and code for readers. upload hands the URL and document to the shared sender.
 * Without a sender, it queues a failure instead. onFinished resets the error state and then checks
 * three things in order: the network error, the JSON parse, and the answer's "errorCode" member.
 * It stops at the first failure. Network and parse failures pass an empty document, while an
 * "errorCode" failure passes the parsed answer on.
 */
#include "shared/jsondocumentuploaderbase.h"

#include "shared/jsondocumenthttppostsender.h"
#include "shared/jsonvaluevalidator.h"

#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QMetaObject>

namespace shared
{

TJsonDocumentUploaderBase::TJsonDocumentUploaderBase(std::shared_ptr<TJsonDocumentHttpPostSender> pSender,
                                                     QObject* pParent)
    : QObject(pParent), m_pSender(std::move(pSender))
{
    if (m_pSender)
    {
        // The connection is made only when there is a sender; upload covers the case of no sender
        // itself.
        connect(m_pSender.get(), &TJsonDocumentHttpPostSender::finished, this,
                &TJsonDocumentUploaderBase::onFinished);
    }
}

TJsonDocumentUploaderBase::~TJsonDocumentUploaderBase() = default;

void TJsonDocumentUploaderBase::upload(const QUrl& Url, const QJsonDocument& Document)
{
    if (!m_pSender)
    {
        qWarning() << "JSON upload without a sender dropped";
        // Reported from the event loop like every other outcome, so listeners see one code path.
        QMetaObject::invokeMethod(
            this,
            [this]()
            {
                // The error fields are set inside the queued lambda rather than before it, so they
                // change only when finished is about to be emitted.
                m_LastErrorMessage = QStringLiteral("No sender for the upload");
                m_LastErrorCode = 0;
                emit finished(false, QJsonDocument());
            },
            Qt::QueuedConnection);
        return;
    }
    m_pSender->send(Url, Document);
}

void TJsonDocumentUploaderBase::onFinished(QNetworkReply::NetworkError NetworkErrorCode,
                                           QString NetworkErrorString, QByteArray ReplyFromServer)
{
    // Cleared first, so a success leaves an empty message and code 0 whatever an earlier upload
    // left behind.
    m_LastErrorMessage.clear();
    m_LastErrorCode = 0;

    if (NetworkErrorCode != QNetworkReply::NoError)
    {
        // A network failure keeps the code at 0, so only the message tells it apart from success.
        m_LastErrorMessage = NetworkErrorString;
        emit finished(false, QJsonDocument());
        return;
    }

    QJsonParseError ParseError;
    const QJsonDocument Answer = QJsonDocument::fromJson(ReplyFromServer, &ParseError);
    if (ParseError.error != QJsonParseError::NoError)
    {
        m_LastErrorMessage = ParseError.errorString();
        emit finished(false, QJsonDocument());
        return;
    }

    // A missing "errorCode" means success; one that is not a 32-bit integer is a broken answer.
    const TJsonValueValidator ErrorCodeMember =
        TJsonValueValidator(QJsonValue(Answer.object())).member(QStringLiteral("errorCode"));
    const QJsonValue ErrorCodeValue = ErrorCodeMember.value();
    qint32 ErrorCode = 0;
    // A missing key gives a null value from member, and an explicit JSON null is treated the same;
    // both count as success. An answer that is an array, such as [1], gives an empty object here
    // and so also succeeds.
    if (!ErrorCodeValue.isNull() && !ErrorCodeValue.isUndefined())
    {
        if (!ErrorCodeMember.isInteger().isValid())
        {
            m_LastErrorMessage = QStringLiteral("The answer's errorCode is not an integer");
            m_LastErrorCode = -1;
            emit finished(false, Answer);
            return;
        }
        // isInteger has already proved the number is an exact 32-bit integer, so the cast keeps
        // it; 7.0 becomes 7.
        ErrorCode = static_cast<qint32>(ErrorCodeValue.toDouble());
    }
    if (ErrorCode != 0)
    {
        // A missing or non-string "errorMessage" leaves the message empty, while the non-zero code
        // still marks the failure.
        m_LastErrorMessage = Answer.object().value(QStringLiteral("errorMessage")).toString();
        m_LastErrorCode = ErrorCode;
        emit finished(false, Answer);
        return;
    }
    emit finished(true, Answer);
}

} // namespace shared
