#include "store/storestorage.h"

namespace quelm::store
{

namespace
{

template <typename TCategory> TCategory* findInTree(std::vector<TCategory>& Categories, const QString& Name)
{
    for (auto& Category : Categories)
    {
        if (Category.name == Name)
        {
            return &Category;
        }
        if (auto* pFound = findInTree(Category.subCategories, Name))
        {
            return pFound;
        }
    }
    return nullptr;
}

const TStoreOffer* findOfferInTree(const std::vector<TStoreCategory>& Categories, TOfferID OfferID)
{
    for (const auto& Category : Categories)
    {
        for (const auto& Offer : Category.offers)
        {
            if (Offer.offerID == OfferID)
            {
                return &Offer;
            }
        }
        if (const auto* pFound = findOfferInTree(Category.subCategories, OfferID))
        {
            return pFound;
        }
    }
    return nullptr;
}

} // namespace

TStoreStorage::TStoreStorage()
{
    m_CategoriesChangedTimer.setSingleShot(true);
    m_CategoriesChangedTimer.setInterval(0);
    connect(&m_CategoriesChangedTimer, &QTimer::timeout, this, &TStoreStorage::categoriesChanged);
}

bool TStoreStorage::isBalanceUpdating() const
{
    return m_BalanceUpdating;
}

void TStoreStorage::setBalanceUpdating(bool Updating)
{
    if (m_BalanceUpdating != Updating)
    {
        m_BalanceUpdating = Updating;
        emit balanceUpdatingChanged();
    }
}

TStoreCredits TStoreStorage::balance() const
{
    return m_Balance;
}

void TStoreStorage::setBalance(const TStoreCredits& Balance)
{
    if (m_Balance != Balance)
    {
        m_Balance = Balance;
        emit balanceChanged();
    }
}

const std::vector<TStoreCategory>& TStoreStorage::categories() const
{
    return m_Categories;
}

TStoreCategory* TStoreStorage::findMutableCategory(const QString& Name)
{
    return findInTree(m_Categories, Name);
}

void TStoreStorage::addCategory(const TStoreCategory& Category, const QString& ParentName)
{
    if (auto* pExisting = findMutableCategory(Category.name))
    {
        // Copied first: the record may be a node of this very tree.
        TStoreCategory Replacement = Category;
        *pExisting = std::move(Replacement);
    }
    else if (ParentName.isEmpty())
    {
        m_Categories.push_back(Category);
    }
    else if (auto* pParent = findMutableCategory(ParentName))
    {
        TStoreCategory Child = Category;
        pParent->subCategories.push_back(std::move(Child));
    }
    else
    {
        return;
    }
    if (!m_CategoriesChangedTimer.isActive())
    {
        m_CategoriesChangedTimer.start();
    }
}

const TStoreCategory* TStoreStorage::findCategory(const QString& Name) const
{
    return findInTree(const_cast<std::vector<TStoreCategory>&>(m_Categories), Name);
}

void TStoreStorage::clearCategories()
{
    const bool HadCategories = !m_Categories.empty();
    m_Categories.clear();
    if (HadCategories)
    {
        emit categoriesChanged();
    }
    if (m_SelectedCategoryName)
    {
        m_SelectedCategoryName.reset();
        emit selectedCategoryChanged(false);
    }
}

void TStoreStorage::setCategoryOffers(const QString& CategoryName, const std::vector<TStoreOffer>& Offers)
{
    auto* pCategory = findMutableCategory(CategoryName);
    if (!pCategory)
    {
        return;
    }
    pCategory->offers = Offers;
    emit categoryOffersChanged(pCategory);
}

const TStoreOffer* TStoreStorage::findOffer(TOfferID OfferID) const
{
    return findOfferInTree(m_Categories, OfferID);
}

const TStoreTransactionHistory& TStoreStorage::transactionHistory() const
{
    return m_TransactionHistory;
}

void TStoreStorage::setTransactionHistory(const TStoreTransactionHistory& History)
{
    m_TransactionHistory = History;
    emit transactionHistoryChanged();
}

qint32 TStoreStorage::tradePacketSize() const
{
    return m_TradePacketSize;
}

void TStoreStorage::setTradePacketSize(qint32 Size)
{
    m_TradePacketSize = Size;
}

const TStoreCategory* TStoreStorage::selectedCategory() const
{
    return m_SelectedCategoryName ? findCategory(*m_SelectedCategoryName) : nullptr;
}

void TStoreStorage::selectCategory(const QString& Name, bool RequestOffersForCategory)
{
    const auto* pSelected = selectedCategory();
    if (pSelected && pSelected->name == Name)
    {
        return;
    }
    if (findCategory(Name))
    {
        m_SelectedCategoryName = Name;
    }
    else
    {
        m_SelectedCategoryName.reset();
    }
    emit selectedCategoryChanged(RequestOffersForCategory);
}

int TStoreStorage::selectedCategoryIndex() const
{
    const auto* pSelected = selectedCategory();
    if (!pSelected)
    {
        return -1;
    }
    for (std::size_t Index = 0; Index < m_Categories.size(); ++Index)
    {
        if (m_Categories[Index].name == pSelected->name)
        {
            return static_cast<int>(Index);
        }
    }
    return -1;
}

} // namespace quelm::store
