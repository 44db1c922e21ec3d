// The appearance data asset as the appearances manager loads it, and the reads that follow.
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/appearancetypespritesheetmapping.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/missileeffectinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/objectoutfitappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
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

// Each input becomes one new manager: data that fails to load ends the run quietly, while
// __builtin_trap, a throw escaping a catch, or a crash is what the fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    // Built once and reused by every run: four sheets that together cover sprite IDs 1 to 324
    // without gaps, each with its own layout value.
    static const auto pMetadata = []
    {
        auto pManager = std::make_shared<TSequentialMetadata>();
        pManager->addSpritesheet(QStringLiteral("a"), 1, 144, 0);
        pManager->addSpritesheet(QStringLiteral("b"), 145, 180, 3);
        pManager->addSpritesheet(QStringLiteral("c"), 181, 252, 1);
        pManager->addSpritesheet(QStringLiteral("d"), 253, 324, 2);
        return pManager;
    }();

    // Held by a shared pointer because the instance factory further down takes the manager that
    // way.
    const auto pManager = std::make_shared<quelm::appearances::TAppearancesManager>();
    quelm::appearances::TAppearancesManager& Manager = *pManager;
    try
    {
        Manager.loadAppearances(QByteArray(reinterpret_cast<const char*>(pData), int(Size)), pMetadata);
    }
    catch (const std::exception&)
    {
        // Rejected data: any std::exception from loading ends the run with no finding.
        return 0;
    }
    try
    {
        // Only invalid_argument is caught here, so any other exception from mapping escapes and is
        // reported.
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
                // Capped at 4 pattern columns and 3 layers, to keep each run short on data that
                // declares huge patterns.
                for (quint32 X = 0; X < Data.patternWidth() && X < 4; ++X)
                {
                    for (quint32 Layer = 0; Layer < Data.layers() && Layer < 3; ++Layer)
                    {
                        for (const auto& pSprite : Data.spritesOfPattern(X, 0, 0, Layer))
                        {
                            // A null sprite in a pattern is treated as a finding.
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
            // No catch around these two reads, so an outfit missing either group escapes as an
            // exception and is reported.
            if (Type.m_Category == quelm::appearances::EAppearanceCategory::Outfits)
            {
                // Every outfit has both groups after its frame groups were completed.
                (void)Type.frameGroup(1);
                (void)Type.frameGroup(2);
            }
        });
    (void)Manager.specialAppearancesForProtocolParsing();

    // Instances of every type, drawn and animated a little: patterns, sequences and animators on
    // whatever the data says.
    quelm::appearances::TAppearanceInstanceFactory Factory(pManager);
    std::vector<std::shared_ptr<quelm::appearances::TAppearanceInstance>> Instances;
    // Only the first 64 types get instances; later ones are still visited but return at once.
    int Budget = 64;
    pManager->forEachAppearanceType(
        [&](const quelm::appearances::TAppearanceType& Type)
        {
            if (--Budget < 0)
            {
                return;
            }
            const ::shared::TCoordinate Field(1003, 2001, 7);
            try
            {
                switch (Type.m_Category)
                {
                case quelm::appearances::EAppearanceCategory::Objects:
                    Instances.push_back(Factory.createObjectInstance(Type.m_ID, 0, Field, 0));
                    // The same object ID goes through each object-kind factory method, with
                    // arbitrary counts 77 and 9.
                    Instances.push_back(Factory.createCumulativeObjectInstance(Type.m_ID, 0, 77, 0));
                    Instances.push_back(Factory.createLiquidObjectInstance(Type.m_ID, 0, 9, 0));
                    Instances.push_back(Factory.createObjectOutfitInstance(Type.m_ID, 0, 0));
                    break;
                case quelm::appearances::EAppearanceCategory::Outfits:
                {
                    auto pOutfit = Factory.createOutfitInstanceWithColors(
                        Type.m_ID, 3, quelm::appearances::TOutfitColors(1, 2, 3, 4, 3), 0, 0);
                    // Fixed, arbitrary directions and movement, so the outfit's animation state is
                    // driven beyond its defaults.
                    pOutfit->setDirections(1, 2, true, false);
                    pOutfit->setMovement(300, 10);
                    (void)pOutfit->stillSpriteInfo();
                    Instances.push_back(pOutfit);
                    break;
                }
                case quelm::appearances::EAppearanceCategory::Effects:
                    Instances.push_back(Factory.createFieldEffectInstance(Type.m_ID, Field, 8, 0));
                    break;
                case quelm::appearances::EAppearanceCategory::Missiles:
                    // A missile from Field to a target four fields further along y on the same
                    // floor.
                    Instances.push_back(Factory.createMissileInstance(
                        Type.m_ID, Field, 0, ::shared::TCoordinate(1000, 2005, 7), 0, 0));
                    break;
                }
            }
            catch (const std::invalid_argument&)
            {
                // A type without the frame groups its kind needs: a clear error.
            }
        });
    // Each instance is advanced at four increasing times, from 0 to a very large one, and then
    // read.
    for (const qint64 Time : {0, 150, 100000, 123456789})
    {
        for (const auto& pInstance : Instances)
        {
            pInstance->advanceAnimation(Time);
            // Only instances that return sprite info have their hash and bounding box read.
            if (const auto pInfo = pInstance->currentSpriteInfo())
            {
                (void)pInfo->hash();
                (void)pInfo->boundingBox();
            }
        }
    }
    return 0;
}
