#pragma once

#include <QtCore/QSize>

#include <functional>

class QQuickWindow;

namespace quelm::client
{

// The scene-graph texture atlas size: starting at the configured size, the smaller side doubles
// (the height when the width is larger, else the width) while both sides stay within 4096 and a
// texture of that size can be made. The configured size when none can.
QSize probeAtlasSize(int Width, int Height,
                     const std::function<bool(int Width, int Height)>& CanCreateTexture);

// Sets QSG_ATLAS_WIDTH and QSG_ATLAS_HEIGHT to the configured size at once and, once the window's
// scene graph is initialised (no texture can exist before), to the probed size: mipmapped
// textures, which never go into an atlas, tell what the hardware can hold. Under the software
// scene graph there is nothing to probe. The chosen size is logged either way.
void armTextureAtlasProbe(QQuickWindow& Window, int Width, int Height);

} // namespace quelm::client
