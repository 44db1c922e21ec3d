/*
 * Holds one session's effects under a single shared maximum. Graphical effects, including missiles
 * and tutorial markers, sit in a vector in order of addition; numerical effects sit in a map from
 * field to queue. Callers add effects, call update with a time to advance animations and drop
 * finished effects, and may trim graphical effects to a cuboid. Markers are kept twice, in their
 * own list and among the graphical effects, so removeMarkerEffects can end them and then sweep
 * them out. m_NumberOfNumericalEffects mirrors the total size of all queues and must change with
 * every insertion and removal.
 */
#include "effects/effectstorage.h"

#include "appearances/effectinstance.h"
#include "appearances/tutorialfieldeffectinstance.h"

#include <algorithm>
#include <stdexcept>

namespace quelm::effects
{

namespace
{
// Both begin and end fall back to this same static queue for a field with no effects. The pair
// therefore forms an empty range that compares equal at once.
const TEffectStorage::TNumericalEffectQueue& emptyQueue()
{
    static const TEffectStorage::TNumericalEffectQueue Empty;
    return Empty;
}

// Rounds toward minus infinity, so fields west or north of 0 come out right too.
qint32 floorDivide(qint64 Value, qint64 Divisor)
{
    // C++ division truncates toward zero, so a negative value with a remainder is stepped down by
    // one. For example, -1 / 32 gives quotient 0 and remainder -1, which becomes -1; 63 / 32 stays
    // 1.
    const qint64 Quotient = Value / Divisor;
    return qint32((Value % Divisor != 0 && Value < 0) ? Quotient - 1 : Quotient);
}
} // namespace

TEffectStorage::TEffectStorage(qint32 MaximumNumberOfEffects)
    : m_MaximumNumberOfEffects(MaximumNumberOfEffects)
{
}

qint32 TEffectStorage::currentNumberOfGraphicalEffects() const
{
    return qint32(m_GraphicalEffects.size());
}

// Null effects are refused, so every stored graphical effect can be dereferenced. The maximum
// counts numerical effects as well, so many damage numbers can block new graphical effects.
void TEffectStorage::addGraphicalEffect(const TGraphicalEffect& pEffect)
{
    if (pEffect && numberOfEffects() < m_MaximumNumberOfEffects)
    {
        m_GraphicalEffects.push_back(pEffect);
    }
}

TEffectStorage::TGraphicalEffect TEffectStorage::graphicalEffect(qint32 Index) const
{
    if (Index < 0 || Index >= currentNumberOfGraphicalEffects())
    {
        throw std::out_of_range("Index < currentNumberOfGraphicalEffects()");
    }
    return m_GraphicalEffects[std::size_t(Index)];
}

worldmap::TWorldMapCoordinate TEffectStorage::fieldOf(const appearances::TEffectInstance& Effect)
{
    const ::shared::TCoordinate Pixel = Effect.pixelPosition();
    // Worked through the code: pixel x 0 gives 31 / 32 = 0, x 1 gives 32 / 32 = 1, x 32 gives 63 /
    // 32 = 1, and x -32 gives floor(-1 / 32) = -1. The floor stays unchanged.
    return worldmap::TWorldMapCoordinate(floorDivide(qint64(Pixel.x) + 31, 32),
                                         floorDivide(qint64(Pixel.y) + 31, 32), Pixel.z);
}

std::vector<TEffectStorage::TGraphicalEffect>
TEffectStorage::graphicalEffectsInCuboid(const worldmap::TWorldMapCuboid& Cuboid) const
{
    std::vector<TGraphicalEffect> Result;
    for (const auto& pEffect : m_GraphicalEffects)
    {
        // A new vector is returned on each call, and its shared pointers share the effects with
        // the storage.
        if (Cuboid.contains(fieldOf(*pEffect)))
        {
            Result.push_back(pEffect);
        }
    }
    return Result;
}

std::vector<TEffectStorage::TGraphicalEffect> TEffectStorage::graphicalEffects() const
{
    return m_GraphicalEffects;
}

void TEffectStorage::addMarkerEffect(const TMarkerEffect& pEffect)
{
    // The marker is kept in the marker list even when addGraphicalEffect drops it because the
    // storage is full, so removeMarkerEffects still ends it.
    if (!pEffect)
    {
        return;
    }
    m_MarkerEffects.push_back(pEffect);
    addGraphicalEffect(pEffect);
}

void TEffectStorage::removeMarkerEffects()
{
    for (const auto& pMarker : m_MarkerEffects)
    {
        // Each marker is told to end. The sweep below then drops every graphical effect that
        // reports finished, not only the markers.
        pMarker->setEnd(true);
    }
    m_MarkerEffects.clear();
    removeFinishedGraphicalEffects();
}

void TEffectStorage::addNumericalEffect(const std::shared_ptr<TNumericalEffect>& pEffect)
{
    if (!pEffect)
    {
        return;
    }
    // Only effects already on the same field are tried, in queue order, and the first one that
    // accepts the merge absorbs the new effect.
    const auto Found = m_NumericalEffects.find(pEffect->coordinate());
    if (Found != m_NumericalEffects.end())
    {
        for (const auto& pStored : Found->second)
        {
            if (pStored->mergeWith(*pEffect))
            {
                return;
            }
        }
    }
    // A merged effect adds no entry and ignores the maximum. Only an effect that needs its own
    // entry is checked against it.
    if (numberOfEffects() < m_MaximumNumberOfEffects)
    {
        m_NumericalEffects[pEffect->coordinate()].push_back(pEffect);
        ++m_NumberOfNumericalEffects;
    }
}

qint32 TEffectStorage::numberOfNumericalEffects() const
{
    return m_NumberOfNumericalEffects;
}

TEffectStorage::TNumericalEffectIterator
TEffectStorage::numericalEffectsBegin(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const auto Found = m_NumericalEffects.find(Coordinate);
    return Found != m_NumericalEffects.end() ? Found->second.cbegin() : emptyQueue().cbegin();
}

TEffectStorage::TNumericalEffectIterator
TEffectStorage::numericalEffectsEnd(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const auto Found = m_NumericalEffects.find(Coordinate);
    return Found != m_NumericalEffects.end() ? Found->second.cend() : emptyQueue().cend();
}

std::vector<worldmap::TWorldMapCoordinate>
TEffectStorage::coordinatesWithNumericalEffects(qint32 LowestFloor, qint32 HighestFloor) const
{
    std::vector<worldmap::TWorldMapCoordinate> Result;
    for (const auto& Entry : m_NumericalEffects)
    {
        // Both bounds are inclusive; a lowest floor above the highest gives an empty result.
        if (Entry.first.z >= LowestFloor && Entry.first.z <= HighestFloor)
        {
            Result.push_back(Entry.first);
        }
    }
    return Result;
}

bool TEffectStorage::hasNumericalEffectsAt(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    return m_NumericalEffects.count(Coordinate) != 0;
}

qint32 TEffectStorage::numberOfEffects() const
{
    return m_NumberOfNumericalEffects + currentNumberOfGraphicalEffects();
}

void TEffectStorage::update(qint64 Time)
{
    // Animations advance before the sweep, so an effect that finishes at this time is removed in
    // the same call.
    advanceGraphicalEffects(Time);
    advanceNumericalEffects(Time);
    removeFinishedEffects();
}

void TEffectStorage::removeFinishedEffects()
{
    removeFinishedGraphicalEffects();
    removeFinishedNumericalEffects();
}

void TEffectStorage::removeGraphicalEffectsOutside(const worldmap::TWorldMapCuboid& Cuboid)
{
    // This removes graphical effects only; numerical effects and the marker list are left as they
    // are.
    m_GraphicalEffects.erase(std::remove_if(m_GraphicalEffects.begin(), m_GraphicalEffects.end(),
                                            [&Cuboid](const TGraphicalEffect& pEffect)
                                            { return !Cuboid.contains(fieldOf(*pEffect)); }),
                             m_GraphicalEffects.end());
}

qint32 TEffectStorage::maximumNumberOfEffects() const
{
    return m_MaximumNumberOfEffects;
}

void TEffectStorage::advanceGraphicalEffects(qint64 Time)
{
    for (const auto& pEffect : m_GraphicalEffects)
    {
        pEffect->advanceAnimation(Time);
    }
}

void TEffectStorage::advanceNumericalEffects(qint64 Time)
{
    for (auto& Entry : m_NumericalEffects)
    {
        for (const auto& pEffect : Entry.second)
        {
            pEffect->update(Time);
        }
    }
}

void TEffectStorage::removeFinishedGraphicalEffects()
{
    m_GraphicalEffects.erase(std::remove_if(m_GraphicalEffects.begin(), m_GraphicalEffects.end(),
                                            [](const TGraphicalEffect& pEffect)
                                            { return pEffect->isFinished(); }),
                             m_GraphicalEffects.end());
}

void TEffectStorage::removeFinishedNumericalEffects()
{
    for (auto Entry = m_NumericalEffects.begin(); Entry != m_NumericalEffects.end();)
    {
        auto& Queue = Entry->second;
        const auto Size = Queue.size();
        Queue.erase(std::remove_if(Queue.begin(), Queue.end(),
                                   [](const std::shared_ptr<TNumericalEffect>& pEffect)
                                   { return pEffect->isFinished(); }),
                    Queue.end());
        // The removed count is subtracted so the counter keeps matching the queues.
        m_NumberOfNumericalEffects -= qint32(Size - Queue.size());
        // An emptied queue is erased so that hasNumericalEffectsAt and
        // coordinatesWithNumericalEffects report only fields that still have effects. erase
        // returns the next entry, so the loop continues safely.
        Entry = Queue.empty() ? m_NumericalEffects.erase(Entry) : std::next(Entry);
    }
}

} // namespace quelm::effects
