#pragma once

#include <QtCore/QByteArray>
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

// True for the renderer text (GL_RENDERER) of an OpenGL that draws on the processor: there a
// texture is memory the processor clears when it is made, so a larger atlas costs start time and
// memory and gains no GPU batching.
bool isSoftwareRasteriser(const QByteArray& Renderer);

// Sets QSG_ATLAS_WIDTH and QSG_ATLAS_HEIGHT to the probed size, which the sprite texture cache
// also takes as its capacity. Qt reads the variables once, when the window's scene graph starts,
// and the window can make no texture before that, so the probe makes its textures in a
// throw-away OpenGL context of the window's format; it must run before the window is first
// exposed. Under the software scene graph there is no atlas and nothing to probe, and under a
// software rasteriser (as the renderer test of this start saw it, when it ran) the configured size
// stays. The chosen size is logged either way.
void probeTextureAtlasSize(QQuickWindow& Window, int Width, int Height);

} // namespace quelm::client
