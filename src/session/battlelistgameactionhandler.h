#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class TBattleListRenderProvider;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// The battle list's place on the session router. It holds what the list's actions act on; the
// actions themselves belong to the battle list panel, which answers none of them yet.
class TBattleListGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TBattleListGameActionHandler(
        std::shared_ptr<config::TClientOptions> pClientOptions,
        std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
        std::shared_ptr<creatures::TBattleListRenderProvider> pBattleListRenderProvider);
    ~TBattleListGameActionHandler() override;

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<creatures::TBattleListRenderProvider> m_pBattleListRenderProvider;
};

} // namespace quelm::gamewindow
