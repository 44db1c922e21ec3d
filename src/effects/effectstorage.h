#pragma once

#include "effects/numericaleffect.h"
#include "gamemodel/worldmapcuboid.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace quelm::appearances
{
class TEffectInstance;
class TTutorialFieldEffectInstance;
} // namespace quelm::appearances

namespace quelm::effects
{

// The effects of one session: graphical effects and missiles in order of addition, the tutorial
// markers among them, and numerical effects grouped by field; all under one maximum. GUI thread.
class TEffectStorage
{
public:
    using TGraphicalEffect = std::shared_ptr<appearances::TEffectInstance>;
    using TMarkerEffect = std::shared_ptr<appearances::TTutorialFieldEffectInstance>;
    using TNumericalEffectQueue = std::deque<std::shared_ptr<TNumericalEffect>>;
    using TNumericalEffectIterator = TNumericalEffectQueue::const_iterator;

    explicit TEffectStorage(qint32 MaximumNumberOfEffects);
    virtual ~TEffectStorage() = default;

    virtual qint32 currentNumberOfGraphicalEffects() const;
    // Dropped when the storage is full.
    virtual void addGraphicalEffect(const TGraphicalEffect& pEffect);
    // Throws std::out_of_range "Index < currentNumberOfGraphicalEffects()" for an index outside the list.
    virtual TGraphicalEffect graphicalEffect(qint32 Index) const;
    virtual std::vector<TGraphicalEffect>
    graphicalEffectsInCuboid(const worldmap::TWorldMapCuboid& Cuboid) const;
    virtual std::vector<TGraphicalEffect> graphicalEffects() const;
    virtual void addMarkerEffect(const TMarkerEffect& pEffect);
    virtual void removeMarkerEffects();
    // Merged into an effect of the same field when one accepts it, else stored when there is room.
    virtual void addNumericalEffect(const std::shared_ptr<TNumericalEffect>& pEffect);
    virtual qint32 numberOfNumericalEffects() const;
    virtual TNumericalEffectIterator
    numericalEffectsBegin(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual TNumericalEffectIterator
    numericalEffectsEnd(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual std::vector<worldmap::TWorldMapCoordinate>
    coordinatesWithNumericalEffects(qint32 LowestFloor, qint32 HighestFloor) const;
    virtual bool hasNumericalEffectsAt(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual qint32 numberOfEffects() const;
    virtual void update(qint64 Time);
    virtual void removeFinishedEffects();
    virtual void removeGraphicalEffectsOutside(const worldmap::TWorldMapCuboid& Cuboid);
    virtual qint32 maximumNumberOfEffects() const;
    virtual void advanceGraphicalEffects(qint64 Time);
    virtual void advanceNumericalEffects(qint64 Time);
    virtual void removeFinishedGraphicalEffects();
    virtual void removeFinishedNumericalEffects();

    // The field an effect is drawn on now, from its pixel position (elevations stay below 32 pixels).
    static worldmap::TWorldMapCoordinate fieldOf(const appearances::TEffectInstance& Effect);

private:
    std::vector<TGraphicalEffect> m_GraphicalEffects;
    std::vector<TMarkerEffect> m_MarkerEffects;
    qint32 m_MaximumNumberOfEffects;
    std::map<worldmap::TWorldMapCoordinate, TNumericalEffectQueue> m_NumericalEffects;
    qint32 m_NumberOfNumericalEffects = 0;
};

} // namespace quelm::effects
