/*
 * Turns tutorial-marker game actions into quick items laid over the world map. An add action
 * stores the marker's field coordinate by ID, and positionMarkers maps each stored coordinate
 * through the camera; it runs after every add and on every update call, creates a marker's item on
 * its first placement and sizes every item to the camera's scale. Until a session supplies the
 * viewport and camera, or while the overlay item is gone, coordinates are only stored, and the
 * items appear at the next placement after that. A remove-all action hides and disposes of every
 * item and forgets every coordinate.
 */
#include "qmlcomponents/worldmaptutorialmarkeroverlaycontroller.h"
#include "worldmap/worldmapgeometry.h"

#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "shared/exceptiontext.h"
#include "worldmap/worldmapviewport.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQuickItem>

namespace quelm::worldmap
{

TWorldMapTutorialMarkerOverlayController::TWorldMapTutorialMarkerOverlayController(QQuickItem* pOverlayItem)
    : m_pOverlayItem(pOverlayItem)
{
}

TWorldMapTutorialMarkerOverlayController::~TWorldMapTutorialMarkerOverlayController() = default;

void TWorldMapTutorialMarkerOverlayController::setSessionServices(
    std::shared_ptr<TWorldMapViewport> pViewport, std::shared_ptr<renderer::TWorldMapCamera> pCamera)
{
    // Null pointers are accepted; they make positionMarkers skip all work until a later call
    // supplies both again.
    m_pViewport = std::move(pViewport);
    m_pCamera = std::move(pCamera);
}

void TWorldMapTutorialMarkerOverlayController::handleGameAction(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case input::GameActionAddGUITutorialMarker:
        {
            const auto* pAdd = dynamic_cast<const input::TGameActionAddGUITutorialMarker*>(pGameAction.get());
            if (pAdd == nullptr)
            {
                return;
            }
            const input::IGameActionContext* pLocation = pAdd->getLocationContext().get();
            if (const auto* pField =
                    dynamic_cast<const input::TLocationWorldMapCoordinateContext*>(pLocation))
            {
                // insert_or_assign means a repeated marker ID moves the existing marker instead of
                // adding a second one.
                m_MarkerCoordinates.insert_or_assign(pAdd->getMarkerID(), pField->getCoordinate());
            }
            else if (const auto* pStacked =
                         dynamic_cast<const input::TLocationWorldMapCoordinateWithStackPositionContext*>(
                             pLocation))
            {
                m_MarkerCoordinates.insert_or_assign(pAdd->getMarkerID(), pStacked->getCoordinate());
            }
            else
            {
                // A location of any other kind stores nothing and triggers no placement.
                return;
            }
            positionMarkers();
            return;
        }
        case input::GameActionRemoveAllTutorialMarkers:
            for (auto& Entry : m_MarkerItems)
            {
                // A QPointer turns null when its item was deleted elsewhere, so only live items
                // are touched.
                if (Entry.second)
                {
                    Entry.second->setVisible(false);
                    // deleteLater defers the deletion to the event loop, and hiding first removes
                    // the item from view at once.
                    Entry.second->deleteLater();
                }
            }
            m_MarkerItems.clear();
            m_MarkerCoordinates.clear();
            return;
        default:
            return;
        }
    }
    catch (...)
    {
        qWarning() << "Tutorial marker action failed:"
                   << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TWorldMapTutorialMarkerOverlayController::update()
{
    try
    {
        // An exception from the camera or from item creation is logged, so the caller's per-frame
        // loop keeps running.
        positionMarkers();
    }
    catch (...)
    {
        qWarning() << "Placing tutorial markers failed:"
                   << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TWorldMapTutorialMarkerOverlayController::positionMarkers()
{
    if (!m_pViewport || !m_pCamera || !m_pOverlayItem)
    {
        return;
    }
    // Each marker covers one field scaled by the camera's zoom; a scale of 2 gives a square of 2 ×
    // FieldPixels on each side.
    const double Size = FieldPixels * double(m_pCamera->scaleFactor());
    for (const auto& [MarkerID, Coordinate] : m_MarkerCoordinates)
    {
        // z shifts the marker diagonally by whole fields, so coordinate (3, 4, 1) lands at field
        // (4, 5) in map pixels before the camera maps it to the view.
        const QPointF View =
            m_pCamera->mapToView(QPointF(Coordinate.x * FieldPixels + FieldPixels * Coordinate.z,
                                         Coordinate.y * FieldPixels + FieldPixels * Coordinate.z));
        // operator[] inserts an empty QPointer for a new ID, and the slot it returns is where the
        // created item is kept.
        QPointer<qmlcomponents::TTutorialMarkerQuickItem>& pItem = m_MarkerItems[MarkerID];
        if (!pItem)
        {
            pItem = qmlcomponents::createTutorialMarker(MarkerID, qmlEngine(m_pOverlayItem), m_pOverlayItem);
            // Making the controller the QObject parent ties each item's lifetime to the
            // controller.
            pItem->setParent(this);
        }
        pItem->setPosition(View);
        pItem->setSize(QSizeF(Size, Size));
    }
}

void TWorldMapTutorialMarkerOverlayController::setGameSession(
    const std::shared_ptr<game::IGameSession>& pSession)
{
    if (!pSession)
    {
        // A null session drops both services, so later updates place nothing while the stored
        // coordinates stay.
        setSessionServices(nullptr, nullptr);
        return;
    }
    setSessionServices(pSession->getWorldMapViewport(), pSession->getWorldMapCamera());
}

} // namespace quelm::worldmap
