#pragma once

#include "shared/ovconnectionmanager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace quelm::game
{
class IGameSession;
class TSpellStorage;
} // namespace quelm::game

namespace quelm::gamewindow
{

// Feeds the game window's cooldown bar with the running spell and spell-group cooldowns.
class TCooldownBarController : public QObject
{
    Q_OBJECT

public:
    explicit TCooldownBarController(QObject* pCooldownBarItem);
    ~TCooldownBarController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // setGameSession with the session's spell storage and clock; a null storage for no session.
    void connectToSpellStorage(std::shared_ptr<game::TSpellStorage> pSpellStorage,
                               std::function<qint64()> CurrentTime);

public slots:
    virtual void updateCooldowns();
    virtual void markCooldownsChanged();

private:
    void showIdleSpellGroups();

    // The game window's item may go before the controller does.
    QPointer<QObject> m_pCooldownBarItem;
    std::shared_ptr<game::TSpellStorage> m_pSpellStorage;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::function<qint64()> m_CurrentTime;
    ::shared::ZOvConnectionManager m_Connections;
    bool m_CooldownsChanged = false;
};

} // namespace quelm::gamewindow
