/*
 * Keeps the map's fields, keyed by coordinate, inside a stored volume: the requested volume
 * widened by margins. While that volume holds at most LargestIndexedVolume fields, a dense vector
 * of pointers into the map answers lookups by position; otherwise lookups search the map itself.
 * The storage registers as listener on each field it holds and turns each field's change, addition
 * or removal into informationAtWorldMapCoordinateHasChanged for that coordinate. Creature moves
 * take a placeholder off one field, put it on another, turn the creature and start its timed step
 * from the speed calculator and clock. The margins must be set before setStoredVolume, which is
 * where they are applied.
 */
#include "worldmap/worldmapstorage.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "shared/gamerules.h"
#include "shared/iclockservice.h"
#include "worldmap/drawrecords.h"
#include "worldmap/worldmapfield.h"

#include <algorithm>
#include <stdexcept>

namespace quelm::worldmap
{

namespace
{

// Direction values up to this one count as one-field steps; beginCreatureStep resets the movement
// for any larger value instead of timing a step.
constexpr quint32 LastSingleStep = 7;
// 16 floors of 64 x 128 fields; the stored volume is far smaller.
constexpr qint64 LargestIndexedVolume = qint64(1) << 17;

// Cast to unsigned, so beginCreatureStep's single test against LastSingleStep also rejects any
// negative direction.
quint32 stepDirectionBetween(const TWorldMapCoordinate& From, const TWorldMapCoordinate& To)
{
    return quint32(creatures::getDirectionBetween(From, To));
}

} // namespace

TWorldMapStorage::TWorldMapStorage(
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
    std::shared_ptr<::shared::IClockService> pClock)
    : m_pSpeedCalculator(std::move(pSpeedCalculator)), m_pClock(std::move(pClock))
{
    // The function-local static runs the registration only once per process, so both types can
    // travel through queued signal connections.
    static const int Registered = qRegisterMetaType<TWorldMapCoordinate>("TWorldMapCoordinate") +
                                  qRegisterMetaType<TWorldMapCuboid>("TWorldMapCuboid");
    Q_UNUSED(Registered);
}

TWorldMapStorage::~TWorldMapStorage()
{
    // Fields held elsewhere outlive the storage and must not call it any more.
    for (const auto& Entry : m_Fields)
    {
        disconnectField(Entry.second);
    }
}

// Example: volume origin (100,200,7), extent (15,11,8), margins left 8, right 9, top 6, bottom 7
// give origin (92,194,7) and extent (32,24,8). Margins changed later take effect only on the next
// call that yields a different volume.
void TWorldMapStorage::setStoredVolume(const TWorldMapCuboid& Volume)
{
    const TWorldMapExtent Extent(Volume.extent().x + m_LeftMargin + m_RightMargin,
                                 Volume.extent().y + m_TopMargin + m_BottomMargin, Volume.extent().z);
    const TWorldMapCuboid NewVolume(Volume.origin() + TWorldMapExtent(-m_LeftMargin, -m_TopMargin, 0),
                                    Extent);
    // Every field lies inside the stored volume: the same volume again drops none.
    if (NewVolume == m_StoredVolume)
    {
        return;
    }
    m_StoredVolume = NewVolume;
    // The fields outside go before anyone hears of the change, so that every listener finds the
    // storage (and its index) in its new state.
    std::vector<TWorldMapCoordinate> Dropped;
    for (auto Entry = m_Fields.begin(); Entry != m_Fields.end();)
    {
        if (m_StoredVolume.contains(Entry->first))
        {
            ++Entry;
            continue;
        }
        Dropped.push_back(Entry->first);
        disconnectField(Entry->second);
        Entry = m_Fields.erase(Entry);
    }
    // The index layout depends on the volume, and the erased entries' addresses must not stay in
    // it.
    rebuildFieldIndex();
    emit storedVolumeHasChanged(m_StoredVolume);
    // One signal per dropped field, each sent after the volume signal.
    for (const TWorldMapCoordinate& Coordinate : Dropped)
    {
        emit informationAtWorldMapCoordinateHasChanged(Coordinate);
    }
}

TWorldMapCuboid TWorldMapStorage::storedVolume() const
{
    return m_StoredVolume;
}

bool TWorldMapStorage::isInStoredVolume(const TWorldMapCoordinate& Coordinate) const
{
    return m_StoredVolume.contains(Coordinate);
}

bool TWorldMapStorage::hasField(const TWorldMapCoordinate& Coordinate) const
{
    return findField(Coordinate) != nullptr;
}

TWorldMapStorage::TField TWorldMapStorage::field(const TWorldMapCoordinate& Coordinate) const
{
    const TField* pEntry = findField(Coordinate);
    return pEntry != nullptr ? *pEntry : nullptr;
}

TWorldMapStorage::TFields TWorldMapStorage::fieldsInCuboid(const TWorldMapCuboid& Cuboid) const
{
    TFields Fields;
    // The cuboid's own test with its numbers taken out once (asked for every stored field each
    // frame): deeper floors lie up-left in the frame of its first floor.
    const qint64 OriginX = Cuboid.origin().x;
    const qint64 OriginY = Cuboid.origin().y;
    const qint64 OriginZ = Cuboid.origin().z;
    const qint64 Width = Cuboid.extent().x;
    const qint64 Height = Cuboid.extent().y;
    const qint64 Depth = Cuboid.extent().z;
    for (const auto& Entry : m_Fields)
    {
        const qint64 Floor = qint64(Entry.first.z) - OriginZ;
        const qint64 Column = qint64(Entry.first.x) + Floor - OriginX;
        const qint64 Row = qint64(Entry.first.y) + Floor - OriginY;
        // Example: cuboid origin (100,200,7), extent (15,11,2); field (105,205,8) gives Floor 1,
        // Column 6, Row 6, so it is taken. The result follows m_Fields' iteration order.
        if (Floor >= 0 && Floor < Depth && Column >= 0 && Column < Width && Row >= 0 && Row < Height)
        {
            Fields.emplace_back(Entry.first, Entry.second);
        }
    }
    return Fields;
}

std::vector<TWorldMapStorage::TCreature>
TWorldMapStorage::creaturesInCuboid(const TWorldMapCuboid& Cuboid) const
{
    // Copies each matching field's creature list in turn; fields outside the cuboid contribute
    // nothing.
    std::vector<TCreature> Creatures;
    for (const auto& Entry : m_Fields)
    {
        if (Cuboid.contains(Entry.first))
        {
            const auto FieldCreatures = Entry.second->creatures();
            Creatures.insert(Creatures.end(), FieldCreatures.begin(), FieldCreatures.end());
        }
    }
    return Creatures;
}

// Returns the existing field, null for a coordinate outside the stored volume, or else a new empty
// field that is indexed, listened to and announced before it is returned.
TWorldMapStorage::TField TWorldMapStorage::fieldOrCreate(const TWorldMapCoordinate& Coordinate)
{
    if (const TField* pEntry = findField(Coordinate))
    {
        return *pEntry;
    }
    if (!m_StoredVolume.contains(Coordinate))
    {
        return nullptr;
    }
    auto pField = std::make_shared<TWorldMapField>(Coordinate);
    // findField found nothing here, so this always adds a new entry.
    const auto Added = m_Fields.emplace(Coordinate, pField).first;
    indexField(Added->first, &Added->second);
    connectField(pField);
    emit informationAtWorldMapCoordinateHasChanged(Coordinate);
    return pField;
}

// A coordinate outside the stored volume is ignored. A null pField only removes what was there;
// the change signal goes out even if there was nothing to remove or add.
void TWorldMapStorage::setField(const TWorldMapCoordinate& Coordinate, const TField& pField)
{
    if (!m_StoredVolume.contains(Coordinate))
    {
        return;
    }
    const auto Found = m_Fields.find(Coordinate);
    if (Found != m_Fields.end())
    {
        disconnectField(Found->second);
        // The index slot is cleared before the erase so that it never holds the address of an
        // erased value.
        indexField(Coordinate, nullptr);
        m_Fields.erase(Found);
    }
    if (pField)
    {
        const auto Added = m_Fields.emplace(Coordinate, pField).first;
        indexField(Coordinate, &Added->second);
        connectField(pField);
    }
    emit informationAtWorldMapCoordinateHasChanged(Coordinate);
}

// Throws when From holds no creature placeholder at StackPosition, when Destination has no field,
// or when the placeholder has no creature; all three checks come before any field is changed.
void TWorldMapStorage::moveCreature(const TWorldMapCoordinate& From, quint8 StackPosition,
                                    const TWorldMapCoordinate& Destination)
{
    const TPlaceholder pPlaceholder = creatureInstanceAt(From, StackPosition);
    // Checked before the placeholder leaves its field, so that a failed move changes nothing.
    if (!field(Destination))
    {
        throw std::runtime_error("target field not existing");
    }
    const auto pCreature = std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature());
    if (!pCreature)
    {
        throw std::runtime_error("pCreatureInstance is not linked to a creature");
    }
    // Both elevations are read before the placeholder moves and handed to the step.
    const quint8 FromElevation = fieldElevation(From);
    const quint8 ToElevation = fieldElevation(Destination);
    field(From)->removeCreaturePlaceholderAt(StackPosition);
    // The creature's position is still From here, and the placeholder is already gone from it, so
    // placeCreatureInstance's own removal finds nothing and returns false.
    placeCreatureInstance(pPlaceholder, Destination);
    // The new facing comes from the current one and the step direction between the two fields.
    pCreature->setDirection(quint8(::shared::facingForMoveDirection(
        pCreature->getDirection(), int(stepDirectionBetween(From, Destination)))));
    beginCreatureStep(pCreature, From, Destination, FromElevation, ToElevation);
}

