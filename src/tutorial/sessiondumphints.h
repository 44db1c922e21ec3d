#pragma once

#include "appearances/outfitcolors.h"

#include <QtCore/QJsonDocument>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TOutfitAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::tutorial
{

class TSessiondumpHintBase;

// The hints script of the tutorial replay: the outfits of the player's character and the hints in
// time order. Built once per tutorial session; a malformed script throws std::invalid_argument
// from the constructor.
class TSessiondumpHints
{
public:
    explicit TSessiondumpHints(const QJsonDocument& Document);
    virtual ~TSessiondumpHints();

    TSessiondumpHints(const TSessiondumpHints&) = delete;
    TSessiondumpHints& operator=(const TSessiondumpHints&) = delete;

    // The outfit of a male or female character, facing north, at phase and time 0.
    virtual void createPlayerOutfitAppearance(
        std::shared_ptr<appearances::TOutfitAppearanceInstance>& pOutfitInstance, bool Male,
        const std::shared_ptr<appearances::TAppearanceInstanceFactory>& pFactory) const;
    virtual std::vector<std::shared_ptr<TSessiondumpHintBase>> hints() const;
    // Keeps the list in time order; a hint joins the end of those with its timestamp.
    virtual void addHint(std::shared_ptr<TSessiondumpHintBase> pHint);
    // The first hint not yet done, or none.
    virtual std::shared_ptr<TSessiondumpHintBase> nextPendingHint() const;
    // Marks done every pending hint earlier than Time, whatever state it is in.
    virtual void skipHintsBefore(std::int64_t Time);

private:
    struct TOutfit
    {
        std::int32_t lookType = 0;
        appearances::TOutfitColors colors;
    };

    static TOutfit readOutfit(const QJsonObject& Outfit);

    TOutfit m_MaleOutfit;
    TOutfit m_FemaleOutfit;
    std::vector<std::shared_ptr<TSessiondumpHintBase>> m_Hints;
};

} // namespace quelm::tutorial
