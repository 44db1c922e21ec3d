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

// Attacks the next or the previous creature of the battle list, in the order the stored battle
// list options give, whether or not the widget is open.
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
    void attackNextOrPreviousTarget(bool Previous);

private:
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<creatures::TBattleListRenderProvider> m_pBattleListRenderProvider;
};

} // namespace quelm::gamewindow
