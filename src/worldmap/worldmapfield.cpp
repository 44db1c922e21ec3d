/*
 * Holds the stack of appearance instances on one world-map field, capped at Capacity entries, and
 * works out what the stack means: the entry that a move, use, look or use-with action targets,
 * walkability, ground, sight and waypoint cost. Every change to the stack ends in
 * afterStackChange, which rebuilds the draw order and then recomputes elevations, hang sides and
 * the animated entries. It then tells registered listeners and emits appearanceInstancesChanged. A
 * creature behind a placeholder entry is marked on the map when its entry enters the stack and
 * unmarked when the entry leaves or the field is destroyed.
 */
#include "worldmap/worldmapfield.h"

#include "appearances/appearanceinstancespritesequence.h"
#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/hangableobjectappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "appearances/worldmapappearanceinstance.h"
#include "creatures/creature.h"
#include "worldmap/iworldmapfieldlistener.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

using appearances::TAppearanceType;
using appearances::TCreaturePlaceholderAppearanceInstance;
using appearances::TWorldMapAppearanceInstance;

// Priorities 0 to 3 are bank, clip, bottom and top; outfits come after them and ordinary objects
// last.
constexpr int OutfitPriority = 4;
constexpr int ObjectPriority = 5;

const TAppearanceType& typeOf(const TWorldMapAppearanceInstance& Instance)
{
    // An entry without a type reads as a default-constructed type, so callers never handle a null
    // type.
    static const TAppearanceType NoType;
    const TAppearanceType* pType = Instance.appearanceType();
    return pType != nullptr ? *pType : NoType;
}

// Grounds, borders, bottom and top objects: the entries below and above the ordinary ones.
bool isGroundLevel(const TAppearanceType& Type)
{
    return Type.m_Bank || Type.m_Clip || Type.m_Bottom || Type.m_Top;
}

// The first matching flag wins, so a type with both m_Bank and m_Top ranks 0.
int stackPriority(const TWorldMapAppearanceInstance& Instance)
{
    const TAppearanceType& Type = typeOf(Instance);
    if (Type.m_Bank)
    {
        return 0;
    }
    if (Type.m_Clip)
    {
        return 1;
    }
    if (Type.m_Bottom)
    {
        return 2;
    }
    if (Type.m_Top)
    {
        return 3;
    }
    return Instance.isOutfit() ? OutfitPriority : ObjectPriority;
}

// Placeholders are outfits; the cheap virtual test spares most objects the dynamic cast.
const TCreaturePlaceholderAppearanceInstance* asPlaceholder(const TWorldMapAppearanceInstance& Instance)
{
    return Instance.isOutfit() ? dynamic_cast<const TCreaturePlaceholderAppearanceInstance*>(&Instance)
                               : nullptr;
}

// The result is null for a non-placeholder entry and for a placeholder whose creature is not a
// creatures::TCreature.
TWorldMapField::TCreature creatureOf(const TWorldMapAppearanceInstance& Instance)
{
    const TCreaturePlaceholderAppearanceInstance* pPlaceholder = asPlaceholder(Instance);
    return pPlaceholder != nullptr ? std::dynamic_pointer_cast<creatures::TCreature>(pPlaceholder->creature())
                                   : nullptr;
}

void markOnMap(const TWorldMapAppearanceInstance& Instance)
{
    if (const auto pCreature = creatureOf(Instance))
    {
        pCreature->setOnMap();
    }
}

void clearOnMapMark(const TWorldMapAppearanceInstance& Instance)
{
    if (const auto pCreature = creatureOf(Instance))
    {
        pCreature->clearOnMap();
    }
}

template <class TPredicate> bool anyEntry(const TWorldMapField::TInstances& Instances, TPredicate Predicate)
{
    return std::any_of(Instances.begin(), Instances.end(),
                       [&Predicate](const TWorldMapField::TInstance& pInstance)
                       { return Predicate(*pInstance); });
}

