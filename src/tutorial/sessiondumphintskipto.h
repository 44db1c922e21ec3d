#pragma once

#include "tutorial/sessiondumphintpublishgameaction.h"

#include <cstdint>

namespace quelm::tutorial
{

// Jumps the replay to a later moment; the hints in between are passed over.
class TSessiondumpHintSkipTo : public TSessiondumpHintPublishGameAction
{
public:
    explicit TSessiondumpHintSkipTo(std::int64_t TargetTimestamp);
};

} // namespace quelm::tutorial
