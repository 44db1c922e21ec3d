#pragma once

#include "game/servermodaldialogdata.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QStringList>

#include <memory>

namespace quelm::game
{
class IGameSession;
}

namespace quelm::gamewindow
{

// Shows the dialogs the game server designs (title, text, choices, buttons) and sends the
// player's answer back through the session the dialog came from. Each dialog replaces the one
// before: of the dialogs that come in one turn of the event loop only the last is made, when the
// loop turns again.
class TServerModalDialogController : public TDialogControllerBase
{
    Q_OBJECT
    // Each dialog gets a document of its own, which reads these once.
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QString dialogText READ dialogText CONSTANT)
    Q_PROPERTY(QStringList selectionList READ selectionList CONSTANT)
    Q_PROPERTY(QStringList answerButtons READ answerButtons CONSTANT)
    Q_PROPERTY(int defaultEnterButtonIndex READ defaultEnterButtonIndex CONSTANT)
    Q_PROPERTY(int defaultEscapeButtonIndex READ defaultEscapeButtonIndex CONSTANT)

public:
    static constexpr quint32 MissingValue = 255;

    TServerModalDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TServerModalDialogController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void loadDialogQuickItem() override;

    QString dialogTitle() const { return m_Data.title; }
    QString dialogText() const { return m_Data.text; }
    QStringList selectionList() const;
    QStringList answerButtons() const;
    int defaultEnterButtonIndex() const { return static_cast<int>(m_Data.defaultEnterButton); }
    int defaultEscapeButtonIndex() const { return static_cast<int>(m_Data.defaultEscapeButton); }

    // A button or choice position outside its list answers with the missing value.
    Q_INVOKABLE void answerButtonClicked(int ButtonIndex, int ChoiceIndex);

public slots:
    void showDialog(quelm::game::TServerModalDialogData Data);

private:
    void onModalDialogReceived(game::TServerModalDialogData Data);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    game::TServerModalDialogData m_Data;
    // The session that asked; a dialog kept open past it never answers through another one.
    std::weak_ptr<game::IGameSession> m_pDialogSession;
    // The last dialog the session sent in this turn, shown when the loop turns.
    ::shared::TLastPerTurn<game::TServerModalDialogData> m_ShowReceived{
        [this](game::TServerModalDialogData Data) { showDialog(std::move(Data)); }};
};

} // namespace quelm::gamewindow
