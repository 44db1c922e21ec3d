/*
 * Turns appearance ids and protocol messages into instances. Each create method looks up its type
 * through appearanceType, which substitutes a fallback type for unknown objects and outfits.
 * makeInstance then counts the instance in the tracker, lends it the tracker-kept initial group
 * while it is built, and records the count in it. An instance whose constructor throws
 * std::invalid_argument is rebuilt from its category's fallback type and is not tracked.
 */
#include "appearances/appearanceinstancefactory.h"

#include "appearances/appearanceinstancetracker.h"
#include "appearances/appearancesmanager.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/customizableoutfitappearanceinstance.h"
#include "appearances/fieldeffectinstance.h"
#include "appearances/hangableobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/missileeffectinstance.h"
#include "appearances/objectoutfitappearanceinstance.h"
#include "appearances/patternobjectappearanceinstance.h"
#include "appearances/tutorialfieldeffectinstance.h"

#include "quelmprotobuf/messages-common.pb.h"

#include <QtCore/QDebug>

#include <memory>
#include <stdexcept>
#include <utility>

namespace quelm::appearances
{

namespace
{

// Indexed by tutorial variant. createTutorialFieldEffectInstance rejects variants above 1 before
// indexing.
constexpr quint16 TutorialMarkerEffectIDs[] = {56, 57};

// Draws nothing, but has every frame group an object or outfit instance is built from.
TAppearanceType fallbackType(EAppearanceCategory Category)
{
    // The same group, with its pattern set to 1,1,1,1, goes under three keys, so both object and
    // outfit instance constructors find the group they read.
    TAppearanceType Type;
    Type.m_Category = Category;
    TAppearanceTypeSpritesInfo Empty;
    Empty.setPattern(1, 1, 1, 1);
    Type.setFrameGroup(TAppearanceType::FrameGroupObjectInitial, Empty);
    Type.setFrameGroup(TAppearanceType::FrameGroupOutfitIdle, Empty);
    Type.setFrameGroup(TAppearanceType::FrameGroupOutfitMoving, Empty);
    return Type;
}

} // namespace

TAppearanceInstanceFactory::TAppearanceInstanceFactory(
    std::shared_ptr<TAppearancesManager> pAppearancesManager)
    : m_pAppearancesManager(std::move(pAppearancesManager))
{
    // Checked first because the tracker construction below dereferences the manager.
    if (!m_pAppearancesManager)
    {
        throw std::invalid_argument("pAppearancesManager == nullptr");
    }
    // Only objects and outfits get fallbacks. Lookups for effects and missiles have none to fall
    // back on.
    m_FallbackTypes[EAppearanceCategory::Objects] = fallbackType(EAppearanceCategory::Objects);
    m_FallbackTypes[EAppearanceCategory::Outfits] = fallbackType(EAppearanceCategory::Outfits);
    m_pInstanceTracker =
        std::make_shared<TAppearanceInstanceTracker>(m_pAppearancesManager->spritesheetMapping());
}

TAppearanceInstanceFactory::~TAppearanceInstanceFactory() = default;

template <class TInstance, class... TArguments>
std::shared_ptr<TInstance> TAppearanceInstanceFactory::makeInstance(const TAppearanceType& Type,
                                                                    TArguments&&... Arguments)
{
    // Counted before it is made, so that it can borrow the group the tracker keeps for counted
    // instances; an instance that is not made gives its count back.
    std::atomic<qint32>* pCount = m_pInstanceTracker->countInstance(Type);
    // Shared by both catch paths, so a failed construction returns the count once. It does nothing
    // when the tracker did not count the instance.
    const auto giveBack = [&]
    {
        if (pCount != nullptr)
        {
            TAppearanceInstanceTracker::instanceGone(*pCount, Type.m_Category, Type.m_ID);
        }
    };
    std::shared_ptr<TInstance> pInstance;
    try
    {
        // Scoped to the try block, so the destructor restores the thread-local pointers whether
        // make_shared returns or throws. The group is lent only when a count is held, because the
        // tracker keeps it only then.
        const TAppearanceInstance::TBorrowedInitialGroup Borrowed(
            &Type, pCount != nullptr ? Type.sharedInitialGroupPointer() : nullptr);
        // The arguments are passed as lvalues rather than forwarded, so they remain usable for the
        // fallback construction below.
        pInstance = std::make_shared<TInstance>(&Type, Arguments...);
    }
    catch (const std::invalid_argument& Error)
    {
        giveBack();
        // A type without the frame group the instance is built from: shown as nothing rather than
        // ending whatever message or map update asked for it.
        const auto Fallback = m_FallbackTypes.find(Type.m_Category);
        // Effects and missiles have no fallback, so their construction error propagates unchanged.
        if (Fallback == m_FallbackTypes.end())
        {
            throw;
        }
        qWarning().noquote() << "Appearance" << Type.m_ID << "of" << appearanceCategoryName(Type.m_Category)
                             << "cannot be shown (" << Error.what() << "); nothing is drawn for it";
        // The fallback has no sheets to ask for, so it is not tracked.
        return std::make_shared<TInstance>(&Fallback->second, Arguments...);
    }
    catch (...)
    {
        giveBack();
        throw;
    }
    // Reached only on success, and from then on the instance gives the count back in its
    // destructor. The cast reaches the base's private setInstanceCount, which this factory may
    // call as a friend.
    static_cast<TAppearanceInstance&>(*pInstance).setInstanceCount(pCount);
    return pInstance;
}

std::shared_ptr<TObjectAppearanceInstance>
TAppearanceInstanceFactory::createObjectInstance(quint16 ObjectID, quint32 Phase,
                                                 const ::shared::TCoordinate& Coordinate, qint64 Time)
{
    const TAppearanceType& Type = appearanceType(EAppearanceCategory::Objects, ObjectID);
    // The hang flag picks the instance class. Only the pattern instance is given the coordinate.
    if (Type.m_Hang)
    {
        // The constructors take Time before Phase, the reverse of this method's parameter order.
        return makeInstance<THangableObjectAppearanceInstance>(Type, Time, Phase);
    }
    return makeInstance<TPatternObjectAppearanceInstance>(Type, Coordinate, Time, Phase);
}

std::shared_ptr<TCumulativeObjectAppearanceInstance>
TAppearanceInstanceFactory::createCumulativeObjectInstance(quint16 ObjectID, quint32 Phase, quint8 Count,
                                                           qint64 Time)
{
    // The constructor order here is Count, Time, Phase.
    return makeInstance<TCumulativeObjectAppearanceInstance>(
        appearanceType(EAppearanceCategory::Objects, ObjectID), Count, Time, Phase);
}

std::shared_ptr<TLiquidObjectAppearanceInstance>
TAppearanceInstanceFactory::createLiquidObjectInstance(quint16 ObjectID, quint32 Phase, quint8 Liquid,
                                                       qint64 Time)
{
    return makeInstance<TLiquidObjectAppearanceInstance>(
        appearanceType(EAppearanceCategory::Objects, ObjectID), Liquid, Time, Phase);
}

std::shared_ptr<TFieldEffectInstance> TAppearanceInstanceFactory::createFieldEffectInstance(
    quint16 EffectID, const ::shared::TCoordinate& Coordinate, quint8 Elevation, qint64 Time)
{
    // An unknown effect id throws std::out_of_range from appearanceType, because effects have no
    // fallback type.
    return makeInstance<TFieldEffectInstance>(appearanceType(EAppearanceCategory::Effects, EffectID),
                                              Coordinate, Elevation, Time);
}

std::shared_ptr<TMissileEffectInstance>
TAppearanceInstanceFactory::createMissileInstance(quint16 MissileID, const ::shared::TCoordinate& Start,
                                                  quint8 StartElevation, const ::shared::TCoordinate& Target,
                                                  quint8 TargetElevation, qint64 Time)
{
    return makeInstance<TMissileEffectInstance>(appearanceType(EAppearanceCategory::Missiles, MissileID),
                                                Start, StartElevation, Target, TargetElevation, Time);
}

std::shared_ptr<TOutfitAppearanceInstance> TAppearanceInstanceFactory::createOutfitInstanceWithColors(
    quint16 OutfitID, quint8 Direction, const TOutfitColors& Colors, quint32 Phase, qint64 Time)
{
    const TAppearanceType& Type = appearanceType(EAppearanceCategory::Outfits, OutfitID);
    // A type without its initial group is not customizable; the plain instance falls back for it.
    const auto& Groups = Type.frameGroups();
    // Falls back to the outfit idle group when the type has no initial group.
    auto Initial = Groups.find(TAppearanceType::FrameGroupObjectInitial);
    if (Initial == Groups.end())
    {
        Initial = Groups.find(TAppearanceType::FrameGroupOutfitIdle);
    }
    // A group with one layer gives a plain outfit; two or more give a customizable one. A type
    // with neither group also takes the plain path.
    if (Initial == Groups.end() || Initial->second.layers() < 2)
    {
        return createPlainOutfitInstanceOfType(Type, Direction, Phase, Time);
    }
    return createCustomizableOutfitInstance(Type, Direction, Colors, Phase, Time);
}

std::shared_ptr<TCustomizableOutfitAppearanceInstance>
TAppearanceInstanceFactory::createCustomizableOutfitInstance(const TAppearanceType& Type, quint8 Direction,
                                                             const TOutfitColors& Colors, quint32 Phase,
                                                             qint64 Time)
{
    return makeInstance<TCustomizableOutfitAppearanceInstance>(Type, Direction, Colors, Time, Phase);
}

std::shared_ptr<TOutfitAppearanceInstance>
TAppearanceInstanceFactory::createPlainOutfitInstance(quint16 OutfitID, quint8 Direction, quint32 Phase,
                                                      qint64 Time)
{
    return createPlainOutfitInstanceOfType(appearanceType(EAppearanceCategory::Outfits, OutfitID), Direction,
                                           Phase, Time);
}

std::shared_ptr<TOutfitAppearanceInstance>
TAppearanceInstanceFactory::createPlainOutfitInstanceOfType(const TAppearanceType& Type, quint8 Direction,
                                                            quint32 Phase, qint64 Time)
{
    // The constructor order here is Direction, Time, Phase.
    return makeInstance<TOutfitAppearanceInstance>(Type, Direction, Time, Phase);
}

std::shared_ptr<TObjectOutfitAppearanceInstance>
TAppearanceInstanceFactory::createObjectOutfitInstance(quint16 ObjectID, quint32 Phase, qint64 Time)
{
    return makeInstance<TObjectOutfitAppearanceInstance>(
        appearanceType(EAppearanceCategory::Objects, ObjectID), Time, Phase);
}

std::shared_ptr<TOutfitAppearanceInstance>
TAppearanceInstanceFactory::createOutfitInstance(const protobuf::protocol::Outfit& Outfit, quint8 Direction)
{
    // outfit_id wins when both ids are set. Phase and time are fixed at 0.
    if (Outfit.has_outfit_id())
    {
        const TOutfitColors Colors(Outfit.head(), Outfit.torso(), Outfit.legs(), Outfit.detail(),
                                   Outfit.addons());
        // The cast keeps the low 16 bits, so an id of 65536 becomes 0.
        return createOutfitInstanceWithColors(quint16(Outfit.outfit_id()), Direction, Colors, 0, 0);
    }
    if (Outfit.has_object_id())
    {
        return createObjectOutfitInstance(quint16(Outfit.object_id()), 0, 0);
    }
    // When neither id is set the result is an empty pointer, which callers must check.
    return nullptr;
}

std::shared_ptr<TObjectAppearanceInstance>
TAppearanceInstanceFactory::createInstanceFromProtobuf(const protobuf::protocol::AppearanceInstance& Message,
                                                       const ::shared::TCoordinate& Coordinate, qint64 Time)
{
    namespace protocol = protobuf::protocol;
    const quint16 ID = quint16(Message.id());
    // The phase is 0 when the message has no AnimatedObject extension.
    const quint32 Phase = Message.HasExtension(protocol::AnimatedObject::extension)
                              ? Message.GetExtension(protocol::AnimatedObject::extension).animation_phase()
                              : 0;
    // Liquid is checked first, so a message with both the liquid and the cumulative extension
    // becomes a liquid instance.
    if (Message.HasExtension(protocol::LiquidObject::extension))
    {
        return createLiquidObjectInstance(
            ID, Phase, quint8(Message.GetExtension(protocol::LiquidObject::extension).liquid_type()), Time);
    }
    if (Message.HasExtension(protocol::CumulativeObject::extension))
    {
        return createCumulativeObjectInstance(
            ID, Phase, quint8(Message.GetExtension(protocol::CumulativeObject::extension).count()), Time);
    }
    // Only this plain path uses the coordinate.
    return createObjectInstance(ID, Phase, Coordinate, Time);
}

const TAppearanceType& TAppearanceInstanceFactory::appearanceType(EAppearanceCategory Category,
                                                                  quint16 ID) const
{
    try
    {
        return m_pAppearancesManager->appearanceType(Category, ID);
    }
    catch (const std::invalid_argument& Error)
    {
        const auto Found = m_FallbackTypes.find(Category);
        if (Found == m_FallbackTypes.end())
        {
            // Effects and missiles turn the manager's error into std::out_of_range, so callers see
            // a different exception type than the manager throws.
            throw std::out_of_range("invalid map<K, T> key");
        }
        qWarning().noquote() << Error.what() << "Nothing is drawn for it.";
        // A reference into m_FallbackTypes, valid as long as the factory lives.
        return Found->second;
    }
}

std::shared_ptr<TAppearanceInstanceTracker> TAppearanceInstanceFactory::instanceTracker() const
{
    return m_pInstanceTracker;
}

std::shared_ptr<TTutorialFieldEffectInstance>
TAppearanceInstanceFactory::createTutorialFieldEffectInstance(quint8 Variant,
                                                              const ::shared::TCoordinate& Coordinate)
{
    // Guards the index into the two-element id array.
    if (Variant > 1)
    {
        return nullptr;
    }
    // The casts fix the elevation and time argument types that makeInstance deduces and passes to
    // the constructor.
    return makeInstance<TTutorialFieldEffectInstance>(
        appearanceType(EAppearanceCategory::Effects, TutorialMarkerEffectIDs[Variant]), Coordinate, quint8(0),
        qint64(0));
}

} // namespace quelm::appearances
