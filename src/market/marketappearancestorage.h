#pragma once

#include "appearances/appearanceinstance.h"
#include "appearances/appearancetype.h"
#include "market/marketcategory.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::market
{

// The object types the market offers in one session, sorted by type id. The lists it returns
// point into its entries and stay valid until the next setEntries.
class TMarketAppearanceStorage
{
public:
    using TEntryList = std::vector<const appearances::TAppearanceType*>;

    explicit TMarketAppearanceStorage(std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory);
    virtual ~TMarketAppearanceStorage();

    virtual void setEntries(const std::vector<appearances::TAppearanceType>& Entries);
    // Case-insensitive substring match on the market name; an empty text finds nothing.
    virtual TEntryList findEntriesByName(const QString& Text) const;
    // 99 asks for the whole weapon group (16 to 21).
    virtual TEntryList entriesOfCategory(EMarketCategory Category) const;
    virtual std::shared_ptr<appearances::TAppearanceInstance> createAppearanceInstance(quint16 TypeId) const;
    virtual QString itemName(quint16 TypeId) const;
    virtual quint32 maximumTradeAmount(quint16 TypeId) const;
    virtual const appearances::TAppearanceType* findEntry(quint16 TypeId) const;

private:
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pFactory;
    std::vector<appearances::TAppearanceType> m_Entries;
};

} // namespace quelm::market
