/*
 * Builds, each frame, the sorted sprite draw records and the optional light map for the world map.
 * Storage signals record changed fields and volume changes. prepareFrame turns those into
 * per-field draw data that survives between frames. Plain objects keep a ready record, while other
 * instances are asked for their draw commands every frame. Records from fields, graphical effects
 * and the highlight plate are then marked hidden through a coverage grid and sorted into the
 * published list. Lights gathered along the way feed buildLightMap, which caches each floor's
 * gathered lights while their inputs stay unchanged.
 */
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapgeometry.h"

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/effectinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "effects/effectstorage.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/cacheforworldmapstoragelookupmembers.h"
#include "worldmap/coveragegrid.h"
#include "worldmap/lightmap.h"
#include "worldmap/worldmapfield.h"

#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quelm::worldmap
{

namespace
{

// The player always sees a little around itself.
constexpr quint8 LeastPlayerBrightness = 2;

// More fields changed between two frames than this and every field's draw data is worked out
// anew; the list stays bounded while no frame is drawn.
constexpr std::size_t MostRememberedChanges = 4096;

// What stands on the fields north, west and north-west of a lying object is ordered after it.
void setLyingObject(const TWorldMapCoordinate& At, quint8 StackIndex, TLyingObjectLookup& Lookup)
{
    // The lying object's own field gets no entry; only the three neighbours with a smaller x, y or
    // both point back to it. For example, stack index 2 at (100,50,7) is entered under (100,49,7),
    // (99,50,7) and (99,49,7).
    const TLyingObjectEntry Lying{At, StackIndex};
    Lookup.set(TWorldMapCoordinate(At.x, At.y - 1, At.z), Lying);
    Lookup.set(TWorldMapCoordinate(At.x - 1, At.y, At.z), Lying);
    Lookup.set(TWorldMapCoordinate(At.x - 1, At.y - 1, At.z), Lying);
}

} // namespace

// One floor's gathered lights, kept together with the inputs they were gathered from, so that a
// floor whose inputs match last frame's can lay m_Gathered again without gathering.
struct TWorldMapRenderProvider::TFloorLights
{
    TWorldMapCoordinate m_MapOrigin{0, 0, 0};
    // Both sizes start at -1, so a fresh entry does not match a grid of non-negative size.
    qint32 m_Width = -1;
    qint32 m_Height = -1;
    // Holds whatever factor the caller passes; buildLightMap passes the level separator here.
    float m_OutdoorFactor = 0;
    std::vector<TWorldMapLightSource> m_Lights;
    std::vector<quint8> m_IndoorCells;
    TLightMap::TGatheredLights m_Gathered;

    // Lights are compared pairwise by index, so the same lights in another collection order count
    // as a change and force a new gather.
    bool isFor(const TWorldMapCoordinate& MapOrigin, qint32 Width, qint32 Height, float OutdoorFactor,
               const std::vector<const TWorldMapLightSource*>& Lights,
               const std::vector<quint8>& IndoorCells) const
    {
        // The cheap scalar and size checks run first; the indoor flags are compared as whole
        // vectors.
        if (!(m_MapOrigin == MapOrigin) || m_Width != Width || m_Height != Height ||
            m_OutdoorFactor != OutdoorFactor || m_Lights.size() != Lights.size() ||
            m_IndoorCells != IndoorCells)
        {
            return false;
        }
        for (std::size_t Index = 0; Index < Lights.size(); ++Index)
        {
            const TWorldMapLightSource& Kept = m_Lights[Index];
            const TWorldMapLightSource& Light = *Lights[Index];
            if (Kept.m_Position.x != Light.m_Position.x || Kept.m_Position.y != Light.m_Position.y ||
                Kept.m_Position.z != Light.m_Position.z || Kept.m_Brightness != Light.m_Brightness ||
                Kept.m_Colour != Light.m_Colour)
            {
                return false;
            }
        }
        return true;
    }

    // Light values are copied rather than the pointers, because the pointers point into the
    // frame's light list, which prepareFrame clears before the next frame.
    void remember(const TWorldMapCoordinate& MapOrigin, qint32 Width, qint32 Height, float OutdoorFactor,
                  const std::vector<const TWorldMapLightSource*>& Lights,
                  const std::vector<quint8>& IndoorCells)
    {
        m_MapOrigin = MapOrigin;
        m_Width = Width;
        m_Height = Height;
        m_OutdoorFactor = OutdoorFactor;
        m_Lights.clear();
        for (const TWorldMapLightSource* pLight : Lights)
        {
            m_Lights.push_back(*pLight);
        }
        m_IndoorCells = IndoorCells;
    }
};

// Storage signals are wired only when a storage is given. A field change goes through
// onFieldChanged, and a volume change only marks the field list for a rebuild at the next frame.
// The epoch clock defaults to wall time and can be swapped with setEpochMillisecondsSource.
TWorldMapRenderProvider::TWorldMapRenderProvider(
    std::shared_ptr<renderer::TRenderVolumeProvider> pRenderVolumeProvider,
    std::shared_ptr<TWorldMapStorage> pStorage, std::shared_ptr<TAmbientLightStorage> pAmbientLightStorage,
    std::shared_ptr<effects::TEffectStorage> pEffectStorage,
    std::shared_ptr<config::TClientOptions> pClientOptions,
    std::shared_ptr<appearances::TAppearanceInstanceTracker> pInstanceTracker)
    : m_pRenderVolumeProvider(std::move(pRenderVolumeProvider)), m_pStorage(std::move(pStorage)),
      m_pAmbientLightStorage(std::move(pAmbientLightStorage)), m_pEffectStorage(std::move(pEffectStorage)),
      m_pPublished(std::make_shared<TRecords>()), m_pClientOptions(std::move(pClientOptions)),
      m_pInstanceTracker(std::move(pInstanceTracker)),
      m_EpochMilliseconds([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    if (m_pStorage)
    {
        m_FieldChangeConnection =
            QObject::connect(m_pStorage.get(), &TWorldMapStorage::informationAtWorldMapCoordinateHasChanged,
                             [this](const TWorldMapCoordinate& Coordinate) { onFieldChanged(Coordinate); });
        m_VolumeChangeConnection =
            QObject::connect(m_pStorage.get(), &TWorldMapStorage::storedVolumeHasChanged,
                             [this](const TWorldMapCuboid&) { m_FieldListStale = true; });
    }
}

// Both lambdas capture this and the storage is shared, so the connections are cut here before the
// object goes away.
TWorldMapRenderProvider::~TWorldMapRenderProvider()
{
    QObject::disconnect(m_FieldChangeConnection);
    QObject::disconnect(m_VolumeChangeConnection);
}

// The same TRecords object is returned every time; prepareFrame refills it in place, so a holder
// sees each new frame.
std::shared_ptr<TWorldMapRenderProvider::TRecords> TWorldMapRenderProvider::drawRecords() const
{
    return m_pPublished;
}

// Null before the first frame, and whenever light effects are off or the software renderer is set.
std::shared_ptr<TLightMap> TWorldMapRenderProvider::lightMap() const
{
    return m_pLightMap;
}

// The order matters. The volume is read before updateFieldDrawData compares it with the kept
// volume. The grid is filled while records are collected and read only after every record,
// including the highlight plate, is in. Sorting moves m_Records out last.
void TWorldMapRenderProvider::prepareFrame()
{
    m_Volume = m_pRenderVolumeProvider->volume();
    updateFieldDrawData();
    m_Records.clear();
    m_Lights.clear();
    m_Types.clear();
    // One coverage cell per column and row of the render volume; opaque records cover it during
    // collection.
    TCoverageGrid Grid(m_Volume.extent().x, m_Volume.extent().y);
    collectKeptFieldRecords(m_Records, m_Lights, Grid, m_Types);
    collectGraphicalEffectRecords(m_Volume, m_Records, m_Lights, m_Types);
    appendHighlightRecord(m_Records);
    // Runs after all collection, because a record can be hidden by covers added after it was
    // collected.
    markHiddenRecords(Grid, m_Records);
    if (m_pInstanceTracker)
    {
        // Spritesheets are requested for every type seen in this frame, including the worn outfit
        // and mount types.
        m_pInstanceTracker->requestSpritesheetsOfAppearanceTypes(m_Types);
    }
    sortDrawCommands(std::move(m_Records), *m_pPublished);
    const bool LightEffects = m_pClientOptions && m_pClientOptions->graphicsOptions().lightEffects;
    // The light map is built from the lights collected above, after the records have been moved
    // out; m_Lights itself is still intact.
    m_pLightMap = (LightEffects && !m_SoftwareRenderer) ? buildLightMap(m_Lights) : nullptr;
}

// Walks the volume's floors from the deepest up to the origin floor. On each floor it resets lit
// cells that have ground, keeps the surface colour under translucent objects at floor 8, and lays
// that floor's lights. Brightness is applied once, on reaching the centre floor. Finally, an edge
// column or row is copied when the render volume is offset from the stored one.
std::shared_ptr<TLightMap> TWorldMapRenderProvider::buildLightMap(const TLights& Lights)
{
    const TWorldMapCoordinate Origin = m_Volume.origin();
    // For example, an origin z of 0 with an extent z of 8 gives LastFloor 7.
    const qint32 LastFloor = m_Volume.origin().z + m_Volume.extent().z - 1;
    // The lights of each floor of the volume, in collection order; lights of other floors are
    // never laid.
    m_LightsByFloor.resize(std::size_t(std::max(m_Volume.extent().z, 0)));
    m_FloorLights.resize(m_LightsByFloor.size());
    for (auto& FloorLights : m_LightsByFloor)
    {
        FloorLights.clear();
    }
    for (const TWorldMapLightSource& Light : Lights)
    {
        // The floor is taken relative to the volume origin in 64 bits; lights outside [0, extent
        // z) are dropped.
        const qint64 Floor = qint64(Light.m_Position.z) - Origin.z;
        if (Floor >= 0 && Floor < qint64(m_LightsByFloor.size()))
        {
            m_LightsByFloor[std::size_t(Floor)].push_back(&Light);
        }
    }
    // The two lookups are made once and then reused. Their predicates hold only a weak pointer and
    // answer false once the storage is gone.
    if (!m_pGroundLookup)
    {
        const std::weak_ptr<TWorldMapStorage> pStorage = m_pStorage;
        m_pGroundLookup = std::make_shared<TCacheForWorldmapStorageLookupMembers>(
            m_pStorage, [pStorage](const TWorldMapCoordinate& Coordinate)
            { return pStorage.lock() && pStorage.lock()->hasGroundAt(Coordinate); });
        m_pTranslucentLookup = std::make_shared<TCacheForWorldmapStorageLookupMembers>(
            m_pStorage, [pStorage](const TWorldMapCoordinate& Coordinate)
            { return pStorage.lock() && pStorage.lock()->hasTranslucentObjectAt(Coordinate); });
    }
    const config::TGraphicsOptions Options =
        m_pClientOptions ? m_pClientOptions->graphicsOptions() : config::TGraphicsOptions();
    const qint32 CentreFloor = m_pRenderVolumeProvider->viewportVisibleVolume().origin().z;
    // D is how many floors the centre floor lies below the volume's top. MapOrigin moves x and y
    // back by D and z down by D. For example, origin (100,200,0) with centre floor 7 gives D 7 and
    // MapOrigin (93,193,7).
    const qint32 D = CentreFloor - Origin.z;
    const qint32 W = m_Volume.extent().x;
    const qint32 H = m_Volume.extent().y;
    const QColor AmbientColour =
        m_pAmbientLightStorage ? m_pAmbientLightStorage->ambientColour() : QColor(Qt::white);
    const TWorldMapCoordinate MapOrigin(Origin.x - D, Origin.y - D, Origin.z + D);
    // Centre floors 0 to 7 count as surface; 8 and deeper do not.
    const bool Surface = CentreFloor < 8;
    auto pMap = std::make_shared<TLightMap>(MapOrigin, W, H, Options.ambientLight, Options.levelSeparator,
                                            AmbientColour, Surface);
    TCacheForWorldmapStorageLookupMembers& Ground = *m_pGroundLookup;
    TCacheForWorldmapStorageLookupMembers& Translucent = *m_pTranslucentLookup;
    // The map's cell of a field, as TLightMap::colourAt finds it; null outside the grid.
    const auto cellOf = [&pMap, &MapOrigin, W, H](qint32 X, qint32 Y, qint32 Z) -> QColor*
    {
        const qint64 Floors = qint64(Z) - MapOrigin.z;
        // Each floor above MapOrigin.z shifts the cell one column and one row to the left and up.
        // With MapOrigin (93,193,7), the field (100,200,0) has Floors -7 and lands on column 0,
        // row 0.
        const qint64 Column = qint64(X) - MapOrigin.x + Floors;
        const qint64 Row = qint64(Y) - MapOrigin.y + Floors;
        if (Column < 0 || Column >= W || Row < 0 || Row >= H)
        {
            return nullptr;
        }
        return pMap->colourAt(TWorldMapCoordinate(X, Y, Z));
    };
    const QColor DefaultBase = pMap->colourForLevel(Surface);
    const QColor SurfaceBase = pMap->colourForLevel(true);
    const TWorldMapCoordinate LastOrigin = m_Volume.lastFloorOrigin();
    const float Separator = Options.levelSeparator;
    // Deepest floor first, so that each higher floor overwrites what lies beneath it.
    for (qint32 Z = LastFloor; Z >= Origin.z; --Z)
    {
        // Left and Top move by one per floor climbed, so each floor's W×H window falls on the same
        // grid cells through cellOf.
        const qint32 Up = LastFloor - Z;
        const qint32 Left = LastOrigin.x + Up;
        const qint32 Top = LastOrigin.y + Up;
        // applyBrightness runs exactly once, at the centre floor, before that floor's cells are
        // reset and its lights laid; the deeper floors are already laid by then.
        if (Z == CentreFloor)
        {
            pMap->applyBrightness();
        }
        // Floor 0 never resets cells; its lights are laid over whatever the deeper floors left.
        if (Z > 0)
        {
            for (qint32 Y = Top; Y < Top + H; ++Y)
            {
                for (qint32 X = Left; X < Left + W; ++X)
                {
                    QColor* pColour = cellOf(X, Y, Z);
                    // Cells outside the grid, and fields without ground, keep what the deeper
                    // floors laid.
                    if (pColour == nullptr || !Ground.lookup(X, Y, Z))
                    {
                        continue;
                    }
                    // Under a translucent object the deeper light shows through, dimmed by the
                    // separator but never below the base. For example, red 0.8 with separator 0.5
                    // and base 0.3 gives max(0.4, 0.3) = 0.4.
                    if (Translucent.lookup(X, Y, Z))
                    {
                        const QColor Remembered = *pColour;
                        const QColor& Reset = DefaultBase;
                        QColor Mixed;
                        Mixed.setRgbF(std::max(Remembered.redF() * Separator, Reset.redF()),
                                      std::max(Remembered.greenF() * Separator, Reset.greenF()),
                                      std::max(Remembered.blueF() * Separator, Reset.blueF()), 1.0);
                        *pColour = Mixed;
                    }
                    else
                    {
                        *pColour = DefaultBase;
                    }
                }
            }
        }
        // At floor 8, a cell whose floor-7 field at the same x and y holds a translucent object
        // takes the surface base colour. This runs after floor 8's reset and before floor 8's
        // lights.
        if (Z == 8)
        {
            for (qint32 Y = Top; Y < Top + H; ++Y)
            {
                for (qint32 X = Left; X < Left + W; ++X)
                {
                    QColor* pColour = cellOf(X, Y, 8);
                    if (pColour != nullptr && Translucent.lookup(X, Y, 7))
                    {
                        *pColour = SurfaceBase;
                    }
                }
            }
        }
        // Z runs within the volume, so Z - Origin.z stays within [0, extent z) and matches the
        // resize above.
        const std::vector<const TWorldMapLightSource*>& FloorLights =
            m_LightsByFloor[std::size_t(Z - Origin.z)];
        if (!FloorLights.empty())
        {
            // Whether each cell's field on this floor counts as indoors for the lights.
            m_IndoorCells.assign(std::size_t(W) * std::size_t(H), 0);
            for (qint32 Row = 0; Row < H; ++Row)
            {
                for (qint32 Column = 0; Column < W; ++Column)
                {
                    m_IndoorCells[std::size_t(Column + Row * W)] =
                        Ground.lookup(MapOrigin.x + Column, MapOrigin.y + Row, Z) ? 1 : 0;
                }
            }
            // Lights that stand still on an unchanged floor bring the same as last frame.
            TFloorLights& Kept = m_FloorLights[std::size_t(Z - Origin.z)];
            // The level separator fills the outdoor-factor slot, so a change of that option forces
            // a fresh gather.
            if (!Kept.isFor(MapOrigin, W, H, Separator, FloorLights, m_IndoorCells))
            {
                pMap->gatherLightSources(FloorLights, m_IndoorCells, Kept.m_Gathered);
                Kept.remember(MapOrigin, W, H, Separator, FloorLights, m_IndoorCells);
            }
            // Laid every frame, whether the gather was fresh or reused.
            pMap->layGatheredLights(Kept.m_Gathered);
        }
    }
    // When the render volume's last-floor origin differs from the stored volume's in x, column 0
    // takes column 1's colours; likewise row 0 takes row 1's for y.
    const TWorldMapCoordinate StoredLastOrigin = m_pStorage->storedVolume().lastFloorOrigin();
    if (LastOrigin.x != StoredLastOrigin.x)
    {
        pMap->copyColumn1ToColumn0();
    }
    if (LastOrigin.y != StoredLastOrigin.y)
    {
        pMap->copyRow1ToRow0();
    }
    return pMap;
}

// Collects records straight from the given fields, without the kept draw data: it fills the
// lying-object lookup first, then goes stack by stack.
void TWorldMapRenderProvider::collectFieldRecords(const TWorldMapStorage::TFields& Fields, TRecords& Records,
                                                  TLights& Lights, TCoverageGrid& Grid, TTypes& Types)
{
    // A null owner makes the next insertType clear its slot cache before use.
    m_pRecentTypesOf = nullptr;
    fillLyingObjectLookup(Fields, m_LyingObjects);
    for (const TFieldEntry& Entry : Fields)
    {
        collectStackRecords(Entry, m_LyingObjects, Records, Lights, Grid, Types);
    }
}

// Once a full rebuild is pending, further changes are dropped until updateFieldDrawData clears the
// flag. Duplicate coordinates are kept in the list, and handling them again is harmless.
void TWorldMapRenderProvider::onFieldChanged(const TWorldMapCoordinate& Coordinate)
{
    if (m_AllFieldsStale)
    {
        return;
    }
    // The 4097th change drops the whole list and asks for every field's draw data to be rebuilt,
    // instead of growing without bound while no frame is drawn.
    if (m_ChangedFields.size() >= MostRememberedChanges)
    {
        m_ChangedFields.clear();
        m_AllFieldsStale = true;
        m_FieldListStale = true;
        return;
    }
    m_ChangedFields.push_back(Coordinate);
}

void TWorldMapRenderProvider::updateFieldDrawData()
{
    // A new volume always rebuilds the list; draw data of fields still inside it can be reused
    // below.
    if (m_Volume != m_KeptVolume)
    {
        m_FieldListStale = true;
    }
    // A changed field that is kept has its draw data worked out anew; a field that came, went or
    // was replaced changes the list.
    for (const TWorldMapCoordinate& Coordinate : m_ChangedFields)
    {
        // A kept field is refreshed. If the storage now returns a different field object for that
        // coordinate, the kept entry points at a replaced field, so the list is rebuilt.
        const auto Found = m_FieldDrawDataIndex.find(Coordinate);
        if (Found != m_FieldDrawDataIndex.end())
        {
            TFieldDrawData& Data = m_FieldDrawData[Found->second];
            Data.m_Stale = true;
            if (m_pStorage->field(Coordinate) != Data.m_Entry.second)
            {
                m_FieldListStale = true;
            }
        }
        else if (m_KeptVolume.contains(Coordinate))
        {
            m_FieldListStale = true;
        }
    }
    m_ChangedFields.clear();
    if (m_FieldListStale)
    {
        // The rebuild reuses previous draw data only when the coordinate, the field object and a
        // fresh state all match; everything else starts anew. Moved-from entries in Previous are
        // discarded with it.
        TWorldMapStorage::TFields Fields = m_pStorage->fieldsInCuboid(m_Volume);
        std::vector<TFieldDrawData> Previous;
        Previous.swap(m_FieldDrawData);
        std::unordered_map<TWorldMapCoordinate, std::size_t, TWorldMapCoordinateHashFunctor> PreviousIndex;
        PreviousIndex.swap(m_FieldDrawDataIndex);
        m_FieldDrawData.reserve(Fields.size());
        m_FieldDrawDataIndex.reserve(Fields.size());
        for (TFieldEntry& Entry : Fields)
        {
            // When every field is stale, the lookup is skipped, so no previous draw data survives.
            const auto Found = m_AllFieldsStale ? PreviousIndex.end() : PreviousIndex.find(Entry.first);
            if (Found != PreviousIndex.end() && !Previous[Found->second].m_Stale &&
                Previous[Found->second].m_Entry.second == Entry.second)
            {
                m_FieldDrawData.push_back(std::move(Previous[Found->second]));
            }
            else
            {
                TFieldDrawData Data;
                Data.m_Entry = std::move(Entry);
                m_FieldDrawData.push_back(std::move(Data));
            }
            // The index maps each coordinate to its position in m_FieldDrawData; emplace keeps the
            // first position if a coordinate repeats.
            m_FieldDrawDataIndex.emplace(m_FieldDrawData.back().m_Entry.first, m_FieldDrawData.size() - 1);
        }
        m_KeptVolume = m_Volume;
        m_FieldListStale = false;
        m_AllFieldsStale = false;
    }
    // Runs after any rebuild, so both reused entries marked stale above and newly built ones are
    // covered.
    for (TFieldDrawData& Data : m_FieldDrawData)
    {
        if (Data.m_Stale)
        {
            refreshFieldDrawData(Data);
        }
    }
}

// Rebuilds one field's cached stack entries. Plain objects get their record, light, cover and
// lying-object flags here, while other instances are only marked dynamic and are asked for
// commands every frame. A null field leaves the data empty and fresh.
void TWorldMapRenderProvider::refreshFieldDrawData(TFieldDrawData& Data) const
{
    Data.m_Entries.clear();
    Data.m_LyingStackIndices.clear();
    Data.m_Stale = false;
    if (!Data.m_Entry.second)
    {
        return;
    }
    const TWorldMapCoordinate& Field = Data.m_Entry.first;
    const TWorldMapField::TInstances& Instances = Data.m_Entry.second->instances();
    for (std::size_t Index = 0; Index < Instances.size(); ++Index)
    {
        const auto& pInstance = Instances[Index];
        if (!pInstance)
        {
            continue;
        }
        TStackEntryDrawData& Entry = Data.m_Entries.emplace_back();
        Entry.m_pInstance = pInstance;
        Entry.m_pType = pInstance->appearanceType();
        // The index counts null slots too, matching the stack index used by fillLyingObjectLookup
        // and collectStackRecords.
        Entry.m_StackIndex = qint32(Index);
        if (Entry.m_pType != nullptr && Entry.m_pType->m_LyingObject)
        {
            Data.m_LyingStackIndices.push_back(quint8(Index));
        }
        // Anything but a plain object is drawn through appendDrawCommands each frame, so no
        // picture, light or cover is cached for it.
        if (!appearances::TObjectAppearanceInstance::isPlainObject(*pInstance))
        {
            Entry.m_Dynamic = true;
            continue;
        }
        Entry.m_Displacement = pInstance->displacement();
        const auto& pSequence = pInstance->spriteSequence();
        // The animated sequence is kept so that collectKeptFieldRecords can notice a new frame
        // without refreshing the field.
        if (pSequence && pSequence->hasAnimator())
        {
            Entry.m_pAnimated = pSequence;
        }
        setEntryPicture(Entry, Field, pInstance->currentSpriteInfo());
        const appearances::TAppearanceType* pType = Entry.m_pType;
        if (pType == nullptr)
        {
            continue;
        }
        const TWorldMapSubfieldExtent& Displacement = Entry.m_Displacement;
        if (pType->m_LightBrightness != 0)
        {
            // The light sits at the field's corner, moved by minus the displacement in x and y,
            // with the displacement's z kept.
            Entry.m_Light = {
                TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
                    Field, TWorldMapSubfieldExtent(-Displacement.x, -Displacement.y, Displacement.z)),
                pType->m_LightBrightness, pType->m_LightColor};
        }
        // Covers only when the sprite sits squarely on its field: (0,0,0) covers, and so does
        // (8,8,-8), since x+z and y+z are both 0.
        Entry.m_Covers =
            pType->m_Opaque && Displacement.x + Displacement.z == 0 && Displacement.y + Displacement.z == 0;
        // Top objects have their record rebuilt each frame when a lying object's entry applies to
        // their field.
        Entry.m_FollowsLyingObject = drawCategoryOf(*pType, false) == DrawCategoryTopObject;
    }
}

// A null sprite info leaves a record without sprite info, which collectKeptFieldRecords skips;
// kind and size are then left as they were.
void TWorldMapRenderProvider::setEntryPicture(TStackEntryDrawData& Entry, const TWorldMapCoordinate& Field,
                                              const appearances::TSpriteInfoPointer& pInfo) const
{
    if (!pInfo)
    {
        Entry.m_Record = TSpriteDrawCommandLight();
        return;
    }
    Entry.m_Kind = pInfo->kind();
    Entry.m_Size = pInfo->spriteSize();
    Entry.m_Record = entryRecord(Entry, Field, pInfo, nullptr);
}

// Builds the command the instance would produce itself, with no walk offset, and converts it using
// the entry's stack index and the given lying entry, or none.
TSpriteDrawCommandLight TWorldMapRenderProvider::entryRecord(const TStackEntryDrawData& Entry,
                                                             const TWorldMapCoordinate& Field,
                                                             appearances::TSpriteInfoPointer pInfo,
                                                             const TLyingObjectEntry* pLyingEntry) const
{
    // The command the instance would append for itself.
    TSpriteDrawCommand Command;
    Command.m_pAppearanceType = Entry.m_pType;
    Command.m_pSpriteInfo = std::move(pInfo);
    Command.m_Field = ::shared::TCoordinate(Field.x, Field.y, Field.z);
    Command.m_Displacement = Entry.m_Displacement;
    Command.m_MovementOffset = TWorldMapSubfieldExtent(0, 0, 0);
    return publishedRecord(drawRecordFromCommand(Entry.m_StackIndex, pLyingEntry, std::move(Command)));
}

void TWorldMapRenderProvider::collectKeptFieldRecords(TRecords& Records, TLights& Lights, TCoverageGrid& Grid,
                                                      TTypes& Types)
{
    // Clears the slot cache's owner so that insertType starts the frame from an empty cache.
    m_pRecentTypesOf = nullptr;
    // The lying-object lookup in the order fillLyingObjectLookup fills it.
    m_LyingObjects.clear();
    // Filled from the cached lying stack indices rather than from storage, in field order.
    for (const TFieldDrawData& Data : m_FieldDrawData)
    {
        const TWorldMapCoordinate& At = Data.m_Entry.first;
        for (const quint8 StackIndex : Data.m_LyingStackIndices)
        {
            setLyingObject(At, StackIndex, m_LyingObjects);
        }
    }
    for (TFieldDrawData& Data : m_FieldDrawData)
    {
        const TWorldMapCoordinate& Field = Data.m_Entry.first;
        for (TStackEntryDrawData& Entry : Data.m_Entries)
        {
            // Dynamic entries take the same path as uncached stacks, with the lookup built just
            // above.
            if (Entry.m_Dynamic)
            {
                collectInstanceRecords(Data.m_Entry, Entry.m_StackIndex, *Entry.m_pInstance, m_LyingObjects,
                                       Records, Lights, Grid, Types);
                continue;
            }
            // The picture is rebuilt only when the sequence's current sprite info differs, by
            // pointer, from the cached one.
            if (Entry.m_pAnimated)
            {
                const appearances::TSpriteInfoPointer& pCurrent = Entry.m_pAnimated->currentSpriteInfo();
                if (pCurrent != Entry.m_Record.m_pSpriteInfo)
                {
                    setEntryPicture(Entry, Field, pCurrent);
                }
            }
            if (!Entry.m_Record.m_pSpriteInfo)
            {
                continue;
            }
            // The cached record is copied. A top object whose field has a lying entry gets a
            // record built with that entry, because a neighbour's lying object can change without
            // this field changing.
            TSpriteDrawCommandLight& Record = Records.emplace_back(Entry.m_Record);
            if (Entry.m_FollowsLyingObject)
            {
                if (const TLyingObjectEntry* pLying = m_LyingObjects.find(Field))
                {
                    Record = entryRecord(Entry, Field, Entry.m_Record.m_pSpriteInfo, pLying);
                }
            }
            // Recomputed each frame, since the highlighted instance changes without any field
            // change; creature marks and highlight baseplates are never flagged.
            Record.m_Highlighted =
                (Entry.m_pInstance.get() == m_pHighlightedInstance &&
                 Entry.m_Kind != appearances::IAppearanceInstanceSpriteInfo::KindCreatureMark &&
                 Entry.m_Kind != appearances::IAppearanceInstanceSpriteInfo::KindHighlightBaseplate)
                    ? 1
                    : 0;
            // Light, cover and type requests need a type; entries without one still draw.
            if (Entry.m_pType != nullptr)
            {
                if (Entry.m_Light.m_Brightness != 0)
                {
                    Lights.push_back(Entry.m_Light);
                }
                if (Entry.m_Covers)
                {
                    // Covers the record's rectangle at its position with the cached sprite size,
                    // on the field's floor.
                    Grid.cover(Record.m_X, Record.m_Y, Entry.m_Size.width(), Entry.m_Size.height(), Field.z);
                }
                insertType(Entry.m_pType, Types);
            }
        }
    }
}

// A null field adds nothing; each non-null instance is collected with its index in the stack, null
// slots included.
void TWorldMapRenderProvider::collectStackRecords(const TFieldEntry& Entry, const TLyingObjectLookup& Lookup,
                                                  TRecords& Records, TLights& Lights, TCoverageGrid& Grid,
                                                  TTypes& Types)
{
    if (!Entry.second)
    {
        return;
    }
    const TWorldMapField::TInstances& Instances = Entry.second->instances();
    for (std::size_t Index = 0; Index < Instances.size(); ++Index)
    {
        if (Instances[Index])
        {
            collectInstanceRecords(Entry, qint32(Index), *Instances[Index], Lookup, Records, Lights, Grid,
                                   Types);
        }
    }
}

// Zero brightness adds nothing, so callers can pass any type's light as it stands.
void TWorldMapRenderProvider::appendLight(const TWorldMapSubfieldCoordinate& Position, quint8 Brightness,
                                          const QColor& Colour, TLights& Lights) const
{
    if (Brightness != 0)
    {
        Lights.push_back({Position, Brightness, Colour});
    }
}

// A small direct-mapped cache of recently inserted types spares repeated set inserts of the same
// type. The cache is cleared when a different set is passed, or when the set's size changed since
// the last call, since then the cache may be out of step with the set.
void TWorldMapRenderProvider::insertType(const appearances::TAppearanceType* pType, TTypes& Types)
{
    if (m_pRecentTypesOf != &Types || m_RecentTypesSize != Types.size())
    {
        m_RecentTypes.fill(nullptr);
        m_pRecentTypesOf = &Types;
    }
    // The slot comes from the type's address. For example, with 16 slots, an address of 4096 gives
    // 4096 >> 4 = 256, and 256 % 16 = 0.
    const std::size_t Slot = (reinterpret_cast<std::uintptr_t>(pType) >> 4) % m_RecentTypes.size();
    if (m_RecentTypes[Slot] != pType)
    {
        Types.insert(pType);
        m_RecentTypes[Slot] = pType;
    }
    m_RecentTypesSize = Types.size();
}

// Asks the instance for its draw commands on this field. Each command becomes a published record
// with its highlight, light, cover and type. For a creature placeholder, the creature's own light
// and its outfit and mount lights are added only with the first drawable command.
void TWorldMapRenderProvider::collectInstanceRecords(const TFieldEntry& Entry, qint32 StackIndex,
                                                     const appearances::TWorldMapAppearanceInstance& Instance,
                                                     const TLyingObjectLookup& Lookup, TRecords& Records,
                                                     TLights& Lights, TCoverageGrid& Grid, TTypes& Types)
{
    const TWorldMapCoordinate& Field = Entry.first;
    m_Commands.clear();
    Instance.appendDrawCommands(Field, m_Commands);
    // The dynamic_cast is tried only for outfit instances; all other instances have no creature.
    const auto* pPlaceholder =
        Instance.isOutfit()
            ? dynamic_cast<const appearances::TCreaturePlaceholderAppearanceInstance*>(&Instance)
            : nullptr;
    const auto pCreature = pPlaceholder != nullptr ? pPlaceholder->creature() : nullptr;
    const bool Highlighted = &Instance == m_pHighlightedInstance;
    // A creature is drawn with several commands (outfit layers, mount, marks) but shines once.
    bool CreatureLightAdded = false;
    for (TSpriteDrawCommand& Command : m_Commands)
    {
        if (!Command.m_pSpriteInfo)
        {
            continue;
        }
        const qint32 Kind = Command.m_pSpriteInfo->kind();
        const QSize Size = Command.m_pSpriteInfo->spriteSize();
        const appearances::TAppearanceType* pType = Command.m_pAppearanceType;
        const TWorldMapSubfieldExtent Displacement = Command.m_Displacement;
        const TWorldMapSubfieldExtent MovementOffset = Command.m_MovementOffset;
        const qint32 CommandX = Command.m_Field.x;
        const qint32 CommandY = Command.m_Field.y;
        const qint32 CommandZ = Command.m_Field.z;
        // The lying entry is looked up at the command's own field, which can differ from the
        // stack's field.
        const TLyingObjectEntry* pLyingEntry = Lookup.find(TWorldMapCoordinate(CommandX, CommandY, CommandZ));
        TSpriteDrawRecord Record = drawRecordFromCommand(StackIndex, pLyingEntry, std::move(Command));
        const qint32 PixelX = Record.m_PixelX;
        const qint32 PixelY = Record.m_PixelY;
        TSpriteDrawCommandLight& Light = Records.emplace_back(publishedRecord(std::move(Record)));
        Light.m_Highlighted =
            (Highlighted && Kind != appearances::IAppearanceInstanceSpriteInfo::KindCreatureMark &&
             Kind != appearances::IAppearanceInstanceSpriteInfo::KindHighlightBaseplate)
                ? 1
                : 0;

        // Where the lights sit: the field's corner moved by the walk offset less the displacement.
        const auto pixel = [&]
        {
            return TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
                TWorldMapCoordinate(CommandX, CommandY, CommandZ),
                TWorldMapSubfieldExtent(MovementOffset.x - Displacement.x, MovementOffset.y - Displacement.y,
                                        Displacement.z));
        };
        if (pType != nullptr)
        {
            if (pType->m_LightBrightness != 0)
            {
                appendLight(pixel(), pType->m_LightBrightness, pType->m_LightColor, Lights);
            }
            // A walking creature has a nonzero movement offset and so covers nothing until it
            // stands still.
            const qint32 OffsetX = MovementOffset.x - Displacement.x - Displacement.z;
            const qint32 OffsetY = MovementOffset.y - Displacement.y - Displacement.z;
            if (pType->m_Opaque && OffsetX == 0 && OffsetY == 0)
            {
                Grid.cover(PixelX, PixelY, Size.width(), Size.height(), Field.z);
            }
        }
        if (pCreature)
        {
            const auto* pFullCreature = dynamic_cast<const creatures::TCreature*>(pCreature.get());
            if (pFullCreature != nullptr && !CreatureLightAdded)
            {
                creatures::TCreature::TLight CreatureLight = pFullCreature->getLight();
                // A player creature shines at least at brightness 2, and in white when raised to
                // it.
                if (pFullCreature->isPlayerCreature() && CreatureLight.intensity < LeastPlayerBrightness)
                {
                    CreatureLight = {LeastPlayerBrightness, QColor(Qt::white)};
                }
                appendLight(pixel(), CreatureLight.intensity, CreatureLight.colour, Lights);
            }
            const auto pOutfit = pCreature->getOutfitInstance();
            const auto pMount = pCreature->isMounted() ? pCreature->getMountInstance() : nullptr;
            // Outfit and mount types are requested on every command; their lights are added only
            // once.
            for (const auto& pWorn : {pOutfit, pMount})
            {
                if (pWorn && pWorn->appearanceType() != nullptr)
                {
                    const appearances::TAppearanceType* pWornType = pWorn->appearanceType();
                    insertType(pWornType, Types);
                    if (!CreatureLightAdded)
                    {
                        appendLight(pixel(), pWornType->m_LightBrightness, pWornType->m_LightColor, Lights);
                    }
                }
            }
            // Set after the first drawable command even when the creature is not a TCreature, so
            // later commands add no creature lights.
            CreatureLightAdded = true;
            // A creature without an outfit or a mount still has the command's own type requested.
            if (!pOutfit && !pMount && pType != nullptr)
            {
                insertType(pType, Types);
            }
        }
        else if (pType != nullptr)
        {
            insertType(pType, Types);
        }
    }
}

