/*
 * Opens the rule-violation dialog for report game actions, lets QML pick a reason by index, and
 * sends the report through the session's rule-violation handler. A lock of ReportLockSeconds,
 * timed with the injected clock from the last report handed to the handler, stops a new dialog
 * from opening. Either the server's confirmation or the lock running out clears it. While the lock
 * holds, openDialog posts the too-soon text to the system chat and beneath the map centre instead
 * of opening.
 */
#include "gamewindow/reportviolationcontroller.h"

#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionreportstatement.h"
#include "gamemodel/gameactiontype.h"
#include "reporting/ruleviolationprotocolmessagehandler.h"
#include "session/igamesession.h"
#include "shared/iclockservice.h"

#include <QtCore/QDebug>

#include <stdexcept>

namespace quelm::gamewindow
{

namespace
{

const QUrl ReportViolationDialogUrl(QStringLiteral("qrc:/qml/ReportViolationDialog.qml"));

} // namespace

TReportViolationController::TReportViolationController(std::shared_ptr<::shared::IClockService> pClock,
                                                       QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem), m_pClock(std::move(pClock))
{
}

TReportViolationController::~TReportViolationController()
{
    m_Connections.disconnectAll();
}

void TReportViolationController::loadDialogQuickItem()
{
    createDialogDocument(ReportViolationDialogUrl);
}

void TReportViolationController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    closeDialog();
    // Connections to the old session's handler go before the new session is stored, so a late
    // confirmation from it is ignored.
    m_Connections.disconnectAll();
    // The wait outlives the session: a relog must not make room for the next report at once. Only
    // the server's confirmation or the end of the wait lifts it.
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    // A session without a handler gets no confirmation connection, so only the lock running out
    // frees the next report.
    if (const auto pHandler = m_pGameSession->getRuleViolationProtocolMessageHandler())
    {
        m_Connections.add(connect(
            pHandler.get(), &reporting::TRuleViolationProtocolMessageHandler::ruleViolationReportConfirmed,
            this, &TReportViolationController::onRuleViolationReportConfirmedByServer));
    }
}

void TReportViolationController::handleReportGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionReportStatement:
    {
        // The static casts rely on the action type tag matching the concrete action class.
        const auto& action = static_cast<const input::TGameActionReportStatement&>(*pGameAction);
        openDialog(reporting::ReportTypeStatement, action.getPlayerName(), action.getStatementID(),
                   action.getStatementText());
        break;
    }
    case input::GameActionReportName:
        // Name and bot reports carry no statement: the statement ID is 0 and the text is empty.
        openDialog(reporting::ReportTypeName,
                   static_cast<const input::TGameActionReportCharacter&>(*pGameAction).getPlayerName(), 0,
                   QString());
        break;
    case input::GameActionReportBot:
        openDialog(reporting::ReportTypeUnofficialSoftware,
                   static_cast<const input::TGameActionReportCharacter&>(*pGameAction).getPlayerName(), 0,
                   QString());
        break;
    default:
        break;
    }
}

void TReportViolationController::openDialog(int DialogType, const QString& Name, int StatementID,
                                            const QString& Statement)
{
    const QDateTime now = m_pClock->getCurrentDateTime();
    // With the lock at 600 seconds, a report sent at t refuses a dialog at t+300 (300 < 600) and
    // allows one at t+600.
    if (m_LastReportTime.isValid() && m_LastReportTime.secsTo(now) < ReportLockSeconds)
    {
        const QString text = qtTrId("new_report_too_soon_error");
        emit publishGameAction(std::make_shared<input::TGameActionAddTextMessage>(
            input::GameActionAddSystemChatMessage, text, input::defaultMessageColor()));
        emit publishGameAction(std::make_shared<input::TGameActionAddTextMessage>(
            input::GameActionShowMessageBeneathMapCentre, text, input::defaultMessageColor()));
        return;
    }
    // The wait is over: a confirmation that never came no longer holds the next report back.
    m_LastReportTime = QDateTime();
    closeDialog();
    // These fields are set before the document is loaded and shown, so its constant properties
    // read the new report.
    m_DialogType = DialogType;
    m_ReportedCharacterName = Name;
    m_StatementID = StatementID;
    m_ReportedStatement = Statement;
    // Resets to the no-choice marker, so a reason from a previous dialog is never carried over.
    m_SelectedReason = reporting::TRuleViolationReason{QString(), QString(), -1};
    loadDialogQuickItem();
    show();
}

QString TReportViolationController::dialogType() const
{
    switch (m_DialogType)
    {
    case reporting::ReportTypeName:
        return QStringLiteral("name");
    case reporting::ReportTypeStatement:
        return QStringLiteral("statement");
    case reporting::ReportTypeUnofficialSoftware:
        return QStringLiteral("bot");
    default:
        throw std::invalid_argument("Invalid enumeration value");
    }
}

QStringList TReportViolationController::ruleViolationReasons() const
{
    QStringList names;
    for (const reporting::TRuleViolationReason& reason : reporting::ruleViolationReasons(m_DialogType))
    {
        // Captions come in the order of reporting::ruleViolationReasons, so a QML index into this
        // list selects the same entry in selectReportReason.
        names.append(reason.caption);
    }
    return names;
}

void TReportViolationController::selectReportReason(int ModelIndex)
{
    const std::vector<reporting::TRuleViolationReason> reasons =
        reporting::ruleViolationReasons(m_DialogType);
    // An index outside the list is ignored and no change is signalled.
    if (ModelIndex < 0 || ModelIndex >= static_cast<int>(reasons.size()))
    {
        return;
    }
    m_SelectedReason = reasons[static_cast<std::size_t>(ModelIndex)];
    emit selectedReportReasonChanged();
}

void TReportViolationController::submitReport(const QString& Comment, const QString& Translation)
{
    // Only a reason the player chose is reported; the document cannot leave its first step without.
    if (m_SelectedReason.reasonCode < 0)
    {
        return;
    }
    // Without a session or handler, the dialog still closes but nothing is sent and no lock
    // starts.
    const auto pHandler = m_pGameSession ? m_pGameSession->getRuleViolationProtocolMessageHandler() : nullptr;
    if (pHandler)
    {
        const bool statement = m_DialogType == reporting::ReportTypeStatement;
        const bool bot = m_DialogType == reporting::ReportTypeUnofficialSoftware;
        try
        {
            // Bot reports drop the translation, and only statement reports send the statement ID;
            // the others send 0.
            pHandler->reportRuleViolation(m_DialogType, m_SelectedReason.reasonCode, m_ReportedCharacterName,
                                          Comment, bot ? QString() : Translation,
                                          statement ? static_cast<quint32>(m_StatementID) : 0u);
            // The lock starts only after the handler returns, so a throwing send leaves the next
            // report free.
            m_LastReportTime = m_pClock->getCurrentDateTime();
        }
        catch (const std::exception& Error)
        {
            qWarning() << "The rule-violation report was not sent:" << Error.what();
        }
    }
    closeDialog();
}

void TReportViolationController::cancelReport()
{
    closeDialog();
}

void TReportViolationController::onRuleViolationReportConfirmedByServer()
{
    // Confirmation ends the lock at once, before ReportLockSeconds pass.
    m_LastReportTime = QDateTime();
}

} // namespace quelm::gamewindow
