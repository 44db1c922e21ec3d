#pragma once

#include "gamemodel/worldmapcuboid.h"
#include "worldmap/drawrecords.h"
#include "worldmap/spritedrawcommandlight.h"
#include "worldmap/worldmaplightsource.h"
#include "worldmap/worldmapstorage.h"

#include <QMetaObject>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstanceSpriteSequence;
class TAppearanceInstanceTracker;
class TAppearanceType;
class TWorldMapAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::effects
{
class TEffectStorage;
}

namespace quelm::renderer
{
class TRenderVolumeProvider;
}

namespace quelm::worldmap
{

class TAmbientLightStorage;
class TCacheForWorldmapStorageLookupMembers;
class TCoverageGrid;
class TLightMap;

// Turns the map model into the frame's sorted draw records and light map, once per frame on the
// GUI thread. The published vector keeps its identity; the world-map item reads it on the render
// thread while the GUI thread waits in the synchronisation step, so it is never refilled while
// read.
class TWorldMapRenderProvider
{
public:
    using TRecords = std::vector<TSpriteDrawCommandLight>;
    using TLights = std::vector<TWorldMapLightSource>;
    using TTypes = std::unordered_set<const appearances::TAppearanceType*>;
    using TFieldEntry = TWorldMapStorage::TFields::value_type;

    TWorldMapRenderProvider(std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
                            std::shared_ptr<TWorldMapStorage> pStorage,
                            std::shared_ptr<TAmbientLightStorage> pAmbientLightStorage,
                            std::shared_ptr<effects::TEffectStorage> pEffectStorage,
                            std::shared_ptr<config::TClientOptions> pClientOptions,
                            std::shared_ptr<appearances::TAppearanceInstanceTracker> pInstanceTracker);
    virtual ~TWorldMapRenderProvider();

    // The provider hands itself to the storage's change signal.
    TWorldMapRenderProvider(const TWorldMapRenderProvider&) = delete;
    TWorldMapRenderProvider& operator=(const TWorldMapRenderProvider&) = delete;

    virtual std::shared_ptr<TRecords> drawRecords() const;
    // Null when light effects are off.
    virtual std::shared_ptr<TLightMap> lightMap() const;
    virtual void prepareFrame();
    virtual std::shared_ptr<TLightMap> buildLightMap(const TLights& Lights);
    virtual void collectFieldRecords(const TWorldMapStorage::TFields& Fields, TRecords& Records,
                                     TLights& Lights, TCoverageGrid& Grid, TTypes& Types);
    virtual void collectStackRecords(const TFieldEntry& Entry, const TLyingObjectLookup& Lookup,
                                     TRecords& Records, TLights& Lights, TCoverageGrid& Grid, TTypes& Types);
    virtual void collectInstanceRecords(const TFieldEntry& Entry, qint32 StackIndex,
                                        const appearances::TWorldMapAppearanceInstance& Instance,
                                        const TLyingObjectLookup& Lookup, TRecords& Records, TLights& Lights,
                                        TCoverageGrid& Grid, TTypes& Types);
    virtual void collectGraphicalEffectRecords(const TWorldMapCuboid& Volume, TRecords& Records,
                                               TLights& Lights, TTypes& Types);
    virtual std::vector<TLyingObjectEntry> lyingObjectEntries(const TWorldMapStorage::TFields& Fields) const;
    virtual TLyingObjectLookup lyingObjectLookup(const TWorldMapStorage::TFields& Fields) const;
    // 255 without light map.
    virtual quint8 lightnessAt(const TWorldMapCoordinate& Coordinate) const;
    virtual int interpolatedLightnessAt(const TWorldMapSubfieldCoordinate& Pixel) const;
    virtual void markHiddenRecords(const TCoverageGrid& Grid, TRecords& Records) const;
    // Ignored while a context menu is open.
    virtual void setHighlightedInstance(const appearances::TWorldMapAppearanceInstance* pInstance);
    virtual void setHighlightCoordinate(const TWorldMapCoordinate& Coordinate);
    virtual void clearHighlightCoordinate();
    virtual void appendHighlightRecord(TRecords& Records);

    // Seams to the game window, which lives later in the build order: whether a context menu is
    // shown, whether the software scene graph draws (it has no light map), and the wall clock's
    // milliseconds since the epoch (the highlight plate's phase).
    void setContextMenuOpenCheck(std::function<bool()> IsContextMenuOpen);
    void setSoftwareRenderer(bool Software);
    void setEpochMillisecondsSource(std::function<qint64()> EpochMilliseconds);