// Takes the graphical effects inside the volume; an effect's index in that list serves as its
// stack index. Effects without a current sprite are skipped, and the light sits at the effect's
// pixel position.
void TWorldMapRenderProvider::collectGraphicalEffectRecords(const TWorldMapCuboid& Volume, TRecords& Records,
                                                            TLights& Lights, TTypes& Types)
{
    if (!m_pEffectStorage)
    {
        return;
    }
    const auto Effects = m_pEffectStorage->graphicalEffectsInCuboid(Volume);
    for (std::size_t Index = 0; Index < Effects.size(); ++Index)
    {
        const auto& pEffect = Effects[Index];
        if (!pEffect || !pEffect->currentSpriteInfo())
        {
            continue;
        }
        const TSpriteDrawRecord Record = drawRecordFromGraphicalEffect(qint32(Index), *pEffect);
        Records.push_back(publishedRecord(Record));
        if (const appearances::TAppearanceType* pType = pEffect->appearanceType())
        {
            insertType(pType, Types);
            appendLight(TWorldMapSubfieldCoordinate(pEffect->pixelPosition()), pType->m_LightBrightness,
                        pType->m_LightColor, Lights);
        }
    }
}

// Lists every lying object with its stack index, null slots counted, in field order.
std::vector<TLyingObjectEntry>
TWorldMapRenderProvider::lyingObjectEntries(const TWorldMapStorage::TFields& Fields) const
{
    std::vector<TLyingObjectEntry> Entries;
    for (const TFieldEntry& Entry : Fields)
    {
        if (!Entry.second)
        {
            continue;
        }
        quint8 StackIndex = 0;
        for (const auto& pInstance : Entry.second->instances())
        {
            const appearances::TAppearanceType* pType = pInstance ? pInstance->appearanceType() : nullptr;
            if (pType != nullptr && pType->m_LyingObject)
            {
                Entries.push_back({Entry.first, StackIndex});
            }
            ++StackIndex;
        }
    }
    return Entries;
}

