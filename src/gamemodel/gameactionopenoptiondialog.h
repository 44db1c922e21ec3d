/*
 * Asks for the options dialog with a page number; a fixed type code sits next to the page.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionOpenOptionDialog : public IGameAction
{
public:
    // The page is stored unchecked, so an out-of-range page reaches the handler as is.
    explicit TGameActionOpenOptionDialog(std::int32_t OptionPage) : m_OptionPage(OptionPage) {}

    std::int32_t getType() const override { return GameActionOpenOptionDialog; }

    // The page value is passed through unchanged from construction.
    std::int32_t getOptionPage() const { return m_OptionPage; }

private:
    std::int32_t m_OptionPage;
};

} // namespace quelm::input
