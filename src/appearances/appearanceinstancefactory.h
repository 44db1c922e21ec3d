#pragma once

#include "appearances/appearancecategory.h"
#include "appearances/appearancetype.h"
#include "appearances/outfitcolors.h"
#include "shared/coordinate.h"

#include <QtGlobal>

#include <map>
#include <memory>

namespace quelm::protobuf::protocol
{
class AppearanceInstance;
class Outfit;
} // namespace quelm::protobuf::protocol

namespace quelm::appearances
{

class TAppearanceInstanceTracker;
class TAppearancesManager;
class TCumulativeObjectAppearanceInstance;
class TCustomizableOutfitAppearanceInstance;
class TFieldEffectInstance;
class TLiquidObjectAppearanceInstance;
class TMissileEffectInstance;
class TObjectAppearanceInstance;
class TObjectOutfitAppearanceInstance;
class TOutfitAppearanceInstance;
class TTutorialFieldEffectInstance;

// The only maker of appearance instances. Every instance it hands out is counted by its tracker
// from creation to destruction.
class TAppearanceInstanceFactory
{
public:
    explicit TAppearanceInstanceFactory(std::shared_ptr<TAppearancesManager> pAppearancesManager);
    virtual ~TAppearanceInstanceFactory();

    // A hangable instance for a type with the hang flag, else a pattern instance.
    virtual std::shared_ptr<TObjectAppearanceInstance>
    createObjectInstance(quint16 ObjectID, quint32 Phase, const ::shared::TCoordinate& Coordinate,
                         qint64 Time);
    virtual std::shared_ptr<TCumulativeObjectAppearanceInstance>
    createCumulativeObjectInstance(quint16 ObjectID, quint32 Phase, quint8 Count, qint64 Time);
    virtual std::shared_ptr<TLiquidObjectAppearanceInstance>
    createLiquidObjectInstance(quint16 ObjectID, quint32 Phase, quint8 Liquid, qint64 Time);
    // Unknown effect and missile ids throw std::out_of_range.
    virtual std::shared_ptr<TFieldEffectInstance>
    createFieldEffectInstance(quint16 EffectID, const ::shared::TCoordinate& Coordinate, quint8 Elevation,
                              qint64 Time);
    virtual std::shared_ptr<TMissileEffectInstance>
    createMissileInstance(quint16 MissileID, const ::shared::TCoordinate& Start, quint8 StartElevation,
                          const ::shared::TCoordinate& Target, quint8 TargetElevation, qint64 Time);
    // A plain outfit when frame group 0 of the type has fewer than two layers, else a customizable one.
    virtual std::shared_ptr<TOutfitAppearanceInstance>
    createOutfitInstanceWithColors(quint16 OutfitID, quint8 Direction, const TOutfitColors& Colors,
                                   quint32 Phase, qint64 Time);
    virtual std::shared_ptr<TCustomizableOutfitAppearanceInstance>
    createCustomizableOutfitInstance(const TAppearanceType& Type, quint8 Direction,
                                     const TOutfitColors& Colors, quint32 Phase, qint64 Time);
    virtual std::shared_ptr<TOutfitAppearanceInstance>
    createPlainOutfitInstance(quint16 OutfitID, quint8 Direction, quint32 Phase, qint64 Time);
    virtual std::shared_ptr<TOutfitAppearanceInstance>
    createPlainOutfitInstanceOfType(const TAppearanceType& Type, quint8 Direction, quint32 Phase,
                                    qint64 Time);
    virtual std::shared_ptr<TObjectOutfitAppearanceInstance>
    createObjectOutfitInstance(quint16 ObjectID, quint32 Phase, qint64 Time);
    // An outfit for outfit_id, an object look for object_id, else an empty pointer.
    virtual std::shared_ptr<TOutfitAppearanceInstance>
    createOutfitInstance(const protobuf::protocol::Outfit& Outfit, quint8 Direction);
    // A liquid, stackable or plain object by the message's extensions.
    virtual std::shared_ptr<TObjectAppearanceInstance>
    createInstanceFromProtobuf(const protobuf::protocol::AppearanceInstance& Message,
                               const ::shared::TCoordinate& Coordinate, qint64 Time);
    // The manager's type, or for unknown objects and outfits a fallback type that draws nothing;
    // unknown effects and missiles throw std::out_of_range "invalid map<K, T> key".
    virtual const TAppearanceType& appearanceType(EAppearanceCategory Category, quint16 ID) const;
    virtual std::shared_ptr<TAppearanceInstanceTracker> instanceTracker() const;
    // Variant 0 or 1: the tutorial marker effect 56 or 57; any other variant an empty pointer.
    virtual std::shared_ptr<TTutorialFieldEffectInstance>
    createTutorialFieldEffectInstance(quint8 Variant, const ::shared::TCoordinate& Coordinate);

private:
    template <class TInstance, class... TArguments>
    std::shared_ptr<TInstance> makeInstance(const TAppearanceType& Type, TArguments&&... Arguments);

    std::shared_ptr<TAppearancesManager> m_pAppearancesManager;
    std::map<EAppearanceCategory, TAppearanceType> m_FallbackTypes;
    std::shared_ptr<TAppearanceInstanceTracker> m_pInstanceTracker;
};

} // namespace quelm::appearances