// Returns a fresh lookup, filled the same way collectFieldRecords fills its own.
TLyingObjectLookup TWorldMapRenderProvider::lyingObjectLookup(const TWorldMapStorage::TFields& Fields) const
{
    TLyingObjectLookup Lookup;
    fillLyingObjectLookup(Fields, Lookup);
    return Lookup;
}

// Cleared first, so the lookup reflects only these fields.
void TWorldMapRenderProvider::fillLyingObjectLookup(const TWorldMapStorage::TFields& Fields,
                                                    TLyingObjectLookup& Lookup) const
{
    Lookup.clear();
    for (const TFieldEntry& Entry : Fields)
    {
        if (!Entry.second)
        {
            continue;
        }
        const TWorldMapCoordinate& At = Entry.first;
        quint8 StackIndex = 0;
        for (const auto& pInstance : Entry.second->instances())
        {
            const appearances::TAppearanceType* pType = pInstance ? pInstance->appearanceType() : nullptr;
            if (pType != nullptr && pType->m_LyingObject)
            {
                setLyingObject(At, StackIndex, Lookup);
            }
            ++StackIndex;
        }
    }
}

// Full lightness, 255, when no light map was built.
quint8 TWorldMapRenderProvider::lightnessAt(const TWorldMapCoordinate& Coordinate) const
{
    return m_pLightMap ? m_pLightMap->lightnessAt(Coordinate) : 255;
}

