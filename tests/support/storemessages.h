#pragma once

#include "protocol/servermessages.h"

#include <cstdint>
#include <string>
#include <vector>

// Server messages of the in-game shop: the category tree with the balance, offers, purchase and
// transfer answers and the coin history.
namespace quelm::test
{

struct TTestStoreCategory
{
    std::string name;
    std::string description;
    // Empty for a main category.
    std::string parentName;
    std::uint32_t highlightState = 0;
    std::vector<std::string> imageIdentifiers;
};

struct TTestStoreProduct
{
    std::string name;
    std::string description;
    std::vector<std::string> imageIdentifiers;
};

struct TTestStoreOffer
{
    std::uint32_t id = 0;
    std::string name;
    std::string description;
    std::uint32_t price = 0;
    std::uint32_t highlightState = 0;
    // Shown but not for sale, with this reason, when not empty.
    std::string disabledReason;
    std::vector<std::string> imageIdentifiers;
    std::vector<TTestStoreProduct> products;
};

struct TTestStoreHistoryEntry
{
    std::uint32_t time = 0;
    // 0 regular, 1 gift, 2 refund
    std::uint32_t type = 0;
    std::int32_t amount = 0;
    std::string description;
};

protobuf::protocol::GameserverMessage makeIngameShop(std::int32_t TotalCoins, std::int32_t TransferableCoins,
                                                     const std::vector<TTestStoreCategory>& Categories);
protobuf::protocol::GameserverMessage makeIngameShopOffers(const std::string& CategoryName,
                                                           const std::vector<TTestStoreOffer>& Offers);
protobuf::protocol::GameserverMessage makeCreditBalance(std::int32_t TotalCoins,
                                                        std::int32_t TransferableCoins);
// A purchase (or else transfer) success with the new balance.
protobuf::protocol::GameserverMessage makeIngameShopSuccess(bool Purchase, const std::string& Text,
                                                            std::int32_t TotalCoins,
                                                            std::int32_t TransferableCoins);
protobuf::protocol::GameserverMessage makeIngameShopError(protobuf::protocol::ShopErrorType ErrorType,
                                                          const std::string& Text);
protobuf::protocol::GameserverMessage
makeTransactionHistory(std::uint32_t CurrentPage, std::uint32_t PageCount,
                       const std::vector<TTestStoreHistoryEntry>& Entries);
// The server asks for a name before it sells the offer (service type 1).
protobuf::protocol::GameserverMessage makeRequestPurchaseData(std::uint32_t OfferId,
                                                              std::uint32_t ServiceType);

} // namespace quelm::test
