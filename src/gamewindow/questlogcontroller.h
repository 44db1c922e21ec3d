#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "questlog/questline.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>

#include <memory>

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

// The character's quest lines, sorted by name, and the missions of the line the player picked;
// both come from the server on request.
class TQuestLogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> questLines READ questLines NOTIFY questLinesChanged)
    Q_PROPERTY(QList<QObject*> selectedQuestLineParts READ selectedQuestLineParts NOTIFY
                   selectedQuestLinePartsChanged)

public:
    TQuestLogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TQuestLogController() override;

    void loadDialogQuickItem() override;
    void connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

    QList<QObject*> questLines() const { return m_QuestLines; }
    QList<QObject*> selectedQuestLineParts() const { return m_SelectedQuestLineParts; }

    Q_INVOKABLE void closeButtonPressed();
    Q_INVOKABLE void questLineDetailsRequest(int QuestLineID);

signals:
    void questLinesChanged();
    void selectedQuestLinePartsChanged();

public slots:
    void showDialog();

private slots:
    void onQuestLinesChanged();
    void onQuestLinePartsChanged(const quelm::questlog::TQuestLine& UpdatedQuestLine);

private:
    // The document reads the new list before the objects of the old one go.
    void replaceQuestLines(QList<QObject*> QuestLines);
    void replaceSelectedQuestLineParts(QList<QObject*> Parts);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    int m_RequestedQuestLineID = 0;
    QList<QObject*> m_QuestLines;
    QList<QObject*> m_SelectedQuestLineParts;
    // The storage's changes reach the open log through these gates: a burst of quest lines builds
    // the last list once.
    ::shared::TRefreshGate m_QuestLinesChanged{[this] { onQuestLinesChanged(); }};
    ::shared::TLastPerTurn<questlog::TQuestLine> m_QuestLinePartsChanged{
        [this](const questlog::TQuestLine& QuestLine) { onQuestLinePartsChanged(QuestLine); }};
};

} // namespace quelm::gamewindow