int TWorldMapRenderProvider::interpolatedLightnessAt(const TWorldMapSubfieldCoordinate& Pixel) const
{
    return m_pLightMap ? m_pLightMap->interpolatedLightness(Pixel) : 255;
}

// Every record gets its flag set or reset each frame from the grid filled during collection.
void TWorldMapRenderProvider::markHiddenRecords(const TCoverageGrid& Grid, TRecords& Records) const
{
    for (TSpriteDrawCommandLight& Record : Records)
    {
        Record.m_Hidden = isHiddenByHigherFloors(Record, Grid) ? 1 : 0;
    }
}

// While the context menu is open, the highlight stays on the instance it had when the menu opened.
void TWorldMapRenderProvider::setHighlightedInstance(
    const appearances::TWorldMapAppearanceInstance* pInstance)
{
    if (m_IsContextMenuOpen && m_IsContextMenuOpen())
    {
        return;
    }
    m_pHighlightedInstance = pInstance;
}

// (0,0,0) means no highlight, so that coordinate itself can never carry the plate.
void TWorldMapRenderProvider::setHighlightCoordinate(const TWorldMapCoordinate& Coordinate)
{
    m_HighlightCoordinate = Coordinate;
}

void TWorldMapRenderProvider::clearHighlightCoordinate()
{
    m_HighlightCoordinate = TWorldMapCoordinate(0, 0, 0);
}

