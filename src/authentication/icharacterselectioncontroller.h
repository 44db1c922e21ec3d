#pragma once

#include "authentication/characterdata.h"
#include "authentication/selectedcharacter.h"
#include "authentication/worlddata.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::authentication
{

// What the login drives of the character list dialog. The dialog itself belongs to the game
// window, which is built after this library; it implements this interface.
class ICharacterSelectionController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ICharacterSelectionController() override = default;

    virtual void setCharacterListAndWorlds(const TCharacterList& Characters, const TWorldList& Worlds) = 0;
    // Premium state 0 free, 1 premium, 2 premium with time left (as the premium time storage counts).
    virtual void setPremiumState(int PremiumState, std::uint16_t RemainingPremiumDays) = 0;
    // 0 normal, 1 frozen, 2 suspended.
    virtual void setAccountStatus(int AccountStatus) = 0;
    // Remembers the character as the last selected one; an empty name clears it.
    virtual void setLastSelectedCharacterName(const QString& CharacterName) = 0;
    virtual void showDialog() = 0;
    virtual void closeDialog() = 0;
    // Selects the named character and requests its login without showing the dialog.
    virtual void loginCharacterDirectly(const QString& CharacterName) = 0;
    virtual void clearTutorialFlag(const QString& CharacterName) = 0;
    virtual TSelectedCharacterList selectedCharacters() const = 0;

signals:
    void requestCharacterLogin();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void abort();
};

} // namespace quelm::authentication
