/*
 * Checks how the creature placeholder appearance turns a creature's walk, mount and marks into
 * sprite draw commands, and how it picks between the idle and the moving picture. A fake creature
 * exposes plain public fields that each test sets before calling the placeholder. The fixture
 * builds real outfit instances from the generated appearances, so sprite infos can be compared
 * with the ones the placeholder draws.
 */
#include "generatedappearances.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/creaturemarkappearanceinstancespriteinfo.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/iplaceholdercreature.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::appearances;
namespace generated = quelm::assetgenerator;
using quelm::worldmap::TWorldMapSubfieldExtent;

// A creature whose walk and looks a test sets directly.
class TFakeCreature : public IPlaceholderCreature
{
public:
    // Records the time it is handed, so a test can see whether the placeholder passed its own time
    // on.
    void advanceAnimations(qint64 Now) override { m_LastAdvance = Now; }
    bool isWalking() const override { return m_Walking; }
    bool isPlayerCreature() const override { return m_Player; }
    bool isMounted() const override { return m_Mounted; }
    bool hasMarks() const override { return !m_Marks.empty(); }
    std::vector<QColor> getMapMarkColours() const override { return m_Marks; }
    std::shared_ptr<TOutfitAppearanceInstance> getOutfitInstance() const override { return m_pOutfit; }
    std::shared_ptr<TOutfitAppearanceInstance> getMountInstance() const override { return m_pMount; }
    TWorldMapSubfieldExtent getWalkPixelOffset() const override { return m_PixelOffset; }
    ::shared::TExtent getWalkFieldOffset() const override { return m_FieldOffset; }
    quint8 getWalkCurrentElevation() const override { return m_WalkElevation; }

    // Starts at -1, a value no test passes, so an advance that never reached the creature shows
    // up.
    qint64 m_LastAdvance = -1;
    bool m_Walking = false;
    bool m_Player = false;
    bool m_Mounted = false;
    std::vector<QColor> m_Marks;
    std::shared_ptr<TOutfitAppearanceInstance> m_pOutfit;
    std::shared_ptr<TOutfitAppearanceInstance> m_pMount;
    TWorldMapSubfieldExtent m_PixelOffset{0, 0, 0};
    ::shared::TExtent m_FieldOffset{0, 0, 0};
    quint8 m_WalkElevation = 0;
};

class CreaturePlaceholder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rider's outfit and the horse come from the same factory call with the same trailing
        // arguments; only the outfit id differs.
        m_pCreature->m_pOutfit = m_Factory.createPlainOutfitInstance(generated::outfit::Plain, 2, 0, 0);
        m_pCreature->m_pMount = m_Factory.createPlainOutfitInstance(generated::outfit::Horse, 2, 0, 0);
    }

    // Collects the commands of one call into a fresh vector, so each result holds only that draw.
    std::vector<quelm::worldmap::TSpriteDrawCommand> draw(const ::shared::TCoordinate& Coordinate) const
    {
        std::vector<quelm::worldmap::TSpriteDrawCommand> Commands;
        m_Placeholder.appendDrawCommands(Coordinate, Commands);
        return Commands;
    }

    // Declaration order matters: the manager must exist before the factory, and the creature
    // before the placeholder that is built from it.
    std::shared_ptr<TAppearancesManager> m_pManager = quelm::test::generatedAppearancesManager();
    TAppearanceInstanceFactory m_Factory{m_pManager};
    std::shared_ptr<TFakeCreature> m_pCreature = std::make_shared<TFakeCreature>();
    TCreaturePlaceholderAppearanceInstance m_Placeholder{m_pCreature};
};

TEST_F(CreaturePlaceholder, DrawsOnTheFieldItWalksOnWithANonPositiveOffset)
{
    // Each row gives the walk pixel offset, the field expected and the offset drawn there. A
    // positive offset moves the drawing one field on and subtracts 32, so 12 becomes -20 and 5
    // becomes -27. Negative and zero offsets stay on the creature's own field.
    const std::vector<std::tuple<int, int, ::shared::TCoordinate, int, int>> Cases = {
        {12, 0, {101, 100, 7}, -20, 0},
        {-12, 0, {100, 100, 7}, -12, 0},
        {0, 5, {100, 101, 7}, 0, -27},
        {0, 0, {100, 100, 7}, 0, 0}};
    // Only the pixel offset changes between rows; the drawn coordinate stays the same.
    for (const auto& [OffsetX, OffsetY, Field, DrawnX, DrawnY] : Cases)
    {
        m_pCreature->m_PixelOffset = TWorldMapSubfieldExtent(OffsetX, OffsetY, 0);
        const auto Commands = draw({100, 100, 7});
        ASSERT_EQ(Commands.size(), 1u);
        EXPECT_EQ(Commands[0].m_Field, Field) << OffsetX << "," << OffsetY;
        EXPECT_EQ(Commands[0].m_MovementOffset.x, DrawnX);
        EXPECT_EQ(Commands[0].m_MovementOffset.y, DrawnY);
        EXPECT_EQ(Commands[0].m_Layer, 2);
        EXPECT_TRUE(Commands[0].m_Outfit);
    }
}

