// The appearance data asset as the appearances manager loads it, and the reads that follow.
#include "appearances/appearancesmanager.h"
#include "appearances/appearancetypespritesheetmapping.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace
{

// Converting on the calling thread keeps every run inside the fuzzer's own thread.
class TSequentialMetadata : public quelm::sprites::TSpritesheetsMetadataManager
{
public:
    bool supportsConcurrentReads() const override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static const auto pMetadata = []
    {
        auto pManager = std::make_shared<TSequentialMetadata>();
        pManager->addSpritesheet(QStringLiteral("a"), 1, 144, 0);
        pManager->addSpritesheet(QStringLiteral("b"), 145, 180, 3);
        pManager->addSpritesheet(QStringLiteral("c"), 181, 252, 1);
        pManager->addSpritesheet(QStringLiteral("d"), 253, 324, 2);
        return pManager;
    }();

    quelm::appearances::TAppearancesManager Manager;
    try
    {
        Manager.loadAppearances(QByteArray(reinterpret_cast<const char*>(pData), int(Size)), pMetadata);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    try
    {
        Manager.mapSpritesheets(pMetadata);
    }
    catch (const std::invalid_argument&)
    {
        // No effect 13: the placeholder outfit cannot be made.
    }
    Manager.forEachAppearanceType(
        [](const quelm::appearances::TAppearanceType& Type)
        {
            for (const auto& Group : Type.frameGroups())
            {
                const auto& Data = Group.second;
                for (quint32 X = 0; X < Data.patternWidth() && X < 4; ++X)
                {
                    for (quint32 Layer = 0; Layer < Data.layers() && Layer < 3; ++Layer)
                    {
                        for (const auto& pSprite : Data.spritesOfPattern(X, 0, 0, Layer))
                        {
                            if (!pSprite)
                            {
                                __builtin_trap();
                            }
                        }
                    }
                    (void)Data.boundingBoxOfPattern(X);
                }
            }
            try
            {
                (void)Type.frameGroup(0);
            }
            catch (const std::invalid_argument&)
            {
                // Data whose only groups have other keys: a clear error for whoever asks.
            }
            if (Type.m_Category == quelm::appearances::EAppearanceCategory::Outfits)
            {
                // Every outfit has both groups after its frame groups were completed.
                (void)Type.frameGroup(1);
                (void)Type.frameGroup(2);
            }
        });
    (void)Manager.specialAppearancesForProtocolParsing();
    return 0;
}
