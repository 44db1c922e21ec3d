#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include <memory>

namespace quelm::sprites
{

class TSprite;

// Image operations of the sprite resolver. Apart from highlightBaseplateSprite they keep no state.

// Nested square frames on a transparent 32 x 32 sprite, the first colour outermost.
std::shared_ptr<TSprite> createCreatureMarkImage(const std::vector<QColor>& Colors);

// The outfit mask coloured: yellow pixels take the head colour, red the torso, green the legs,
// blue the detail, every other pixel white.
QImage colorizeOutfitMask(const QImage& Mask, const QColor& Head, const QColor& Torso, const QColor& Legs,
                          const QColor& Detail);
// Channel-wise product of the base with the coloured mask; the base keeps its alpha.
QImage multiplyImages(const QImage& Base, const QImage& ColoredMask);
std::shared_ptr<TSprite> createMaskedSprite(const QColor& Head, const QColor& Torso, const QColor& Legs,
                                            const QColor& Detail, const std::shared_ptr<TSprite>& pBase,
                                            const std::shared_ptr<TSprite>& pMask);

// The upper sprite drawn over the lower one (scaled to the lower one's size).
std::shared_ptr<TSprite> createLayeredSprite(const std::shared_ptr<TSprite>& pLower,
                                             const std::shared_ptr<TSprite>& pUpper);

// Opaque pixels blended about half-way toward light gold; all others become transparent.
QImage createHighlightedImage(const QImage& Image);

// Frame n of the highlight base-plate strip (wrapping around its width). Cached per frame for the
// life of the process; use from one thread only (the one that resolves sprites).
std::shared_ptr<TSprite> highlightBaseplateSprite(quint32 Index);

} // namespace quelm::sprites