// Flag is a pointer to a member of TAppearanceType, read through .* on the type of each entry.
template <class TFlag> bool anyEntryWithFlag(const TWorldMapField::TInstances& Instances, TFlag Flag)
{
    return anyEntry(Instances,
                    [Flag](const TWorldMapAppearanceInstance& Instance) { return typeOf(Instance).*Flag; });
}

} // namespace

TWorldMapField::TWorldMapField(const TWorldMapCoordinate& Coordinate) : m_Coordinate(Coordinate)
{
    // The function-local static registers the pointer type with Qt's meta-type system only once,
    // at the first construction.
    static const int Registered = qRegisterMetaType<const TWorldMapField*>("const TWorldMapField*");
    Q_UNUSED(Registered);
}

TWorldMapField::~TWorldMapField()
{
    // The creatures of the remaining entries lose their on-map mark, and listeners are not told.
    for (const auto& pInstance : m_Instances)
    {
        clearOnMapMark(*pInstance);
    }
}

bool TWorldMapField::isEmpty() const
{
    return m_Instances.empty();
}

const TWorldMapCoordinate& TWorldMapField::coordinate() const
{
    return m_Coordinate;
}

const TWorldMapField::TInstances& TWorldMapField::instances() const
{
    return m_Instances;
}

const TWorldMapField::TInstances& TWorldMapField::instancesInDrawOrder() const
{
    return m_DrawOrder;
}

std::vector<TWorldMapField::TCreature> TWorldMapField::creatures() const
{
    std::vector<TCreature> Creatures;
    for (const auto& pInstance : m_Instances)
    {
        if (auto pCreature = creatureOf(*pInstance))
        {
            Creatures.push_back(std::move(pCreature));
        }
    }
    return Creatures;
}

void TWorldMapField::setInstances(const TInstances& Instances)
{
    TInstances Entries;
    // Nulls are skipped and copying stops at Capacity, so the move overload receives at most
    // Capacity entries.
    Entries.reserve(std::min<std::size_t>(Instances.size(), Capacity));
    for (const auto& pInstance : Instances)
    {
        if (Entries.size() == Capacity)
        {
            break;
        }
        if (pInstance)
        {
            Entries.push_back(pInstance);
        }
    }
    setInstances(std::move(Entries));
}

void TWorldMapField::setInstances(TInstances&& Instances)
{
    // Old entries are unmarked before the new ones are marked, so a creature that is in both lists
    // ends up marked.
    for (const auto& pInstance : m_Instances)
    {
        clearOnMapMark(*pInstance);
    }
    // The server's order as it stands, the first ten entries; the stack is derived and signalled
    // once for the whole list.
    Instances.erase(std::remove(Instances.begin(), Instances.end(), nullptr), Instances.end());
    if (Instances.size() > Capacity)
    {
        Instances.resize(Capacity);
    }
    m_Instances.swap(Instances);
    for (const auto& pInstance : m_Instances)
    {
        markOnMap(*pInstance);
    }
    afterStackChange();
}

TWorldMapField::TInstance TWorldMapField::insertInstanceAt(quint8 Position, const TInstance& pInstance)
{
    if (!pInstance)
    {
        return nullptr;
    }
    // A Position past the end appends the entry.
    m_Instances.insert(m_Instances.begin() + std::min<std::size_t>(Position, m_Instances.size()), pInstance);
    markOnMap(*pInstance);
    TInstance pPushedOut;
    // With a full stack, whatever now sits at index Capacity is dropped and returned. For example,
    // inserting at 3 into a full stack returns the entry that was last.
    if (m_Instances.size() > Capacity)
    {
        // The pushed-out entry keeps its creature's on-map mark.
        pPushedOut = m_Instances[Capacity];
        m_Instances.erase(m_Instances.begin() + Capacity);
    }
    afterStackChange();
    return pPushedOut;
}

