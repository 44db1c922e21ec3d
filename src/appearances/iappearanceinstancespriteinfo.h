#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{

// What to draw for one phase of one appearance instance, without pixels. Immutable; compared and
// hashed by content so that equal pictures share one texture. Every info is made by
// std::make_shared of its concrete class, so the interface needs no virtual destructor.
class IAppearanceInstanceSpriteInfo
{
public:
    enum EKind : qint32
    {
        KindSpritesheet = 0,
        KindMasked = 1,
        KindLayered = 2,
        KindCreatureMark = 3,
        KindHighlight = 4,
        KindHighlightBaseplate = 5,
    };

    virtual qint32 kind() const = 0;
    virtual bool equals(const IAppearanceInstanceSpriteInfo& Other) const = 0;
    virtual bool notEquals(const IAppearanceInstanceSpriteInfo& Other) const { return !equals(Other); }
    virtual QRect boundingBox() const = 0;
    virtual QSize spriteSize() const = 0;
    virtual quint32 hash() const = 0;

    // Both empty, or both set and equal.
    static bool equalPointers(const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pA,
                              const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pB);
    // seed' = seed XOR (value + 0x9E3779B9 + (seed << 6) + (seed >> 2)), unsigned 32-bit.
    static quint32 hashCombine(quint32 Seed, quint32 Value);

protected:
    IAppearanceInstanceSpriteInfo() = default;
    IAppearanceInstanceSpriteInfo(const IAppearanceInstanceSpriteInfo&) = default;
    IAppearanceInstanceSpriteInfo& operator=(const IAppearanceInstanceSpriteInfo&) = default;
    ~IAppearanceInstanceSpriteInfo() = default;
};

using TSpriteInfoPointer = std::shared_ptr<IAppearanceInstanceSpriteInfo>;

} // namespace quelm::appearances
