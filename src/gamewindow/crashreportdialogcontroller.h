#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

#include <memory>

namespace shared
{
class TCrashReportData;
}

namespace quelm::gamewindow
{

// Offers the crash report of an earlier run: shows exactly what would be sent, takes the
// player's comment and says whether to send it.
class TCrashReportDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString submittedInformation READ submittedInformation CONSTANT)

public:
    static constexpr const char* CommentField = "Comment";

    TCrashReportDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TCrashReportDialogController() override;

    void loadDialogQuickItem() override;
    // One "name: value" line per field, in field-name order; the crash's "Timestamp" is shown as
    // the local date and time, while the report keeps the value that is sent.
    QString submittedInformation() const;

    Q_INVOKABLE void closeButtonClicked();
    Q_INVOKABLE void sendButtonClicked(const QString& PlayerComment);

signals:
    void requestSendCrashReport(bool SendReport);

public slots:
    // The fields are shared with the sender, which uploads them with the comment.
    void showDialog(std::shared_ptr<::shared::TCrashReportData> pReportData);

private:
    std::shared_ptr<::shared::TCrashReportData> m_pReportData;
};

} // namespace quelm::gamewindow
