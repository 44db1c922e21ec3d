/*
 * Memoises a yes/no question for each field of the storage's stored volume in two bit vectors, one
 * for the answers and one for whether an answer is held. The storage's volume-change signal
 * empties the cache, its field-change signal asks one field again, and lookup asks lazily on first
 * use.
 */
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
    // Registers the function type with Qt's meta-type system once, on the first construction,
    // through the static local.
    static const int Registered = qRegisterMetaType<TCacheableWorldMapFunction>("TCacheableWorldMapFunction");
    Q_UNUSED(Registered);
    // The cache is sized to the current volume before the signals are connected, so it is usable
    // at once.
    resetForVolume(m_pWorldMapStorage->storedVolume());
    connect(m_pWorldMapStorage.get(), &TWorldMapStorage::storedVolumeHasChanged, this,
            &TCacheForWorldmapStorageLookupMembers::resetForVolume);
    connect(m_pWorldMapStorage.get(), &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged, this,
            &TCacheForWorldmapStorageLookupMembers::refreshField);
}

TCacheForWorldmapStorageLookupMembers::~TCacheForWorldmapStorageLookupMembers() = default;

bool TCacheForWorldmapStorageLookupMembers::lookup(const TWorldMapCoordinate& Coordinate)
{
    return lookup(Coordinate.x, Coordinate.y, Coordinate.z);
}

bool TCacheForWorldmapStorageLookupMembers::lookup(qint32 X, qint32 Y, qint32 Z)
{
    const qint64 Index = bitIndex(X, Y, Z);
    if (Index < 0)
    {
        return false;
    }
    // The question is asked only on the first lookup of a field after a reset.
    if (!m_Known[std::size_t(Index)])
    {
        m_Values[std::size_t(Index)] = m_Question(TWorldMapCoordinate(X, Y, Z));
        m_Known[std::size_t(Index)] = true;
    }
    return m_Values[std::size_t(Index)];
}

void TCacheForWorldmapStorageLookupMembers::resetForVolume(const TWorldMapCuboid& Volume)
{
    m_Volume = Volume;
    m_OriginX = Volume.origin().x;
    m_OriginY = Volume.origin().y;
    m_OriginZ = Volume.origin().z;
    m_Width = Volume.extent().x;
    m_Height = Volume.extent().y;
    m_Depth = Volume.extent().z;
    const auto Size = std::size_t(Volume.numberOfFields());
    if (Size != m_Values.size())
    {
        // The vectors are resized only when the field count changes; stale answers left in
        // m_Values are never read, because every known flag is cleared below.
        m_Values.resize(Size);
        m_Known.resize(Size);
    }
    m_Known.assign(Size, false);
}

void TCacheForWorldmapStorageLookupMembers::refreshField(const TWorldMapCoordinate& Coordinate)
{
    const qint64 Index = bitIndex(Coordinate.x, Coordinate.y, Coordinate.z);
    if (Index < 0)
    {
        return;
    }
    m_Values[std::size_t(Index)] = m_Question(Coordinate);
    m_Known[std::size_t(Index)] = true;
}

qint64 TCacheForWorldmapStorageLookupMembers::bitIndex(qint32 X, qint32 Y, qint32 Z) const
{
    // The volume's own test (deeper floors lie up-left in the frame of its first floor), in 64
    // bits so that no coordinate wraps.
    const qint64 Floor = qint64(Z) - m_OriginZ;
    // Example: origin (100, 200, 7), extent 18 x 14 x 8 and field (105, 203, 8) give floor 1,
    // column 6 and row 4, so the bit is (1 * 14 + 4) * 18 + 6 = 330.
    const qint64 Column = qint64(X) + Floor - m_OriginX;
    const qint64 Row = qint64(Y) + Floor - m_OriginY;
    if (Floor < 0 || Floor >= m_Depth || Column < 0 || Column >= m_Width || Row < 0 || Row >= m_Height)
    {
        return -1;
    }
    return (Floor * m_Height + Row) * m_Width + Column;
}

} // namespace quelm::worldmap
