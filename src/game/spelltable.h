#pragma once

#include "game/spellrecord.h"

#include <map>

namespace quelm::game
{

// The spells of the game by id. Built on the first call, with the names of the language active then,
// and kept until the program ends. The first call must come from the GUI thread.
const std::map<quint8, TSpellRecord>& getSpellTable();

} // namespace quelm::game
