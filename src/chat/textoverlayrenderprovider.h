#pragma once

#include "chat/textoverlayrecord.h"

#include <array>
#include <memory>
#include <vector>

namespace quelm::chat
{

class TTextStorage;

// Turns the text storage into the records the speech-bubble overlay draws: the fixed texts only
// when they changed since the last request, the speech bubbles and the NPC bubble afresh.
class TTextOverlayRenderProvider
{
public:
    explicit TTextOverlayRenderProvider(const std::shared_ptr<TTextStorage>& pTextStorage);
    virtual ~TTextOverlayRenderProvider() = default;

    virtual std::vector<TTextOverlayRecord> changedFixedTextOverlays();
    virtual std::vector<TTextOverlayRecord> speechBubbleTextOverlays() const;
    virtual TTextOverlayRecord npcSpeechBubbleTextOverlay() const;

private:
    TTextOverlayRecord currentFixedRecord(int32_t Kind) const;

    std::shared_ptr<TTextStorage> m_pTextStorage;
    std::array<TTextOverlayRecord, 5> m_LastFixedRecords;
};

} // namespace quelm::chat
