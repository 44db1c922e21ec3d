#pragma once

#include "gamemodel/gameactionlist.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace quelm::gamewindow
{

// One entry of a widget's own menu (sort orders, visible bars): a separator, or a text that may
// carry a check mark and runs its handler with the new check state when picked.
struct TCheckableMenuEntry
{
    QString text;
    bool separator = false;
    bool checkable = false;
    bool checked = false;
    std::function<void(bool Checked)> triggered;
};

// How a widget shows its menus at the cursor; the window's one context menu fills these in.
struct TWidgetMenuHost
{
    std::function<void(std::vector<TCheckableMenuEntry> Entries)> showMenu;
    // The offered game actions of a click area as a context menu; Closed runs once the menu is gone.
    std::function<void(const input::TGameActionList& Entries, int ClickArea, std::function<void()> Closed)>
        showGameActionMenu;
};

} // namespace quelm::gamewindow
