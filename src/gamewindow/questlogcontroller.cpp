/*
 * Controls the quest log dialog for the current session. It connects to the session's quest log
 * storage. A change to the quest lines goes to the m_QuestLinesChanged gate, and a change to a
 * line's parts goes to m_QuestLinePartsChanged, but only for the line last requested. Both gates
 * are set up with the engine's drawn frames. Opening the dialog clears the stored lines, shows the
 * empty list at once and asks the server for the log. Selecting a line clears its parts and asks
 * for that line. Each rebuild wraps the entries, sorted by name, in new QObjects and deletes the
 * old ones after the notify signal.
 */
#include "gamewindow/questlogcontroller.h"

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "questlog/qmlquestline.h"
#include "questlog/qmlquestlinepart.h"
#include "questlog/questlogprotocolmessagehandler.h"
#include "questlog/questlogstorage.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"

#include <QtQml/QQmlEngine>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

const QUrl QuestLogDialogUrl(QStringLiteral("qrc:/qml/QuestlogDialog.qml"));

// Names compare code unit by code unit, so upper case sorts before lower case.
template <typename TEntry> void sortByName(std::vector<TEntry>& Entries)
{
    // std::sort is not stable, so entries with equal names may come out in any order; "Zeta" sorts
    // before "alpha".
    std::sort(Entries.begin(), Entries.end(),
              [](const TEntry& Left, const TEntry& Right) { return Left.name < Right.name; });
}

} // namespace

TQuestLogController::TQuestLogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem)
{
    m_QuestLinesChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_QuestLinePartsChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
}

TQuestLogController::~TQuestLogController()
{
    // Disconnected first, so storage signals cannot reach a controller being torn down.
    m_Connections.disconnectAll();
    destroyDialogQuickItem();
    // The controller owns the wrapper objects and frees them only after the dialog item that reads
    // them is destroyed.
    qDeleteAll(m_QuestLines);
    qDeleteAll(m_SelectedQuestLineParts);
}

void TQuestLogController::loadDialogQuickItem()
{
    createDialogDocument(QuestLogDialogUrl);
}

void TQuestLogController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Closing and cancelling first keeps anything queued for the old session from showing up in
    // the new one.
    closeDialog();
    m_Connections.disconnectAll();
    m_QuestLinesChanged.cancel();
    m_QuestLinePartsChanged.cancel();
    m_pGameSession = std::move(pGameSession);
    // With no session or no storage the controller stays idle, without connections.
    const auto pStorage = m_pGameSession ? m_pGameSession->getQuestLogStorage() : nullptr;
    if (!pStorage)
    {
        return;
    }
    m_Connections.add(connect(pStorage.get(), &questlog::TQuestLogStorage::questLinesChanged, this,
                              [this] { m_QuestLinesChanged.request(); }));
    m_Connections.add(connect(pStorage.get(), &questlog::TQuestLogStorage::questLinePartsChanged, this,
                              [this](const questlog::TQuestLine& QuestLine)
                              {
                                  // Only the requested line's answer may take the place of one before.
                                  if (static_cast<int>(QuestLine.id) == m_RequestedQuestLineID)
                                  {
                                      m_QuestLinePartsChanged.post(QuestLine);
                                  }
                              }));
}

void TQuestLogController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (pGameAction && pGameAction->getType() == input::GameActionOpenQuestLog)
    {
        showDialog();
    }
}

void TQuestLogController::showDialog()
{
    loadDialogQuickItem();
    // Shown before the request, so the dialog appears without waiting for the server.
    show();
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pStorage = m_pGameSession->getQuestLogStorage())
    {
        // Clear, cancel, then rebuild directly: the old list disappears at once instead of on the
        // next frame.
        pStorage->clearQuestLines();
        // The player's opening drops the stale list at once.
        m_QuestLinesChanged.cancel();
        onQuestLinesChanged();
    }
    if (const auto pHandler = m_pGameSession->getQuestLogProtocolMessageHandler())
    {
        emit pHandler->sendGetQuestLog(protobuf::protocol::GameclientMessageGetQuestLog());
    }
}

void TQuestLogController::closeButtonPressed()
{
    closeDialog();
}

void TQuestLogController::questLineDetailsRequest(int QuestLineID)
{
    // Cancelled so that an answer for the line selected before is not shown.
    m_QuestLinePartsChanged.cancel();
    if (!m_SelectedQuestLineParts.isEmpty())
    {
        // Replaced only when parts are shown, which spares a needless signal.
        replaceSelectedQuestLineParts({});
    }
    const auto pHandler = m_pGameSession ? m_pGameSession->getQuestLogProtocolMessageHandler() : nullptr;
    if (!pHandler)
    {
        return;
    }
    protobuf::protocol::GameclientMessageGetQuestLine message;
    message.set_quest_line_id(static_cast<quint32>(QuestLineID));
    emit pHandler->sendGetQuestLine(message);
    // Set only after sending; without a handler the previous id stays.
    m_RequestedQuestLineID = QuestLineID;
}

void TQuestLogController::onQuestLinesChanged()
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getQuestLogStorage() : nullptr;
    if (!pStorage)
    {
        return;
    }
    std::vector<questlog::TQuestLine> lines = pStorage->questLines();
    sortByName(lines);
    QList<QObject*> objects;
    for (const questlog::TQuestLine& line : lines)
    {
        objects.append(new questlog::TQmlQuestLine(line));
    }
    replaceQuestLines(std::move(objects));
}

void TQuestLogController::onQuestLinePartsChanged(const questlog::TQuestLine& UpdatedQuestLine)
{
    // Checked again at delivery, because the lambda's check ran when the parts were posted.
    if (static_cast<int>(UpdatedQuestLine.id) != m_RequestedQuestLineID)
    {
        return;
    }
    std::vector<questlog::TQuestLinePart> parts = UpdatedQuestLine.parts;
    sortByName(parts);
    QList<QObject*> objects;
    for (const questlog::TQuestLinePart& part : parts)
    {
        objects.append(new questlog::TQmlQuestLinePart(part));
    }
    replaceSelectedQuestLineParts(std::move(objects));
}

void TQuestLogController::replaceQuestLines(QList<QObject*> QuestLines)
{
    // Swap, emit, then delete: QML rebinds to the new objects before the old ones are freed.
    std::swap(m_QuestLines, QuestLines);
    emit questLinesChanged();
    qDeleteAll(QuestLines);
}

void TQuestLogController::replaceSelectedQuestLineParts(QList<QObject*> Parts)
{
    std::swap(m_SelectedQuestLineParts, Parts);
    emit selectedQuestLinePartsChanged();
    qDeleteAll(Parts);
}

} // namespace quelm::gamewindow
