#pragma once

#include "store/storerecords.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <optional>
#include <vector>

namespace quelm::store
{

// The shop of one game session: balance, category tree with the offers loaded so far, the selected
// category and the current page of the coin history. Pointers it hands out point into the tree and
// are valid until the tree next changes.
class TStoreStorage : public QObject
{
    Q_OBJECT

public:
    // Deeper categories than this are refused: the tree is the server's to shape, and every walk
    // of it (here and in the views) goes one call deeper per level.
    static constexpr std::size_t MaxCategoryDepth = 16;

    TStoreStorage();

    virtual bool isBalanceUpdating() const;
    virtual void setBalanceUpdating(bool Updating);
    virtual TStoreCredits balance() const;
    virtual void setBalance(const TStoreCredits& Balance);
    virtual const std::vector<TStoreCategory>& categories() const;
    virtual void addCategory(const TStoreCategory& Category, const QString& ParentName);
    virtual const TStoreCategory* findCategory(const QString& Name) const;
    virtual void clearCategories();
    virtual void setCategoryOffers(const QString& CategoryName, const std::vector<TStoreOffer>& Offers);
    virtual const TStoreOffer* findOffer(TOfferID OfferID) const;
    virtual const TStoreTransactionHistory& transactionHistory() const;
    virtual void setTransactionHistory(const TStoreTransactionHistory& History);
    virtual qint32 tradePacketSize() const;
    virtual void setTradePacketSize(qint32 Size);
    virtual const TStoreCategory* selectedCategory() const;
    virtual void selectCategory(const QString& Name, bool RequestOffersForCategory);
    virtual int selectedCategoryIndex() const;

signals:
    void balanceUpdatingChanged();
    void balanceChanged();
    void categoriesChanged();
    void categoryOffersChanged(const quelm::store::TStoreCategory* pChangedCategory);
    void transactionHistoryChanged();
    void selectedCategoryChanged(bool RequestOffersForCategory);

private:
    // Where a category sits: its index among its siblings, level by level from the roots.
    using TCategoryPath = std::vector<std::size_t>;

    TStoreCategory* findMutableCategory(const QString& Name);
    TStoreCategory* categoryAt(const TCategoryPath& Path);
    void indexSubtree(const TStoreCategory& Category, const TCategoryPath& Path);
    void forgetSubtree(const TStoreCategory& Category);

    bool m_BalanceUpdating = false;
    TStoreCredits m_Balance;
    std::vector<TStoreCategory> m_Categories;
    // Every category by name, so that adding one does not search the whole tree.
    QHash<QString, TCategoryPath> m_CategoryPaths;
    TStoreTransactionHistory m_TransactionHistory;
    qint32 m_TradePacketSize = 1;
    // The selection is kept by name, so appending categories, which moves nodes, never leaves it
    // pointing at a moved or removed node.
    std::optional<QString> m_SelectedCategoryName;
    QTimer m_CategoriesChangedTimer;
};

} // namespace quelm::store
