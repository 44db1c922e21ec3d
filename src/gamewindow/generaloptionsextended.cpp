/*
 * Adds to the general options the answers that depend on the game session and the premium time
 * storage. Each setter of that state emits settingsChanged, so the page re-reads every derived
 * property. The premium rule gates both whether the panel box may change and whether a new wish is
 * stored.
 */
#include "gamewindow/generaloptionsextended.h"

#include "game/premiumtimestorage.h"
#include "session/igamesession.h"

namespace quelm::gamewindow
{

TGeneralOptionsExtended::TGeneralOptionsExtended(QObject* pParent) : config::TGeneralOptions(pParent) {}

TGeneralOptionsExtended::~TGeneralOptionsExtended() = default;

bool TGeneralOptionsExtended::canChangePvPFrameSetting() const
{
    // With no session nothing forbids the change, so the setting stays editable.
    return m_pGameSession ? m_pGameSession->canChangePvPFrameSetting() : true;
}

bool TGeneralOptionsExtended::canChangeShowPremiumPanel() const
{
    // Unlike the PvP setting, no session means the panel may not be changed.
    return m_pGameSession && premiumRuleHolds();
}

void TGeneralOptionsExtended::setDesiredPremiumPanelVisibility(bool Visible)
{
    if (!premiumRuleHolds())
    {
        return;
    }
    m_PremiumPanelChoice = Visible;
    if (Visible == desiredIsPremiumPanelVisible())
    {
        return;
    }
    // The base emits its own changed; the page follows settingsChanged first.
    config::TGeneralOptions::TValues values = this->values();
    values.desiredIsPremiumPanelVisible = Visible;
    // blockSignals silences every signal this object would emit inside setValues; only the two
    // emits below reach listeners.
    blockSignals(true);
    setValues(values);
    blockSignals(false);
    emit settingsChanged();
    emit changed();
}

void TGeneralOptionsExtended::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    emit settingsChanged();
}

void TGeneralOptionsExtended::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
    emit settingsChanged();
}

void TGeneralOptionsExtended::setPremiumPanelVisible(bool Visible)
{
    if (Visible == m_IsPremiumPanelVisible)
    {
        return;
    }
    m_IsPremiumPanelVisible = Visible;
    emit settingsChanged();
}

bool TGeneralOptionsExtended::premiumRuleHolds() const
{
    // Passes when no storage is set or any one of the three checks is true; a storage reporting
    // false for all three refuses.
    return !m_pPremiumTimeStorage || m_pPremiumTimeStorage->isPremium() ||
           m_pPremiumTimeStorage->hasRemainingPremiumTime() || m_pPremiumTimeStorage->hasPremiumData();
}

} // namespace quelm::gamewindow
