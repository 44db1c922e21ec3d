#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace quelm::worldmap
{

// What lies over several fields, and where: the field that holds it and its stack index.
struct TLyingObjectEntry
{
    TWorldMapCoordinate m_Coordinate;
    quint8 m_StackIndex = 0;
};

// The fields next to a lying object (north, west and north-west of it) with the lying object
// that reaches over them; for a field next to several, the one set last. Asked once per sprite of
// every frame, so it is a flat hash table whose memory is kept from frame to frame.
class TLyingObjectLookup
{
public:
    void clear();
    void set(const TWorldMapCoordinate& Field, const TLyingObjectEntry& Entry);
    // Null when nothing was set for the field.
    const TLyingObjectEntry* find(const TWorldMapCoordinate& Field) const;
    std::size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }

private:
    struct TSlot
    {
        // The slot is in use when it carries the table's current generation.
        quint64 m_Generation = 0;
        qint32 m_X = 0;
        qint32 m_Y = 0;
        qint32 m_Z = 0;
        TLyingObjectEntry m_Entry;
    };

    std::size_t slotOf(qint32 X, qint32 Y, qint32 Z) const;
    void grow();

    std::vector<TSlot> m_Slots;
    std::size_t m_Count = 0;
    quint64 m_Generation = 1;
};

} // namespace quelm::worldmap
