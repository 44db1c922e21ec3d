#pragma once

#include "tutorial/sessiondumphintbase.h"

#include <memory>
#include <vector>

namespace quelm::tutorial
{

// A hint that publishes one fixed game action when it is due, once.
class TSessiondumpHintPublishGameAction : public TSessiondumpHintBase
{
public:
    TSessiondumpHintPublishGameAction(std::int32_t Type, std::shared_ptr<input::IGameAction> pGameAction);

    std::vector<std::shared_ptr<input::IGameAction>> gameActionsToPublish() override;

    const std::shared_ptr<input::IGameAction>& gameAction() const { return m_pGameAction; }

private:
    std::shared_ptr<input::IGameAction> m_pGameAction;
};

} // namespace quelm::tutorial
