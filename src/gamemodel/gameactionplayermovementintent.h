#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/playermovementintent.h"
#include "gamemodel/worldmapcoordinate.h"

#include <memory>
#include <utility>

namespace quelm::input
{

// Carries one movement intent to the movement intent handler.
class TGameActionPlayerMovementIntent : public IGameAction
{
public:
    explicit TGameActionPlayerMovementIntent(std::shared_ptr<TPlayerMovementIntent> pIntent)
        : m_pIntent(std::move(pIntent))
    {
    }

    std::int32_t getType() const override { return GameActionPlayerMovementIntent; }
    virtual std::int32_t getIntentType() const { return m_pIntent->getType(); }

    const std::shared_ptr<TPlayerMovementIntent>& getIntent() const { return m_pIntent; }

private:
    std::shared_ptr<TPlayerMovementIntent> m_pIntent;
};

// A walk to the field; FromWorldMap is false only for clicks on the minimap.
std::shared_ptr<TGameActionPlayerMovementIntent>
createMoveToCoordinateGameAction(const worldmap::TWorldMapCoordinate& Target, bool FromWorldMap);

} // namespace quelm::input
