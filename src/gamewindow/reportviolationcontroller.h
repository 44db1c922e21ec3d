/*
 * Declares the report dialog controller. Game actions come in through handleReportGameAction. QML
 * reads the report's kind, the reason captions, the chosen reason and the reported name or
 * statement, and calls selectReportReason, submitReport or cancelReport. Feedback leaves as game
 * actions through publishGameAction.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "reporting/ruleviolationreasons.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::game
{
class IGameSession;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// Reports another character for its name, a chat statement or playing with unofficial software,
// with a reason from the kind's list, a comment and (names and statements) a translation.
class TReportViolationController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString dialogType READ dialogType CONSTANT)
    Q_PROPERTY(QStringList ruleViolationReasons READ ruleViolationReasons CONSTANT)
    Q_PROPERTY(QString selectedReportReasonDescription READ selectedReportReasonDescription NOTIFY
                   selectedReportReasonChanged)
    Q_PROPERTY(
        QString selectedReportReasonName READ selectedReportReasonName NOTIFY selectedReportReasonChanged)
    Q_PROPERTY(QString reportedCharacterName READ reportedCharacterName CONSTANT)
    Q_PROPERTY(QString reportedStatement READ reportedStatement CONSTANT)

public:
    // How long a report waits for the server's confirmation before another one may be made.
    static constexpr qint64 ReportLockSeconds = 600;

    TReportViolationController(std::shared_ptr<::shared::IClockService> pClock, QQmlEngine* pEngine,
                               QQuickItem* pParentItem);
    ~TReportViolationController() override;

    void loadDialogQuickItem() override;
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void handleReportGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

    // Throws std::invalid_argument for a kind outside the three.
    QString dialogType() const;
    QStringList ruleViolationReasons() const;
    QString selectedReportReasonDescription() const { return m_SelectedReason.example; }
    QString selectedReportReasonName() const { return m_SelectedReason.caption; }
    QString reportedCharacterName() const { return m_ReportedCharacterName; }
    QString reportedStatement() const { return m_ReportedStatement; }
    // True from a sent report until the server confirms it or a dialog opens after the lock has
    // run out.
    bool isReportPending() const { return m_LastReportTime.isValid(); }

    Q_INVOKABLE void submitReport(const QString& Comment, const QString& Translation);
    Q_INVOKABLE void cancelReport();
    Q_INVOKABLE void selectReportReason(int ModelIndex);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void selectedReportReasonChanged();

public slots:
    void onRuleViolationReportConfirmedByServer();

private:
    void openDialog(int DialogType, const QString& Name, int StatementID, const QString& Statement);

    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    // One of the three reporting report types; dialogType throws for any other value.
    int m_DialogType = reporting::ReportTypeName;
    QString m_ReportedCharacterName;
    int m_StatementID = 0;
    QString m_ReportedStatement;
    // A reasonCode of -1 marks that no reason has been chosen; submitReport sends nothing while it
    // is negative.
    reporting::TRuleViolationReason m_SelectedReason{QString(), QString(), -1};
    // Invalid while no report is waiting; set only when the handler accepts a report without
    // throwing.
    QDateTime m_LastReportTime;
};

} // namespace quelm::gamewindow
