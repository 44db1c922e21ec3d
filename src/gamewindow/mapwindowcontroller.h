#pragma once

#include "gamemodel/gameactionlist.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <memory>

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
}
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

// The native side of the map window pane: binds its world-map items to the current game session,
// carries the render switches and the map height between the options and the pane, keeps the
// camera's scale in step with the pane and turns target selections into game actions.
class TMapWindowController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useLightMap READ useLightMap NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool mapWindowScaleable READ mapWindowScaleable NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool antialiasingActive READ antialiasingActive NOTIFY renderOptionsChanged)
    Q_PROPERTY(bool showNumericalEffects READ showNumericalEffects NOTIFY renderOptionsChanged)

public:
    TMapWindowController(QQmlEngine* pEngine, QQuickItem* pPaneItem,
                         std::shared_ptr<config::TClientOptions> pOptions);
    ~TMapWindowController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // Once per frame, after the session has prepared it.
    void updateBeforeRendering();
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
    bool m_UseLightMap = true;
    bool m_MapWindowScaleable = false;
    bool m_AntialiasingActive = false;
    bool m_ShowNumericalEffects = true;
    QQuickWindow* m_pWindow = nullptr;
    QTimer m_RefreshLayoutTimer;
};

} // namespace quelm::gamewindow
