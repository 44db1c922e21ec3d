#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace quelm::worldmap
{

class TWorldMapStorage;

// A yes/no question about a field of the world map, such as whether it has ground.
using TCacheableWorldMapFunction = std::function<bool(const TWorldMapCoordinate&)>;

// Remembers the answer of one question per field of the stored volume, so that the per-frame
// light computation costs one bit test per field. A field's answer is asked again at once when
// the field changes; all answers are forgotten when the stored volume moves. Called as a
// function it answers through the cache; copies of that function call back into this object and
// must not outlive it.
class TCacheForWorldmapStorageLookupMembers : public QObject, public TCacheableWorldMapFunction
{
    Q_OBJECT

public:
    TCacheForWorldmapStorageLookupMembers(std::shared_ptr<TWorldMapStorage> pWorldMapStorage,
                                          TCacheableWorldMapFunction Question);
    ~TCacheForWorldmapStorageLookupMembers() override;

    // False outside the cached volume, without asking.
    bool lookup(const TWorldMapCoordinate& Coordinate);
    bool lookup(qint32 X, qint32 Y, qint32 Z);

public Q_SLOTS:
    void resetForVolume(const quelm::worldmap::TWorldMapCuboid& Volume);
    void refreshField(const quelm::worldmap::TWorldMapCoordinate& Coordinate);

private:
    // The bit of the field, or -1 outside the volume.
    qint64 bitIndex(qint32 X, qint32 Y, qint32 Z) const;

    std::shared_ptr<TWorldMapStorage> m_pWorldMapStorage;
    TCacheableWorldMapFunction m_Question;
    TWorldMapCuboid m_Volume;
    // The volume's origin and extent as plain numbers, for the per-field test.
    qint64 m_OriginX = 0;
    qint64 m_OriginY = 0;
    qint64 m_OriginZ = 0;
    qint64 m_Width = 0;
    qint64 m_Height = 0;
    qint64 m_Depth = 0;
    std::vector<bool> m_Values;
    std::vector<bool> m_Known;
};

} // namespace quelm::worldmap

Q_DECLARE_METATYPE(quelm::worldmap::TCacheableWorldMapFunction)
