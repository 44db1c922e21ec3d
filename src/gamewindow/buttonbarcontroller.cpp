/*
 * Turns button clicks into game actions: widget toggles for any sidebar, the quest log, the
 * options dialog and, after a Yes in a confirmation dialog, quitting the game. It mirrors which
 * widgets are shown so buttons can appear pressed, and keeps the control buttons' visibility in
 * step with the client options in both directions. Store button actions are forwarded through the
 * same publishGameAction signal.
 */
#include "gamewindow/buttonbarcontroller.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/messagedialogcontroller.h"

namespace quelm::gamewindow
{

TButtonBarController::TButtonBarController(std::shared_ptr<config::TClientOptions> pOptions,
                                           QQmlEngine* pEngine, QQuickItem* pGameWindowQuickItem)
    : m_pLogoutDialog(std::make_shared<TMessageDialogController>(pEngine, pGameWindowQuickItem)),
      m_pOptions(std::move(pOptions))
{
    // The confirmation closes itself on any button, so onLogoutRequestConfirmedOrCanceled only has
    // to act on Yes.
    m_pLogoutDialog->setCloseOnButtonClick(true);
    if (m_pOptions)
    {
        m_ControllButtonsVisible = m_pOptions->panelOptions().controllButtonsVisible;
        // Writing the options back in setControllButtonsVisible may raise panelOptionsChanged
        // again; the equality check there ends that round trip.
        connect(m_pOptions.get(), &config::TClientOptions::panelOptionsChanged, this,
                [this] { setControllButtonsVisible(m_pOptions->panelOptions().controllButtonsVisible); });
    }
    connect(m_pLogoutDialog.get(), &TMessageDialogController::buttonClicked, this,
            &TButtonBarController::onLogoutRequestConfirmedOrCanceled);
    connect(&m_StoreButton, &TStoreButtonController::publishGameAction, this,
            &TButtonBarController::publishGameAction);
}

TButtonBarController::~TButtonBarController() = default;

void TButtonBarController::setControllButtonsVisible(bool Visible)
{
    if (Visible == m_ControllButtonsVisible)
    {
        return;
    }
    // The field is set before the options are written, so a change notification coming back sees
    // the new value and stops.
    m_ControllButtonsVisible = Visible;
    if (m_pOptions)
    {
        config::TPanelOptions options = m_pOptions->panelOptions();
        options.controllButtonsVisible = Visible;
        m_pOptions->setPanelOptions(options);
    }
    emit controllButtonsVisibleChanged();
}

void TButtonBarController::onDropdownButtonClicked()
{
    // Flips the current state; setControllButtonsVisible also stores it in the panel options.
    setControllButtonsVisible(!m_ControllButtonsVisible);
}

void TButtonBarController::toggleWidget(EWidgetType Type)
{
    emit publishGameAction(
        std::make_shared<input::TGameActionToggleWidget>(static_cast<std::int32_t>(Type), AnySidebar));
}

void TButtonBarController::onSkillButtonClicked()
{
    toggleWidget(EWidgetType::Skills);
}

void TButtonBarController::onBattleListButtonClicked()
{
    toggleWidget(EWidgetType::BattleList);
}

void TButtonBarController::onVipWidgetButtonClicked()
{
    toggleWidget(EWidgetType::Vip);
}

void TButtonBarController::onUnjustifiedPointsButtonClicked()
{
    toggleWidget(EWidgetType::UnjustifiedPoints);
}

void TButtonBarController::onPreyWidgetButtonClicked()
{
    toggleWidget(EWidgetType::Prey);
}

void TButtonBarController::onQuestLogButtonClicked()
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenQuestLog));
}

void TButtonBarController::onOptionsButtonClicked()
{
    emit publishGameAction(std::make_shared<input::TGameActionOpenOptionDialog>(0));
}

void TButtonBarController::onLogoutButtonClicked()
{
    m_pLogoutDialog->showMessage(qtTrId("warning"), qtTrId("buttonbar_logout_warning"), yesNoButtons());
}

void TButtonBarController::onLogoutRequestConfirmedOrCanceled(EMessageDialogButtonIdentifier Button)
{
    if (Button == EMessageDialogButtonIdentifier::Yes)
    {
        // No, or any other button, publishes nothing; the dialog has already closed itself.
        emit publishGameAction(std::make_shared<input::TGameActionQuitGame>(1));
    }
}

void TButtonBarController::closeLogoutDialog()
{
    m_pLogoutDialog->closeDialog();
}

void TButtonBarController::onGamesessionChanged()
{
    closeLogoutDialog();
}

void TButtonBarController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A logout confirmation still open would act on the new session, so it is closed before the
    // store button is switched over.
    closeLogoutDialog();
    m_StoreButton.connectToGameSession(std::move(pGameSession));
}

void TButtonBarController::setWidgetVisible(EWidgetType Type, bool Visible)
{
    const int Index = static_cast<int>(Type);
    // An out-of-range type is ignored, but the change signal is still emitted.
    if (Index >= 0 && Index < WidgetTypeCount)
    {
        m_WidgetVisible[Index] = Visible;
    }
    emit buttonDownChanged();
}

void TButtonBarController::onWidgetVisible(EWidgetType Type)
{
    setWidgetVisible(Type, true);
}

void TButtonBarController::onWidgetHidden(EWidgetType Type)
{
    setWidgetVisible(Type, false);
}

} // namespace quelm::gamewindow
