#pragma once

namespace quelm::qmlcomponents
{

// The module under which the program's native types are known to the documents.
inline constexpr const char* QmlModuleUri = "com.velmora.qmlcomponents";
inline constexpr int QmlModuleMajorVersion = 1;
inline constexpr int QmlModuleMinorVersion = 0;

// Registers every native type of the module, in the order of the one table in the source file.
// The application calls it once, before the first document loads; later calls do nothing.
void registerQmlModuleTypes();

} // namespace quelm::qmlcomponents
