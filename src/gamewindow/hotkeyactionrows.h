#pragma once

#include "config/hotkeyoptions.h"

#include <QtCore/QList>

namespace quelm::gamewindow
{

class TQuelmHotkeyActionSettingQmlWrapper;

// Fewer keys first; with equal counts the first differing key (code with modifiers) decides.
bool keySequenceLess(const QKeySequence& First, const QKeySequence& Second);

// The hotkey table's row order: built-in actions by their description, custom rows by their keys,
// the built-in ones before the custom ones when ShowStaticHotkeysFirst is set.
bool hotkeyActionRowLess(const TQuelmHotkeyActionSettingQmlWrapper& First,
                         const TQuelmHotkeyActionSettingQmlWrapper& Second, bool ShowStaticHotkeysFirst);

// The rows of one chat mode's bindings in table order: one per built-in action (its first two
// keys), one per distinct custom setting, and one empty row for a new custom hotkey. The rows have
// no parent; the caller owns them.
QList<TQuelmHotkeyActionSettingQmlWrapper*> buildHotkeyActionRows(const config::THotkeyBindings& Bindings,
                                                                  bool ShowStaticHotkeysFirst);

// The bindings the rows stand for; a later row's key replaces an earlier one's.
config::THotkeyBindings hotkeyBindingsOfRows(const QList<TQuelmHotkeyActionSettingQmlWrapper*>& Rows);

} // namespace quelm::gamewindow
