#include "session/battlelistgameactionhandler.h"

#include "config/clientoptions.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/igameaction.h"
#include "session/battlelistrenderprovider.h"

#include <utility>

namespace quelm::gamewindow
{

TBattleListGameActionHandler::TBattleListGameActionHandler(
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<creatures::TBattleListRenderProvider> pBattleListRenderProvider)
    : m_pClientOptions(std::move(pClientOptions)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pBattleListRenderProvider(std::move(pBattleListRenderProvider))
{
}

TBattleListGameActionHandler::~TBattleListGameActionHandler() = default;

void TBattleListGameActionHandler::handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    Q_UNUSED(pGameAction);
}

} // namespace quelm::gamewindow
