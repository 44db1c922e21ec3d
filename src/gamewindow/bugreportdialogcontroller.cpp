/*
 * Opens the bug report dialog from game actions or direct calls and sends the chosen report
 * through the session's bug report handler. Each show method first closes any open dialog, which
 * resets the preselected category, map position and typo text, then sets the state for its kind
 * and builds a fresh dialog document. The permission to report arrives from the game protocol
 * handler after setGameSession and is cleared with every session change; without it, report
 * actions only produce a status line message. On send, the dialog's classification index is mapped
 * back through the same table that fills the dialog's list.
 */
#include "gamewindow/bugreportdialogcontroller.h"

#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactionreportmapbug.h"
#include "gamemodel/gameactionreporttypo.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontype.h"
#include "reporting/bugreportprotocolmessagehandler.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/igamesession.h"

#include <iterator>

namespace quelm::gamewindow
{

namespace
{

const QUrl BugReportDialogUrl(QStringLiteral("qrc:/qml/BugReportDialog.qml"));

// The categories in the order of the dialog's list, with the text of each.
constexpr struct
{
    // A row's position in this table is the dialog's list index; preselectedClassificationIndex
    // and requestSendBugReport both translate through it, so reordering rows changes both
    // together.
    int category;
    const char* textId;
} BugReportClassifications[] = {
    {reporting::BugReportCategoryMap, "bugreport_type_map"},
    {reporting::BugReportCategoryTypo, "bugreport_type_typo"},
    {reporting::BugReportCategoryTechnical, "bugreport_type_technical"},
    {reporting::BugReportCategoryOther, "bugreport_type_other"},
};

constexpr int BugReportClassificationCount = static_cast<int>(std::size(BugReportClassifications));

} // namespace

TBugReportDialogController::TBugReportDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem), m_PreselectedCategory(reporting::BugReportCategoryOther)
{
}

TBugReportDialogController::~TBugReportDialogController()
{
    m_Connections.disconnectAll();
}

void TBugReportDialogController::loadDialogQuickItem()
{
    createDialogDocument(BugReportDialogUrl);
}

void TBugReportDialogController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Closing first keeps a dialog opened under the old session from sending through the new one,
    // since sending reads m_pGameSession at that moment.
    closeDialog();
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    // Every character earns the permission anew with its login.
    m_CanReportBugs = false;
    if (!m_pGameSession)
    {
        return;
    }
    // Without a game handler m_CanReportBugs stays false, so every report action ends in the
    // not-authorised message.
    if (const auto pGameHandler = m_pGameSession->getGameProtocolMessageHandler())
    {
        m_Connections.add(connect(pGameHandler.get(),
                                  &game::TGameProtocolMessageHandler::canReportBugsSettingReceived, this,
                                  &TBugReportDialogController::onCanReportBugsSettingReceived));
    }
}

void TBugReportDialogController::handleBugReportGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    const std::int32_t type = pGameAction->getType();
    // Any other action type is ignored without a status message.
    if (type != input::GameActionOpenBugReport && type != input::GameActionReportMapBug &&
        type != input::GameActionReportTypo)
    {
        return;
    }
    if (!m_CanReportBugs)
    {
        emit publishGameAction(input::makeStatusLineGameAction(qtTrId("bugreport_not_authorised")));
        return;
    }
    // The casts rely on getType matching the concrete action class.
    if (type == input::GameActionReportMapBug)
    {
        showReportMapBugDialog(
            static_cast<const input::TGameActionReportMapBug&>(*pGameAction).getCoordinate());
    }
    else if (type == input::GameActionReportTypo)
    {
        // The chat line itself is the wrong text; its correction is the player's to describe.
        const auto& typo = static_cast<const input::TGameActionReportTypo&>(*pGameAction);
        showReportTypoDialog(typo.getText(), QString());
    }
    else
    {
        showReportOtherDialog();
    }
}

