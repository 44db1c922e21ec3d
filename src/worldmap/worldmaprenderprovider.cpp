#include "worldmap/worldmaprenderprovider.h"

#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/effectinstance.h"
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
#include <map>
#include <unordered_set>

namespace quelm::worldmap
{

namespace
{

constexpr qint32 FieldPixels = TWorldMapSubfieldExtent::PixelsPerField;

// The player always sees a little around itself.
constexpr quint8 LeastPlayerBrightness = 2;

} // namespace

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
}

TWorldMapRenderProvider::~TWorldMapRenderProvider() = default;

std::shared_ptr<TWorldMapRenderProvider::TRecords> TWorldMapRenderProvider::drawRecords() const
{
    return m_pPublished;
}

std::shared_ptr<TLightMap> TWorldMapRenderProvider::lightMap() const
{
    return m_pLightMap;
}

void TWorldMapRenderProvider::prepareFrame()
{
    m_Volume = m_pRenderVolumeProvider->volume();
    const TWorldMapStorage::TFields Fields = m_pStorage->fieldsInCuboid(m_Volume);
    TRecords Records;
    Records.reserve(m_pPublished->size());
    TLights Lights;
    TTypes Types;
    TCoverageGrid Grid(m_Volume.extent().x, m_Volume.extent().y);
    collectFieldRecords(Fields, Records, Lights, Grid, Types);
    collectGraphicalEffectRecords(m_Volume, Records, Lights, Types);
    appendHighlightRecord(Records);
    markHiddenRecords(Grid, Records);
    if (m_pInstanceTracker)
    {
        m_pInstanceTracker->requestSpritesheetsOfAppearanceTypes(
            std::unordered_set<const appearances::TAppearanceType*>(Types.begin(), Types.end()));
    }
    sortDrawCommands(Records, *m_pPublished);
    const bool LightEffects = m_pClientOptions && m_pClientOptions->graphicsOptions().lightEffects;
    m_pLightMap = (LightEffects && !m_SoftwareRenderer) ? buildLightMap(Lights) : nullptr;
}