TWorldMapField::TInstance TWorldMapField::addInstance(const TInstance& pInstance)
{
    if (!pInstance)
    {
        return nullptr;
    }
    const int Priority = stackPriority(*pInstance);
    std::size_t Position = 0;
    // This finds the first entry of higher priority. For example, a new top object (3) added to
    // [bank 0, top 3, object 5] lands at 2, after the existing top. A new ordinary object lands at
    // the first ordinary object, ahead of it.
    for (; Position < m_Instances.size(); ++Position)
    {
        const int Other = stackPriority(*m_Instances[Position]);
        // A new ordinary object goes before the older ones; everything else after its own kind.
        if (Priority < Other || (Priority == ObjectPriority && Other == ObjectPriority))
        {
            break;
        }
    }
    // A place past a full stack stores nothing. Like a pushed-out entry, the new entry keeps its
    // creature mark and is handed back.
    if (Position < Capacity)
    {
        return insertInstanceAt(quint8(Position), pInstance);
    }
    markOnMap(*pInstance);
    return pInstance;
}

// afterStackChange runs even when Position is out of range and nothing was removed.
TWorldMapField::TInstance TWorldMapField::removeInstanceAt(quint8 Position)
{
    TInstance pRemoved;
    if (Position < m_Instances.size())
    {
        pRemoved = m_Instances[Position];
        m_Instances.erase(m_Instances.begin() + Position);
        clearOnMapMark(*pRemoved);
    }
    afterStackChange();
    return pRemoved;
}

TWorldMapField::TInstance TWorldMapField::instanceAt(quint8 Position) const
{
    return Position < m_Instances.size() ? m_Instances[Position] : nullptr;
}

// The walk goes from the topmost drawn entry downward. Top objects are passed over, ground-level
// entries end the walk, and the first outfit is remembered. The first ordinary object ends the
// walk and is the target unless it is m_Unmove. Otherwise the remembered outfit is the target;
// with neither, the result is position 0 and null.
TWorldMapField::TTarget TWorldMapField::moveTarget() const
{
    TInstance pCandidate;
    TInstance pFirstOutfit;
    for (auto Entry = m_DrawOrder.rbegin(); Entry != m_DrawOrder.rend(); ++Entry)
    {
        const TAppearanceType& Type = typeOf(**Entry);
        if (Type.m_Top)
        {
            continue;
        }
        if (Type.m_Bank || Type.m_Clip || Type.m_Bottom)
        {
            break;
        }
        if ((*Entry)->isOutfit())
        {
            if (!pFirstOutfit)
            {
                pFirstOutfit = *Entry;
            }
            continue;
        }
        if (!Type.m_Unmove)
        {
            pCandidate = *Entry;
        }
        break;
    }
    const TInstance pTarget = pCandidate ? pCandidate : pFirstOutfit;
    return pTarget ? TTarget(stackPosition(pTarget), pTarget) : TTarget(0, nullptr);
}

TWorldMapField::TTarget TWorldMapField::useTarget() const
{
    if (m_Instances.empty())
    {
        return TTarget(0, nullptr);
    }
    std::size_t Index = 0;
    // This climbs from the bottom through ground-level entries and outfits. An m_Forceuse entry is
    // returned at once, and the first ordinary object stops the climb. The top entry is never
    // tested, so Index ends at most at the top.
    for (; Index + 1 < m_Instances.size(); ++Index)
    {
        const TAppearanceType& Type = typeOf(*m_Instances[Index]);
        if (Type.m_Forceuse)
        {
            return TTarget(quint8(Index), m_Instances[Index]);
        }
        if (!isGroundLevel(Type) && !m_Instances[Index]->isOutfit())
        {
            break;
        }
    }
    // Creatures and liquid pools are passed over downwards.
    for (; Index > 0; --Index)
    {
        if (!m_Instances[Index]->isOutfit() && !typeOf(*m_Instances[Index]).m_Liquidpool)
        {
            break;
        }
    }
    // Index 0 is never passed over. For example, [ground, pool, creature] gives the ground at 0.
    return TTarget(quint8(Index), m_Instances[Index]);
}

