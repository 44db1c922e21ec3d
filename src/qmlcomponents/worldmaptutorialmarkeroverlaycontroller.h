#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class QQuickItem;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::renderer
{
class TWorldMapCamera;
}

namespace quelm::qmlcomponents
{
class TTutorialMarkerQuickItem;
}

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TWorldMapViewport;

// Keeps the tutorial's markers on the map fields that its game actions name and moves them with
// the view each frame.
class TWorldMapTutorialMarkerOverlayController : public QObject
{
    Q_OBJECT

public:
    explicit TWorldMapTutorialMarkerOverlayController(QQuickItem* pOverlayItem);
    ~TWorldMapTutorialMarkerOverlayController() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pSession);

    // Both null to drop the session.
    void setSessionServices(std::shared_ptr<TWorldMapViewport> pViewport,
                            std::shared_ptr<renderer::TWorldMapCamera> pCamera);

    const std::map<qint32, QPointer<qmlcomponents::TTutorialMarkerQuickItem>>& markerItems() const
    {
        return m_MarkerItems;
    }

public slots:
    // A failure is logged; the markers stay as they were.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void update();

private:
    void positionMarkers();

    QPointer<QQuickItem> m_pOverlayItem;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    std::map<qint32, TWorldMapCoordinate> m_MarkerCoordinates;
    std::map<qint32, QPointer<qmlcomponents::TTutorialMarkerQuickItem>> m_MarkerItems;
};

} // namespace quelm::worldmap