std::shared_ptr<TLightMap> TWorldMapRenderProvider::buildLightMap(const TLights& Lights)
{
    std::map<qint32, std::vector<const TWorldMapLightSource*>> LightsByFloor;
    for (const TWorldMapLightSource& Light : Lights)
    {
        LightsByFloor[Light.m_Position.z].push_back(&Light);
    }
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
    const TWorldMapCoordinate Origin = m_Volume.origin();
    const qint32 CentreFloor = m_pRenderVolumeProvider->viewportVisibleVolume().origin().z;
    const qint32 D = CentreFloor - Origin.z;
    const qint32 W = m_Volume.extent().x;
    const qint32 H = m_Volume.extent().y;
    const QColor AmbientColour =
        m_pAmbientLightStorage ? m_pAmbientLightStorage->ambientColour() : QColor(Qt::white);
    auto pMap = std::make_shared<TLightMap>(TWorldMapCoordinate(Origin.x - D, Origin.y - D, Origin.z + D), W,
                                            H, Options.ambientLight, Options.levelSeparator, AmbientColour,
                                            CentreFloor < 8);
    TCacheForWorldmapStorageLookupMembers& Ground = *m_pGroundLookup;
    TCacheForWorldmapStorageLookupMembers& Translucent = *m_pTranslucentLookup;
    const TLightMap::TIndoorPredicate IsIndoors = [&Ground](const TWorldMapCoordinate& Coordinate)
    { return Ground.lookup(Coordinate); };
    const TWorldMapCoordinate LastOrigin = m_Volume.lastFloorOrigin();
    const qint32 LastFloor = m_Volume.origin().z + m_Volume.extent().z - 1;
    const float Separator = Options.levelSeparator;
    for (qint32 Z = LastFloor; Z >= Origin.z; --Z)
    {
        const qint32 Up = LastFloor - Z;
        const qint32 Left = LastOrigin.x + Up;
        const qint32 Top = LastOrigin.y + Up;
        if (Z == CentreFloor)
        {
            pMap->applyBrightness();
        }
        if (Z > 0)
        {
            for (qint32 Y = Top; Y < Top + H; ++Y)
            {
                for (qint32 X = Left; X < Left + W; ++X)
                {
                    const TWorldMapCoordinate Field(X, Y, Z);
                    QColor* pColour = pMap->colourAt(Field);
                    if (pColour == nullptr || !Ground.lookup(Field))
                    {
                        continue;
                    }
                    const QColor Remembered = *pColour;
                    pMap->setDefaultBaseColour(Field);
                    if (Translucent.lookup(Field))
                    {
                        const QColor Reset = *pColour;
                        QColor Mixed;
                        Mixed.setRgbF(std::max(Remembered.redF() * Separator, Reset.redF()),
                                      std::max(Remembered.greenF() * Separator, Reset.greenF()),
                                      std::max(Remembered.blueF() * Separator, Reset.blueF()), 1.0);
                        *pColour = Mixed;
                    }
                }
            }
        }
        if (Z == 8)
        {
            for (qint32 Y = Top; Y < Top + H; ++Y)
            {
                for (qint32 X = Left; X < Left + W; ++X)
                {
                    const TWorldMapCoordinate Field(X, Y, 8);
                    if (pMap->colourAt(Field) != nullptr && Translucent.lookup(TWorldMapCoordinate(X, Y, 7)))
                    {
                        pMap->setBaseColour(Field, 1);
                    }
                }
            }
        }
        const auto Found = LightsByFloor.find(Z);
        if (Found != LightsByFloor.end())
        {
            for (const TWorldMapLightSource* pLight : Found->second)
            {
                pMap->addLightSource(pLight->m_Position, {pLight->m_Brightness, pLight->m_Colour}, IsIndoors);
            }
        }
    }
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

void TWorldMapRenderProvider::collectFieldRecords(const TWorldMapStorage::TFields& Fields, TRecords& Records,
                                                  TLights& Lights, TCoverageGrid& Grid, TTypes& Types)
{
    const TLyingObjectLookup Lookup = lyingObjectLookup(Fields);
    for (const TFieldEntry& Entry : Fields)
    {
        collectStackRecords(Entry, Lookup, Records, Lights, Grid, Types);
    }
}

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

void TWorldMapRenderProvider::appendLight(const TWorldMapSubfieldCoordinate& Position, quint8 Brightness,
                                          const QColor& Colour, TLights& Lights) const
{
    if (Brightness != 0)
    {
        Lights.push_back({Position, Brightness, Colour});
    }
}

void TWorldMapRenderProvider::collectInstanceRecords(const TFieldEntry& Entry, qint32 StackIndex,
                                                     const appearances::TWorldMapAppearanceInstance& Instance,
                                                     const TLyingObjectLookup& Lookup, TRecords& Records,
                                                     TLights& Lights, TCoverageGrid& Grid, TTypes& Types)
{
    const TWorldMapCoordinate& Field = Entry.first;
    m_Commands.clear();
    Instance.appendDrawCommands(Field, m_Commands);
    const auto* pPlaceholder =
        Instance.isOutfit()
            ? dynamic_cast<const appearances::TCreaturePlaceholderAppearanceInstance*>(&Instance)
            : nullptr;
    const bool Highlighted = &Instance == m_pHighlightedInstance;
    for (const TSpriteDrawCommand& Command : m_Commands)
    {
        if (!Command.m_pSpriteInfo)
        {
            continue;
        }
        const TWorldMapCoordinate CommandField(Command.m_Field);
        const auto Found = Lookup.find(CommandField);
        const std::optional<TLyingObjectEntry> LyingEntry =
            Found != Lookup.end() ? std::optional<TLyingObjectEntry>(Found->second) : std::nullopt;
        const TSpriteDrawRecord Record = drawRecordFromCommand(StackIndex, LyingEntry, Command);
        TSpriteDrawCommandLight Light = publishedRecord(Record);
        const qint32 Kind = Command.m_pSpriteInfo->kind();
        Light.m_Highlighted =
            (Highlighted && Kind != appearances::IAppearanceInstanceSpriteInfo::KindCreatureMark &&
             Kind != appearances::IAppearanceInstanceSpriteInfo::KindHighlightBaseplate)
                ? 1
                : 0;
        Records.push_back(Light);

        const TDrawPlacement Placement = placementOf(Command);
        const TWorldMapSubfieldCoordinate Pixel = TWorldMapSubfieldCoordinate::fromCoordinateAndDisplacement(
            CommandField, TWorldMapSubfieldExtent(Command.m_MovementOffset.x - Command.m_Displacement.x,
                                                  Command.m_MovementOffset.y - Command.m_Displacement.y,
                                                  Command.m_Displacement.z));
        const appearances::TAppearanceType* pType = Command.m_pAppearanceType;
        if (pType != nullptr)
        {
            appendLight(Pixel, pType->m_LightBrightness, pType->m_LightColor, Lights);
            if (pType->m_Opaque && Placement.m_OffsetX == 0 && Placement.m_OffsetY == 0)
            {
                const QSize Size = Command.m_pSpriteInfo->spriteSize();
                Grid.cover(Record.m_PixelX, Record.m_PixelY, Size.width(), Size.height(), Field.z);
            }
        }
        const auto pCreature = pPlaceholder != nullptr ? pPlaceholder->creature() : nullptr;
        if (pCreature)
        {
            if (const auto* pFullCreature = dynamic_cast<const creatures::TCreature*>(pCreature.get()))
            {
                creatures::TCreature::TLight CreatureLight = pFullCreature->getLight();
                if (pFullCreature->isPlayerCreature() && CreatureLight.intensity < LeastPlayerBrightness)
                {
                    CreatureLight = {LeastPlayerBrightness, QColor(Qt::white)};
                }
                appendLight(Pixel, CreatureLight.intensity, CreatureLight.colour, Lights);
            }
            const auto pOutfit = pCreature->getOutfitInstance();
            const auto pMount = pCreature->isMounted() ? pCreature->getMountInstance() : nullptr;
            for (const auto& pWorn : {pOutfit, pMount})
            {
                if (pWorn && pWorn->appearanceType() != nullptr)
                {
                    const appearances::TAppearanceType* pWornType = pWorn->appearanceType();
                    Types.insert(pWornType);
                    appendLight(Pixel, pWornType->m_LightBrightness, pWornType->m_LightColor, Lights);
                }
            }
            if (!pOutfit && !pMount && pType != nullptr)
            {
                Types.insert(pType);
            }
        }
        else if (pType != nullptr)
        {
            Types.insert(pType);
        }
    }
}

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
            Types.insert(pType);
            appendLight(TWorldMapSubfieldCoordinate(pEffect->pixelPosition()), pType->m_LightBrightness,
                        pType->m_LightColor, Lights);
        }
    }
}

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

