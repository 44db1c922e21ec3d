/*
 * Holds only a fixed type code; the server reply carries the outfit data.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

namespace quelm::input
{

class TGameActionRequestOutfitsFromServer : public TGameActionSimple
{
public:
    TGameActionRequestOutfitsFromServer() : TGameActionSimple(GameActionRequestOutfitsFromServer) {}
};

} // namespace quelm::input
