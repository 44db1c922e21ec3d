#pragma once

#include <QtCore/QSize>

#include <functional>

namespace quelm::client
{

// The scene-graph texture atlas size: starting at the configured size, the smaller side doubles
// (the height when the width is larger, else the width) while both sides stay within 4096 and a
// texture of that size can be made. The configured size when none can.
QSize probeAtlasSize(int Width, int Height,
                     const std::function<bool(int Width, int Height)>& CanCreateTexture);

} // namespace quelm::client