void TWorldMapStorage::placeCreatureInstance(const TPlaceholder& pPlaceholder,
                                             const TWorldMapCoordinate& Destination)
{
    const TField pField = field(Destination);
    if (!pField)
    {
        throw std::runtime_error("target field not existing");
    }
    const auto pCreature =
        pPlaceholder ? std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature()) : nullptr;
    if (!pCreature)
    {
        throw std::runtime_error("pCreatureInstance is not linked to a creature");
    }
    // A placeholder stands on one field only. A creature moved by its id still stands on the
    // field of its last position: it leaves that field first, or it would be drawn there too.
    takePlaceholderFromField(pPlaceholder, pCreature->getPosition());
    pField->addInstance(pPlaceholder);
    pCreature->setPosition(Destination);
}

bool TWorldMapStorage::removeCreatureFromItsField(const TCreature& pCreature)
{
    return pCreature &&
           takePlaceholderFromField(pCreature->getPlaceholderInstance(), pCreature->getPosition());
}

// Compares placeholders by pointer; returns false for a null placeholder, a missing field or a
// placeholder not in the stack, and otherwise removes it at its stack index.
bool TWorldMapStorage::takePlaceholderFromField(const TPlaceholder& pPlaceholder,
                                                const TWorldMapCoordinate& Coordinate)
{
    const TField pField = field(Coordinate);
    if (!pField || !pPlaceholder)
    {
        return false;
    }
    const auto& Instances = pField->instances();
    const auto Found = std::find(Instances.begin(), Instances.end(), pPlaceholder);
    if (Found == Instances.end())
    {
        return false;
    }
    pField->removeCreaturePlaceholderAt(quint8(Found - Instances.begin()));
    return true;
}

