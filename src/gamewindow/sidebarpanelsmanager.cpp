/*
 * Builds the fixed panels of sidebar 0, each a controller created over a QML item loaded from a
 * resource document, and routes their game-action, options-display and premium-visibility signals
 * to this manager's own signals. It then hands the panels to the sidebar manager in the order read
 * from the client options. A type without a panel, which can only be the minimap when its services
 * are incomplete, gets a reserved panel number so that its place survives. The premium panel
 * always goes after the ordered ones. currentOrder turns the panels' numbers back into an order,
 * which the destructor stores quietly into the options.
 */
#include "gamewindow/sidebarpanelsmanager.h"

#include "config/clientoptions.h"
#include "gamewindow/buttonbarcontroller.h"
#include "gamewindow/hitpointmanabarcontroller.h"
#include "gamewindow/minimapcontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/premiumpanelcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "qmlcomponents/qmlitemfactory.h"

#include <QtCore/QSignalBlocker>
#include <QtQuick/QQuickItem>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// Loads the document into an item, builds the controller from the forwarded arguments and attaches
// the item; the caller then owns the returned controller, as the destructor's deletes show.
template <typename TController, typename... TArguments>
TController* createPanel(const char* pUrl, QQmlEngine* pEngine, TArguments&&... Arguments)
{
    QQuickItem* pItem =
        qmlcomponents::createQmlItem(QUrl(QString::fromLatin1(pUrl)), pEngine, nullptr, nullptr);
    auto* pController = new TController(std::forward<TArguments>(Arguments)...);
    pController->setPanelQuickItem(pItem);
    return pController;
}

// The type's value is its slot in m_KeptPlaces, so only values below PanelTypeCount may come here;
// every caller takes them from panelOrderFrom or from a loop bounded by that count.
std::size_t indexOf(EPanelType Type)
{
    return static_cast<std::size_t>(Type);
}

} // namespace

// Saved types come first in their saved order, then every type the save lacks, in value order; the
// second pass drops repeats and out-of-range values. Example: saved {2, 0, 2, 7} grows to {2, 0,
// 2, 7, 1, 3} and filters to {2, 0, 1, 3}.
std::vector<EPanelType> panelOrderFrom(const std::vector<EPanelType>& SavedOrder)
{
    std::vector<EPanelType> all = SavedOrder;
    for (int type = 0; type < PanelTypeCount; ++type)
    {
        if (std::find(all.begin(), all.end(), static_cast<EPanelType>(type)) == all.end())
        {
            all.push_back(static_cast<EPanelType>(type));
        }
    }
    std::vector<EPanelType> order;
    for (const EPanelType Type : all)
    {
        const int Value = static_cast<int>(Type);
        if (Value >= 0 && Value < PanelTypeCount &&
            std::find(order.begin(), order.end(), Type) == order.end())
        {
            order.push_back(Type);
        }
    }
    return order;
}

TSidebarPanelsManager::TSidebarPanelsManager(std::shared_ptr<TSidebarManager> pSidebarManager,
                                             std::shared_ptr<config::TClientOptions> pOptions,
                                             std::shared_ptr<input::TGameActionRuleSet> pMouseMapper,
                                             QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine,
                                             const TMinimapPanelServices& MinimapServices,
                                             const TSlotInteractionServices& InventoryServices)
    : m_pOptions(std::move(pOptions)), m_pSidebarManager(std::move(pSidebarManager))
{
    m_pHitpointManabarPanel =
        createPanel<THitpointManabarController>("qrc:/qml/HitpointsManaPanel.qml", pEngine);
    m_pButtonBarPanel = createPanel<TButtonBarController>("qrc:/qml/ButtonBarPanel.qml", pEngine, m_pOptions,
                                                          pEngine, pGameWindowQuickItem);
    m_pPremiumPanel = createPanel<TPremiumPanelController>("qrc:/qml/PremiumPanel.qml", pEngine, m_pOptions);
    // Without all three services no minimap panel exists; panel() then returns null for it, and
    // placePanels keeps its place by a reserved number.
    if (MinimapServices.tileStorage && MinimapServices.markerStorage && MinimapServices.mouseMapper)
    {
        m_pMinimapPanel = createPanel<TMinimapController>(
            "qrc:/qml/MinimapPanel.qml", pEngine, MinimapServices.tileStorage, MinimapServices.markerStorage,
            MinimapServices.mouseMapper, m_pOptions);
        connect(m_pMinimapPanel, &TMinimapController::publishGameAction, this,
                &TSidebarPanelsManager::publishGameAction);
    }

    // The caller's own mouse rules win over the rule set passed separately, while the options are
    // always this manager's.
    TSlotInteractionServices inventoryServices = InventoryServices;
    if (!inventoryServices.pMouseRules)
    {
        inventoryServices.pMouseRules = std::move(pMouseMapper);
    }
    inventoryServices.pOptions = m_pOptions;
    m_pInventoryPanel = createPanel<TPlayerInventoryAndStatusController>("qrc:/qml/inventory.qml", pEngine,
                                                                         m_pOptions, inventoryServices);
    connect(m_pInventoryPanel, &TPlayerInventoryAndStatusController::publishGameAction, this,
            &TSidebarPanelsManager::publishGameAction);

    connect(m_pButtonBarPanel, &TButtonBarController::publishGameAction, this,
            &TSidebarPanelsManager::publishGameAction);
    connect(m_pPremiumPanel, &TPremiumPanelController::publishGameAction, this,
            &TSidebarPanelsManager::publishGameAction);
    connect(m_pButtonBarPanel, &TButtonBarController::requestOptionsDisplay, this,
            &TSidebarPanelsManager::requestOptionsDisplay);
    connect(m_pPremiumPanel, &TPremiumPanelController::isVisibleChanged, this,
            &TSidebarPanelsManager::premiumPanelIsVisibleChanged);

    // The first placement adds every panel; renumbering is left to later reorders from the
    // options.
    placePanels(false);
}

