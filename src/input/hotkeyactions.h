#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>

namespace quelm::config
{
class THotkeyActionSetting;
}

namespace quelm::input
{

// The named actions a hotkey may trigger, each with the one game action it publishes every time.
// The movement names map to an empty pointer: the movement keys act through the keyboard status.
const std::map<QString, std::shared_ptr<IGameAction>>& staticHotkeyActionTable();

// True for the eight movement actions and "StopPlayer".
bool isMovementHotkeyAction(const config::THotkeyActionSetting& Setting);

// A key sequence's text for display, with "Backtab" shown as "Tab".
QString normalizeHotkeyText(const QString& Text);

// How often a held hotkey repeats the game action of this type; none when it never repeats.
std::optional<qint64> hotkeyAutoRepeatIntervalMilliseconds(std::int32_t GameActionType);

} // namespace quelm::input
