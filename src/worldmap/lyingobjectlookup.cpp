/*
 * Maps field coordinates to lying-object entries in an open-addressing hash table that probes
 * linearly from a hashed start slot. Clearing only bumps a generation counter, so slots of older
 * generations read as free and the memory is reused next frame. set grows the table before it
 * would pass half full, and grow rehashes the live slots into double the size, 64 at first.
 */
#include "worldmap/lyingobjectlookup.h"

#include <utility>

namespace quelm::worldmap
{

// This takes constant time: every slot still carrying the old generation now counts as free.
void TLyingObjectLookup::clear()
{
    ++m_Generation;
    m_Count = 0;
}

std::size_t TLyingObjectLookup::slotOf(qint32 X, qint32 Y, qint32 Z) const
{
    // The capacity is a power of two; the first slot of the probe for the field.
    const quint64 Hash = (quint64(quint32(X)) * 0x9E3779B97F4A7C15ull) ^
                         (quint64(quint32(Y)) * 0xC2B2AE3D27D4EB4Full) ^ (quint64(quint32(Z)) << 17);
    // Folding the high bits down before masking keeps them in play, because the mask keeps only
    // the low bits.
    return std::size_t(Hash ^ (Hash >> 29)) & (m_Slots.size() - 1);
}

void TLyingObjectLookup::set(const TWorldMapCoordinate& Field, const TLyingObjectEntry& Entry)
{
    // At most half full, so that a probe ends soon.
    if ((m_Count + 1) * 2 > m_Slots.size())
    {
        // On a table with no slots this check also holds (2 > 0), so the first set allocates the
        // 64 slots.
        grow();
    }
    for (std::size_t Index = slotOf(Field.x, Field.y, Field.z);; Index = (Index + 1) & (m_Slots.size() - 1))
    {
        TSlot& Slot = m_Slots[Index];
        // A free slot ends the probe, meaning the field is not stored yet, so the slot is claimed
        // for it.
        if (Slot.m_Generation != m_Generation)
        {
            Slot.m_Generation = m_Generation;
            Slot.m_X = Field.x;
            Slot.m_Y = Field.y;
            Slot.m_Z = Field.z;
            Slot.m_Entry = Entry;
            ++m_Count;
            return;
        }
        if (Slot.m_X == Field.x && Slot.m_Y == Field.y && Slot.m_Z == Field.z)
        {
            Slot.m_Entry = Entry;
            return;
        }
    }
}

const TLyingObjectEntry* TLyingObjectLookup::find(const TWorldMapCoordinate& Field) const
{
    if (m_Count == 0)
    {
        return nullptr;
    }
    for (std::size_t Index = slotOf(Field.x, Field.y, Field.z);; Index = (Index + 1) & (m_Slots.size() - 1))
    {
        const TSlot& Slot = m_Slots[Index];
        // Nothing is ever removed, so a probe run has no gaps and a free slot proves the field
        // absent.
        if (Slot.m_Generation != m_Generation)
        {
            return nullptr;
        }
        if (Slot.m_X == Field.x && Slot.m_Y == Field.y && Slot.m_Z == Field.z)
        {
            return &Slot.m_Entry;
        }
    }
}

void TLyingObjectLookup::grow()
{
    std::vector<TSlot> Old = std::move(m_Slots);
    const quint64 OldGeneration = m_Generation;
    m_Slots.assign(Old.empty() ? 64 : Old.size() * 2, TSlot());
    m_Count = 0;
    // The new slots carry generation 0, so restarting at 1 makes all of them free before the live
    // entries are set again.
    m_Generation = 1;
    for (const TSlot& Slot : Old)
    {
        if (Slot.m_Generation == OldGeneration)
        {
            set(TWorldMapCoordinate(Slot.m_X, Slot.m_Y, Slot.m_Z), Slot.m_Entry);
        }
    }
}

} // namespace quelm::worldmap
