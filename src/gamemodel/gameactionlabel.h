#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QString>

namespace quelm::input
{

// The translation id of the context-menu entry of an action; empty for codes that have none.
QString gameActionLabelId(const IGameAction& GameAction);

} // namespace quelm::input