// The plate animates at 16 phase steps a second over 8 phases. For example, 1250 ms gives 20000 /
// 1000 = 20, and 20 % 8 = 4.
void TWorldMapRenderProvider::appendHighlightRecord(TRecords& Records)
{
    if (m_HighlightCoordinate == TWorldMapCoordinate(0, 0, 0))
    {
        return;
    }
    const qint64 Phase = ((m_EpochMilliseconds() * 16) / 1000) % 8;
    const auto pPlate = std::make_shared<appearances::TWorldmapHighlightBaseplateSpriteInfo>(quint32(Phase));
    // Placed on the coordinate with zero displacement, in the effect draw category.
    const TSpriteDrawRecord Record =
        makeDrawRecord(pPlate, {m_HighlightCoordinate, 0, 0}, 0, DrawCategoryEffect, 0);
    Records.push_back(publishedRecord(Record));
}

void TWorldMapRenderProvider::setContextMenuOpenCheck(std::function<bool()> IsContextMenuOpen)
{
    m_IsContextMenuOpen = std::move(IsContextMenuOpen);
}

// While set, prepareFrame builds no light map.
void TWorldMapRenderProvider::setSoftwareRenderer(bool Software)
{
    m_SoftwareRenderer = Software;
}

// Replaces the wall clock used for the highlight plate's phase.
void TWorldMapRenderProvider::setEpochMillisecondsSource(std::function<qint64()> EpochMilliseconds)
{
    m_EpochMilliseconds = std::move(EpochMilliseconds);
}

} // namespace quelm::worldmap