TWorldMapField::TTarget TWorldMapField::lookTarget() const
{
    if (m_Instances.empty())
    {
        return TTarget(0, nullptr);
    }
    std::size_t Candidate = 0;
    // This keeps the last entry not marked m_IgnoreLook and stops at the first such entry above
    // ground level. If every entry ignores look, position 0 is returned anyway.
    for (std::size_t Index = 0; Index < m_Instances.size(); ++Index)
    {
        const TAppearanceType& Type = typeOf(*m_Instances[Index]);
        if (Type.m_IgnoreLook)
        {
            continue;
        }
        Candidate = Index;
        if (!isGroundLevel(Type))
        {
            break;
        }
    }
    return TTarget(quint8(Candidate), m_Instances[Candidate]);
}

TWorldMapField::TTarget TWorldMapField::useWithTarget() const
{
    if (m_Instances.empty())
    {
        return TTarget(0, nullptr);
    }
    std::size_t Index = 0;
    // This stops at the first m_Forceuse or non-ground-level entry, or at the top entry.
    for (; Index + 1 < m_Instances.size(); ++Index)
    {
        const TAppearanceType& Type = typeOf(*m_Instances[Index]);
        if (Type.m_Forceuse || !isGroundLevel(Type))
        {
            break;
        }
    }
    // The step is one down unless Index is 0 or the stop is a liquid pool. For example, [ground,
    // object] stops at 1 and then gives the ground at 0.
    if (Index != 0 && !typeOf(*m_Instances[Index]).m_Liquidpool)
    {
        --Index;
    }
    return TTarget(quint8(Index), m_Instances[Index]);
}

// This returns the topmost outfit in draw order. It is null when that outfit is not a placeholder,
// even if a lower one is.
TWorldMapField::TPlaceholder TWorldMapField::topCreaturePlaceholder() const
{
    for (auto Entry = m_DrawOrder.rbegin(); Entry != m_DrawOrder.rend(); ++Entry)
    {
        if ((*Entry)->isOutfit())
        {
            return std::dynamic_pointer_cast<TCreaturePlaceholderAppearanceInstance>(*Entry);
        }
    }
    return nullptr;
}

quint8 TWorldMapField::stackPosition(const TInstance& pInstance) const
{
    const auto Found = std::find(m_Instances.begin(), m_Instances.end(), pInstance);
    // A null pInstance is never reported as found; it gives NoStackPosition.
    return Found != m_Instances.end() && pInstance ? quint8(Found - m_Instances.begin()) : NoStackPosition;
}

TWorldMapField::TPlaceholder TWorldMapField::removeCreaturePlaceholderAt(quint8 Position)
{
    auto pPlaceholder =
        std::dynamic_pointer_cast<TCreaturePlaceholderAppearanceInstance>(instanceAt(Position));
    // Only a placeholder is removed; for any other entry the stack is untouched and listeners hear
    // nothing.
    if (pPlaceholder)
    {
        removeInstanceAt(Position);
    }
    return pPlaceholder;
}

TWorldMapField::TInstance TWorldMapField::replaceInstanceAt(quint8 Position, const TInstance& pInstance)
{
    // Removal and insertion each rebuild and notify, and with a null pInstance the entry is only
    // removed.
    removeInstanceAt(Position);
    return insertInstanceAt(Position, pInstance);
}

bool TWorldMapField::hasLookableGround() const
{
    return anyEntry(m_Instances,
                    [](const TWorldMapAppearanceInstance& Instance)
                    {
                        const TAppearanceType& Type = typeOf(Instance);
                        return (Type.m_Bank || Type.m_Bottom) && !Type.m_IgnoreLook;
                    });
}

bool TWorldMapField::hasGround() const
{
    return anyEntryWithFlag(m_Instances, &TAppearanceType::m_Bank);
}

bool TWorldMapField::hasBottomObject() const
{
    return anyEntryWithFlag(m_Instances, &TAppearanceType::m_Bottom);
}

bool TWorldMapField::blocksSight() const
{
    return anyEntryWithFlag(m_Instances, &TAppearanceType::m_Unsight);
}

