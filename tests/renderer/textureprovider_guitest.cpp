/*
 * Runs the texture provider inside a real window. A probe item requests textures for sprite infos
 * during each paint-node update, and the test thread polls the probe until every texture is
 * present. The first test decodes on a thread pool. It checks that two equal but separately built
 * infos share one texture, that a different picture gets another, and that nothing was ready on
 * the first frame. The second test checks that scaled textures come at the requested size, are
 * built anew on each call and stay out of the texture cache.
 */
#include "generatedspritedata.h"

#include "appearances/customizableoutfitappearanceinstancespritesequence.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "assetgenerator/generatedassets.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "renderer/spritetexturecache.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetdecompressorthreadpool.h"
#include "sprites/spritesheetmanager.h"
#include "support/testhelpers.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGSimpleRectNode>
#include <QSGTexture>

#include <gtest/gtest.h>

#include <atomic>

namespace
{

using namespace quelm;
using appearances::TSpriteInfoPointer;
namespace generated = quelm::assetgenerator;

// Asks the provider for its infos' textures where real views do: in the paint-node update on the
// scene graph's thread, every frame until all are there.
class TTextureProbeItem : public QQuickItem
{
public:
    TTextureProbeItem() { setFlag(ItemHasContents, true); }

    // Resets every texture slot to null and schedules a frame, so polling starts from nothing. The
    // tests call it before showing the window, before the render thread reads m_Infos.
    void setRequests(renderer::TAppearanceInstanceSpriteInfoTextureProvider* pProvider,
                     std::vector<TSpriteInfoPointer> Infos)
    {
        m_pProvider = pProvider;
        m_Infos = std::move(Infos);
        m_Textures.assign(m_Infos.size(), nullptr);
        update();
    }

