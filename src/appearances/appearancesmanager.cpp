#include "appearances/appearancesmanager.h"

#include "appearances/appearancetypespritesheetmapping.h"
#include "appearances/convertappearancetype.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QtConcurrent/QtConcurrentMap>

#include <exception>
#include <numeric>
#include <stdexcept>

namespace quelm::appearances
{

namespace
{

constexpr EAppearanceCategory CategoriesInLoadOrder[] = {
    EAppearanceCategory::Effects, EAppearanceCategory::Missiles, EAppearanceCategory::Objects,
    EAppearanceCategory::Outfits};

const google::protobuf::RepeatedPtrField<protobuf::appearances::Appearance>&
appearancesOfCategory(const protobuf::appearances::Appearances& Data, EAppearanceCategory Category)
{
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
    std::vector<TAppearanceType> Types(std::size_t(List.size()));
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
    for (const auto Category : CategoriesInLoadOrder)
    {
        m_Types[Category];
    }
}

void TAppearancesManager::loadAppearances(
    const QByteArray& Data, const std::shared_ptr<sprites::TSpritesheetsMetadataManager>& pMetadataManager)
{
    if (!pMetadataManager)
    {
        throw std::invalid_argument("pMetadataManager == nullptr");
    }
    protobuf::appearances::Appearances Appearances;
    // Half-parsed data would silently lose types; a file that does not parse is refused whole.
    if (!Appearances.ParseFromArray(Data.constData(), Data.size()))
    {
        throw std::runtime_error("The appearance data could not be parsed.");
    }

    // Everything is built aside first so that a failing load leaves the manager as it was.
    std::map<EAppearanceCategory, TTypeMap> NewTypes;
    for (const auto Category : CategoriesInLoadOrder)
    {
        TTypeMap& Types = NewTypes[Category];
        for (auto& Type :
             convertCategory(Category, appearancesOfCategory(Appearances, Category), *pMetadataManager))
        {
            const TAppearanceType::ID ID = Type.m_ID;
            Types[ID] = std::move(Type);
        }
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
    for (const auto& Entry : NewTypes.at(EAppearanceCategory::Objects))
    {
        const TAppearanceType& Type = Entry.second;
        if (Type.m_pMarketProperties)
        {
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

    // No index entry may point into the maps while they are replaced.
    for (auto& Index : m_TypeIndex)
    {
        Index.clear();
    }
    m_Types = std::move(NewTypes);
    rebuildTypeIndex();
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
    const TAppearanceType& Effect = appearanceType(EAppearanceCategory::Effects, PlaceholderOutfitEffectID);
    TAppearanceTypeSpritesInfo Picture = Effect.frameGroup(TAppearanceType::FrameGroupObjectInitial);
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
    m_Types.at(EAppearanceCategory::Outfits)[0] = Placeholder.completeFrameGroups();
    rebuildTypeIndex();

    forEachAppearanceType([this, &pMetadataManager](const TAppearanceType& Type)
                          { m_pSpritesheetMapping->addAppearanceType(*pMetadataManager, Type); });
}

const TAppearanceType& TAppearancesManager::appearanceType(EAppearanceCategory Category,
                                                           TAppearanceType::ID ID) const
{
    const auto CategoryIndex = std::size_t(Category);
    if (CategoryIndex < m_TypeIndex.size() && ID < m_TypeIndex[CategoryIndex].size() &&
        m_TypeIndex[CategoryIndex][ID] != nullptr)
    {
        return *m_TypeIndex[CategoryIndex][ID];
    }
    const auto Found = m_Types.find(Category);
    if (Found == m_Types.end())
    {
        throw std::out_of_range("invalid map<K, T> key");
    }
    const auto Type = Found->second.find(ID);
    if (Type == Found->second.end())
    {
        throw std::invalid_argument(QStringLiteral("The TAppearanceType::ID %1 does not exist in %2!")
                                        .arg(ID)
                                        .arg(appearanceCategoryName(Category))
                                        .toStdString());
    }
    return Type->second;
}

void TAppearancesManager::rebuildTypeIndex()
{
    for (auto& Index : m_TypeIndex)
    {
        Index.clear();
    }
    for (const auto& [Category, Types] : m_Types)
    {
        const auto CategoryIndex = std::size_t(Category);
        if (CategoryIndex >= m_TypeIndex.size() || Types.empty())
        {
            continue;
        }
        auto& Index = m_TypeIndex[CategoryIndex];
        // The map is ordered: its last id is the highest.
        Index.assign(std::size_t(Types.rbegin()->first) + 1, nullptr);
        for (const auto& [ID, Type] : Types)
        {
            Index[ID] = &Type;
        }
    }
}

TSpecialAppearancesForProtocolParsing TAppearancesManager::specialAppearancesForProtocolParsing() const
{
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

void TAppearancesManager::forEachAppearanceType(
    const std::function<void(const TAppearanceType&)>& Function) const
{
    for (const auto& Category : m_Types)
    {
        for (const auto& Entry : Category.second)
        {
            Function(Entry.second);
        }
    }
}

std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> TAppearancesManager::spritesheetMapping() const
{
    return m_pSpritesheetMapping;
}

} // namespace quelm::appearances
