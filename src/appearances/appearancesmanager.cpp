/*
 * Parses serialised appearance data into per-category type lists indexed by id, derives the id
 * sets and tables the rest of the program reads, and later adds a placeholder outfit and maps each
 * type to its sprite sheets. loadAppearances builds everything in locals and swaps them in only at
 * the end, so a failing parse or conversion leaves the manager as it was. mapSpritesheets must
 * come after a load: it reads the effect with PlaceholderOutfitEffectID and writes id 0 into the
 * outfit index, which a later load replaces. Look-ups and forEachAppearanceType go through the
 * flat index, so a duplicated id is seen once.
 */
#include "appearances/appearancesmanager.h"

#include "appearances/appearancetypespritesheetmapping.h"
#include "appearances/convertappearancetype.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>

namespace quelm::appearances
{

namespace
{

// Only the order of conversion follows this list; each result is stored at its category's own
// index.
constexpr EAppearanceCategory CategoriesInLoadOrder[] = {
    EAppearanceCategory::Effects, EAppearanceCategory::Missiles, EAppearanceCategory::Objects,
    EAppearanceCategory::Outfits};

const google::protobuf::RepeatedPtrField<protobuf::appearances::Appearance>&
appearancesOfCategory(const protobuf::appearances::Appearances& Data, EAppearanceCategory Category)
{
    // Missiles, and any value outside the four, fall through to the missile list.
    switch (Category)
    {
    case EAppearanceCategory::Objects:
        return Data.object();
    case EAppearanceCategory::Outfits:
        return Data.outfit();
    case EAppearanceCategory::Effects:
        return Data.effect();
    case EAppearanceCategory::Missiles:
        break;
    }
    return Data.missile();
}

std::vector<TAppearanceType>
convertCategory(EAppearanceCategory Category,
                const google::protobuf::RepeatedPtrField<protobuf::appearances::Appearance>& List,
                const sprites::TSpritesheetsMetadataManager& MetadataManager)
{
    // Sized up front, so that each job writes only its own slot and needs no lock.
    std::vector<TAppearanceType> Types(std::size_t(List.size()));
    // Converted on this thread when the metadata manager cannot be read concurrently; an exception
    // then leaves directly.
    if (!MetadataManager.supportsConcurrentReads())
    {
        for (int Index = 0; Index < List.size(); ++Index)
        {
            Types[std::size_t(Index)] = convertAppearanceType(Category, List.Get(Index), MetadataManager);
        }
        return Types;
    }

    // An exception must not leave a pool thread; each job keeps its own and the first one is
    // rethrown here, on the calling thread.
    std::vector<std::exception_ptr> Errors(Types.size());
    std::vector<int> Indices(Types.size());
    std::iota(Indices.begin(), Indices.end(), 0);
    // Jobs map over a list of indices, so that each job writes only Types[Index] and
    // Errors[Index].
    QtConcurrent::blockingMap(Indices,
                              [&](int Index)
                              {
                                  try
                                  {
                                      Types[std::size_t(Index)] =
                                          convertAppearanceType(Category, List.Get(Index), MetadataManager);
                                  }
                                  catch (...)
                                  {
                                      Errors[std::size_t(Index)] = std::current_exception();
                                  }
                              });
    // The exception rethrown is the one with the lowest index, not the first thrown in time; the
    // others are dropped.
    for (const auto& pError : Errors)
    {
        if (pError)
        {
            std::rethrow_exception(pError);
        }
    }
    return Types;
}

} // namespace

TAppearancesManager::TAppearancesManager()
    : m_pSpritesheetMapping(std::make_shared<sprites::TAppearanceTypeSpritesheetMapping>())
{
}

// The index has one slot per id up to the highest; for ids 2, 5 and 5 it has 6 slots, holes are
// null and slot 5 names the second 5. An empty list gives an empty index.
void TAppearancesManager::indexTypes(TCategoryTypes& Category)
{
    TAppearanceType::ID Highest = 0;
    for (const auto& Type : Category.m_Types)
    {
        Highest = std::max(Highest, Type.m_ID);
    }
    Category.m_Index.assign(Category.m_Types.empty() ? 0 : std::size_t(Highest) + 1, nullptr);
    // In list order, so that a later type with the same id replaces an earlier one.
    for (const auto& Type : Category.m_Types)
    {
        Category.m_Index[Type.m_ID] = &Type;
    }
}

void TAppearancesManager::loadAppearances(
    const QByteArray& Data, const std::shared_ptr<sprites::TSpritesheetsMetadataManager>& pMetadataManager)
{
    if (!pMetadataManager)
    {
        throw std::invalid_argument("pMetadataManager == nullptr");
    }
    // The parsed messages are only read here and dropped together at the end: an arena spares one
    // heap allocation and release for every message of the data.
    google::protobuf::ArenaOptions ArenaOptions;
    // Blocks of 32 KiB from the first one on.
    ArenaOptions.start_block_size = 32 * 1024;
    ArenaOptions.max_block_size = 32 * 1024;
    google::protobuf::Arena Arena(ArenaOptions);
    // The message belongs to the arena and is freed when Arena leaves scope.
    auto& Appearances = *google::protobuf::Arena::CreateMessage<protobuf::appearances::Appearances>(&Arena);
    // Half-parsed data would silently lose types; a file that does not parse is refused whole.
    if (!Appearances.ParseFromArray(Data.constData(), Data.size()))
    {
        throw std::runtime_error("The appearance data could not be parsed.");
    }

    // Everything is built aside first so that a failing load leaves the manager as it was.
    std::array<TCategoryTypes, 4> NewTypes;
    for (const auto Category : CategoriesInLoadOrder)
    {
        TCategoryTypes& Types = NewTypes[std::size_t(Category)];
        Types.m_Types =
            convertCategory(Category, appearancesOfCategory(Appearances, Category), *pMetadataManager);
        indexTypes(Types);
    }

    TSpecialAppearancesForProtocolParsing::TIDSet Cumulative;
    TSpecialAppearancesForProtocolParsing::TIDSet Liquid;
    TSpecialAppearancesForProtocolParsing::TIDSet Animated;
    auto pUseable = std::make_shared<TUseableAppearances>();
    auto pMarketTypes = std::make_shared<std::vector<TAppearanceType>>();
    pUseable->m_MultiuseIDs.reserve(1200);
    Cumulative.reserve(1000);
    Liquid.reserve(50);
    Animated.reserve(2500);
    pMarketTypes->reserve(3000);
    // Walking the index rather than the list skips holes and earlier duplicates and visits ids in
    // ascending order, so the market types come out sorted by id.
    for (const TAppearanceType* pType : NewTypes[std::size_t(EAppearanceCategory::Objects)].m_Index)
    {
        if (pType == nullptr)
        {
            continue;
        }
        const TAppearanceType& Type = *pType;
        if (Type.m_pMarketProperties)
        {
            // A copy of the type.
            pMarketTypes->push_back(Type);
        }
        if (Type.m_Cumulative)
        {
            Cumulative.insert(Type.m_ID);
        }
        if (Type.isLiquid())
        {
            Liquid.insert(Type.m_ID);
        }
        if (Type.isAnimated())
        {
            Animated.insert(Type.m_ID);
        }
        if (Type.m_Multiuse)
        {
            pUseable->m_MultiuseIDs.insert(Type.m_ID);
        }
    }
    auto pSpecial = std::make_shared<TSpecialAppearancesForProtocolParsing>(Cumulative, Liquid, Animated);

    // Moving the vectors keeps every type where the index points.
    m_Types = std::move(NewTypes);
    // The new outfit index no longer points to the placeholder; mapSpritesheets must run again to
    // add it.
    m_PlaceholderOutfit.reset();
    m_pMarketAppearanceTypes = std::move(pMarketTypes);
    m_pSpecialAppearances = std::move(pSpecial);
    m_pUseableAppearances = std::move(pUseable);
}

void TAppearancesManager::mapSpritesheets(
    const std::shared_ptr<sprites::TSpritesheetsMetadataManager>& pMetadataManager)
{
    if (!pMetadataManager)
    {
        throw std::invalid_argument("pMetadataManager == nullptr");
    }
    // Throws std::invalid_argument when the data has no such effect, before the placeholder or
    // mapping is touched.
    const TAppearanceType& Effect = appearanceType(EAppearanceCategory::Effects, PlaceholderOutfitEffectID);
    TAppearanceTypeSpritesInfo Picture = Effect.frameGroup(TAppearanceType::FrameGroupObjectInitial);
    // The animation loops forever, synchronised and without a random start phase, so every
    // placeholder shows the same phase.
    if (Picture.isAnimated())
    {
        animation::TAnimationStaticData Animation = Picture.animation();
        Animation.setLoopType(animation::TAnimationStaticData::ELoopType::Infinite);
        Animation.setSynchronized(true);
        Animation.setRandomStartPhase(false);
        Picture.setAnimation(Animation);
    }
    TAppearanceType Placeholder;
    Placeholder.m_Category = EAppearanceCategory::Outfits;
    Placeholder.m_ID = 0;
    Placeholder.m_ShiftX = 8;
    Placeholder.m_ShiftY = 8;
    Placeholder.setFrameGroup(TAppearanceType::FrameGroupOutfitIdle, Picture);
    m_PlaceholderOutfit = Placeholder.completeFrameGroups();
    auto& Outfits = m_Types[std::size_t(EAppearanceCategory::Outfits)].m_Index;
    // An empty outfit index gets one slot, so that id 0 exists.
    if (Outfits.empty())
    {
        Outfits.push_back(nullptr);
    }
    // Replaces any outfit with id 0 from the data in the index, though it stays in m_Types; the
    // optional member gives it a stable address.
    Outfits[0] = &*m_PlaceholderOutfit;

    forEachAppearanceType([this, &pMetadataManager](const TAppearanceType& Type)
                          { m_pSpritesheetMapping->addAppearanceType(*pMetadataManager, Type); });
}

const TAppearanceType& TAppearancesManager::appearanceType(EAppearanceCategory Category,
                                                           TAppearanceType::ID ID) const
{
    const auto CategoryIndex = std::size_t(Category);
    if (CategoryIndex >= m_Types.size())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    const auto& Index = m_Types[CategoryIndex].m_Index;
    // An id past the index or on a hole is unknown.
    if (ID < Index.size() && Index[ID] != nullptr)
    {
        return *Index[ID];
    }
    throw std::invalid_argument(QStringLiteral("The TAppearanceType::ID %1 does not exist in %2!")
                                    .arg(ID)
                                    .arg(appearanceCategoryName(Category))
                                    .toStdString());
}

TSpecialAppearancesForProtocolParsing TAppearancesManager::specialAppearancesForProtocolParsing() const
{
    // A copy; before any load, a default-constructed table.
    return m_pSpecialAppearances ? *m_pSpecialAppearances : TSpecialAppearancesForProtocolParsing();
}

TUseableAppearances TAppearancesManager::useableAppearances() const
{
    return m_pUseableAppearances ? *m_pUseableAppearances : TUseableAppearances();
}

std::vector<TAppearanceType> TAppearancesManager::marketAppearanceTypes() const
{
    return m_pMarketAppearanceTypes ? *m_pMarketAppearanceTypes : std::vector<TAppearanceType>();
}

// Visits by category number, then by ascending id, including the placeholder once it is set.
void TAppearancesManager::forEachAppearanceType(
    const std::function<void(const TAppearanceType&)>& Function) const
{
    for (const auto& Category : m_Types)
    {
        for (const TAppearanceType* pType : Category.m_Index)
        {
            if (pType != nullptr)
            {
                Function(*pType);
            }
        }
    }
}

std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> TAppearancesManager::spritesheetMapping() const
{
    return m_pSpritesheetMapping;
}

} // namespace quelm::appearances
