#pragma once

#include <QtCore/QSize>

class QQuickWindow;

namespace quelm::client
{

// Qt's native text keeps the glyphs of each font in one texture per OpenGL context. A texture has
// at least 16 rows, but its cache remembers the rows it asked for: 8 when the first words drawn in
// a small font have no tall letter ("Centre", "Stop", "Chat On"). The first taller letter then
// makes a new texture of the very same size, and every text already drawn keeps its handle of the
// deleted one, because it looks for a new texture only when the size changes: its letters turn into
// solid blocks. So before the scene graph takes in changes, a cache whose texture has more rows than
// it asked for is grown to a texture of another size, which every text drawn from it notices.
//
// The caches are reached through the layout of Qt's private classes, which may change with any
// release: nothing is done unless the running Qt is the very one the client was built against.
void keepGlyphCacheTexturesInStep(QQuickWindow& Window);

// Whether the running Qt, by its version text, is the one whose private glyph-cache layout was
// compiled in.
bool glyphCacheLayoutIsKnown(const char* pRunningQtVersion);

// The size a glyph cache is grown to, or an empty size when it is left alone: when its texture
// matches what it asked for, when it asked for nothing, and when the texture has no width or no
// rows (an invalidated resource, which growing by its rows would shrink to nothing).
QSize grownGlyphCacheSize(const QSize& Requested, const QSize& Texture);

} // namespace quelm::client
