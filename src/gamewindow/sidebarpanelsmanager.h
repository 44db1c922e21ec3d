#pragma once

#include "config/optionenumerations.h"
#include "gamewindow/objectslotinteraction.h"

#include <QtCore/QObject>

#include <array>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPremiumTimeStorage;
} // namespace quelm::game
namespace quelm::input
{
class IGameAction;
class TGameActionRuleSet;
class TMouseInputToGameActionMapper;
} // namespace quelm::input
namespace quelm::minimap
{
class TMinimapMarkerStorage;
class TMinimapTileStorage;
} // namespace quelm::minimap

namespace quelm::gamewindow
{

class TButtonBarController;
class THitpointManabarController;
class TMinimapController;
class TPlayerInventoryAndStatusController;
class TPremiumPanelController;
class TSidebarManager;
class TSidebarPanelControllerBase;

using EPanelType = config::ESidebarPanel;
constexpr int PanelTypeCount = 4;

// The order of the fixed panels: the saved order, then the missing types; repetitions and unknown
// values place nothing.
std::vector<EPanelType> panelOrderFrom(const std::vector<EPanelType>& SavedOrder);

// What the minimap panel shows and how its clicks are read; without them there is no minimap panel.
struct TMinimapPanelServices
{
    std::shared_ptr<minimap::TMinimapTileStorage> tileStorage;
    std::shared_ptr<minimap::TMinimapMarkerStorage> markerStorage;
    std::shared_ptr<input::TMouseInputToGameActionMapper> mouseMapper;
};

// Creates the fixed panels of sidebar 0, places them in the saved order, hands them the game
// session and the game actions, and saves their order at exit.
class TSidebarPanelsManager : public QObject
{
    Q_OBJECT

public:
    TSidebarPanelsManager(std::shared_ptr<TSidebarManager> pSidebarManager,
                          std::shared_ptr<config::TClientOptions> pOptions,
                          std::shared_ptr<input::TGameActionRuleSet> pMouseMapper,
                          QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine,
                          const TMinimapPanelServices& MinimapServices = {},
                          const TSlotInteractionServices& InventoryServices = {});
    ~TSidebarPanelsManager() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);

    TButtonBarController* buttonBar() const { return m_pButtonBarPanel; }
    THitpointManabarController* hitpointManabar() const { return m_pHitpointManabarPanel; }
    TPremiumPanelController* premiumPanel() const { return m_pPremiumPanel; }
    TMinimapController* minimapPanel() const { return m_pMinimapPanel; }
    TPlayerInventoryAndStatusController* inventoryPanel() const { return m_pInventoryPanel; }
    // The panel of a type, or null while that kind of panel does not exist yet.
    TSidebarPanelControllerBase* panel(EPanelType Type) const;
    std::vector<EPanelType> currentOrder() const;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void requestOptionsDisplay();
    void premiumPanelIsVisibleChanged(bool Visible);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void reorderPanelsFromClientOptions();

private:
    void placePanels(bool Renumber);
    void savePanelOrder();

    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    THitpointManabarController* m_pHitpointManabarPanel = nullptr;
    TButtonBarController* m_pButtonBarPanel = nullptr;
    TPremiumPanelController* m_pPremiumPanel = nullptr;
    TMinimapController* m_pMinimapPanel = nullptr;
    TPlayerInventoryAndStatusController* m_pInventoryPanel = nullptr;
    // A panel that does not exist keeps its place by number.
    std::array<int, PanelTypeCount> m_KeptPlaces{};
};

} // namespace quelm::gamewindow