    // Returns a copy under the mutex, since the scene graph thread writes the slots.
    std::vector<QSGTexture*> textures() const
    {
        QMutexLocker Lock(&m_Mutex);
        return m_Textures;
    }
    int frames() const { return m_Frames; }
    int firstFrameTextures() const { return m_FirstFrameTextures; }
    bool sawAtlasTexture() const { return m_SawAtlasTexture; }

protected:
    QSGNode* updatePaintNode(QSGNode* pOldNode, UpdatePaintNodeData*) override
    {
        // One node is reused across frames; only the first update creates it.
        auto* pNode = pOldNode != nullptr ? static_cast<QSGSimpleRectNode*>(pOldNode)
                                          : new QSGSimpleRectNode(QRectF(0, 0, 10, 10), Qt::black);
        // Without requests the item just draws its rectangle.
        if (m_pProvider == nullptr)
        {
            return pNode;
        }
        bool Missing = false;
        int Available = 0;
        {
            QMutexLocker Lock(&m_Mutex);
            for (std::size_t Index = 0; Index < m_Infos.size(); ++Index)
            {
                const std::shared_ptr<QSGTexture> pTexture = m_pProvider->texture(m_Infos[Index]);
                // Holding the texture keeps it alive for the comparison in the test.
                m_Held.push_back(pTexture);
                m_Textures[Index] = pTexture.get();
                Missing = Missing || !pTexture;
                Available += pTexture ? 1 : 0;
                m_SawAtlasTexture = m_SawAtlasTexture || (pTexture && pTexture->isAtlasTexture());
            }
        }
        // Counts frames; the first frame records how many textures were already there.
        if (m_Frames++ == 0)
        {
            m_FirstFrameTextures = Available;
        }
        // While any texture is missing the item asks for another frame, so the provider is polled
        // every frame until all arrive.
        if (Missing)
        {
            update();
        }
        return pNode;
    }

private:
    renderer::TAppearanceInstanceSpriteInfoTextureProvider* m_pProvider = nullptr;
    std::vector<TSpriteInfoPointer> m_Infos;
    mutable QMutex m_Mutex;
    std::vector<QSGTexture*> m_Textures;
    // Grows by one entry per request per frame and is never cleared, so every texture handed out
    // stays alive as long as the item.
    std::vector<std::shared_ptr<QSGTexture>> m_Held;
    // These are atomic because the scene graph thread writes them and the test thread reads them.
    std::atomic<int> m_Frames{0};
    std::atomic<int> m_FirstFrameTextures{-1};
    std::atomic<bool> m_SawAtlasTexture{false};
};

std::vector<TSpriteInfoPointer> citizenInfos(const test::TGeneratedSpriteData& Data,
                                             const appearances::TOutfitColors& Colors)
{
    appearances::TCustomizableOutfitAppearanceInstanceSpriteSequence Sequence(
        Data.outfitFrameGroup(generated::outfit::Citizen), false);
    Sequence.setOutfitColors(Colors);
    Sequence.updateSpriteInfos(1, 0, 0, 0);
    return Sequence.spriteInfos();
}

TEST(TextureProvider, DecodesOnTheThreadPoolAndSharesOneTexturePerPicture)
{
    test::TGeneratedSpriteData Data;
    auto pManager = std::make_shared<sprites::TSpritesheetManager>(
        std::make_shared<sprites::TSpritesheetDecompressorThreadpool>(),
        std::make_shared<sprites::TSpritesheetCache>(50));
    Data.addSpritesheetsTo(*pManager);

    QQuickWindow Window;
    Window.resize(64, 64);
    auto* pItem = new TTextureProbeItem();
    pItem->setParentItem(Window.contentItem());
    pItem->setSize(QSizeF(10, 10));
    renderer::TAppearanceInstanceSpriteInfoTextureProvider Provider(
        &Window, std::make_shared<renderer::TAppearanceInstanceSpriteResolver>(pManager));

    // Two masked infos made apart from each other with the same colours, and a plain sprite.
    const appearances::TOutfitColors Colors(10, 20, 30, 40, 0);
    const TSpriteInfoPointer pFirst = citizenInfos(Data, Colors).front();
    // Two calls build two sequences, so the infos are separate objects that compare equal.
    const TSpriteInfoPointer pSecond = citizenInfos(Data, Colors).front();
    ASSERT_NE(pFirst.get(), pSecond.get());
    ASSERT_TRUE(pFirst->equals(*pSecond));
    const TSpriteInfoPointer pPlain =
        Data.plainSpriteInfo(Data.generator().spritesheets().back().m_FirstSpriteID);
    // Requested before the window shows, so the first paint update is also the first request.
    pItem->setRequests(&Provider, {pFirst, pSecond, pPlain});

    Window.show();
    // Waits until every slot holds a texture; the probe keeps scheduling frames until then.
    ASSERT_TRUE(test::waitUntil(
        [&]
        {
            const auto Textures = pItem->textures();
            return std::all_of(Textures.begin(), Textures.end(),
                               [](QSGTexture* pTexture) { return pTexture != nullptr; });
        },
        20000));

    // Nothing was decoded before the first frame asked, so the first frame had no textures.
    EXPECT_EQ(pItem->firstFrameTextures(), 0);
    EXPECT_GT(pItem->frames(), 1);
    const auto Textures = pItem->textures();
    // The equal masked infos got the very same texture, and the other picture got a different one.
    EXPECT_EQ(Textures[0], Textures[1]);
    EXPECT_NE(Textures[0], Textures[2]);
    if (qgetenv("QUELM_TEST_RENDERER") == "software")
    {
        // No atlas under the software scene graph: the cache keeps the textures all the same.
        EXPECT_FALSE(pItem->sawAtlasTexture());
    }
    // At least the masked picture and the plain sprite were cached.
    EXPECT_GE(Provider.textureCache()->count(), 2u);
    Window.hide();
}

TEST(TextureProvider, ScaledTextureIsNewEveryTime)
{
    test::TGeneratedSpriteData Data;
    auto pManager = std::make_shared<sprites::TSpritesheetManager>(
        std::make_shared<sprites::TSpritesheetDecompressorSynchronous>(),
        std::make_shared<sprites::TSpritesheetCache>(50));
    Data.addSpritesheetsTo(*pManager);
    QQuickWindow Window;
    Window.resize(64, 64);
    Window.show();
    // Waits for the scene graph to be ready before textures are made outside a paint update.
    ASSERT_TRUE(test::waitUntil([&] { return Window.isSceneGraphInitialized(); }, 20000));
    renderer::TAppearanceInstanceSpriteInfoTextureProvider Provider(
        &Window, std::make_shared<renderer::TAppearanceInstanceSpriteResolver>(pManager));
    const TSpriteInfoPointer pPlain =
        Data.plainSpriteInfo(Data.generator().spritesheets().front().m_FirstSpriteID);
    const auto pScaled = Provider.scaledTexture(pPlain, Qt::SmoothTransformation, 1.5);
    ASSERT_TRUE(pScaled);
    // A 32 by 32 sprite at scale 1.5 gives 48 by 48.
    EXPECT_EQ(pScaled->textureSize(), QSize(48, 48));
    EXPECT_FALSE(pScaled->isAtlasTexture());
    // Each call builds a new texture, even for the same info and scale.
    EXPECT_NE(Provider.scaledTexture(pPlain, Qt::FastTransformation, 1.5).get(), pScaled.get());
    // Scaled textures are never put in the texture cache.
    EXPECT_EQ(Provider.textureCache()->count(), 0u);
}

} // namespace
