#pragma once

#include "gamemodel/gameactionlist.h"

#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
class TGameActionRuleSet;
class TGameActionTargetSelected;
} // namespace quelm::input
namespace quelm::renderer
{
class TWorldMapCamera;
}
namespace quelm::worldmap
{
class TCreatureHUDOverlayController;
class TLightmapPaintedItem;
class TNumericalEffectOverlayQuickItem;
class TSpeechBubbleOvelayQuickItem;
class TWorldMapGameActionProvider;
class TWorldMapPicker;
class TWorldMapQuickItem;
class TWorldMapRenderProvider;
class TWorldMapTutorialMarkerOverlayController;
} // namespace quelm::worldmap

namespace quelm::gamewindow
{

class IMouseCursorRegions;
class IMoveObjectDragAndDrop;

// The native side of the map window pane: binds its world-map items to the current game session,
// carries the render switches and the map height between the options and the pane, keeps the
// camera's scale in step with the pane, turns clicks, drags, drops and target selections into game
// actions and, each frame, highlights what lies under the mouse.
class TMapWindowController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useLightMap READ useLightMap NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool mapWindowScaleable READ mapWindowScaleable NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool antialiasingActive READ antialiasingActive NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool showNumericalEffects READ showNumericalEffects NOTIFY renderOptionsChanged)

public:
    // Region of the map window for the mouse cursor.
    static constexpr int MapWindowRegion = 1;

    using TShowContextMenu = std::function<void(const input::TGameActionList& Entries, int ClickArea)>;
    using TLenshelpModeQuery = std::function<bool()>;

    TMapWindowController(QQmlEngine* pEngine, QQuickItem* pPaneItem,
                         std::shared_ptr<config::TClientOptions> pOptions,
                         std::shared_ptr<input::TGameActionRuleSet> pRuleSet);
    ~TMapWindowController() override;

    // The controllers the mouse work shares with the rest of the game window; each may stay unset.
    // Without a cursor owner the map window keeps track of the mouse entering and leaving itself.
    void setMouseCursorRegions(std::shared_ptr<IMouseCursorRegions> pMouseCursorRegions);
    void setShowContextMenu(TShowContextMenu ShowContextMenu);
    void setDragAndDrop(std::shared_ptr<IMoveObjectDragAndDrop> pDragAndDrop);
    // Whether the lens-help mode is on; without it no lens help is asked for.
    void setLenshelpModeQuery(TLenshelpModeQuery IsLenshelpModeOn);

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // Once per frame, after the session has prepared it.
    void updateBeforeRendering();
    // Figures of the last frame for the benchmark: the draw records of the world map and the time
    // the creature HUDs took.
    std::uint32_t drawRecordCount() const;
    std::int64_t lastCreatureHudUpdateMicroseconds() const { return m_LastCreatureHudUpdateMicroseconds; }
    void refreshLayout();
    void applyDesiredMapWindowHeight();

    bool useLightMap() const { return m_UseLightMap; }
    bool mapWindowScaleable() const { return m_MapWindowScaleable; }
    bool antialiasingActive() const { return m_AntialiasingActive; }
    bool showNumericalEffects() const { return m_ShowNumericalEffects; }

    Q_INVOKABLE void mapWindowHeightChanged(int Height);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void renderOptionsChanged();
    void unusedWidthChanged(int UnusedWidth);

public slots:
    void onGraphicsOptionsChanged();
    void onGeneralMessagesChanged();
    void onMapWindowEntered();
    void onMapWindowExited();
    void onUnusedWidthChanged();
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void onMapWindowClicked(int X, int Y, int MouseButton, int KeyboardModifiers);
    void onMapWindowStartDrag(int X, int Y);
    void onMapWindowDragDropped(int X, int Y);
    void onMapWindowTargetSelected(int X, int Y);

private:
    input::TGameActionList gameActionsAtViewPoint(int X, int Y) const;
    std::shared_ptr<input::TGameActionTargetSelected>
    creatureTargetSelection(const input::TGameActionList& Offered) const;
    // The map window point under the mouse, or none while a dialog is open or the mouse is
    // elsewhere.
    std::optional<QPoint> mouseViewPoint() const;
    input::TGameActionList gameActionsUnderMouseCursor() const;
    worldmap::TWorldMapCoordinate coordinateUnderMouseCursor() const;
    std::optional<worldmap::TWorldMapCoordinate> fieldAtViewPoint(const QPointF& ViewPoint) const;
    bool isMouseOverMapWindow() const;
    void showContextMenuAt(int X, int Y);
    void publishHoveredCreature(const input::TGameActionList& GameActions);
    void updateCursorAndHighlight(const input::TGameActionList& GameActions);
    void forgetMarksUnderMouse();
    // Takes the highlight off the creature the mouse last hovered on the map.
    void forgetHoveredCreature();
    void updateLensHelp(const input::TGameActionList& GameActions);
    void updateScaleFactor();

    QQmlEngine* m_pEngine;
    QQuickItem* m_pPaneItem;
    QQuickItem* m_pMapWindowItem = nullptr;
    worldmap::TWorldMapQuickItem* m_pWorldMapItem = nullptr;
    std::shared_ptr<worldmap::TWorldMapRenderProvider> m_pRenderProvider;
    worldmap::TLightmapPaintedItem* m_pLightmapItem = nullptr;
    std::shared_ptr<worldmap::TCreatureHUDOverlayController> m_pCreatureHUDOverlayController;
    worldmap::TNumericalEffectOverlayQuickItem* m_pNumericalEffectOverlayItem = nullptr;
    worldmap::TSpeechBubbleOvelayQuickItem* m_pSpeechBubbleOverlayItem = nullptr;
    std::shared_ptr<worldmap::TWorldMapTutorialMarkerOverlayController> m_pTutorialMarkerOverlayController;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    std::shared_ptr<worldmap::TWorldMapGameActionProvider> m_pGameActionProvider;
    std::shared_ptr<worldmap::TWorldMapPicker> m_pPicker;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<input::TGameActionRuleSet> m_pRuleSet;
    std::shared_ptr<IMouseCursorRegions> m_pMouseCursorRegions;
    TShowContextMenu m_ShowContextMenu;
    std::shared_ptr<IMoveObjectDragAndDrop> m_pDragAndDrop;
    TLenshelpModeQuery m_IsLenshelpModeOn;
    // Whether the target selection going on wants the creature on a field, from its start to its end.
    bool m_TargetSelectionWantsCreature = false;
    bool m_UseLightMap = true;
    bool m_MapWindowScaleable = false;
    bool m_AntialiasingActive = false;
    bool m_ShowNumericalEffects = true;
    std::int64_t m_LastCreatureHudUpdateMicroseconds = 0;
    bool m_LensHelpShownLastFrame = false;
    // Entered and not left again; stands in for the cursor owner's region list while there is none.
    bool m_MouseInMapWindow = false;
    // Whether the marks of the field and object under the mouse may be the map's own: set while the
    // mouse is over the map, and cleared with the marks once it is elsewhere, also when a drag or
    // the target crosshair held the mouse and the map never heard it leave.
    bool m_MarksUnderMouseShown = false;
    // The creature the map last highlighted under the mouse; 0 for none.
    quint32 m_HoveredCreatureId = 0;
    QQuickWindow* m_pWindow = nullptr;
    QTimer m_RefreshLayoutTimer;
};

} // namespace quelm::gamewindow