TWorldMapStorage::TInstance TWorldMapStorage::instanceAt(const TWorldMapCoordinate& Coordinate,
                                                         quint8 StackPosition) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->instanceAt(StackPosition) : nullptr;
}

TWorldMapStorage::TPlaceholder TWorldMapStorage::creatureInstanceAt(const TWorldMapCoordinate& Coordinate,
                                                                    quint8 StackPosition) const
{
    auto pPlaceholder = std::dynamic_pointer_cast<appearances::TCreaturePlaceholderAppearanceInstance>(
        instanceAt(Coordinate, StackPosition));
    if (!pPlaceholder)
    {
        throw std::runtime_error("no creature found at coordinate/position");
    }
    return pPlaceholder;
}

// The queries below answer for a missing field as if it were unwalkable: elevation 0,
// NoWaypointCost, Blocked, unpassable, no ground and no translucent object.
quint8 TWorldMapStorage::fieldElevation(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->elevation() : 0;
}

quint16 TWorldMapStorage::waypointCost(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->waypointCost() : TWorldMapField::NoWaypointCost;
}

int TWorldMapStorage::walkabilityAt(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->walkability() : TWorldMapField::Blocked;
}

bool TWorldMapStorage::hasUnpassableObjectAt(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->hasUnpassableObject() : true;
}

