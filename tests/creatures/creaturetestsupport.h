/*
 * Shared helpers for creature tests: one appearance factory for the whole test binary, and an
 * outfit that logs each direction and movement call before the normal outfit handles it. A test
 * can then check what a creature told its outfit, and in what order.
 */
#pragma once

#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "appearances/outfitappearanceinstance.h"
#include "assetgenerator/generatedassets.h"

#include <memory>
#include <vector>

namespace quelm::test
{

// One factory over the generated appearance data for the whole test binary.
inline appearances::TAppearanceInstanceFactory& creatureTestFactory()
{
    // A function-local static, built on the first call and reused by every later call, so all
    // outfits in a test run share one factory.
    static appearances::TAppearanceInstanceFactory Factory(generatedAppearancesManager());
    return Factory;
}

// An outfit that records what its creature tells it.
class TRecordingOutfit : public appearances::TOutfitAppearanceInstance
{
public:
    struct TDirections
    {
        quint8 direction;
        quint8 walkDirection;
        bool mounted;
        bool reset;
    };
    struct TMovement
    {
        qint64 duration;
        qint64 start;
    };

    TRecordingOutfit()
        : TOutfitAppearanceInstance(
              &creatureTestFactory().appearanceType(appearances::EAppearanceCategory::Outfits,
                                                    assetgenerator::outfit::Plain),
              quint8(2), qint64(0), quint32(0))
    {
    }

    // Each call is appended first and then forwarded, so the outfit still reacts as a plain one
    // would.
    void setDirections(quint8 Direction, quint8 WalkDirection, bool Mounted, bool Reset) override
    {
        m_Directions.push_back({Direction, WalkDirection, Mounted, Reset});
        TOutfitAppearanceInstance::setDirections(Direction, WalkDirection, Mounted, Reset);
    }
    void setMovement(qint64 StepDuration, qint64 StepStartTime) override
    {
        m_Movements.push_back({StepDuration, StepStartTime});
        TOutfitAppearanceInstance::setMovement(StepDuration, StepStartTime);
    }

    std::vector<TDirections> m_Directions;
    std::vector<TMovement> m_Movements;
};

} // namespace quelm::test
