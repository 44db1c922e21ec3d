/*
 * Checks how appearance sprite infos compare, hash and report their size. Small builders make
 * plain, masked, layered and creature-mark infos, and table-driven cases pair two infos with the
 * equality they must have. Equality is checked both ways and through equalPointers, and equal
 * pairs must hash alike. The pointer hash and equality functors rely on that to collapse equal
 * infos in an unordered set.
 */
#include "appearances/creaturemarkappearanceinstancespriteinfo.h"
#include "appearances/layeredappearanceinstancespriteinfo.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "renderer/spritetexturecache.h"
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"
#include "renderer/worldmaphighlightspriteinfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace
{

using namespace quelm::appearances;
using quelm::sprites::TSpriteFromSpritesheetInfo;

// Builds a spritesheet record for one sprite ID on a fixed sheet name with a 32 by 32 rectangle;
// only the ID differs between records.
std::shared_ptr<TSpriteFromSpritesheetInfo> record(quint32 SpriteID)
{
    return std::make_shared<TSpriteFromSpritesheetInfo>(SpriteID, QStringLiteral("sheet"),
                                                        QRect(0, 0, 32, 32));
}

// The box passed here becomes the bounding box. SameSpriteOtherBox shows it plays no part in
// equality.
TSpriteInfoPointer plain(quint32 SpriteID, const QRect& Box = QRect(0, 0, 32, 32))
{
    return std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(record(SpriteID), Box);
}

// Builds an outfit colour key that differs only in the head colour's red channel, so masked cases
// vary the colour through one number.
TOutfitColorKey key(int Head)
{
    TOutfitColors Colors;
    Colors.m_Head = QColor(Head, 0, 0);
    return TOutfitColorKey(Colors);
}

TSpriteInfoPointer masked(quint32 Base, quint32 Mask, int Head)
{
    return std::make_shared<TMaskedAppearanceInstanceSpriteInfo>(record(Base), record(Mask), key(Head),
                                                                 QRect(0, 0, 32, 32));
}

TSpriteInfoPointer layered(std::vector<TSpriteInfoPointer> Layers)
{
    return std::make_shared<TLayeredAppearanceInstanceSpriteInfo>(std::move(Layers), QRect(0, 0, 32, 32));
}

TSpriteInfoPointer mark(std::vector<QColor> Colors)
{
    return std::make_shared<TCreatureMarkAppearanceInstanceSpriteInfo>(std::move(Colors));
}

// Holds builders rather than ready infos, so each case makes fresh, distinct objects and equality
// can never come from sharing a pointer.
struct TInfoPair
{
    const char* m_Name;
    std::function<TSpriteInfoPointer()> m_Left;
    std::function<TSpriteInfoPointer()> m_Right;
    bool m_Equal;
};

class SpriteInfoEquality : public ::testing::TestWithParam<TInfoPair>
{
};

// Equality is symmetric, and equal infos always hash alike.
TEST_P(SpriteInfoEquality, ComparesByContent)
{
    const auto pLeft = GetParam().m_Left();
    const auto pRight = GetParam().m_Right();
    EXPECT_EQ(pLeft->equals(*pRight), GetParam().m_Equal);
    EXPECT_EQ(pRight->equals(*pLeft), GetParam().m_Equal);
    EXPECT_EQ(pLeft->notEquals(*pRight), !GetParam().m_Equal);
    EXPECT_EQ(IAppearanceInstanceSpriteInfo::equalPointers(pLeft, pRight), GetParam().m_Equal);
    // Unequal infos may still hash alike, so only equal pairs check the hash.
    if (GetParam().m_Equal)
    {
        EXPECT_EQ(pLeft->hash(), pRight->hash());
    }
}

// The Layered and Mark cases show that order and count matter. BaseplateIndexMasked shows that 9
// and 1 compare equal while 2 and 1 do not, so only part of the baseplate index counts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpriteInfoEquality,
    ::testing::Values(
        TInfoPair{"SameSpriteOtherBox", [] { return plain(7); }, [] { return plain(7, QRect(5, 5, 10, 10)); },
                  true},
        TInfoPair{"OtherSprite", [] { return plain(7); }, [] { return plain(8); }, false},
        TInfoPair{"MaskedIsNotPlain", [] { return masked(7, 8, 1); }, [] { return plain(7); }, false},
        TInfoPair{"MaskedSame", [] { return masked(7, 8, 1); }, [] { return masked(7, 8, 1); }, true},
        TInfoPair{"MaskedOtherColour", [] { return masked(7, 8, 1); }, [] { return masked(7, 8, 2); }, false},
        TInfoPair{"MaskedOtherMask", [] { return masked(7, 8, 1); }, [] { return masked(7, 9, 1); }, false},
        TInfoPair{"LayeredSame",
                  [] {
                      return layered({plain(1), plain(2)});
                  },
                  [] {
                      return layered({plain(1), plain(2)});
                  },
                  true},
        TInfoPair{"LayeredOtherOrder",
                  [] {
                      return layered({plain(1), plain(2)});
                  },
                  [] {
                      return layered({plain(2), plain(1)});
                  },
                  false},
        TInfoPair{"LayeredOtherCount",
                  [] {
                      return layered({plain(1), plain(2)});
                  },
                  [] {
                      return layered({plain(1), plain(2), plain(3)});
                  },
                  false},
        TInfoPair{"MarkSame",
                  [] {
                      return mark({Qt::red, Qt::blue});
                  },
                  [] {
                      return mark({Qt::red, Qt::blue});
                  },
                  true},
        TInfoPair{"MarkOtherOrder",
                  [] {
                      return mark({Qt::red, Qt::blue});
                  },
                  [] {
                      return mark({Qt::blue, Qt::red});
                  },
                  false},
        TInfoPair{"HighlightSameInner",
                  [] { return std::make_shared<TWorldmapHighlightSpriteInfo>(plain(3)); },
                  [] { return std::make_shared<TWorldmapHighlightSpriteInfo>(plain(3)); }, true},
        TInfoPair{"HighlightIsNotItsInner",
                  [] { return std::make_shared<TWorldmapHighlightSpriteInfo>(plain(3)); },
                  [] { return plain(3); }, false},
        TInfoPair{"BaseplateIndexMasked",
                  [] { return std::make_shared<TWorldmapHighlightBaseplateSpriteInfo>(9); },
                  [] { return std::make_shared<TWorldmapHighlightBaseplateSpriteInfo>(1); }, true},
        TInfoPair{"BaseplateOtherIndex",
                  [] { return std::make_shared<TWorldmapHighlightBaseplateSpriteInfo>(2); },
                  [] { return std::make_shared<TWorldmapHighlightBaseplateSpriteInfo>(1); }, false}),
    [](const ::testing::TestParamInfo<TInfoPair>& Info) { return std::string(Info.param.m_Name); });

