#pragma once

#include "authentication/icharacterselectioncontroller.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::gamewindow
{

// The character list dialog: the account's characters with their worlds, the premium state and
// the account status, the character chosen for the next game and the one chosen last time.
class TCharacterSelectionController : public authentication::ICharacterSelectionController
{
    Q_OBJECT
    Q_PROPERTY(int lastSelectedIndex READ lastSelectedIndex NOTIFY characterListChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    // Location of the worlds whose players may choose the unprotected address.
    static constexpr std::int32_t UnprotectedAddressLocation = 3;

    explicit TCharacterSelectionController(QObject* pParent = nullptr);
    ~TCharacterSelectionController() override;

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

    // The player's choice in the dialog; false when the index names no character of a known world.
    Q_INVOKABLE bool selectCharacter(int Index);
    // Asks for the login of the selected character; nothing when none is selected.
    Q_INVOKABLE void requestLoginOfSelectedCharacter();
    Q_INVOKABLE void cancel();
    // For worlds of the unprotected-address location: connect to the unprotected address.
    Q_INVOKABLE void setUseUnprotectedAddress(bool UseUnprotectedAddress);

    const authentication::TCharacterList& characters() const { return m_Characters; }
    const authentication::TWorldList& worlds() const { return m_Worlds; }
    int premiumState() const { return m_PremiumState; }
    int remainingPremiumDays() const { return m_RemainingPremiumDays; }
    int accountStatus() const { return m_AccountStatus; }
    const QString& lastSelectedCharacterName() const { return m_LastSelectedCharacterName; }
    int lastSelectedIndex() const;
    bool isVisible() const { return m_Visible; }

signals:
    void characterListChanged();
    void visibleChanged();

private:
    int indexOfCharacter(const QString& CharacterName) const;

    authentication::TCharacterList m_Characters;
    authentication::TWorldList m_Worlds;
    int m_PremiumState = 0;
    int m_RemainingPremiumDays = 0;
    int m_AccountStatus = 0;
    QString m_LastSelectedCharacterName;
    int m_SelectedIndex = -1;
    bool m_UseUnprotectedAddress = false;
    bool m_Visible = false;
};

} // namespace quelm::gamewindow