    const appearances::TWorldMapAppearanceInstance* highlightedInstance() const
    {
        return m_pHighlightedInstance;
    }
    TWorldMapCoordinate highlightCoordinate() const { return m_HighlightCoordinate; }

private:
    // What one entry of a field's stack draws, worked out when the stack changes. A plain object
    // keeps its finished record; an animated one picks its phase's picture each frame. Any other
    // entry (a creature) is collected anew every frame.
    struct TStackEntryDrawData
    {
        std::shared_ptr<appearances::TWorldMapAppearanceInstance> m_pInstance;
        const appearances::TAppearanceType* m_pType = nullptr;
        // Set when the picture follows an animation; m_pInstance keeps it.
        const appearances::TAppearanceInstanceSpriteSequence* m_pAnimated = nullptr;
        // Neither hidden nor highlighted; without sprite info when the entry draws nothing.
        TSpriteDrawCommandLight m_Record;
        TWorldMapSubfieldExtent m_Displacement;
        TWorldMapLightSource m_Light;
        QSize m_Size;
        qint32 m_Kind = 0;
        qint32 m_StackIndex = 0;
        bool m_Dynamic = false;
        bool m_Covers = false;
        // A top object is ordered at a neighbouring lying object's field when there is one.
        bool m_FollowsLyingObject = false;
    };
    struct TFieldDrawData
    {
        TFieldEntry m_Entry;
        std::vector<TStackEntryDrawData> m_Entries;
        std::vector<quint8> m_LyingStackIndices;
        bool m_Stale = true;
    };

    // What one floor's lights brought to the light map, kept with what it depends on.
    struct TFloorLights;

    void onFieldChanged(const TWorldMapCoordinate& Coordinate);
    // Brings the kept draw data in line with the volume and the fields changed since the last frame.
    void updateFieldDrawData();
    void refreshFieldDrawData(TFieldDrawData& Data) const;
    void setEntryPicture(TStackEntryDrawData& Entry, const TWorldMapCoordinate& Field,
                         const appearances::TSpriteInfoPointer& pInfo) const;
    TSpriteDrawCommandLight entryRecord(const TStackEntryDrawData& Entry, const TWorldMapCoordinate& Field,
                                        appearances::TSpriteInfoPointer pInfo,
                                        const TLyingObjectEntry* pLyingEntry) const;
    // collectFieldRecords from the kept draw data: the same records, lights, coverage and types.
    void collectKeptFieldRecords(TRecords& Records, TLights& Lights, TCoverageGrid& Grid, TTypes& Types);
    void appendLight(const TWorldMapSubfieldCoordinate& Position, quint8 Brightness, const QColor& Colour,
                     TLights& Lights) const;
    // Types.insert, skipping the types seen a moment ago: most sprites of a frame share a few types.
    void insertType(const appearances::TAppearanceType* pType, TTypes& Types);
    void fillLyingObjectLookup(const TWorldMapStorage::TFields& Fields, TLyingObjectLookup& Lookup) const;

    std::shared_ptr<renderer::TRenderVolumeProvider> m_pRenderVolumeProvider;
    std::shared_ptr<TWorldMapStorage> m_pStorage;
    std::shared_ptr<TAmbientLightStorage> m_pAmbientLightStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffectStorage;
    std::shared_ptr<TRecords> m_pPublished;
    std::shared_ptr<TLightMap> m_pLightMap;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<appearances::TAppearanceInstanceTracker> m_pInstanceTracker;
    std::shared_ptr<TCacheForWorldmapStorageLookupMembers> m_pGroundLookup;
    std::shared_ptr<TCacheForWorldmapStorageLookupMembers> m_pTranslucentLookup;
    std::vector<TSpriteDrawCommand> m_Commands;
    // Kept from frame to frame so that a frame allocates nothing once the map has been drawn.
    TRecords m_Records;
    TLights m_Lights;
    TTypes m_Types;
    TLyingObjectLookup m_LyingObjects;
    std::vector<std::vector<const TWorldMapLightSource*>> m_LightsByFloor;
    std::vector<TFloorLights> m_FloorLights;
    std::vector<quint8> m_IndoorCells;
    std::array<const appearances::TAppearanceType*, 64> m_RecentTypes{};
    const TTypes* m_pRecentTypesOf = nullptr;
    std::size_t m_RecentTypesSize = 0;
    const appearances::TWorldMapAppearanceInstance* m_pHighlightedInstance = nullptr;
    TWorldMapCoordinate m_HighlightCoordinate{0, 0, 0};
    TWorldMapCuboid m_Volume{TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(1, 1, 1)};
    std::function<bool()> m_IsContextMenuOpen;
    bool m_SoftwareRenderer = false;
    std::function<qint64()> m_EpochMilliseconds;
    // The fields of m_KeptVolume in the storage's order, with their draw data.
    std::vector<TFieldDrawData> m_FieldDrawData;
    TWorldMapCuboid m_KeptVolume{TWorldMapCoordinate(0, 0, 0), TWorldMapExtent(0, 0, 0)};
    std::unordered_map<TWorldMapCoordinate, std::size_t, TWorldMapCoordinateHashFunctor> m_FieldDrawDataIndex;
    std::vector<TWorldMapCoordinate> m_ChangedFields;
    bool m_FieldListStale = true;
    bool m_AllFieldsStale = true;
    QMetaObject::Connection m_FieldChangeConnection;
    QMetaObject::Connection m_VolumeChangeConnection;
};

} // namespace quelm::worldmap