TEST_F(CreaturePlaceholder, DrawsMarksMountAndOutfitInOrder)
{
    // With marks but no mount, the output is two commands: the marks on layer 0 and the outfit on
    // layer 2.
    m_pCreature->m_Marks = {QColor(Qt::red), QColor(Qt::white)};
    auto Commands = draw({100, 100, 7});
    ASSERT_EQ(Commands.size(), 2u);
    EXPECT_EQ(Commands[0].m_Layer, 0);
    const auto pMark =
        std::dynamic_pointer_cast<TCreatureMarkAppearanceInstanceSpriteInfo>(Commands[0].m_pSpriteInfo);
    ASSERT_TRUE(pMark);
    EXPECT_EQ(pMark->colors(), m_pCreature->m_Marks);
    EXPECT_EQ(Commands[1].m_Layer, 2);

    // Mounting inserts the horse on layer 1 between the marks and the rider, and each uses its
    // idle sprite info.
    m_pCreature->m_Mounted = true;
    Commands = draw({100, 100, 7});
    ASSERT_EQ(Commands.size(), 3u);
    EXPECT_EQ(Commands[1].m_Layer, 1);
    EXPECT_EQ(Commands[1].m_pSpriteInfo, m_pCreature->m_pMount->idleSpriteInfo());
    EXPECT_EQ(Commands[2].m_pSpriteInfo, m_pCreature->m_pOutfit->idleSpriteInfo());

    // Gone: nothing to draw, nothing to shift.
    m_pCreature.reset();
    EXPECT_TRUE(draw({100, 100, 7}).empty());
    EXPECT_EQ(m_Placeholder.drawDisplacement(), ::shared::TCoordinate(0, 0, 0));
    // Has no expectation; with the creature gone it only has to return.
    m_Placeholder.advanceAnimation(10);
}

TEST_F(CreaturePlaceholder, PlayerKeepsTheWalkingPictureBetweenSteps)
{
    // Only a player creature with keep-walking set holds on to the moving picture after its walk
    // stops.
    m_pCreature->m_Player = true;
    m_Placeholder.setKeepWalking(true);
    m_pCreature->m_Walking = true;
    m_Placeholder.advanceAnimation(1000);
    EXPECT_EQ(m_pCreature->m_LastAdvance, 1000);
    EXPECT_TRUE(m_Placeholder.showsMovingPicture());

    m_pCreature->m_Walking = false;
    // 50 after the last walking advance, the moving picture still shows and is also what gets
    // drawn.
    m_Placeholder.advanceAnimation(1050);
    EXPECT_TRUE(m_Placeholder.showsMovingPicture());
    EXPECT_EQ(draw({1, 1, 7}).back().m_pSpriteInfo, m_pCreature->m_pOutfit->movingSpriteInfo());
    // At 80 after the last walking advance, the held picture has ended.
    m_Placeholder.advanceAnimation(1080);
    EXPECT_FALSE(m_Placeholder.showsMovingPicture());

    // A reset walk shows the idle picture until the next step.
    m_pCreature->m_Walking = true;
    // A walk reset switches to idle at once, even while walking; the next advance brings back the
    // moving picture.
    m_Placeholder.setWalkReset(true);
    EXPECT_FALSE(m_Placeholder.showsMovingPicture());
    m_Placeholder.advanceAnimation(1100);
    EXPECT_TRUE(m_Placeholder.showsMovingPicture());

    // Other creatures show the walking picture exactly while they walk.
    m_pCreature->m_Player = false;
    // For a creature that is not the player, the reset has no effect. The picture simply follows
    // whether it is walking.
    m_Placeholder.setWalkReset(true);
    EXPECT_TRUE(m_Placeholder.showsMovingPicture());
    m_pCreature->m_Walking = false;
    EXPECT_FALSE(m_Placeholder.showsMovingPicture());
}

TEST_F(CreaturePlaceholder, DisplacementComesFromTheShownPictureAndTheWalk)
{
    // While standing, the placeholder's own elevation is the z of the displacement.
    m_Placeholder.setElevation(8);
    EXPECT_EQ(m_Placeholder.drawDisplacement(), ::shared::TCoordinate(0, 0, 8));
    // While walking, the creature's current walk elevation is used instead of the one set on the
    // placeholder.
    m_pCreature->m_Walking = true;
    m_pCreature->m_WalkElevation = 16;
    EXPECT_EQ(m_Placeholder.drawElevation(), 16);
    EXPECT_TRUE(m_Placeholder.isOutfit());
    // The type reported is the outfit's, with id 99 and frame groups 0, 1 and 2.
    EXPECT_EQ(m_Placeholder.appearanceType()->m_ID, 99);
    EXPECT_EQ(m_Placeholder.appearanceType()->frameGroupIds(), (std::set<qint32>{0, 1, 2}));
}

} // namespace
