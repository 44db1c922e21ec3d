/*
 * Puts the character selection controller behind the authentication library's interface. Each
 * interface call is passed on unchanged to the shared controller. The controller's login request,
 * game actions and abort are re-emitted as the interface's signals.
 */
#include "gamewindow/characterselectionloginbinding.h"

#include "gamewindow/characterselectioncontroller.h"

namespace quelm::gamewindow
{

TCharacterSelectionLoginBinding::TCharacterSelectionLoginBinding(
    std::shared_ptr<TCharacterSelectionController> pController)
    : m_pController(std::move(pController))
{
    // The interface signal carries no data. The login side reads the chosen record through
    // selectedCharacters, which is already filled when this signal fires.
    connect(m_pController.get(), &TCharacterSelectionController::requestCharacterLogin, this,
            [this]() { emit requestCharacterLogin(); });
    // Game actions such as the get-premium request are passed on unchanged.
    connect(m_pController.get(), &TCharacterSelectionController::publishGameAction, this,
            &TCharacterSelectionLoginBinding::publishGameAction);
    // Both a Cancel click and the auto-close timeout end up here.
    connect(m_pController.get(), &TCharacterSelectionController::abort, this,
            &TCharacterSelectionLoginBinding::abort);
}

void TCharacterSelectionLoginBinding::setCharacterListAndWorlds(
    const authentication::TCharacterList& Characters, const authentication::TWorldList& Worlds)
{
    m_pController->setCharactersAndWorlds(Characters, Worlds);
}

void TCharacterSelectionLoginBinding::setPremiumState(int PremiumState, std::uint16_t RemainingPremiumDays)
{
    m_pController->setAccountPremiumStatus(PremiumState, RemainingPremiumDays);
}

void TCharacterSelectionLoginBinding::setAccountStatus(int AccountStatus)
{
    m_pController->setAccountStatus(AccountStatus);
}

void TCharacterSelectionLoginBinding::setLastSelectedCharacterName(const QString& CharacterName)
{
    m_pController->setLastSelectedCharacterName(CharacterName);
}

void TCharacterSelectionLoginBinding::showDialog()
{
    m_pController->showDialog();
}

void TCharacterSelectionLoginBinding::closeDialog()
{
    m_pController->closeDialog();
}

void TCharacterSelectionLoginBinding::loginCharacterDirectly(const QString& CharacterName)
{
    // The character is confirmed by name without user input. An unknown name starts nothing.
    m_pController->loginCharacterByName(CharacterName);
}

void TCharacterSelectionLoginBinding::clearTutorialFlag(const QString& CharacterName)
{
    m_pController->clearTutorialFlag(CharacterName);
}

authentication::TSelectedCharacterList TCharacterSelectionLoginBinding::selectedCharacters() const
{
    return m_pController->selectedCharacters();
}

} // namespace quelm::gamewindow
