/*
 * Carries a widget kind and a sidebar index under the fixed code GameActionToggleWidget.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionToggleWidget : public TGameActionSimple
{
public:
    TGameActionToggleWidget(std::int32_t WidgetKind, std::uint8_t SidebarIndex)
        : TGameActionSimple(GameActionToggleWidget), m_WidgetKind(WidgetKind), m_SidebarIndex(SidebarIndex)
    {
    }

    std::int32_t getWidgetKind() const { return m_WidgetKind; }
    std::uint8_t getSidebarIndex() const { return m_SidebarIndex; }

private:
    std::int32_t m_WidgetKind;
    // One byte, so indexes run from 0 to 255; the class does not check it against any sidebar
    // count.
    std::uint8_t m_SidebarIndex;
};

} // namespace quelm::input