TSidebarPanelsManager::~TSidebarPanelsManager()
{
    {
        // At exit the other controllers may have lost their documents already: the order is
        // stored quietly and written with the options' last save.
        const QSignalBlocker Quiet(m_pOptions.get());
        savePanelOrder();
    }
    delete m_pMinimapPanel;
    delete m_pInventoryPanel;
    delete m_pPremiumPanel;
    delete m_pButtonBarPanel;
    delete m_pHitpointManabarPanel;
}

// The premium panel is never returned here: placePanels and currentOrder treat it apart from the
// ordered types.
TSidebarPanelControllerBase* TSidebarPanelsManager::panel(EPanelType Type) const
{
    switch (Type)
    {
    case EPanelType::HitpointManabar:
        return m_pHitpointManabarPanel;
    case EPanelType::Buttons:
        return m_pButtonBarPanel;
    case EPanelType::Minimap:
        return m_pMinimapPanel;
    case EPanelType::InventoryStatus:
        return m_pInventoryPanel;
    }
    return nullptr;
}

// Missing options give the default order. Each existing panel is added on the first call and
// renumbered on later ones. An absent panel gets a freshly reserved number on every call, which
// replaces the one kept before and is -1 while there are no sidebars.
void TSidebarPanelsManager::placePanels(bool Renumber)
{
    const std::vector<EPanelType> Order = panelOrderFrom(
        m_pOptions ? m_pOptions->sidebarPanelsManagerOptions().panelsOrder : std::vector<EPanelType>{});
    for (const EPanelType Type : Order)
    {
        TSidebarPanelControllerBase* pPanel = panel(Type);
        if (pPanel == nullptr)
        {
            m_KeptPlaces[indexOf(Type)] = m_pSidebarManager->reservePanelIdentifier();
        }
        else if (Renumber)
        {
            m_pSidebarManager->renumberPanel(pPanel);
        }
        else
        {
            m_pSidebarManager->addPanel(pPanel);
        }
    }
    // The premium panel is placed after all ordered panels, both on first placement and on
    // renumbering.
    if (Renumber)
    {
        m_pSidebarManager->renumberPanel(m_pPremiumPanel);
    }
    else
    {
        m_pSidebarManager->addPanel(m_pPremiumPanel);
    }
}

std::vector<EPanelType> TSidebarPanelsManager::currentOrder() const
{
    // Each type is paired with its panel's current number or its reserved one, and the stable sort
    // keeps value order for equal numbers. Example: numbers 3, 1, 2, 0 for type values 0 to 3 give
    // the order {3, 1, 2, 0}.
    std::vector<std::pair<int, EPanelType>> places;
    for (int type = 0; type < PanelTypeCount; ++type)
    {
        const auto Type = static_cast<EPanelType>(type);
        const TSidebarPanelControllerBase* pPanel = panel(Type);
        places.emplace_back(pPanel != nullptr ? pPanel->identifier() : m_KeptPlaces[indexOf(Type)], Type);
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& Left, const auto& Right) { return Left.first < Right.first; });
    std::vector<EPanelType> order;
    for (const auto& [Identifier, Type] : places)
    {
        order.push_back(Type);
    }
    return order;
}

void TSidebarPanelsManager::savePanelOrder()
{
    if (!m_pOptions)
    {
        return;
    }
    // A panel whose item has gone (its sidebar was torn down first) no longer knows its place:
    // then the order read at start stays as it is.
    for (int type = 0; type < PanelTypeCount; ++type)
    {
        const TSidebarPanelControllerBase* pPanel = panel(static_cast<EPanelType>(type));
        if (pPanel != nullptr && pPanel->identifier() < 0)
        {
            return;
        }
    }
    // A default-constructed options value is filled with just the new order and replaces the
    // stored one.
    config::TSidebarPanelsManagerOptions options;
    options.panelsOrder = currentOrder();
    m_pOptions->setSidebarPanelsManagerOptions(options);
}

// Re-reads the order from the options and renumbers the existing panels rather than adding them a
// second time.
void TSidebarPanelsManager::reorderPanelsFromClientOptions()
{
    placePanels(true);
}

void TSidebarPanelsManager::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Each panel takes the same session; the button bar also closes its logout dialog and
    // reconnects its store button, and the minimap is skipped when it does not exist.
    m_pHitpointManabarPanel->setGameSession(pGameSession);
    m_pPremiumPanel->setGameSession(pGameSession);
    m_pButtonBarPanel->closeLogoutDialog();
    m_pButtonBarPanel->storeButton().connectToGameSession(pGameSession);
    m_pInventoryPanel->setGameSession(pGameSession);
    if (m_pMinimapPanel)
    {
        m_pMinimapPanel->setGameSession(pGameSession);
    }
}

void TSidebarPanelsManager::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumPanel->setPremiumTimeStorage(std::move(pPremiumTimeStorage));
}

void TSidebarPanelsManager::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // The action reaches the minimap, the inventory and the premium panel in that order; the
    // premium panel, as the last user, receives the moved pointer.
    if (m_pMinimapPanel)
    {
        m_pMinimapPanel->handleGameAction(pGameAction);
    }
    m_pInventoryPanel->handleGameAction(pGameAction);
    m_pPremiumPanel->handleGameAction(std::move(pGameAction));
}

} // namespace quelm::gamewindow
