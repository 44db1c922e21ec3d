/*
 * Asks to leave the game, carrying a one-byte character-selection value next to a fixed type code.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionQuitGame : public TGameActionSimple
{
public:
    // The value is kept as a byte rather than a bool, so any nonzero value is passed through as
    // given.
    explicit TGameActionQuitGame(std::uint8_t ShowCharacterSelection)
        : TGameActionSimple(GameActionQuitGame), m_ShowCharacterSelection(ShowCharacterSelection)
    {
    }

    // Returns the byte exactly as stored; the handler decides how to read it.
    std::uint8_t getShowCharacterSelection() const { return m_ShowCharacterSelection; }

private:
    std::uint8_t m_ShowCharacterSelection;
};

} // namespace quelm::input
