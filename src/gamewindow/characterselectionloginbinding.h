#pragma once

#include "authentication/icharacterselectioncontroller.h"

#include <memory>

namespace quelm::gamewindow
{

class TCharacterSelectionController;

// Lets the login state machine drive the character selection dialog through the interface the
// authentication library declares (it is built before the dialogs exist).
class TCharacterSelectionLoginBinding : public authentication::ICharacterSelectionController
{
    Q_OBJECT

public:
    explicit TCharacterSelectionLoginBinding(std::shared_ptr<TCharacterSelectionController> pController);

    void setCharacterListAndWorlds(const authentication::TCharacterList& Characters,
                                   const authentication::TWorldList& Worlds) override;
    void setPremiumState(int PremiumState, std::uint16_t RemainingPremiumDays) override;
    void setAccountStatus(int AccountStatus) override;
    void setLastSelectedCharacterName(const QString& CharacterName) override;
    void showDialog() override;
    void closeDialog() override;
    void loginCharacterDirectly(const QString& CharacterName) override;
    void clearTutorialFlag(const QString& CharacterName) override;
    authentication::TSelectedCharacterList selectedCharacters() const override;

    const std::shared_ptr<TCharacterSelectionController>& controller() const { return m_pController; }

private:
    std::shared_ptr<TCharacterSelectionController> m_pController;
};

} // namespace quelm::gamewindow
