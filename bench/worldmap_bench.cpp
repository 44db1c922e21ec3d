/*
 * Measures three world-map stages, each against a baseline timed in the same loop: decoding and
 * applying a synthetic full-map message, rebuilding a frame's draw records, and turning those
 * records into scene-graph nodes. benchData builds its shared setup once from generated assets:
 * the encoded map bytes, the appearances manager and the instance factory. Each paired benchmark
 * adds two steady_clock durations per iteration and reports their ratio as a counter, so both
 * stages are compared under the same machine load. A clock service that returns constants means
 * animation time moves only when a loop passes in a new time.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancesmanager.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creatureprotocolmessagehandler.h"
#include "creatures/creaturestorage.h"
#include "effects/effectstorage.h"
#include "protocol/protobufservermessagetranslator.h"
#include "protocol/protocolreader.h"
#include "protocol/servermessages.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "quelmshared/iodevicereader.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "renderer/rendervolumeprovider.h"
#include "renderer/worldmapcamera.h"
#include "shared/iclockservice.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"
#include "sprites/spritesheetsmetadatamanager.h"
#include "worldmap/ambientlightstorage.h"
#include "worldmap/coveragegrid.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmapprotocolmessagehandler.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapstorage.h"
#include "worldmap/worldmapviewport.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNode>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A full map around a player on the surface (2016 fields, every floor-7 field with ground and a
// realistic share of borders, items, stacks of coins and creatures, some roofs above) decoded by
// the client's translator and applied to the world-map storage, beside decoding alone in the same
// run: vs_decode is (decode + apply) / decode.

namespace
{

using namespace quelm;
namespace object = assetgenerator::object;

// Every getter returns a constant (1000 ms, which is also 1e6 µs and 1e9 ns), so the storage,
// handlers and provider never see real time pass.
class TBenchClock : public ::shared::IClockService
{
public:
    std::int64_t getElapsedMilliseconds() override { return 1000; }
    std::int64_t getElapsedNanoseconds() override { return 1000000000; }
    std::int64_t getElapsedMicroseconds() override { return 1000000; }
    // A default-constructed QDateTime, which is a null date and time.
    QDateTime getCurrentDateTime() override { return QDateTime(); }
};

// Appends bytes in wire order; every writer returns the builder, so calls chain in the order the
// reader consumes them.
class TWireBuilder
{
public:
    TWireBuilder& u8(std::uint8_t Value)
    {
        m_Bytes.append(static_cast<char>(Value));
        return *this;
    }
    // Low byte first: u16(0x1234) appends 0x34 and then 0x12, which matches the LittleEndian
    // reader set up in decodeFullMap.
    TWireBuilder& u16(std::uint16_t Value) { return u8(Value & 0xFF).u8(Value >> 8); }
    // The low 16 bits go first, each half itself low byte first, so all four bytes end up
    // little-endian.
    TWireBuilder& u32(std::uint32_t Value) { return u16(Value & 0xFFFF).u16(Value >> 16); }
    TWireBuilder& str(const std::string& Text)
    {
        // A two-byte length followed by the raw bytes, with no terminator: "Rotworm" takes 2 + 7 =
        // 9 bytes.
        u16(static_cast<std::uint16_t>(Text.size()));
        m_Bytes.append(Text.data(), static_cast<int>(Text.size()));
        return *this;
    }
    // No environmental effect; the objects follow.
    TWireBuilder& beginField() { return u16(0); }
    // An object without extra byte; a cumulative one adds its count after it.
    TWireBuilder& object(std::uint16_t ID) { return u16(ID).u8(0xFF); }
    // A creature the client does not know yet, as a map field carries it.
    TWireBuilder& creature(std::uint32_t ID)
    {
        // These bytes must stay in exactly this order and size, because a byte more or less shifts
        // every later field of the map and the storage count check in the first benchmark no
        // longer holds.
        u16(97)
            .u32(0)
            .u32(ID)
            .u8(1)
            .str("Rotworm")
            .u8(100)
            .u8(2)
            .u16(assetgenerator::outfit::Plain)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0);
        // The rest of the creature record, written after the first chain, with the same strict
        // order.
        return u16(0).u8(0).u8(0).u16(180).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u16(0).u8(1);
    }
    // Ends a field and skips the next Count fields.
    TWireBuilder& endField(std::uint8_t Count = 0) { return u8(Count).u8(0xFF); }
    // Returned by reference, while makeFullMap returns it by value, because the builder is local
    // there.
    const QByteArray& bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

// Floors 7 down to 0 as the full map lists them on the surface: floor 7 full of ground with
// stacks, floor 6 with a few roofs, the higher floors empty.
QByteArray makeFullMap()
{
    // Header: one byte, two 16-bit values and a floor byte of 7, after which the fields follow
    // floor by floor from 7 downward.
    TWireBuilder Builder;
    Builder.u8(100).u16(1000).u16(1000).u8(7);
    // 18 x 14 = 252 fields per floor, the floor-7 share of the 309 fields the first benchmark
    // expects in storage.
    const int FieldsPerFloor = 18 * 14;
    for (int Index = 0; Index < FieldsPerFloor; ++Index)
    {
        Builder.beginField().object(object::Ground);
        // Of the 252 indices, 63 are divisible by 4 and get a table, 36 by 7 get coins, 23 by 11
        // get a tree and 7 by 40 (0, 40 … 240) get a creature.
        if (Index % 4 == 0)
        {
            Builder.object(object::Table);
        }
        if (Index % 7 == 0)
        {
            // A cumulative object carries its count as one extra byte, 1 + Index % 99, so index 14
            // has 15 coins and index 98 has 99.
            Builder.object(object::Coins).u8(static_cast<std::uint8_t>(1 + Index % 99));
        }
        if (Index % 11 == 0)
        {
            Builder.object(object::Tree);
        }
        if (Index % 40 == 0)
        {
            // The base plus the field index gives each of the seven creatures a distinct ID.
            Builder.creature(static_cast<std::uint32_t>(0x40000000 + Index));
        }
        // A skip count of 0 means the next field follows directly.
        Builder.endField();
    }
    // Floor 6: a roof on every fifth field, each skipping the four after it.
    for (int Index = 0; Index < FieldsPerFloor; Index += 5)
    {
        // Indices 0, 5 … 250 give 51 roofs; the last one at 250 skips min(4, 1) = 1 field, so the
        // floor ends exactly at 252 instead of overrunning it.
        Builder.beginField()
            .object(object::Ground)
            .endField(static_cast<std::uint8_t>(std::min(4, FieldsPerFloor - Index - 1)));
    }
    // The empty floors 5 to 0: empty fields that skip up to 255 more each.
    int Remaining = 6 * FieldsPerFloor;
    // The six empty floors hold 6 × 252 = 1512 fields; five entries of 256 cover 1280 and a sixth
    // covers the remaining 232, so 6 fields are written.
    while (Remaining > 0)
    {
        const int Covered = std::min(Remaining, 256);
        // The entry counts itself, so it skips one less than it covers: 256 covered means a skip
        // of 255, the most that fits in a byte.
        Builder.endField(static_cast<std::uint8_t>(Covered - 1));
        Remaining -= Covered;
    }
    return Builder.bytes();
}

// Data that every benchmark reads and none changes: the encoded map and the loaded appearances.
struct TBenchData
{
    QByteArray m_Bytes = makeFullMap();
    std::shared_ptr<appearances::TAppearancesManager> m_pManager;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
};

const TBenchData& benchData()
{
    // A function-local static is initialised once, on the first call, even across threads, so
    // generating the assets stays out of every timed loop.
    static const TBenchData Data = []
    {
        TBenchData Result;
        const assetgenerator::TAssetGenerator Generator;
        // Registers each generated sheet's sprite ID range and layout; both calls below receive
        // this same metadata.
        auto pMetadata = std::make_shared<sprites::TSpritesheetsMetadataManager>();
        for (const auto& Sheet : Generator.spritesheets())
        {
            pMetadata->addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID,
                                      Sheet.m_Layout);
        }
        Result.m_pManager = std::make_shared<appearances::TAppearancesManager>();
        // Appearances are loaded before the sheets are mapped, and both steps finish before the
        // factory is made from the manager.
        Result.m_pManager->loadAppearances(Generator.appearanceData(), pMetadata);
        Result.m_pManager->mapSpritesheets(pMetadata);
        Result.m_pFactory = std::make_shared<appearances::TAppearanceInstanceFactory>(Result.m_pManager);
        return Result;
    }();
    return Data;
}

// A new buffer, reader and translator on every call, so each decode starts at byte 0 and the
// timing includes that setup; the result is the first message the translator reads.
std::shared_ptr<protobuf::protocol::GameserverMessage> decodeFullMap(const TBenchData& Data)
{
    auto pBuffer = std::make_shared<QBuffer>();
    pBuffer->setData(Data.m_Bytes);
    pBuffer->open(QIODevice::ReadOnly);
    // Little-endian, to match how TWireBuilder writes multi-byte values.
    auto pReader = std::make_shared<quelm::shared::TIODeviceReader>(pBuffer, QDataStream::LittleEndian);
    protocol::TProtobufServerMessageTranslator Translator(
        Data.m_pManager->specialAppearancesForProtocolParsing(),
        std::make_shared<protocol::TProtocolReader>(pReader));
    return Translator.translateNextMessage();
}

// One session's map model, as the game session builds it.
struct TMapModel
{
    // Members are initialised in declaration order, so the clock, storage and creature storage
    // exist before m_Handler receives them; moving m_Handler above them would hand it null
    // pointers. The creature handler shares the same storage, creatures and clock.
    TMapModel()
        : m_pClock(std::make_shared<TBenchClock>()),
          m_pStorage(std::make_shared<worldmap::TWorldMapStorage>(nullptr, m_pClock)),
          m_pCreatures(std::make_shared<creatures::TCreatureStorage>()),
          m_Handler(m_pStorage, std::make_shared<worldmap::TAmbientLightStorage>(), m_pCreatures,
                    std::make_shared<effects::TEffectStorage>(200), benchData().m_pFactory, m_pClock,
                    std::make_shared<worldmap::TWorldMapViewport>(),
                    std::make_shared<creatures::TCreatureProtocolMessageHandler>(
                        m_pStorage, m_pCreatures, benchData().m_pFactory, m_pClock))
    {
    }

    std::shared_ptr<TBenchClock> m_pClock;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures;
    worldmap::TWorldmapProtocolMessageHandler m_Handler;
};

// Each iteration decodes the map once alone and once followed by applying it, timing both, so that
// the ratio compares the two under the same load.
void BM_WorldMap_DecodeAndApplyFullMap(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    const TBenchData& Data = benchData();
    // The model lives across iterations, so from the second apply onward the map lands on a
    // storage that already holds the previous one.
    TMapModel Model;
    TClock::duration DecodeAlone{};
    TClock::duration DecodeAndApply{};
    for (auto _ : State)
    {
        const auto Start = TClock::now();
        // DoNotOptimize keeps the first decode from being elided; its message is also destroyed
        // inside this first interval.
        benchmark::DoNotOptimize(decodeFullMap(Data));
        const auto Decoded = TClock::now();
        // The second decode is taken after the Decoded timestamp, so the second interval covers
        // decode plus apply.
        const auto pMessage = decodeFullMap(Data);
        try
        {
            // The handler receives the message's full-map extension, not the whole message.
            Model.m_Handler.handleFullMapMessage(
                pMessage->GetExtension(protobuf::protocol::GameserverMessageFullMap::extension));
        }
        catch (const std::exception& Error)
        {
            // Any std::exception from applying the map marks the benchmark as failed with its text
            // and ends the run at once.
            State.SkipWithError(Error.what());
            return;
        }
        const auto Applied = TClock::now();
        DecodeAlone += Decoded - Start;
        DecodeAndApply += Applied - Decoded;
    }
    // After the loop the storage must hold 252 + 51 + 6 = 309 fields: all of floor 7, the roofs of
    // floor 6 and one field for each empty-floor entry, so skipped fields add none.
    if (Model.m_pStorage->fieldsInCuboid(Model.m_pStorage->storedVolume()).size() !=
        std::size_t(252 + 51 + 6))
    {
        State.SkipWithError("the map did not land in the storage");
        return;
    }
    // Counts the map bytes once per iteration, although each iteration decodes them twice.
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * Data.m_Bytes.size());
    // Total (decode + apply) time over total decode-alone time: 300 µs against 100 µs gives 3.0.
    State.counters["vs_decode"] = std::chrono::duration<double>(DecodeAndApply).count() /
                                  std::chrono::duration<double>(DecodeAlone).count();
    State.SetLabel("decode alone, then decode + apply");
}
BENCHMARK(BM_WorldMap_DecodeAndApplyFullMap)->Unit(benchmark::kMicrosecond);

// Decode alone, with no ratio, as a plain reference run beside the paired one.
void BM_WorldMap_DecodeFullMap(benchmark::State& State)
{
    const TBenchData& Data = benchData();
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(decodeFullMap(Data));
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * Data.m_Bytes.size());
    State.SetLabel("decode alone");
}
BENCHMARK(BM_WorldMap_DecodeFullMap)->Unit(benchmark::kMicrosecond);

// The frame step of the world map: advance the animations and rebuild every draw record of a full
// visible area (8 floors of 18 x 14 fields with ground and an object each, creatures on the
// player's floor, graphical effects; about 4000 records, light map included), beside writing the
// same number of records into a preallocated vector in the same run: vs_write is
// (advance + prepareFrame) / bare write.

class TBenchRenderVolume : public renderer::TRenderVolumeProvider
{
public:
    // The base gets two null pointers; only the two volumes are overridden, and both are fixed.
    TBenchRenderVolume() : renderer::TRenderVolumeProvider(nullptr, nullptr) {}
    // 18 × 14 fields on 8 floors starting at (100, 100, 0).
    worldmap::TWorldMapCuboid volume() const override
    {
        return worldmap::TWorldMapCuboid(worldmap::TWorldMapCoordinate(100, 100, 0),
                                         worldmap::TWorldMapExtent(18, 14, 8));
    }
    // Floor 7 only, starting 7 fields up-left of the volume's origin, where TFrameScene puts that
    // floor.
    worldmap::TWorldMapCuboid viewportVisibleVolume() const override
    {
        return worldmap::TWorldMapCuboid(worldmap::TWorldMapCoordinate(93, 93, 7),
                                         worldmap::TWorldMapExtent(18, 14, 1));
    }
};

struct TFrameScene
{
    // As in TMapModel, the clock, storage and effects are declared, and so built, before
    // m_Provider, which takes them.
    TFrameScene()
        : m_pClock(std::make_shared<TBenchClock>()),
          m_pStorage(std::make_shared<worldmap::TWorldMapStorage>(nullptr, m_pClock)),
          m_pEffects(std::make_shared<effects::TEffectStorage>(200)),
          m_Provider(std::make_shared<TBenchRenderVolume>(), m_pStorage,
                     std::make_shared<worldmap::TAmbientLightStorage>(), m_pEffects,
                     std::make_shared<config::TClientOptions>(nullptr, nullptr), nullptr)
    {
        const auto& pFactory = benchData().m_pFactory;
        // 40 × 40 × 16 from (90, 90, 0) holds every field made below: x runs from 100 − 7 = 93 to
        // 117 and y from 93 to 113.
        m_pStorage->setStoredVolume(worldmap::TWorldMapCuboid(worldmap::TWorldMapCoordinate(90, 90, 0),
                                                              worldmap::TWorldMapExtent(40, 40, 16)));
        const worldmap::TWorldMapCuboid Volume = TBenchRenderVolume().volume();
        const quint16 Objects[] = {object::Torch, object::Coins, object::Chest, object::Table,
                                   object::Tree,  object::Lamp,  object::Vial,  object::Picture};
        int Count = 0;
        // 8 × 14 × 18 = 2016 fields with two instances each, 4032 object instances in all.
        for (qint32 Z = 0; Z < 8; ++Z)
        {
            for (qint32 Y = 0; Y < 14; ++Y)
            {
                for (qint32 X = 0; X < 18; ++X)
                {
                    // Deeper floors lie one field further up-left in the volume's frame.
                    const worldmap::TWorldMapCoordinate At(Volume.origin().x + X - Z,
                                                           Volume.origin().y + Y - Z, Z);
                    const auto pField = m_pStorage->fieldOrCreate(At);
                    pField->addInstance(pFactory->createObjectInstance(object::Ground, 0, At, 0));
                    // Count cycles through the eight objects, so neighbouring fields get different
                    // ones.
                    pField->addInstance(pFactory->createObjectInstance(Objects[Count++ % 8], 0, At, 0));
                }
            }
        }
        // 30 creatures on floor 7 at x = 93 + (Index × 7) % 18 and y = 93 + Index % 14; Index 5
        // lands at (110, 98).
        for (int Index = 0; Index < 30; ++Index)
        {
            auto pCreature = std::make_shared<creatures::TCreature>();
            pCreature->createPlaceholderInstance();
            pCreature->setOutfitInstance(
                pFactory->createPlainOutfitInstance(assetgenerator::outfit::Plain, 2, 0, 0));
            m_pStorage->placeCreatureInstance(
                pCreature->getPlaceholderInstance(),
                worldmap::TWorldMapCoordinate(93 + (Index * 7) % 18, 93 + Index % 14, 7));
            // Keeps each creature alive for the scene's lifetime, since the storage is given only
            // its placeholder instance.
            m_Creatures.push_back(pCreature);
        }
        for (int Index = 0; Index < 20; ++Index)
        {
            // 20 sparkles on floor 7: x = 93 + Index % 18 and y = 95 + Index % 10, so Index 0 is
            // at (93, 95) and Index 18 at (93, 103).
            m_pEffects->addGraphicalEffect(pFactory->createFieldEffectInstance(
                assetgenerator::effect::Sparkle,
                worldmap::TWorldMapCoordinate(93 + Index % 18, 95 + Index % 10, 7), 0, 0));
        }
    }

    std::shared_ptr<TBenchClock> m_pClock;
    std::shared_ptr<worldmap::TWorldMapStorage> m_pStorage;
    std::shared_ptr<effects::TEffectStorage> m_pEffects;
    std::vector<std::shared_ptr<creatures::TCreature>> m_Creatures;
    worldmap::TWorldMapRenderProvider m_Provider;
};

void BM_WorldMap_PrepareFrame(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    TFrameScene Scene;
    worldmap::TWorldMapRenderProvider::TRecords Collected;
    worldmap::TWorldMapRenderProvider::TLights Lights;
    worldmap::TWorldMapRenderProvider::TTypes Types;
    worldmap::TCoverageGrid Grid(18, 14);
    // One collect before timing yields a representative set of records to copy in the bare-write
    // baseline.
    Scene.m_Provider.collectFieldRecords(Scene.m_pStorage->fieldsInCuboid(TBenchRenderVolume().volume()),
                                         Collected, Lights, Grid, Types);
    // The number of records the baseline writes: the collected field records plus one for each
    // live graphical effect.
    const std::size_t RecordCount =
        Collected.size() + std::size_t(Scene.m_pEffects->currentNumberOfGraphicalEffects());
    std::vector<worldmap::TSpriteDrawCommandLight> Bare;
    // Reserved once, so push_back never reallocates and the baseline measures copying alone.
    Bare.reserve(RecordCount);
    TClock::duration Frame{};
    TClock::duration Write{};
    qint64 Time = 1000;
    for (auto _ : State)
    {
        const auto Start = TClock::now();
        Bare.clear();
        for (std::size_t Index = 0; Index < RecordCount; ++Index)
        {
            // The index wraps over Collected when the effects make RecordCount larger than it.
            const auto& Source = Collected[Index % Collected.size()];
            Bare.push_back(Source);
        }
        benchmark::DoNotOptimize(Bare.data());
        const auto Written = TClock::now();
        // 16 ms per frame; the first iteration advances to 1016.
        Time += 16;
        // The storage and the effects are advanced to the same time before the records are rebuilt
        // from them.
        Scene.m_pStorage->advanceToNextFrame(Time);
        Scene.m_pEffects->advanceGraphicalEffects(Time);
        Scene.m_Provider.prepareFrame();
        benchmark::DoNotOptimize(Scene.m_Provider.drawRecords()->data());
        const auto Prepared = TClock::now();
        Write += Written - Start;
        Frame += Prepared - Written;
    }
    State.counters["records"] = double(RecordCount);
    State.counters["published"] = double(Scene.m_Provider.drawRecords()->size());
    // Mean frame time per iteration; the max with 1 keeps the division from being by zero.
    State.counters["frame_us"] = std::chrono::duration<double, std::micro>(Frame).count() /
                                 double(std::max<qint64>(State.iterations(), 1));
    // Frame time over bare-write time: 2 ms against 0.5 ms gives 4.0.
    State.counters["vs_write"] =
        std::chrono::duration<double>(Frame).count() / std::chrono::duration<double>(Write).count();
    State.SetLabel("bare write, then advance + prepareFrame");
}
BENCHMARK(BM_WorldMap_PrepareFrame)->Unit(benchmark::kMicrosecond);

// The world-map item turning the records of that full frame into scene-graph nodes (the paint-node
// update, software scene graph, nodes and textures reused from the previous frame as when the view
// stands still) beside the record rebuild alone in the same run: vs_rebuild is
// updatePaintNode / prepareFrame.

class TBenchWorldMapItem : public worldmap::TWorldMapQuickItem
{
public:
    using worldmap::TWorldMapQuickItem::updatePaintNode;
};

// Direct children only, and zero for a null node.
int countChildren(const QSGNode* pNode)
{
    return pNode != nullptr ? pNode->childCount() : 0;
}

void BM_WorldMap_UpdatePaintNode(benchmark::State& State)
{
    using TClock = std::chrono::steady_clock;
    TFrameScene Scene;
    // The aliasing constructor with an empty owner points at the scene's provider without ever
    // deleting it, so Scene must outlive the item that holds this pointer.
    const std::shared_ptr<worldmap::TWorldMapRenderProvider> pProvider(std::shared_ptr<void>(),
                                                                       &Scene.m_Provider);
    auto pViewport = std::make_shared<worldmap::TWorldMapViewport>();
    pViewport->setCentreField(worldmap::TWorldMapCoordinate(100, 100, 7));

    auto pSheets = std::make_shared<sprites::TSpritesheetManager>(
        std::make_shared<sprites::TSpritesheetDecompressorSynchronous>(),
        std::make_shared<sprites::TSpritesheetCache>(50));
    const assetgenerator::TAssetGenerator Generator;
    for (std::size_t Index = 0; Index < Generator.spritesheets().size(); ++Index)
    {
        // Each sheet's compressed data is registered under the same file name the metadata
        // recorded for it in benchData.
        pSheets->addCompressedSpritesheet(Generator.spritesheets()[Index].m_File,
                                          std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(
                                              Generator.packedSpritesheet(Index)));
    }
    // Same size as the item, so the item fills the window.
    QQuickWindow Window;
    Window.resize(480, 352);
    QQmlEngine Engine;
    renderer::TAppearanceInstanceSpriteInfoTextureProvider Textures(
        &Window, std::make_shared<renderer::TAppearanceInstanceSpriteResolver>(pSheets));
    Engine.rootContext()->setContextProperty(
        QString::fromLatin1(renderer::TAppearanceInstanceSpriteInfoTextureProvider::ContextPropertyName),
        &Textures);
    auto pItem = std::make_unique<TBenchWorldMapItem>();
    // The item finds the texture provider in its engine's root context, as in a document.
    QQmlEngine::setContextForObject(pItem.get(), Engine.rootContext());
    pItem->setSize(QSizeF(480, 352));
    pItem->setParentItem(Window.contentItem());
    pItem->setSessionServices(pViewport, pProvider, std::make_shared<renderer::TWorldMapCamera>());
    Window.show();
    QElapsedTimer Waited;
    Waited.start();
    // Waits up to 10 s for the window to be exposed, handling events in 20 ms slices; it goes on
    // even if the window never is.
    while (!Window.isExposed() && Waited.elapsed() < 10000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // One rebuild before the warm-up, so drawRecords has content to wait for.
    Scene.m_Provider.prepareFrame();
    // Until every sprite sheet is decoded and every record has its node.
    std::unique_ptr<QSGNode> pRoot;
    int Warmups = 0;
    do
    {
        // The item takes the previous root and returns the one to keep; release and reset keep
        // pRoot as the only owner.
        pRoot.reset(pItem->updatePaintNode(pRoot.release(), nullptr));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (countChildren(pRoot.get()) < int(Scene.m_Provider.drawRecords()->size()) / 2 && ++Warmups < 50);

    TClock::duration Rebuild{};
    TClock::duration Paint{};
    qint64 Time = 1000;
    for (auto _ : State)
    {
        const auto Start = TClock::now();
        Time += 16;
        Scene.m_pStorage->advanceToNextFrame(Time);
        Scene.m_pEffects->advanceGraphicalEffects(Time);
        Scene.m_Provider.prepareFrame();
        const auto Rebuilt = TClock::now();
        // Timed after the rebuild, so this interval holds only the paint-node update.
        pRoot.reset(pItem->updatePaintNode(pRoot.release(), nullptr));
        benchmark::DoNotOptimize(pRoot.get());
        const auto Painted = TClock::now();
        Rebuild += Rebuilt - Start;
        Paint += Painted - Rebuilt;
    }
    State.counters["records"] = double(Scene.m_Provider.drawRecords()->size());
    State.counters["nodes"] = double(countChildren(pRoot.get()));
    State.counters["paint_us"] = std::chrono::duration<double, std::micro>(Paint).count() /
                                 double(std::max<qint64>(State.iterations(), 1));
    // Paint time over rebuild time, both summed over all iterations.
    State.counters["vs_rebuild"] =
        std::chrono::duration<double>(Paint).count() / std::chrono::duration<double>(Rebuild).count();
    State.SetLabel("advance + prepareFrame, then updatePaintNode");
    // The nodes and their textures belong to the window's scene graph: free them before it goes.
    pRoot.reset();
    // The item goes before the engine, the texture provider and the window, which are destroyed at
    // scope end in reverse declaration order.
    pItem.reset();
}
BENCHMARK(BM_WorldMap_UpdatePaintNode)->Unit(benchmark::kMicrosecond);

} // namespace
