#pragma once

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
void keepGlyphCacheTexturesInStep(QQuickWindow& Window);

} // namespace quelm::client
