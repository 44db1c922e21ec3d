/*
 * Declares the button bar controller; QML reads its pressed-button states and control-button
 * visibility through properties and reports clicks through its public slots.
 */
#pragma once

#include "gamewindow/messagedialogbutton.h"
#include "gamewindow/sidebarid.h"
#include "gamewindow/storebuttoncontroller.h"
#include "minimap/sidebarpanelcontrollerbase.h"

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::gamewindow
{

class TMessageDialogController;

// The row of buttons that toggle the widgets, open the quest log and the options and leave the
// game; it holds the shop button.
class TButtonBarController : public TSidebarPanelControllerBase
{
    Q_OBJECT
    Q_PROPERTY(bool skillWidgetVisible READ skillWidgetVisible NOTIFY buttonDownChanged)
    Q_PROPERTY(bool battleListVisible READ battleListVisible NOTIFY buttonDownChanged)
    Q_PROPERTY(bool vipWidgetVisible READ vipWidgetVisible NOTIFY buttonDownChanged)
    Q_PROPERTY(bool unjustifiedWidgetVisible READ unjustifiedWidgetVisible NOTIFY buttonDownChanged)
    Q_PROPERTY(bool preyWidgetVisible READ preyWidgetVisible NOTIFY buttonDownChanged)
    Q_PROPERTY(QObject* storeButtonController READ storeButtonController NOTIFY storeButtonControllerChanged)
    Q_PROPERTY(bool controllButtonsVisible READ controllButtonsVisible WRITE setControllButtonsVisible NOTIFY
                   controllButtonsVisibleChanged)

public:
    TButtonBarController(std::shared_ptr<config::TClientOptions> pOptions, QQmlEngine* pEngine,
                         QQuickItem* pGameWindowQuickItem);
    ~TButtonBarController() override;

    // Fixed indexes into m_WidgetVisible, which setWidgetVisible fills by the widget type's
    // integer value, so 0 to 4 have to match Skills, BattleList, Vip, UnjustifiedPoints and Prey
    // in EWidgetType.
    bool skillWidgetVisible() const { return m_WidgetVisible[0]; }
    bool battleListVisible() const { return m_WidgetVisible[1]; }
    bool vipWidgetVisible() const { return m_WidgetVisible[2]; }
    bool unjustifiedWidgetVisible() const { return m_WidgetVisible[3]; }
    bool preyWidgetVisible() const { return m_WidgetVisible[4]; }
    // Returns the owned member, so the pointer lives as long as this controller.
    QObject* storeButtonController() { return &m_StoreButton; }
    TStoreButtonController& storeButton() { return m_StoreButton; }
    bool controllButtonsVisible() const { return m_ControllButtonsVisible; }
    // Also writes the new value into the client options when they exist.
    void setControllButtonsVisible(bool Visible);
    void closeLogoutDialog();

signals:
    void requestOptionsDisplay();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void buttonDownChanged();
    void storeButtonControllerChanged();
    void controllButtonsVisibleChanged();

public slots:
    void onDropdownButtonClicked();
    void onSkillButtonClicked();
    void onBattleListButtonClicked();
    void onVipWidgetButtonClicked();
    void onQuestLogButtonClicked();
    void onUnjustifiedPointsButtonClicked();
    void onPreyWidgetButtonClicked();
    void onOptionsButtonClicked();
    void onLogoutButtonClicked();
    void onGamesessionChanged();
    // Both update the pressed state and emit buttonDownChanged, even for an out-of-range type.
    void onWidgetVisible(quelm::gamewindow::EWidgetType Type);
    void onWidgetHidden(quelm::gamewindow::EWidgetType Type);
    // Closes any open logout confirmation and passes the session on to the store button.
    void connectToGameSession(std::shared_ptr<quelm::game::IGameSession> pGameSession);

private slots:
    void onLogoutRequestConfirmedOrCanceled(quelm::gamewindow::EMessageDialogButtonIdentifier Button);

private:
    void toggleWidget(EWidgetType Type);
    void setWidgetVisible(EWidgetType Type, bool Visible);

    // Created in the constructor on the game window item and set to close on any button click.
    std::shared_ptr<TMessageDialogController> m_pLogoutDialog;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TStoreButtonController m_StoreButton;
    // One flag per widget type, all false at start until onWidgetVisible reports a widget.
    bool m_WidgetVisible[WidgetTypeCount] = {};
    // Taken from the panel options in the constructor when options are given; otherwise the
    // control buttons start hidden.
    bool m_ControllButtonsVisible = false;
};

} // namespace quelm::gamewindow