// Example: after showReportTypoDialog the category is Typo, giving index 1; after closeDialog it
// is Other, giving 3. -1 comes only from a category missing from the table.
int TBugReportDialogController::preselectedClassificationIndex() const
{
    for (int index = 0; index < BugReportClassificationCount; ++index)
    {
        if (BugReportClassifications[index].category == m_PreselectedCategory)
        {
            return index;
        }
    }
    return -1;
}

QStringList TBugReportDialogController::classifications() const
{
    QStringList texts;
    for (const auto& classification : BugReportClassifications)
    {
        texts.append(qtTrId(classification.textId));
    }
    return texts;
}

void TBugReportDialogController::showReportOtherDialog()
{
    closeDialog();
    loadDialogQuickItem();
    show();
}

void TBugReportDialogController::showReportMapBugDialog(const worldmap::TWorldMapCoordinate& Position)
{
    closeDialog();
    // Set after closeDialog, which would otherwise reset it; the new dialog document reads it when
    // created.
    m_PreselectedCategory = reporting::BugReportCategoryMap;
    m_MapPosition = Position;
    loadDialogQuickItem();
    show();
}

void TBugReportDialogController::showReportTypoDialog(const QString& Typo, const QString& Correction)
{
    closeDialog();
    m_PreselectedCategory = reporting::BugReportCategoryTypo;
    m_Typo = Typo;
    m_Correction = Correction;
    loadDialogQuickItem();
    show();
}

void TBugReportDialogController::closeDialog()
{
    TDialogControllerBase::closeDialog();
    // Each opening starts from its own action.
    m_PreselectedCategory = reporting::BugReportCategoryOther;
    m_MapPosition = worldmap::TWorldMapCoordinate(0, 0, 0);
    m_Typo.clear();
    m_Correction.clear();
}

void TBugReportDialogController::onCanReportBugsSettingReceived(bool CanReportBugs)
{
    m_CanReportBugs = CanReportBugs;
}

void TBugReportDialogController::requestClose()
{
    closeDialog();
}

void TBugReportDialogController::requestSendBugReport(int ClassificationIndex, const QString& Comment)
{
    // Without a session or handler nothing is sent and no confirmation appears, but the dialog
    // still closes below.
    const auto pHandler = m_pGameSession ? m_pGameSession->getBugReportProtocolMessageHandler() : nullptr;
    if (pHandler)
    {
        // An index outside the table, such as -1, falls back to Other.
        const int category = ClassificationIndex >= 0 && ClassificationIndex < BugReportClassificationCount
                                 ? BugReportClassifications[ClassificationIndex].category
                                 : reporting::BugReportCategoryOther;
        if (category == reporting::BugReportCategoryMap)
        {
            pHandler->reportMapBug(Comment, reportPosition());
        }
        else if (category == reporting::BugReportCategoryTypo)
        {
            pHandler->reportTypo(Comment, m_Typo, m_Correction);
        }
        else
        {
            // Technical and other reports have no dedicated handler call; the message is filled
            // here and emitted through the handler's sendBugReport signal.
            protobuf::protocol::GameclientMessageBugReport message;
            reporting::fillBugReportCategoryAndComment(message, category, Comment);
            emit pHandler->sendBugReport(message);
        }
        // The dialog closes at once; without a word the player cannot tell the report went out.
        emit publishGameAction(input::makeStatusLineGameAction(qtTrId("bugreport_sent")));
    }
    closeDialog();
}

worldmap::TWorldMapCoordinate TBugReportDialogController::reportPosition() const
{
    // (0,0,0) stands for no position. Example: a map report chosen in a dialog opened by
    // showReportOtherDialog has m_MapPosition reset to (0,0,0) by closeDialog, so the player's
    // position is sent, or (0,0,0) when there is no player creature.
    const worldmap::TWorldMapCoordinate none(0, 0, 0);
    if (m_MapPosition != none)
    {
        return m_MapPosition;
    }
    const auto pCreatures = m_pGameSession ? m_pGameSession->getCreatureStorage() : nullptr;
    const auto pPlayer = pCreatures ? pCreatures->getPlayerCreature() : nullptr;
    return pPlayer ? pPlayer->getPosition() : none;
}

} // namespace quelm::gamewindow
