#pragma once

#include <QtGlobal>

#include <memory>

namespace quelm::appearances
{
class IPlaceholderCreature;
}

namespace quelm::worldmap
{

// What the map protocol handler needs of the creature storage (which implements it).
class IWorldMapCreatureStorage
{
public:
    virtual ~IWorldMapCreatureStorage() = default;

    // The creature with that id, or an empty pointer.
    virtual std::shared_ptr<appearances::IPlaceholderCreature> getPlaceholderCreature(quint32 ID) const = 0;
    // Clears the on-map mark of every creature.
    virtual void clearAllOnMap() = 0;
    // Clears the on-map mark of the creature with that id; nothing when there is none.
    virtual void clearCreatureOnMap(quint32 ID) = 0;
};

} // namespace quelm::worldmap