bool TWorldMapStorage::hasGroundAt(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->hasGround() : false;
}

bool TWorldMapStorage::hasTranslucentObjectAt(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    return pField ? pField->hasTranslucentObject() : false;
}

appearances::TWorldMapAppearanceInstance*
TWorldMapStorage::instancePointerAt(const TWorldMapCoordinate& Coordinate, quint8 StackPosition) const
{
    return instanceAt(Coordinate, StackPosition).get();
}

void TWorldMapStorage::beginCreatureStep(const TCreature& pCreature, const TWorldMapCoordinate& From,
                                         const TWorldMapCoordinate& To, quint8 FromElevation,
                                         quint8 ToElevation)
{
    // A null creature is ignored.
    if (!pCreature)
    {
        return;
    }
    const quint32 Direction = stepDirectionBetween(From, To);
    if (Direction > LastSingleStep)
    {
        pCreature->resetMovement();
        return;
    }
    // Without a speed calculator the step takes no time; without a clock it starts at time 0.
    const qint64 Duration =
        m_pSpeedCalculator
            ? m_pSpeedCalculator->getStepDuration(*pCreature, To.extentFrom(From), waypointCost(To))
            : 0;
    const qint64 Now = m_pClock ? m_pClock->getElapsedMilliseconds() : 0;
    // The step runs from Now to Now plus Duration; FromElevation and ToElevation go along
    // unchanged.
    pCreature->startMovement(Now, Now + Duration, From, Direction, FromElevation, ToElevation);
}

void TWorldMapStorage::advanceAnimations(qint64 Time)
{
    for (const auto& Entry : m_Fields)
    {
        Entry.second->advanceAnimations(Time);
    }
}

void TWorldMapStorage::advanceToNextFrame(qint64 Time)
{
    // A frame advance is nothing more than advancing every field's animations to Time.
    advanceAnimations(Time);
}

std::shared_ptr<TWorldMapStorage::TWaypointCosts>
TWorldMapStorage::waypointCostsOfFloor(const TWorldMapCoordinate& Start,
                                       const TWorldMapCoordinate& Goal) const
{
    // Only fields on Start's floor are considered; Goal's floor is not checked. Fields with zero
    // cost or that are unpassable are left out, so a missing key means not enterable.
    auto pCosts = std::make_shared<TWaypointCosts>();
    for (const auto& Entry : m_Fields)
    {
        if (Entry.first.z != Start.z)
        {
            continue;
        }
        const TWorldMapField& Field = *Entry.second;
        const quint16 Cost = Field.waypointCost();
        // A field with an avoid object is still enterable when it is the start or the goal, so
        // that a path can begin or end on it.
        const bool MayEnter = !Field.hasAvoidObject() || Entry.first == Start || Entry.first == Goal;
        if (Cost != 0 && !Field.isUnpassable() && MayEnter)
        {
            pCosts->emplace(Entry.first, Cost);
        }
    }
    return pCosts;
}

void TWorldMapStorage::setHorizontalMargins(qint32 Left, qint32 Right)
{
    m_LeftMargin = Left;
    m_RightMargin = Right;
}

void TWorldMapStorage::setVerticalMargins(qint32 Top, qint32 Bottom)
{
    m_TopMargin = Top;
    m_BottomMargin = Bottom;
}

std::shared_ptr<minimap::TMinimapDataOfOneField>
TWorldMapStorage::minimapDataOfField(const TWorldMapCoordinate& Coordinate) const
{
    const TField pField = field(Coordinate);
    if (!pField)
    {
        return nullptr;
    }
    auto pData = std::make_shared<minimap::TMinimapDataOfOneField>();
    fillMinimapData(*pField, *pData);
    return pData;
}

TWorldMapStorage::TMinimapFloor TWorldMapStorage::minimapDataOfFloor(qint32 Floor) const
{
    TMinimapFloor Data;
    for (const auto& Entry : m_Fields)
    {
        if (Entry.first.z == Floor)
        {
            fillMinimapData(*Entry.second, Data[Entry.first]);
        }
    }
    return Data;
}

