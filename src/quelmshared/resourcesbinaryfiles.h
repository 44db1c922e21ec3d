#pragma once

#include <QtCore/QDir>
#include <QtCore/QStringList>

namespace quelm::shared
{

// Registers "<name>_resources.rcc" for each name, in order, under the resource root. The first
// missing or refused file logs a critical message and throws std::runtime_error.
void registerResourcesBinaryFiles(const QStringList& Names);
// The same with the files looked up in `directory` instead of the executable's folder.
void registerResourcesBinaryFiles(const QStringList& Names, const QDir& Directory);

} // namespace quelm::shared
