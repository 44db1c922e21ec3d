#include "gamewindow/servermodaldialogcontroller.h"

#include "game/servermodaldialogprotocolmessagehandler.h"
#include "session/igamesession.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl ServerModalDialogUrl(QStringLiteral("qrc:/qml/ServerModalDialog.qml"));

QStringList labelsOf(const std::vector<game::TServerModalDialogData::TLabelledValue>& Values)
{
    QStringList labels;
    for (const auto& [value, label] : Values)
    {
        labels.append(label);
    }
    return labels;
}

} // namespace

TServerModalDialogController::TServerModalDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem)
{
}

TServerModalDialogController::~TServerModalDialogController()
{
    m_Connections.disconnectAll();
}

void TServerModalDialogController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A dialog the session sent before it ended is shown as it came, and then kept or closed with it.
    m_ShowReceived.runIfPosted();
    // A kept-open dialog outlives the end of its session so the player can read it; a new session
    // ends it, since its answer could no longer reach the server that asked.
    const bool sessionEnds = !pGameSession && !m_Data.staysOpen;
    const bool keptFromAnEndedSession =
        pGameSession && dialogQuickItem() != nullptr && pGameSession != m_pDialogSession.lock();
    if (sessionEnds || keptFromAnEndedSession)
    {
        closeDialog();
    }
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pHandler = m_pGameSession->getServerModalDialogProtocolMessageHandler())
    {
        m_Connections.add(connect(pHandler.get(),
                                  &game::TServerModalDialogProtocolMessageHandler::openModalDialog, this,
                                  &TServerModalDialogController::onModalDialogReceived));
    }
}

QStringList TServerModalDialogController::selectionList() const
{
    return labelsOf(m_Data.choices);
}

QStringList TServerModalDialogController::answerButtons() const
{
    return labelsOf(m_Data.buttons);
}

void TServerModalDialogController::onModalDialogReceived(game::TServerModalDialogData Data)
{
    m_ShowReceived.post(std::move(Data));
}

void TServerModalDialogController::showDialog(game::TServerModalDialogData Data)
{
    closeDialog();
    m_Data = std::move(Data);
    m_pDialogSession = m_pGameSession;
    loadDialogQuickItem();
    show();
}

void TServerModalDialogController::loadDialogQuickItem()
{
    createDialogDocument(ServerModalDialogUrl);
}

void TServerModalDialogController::answerButtonClicked(int ButtonIndex, int ChoiceIndex)
{
    // A position outside the list still answers and closes: a dialog without buttons, or with
    // key defaults that name no button, must not hold the keyboard and the mouse forever.
    const quint32 button = ButtonIndex >= 0 && static_cast<std::size_t>(ButtonIndex) < m_Data.buttons.size()
                               ? m_Data.buttons[static_cast<std::size_t>(ButtonIndex)].first
                               : MissingValue;
    const quint32 choice = ChoiceIndex >= 0 && static_cast<std::size_t>(ChoiceIndex) < m_Data.choices.size()
                               ? m_Data.choices[static_cast<std::size_t>(ChoiceIndex)].first
                               : MissingValue;
    const auto pDialogSession = m_pDialogSession.lock();
    if (m_pGameSession && pDialogSession == m_pGameSession)
    {
        if (const auto pHandler = m_pGameSession->getServerModalDialogProtocolMessageHandler())
        {
            pHandler->answerModalDialog(m_Data.dialogID, button, choice);
        }
    }
    closeDialog();
}

} // namespace quelm::gamewindow
