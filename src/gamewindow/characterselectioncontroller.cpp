#include "gamewindow/characterselectioncontroller.h"

namespace quelm::gamewindow
{

TCharacterSelectionController::TCharacterSelectionController(QObject* pParent)
    : ICharacterSelectionController(pParent)
{
}

TCharacterSelectionController::~TCharacterSelectionController() = default;

void TCharacterSelectionController::setCharacterListAndWorlds(
    const authentication::TCharacterList& Characters, const authentication::TWorldList& Worlds)
{
    m_Characters = Characters;
    m_Worlds = Worlds;
    // A choice made in an earlier list must not carry over to a character of the new one.
    m_SelectedIndex = -1;
    emit characterListChanged();
}

void TCharacterSelectionController::setPremiumState(int PremiumState, std::uint16_t RemainingPremiumDays)
{
    m_PremiumState = PremiumState;
    m_RemainingPremiumDays = RemainingPremiumDays;
}

void TCharacterSelectionController::setAccountStatus(int AccountStatus)
{
    m_AccountStatus = AccountStatus;
}

void TCharacterSelectionController::setLastSelectedCharacterName(const QString& CharacterName)
{
    if (CharacterName == m_LastSelectedCharacterName)
    {
        return;
    }
    m_LastSelectedCharacterName = CharacterName;
    emit characterListChanged();
}

void TCharacterSelectionController::showDialog()
{
    if (!m_Visible)
    {
        m_Visible = true;
        emit visibleChanged();
    }
}

void TCharacterSelectionController::closeDialog()
{
    if (m_Visible)
    {
        m_Visible = false;
        emit visibleChanged();
    }
}

void TCharacterSelectionController::loginCharacterDirectly(const QString& CharacterName)
{
    if (selectCharacter(indexOfCharacter(CharacterName)))
    {
        emit requestCharacterLogin();
    }
}

void TCharacterSelectionController::clearTutorialFlag(const QString& CharacterName)
{
    for (authentication::TCharacterData& Character : m_Characters)
    {
        if (Character.name == CharacterName)
        {
            Character.tutorial = false;
        }
    }
}

authentication::TSelectedCharacterList TCharacterSelectionController::selectedCharacters() const
{
    if (m_SelectedIndex < 0 || m_SelectedIndex >= static_cast<int>(m_Characters.size()))
    {
        return {};
    }
    const authentication::TCharacterData& Character = m_Characters[static_cast<std::size_t>(m_SelectedIndex)];
    const auto World = m_Worlds.find(Character.worldId);
    if (World == m_Worlds.end())
    {
        return {};
    }
    authentication::TSelectedCharacter Selected;
    Selected.characterName = Character.name;
    Selected.address = World->second.location == UnprotectedAddressLocation && m_UseUnprotectedAddress
                           ? World->second.unprotectedAddress
                           : World->second.protectedAddress;
    Selected.port = World->second.port;
    Selected.worldName = World->second.name;
    Selected.tutorial = Character.tutorial;
    Selected.isMale = Character.isMale;
    return {Selected};
}

bool TCharacterSelectionController::selectCharacter(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(m_Characters.size()) ||
        m_Worlds.count(m_Characters[static_cast<std::size_t>(Index)].worldId) == 0)
    {
        return false;
    }
    m_SelectedIndex = Index;
    return true;
}

void TCharacterSelectionController::requestLoginOfSelectedCharacter()
{
    if (!selectedCharacters().empty())
    {
        emit requestCharacterLogin();
    }
}

void TCharacterSelectionController::cancel()
{
    emit abort();
}

void TCharacterSelectionController::setUseUnprotectedAddress(bool UseUnprotectedAddress)
{
    m_UseUnprotectedAddress = UseUnprotectedAddress;
}

int TCharacterSelectionController::lastSelectedIndex() const
{
    return m_LastSelectedCharacterName.isEmpty() ? -1 : indexOfCharacter(m_LastSelectedCharacterName);
}

int TCharacterSelectionController::indexOfCharacter(const QString& CharacterName) const
{
    for (std::size_t Index = 0; Index < m_Characters.size(); ++Index)
    {
        if (m_Characters[Index].name == CharacterName)
        {
            return static_cast<int>(Index);
        }
    }
    return -1;
}

} // namespace quelm::gamewindow
