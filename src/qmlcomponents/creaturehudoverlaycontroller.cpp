/*
 * Keeps one TCreatureHUDController per creature ID that the render provider lists. setUp stores
 * the services, loads the display component once and refreshes; each refresh starts asynchronous
 * creation for new IDs, maps each creature's position through the camera to a view square one
 * field wide at the camera's scale, and hands record and square to its controller. IDs kept from
 * the last refresh but no longer listed are erased. With any service, the component or the overlay
 * item missing, the refresh clears every controller instead.
 */
#include "qmlcomponents/creaturehudoverlaycontroller.h"
#include "worldmap/worldmapgeometry.h"

#include "qmlcomponents/creaturehudcontroller.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "worldmap/creaturehudrenderprovider.h"
#include "worldmap/worldmapviewport.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>

#include <stdexcept>
#include <unordered_set>

namespace quelm::worldmap
{

namespace
{

// The display document created once per creature.
const char* const CreatureHudUrl = "qrc:/qmlcomponents/CreatureHUD.qml";

} // namespace

TCreatureHUDOverlayController::TCreatureHUDOverlayController(QQuickItem* pOverlayItem)
    : m_pOverlayItem(pOverlayItem)
{
}

TCreatureHUDOverlayController::~TCreatureHUDOverlayController() = default;

void TCreatureHUDOverlayController::setUp(std::shared_ptr<TCreatureHUDRenderProvider> pRenderProvider,
                                          std::shared_ptr<TWorldMapViewport> pViewport,
                                          std::shared_ptr<renderer::TWorldMapCamera> pCamera)
{
    m_pRenderProvider = std::move(pRenderProvider);
    m_pViewport = std::move(pViewport);
    m_pCamera = std::move(pCamera);
    // The component is created only on the first call that has a provider and an overlay item;
    // later calls, even for another session, reuse it.
    if (m_pRenderProvider && !m_pComponent && m_pOverlayItem)
    {
        QQmlEngine* pEngine = qmlEngine(m_pOverlayItem);
        // qmlEngine gives null for an overlay item that no QML engine made.
        if (pEngine == nullptr)
        {
            throw std::runtime_error("The creature display overlay has no QML engine");
        }
        auto pComponent = std::make_shared<QQmlComponent>(pEngine, QUrl(QString::fromLatin1(CreatureHudUrl)));
        // Throwing here leaves m_pComponent unset, so the next setUp with services tries to load
        // again.
        if (pComponent->isError())
        {
            throw std::runtime_error(pComponent->errorString().toStdString());
        }
        m_pComponent = std::move(pComponent);
    }
    refreshCreatureHUDs();
}

void TCreatureHUDOverlayController::update()
{
    refreshCreatureHUDs();
}

void TCreatureHUDOverlayController::refreshCreatureHUDs()
{
    // Without every one of these no display can be placed, so all controllers and their items are
    // released.
    if (!m_pRenderProvider || !m_pViewport || !m_pCamera || !m_pComponent || !m_pOverlayItem)
    {
        m_Controllers.clear();
        return;
    }
    // Every known ID starts as stale; each one listed again is struck off below, and new IDs never
    // enter the set.
    std::unordered_set<quint32> Stale;
    for (const auto& Entry : m_Controllers)
    {
        Stale.insert(Entry.first);
    }
    const float Scale = m_pCamera->scaleFactor();
    // One field's side in view pixels at the current camera scale.
    const double Size = FieldPixels * double(Scale);
    for (TCreatureHUDRecord Record : m_pRenderProvider->creatureHUDRecords())
    {
        // operator[] inserts an empty pointer for an unseen ID, which the check below fills.
        std::shared_ptr<TCreatureHUDController>& pController = m_Controllers[Record.m_CreatureID];
        if (!pController)
        {
            auto pIncubator = std::make_shared<QQmlIncubator>(QQmlIncubator::Asynchronous);
            QQmlContext* pContext = qmlContext(m_pOverlayItem);
            // Created in the overlay's own context, or in the engine's root context when the
            // overlay has none.
            m_pComponent->create(*pIncubator,
                                 pContext != nullptr ? pContext : m_pComponent->engine()->rootContext());
            pController = std::make_shared<TCreatureHUDController>(std::move(pIncubator), m_pOverlayItem);
        }
        else
        {
            Stale.erase(Record.m_CreatureID);
        }
        // Record is a copy, so the camera scale is stamped on it without touching the provider's
        // list.
        Record.m_ScaleFactor = Scale;
        const TWorldMapSubfieldCoordinate& Position = Record.m_Position;
        // Each z level shifts the point one field right and one field down before mapping: x 10, y
        // 20, z 1 with field size F gives (10 + F, 20 + F).
        const QPointF View = m_pCamera->mapToView(
            QPointF(Position.x + FieldPixels * Position.z, Position.y + FieldPixels * Position.z));
        pController->setRecord(Record, QRectF(View, QSizeF(Size, Size)));
        pController->update();
    }
    for (const quint32 CreatureID : Stale)
    {
        // Erasing releases the map's hold on the controller; its destructor hides and deletes the
        // item.
        m_Controllers.erase(CreatureID);
    }
}

void TCreatureHUDOverlayController::setUp(const std::shared_ptr<game::IGameSession>& pSession)
{
    if (!pSession)
    {
        // A null session passes three nulls, so the refresh drops every display.
        setUp(nullptr, nullptr, nullptr);
        return;
    }
    setUp(pSession->getCreatureHUDRenderProvider(), pSession->getWorldMapViewport(),
          pSession->getWorldMapCamera());
}

} // namespace quelm::worldmap
