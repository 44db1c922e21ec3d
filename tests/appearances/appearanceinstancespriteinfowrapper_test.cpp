/*
 * Tests that TAppearanceInstanceSpriteInfoWrapper compares wrapped sprite infos by content rather
 * than by pointer, and that a wrapper travels through a QVariant as a shared pointer under its
 * registered type name. The fixture builds object instances from the generated appearances and
 * keeps only their current sprite info.
 */
#include "generatedappearances.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/generatedassets.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::appearances;
namespace generated = quelm::assetgenerator;

using TWrapperPointer = std::shared_ptr<TAppearanceInstanceSpriteInfoWrapper>;

class AppearanceInstanceSpriteInfoWrapper : public ::testing::Test
{
protected:
    TSpriteInfoPointer spriteInfoOf(quint16 ObjectID)
    {
        // Every creation argument except the object ID is fixed at zero, so sprite infos differ
        // only by object.
        return m_Factory.createObjectInstance(ObjectID, 0, {0, 0, 0}, 0)->currentSpriteInfo();
    }

    TAppearanceInstanceFactory m_Factory{quelm::test::generatedAppearancesManager()};
};

TEST_F(AppearanceInstanceSpriteInfoWrapper, ComparesBySpriteInfoContent)
{
    const TAppearanceInstanceSpriteInfoWrapper Chest(spriteInfoOf(generated::object::Chest));
    const TAppearanceInstanceSpriteInfoWrapper OtherChest(
        quelm::test::separateSpriteInfoLike(spriteInfoOf(generated::object::Chest)));
    const TAppearanceInstanceSpriteInfoWrapper Table(spriteInfoOf(generated::object::Table));
    const TAppearanceInstanceSpriteInfoWrapper Empty;

    // Distinct pointers here mean the equality below can only come from comparing content.
    ASSERT_NE(Chest.getSpriteInfo(), OtherChest.getSpriteInfo());
    EXPECT_EQ(Chest, OtherChest);
    EXPECT_NE(Chest, Table);
    EXPECT_NE(Chest, Empty);
    // A default-constructed wrapper must equal one wrapping nullptr.
    EXPECT_EQ(Empty, TAppearanceInstanceSpriteInfoWrapper(nullptr));
}

TEST_F(AppearanceInstanceSpriteInfoWrapper, TravelsInAVariantUnderItsRegisteredName)
{
    const auto pInfo = spriteInfoOf(generated::object::Chest);
    const QVariant Value = TAppearanceInstanceSpriteInfoWrapper::toVariant(pInfo);

    EXPECT_STREQ(Value.typeName(),
                 "std::shared_ptr<quelm::appearances::TAppearanceInstanceSpriteInfoWrapper>");
    // The type ID looked up by name must be the variant's user type.
    EXPECT_EQ(QMetaType::type("std::shared_ptr<quelm::appearances::TAppearanceInstanceSpriteInfoWrapper>"),
              Value.userType());
    // Extraction must yield a wrapper that still holds the original pointer.
    const auto pWrapper = Value.value<TWrapperPointer>();
    ASSERT_TRUE(pWrapper);
    EXPECT_EQ(pWrapper->getSpriteInfo(), pInfo);
}

} // namespace
