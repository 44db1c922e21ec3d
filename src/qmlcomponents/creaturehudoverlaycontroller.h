#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <unordered_map>

class QQmlComponent;
class QQuickItem;

namespace quelm::renderer
{
class TWorldMapCamera;
}

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TCreatureHUDController;
class TCreatureHUDRenderProvider;
class TWorldMapViewport;

// Keeps one display per listed creature over the map, places it above the creature each refresh
// and removes the displays of creatures no longer listed.
class TCreatureHUDOverlayController : public QObject
{
    Q_OBJECT

public:
    explicit TCreatureHUDOverlayController(QQuickItem* pOverlayItem);
    ~TCreatureHUDOverlayController() override;

    // The session's display provider, viewport and camera, or none; see the overload.
    void setUp(const std::shared_ptr<game::IGameSession>& pSession);

    // All null to drop the session: every display goes. The first call with services loads the
    // display document; a document that fails throws std::runtime_error with its error string.
    void setUp(std::shared_ptr<TCreatureHUDRenderProvider> pRenderProvider,
               std::shared_ptr<TWorldMapViewport> pViewport,
               std::shared_ptr<renderer::TWorldMapCamera> pCamera);

    const std::unordered_map<quint32, std::shared_ptr<TCreatureHUDController>>& controllers() const
    {
        return m_Controllers;
    }

public slots:
    void refreshCreatureHUDs();
    void update();

private:
    std::shared_ptr<TCreatureHUDRenderProvider> m_pRenderProvider;
    std::shared_ptr<TWorldMapViewport> m_pViewport;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    QPointer<QQuickItem> m_pOverlayItem;
    std::unordered_map<quint32, std::shared_ptr<TCreatureHUDController>> m_Controllers;
    std::shared_ptr<QQmlComponent> m_pComponent;
};

} // namespace quelm::worldmap
