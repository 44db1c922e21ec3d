/*
 * Checks that the object-type flags provider reports the multiuse and liquid flags of loaded
 * object types, and returns nothing for unknown ids or a null manager. It also checks that the
 * standalone config converter uses those flags to give legacy hotkeys the right use type and
 * liquid type.
 */
#include "appearances/appearanceobjecttypeflagsprovider.h"

#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "config/hotkeyoptions.h"
#include "config/standaloneclientconfigconverter.h"

#include <gtest/gtest.h>

namespace quelm::appearances
{
namespace
{

namespace object = quelm::assetgenerator::object;

TEST(AppearanceObjectTypeFlagsProviderTest, FlagsComeFromTheLoadedObjectTypes)
{
    // The provider reads from the manager built from generated assets, so the expected flags are
    // the ones the generator gives each object.
    const TAppearanceObjectTypeFlagsProvider provider(test::generatedAppearancesManager());

    const auto vial = provider.objectTypeFlags(object::Vial);
    ASSERT_TRUE(vial.has_value());
    EXPECT_TRUE(vial->multiuse);
    EXPECT_TRUE(vial->isLiquid);
    const auto pool = provider.objectTypeFlags(object::Pool);
    ASSERT_TRUE(pool.has_value());
    EXPECT_FALSE(pool->multiuse);
    EXPECT_TRUE(pool->isLiquid);
    const auto coins = provider.objectTypeFlags(object::Coins);
    ASSERT_TRUE(coins.has_value());
    EXPECT_FALSE(coins->multiuse);
    EXPECT_FALSE(coins->isLiquid);
    // Neither 0 nor 9999 is a loaded object id here, so both yield an empty optional rather than
    // default flags.
    EXPECT_FALSE(provider.objectTypeFlags(0).has_value());
    EXPECT_FALSE(provider.objectTypeFlags(9999).has_value());
    // A provider built on a null manager answers every lookup with an empty optional.
    EXPECT_FALSE(TAppearanceObjectTypeFlagsProvider(nullptr).objectTypeFlags(object::Vial).has_value());
}

TEST(AppearanceObjectTypeFlagsProviderTest, LegacyHotkeysOfMultiUseAndLiquidObjectsKeepTheirKind)
{
    config::TStandAloneClientConfigConverter converter(
        std::make_shared<TAppearanceObjectTypeFlagsProvider>(test::generatedAppearancesManager()));
    // The preset slots 0, 1 and 2 land on F1, F2 and F3, as the lookups below expect; 9999 names
    // an object with no loaded type.
    converter.importText(QStringLiteral("HotkeyPreset = (\"Mage\",0,\"\",102,5,0)\n"
                                        "HotkeyPreset = (\"Mage\",1,\"\",101,5,0)\n"
                                        "HotkeyPreset = (\"Mage\",2,\"\",9999,5,0)"));
    config::TClientOptions options(nullptr, nullptr);
    converter.applyTo(options);

    const auto& bindings = options.hotkeyOptions().hotkeySets().at(QStringLiteral("Mage")).at(false);
    const auto& vial = bindings.at(QKeySequence(QStringLiteral("F1")));
    // The multiuse liquid object becomes a select-target use and keeps the liquid type of 5 from
    // its preset line.
    EXPECT_EQ(vial.useType(), config::EHotkeyUseType::SelectUseTarget);
    EXPECT_TRUE(vial.hasLiquidType());
    EXPECT_EQ(vial.liquidType(), 5);
    const auto& coins = bindings.at(QKeySequence(QStringLiteral("F2")));
    EXPECT_EQ(coins.useType(), config::EHotkeyUseType::Use);
    EXPECT_FALSE(coins.hasLiquidType());
    // An object with no known type falls back to a plain use, the same as the coins.
    EXPECT_EQ(bindings.at(QKeySequence(QStringLiteral("F3"))).useType(), config::EHotkeyUseType::Use);
}

} // namespace
} // namespace quelm::appearances
