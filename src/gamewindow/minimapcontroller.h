#pragma once

#include "gamemodel/gameactionlist.h"
#include "gamemodel/worldmapcoordinate.h"
#include "minimap/sidebarpanelcontrollerbase.h"
#include "shared/onceperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::creatures
{
class TCreature;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
class TMouseInputToGameActionMapper;
} // namespace quelm::input
namespace quelm::minimap
{
class TMinimapGameActionProvider;
class TMinimapMarkerOverlayController;
class TMinimapMarkerRenderProvider;
class TMinimapMarkerStorage;
class TMinimapQuickItem;
class TMinimapRenderProvider;
class TMinimapTileStorage;
class TMinimapVisibleArea;
} // namespace quelm::minimap

namespace quelm::gamewindow
{

// Which way a click on the compass rose scrolls, in fields, at the area's scale (2 to the zoom
// exponent); a click near the centre (none) centres on the player instead.
struct TRoseScroll
{
    bool centre = false;
    int deltaX = 0;
    int deltaY = 0;
};
TRoseScroll roseScroll(double NormalizedX, double NormalizedY, float Scale);

// Drags of a few pixels add up: the fields a drag scrolls, with the fraction kept for the next.
struct TDragScroll
{
    int deltaX = 0;
    int deltaY = 0;
    float remainderX = 0.0f;
    float remainderY = 0.0f;
};
TDragScroll dragScroll(int DeltaX, int DeltaY, float Scale, float RemainderX, float RemainderY);

// The minimap panel: the explored map around the player with its markers. It follows the player,
// keeps the tile storage to the tiles around what it shows, and turns the buttons, the rose,
// drags, clicks and the minimap hotkeys into changes of the visible area or into game actions.
class TMinimapController : public TSidebarPanelControllerBase
{
    Q_OBJECT

public:
    static constexpr int MinimapClickArea = 5;
    static constexpr int MinimapCursorRegion = 4;

    TMinimapController(std::shared_ptr<minimap::TMinimapTileStorage> pTileStorage,
                       std::shared_ptr<minimap::TMinimapMarkerStorage> pMarkerStorage,
                       std::shared_ptr<input::TMouseInputToGameActionMapper> pMouseMapper,
                       std::shared_ptr<config::TClientOptions> pOptions);
    ~TMinimapController() override;

    void setPanelQuickItem(QQuickItem* pItem) override;
    void releasePanelQuickItem() override;
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);

    const std::shared_ptr<minimap::TMinimapVisibleArea>& visibleArea() const { return m_pVisibleArea; }
    minimap::TMinimapMarkerOverlayController* markerOverlay() const { return m_pMarkerOverlay.get(); }

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void updateMinimapVisibleAreaFromQuickitemSize();
    void onPlayerPositionChanged();
    void onMinimapDataChanged();
    void onZoomOutButtonClicked();
    void onZoomInButtonClicked();
    void onMoveUpButtonClicked();
    void onMoveDownButtonClicked();
    void onCenterButtonClicked();
    void onRoseClicked(double NormalizedX, double NormalizedY);
    void onMinimapDragged(int DeltaX, int DeltaY);
    void onMinimapClick(int X, int Y, int TriggeringMouseButton, int Modifiers);
    void onMinimapMouseMoved(int X, int Y);
    void onMinimapMarkerClick(QObject* pMinimapMarkerQmlRenderInfo, int TriggeringMouseButton, int Modifiers);
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void updateMouseCursor();

private:
    void connectToPlayer(const std::shared_ptr<creatures::TCreature>& pPlayer);
    void updateMinimap();
    bool isPlayerPlaced() const;
    bool isCrosshairDark() const;
    void performMouseAction(const input::TGameActionList& GameActions, int Button, int Modifiers,
                            const std::vector<int>& ContextMenuOrder);

    std::shared_ptr<creatures::TCreature> m_pPlayerCreature;
    worldmap::TWorldMapCoordinate m_PlayerPosition;
    QPointer<minimap::TMinimapQuickItem> m_pMinimapItem;
    std::shared_ptr<minimap::TMinimapVisibleArea> m_pVisibleArea;
    std::shared_ptr<minimap::TMinimapTileStorage> m_pTileStorage;
    std::shared_ptr<minimap::TMinimapMarkerStorage> m_pMarkerStorage;
    std::shared_ptr<minimap::TMinimapRenderProvider> m_pRenderProvider;
    std::shared_ptr<minimap::TMinimapMarkerRenderProvider> m_pMarkerRenderProvider;
    std::shared_ptr<minimap::TMinimapMarkerOverlayController> m_pMarkerOverlay;
    std::shared_ptr<minimap::TMinimapGameActionProvider> m_pGameActionProvider;
    std::shared_ptr<input::TMouseInputToGameActionMapper> m_pMouseMapper;
    int m_MouseX = 0;
    int m_MouseY = 0;
    ::shared::ZOvConnectionManager m_Connections;
    // Connections to the panel's items, cut when the item goes.
    ::shared::ZOvConnectionManager m_ItemConnections;
    float m_DragRemainderX = 0.0f;
    float m_DragRemainderY = 0.0f;
    // A server may set thousands of markers in one burst: the changes of one turn of the event
    // loop refresh the panel once, when the burst has been handled.
    ::shared::TOncePerTurn m_DataChanged{[this] { updateMinimap(); }};
};

} // namespace quelm::gamewindow
