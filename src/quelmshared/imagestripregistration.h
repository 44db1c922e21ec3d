#pragma once

#include <QtCore/QString>

class QQmlEngine;

namespace quelm::shared
{

// Registers one image-strip provider per strip of the resources on the engine (a name that is
// already registered is replaced) and remembers the number of spell icons.
void registerImagestripImageProviders(QQmlEngine& Engine);

// The number of cells of the spell-icon strip found by the last registration; 0 before it.
int numberOfSpellIcons();

// Cells of a strip of the given width: integer division, 0 for a cell width of 0 or less.
int numberOfStripCells(int StripWidth, int CellWidth);

} // namespace quelm::shared
