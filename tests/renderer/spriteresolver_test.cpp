/*
 * Drives the sprite resolver against generated spritesheets. Each test turns a sprite info into a
 * sprite and checks its size or pixels against the colours the generated data fills sprites with.
 * The generated data is built once for the suite, and its sheets are added to each test's own
 * synchronously decoding manager, so resolves succeed at once. One test swaps in a decompressor
 * that holds its jobs, to show that a resolve gives nothing while a sheet is pending. The file
 * also checks the environment size reader and the QML context lookup of the texture provider.
 */
#include "generatedspritedata.h"

#include "appearances/creaturemarkappearanceinstancespriteinfo.h"
#include "appearances/customizableoutfitappearanceinstancespritesequence.h"
#include "appearances/layeredappearanceinstancespriteinfo.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "assetgenerator/generatedassets.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "renderer/environmentintordefault.h"
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"
#include "renderer/worldmaphighlightspriteinfo.h"
#include "sprites/decodespritesheet.h"
#include "sprites/sprite.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace
{

using namespace quelm;
using appearances::TSpriteInfoPointer;
namespace generated = quelm::assetgenerator;

// Holds decode jobs until the test ends them.
class THeldDecompressor : public sprites::TSpritesheetDecompressor
{
public:
    // Only queues the job; nothing is decoded until finishAll, so the manager's sheets stay
    // pending.
    void decompress(const sprites::TSpritesheetID& ID,
                    const sprites::TCompressedSpritesheetPointer& pBytes) override
    {
        m_Jobs.push_back({ID, pBytes});
    }
    void finishAll()
    {
        // The jobs are moved out and the member cleared first. Decodes started by listeners of the
        // signal then land in a fresh list instead of the one being walked.
        const auto Jobs = std::move(m_Jobs);
        m_Jobs.clear();
        for (const auto& Job : Jobs)
        {
            // Each job is decoded here on the test's thread and reported through the finished
            // signal. After that the resolver in the test can cut sprites from the sheet.
            emit decompressingSpritesheetFinished(Job.first, sprites::decodeSpritesheet(Job.second));
        }
    }
    std::vector<std::pair<sprites::TSpritesheetID, sprites::TCompressedSpritesheetPointer>> m_Jobs;
};

class SpriteResolver : public ::testing::Test
{
protected:
    // Built once per suite because every test reads the same generated sheets and outfits.
    static void SetUpTestSuite() { s_pData = new test::TGeneratedSpriteData(); }
    static void TearDownTestSuite()
    {
        delete s_pData;
        s_pData = nullptr;
    }

    // Each test gets a fresh manager, so the sheets are added again before every test.
    void SetUp() override { s_pData->addSpritesheetsTo(*m_pManager); }

    // The coloured outfit sequence of the citizen (two layers, pattern height 3 with both addons).
    std::vector<TSpriteInfoPointer> citizenInfos(const appearances::TOutfitColors& Colors) const
    {
        appearances::TCustomizableOutfitAppearanceInstanceSpriteSequence Sequence(
            s_pData->outfitFrameGroup(generated::outfit::Citizen), false);
        Sequence.setOutfitColors(Colors);
        Sequence.updateSpriteInfos(2, 0, 0, 0);
        return Sequence.spriteInfos();
    }

    static test::TGeneratedSpriteData* s_pData;
    std::shared_ptr<sprites::TSpritesheetManager> m_pManager = std::make_shared<sprites::TSpritesheetManager>(
        std::make_shared<sprites::TSpritesheetDecompressorSynchronous>(),
        std::make_shared<sprites::TSpritesheetCache>(50));
    // Declared after m_pManager so the resolver is built from the already constructed manager. In
    // the other order it would read the manager before its construction.
    renderer::TAppearanceInstanceSpriteResolver m_Resolver{m_pManager};
};
test::TGeneratedSpriteData* SpriteResolver::s_pData = nullptr;

TEST_F(SpriteResolver, PlainSpriteIsCutFromItsSheet)
{
    const quint32 SpriteID = s_pData->generator().spritesheets().front().m_FirstSpriteID + 5;
    const auto pSprite = m_Resolver.resolve(s_pData->plainSpriteInfo(SpriteID));
    ASSERT_TRUE(pSprite);
    EXPECT_EQ(pSprite->size(), QSize(32, 32));
    // Pixel (2, 2) lies inside the sprite and must carry the fill colour the generated data gives
    // that sprite ID.
    EXPECT_EQ(QColor(pSprite->image().pixel(2, 2)).rgb(),
              test::TGeneratedSpriteData::fillColor(SpriteID).rgb());
}

TEST_F(SpriteResolver, MaskedOutfitIsColouredByItsMask)
{
    appearances::TOutfitColors Colors;
    Colors.m_Head = QColor(255, 0, 0);
    Colors.m_Torso = QColor(0, 255, 0);
    Colors.m_Legs = QColor(0, 0, 255);
    Colors.m_Detail = QColor(255, 255, 255);
    const auto Infos = citizenInfos(Colors);
    ASSERT_FALSE(Infos.empty());
    // With no addons chosen, the first info of the sequence is masked. The static_cast below
    // relies on this check.
    ASSERT_EQ(Infos.front()->kind(), appearances::IAppearanceInstanceSpriteInfo::KindMasked);
    const auto& Masked = static_cast<const appearances::TMaskedAppearanceInstanceSpriteInfo&>(*Infos.front());

    const auto pSprite = m_Resolver.resolve(Infos.front());
    ASSERT_TRUE(pSprite);
    const QImage Image = pSprite->image();
    const QColor Base = test::TGeneratedSpriteData::fillColor(Masked.baseSprite()->spriteID());
    // The mask is read in quarters of the image height; 3 * Band lies in the lower half.
    const int Band = Image.height() / 4;
    // The mask's top band is yellow (head: red only), the second red (torso: green only), the
    // lower half green (legs: blue only).
    EXPECT_EQ(QColor(Image.pixel(2, 2)).rgb(), qRgb(Base.red(), 0, 0));
    EXPECT_EQ(QColor(Image.pixel(2, Band + 1)).rgb(), qRgb(0, Base.green(), 0));
    EXPECT_EQ(QColor(Image.pixel(2, 3 * Band)).rgb(), qRgb(0, 0, Base.blue()));
}

TEST_F(SpriteResolver, AddonsMakeLayeredOutfitsThatResolveAsAWhole)
{
    // With addons set in these colours the first info becomes layered, here with three layers.
    appearances::TOutfitColors Colors(10, 20, 30, 40, 3);
    const auto Infos = citizenInfos(Colors);
    ASSERT_FALSE(Infos.empty());
    ASSERT_EQ(Infos.front()->kind(), appearances::IAppearanceInstanceSpriteInfo::KindLayered);
    const auto& Layered =
        static_cast<const appearances::TLayeredAppearanceInstanceSpriteInfo&>(*Infos.front());
    EXPECT_EQ(Layered.layers().size(), 3u);
    const auto pSprite = m_Resolver.resolve(Infos.front());
    ASSERT_TRUE(pSprite);
    // The whole stack resolves into one sprite of the size the info reports.
    EXPECT_EQ(pSprite->size(), Infos.front()->spriteSize());
}

TEST_F(SpriteResolver, LayeredInfoWithAMissingLayerGivesNothing)
{
    const quint32 First = s_pData->generator().spritesheets().front().m_FirstSpriteID;
    // Names a sheet that was never added, so this layer cannot resolve.
    auto pMissing = std::make_shared<appearances::TSpritesheetAppearanceInstanceSpriteInfo>(
        std::make_shared<sprites::TSpriteFromSpritesheetInfo>(First, QStringLiteral("never-added"),
                                                              QRect(0, 0, 32, 32)),
        QRect(0, 0, 32, 32));
    const TSpriteInfoPointer pLayered = std::make_shared<appearances::TLayeredAppearanceInstanceSpriteInfo>(
        std::vector<TSpriteInfoPointer>{s_pData->plainSpriteInfo(First), pMissing}, QRect(0, 0, 32, 32));
    // One failing layer makes the whole layered info resolve to nothing rather than a partial
    // image.
    EXPECT_FALSE(m_Resolver.resolve(pLayered));
}

TEST_F(SpriteResolver, PendingSheetGivesNothingUntilItsDecodeEnds)
{
    auto pDecoder = std::make_shared<THeldDecompressor>();
    auto pManager = std::make_shared<sprites::TSpritesheetManager>(
        pDecoder, std::make_shared<sprites::TSpritesheetCache>(50));
    s_pData->addSpritesheetsTo(*pManager);
    renderer::TAppearanceInstanceSpriteResolver Resolver(pManager);
    const auto Infos = citizenInfos(appearances::TOutfitColors(1, 2, 3, 4, 0));
    // The first resolve starts a decode that the held decompressor keeps pending, so it returns
    // nothing without waiting. A second try before the decode ends gives nothing either.
    EXPECT_FALSE(Resolver.resolve(Infos.front()));
    EXPECT_FALSE(Resolver.resolve(Infos.front()));
    // The request did reach the decompressor.
    EXPECT_FALSE(pDecoder->m_Jobs.empty());
    pDecoder->finishAll();
    // Once finishAll reports the decoded sheets, the same info resolves.
    EXPECT_TRUE(Resolver.resolve(Infos.front()));
}

TEST_F(SpriteResolver, HighlightMarkAndBaseplateKinds)
{
    const quint32 SpriteID = s_pData->generator().spritesheets().front().m_FirstSpriteID;
    const auto pInner = s_pData->plainSpriteInfo(SpriteID);
    const auto pHighlight =
        m_Resolver.resolve(std::make_shared<appearances::TWorldmapHighlightSpriteInfo>(pInner));
    ASSERT_TRUE(pHighlight);
    const QColor Fill = test::TGeneratedSpriteData::fillColor(SpriteID);
    // The highlight blends the fill with (255, 225, 55): each channel is (fill + constant) × 127 /
    // 255 in integer arithmetic.
    EXPECT_EQ(QColor(pHighlight->image().pixel(2, 2)).rgb(),
              qRgb((Fill.red() + 255) * 127 / 255, (Fill.green() + 225) * 127 / 255,
                   (Fill.blue() + 55) * 127 / 255));

    const auto pMark =
        m_Resolver.resolve(std::make_shared<appearances::TCreatureMarkAppearanceInstanceSpriteInfo>(
            std::vector<QColor>{Qt::red}));
    ASSERT_TRUE(pMark);
    // Pixel (1, 10) of a one-colour mark carries that colour.
    EXPECT_EQ(QColor(pMark->image().pixel(1, 10)), QColor(Qt::red));

    const auto pBaseplate =
        m_Resolver.resolve(std::make_shared<appearances::TWorldmapHighlightBaseplateSpriteInfo>(3));
    ASSERT_TRUE(pBaseplate);
    EXPECT_EQ(pBaseplate->size(), QSize(32, 32));
    // A null info resolves to nothing.
    EXPECT_FALSE(m_Resolver.resolve(nullptr));
}

class EnvironmentIntOrDefault : public ::testing::Test
{
protected:
    // The variable is unset after each test so it cannot leak into later tests in the same
    // process.
    void TearDown() override { qunsetenv(Name); }
    static constexpr const char* Name = "QUELM_TEST_ATLAS_EDGE";
};

TEST_F(EnvironmentIntOrDefault, ReadsDecimalsAndFallsBackTo512)
{
    qunsetenv(Name);
    // Unset and non-numeric values fall back to 512.
    EXPECT_EQ(renderer::environmentIntOrDefault(Name), 512);
    qputenv(Name, "abc");
    EXPECT_EQ(renderer::environmentIntOrDefault(Name), 512);
    qputenv(Name, "1024");
    EXPECT_EQ(renderer::environmentIntOrDefault(Name), 1024);
}

// Only a plain positive decimal sizes the cache: 0 would disable it, and "0x400" or "010" are
// not the decimal the scene graph reads.
TEST_F(EnvironmentIntOrDefault, RefusesEverythingButPositiveDecimals)
{
    // A leading space, an explicit plus sign, an empty value and a number beyond int range are
    // refused as well. Each failure is reported with its text.
    for (const char* Text : {"0", "-512", "0x400", "010", "1e3", " 64", "+64", "", "99999999999"})
    {
        qputenv(Name, Text);
        EXPECT_EQ(renderer::environmentIntOrDefault(Name), 512) << Text;
    }
    qputenv(Name, "1");
    EXPECT_EQ(renderer::environmentIntOrDefault(Name), 1);
}

TEST(TextureProviderLookup, FindsOnlyTheProviderInTheContext)
{
    QQmlEngine Engine;
    QQmlContext Context(Engine.rootContext());
    const char* Name = renderer::TAppearanceInstanceSpriteInfoTextureProvider::ContextPropertyName;
    // No property is set under the provider's name yet, so the lookup gives null.
    EXPECT_EQ(renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(&Context), nullptr);

    QObject Other;
    Context.setContextProperty(QString::fromLatin1(Name), &Other);
    // An object of another type under the same name is not taken for the provider.
    EXPECT_EQ(renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(&Context), nullptr);

    // Built with a null window and resolver; the lookup only needs the object's type and address.
    renderer::TAppearanceInstanceSpriteInfoTextureProvider Provider(nullptr, nullptr);
    Context.setContextProperty(QString::fromLatin1(Name), &Provider);
    EXPECT_EQ(renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(&Context), &Provider);
    // A null context gives null.
    EXPECT_EQ(renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(nullptr), nullptr);
}

} // namespace