TLyingObjectLookup TWorldMapRenderProvider::lyingObjectLookup(const TWorldMapStorage::TFields& Fields) const
{
    TLyingObjectLookup Lookup;
    for (const TLyingObjectEntry& Entry : lyingObjectEntries(Fields))
    {
        const TWorldMapCoordinate& At = Entry.m_Coordinate;
        for (const TWorldMapCoordinate& Neighbour :
             {TWorldMapCoordinate(At.x, At.y - 1, At.z), TWorldMapCoordinate(At.x - 1, At.y, At.z),
              TWorldMapCoordinate(At.x - 1, At.y - 1, At.z)})
        {
            Lookup[Neighbour] = Entry;
        }
    }
    return Lookup;
}

quint8 TWorldMapRenderProvider::lightnessAt(const TWorldMapCoordinate& Coordinate) const
{
    return m_pLightMap ? m_pLightMap->lightnessAt(Coordinate) : 255;
}

int TWorldMapRenderProvider::interpolatedLightnessAt(const TWorldMapSubfieldCoordinate& Pixel) const
{
    return m_pLightMap ? m_pLightMap->interpolatedLightness(Pixel) : 255;
}

void TWorldMapRenderProvider::markHiddenRecords(const TCoverageGrid& Grid, TRecords& Records) const
{
    for (TSpriteDrawCommandLight& Record : Records)
    {
        Record.m_Hidden = isHiddenByHigherFloors(Record, Grid) ? 1 : 0;
    }
}

void TWorldMapRenderProvider::setHighlightedInstance(
    const appearances::TWorldMapAppearanceInstance* pInstance)
{
    if (m_IsContextMenuOpen && m_IsContextMenuOpen())
    {
        return;
    }
    m_pHighlightedInstance = pInstance;
}

void TWorldMapRenderProvider::setHighlightCoordinate(const TWorldMapCoordinate& Coordinate)
{
    m_HighlightCoordinate = Coordinate;
}

void TWorldMapRenderProvider::clearHighlightCoordinate()
{
    m_HighlightCoordinate = TWorldMapCoordinate(0, 0, 0);
}

void TWorldMapRenderProvider::appendHighlightRecord(TRecords& Records)
{
    if (m_HighlightCoordinate == TWorldMapCoordinate(0, 0, 0))
    {
        return;
    }
    const qint64 Phase = ((m_EpochMilliseconds() * 16) / 1000) % 8;
    const auto pPlate = std::make_shared<appearances::TWorldmapHighlightBaseplateSpriteInfo>(quint32(Phase));
    const TSpriteDrawRecord Record =
        makeDrawRecord(pPlate, {m_HighlightCoordinate, 0, 0}, 0, DrawCategoryEffect, 0);
    Records.push_back(publishedRecord(Record));
}

void TWorldMapRenderProvider::setContextMenuOpenCheck(std::function<bool()> IsContextMenuOpen)
{
    m_IsContextMenuOpen = std::move(IsContextMenuOpen);
}

void TWorldMapRenderProvider::setSoftwareRenderer(bool Software)
{
    m_SoftwareRenderer = Software;
}

void TWorldMapRenderProvider::setEpochMillisecondsSource(std::function<qint64()> EpochMilliseconds)
{
    m_EpochMilliseconds = std::move(EpochMilliseconds);
}

} // namespace quelm::worldmap
