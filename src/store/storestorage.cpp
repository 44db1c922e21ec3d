/*
 * Stores the shop's category tree, the selected category, the balance and the transaction history,
 * and signals each change. Categories are found by name through m_CategoryPaths, which maps a name
 * to its index path in the tree, for example {2, 0} for the first sub-category of the third
 * top-level category. Paths are used instead of pointers because push_back can move the
 * categories; categories are only appended or replaced in place, so a stored path stays valid
 * until clearCategories. addCategory batches its change signal through a zero-interval single-shot
 * timer, while clearCategories signals at once.
 */
#include "store/storestorage.h"

namespace quelm::store
{

namespace
{

// Depth-first: the offers of a category are searched before its sub-categories, and the first
// match wins.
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
    // A zero-interval single shot fires once when control returns to the event loop, so a shop
    // message adding many categories gives one categoriesChanged.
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
    const auto Found = m_CategoryPaths.constFind(Name);
    return Found == m_CategoryPaths.constEnd() ? nullptr : categoryAt(*Found);
}

TStoreCategory* TStoreStorage::categoryAt(const TCategoryPath& Path)
{
    std::vector<TStoreCategory>* pSiblings = &m_Categories;
    TStoreCategory* pCategory = nullptr;
    for (const std::size_t Index : Path)
    {
        // Each index picks a child among the previous level's siblings; an empty path returns
        // null.
        pCategory = &(*pSiblings)[Index];
        pSiblings = &pCategory->subCategories;
    }
    return pCategory;
}

void TStoreStorage::indexSubtree(const TStoreCategory& Category, const TCategoryPath& Path)
{
    // A name already indexed is overwritten, so the last category added under a name is the one
    // found.
    m_CategoryPaths.insert(Category.name, Path);
    TCategoryPath ChildPath = Path;
    ChildPath.push_back(0);
    for (const TStoreCategory& Child : Category.subCategories)
    {
        indexSubtree(Child, ChildPath);
        // The next child's path differs only in its last index.
        ++ChildPath.back();
    }
}

void TStoreStorage::forgetSubtree(const TStoreCategory& Category)
{
    for (const TStoreCategory& Child : Category.subCategories)
    {
        m_CategoryPaths.remove(Child.name);
        forgetSubtree(Child);
    }
}

void TStoreStorage::addCategory(const TStoreCategory& Category, const QString& ParentName)
{
    const auto Existing = m_CategoryPaths.constFind(Category.name);
    if (Existing != m_CategoryPaths.constEnd())
    {
        const TCategoryPath Path = *Existing;
        TStoreCategory* pExisting = categoryAt(Path);
        // Copied first: the record may be a node of this very tree.
        TStoreCategory Replacement = Category;
        // Only the descendants are forgotten here; the category's own name is rewritten with the
        // same path by indexSubtree.
        forgetSubtree(*pExisting);
        *pExisting = std::move(Replacement);
        indexSubtree(*pExisting, Path);
    }
    else if (ParentName.isEmpty())
    {
        m_Categories.push_back(Category);
        indexSubtree(m_Categories.back(), {m_Categories.size() - 1});
    }
    else
    {
        const auto Parent = m_CategoryPaths.constFind(ParentName);
        // A parent already at the depth limit takes no more children, so the tree never grows
        // deeper than MaxCategoryDepth levels.
        if (Parent == m_CategoryPaths.constEnd() || Parent->size() >= MaxCategoryDepth)
        {
            return;
        }
        TCategoryPath Path = *Parent;
        TStoreCategory* pParent = categoryAt(Path);
        pParent->subCategories.push_back(Category);
        Path.push_back(pParent->subCategories.size() - 1);
        indexSubtree(pParent->subCategories.back(), Path);
    }
    // A timer already running is left alone, so additions in the same turn share one signal.
    if (!m_CategoriesChangedTimer.isActive())
    {
        m_CategoriesChangedTimer.start();
    }
}

const TStoreCategory* TStoreStorage::findCategory(const QString& Name) const
{
    return const_cast<TStoreStorage*>(this)->findMutableCategory(Name);
}

void TStoreStorage::clearCategories()
{
    const bool HadCategories = !m_Categories.empty();
    m_Categories.clear();
    m_CategoryPaths.clear();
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
    // The pointer stays valid until the category tree next changes.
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
    // Looked up by name each time, so a selection whose category was replaced is still found.
    return m_SelectedCategoryName ? findCategory(*m_SelectedCategoryName) : nullptr;
}

void TStoreStorage::selectCategory(const QString& Name, bool RequestOffersForCategory)
{
    const auto* pSelected = selectedCategory();
    // Selecting the selected category again emits nothing.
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
        // An unknown name clears the selection, and the change is still signalled.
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
    // Only top-level categories are searched, so a selected sub-category gives -1.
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
