#pragma once

#include "config/hotkeyoptions.h"

#include <QtCore/QJsonObject>

namespace quelm::config
{

QJsonObject writeHotkeyOptionsJson(const THotkeyOptions& Options);
// Throws std::runtime_error when a binding cannot be accepted (a chat text that is too long).
THotkeyOptions readHotkeyOptionsJson(const QJsonObject& Object);
QJsonObject writeHotkeySetJson(const THotkeySet& Set);
QJsonObject writeHotkeyActionSettingJson(const THotkeyActionSetting& Setting);
THotkeyActionSetting readHotkeyActionSettingJson(const QJsonObject& Object);

} // namespace quelm::config
