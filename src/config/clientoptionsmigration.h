#pragma once

#include <QtCore/QJsonObject>

namespace quelm::config
{

constexpr int CurrentClientOptionsVersion = 5;

// The version a clientoptions.json document declares; documents without a usable version
// count as version 0.
int clientOptionsVersion(const QJsonObject& Document);

// Upgrades the top-level object of clientoptions.json step by step to the current layout.
// Members that no step knows are passed through; nothing is thrown.
QJsonObject migrateClientOptions(const QJsonObject& Document);

} // namespace quelm::config
