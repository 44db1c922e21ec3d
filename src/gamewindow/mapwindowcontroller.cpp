#include "gamewindow/mapwindowcontroller.h"

#include "config/clientoptions.h"
#include "config/gamewindowoptions.h"
#include "config/graphicsoptions.h"
#include "config/messagesoptions.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "input/worldmapgameactionprovider.h"
#include "qmlcomponents/creaturehudoverlaycontroller.h"
#include "qmlcomponents/lightmappainteditem.h"
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "qmlcomponents/worldmaptutorialmarkeroverlaycontroller.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "shared/exceptiontext.h"
#include "worldmap/worldmaprenderprovider.h"

#include <QtCore/QDebug>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <cmath>

namespace quelm::gamewindow
{

namespace
{

template <typename TItem> TItem* findItem(QQuickItem* pRoot, const char* pObjectName)
{
    return pRoot->findChild<TItem*>(QString::fromLatin1(pObjectName));
}

} // namespace

TMapWindowController::TMapWindowController(QQmlEngine* pEngine, QQuickItem* pPaneItem,
                                           std::shared_ptr<config::TClientOptions> pOptions)
    : m_pEngine(pEngine), m_pPaneItem(pPaneItem), m_pOptions(std::move(pOptions)),
      m_pWindow(pPaneItem->window())
{
    m_pPaneItem->setProperty("mapWindowController", QVariant::fromValue<QObject*>(this));
    m_pMapWindowItem = findItem<QQuickItem>(m_pPaneItem, "mapWindow");
    m_pWorldMapItem = findItem<worldmap::TWorldMapQuickItem>(m_pPaneItem, "worldmap");
    m_pNumericalEffectOverlayItem =
        findItem<worldmap::TNumericalEffectOverlayQuickItem>(m_pPaneItem, "numericalEffectOverlay");
    m_pSpeechBubbleOverlayItem =
        findItem<worldmap::TSpeechBubbleOvelayQuickItem>(m_pPaneItem, "speechBubbleOvelay");
    m_pLightmapItem = findItem<worldmap::TLightmapPaintedItem>(m_pPaneItem, "lightmap");
    try
    {
        m_pSpeechBubbleOverlayItem->createTextItems();
    }
    catch (...)
    {
        // The map works without speech bubbles; the failure stays visible in the log.
        qWarning().noquote() << "The speech bubbles cannot be shown:" << ::shared::describeCurrentException();
    }
    m_pCreatureHUDOverlayController = std::make_shared<worldmap::TCreatureHUDOverlayController>(
        findItem<QQuickItem>(m_pPaneItem, "worldmapCreatureHUDOverlay"));
    m_pTutorialMarkerOverlayController = std::make_shared<worldmap::TWorldMapTutorialMarkerOverlayController>(
        findItem<QQuickItem>(m_pPaneItem, "tutorialMarkerOverlay"));

    m_RefreshLayoutTimer.setSingleShot(true);
    m_RefreshLayoutTimer.setInterval(0);
    connect(&m_RefreshLayoutTimer, &QTimer::timeout, this, &TMapWindowController::refreshLayout);

    applyDesiredMapWindowHeight();
    connect(m_pOptions.get(), &config::TClientOptions::clientOptionsChanged, this,
            &TMapWindowController::applyDesiredMapWindowHeight);
    onGraphicsOptionsChanged();
    connect(m_pOptions.get(), &config::TClientOptions::graphicsOptionsChanged, this,
            &TMapWindowController::onGraphicsOptionsChanged);
    onGeneralMessagesChanged();
    connect(m_pOptions.get(), &config::TClientOptions::messagesOptionsChanged, this,
            &TMapWindowController::onGeneralMessagesChanged);

    // The pane's signals are QML signals: only their signatures name them.
    connect(m_pMapWindowItem, SIGNAL(mapWindowClicked(int, int, int, int)), this,
            SLOT(onMapWindowClicked(int, int, int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowStartDrag(int, int)), this,
            SLOT(onMapWindowStartDrag(int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowDragDropped(int, int)), this,
            SLOT(onMapWindowDragDropped(int, int)));
    connect(m_pMapWindowItem, SIGNAL(mapWindowTargetSelected(int, int)), this,
            SLOT(onMapWindowTargetSelected(int, int)));
    connect(m_pPaneItem, SIGNAL(unusedWidthChanged()), this, SLOT(onUnusedWidthChanged()));
}

TMapWindowController::~TMapWindowController() = default;

void TMapWindowController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    m_pWorldMapItem->setGameSession(m_pGameSession);
    m_pNumericalEffectOverlayItem->setGameSession(m_pGameSession);
    m_pSpeechBubbleOverlayItem->setGameSession(m_pGameSession);
    m_pLightmapItem->setGameSession(m_pGameSession);
    m_pCreatureHUDOverlayController->setUp(m_pGameSession);
    m_pTutorialMarkerOverlayController->setGameSession(m_pGameSession);
    if (!m_pGameSession)
    {
        m_pCamera.reset();
        m_pGameActionProvider.reset();
        m_pPicker.reset();
        m_pRenderProvider.reset();
        return;
    }
    m_pCamera = m_pGameSession->getWorldMapCamera();
    m_pGameActionProvider = m_pGameSession->getWorldMapGameActionProvider();
    m_pPicker = m_pGameSession->getWorldMapPicker();
    m_pRenderProvider = m_pGameSession->getWorldMapRenderProvider();
}

void TMapWindowController::updateBeforeRendering()
{
    updateScaleFactor();
    if (m_UseLightMap)
    {
        m_pLightmapItem->updatePosition();
        m_pLightmapItem->update();
    }
    m_pWorldMapItem->update();
    m_pCreatureHUDOverlayController->refreshCreatureHUDs();
    m_pTutorialMarkerOverlayController->update();
    m_pSpeechBubbleOverlayItem->updateTextOverlays();
    if (m_ShowNumericalEffects)
    {
        m_pNumericalEffectOverlayItem->update();
    }
}

void TMapWindowController::refreshLayout()
{
    updateScaleFactor();
    m_pCreatureHUDOverlayController->refreshCreatureHUDs();
}

void TMapWindowController::applyDesiredMapWindowHeight()
{
    m_pPaneItem->setProperty("desiredMapWindowHeight",
                             static_cast<int>(m_pOptions->gameWindowOptions().mapWindowHeight));
}

void TMapWindowController::mapWindowHeightChanged(int Height)
{
    // The pane reports only heights it laid out: within the map's limits and never negative.
    m_pOptions->setMapWindowHeight(static_cast<std::uint16_t>(std::clamp(Height, 0, 0xFFFF)));
    m_RefreshLayoutTimer.start();
}

void TMapWindowController::onGraphicsOptionsChanged()
{
    const config::TGraphicsOptions& Graphics = m_pOptions->graphicsOptions();
    m_AntialiasingActive = Graphics.antialiasing;
    m_MapWindowScaleable = !Graphics.gameWindowFixedSize;
    m_UseLightMap = Graphics.lightEffects && activeRenderer() != EQtRenderer::SoftwareSceneGraph;
    emit renderOptionsChanged();
}

void TMapWindowController::onGeneralMessagesChanged()
{
    const bool ShowNumericalEffects = m_pOptions->messagesOptions()->showTextualEffects();
    if (ShowNumericalEffects == m_ShowNumericalEffects)
    {
        return;
    }
    m_ShowNumericalEffects = ShowNumericalEffects;
    emit renderOptionsChanged();
}

void TMapWindowController::onMapWindowEntered() {}

void TMapWindowController::onMapWindowExited()
{
    if (m_pRenderProvider)
    {
        m_pRenderProvider->setHighlightedInstance(nullptr);
        m_pRenderProvider->clearHighlightCoordinate();
    }
}

void TMapWindowController::onUnusedWidthChanged()
{
    emit unusedWidthChanged(m_pPaneItem->property("unusedWidth").toInt());
}

void TMapWindowController::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    m_pTutorialMarkerOverlayController->handleGameAction(std::move(pGameAction));
}

void TMapWindowController::onMapWindowClicked(int, int, int, int) {}

void TMapWindowController::onMapWindowStartDrag(int, int) {}

void TMapWindowController::onMapWindowDragDropped(int, int) {}

void TMapWindowController::onMapWindowTargetSelected(int X, int Y)
{
    for (const std::shared_ptr<input::IGameAction>& pAction : gameActionsAtViewPoint(X, Y))
    {
        if (pAction && pAction->getType() == input::GameActionTargetSelected &&
            dynamic_cast<const input::TGameActionTargetSelected*>(pAction.get()) != nullptr)
        {
            emit publishGameAction(pAction);
            return;
        }
    }
}

input::TGameActionList TMapWindowController::gameActionsAtViewPoint(int X, int Y) const
{
    if (!m_pGameSession || !m_pCamera || !m_pGameActionProvider)
    {
        return {};
    }
    return m_pGameActionProvider->gameActionsAt(m_pCamera->mapFromView(QPointF(X, Y)).toPoint());
}

void TMapWindowController::updateScaleFactor()
{
    if (!m_pGameSession || !m_pCamera)
    {
        return;
    }
    const double WorldMapHeight = std::round(m_pWorldMapItem->height());
    if (WorldMapHeight <= 0)
    {
        return;
    }
    const float Scale = static_cast<float>(std::round(m_pMapWindowItem->height()) / WorldMapHeight);
    if (Scale != m_pCamera->scaleFactor())
    {
        m_pCamera->setScaleFactor(Scale);
        m_pCamera->updateMatrices();
    }
}

} // namespace quelm::gamewindow
