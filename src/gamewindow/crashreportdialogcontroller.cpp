#include "gamewindow/crashreportdialogcontroller.h"

#include "shared/crashreportdata.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

const QUrl CrashReportDialogUrl(QStringLiteral("qrc:/qml/CrashReportDialog.qml"));
const QLatin1String TimestampField("Timestamp");

// The crash handler stores the time of the crash as seconds since the epoch, which tells the player
// nothing; it is shown as the local date and time. A value that is no such number (the field file
// is outside input) is shown as it stands.
QString shownFieldValue(const QString& Name, const QString& Value)
{
    constexpr int MaximumDigits = 11;
    if (Name != TimestampField || Value.isEmpty() || Value.size() > MaximumDigits ||
        !std::all_of(Value.begin(), Value.end(),
                     [](QChar Character)
                     { return Character >= QLatin1Char('0') && Character <= QLatin1Char('9'); }))
    {
        return Value;
    }
    const QDateTime time = QDateTime::fromSecsSinceEpoch(Value.toLongLong(), Qt::LocalTime);
    if (!time.isValid() || time.date().year() > 9999)
    {
        return Value;
    }
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

TCrashReportDialogController::TCrashReportDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem)
{
}

TCrashReportDialogController::~TCrashReportDialogController() = default;

void TCrashReportDialogController::loadDialogQuickItem()
{
    createDialogDocument(CrashReportDialogUrl);
}

void TCrashReportDialogController::showDialog(std::shared_ptr<::shared::TCrashReportData> pReportData)
{
    m_pReportData = std::move(pReportData);
    loadDialogQuickItem();
    show();
}

QString TCrashReportDialogController::submittedInformation() const
{
    if (!m_pReportData)
    {
        return QString();
    }
    QStringList lines;
    for (const auto& [name, value] : m_pReportData->fields())
    {
        lines.append(QStringLiteral("%1: %2").arg(name, shownFieldValue(name, value)));
    }
    return lines.join(QLatin1Char('\n'));
}

void TCrashReportDialogController::closeButtonClicked()
{
    closeDialog();
    emit requestSendCrashReport(false);
}

void TCrashReportDialogController::sendButtonClicked(const QString& PlayerComment)
{
    if (m_pReportData)
    {
        m_pReportData->setField(QString::fromLatin1(CommentField), PlayerComment);
    }
    closeDialog();
    emit requestSendCrashReport(true);
}

} // namespace quelm::gamewindow
