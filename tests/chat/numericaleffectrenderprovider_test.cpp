/*
 * Checks how TNumericalEffectRenderProvider turns numbers held in a TEffectStorage into text
 * records. It covers their rise over the display time, their side-by-side offsets on one field,
 * and which fields a volume query lists when floors above cover them. The fixture fixes the
 * display duration at 1000 ms and gives every text the same measured width. Its ground() helper
 * puts a one-sprite bank object on a world map field.
 */
#include "appearances/appearancetype.h"
#include "appearances/objectappearanceinstance.h"
#include "chat/fontmetricshelper.h"
#include "chat/numericaleffectrenderprovider.h"
#include "effects/effectstorage.h"
#include "effects/numericaleffect.h"
#include "support/fakeclockservice.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapstorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quelm::effects
{
namespace
{

using worldmap::TWorldMapCoordinate;

// Every text measures 20 pixels from its tight rectangle's left to its right edge.
class TFixedWidthMetrics : public chat::TFontMetricsHelper
{
public:
    TFixedWidthMetrics() : chat::TFontMetricsHelper(numericalEffectFont()) {}
    // Returning a fixed rectangle keeps the horizontal offsets independent of the fonts the
    // machine provides.
    QRect tightBoundingRect(const QString&) const override { return QRect(3, -8, 21, 9); }
};

class NumericalEffectRenderProvider : public ::testing::Test
{
protected:
    NumericalEffectRenderProvider()
        : m_pEffects(std::make_shared<TEffectStorage>(200)),
          m_pMap(std::make_shared<worldmap::TWorldMapStorage>(nullptr,
                                                              std::make_shared<test::TFakeClockService>())),
          m_Provider(m_pEffects, std::make_shared<TFixedWidthMetrics>(), m_pMap)
    {
        // The display duration is global to TNumericalEffect. m_Duration is declared before the
        // other fields, so it has already saved the previous value, and the destructor puts that
        // value back for later tests.
        TNumericalEffect::setDisplayDuration(1000);
        // The stored cuboid starts at (90, 90, 0) and spans 30 by 30 fields over 16 floors,
        // enclosing every field the tests touch.
        m_pMap->setStoredVolume(
            worldmap::TWorldMapCuboid(TWorldMapCoordinate(90, 90, 0), worldmap::TWorldMapExtent(30, 30, 16)));
        appearances::TAppearanceTypeSpritesInfo OneSprite;
        OneSprite.setPattern(1, 1, 1, 1);
        // m_Ground is a bank object with a single sprite. Placed by ground(), it is what covers
        // the numbers below it in NumbersUnderAHigherFloorAreLeftOut.
        m_Ground.m_Bank = true;
        m_Ground.setFrameGroup(appearances::TAppearanceType::FrameGroupObjectInitial, OneSprite);
    }

    ~NumericalEffectRenderProvider() override { TNumericalEffect::setDisplayDuration(m_Duration); }

    std::shared_ptr<TNumericalEffect> add(const TWorldMapCoordinate& At, qint32 Value, const QColor& Colour)
    {
        auto pEffect = std::make_shared<TNumericalEffect>(At, Value, Colour, 0);
        m_pEffects->addNumericalEffect(pEffect);
        return pEffect;
    }

    void ground(const TWorldMapCoordinate& At)
    {
        m_pMap->fieldOrCreate(At)->addInstance(
            std::make_shared<appearances::TObjectAppearanceInstance>(&m_Ground, 0, 0));
    }

    qint64 m_Duration = TNumericalEffect::displayDuration();
    std::shared_ptr<TEffectStorage> m_pEffects;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pMap;
    appearances::TAppearanceType m_Ground;
    TNumericalEffectRenderProvider m_Provider;
};

TEST_F(NumericalEffectRenderProvider, OneNumberRisesWithItsProgress)
{
    const TWorldMapCoordinate Field(100, 100, 7);
    const auto pEffect = add(Field, -1234, QColor(Qt::red));
    // Each row pairs a time with the expected dy. The text rises 20 pixels over the 1000 ms
    // duration and then stays. At 524 and 530 ms (10.48 and 10.6 pixels) the rows check rounding
    // to the nearest pixel, and the times are allowed to go back.
    const std::vector<std::pair<qint64, qint32>> Rows = {{0, 0},      {500, -10}, {1000, -20},
                                                         {2000, -20}, {524, -10}, {530, -11}};
    for (const auto& [Time, Rise] : Rows)
    {
        pEffect->update(Time);
        const auto Records = m_Provider.textRecordsAt(Field);
        ASSERT_EQ(Records.size(), 1u);
        EXPECT_EQ(Records[0].dx, 0);
        EXPECT_EQ(Records[0].dy, Rise) << Time;
        EXPECT_EQ(Records[0].text, QString("-1234"));
        EXPECT_EQ(Records[0].colour, QColor(Qt::red));
    }
}

TEST_F(NumericalEffectRenderProvider, NumbersLieSideBySideUpToTheLastStart)
{
    const TWorldMapCoordinate Field(100, 100, 7);
    add(Field, 1, QColor(Qt::red));
    add(Field, 22, QColor(Qt::green));
    add(Field, 333, QColor(Qt::blue));
    // Three numbers on one field give only two records. The second lies 26 pixels right of the
    // first at the fixed width, and a field with no effects yields an empty list.
    const auto Records = m_Provider.textRecordsAt(Field);
    ASSERT_EQ(Records.size(), 2u);
    EXPECT_EQ(Records[0].dx, 0);
    EXPECT_EQ(Records[1].dx, 26);
    EXPECT_EQ(Records[1].text, QString("22"));
    EXPECT_TRUE(m_Provider.textRecordsAt(TWorldMapCoordinate(1, 1, 7)).empty());
}

TEST_F(NumericalEffectRenderProvider, NumbersUnderAHigherFloorAreLeftOut)
{
    const worldmap::TWorldMapCuboid Volume(TWorldMapCoordinate(95, 95, 6),
                                           worldmap::TWorldMapExtent(18, 14, 3));
    // With no effects stored, the volume lists nothing.
    EXPECT_TRUE(m_Provider.textRecordsInVolume(Volume, 7).empty());

    add({100, 100, 8}, 1, QColor(Qt::red)); // under the ground of (101, 101, 7)
    add({103, 103, 8}, 2, QColor(Qt::red)); // open to the sky
    add({100, 100, 7}, 3, QColor(Qt::red)); // on the floor: always listed, though (101, 101, 6) covers it
    add({100, 100, 3}, 4, QColor(Qt::red)); // above the volume
    ground({101, 101, 7});
    ground({101, 101, 6});
    // Only (100, 100, 7) and (103, 103, 8) remain, in that order, each with one record. The
    // floor-8 number under the ground and the floor-3 number outside the volume are dropped.
    const auto Texts = m_Provider.textRecordsInVolume(Volume, 7);
    std::vector<TWorldMapCoordinate> Listed;
    for (const auto& Entry : Texts)
    {
        Listed.push_back(Entry.first);
        ASSERT_EQ(Entry.second.size(), 1u);
    }
    EXPECT_EQ(Listed, (std::vector<TWorldMapCoordinate>{{100, 100, 7}, {103, 103, 8}}));
    EXPECT_EQ(m_Provider.font(), numericalEffectFont());
    EXPECT_EQ(numericalEffectFont().family(), QString("Verdana"));
    EXPECT_EQ(numericalEffectFont().pointSize(), 8);
    EXPECT_TRUE(numericalEffectFont().bold());
}

} // namespace
} // namespace quelm::effects
