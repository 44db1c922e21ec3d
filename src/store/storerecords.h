/*
 * Plain records the shop keeps: the credit balance, categories holding offers and sub-categories,
 * the products of an offer, and a page of the transaction history. They are filled from server
 * messages and read by the user interface.
 */
#pragma once

#include <QtCore/QString>

#include <vector>

namespace quelm::store
{

using TOfferID = qint32;

// The shop page to open or that a deeplink names, 0 to 7; passed through without being interpreted.
using EServiceType = qint32;

// valid false means the server gave no usable balance; both counts are then 0.
struct TStoreCredits
{
    qint32 total = 0;
    qint32 confirmed = 0;
    bool valid = false;

    bool operator==(const TStoreCredits& Other) const
    {
        return total == Other.total && confirmed == Other.confirmed && valid == Other.valid;
    }
    bool operator!=(const TStoreCredits& Other) const { return !(*this == Other); }
};

struct TStoreProduct
{
    QString name;
    QString description;
    std::vector<QString> imageIdentifiers;
};

struct TStoreOffer
{
    TOfferID offerID = 0;
    QString name;
    QString description;
    // Both prices are held to the signed range when converted, so they are never negative.
    qint32 price = 0;
    qint32 regularPrice = 0;
    qint32 highlightState = 0;
    bool canBeBought = false;
    QString disabledReason;
    // Passed on as the server sends it, without conversion.
    quint32 saleEnd = 0;
    std::vector<QString> imageIdentifiers;
    std::vector<TStoreProduct> products;
};

struct TStoreCategory
{
    QString name;
    QString description;
    qint32 highlightState = 0;
    std::vector<QString> imageIdentifiers;
    // Empty until the offers of this category are set on their own.
    std::vector<TStoreOffer> offers;
    std::vector<TStoreCategory> subCategories;
};

struct TStoreTransactionHistoryEntry
{
    quint32 time = 0;
    // Only 0 to 2 are accepted when a history page is converted.
    quint8 type = 0;
    qint32 amount = 0;
    QString description;
};

struct TStoreTransactionHistory
{
    qint32 currentPage = 0;
    qint32 numberOfPages = 0;
    std::vector<TStoreTransactionHistoryEntry> entries;
};

} // namespace quelm::store
