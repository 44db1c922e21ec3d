#pragma once

#include "chat/textoverlayrenderprovider.h"

#include <utility>
#include <vector>

namespace quelm::test
{

// Texts the test puts up for the speech-bubble overlay; the fixed texts count as changed once.
class TScriptedTextOverlays : public chat::TTextOverlayRenderProvider
{
public:
    TScriptedTextOverlays() : chat::TTextOverlayRenderProvider(nullptr) {}
    std::vector<chat::TTextOverlayRecord> changedFixedTextOverlays() override
    {
        return std::exchange(m_Fixed, {});
    }
    std::vector<chat::TTextOverlayRecord> speechBubbleTextOverlays() const override { return m_Bubbles; }
    chat::TTextOverlayRecord npcSpeechBubbleTextOverlay() const override { return m_Npc; }

    std::vector<chat::TTextOverlayRecord> m_Fixed;
    std::vector<chat::TTextOverlayRecord> m_Bubbles;
    chat::TTextOverlayRecord m_Npc;
};

} // namespace quelm::test
