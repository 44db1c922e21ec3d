#include "worldmap/cacheforworldmapstoragelookupmembers.h"

#include "worldmap/worldmapstorage.h"

namespace quelm::worldmap
{

TCacheForWorldmapStorageLookupMembers::TCacheForWorldmapStorageLookupMembers(
    std::shared_ptr<TWorldMapStorage> pWorldMapStorage, TCacheableWorldMapFunction Question)
    : TCacheableWorldMapFunction([this](const TWorldMapCoordinate& Coordinate)
                                 { return lookup(Coordinate); }),
      m_pWorldMapStorage(std::move(pWorldMapStorage)), m_Question(std::move(Question))
{
    static const int Registered = qRegisterMetaType<TCacheableWorldMapFunction>("TCacheableWorldMapFunction");
    Q_UNUSED(Registered);
    resetForVolume(m_pWorldMapStorage->storedVolume());
    connect(m_pWorldMapStorage.get(), &TWorldMapStorage::storedVolumeHasChanged, this,
            &TCacheForWorldmapStorageLookupMembers::resetForVolume);
    connect(m_pWorldMapStorage.get(), &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged, this,
            &TCacheForWorldmapStorageLookupMembers::refreshField);
}

TCacheForWorldmapStorageLookupMembers::~TCacheForWorldmapStorageLookupMembers() = default;

bool TCacheForWorldmapStorageLookupMembers::lookup(const TWorldMapCoordinate& Coordinate)
{
    if (!m_Volume.contains(Coordinate))
    {
        return false;
    }
    const std::size_t Index = bitIndex(Coordinate);
    if (!m_Known[Index])
    {
        m_Values[Index] = m_Question(Coordinate);
        m_Known[Index] = true;
    }
    return m_Values[Index];
}

void TCacheForWorldmapStorageLookupMembers::resetForVolume(const TWorldMapCuboid& Volume)
{
    m_Volume = Volume;
    const auto Size = std::size_t(Volume.numberOfFields());
    if (Size != m_Values.size())
    {
        m_Values.resize(Size);
        m_Known.resize(Size);
    }
    m_Known.assign(Size, false);
}

void TCacheForWorldmapStorageLookupMembers::refreshField(const TWorldMapCoordinate& Coordinate)
{
    if (!m_Volume.contains(Coordinate))
    {
        return;
    }
    const std::size_t Index = bitIndex(Coordinate);
    m_Values[Index] = m_Question(Coordinate);
    m_Known[Index] = true;
}

std::size_t TCacheForWorldmapStorageLookupMembers::bitIndex(const TWorldMapCoordinate& Coordinate) const
{
    // The caller has checked that the volume contains the coordinate.
    const TWorldMapCoordinate Origin = m_Volume.origin();
    const TWorldMapCoordinate Offset = Coordinate.projectedToFloor(Origin.z) - Origin;
    const TWorldMapExtent Extent = m_Volume.extent();
    return (std::size_t(Offset.z) * std::size_t(Extent.y) + std::size_t(Offset.y)) * std::size_t(Extent.x) +
           std::size_t(Offset.x);
}

} // namespace quelm::worldmap
