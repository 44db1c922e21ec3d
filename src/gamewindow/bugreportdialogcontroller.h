/*
 * Declares the bug report dialog's controller, whose state between opening and sending is the
 * preselected category plus the map position or typo text that the chosen report carries.
 */
#pragma once

#include "gamemodel/worldmapcoordinate.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QStringList>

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

// Sends the player's bug report: a map bug at a position, a typo with its correction, a technical
// problem or anything else, each with a comment. The server decides whether the character may.
class TBugReportDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(int preselectedClassificationIndex READ preselectedClassificationIndex CONSTANT)
    Q_PROPERTY(QStringList classifications READ classifications CONSTANT)

public:
    TBugReportDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TBugReportDialogController() override;

    void loadDialogQuickItem() override;
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void handleBugReportGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

    // The dialog reads this as a constant property; each show sets the category before building
    // the dialog document, so every new document sees the current value.
    int preselectedClassificationIndex() const;
    QStringList classifications() const;
    bool canReportBugs() const { return m_CanReportBugs; }

    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void requestSendBugReport(int ClassificationIndex, const QString& Comment);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void showReportOtherDialog();
    void showReportMapBugDialog(const quelm::worldmap::TWorldMapCoordinate& Position);
    void showReportTypoDialog(const QString& Typo, const QString& Correction);
    void closeDialog() override;
    void onCanReportBugsSettingReceived(bool CanReportBugs);

private:
    worldmap::TWorldMapCoordinate reportPosition() const;

    std::shared_ptr<game::IGameSession> m_pGameSession;
    int m_PreselectedCategory;
    // (0,0,0) means no position was given; reportPosition then falls back to the player's
    // position.
    worldmap::TWorldMapCoordinate m_MapPosition;
    QString m_Typo;
    QString m_Correction;
    ::shared::ZOvConnectionManager m_Connections;
    // False until the game protocol handler of the current session reports the setting.
    bool m_CanReportBugs = false;
};

} // namespace quelm::gamewindow
