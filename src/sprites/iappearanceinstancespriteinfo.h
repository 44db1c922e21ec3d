#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{

// What to draw for one phase of one appearance instance, without pixels. Immutable; compared and
// hashed by content so that equal infos share one texture. Always made with std::make_shared of
// the concrete class, so no virtual destructor is needed.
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
    bool notEquals(const IAppearanceInstanceSpriteInfo& Other) const { return !equals(Other); }
    virtual QRect boundingBox() const = 0;
    virtual QSize spriteSize() const = 0;
    virtual quint32 hash() const = 0;

    // Both empty, or both set and equal.
    static bool equalPointers(const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pLeft,
                              const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pRight);

    // seed' = seed ^ (value + 0x9E3779B9 + (seed << 6) + (seed >> 2)), wrapping in 32 bits.
    static quint32 hashCombine(quint32 Seed, quint32 Value);

protected:
    IAppearanceInstanceSpriteInfo() = default;
    IAppearanceInstanceSpriteInfo(const IAppearanceInstanceSpriteInfo&) = default;
    IAppearanceInstanceSpriteInfo& operator=(const IAppearanceInstanceSpriteInfo&) = default;
    ~IAppearanceInstanceSpriteInfo() = default;
};

using TAppearanceInstanceSpriteInfoPointer = std::shared_ptr<IAppearanceInstanceSpriteInfo>;

// Hash and equality by content, for hashed containers keyed by sprite info pointers.
struct TSpriteInfoPointerHash
{
    std::size_t operator()(const TAppearanceInstanceSpriteInfoPointer& pInfo) const { return pInfo ? pInfo->hash() : 0; }
};
struct TSpriteInfoPointerEqual
{
    bool operator()(const TAppearanceInstanceSpriteInfoPointer& pLeft, const TAppearanceInstanceSpriteInfoPointer& pRight) const
    {
        return IAppearanceInstanceSpriteInfo::equalPointers(pLeft, pRight);
    }
};

} // namespace quelm::appearances
