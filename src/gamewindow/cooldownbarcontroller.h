#pragma once

#include "shared/ovconnectionmanager.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quelm::game
{
class IGameSession;
class TSpellStorage;
} // namespace quelm::game

namespace quelm::gamewindow
{

class TCooldownProgressDataForQML;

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
    // One icon as the bar is to show it.
    struct TIcon
    {
        QString url;
        std::int64_t remaining = 0;
        std::int64_t total = 0;
        QString tooltip;
    };
    using TShownIcons = QList<QPointer<TCooldownProgressDataForQML>>;

    void showIdleSpellGroups();
    // Icons of the same pictures as those shown take the new cooldowns in place; another set of
    // pictures is a new list for the bar's property.
    void showIcons(const char* pProperty, TShownIcons& Shown, const std::vector<TIcon>& Icons);

    // The game window's item may go before the controller does.
    QPointer<QObject> m_pCooldownBarItem;
    std::shared_ptr<game::TSpellStorage> m_pSpellStorage;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::function<qint64()> m_CurrentTime;
    ::shared::ZOvConnectionManager m_Connections;
    bool m_CooldownsChanged = false;
    // What the bar's lists hold: the engine owns the entries and lets go of those of a list the
    // bar no longer shows.
    TShownIcons m_ShownGroups;
    TShownIcons m_ShownSpells;
};

} // namespace quelm::gamewindow
