#pragma once

#include "config/hotkeyoptions.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::input
{

// The built-in default bindings of one set: "GlobalShortcuts" or a profession ("Knight", "Paladin",
// "Sorcerer", "Druid"), the latter completed with the global shortcuts. An unknown name gives an
// empty set (both chat modes, no bindings). Throws std::runtime_error when the built-in table
// does not parse.
config::THotkeySet defaultHotkeyOptions(const QString& SetName);

// The professions in the order in which their defaults are built.
const QStringList& defaultHotkeyProfessionNames();

} // namespace quelm::input
