/*
 * Turns the text storage's state into records for the speech-bubble overlay. The fixed texts
 * (status line, game-window message, beneath-middle message, private message and the NPC bubble)
 * are polled by kind. changedFixedTextOverlays compares each with the record last reported for
 * that kind and returns only those that differ, keeping the new ones for the next comparison. It
 * therefore holds state between calls, and each change is reported once. Speech bubbles of
 * speakers are returned in full on every call, one record per bubble that still has lines,
 * anchored to the middle of the field's top edge. The NPC bubble is also map-anchored, but it
 * travels with the fixed records, so it too is reported only when it changes.
 */
#include "chat/textoverlayrenderprovider.h"

#include "chat/speechbubble.h"
#include "chat/textstorage.h"

namespace quelm::chat
{

namespace
{

// The middle of the field's top edge.
worldmap::TWorldMapSubfieldCoordinate anchorOf(const worldmap::TWorldMapCoordinate& Coordinate)
{
    return worldmap::TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
        Coordinate, worldmap::TWorldMapSubfieldExtent(16, 0, 0));
}

} // namespace

TTextOverlayRenderProvider::TTextOverlayRenderProvider(const std::shared_ptr<TTextStorage>& pTextStorage)
    : m_pTextStorage(pTextStorage)
{
    // Seeds each remembered record as invisible and transparent with its own kind, so the first
    // call reports a kind only when its current state differs from that blank.
    for (int32_t kind = 0; kind < static_cast<int32_t>(m_LastFixedRecords.size()); ++kind)
    {
        m_LastFixedRecords[static_cast<size_t>(kind)].kind = kind;
        m_LastFixedRecords[static_cast<size_t>(kind)].color = Qt::transparent;
    }
}

TTextOverlayRecord TTextOverlayRenderProvider::currentFixedRecord(int32_t Kind) const
{
    const TTextStorage& storage = *m_pTextStorage;
    TTextOverlayRecord record;
    record.kind = Kind;
    switch (Kind)
    {
    case TTextOverlayRecord::StatusLineKind:
        record.visible = storage.hasStatusLineMessage();
        record.text = storage.statusLineMessageText();
        record.color = storage.statusLineMessageColor();
        break;
    case TTextOverlayRecord::GameWindowMessageKind:
        record.visible = storage.hasGameWindowMessage();
        record.text = storage.gameWindowMessageText();
        record.color = storage.gameWindowMessageColor();
        break;
    case TTextOverlayRecord::BeneathMiddleWorldmapMessageKind:
        record.visible = storage.hasBeneathMiddleWorldmapMessage();
        record.text = storage.beneathMiddleWorldmapMessageText();
        record.color = storage.beneathMiddleWorldmapMessageColor();
        // Only the beneath-middle and private messages carry a header line count; the status line
        // and game-window message keep 0.
        record.headerLineCount = storage.beneathMiddleWorldmapMessageHeaderLineCount();
        break;
    case TTextOverlayRecord::PrivateGameWindowMessageKind:
        record.visible = storage.hasPrivateGameWindowMessage();
        record.text = storage.privateGameWindowMessageText();
        record.color = storage.privateGameWindowMessageColor();
        record.headerLineCount = storage.privateGameWindowMessageHeaderLineCount();
        break;
    default:
        // Any kind beyond the four cases takes the NPC bubble's record, whose kind is
        // MapAnchoredKind and not the Kind requested.
        record = npcSpeechBubbleTextOverlay();
        break;
    }
    return record;
}

std::vector<TTextOverlayRecord> TTextOverlayRenderProvider::changedFixedTextOverlays()
{
    std::vector<TTextOverlayRecord> changed;
    for (int32_t kind = 0; kind < static_cast<int32_t>(m_LastFixedRecords.size()); ++kind)
    {
        TTextOverlayRecord current = currentFixedRecord(kind);
        TTextOverlayRecord& last = m_LastFixedRecords[static_cast<size_t>(kind)];
        // Compares every field through operator==, so a change of colour, position or header line
        // count alone is also reported.
        if (current != last)
        {
            // Stored before the move, so the next call compares against this state.
            last = current;
            changed.push_back(std::move(current));
        }
    }
    return changed;
}

std::vector<TTextOverlayRecord> TTextOverlayRenderProvider::speechBubbleTextOverlays() const
{
    std::vector<TTextOverlayRecord> records;
    const int32_t count = m_pTextStorage->speechBubbleCount();
    records.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
    {
        const auto pBubble = m_pTextStorage->speechBubble(index);
        // A bubble whose lines have all been dropped yields no record, even while the storage
        // still holds it.
        if (pBubble->lineCount() == 0)
        {
            continue;
        }
        TTextOverlayRecord record;
        record.kind = TTextOverlayRecord::MapAnchoredKind;
        record.visible = true;
        record.text = pBubble->text();
        record.color = pBubble->color();
        record.position = anchorOf(pBubble->coordinate());
        // The header, when present, is a single line at the start of the text.
        record.headerLineCount = pBubble->header().isEmpty() ? 0 : 1;
        records.push_back(std::move(record));
    }
    return records;
}

TTextOverlayRecord TTextOverlayRenderProvider::npcSpeechBubbleTextOverlay() const
{
    TTextOverlayRecord record;
    record.kind = TTextOverlayRecord::MapAnchoredKind;
    record.visible = m_pTextStorage->hasNpcSpeechBubble();
    record.text = m_pTextStorage->npcSpeechBubbleText();
    record.color = m_pTextStorage->npcSpeechBubbleColor();
    // The position is computed even while the bubble is hidden, so moving a hidden bubble still
    // changes the record.
    record.position = anchorOf(m_pTextStorage->npcSpeechBubbleCoordinate());
    return record;
}

} // namespace quelm::chat