bool TWorldMapField::hasDontHideObject() const
{
    return anyEntryWithFlag(m_Instances, &TAppearanceType::m_DontHide);
}

bool TWorldMapField::hasTranslucentObject() const
{
    return anyEntryWithFlag(m_Instances, &TAppearanceType::m_Translucent);
}

bool TWorldMapField::hasAvoidObject() const
{
    return anyEntry(m_Instances, [](const TWorldMapAppearanceInstance& Instance)
                    { return typeOf(Instance).m_Avoid || Instance.isOutfit(); });
}

bool TWorldMapField::isUnpassable() const
{
    return anyEntry(m_Instances,
                    [](const TWorldMapAppearanceInstance& Instance)
                    {
                        if (typeOf(Instance).m_Unpass)
                        {
                            return true;
                        }
                        // A creature blocks only when it is not the player creature and reports
                        // itself unpassable.
                        const auto pCreature = creatureOf(Instance);
                        return pCreature && !pCreature->isPlayerCreature() && pCreature->isUnpassable();
                    });
}

bool TWorldMapField::hasUnpassableObject() const
{
    return anyEntry(m_Instances, [](const TWorldMapAppearanceInstance& Instance)
                    { return !Instance.isOutfit() && typeOf(Instance).m_Unpass; });
}

quint8 TWorldMapField::elevation() const
{
    return m_Elevation;
}

// The lowest m_Bank entry gives the cost; NoWaypointCost applies when the stack has none.
quint16 TWorldMapField::waypointCost() const
{
    for (const auto& pInstance : m_Instances)
    {
        const TAppearanceType& Type = typeOf(*pInstance);
        if (Type.m_Bank)
        {
            return Type.m_Waypoints;
        }
    }
    return NoWaypointCost;
}

int TWorldMapField::walkability() const
{
    if (m_Instances.empty())
    {
        return NoGround;
    }
    bool HasGround = false;
    // Entries are checked bottom to top, and the first deciding one wins: an unpassable creature,
    // then m_Unpass, then m_NoMovementAnimation. Otherwise the field is walkable only when some
    // entry is ground.
    for (const auto& pInstance : m_Instances)
    {
        if (asPlaceholder(*pInstance) != nullptr)
        {
            const auto pCreature = creatureOf(*pInstance);
            if (pCreature && pCreature->isUnpassable())
            {
                return pCreature->getType() == 0 ? NoGround : Blocked;
            }
            continue;
        }
        const TAppearanceType& Type = typeOf(*pInstance);
        HasGround = HasGround || Type.m_Bank;
        if (Type.m_Unpass)
        {
            return Blocked;
        }
        if (Type.m_NoMovementAnimation)
        {
            return NoGround;
        }
    }
    return HasGround ? Walkable : NoGround;
}

void TWorldMapField::advanceAnimations(qint64 Time)
{
    // These are raw pointers collected by updateDerivedData, and the shared pointers in
    // m_Instances keep them alive until the next stack change.
    for (appearances::TWorldMapAppearanceInstance* pInstance : m_Animated)
    {
        pInstance->advanceAnimation(Time);
    }
}

QColor TWorldMapField::automapColour() const
{
    // The topmost entry with a valid colour wins, and an invalid QColor results when none has one.
    for (auto Entry = m_Instances.rbegin(); Entry != m_Instances.rend(); ++Entry)
    {
        const QColor& Colour = typeOf(**Entry).m_AutomapColor;
        if (Colour.isValid())
        {
            return Colour;
        }
    }
    return QColor();
}

