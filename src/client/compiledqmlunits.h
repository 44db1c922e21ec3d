#pragma once

namespace quelm::client
{

// Makes the compiled QML documents and the resource tree of their paths ("/qml",
// "/qmlcomponents") available; the QML engine then takes each document's compiled unit
// instead of compiling its source. Safe to call any number of times; only the first call acts.
void registerCompiledQmlUnits();

// Registers the resource tree holding "/qmlcomponents/qmldir", which declares the QuelmStyle
// singleton. Safe to call any number of times.
void registerQmlComponentsDirectory();

} // namespace quelm::client