void TWorldMapStorage::fillMinimapData(const TWorldMapField& Field,
                                       minimap::TMinimapDataOfOneField& Data) const
{
    Data.colour = Field.automapColour();
    // The cost is capped at HighestWaypointCost before being narrowed to eight bits.
    Data.waypointCost =
        quint8(std::min<quint16>(Field.waypointCost(), minimap::TMinimapDataOfOneField::HighestWaypointCost));
    Data.isUnpassable = Field.hasUnpassableObject();
    // A field counts as blocked when it is not Walkable or when it holds an avoid object.
    Data.isBlocked = Field.walkability() != TWorldMapField::Walkable || Field.hasAvoidObject();
}

// Called by each field through the listener added in connectField.
void TWorldMapStorage::fieldHasChanged(const TWorldMapField& Field)
{
    emit informationAtWorldMapCoordinateHasChanged(Field.coordinate());
}

void TWorldMapStorage::connectField(const TField& pField)
{
    // Paired with disconnectField: every field leaving m_Fields, and every field still held when
    // the storage is destroyed, gets removeListener.
    pField->addListener(this);
}

void TWorldMapStorage::disconnectField(const TField& pField)
{
    pField->removeListener(this);
}

// Returns -1 outside the volume. Example: origin (92,194,7), extent (32,24,8), coordinate
// (95,196,8): Floor 1, Column 4, Row 3, index (1*24+3)*32+4 = 868.
qint64 TWorldMapStorage::fieldIndexOf(const TWorldMapCoordinate& Coordinate) const
{
    // The cuboid's own test (deeper floors lie up-left in the frame of its first floor), in 64
    // bits so that no server coordinate wraps.
    const TWorldMapCoordinate Origin = m_StoredVolume.origin();
    const TWorldMapExtent Extent = m_StoredVolume.extent();
    const qint64 Floor = qint64(Coordinate.z) - Origin.z;
    const qint64 Column = qint64(Coordinate.x) + Floor - Origin.x;
    const qint64 Row = qint64(Coordinate.y) + Floor - Origin.y;
    if (Floor < 0 || Floor >= Extent.z || Column < 0 || Column >= Extent.x || Row < 0 || Row >= Extent.y)
    {
        return -1;
    }
    return (Floor * Extent.y + Row) * Extent.x + Column;
}

void TWorldMapStorage::rebuildFieldIndex()
{
    // An empty index makes findField and indexField fall back to the map.
    m_FieldIndex.clear();
    const qint64 Size = m_StoredVolume.numberOfFields();
    // For an empty or oversized volume the index stays empty and its memory is given back.
    if (Size <= 0 || Size > LargestIndexedVolume)
    {
        m_FieldIndex.shrink_to_fit();
        return;
    }
    // Slots of coordinates without a field stay null, so findField reports no field for them.
    m_FieldIndex.assign(std::size_t(Size), nullptr);
    for (auto& Entry : m_Fields)
    {
        indexField(Entry.first, &Entry.second);
    }
}

// Does nothing when the index is empty or the coordinate lies outside the stored volume; a null
// pEntry marks the slot empty.
void TWorldMapStorage::indexField(const TWorldMapCoordinate& Coordinate, TField* pEntry)
{
    const qint64 Index = m_FieldIndex.empty() ? -1 : fieldIndexOf(Coordinate);
    if (Index >= 0)
    {
        m_FieldIndex[std::size_t(Index)] = pEntry;
    }
}

// Returns the address of the map's shared pointer, or null; the address stays in the index only
// until that entry is removed.
const TWorldMapStorage::TField* TWorldMapStorage::findField(const TWorldMapCoordinate& Coordinate) const
{
    if (!m_FieldIndex.empty())
    {
        // Every field lies inside the stored volume: a coordinate outside has none.
        const qint64 Index = fieldIndexOf(Coordinate);
        return Index >= 0 ? m_FieldIndex[std::size_t(Index)] : nullptr;
    }
    // Without an index the map is searched directly, and coordinates outside the volume are found
    // only if a field is stored there.
    const auto Found = m_Fields.find(Coordinate);
    return Found != m_Fields.end() ? &Found->second : nullptr;
}

qint32 TWorldMapStorage::computeTopVisibleFloor(const TWorldMapCoordinate& Coordinate) const
{
    // Hands the whole storage to the namespace-level function of the same name.
    return worldmap::computeTopVisibleFloor(*this, Coordinate);
}

} // namespace quelm::worldmap
