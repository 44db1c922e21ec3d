#include "gamewindow/crashreportdialogcontroller.h"

#include "shared/crashreportdata.h"

#include <QtCore/QStringList>

namespace quelm::gamewindow
{

namespace
{

const QUrl CrashReportDialogUrl(QStringLiteral("qrc:/qml/CrashReportDialog.qml"));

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
        lines.append(QStringLiteral("%1: %2").arg(name, value));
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