void TWorldMapField::updateDerivedData()
{
    // Summed in a wide integer and then capped, so that large type elevations cannot wrap.
    int Elevation = 0;
    // Each non-top entry sits at the height of everything drawn before it. For example, two
    // entries of elevation 8 followed by an object put the object at 16. Top objects get no
    // elevation but still add theirs.
    for (const auto& pInstance : m_DrawOrder)
    {
        const TAppearanceType& Type = typeOf(*pInstance);
        if (!Type.m_Top)
        {
            pInstance->setElevation(quint8(Elevation));
        }
        Elevation = std::min<int>(Elevation + Type.m_Elevation, HighestElevation);
    }
    m_Elevation = quint8(Elevation);

    // The latest non-zero hook direction in draw order applies to each hangable entry at or after
    // it, and is 0 until one is seen.
    qint32 Hook = 0;
    for (const auto& pInstance : m_DrawOrder)
    {
        const qint32 Direction = typeOf(*pInstance).m_HookDirection;
        if (Direction != 0)
        {
            Hook = Direction;
        }
        auto* pHangable = typeOf(*pInstance).m_Hang
                              ? dynamic_cast<appearances::THangableObjectAppearanceInstance*>(pInstance.get())
                              : nullptr;
        if (pHangable != nullptr)
        {
            pHangable->setHangSide(quint8(Hook));
        }
    }

    // After the hang sides: a new pattern may bring or drop an animation.
    m_Animated.clear();
    for (const auto& pInstance : m_Instances)
    {
        // Every non-plain object is kept, and so is a plain object whose sequence has an animator.
        if (pInstance && (!appearances::TObjectAppearanceInstance::isPlainObject(*pInstance) ||
                          pInstance->spriteSequence()->hasAnimator()))
        {
            m_Animated.push_back(pInstance.get());
        }
    }
}

void TWorldMapField::rebuildDrawOrder()
{
    // Grounds, borders and bottom objects keep their stack order at the front, and everything from
    // the first other entry onward is reversed. For example, [ground, top, creature, object] is
    // drawn as [ground, object, creature, top].
    m_DrawOrder = m_Instances;
    const auto FirstOrdinary = std::find_if(m_DrawOrder.begin(), m_DrawOrder.end(),
                                            [](const TInstance& pInstance)
                                            {
                                                const TAppearanceType& Type = typeOf(*pInstance);
                                                return !Type.m_Bank && !Type.m_Clip && !Type.m_Bottom;
                                            });
    std::reverse(FirstOrdinary, m_DrawOrder.end());
}

void TWorldMapField::addListener(IWorldMapFieldListener* pListener)
{
    if (pListener != nullptr)
    {
        m_Listeners.push_back(pListener);
    }
}

void TWorldMapField::removeListener(IWorldMapFieldListener* pListener)
{
    const auto Found = std::find(m_Listeners.begin(), m_Listeners.end(), pListener);
    if (Found == m_Listeners.end() || pListener == nullptr)
    {
        return;
    }
    // While listeners hear, the list keeps its places (the walk over it goes on); the gap is
    // closed afterwards.
    if (m_NotifyingDepth > 0)
    {
        *Found = nullptr;
        return;
    }
    m_Listeners.erase(Found);
}

void TWorldMapField::afterStackChange()
{
    rebuildDrawOrder();
    updateDerivedData();
    // Listeners are skipped when none are registered, but the Qt signal is emitted regardless.
    if (!m_Listeners.empty())
    {
        notifyListeners();
    }
    emit appearanceInstancesChanged(this);
}

void TWorldMapField::notifyListeners()
{
    // The guard counts nested notifications. When the outermost one ends, even by an exception,
    // the null slots left by removeListener are erased.
    struct TNotifying
    {
        explicit TNotifying(TWorldMapField& Field) : m_Field(Field) { ++m_Field.m_NotifyingDepth; }
        ~TNotifying()
        {
            if (--m_Field.m_NotifyingDepth == 0)
            {
                auto& Listeners = m_Field.m_Listeners;
                Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), nullptr), Listeners.end());
            }
        }
        TWorldMapField& m_Field;
    } Notifying(*this);
    // By index: a listener may add one as it hears.
    for (std::size_t Index = 0; Index < m_Listeners.size(); ++Index)
    {
        // Slots that removeListener nulled during this walk are skipped.
        if (IWorldMapFieldListener* pListener = m_Listeners[Index])
        {
            pListener->fieldHasChanged(*this);
        }
    }
}

} // namespace quelm::worldmap
