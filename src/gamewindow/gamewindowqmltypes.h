#pragma once

namespace quelm::gamewindow
{

// Registers the data types of this folder whose enumerations the documents read, in the module of
// the native QML types. Safe to call more than once.
void registerGameWindowQmlTypes();

} // namespace quelm::gamewindow
