/*
 * Shows the death dialog with a store button ahead of OK and Cancel, and turns the player's choice
 * into actions on the current session. setGameSession rewires everything for each session. The
 * game handler's death request shows the dialog. acceptClicked sends the enter-world message, and
 * discardClicked publishes a quit-game action. The store button sets a flag and then accepts, so
 * when the player handler reports the world entered, the store opens on the death service page.
 * The flag must be set before acceptClicked and is read on worldEntered.
 */
#include "gamewindow/deathdialogcontroller.h"

#include "gamemodel/gameactionquitgame.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/igamesession.h"
#include "session/playerprotocolmessagehandler.h"
#include "store/storeprotocolmessagehandler.h"

namespace quelm::gamewindow
{

namespace
{

// The shop page a player lands on when the death dialog sent them there.
constexpr store::EServiceType DeathStoreServiceType = 5;

} // namespace

TDeathDialogController::TDeathDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent)
    : TMessageDialogController(pEngine, pParentItem, pParent)
{
    setCloseOnButtonClick(true);
    setUseStyledText(true);
}

TDeathDialogController::~TDeathDialogController()
{
    // Connections go before the session, so no handler signal reaches a controller being
    // destroyed.
    m_Connections.disconnectAll();
    m_pGameSession.reset();
}

void TDeathDialogController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A dialog from the previous session is closed and its connections cut first, so a click
    // cannot reach the old session's handlers.
    closeDialog();
    m_Connections.disconnectAll();
    // A shop wish belongs to the session it was made in.
    m_OpenStoreAfterWorldEntered = false;
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        return;
    }
    // Without a game handler no death request arrives and accept sends nothing, while the discard
    // and store buttons stay connected.
    const auto pGameHandler = m_pGameSession->getGameProtocolMessageHandler();
    if (pGameHandler)
    {
        m_Connections.add(connect(pGameHandler.get(),
                                  &game::TGameProtocolMessageHandler::requestOpenDeathDialog, this,
                                  [this](game::EDeathType DeathType, game::TFairFightFactor FairFightFactor)
                                  {
                                      // A burst of deaths builds the dialog once, with the last.
                                      showDeadMessageBy(static_cast<int>(DeathType), FairFightFactor,
                                                        &TMessageDialogController::showMessageOncePerTurn);
                                  }));
        // Accepting goes straight to the handler, which sends the enter-world message.
        m_Connections.add(connect(this, &TMessageDialogController::acceptClicked, pGameHandler.get(),
                                  &game::TGameProtocolMessageHandler::emitSendEnterWorldMessage));
    }
    m_Connections.add(connect(this, &TMessageDialogController::discardClicked, this,
                              &TDeathDialogController::onLogoutRequested));
    m_Connections.add(connect(this, &TMessageDialogController::buttonClicked, this,
                              &TDeathDialogController::onButtonClicked));
    // The store wish is carried out only through worldEntered; without a player handler it is
    // never acted on.
    if (const auto pPlayerHandler = m_pGameSession->getPlayerProtocolMessageHandler())
    {
        m_Connections.add(connect(pPlayerHandler.get(), &game::TPlayerProtocolMessageHandler::worldEntered,
                                  this, &TDeathDialogController::onWorldEntered));
    }
}

void TDeathDialogController::showDeadMessage(int DeathKind, quint8 Percentage)
{
    // This public slot shows the dialog at once, while the session's death requests go through
    // showMessageOncePerTurn.
    showDeadMessageBy(DeathKind, Percentage, &TMessageDialogController::showMessage);
}

void TDeathDialogController::showDeadMessageBy(int DeathKind, quint8 Percentage, TShowMessage pShow)
{
    QString text;
    switch (DeathKind)
    {
    case game::DEATH_TYPE_REGULAR:
        text = qtTrId("death_dialog_regular_death");
        break;
    case game::DEATH_TYPE_UNFAIR:
        text = qtTrId("death_dialog_unfair_death").arg(Percentage);
        break;
    case game::DEATH_TYPE_ADVENTURERS_BLESSING:
        text = qtTrId("death_dialog_adventurers_blessing");
        break;
    case game::DEATH_TYPE_NO_PENALTY:
        text = qtTrId("death_dialog_no_penalty");
        break;
    default:
        // Unknown kinds return before any button is built, so no dialog appears.
        return;
    }
    // The store button comes first, followed by OK and Cancel in the order okCancelButtons returns
    // them.
    TMessageDialogButtons buttons{TMessageDialogButton(
        static_cast<EMessageDialogButtonIdentifier>(StoreButtonIdentifier), qtTrId("store"), 0)};
    const TMessageDialogButtons okCancel = okCancelButtons();
    buttons.insert(buttons.end(), okCancel.begin(), okCancel.end());
    (this->*pShow)(qtTrId("death_dialog_caption"), text, buttons);
}

void TDeathDialogController::onButtonClicked(EMessageDialogButtonIdentifier ButtonIdentifier)
{
    // Other buttons are handled through the base's accept and discard signals.
    if (static_cast<int>(ButtonIdentifier) != StoreButtonIdentifier)
    {
        return;
    }
    // The flag is set before acceptClicked, so the worldEntered that follows the enter-world
    // message finds it set.
    m_OpenStoreAfterWorldEntered = true;
    emit acceptClicked();
}

void TDeathDialogController::onLogoutRequested()
{
    emit publishGameAction(std::make_shared<input::TGameActionQuitGame>(1));
}

void TDeathDialogController::onWorldEntered()
{
    if (!m_pGameSession || !m_OpenStoreAfterWorldEntered)
    {
        return;
    }
    // Cleared before opening, so a later world entry, such as after the next death answered with
    // OK, does not open the store again.
    m_OpenStoreAfterWorldEntered = false;
    if (const auto pStoreHandler = m_pGameSession->getStoreProtocolMessageHandler())
    {
        pStoreHandler->openStore(DeathStoreServiceType);
    }
}

} // namespace quelm::gamewindow
