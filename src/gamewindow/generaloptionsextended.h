#pragma once

#include "config/generaloptions.h"

#include <memory>
#include <optional>

namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game

namespace quelm::gamewindow
{

// The general options as the option page edits them, with what the page needs to know of the
// running game: whether the PvP frames and the premium panel may be changed, and the panel's state.
class TGeneralOptionsExtended : public config::TGeneralOptions
{
    Q_OBJECT
    Q_PROPERTY(bool canChangePvPFrameSetting READ canChangePvPFrameSetting NOTIFY settingsChanged)
    Q_PROPERTY(bool canChangeShowPremiumPanel READ canChangeShowPremiumPanel NOTIFY settingsChanged)
    Q_PROPERTY(bool isPremiumPanelVisible READ isPremiumPanelVisible NOTIFY settingsChanged)
    Q_PROPERTY(bool desiredIsPremiumPanelVisible READ desiredIsPremiumPanelVisible WRITE
                   setDesiredPremiumPanelVisibility NOTIFY settingsChanged)

public:
    explicit TGeneralOptionsExtended(QObject* pParent = nullptr);
    ~TGeneralOptionsExtended() override;

    bool canChangePvPFrameSetting() const;
    bool canChangeShowPremiumPanel() const;
    bool isPremiumPanelVisible() const { return m_IsPremiumPanelVisible; }
    // Refused unless the premium rule holds. The page writes it when the player sets the box, so
    // the write is kept as the player's choice even when the wish already held the value.
    void setDesiredPremiumPanelVisibility(bool Visible);
    // The panel as the player last set the box since the choice was last forgotten; none before.
    std::optional<bool> premiumPanelChoice() const { return m_PremiumPanelChoice; }
    void forgetPremiumPanelChoice() { m_PremiumPanelChoice.reset(); }

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);
    void setPremiumPanelVisible(bool Visible);

signals:
    void settingsChanged();

private:
    // A known free account without any premium data may not show the panel.
    bool premiumRuleHolds() const;

    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
    bool m_IsPremiumPanelVisible = false;
    std::optional<bool> m_PremiumPanelChoice;
};

} // namespace quelm::gamewindow