TEST(SpriteInfoHash, FollowsTheCombinationRule)
{
    // A plain info hashes to its sprite ID.
    EXPECT_EQ(plain(42)->hash(), 42u);
    EXPECT_EQ(IAppearanceInstanceSpriteInfo::hashCombine(0, 1), 0x9E3779BAu);
    const quint32 Seed = IAppearanceInstanceSpriteInfo::hashCombine(0, 5);
    // A layered info folds its layers' hashes into a seed that starts at 0: combine(combine(0, 5),
    // 6).
    EXPECT_EQ(layered({plain(5), plain(6)})->hash(), IAppearanceInstanceSpriteInfo::hashCombine(Seed, 6));
    const auto pInner = plain(3);
    // A highlight adds 1 to its inner info's hash, so it differs from the hash of what it wraps.
    EXPECT_EQ(TWorldmapHighlightSpriteInfo(pInner).hash(), pInner->hash() + 1);
    const TOutfitColorKey Key = key(1);
    const quint32 BaseAndMask =
        IAppearanceInstanceSpriteInfo::hashCombine(IAppearanceInstanceSpriteInfo::hashCombine(0, 7), 8);
    // A masked info combines the base ID, then the mask ID, then the colour key's hash, in that
    // order.
    EXPECT_EQ(masked(7, 8, 1)->hash(),
              IAppearanceInstanceSpriteInfo::hashCombine(BaseAndMask, quint32(Key.m_Hash)));
}

TEST(SpriteInfoPointers, EmptyPointersCompareEqualOnlyToEachOther)
{
    // Null pointers are equal to each other and to nothing else.
    EXPECT_TRUE(IAppearanceInstanceSpriteInfo::equalPointers(nullptr, nullptr));
    EXPECT_FALSE(IAppearanceInstanceSpriteInfo::equalPointers(plain(1), nullptr));
    EXPECT_FALSE(IAppearanceInstanceSpriteInfo::equalPointers(nullptr, plain(1)));

    std::unordered_set<TSpriteInfoPointer, quelm::worldmap::TSpriteInfoPointerHash,
                       quelm::worldmap::TSpriteInfoPointerEqual>
        Set;
    Set.insert(plain(1));
    Set.insert(plain(1, QRect(1, 1, 2, 2)));
    Set.insert(masked(1, 2, 3));
    // The two plain infos differ only in box and count as one element; the masked info is the
    // second.
    EXPECT_EQ(Set.size(), 2u);
}

TEST(SpriteInfoGeometry, SizesAndBoxesByKind)
{
    const auto pTall = std::make_shared<TSpritesheetAppearanceInstanceSpriteInfo>(
        std::make_shared<TSpriteFromSpritesheetInfo>(1, QStringLiteral("s"), QRect(0, 0, 32, 64)),
        QRect(0, 32, 32, 32));
    // The sprite size comes from the sheet record's 32 by 64 rectangle, and the bounding box from
    // the box passed in.
    EXPECT_EQ(pTall->spriteSize(), QSize(32, 64));
    EXPECT_EQ(pTall->boundingBox(), QRect(0, 32, 32, 32));
    // The layered info reports the 32 by 64 size of its tall first layer, not the 32 by 32 of the
    // second.
    EXPECT_EQ(layered({pTall, plain(2)})->spriteSize(), QSize(32, 64));
    // A mark with no colours still has a 32 by 32 size.
    EXPECT_EQ(mark({})->spriteSize(), QSize(32, 32));
    EXPECT_EQ(TWorldmapHighlightSpriteInfo(pTall).spriteSize(), QSize(32, 64));
    // Index 13 gives payload 5. Together with 9 matching 1 above, both results fit keeping the
    // index's low three bits.
    EXPECT_EQ(TWorldmapHighlightBaseplateSpriteInfo(13).payload(), 5);
}

} // namespace
